// HOLLOWMERE_TEST_LEVEL_DUMP: generates the listed levels as the level start
// would and logs what came out, so a run shows a level without playing it.
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/test_hooks.h"
#include "engine/core/log.h"
#include "game/levelgen/level_generation.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/level_id.h"
#include "game/sim/persistent_status.h"
#include "game/tweaks/tweaks_simulation.h"

#include <cstdlib>
#include <sstream>

namespace {

// One parsed entry of the dump list: the level to build and, when a third field was given, the
// seed to force. With has_seed false the generator chooses its seed as it normally would.
struct Dump_Request {
    Level_Id level;
    bool has_seed = false;
    int32_t seed = 0;
};

// Splits the entry at colons into two or three fields, "<sequence>:<index>[:<seed>]". The sequence
// is looked up by name, the index must be plain decimal digits and not negative, and the seed may
// be negative. On a bad field it returns false with the request possibly half filled, so the
// caller must throw it away.
bool Parse_Dump_Request(const std::string& text, Dump_Request& request) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    if (parts.size() < 2 || parts.size() > 3) return false;
    const int32_t sequence = Test_Hook_Sequence_From_Name(parts[0]);
    char* end = nullptr;
    const long index = strtol(parts[1].c_str(), &end, 10);
    // A nonzero *end means characters follow the digits, so "2x" fails. The empty check catches
    // "", where strtol reads nothing and end already points at the terminator.
    if (sequence < 0 || parts[1].empty() || *end || index < 0) return false;
    request.level.m_sequence_id = Level_Sequence_Config_Id(sequence);
    request.level.m_level_idx = int32_t(index);
    if (parts.size() == 3) {
        const long seed = strtol(parts[2].c_str(), &end, 10);
        if (parts[2].empty() || *end) return false;
        request.has_seed = true;
        request.seed = int32_t(seed);
    }
    return true;
}

void Dump_Level(Main_Game_Context& context, const Dump_Request& request) {
    Game_Results_Persistent_Status status;
    Game_Results_Persistent_Status::Init(status);
    // A chosen seed goes through the generator's own "same seed again" switch.
    const bool lock_before = level_generation__lock_to_prev_seed;
    const int32_t seed_before = Level_Seed;
    if (request.has_seed) {
        level_generation__lock_to_prev_seed = true;
        Level_Seed = request.seed;
    }
    // This is the same generation call the level start makes, fed a freshly initialised persistent
    // status, so no progress from a save affects the result.
    const std::shared_ptr<Generated_Level> level = context.Generate_Level(request.level, status);
    if (request.has_seed) {
        level_generation__lock_to_prev_seed = lock_before;
        Level_Seed = seed_before;
    }
    int32_t walls = 0, groups = 0;
    // A spawn counts as a wall when its type lies in the range from hard rock to hedge bolt. The
    // comparison relies on the wall types being numbered consecutively.
    for (const Spawn_Request& spawn : level->spawns)
        walls += spawn.type >= Entity_Type::et_wall_hard_rock && spawn.type <= Entity_Type::et_wall_hedge_bolt ? 1 : 0;
    for (const Level_Map_Instance& instance : level->map_instances) groups += instance.group_placements.count;
    Log_Message("Test hook: level dump %d:%d seed %d: %d x %d cells, %d spawns (%d walls), %d maps, %d enemy groups, "
                "%d named areas, script %s, generation_failed %d",
                int32_t(request.level.m_sequence_id), request.level.m_level_idx, level->seed, level->width,
                level->height, int32_t(level->spawns.size()), walls, int32_t(level->map_instances.size()), groups,
                level->named_areas.count, level->has_level_script ? "yes" : "no", int32_t(level->generation_failed));
    // One line a row: a 64-cell level would not fit one log line.
    std::stringstream picture(Level_Picture(*level));
    for (std::string row; std::getline(picture, row);) Log_Message("|%s|", row.c_str());
}

}  // namespace

// Reads a comma-separated list such as "<sequence>:3:1234,<sequence>:4" and dumps each valid entry
// in order, logging and skipping bad ones. It then asks the game to quit, even when every entry
// was bad. Without the variable it returns at once and the game carries on.
void Test_Hook_Level_Dump(Main_Game_Context& context) {
    const char* text = getenv("HOLLOWMERE_TEST_LEVEL_DUMP");
    if (!text) return;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        Dump_Request request;
        if (!Parse_Dump_Request(item, request)) {
            Log_Message("Test hook: HOLLOWMERE_TEST_LEVEL_DUMP entry '%s' is not <sequence>:<index>[:<seed>]; skipped.",
                        item.c_str());
            continue;
        }
        Dump_Level(context, request);
    }
    Main_Game::Request_Quit();
}
