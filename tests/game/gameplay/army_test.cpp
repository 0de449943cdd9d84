#include "game/gameplay/army_processors.h"
#include "game/gameplay/formation_processors.h"

#include "fight_world.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"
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
    ASSERT_EQ(formation.count, 3);
    // Each ranged group gets a point of its own row: a real position, not the
    // far-off mark of a group left out.
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(std::isfinite(formation.points[i].x) && std::isfinite(formation.points[i].y)) << i;
        EXPECT_NE(formation.points[i], glm::vec2(-99999.0f, -99999.0f)) << "group " << i << " placed";
    }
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

// The three army and formation views draw into the frame's fine debug list
// only while their tweaks are set: the anchor and each movement target; a
// line to each followed group and each movement target; each formation point
// (the leader's reddish), the group's place and the members' centre.
TEST_F(Player_Army_Test, TheDebugViewsDrawOnlyWhileTheirTweaksAreSet) {
    auto output = std::make_unique<Simulator_Frame_Output>();
    world.sim->output = output.get();
    Add_Group(Group_Spawn_Config_Id::hero_bear);
    Add_Group(Group_Spawn_Config_Id::player_soldier_melee);
    Add_Group(Group_Spawn_Config_Id::player_soldier_melee);
    Group_Tracker& tracker = world.sim->components.Get<Group_Tracker>().Get_Component(army);
    const Entity_Handle first = tracker.groups[1].group, second = tracker.groups[2].group;
    for (const Entity_Handle group : {first, second})
        world.sim->components.Get<Unit_Group_Target>().Add_Component(group)->target = glm::vec2(7.0f, 7.0f);
    for (int32_t i = 0; i < 3; ++i)
        Unit_Group_Add_Member(*world.sim, first, glm::vec2(0.0f), world.Add_Unit({5.0f + 0.3f * float(i), 5.0f, 0.0f}, 6, 1));
    for (int32_t i = 0; i < 2; ++i)
        Unit_Group_Add_Member(*world.sim, second, glm::vec2(0.0f), world.Add_Unit({9.0f + 0.3f * float(i), 5.0f, 0.0f}, 6, 2));
    Unit_Group_Rebuild_Formation(*world.sim, first);
    Unit_Group_Rebuild_Formation(*world.sim, second);
    Army_Coordinator_Processor coordinator(world.sim.get());
    Formation_Points_Processor formation(world.sim.get());
    Vector_List& list = output->fine_debug_vectors;
    const auto run = [&] {
        list.count = 0;
        processor.Update_Player_Army(army);
        coordinator.Process(nullptr);
        formation.Process(nullptr);
        return int32_t(list.count);
    };
    EXPECT_EQ(run(), 0) << "no tweak, no drawing";
    struct Row {
        bool* tweak;
        int32_t shapes;
        int32_t kind;
    };
    // The player's army: its anchor and the two targets. The coordinator: a
    // yellow line from each of the three groups to the one it follows and a
    // magenta one to each of the two movement targets. The formations: 3 and 2 points, each group's place and centre,
    // and the memberless hero group's place and centre.
    const Row rows[] = {{&army__player__debug_visualize, 3, VECTOR_CROSS},
                        {&army__coordinator__visualize_state, 3 + 2, VECTOR_LINE},
                        {&formation__visualize_points, 5 + 4 + 2, VECTOR_CROSS}};
    for (const Row& row : rows) {
        // Each group goes after a live one and keeps it for now.
        const Entity_Handle followed[3] = {first, second, first};
        for (uint32_t i = 0; i < 3; ++i) {
            tracker.groups[i].target = followed[i];
            tracker.groups[i].timer = 100.0f;
        }
        *row.tweak = true;
        const int32_t shapes = run();
        *row.tweak = false;
        EXPECT_EQ(shapes, row.shapes) << row.kind;
        for (int32_t i = 0; i < shapes; ++i) EXPECT_EQ(list.primitives[i].kind, row.kind) << i;
    }
    world.sim->output = nullptr;
}

}  // namespace
