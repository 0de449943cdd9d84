#pragma once
// The line form of HOLLOWMERE_TEST_CONTROL_SCRIPT and _CONTROL_RECORD (test_hooks.h):
// "steps <n> [move <x> <y>] [hold <actions>] [press <actions>]". A recording
// folds the step readings into such lines and a script plays them back, one
// reading per game step, so that a recorded run plays again the same.
#include "game/sim/player_control.h"

#include <cstdint>
#include <string>
#include <vector>

// `steps` steps with this stick and these actions held; the pressed actions are
// held too and go down on the first of them.
struct Control_Script_Line {
    int32_t steps = 1;
    glm::vec2 move{0.0f, 0.0f};
    uint32_t held = 0;
    uint32_t pressed = 0;
};

// False for a line that is not of the form (a stat line is not either).
bool Control_Script_Parse_Line(const std::string& text, Control_Script_Line* line);
// The line as the parser reads it back: the stick exactly, the held actions that
// are not pressed after "hold", the pressed ones after "press".
std::string Control_Script_Format_Line(const Control_Script_Line& line);

// Readings in, lines out: a step alike the one before lengthens its line; a
// press, a new stick or new held actions start another.
struct Control_Script_Recorder {
    void Add(const Player_Control_State& reading);
    // The lines so far, the open one included.
    std::vector<Control_Script_Line> Lines() const;
    std::vector<Control_Script_Line> lines;
    Control_Script_Line open;
    bool have_open = false;
};

// Lines in, one reading a step out; once they run out the controls are let go.
struct Control_Script_Player {
    void Next(Player_Control_State& reading);
    bool Finished() const { return line >= lines.size(); }
    std::vector<Control_Script_Line> lines;
    size_t line = 0;
    int32_t step = 0;
};

// Reads the control script at `script_path` and opens the recording at
// `record_path` (either may be null), as a game screen's start does; true when
// the recording is open. From then on the game steps by the fixed
// CONTROL_SCRIPT_STEP_TIME (test_hooks.h) when the script has step lines or a
// recording is made.
bool Control_Script_Begin(const char* script_path, const char* record_path);
