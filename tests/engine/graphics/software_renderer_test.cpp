// The software renderer draws frames with no threads of its own: with
// them, the last to finish a frame marks its fence done under the fence's lock,
// the drawing thread may free the fence at that moment, and the unlock then
// writes into freed heap memory (the process dies later, inside malloc).
#include "support/gl/gl_window_test.h"
#include "support/process_threads.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class Software_Renderer : public GL_Window_Test {};

TEST_F(Software_Renderer, Draws_Frames_With_No_Rasterizer_Threads_Of_Its_Own) {
    ASSERT_NO_FATAL_FAILURE(Open_Window(64, 64));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !strstr(renderer, "llvmpipe")) GTEST_SKIP() << "not the software renderer: " << renderer;
    const char* chosen = getenv("LP_NUM_THREADS");
    if (chosen && strcmp(chosen, "0") != 0) GTEST_SKIP() << "the user chose " << chosen << " rasterizer threads";
    // Frames that each wait for the rasterizer: a clear read back, as a frame
    // shot or a swap waits for it.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int frame = 0; frame < 8; ++frame) {
        glClearColor(float(frame) / 8.0f, 0.5f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glFinish();
    }
    EXPECT_NEAR(int(pixels[1]), 128, 1) << "the last clear is what was read";
    EXPECT_EQ(Count_Threads_Named("llvmpipe-"), 0) << "the software renderer started threads of its own";
}

}  // namespace
