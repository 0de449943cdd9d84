/*
 * Registers the shop, loot, power-up, star system and memory stone configs by building one row
 * table per struct and passing it to Register_Config_Row_Type. For the three structs with
 * Fixed_Array members, the returned Type_Descriptor is kept and, when non-null, given a destroy
 * hook. Each hook casts the untyped record back to its struct and sets the count of each of its
 * Fixed_Array members to 0. The planet record is registered under the name that the star system's
 * planets row uses as its type, so the two strings must stay equal.
 */
#include "game/schema/config_types_shop.h"

namespace {

// Empties item_costs by resetting its count alone. The int32_t elements are left in place, and no
// other field is touched.
void Destroy_Shop_Config(void* record) {
    auto& r = *static_cast<Shop_Config*>(record);
    r.item_costs.count = 0;
}

// Rows locate fields by offset, not by declaration order; explode_on_buy is third here but is
// declared after the text ids in Shop_Config. Enum fields keep their enum name as the type string
// but are defaulted through Row_Default<int32_t>. item_costs has no default function and instead
// uses Fixed_Array_Adaptor<int32_t, 16>, whose 16 equals the capacity declared in Shop_Config.
const Config_Row SHOP_CONFIG_ROWS[] = {
    {"sprite_id", offsetof(Shop_Config, sprite_id), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"full_health", offsetof(Shop_Config, full_health), "float", Row_Default<float>},
    {"explode_on_buy", offsetof(Shop_Config, explode_on_buy), "bool", Row_Default<bool>},
    {"damage_av_cfg", offsetof(Shop_Config, damage_av_cfg), "Damage_Audiovisual_Config_Id", Row_Default<int32_t>},
    {"auto_bottom_terrain", offsetof(Shop_Config, auto_bottom_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"idle_particle_emitter", offsetof(Shop_Config, idle_particle_emitter), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"purchase_light_effect", offsetof(Shop_Config, purchase_light_effect), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"purchase_light_column", offsetof(Shop_Config, purchase_light_column), "Light_Column_Config_Id", Row_Default<int32_t>},
    {"purchase_pfx", offsetof(Shop_Config, purchase_pfx), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"purchase_camera_shake", offsetof(Shop_Config, purchase_camera_shake), "Camera_Shake_Config_Id", Row_Default<int32_t>},
    {"purchase_sound", offsetof(Shop_Config, purchase_sound), "Assets::Asset_Id", Row_Default<int32_t>},
    {"purchase_sound_2", offsetof(Shop_Config, purchase_sound_2), "Assets::Asset_Id", Row_Default<int32_t>},
    {"text_closed", offsetof(Shop_Config, text_closed), "L10n::Id", Row_Default<int32_t>},
    {"text_open", offsetof(Shop_Config, text_open), "L10n::Id", Row_Default<int32_t>},
    {"text_out_of_stock", offsetof(Shop_Config, text_out_of_stock), "L10n::Id", Row_Default<int32_t>},
    {"item_costs", offsetof(Shop_Config, item_costs), "int", nullptr, Row_Adaptor<Fixed_Array_Adaptor<int32_t, 16>>},
};

// sprite_ids and light_ids have separate counts, so each one is cleared on its own.
void Destroy_Loot_Config(void* record) {
    auto& r = *static_cast<Loot_Config*>(record);
    r.sprite_ids.count = 0;
    r.light_ids.count = 0;
}

// Both id lists pass Make_Id_Array_64_Adaptor directly instead of going through Row_Adaptor; both
// arrays have capacity 64 in Loot_Config. The epic_* rows are plain scalars and ids like the rest.
const Config_Row LOOT_CONFIG_ROWS[] = {
    {"sprite_ids", offsetof(Loot_Config, sprite_ids), "Sprite_Assets::Sprite_Id", nullptr, Make_Id_Array_64_Adaptor},
    {"light_ids", offsetof(Loot_Config, light_ids), "Prop_Light_Config_Id", nullptr, Make_Id_Array_64_Adaptor},
    {"ambient_shadow", offsetof(Loot_Config, ambient_shadow), "Ambient_Shadow_Config_Id", Row_Default<int32_t>},
    {"value", offsetof(Loot_Config, value), "int", Row_Default<int32_t>},
    {"drop_height", offsetof(Loot_Config, drop_height), "float", Row_Default<float>},
    {"drop_time", offsetof(Loot_Config, drop_time), "float", Row_Default<float>},
    {"sfx_spawn", offsetof(Loot_Config, sfx_spawn), "Assets::Asset_Id", Row_Default<int32_t>},
    {"sfx_collect", offsetof(Loot_Config, sfx_collect), "Assets::Asset_Id", Row_Default<int32_t>},
    {"pfx_spawn", offsetof(Loot_Config, pfx_spawn), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"light_column_spawn", offsetof(Loot_Config, light_column_spawn), "Light_Column_Config_Id", Row_Default<int32_t>},
    {"pfx_idle", offsetof(Loot_Config, pfx_idle), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"pfx_collect", offsetof(Loot_Config, pfx_collect), "Particle_Emission_Config_Id", Row_Default<int32_t>},
    {"light_collect", offsetof(Loot_Config, light_collect), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"is_epic", offsetof(Loot_Config, is_epic), "bool", Row_Default<bool>},
    {"epic_collision_size", offsetof(Loot_Config, epic_collision_size), "float", Row_Default<float>},
    {"epic_ground_hit_shockwave", offsetof(Loot_Config, epic_ground_hit_shockwave), "Particle_Shockwave_Config_Id", Row_Default<int32_t>},
    {"epic_ground_hit_light", offsetof(Loot_Config, epic_ground_hit_light), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"epic_ground_hit_damage", offsetof(Loot_Config, epic_ground_hit_damage), "Damage_Action_Config_Id", Row_Default<int32_t>},
    {"epic_ground_hit_camera", offsetof(Loot_Config, epic_ground_hit_camera), "Camera_Shake_Config_Id", Row_Default<int32_t>},
};

// The color rows fill all seven slots: a nullptr adaptor, an empty range {} and FIELD_FLAG_COLOR.
// The other rows end after the default function.
const Config_Row POWER_UP_CONFIG_ROWS[] = {
    {"gift_sprite", offsetof(Power_Up_Config, gift_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"particle_sprite", offsetof(Power_Up_Config, particle_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"hud_sprite", offsetof(Power_Up_Config, hud_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"light_fx_activate", offsetof(Power_Up_Config, light_fx_activate), "Light_Effect_Config_Id", Row_Default<int32_t>},
    {"player_status_light_color", offsetof(Power_Up_Config, player_status_light_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"player_tint_color", offsetof(Power_Up_Config, player_tint_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"hud_bar_color", offsetof(Power_Up_Config, hud_bar_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"status_font_color", offsetof(Power_Up_Config, status_font_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"lifetime", offsetof(Power_Up_Config, lifetime), "float", Row_Default<float>},
    {"sfx_collect", offsetof(Power_Up_Config, sfx_collect), "Assets::Asset_Id", Row_Default<int32_t>},
};

// Rows for one planet. This table is registered as a type of its own so that the planets row below
// can hold up to 8 such records.
const Config_Row META_STAR_SYSTEM_CONFIG_PLANET_PARAMS_ROWS[] = {
    {"sprite", offsetof(Meta_Star_System_Config_Planet_Params, sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"rotation_radius", offsetof(Meta_Star_System_Config_Planet_Params, rotation_radius), "float", Row_Default<float>},
    {"rotation_time", offsetof(Meta_Star_System_Config_Planet_Params, rotation_time), "float", Row_Default<float>},
    {"shadow_caster_size", offsetof(Meta_Star_System_Config_Planet_Params, shadow_caster_size), "float", Row_Default<float>},
    {"light_color", offsetof(Meta_Star_System_Config_Planet_Params, light_color), "glm::vec3", Row_Default<glm::vec3>, nullptr, {}, FIELD_FLAG_COLOR},
    {"light_radius", offsetof(Meta_Star_System_Config_Planet_Params, light_radius), "float", Row_Default<float>},
    {"light_flare_scale", offsetof(Meta_Star_System_Config_Planet_Params, light_flare_scale), "float", Row_Default<float>},
};

// Clears planets by resetting its count alone.
void Destroy_Meta_Star_System_Config(void* record) {
    auto& r = *static_cast<Meta_Star_System_Config*>(record);
    r.planets.count = 0;
}

// The planets row names its element type with the string "Meta_Star_System_Config::Planet_Params",
// the same name the planet registration uses. Its adaptor capacity of 8 equals the capacity of the
// array.
const Config_Row META_STAR_SYSTEM_CONFIG_ROWS[] = {
    {"star_sprite", offsetof(Meta_Star_System_Config, star_sprite), "Sprite_Assets::Sprite_Id", Row_Default<int32_t>},
    {"pedestal_light", offsetof(Meta_Star_System_Config, pedestal_light), "Prop_Light_Config_Id", Row_Default<int32_t>},
    {"z_offset", offsetof(Meta_Star_System_Config, z_offset), "float", Row_Default<float>},
    {"planets", offsetof(Meta_Star_System_Config, planets), "Meta_Star_System_Config::Planet_Params", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Meta_Star_System_Config_Planet_Params, 8>>},
};

// bg_color is a glm::vec4 row that still carries FIELD_FLAG_COLOR. asset_bundle_id is a plain
// "int" row.
const Config_Row MEMORY_STONE_CONFIG_ROWS[] = {
    {"asset_bundle_id", offsetof(Memory_Stone_Config, asset_bundle_id), "int", Row_Default<int32_t>},
    {"asset_id", offsetof(Memory_Stone_Config, asset_id), "Assets::Asset_Id", Row_Default<int32_t>},
    {"bg_color", offsetof(Memory_Stone_Config, bg_color), "glm::vec4", Row_Default<glm::vec4>, nullptr, {}, FIELD_FLAG_COLOR},
    {"image_title", offsetof(Memory_Stone_Config, image_title), "L10n::Id", Row_Default<int32_t>},
};

}  // namespace

// Register_Config_Row_Type may return null. The hook is set only on a descriptor that it actually
// returned.
template <>
void Register_Config_Type<Shop_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Shop_Config>(registry, "Shop_Config", SHOP_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Shop_Config;
}

template <>
void Register_Config_Type<Loot_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Loot_Config>(registry, "Loot_Config", LOOT_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Loot_Config;
}

// Power_Up_Config has no Fixed_Array member, so the descriptor is not kept.
template <>
void Register_Config_Type<Power_Up_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Power_Up_Config>(registry, "Power_Up_Config", POWER_UP_CONFIG_ROWS);
}

// Registered under the scoped-looking name that the planets row uses, not under the C++ struct
// name.
template <>
void Register_Config_Type<Meta_Star_System_Config_Planet_Params>(Type_Registry& registry) {
    Register_Config_Row_Type<Meta_Star_System_Config_Planet_Params>(registry, "Meta_Star_System_Config::Planet_Params", META_STAR_SYSTEM_CONFIG_PLANET_PARAMS_ROWS);
}

template <>
void Register_Config_Type<Meta_Star_System_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Meta_Star_System_Config>(registry, "Meta_Star_System_Config", META_STAR_SYSTEM_CONFIG_ROWS);
    if (!type) return;
    type->destroy = Destroy_Meta_Star_System_Config;
}

template <>
void Register_Config_Type<Memory_Stone_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Memory_Stone_Config>(registry, "Memory_Stone_Config", MEMORY_STONE_CONFIG_ROWS);
}
