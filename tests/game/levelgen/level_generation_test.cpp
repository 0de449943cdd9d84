// The whole generation of a level from the game's own data: the seed rule,
// each generator's levels over many seeds (the same level twice in one
// process, and as pinned from another run), what every level must satisfy
// (gentle ground, spawns inside and off the walls, enemies the hero can walk
// to), the fallbacks for bad input, and the steps' order in the spawn list.
#include <gtest/gtest.h>

#include "engine/graphics/image.h"
#include "game/levelgen/level_generation.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/terrain_tile_set_handler.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/level_id.h"
#include "game/schema/tweak_db.h"
#include "game/sim/persistent_status.h"
#include "game/tweaks/tweaks_simulation.h"
#include "level_checks.h"
#include "level_script_support.h"
#include "support/log_capture.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

namespace {

// Everything generation needs, built once and kept together: the test configuration's database, a
// tile set built from the default terrain file, the tile meta image, the inputs that point into
// these, and a persistent status for the generator to read. Inputs holds raw pointers into the
// members above it, so the world must outlive every call that uses them.
struct Generation_World {
    Test_Configuration configuration;
    std::unique_ptr<Terrain_Tile_Set> tiles;
    std::unique_ptr<Image> meta;
    Level_Generation_Inputs inputs;
    Game_Results_Persistent_Status status;

    Generation_World() {
        // The map template table is filled first. Single-map levels look their templates up by
        // name in it, and the meta level test compares level widths against its rows.
        Prepare_All_Level_Meta_Data(nullptr);
        Json::Value root;
        std::istringstream(Read_Source_File("data/terrain/tiles_default.terrain.json")) >> root;
        // Build returns a raw pointer, which the unique_ptr then owns.
        tiles.reset(Terrain_Tile_Set_Handler::Build(root));
        // The build writes the generated tile art beside its programs; read it from
        // there, so a run from any working folder makes the same levels.
        meta = Image::From_File(HM_BUILD_DIR_PATH "/gfx/tiles/tiles_default_meta.png");
        inputs.db = configuration.db.get();
        inputs.tile_set = tiles.get();
        // An image of zero width counts as not loaded. Generation then gets no meta image rather
        // than an empty one, and the pinned hashes test refuses to run without it.
        inputs.tile_meta_image = meta->Get_Size().x > 0 ? meta.get() : nullptr;
        // The status is initialised before any generation reads it; the destructor clears its
        // lists again.
        Game_Results_Persistent_Status::Init(status);
    }
    ~Generation_World() { Game_Results_Persistent_Status::Clear_Lists(status); }

    // Returns a mutable reference into the shared database, so an edit here stays for every later
    // generation in the process. An index past the sequence's levels throws through at().
    Level_Config& Config(const Level_Id& id) {
        return configuration.db->Get_Level_Sequence_Config(id.m_sequence_id)->levels.at(size_t(id.m_level_idx));
    }
    // The seed is written into the config and left there. Tests that care keep the old static_seed
    // and put it back themselves.
    std::shared_ptr<Generated_Level> Generate(const Level_Id& id, int32_t seed) {
        Config(id).static_seed = seed;
        return Level_Config_Util::Generate_Level(inputs, id, status);
    }
};

// A function-local static: the costly setup runs on the first test that asks for it, and every
// later test in the process reuses it, config edits included.
Generation_World& World() {
    static Generation_World world;
    return world;
}

// Builds the id of a level in the debug sequence. The tests here use it for several indices, up to
// 99 for a level past the end.
Level_Id Debug_Level(int32_t index) { return Level_Id{Level_Sequence_Config_Id::debug, index}; }

// Everything a level hands the game: size, seed, heights, tile stacks, spawns
// with their payloads, named areas, enemy group places and the failure flag.
uint64_t Level_Hash(const Generated_Level& level) {
    // Fields go in one at a time rather than as whole structs, so padding bytes never enter the
    // hash. The lists are hashed in their order, so the same spawns in another order give another
    // hash.
    Fnv_Hash hash;
    hash.Add(level.width);
    hash.Add(level.height);
    hash.Add(level.seed);
    hash.Add(level.generation_failed);
    hash.Bytes(level.corner_heights.Data(), level.corner_heights.cells.size());
    // Only the first count entries of each stack are hashed; the unused rest of its tiles array
    // takes no part.
    for (const Tile_Stack& stack : level.tile_stacks.cells) {
        hash.Add(stack.count);
        hash.Bytes(stack.tiles, sizeof(uint16_t) * size_t(stack.count));
    }
    for (const Spawn_Request& spawn : level.spawns) {
        hash.Add(spawn.type);
        hash.Add(spawn.position.x);
        hash.Add(spawn.position.y);
        hash.Add(spawn.position.z);
        // The payload goes in whole, all sizeof(payload) bytes of it.
        hash.Bytes(spawn.payload, sizeof(spawn.payload));
    }
    for (const Named_Area_Entry& area : level.named_areas) {
        hash.Add(area.name_hash);
        hash.Add(area.area.min.x);
        hash.Add(area.area.min.y);
        hash.Add(area.area.max.x);
        hash.Add(area.area.max.y);
    }
    for (const Level_Map_Instance& instance : level.map_instances) {
        hash.Add(instance.command_index);
        for (const Enemy_Group_Placement& place : instance.group_placements) {
            hash.Add(place.x);
            hash.Add(place.y);
            hash.Add(place.army);
            hash.Add(place.group);
        }
    }
    return hash.value;
}

// Relies on the entity types of walls lying in one range of the enum, from hard rock to hedge
// bolt.
bool Is_Wall(int32_t kind) { return kind >= Entity_Type::et_wall_hard_rock && kind <= Entity_Type::et_wall_hedge_bolt; }
// Where a wall blocks its cell, the callers leave these two gate types out.
bool Is_Gate(int32_t kind) { return kind == Entity_Type::et_wall_gate || kind == Entity_Type::et_wall_castle_gate; }

// What a level must satisfy whatever its seed; empty when it does.
std::string Level_Problems(const Generated_Level& level) {
    std::ostringstream problems;
    // Steepest_Step compares each corner with its right and lower neighbours. A difference of 2
    // anywhere, such as a 3 beside a 1, is reported.
    if (Steepest_Step(level.corner_heights) > 1) problems << "neighbouring corners more than one level apart; ";
    // Walls block their cell; gates open.
    Cell_Grid<uint8_t> walkable(level.width, level.height, 1);
    // The two bits of k pick a cell's four corners: (x, y), (x+1, y), (x, y+1) and (x+1, y+1). A
    // single corner below 0 makes the cell unwalkable. The corner grid is read up to x = width and
    // y = height.
    for (int32_t y = 0; y < level.height; ++y)
        for (int32_t x = 0; x < level.width; ++x)
            for (int32_t k = 0; k < 4; ++k)
                if (level.corner_heights.At(x + (k & 1), y + (k >> 1)) < 0) walkable.At(x, y) = 0;
    // Spawns outside the level are reported and left out of the grid. A wall that is not a gate
    // blocks the cell its position truncates to, so a wall at (3.5, 7.9) blocks cell (3, 7).
    for (const Spawn_Request& spawn : level.spawns) {
        const glm::vec3& p = spawn.position;
        if (!(p.x >= 0.0f && p.y >= 0.0f && p.x < float(level.width) && p.y < float(level.height))) {
            problems << "spawn " << spawn.type << " outside at " << p.x << "," << p.y << "; ";
            continue;
        }
        if (Is_Wall(spawn.type) && !Is_Gate(spawn.type)) walkable.At(int32_t(p.x), int32_t(p.y)) = 0;
    }
    // Each non-wall spawn inside the level is compared with every wall spawn, gates included, and
    // sharing a truncated cell with one is a problem. The cost is the product of the two counts.
    for (const Spawn_Request& spawn : level.spawns) {
        if (Is_Wall(spawn.type)) continue;
        const glm::vec3& p = spawn.position;
        if (p.x >= 0.0f && p.y >= 0.0f && p.x < float(level.width) && p.y < float(level.height) &&
            !Is_Wall(spawn.type)) {
            for (const Spawn_Request& wall : level.spawns)
                if (Is_Wall(wall.type) && int32_t(wall.position.x) == int32_t(p.x) &&
                    int32_t(wall.position.y) == int32_t(p.y))
                    problems << "spawn " << spawn.type << " on a wall at " << p.x << "," << p.y << "; ";
        }
    }
    glm::vec2 start;
    // Without the Player Spawn area the reach checks have no start, so the problems found so far
    // are returned with this one added.
    if (!level.Get_Named_Area_Center("Player Spawn", &start)) return problems.str() + "no Player Spawn; ";
    // The area's centre is truncated to a cell, and the flood over the walkable grid starts there.
    const Cell_Grid<uint8_t> reached = Reached_From(walkable, glm::ivec2(start));
    // A placement outside the grid, or on a cell the flood never reached, fails this strict check.
    for (const Level_Map_Instance& instance : level.map_instances)
        for (const Enemy_Group_Placement& place : instance.group_placements)
            if (!reached.Inside(int32_t(place.x), int32_t(place.y)) || !reached.At(int32_t(place.x), int32_t(place.y)))
                problems << "enemy group at " << place.x << "," << place.y << " cannot be reached; ";

    // The scenery no blow breaks does not shut a group off either. In play the
    // hero wades water with one wet corner; a group is reached when the hero
    // gets beside its cell (a rock may stand on it).
    static const int32_t UNBREAKABLE[] = {
        Entity_Type::et_rock,          Entity_Type::et_rock_skull,           Entity_Type::et_rock_square,
        Entity_Type::et_graveyard_statue, Entity_Type::et_skellington_statue, Entity_Type::et_column_simple,
        Entity_Type::et_column_large,  Entity_Type::et_garden_column_simple, Entity_Type::et_light_column_blue,
        Entity_Type::et_light_column_yellow};
    // A second, more lenient grid. A cell stays open with at most one wet corner: corners 0, -1,
    // 0, 0 leave it open, while two negatives shut it. Walls that are not gates, and the scenery
    // listed above, shut their cell.
    Cell_Grid<uint8_t> playable(level.width, level.height, 1);
    for (int32_t y = 0; y < level.height; ++y)
        for (int32_t x = 0; x < level.width; ++x) {
            int32_t wet = 0;
            for (int32_t k = 0; k < 4; ++k) wet += level.corner_heights.At(x + (k & 1), y + (k >> 1)) < 0;
            if (wet > 1) playable.At(x, y) = 0;
        }
    for (const Spawn_Request& spawn : level.spawns) {
        const glm::ivec2 c(int32_t(spawn.position.x), int32_t(spawn.position.y));
        // Spawns outside the grid are skipped here without a report, because the first pass
        // already reported them.
        if (!playable.Inside(c.x, c.y)) continue;
        if ((Is_Wall(spawn.type) && !Is_Gate(spawn.type)) ||
            std::find(std::begin(UNBREAKABLE), std::end(UNBREAKABLE), spawn.type) != std::end(UNBREAKABLE))
            playable.At(c.x, c.y) = 0;
    }
    const Cell_Grid<uint8_t> played = Reached_From(playable, glm::ivec2(start));
    // A group counts as reached when its own cell, or one of its four side neighbours, was
    // flooded. A rock standing on the group's cell therefore does not shut the group off.
    const auto beside = [&](glm::ivec2 c) {
        for (const glm::ivec2 d : {glm::ivec2(0, 0), glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)})
            if (played.Inside(c.x + d.x, c.y + d.y) && played.At(c.x + d.x, c.y + d.y)) return true;
        return false;
    };
    for (const Level_Map_Instance& instance : level.map_instances)
        for (const Enemy_Group_Placement& place : instance.group_placements)
            if (!beside({int32_t(place.x), int32_t(place.y)}))
                problems << "enemy group at " << place.x << "," << place.y << " shut off by scenery; ";
    // The result is empty when neither the strict check nor the lenient check found anything.
    return problems.str();
}

}  // namespace

// Each debug generator kind is run seed by seed, twice per seed. The two hashes must match, and
// the level must not be marked failed, must hold no scratch and must pass Level_Problems.
// with_groups counts map instances that placed any group across all the kind's seeds, so every
// kind must place groups at least once.
TEST(Level_Generation, Each_Kind_Gives_One_Level_Per_Seed_That_Keeps_The_Rules) {
    // level is the index in the debug sequence; seeds is how many seeds are tried, counting from
    // 1.
    struct Kind {
        int32_t level;
        int32_t seeds;
    };
    // The tutorial map, the 3 x 3 maze and the four-room dungeon over many
    // seeds; the 5 x 5 maze and the 63 x 63 dungeon over a few.
    const Kind KINDS[] = {{2, 200}, {4, 200}, {5, 200}, {6, 20}, {7, 20}};
    Generation_World& world = World();
    for (const Kind& kind : KINDS) {
        int32_t with_groups = 0;
        for (int32_t seed = 1; seed <= kind.seeds; ++seed) {
            SCOPED_TRACE(testing::Message() << "debug:" << kind.level << " seed " << seed);
            const std::shared_ptr<Generated_Level> first = world.Generate(Debug_Level(kind.level), seed);
            const std::shared_ptr<Generated_Level> second = world.Generate(Debug_Level(kind.level), seed);
            // An ASSERT, so a kind that is not deterministic stops the test at its first bad seed
            // instead of reporting every later one.
            ASSERT_EQ(Level_Hash(*first), Level_Hash(*second));
            EXPECT_EQ(first->generation_failed, 0);
            EXPECT_EQ(first->scratch, nullptr);
            EXPECT_EQ(Level_Problems(*first), "");
            for (const Level_Map_Instance& instance : first->map_instances) {
                with_groups += instance.group_placements.count > 0 ? 1 : 0;
                // After generation, no instance may keep group candidates or a spawns list of its
                // own.
                EXPECT_EQ(instance.group_candidates.count, 0);
                EXPECT_TRUE(instance.spawns.empty());
            }
        }
        EXPECT_GT(with_groups, 0) << "debug:" << kind.level;
    }
}

// Every room of the hub and the tutorial is built from its own map at its own
// seed in its own look, and keeps the rules every level keeps.
TEST(Level_Generation, Every_Meta_Level_And_The_Tutorial_Build_From_Their_Maps) {
    // These levels are generated at their configured seed by calling Generate_Level directly, so
    // no static_seed is changed.
    Generation_World& world = World();
    std::vector<Level_Id> levels;
    for (int32_t i = 0; i < int32_t(Meta_Level_Id::COUNT); ++i) levels.push_back({Level_Sequence_Config_Id::meta, i});
    levels.push_back({Level_Sequence_Config_Id::quest_tutorial_1, 0});
    for (const Level_Id& id : levels) {
        SCOPED_TRACE(testing::Message() << int32_t(id.m_sequence_id) << ":" << id.m_level_idx);
        const Level_Config& config = world.Config(id);
        // The first map command names the template whose planned width the level must have.
        ASSERT_GE(config.tiled_maps.count, 1);
        Log_Capture log;
        const std::shared_ptr<Generated_Level> level = Level_Config_Util::Generate_Level(world.inputs, id, world.status);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->generation_failed, 0) << Join(log.Lines());
        // A level whose look or decoration names something the database lacks logs 'does not
        // exist'.
        EXPECT_FALSE(log.Contains("does not exist")) << Join(log.Lines());  // its look and decoration
        const Level_Meta_Data* map = Find_Level_Meta_Data(config.tiled_maps.items[0].map_editor_id.c_str());
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(level->width, map->map_width);
        EXPECT_EQ(Level_Problems(*level), "");
    }
}

// Every level of every quest builds at a few seeds, keeps the rules, finds room
// for all its maps and groups, and has a captain to beat when beating captains
// ends it; a level that cages a prisoner shows it.
TEST(Level_Generation, Every_Quest_Level_Builds_With_A_Captain_To_Beat) {
    // Covers every level of every quest sequence. Each runs at its configured seed when that is
    // not negative (otherwise 1), and then at 2 and 3. A configured seed of 2 or 3 is simply run
    // twice.
    Generation_World& world = World();
    const Tweak_DB& db = *world.inputs.db;
    int32_t built = 0;
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config_Id sequence_id = Level_Sequence_Config_Id(s);
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(sequence_id);
        if (!sequence.is_quest_world) continue;
        for (int32_t l = 0; l < int32_t(sequence.levels.size()); ++l) {
            const Level_Id id{sequence_id, l};
            Level_Config& config = world.Config(id);
            // Generate writes each seed into the config, so the kept seed is put back after the
            // three runs.
            const int32_t kept_seed = config.static_seed;
            for (const int32_t seed : {config.static_seed >= 0 ? config.static_seed : 1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name
                                                << " level " << l << " seed " << seed);
                Log_Capture log;
                const std::shared_ptr<Generated_Level> level = world.Generate(id, seed);
                ASSERT_NE(level, nullptr);
                ++built;
                EXPECT_EQ(level->generation_failed, 0) << Join(log.Lines());
                // The test takes these two log phrases as signs that a map or a group did not fit.
                EXPECT_FALSE(log.Contains("left out")) << Join(log.Lines());
                EXPECT_FALSE(log.Contains("held to")) << Join(log.Lines());
                EXPECT_EQ(Level_Problems(*level), "");
                // A captain is a placement whose group id is valid and whose group's unit is valid
                // with is_captain set. Placements with invalid ids are skipped, not counted.
                int32_t captains = 0;
                for (const Level_Map_Instance& instance : level->map_instances)
                    for (const Enemy_Group_Placement& place : instance.group_placements) {
                        if (!Is_Valid_Group_Spawn_Config_Id(place.group)) continue;
                        const Unit_Config_Id unit = db.Get_Group_Spawn_Config(place.group)->unit_type;
                        if (Is_Valid_Unit_Config_Id(unit) && db.Get_Unit_Config(unit)->is_captain) ++captains;
                    }
                if (config.level_goal == Level_Goal::kill_captains) {
                    EXPECT_GT(captains, 0);
                }
                const auto prisoners = std::count_if(level->spawns.begin(), level->spawns.end(), [](const Spawn_Request& r) {
                    return r.type == int32_t(Entity_Type::et_prisoner);
                });
                // A level that names a prisoner must have exactly one prisoner spawn; any other
                // level must have none.
                EXPECT_EQ(prisoners, config.prisoner_id != Minion_Id::NONE ? 1 : 0);
            }
            config.static_seed = kept_seed;
        }
    }
    // Guards against the loop skipping every sequence.
    EXPECT_GT(built, 0);
}

// A quest whose world pays a bonus for a caught escaper gives the player one to
// catch: while none is caught, its last level always lets one run.
TEST(Level_Generation, Every_Quest_That_Pays_For_A_Caught_Escaper_Lets_One_Run) {
    Generation_World& world = World();
    const Tweak_DB& db = *world.inputs.db;
    // The rule only holds while no escaper has been caught, so the shared status must start at
    // zero.
    ASSERT_EQ(world.status.game_statistics.quest_escaper_caught, 0);
    int32_t quests = 0;
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config_Id sequence_id = Level_Sequence_Config_Id(s);
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(sequence_id);
        const World_Config& pays = *db.Get_World_Config(sequence.world_config_id);
        // Only quests whose world turns the bonus on, with a positive amount per task, are
        // checked.
        if (!sequence.is_quest_world || !pays.quest_bonus_enabled || pays.quest_bonus_per_task <= 0) continue;
        ++quests;
        // The last level of the sequence, at an index one less than the level count.
        const Level_Id last{sequence_id, int32_t(sequence.levels.size()) - 1};
        Level_Config& config = world.Config(last);
        const int32_t kept_seed = config.static_seed;
        // Uses the configured seed when it is not negative, otherwise 5, and then 6.
        for (const int32_t seed : {config.static_seed >= 0 ? config.static_seed : 5, 6}) {
            SCOPED_TRACE(testing::Message() << db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name
                                            << " last level, seed " << seed);
            const std::shared_ptr<Generated_Level> level = world.Generate(last, seed);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(std::count_if(level->spawns.begin(), level->spawns.end(),
                                    [](const Spawn_Request& r) { return r.type == int32_t(Entity_Type::et_unit_escaper); }),
                      1);
        }
        config.static_seed = kept_seed;
    }
    // More than 20 such quests must be checked, so the loop cannot pass by looking at only a few.
    EXPECT_GT(quests, 20);
}

// Scenery a map sets by hand, as the looks scatter it: trees, bushes, rocks,
// graves, lamps, machines and crates (not chests, portals or story pieces).
bool Is_Scenery(int32_t kind) {
    // Made of three enum ranges and two single types. The ranges rely on the order of Entity_Type,
    // from tree_medium to loot_pot and from crate_trigo to crate_cosmic.
    return (kind >= Entity_Type::et_tree_medium && kind <= Entity_Type::et_loot_pot) ||
           kind == Entity_Type::et_computer || kind == Entity_Type::et_computer_small ||
           (kind >= Entity_Type::et_crate_trigo && kind <= Entity_Type::et_crate_cosmic);
}

// A world's quests are played in the look of its hub on the world map: every
// piece of scenery the hub's map sets is one that each of the world's quest
// levels scatters (the graves of the haunted moor, the machines of the iron world).
TEST(Level_Generation, Each_Worlds_Quests_Scatter_The_Scenery_Of_Its_Hub) {
    // For each of the four worlds, the hub is generated at its configured seed and its scenery
    // kinds are collected. Each hub must set at least one.
    Generation_World& world = World();
    const Tweak_DB& db = *world.inputs.db;
    const struct {
        World_Config_Id world;
        Meta_Level_Id hub;
    } WORLDS[] = {{World_Config_Id::world_1, Meta_Level_Id::world_1},
                  {World_Config_Id::world_2, Meta_Level_Id::world_2},
                  {World_Config_Id::world_3, Meta_Level_Id::world_3},
                  {World_Config_Id::world_4, Meta_Level_Id::world_4}};
    for (const auto& w : WORLDS) {
        const Level_Id hub_id{Level_Sequence_Config_Id::meta, int32_t(w.hub)};
        const std::shared_ptr<Generated_Level> hub = Level_Config_Util::Generate_Level(world.inputs, hub_id, world.status);
        ASSERT_NE(hub, nullptr);
        std::set<int32_t> scenery;
        for (const Spawn_Request& spawn : hub->spawns)
            if (Is_Scenery(spawn.type)) scenery.insert(spawn.type);
        ASSERT_FALSE(scenery.empty()) << "hub " << int32_t(w.hub);
        int32_t levels = 0;
        for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
            const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(Level_Sequence_Config_Id(s));
            if (sequence.world_config_id != w.world) continue;
            // levels counts every level of every sequence in the world; the loop header steps it
            // together with l.
            for (size_t l = 0; l < sequence.levels.size(); ++l, ++levels) {
                const Level_Look_Config& look = *db.Get_Level_Look_Config(sequence.levels[l].level_look);
                // What a look can scatter: its water filler, plus every type in its filler, wall
                // and light lists, with the weights ignored.
                std::set<int32_t> scattered = {int32_t(look.water_filler_entity)};
                for (const auto* list : {&look.filler_entities, &look.wall_entities, &look.light_entities})
                    for (const Level_Look_Config_Entity_Probability& entry : *list)
                        scattered.insert(int32_t(entry.entity_type));
                for (const int32_t kind : scenery)
                    EXPECT_TRUE(scattered.count(kind))
                        << db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name << " level " << l
                        << " does not scatter entity type " << kind << " of its hub";
            }
        }
        EXPECT_GT(levels, 0);
    }
}

// Levels where a neck of land beside water was once closed by two rocks or
// statues side by side, shutting enemy groups off from the hero.
TEST(Level_Generation, Scenery_Leaves_Necks_Of_Land_Open) {
    // Pairs of level and seed that once shut groups off; each is rerun through Level_Problems.
    const struct {
        Level_Sequence_Config_Id sequence;
        int32_t level, seed;
    } LEVELS[] = {{Level_Sequence_Config_Id::quest_easy_skeleton_5, 0, 5},
                  {Level_Sequence_Config_Id::quest_world_3_4, 3, 6},
                  {Level_Sequence_Config_Id::quest_world_4_4, 1, 5}};
    Generation_World& world = World();
    for (const auto& l : LEVELS) {
        const Level_Id id{l.sequence, l.level};
        const int32_t kept_seed = world.Config(id).static_seed;
        const std::shared_ptr<Generated_Level> level = world.Generate(id, l.seed);
        // The seed goes back before the ASSERT, so a null level does not leave the config edited
        // for later tests.
        world.Config(id).static_seed = kept_seed;
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Level_Problems(*level), "") << int32_t(l.sequence) << ":" << l.level << " seed " << l.seed;
    }
}

TEST(Level_Generation, Pinned_Levels_Come_Out_As_In_Any_Other_Run) {
    // Hashes of levels generated by an earlier run: a change here changes the
    // game's levels for every player's seed.
    struct Golden {
        int32_t level;
        int32_t seed;
        uint64_t hash;
    };
    // Every hash comes from Level_Hash, so a change to the fields it reads, or to their order,
    // changes all of them. Seed 0 is pinned too, for level 2.
    const Golden GOLDEN[] = {
        {0, 11, 0x1d6cf0c3270396fdull}, {2, 13, 0xb931c3fdd4d25028ull}, {2, 0, 0xc733d8b1c2f4357eull},
        {4, 41, 0x76b301b99655b377ull}, {4, 7, 0x708157e5e75037a6ull},  {5, 42, 0x8e87a41e46689c95ull},
        {7, 44, 0x89d6894ca84b63e6ull},
    };
    Generation_World& world = World();
    // The pinned levels were made with the tile art's wet and blocked cells.
    ASSERT_NE(world.inputs.tile_meta_image, nullptr) << "the build's tile meta image did not load";
    // A mismatch prints the new hash in hex, ready to compare with the table.
    for (const Golden& golden : GOLDEN) {
        const uint64_t hash = Level_Hash(*world.Generate(Debug_Level(golden.level), golden.seed));
        EXPECT_EQ(hash, golden.hash) << "debug:" << golden.level << " seed " << golden.seed << " hash 0x" << std::hex
                                     << hash;
    }
}

TEST(Level_Generation, The_Seed_Comes_From_The_Level_The_Runtime_Or_The_Last_Level) {
    Generation_World& world = World();
    EXPECT_EQ(world.Generate(Debug_Level(2), 0)->seed, 0);  // kept as 0; the streams start from 42389656
    // Level_Seed follows the seed the level was made with.
    EXPECT_EQ(Level_Seed, 0);

    // A seed of -1 means a draw from std::rand. Seeding 7, drawing once and then seeding 7 again
    // makes the generator's own draw equal drawn.
    std::srand(7);
    const int32_t drawn = std::rand();
    std::srand(7);
    EXPECT_EQ(world.Generate(Debug_Level(2), -1)->seed, drawn);
    EXPECT_EQ(Level_Seed, drawn);

    world.Generate(Debug_Level(4), 123);
    // With the lock on, the next level takes the previous seed, 123, whatever its own seed and
    // whatever level it is. The flag is cleared at once, so later generations are not locked.
    level_generation__lock_to_prev_seed = true;
    const std::shared_ptr<Generated_Level> again = world.Generate(Debug_Level(5), 999);
    level_generation__lock_to_prev_seed = false;
    EXPECT_EQ(again->seed, 123);  // the last seed, also for another level
    // The locked level must be the same as debug:5 generated at 123 directly.
    EXPECT_EQ(Level_Hash(*again), Level_Hash(*world.Generate(Debug_Level(5), 123)));
}

// Each case either edits one config or names a bad id, then checks the fallback level. It checks
// the width, the failed flag, that the level still carries the requested id, the logged reason and
// the closing Done line.
TEST(Level_Generation, Bad_Input_Gives_A_Small_Level_Marked_Failed) {
    Generation_World& world = World();
    struct Case {
        const char* what;
        Level_Id level;
        void (*edit)(Level_Config&);
        const char* logged;
        int32_t size;
        int32_t failed;
    };
    // The fallbacks differ by case. Bad ids, maps and commands give a 2-wide level marked failed.
    // A method with no generator gives a 2-wide level that is not marked failed. An unknown look
    // falls back to the default look and builds the full 40-wide level. Dungeon rooms that cannot
    // fit a 9 x 9 map give a 9-wide level marked failed.
    const Case CASES[] = {
        {"index past the sequence", Debug_Level(99), nullptr, "is not in its sequence", 2, 1},
        {"no sequence", Level_Id{Level_Sequence_Config_Id::NONE, 0}, nullptr, "does not exist", 2, 1},
        {"unknown template", Debug_Level(2), [](Level_Config& c) { c.tiled_maps.items[0].map_editor_id = "No Such Map"; },
         "map template 'No Such Map' is unknown", 2, 1},
        {"no map command", Debug_Level(2), [](Level_Config& c) { c.tiled_maps.Resize(0); },
         "a single-map level has no map command", 2, 1},
        {"no generator", Debug_Level(2), [](Level_Config& c) { c.method = Level_Generation_Method::gen_COUNT; }, "",
         2, 0},
        {"unknown look", Debug_Level(2), [](Level_Config& c) { c.level_look = Level_Look_Config_Id::NONE; },
         "look -1 does not exist; the default look is used", 40, 0},
        {"dungeon rooms that never fit", Debug_Level(5),
         [](Level_Config& c) {
             // Twenty rooms are asked of a 9 x 9 map.
             c.dungeon_params.map_size = {9, 9};
             c.tiled_maps.items[0].map_spawn_count = 20;
         },
         "Generate_Dungeon_Layout", 9, 1},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        // The config is copied only for cases that edit it, and put back straight after
        // generation, before any ASSERT can end the test.
        Level_Config saved;
        const bool edits = c.edit != nullptr;
        if (edits) {
            saved = world.Config(c.level);
            c.edit(world.Config(c.level));
        }
        Log_Capture log;
        const std::shared_ptr<Generated_Level> level = Level_Config_Util::Generate_Level(world.inputs, c.level, world.status);
        if (edits) world.Config(c.level) = saved;
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->width, c.size);
        EXPECT_EQ(int32_t(level->generation_failed), c.failed);
        EXPECT_EQ(level->level, c.level);
        EXPECT_TRUE(log.Contains(c.logged)) << Join(log.Lines());
        EXPECT_TRUE(log.Contains("Level_Config_Util::Generate_Level: Done.")) << Join(log.Lines());
        EXPECT_EQ(level->scratch, nullptr);
        // Only the 2-wide fallbacks are checked for having no named areas.
        if (c.size == 2) {
            EXPECT_EQ(level->named_areas.count, 0);
        }
    }
    // The generator of a method that is none leaves an empty level of seed 0.
    Level_Config none = world.Config(Debug_Level(2));
    none.method = Level_Generation_Method::gen_COUNT;
    const std::shared_ptr<Generated_Level> empty = Level_Config_Util::Dispatch_Generator(world.inputs, none, 77);
    EXPECT_EQ(empty->width, 2);
    EXPECT_EQ(empty->height, 2);
    EXPECT_EQ(empty->seed, 0);
    EXPECT_EQ(empty->named_areas.count, 0);
    EXPECT_TRUE(empty->spawns.empty());
}

// Chest and golem are forced on for debug:5 so that all three free entities appear. At seed 42 the
// spawns must start with walls, followed by the shop, the chest and the golem in that order.
TEST(Level_Generation, Spawns_Come_Walls_First_Then_Free_Entities_And_Decoration_Then_The_Maps) {
    Generation_World& world = World();
    Level_Config& config = world.Config(Debug_Level(5));
    const Level_Config saved = config;
    config.spawn_chest = Spawn_Probability::always;
    config.spawn_golem = Spawn_Probability::always;
    Log_Capture log;
    const std::shared_ptr<Generated_Level> level = world.Generate(Debug_Level(5), 42);
    // Restored right after generation, before any check can stop the test.
    config = saved;
    const std::vector<Spawn_Request>& spawns = level->spawns;
    size_t i = 0;
    while (i < spawns.size() && Is_Wall(spawns[i].type)) ++i;
    EXPECT_GT(i, 0u);
    ASSERT_LT(i + 1, spawns.size());
    EXPECT_EQ(spawns[i].type, Entity_Type::et_shop);  // default spawn_healing: a shop
    EXPECT_EQ(spawns[i + 1].type, Entity_Type::et_loot_chest);
    EXPECT_EQ(spawns[i + 2].type, Entity_Type::et_golem_statue);
    // Every spawn stands on the ground.
    for (const Spawn_Request& spawn : spawns) EXPECT_GE(spawn.position.z, 0.0f);
    // The closing log line reports the final spawn count, and it must appear exactly once.
    EXPECT_EQ(log.Count("Post_Fix_Level_Spawns: end: total entities " + std::to_string(spawns.size())), 1);
    // debug:5 prints its dungeon once, at 31 x 31.
    EXPECT_EQ(log.Count("Print_Dungeon: size (31, 31)"), 1);
}

TEST(Level_Generation, A_Level_With_A_Script_Ends_Generation_Holding_It) {
    Generation_World& world = World();
    // debug:8 carries a script at seed 15, while debug:2 at the same seed carries none.
    const std::shared_ptr<Generated_Level> level = world.Generate(Debug_Level(8), 15);
    EXPECT_TRUE(level->has_level_script);
    EXPECT_NE(level->level_script, nullptr);
    EXPECT_FALSE(world.Generate(Debug_Level(2), 15)->has_level_script);
}
