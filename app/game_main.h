#pragma once
// One pass of the application: window, GL context, input devices, online
// platform, the game from the factory, the main loop, and teardown in reverse.
// Returns code 0 (ended), 1 (failed; the message says why) or 100 (restart).
#include "app/app_interfaces.h"

Game_Main_Result Game_Main(Game_Factory factory, const App_Description& description);

// For the display options; both need the window library up (inside a pass).
int Get_Monitor_Count();
int Get_Primary_Monitor_Index();
