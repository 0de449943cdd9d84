#pragma once
// Switches for the end-to-end tests, read from the environment; a normal run
// sets neither and nothing here acts.
//   HOLLOWMERE_TEST_TITLE_SHOT=<file>  once the title has shown its logo for a
//       while, the frame is read back from the window into <file> (binary PPM,
//       top row first) and the game quits.
//   HOLLOWMERE_TEST_MAX_FRAMES=<n>     the game quits after n frames, logging
//       "Test hook: frame limit reached.".
//   HOLLOWMERE_TEST_FRAME_SHOT=<n>:<file>  once a level has drawn its n-th frame
//       (counting from 1, over every level of the run), the window is read back
//       into <file> (binary PPM, top row first) and the game quits.
//   HOLLOWMERE_TEST_LEVEL=<sequence>:<index>  a level start (e.g. with
//       "-autostart") plays this level instead of the save slot's; the sequence by
//       its name ("debug", "meta") or number.
//   HOLLOWMERE_TEST_SIM_REPORT=<file>  when a game screen ends, its simulation is
//       written into <file> as a report (game/sim/sim_report.h: steps, entities by
//       type, records by storage, the determinism hash, and the sections that
//       subsystems add); a later game screen writes over it.
//   HOLLOWMERE_TEST_TWEAKS=<name>=<value>,...  tweak values set as the program
//       starts, each value as JSON text as the configuration files write it
//       ("true", "2.5", {"x":52,"y":52}; commas inside brackets and braces belong
//       to the value); an unknown name or a value that does not parse is logged
//       and skipped.
#include <cstdint>

class Game_Instance;
struct Level_Id;
struct Simulator_Frame_Output;

enum { TEST_HOOK_TITLE_FRAMES = 40 };

// Sets the tweak values of HOLLOWMERE_TEST_TWEAKS; once, after the game's tweak
// tables are registered.
void Test_Hook_Apply_Tweaks();
void Test_Hook_Count_Frame();
// The title calls this in each frame in which its logo is built.
void Test_Hook_Title_Shown();
// `width` x `height`: the framebuffer's size.
void Test_Hook_After_Render(int32_t width, int32_t height);
// Writes the bound framebuffer's pixels (width x height) as a PPM; false on failure.
bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height);
// A game screen drew a frame of its level.
void Test_Hook_Level_Frame_Drawn();
// Replaces `level` by the test switch's level, when one is set and names a level.
void Test_Hook_Level(Level_Id* level);
// A game screen lets go of its instance (paused, its last step finished);
// `last_output` is the last frame output it was handed, or null.
void Test_Hook_Game_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output);
