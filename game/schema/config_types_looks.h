/*
 * Holds plain records with default member initializers for a level's appearance. Level_Look_Config
 * points at other configs by id (background, wind, water, lighting, decoration) and lists weighted
 * entity choices. Level_Decoration_Config holds per-tile chances, counts and spacing. Each record
 * gets a Register_Config_Type specialization, declared at the end, that enters it in a
 * Type_Registry.
 */
#pragma once
// The look of a level and the densities of its scattered decoration.
#include "engine/core/fixed_array.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_field_rows.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"

#include <cstdint>

// One weighted entity choice. The defaults in Level_Look_Config use values such as 8.0 and 10.0,
// so probability is not held to the 0..1 range.
struct Level_Look_Config_Entity_Probability {
    Entity_Type::Id entity_type = Entity_Type::Id::et_tree_medium;
    float probability = 1.0f;
};

struct Level_Look_Config {
    using Entity_Probability = Level_Look_Config_Entity_Probability;

    Background_Rendering_Config_Id background_cfg = Background_Rendering_Config_Id::NONE;
    Wind_Config_Id wind_cfg = Wind_Config_Id::NONE;
    Water_Rendering_Config_Id water_cfg = Water_Rendering_Config_Id::NONE;
    Ambient_Lighting_Config_Id lighting_cfg = Ambient_Lighting_Config_Id::NONE;
    Level_Decoration_Config_Id deco_cfg = Level_Decoration_Config_Id::NONE;
    Tile_Map_Index::Id base_fill_tile = Tile_Map_Index::Id::grass_1_full;
    Entity_Type::Id generated_wall_entity = Entity_Type::Id::et_wall_hard_rock;
    Terrain_Type::Id generated_road_terrain = Terrain_Type::Id::id_road;
    // Each list holds at most 8 entries. The defaults fill three of them, here with values 8, 8
    // and 2.
    Fixed_Array<Level_Look_Config_Entity_Probability, 8> filler_entities = {{Entity_Type::et_rock, 8.0f}, {Entity_Type::et_bush, 8.0f}, {Entity_Type::et_mushroom, 2.0f}};
    Entity_Type::Id water_filler_entity = Entity_Type::Id::et_water_lily;
    // The defaults use 10, 1 and 1 here, against 0.8, 0.1 and 0.1 in light_entities, so the scale
    // of the values differs from list to list.
    Fixed_Array<Level_Look_Config_Entity_Probability, 8> wall_entities = {{Entity_Type::et_tree_medium, 10.0f}, {Entity_Type::et_tree_dead, 1.0f}, {Entity_Type::et_loot_pot, 1.0f}};
    Fixed_Array<Level_Look_Config_Entity_Probability, 8> light_entities = {{Entity_Type::et_light_plant_yellow, 0.8f}, {Entity_Type::et_light_plant_blue, 0.1f}, {Entity_Type::et_light_plant_orange, 0.1f}};
};

struct Level_Decoration_Config {
    float filler_prop_per_tile_probability = 0.05f;
    float water_filler_prop_per_tile_probability = 0.05f;
    float butterfly_per_tile_probability = 0.015f;
    // Paired with butterflies_per_tile_max, the default count runs from 2 to 5.
    int32_t butterflies_per_tile_min = 2;
    int32_t butterflies_per_tile_max = 5;
    float per_tile_spawn_probability_at_wall = 0.5f;
    float per_tile_spawn_probability_at_max_distance = 0.03f;
    int32_t max_wall_distance = 5;
    float optimal_light_spacing = 13.0f;
    float light_skip_probability = 0.1f;
    float light_extra_add_probability = 0.02f;
};

template <>
void Register_Config_Type<Level_Look_Config_Entity_Probability>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Look_Config>(Type_Registry& registry);
template <>
void Register_Config_Type<Level_Decoration_Config>(Type_Registry& registry);
