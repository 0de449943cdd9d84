/*
 * Declares the head-up display records as plain structs with in-class defaults, and one
 * Register_Config_Type specialisation for each. The row tables in config_types_hud.cpp register
 * members by offsetof and take every default from a default-constructed instance, so a default
 * changed here is the default the registry sees. A member added without a matching row is not
 * registered.
 */
#pragma once
// The head-up display: bars, chain counter, control circles, icons, objectives,
// particles, counters, texts and the health bars drawn over the world.
#include "engine/reflection/engine_data_types.h"
#include "game/assets/sprite_tables.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

// Only a reference to the registry is needed, so a forward declaration suffices.
struct Type_Registry;

// Matches the primary template declared in the other schema headers, so every specialisation below
// refers to the same template.
template <typename T>
void Register_Config_Type(Type_Registry& registry);

// sprite_id is registered as its 32-bit value. chop_u_range defaults to 0.2 and 0.8.
struct HUD_Bar_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::id_hud_health_bar_bg;
    glm::vec2 pos_anchored = {0.0f, 0.0f};
    float tilted_part_size = 0.05f;
    glm::vec2 chop_u_range = {0.2f, 0.8f};
};

struct HUD_Chain_Config {
    glm::vec2 pos_anchored_info = {0.0f, 0.0f};
    glm::vec2 pos_anchored_counter = {0.0f, 0.0f};
    glm::vec2 pos_anchored_star = {0.0f, 0.0f};
    float number_time_in = 0.12f;
    float number_time_out = 0.1f;
    float number_move_x_in = 0.12f;
    float number_move_x_out = -0.12f;
    float number_level_number_min_wait = 0.5f;
    float number_level_scale_pop = 1.4f;
    float blink_time = 1.0f;
    float blink_interval = 0.2f;
    float max_chain_particles_per_second = 20.0f;
    glm::vec3 chain_locked_color = {1.0f, 1.0f, 1.0f};
    glm::vec3 chain_rage_color = {1.0f, 1.0f, 1.0f};
};

struct HUD_Control_Circle_Config {
    Sprite_Assets::Sprite_Id icon_sprite = Sprite_Assets::id_NONE;
    // The default colour has alpha 0.0 in its fourth component.
    glm::vec4 color = {0.0f, 0.14f, 0.34f, 0.0f};
    float draw_radius = 0.2f;
};

struct HUD_Icon_Config {
    glm::vec2 offset_root = {0.0f, 0.0f};
    glm::vec2 offset_icon = {0.0f, 0.0f};
    glm::vec2 offset_text = {0.0f, 0.0f};
};

struct HUD_Main_Icon {
    glm::vec2 pos_anchored = {0.0f, 0.0f};
    glm::vec2 pos_rage_offset = {0.0f, 0.0f};
};

struct HUD_Objectives_Config {
    glm::vec2 header_pos_anchored = {0.0f, 0.0f};
    glm::vec3 header_color = {1.0f, 1.0f, 1.0f};
    glm::vec2 objective_pos_anchored_first = {0.0f, 0.0f};
    float objective_spacing = 0.1f;
};

struct HUD_Particle_Config {
    Sprite_Assets::Sprite_Id sprite = Sprite_Assets::id_NONE;
    glm::vec2 lifetime_range = {0.25f, 0.25f};
    glm::vec2 offset_range = {0.0f, 0.0f};
    glm::vec2 dir_range = {0.0f, 0.0f};
    glm::vec2 speed_range = {0.0f, 0.0f};
    glm::vec2 rotate_speed_range = {0.0f, 0.0f};
    // scale and brightness start with identical six-value envelopes.
    Envelope_Simple scale = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    glm::vec3 color = {1.0f, 1.0f, 1.0f};
    Envelope_Simple brightness = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    // alpha defaults to 0.0, unlike the white default colour.
    float alpha = 0.0f;
};

struct HUD_Resource_Counter_Config {
    glm::vec2 pos_anchored = {0.0f, 0.0f};
    glm::vec2 counter_offset = {0.0f, 0.0f};
    bool do_counting = true;
};

struct HUD_Simple_Text_Config {
    glm::vec2 pos_anchored = {0.0f, 0.0f};
    glm::vec3 color = {1.0f, 1.0f, 1.0f};
};

struct Health_Bar_Config {
    // The default bar size is 0.045 by 0.005, and border_size starts at 0.0, the lowest value its
    // row allows.
    float z_offset = 0.78f;
    glm::vec2 size = {0.045f, 0.005f};
    float border_size = 0.0f;
    glm::vec3 bar_color = {0.0f, 1.0f, 0.0f};
    glm::vec3 bar_color_shielded = {0.0f, 0.0f, 1.0f};
    glm::vec3 bar_color_flash = {1.0f, 1.0f, 1.0f};
    glm::vec3 bar_bg_color = {0.0f, 0.0f, 0.0f};
};

// These specialisations must be declared before any call to Register_Config_Type on these types,
// so that calls do not instantiate the primary template.
template <>
void Register_Config_Type<HUD_Bar_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Chain_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Control_Circle_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Icon_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Main_Icon>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Objectives_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Particle_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Resource_Counter_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<HUD_Simple_Text_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Health_Bar_Config>(Type_Registry& registry);
