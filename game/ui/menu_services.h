#pragma once
// What a menu page needs of the running game, gathered by the application when
// the game's services exist. The game context is defined above this layer, so
// pages reach it only through this record: given to the page directly, or
// found from the page's context by the source the application registers.
#include <cstdint>
#include <functional>
#include <memory>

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
};

using Menu_Services_Source = const Menu_Services* (*)(Main_Game_Context* context);
// The application registers how a page finds the services from its context.
void Set_Menu_Services_Source(Menu_Services_Source source);
const Menu_Services* Find_Menu_Services(Main_Game_Context* context);
