/*
 * Checks the level look and decoration schema records. The look type carries three capped lists of
 * entity and probability pairs that start filled. Because those lists are not empty, a default
 * look does not write an empty object, so its round trip is checked against LOOK_DEFAULT_JSON.
 * Further tests grow and shrink a list through its field adaptor, copy and destroy through the
 * type descriptor, and confirm that an emptied list survives a write and read.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_looks.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

const Type_Count TYPES[] = {
    {"Level_Look_Config::Entity_Probability", 2},
    {"Level_Look_Config", 12},
    {"Level_Decoration_Config", 11},
};

// Entity_Probability defaults to et_tree_medium with weight 1. These are the values that new list
// slots take.
const Field_Expect FIELDS[] = {
    {"Level_Look_Config", "background_cfg", "Background_Rendering_Config_Id", "NONE"},
    {"Level_Look_Config", "deco_cfg", "Level_Decoration_Config_Id", "NONE"},
    {"Level_Look_Config", "base_fill_tile", "Tile_Map_Index::Id", "grass_1_full"},
    {"Level_Look_Config", "generated_wall_entity", "Entity_Type::Id", "et_wall_hard_rock"},
    {"Level_Look_Config", "generated_road_terrain", "Terrain_Type::Id", "id_road"},
    {"Level_Look_Config", "filler_entities", "Level_Look_Config::Entity_Probability", "-"},
    {"Level_Look_Config", "water_filler_entity", "Entity_Type::Id", "et_water_lily"},
    {"Level_Look_Config::Entity_Probability", "entity_type", "Entity_Type::Id", "et_tree_medium"},
    {"Level_Look_Config::Entity_Probability", "probability", "float", "1"},
    {"Level_Decoration_Config", "filler_prop_per_tile_probability", "float", "0.05"},
    {"Level_Decoration_Config", "butterfly_per_tile_probability", "float", "0.015"},
    {"Level_Decoration_Config", "butterflies_per_tile_max", "int", "5"},
    {"Level_Decoration_Config", "optimal_light_spacing", "float", "13"},
    {"Level_Decoration_Config", "light_extra_add_probability", "float", "0.02"},
};

// The three lists start filled, so a new look writes them.
const char* const LOOK_DEFAULT_JSON =
    "{\n"
    "   \"filler_entities\" : [\n"
    "      {\n         \"entity_type\" : \"et_rock\",\n         \"probability\" : 8.0\n      },\n"
    "      {\n         \"entity_type\" : \"et_bush\",\n         \"probability\" : 8.0\n      },\n"
    "      {\n         \"entity_type\" : \"et_mushroom\",\n         \"probability\" : 2.0\n      }\n"
    "   ],\n"
    "   \"light_entities\" : [\n"
    "      {\n         \"entity_type\" : \"et_light_plant_yellow\",\n         \"probability\" : 0.800000011920929\n      },\n"
    "      {\n         \"entity_type\" : \"et_light_plant_blue\",\n         \"probability\" : 0.1000000014901161\n      },\n"
    "      {\n         \"entity_type\" : \"et_light_plant_orange\",\n         \"probability\" : 0.1000000014901161\n      }\n"
    "   ],\n"
    "   \"wall_entities\" : [\n"
    // element fields at their defaults (et_tree_medium, 1) are left out too
    "      {\n         \"probability\" : 10.0\n      },\n"
    "      {\n         \"entity_type\" : \"et_tree_dead\"\n      },\n"
    "      {\n         \"entity_type\" : \"et_loot_pot\"\n      }\n"
    "   ]\n"
    "}\n";

TEST(Config_Types_Looks, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
}

TEST(Config_Types_Looks, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        Expect_Field_Types_Resolved(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
    // Only the look is given an expected text, since its filled lists make its default output
    // non-empty. The other two types use the helper's plain form.
    Expect_Default_Round_Trip("Level_Look_Config::Entity_Probability");
    Expect_Default_Round_Trip("Level_Decoration_Config");
    Expect_Default_Round_Trip("Level_Look_Config", LOOK_DEFAULT_JSON);
}

TEST(Config_Types_Looks, ANewLookHoldsThreeEntriesInEachList) {
    Instance look("Level_Look_Config");
    const Level_Look_Config& l = *static_cast<const Level_Look_Config*>(look.Data());
    EXPECT_EQ(l.lighting_cfg, Ambient_Lighting_Config_Id::NONE);
    // Each of the three lists starts with three entries.
    ASSERT_EQ(l.filler_entities.count, 3);
    ASSERT_EQ(l.wall_entities.count, 3);
    ASSERT_EQ(l.light_entities.count, 3);
    EXPECT_EQ(l.filler_entities.items[2].entity_type, Entity_Type::et_mushroom);
    EXPECT_EQ(l.wall_entities.items[0].probability, 10.0f);
    // 0.8 stored as a float equals 0.8f. The file text shows the same value as 0.800000011920929
    // in double precision.
    EXPECT_EQ(l.light_entities.items[0].probability, 0.8f);
}

TEST(Config_Types_Looks, GrowingAListAddsTreesOfWeightOneAndCopiesTakeLiveEntries) {
    const Type_Descriptor* type = Find("Level_Look_Config");
    const Field_Descriptor* walls = type->Find_Field(Djb2_Hash("wall_entities"));
    // The wall list holds at most 8 entries.
    EXPECT_EQ(walls->adaptor->Capacity(), 8);
    Level_Look_Config source;
    walls->adaptor->Resize(&source.wall_entities, 0);
    // Emptying first and then growing to 5 makes item 4 a fresh slot, which holds entity value 0,
    // equal to et_tree_medium, and weight 1.
    walls->adaptor->Resize(&source.wall_entities, 5);
    ASSERT_EQ(source.wall_entities.count, 5);
    EXPECT_EQ(int(source.wall_entities.items[4].entity_type), 0);
    EXPECT_EQ(source.wall_entities.items[4].entity_type, Entity_Type::et_tree_medium);
    EXPECT_EQ(source.wall_entities.items[4].probability, 1.0f);
    // Asking for 20 stops at the capacity of 8.
    walls->adaptor->Resize(&source.wall_entities, 20);
    EXPECT_EQ(source.wall_entities.count, 8);
    walls->adaptor->Resize(&source.wall_entities, 5);
    source.wall_entities.items[3].probability = 4.0f;

    Level_Look_Config destination;
    // The copy takes the five live entries, including the weight 4 written into item 3.
    type->copy(&source, &destination);
    ASSERT_EQ(destination.wall_entities.count, 5);
    EXPECT_EQ(destination.wall_entities.items[3].probability, 4.0f);
    // After destroy, every list of the destination has count 0.
    type->destroy(&destination);
    EXPECT_EQ(destination.filler_entities.count, 0);
    EXPECT_EQ(destination.wall_entities.count, 0);
    EXPECT_EQ(destination.light_entities.count, 0);
}

TEST(Config_Types_Looks, AnEmptiedListStaysEmptyThroughTheFile) {
    Instance look("Level_Look_Config");
    // Sets the count directly, so the light list is empty while the other two keep their three
    // default entries.
    static_cast<Level_Look_Config*>(look.Data())->light_entities.count = 0;
    Instance again("Level_Look_Config");
    again.Read(look.Json().c_str());
    // The empty list comes back empty rather than refilled with its three defaults, while the
    // untouched wall list reads back with three.
    EXPECT_EQ(static_cast<const Level_Look_Config*>(again.Data())->light_entities.count, 0);
    EXPECT_EQ(static_cast<const Level_Look_Config*>(again.Data())->wall_entities.count, 3);
}

}  // namespace
