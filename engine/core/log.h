#pragma once
// The program's one diagnostic channel. Each message becomes one line
// "<ms since first message>: <message>\n" handed to every registered sink, in
// registration order, under one (non-recursive) mutex: a sink must never log.

class Log_Sink {
public:
    virtual ~Log_Sink() = default;
    // `line` is NUL-terminated, newline included, valid only during the call.
    virtual void Write(const char* line) = 0;
};

class Log_Stdout_Sink : public Log_Sink {
public:
    void Write(const char* line) override;
};

// Stands in for the debugger output: standard error. When standard error is the
// same terminal, pipe or file as standard output, the standard-output sink has
// written the line already, and this one stays quiet (decided when it is made).
class Log_Debugger_Sink : public Log_Sink {
public:
    Log_Debugger_Sink();
    void Write(const char* line) override;

private:
    bool shares_stdout;
};

// Appends each line to "debug_log.txt" in the working folder of the sink's
// making (it stays there should the program change folders later), opening and
// closing the file for every line.
class Log_File_Sink : public Log_Sink {
public:
    Log_File_Sink();
    void Write(const char* line) override;

private:
    char path[4096];
};

enum { LOG_MAX_SINKS = 16, LOG_BUFFER_SIZE = 4096 };

void Log_Message(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Takes ownership. Registration happens on the main thread before other threads
// start. Returns false (and frees the sink) when all 16 places are taken.
bool Log_Add_Sink(Log_Sink* sink);
bool Log_Add_File_Sink();
