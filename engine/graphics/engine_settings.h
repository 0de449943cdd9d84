#pragma once
// The few values the program needs before it can open its window, kept as JSON
// in the user's data folder. Loaded before every window pass; saved when the
// window moves and by the display options.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

struct Type_Registry;

// No settings file comes near this; anything larger is not one, and is not read.
enum : size_t { ENGINE_SETTINGS_MAX_BYTES = 64u * 1024u };
// The longest text a settings field holds ("medium" is the longest detail level).
enum : size_t { ENGINE_SETTINGS_MAX_TEXT = 64 };

struct Display_Params {
    bool windowed_mode = false;                 // false: full screen
    glm::ivec2 window_position = {50, 50};     // client area's top-left, windowed only
    glm::ivec2 window_resolution = {40, 40};   // windowed only
    int32_t full_screen_monitor_index = -1;    // negative: the primary monitor

    bool operator==(const Display_Params&) const = default;
};

struct Engine_Settings {
    Display_Params dp;
    std::string graphics_detail;  // "min", "medium", anything else the highest

    // Defaults, then the file's contents when it holds any. A file that is not
    // settings JSON (or is larger than ENGINE_SETTINGS_MAX_BYTES, or is a folder)
    // is moved aside as "<name>.bad" so the next save cannot destroy what the
    // player may still want back. A text longer than ENGINE_SETTINGS_MAX_TEXT
    // takes its default. Each is logged.
    static void Load(Engine_Settings& settings);
    // Written atomically; false (logged) when the write failed.
    static bool Save(const Engine_Settings& settings);
};

// Loads the settings file, puts `display` in place of its display parameters
// and saves it, so the rest of the file (the graphics detail) stays as it was.
bool Save_Display_Params(const Display_Params& display);

// A rectangle of the desktop a monitor shows, in screen pixels.
struct Display_Area {
    glm::ivec2 position;
    glm::ivec2 size;
};

// The smallest window the display options offer. A stored size below it (the
// 40 x 40 of a new record, which a refused field leaves) is no window to play in.
enum : int32_t { MIN_WINDOW_WIDTH = 320, MIN_WINDOW_HEIGHT = 200 };

// Mends display parameters no usable window could be opened with. A width or
// height below 1 (in a window: below MIN_WINDOW_WIDTH x MIN_WINDOW_HEIGHT),
// above what the window system and GL accept, or so large that
// no monitor of the `areas` shows half of each takes a usable size
// (Usable_Window_Size); a window position that leaves no 16 x 16 pixels of the
// window on any of the `areas` takes the default position. Without areas only
// the size's limits are judged. Each repair is logged. True when anything changed.
bool Repair_Display_Params(Display_Params& display, const Display_Area* areas, int32_t area_count);

// A window size a player can work with: 1280 x 720, one the display options
// offer, where the largest of the `areas` holds it (or no area is known), else
// that monitor's own size.
glm::ivec2 Usable_Window_Size(const Display_Area* areas, int32_t area_count);

// Relative to the user's data folder.
void Set_Engine_Settings_Path(const char* path);
const char* Get_Engine_Settings_Path();

// The engine data types, then "Display_Params" and "Engine_Settings".
void Register_Engine_Settings_Types(Type_Registry& registry);
