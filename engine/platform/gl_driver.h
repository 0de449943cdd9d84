#pragma once
// The system's GL driver is a shared library that the window library loads with
// the first context and unloads when the display closes. Unloaded, the memory it
// still holds in its own variables looks lost to a leak checker (and is loaded
// again by the next window of a restart). Once a context exists, this keeps every
// loaded driver ("*_dri.so") in the process until it exits.
void Platform_Keep_GL_Driver_Loaded();

// Mesa's software rasterizer (llvmpipe, what LIBGL_ALWAYS_SOFTWARE forces, and
// what every test and CI run draws with) hands each frame's work to threads of
// its own. The last of them to finish marks the frame's fence done while holding
// the fence's lock; the drawing thread may see the mark at that moment, free the
// fence and let its block go back to the heap, and the rasterizer thread's
// unlock then writes into the freed block (four zero bytes where the heap keeps
// its links: the process dies later, far away, inside malloc). With no threads
// of its own the rasterizer draws on the calling thread, and there is no second
// thread to race. Called before the window library starts (the driver reads its
// settings when the display is first opened): when the software renderer is
// forced and LP_NUM_THREADS is not set, sets it to 0. True when it set it.
bool Platform_Prepare_GL_Driver();
