#pragma once
// A hidden window with a current GL 2.1 context (the same request the game
// makes), GLEW and the engine's entry points ready. The window library starts
// with the first window and stays up until exit (starting and stopping it for
// every test fails now and then on a busy virtual X server); a test that ended
// it in between, as a run of the game in the test program does, gets it started
// again.
#include <gtest/gtest.h>

struct GLFWwindow;

class GL_Window_Test : public ::testing::Test {
protected:
    void TearDown() override;
    // Opens the window and makes its context current; fails the test if it can't.
    void Open_Window(int width, int height);

    GLFWwindow* window = nullptr;
};
