/*
 * Registers the head-up display records with a Type_Registry through row tables. Each table lists
 * one Config_Row per member, in the struct's declaration order, giving its offsetof, the text name
 * of its registered type and a default maker. Register_Config_Row_Type then constructs one
 * instance and reads each default from it. Sprite ids use Row_Default<int32_t>, so their default
 * is held as a 32-bit value. Envelopes use Row_Record_Default, and colour members carry
 * FIELD_FLAG_COLOR with an empty range.
 */
#include "game/schema/config_types_hud.h"

#include "game/schema/config_types_field_rows.h"

namespace {

// tilted_part_size is limited to 0 to 0.1 in the editor, and its default of 0.05 lies inside that
// range. The other three rows have no range.
const Config_Row HUD_BAR_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(HUD_Bar_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"pos_anchored", offsetof(HUD_Bar_Config, pos_anchored), "glm::vec2", Row_Default<glm::vec2>},
    {"tilted_part_size", offsetof(HUD_Bar_Config, tilted_part_size), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 0.1f)},
    {"chop_u_range", offsetof(HUD_Bar_Config, chop_u_range), "glm::vec2", Row_Default<glm::vec2>},
};

// Thirteen rows: three anchored positions, nine timing and rate floats, and two vec3 colours. The
// empty {} before FIELD_FLAG_COLOR keeps the range at ROW_RANGE_NONE, so only the flag is added.
const Config_Row HUD_CHAIN_CONFIG_ROWS[] = {
    {"pos_anchored_info", offsetof(HUD_Chain_Config, pos_anchored_info), "glm::vec2", Row_Default<glm::vec2>},
    {"pos_anchored_counter", offsetof(HUD_Chain_Config, pos_anchored_counter), "glm::vec2", Row_Default<glm::vec2>},
    {"pos_anchored_star", offsetof(HUD_Chain_Config, pos_anchored_star), "glm::vec2", Row_Default<glm::vec2>},
    {"number_time_in", offsetof(HUD_Chain_Config, number_time_in), "float", Row_Default<float>},
    {"number_time_out", offsetof(HUD_Chain_Config, number_time_out), "float", Row_Default<float>},
    {"number_move_x_in", offsetof(HUD_Chain_Config, number_move_x_in), "float", Row_Default<float>},
    {"number_move_x_out", offsetof(HUD_Chain_Config, number_move_x_out), "float", Row_Default<float>},
    {"number_level_number_min_wait", offsetof(HUD_Chain_Config, number_level_number_min_wait), "float",
     Row_Default<float>},
    {"number_level_scale_pop", offsetof(HUD_Chain_Config, number_level_scale_pop), "float", Row_Default<float>},
    {"blink_time", offsetof(HUD_Chain_Config, blink_time), "float", Row_Default<float>},
    {"blink_interval", offsetof(HUD_Chain_Config, blink_interval), "float", Row_Default<float>},
    {"max_chain_particles_per_second", offsetof(HUD_Chain_Config, max_chain_particles_per_second), "float",
     Row_Default<float>},
    {"chain_locked_color",
     offsetof(HUD_Chain_Config, chain_locked_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"chain_rage_color",
     offsetof(HUD_Chain_Config, chain_rage_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
};

// color is a vec4 marked as a colour, and its default alpha is 0.0. The icon sprite is registered
// through its 32-bit value.
const Config_Row HUD_CONTROL_CIRCLE_CONFIG_ROWS[] = {
    {"icon_sprite", offsetof(HUD_Control_Circle_Config, icon_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"color",
     offsetof(HUD_Control_Circle_Config, color),
     "glm::vec4",
     Row_Default<glm::vec4>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"draw_radius", offsetof(HUD_Control_Circle_Config, draw_radius), "float", Row_Default<float>},
};

// Three vec2 offsets with value defaults and no ranges.
const Config_Row HUD_ICON_CONFIG_ROWS[] = {
    {"offset_root", offsetof(HUD_Icon_Config, offset_root), "glm::vec2", Row_Default<glm::vec2>},
    {"offset_icon", offsetof(HUD_Icon_Config, offset_icon), "glm::vec2", Row_Default<glm::vec2>},
    {"offset_text", offsetof(HUD_Icon_Config, offset_text), "glm::vec2", Row_Default<glm::vec2>},
};

// The record name lacks the _Config suffix. The registration string below uses the same text, so
// the registered name matches the struct name.
const Config_Row HUD_MAIN_ICON_ROWS[] = {
    {"pos_anchored", offsetof(HUD_Main_Icon, pos_anchored), "glm::vec2", Row_Default<glm::vec2>},
    {"pos_rage_offset", offsetof(HUD_Main_Icon, pos_rage_offset), "glm::vec2", Row_Default<glm::vec2>},
};

// header_color is the only colour row. The spacing float has no range.
const Config_Row HUD_OBJECTIVES_CONFIG_ROWS[] = {
    {"header_pos_anchored", offsetof(HUD_Objectives_Config, header_pos_anchored), "glm::vec2", Row_Default<glm::vec2>},
    {"header_color",
     offsetof(HUD_Objectives_Config, header_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"objective_pos_anchored_first", offsetof(HUD_Objectives_Config, objective_pos_anchored_first), "glm::vec2",
     Row_Default<glm::vec2>},
    {"objective_spacing", offsetof(HUD_Objectives_Config, objective_spacing), "float", Row_Default<float>},
};

// scale and brightness are Envelope_Simple blocks registered with Row_Record_Default, so their
// defaults compare by bits, while the number and vector rows compare by value. alpha is a plain
// float with no range.
const Config_Row HUD_PARTICLE_CONFIG_ROWS[] = {
    {"sprite", offsetof(HUD_Particle_Config, sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"lifetime_range", offsetof(HUD_Particle_Config, lifetime_range), "glm::vec2", Row_Default<glm::vec2>},
    {"offset_range", offsetof(HUD_Particle_Config, offset_range), "glm::vec2", Row_Default<glm::vec2>},
    {"dir_range", offsetof(HUD_Particle_Config, dir_range), "glm::vec2", Row_Default<glm::vec2>},
    {"speed_range", offsetof(HUD_Particle_Config, speed_range), "glm::vec2", Row_Default<glm::vec2>},
    {"rotate_speed_range", offsetof(HUD_Particle_Config, rotate_speed_range), "glm::vec2", Row_Default<glm::vec2>},
    {"scale", offsetof(HUD_Particle_Config, scale), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"color", offsetof(HUD_Particle_Config, color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"brightness", offsetof(HUD_Particle_Config, brightness), "Envelope_Simple", Row_Record_Default<Envelope_Simple>},
    {"alpha", offsetof(HUD_Particle_Config, alpha), "float", Row_Default<float>},
};

// do_counting is the only bool in the HUD tables and uses Row_Default<bool>.
const Config_Row HUD_RESOURCE_COUNTER_CONFIG_ROWS[] = {
    {"pos_anchored", offsetof(HUD_Resource_Counter_Config, pos_anchored), "glm::vec2", Row_Default<glm::vec2>},
    {"counter_offset", offsetof(HUD_Resource_Counter_Config, counter_offset), "glm::vec2", Row_Default<glm::vec2>},
    {"do_counting", offsetof(HUD_Resource_Counter_Config, do_counting), "bool", Row_Default<bool>},
};

// Two rows: an anchored position and a vec3 colour flagged as a colour.
const Config_Row HUD_SIMPLE_TEXT_CONFIG_ROWS[] = {
    {"pos_anchored", offsetof(HUD_Simple_Text_Config, pos_anchored), "glm::vec2", Row_Default<glm::vec2>},
    {"color",
     offsetof(HUD_Simple_Text_Config, color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
};

// border_size is limited to 0 to 0.01, and its default of 0.0 sits on the lower bound. The four
// bar colours are vec3 colour rows without ranges.
const Config_Row HEALTH_BAR_CONFIG_ROWS[] = {
    {"z_offset", offsetof(Health_Bar_Config, z_offset), "float", Row_Default<float>},
    {"size", offsetof(Health_Bar_Config, size), "glm::vec2", Row_Default<glm::vec2>},
    {"border_size", offsetof(Health_Bar_Config, border_size), "float", Row_Default<float>, nullptr,
     Row_Range_Float(0.0f, 0.01f)},
    {"bar_color",
     offsetof(Health_Bar_Config, bar_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"bar_color_shielded",
     offsetof(Health_Bar_Config, bar_color_shielded),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"bar_color_flash",
     offsetof(Health_Bar_Config, bar_color_flash),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
    {"bar_bg_color",
     offsetof(Health_Bar_Config, bar_bg_color),
     "glm::vec3",
     Row_Default<glm::vec3>,
     nullptr,
     {},
     FIELD_FLAG_COLOR},
};

}  // namespace

// Each specialisation discards the descriptor returned by Register_Config_Row_Type. When the
// registry is full, the registry's log is the only sign of it.
template <>
void Register_Config_Type<HUD_Bar_Config>(Type_Registry& registry) {
    // N is deduced from the array size, so adding a row to HUD_BAR_CONFIG_ROWS needs no other
    // change here.
    Register_Config_Row_Type<HUD_Bar_Config>(registry, "HUD_Bar_Config", HUD_BAR_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Chain_Config>(Type_Registry& registry) {
    // The name string is hashed for the registry, and it is the text other rows would use to refer
    // to this type.
    Register_Config_Row_Type<HUD_Chain_Config>(registry, "HUD_Chain_Config", HUD_CHAIN_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Control_Circle_Config>(Type_Registry& registry) {
    // The string must stay identical to the struct name if other tables are to find this type by
    // name.
    Register_Config_Row_Type<HUD_Control_Circle_Config>(registry, "HUD_Control_Circle_Config",
                                                        HUD_CONTROL_CIRCLE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Icon_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<HUD_Icon_Config>(registry, "HUD_Icon_Config", HUD_ICON_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Main_Icon>(Type_Registry& registry) {
    Register_Config_Row_Type<HUD_Main_Icon>(registry, "HUD_Main_Icon", HUD_MAIN_ICON_ROWS);
}

template <>
void Register_Config_Type<HUD_Objectives_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<HUD_Objectives_Config>(registry, "HUD_Objectives_Config", HUD_OBJECTIVES_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Particle_Config>(Type_Registry& registry) {
    // The two Envelope_Simple rows in this table resolve by the name "Envelope_Simple", so that
    // type has to be in the registry for those fields to find it.
    Register_Config_Row_Type<HUD_Particle_Config>(registry, "HUD_Particle_Config", HUD_PARTICLE_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Resource_Counter_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<HUD_Resource_Counter_Config>(registry, "HUD_Resource_Counter_Config",
                                                          HUD_RESOURCE_COUNTER_CONFIG_ROWS);
}

template <>
void Register_Config_Type<HUD_Simple_Text_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<HUD_Simple_Text_Config>(registry, "HUD_Simple_Text_Config", HUD_SIMPLE_TEXT_CONFIG_ROWS);
}

template <>
void Register_Config_Type<Health_Bar_Config>(Type_Registry& registry) {
    // Registers Health_Bar_Config under its own struct name, with the two ranged and colour rows
    // from HEALTH_BAR_CONFIG_ROWS.
    Register_Config_Row_Type<Health_Bar_Config>(registry, "Health_Bar_Config", HEALTH_BAR_CONFIG_ROWS);
}
