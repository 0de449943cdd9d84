#pragma once
// A small configuration database for the level and balance tools: sequences of
// 0, 1 and 7 levels, every generator, a template no table names, a level with
// the full 32 map commands, and units whose weapons name nothing or attack at
// no speed. The map templates are three: two real maps and one whose script
// gives no map (as after a failed reload), so it has no slots.
#include "game/schema/tweak_db.h"
#include "tools/imgui_harness.h"

#include <gtest/gtest.h>

#include <memory>

struct Level_Config;
struct Level_Sequence_Config;

// Sequences of the fixture; their ids in the database.
enum : int32_t {
    FIXTURE_EMPTY = 0,   // quest_tutorial_1: no levels
    FIXTURE_SINGLE = 21,  // quest_master_1: one level
    FIXTURE_SEVEN = 1,   // quest_easy_skeleton_1: seven levels
};
// The levels of FIXTURE_SEVEN, by index.
enum : int32_t {
    LEVEL_SINGLE_MAP = 0,   // one "Fight" map, spawners {3, 1, 3}, long notes
    LEVEL_UNKNOWN_MAP = 1,  // a single map naming no template
    LEVEL_MAZE = 2,         // maze 3 x 3, two lakes, one command of 2 copies
    LEVEL_DUNGEON = 3,      // dungeon 31 x 31 with a "Broken" (0-slot) command holding ids
    LEVEL_FULL = 4,         // dungeon with 32 commands
    LEVEL_NO_METHOD = 5,    // the generator is none
    LEVEL_EMPTY_SINGLE = 6, // a single map without commands
};

class Level_Tools_Test : public ::testing::Test {
protected:
    static void SetUpTestSuite();  // the three templates
    void SetUp() override;
    void TearDown() override;

    Level_Sequence_Config& Sequence(int32_t id);
    Level_Config& Seven(int32_t index);

    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
    Headless_Imgui gui;
};
