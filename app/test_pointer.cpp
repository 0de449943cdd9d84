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

bool Test_Hook_Ask_Window_To_Close(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const Window handle = window ? glfwGetX11Window(window) : None;
    if (!display || handle == None) return false;
    // What a window manager sends when its close button is pressed.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = handle;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, handle, False, NoEventMask, &event)) return false;
    XSync(display, False);  // queued before the next poll
    return true;
}
