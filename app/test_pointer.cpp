// Apart from the other hooks: the X11 headers' names clash with the game's own.
#include "app/test_hooks.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>

bool Test_Hook_Move_System_Pointer(int32_t x, int32_t y) {
    Display* display = glfwGetX11Display();
    if (!display) return false;
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    XSync(display, False);  // the motion is queued before the next poll
    return true;
}
