#pragma once
// The system's GL driver is a shared library that the window library loads with
// the first context and unloads when the display closes. Unloaded, the memory it
// still holds in its own variables looks lost to a leak checker (and is loaded
// again by the next window of a restart). Once a context exists, this keeps every
// loaded driver ("*_dri.so") in the process until it exits.
void Platform_Keep_GL_Driver_Loaded();
