/*
 * Plain records for shop-related configs, each with in-class defaults.
 * Meta_Star_System_Config_Planet_Params sits at top level and is aliased as
 * Meta_Star_System_Config::Planet_Params, so it can be registered on its own and stored in a
 * Fixed_Array. Member types and the Fixed_Array capacities (16, 64 and 8) must match the rows in
 * config_types_shop.cpp, which reach each field through offsetof.
 */
#pragma once
// Shops, loot, power-ups, the star systems of the meta level and memory stones.
#include "engine/core/fixed_array.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"

#include <cstdint>
#include <glm/glm.hpp>

// The declaration order differs from the row table, which does not matter because rows use
// offsetof. Most of the purchase feedback ids default to generic entries rather than NONE;
// purchase_light_column and purchase_sound_2 stay NONE.
struct Shop_Config {
    Sprite_Assets::Sprite_Id sprite_id = Sprite_Assets::Sprite_Id::id_buildings_placeholder_2;
    float full_health = 100.0f;
    Damage_Audiovisual_Config_Id damage_av_cfg = Damage_Audiovisual_Config_Id::NONE;
    Terrain_Type::Id auto_bottom_terrain = Terrain_Type::Id::id_NONE;
    Particle_Emission_Config_Id idle_particle_emitter = Particle_Emission_Config_Id::NONE;
    Light_Effect_Config_Id purchase_light_effect = Light_Effect_Config_Id::shop_purchase_generic;
    Light_Column_Config_Id purchase_light_column = Light_Column_Config_Id::NONE;
    Particle_Emission_Config_Id purchase_pfx = Particle_Emission_Config_Id::shop_purchase_generic;
    Camera_Shake_Config_Id purchase_camera_shake = Camera_Shake_Config_Id::default_small_explo;
    Assets::Asset_Id purchase_sound = Assets::Asset_Id::audio_shop_buy_generic_sfx;
    Assets::Asset_Id purchase_sound_2 = Assets::Asset_Id::asset_id_NONE;
    L10n::Id text_closed = L10n::Id::id_shop_generic_closed_generic;
    L10n::Id text_open = L10n::Id::id_placeholder;
    L10n::Id text_out_of_stock = L10n::Id::id_shop_generic_out_of_stock;
    bool explode_on_buy = false;
    // Prices of the first, second, ... purchase; the count is the stock, so the
    // purchase counter indexes it only while below the count.
    Fixed_Array<int32_t, 16> item_costs;
};

// Its two Fixed_Array members are what Destroy_Loot_Config clears. The epic_* fields follow
// is_epic and default to zero size and NONE ids.
struct Loot_Config {
    // Data may leave this empty: pick at random only below a non-zero count.
    Fixed_Array<Sprite_Assets::Sprite_Id, 64> sprite_ids;
    // Parallel to sprite_ids but may be shorter: read only within its own count.
    Fixed_Array<Prop_Light_Config_Id, 64> light_ids;
    Ambient_Shadow_Config_Id ambient_shadow = Ambient_Shadow_Config_Id::NONE;
    int32_t value = 10;
    float drop_height = 0.4f;
    float drop_time = 0.0f;
    Assets::Asset_Id sfx_spawn = Assets::Asset_Id::audio_loot_spawn_sfx;
    Assets::Asset_Id sfx_collect = Assets::Asset_Id::audio_loot_collect_sfx;
    Particle_Emission_Config_Id pfx_spawn = Particle_Emission_Config_Id::NONE;
    Light_Column_Config_Id light_column_spawn = Light_Column_Config_Id::NONE;
    Particle_Emission_Config_Id pfx_idle = Particle_Emission_Config_Id::NONE;
    Particle_Emission_Config_Id pfx_collect = Particle_Emission_Config_Id::NONE;
    Light_Effect_Config_Id light_collect = Light_Effect_Config_Id::NONE;
    bool is_epic = false;
    float epic_collision_size = 0.0f;
    Particle_Shockwave_Config_Id epic_ground_hit_shockwave = Particle_Shockwave_Config_Id::NONE;
    Light_Effect_Config_Id epic_ground_hit_light = Light_Effect_Config_Id::NONE;
    Damage_Action_Config_Id epic_ground_hit_damage = Damage_Action_Config_Id::NONE;
    Camera_Shake_Config_Id epic_ground_hit_camera = Camera_Shake_Config_Id::NONE;
};

// All four colors default to white, {1, 1, 1}, and are flagged as colors in the row table.
struct Power_Up_Config {
    Sprite_Assets::Sprite_Id gift_sprite = Sprite_Assets::Sprite_Id::id_buildings_placeholder_1;
    Sprite_Assets::Sprite_Id particle_sprite = Sprite_Assets::Sprite_Id::id_buildings_placeholder_1;
    Sprite_Assets::Sprite_Id hud_sprite = Sprite_Assets::Sprite_Id::id_hud_gift_icon_shield;
    Light_Effect_Config_Id light_fx_activate = Light_Effect_Config_Id::NONE;
    glm::vec3 player_status_light_color = {1.0f, 1.0f, 1.0f};
    glm::vec3 player_tint_color = {1.0f, 1.0f, 1.0f};
    glm::vec3 hud_bar_color = {1.0f, 1.0f, 1.0f};
    glm::vec3 status_font_color = {1.0f, 1.0f, 1.0f};
    float lifetime = 12.0f;
    Assets::Asset_Id sfx_collect = Assets::Asset_Id::asset_id_NONE;
};

// One planet's orbit, shadow and light values. A star system stores up to 8 of these.
struct Meta_Star_System_Config_Planet_Params {
    Sprite_Assets::Sprite_Id sprite = Sprite_Assets::Sprite_Id::id_game_uniques_cosmic_planet_1;
    float rotation_radius = 2.0f;
    // Data may hold 0: the orbit angle divides by it.
    float rotation_time = 5.0f;
    float shadow_caster_size = 0.1f;
    glm::vec3 light_color = {0.7f, 0.7f, 0.35f};
    float light_radius = 3.0f;
    float light_flare_scale = 3.0f;
};

struct Meta_Star_System_Config {
    using Planet_Params = Meta_Star_System_Config_Planet_Params;

    Sprite_Assets::Sprite_Id star_sprite = Sprite_Assets::Sprite_Id::id_game_uniques_cosmic_star_1;
    Prop_Light_Config_Id pedestal_light = Prop_Light_Config_Id::NONE;
    float z_offset = 1.0f;
    // The capacity of 8 must equal the Fixed_Array_Adaptor size used by the planets row.
    // Destroy_Meta_Star_System_Config clears this array by resetting its count.
    Fixed_Array<Meta_Star_System_Config_Planet_Params, 8> planets;
};

struct Memory_Stone_Config {
    // A plain int32_t rather than an id enum, so its row declares it as "int".
    int32_t asset_bundle_id = -1;
    Assets::Asset_Id asset_id = Assets::Asset_Id::asset_id_NONE;
    // Has four components, unlike the vec3 colors of Power_Up_Config.
    glm::vec4 bg_color = {1.0f, 1.0f, 1.0f, 1.0f};
    L10n::Id image_title = L10n::Id::id_placeholder;
};

// Declared so that including code uses the specializations defined in config_types_shop.cpp.
template <>
void Register_Config_Type<Shop_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Loot_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Power_Up_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Meta_Star_System_Config_Planet_Params>(Type_Registry& registry);
template <>
void Register_Config_Type<Meta_Star_System_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Memory_Stone_Config>(Type_Registry& registry);
