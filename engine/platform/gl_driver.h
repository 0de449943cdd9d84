#pragma once
// The system's GL driver is a shared library that the window library loads with
// the first context and unloads when the display closes. Unloaded, the memory it
// still holds in its own variables looks lost to a leak checker (and is loaded
// again by the next window of a restart). Once a context exists, this keeps every
// loaded driver ("*_dri.so") in the process until it exits.
void Platform_Keep_GL_Driver_Loaded();

// Mesa's software rasterizer (llvmpipe) hands each frame's work to threads of its
// own. The last of them to finish marks the frame's fence done while holding the
// fence's lock; the drawing thread may see the mark at that moment, free the
// fence and let its block go back to the heap, and the rasterizer thread's unlock
// then writes into the freed block (four zero bytes where the heap keeps its
// links: the process dies later, far away, inside malloc). With no threads of its
// own the rasterizer draws on the calling thread, and there is no second thread
// to race.
//
// The rasterizer is not only what LIBGL_ALWAYS_SOFTWARE forces: Mesa falls back
// to it by itself wherever it finds no hardware driver (a virtual machine, a
// virtual or remote X server, a missing driver package), and which driver it
// takes is only known once the display is open and a context made. So the
// number of rasterizer threads is set to 0 in every run: LP_NUM_THREADS is read
// by the software rasterizer alone (when the display's driver screen is made),
// so a hardware driver never sees it. Called before the window library opens the
// display; a player's own LP_NUM_THREADS (any value) stands. True when it set it.
bool Platform_Prepare_GL_Driver();

// True when Platform_Prepare_GL_Driver set LP_NUM_THREADS itself in this
// process: programs the game starts get the environment without it.
bool Platform_GL_Driver_Variable_Set();

// True when `gl_renderer` (the GL_RENDERER string) names Mesa's software
// rasterizer.
bool Platform_Is_Software_Rasterizer(const char* gl_renderer);
