#pragma once
// Monotonic clocks: a stopwatch any code may own, the process-wide engine clock,
// and the processor time of the calling thread.

class Timer {
public:
    Timer();
    double Delta();    // seconds since construction or the previous Delta
    double Elapsed() const;  // seconds since construction
private:
    double start;
    double last;
};

double Clock_Now_Seconds();
// Processor time the calling thread has used, in seconds: it stands still while
// the thread waits for a processor. Slower to read than Clock_Now_Seconds.
double Clock_Thread_Seconds();

// Replaces the engine clock with a new one; only the main thread calls it, while
// nothing else reads the clock (at each start of the game window).
void Start_Engine_Clock();
// Seconds since the last Start_Engine_Clock (since first use when never started).
double Engine_Time();
