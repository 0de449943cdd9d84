#pragma once
// A level script: the waves of enemies a level sends during play, as its Lua
// script returns them. The script runs once, at the end of level generation;
// its result is read into these records, checked, and kept by the generated
// level, where the wave runner (level_script_runner.h) reads it, never changing it.
//
// The script's file and base.lua together define generate_level_script(),
// which returns {wave_sequence = {<wave>, ...}}. Enumeration fields take the
// "CPP_" globals (CPP_type_parallel, CPP_wait_type_time, CPP_wm_ninja, ...).
//
// A wave is a spawn wave (spawns only), a container (child waves, and
// optionally waits that it waits for once its children are done) or a wait
// wave (waits only). Every field a script must give starts at a marker that
// the check refuses, in records the registry makes and in list elements the
// reader adds alike.
#include "engine/core/fixed_array.h"
#include "game/schema/enums_config_ids_level.h"

#include <glm/vec2.hpp>

#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

class Resource_Bundle;
struct Generated_Level;
struct Random_Generator;
struct Tweak_DB;
struct Type_Registry;

enum {
    LEVEL_SCRIPT_MAX_WAVE_ID = 1023,
    LEVEL_SCRIPT_MAX_WAITS = 2,
    // Totals of a wave and its descendants live in 16-bit counters.
    LEVEL_SCRIPT_MAX_TOTAL = 32767,
    // The most units a group may be configured to send; used for the unit
    // totals when no configuration is at hand.
    LEVEL_SCRIPT_MAX_GROUP_UNITS = 32,
    LEVEL_SCRIPT_POSITION_LIMIT = 100,
    LEVEL_SCRIPT_GROUP_COUNT = 66,  // the script spawn groups, 0 to 65
};

struct Spawn_Single {
    enum Positioning_Type : int32_t {
        pos_type_positioned = 0,        // box relative to the level's centre
        pos_type_random_free_tile = 1,  // any cell nothing stands on; the box is ignored
        pos_type_player_relative = 2,   // box relative to the hero
    };
    Group_Spawn_Config_Id spawn_group_id = Group_Spawn_Config_Id(-2);
    Positioning_Type pos_type = Positioning_Type(3);
    glm::vec2 pos_min{FLT_MAX, FLT_MAX};
    glm::vec2 pos_max{FLT_MAX, FLT_MAX};
};

struct Spawn_Data {
    std::vector<Spawn_Single> spawns;  // emitted in list order
    float time_interval = 0.0f;        // seconds between two spawns; 0 sends all at once
};

struct Wait_Params {
    enum Wait_Type : int32_t {
        wait_type_time = 0,
        wait_type_dead_all = 1,
        wait_type_dead_fraction = 2,
        wait_type_alive_more_than_count = 3,
        wait_type_event_ping = 4,
    };
    Wait_Type wait_type = Wait_Type(5);
    float time = -1.0f;           // seconds, for wait_type_time
    float dead_fraction = -1.0f;  // 0 to 1, for wait_type_dead_fraction
    int32_t count = -1;           // for wait_type_alive_more_than_count
    int32_t ping_id = -1;         // for wait_type_event_ping
};

struct Wait_Data {
    enum Wait_Combiner : int32_t {
        wait_combiner_all = 0,  // every wait must hold
        wait_combiner_one = 1,  // one is enough
    };
    Fixed_Array<Wait_Params, LEVEL_SCRIPT_MAX_WAITS> waits;
    Wait_Combiner wait_combiner = wait_combiner_all;
};

struct Wave_Data {
    enum Wave_Type : int32_t {
        type_sequential = 0,  // children one after another
        type_parallel = 1,    // every child every frame
    };
    int32_t wave_id = -1;  // 0 to 1023, distinct within a script: the wave's counters in the runner
    Wave_Type wave_type = type_sequential;
    Spawn_Data spawn;
    Wait_Data wait;
    std::vector<Wave_Data> child_waves;
};

struct Level_Script {
    std::vector<Wave_Data> wave_sequence;  // played one after another
};

// Units each group sends, by Group_Spawn_Config_Id: the configuration's
// unit_count, or LEVEL_SCRIPT_MAX_GROUP_UNITS for every group when
// `configuration` is null. Held to 0 .. LEVEL_SCRIPT_MAX_TOTAL.
struct Group_Unit_Counts {
    int16_t units[LEVEL_SCRIPT_GROUP_COUNT];
};
Group_Unit_Counts Read_Group_Unit_Counts(const Tweak_DB* configuration);

// The registry of a level-script run: primitives (the registry's own), the
// engine data types, the 66 script spawn groups, then the records above with
// their enumerations, each before the records that use it.
void Register_Level_Script_Types(Type_Registry& registry);

// The whole result: false (without a message) for an empty list, else the
// first wave that fails the check below; then no wave id may be used twice,
// and no top-level wave may send more than LEVEL_SCRIPT_MAX_TOTAL spawns or
// units (`units`: null counts every group at LEVEL_SCRIPT_MAX_GROUP_UNITS).
bool Is_Valid_Wave(const std::vector<Wave_Data>& waves, const Group_Unit_Counts* units = nullptr);
// One wave and its children; logs the first rule broken.
bool Is_Valid_Wave(const Wave_Data& wave);

// Runs common.lua, base.lua and the script `script_asset` (which must be a
// script under scripts\level_scripts\) and returns the checked result; null,
// logged, on any failure. `script_source`: the script bundle, or null to read
// loose files. `random`: the level's stream, which random_game_float() draws
// from. `configuration` gives the unit counts of the totals check.
std::unique_ptr<Level_Script> Load_Level_Script(const Resource_Bundle* script_source, int32_t script_asset,
                                                Random_Generator& random, const Tweak_DB* configuration = nullptr);

// Gives `level` the script `script_asset` names (-1: none). A script that does
// not load leaves the level without one and marks it failed, with one log line,
// so a level whose goal is its script still ends.
void Attach_Level_Script(Generated_Level& level, const Resource_Bundle* script_source, int32_t script_asset,
                         Random_Generator& random, const Tweak_DB* configuration);
