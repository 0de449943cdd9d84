#pragma once
// The desktop's way of closing the game: SIGTERM (logging out, shutting down,
// `kill`) and SIGINT (Ctrl+C in a terminal). The first one is taken as the
// player's quit: the main loop ends the frame and leaves through the normal quit
// path, which saves the settings and the slot. A second one, while that quit is
// still running, ends the process at once by the signal's default action.

// Installs the handlers. A signal the process was started with ignored (a
// background job of a script ignores SIGINT) stays ignored.
void Install_Quit_Signal_Handlers();

// The signal number of the first quit signal received, 0 while none came. Read
// by the main loop once a frame.
int Quit_Signal_Received();

// "SIGTERM", "SIGINT", or "signal" for any other number.
const char* Quit_Signal_Name(int signal_number);
