/*
 * Test hooks read from environment variables let scripted runs drive and check the game. An input
 * script is taken from the HOLLOWMERE_TEST_INPUT_SCRIPT file or from the autoplay plan's menu
 * lines. It is parsed into frame-stamped events and page commands that wait for screens.
 * Test_Hook_Frame_Start plays both forms each frame once Test_Hook_Start_Up_Done has been called.
 * Test_Hook_Input_Polled then copies the scripted pad into the polled state, and
 * Test_Hook_Frame_Drawn writes the requested shots as PPM files. The file-scope counters,
 * start_up_done and playing_instance are shared by these hooks, along with the hooks for tweaks,
 * the frame limit, the title shot, the level choice, the simulation report, the render fixture and
 * the skeleton units.
 */
#include "app/test_hooks.h"

#include "app/app_interfaces.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/screen_stack.h"
#include "app/window_events.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/utf8.h"
#include "engine/resources/resource_bundle.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "game/bosses/storyteller_processor.h"
#include "game/gameplay/fight_report.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/unit_kind_report.h"
#include "game/render/render_fixture.h"
#include "game/render/render_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/frame_output.h"
#include "game/sim/animators.h"
#include "game/sim/entity_manager.h"
#include "game/gameplay/reward_report.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_start.h"
#include "game/ui/hud_report.h"
#include "game/sim/spine_skeleton_table.h"
#include "game/sim/sim_report.h"
#include "game/ui/button_tip_page.h"
#include "game/ui/credits_page.h"
#include "game/ui/ending_pages.h"
#include "game/ui/intro_page.h"
#include "game/ui/license_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/memory_stone_page.h"
#include "game/ui/save_slot_pages.h"
#include "game/ui/screen_fade.h"
#include "game/ui/title_page.h"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts every call to Test_Hook_Count_Frame, boot-screen frames included; it is logged when
// start-up finishes.
int64_t frames = 0;
int64_t frames_after_start_up = 0;  // what HOLLOWMERE_TEST_MAX_FRAMES counts
// Calls to Test_Hook_Title_Shown. The first call logs the wall-clock time, and
// Test_Hook_After_Render waits until this reaches TEST_HOOK_TITLE_FRAMES.
int32_t title_frames = 0;
// Keeps the title shot, and the quit that follows it, to a single time per run.
bool title_shot_done = false;

// --- The input script and the frame shots ------------------------------------------------

// Frames since start-up finished (0 until then): the input script's and the shots' clock.
int64_t script_frames = 0;
// Set once by Test_Hook_Start_Up_Done. Until then no script runs, no frame shot is due and the
// frame limit does not count.
bool start_up_done = false;

// The four kinds of line in the frame-stamped form of the script.
enum Script_Kind { SCRIPT_KEY, SCRIPT_TEXT, SCRIPT_MOUSE, SCRIPT_PAD };

// One frame-stamped line. Key and pad use code and down, mouse uses x, y and buttons, and text
// uses text.
struct Script_Event {
    int64_t frame = 0;
    Script_Kind kind = SCRIPT_KEY;
    int32_t code = 0;  // key code or pad button
    bool down = false;
    float x = 0.0f, y = 0.0f;
    // Bit mask of mouse buttons 0 to 2. Play_Event compares it with the previous mask so that only
    // changes are sent.
    int32_t buttons = 0;
    std::string text;
};

// The page-driven form: commands run one after another, each waiting for the
// screen it needs, so a script does not depend on how long anything takes.
enum Page_Command_Kind {
    PAGE_AWAIT,
    // Pressed in one frame and released at the start of the next run.
    PAGE_KEY,
    // Pressed and released within the same frame.
    PAGE_TAP,
    PAGE_TEXT,
    PAGE_PAD,
    PAGE_POINTER,
    // Lets a given number of frames pass.
    PAGE_WAIT,
    // Waits until the playing game has reached a given step count.
    PAGE_STEP,
    PAGE_OPEN,
    PAGE_SHOT,
    PAGE_CLOSE,
    PAGE_QUIT
};

// The game being played (between Test_Hook_Game_Started and _Released), whose
// steps a "step" command counts; null while none plays.
const Game_Instance* playing_instance = nullptr;

struct Page_Command {
    Page_Command_Kind kind = PAGE_WAIT;
    std::string name;  // page, key, button, file
    std::string argument;
    int32_t code = 0;          // key code, pad button, frames to wait or step to reach
    int32_t x = 0, y = 0;      // a pointer's place on the screen
    double seconds = 60.0;     // how long an await may wait
    // Line in the script file for messages. It stays 0 for commands queued through
    // Test_Hook_Queue_Page_Commands.
    int32_t line = 0;
};

// Holds both forms of a script. Page commands are consumed through next_command and events through
// next. The release, await and shot fields carry state from one frame to the next.
struct Input_Script {
    std::vector<Page_Command> commands;
    size_t next_command = 0;
    // Frames counted by the current wait command, reset to 0 when it finishes.
    int32_t frames_waited = 0;
    // Steady-clock time of the first frame in which the current await was not yet met. An await's
    // time limit is measured from here.
    std::chrono::steady_clock::time_point await_start;
    bool awaiting = false;
    // Key code pressed by a key command, or -1 for none. It is released at the start of the next
    // Run_Page_Commands, so the key is held for exactly one frame.
    int32_t key_to_release = -1;
    int32_t pad_to_release = -1;
    std::string shot_path;  // written at the end of this frame
    std::vector<Script_Event> events;  // by frame, file order within a frame
    // Index of the first event not yet played.
    size_t next = 0;
    // Set at load when any pad line or pad command is seen. Test_Hook_Input_Polled overrides the
    // real pad only when this is set.
    bool drives_pad = false;
    // The scripted pad's button state, copied into the polled pad on each poll.
    bool pad_buttons[GAMEPAD_BUTTON_COUNT] = {};
    // Mask of the last mouse event, kept so that the next event sends only the buttons that
    // changed.
    int32_t mouse_buttons = 0;
};

// Accepts a button name from the table, where the index is the button, so "lb" gives 4. It also
// accepts a plain decimal number within the button count. Anything else gives -1.
int32_t Pad_Button_From_Text(const std::string& text) {
    static const char* const NAMES[GAMEPAD_BUTTON_COUNT] = {"a",     "b",    "x",  "y",  "lb", "rb",   "start",
                                                            "back",  "ls",   "rs", "up", "down", "left", "right"};
    for (int32_t i = 0; i < GAMEPAD_BUTTON_COUNT; ++i)
        if (text == NAMES[i]) return i;
    char* end = nullptr;
    const long number = strtol(text.c_str(), &end, 10);
    // The end check rejects trailing text such as "3x". The empty check is needed because strtol
    // on "" leaves end on the terminator and would yield 0.
    if (!text.empty() && end && *end == 0 && number >= 0 && number < GAMEPAD_BUTTON_COUNT) return int32_t(number);
    return -1;
}

// Only "down" and "up" are accepted. On any other word, down is left unchanged and false is
// returned.
bool Parse_Down_Up(const std::string& word, bool& down) {
    if (word == "down") down = true;
    else if (word == "up") down = false;
    else return false;
    return true;
}

// False for a line in this reader's form that does not parse.
bool Parse_Script_Line(const std::string& line, Script_Event& event) {
    // Lines look like "120 key 40 down", "30 text hello", "45 mouse 100 200 1" or "60 pad a down".
    // The frame comes first and the kind word second.
    std::istringstream in(line);
    std::string kind;
    if (!(in >> event.frame >> kind)) return false;
    std::string word;
    if (kind == "key") {
        event.kind = SCRIPT_KEY;
        // The code must be a valid program key code, and the direction must follow it.
        return bool(in >> event.code >> word) && event.code >= 0 && event.code < KEY_CODE_COUNT &&
               Parse_Down_Up(word, event.down);
    }
    if (kind == "text") {
        event.kind = SCRIPT_TEXT;
        std::getline(in, event.text);
        // getline keeps the space after "text", so one leading space is dropped: "5 text hi" gives
        // "hi". Any further spaces are kept. An empty text still parses.
        if (!event.text.empty() && event.text[0] == ' ') event.text.erase(0, 1);
        return true;
    }
    if (kind == "mouse") {
        event.kind = SCRIPT_MOUSE;
        // Coordinates and the mask are read with no range check. Only bits 0 to 2 of the mask are
        // used later.
        return bool(in >> event.x >> event.y >> event.buttons);
    }
    if (kind == "pad") {
        event.kind = SCRIPT_PAD;
        if (!(in >> word)) return false;
        event.code = Pad_Button_From_Text(word);
        // The button is checked before the direction is read, so an unknown button fails without
        // reading further.
        return event.code >= 0 && bool(in >> word) && Parse_Down_Up(word, event.down);
    }
    return false;
}

// Program key codes by name: the keys a menu needs, letters, digits and F keys;
// anything else by its number.
int32_t Key_Code_From_Name(const std::string& name) {
    // Lookup order: named keys, then a single letter, then a single digit, then f1 to f12, then a
    // raw code number. So "f" is the letter key, "f5" is KEY_F1 + 4, "f13" falls through to strtol
    // and fails with -1, and "10" is taken as code 10.
    static const struct {
        const char* name;
        int32_t code;
    } KEYS[] = {{"left", KEY_LEFT}, {"right", KEY_RIGHT}, {"up", KEY_UP}, {"down", KEY_DOWN}, {"space", KEY_SPACE},
                {"enter", KEY_ENTER}, {"escape", KEY_ESCAPE}, {"tab", KEY_TAB}, {"backspace", KEY_BACKSPACE}};
    for (const auto& key : KEYS)
        if (name == key.name) return key.code;
    // Letters and digits are reached by offset from KEY_A and KEY_0, so those codes must run in
    // order.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return KEY_A + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return KEY_0 + (name[0] - '0');
    if (name.size() >= 2 && name[0] == 'f') {
        const int number = atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12) return KEY_F1 + number - 1;
    }
    char* end = nullptr;
    const long number = strtol(name.c_str(), &end, 10);
    if (!name.empty() && end && *end == 0 && number >= 0 && number < KEY_CODE_COUNT) return int32_t(number);
    return -1;
}

// The first word picks the kind. An empty line or an unknown word returns false. Each branch sets
// kind before parsing the rest of its line.
bool Parse_Page_Command(const std::string& line, Page_Command& command) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "await") {
        command.kind = PAGE_AWAIT;
        if (!(in >> command.name)) return false;
        // Page names may hold spaces ("main menu"): a last word that is a number is the time limit.
        std::string word;
        // Words are joined into the page name. A word ends the name and becomes the time limit
        // only if it is a positive number and nothing follows it. "await main menu 5" waits 5 s
        // for "main menu", and "await level 2 select" keeps the 2 in the name.
        while (in >> word) {
            char* end = nullptr;
            const double seconds = strtod(word.c_str(), &end);
            // After skipping whitespace, the stream is no longer good only when it has reached its
            // end, which marks this word as the last.
            if (end && *end == 0 && seconds > 0.0 && !(in >> std::ws).good()) {
                command.seconds = seconds;
                break;
            }
            command.name += " " + word;
        }
        return true;
    }
    if (kind == "key" || kind == "tap") {
        command.kind = kind == "key" ? PAGE_KEY : PAGE_TAP;
        // The code is found while parsing, so an unknown key name rejects the line.
        return bool(in >> command.name) && (command.code = Key_Code_From_Name(command.name)) >= 0;
    }
    if (kind == "pointer") {
        command.kind = PAGE_POINTER;
        return bool(in >> command.x >> command.y);
    }
    if (kind == "text") {
        command.kind = PAGE_TEXT;
        // Takes the rest of the line after leading spaces, inner spaces included. An empty text is
        // rejected.
        std::getline(in >> std::ws, command.name);
        return !command.name.empty();
    }
    if (kind == "pad") {
        command.kind = PAGE_PAD;
        return bool(in >> command.name) && (command.code = Pad_Button_From_Text(command.name)) >= 0;
    }
    if (kind == "wait") {
        command.kind = PAGE_WAIT;
        // Number of frames to let pass. A negative number is rejected.
        return bool(in >> command.code) && command.code >= 0;
    }
    if (kind == "step") {
        command.kind = PAGE_STEP;
        // Step count to wait for, which must not be negative.
        return bool(in >> command.code) && command.code >= 0;
    }
    if (kind == "open") {
        command.kind = PAGE_OPEN;
        if (!(in >> command.name)) return false;
        in >> command.argument;
        return true;
    }
    if (kind == "shot") {
        command.kind = PAGE_SHOT;
        // The file path is the rest of the line, so it may contain spaces.
        std::getline(in >> std::ws, command.name);
        return !command.name.empty();
    }
    if (kind == "close") {
        command.kind = PAGE_CLOSE;
        return true;
    }
    if (kind == "quit") {
        command.kind = PAGE_QUIT;
        return true;
    }
    return false;
}

// The pages a script may open over whatever is showing.
std::shared_ptr<Screen> Make_Script_Page(const std::string& name, int32_t argument) {
    // Maps a script name to a new screen. Only some screens take the numeric argument. An unknown
    // name gives nullptr, which Run_Page_Commands logs.
    if (name == "memory") return Create_Memory_Stone_Screen(argument);
    if (name == "ending") return Create_Ending_Screen(argument);
    if (name == "tip") return Create_Button_Tip_Screen(argument);
    if (name == "intro") return Create_Intro_Screen(argument);
    if (name == "credits") return Create_Credits_Screen();
    if (name == "licence") return Create_License_Screen();
    if (name == "slots") return Create_Save_Slot_Screen(argument);
    if (name == "menu") return Create_Main_Menu_Screen();
    if (name == "title") return Create_Screen_Title();
    return nullptr;
}

// Reads the script line by line. Blank lines and lines starting with '#' are skipped. A leading
// digit marks a frame-stamped event, and anything else is a page command. Lines that do not parse
// are logged and dropped while loading goes on. The line number counts every line, so messages
// point at the real line.
Input_Script Load_Input_Script(std::istream& file, const char* path) {
    Input_Script script;
    std::string line;
    int32_t number = 0;
    while (std::getline(file, line)) {
        ++number;
        // Strips the carriage return left by files with CRLF line endings.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (line[first] < '0' || line[first] > '9') {
            Page_Command command;
            command.line = number;
            if (Parse_Page_Command(line.substr(first), command)) script.commands.push_back(command);
            else Log_Message("Test hook: input script line %d is not understood: '%s'", int(number), line.c_str());
            if (command.kind == PAGE_PAD) script.drives_pad = true;
            continue;
        }
        Script_Event event;
        if (!Parse_Script_Line(line.substr(first), event)) {
            Log_Message("Test hook: input script line %d is not understood: '%s'", int(number), line.c_str());
            continue;
        }
        if (event.kind == SCRIPT_PAD) script.drives_pad = true;
        script.events.push_back(std::move(event));
    }
    // A stable sort orders the events by frame while keeping file order within a frame.
    // Test_Hook_Frame_Start plays them in this order.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Script_Event& a, const Script_Event& b) { return a.frame < b.frame; });
    Log_Message("Test hook: input script '%s': %d events, %d page commands.", path, int(script.events.size()),
                int(script.commands.size()));
    return script;
}

// An unreadable file still yields an empty script rather than none, so the hooks run with nothing
// to play.
Input_Script Load_Input_Script(const char* path) {
    std::ifstream file(path);
    if (!file) {
        Log_Message("Test hook: input script '%s' cannot be read.", path);
        return Input_Script();
    }
    return Load_Input_Script(file, path);
}

// The input script's file, or else the autopilot plan's menu lines.
Input_Script* Get_Input_Script() {
    // The environment is read and the script loaded on the first call only, and the script then
    // lives for the whole process. Later changes to the variables are ignored.
    static const char* path = getenv("HOLLOWMERE_TEST_INPUT_SCRIPT");
    // The autoplay plan is used only when no script file is named.
    static const bool from_plan = !path && Test_Hook_Autoplay_Enabled();
    if (!path && !from_plan) return nullptr;
    static Input_Script script = [] {
        if (path) return Load_Input_Script(path);
        std::istringstream lines(Test_Hook_Autoplay_Menu_Lines());
        return Load_Input_Script(lines, "autoplay plan menu");
    }();
    return &script;
}

}  // namespace

// Appends commands after those already queued, so they run once the earlier ones finish. Nothing
// happens without a script. Blank lines and '#' lines are not skipped here and are logged as not
// understood.
void Test_Hook_Queue_Page_Commands(const std::string& text) {
    Input_Script* script = Get_Input_Script();
    if (!script) return;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Page_Command command;
        if (Parse_Page_Command(line, command)) script->commands.push_back(command);
        else Log_Message("Test hook: queued page command '%s' is not understood.", line.c_str());
    }
}

namespace {

// Key codes go through Key_Value_From_Key_Code, and a negative value is logged and skipped. Text
// is sent one code point at a time until Utf8_Next returns 0. Pad changes are only stored and
// reach the game at the next poll.
void Play_Event(Window_Context& window, Input_Script& script, const Script_Event& event) {
    switch (event.kind) {
        case SCRIPT_KEY: {
            const int32_t value = Key_Value_From_Key_Code(event.code);
            if (value < 0) Log_Message("Test hook: key code %d has no key.", int(event.code));
            else Window_Event_Key(window, value, event.down, false);
            break;
        }
        case SCRIPT_TEXT: {
            const char* cursor = event.text.c_str();
            while (uint32_t code_point = Utf8_Next(&cursor)) Window_Event_Char(window, code_point);
            break;
        }
        case SCRIPT_MOUSE: {
            // The cursor moves before any button changes, so clicks land at the new place. From
            // mask 1 to mask 3, only a button 1 press is sent.
            Window_Event_Cursor(window, event.x, event.y);
            for (int button = 0; button < 3; ++button) {
                const bool was = (script.mouse_buttons >> button) & 1;
                const bool now = (event.buttons >> button) & 1;
                if (was != now) Window_Event_Mouse_Button(window, button, now, glm::vec2(event.x, event.y));
            }
            script.mouse_buttons = event.buttons;
            break;
        }
        // The code was range-checked at parse time, so indexing is within the array.
        case SCRIPT_PAD: script.pad_buttons[event.code] = event.down; break;
    }
}

// Runs the page commands due in this frame: presses last one frame, an await
// holds the script until its page is on top with no change under way.
void Run_Page_Commands(Window_Context& window, Input_Script& script) {
    // Releases the key pressed in the previous frame before anything else, which makes a key
    // command's press last exactly one frame.
    if (script.key_to_release >= 0) {
        Window_Event_Key(window, Key_Value_From_Key_Code(script.key_to_release), false, false);
        script.key_to_release = -1;
    }
    if (script.pad_to_release >= 0) {
        script.pad_buttons[script.pad_to_release] = false;
        script.pad_to_release = -1;
    }
    Main_Game* game = Main_Game::Get();
    // With no game there is no stack, so an await is never met and times out.
    Screen_Stack* stack = game ? game->Get_Context().screen_stack.get() : nullptr;
    // Commands that only check a condition (a met await, a finished wait, a reached step) continue
    // to the next command in the same frame. Commands that send input or act return, so at most
    // one of them runs per frame.
    while (script.next_command < script.commands.size()) {
        const Page_Command& command = script.commands[script.next_command];
        switch (command.kind) {
            case PAGE_AWAIT: {
                const Screen* top = stack ? stack->Get_Top() : nullptr;
                // The top page counts only when no fade is running and no change is pending.
                // Otherwise the name could match a page that is about to leave.
                const bool settled = stack && stack->Get_Phase() == SCREEN_FADE_IDLE && stack->Get_Pending().Is_Empty();
                if (top && settled && command.name == top->Get_Name()) {
                    Log_Message("Test hook: page '%s' is on top.", command.name.c_str());
                    script.awaiting = false;
                    ++script.next_command;
                    continue;
                }
                const auto now = std::chrono::steady_clock::now();
                if (!script.awaiting) {
                    script.awaiting = true;
                    script.await_start = now;
                }
                // The limit defaults to 60 s of wall-clock time. Going past it requests an exit
                // with an error.
                if (std::chrono::duration<double>(now - script.await_start).count() > command.seconds) {
                    Log_Message("Test hook: page '%s' did not come within %.1f s (line %d); the top page is '%s'.",
                                command.name.c_str(), command.seconds, int(command.line), top ? top->Get_Name() : "none");
                    Main_Game::Request_Exit_With_Error("Test hook: a page the input script waited for did not come.");
                    // Jumps past the last command so that nothing more of the script runs.
                    script.next_command = script.commands.size();
                }
                return;
            }
            case PAGE_KEY:
                Window_Event_Key(window, Key_Value_From_Key_Code(command.code), true, false);
                script.key_to_release = command.code;
                ++script.next_command;
                return;
            case PAGE_TAP:
                Window_Event_Key(window, Key_Value_From_Key_Code(command.code), true, false);
                Window_Event_Key(window, Key_Value_From_Key_Code(command.code), false, false);
                ++script.next_command;
                return;
            case PAGE_POINTER:
                if (!Test_Hook_Move_System_Pointer(command.x, command.y))
                    Log_Message("Test hook: the pointer cannot be moved on this display.");
                ++script.next_command;
                return;
            case PAGE_TEXT: {
                const char* cursor = command.name.c_str();
                while (uint32_t code_point = Utf8_Next(&cursor)) Window_Event_Char(window, code_point);
                ++script.next_command;
                return;
            }
            case PAGE_PAD:
                // The button is held until the next run releases it. Test_Hook_Input_Polled copies
                // it into the pad in between.
                script.pad_buttons[command.code] = true;
                script.pad_to_release = command.code;
                ++script.next_command;
                return;
            case PAGE_WAIT:
                // Post-increment: "wait 3" returns with 0, 1 and 2 waited. On the fourth call it
                // resets and continues, so the next command runs in that frame. "wait 0" passes at
                // once.
                if (script.frames_waited++ < command.code) return;
                script.frames_waited = 0;
                ++script.next_command;
                continue;
            case PAGE_STEP:
                // Without a playing game this waits indefinitely, since a step has no time limit.
                if (!playing_instance || playing_instance->Get_Step_Count() < command.code) return;
                Log_Message("Test hook: step %d reached.", int(command.code));
                ++script.next_command;
                continue;
            case PAGE_OPEN: {
                std::shared_ptr<Screen> page = Make_Script_Page(command.name, atoi(command.argument.c_str()));
                if (!page || !stack) Log_Message("Test hook: no page '%s' to open.", command.name.c_str());
                else stack->Push(page);
                ++script.next_command;
                return;
            }
            case PAGE_SHOT:
                // Test_Hook_Frame_Drawn writes and clears this path at the end of the frame. Close
                // and quit hold back until it is empty.
                script.shot_path = command.name;
                ++script.next_command;
                return;
            case PAGE_CLOSE:
                if (!script.shot_path.empty()) return;  // as for a quit: the shot first
                if (Test_Hook_Ask_Window_To_Close(window.window)) {
                    Log_Message("Test hook: the window is asked to close.");
                } else {
                    Log_Message("Test hook: the window cannot be asked to close on this display.");
                    Main_Game::Request_Exit_With_Error("Test hook: the input script could not close the window.");
                }
                ++script.next_command;
                return;
            case PAGE_QUIT:
                if (!script.shot_path.empty()) return;  // the shot's frame was left undrawn: it comes first
                Log_Message("Test hook: the input script quits.");
                Main_Game::Request_Quit();
                ++script.next_command;
                return;
        }
    }
}

// One shot from HOLLOWMERE_TEST_FRAME_SHOT: the script frame at which to write, and the file to
// write.
struct Frame_Shot {
    int64_t frame;
    std::string path;
};

// Parses "120:a.ppm,240:b.ppm". Each item needs a colon, a number that ends exactly at the colon,
// a frame above 0 and a non-empty file. "x:a.ppm", "0:a.ppm" and "5:" are each logged and skipped.
std::vector<Frame_Shot> Load_Frame_Shots() {
    std::vector<Frame_Shot> shots;
    const char* text = getenv("HOLLOWMERE_TEST_FRAME_SHOT");
    if (!text) return shots;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t colon = item.find(':');
        char* end = nullptr;
        const long long frame = colon == std::string::npos ? 0 : strtoll(item.c_str(), &end, 10);
        if (colon == std::string::npos || end != item.c_str() + colon || frame <= 0 || colon + 1 >= item.size()) {
            Log_Message("Test hook: frame shot '%s' is not <frame>:<file>.", item.c_str());
            continue;
        }
        shots.push_back({frame, item.substr(colon + 1)});
    }
    return shots;
}

// Loaded on the first call. Test_Hook_Frame_Drawn clears it after the last shot.
std::vector<Frame_Shot>& Frame_Shots() {
    static std::vector<Frame_Shot> shots = Load_Frame_Shots();
    return shots;
}

}  // namespace

// True when the coming frame will be written: a script shot is pending, or an environment shot is
// due at script_frames + 1, the value Test_Hook_Frame_Start will count next. Always false before
// start-up.
bool Test_Hook_Next_Frame_Shot() {
    if (!start_up_done) return false;
    if (const Input_Script* script = Get_Input_Script(); script && !script->shot_path.empty()) return true;
    for (const Frame_Shot& shot : Frame_Shots())
        if (shot.frame == script_frames + 1) return true;
    return false;
}

// Repeated calls do nothing. The boot frame count is logged only when a frame limit is set.
void Test_Hook_Start_Up_Done() {
    if (start_up_done) return;
    start_up_done = true;
    if (getenv("HOLLOWMERE_TEST_MAX_FRAMES"))
        Log_Message("Test hook: start-up done after %lld frames.", static_cast<long long>(frames));
}

// Each frame the counter advances first, then autoplay runs, then the events due, then the page
// commands. When the app has no window, a context holding only the app pointer stands in.
void Test_Hook_Frame_Start(App_Interfaces& app) {
    if (!start_up_done) return;
    ++script_frames;
    Test_Hook_Autoplay_Frame();
    Input_Script* script = Get_Input_Script();
    if (!script) return;
    Window_Context fallback;
    fallback.app = &app;
    Window_Context& window = app.window ? *app.window : fallback;
    // Events stamped at or before the current frame all play now, so frame 0 events play on the
    // first frame after start-up.
    while (script->next < script->events.size() && script->events[script->next].frame <= script_frames)
        Play_Event(window, *script, script->events[script->next++]);
    Run_Page_Commands(window, *script);
}

// After the real input is polled, overwrites slot 0 of the current pad entry with the scripted
// buttons and marks it connected. any_input is only ever set here, never cleared.
void Test_Hook_Input_Polled(App_Interfaces& app) {
    Input_Script* script = Get_Input_Script();
    if (!script || !script->drives_pad || !app.gamepads) return;
    Gamepad_Pad& pad = app.gamepads->pads[app.gamepads->current][0];
    pad.connected = true;
    for (int32_t b = 0; b < GAMEPAD_BUTTON_COUNT; ++b) {
        pad.buttons[b] = script->pad_buttons[b];
        if (pad.buttons[b]) app.gamepads->any_input = true;
    }
}

// Reads back the default framebuffer at the graphics resolution. Without graphics the size is 0
// and the write reports failure.
void Test_Hook_Frame_Drawn(App_Interfaces& app) {
    if (Input_Script* script = Get_Input_Script(); script && !script->shot_path.empty()) {
        const glm::vec2 size = app.graphics ? app.graphics->Get_Resolution() : glm::vec2(0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (Write_Framebuffer_Ppm(script->shot_path.c_str(), int32_t(size.x), int32_t(size.y)))
            Log_Message("Test hook: frame %lld written to '%s'.", static_cast<long long>(script_frames),
                        script->shot_path.c_str());
        else
            Log_Message("Test hook: frame %lld could not be read back.", static_cast<long long>(script_frames));
        // Cleared whether or not the write worked, so a failed shot does not hold close or quit
        // back.
        script->shot_path.clear();
    }
    std::vector<Frame_Shot>& shots = Frame_Shots();
    if (shots.empty()) return;
    // Stays true only if no shot lies beyond this frame. With shots at 10 and 20, frame 10 writes
    // and sees 20 still ahead. Frame 20 writes, clears the list and requests a quit, and the
    // clearing keeps the quit to one request.
    bool last = true;
    for (const Frame_Shot& shot : shots) {
        if (shot.frame > script_frames) last = false;
        if (shot.frame != script_frames) continue;
        const glm::vec2 size = app.graphics ? app.graphics->Get_Resolution() : glm::vec2(0.0f);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (Write_Framebuffer_Ppm(shot.path.c_str(), int32_t(size.x), int32_t(size.y)))
            Log_Message("Test hook: frame %lld written to '%s'.", static_cast<long long>(script_frames),
                        shot.path.c_str());
        else
            Log_Message("Test hook: frame %lld could not be read back.", static_cast<long long>(script_frames));
    }
    if (last) {
        shots.clear();
        Main_Game::Request_Quit();
    }
}

namespace {

// Splits "a=1,b={\"x\":2,\"y\":3}" at the commas outside brackets and braces.
std::vector<std::string> Split_Tweak_Settings(const char* text) {
    // Depth rises on [ or { and falls on ] or }, never below 0. "a=[1,2],b=3" gives "a=[1,2]" and
    // "b=3". A trailing comma leaves an empty part, which the caller skips.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == '[' || *c == '{') ++depth;
        if ((*c == ']' || *c == '}') && depth > 0) --depth;
        if (*c == ',' && depth == 0) {
            parts.emplace_back();
            continue;
        }
        parts.back() += *c;
    }
    return parts;
}

}  // namespace

// Takes "name=value" and wraps the raw value as JSON under the type's first field, so the value
// must be valid JSON, with strings quoted. Without '=', the whole text is used as the name, and
// the call is still rejected.
bool Test_Hook_Set_Tweak(const std::string& setting) {
    const size_t equals = setting.find('=');
    const std::string name = setting.substr(0, equals);
    const Tweak_Value_Entry* entry = Tweak_Registry::Get().Find_Value(name.c_str());
    if (equals == std::string::npos || !entry) {
        Log_Message("Test hook: no tweak value '%s'; skipped", setting.c_str());
        return false;
    }
    const std::string value_text = setting.substr(equals + 1);
    const Type_Descriptor* type = entry->instance.type;
    // Only fields[0] is filled, so this handles tweak types whose value is their first field.
    const std::string json = std::string("{\"") + type->fields[0].name.C_Str() + "\": " + value_text + "}";
    bool parse_failed = false;
    Deserialize_Instance_Json(json.data(), json.size(), type, entry->instance.instance, true, &parse_failed);
    if (parse_failed) {
        Log_Message("Test hook: tweak '%s' cannot take '%s'; skipped", name.c_str(), value_text.c_str());
        return false;
    }
    Log_Message("Test hook: tweak '%s' set to %s", name.c_str(), value_text.c_str());
    return true;
}

// Read on each call, unlike the cached variables. Empty parts are skipped.
void Test_Hook_Apply_Tweaks() {
    const char* text = getenv("HOLLOWMERE_TEST_TWEAKS");
    if (!text) return;
    for (const std::string& setting : Split_Tweak_Settings(text))
        if (!setting.empty()) Test_Hook_Set_Tweak(setting);
}

// The limit is compared with ==, so the quit is requested on one frame only. A limit of "0" or
// non-numeric text reads as 0. That is never reached, since the count is at least 1 when first
// compared.
void Test_Hook_Count_Frame() {
    ++frames;
    // Loading runs on the loader thread while the boot screen draws; without vsync
    // (a virtual X server) those frames come as fast as the processor allows, so
    // their number says nothing about a stuck program. The limit counts from the
    // end of start-up; loading itself is bounded by the test's clock.
    if (start_up_done) ++frames_after_start_up;
    static const char* limit_text = getenv("HOLLOWMERE_TEST_MAX_FRAMES");
    if (limit_text && start_up_done && frames_after_start_up == atoll(limit_text)) {
        Log_Message("Test hook: frame limit reached.");
        Main_Game::Request_Quit();
    }
    // The boss quit is checked on every frame, start-up or not.
    if (Test_Hook_Boss_Quit_Due()) Main_Game::Request_Quit();
}

// Every call is counted, but only the first one logs, and only when a title shot is requested.
void Test_Hook_Title_Shown() {
    // Wall-clock time, so the boot benchmark can measure from the process start.
    if (title_frames++ == 0 && getenv("HOLLOWMERE_TEST_TITLE_SHOT")) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        Log_Message("Test hook: title shown at %lld ns since the epoch.",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    }
}

// Runs once, after the title has been shown TEST_HOOK_TITLE_FRAMES times. It writes the shot and
// requests a quit whether or not the write worked.
void Test_Hook_After_Render(int32_t width, int32_t height) {
    static const char* shot_path = getenv("HOLLOWMERE_TEST_TITLE_SHOT");
    if (!shot_path || title_shot_done || title_frames < TEST_HOOK_TITLE_FRAMES) return;
    title_shot_done = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!Write_Framebuffer_Ppm(shot_path, width, height))
        Log_Message("Test hook: title frame could not be read back (%d x %d).", int(width), int(height));
    else
        Log_Message("Test hook: title frame %lld written to '%s'.", static_cast<long long>(frames), shot_path);
    Main_Game::Request_Quit();
}

// Read on each call. Any non-empty value other than "0" turns it on.
bool Test_Hook_Refuse_Stored_Window() {
    const char* refuse = getenv("HOLLOWMERE_TEST_REFUSE_STORED_WINDOW");
    return refuse && refuse[0] && strcmp(refuse, "0") != 0;
}

// The value is cached on first use. Each call that returns true is logged.
bool Test_Hook_Ignore_Focus_Change() {
    static const char* ignore = getenv("HOLLOWMERE_TEST_IGNORE_FOCUS");
    if (!ignore || !ignore[0] || strcmp(ignore, "0") == 0) return false;
    Log_Message("Test hook: focus change ignored.");
    return true;
}

// Reads the back buffer of whichever read framebuffer is bound, which is why the callers bind 0
// first. Sizes of 0 or below return false without reading. True means only that the file opened.
bool Write_Framebuffer_Ppm(const char* path, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    // Alignment 1 keeps rows packed at width * 3 bytes. With the default of 4, a 3-pixel row of 9
    // bytes would be padded to 12 and break the row arithmetic below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = fopen(path, "wb");
    if (!file) {
        Log_Message("Test hook: cannot write '%s'.", path);
        return false;
    }
    fprintf(file, "P6\n%d %d\n255\n", int(width), int(height));
    const size_t row = size_t(width) * 3;
    // GL returns rows bottom first and PPM expects the top first, so rows are written in reverse.
    for (int32_t y = height - 1; y >= 0; --y) fwrite(pixels.data() + size_t(y) * row, 1, row, file);
    fclose(file);
    return true;
}

// The list macro expands once per sequence id, and value counts the position, so a name matching
// the third id gives 2. Otherwise a plain decimal number is taken. Either result must be a valid
// sequence id or -1 is returned.
int32_t Test_Hook_Sequence_From_Name(const std::string& name) {
    int32_t sequence = -1;
    int32_t value = 0;
#define HM_MATCH_SEQUENCE(id) \
    if (name == #id) sequence = value; \
    ++value;
    HM_LEVEL_SEQUENCE_CONFIG_ID_LIST(HM_MATCH_SEQUENCE)
#undef HM_MATCH_SEQUENCE
    if (sequence < 0) {
        char* end = nullptr;
        const long number = strtol(name.c_str(), &end, 10);
        // Rejects empty text and trailing characters such as "3x".
        if (!name.empty() && !*end) sequence = int32_t(number);
    }
    return Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(sequence)) ? sequence : -1;
}

// Takes "<sequence>:<index>", where the sequence is an id name or a number. The level is changed
// only when both parts are valid. The index is checked only for being non-negative.
void Test_Hook_Level(Level_Id* level) {
    const char* text = getenv("HOLLOWMERE_TEST_LEVEL");
    if (!text) return;
    const char* colon = strchr(text, ':');
    char* end = nullptr;
    const long index = colon ? strtol(colon + 1, &end, 10) : -1;
    if (!colon || !end || *end || index < 0) {
        Log_Message("Test hook: HOLLOWMERE_TEST_LEVEL '%s' is not <sequence>:<index>; ignored.", text);
        return;
    }
    const std::string name(text, size_t(colon - text));
    const int32_t sequence = Test_Hook_Sequence_From_Name(name);
    if (!Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(sequence))) {
        Log_Message("Test hook: HOLLOWMERE_TEST_LEVEL names no level sequence ('%s'); ignored.", name.c_str());
        return;
    }
    level->m_sequence_id = Level_Sequence_Config_Id(sequence);
    level->m_level_idx = int32_t(index);
    Log_Message("Test hook: level %d:%d starts.", int(sequence), int(index));
}

// Clears playing_instance only for the instance it holds, so step commands stop waiting on a
// released game. The report is written after the other release hooks, and last_output may be null.
void Test_Hook_Game_Released(const Game_Instance& instance, const Simulator_Frame_Output* last_output) {
    if (playing_instance == &instance) playing_instance = nullptr;
    Test_Hook_Control_Script_End();
    Test_Hook_Autoplay_Released(instance, last_output);
    const char* path = getenv("HOLLOWMERE_TEST_SIM_REPORT");
    const Game_Simulation* simulation = instance.Get_Simulation();
    if (!path || !simulation) return;
    if (Write_Sim_Report(path, *simulation, instance.Get_Step_Count(), last_output))
        Log_Message("Test hook: simulation report of %d steps written to '%s'.", int(instance.Get_Step_Count()), path);
}

namespace {

// Adds the fixture to every frame before the render manager it wraps is handed
// it. Between steps no task writes the finished buffer, and the previous render
// run reads the other one; a frame drawn again while paused is left as it is.
class Fixture_Render_Manager final : public Render_Manager {
public:
    // Wraps another render manager and adds the fixture to each frame before passing the frame on.
    // The assets are copied.
    Fixture_Render_Manager(std::unique_ptr<Render_Manager> inner_, const Render_Fixture_Assets& assets_, float aspect_)
        : inner(std::move(inner_)), assets(assets_), aspect(aspect_) {}
    void Begin_Frame(const Simulator_Frame_Output* output) override {
        // Compares with the previous frame pointer so that a frame begun again gets its fixture
        // only once. const_cast is needed because the fixture is added to the frame itself.
        if (output && output != last) Add_Render_Fixture(*const_cast<Simulator_Frame_Output*>(output), assets, aspect);
        last = output;
        inner->Begin_Frame(output);
    }
    // Forwards to the wrapped manager.
    int Get_Task_Group() const override { return inner->Get_Task_Group(); }

private:
    std::unique_ptr<Render_Manager> inner;
    Render_Fixture_Assets assets;
    float aspect;
    // Starts null so that the first non-null frame always gets the fixture.
    const Simulator_Frame_Output* last = nullptr;
};

}  // namespace

// Does nothing unless the variable is set, is not empty and is not "0", and a factory exists. The
// context is captured by pointer, so it must outlive the factory.
void Test_Hook_Render_Fixture(Main_Game_Context& context, Render_Manager_Factory& factory) {
    const char* text = getenv("HOLLOWMERE_TEST_RENDER_FIXTURE");
    if (!text || !*text || strcmp(text, "0") == 0 || !factory) return;
    Main_Game_Context* owner = &context;
    // The old factory is captured by value before assignment. The new one calls it and wraps what
    // it returns, and a null manager is passed through unwrapped.
    factory = [owner, inner = factory](Task_Manager& task_manager, Game_Host& host) -> std::unique_ptr<Render_Manager> {
        std::unique_ptr<Render_Manager> manager = inner(task_manager, host);
        if (!manager) return manager;
        Render_Fixture_Assets assets;
        assets.sprites = owner->sprite_database.get();
        assets.sprite_id = int16_t(Sprite_Assets::id_objects_rock_square_1);
        Resource_Handle white = owner->main_bundle ? owner->main_bundle->Get_Texture_Data(Assets::gfx_white_tex) : Resource_Handle();
        // The white texture comes from the main bundle, or from the boot bundle when the main
        // bundle lacks it.
        if (!white && owner->boot_bundle) white = owner->boot_bundle->Get_Texture_Data(Assets::gfx_white_tex);
        assets.white_texture = Texture_Name_Of(white);
        const glm::vec2 size = host.Get_Resolution();
        // Width over height, so 1920 by 1080 gives about 1.78. A height of 0 gives 1.
        const float aspect = size.y > 0.0f ? size.x / size.y : 1.0f;
        Log_Message("Test hook: render fixture added to every drawn frame.");
        return std::make_unique<Fixture_Render_Manager>(std::move(manager), assets, aspect);
    };
}

namespace {

// HOLLOWMERE_TEST_SKELETON_UNITS lists skeleton rows, such as "0,3,3". Invalid entries are logged
// and skipped, the list stops at TEST_HOOK_SKELETON_UNIT_CAPACITY, and placing stops when no
// entity can be created.
void Place_Test_Skeleton_Units(Game_Instance& instance) {
    const char* text = getenv("HOLLOWMERE_TEST_SKELETON_UNITS");
    Game_Simulation* simulation = instance.Get_Simulation();
    if (!text || !simulation || !simulation->entities) return;
    std::vector<int32_t> rows;
    std::stringstream list(text);
    for (std::string entry; std::getline(list, entry, ',');) {
        char* end = nullptr;
        const long row = strtol(entry.c_str(), &end, 10);
        if (entry.empty() || *end || row < 0 || row >= SPINE_SKELETON_COUNT) {
            Log_Message("Test hook: HOLLOWMERE_TEST_SKELETON_UNITS entry '%s' is no skeleton row (0 to %d); skipped.",
                        entry.c_str(), int(SPINE_SKELETON_COUNT - 1));
            continue;
        }
        if (int32_t(rows.size()) >= TEST_HOOK_SKELETON_UNIT_CAPACITY) {
            Log_Message("Test hook: HOLLOWMERE_TEST_SKELETON_UNITS lists more than %d units; the rest are left out.",
                        int(TEST_HOOK_SKELETON_UNIT_CAPACITY));
            break;
        }
        rows.push_back(int32_t(row));
    }
    // In a line through the level's middle, 1.5 cells apart.
    const Generated_Level* level = simulation->parameters ? simulation->parameters->generated_level.get() : nullptr;
    const float middle_x = level ? 0.5f * float(level->width) : 0.0f;
    const float middle_y = level ? 0.5f * float(level->height) : 0.0f;
    int32_t placed = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Entity_Handle unit = simulation->entities->Create();
        if (unit == ENTITY_NONE) break;
        // Centres the line on the middle: 3 units sit at -1.5, 0 and 1.5, and 2 units at -0.75 and
        // 0.75. rows.size() - 1 cannot wrap because the loop runs only when rows is non-empty.
        const float offset = (float(i) - 0.5f * float(rows.size() - 1)) * 1.5f;
        Set_Up_Skeleton_Unit(*simulation, unit, rows[i], glm::vec3(middle_x + offset, middle_y, 0.0f));
        ++placed;
    }
    Log_Message("Test hook: %d skeleton units placed.", int(placed));
}

}  // namespace

// Records the instance for step commands, then runs the per-game hooks in a fixed order. Fight and
// rewards sections are added for every game. The other sections are kept to one time per run
// through static flags, which are set from the add call's result, so a failed add is tried again
// at the next game.
void Test_Hook_Game_Started(Game_Instance& instance) {
    playing_instance = &instance;
    if (getenv("HOLLOWMERE_TEST_INPUT_SCRIPT") || getenv("HOLLOWMERE_TEST_AUTOPLAY")) {
        const Level_Id& level = instance.Get_Params().level;
        Log_Message("Test hook: game on level %d:%d; level jump tweaks %d:%d.", int(level.m_sequence_id),
                    int(level.m_level_idx), int(debug__jump_to_this_level_seq), int(debug__jump_to_this_level_idx));
    }
    Test_Hook_Frame_Costs_Level_Started();
    Place_Test_Skeleton_Units(instance);
    Test_Hook_Post_Test_Spawns(instance);
    Test_Hook_Boss_Fight(instance);
    Test_Hook_Control_Script(instance);
    Test_Hook_Story_Talk(instance);
    Test_Hook_Autoplay(instance);
    if (getenv("HOLLOWMERE_TEST_SIM_REPORT")) Add_Sim_Report_Section("fight", &Report_Fight);
    if (getenv("HOLLOWMERE_TEST_SIM_REPORT")) Add_Sim_Report_Section("rewards", &Report_Rewards);
    // The HUD's section joins the report once per run, whatever the number of games.
    static bool hud_reported = false;
    if (!hud_reported && std::getenv("HOLLOWMERE_TEST_SIM_REPORT")) hud_reported = Add_Sim_Report_Section("hud", &Report_HUD);
    static bool story_reported = false;
    if (!story_reported && std::getenv("HOLLOWMERE_TEST_SIM_REPORT"))
        story_reported = Add_Sim_Report_Section("story", &Report_Storytellers);
    static bool army_reported = false;
    if (!army_reported && std::getenv("HOLLOWMERE_TEST_SIM_REPORT"))
        army_reported = Add_Sim_Report_Section("army", &Report_Army);
    static bool kinds_reported = false;
    if (!kinds_reported && std::getenv("HOLLOWMERE_TEST_SIM_REPORT"))
        kinds_reported = Add_Sim_Report_Section("unit_kinds", &Report_Unit_Kinds);
}
