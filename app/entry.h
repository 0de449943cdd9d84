#pragma once
// The process entry: saves the command line, sets up the log and the settings
// path, then runs window passes until one ends for good.
#include "app/app_interfaces.h"

// Returns the process exit code: the code of the last pass (0 or 1).
int App_Main(int argc, const char* const* argv, Game_Factory factory);

// Each pass reads the engine settings anew, chooses the quality preset and runs
// Game_Main; 100 runs another pass, 1 shows the error and stops.
int Run_Restart_Loop(Game_Factory factory, App_Description& description);

// No message boxes here: standard error and the log.
void Show_Error_Box(const char* text);
