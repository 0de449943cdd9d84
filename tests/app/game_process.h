#pragma once
// The real program as the end-to-end tests start it: its own process in a chosen
// working folder, a private user data folder, the test switches in its
// environment (see app/test_hooks.h), killed if it overruns. The frames it shoots
// are read back with app/frame_shot.h.
#include "app/frame_shot.h"
#include "support/patience.h"

#include <string>
#include <vector>

struct Game_Run {
    bool finished = false;  // false: killed at the time limit, or not started (the log says why)
    int exit_code = -1;
    int signal = 0;   // the signal that ended it, 0 when it exited
    std::string log;  // standard output and error
};

// `environment` holds extra "NAME=value" entries (every HOLLOWMERE_ switch and the
// XDG_DATA_HOME of the caller's environment are dropped first, and so is any
// entry that `environment` names again, as HOME). `program`: the build's own
// when empty. Unless the test names it, HOLLOWMERE_TEST_FIXED_STEP=1 is set:
// every frame is one 1/60 s step, so a wait of n frames is the same game time on
// a quick machine, a loaded one or under a sanitizer, and only the wall time
// grows. A run that waits on pages and keys only, or on the game's own goal, may
// name HOLLOWMERE_TEST_FIXED_STEP=0: then a slow frame steps more, so a loaded
// machine draws fewer of them. `seconds_limit` only stops a run that hangs: a
// run that works ends on what the game logs or writes, well within it however
// busy the machine.
Game_Run Run_Game(const std::string& working_folder, const std::string& user_folder,
                  const std::vector<std::string>& environment, const std::vector<std::string>& arguments = {},
                  double seconds_limit = TEST_PATIENCE_SECONDS, const std::string& program = "");

// A signal sent to the running game once its log holds `log_text` (and every
// earlier cue of the list has been sent).
struct Signal_Cue {
    std::string log_text;
    int signal = 0;
};
// Run_Game that sends the `cues` in order, each once its text shows in the log.
Game_Run Run_Game_With_Signals(const std::string& working_folder, const std::string& user_folder,
                               const std::vector<std::string>& environment, const std::vector<std::string>& arguments,
                               const std::vector<Signal_Cue>& cues, double seconds_limit = TEST_PATIENCE_SECONDS);

// "await <page> <s>\n" for the input script: the page may take as long to come as
// the whole run may take (TEST_PATIENCE_SECONDS), so only a page that never comes fails.
std::string Await_Line(const std::string& page);

// Links the build folder's data set into `folder`, so a run there finds it while
// the program's own files (its logs, imgui's settings) stay apart.
void Link_Build_Data(const std::string& folder);
std::string Read_File_Text(const std::string& path);

// Log lines holding `text`, every one counted: two equal lines logged in the same
// millisecond are two lines. (The game writes each line to the run's log once:
// with standard output and error in one file, the second sink stays quiet.)
int Count_Log_Lines(const std::string& log, const std::string& text);
// The number after "<key> " at the start of a line of a simulation report
// (HOLLOWMERE_TEST_SIM_REPORT), or -1 when no line starts so.
double Report_Value(const std::string& report, const std::string& key);

// Control-script lines of a player who has seen every control tip: no tip page
// waits for a button that no one presses, holding the game.
extern const char* const TIPS_SEEN;
// The lowest graphics detail saved in the user folder's engine settings: frames
// stay quick on a software renderer.
void Use_Lowest_Detail(const std::string& user_folder);
// A 640 x 360 window saved in the user folder's engine settings: a quarter of the
// pixels of the default one for a software renderer to fill.
void Use_Small_Window(const std::string& user_folder);
// The HOLLOWMERE_TEST_TWEAKS entry of a quick fight: game time eight times as fast
// and a hero who takes no harm; `more` holds further tweaks, comma-separated.
std::string Quick_Fight_Tweaks(const std::string& more = "");
