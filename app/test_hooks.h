#pragma once
// Switches for the end-to-end tests, read from the environment; a normal run
// sets none and nothing here acts.
//   HOLLOWMERE_TEST_TITLE_SHOT=<file>  once the title has shown its logo for a
//       while, the frame is read back from the window into <file> (binary PPM,
//       top row first) and the game quits.
//   HOLLOWMERE_TEST_MAX_FRAMES=<n>     the game quits after n frames, logging
//       "Test hook: frame limit reached.".
//   HOLLOWMERE_TEST_REFUSE_STORED_WINDOW=1  the window library is taken to refuse
//       the window of the stored display settings, as a driver or a monitor that
//       is gone would, so the pass goes on to open one with the defaults.
#include <cstdint>

enum { TEST_HOOK_TITLE_FRAMES = 40 };

void Test_Hook_Count_Frame();
// The title calls this in each frame in which its logo is built.
void Test_Hook_Title_Shown();
// `width` x `height`: the framebuffer's size.
void Test_Hook_After_Render(int32_t width, int32_t height);
// True while HOLLOWMERE_TEST_REFUSE_STORED_WINDOW is set (read on each call).
bool Test_Hook_Refuse_Stored_Window();
// Writes the bound framebuffer's pixels (width x height) as a PPM; false on failure.
bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height);
