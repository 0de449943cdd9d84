/*
 * Registers three look types with the type registry: the level-look record, its weighted entity
 * entries and the decoration settings. Level_Look_Config refers to other look configs through id
 * fields. It also holds three fixed arrays of entity-probability entries, each handled by a
 * Fixed_Array_Adaptor row with capacity 8. Its registration also installs a destroy callback that
 * empties those arrays, while the other two types are registered from their row tables alone.
 */
#include "game/schema/config_types_looks.h"

namespace {

// These two rows describe each element of the three entity arrays. The element type is registered
// under the name Level_Look_Config::Entity_Probability, the same string the array rows below give
// as their type.
const Config_Row LEVEL_LOOK_CONFIG_ENTITY_PROBABILITY_ROWS[] = {
    {"entity_type", offsetof(Level_Look_Config_Entity_Probability, entity_type), "Entity_Type::Id", Row_Default<int32_t>},
    {"probability", offsetof(Level_Look_Config_Entity_Probability, probability), "float", Row_Default<float>},
};

// Destroy callback for a whole Level_Look_Config. It sets the three array counts to zero so the
// arrays read as empty, and it leaves the array slots and every other field untouched.
void Destroy_Level_Look_Config(void* record) {
    auto& r = *static_cast<Level_Look_Config*>(record);
    r.filler_entities.count = 0;
    r.wall_entities.count = 0;
    r.light_entities.count = 0;
}

// The id rows give their config or id type as a string, yet all are defaulted as int32_t. The
// three entity arrays have no default callback and are handled through a Fixed_Array_Adaptor of
// capacity 8.
const Config_Row LEVEL_LOOK_CONFIG_ROWS[] = {
    {"background_cfg", offsetof(Level_Look_Config, background_cfg), "Background_Rendering_Config_Id", Row_Default<int32_t>},
    {"wind_cfg", offsetof(Level_Look_Config, wind_cfg), "Wind_Config_Id", Row_Default<int32_t>},
    {"water_cfg", offsetof(Level_Look_Config, water_cfg), "Water_Rendering_Config_Id", Row_Default<int32_t>},
    {"lighting_cfg", offsetof(Level_Look_Config, lighting_cfg), "Ambient_Lighting_Config_Id", Row_Default<int32_t>},
    {"deco_cfg", offsetof(Level_Look_Config, deco_cfg), "Level_Decoration_Config_Id", Row_Default<int32_t>},
    {"base_fill_tile", offsetof(Level_Look_Config, base_fill_tile), "Tile_Map_Index::Id", Row_Default<int32_t>},
    {"generated_wall_entity", offsetof(Level_Look_Config, generated_wall_entity), "Entity_Type::Id", Row_Default<int32_t>},
    {"generated_road_terrain", offsetof(Level_Look_Config, generated_road_terrain), "Terrain_Type::Id", Row_Default<int32_t>},
    {"filler_entities", offsetof(Level_Look_Config, filler_entities), "Level_Look_Config::Entity_Probability", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Level_Look_Config_Entity_Probability, 8>>},
    {"water_filler_entity", offsetof(Level_Look_Config, water_filler_entity), "Entity_Type::Id", Row_Default<int32_t>},
    {"wall_entities", offsetof(Level_Look_Config, wall_entities), "Level_Look_Config::Entity_Probability", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Level_Look_Config_Entity_Probability, 8>>},
    {"light_entities", offsetof(Level_Look_Config, light_entities), "Level_Look_Config::Entity_Probability", nullptr, Row_Adaptor<Fixed_Array_Adaptor<Level_Look_Config_Entity_Probability, 8>>},
};

// None of these rows sets a range, so nothing here holds probabilities to 0 .. 1 or keeps
// butterflies_per_tile_min at or below butterflies_per_tile_max.
const Config_Row LEVEL_DECORATION_CONFIG_ROWS[] = {
    {"filler_prop_per_tile_probability", offsetof(Level_Decoration_Config, filler_prop_per_tile_probability), "float", Row_Default<float>},
    {"water_filler_prop_per_tile_probability", offsetof(Level_Decoration_Config, water_filler_prop_per_tile_probability), "float", Row_Default<float>},
    {"butterfly_per_tile_probability", offsetof(Level_Decoration_Config, butterfly_per_tile_probability), "float", Row_Default<float>},
    {"butterflies_per_tile_min", offsetof(Level_Decoration_Config, butterflies_per_tile_min), "int", Row_Default<int32_t>},
    {"butterflies_per_tile_max", offsetof(Level_Decoration_Config, butterflies_per_tile_max), "int", Row_Default<int32_t>},
    {"per_tile_spawn_probability_at_wall", offsetof(Level_Decoration_Config, per_tile_spawn_probability_at_wall), "float", Row_Default<float>},
    {"per_tile_spawn_probability_at_max_distance", offsetof(Level_Decoration_Config, per_tile_spawn_probability_at_max_distance), "float", Row_Default<float>},
    {"max_wall_distance", offsetof(Level_Decoration_Config, max_wall_distance), "int", Row_Default<int32_t>},
    {"optimal_light_spacing", offsetof(Level_Decoration_Config, optimal_light_spacing), "float", Row_Default<float>},
    {"light_skip_probability", offsetof(Level_Decoration_Config, light_skip_probability), "float", Row_Default<float>},
    {"light_extra_add_probability", offsetof(Level_Decoration_Config, light_extra_add_probability), "float", Row_Default<float>},
};

}  // namespace

template <>
void Register_Config_Type<Level_Look_Config_Entity_Probability>(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Look_Config_Entity_Probability>(registry, "Level_Look_Config::Entity_Probability", LEVEL_LOOK_CONFIG_ENTITY_PROBABILITY_ROWS);
}

template <>
void Register_Config_Type<Level_Look_Config>(Type_Registry& registry) {
    Type_Descriptor* type = Register_Config_Row_Type<Level_Look_Config>(registry, "Level_Look_Config", LEVEL_LOOK_CONFIG_ROWS);
    // Register_Config_Row_Type may return null, and in that case no destroy hook is set.
    if (!type) return;
    // Set on the descriptor built from the rows above. It is the only destroy hook that these
    // registrations install.
    type->destroy = Destroy_Level_Look_Config;
}

template <>
void Register_Config_Type<Level_Decoration_Config>(Type_Registry& registry) {
    Register_Config_Row_Type<Level_Decoration_Config>(registry, "Level_Decoration_Config", LEVEL_DECORATION_CONFIG_ROWS);
}
