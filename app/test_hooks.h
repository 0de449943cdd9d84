#pragma once
// Switches for the end-to-end tests, read from the environment; a normal run
// sets neither and nothing here acts.
//   HOLLOWMERE_TEST_TITLE_SHOT=<file>  once the title has shown its logo for a
//       while, the frame is read back from the window into <file> (binary PPM,
//       top row first) and the game quits.
//   HOLLOWMERE_TEST_MAX_FRAMES=<n>     the game quits after n frames, logging
//       "Test hook: frame limit reached.".
#include <cstdint>

enum { TEST_HOOK_TITLE_FRAMES = 40 };

void Test_Hook_Count_Frame();
// The title calls this in each frame in which its logo is built.
void Test_Hook_Title_Shown();
// `width` x `height`: the framebuffer's size.
void Test_Hook_After_Render(int32_t width, int32_t height);
// Writes the bound framebuffer's pixels (width x height) as a PPM; false on failure.
bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height);
