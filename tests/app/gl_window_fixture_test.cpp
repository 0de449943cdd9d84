// The GL tests' window after a test that ran the game in this program: the game
// ends the window library when its pass ends, and a GL test that runs after it,
// in whatever order the tests run, must still get its window.
#include "support/gl/gl_window_test.h"

#include <GLFW/glfw3.h>

namespace {

struct GL_Window_After_The_Game : GL_Window_Test {};

TEST_F(GL_Window_After_The_Game, A_Window_Opens_Though_An_Earlier_Test_Ended_The_Window_Library) {
    Open_Window(64, 64);
    ASSERT_NE(window, nullptr);
    glfwDestroyWindow(window);
    window = nullptr;
    glfwTerminate();  // as the game's pass does at its end
    Open_Window(64, 64);
    EXPECT_NE(window, nullptr);
}

}  // namespace
