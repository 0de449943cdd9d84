/*
 * Loads a level's Lua script into Level_Script records and checks them.
 * Register_Level_Script_Types describes the records and their enumerations to a Type_Registry.
 * Load_Level_Script runs common.lua, base.lua and the level's script in a fresh Lua environment
 * with the enumerations exported as CPP_ globals. It then calls generate_level_script under
 * protection through Call_Generate_Level_Script, which reads the returned table into a new
 * Level_Script. The result must pass Is_Valid_Wave: per-wave rules, distinct wave ids, and
 * per-wave spawn and unit totals counted from Read_Group_Unit_Counts. Attach_Level_Script stores
 * the outcome on the generated level and marks the level failed when the load gives null.
 */
#include "game/levelgen/level_script.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/field_types.h"
#include "game/assets/asset_manifest.h"
#include "game/levelgen/lua_pop_struct.h"
#include "game/levelgen/lua_script_environment.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"

extern "C" {
#include <lua.h>
}

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// Byte offset of a member as an int32_t, the form the field descriptors below take; it is
// undefined again after Register_Level_Script_Types.
#define HM_AT(T, member) int32_t(offsetof(T, member))

// Every level script asset path must start with this prefix; Is_Level_Script_Asset compares sizeof
// minus one characters, so the terminating zero takes no part.
constexpr const char LEVEL_SCRIPT_FOLDER[] = "scripts\\level_scripts\\";

// Field descriptors name their types by the djb2 hash of the registered name, so each string
// passed here must match a name given to Register_Record or Register_Enum_Rows exactly.
uint32_t Hash_Of(const char* type_name) { return Djb2_Hash(type_name); }

void Register_Enum_Rows(Type_Registry& registry, const char* type_name, const Enum_Value_Def* rows, int count) {
    Register_Enum_Table(registry, type_name, rows, count);
}

// ---- Checks

bool Is_Inside_Position_Limit(const glm::vec2& p) {
    // With a limit of 100, the point (100, -100) passes and (100.5, 0) fails; the FLT_MAX marker
    // of an unset corner fails as well.
    const float limit = float(LEVEL_SCRIPT_POSITION_LIMIT);
    // Written so that a NaN fails.
    return p.x >= -limit && p.x <= limit && p.y >= -limit && p.y <= limit;
}

bool Is_Valid_Wait(const Wait_Params& wait) {
    // Each wait type checks only the field it uses, and the others may keep their -1 markers; a
    // wait_type left at its marker value 5 matches no case and reaches the unknown-type refusal.
    switch (wait.wait_type) {
    case Wait_Params::wait_type_time:
        // The negated comparison refuses NaN as well as negative times; a time of 0 is allowed.
        if (!(wait.time >= 0.0f)) {
            Log_Message("Is_Valid_Wave: Time wait has invalid time. %f", double(wait.time));
            return false;
        }
        return true;
    case Wait_Params::wait_type_dead_fraction:
        // The range is inclusive: 0 and 1 pass, while the -1 marker and NaN fail.
        if (!(wait.dead_fraction >= 0.0f && wait.dead_fraction <= 1.0f)) {
            Log_Message("Is_Valid_Wave: Dead wait has invalid fraction (%f).", double(wait.dead_fraction));
            return false;
        }
        return true;
    case Wait_Params::wait_type_alive_more_than_count:
        // The -1 marker fails here; a count of 0 is allowed.
        if (wait.count < 0) {
            Log_Message("Is_Valid_Wave: Alive wait has invalid count (%d).", int(wait.count));
            return false;
        }
        return true;
    case Wait_Params::wait_type_dead_all:
    case Wait_Params::wait_type_event_ping:
        return true;
    }
    Log_Message("Is_Valid_Wave: Unknown wait type.");
    return false;
}

bool Is_Valid_Spawn(const Spawn_Single& spawn) {
    // The default group id of -2 is refused here, so a spawn that names no group cannot pass.
    if (!Is_Valid_Group_Spawn_Config_Id(spawn.spawn_group_id)) {
        Log_Message("Is_Valid_Wave: Invalid group type for spawn.");
        return false;
    }
    // Both corners whole inside the limits: a corner the script left out keeps
    // its marker (the largest float) and fails here, whichever corner it is.
    if (!Is_Inside_Position_Limit(spawn.pos_min) || !Is_Inside_Position_Limit(spawn.pos_max)) {
        Log_Message("Is_Valid_Wave: Strange spawn positions");
        return false;
    }
    // The cast to unsigned turns a negative value into a large one, so this single comparison
    // refuses negatives as well as the marker value 3.
    if (uint32_t(spawn.pos_type) > uint32_t(Spawn_Single::pos_type_player_relative)) {
        Log_Message("Is_Valid_Wave: Spawn position type enum not specified");
        return false;
    }
    return true;
}

// Marks every wave id of the tree; false at the first id already marked.
bool Mark_Wave_Ids(const Wave_Data& wave, uint32_t (&seen)[(LEVEL_SCRIPT_MAX_WAVE_ID + 1) / 32]) {
    // Needs an id already held to 0..1023 by Is_Valid_Wave, so id >> 5 picks one of 32 words: for
    // example, id 37 is bit 5 of word 1.
    const uint32_t id = uint32_t(wave.wave_id), bit = 1u << (id & 31u);
    if (seen[id >> 5] & bit) {
        Log_Message("Is_Valid_Wave: wave id %d is given to more than one wave; each wave needs its own.",
                    int(wave.wave_id));
        return false;
    }
    seen[id >> 5] |= bit;
    // Descendants share the mask with every top-level wave, so an id repeated anywhere in the
    // script is caught.
    for (const Wave_Data& child : wave.child_waves)
        if (!Mark_Wave_Ids(child, seen)) return false;
    return true;
}

// The 64-bit sums let a large tree exceed LEVEL_SCRIPT_MAX_TOTAL without wrapping before the
// comparison is made.
struct Wave_Totals {
    int64_t spawns = 0;
    int64_t units = 0;
};

void Add_Totals(const Wave_Data& wave, const Group_Unit_Counts& units, Wave_Totals& totals) {
    for (const Spawn_Single& spawn : wave.spawn.spawns) {
        ++totals.spawns;
        // The index relies on every group id having passed Is_Valid_Spawn, which the list check
        // runs before it adds any totals.
        totals.units += units.units[int(spawn.spawn_group_id)];
    }
    // Children add into the same totals, so the count for a top-level wave covers its whole tree.
    for (const Wave_Data& child : wave.child_waves) Add_Totals(child, units, totals);
}

// ---- Loading

bool Is_Level_Script_Asset(int32_t asset) {
    // An asset with no id string is refused before its path is asked for.
    const char* id = Get_Asset_Id_String(asset);
    const char* path = id ? Get_Asset_Path(asset) : nullptr;
    if (!path || strncmp(path, LEVEL_SCRIPT_FOLDER, sizeof(LEVEL_SCRIPT_FOLDER) - 1) != 0) return false;
    const size_t length = strlen(path);
    // Compares the last four characters of the path with the extension.
    return length > 4 && strcmp(path + length - 4, ".lua") == 0;
}

// On true, the field's table is left on the stack; on false, nothing is left. Callers therefore
// pop only after a true result. The raw read ignores metatables.
bool Raw_Field_Is_Table(lua_State* L, int table, const char* key) {
    lua_pushstring(L, key);
    if (lua_rawget(L, table) == LUA_TTABLE) return true;
    lua_pop(L, 1);
    return false;
}

// A wave asking for more waits than a wave holds, found before the reader
// refuses the list, so the message can name the wave. Walks raw tables only;
// anything of the wrong shape is left for the reader to refuse.
bool Find_Overfull_Waits(lua_State* L, int list, int depth) {
    // Past LUA_POP_STRUCT_MAX_DEPTH, the walk stops without a finding and leaves deeper trees to
    // the reader.
    if (depth > LUA_POP_STRUCT_MAX_DEPTH) return false;
    // Each level of the walk pushes only a few values before it recurses (the wave, wait, waits,
    // wave_id and the child list).
    lua_checkstack(L, 8);
    // The raw length of the list bounds the walk; elements that are not tables are skipped.
    const lua_Integer n = lua_Integer(lua_rawlen(L, list));
    for (lua_Integer i = 1; i <= n; ++i) {
        if (lua_rawgeti(L, list, i) != LUA_TTABLE) {
            lua_pop(L, 1);
            continue;
        }
        // This is the stack index of the wave; each path out of the iteration restores the stack
        // to just below it with lua_settop(L, wave - 1).
        const int wave = lua_gettop(L);
        if (Raw_Field_Is_Table(L, wave, "wait")) {
            if (Raw_Field_Is_Table(L, lua_gettop(L), "waits")) {
                const lua_Integer count = lua_Integer(lua_rawlen(L, -1));
                if (count > LEVEL_SCRIPT_MAX_WAITS) {
                    lua_pushliteral(L, "wave_id");
                    lua_rawget(L, wave);
                    int is_integer = 0;
                    // A wave_id that is missing or not an integer is logged as -1.
                    const lua_Integer id = lua_tointegerx(L, -1, &is_integer);
                    Log_Message("Load_Level_Script: wave %d waits for %d conditions; a wave waits for at most %d.",
                                is_integer ? int(id) : -1, int(std::min<lua_Integer>(count, INT32_MAX)),
                                int(LEVEL_SCRIPT_MAX_WAITS));
                    lua_settop(L, wave - 1);
                    return true;
                }
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
        // The child list stays on the stack during the recursion; the settop calls below remove it
        // along with the wave.
        if (Raw_Field_Is_Table(L, wave, "child_waves") && Find_Overfull_Waits(L, lua_gettop(L), depth + 2)) {
            lua_settop(L, wave - 1);
            return true;
        }
        lua_settop(L, wave - 1);
    }
    return false;
}

// CALL_NOT_RUN remains only if the body never runs; CALL_FAILED and CALL_NO_RESULT are logged
// inside the body; CALL_REFUSED covers a non-table result, an overfull wait list and a reader
// refusal; CALL_READ is set only when Lua_Read_Struct succeeds.
enum Call_Outcome { CALL_NOT_RUN, CALL_FAILED, CALL_NO_RESULT, CALL_REFUSED, CALL_READ };

// Reached through the first stack argument of the protected function: the type descriptor to read
// with, the record to fill, and the outcome written back for Load_Level_Script.
struct Script_Call {
    const Type_Descriptor* type;
    Level_Script* result;
    Call_Outcome outcome;
};

// Steps 4 to 7 of the load, under protection: the call, the result's shape,
// the reading.
int Call_Generate_Level_Script(lua_State* L) {
    Script_Call& call = *static_cast<Script_Call*>(lua_touserdata(L, 1));
    // A raw read: the strict globals of common.lua would raise on a missing one,
    // and a missing entry point is a call error like any other.
    lua_pushglobaltable(L);
    lua_pushliteral(L, "generate_level_script");
    lua_rawget(L, -2);
    // The call takes no arguments and returns one result. A missing global fails here as a call of
    // nil, and an error object that is not a string is logged with a placeholder.
    if (lua_pcall(L, 0, 1, 0) != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        Log_Message("Load_Level_Script: Call error: %s", message ? message : "(error object is not a string)");
        lua_pop(L, 1);
        call.outcome = CALL_FAILED;
        return 0;
    }
    // A nil result is kept apart from other wrong results, so Load_Level_Script returns without
    // its invalid-data message.
    if (lua_isnil(L, -1)) {
        Log_Message("Load_Level_Script: no result from script");
        call.outcome = CALL_NO_RESULT;
        return 0;
    }
    Log_Message("Load_Level_Script: Reading level script");
    const int result = lua_gettop(L);
    // The outcome is set to refused before any check, so every early return below keeps that
    // outcome.
    call.outcome = CALL_REFUSED;
    if (lua_type(L, result) != LUA_TTABLE) {
        Log_Message("Load_Level_Script: the script's result is a %s, not a table.", lua_typename(L, lua_type(L, result)));
        return 0;
    }
    // Waits are checked before the reader runs, so the message can name the wave; when the check
    // finds one, the outcome stays CALL_REFUSED.
    if (Raw_Field_Is_Table(L, result, "wave_sequence") && Find_Overfull_Waits(L, lua_gettop(L), 1)) return 0;
    // Drops the wave_sequence table, if it was pushed, so that the result is back on top.
    lua_settop(L, result);
    if (Lua_Read_Struct(L, result, call.type, call.result)) call.outcome = CALL_READ;
    // Pops the result table, whatever the outcome of the reading.
    lua_pop(L, 1);
    return 0;
}

}  // namespace

// With no configuration, each of the 66 groups counts 32 units. A configured count of 40000
// becomes 32767 and a negative one becomes 0, so every count fits an int16_t.
Group_Unit_Counts Read_Group_Unit_Counts(const Tweak_DB* configuration) {
    Group_Unit_Counts counts;
    for (int32_t id = 0; id < LEVEL_SCRIPT_GROUP_COUNT; ++id) {
        int32_t units = LEVEL_SCRIPT_MAX_GROUP_UNITS;
        if (configuration) units = configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(id))->unit_count;
        counts.units[id] = int16_t(std::clamp<int32_t>(units, 0, LEVEL_SCRIPT_MAX_TOTAL));
    }
    return counts;
}

// Order matters because fields name their types by hash: each enumeration comes before its record,
// and Spawn_Single comes before Spawn_Data, Wait_Params before Wait_Data, and all of them before
// Wave_Data and Level_Script.
void Register_Level_Script_Types(Type_Registry& registry) {
    Register_Engine_Data_Types(registry);
    Register_Script_Group_Spawn_Config_Id(registry);

    {
        using E = Spawn_Single;
        static const Enum_Value_Def rows[] = {{"pos_type_positioned", E::pos_type_positioned},
                                              {"pos_type_random_free_tile", E::pos_type_random_free_tile},
                                              {"pos_type_player_relative", E::pos_type_player_relative}};
        Register_Enum_Rows(registry, "Spawn_Single::Positioning_Type", rows, 3);
        // A record made with its defaults supplies each field's default value, so any field a
        // script omits keeps a marker that Is_Valid_Spawn refuses.
        const Spawn_Single defaults;
        const Field_Descriptor fields[] = {
            Field_With_Default(Field_Descriptor::Init("spawn_group_id", HM_AT(E, spawn_group_id),
                                                      Hash_Of("Group_Spawn_Config_Id")),
                               int32_t(defaults.spawn_group_id)),
            Field_With_Default(Field_Descriptor::Init("pos_type", HM_AT(E, pos_type),
                                                      Hash_Of("Spawn_Single::Positioning_Type")),
                               int32_t(defaults.pos_type)),
            Field_With_Default(Field_Descriptor::Init_Vec2("pos_min", HM_AT(E, pos_min)), defaults.pos_min),
            Field_With_Default(Field_Descriptor::Init_Vec2("pos_max", HM_AT(E, pos_max)), defaults.pos_max),
        };
        Register_Record<E>(registry, "Spawn_Single", fields);
    }
    {
        // Without a time_interval given, the interval is 0, which sends all spawns at once.
        const Field_Descriptor fields[] = {
            Vector_Field<Spawn_Single>("spawns", HM_AT(Spawn_Data, spawns), "Spawn_Single"),
            Field_With_Default(Field_Descriptor::Init_Float("time_interval", HM_AT(Spawn_Data, time_interval)), 0.0f),
        };
        Register_Record<Spawn_Data>(registry, "Spawn_Data", fields);
    }
    {
        using E = Wait_Params;
        static const Enum_Value_Def rows[] = {{"wait_type_time", E::wait_type_time},
                                              {"wait_type_dead_all", E::wait_type_dead_all},
                                              {"wait_type_dead_fraction", E::wait_type_dead_fraction},
                                              {"wait_type_alive_more_than_count", E::wait_type_alive_more_than_count},
                                              {"wait_type_event_ping", E::wait_type_event_ping}};
        Register_Enum_Rows(registry, "Wait_Params::Wait_Type", rows, 5);
        // These defaults are the markers that Is_Valid_Wait refuses for the field a wait type
        // uses.
        const Wait_Params defaults;
        const Field_Descriptor fields[] = {
            Field_With_Default(Field_Descriptor::Init("wait_type", HM_AT(E, wait_type), Hash_Of("Wait_Params::Wait_Type")),
                               int32_t(defaults.wait_type)),
            Field_With_Default(Field_Descriptor::Init_Float("time", HM_AT(E, time)), defaults.time),
            Field_With_Default(Field_Descriptor::Init_Float("dead_fraction", HM_AT(E, dead_fraction)),
                               defaults.dead_fraction),
            Field_With_Default(Field_Descriptor::Init_Int("count", HM_AT(E, count)), defaults.count),
            Field_With_Default(Field_Descriptor::Init_Int("ping_id", HM_AT(E, ping_id)), defaults.ping_id),
        };
        Register_Record<E>(registry, "Wait_Params", fields);
    }
    {
        using E = Wait_Data;
        static const Enum_Value_Def rows[] = {{"wait_combiner_all", E::wait_combiner_all},
                                              {"wait_combiner_one", E::wait_combiner_one}};
        Register_Enum_Rows(registry, "Wait_Data::Wait_Combiner", rows, 2);
        // The waits are read into a fixed array of LEVEL_SCRIPT_MAX_WAITS entries, which is why
        // Find_Overfull_Waits reports longer lists first; the combiner defaults to requiring every
        // wait.
        const Field_Descriptor fields[] = {
            Field_With_Adaptor(Field_Descriptor::Init("waits", HM_AT(E, waits), Hash_Of("Wait_Params")),
                               std::make_shared<Fixed_Array_Adaptor<Wait_Params, LEVEL_SCRIPT_MAX_WAITS>>()),
            Field_With_Default(Field_Descriptor::Init("wait_combiner", HM_AT(E, wait_combiner),
                                                      Hash_Of("Wait_Data::Wait_Combiner")),
                               int32_t(E::wait_combiner_all)),
        };
        Register_Record<E>(registry, "Wait_Data", fields);
    }
    {
        using E = Wave_Data;
        static const Enum_Value_Def rows[] = {{"type_sequential", E::type_sequential},
                                              {"type_parallel", E::type_parallel}};
        Register_Enum_Rows(registry, "Wave_Data::Wave_Type", rows, 2);
        // The record registers before its fields are added, so child_waves finds it.
        const Field_Descriptor fields[] = {
            Field_With_Default(Field_Descriptor::Init_Int("wave_id", HM_AT(E, wave_id)), int32_t(-1)),
            Field_With_Default(Field_Descriptor::Init("wave_type", HM_AT(E, wave_type), Hash_Of("Wave_Data::Wave_Type")),
                               int32_t(E::type_sequential)),
            Field_Descriptor::Init("spawn", HM_AT(E, spawn), Hash_Of("Spawn_Data")),
            Field_Descriptor::Init("wait", HM_AT(E, wait), Hash_Of("Wait_Data")),
            Vector_Field<Wave_Data>("child_waves", HM_AT(E, child_waves), "Wave_Data"),
        };
        Register_Record<E>(registry, "Wave_Data", fields);
    }
    {
        // The top-level record holds only the ordered list of waves, read from the script's
        // wave_sequence field.
        const Field_Descriptor fields[] = {
            Vector_Field<Wave_Data>("wave_sequence", HM_AT(Level_Script, wave_sequence), "Wave_Data"),
        };
        Register_Record<Level_Script>(registry, "Level_Script", fields);
    }
}

#undef HM_AT

bool Is_Valid_Wave(const Wave_Data& wave) {
    // Holds the id to 0..1023, so that it can index the 1024-bit mask used by the list check.
    if (wave.wave_id < 0 || wave.wave_id > LEVEL_SCRIPT_MAX_WAVE_ID) {
        Log_Message("Is_Valid_Wave: invalid wave id (%d)", int(wave.wave_id));
        return false;
    }
    for (const Wait_Params& wait : wave.wait.waits)
        if (!Is_Valid_Wait(wait)) return false;
    const Spawn_Data& spawn = wave.spawn;
    // A wave with spawns may have neither children nor waits; waves without spawns are free to
    // have both.
    if (!spawn.spawns.empty()) {
        if (!wave.child_waves.empty()) {
            Log_Message("Is_Valid_Wave: Spawn wave should have no child waves.");
            return false;
        }
        if (wave.wait.waits.count > 0) {
            Log_Message("Is_Valid_Wave: Wave has wait and spawns, should not be so, I think, might be useful at "
                        "some point...");
            return false;
        }
    }
    for (const Spawn_Single& single : spawn.spawns)
        if (!Is_Valid_Spawn(single)) return false;
    // A NaN interval would never let the second spawn go, an infinite one only
    // the first: the wave, and the level with it, would never end.
    if (!spawn.spawns.empty() && !(spawn.time_interval >= 0.0f && std::isfinite(spawn.time_interval))) {
        Log_Message("Is_Valid_Wave: wave %d sends its spawns %f seconds apart; the interval must be a number of 0 "
                    "or more.",
                    int(wave.wave_id), double(spawn.time_interval));
        return false;
    }
    // Children are checked recursively, and the first failure anywhere ends the check.
    for (const Wave_Data& child : wave.child_waves)
        if (!Is_Valid_Wave(child)) return false;
    return true;
}

bool Is_Valid_Wave(const std::vector<Wave_Data>& waves, const Group_Unit_Counts* units) {
    // An empty list is refused without a log line.
    if (waves.empty()) return false;
    for (const Wave_Data& wave : waves)
        if (!Is_Valid_Wave(wave)) return false;
    // Waves keep their counters by id: two waves of one id would share them.
    uint32_t seen[(LEVEL_SCRIPT_MAX_WAVE_ID + 1) / 32] = {};
    for (const Wave_Data& wave : waves)
        if (!Mark_Wave_Ids(wave, seen)) return false;
    // A null `units` counts every group at 32 units.
    const Group_Unit_Counts counts = units ? *units : Read_Group_Unit_Counts(nullptr);
    for (const Wave_Data& wave : waves) {
        Wave_Totals totals;
        Add_Totals(wave, counts, totals);
        // For example, 1100 spawns of a 32-unit group total 35200 units, over 32767, so the wave
        // is refused.
        if (totals.spawns > LEVEL_SCRIPT_MAX_TOTAL || totals.units > LEVEL_SCRIPT_MAX_TOTAL) {
            Log_Message("Is_Valid_Wave: wave %d sends %lld spawns of %lld units in all; a wave sends at most %d of "
                        "each.",
                        int(wave.wave_id), static_cast<long long>(totals.spawns),
                        static_cast<long long>(totals.units), int(LEVEL_SCRIPT_MAX_TOTAL));
            return false;
        }
    }
    return true;
}

std::unique_ptr<Level_Script> Load_Level_Script(const Resource_Bundle* script_source, int32_t script_asset,
                                                Random_Generator& random, const Tweak_DB* configuration) {
    Log_Message("Load_Level_Script: Begin.");
    if (!Is_Level_Script_Asset(script_asset)) {
        const char* id = Get_Asset_Id_String(script_asset);
        Log_Message("Load_Level_Script: asset %d (%s) is no script of %s; the level has no level script.",
                    int(script_asset), id ? id : "no asset", LEVEL_SCRIPT_FOLDER);
        return nullptr;
    }
    // Both live to the end of this call, whichever way it returns.
    Lua_Script_Environment environment(script_source, random);
    Type_Registry registry;
    Register_Level_Script_Types(registry);
    lua_State* L = environment.Get_State();
    // The enumerations are exported before any script runs, so scripts can use the CPP_ globals
    // while loading.
    if (!environment.Is_Ready() || !Lua_Export_Enums(L, "CPP_", registry)) return nullptr;
    // common.lua runs first, then base.lua, then the level's script; a failure at any step returns
    // null.
    if (!environment.Run_Script(Assets::scripts_common_lua) ||
        !environment.Run_Script(Assets::scripts_level_scripts_base_lua) || !environment.Run_Script(script_asset))
        return nullptr;

    auto script = std::make_unique<Level_Script>();
    // The Level_Script descriptor is found by the hash of its registered name; the outcome starts
    // as not run.
    Script_Call call{registry.Find_Type(Djb2_Hash("Level_Script")), script.get(), CALL_NOT_RUN};
    // False means the protected call itself raised an error.
    if (!Lua_Protected_Call(L, Call_Generate_Level_Script, &call, "Load_Level_Script")) return nullptr;
    // Both of these outcomes were already logged inside the call.
    if (call.outcome == CALL_FAILED || call.outcome == CALL_NO_RESULT) return nullptr;
    const Group_Unit_Counts units = Read_Group_Unit_Counts(configuration);
    // A refused read and a failed check each produce the same single message.
    if (call.outcome != CALL_READ || !Is_Valid_Wave(script->wave_sequence, &units)) {
        Log_Message("Load_Level_Script: invalid result data");
        return nullptr;
    }
    Log_Message("Load_Level_Script: End.");
    return script;
}

void Attach_Level_Script(Generated_Level& level, const Resource_Bundle* script_source, int32_t script_asset,
                         Random_Generator& random, const Tweak_DB* configuration) {
    // Clears any earlier script and both flags first, so that a level attached again keeps nothing
    // from before.
    level.level_script.reset();
    level.has_level_script = false;
    level.level_script_failed = false;
    // A negative asset means the level has no script, which is not counted as a failure.
    if (script_asset < 0) return;
    std::unique_ptr<Level_Script> script = Load_Level_Script(script_source, script_asset, random, configuration);
    if (script) {
        level.level_script = std::move(script);
        level.has_level_script = true;
        return;
    }
    level.level_script_failed = true;
    Log_Message("Attach_Level_Script: level %d:%d plays without its script; a goal of finishing the script counts as "
                "reached.",
                int(level.level.m_sequence_id), int(level.level.m_level_idx));
}
