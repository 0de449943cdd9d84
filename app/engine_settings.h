#pragma once
// The few values the program needs before it can open its window, kept as JSON
// in the user's data folder. Loaded before every window pass; saved when the
// window moves and by the display options.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

struct Type_Registry;

struct Display_Params {
    bool windowed_mode = false;                 // false: full screen
    glm::ivec2 window_position = {50, 50};     // client area's top-left, windowed only
    glm::ivec2 window_resolution = {40, 40};   // windowed only
    int32_t full_screen_monitor_index = -1;    // negative: the primary monitor
};

struct Engine_Settings {
    Display_Params dp;
    std::string graphics_detail;  // "min", "medium", anything else the highest

    // Defaults, then the file's contents when it holds any. A file that is not
    // settings JSON is moved aside as "<name>.bad" so the next save cannot
    // destroy what the player may still want back.
    static void Load(Engine_Settings& settings);
    // Written atomically; false (logged) when the write failed.
    static bool Save(const Engine_Settings& settings);
};

// Relative to the user's data folder.
void Set_Engine_Settings_Path(const char* path);
const char* Get_Engine_Settings_Path();

// The engine data types, then "Display_Params" and "Engine_Settings".
void Register_Engine_Settings_Types(Type_Registry& registry);
