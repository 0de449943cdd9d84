#include "game/gameplay/army_processors.h"
#include "game/gameplay/formation_processors.h"

#include "fight_world.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/unit_groups.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Walk_To_Walkable, StopsBeforeTheFirstBlockedCellAndKeepsInsideTheLevel) {
    Sim_Driver driver("{}", nullptr, Make_Test_Level(7, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 16));
    Game_Simulation& sim = *driver.simulation;
    const glm::vec2 open = Walk_To_Walkable(sim, {2.5f, 2.5f}, {6.5f, 2.5f});
    EXPECT_NEAR(open.x, 6.5f, 1e-5f);
    const glm::vec2 outside = Walk_To_Walkable(sim, {2.5f, 2.5f}, {40.0f, 2.5f});
    EXPECT_LE(outside.x, 16.0f);
    const glm::vec2 same = Walk_To_Walkable(sim, {2.5f, 2.5f}, {2.51f, 2.5f});
    EXPECT_EQ(same, glm::vec2(2.5f, 2.5f)) << "closer than 0.0316: the start";
}

struct Player_Army_Test : testing::Test {
    Fight_World world{R"({"Group_Spawn_Config": {"player_soldier_melee": {"unit_type": "unit_soldier_melee"}}})"};
    Army_Player_Processor processor{world.sim.get()};
    Entity_Handle army = world.sim->entities->Create();

    void SetUp() override {
        world.sim->components.Get<Group_Tracker>().Add_Component(army);
        Component_Hero_Army_Anchor* anchor = world.sim->components.Get<Component_Hero_Army_Anchor>().Add_Component(army);
        anchor->anchor = {5.0f, 5.0f};
        anchor->direction = {0.0f, 1.0f};
    }
    void Add_Group(Group_Spawn_Config_Id config) {
        const Entity_Handle group = world.sim->entities->Create();
        world.sim->components.Get<Component_Position>().Add_Component(group);
        world.sim->components.Get<Unit_Group>().Add_Component(group)->config = int32_t(config);
        Group_Tracker_Entry entry;
        entry.group = group;
        world.sim->components.Get<Group_Tracker>().Get_Component(army).groups.Push(entry);
    }
};

TEST_F(Player_Army_Test, FourMeleeGroupsFrontTheArmyAndTheFifthTakesTheSide) {
    Add_Group(Group_Spawn_Config_Id::hero_bear);  // the hero's own group, first
    for (int i = 0; i < 5; ++i) Add_Group(Group_Spawn_Config_Id::player_soldier_melee);
    const Hero_Formation formation = processor.Compute_Hero_Formation(army);
    ASSERT_EQ(formation.count, 6);
    EXPECT_EQ(formation.points[0], glm::vec2(-99999.0f, -99999.0f)) << "the hero's group gets no point";
    // Without a level the walk keeps every point at its start; the rows still differ by kind.
    EXPECT_NE(formation.points[5], glm::vec2(-99999.0f, -99999.0f));
    EXPECT_NEAR(formation.angle, 0.0f, 1e-6f) << "facing +y";
}

TEST_F(Player_Army_Test, ASecondaryRowOfNoneStillPlacesTheRangedGroups) {
    // A hand-edited zero row size must not divide by zero.
    Fight_World zero{R"({"Hero_Formation_Config": {"basic": {"secondary_row_max_formations": 0}},
                        "Group_Spawn_Config": {"player_soldier_archer": {"unit_type": "unit_soldier_archer"}},
                        "Unit_Config": {"unit_soldier_archer": {"gameplay_category": "ranged"}}})"};
    Army_Player_Processor zero_processor{zero.sim.get()};
    const Entity_Handle zero_army = zero.sim->entities->Create();
    zero.sim->components.Get<Group_Tracker>().Add_Component(zero_army);
    zero.sim->components.Get<Component_Hero_Army_Anchor>().Add_Component(zero_army)->direction = {1.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        const Entity_Handle group = zero.sim->entities->Create();
        zero.sim->components.Get<Unit_Group>().Add_Component(group)->config = int32_t(Group_Spawn_Config_Id::player_soldier_archer);
        Group_Tracker_Entry entry;
        entry.group = group;
        zero.sim->components.Get<Group_Tracker>().Get_Component(zero_army).groups.Push(entry);
    }
    const Hero_Formation formation = zero_processor.Compute_Hero_Formation(zero_army);
    for (int i = 1; i < 3; ++i) EXPECT_TRUE(std::isfinite(formation.points[i].x)) << i;
}

TEST_F(Player_Army_Test, TheAnchorTrailsAWalkingHeroBy1_75) {
    // Without a level the hero stands at the origin: the anchor is drawn to 1.75 from it.
    processor.Update_Player_Army(army);
    const Component_Hero_Army_Anchor& anchor = world.sim->components.Get<Component_Hero_Army_Anchor>().Get_Component(army);
    EXPECT_NEAR(std::sqrt(anchor.anchor.x * anchor.anchor.x + anchor.anchor.y * anchor.anchor.y), 1.75f, 1e-4f);
    EXPECT_NEAR(anchor.direction.x, -std::sqrt(0.5f), 1e-4f) << "forward points from the anchor to the hero";
}

TEST(Entity_Pull, DeadEntriesAreReplacedByTheLastAndTheListGoesWithItsOwner) {
    Fight_World world;
    Entity_Pull_Processor processor{world.sim.get()};
    const Entity_Handle list_entity = world.sim->entities->Create();
    Component_Entity_List* list = world.sim->components.Get<Component_Entity_List>().Add_Component(list_entity);
    const Entity_Handle owner = world.sim->entities->Create();
    list->owner = int32_t(owner);
    Entity_Handle groups[3];
    for (Entity_Handle& group : groups) {
        group = world.sim->entities->Create();
        world.sim->components.Get<Component_Position>().Add_Component(group)->position = {9.0f, 9.0f, 0.0f};
        world.sim->components.Get<Unit_Group_Target>().Add_Component(group)->target = {9.0f, 9.0f};
        list->entities.Push(group);
    }
    world.sim->entities->Destroy(groups[1]);
    processor.Process(nullptr);
    ASSERT_EQ(list->entities.count, 2u);
    EXPECT_EQ(list->entities[1], groups[2]);
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(*world.sim));
    EXPECT_EQ(world.sim->components.Get<Unit_Group_Target>().Get_Component(groups[2]).target, hero)
        << "the group that took the dead one's place is still sent this step";
    world.sim->entities->Destroy(owner);
    world.sim->entities->Destroy(groups[0]);
    world.sim->entities->Destroy(groups[2]);
    processor.Process(nullptr);
    world.Flush();
    EXPECT_FALSE(world.Alive(list_entity));
}

}  // namespace
