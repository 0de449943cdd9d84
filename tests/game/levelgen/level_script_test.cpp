// Level scripts: the reflected records and their registry, the loader with
// every way a script's result is accepted or refused (each check with its
// message, the bounds, the markers of fields a script left out, and Lua
// values of the wrong kind), the builders of base.lua, and every level script
// the game ships read through the real loader.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/level_script.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"
#include "level_script_support.h"
#include "script_folder.h"
#include "support/log_capture.h"

#include <cfloat>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

// The loader over loose files: the game's own common.lua and base.lua, and a
// level script of the test's own text in the place of debug.lua.
class Level_Script_Loader : public ::testing::Test {
protected:
    // Every test of this fixture gets the real common.lua and base.lua as loose files, so the
    // builders in base.lua are the ones the game uses.
    Level_Script_Loader() {
        folder.Write("scripts\\common.lua", Read_Source_File("data/scripts/common.lua"));
        folder.Write("scripts\\level_scripts\\base.lua", Read_Source_File("data/scripts/level_scripts/base.lua"));
    }
    std::unique_ptr<Level_Script> Load(const std::string& script_text, const Tweak_DB* configuration = nullptr) {
        // Each load rewrites debug.lua, so every case runs under the one debug asset id. The fixed
        // seed 77 makes any random choice in the builders repeat from run to run.
        folder.Write("scripts\\level_scripts\\debug.lua", script_text);
        Random_Generator random(77u);
        return Load_Level_Script(nullptr, Assets::scripts_level_scripts_debug_lua, random, configuration);
    }
    Script_Folder folder;
};

// A result given as Lua table text, returned by generate_level_script itself.
std::string Returning(const std::string& result) { return "function generate_level_script() return " + result + " end"; }

// One top-level wave given as Lua table text.
std::string One_Wave(const std::string& wave) { return Returning("{ wave_sequence = { " + wave + " } }"); }

// A wait that is valid on its own, used where the case tests some other part of the wave.
const char* const TIME_WAIT = "{ wait_type = CPP_wait_type_time, time = 1 }";

// Wraps the given fields as the only spawn of wave 0, so a case can leave out exactly one field.
std::string Spawn_Text(const std::string& fields) {
    return "{ wave_id = 0, spawn = { spawns = { { " + fields + " } } } }";
}
// A spawn with every field set and inside the bounds; cases add to it to break one rule elsewhere
// in the wave.
const char* const FULL_SPAWN =
    "spawn_group_id = CPP_wm_ninja, pos_type = CPP_pos_type_positioned, pos_min = { x = -1, y = -1 }, "
    "pos_max = { x = 1, y = 1 }";

// `what` names the case in the trace, and `accepted` says whether a Level_Script must come back.
struct Loader_Case {
    const char* what;
    std::string script;
    bool accepted;
    std::vector<std::string> lines;  // log lines that must appear, whole
};

TEST_F(Level_Script_Loader, Results_Are_Accepted_Or_Refused_With_The_Rule_They_Break) {
    const std::string wait_wave = std::string("{ wave_id = 0, wait = { waits = { ") + TIME_WAIT + " } } }";
    // The inclusive bounds cases sit exactly on the edges: time 0, fraction 0 and 1, count 0, and
    // a box from -100 to 100. The "left out" cases show the markers in the messages, for example a
    // time wait without a time is reported as -1.000000 and a wave without an id as -1. Cases with
    // no expected lines only check acceptance, because the NaN messages' text is not fixed here.
    const std::vector<Loader_Case> cases = {
        {"a wait wave", One_Wave(wait_wave), true, {"Load_Level_Script: Reading level script", "Load_Level_Script: End."}},
        {"the highest wave id", One_Wave("{ wave_id = 1023, wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } }"),
         true, {}},
        {"bounds are inclusive",
         One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_time, time = 0 }, "
                  "{ wait_type = CPP_wait_type_dead_fraction, dead_fraction = 0 } } } }, "
                  "{ wave_id = 1, wait = { waits = { { wait_type = CPP_wait_type_dead_fraction, dead_fraction = 1 }, "
                  "{ wait_type = CPP_wait_type_alive_more_than_count, count = 0 } } } }, "
                  "{ wave_id = 2, spawn = { spawns = { { spawn_group_id = CPP_wm_ninja, "
                  "pos_type = CPP_pos_type_player_relative, pos_min = { x = -100, y = -100 }, "
                  "pos_max = { x = 100, y = 100 } } } } }"),
         true, {"Load_Level_Script: End."}},
        {"an empty sequence", Returning("{ wave_sequence = {} }"), false, {"Load_Level_Script: invalid result data"}},
        {"a wave without an id", One_Wave("{ wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } }"), false,
         {"Is_Valid_Wave: invalid wave id (-1)", "Load_Level_Script: invalid result data"}},
        {"a wave id past 1023", One_Wave("{ wave_id = 1024 }"), false, {"Is_Valid_Wave: invalid wave id (1024)"}},
        {"a wait without a type", One_Wave("{ wave_id = 0, wait = { waits = { { time = 1 } } } }"), false,
         {"Is_Valid_Wave: Unknown wait type."}},
        {"a negative time", One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_time, time = -0.5 } } } }"),
         false, {"Is_Valid_Wave: Time wait has invalid time. -0.500000"}},
        {"a time wait without a time", One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_time } } } }"),
         false, {"Is_Valid_Wave: Time wait has invalid time. -1.000000"}},
        {"a fraction above 1",
         One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_dead_fraction, dead_fraction = 1.5 } } } }"),
         false, {"Is_Valid_Wave: Dead wait has invalid fraction (1.500000)."}},
        {"a negative count",
         One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_alive_more_than_count, count = -3 } } } }"),
         false, {"Is_Valid_Wave: Alive wait has invalid count (-3)."}},
        {"a spawn wave with children",
         One_Wave("{ wave_id = 0, spawn = { spawns = { { " + std::string(FULL_SPAWN) +
                  " } } }, child_waves = { { wave_id = 1, wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } } } }"),
         false, {"Is_Valid_Wave: Spawn wave should have no child waves."}},
        {"a spawn wave with valid waits",
         One_Wave("{ wave_id = 0, spawn = { spawns = { { " + std::string(FULL_SPAWN) + " } } }, wait = { waits = { " +
                  TIME_WAIT + " } } }"),
         false,
         {"Is_Valid_Wave: Wave has wait and spawns, should not be so, I think, might be useful at some point..."}},
        {"a spawn without a group",
         One_Wave(Spawn_Text("pos_type = CPP_pos_type_positioned, pos_min = { x = 0, y = 0 }, pos_max = { x = 0, y = 0 }")),
         false, {"Is_Valid_Wave: Invalid group type for spawn."}},
        {"a spawn without pos_min",
         One_Wave(Spawn_Text("spawn_group_id = CPP_wm_ninja, pos_type = CPP_pos_type_positioned, pos_max = { x = 0, y = 0 }")),
         false, {"Is_Valid_Wave: Strange spawn positions"}},
        {"a spawn without pos_max",
         One_Wave(Spawn_Text("spawn_group_id = CPP_wm_ninja, pos_type = CPP_pos_type_positioned, pos_min = { x = 0, y = 0 }")),
         false, {"Is_Valid_Wave: Strange spawn positions"}},
        {"a spawn box past -100",
         One_Wave(Spawn_Text("spawn_group_id = CPP_wm_ninja, pos_type = CPP_pos_type_positioned, "
                             "pos_min = { x = -100.5, y = 0 }, pos_max = { x = 0, y = 0 }")),
         false, {"Is_Valid_Wave: Strange spawn positions"}},
        {"a spawn without a place kind",
         One_Wave(Spawn_Text("spawn_group_id = CPP_wm_ninja, pos_min = { x = 0, y = 0 }, pos_max = { x = 0, y = 0 }")),
         false, {"Is_Valid_Wave: Spawn position type enum not specified"}},
        {"a child wave breaking a rule",
         One_Wave("{ wave_id = 0, wave_type = CPP_type_parallel, child_waves = { "
                  "{ wave_id = 5, wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } }, "
                  "{ wave_id = 9, wait = { waits = { { wait_type = CPP_wait_type_alive_more_than_count } } } } } }"),
         false, {"Is_Valid_Wave: Alive wait has invalid count (-1)."}},
        {"three waits",
         One_Wave(std::string("{ wave_id = 4, wait = { waits = { ") + TIME_WAIT + ", " + TIME_WAIT + ", " + TIME_WAIT +
                  " } } }"),
         false,
         {"Load_Level_Script: wave 4 waits for 3 conditions; a wave waits for at most 2.",
          "Load_Level_Script: invalid result data"}},
        {"three waits deep in a tree",
         One_Wave(std::string("{ wave_id = 0, child_waves = { { wave_id = 1, child_waves = { { wave_id = 7, wait = { "
                              "waits = { ") +
                  TIME_WAIT + ", " + TIME_WAIT + ", " + TIME_WAIT + " } } } } } } }"),
         false, {"Load_Level_Script: wave 7 waits for 3 conditions; a wave waits for at most 2."}},
        {"two waves of one id",
         One_Wave("{ wave_id = 0, child_waves = { { wave_id = 3, wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } } "
                  "} }, { wave_id = 3, wait = { waits = { { wait_type = CPP_wait_type_dead_all } } } }"),
         false, {"Is_Valid_Wave: wave id 3 is given to more than one wave; each wave needs its own."}},
        {"a negative interval",
         One_Wave("{ wave_id = 2, spawn = { time_interval = -1, spawns = { { " + std::string(FULL_SPAWN) + " } } } }"), false,
         {"Is_Valid_Wave: wave 2 sends its spawns -1.000000 seconds apart; the interval must be a number of 0 or more."}},
        {"an interval that is no number",
         One_Wave("{ wave_id = 2, spawn = { time_interval = 0/0, spawns = { { " + std::string(FULL_SPAWN) + " } } } }"),
         false, {}},
        {"a time that is no number",
         One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = CPP_wait_type_time, time = 0/0 } } } }"), false, {}},
        {"a wave id of the wrong kind", One_Wave("{ wave_id = 'three' }"), false,
         {"Lua_Pop_Struct: int needs an integer, not a string", "Load_Level_Script: invalid result data"}},
        {"a wait type no wait has",
         One_Wave("{ wave_id = 0, wait = { waits = { { wait_type = 9, time = 1 } } } }"), false,
         {"Lua_Pop_Struct: 9 is not a value of 'Wait_Params::Wait_Type'"}},
        {"spawns that are no list", One_Wave("{ wave_id = 0, spawn = { spawns = 5 } }"), false,
         {"Lua_Pop_Struct: field 'spawns' needs a list, not a number", "Load_Level_Script: invalid result data"}},
        {"a result that is no table", Returning("5"), false,
         {"Load_Level_Script: the script's result is a number, not a table.", "Load_Level_Script: invalid result data"}},
        {"no result", Returning("nil"), false, {"Load_Level_Script: no result from script"}},
        {"an error in the call", "function generate_level_script() error('out of waves', 0) end", false,
         {"Load_Level_Script: Call error: out of waves"}},
        {"a script without level_waves", "-- nothing", false,
         {"Load_Level_Script: Call error: the level script defines no level_waves"}},
    };
    for (const Loader_Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture per case, so lines from earlier cases cannot satisfy or spoil the counts.
        Log_Capture log;
        const std::unique_ptr<Level_Script> script = Load(c.script);
        EXPECT_EQ(script != nullptr, c.accepted);
        const std::vector<std::string> lines = log.Lines();
        // Each expected line must appear exactly once, so a check that logs twice fails too; Join
        // prints the whole log on failure.
        for (const std::string& line : c.lines) EXPECT_EQ(Count_Line(lines, line), 1) << Join(lines);
        // Begin is logged for every script, but End only on acceptance. A refused result must
        // therefore stop the loader before its last step.
        EXPECT_EQ(Count_Line(lines, "Load_Level_Script: Begin."), 1) << Join(lines);
        EXPECT_EQ(Count_Line(lines, "Load_Level_Script: End."), c.accepted ? 1 : 0) << Join(lines);
        // c.what is a const char*, so it is wrapped in std::string to compare text rather than
        // pointers.
        if (!c.accepted && c.what == std::string("an empty sequence")) {
            // Only the loader's own line: an empty list breaks no rule of a wave.
            for (const std::string& line : lines) EXPECT_EQ(line.find("Is_Valid_Wave"), std::string::npos) << line;
        }
    }
}

TEST_F(Level_Script_Loader, Reads_Every_Field_And_Fills_What_A_Script_Leaves_Out) {
    // Sets nearly every field once, so a field that is misread shows up against a distinct value:
    // a parallel wave with two waits and one spawn child with two spawns.
    const std::unique_ptr<Level_Script> script = Load(Returning(R"({ wave_sequence = {
        { wave_id = 6, wave_type = CPP_type_parallel,
          wait = { wait_combiner = CPP_wait_combiner_one,
                   waits = { { wait_type = CPP_wait_type_event_ping, ping_id = 3 },
                             { wait_type = CPP_wait_type_time, time = 2.5 } } },
          child_waves = {
            { wave_id = 7, spawn = { time_interval = 1.25, spawns = {
                { spawn_group_id = CPP_wm_spider, pos_type = CPP_pos_type_random_free_tile,
                  pos_min = { x = 0, y = 0 }, pos_max = { x = 0, y = 0 } },
                { spawn_group_id = CPP_tier_1_witch, pos_type = CPP_pos_type_player_relative,
                  pos_min = { x = -2, y = -3 }, pos_max = { x = 4, y = 5 } } } } } } } } })"));
    ASSERT_TRUE(script);
    ASSERT_EQ(script->wave_sequence.size(), 1u);
    const Wave_Data& top = script->wave_sequence[0];
    EXPECT_EQ(top.wave_id, 6);
    EXPECT_EQ(top.wave_type, Wave_Data::type_parallel);
    EXPECT_EQ(top.wait.wait_combiner, Wait_Data::wait_combiner_one);
    ASSERT_EQ(top.wait.waits.count, 2);
    EXPECT_EQ(top.wait.waits[0].wait_type, Wait_Params::wait_type_event_ping);
    EXPECT_EQ(top.wait.waits[0].ping_id, 3);
    EXPECT_EQ(top.wait.waits[0].time, -1.0f);  // left out: the marker stays
    EXPECT_EQ(top.wait.waits[1].time, 2.5f);
    // The time wait never set count, so it keeps the -1 marker.
    EXPECT_EQ(top.wait.waits[1].count, -1);
    ASSERT_EQ(top.child_waves.size(), 1u);
    const Wave_Data& child = top.child_waves[0];
    // wave_type was left out in the child and reads as sequential, the same default the registry
    // constructor gives.
    EXPECT_EQ(child.wave_type, Wave_Data::type_sequential);
    // The child has no wait block at all, so its fixed list holds zero waits.
    EXPECT_EQ(child.wait.waits.count, 0);
    EXPECT_EQ(child.spawn.time_interval, 1.25f);
    ASSERT_EQ(child.spawn.spawns.size(), 2u);
    EXPECT_EQ(child.spawn.spawns[0].spawn_group_id, Group_Spawn_Config_Id::wm_spider);
    EXPECT_EQ(child.spawn.spawns[1].pos_type, Spawn_Single::pos_type_player_relative);
    EXPECT_EQ(child.spawn.spawns[1].pos_min, glm::vec2(-2.0f, -3.0f));
    EXPECT_EQ(child.spawn.spawns[1].pos_max, glm::vec2(4.0f, 5.0f));
}

TEST_F(Level_Script_Loader, Refuses_Totals_Past_Sixteen_Bits_By_The_Configured_Unit_Counts) {
    // 1024 groups of the largest size send 32768 units: one too many.
    const auto many = [](int count) {
        // Builds a script from base.lua's builders: one spawn wave with `count` ninja groups at a
        // zero-size centre box.
        return "function level_waves() return { spawn_wave(spawns(" + std::to_string(count) +
               ", 'wm_ninja', at_centre(0, 0, 0, 0))) } end";
    };
    {
        Log_Capture log;
        EXPECT_FALSE(Load(many(1024)));
        EXPECT_TRUE(log.Contains("Is_Valid_Wave: wave 0 sends 1024 spawns of 32768 units in all; a wave sends at most 32767 of each."));
    }
    // 1023 groups of 32 make 32736 units, which is under the 32767 limit.
    EXPECT_TRUE(Load(many(1023)));
    // With the game's configuration a ninja group is smaller, and the same wave fits.
    const Test_Configuration configuration;
    // The configured group size must stay below 32 for the next load to prove anything. With 31
    // per group, 1024 groups send 31744 units.
    const int32_t ninjas = configuration.db->Get_Group_Spawn_Config(Group_Spawn_Config_Id::wm_ninja)->unit_count;
    ASSERT_LT(ninjas, 32);
    // Same script as the refused one above; only the configuration passed in differs.
    EXPECT_TRUE(Load(many(1024), configuration.db.get()));
}

TEST_F(Level_Script_Loader, Runs_Only_Scripts_Of_The_Level_Script_Folder) {
    // Ids from other folders, a non-script asset, -1 and an id past the manifest are all refused
    // by folder before anything runs.
    for (const int32_t asset : {int32_t(Assets::scripts_common_lua), int32_t(Assets::scripts_maps_boss_1_arena_lua),
                                int32_t(Assets::terrain_tiles_default_terrain), int32_t(-1), int32_t(100000)}) {
        SCOPED_TRACE(asset);
        Log_Capture log;
        Random_Generator random(1u);
        EXPECT_FALSE(Load_Level_Script(nullptr, asset, random));
        EXPECT_EQ(log.Count("is no script of scripts\\level_scripts\\; the level has no level script."), 1);
        // No log line mentions Lua, which shows the refusal came before any script step.
        EXPECT_FALSE(log.Contains("Lua"));  // nothing was run
    }
}

TEST_F(Level_Script_Loader, Base_Builders_Give_Ids_And_Refuse_Unknown_And_Player_Groups) {
    // Uses the builders of base.lua only, mixing a plain wait, a sequence with an `until` wait,
    // and a parallel wave with a combined wait.
    const std::unique_ptr<Level_Script> script = Load(R"(function level_waves()
        return { wait_time(1), sequence({ spawn_wave({ spawns(2, 'wm_ninja', near_player(3)) }, 0.5),
                                         wait_ping_or_time(0, 4) }, wait_dead_fraction(0.5)),
                 parallel({ spawn_wave({ spawn('tier_1_witch') }) }, wait_one(wait_dead_all(), wait_alive_at_most(3))) }
    end)");
    ASSERT_TRUE(script);
    std::set<int32_t> ids;
    Collect_Wave_Ids(script->wave_sequence, ids);
    EXPECT_EQ(ids.size(), 6u);  // every wave its own id (the `until` waves lend only their waits)
    const Wave_Data& second = script->wave_sequence[1];
    // The until wait given to sequence lands on the sequence wave itself, not on a child.
    EXPECT_EQ(second.wait.waits[0].wait_type, Wait_Params::wait_type_dead_fraction);
    // spawns(2, ...) expands to two spawns; the second carries near_player(3)'s box, whose corner
    // is at -3,-3.
    EXPECT_EQ(second.child_waves[0].spawn.spawns[1].pos_min, glm::vec2(-3.0f, -3.0f));
    // wait_ping_or_time sets its wave's combiner to one, so either condition ends the wave.
    EXPECT_EQ(second.child_waves[1].wait.wait_combiner, Wait_Data::wait_combiner_one);
    // spawn() without a place builder gets the random free tile kind.
    EXPECT_EQ(script->wave_sequence[2].child_waves[0].spawn.spawns[0].pos_type, Spawn_Single::pos_type_random_free_tile);

    // Each builder call that must be refused, with the message the loader must log once.
    // near_player(120) reaches -120, past the 100 cell bound.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"spawn('no_such_group')", "no enemy group is named 'no_such_group'"},
        {"spawn('player_soldier_melee')", "group 'player_soldier_melee' fights for the player; level scripts send enemies"},
        {"spawn('hero_bear')", "group 'hero_bear' fights for the player; level scripts send enemies"},
        {"spawn('wm_ninja', near_player(120))", "a spawn box reaches -120; boxes lie within 100 cells"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        Log_Capture log;
        EXPECT_FALSE(Load(std::string("function level_waves() return { spawn_wave({ ") + r.text + " }) } end"));
        EXPECT_EQ(log.Count(r.message), 1) << Join(log.Lines());
    }
}

TEST(Level_Script_Types, Registry_Holds_The_Script_Types_In_Order_With_Their_Markers) {
    Type_Registry registry;
    Register_Level_Script_Types(registry);
    const char* const ORDER[] = {"Group_Spawn_Config_Id", "Spawn_Single::Positioning_Type", "Spawn_Single", "Spawn_Data",
                                 "Wait_Params::Wait_Type", "Wait_Params", "Wait_Data::Wait_Combiner", "Wait_Data",
                                 "Wave_Data::Wave_Type", "Wave_Data", "Level_Script"};
    // The list puts each enum before its record and each record before the records that hold it.
    // Every name must be found at a later registry slot than the one before.
    int previous = -1;
    for (const char* name : ORDER) {
        SCOPED_TRACE(name);
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash(name));
        ASSERT_TRUE(type);
        int position = -1;
        // Scans the whole table; if a type appeared twice, the last slot would be the one
        // compared.
        for (int i = 0; i < registry.count; ++i)
            if (registry.types[i] == type) position = i;
        EXPECT_GT(position, previous);
        previous = position;
    }
    const Type_Descriptor* groups = registry.Find_Type(Djb2_Hash("Group_Spawn_Config_Id"));
    EXPECT_EQ(groups->enum_values.size(), size_t(LEVEL_SCRIPT_GROUP_COUNT));  // no none value
    // The last group id is still valid and the count itself is the first invalid one.
    EXPECT_TRUE(Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(LEVEL_SCRIPT_GROUP_COUNT - 1)));
    EXPECT_FALSE(Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(LEVEL_SCRIPT_GROUP_COUNT)));
    EXPECT_EQ(registry.Find_Type(Djb2_Hash("Wait_Params::Wait_Type"))->Enum_Value_From_Name_Hash(
                  Djb2_Hash("wait_type_event_ping")),
              4);

    // A record made by the registry carries the markers, and so does a list
    // element the reader adds.
    const Type_Descriptor* wave_type = registry.Find_Type(Djb2_Hash("Wave_Data"));
    // Raw aligned storage, so the registry's construct runs instead of a C++ constructor. That
    // lets the test see the markers the registry writes, and it is why destroy is called by hand
    // at the end.
    alignas(Wave_Data) unsigned char storage[sizeof(Wave_Data)];
    wave_type->construct(storage);
    Wave_Data& wave = *reinterpret_cast<Wave_Data*>(storage);
    EXPECT_EQ(wave.wave_id, -1);
    EXPECT_EQ(wave.wave_type, Wave_Data::type_sequential);
    EXPECT_TRUE(wave.spawn.spawns.empty() && wave.child_waves.empty() && wave.wait.waits.count == 0);
    const Field_Descriptor* waits =
        registry.Find_Type(Djb2_Hash("Wait_Data"))->Find_Field(Djb2_Hash("waits"));
    ASSERT_TRUE(waits && waits->adaptor);
    // waits holds at most two entries, the same limit the loader reports for three waits.
    EXPECT_EQ(waits->adaptor->Capacity(), 2);
    waits->adaptor->Resize(&wave.wait.waits, 1);
    // An element added by Resize gets the markers, wait type 5 and fraction -1, rather than zeros.
    // This is how the loader tells a field that was left out from one set to zero.
    EXPECT_EQ(wave.wait.waits[0].wait_type, Wait_Params::Wait_Type(5));
    EXPECT_EQ(wave.wait.waits[0].dead_fraction, -1.0f);
    const Field_Descriptor* spawns = registry.Find_Type(Djb2_Hash("Spawn_Data"))->Find_Field(Djb2_Hash("spawns"));
    // spawns reports -1 as its capacity, unlike the fixed 2 of waits.
    EXPECT_EQ(spawns->adaptor->Capacity(), -1);
    spawns->adaptor->Resize(&wave.spawn.spawns, 1);
    // The added spawn carries the group marker -2, place kind 3 and FLT_MAX for pos_max. These are
    // the values behind the "Invalid group type", "Spawn position type enum not specified" and
    // "Strange spawn positions" refusals.
    EXPECT_EQ(wave.spawn.spawns[0].spawn_group_id, Group_Spawn_Config_Id(-2));
    EXPECT_EQ(int(wave.spawn.spawns[0].pos_type), 3);
    EXPECT_EQ(wave.spawn.spawns[0].pos_max, glm::vec2(FLT_MAX, FLT_MAX));
    const Field_Descriptor* children = wave_type->Find_Field(Djb2_Hash("child_waves"));
    children->adaptor->Resize(&wave.child_waves, 1);
    EXPECT_EQ(wave.child_waves[0].wave_id, -1);

    // Copies are deep: the copy keeps its lists when the original changes.
    alignas(Wave_Data) unsigned char copy_storage[sizeof(Wave_Data)];
    wave_type->construct(copy_storage);
    Wave_Data& copy = *reinterpret_cast<Wave_Data*>(copy_storage);
    // The copy target must first be built by construct, since copy writes into a live record.
    wave_type->copy(&wave, &copy);
    wave.child_waves[0].wave_id = 9;
    wave.spawn.spawns.clear();
    EXPECT_EQ(copy.child_waves[0].wave_id, -1);
    EXPECT_EQ(copy.spawn.spawns.size(), 1u);
    // Both records were built by construct on raw storage, so only destroy frees their lists.
    wave_type->destroy(&copy);
    wave_type->destroy(&wave);
}

TEST(Level_Script_Checks, A_Wave_Made_In_Code_Is_Checked_The_Same) {
    // The bounds and the markers, without Lua: a table of single changes to a
    // valid spawn wave.
    const auto valid = [] {
        Wave_Data wave;
        wave.wave_id = 0;
        Spawn_Single s;
        s.spawn_group_id = Group_Spawn_Config_Id::wm_glowy;
        s.pos_type = Spawn_Single::pos_type_positioned;
        s.pos_min = glm::vec2(-100.0f, -100.0f);
        s.pos_max = glm::vec2(100.0f, 100.0f);
        wave.spawn.spawns.push_back(s);
        return wave;
    };
    const struct {
        const char* what;
        void (*change)(Wave_Data&);
        bool valid;
    } cases[] = {
        {"as made", [](Wave_Data&) {}, true},
        {"negative group", [](Wave_Data& w) { w.spawn.spawns[0].spawn_group_id = Group_Spawn_Config_Id(-1); }, false},
        {"group 66", [](Wave_Data& w) { w.spawn.spawns[0].spawn_group_id = Group_Spawn_Config_Id(66); }, false},
        {"place kind 3", [](Wave_Data& w) { w.spawn.spawns[0].pos_type = Spawn_Single::Positioning_Type(3); }, false},
        {"y past 100", [](Wave_Data& w) { w.spawn.spawns[0].pos_max.y = 100.01f; }, false},
        {"x NaN", [](Wave_Data& w) { w.spawn.spawns[0].pos_min.x = NAN; }, false},
        {"infinite interval", [](Wave_Data& w) { w.spawn.time_interval = INFINITY; }, false},
        {"NaN fraction",
         [](Wave_Data& w) {
             w.spawn.spawns.clear();
             w.wait.waits.Push(Wait_Params{Wait_Params::wait_type_dead_fraction, -1.0f, NAN, -1, -1});
         },
         false},
        {"wait wave", [](Wave_Data& w) {
             w.spawn.spawns.clear();
             w.wait.waits.Push(Wait_Params{Wait_Params::wait_type_event_ping, -1.0f, -1.0f, -1, -1});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Wave_Data wave = valid();
        c.change(wave);
        // Both overloads must agree, the single wave and the wave list.
        EXPECT_EQ(Is_Valid_Wave(wave), c.valid);
        EXPECT_EQ(Is_Valid_Wave(std::vector<Wave_Data>{wave}), c.valid);
    }
}

TEST(Level_Script_Attach, A_Script_That_Fails_Marks_The_Level_So_Its_Goal_Can_Still_Be_Reached) {
    Script_Folder folder;
    folder.Write("scripts\\common.lua", Read_Source_File("data/scripts/common.lua"));
    folder.Write("scripts\\level_scripts\\base.lua", Read_Source_File("data/scripts/level_scripts/base.lua"));
    folder.Write("scripts\\level_scripts\\debug.lua", "function level_waves() return { wait_time(1) } end");
    folder.Write("scripts\\level_scripts\\boss_3.lua", "function level_waves() return {} end");
    Generated_Level level;
    level.level = Level_Id{Level_Sequence_Config_Id::debug, 4};
    Random_Generator random(5u);

    // Asset -1 means the level has no script: nothing is attached and nothing counts as failed.
    Attach_Level_Script(level, nullptr, -1, random, nullptr);
    EXPECT_FALSE(level.has_level_script || level.level_script || level.level_script_failed);

    // A script that loads sets the flag and keeps the script.
    Attach_Level_Script(level, nullptr, Assets::scripts_level_scripts_debug_lua, random, nullptr);
    EXPECT_TRUE(level.has_level_script && level.level_script);
    EXPECT_FALSE(level.level_script_failed);

    Log_Capture log;
    // boss_3.lua was overwritten with an empty wave list, which the loader refuses. That attach
    // clears the script left by the previous call and sets level_script_failed instead.
    Attach_Level_Script(level, nullptr, Assets::scripts_level_scripts_boss_3_lua, random, nullptr);
    EXPECT_FALSE(level.has_level_script || level.level_script);
    EXPECT_TRUE(level.level_script_failed);
    EXPECT_EQ(log.Count("Attach_Level_Script: level 42:4 plays without its script; a goal of finishing the script "
                        "counts as reached."),
              1);
}

TEST(Shipped_Level_Scripts, Every_One_Loads_Through_The_Game_Loader) {
    // The build folder holds the data set's loose files, as the game finds them.
    const Test_Configuration configuration;
    const std::vector<int32_t> scripts = Shipped_Level_Scripts();
    // 14 level scripts apart from base.lua; the next test expects 14 levels to name one.
    EXPECT_EQ(scripts.size(), 14u);
    for (const int32_t asset : scripts) {
        SCOPED_TRACE(Get_Asset_Id_String(asset));
        Log_Capture log;
        // The random seed is fixed so a failing script fails the same way on every run.
        Random_Generator random(2024u);
        const std::unique_ptr<Level_Script> script =
            Load_Level_Script(nullptr, asset, random, configuration.db.get());
        ASSERT_TRUE(script) << Join(log.Lines());
        EXPECT_EQ(log.Count("Load_Level_Script: End."), 1);
        std::set<int32_t> groups;
        Collect_Groups(script->wave_sequence, groups);
        // Every shipped script sends at least one spawn.
        EXPECT_FALSE(groups.empty());
        for (const int32_t group : groups) {
            const std::string name = Group_Name(group);
            // rfind(..., 0) only matches at position 0, so this is a prefix test: no shipped
            // script sends hero_bear or any group whose name starts with "player_".
            EXPECT_TRUE(name != "hero_bear" && name.rfind("player_", 0) != 0) << name;
        }
    }
}

}  // namespace

namespace {

// Walks the whole tree; each comparison adds 0 or 1, so the result is the number of ping waits at
// any depth.
int Count_Ping_Waits(const std::vector<Wave_Data>& waves) {
    int pings = 0;
    for (const Wave_Data& wave : waves) {
        for (const Wait_Params& wait : wave.wait.waits) pings += wait.wait_type == Wait_Params::wait_type_event_ping;
        pings += Count_Ping_Waits(wave.child_waves);
    }
    return pings;
}

// No boss pings its level script: a wait for a ping there would only ever run
// out its clock, so the boss levels' rounds wait on the clock itself.
TEST(Shipped_Level_Scripts, Boss_Scripts_Wait_For_No_Ping_Since_No_Boss_Sends_One) {
    const Test_Configuration configuration;
    for (const Assets::Asset_Id asset :
         {Assets::Asset_Id::scripts_level_scripts_boss_3_lua, Assets::Asset_Id::scripts_level_scripts_boss_4_lua,
          Assets::Asset_Id::scripts_level_scripts_boss_sheep_lua}) {
        SCOPED_TRACE(Get_Asset_Id_String(int32_t(asset)));
        Random_Generator random(5u);
        const std::unique_ptr<Level_Script> script =
            Load_Level_Script(nullptr, int32_t(asset), random, configuration.db.get());
        ASSERT_TRUE(script);
        EXPECT_EQ(Count_Ping_Waits(script->wave_sequence), 0);
    }
}

// Walks every level of every sequence in the configuration, not only the levels that ship a
// script.
TEST(Shipped_Level_Scripts, Levels_Name_Scripts_That_Load_And_Script_Goals_Have_One) {
    const Test_Configuration configuration;
    ASSERT_TRUE(configuration.db);
    std::set<std::string> carried;
    for (int32_t sequence = 0; sequence < CONFIG_TABLES[CONFIG_TABLE_Level_Sequence_Config].count; ++sequence) {
        const Level_Sequence_Config& config =
            *configuration.db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(sequence));
        for (size_t index = 0; index < config.levels.size(); ++index) {
            const Level_Config& level = config.levels[index];
            const std::string where = CONFIG_TABLES[CONFIG_TABLE_Level_Sequence_Config].entries[sequence].name +
                                      std::string(":") + std::to_string(index);
            SCOPED_TRACE(where);
            // A level whose goal is finishing its script must name a script, or that goal could
            // never be met.
            if (level.level_goal == Level_Goal::script_done) {
                EXPECT_NE(int32_t(level.level_script), -1);
            }
            // -1 marks a level with no script; such levels have nothing to load.
            if (int32_t(level.level_script) == -1) continue;
            Random_Generator random(3u);
            EXPECT_TRUE(Load_Level_Script(nullptr, int32_t(level.level_script), random, configuration.db.get()));
            // Records "sequence:index asset". The set comparison below then fails on a level
            // linked to a different script as well as on one that is extra or missing.
            carried.insert(where + " " + Get_Asset_Id_String(int32_t(level.level_script)));
        }
    }
    const std::set<std::string> expected = {
        "boss_3:0 scripts_level_scripts_boss_3_lua",
        "boss_4:0 scripts_level_scripts_boss_4_lua",
        "boss_sheep:0 scripts_level_scripts_boss_sheep_lua",
        "debug:8 scripts_level_scripts_debug_lua",
        "quest_master_2:0 scripts_level_scripts_master_quest_asteroids_lua",
        "weaponsmith_candy_gun:0 scripts_level_scripts_weaponsmith_candy_gun_lua",
        "weaponsmith_flamethrower:0 scripts_level_scripts_weaponsmith_flamethrower_lua",
        "weaponsmith_grenade:0 scripts_level_scripts_weaponsmith_grenade_lua",
        "weaponsmith_machine_gun:0 scripts_level_scripts_weaponsmith_machine_gun_lua",
        "weaponsmith_mines:0 scripts_level_scripts_weaponsmith_mines_lua",
        "weaponsmith_orbital:0 scripts_level_scripts_weaponsmith_orbital_lua",
        "weaponsmith_sheepinator:0 scripts_level_scripts_weaponsmith_sheepinator_lua",
        "weaponsmith_spirit_blast:0 scripts_level_scripts_weaponsmith_spirit_blast_lua",
        "weaponsmith_vortex:0 scripts_level_scripts_weaponsmith_vortex_lua",
    };
    EXPECT_EQ(carried, expected);
}

}  // namespace
