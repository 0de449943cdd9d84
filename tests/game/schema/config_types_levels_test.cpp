/*
 * Checks the level, level-sequence and world schema records, with most weight on the two list
 * kinds they use. tiled_maps is a capped list whose count marks the live items, while levels is a
 * growable list with no cap. Make_Sequence builds a three-level sample that the tests copy,
 * compare, snapshot and round-trip through JSON. Sameness is judged with Level_Config_Equals and
 * Level_Sequence_Config_Equals. The descriptor's copy and clone callbacks are called directly
 * rather than through an Instance.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_levels.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using namespace Record_Table_Checks;

const Type_Count TYPES[] = {
    {"Tiled_Map_Command", 4},
    {"Level_Config::Maze_Params", 5},
    {"Level_Config::Dungeon_Params", 2},
    {"Level_Config::Single_Map_Params", 1},
    {"Level_Config", 22},
    {"Level_Sequence_Config", 7},
    {"World_Config", 7},
};

// A "-" default marks list fields such as levels, tiled_maps and spawner_ids. maze_params' seven
// numbers end with elevation_range's 1 6.
const Field_Expect FIELDS[] = {
    {"Level_Sequence_Config", "display_name", "L10n::Id", "id_placeholder"},
    {"Level_Sequence_Config", "world_config_id", "World_Config_Id", "NONE"},
    {"Level_Sequence_Config", "music_track", "Music_Track", "music_overworld"},
    {"Level_Sequence_Config", "levels", "Level_Config", "-"},
    {"Level_Config", "developer_notes", "std::string", ""},
    {"Level_Config", "static_seed", "int", "-1"},
    {"Level_Config", "level_goal", "Level_Goal", "kill_captains"},
    {"Level_Config", "music_track_override", "Music_Track", "COUNT"},
    {"Level_Config", "highlight_final_goal_entity", "bool", "true"},
    {"Level_Config", "spawn_spirit_dispenser", "Spawn_Probability", "none"},
    {"Level_Config", "prisoner_id", "Minion_Id", "NONE"},
    {"Level_Config", "level_script", "Assets::Asset_Id", "asset_id_NONE"},
    {"Level_Config", "tiled_maps", "Tiled_Map_Command", "-"},
    {"Level_Config", "method", "Level_Config::Generation_Method", "gen_COUNT"},
    {"Level_Config", "maze_params", "Level_Config::Maze_Params", "2 2 0 0 0 1 6"},
    {"Level_Config::Maze_Params", "elevation_range", "glm::ivec2", "1 6"},
    {"Level_Config::Dungeon_Params", "map_size", "glm::ivec2", "31 31"},
    {"Level_Config::Dungeon_Params", "elevation_range", "glm::ivec2", "2 7"},
    {"Level_Config::Single_Map_Params", "elevation_range", "glm::ivec2", "1 6"},
    {"Tiled_Map_Command", "map_spawn_count", "int", "1"},
    {"Tiled_Map_Command", "spawner_ids", "Spawner_Config_Id", "-"},
    {"World_Config", "game_mode", "Game_Mode", "basic"},
    {"World_Config", "healing_cost", "int", "1000"},
    {"World_Config", "quest_bonus_per_task", "int", "200"},
};

TEST(Config_Types_Levels, TypesFieldsDefaultsAndRanges) {
    Expect_Type_Counts(TYPES, int(std::size(TYPES)));
    Expect_Fields(FIELDS, int(std::size(FIELDS)));
    // Every list is unbounded except the map commands.
    const Type_Descriptor* level = Find("Level_Config");
    // The map command list is capped at 32, which the last test in this file relies on when it
    // reads 40 commands.
    EXPECT_EQ(level->Find_Field(Djb2_Hash("tiled_maps"))->adaptor->Capacity(), 32);
    const Type_Descriptor* sequence = Find("Level_Sequence_Config");
    // Capacity reports -1 for the unbounded level list.
    EXPECT_EQ(sequence->Find_Field(Djb2_Hash("levels"))->adaptor->Capacity(), -1);
}

TEST(Config_Types_Levels, FieldsResolveAndWriteOnlyWhatChanged) {
    for (const Type_Count& t : TYPES) {
        // Runs for every type in TYPES, including the three nested parameter structs.
        Expect_Field_Types_Resolved(t.type);
        Expect_Default_Round_Trip(t.type);
        Expect_Each_Changed_Field_Writes_Alone(t.type);
    }
}

// A sequence of `levels` levels, each with two map commands carrying lists.
Level_Sequence_Config Make_Sequence(int levels) {
    Level_Sequence_Config s;
    s.completion_reward = 40;
    for (int i = 0; i < levels; ++i) {
        Level_Config level;
        level.developer_notes = "level " + std::to_string(i);
        // Seeds 100, 101 and 102, together with the notes "level 0" to "level 2", make each level
        // distinct.
        level.static_seed = 100 + i;
        level.tiled_maps.Resize(2);
        for (int k = 0; k < 2; ++k) {
            Tiled_Map_Command& c = level.tiled_maps.items[k];
            c.map_editor_id = "map_" + std::to_string(k);
            // Command k gets spawn groups k and 3 and one spawner id k + 1, so every
            // spawner_ids[0] is 1 or 2.
            c.spawn_groups = {Group_Spawn_Config_Id(k), Group_Spawn_Config_Id(3)};
            c.spawner_ids = {Spawner_Config_Id(k + 1)};
        }
        s.levels.push_back(level);
    }
    return s;
}

TEST(Config_Types_Levels, CopiesOfSequencesAreIndependentDeepCopies) {
    const Type_Descriptor* type = Find("Level_Sequence_Config");
    Level_Sequence_Config source = Make_Sequence(3);
    Level_Sequence_Config copy;
    // The descriptor's copy takes the source pointer first and the destination second.
    type->copy(&source, &copy);
    ASSERT_TRUE(Level_Sequence_Config_Equals(source, copy));
    // Growing a nested vector and editing a string on the copy must leave the source as built,
    // with two spawn groups and the notes "level 2".
    copy.levels[1].tiled_maps.items[1].spawn_groups.push_back(Group_Spawn_Config_Id(5));
    copy.levels[2].developer_notes += "!";
    EXPECT_EQ(source.levels[1].tiled_maps.items[1].spawn_groups.size(), 2u);
    EXPECT_EQ(source.levels[2].developer_notes, "level 2");
    EXPECT_FALSE(Level_Sequence_Config_Equals(source, copy));

    type->copy(&source, &source);  // onto itself: unchanged
    // Comparing against a fresh Make_Sequence(3) shows that copying onto itself neither clears nor
    // duplicates anything.
    EXPECT_TRUE(Level_Sequence_Config_Equals(source, Make_Sequence(3)));
}

TEST(Config_Types_Levels, AssigningALevelReplacesItsMapCommands) {
    const Type_Descriptor* type = Find("Level_Config");
    Level_Config one, five;
    one.tiled_maps.Resize(1);
    one.tiled_maps.items[0].map_editor_id = "only";
    one.tiled_maps.items[0].spawner_ids = {Spawner_Config_Id(2)};
    five.tiled_maps.Resize(5);
    for (int i = 0; i < 5; ++i) five.tiled_maps.items[i].map_editor_id = "old";
    // Copying a one-command level over a five-command one drops the destination count to 1.
    type->copy(&one, &five);
    ASSERT_EQ(five.tiled_maps.count, 1);
    EXPECT_EQ(five.tiled_maps.items[0].map_editor_id, "only");
    EXPECT_TRUE(Level_Config_Equals(one, five));
    // Emptied slots gave back their texts.
    EXPECT_TRUE(five.tiled_maps.items[1].map_editor_id.empty());

    // Copying onto itself keeps the single command and its one spawner id.
    type->copy(&one, &one);
    EXPECT_EQ(one.tiled_maps.count, 1);
    EXPECT_EQ(one.tiled_maps.items[0].spawner_ids.size(), 1u);
}

TEST(Config_Types_Levels, ComparisonLooksOnlyAtLiveCommands) {
    Level_Config a, b;
    a.tiled_maps.Resize(2);
    b.tiled_maps.Resize(2);
    a.tiled_maps.items[1].spawner_ids = {Spawner_Config_Id(1), Spawner_Config_Id(2)};
    b.tiled_maps.items[1].spawner_ids = {Spawner_Config_Id(1), Spawner_Config_Id(3)};
    EXPECT_FALSE(Level_Config_Equals(a, b));
    b.tiled_maps.items[1].spawner_ids[1] = Spawner_Config_Id(2);
    // With the second spawner id now 2 on both sides, the lists match element by element.
    EXPECT_TRUE(Level_Config_Equals(a, b));
    // items[7] lies past count 2, so its text does not affect equality.
    b.tiled_maps.items[7].map_editor_id = "beyond the count";
    EXPECT_TRUE(Level_Config_Equals(a, b));
    // Nested parameter structs are compared too, and a map_size x of 30 differs from the default
    // 31.
    b.dungeon_params.map_size.x = 30;
    EXPECT_FALSE(Level_Config_Equals(a, b));
}

TEST(Config_Types_Levels, SnapshotEqualsUntilOneElementChangesAndGetRestores) {
    const Type_Descriptor* type = Find("Level_Sequence_Config");
    ASSERT_NE(type->clone, nullptr);
    Level_Sequence_Config sequence = Make_Sequence(3);
    // The returned Value_Holder keeps its own copy, so later edits to the sequence can be told
    // apart from it.
    std::unique_ptr<Value_Holder> snapshot = type->clone(&sequence);
    EXPECT_TRUE(snapshot->Equals(&sequence));

    for (int level = 0; level < 3; ++level)
        for (int command = 0; command < 2; ++command) {
            Spawner_Config_Id& id = sequence.levels[size_t(level)].tiled_maps.items[command].spawner_ids[0];
            const Spawner_Config_Id kept = id;
            // Every spawner id is 1 or 2, so 9 always differs. Each of the six commands is probed
            // and then restored.
            id = Spawner_Config_Id(9);
            EXPECT_FALSE(snapshot->Equals(&sequence)) << level << " " << command;
            id = kept;
            EXPECT_TRUE(snapshot->Equals(&sequence)) << level << " " << command;
        }

    // A fourth level makes the sizes differ.
    sequence.levels.push_back(sequence.levels.back());
    EXPECT_FALSE(snapshot->Equals(&sequence));
    sequence.levels[0].tiled_maps.items[0].map_editor_id = "edited";
    // Get writes the snapshot back over the sequence, dropping the extra level and undoing the
    // edited map id.
    snapshot->Get(&sequence);
    EXPECT_TRUE(snapshot->Equals(&sequence));
    EXPECT_TRUE(Level_Sequence_Config_Equals(sequence, Make_Sequence(3)));
}

TEST(Config_Types_Levels, OnlyTheSequenceHasACloneCallback) {
    const Type_Registry& registry = Registry();
    for (int i = 0; i < registry.count; ++i) {
        const Type_Descriptor* t = registry.types[i];
        // The check expects a clone callback on Level_Sequence_Config and on no other registered
        // type.
        EXPECT_EQ(t->clone != nullptr, strcmp(t->name.C_Str(), "Level_Sequence_Config") == 0) << t->name.C_Str();
    }
}

TEST(Config_Types_Levels, SequencesReadAndWriteTheirLevels) {
    Instance sequence("Level_Sequence_Config");
    // The first level sets a few keys, one of them inside maze_params. The second level is an
    // empty object.
    sequence.Read(R"({"completion_reward": 5, "levels": [
        {"static_seed": 7, "method": "gen_maze", "maze_params": {"maze_size": {"x": 4, "y": 3}},
         "tiled_maps": [{"map_editor_id": "arena", "spawn_groups": ["NONE"], "spawner_ids": []}]},
        {}]})");
    const Level_Sequence_Config& s = *static_cast<const Level_Sequence_Config*>(sequence.Data());
    ASSERT_EQ(s.levels.size(), 2u);
    EXPECT_EQ(s.levels[0].static_seed, 7);
    EXPECT_EQ(s.levels[0].method, Level_Generation_Method::gen_maze);
    EXPECT_EQ(s.levels[0].maze_params.maze_size, glm::ivec2(4, 3));
    // maze_size came from the text, but elevation_range keeps its 1 6 default because the nested
    // object named only maze_size.
    EXPECT_EQ(s.levels[0].maze_params.elevation_range, glm::ivec2(1, 6));
    ASSERT_EQ(s.levels[0].tiled_maps.count, 1);
    EXPECT_EQ(s.levels[0].tiled_maps.items[0].map_spawn_count, 1);
    EXPECT_EQ(s.levels[0].tiled_maps.items[0].spawn_groups.size(), 1u);
    // An empty object reads as a default level.
    EXPECT_TRUE(Level_Config_Equals(s.levels[1], Level_Config()));

    Instance again("Level_Sequence_Config");
    // Writing and then reading back must give an equal sequence.
    again.Read(sequence.Json().c_str());
    EXPECT_TRUE(Level_Sequence_Config_Equals(s, *static_cast<const Level_Sequence_Config*>(again.Data())));
}

TEST(Config_Types_Levels, MoreThanThirtyTwoMapCommandsAreCut) {
    std::string json = R"({"tiled_maps": [)";
    // Builds 40 commands whose map_spawn_count equals their index, 0 to 39.
    for (int i = 0; i < 40; ++i) json += std::string(i ? "," : "") + R"({"map_spawn_count": )" + std::to_string(i) + "}";
    json += "]}";
    Instance level("Level_Config");
    level.Read(json.c_str());
    const Level_Config& l = *static_cast<const Level_Config*>(level.Data());
    // Only 32 commands are kept, and items[31] holding 31 shows that the first 32 are the ones
    // that stay.
    ASSERT_EQ(l.tiled_maps.count, 32);
    EXPECT_EQ(l.tiled_maps.items[31].map_spawn_count, 31);
}

}  // namespace
