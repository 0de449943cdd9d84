#include "support/gl/gl_window_test.h"

#include <cstdio>
#include <cstdlib>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/graphics/gl_api.h"
#include "engine/platform/gl_driver.h"

namespace {

// Starts the window library unless it is up. Asked at every window: a test that
// runs the game in this process (or starts and ends the library itself) leaves
// it ended, and a flag kept from the first start would then say "ready" for a
// library that is not.
bool Glfw_Ready() {
    static const bool end_at_exit = [] { return atexit(glfwTerminate) == 0; }();
    (void)end_at_exit;
    Platform_Prepare_GL_Driver();  // before the display is first opened, as the game does
    glfwSetErrorCallback([](int code, const char* text) { fprintf(stderr, "GLFW error %d: %s\n", code, text); });
    return glfwInit() == GLFW_TRUE;  // does nothing while the library is up
}

}  // namespace

void GL_Window_Test::Open_Window(int width, int height) {
    ASSERT_TRUE(Glfw_Ready()) << "no display: run GL tests under xvfb-run";
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    window = glfwCreateWindow(width, height, "hollowmere test", nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    glfwMakeContextCurrent(window);
    glewExperimental = GL_TRUE;
    ASSERT_EQ(glewInit(), GLenum(GLEW_OK));
    glGetError();  // GLEW may leave an error behind
    ASSERT_TRUE(GL_Resolve_Entry_Points());
    Platform_Keep_GL_Driver_Loaded();
}

void GL_Window_Test::TearDown() {
    if (window) glfwDestroyWindow(window);
    window = nullptr;
}
