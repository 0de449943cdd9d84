// The level manager inside a simulation stepped by hand, on small levels built
// here: set-up (spawns, armies, hero, water, fence), the queued ground changes,
// the dirty and walkability masks, the ground snap and the level queries.
#include "game/sim/level_manager.h"

#include "engine/core/random.h"
#include "game/schema/enums_config_ids_hud.h"
#include "engine/graphics/vector_list.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/terrain.h"
#include "game/sim/water_regions.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr float PI = 3.14159265f;

const char* const GROUPS_JSON = R"({
  "Group_Spawn_Config": {
    "hero_bear": {"unit_type": "hero_bear", "default_owner": "player", "unit_count": 1},
    "tier_1_skellington_melee": {"unit_type": "unit_skellington_melee", "unit_count": 3},
    "tier_1_skellington_captain_melee": {"unit_type": "unit_skellington_captain_melee", "unit_count": 1},
    "environment_sheep_flock": {"unit_type": "unit_env_sheep", "default_owner": "environment", "unit_count": 2,
                                "loose_movement": true}
  },
  "Ground_Snap_Config": {
    "snap_prop_lethal": {"delete_entity": true, "lethal_damage_probability": 0.33},
    "snap_static_wall": {"lethal_damage_probability": 0.5}
  }
})";

const char* const NO_HERO_JSON = R"({"Group_Spawn_Config": {"hero_bear": {"unit_type": "hero_bear", "unit_count": 0}}})";

// A flat dry level of size x size cells with "Player Spawn" round `spawn`.
std::shared_ptr<Generated_Level> Flat_Level(int32_t size, glm::vec2 spawn, int32_t seed = 7) {
    auto level = std::make_shared<Generated_Level>(size, size, seed);
    level->level = Level_Id{Level_Sequence_Config_Id::debug, 0};
    level->Add_Named_Area("Player Spawn", Rect2D{spawn - glm::vec2(1.0f), spawn + glm::vec2(1.0f)});
    return level;
}

void Rebuild(Generated_Level& level) { Terrain_Build_Cells(level.corner_heights, nullptr, level.terrain_cells); }

Level_Start_Params Params_For(std::shared_ptr<Generated_Level> level) {
    Level_Start_Params params = Make_Test_Level(level->seed);
    params.generated_level = std::move(level);
    return params;
}

struct Level_World {
    explicit Level_World(std::shared_ptr<Generated_Level> level, const char* json = GROUPS_JSON)
        : driver(json, nullptr, Params_For(std::move(level))) {}
    Game_Simulation& Sim() { return *driver.simulation; }
    Level_Manager& Level() { return *Sim().level_manager; }
    template <typename T>
    Component_Pool_Of<T>& Pool() {
        return Sim().components.Get<T>();
    }
    Log_Capture log;  // made before the simulation, so set-up's lines are caught
    Sim_Driver driver;
};

Enemy_Group_Placement Group(float x, float y, int32_t army, Group_Spawn_Config_Id id) {
    return Enemy_Group_Placement{x, y, army, id};
}

TEST(Level_Manager_Setup, ArmiesGetOneTrackerEachAndOtherOwnersNone) {
    auto level = Flat_Level(16, {4.0f, 4.0f});
    Level_Map_Instance map;
    map.group_placements.Push(Group(10, 10, 3, Group_Spawn_Config_Id::tier_1_skellington_melee));
    map.group_placements.Push(Group(12, 10, 3, Group_Spawn_Config_Id::tier_1_skellington_captain_melee));
    map.group_placements.Push(Group(10, 13, 5, Group_Spawn_Config_Id::tier_1_skellington_melee));
    map.group_placements.Push(Group(6, 12, 3, Group_Spawn_Config_Id::environment_sheep_flock));
    level->map_instances.push_back(map);
    level->map_instances.push_back(Level_Map_Instance{});  // a map with no groups adds nothing
    Level_World world(level);

    // 3 + 1 + 3 skeletons and 2 sheep; the hero, four groups, three trackers and
    // the fence; the hero's seven children and the captain's one.
    EXPECT_EQ(world.log.Count("Level_Manager: Spawned 9 enemy units into armies."), 1);
    const int32_t live = world.Sim().entities->Alive_Count();
    EXPECT_EQ(live, 1 + 9 + 5 + 3 + 4 + 7 + 1);
    EXPECT_EQ(world.log.Count("Level_Manager: after spawn, total " + std::to_string(live) + " entities live."), 1);

    EXPECT_EQ(world.Pool<Component_Enemy_Army_Tag>().Count(), 2u);
    EXPECT_EQ(world.Pool<Group_Tracker>().Count(), 3u) << "two armies and the hero's";
    const Component_Pool_Of<Unit_Group>& groups = world.Pool<Unit_Group>();
    int32_t without_tracker = 0;
    for (uint32_t i = 0; i < groups.Count(); ++i) {
        const Unit_Group& group = groups.Record_At(i);
        if (Entity_Is_None(group.tracker)) {
            ++without_tracker;
            EXPECT_EQ(group.config, int32_t(Group_Spawn_Config_Id::environment_sheep_flock));
        }
    }
    EXPECT_EQ(without_tracker, 1);
    // Army 3 holds two groups in placement order, army 5 one.
    int32_t sizes[2] = {0, 0}, found = 0;
    const Component_Pool_Of<Component_Enemy_Army_Tag>& tags = world.Pool<Component_Enemy_Army_Tag>();
    for (uint32_t i = 0; i < tags.Count(); ++i)
        sizes[found++] = int32_t(world.Pool<Group_Tracker>().Get_Component(tags.Handle_At(i)).groups.count);
    EXPECT_EQ(sizes[0], 2);
    EXPECT_EQ(sizes[1], 1);
}

TEST(Level_Manager_Setup, GroupsSpawnedAtSetUpStandOnTheLevelsGround) {
    // The members are placed by asking the simulation for the level's ground:
    // the level manager must be reachable while the level is spawned.
    auto level = Flat_Level(12, {2.0f, 2.0f});
    for (int y = 6; y <= 11; ++y)
        for (int x = 6; x <= 11; ++x) level->corner_heights.At(x, y) = 1;
    Rebuild(*level);
    Level_Map_Instance map;
    map.group_placements.Push(Group(8.5f, 8.5f, 0, Group_Spawn_Config_Id::tier_1_skellington_melee));
    level->map_instances.push_back(map);
    Level_World world(level);
    const Component_Pool_Of<Unit_Group_Member>& members = world.Pool<Unit_Group_Member>();
    int32_t skeletons = 0;
    for (uint32_t i = 0; i < members.Count(); ++i) {
        const Entity_Handle member = members.Handle_At(i);
        if (member == Level_Manager::Get_Hero_Handle(world.Sim())) continue;
        ++skeletons;
        EXPECT_FLOAT_EQ(world.Pool<Component_Position>().Get_Component(member).position.z, tile_geometry__height_stepping);
    }
    EXPECT_EQ(skeletons, 3);
}

TEST(Level_Manager_Setup, ALevelWithoutEnemiesHasNoArmies) {
    Level_World world(Flat_Level(8, {4.0f, 4.0f}));
    EXPECT_EQ(world.log.Count("Level_Manager: Spawned 0 enemy units into armies."), 1);
    EXPECT_EQ(world.Pool<Component_Enemy_Army_Tag>().Count(), 0u);
    EXPECT_EQ(world.Pool<Group_Tracker>().Count(), 1u);
}

TEST(Level_Manager_Setup, HeroFacesTheMiddleWithItsArmyBehind) {
    struct Case {
        glm::vec2 spawn;
        glm::vec2 direction;  // towards the middle of a 16 x 16 level
    };
    const Case cases[] = {
        {{8.0f, 8.0f}, {-1.0f, 0.0f}},     // at the middle: a fixed direction
        {{8.02f, 7.99f}, {-1.0f, 0.0f}},   // within 0.032 of it
        {{2.0f, 8.0f}, {1.0f, 0.0f}},
        {{8.0f, 14.0f}, {0.0f, -1.0f}},
        {{2.0f, 2.0f}, {0.70710677f, 0.70710677f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spawn.x << "," << c.spawn.y);
        Level_World world(Flat_Level(16, c.spawn));
        const Entity_Handle hero = Level_Manager::Get_Hero_Handle(world.Sim());
        ASSERT_FALSE(Entity_Is_None(hero));
        const glm::vec3 at = Level_Manager::Get_Hero_Position(world.Sim());
        EXPECT_NEAR(at.x, c.spawn.x, 1e-4f);
        EXPECT_NEAR(at.y, c.spawn.y, 1e-4f);

        const Component_Pool_Of<Component_Hero_Army_Anchor>& anchors = world.Pool<Component_Hero_Army_Anchor>();
        ASSERT_EQ(anchors.Count(), 1u);
        const Component_Hero_Army_Anchor& anchor = anchors.Record_At(0);
        EXPECT_NEAR(anchor.direction.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(anchor.direction.y, c.direction.y, 1e-5f);
        const glm::vec2 expected = c.spawn - c.direction * level__hero_army_initial_spawn_distance;
        EXPECT_NEAR(anchor.anchor.x, expected.x, 1e-4f);
        EXPECT_NEAR(anchor.anchor.y, expected.y, 1e-4f);

        // The hero's group turns a quarter from the direction; the hero faces along it.
        const Unit_Group_Member& member = world.Pool<Unit_Group_Member>().Get_Component(hero);
        const float group_facing = world.Pool<Component_Position>().Get_Component(member.group).rotation;
        EXPECT_NEAR(group_facing, std::atan2(c.direction.y, c.direction.x) - PI * 0.5f, 1e-5f);
        EXPECT_EQ(world.Pool<Group_Tracker>().Get_Component(anchors.Handle_At(0)).groups.count, 1);
    }
}

TEST(Level_Manager_Setup, FaultsOfTheLevelAreLoggedAndPassedOver) {
    auto level = Flat_Level(16, {4.0f, 4.0f});
    Level_Map_Instance map;
    map.group_placements.Push(Group(10, 10, 32, Group_Spawn_Config_Id::tier_1_skellington_captain_melee));
    map.group_placements.Push(Group(10, 10, -1, Group_Spawn_Config_Id::tier_1_skellington_captain_melee));
    map.group_placements.Push(Group(10, 10, 0, Group_Spawn_Config_Id(9999)));
    map.group_placements.Push(Group(10, 10, 0, Group_Spawn_Config_Id::NONE));
    for (int i = 0; i < 65; ++i)
        map.group_placements.Push(Group(12, 12, 7, Group_Spawn_Config_Id::tier_1_skellington_captain_melee));
    level->map_instances.push_back(map);
    Level_World world(level);

    EXPECT_EQ(world.log.Count("names army 32, outside 0 to 31; it has no army"), 1);
    EXPECT_EQ(world.log.Count("names army -1, outside 0 to 31; it has no army"), 1);
    EXPECT_EQ(world.log.Count("places group configuration 9999, which is not known; skipped"), 1);
    EXPECT_EQ(world.log.Count("places group configuration -1, which is not known; skipped"), 1);
    EXPECT_EQ(world.log.Count("army 7 of map 0 holds 64 groups already; the next has no army"), 1);
    // 67 captains for a storage of 64: the last three are refused whole, the
    // first of them logged and the other two counted for the next report.
    EXPECT_EQ(world.log.Count("Component_Unit_AI_Captain_Melee, whose storage is full; not built"), 1);
    Report_Refusals(world.Sim());
    EXPECT_EQ(world.log.Count("Create_Entity_From_Request: 2 more not built since the last report: they need a "
                              "record of Component_Unit_AI_Captain_Melee, whose storage was full"),
              1);
    EXPECT_EQ(world.log.Count("Level_Manager: Spawned 64 enemy units into armies."), 1);
    ASSERT_EQ(world.Pool<Component_Enemy_Army_Tag>().Count(), 1u);
    EXPECT_EQ(world.Pool<Group_Tracker>().Get_Component(world.Pool<Component_Enemy_Army_Tag>().Handle_At(0)).groups.count,
              64);
}

TEST(Level_Manager_Setup, ALevelWithoutPlayerSpawnStartsTheHeroAtItsMiddle) {
    auto level = std::make_shared<Generated_Level>(2, 2, 3);  // the fallback level names nothing
    Level_World world(level);
    EXPECT_EQ(world.log.Count("the level has no \"Player Spawn\"; the hero starts at its centre (1, 1)"), 1);
    const glm::vec3 at = Level_Manager::Get_Hero_Position(world.Sim());
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
}

TEST(Level_Manager_Setup, AHeroGroupWithoutMembersLeavesNoHero) {
    Level_World world(Flat_Level(8, {4.0f, 4.0f}), NO_HERO_JSON);
    EXPECT_EQ(world.log.Count("the hero's group at (4, 4) has no members; the level has no hero"), 1);
    EXPECT_TRUE(Entity_Is_None(Level_Manager::Get_Hero_Handle(world.Sim())));
    Random_Generator random(1);
    EXPECT_EQ(Level_Manager::Random_Cell_Around_Hero(world.Sim(), random, LEVEL_CELL_ANY, 0, 0), glm::ivec2(-1, -1));
    world.driver.Step();  // the step runs without a hero
}

TEST(Level_Manager_Setup, LevelsOutsideOneToSixtyFourCellsPlayEmpty) {
    for (const int32_t size : {0, 65, -3}) {
        SCOPED_TRACE(size);
        auto level = std::make_shared<Generated_Level>();
        level->width = level->height = size;
        Level_World world(level);
        EXPECT_EQ(world.log.Count("is outside 1 to 64 cells a side; it plays empty"), 1);
        EXPECT_EQ(Level_Manager::Get_Level_Size(world.Sim()), glm::ivec2(0, 0));
        EXPECT_TRUE(Entity_Is_None(Level_Manager::Get_Hero_Handle(world.Sim())));
        EXPECT_EQ(world.Sim().entities->Alive_Count(), 0);
        EXPECT_FALSE(Level_Manager::Is_Blocked(world.Sim(), 3.0f, 3.0f));
        EXPECT_EQ(Level_Manager::Get_Terrain_Height(world.Sim(), 3.0f, 3.0f), 0.0f);
        Level_Manager::Queue_Cell_Update_2x2(world.Sim(), 0, 0);
        world.Level().Queue_Terrain_Type_Update(0, 0, 8);
        world.driver.Step();
        world.driver.Step();
        EXPECT_EQ(world.driver.output->level.dirty_cells.count, 0);
    }
}

TEST(Level_Manager_Setup, WaterMakesOneLakeAndTheFenceClosesTheLevel) {
    auto level = Flat_Level(12, {2.0f, 2.0f});
    for (int y = 6; y <= 8; ++y)
        for (int x = 6; x <= 8; ++x) level->corner_heights.At(x, y) = -1;
    Rebuild(*level);
    Level_World world(level);
    const Water_Regions& water = *world.Level().water;
    EXPECT_EQ(water.lake_entities.count, 1);
    EXPECT_EQ(water.wet.Count_In(12, 12), 16) << "every cell touching a wet corner";
    int32_t fence = 0, lakes = 0;
    const Component_Pool_Of<Component_Physics_Body>& bodies = world.Pool<Component_Physics_Body>();
    for (uint32_t i = 0; i < bodies.Count(); ++i) {
        const int32_t kind = Physics_Kind_Of(bodies.Record_At(i).kind_and_shape);
        fence += kind == PHYSICS_KIND_FENCE;
        lakes += kind == PHYSICS_KIND_LAKE;
        if (kind != PHYSICS_KIND_FENCE) continue;
        // Each box of side 24 lies just outside one side of the level.
        const glm::vec3 at = world.Pool<Component_Position>().Get_Component(bodies.Handle_At(i)).position;
        EXPECT_FLOAT_EQ(bodies.Record_At(i).size, 12.0f);
        const float nearest_edge = std::min({std::abs(at.x + 12.0f), std::abs(at.x - 24.0f), std::abs(at.y + 12.0f),
                                             std::abs(at.y - 24.0f)});
        EXPECT_FLOAT_EQ(nearest_edge, 0.0f) << at.x << "," << at.y;
    }
    EXPECT_EQ(fence, 4);
    EXPECT_EQ(lakes, 1);
}

TEST(Level_Manager_Walkability, OneWetCornerIsWalkableAndBlockedAtOnce) {
    auto level = Flat_Level(8, {1.0f, 1.0f});
    level->corner_heights.At(4, 4) = -1;  // one wet corner for four cells
    level->corner_heights.At(2, 6) = -1;
    level->corner_heights.At(3, 6) = -1;  // two wet corners for cell (2, 5) and (2, 6)
    Rebuild(*level);
    Level_World world(level);
    const Cell_Mask& walkable = Level_Manager::Get_Walkable_Mask(world.Sim());
    const Cell_Mask& blocked = Level_Manager::Get_Blocked_Mask(world.Sim());
    struct Case {
        int32_t x, y;
        bool walkable, blocked;
    };
    const Case cases[] = {
        {3, 3, true, true}, {4, 4, true, true}, {0, 0, true, false}, {2, 5, false, true}, {3, 5, true, true},
        {7, 7, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walkable.Test(c.x, c.y), c.walkable) << c.x << "," << c.y;
        EXPECT_EQ(blocked.Test(c.x, c.y), c.blocked) << c.x << "," << c.y;
        EXPECT_EQ(Level_Manager::Is_Blocked(world.Sim(), c.x + 0.5f, c.y + 0.5f), c.blocked);
    }
    EXPECT_FALSE(walkable.Test(8, 0)) << "bits outside the level stay clear";
}

TEST(Level_Manager_Walkability, TileCollidersBlockTheirCellAndStrayOnesNothing) {
    Level_World world(Flat_Level(8, {1.0f, 1.0f}));
    world.driver.Step();
    for (const auto& cell : {std::pair<int8_t, int8_t>{3, 2}, {-1, 2}, {8, 0}, {-128, 127}}) {
        const Entity_Handle rock = world.Sim().entities->Create();
        Component_Tile_Collider* collider = world.Pool<Component_Tile_Collider>().Add_Component(rock);
        collider->x = cell.first;
        collider->y = cell.second;
    }
    world.driver.Step();
    EXPECT_TRUE(Level_Manager::Get_Walkability_Changed(world.Sim()));
    EXPECT_TRUE(Level_Manager::Get_Blocked_Mask(world.Sim()).Test(3, 2));
    EXPECT_FALSE(Level_Manager::Get_Walkable_Mask(world.Sim()).Test(3, 2));
    EXPECT_EQ(Level_Manager::Get_Blocked_Mask(world.Sim()).Count_In(64, 64), 1);
    EXPECT_EQ(world.log.Count("3 tile colliders name cells off the level; they block nothing"), 1);
    world.driver.Step();
    EXPECT_FALSE(Level_Manager::Get_Walkability_Changed(world.Sim()));
}

TEST(Level_Manager_Step, TheFirstStepReportsEveryCellDirtyLaterStepsOnlyChanges) {
    Level_World world(Flat_Level(10, {2.0f, 2.0f}));
    const Level_Frame_Block& block = world.driver.output->level;
    world.driver.Step(0.0f);  // a paused first step still counts as the first
    EXPECT_EQ(block.dirty_cells.count, 100);
    EXPECT_EQ(block.height_dirty_cells.count, 100);
    EXPECT_EQ(block.tile_dirty_cells.count, 100);
    EXPECT_EQ(block.generation, 1);
    world.driver.Step(0.0f);
    EXPECT_EQ(block.dirty_cells.count, 0) << "paused steps report nothing once the first is done";
    world.driver.Step();
    EXPECT_EQ(block.dirty_cells.count, 0);
    EXPECT_EQ(block.generation, 1);

    // One raise marks the four cells round the corner in the height list; the
    // ground under a new damaged cell marks its 3 x 3 block in the tile list.
    world.Level().Queue_Cell_Update(5, 5, 1);
    world.Level().Queue_Terrain_Type_Update(1, 1, TERRAIN_TYPE_DAMAGED_OVERLAY);
    world.driver.Step();
    EXPECT_EQ(block.height_dirty_cells.count, 4);
    EXPECT_EQ(block.tile_dirty_cells.count, 9);
    EXPECT_EQ(block.dirty_cells.count, 13);
    EXPECT_EQ(block.generation, 2);
    EXPECT_EQ(block.corner_heights[5 + 11 * 5], 1) << "the copy holds the new height";
    EXPECT_FLOAT_EQ(block.terrain_cells[5 + 10 * 5].corner_heights[0], tile_geometry__height_stepping);
    world.driver.Step();
    EXPECT_EQ(block.dirty_cells.count, 0);
}

TEST(Level_Manager_Step, RefusedHeightChangesLeaveGridMaskAndCellsAlone) {
    auto level = Flat_Level(8, {1.0f, 1.0f});
    level->corner_heights.At(4, 4) = 7;
    for (const glm::ivec2 around : {glm::ivec2(3, 4), glm::ivec2(5, 4), glm::ivec2(4, 3), glm::ivec2(4, 5)})
        level->corner_heights.At(around.x, around.y) = 6;
    Rebuild(*level);
    Level_World world(level);
    world.driver.Step();
    const Corner_Height_Grid heights = world.Level().corner_heights;
    const Terrain_Cell_Grid cells = world.Level().terrain_cells;

    world.Level().Queue_Cell_Update(4, 4, 1);  // above 7
    world.Level().Queue_Cell_Update(0, 0, -1);  // below 0
    world.Level().Queue_Cell_Update(2, 2, 8);   // past 7 in one go
    Log_Capture log;
    world.Level().Queue_Cell_Update(9, 0, 1);   // off the level's 9 x 9 corners
    world.Level().Queue_Cell_Update(-1, 3, 1);
    world.Level().Queue_Terrain_Type_Update(8, 0, 8);
    world.Level().Queue_Terrain_Type_Update(0, -1, 8);
    world.driver.Step();
    EXPECT_EQ(world.Level().corner_heights.cells, heights.cells);
    EXPECT_EQ(world.Level().height_dirty.Count_In(64, 64), 0);
    EXPECT_EQ(std::memcmp(world.Level().terrain_cells.Data(), cells.Data(), sizeof(Terrain_Cell) * cells.cells.size()), 0);
    EXPECT_EQ(world.driver.output->level.dirty_cells.count, 0);
    EXPECT_EQ(log.Count("lies off the level; dropped"), 4);

    // A full list drops what comes after.
    for (int i = 0; i < LEVEL_HEIGHT_UPDATE_CAPACITY + 10; ++i) world.Level().Queue_Cell_Update(1, 1, 0);
    EXPECT_EQ(world.Level().height_updates.count, LEVEL_HEIGHT_UPDATE_CAPACITY);
}

TEST(Level_Manager_Step, EachLevelLogsItsOwnFirstDroppedChanges) {
    // Whatever the levels before it dropped, a new level's first drops are told.
    for (int level = 0; level < 3; ++level) {
        Level_World world(Flat_Level(4, {1.0f, 1.0f}));
        for (int i = 0; i < 3; ++i) {
            world.Level().Queue_Terrain_Type_Update(4, i, 8);
            world.Level().Queue_Cell_Update(-1, i, 1);
        }
        EXPECT_EQ(world.log.Count("Queue_Terrain_Type_Update: cell (4, 0) lies off the level; dropped (1 such)"), 1)
            << level;
        EXPECT_EQ(world.log.Count("Queue_Terrain_Type_Update: cell (4, 1) lies off the level; dropped (2 such)"), 1)
            << level;
        EXPECT_EQ(world.log.Count("Queue_Cell_Update: corner (-1, "), 2) << "the 1st and 2nd, level " << level;
    }
}

TEST(Level_Manager_Step, BothElevationCommandsQueueOneRaiseUnderTheHero) {
    Level_World world(Flat_Level(8, {3.5f, 5.5f}));
    world.driver.Step();
    level__debug__elevation_UP_at_hero = true;
    level__debug__elevation_DOWN_at_hero = true;
    world.driver.Step();
    EXPECT_FALSE(level__debug__elevation_UP_at_hero);
    EXPECT_FALSE(level__debug__elevation_DOWN_at_hero);
    ASSERT_EQ(world.Level().height_updates.count, 1);
    EXPECT_EQ(world.Level().height_updates[0].delta, 1);
    EXPECT_EQ(world.Level().height_updates[0].x, 3);
    EXPECT_EQ(world.Level().height_updates[0].y, 5);
    world.driver.Step();
    EXPECT_EQ(world.Level().corner_heights.At(3, 5), 1);

    level__debug__elevation_DOWN_at_hero = true;
    world.driver.Step();
    world.driver.Step();
    EXPECT_EQ(world.Level().corner_heights.At(3, 5), 0);
}

// Runs a level with ground-snapped props on a hill that rises each step and
// lists what became of them: destroyed, damage areas posted.
std::vector<int32_t> Snap_Run(int32_t seed) {
    Level_World world(Flat_Level(16, {1.0f, 1.0f}, seed));
    world.driver.Step();
    std::vector<Entity_Handle> props;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Entity_Handle prop = world.Sim().entities->Create();
            world.Pool<Component_Position>().Add_Component(prop)->position = {4.2f + x, 4.7f + y, 0.0f};
            Component_Ground_Snap* snap = world.Pool<Component_Ground_Snap>().Add_Component(prop);
            snap->config = int32_t((x + y) % 2 ? Ground_Snap_Config_Id::snap_prop_lethal : Ground_Snap_Config_Id::snap_static_wall);
            props.push_back(prop);
        }
    std::vector<int32_t> fate;
    for (int step = 0; step < 3; ++step) {
        for (int y = 4; y <= 13; ++y)
            for (int x = 4; x <= 13; ++x) world.Level().Queue_Cell_Update(x, y, 1);
        world.driver.Step();
        int32_t areas = 0;
        const Component_Pool_Of<Component_Entity_Type>& types = world.Pool<Component_Entity_Type>();
        for (uint32_t i = 0; i < types.Count(); ++i) areas += types.Record_At(i).type == 210;
        fate.push_back(areas);
    }
    world.driver.Step();
    for (const Entity_Handle prop : props) {
        const bool alive = world.Sim().entities->Is_Valid(prop);
        fate.push_back(alive);
        if (alive) {
            EXPECT_FLOAT_EQ(world.Pool<Component_Position>().Get_Component(prop).position.z, 3 * 0.25f);
        }
    }
    return fate;
}

TEST(Level_Manager_Step, GroundSnapIsTheSameForTheSameSeed) {
    const std::vector<int32_t> first = Snap_Run(11);
    EXPECT_EQ(first, Snap_Run(11));
    // Lethal props went, walls stayed; some quakes were released.
    int32_t alive = 0;
    for (size_t i = 3; i < first.size(); ++i) alive += first[i];
    EXPECT_EQ(alive, 32);
    EXPECT_GT(first[2], 0);
    EXPECT_NE(first, Snap_Run(12345));
}

TEST(Level_Queries, HeroCellsGroundHeightsAndBlockedPoints) {
    auto level = Flat_Level(8, {0.5f, 4.5f});
    level->corner_heights.At(6, 6) = -1;
    Rebuild(*level);
    Level_World world(level);
    Game_Simulation& sim = world.Sim();
    Random_Generator random(3);
    // No distance: the hero's own cell, when open.
    EXPECT_EQ(Level_Manager::Random_Cell_Around_Hero(sim, random, LEVEL_CELL_UNBLOCKED, 0.0f, 0.0f), glm::ivec2(0, 4));
    // Every try points outside the level.
    EXPECT_EQ(Level_Manager::Random_Cell_Around_Hero(sim, random, LEVEL_CELL_ANY, 40.0f, 50.0f), glm::ivec2(-1, -1));
    EXPECT_EQ(Level_Manager::Random_Cell_Around_Hero(sim, random, LEVEL_CELL_ANY, NAN, 2.0f), glm::ivec2(-1, -1));
    for (int i = 0; i < 50; ++i) {
        const glm::ivec2 cell = Level_Manager::Random_Cell_Around_Hero(sim, random, LEVEL_CELL_DRY, 1.0f, 3.0f);
        if (cell.x < 0) continue;
        EXPECT_FALSE(world.Level().water->wet.Test(cell.x, cell.y));
        EXPECT_LE(std::abs(cell.x - 0) + std::abs(cell.y - 4), 6);
    }

    EXPECT_TRUE(Level_Manager::Is_Blocked(sim, 6.5f, 6.5f));
    EXPECT_TRUE(Level_Manager::Is_Blocked(sim, 5.5f, 5.5f));
    EXPECT_FALSE(Level_Manager::Is_Blocked(sim, 1.5f, 1.5f));
    EXPECT_EQ(Level_Manager::Is_Blocked(sim, -9.0f, -9.0f), Level_Manager::Is_Blocked(sim, 0.0f, 0.0f));
    world.Level().blocked.Set(7, 7);
    EXPECT_TRUE(Level_Manager::Is_Blocked(sim, 100.0f, 100.0f)) << "clamped to the last cell";

    EXPECT_LT(Level_Manager::Get_Terrain_Height(sim, 6.0f, 6.0f), 0.0f);
    EXPECT_EQ(Level_Manager::Get_Ground_Height(sim, 6.0f, 6.0f), 0.0f);
    EXPECT_EQ(Level_Manager::Get_Ground_Height(sim, NAN, 6.0f), 0.0f);
}

TEST(Level_Queries, AGoneHeroLeavesItsLastPlace) {
    Level_World world(Flat_Level(8, {2.5f, 3.5f}));
    world.driver.Step();
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(world.Sim());
    // Moved and destroyed between two steps: the hero's body would pull it back
    // to where the physics has it at the next step.
    world.Pool<Component_Position>().Get_Component(hero).position = {5.25f, 6.0f, 0.0f};
    world.Sim().spawn_queue->Post_Destroy(hero);
    world.driver.Step();
    world.driver.Step();
    ASSERT_FALSE(world.Sim().entities->Is_Valid(hero));
    const glm::vec3 at = Level_Manager::Get_Hero_Position(world.Sim());
    EXPECT_FLOAT_EQ(at.x, 5.25f);
    EXPECT_FLOAT_EQ(at.y, 6.0f);
    Random_Generator random(9);
    EXPECT_EQ(Level_Manager::Random_Cell_Around_Hero(world.Sim(), random, LEVEL_CELL_ANY, 0.0f, 1.0f),
              glm::ivec2(-1, -1));
    EXPECT_EQ(Level_Manager::Random_Gift_Cell(world.Sim(), random), glm::ivec2(-1, -1));
}

TEST(Level_Queries, GroundDamageWithoutTheTileImageLogsOnceAndQueuesNothing) {
    Level_World world(Flat_Level(8, {2.0f, 2.0f}));
    world.driver.Step();
    for (int i = 0; i < 3; ++i) Level_Manager::Damage_Ground_In_Radius(world.Sim(), 4.0f, 4.0f, 2.0f);
    EXPECT_EQ(world.log.Count("no tile set or tile meta image; the ground takes no damage"), 2) << "the 1st and 2nd";
    EXPECT_EQ(world.Level().type_updates.count, 0);
}

TEST(Water_Regions, LakesAreNumberedInRowOrderAndOneWetCornerGivesBevelledQuads) {
    auto level = Flat_Level(10, {0.5f, 0.5f});
    level->corner_heights.At(3, 3) = -1;  // a single wet corner
    for (int x = 6; x <= 8; ++x) level->corner_heights.At(x, 1) = -1;  // a strip further up
    Rebuild(*level);
    Level_World world(level);
    const Water_Regions& water = *world.Level().water;
    EXPECT_EQ(water.Lake_Count(), 2);
    EXPECT_EQ(water.lake_entities.count, 2);
    EXPECT_EQ(water.labels.At(6, 0), 0) << "the strip's first cell comes first in row order";
    EXPECT_EQ(water.labels.At(2, 2), 1);
    EXPECT_EQ(water.labels.At(3, 3), 1);
    EXPECT_EQ(water.labels.At(0, 0), -1);
    EXPECT_TRUE(water.wet.Test(2, 2));
    EXPECT_TRUE(water.mostly_dry.Test(2, 2)) << "one wet corner";
    EXPECT_FALSE(water.mostly_dry.Test(6, 0)) << "two wet corners";

    // Each row's run leans in over the one wet corner: two triangles round (3, 3).
    Lake_Quad quads[WATER_LAKE_QUAD_CAPACITY];
    int32_t wanted = 0;
    ASSERT_EQ(water.Collect_Quads(1, world.Level().terrain_cells, quads, &wanted), 2);
    EXPECT_EQ(wanted, 2);
    const glm::vec2 expected[2][4] = {{{3, 2}, {2, 3}, {3, 2}, {4, 3}}, {{2, 3}, {3, 4}, {4, 3}, {3, 4}}};
    for (int q = 0; q < 2; ++q)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(quads[q].points[k], expected[q][k]) << q << " " << k;

    // The lake body holds its quads round its centre.
    const Entity_Handle lake = water.lake_entities[1];
    const glm::vec3 centre = world.Pool<Component_Position>().Get_Component(lake).position;
    EXPECT_FLOAT_EQ(centre.x, 3.0f);
    EXPECT_FLOAT_EQ(centre.y, 3.0f);
    const Component_Physics_Polygons& shapes = world.Pool<Component_Physics_Polygons>().Get_Component(lake);
    ASSERT_EQ(shapes.polygons.Count(), 2);
    EXPECT_EQ(shapes.polygons.begin()->vertices[3], glm::vec2(1.0f, 0.0f));
}

TEST(Water_Regions, RemovedLakesKeepTheirWaterAndAMovedShoreRebuildsThem) {
    auto level = Flat_Level(8, {0.5f, 0.5f});
    level->corner_heights.At(4, 4) = -1;
    Rebuild(*level);
    Level_World world(level);
    world.driver.Step();
    const Entity_Handle lake = world.Level().water->lake_entities[0];
    level__debug__remove_all_lakes = true;
    world.driver.Step();
    level__debug__remove_all_lakes = false;
    world.driver.Step();
    EXPECT_FALSE(world.Sim().entities->Is_Valid(lake));
    EXPECT_EQ(world.Level().water->lake_entities.count, 0);
    EXPECT_TRUE(Level_Manager::Is_Blocked(world.Sim(), 4.5f, 4.5f)) << "walking still finds the water";

    // Raising the pond's corner dries the level.
    world.Level().Queue_Cell_Update(4, 4, 1);
    world.driver.Step();
    world.driver.Step();
    EXPECT_EQ(world.Level().water->Lake_Count(), 0);
    EXPECT_FALSE(Level_Manager::Is_Blocked(world.Sim(), 4.5f, 4.5f));
    EXPECT_TRUE(Level_Manager::Get_Walkable_Mask(world.Sim()).Test(4, 4));
}

TEST(Water_Regions, TooManyLakesAndTooManyQuadsAreCapped) {
    // Single wet corners three apart: 21 x 21 lakes, more than the lake bodies' records.
    auto dotted = Flat_Level(64, {0.5f, 0.5f});
    for (int y = 2; y < 64; y += 3)
        for (int x = 2; x < 64; x += 3) dotted->corner_heights.At(x, y) = -1;
    Rebuild(*dotted);
    {
        Level_World world(dotted);
        const Water_Regions& water = *world.Level().water;
        EXPECT_EQ(water.Lake_Count(), 441);
        EXPECT_LT(water.lake_entities.count, 441);
        EXPECT_EQ(world.Pool<Component_Physics_Polygons>().Count(), uint32_t(water.lake_entities.count));
        EXPECT_EQ(world.log.Count("441 lakes, room for "), 1);
        EXPECT_EQ(Level_Manager::Get_Blocked_Mask(world.Sim()).Count_In(64, 64), 441 * 4) << "every lake still blocks";
    }
    // Wet and dry corner columns by turns: one lake of 33 runs a row, 2112 quads.
    auto striped = Flat_Level(64, {0.5f, 0.5f});
    for (int y = 0; y <= 64; ++y)
        for (int x = 0; x <= 64; x += 2) striped->corner_heights.At(x, y) = -1;
    Rebuild(*striped);
    Level_World world(striped);
    const Water_Regions& water = *world.Level().water;
    EXPECT_EQ(water.Lake_Count(), 1);
    EXPECT_EQ(world.log.Count("lake 0 needs 2112 quads, a lake holds 1024"), 1);
    ASSERT_EQ(water.lake_entities.count, 1);
    EXPECT_EQ(world.Pool<Component_Physics_Polygons>().Get_Component(water.lake_entities[0]).polygons.Count(),
              WATER_LAKE_QUAD_CAPACITY);
}

// A height change rebuilds the lakes: the new bodies are made at once while the
// old ones wait for the flush, so the old ones' polygons must not crowd them out.
TEST(Water_Regions, AfterAHeightChangeEveryLakeStillHasItsBody) {
    // 10 x 10 single wet corners six apart: 100 lakes, more than half the 128 polygon records.
    auto dotted = Flat_Level(64, {0.5f, 0.5f});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) dotted->corner_heights.At(3 + 6 * x, 3 + 6 * y) = -1;
    Rebuild(*dotted);
    Level_World world(dotted);
    const Water_Regions& water = *world.Level().water;
    ASSERT_EQ(water.Lake_Count(), 100);
    ASSERT_EQ(water.lake_entities.count, 100);
    const Entity_Handle first = water.lake_entities[0];

    world.Level().Queue_Cell_Update(60, 60, 1);  // dry land, far from the water
    world.driver.Step();
    world.driver.Step();
    EXPECT_FALSE(world.Sim().entities->Is_Valid(first)) << "the lakes were rebuilt";
    EXPECT_EQ(water.lake_entities.count, 100);
    EXPECT_EQ(world.Pool<Component_Physics_Polygons>().Count(), 100u);
    int32_t bodies = 0;
    for (const Entity_Handle lake : water.lake_entities)
        bodies += world.Sim().entities->Is_Valid(lake) &&
                  world.Pool<Component_Physics_Polygons>().Find_Component(lake) != nullptr;
    EXPECT_EQ(bodies, 100);
    EXPECT_EQ(world.log.Count("room for"), 0);
}

TEST(Level_Frame_Output, ANewLevelInTheSameBufferIsCopiedWhateverItsGeneration) {
    auto big = Flat_Level(12, {1.0f, 1.0f});
    big->corner_heights.At(3, 3) = 2;
    Rebuild(*big);
    Level_World first(big);
    auto small = Flat_Level(6, {1.0f, 1.0f});
    small->corner_heights.At(2, 2) = 1;
    Rebuild(*small);
    Level_World second(small);
    first.driver.Step();
    const Level_Frame_Block& block = first.driver.output->level;
    EXPECT_EQ(block.generation, 1);
    EXPECT_EQ(block.corner_width, 13);
    EXPECT_EQ(block.corner_heights[3 + 13 * 3], 2);

    // The buffer moves to a simulation of a smaller level, also at generation 1.
    std::swap(first.driver.output, second.driver.output);
    Log_Capture log;
    second.driver.Step();
    const Level_Frame_Block& moved = second.driver.output->level;
    EXPECT_EQ(moved.corner_width, 7);
    EXPECT_EQ(moved.cell_width, 6);
    EXPECT_EQ(moved.tile_height, 6);
    for (int i = 0; i < 49; ++i) ASSERT_EQ(moved.corner_heights[i], i == 2 + 7 * 2 ? 1 : 0) << i;
    EXPECT_EQ(log.Count("did copy (generation 1)"), 1);
}

TEST(Level_Debug_Draw, TheMaskViewsDrawOnlyTheLevelsCells) {
    Level_World world(Flat_Level(5, {1.0f, 1.0f}));
    level__debug__visualize_dirty_grid = true;
    world.driver.Step();  // the first step: every bit of the mask is set
    level__debug__visualize_dirty_grid = false;
    int32_t rectangles = 0;
    const Vector_List& list = world.driver.output->debug_vectors;
    for (uint32_t i = 0; i < list.count; ++i) rectangles += list.primitives[i].kind == VECTOR_RECTANGLE && list.primitives[i].flag;
    EXPECT_EQ(rectangles, 25);

    level__debug__visualize_grass_extent_test = true;
    world.driver.Step();
    level__debug__visualize_grass_extent_test = false;
    int32_t lines = 0;
    for (uint32_t i = 0; i < list.count; ++i) lines += list.primitives[i].kind == VECTOR_LINE;
    // Bands 0.31 apart along the diagonal of the 4 x 4 extent.
    EXPECT_EQ(lines, int32_t(std::ceil((Diagonal_Projection({4.0f, 4.0f}) - 0.01f) / 0.31f)));
}

}  // namespace
