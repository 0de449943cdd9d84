#pragma once
// One pass of the application: window, GL context, input devices, online
// platform, the game from the factory, the main loop, and teardown in reverse.
// Returns code 0 (ended), 1 (failed; the message says why) or 100 (restart).
#include "app/app_interfaces.h"

#include <glm/vec2.hpp>

#include <vector>

Game_Main_Result Game_Main(Game_Factory factory, const App_Description& description);

// For the display options; they need the window library up (inside a pass).
int Get_Monitor_Count();
int Get_Primary_Monitor_Index();
// Each monitor's size in its current video mode, in the window library's order.
std::vector<glm::ivec2> Get_Monitor_Sizes();
