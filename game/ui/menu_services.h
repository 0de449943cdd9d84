#pragma once
// What a menu page needs of the running game, gathered by the application when
// the game's services exist. The game context is defined above this layer, so
// pages reach it only through this record: given to the page directly, or
// found from the page's context by the source the application registers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
class Font_Set;
class Main_Game_Context;
struct Keyboard_State;
struct Gamepad_State;
struct Mouse_State;
struct Menu_General_Config;
struct Tweak_DB;
struct Save_Data;
struct Player_Save_Slot;
struct Level_Id;
struct Level_Start_Params;
struct Generated_Level;
struct Game_Results_Persistent_Status;
class Resource_Manager;
class Resource_Bundle;
class Screen;
struct Engine_Settings;

// Seconds since the player last used each kind of device.
struct Menu_Input_Idle_Times {
    float keys = 0.0f;
    float pointer = 0.0f;
    float gamepad = 0.0f;
};

// The menu look of the game's configuration.
struct Menu_Style {
    glm::vec4 default_font_color{1.0f};
    glm::vec4 secondary_font_color{1.0f};
    glm::vec4 tertiary_font_color{1.0f};
    glm::vec4 default_bg_slab_color{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec4 selector_color{1.0f};
    float selector_anim_speed = 0.0f;  // radians per second
    glm::vec2 selector_opacity_range{1.0f, 1.0f};
    glm::vec2 selector_scale_range{1.0f, 1.0f};
};

// The look the application hands over from the configuration database.
Menu_Style Menu_Style_From_Config(const Menu_General_Config& config);

struct Menu_Services {
    const Font_Set* fonts = nullptr;
    Resource_Handle sprite_shader;  // data: Shader_Program
    Resource_Handle flat_shader;    // data: Shader_Program; the debug outlines
    Resource_Handle layout;         // data: Menu_Layout::Page
    // A texture asset from the main bundle, else the boot bundle; empty when neither holds it.
    std::function<Resource_Handle(int32_t asset_id)> find_texture;
    std::function<void(int32_t asset_id)> play_ui_sound;
    // True while the developer tools take the mouse or the keyboard.
    std::function<bool()> input_captured;
    const Keyboard_State* keyboard = nullptr;
    const Gamepad_State* gamepads = nullptr;
    const Mouse_State* mouse = nullptr;  // window pixels
    glm::vec2 screen_size{0.0f};         // framebuffer pixels
    Menu_Style style;
    bool developer_mode = false;

    // The live save record (null before it is read) and what pages do with it.
    Save_Data* save_data = nullptr;
    // The slot of that index; outside 0..2 the save's scratch slot (logged).
    std::function<Player_Save_Slot&(int32_t slot)> get_slot;
    std::function<void(int32_t slot)> reset_slot;
    std::function<void()> save;
    // Null while the configuration database is not loaded.
    std::function<const Tweak_DB*()> tweak_db;

    std::function<void(int32_t track)> play_music;  // -1 fades the music out
    std::function<void()> play_menu_music;
    std::function<void()> request_quit;
    std::function<Menu_Input_Idle_Times()> input_idle_times;

    // Load groups pages load for themselves (the title's logo, the pictures).
    Resource_Manager* resource_manager = nullptr;
    // Loaded, or settled with assets that failed for good.
    std::function<bool(const Resource_Bundle&)> bundle_ready;

    // Generation runs to its end inside the call; empty when no level came of it.
    std::function<std::shared_ptr<Generated_Level>(const Level_Id&, const Game_Results_Persistent_Status&)>
        generate_level;
    std::function<std::shared_ptr<Screen>(const Level_Start_Params&)> create_game_screen;
    // The test switch's level, when one is set (the level start uses it in place of the slot's).
    std::function<void(Level_Id*)> override_level;
    // Called in each frame the title shows its logo.
    std::function<void()> on_title_shown;

    // The settings pages.
    // Strings and fonts follow the save's language setting from now on.
    std::function<void()> apply_language;
    // 0 the master voice, 1 the music, 2 the sound effects.
    std::function<void(int32_t submix, float volume)> set_submix_volume;
    // The settings file as the next start reads it; false (logged) when a write failed.
    std::function<void(Engine_Settings& settings)> load_engine_settings;
    std::function<bool(const Engine_Settings& settings)> save_engine_settings;
    // At the end of the frame the window closes and the game starts again.
    std::function<void()> request_restart;
    std::function<int32_t()> monitor_count;
    std::function<int32_t()> primary_monitor_index;
    // Each monitor's size; empty when none is known.
    std::function<std::vector<glm::ivec2>()> monitor_sizes;
    // Forgets every pointer and touch, so a press that opened a page does not carry on into it.
    std::function<void()> clear_pointers;
};

using Menu_Services_Source = const Menu_Services* (*)(Main_Game_Context* context);
// The application registers how a page finds the services from its context.
void Set_Menu_Services_Source(Menu_Services_Source source);
const Menu_Services* Find_Menu_Services(Main_Game_Context* context);
