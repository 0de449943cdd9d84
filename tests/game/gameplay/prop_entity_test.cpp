// Meteorites in a whole running simulation: they wait, warn, fly in, strike
// with both blasts, hand their group over and walk it to the hero, and keep the
// script's wave tally of that group until its last member falls.
#include "game/gameplay/gameplay_factories.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_groups.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// The step length passed to driver.Step in these tests; the timing checks count steps and multiply
// by it, so 66 steps read as 1.1 s.
constexpr float DT = 1.0f / 60.0f;

// Both blasts with their sensors, a group whose skellingtons stand, and a
// dead tree that leaves its stump.
const char* const PROP_TWEAKS = R"({
  "Damage_Action_Config": {
    "meteorite_explosion": {"damage_sensor_id": "meteorite_explosion", "damage_amount": 14,
                            "area_damage_mode": "hit_all_with_full"},
    "earthquake_damage": {"damage_sensor_id": "default_environment_detector_1_tile", "damage_amount": 6}
  },
  "Damage_Sensor_Config": {
    "meteorite_explosion": {"size": 2.0, "center_distance": 0, "type": "st_detector_DAMAGE_EVERYTHING"},
    "default_environment_detector_1_tile": {"size": 1.1, "center_distance": 0, "type": "st_detector_EARTHQUAKE_DAMAGE"}
  },
  "Group_Spawn_Config": {"tier_1_skellington_melee": {"unit_type": "unit_skellington_melee", "unit_count": 3}},
  "Unit_Config": {"unit_skellington_melee": {"full_health": 30}},
  "Prop_Entity_Config": {"tree_dead": {"full_health": 30, "death_replacement_entity": "et_tree_stump"}}
})";

// The gameplay processors are added on top of the default factories, so the meteorite, prop and
// sign behaviour checked here takes part in each simulation step.
Simulation_Factories Prop_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    Add_Gameplay_Processors(factories);
    return factories;
}

// The factories field is declared before the driver, so it is built first; this matters because
// the driver is given its address when it is constructed.
struct Meteorite_World {
    Meteorite_World()
        : factories(Prop_Factories()),
          driver(PROP_TWEAKS, &factories, Make_Test_Level(5, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32)) {
        driver.Step();
        // A hero of its own that the level's queries follow.
        hero = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(3.0f, 3.0f, 0.0f);
        Sim().components.Get<Component_Entity_Type>().Add_Component(hero)->type = Entity_Type::et_hero_bear;
        // Skipped when the simulation has no level manager, which leaves the hero unlinked from
        // the level's queries.
        if (Sim().level_manager) Sim().level_manager->hero = hero;
    }
    // Writes the position on the ground plane (z 0) and changes nothing else about the hero.
    void Put_Hero(glm::vec2 at) { Sim().components.Get<Component_Position>().Get_Component(hero).position = glm::vec3(at, 0.0f); }
    Game_Simulation& Sim() { return *driver.simulation; }
    // Returns null once the entity has no meteorite component; Step_Until_State treats that as the
    // meteorite being gone.
    Component_Meteorite* Meteorite(Entity_Handle entity) {
        return Sim().components.Get<Component_Meteorite>().Find_Component(entity);
    }
    // A meteorite of a script wave (wave -1: none) striking `at`.
    Entity_Handle Launch(glm::vec2 at, Group_Spawn_Config_Id group, int32_t wave = -1, float delay = 0.0f) {
        // With no wave the plain spawn helper is used. With a wave, a spawn request carries the
        // group, wave and delay; this is the path the group test uses to check the wave tally.
        if (wave < 0) return Spawn_Meteorite(Sim(), at, group, delay);
        Spawn_Request request;
        request.type = Entity_Type::et_meteorite;
        // The request's position comes from the 2D target placed on the ground.
        request.Place_On_Ground(Sim(), at);
        request.Set_Meteorite_Params({group, wave, delay});
        // The handle comes back at once, but the tests step once before reading the meteorite's
        // components.
        return Sim().spawn_queue->Post_Spawn(*Sim().entities, request);
    }
    // Steps until the meteorite reaches `state` (or is gone); the steps taken.
    int32_t Step_Until_State(Entity_Handle entity, int32_t state, int32_t limit = 600) {
        // The count is returned even when the limit stops the loop, so a stuck meteorite makes the
        // caller's timing check fail instead of hanging the test. The limit of 600 steps is ten
        // seconds at DT.
        int32_t steps = 0;
        while (steps < limit) {
            const Component_Meteorite* meteorite = Meteorite(entity);
            // The state is checked before each step, so a meteorite that is already in the state,
            // or already gone, returns 0 steps.
            if (!meteorite || meteorite->state == state) break;
            driver.Step(DT);
            ++steps;
        }
        return steps;
    }
    // Counts records of this action across the whole damage-area pool, so any blast in the world
    // is counted, not only those of one meteorite.
    int32_t Damage_Areas(Damage_Action_Config_Id action) {
        int32_t count = 0;
        const Component_Pool_Of<Component_Damage_Area>& areas = Sim().components.Get<Component_Damage_Area>();
        for (uint32_t i = 0; i < areas.Count(); ++i) count += areas.Record_At(i).action == action ? 1 : 0;
        return count;
    }
    // Sets health to zero for every member that has a health component; members without one are
    // skipped. Callers step afterwards, so that the simulation acts on the zero health.
    void Kill_Group(Entity_Handle group) {
        const Unit_Group& record = Sim().components.Get<Unit_Group>().Get_Component(group);
        for (uint32_t i = 0; i < record.members.count; ++i)
            if (Component_Health* health = Sim().components.Get<Component_Health>().Find_Component(record.members[i]))
                health->health = 0.0f;
    }

    Simulation_Factories factories;
    Sim_Driver driver;
    // Stays ENTITY_NONE until the constructor creates the hero.
    Entity_Handle hero = ENTITY_NONE;
};

TEST(Meteorite, WarnsOnItsSecondStepStrikesWithBothBlastsAndThenGoesWithoutAGroup) {
    Meteorite_World world;
    const glm::vec2 target(12.0f, 14.0f);
    const Entity_Handle rock = world.Launch(target, Group_Spawn_Config_Id::NONE);
    world.driver.Step(DT);  // built; its clock is 0 and the delay is 0
    ASSERT_NE(world.Meteorite(rock), nullptr);
    // Right after being built it is still waiting, and its sprite stays hidden until it flies.
    EXPECT_EQ(world.Meteorite(rock)->state, METEORITE_WAITING);
    EXPECT_EQ(world.Sim().components.Get<Component_Sprite>().Get_Component(rock).visible, 0);
    // With a zero delay this step switches it to warning; the warning entity only exists one step
    // later.
    world.driver.Step(DT);
    EXPECT_EQ(world.Meteorite(rock)->state, METEORITE_WARNING);
    world.driver.Step(DT);  // the warning is built
    EXPECT_TRUE(world.Sim().entities->Is_Valid(world.Meteorite(rock)->warning));

    // 1.1 s of warning, then 0.6 s of flight from high up towards the target.
    const int32_t warned = world.Step_Until_State(rock, METEORITE_FLYING);
    // The +1 counts the step that entered the warning state, taken before Step_Until_State began.
    // For example, 65 counted steps plus that one gives 66 × DT = 1.1 s, with 2.5 steps of slack.
    EXPECT_NEAR(float(warned + 1) * DT, 1.1f, 2.5f * DT);
    // One step into the flight, so the position read is high above the ground (z above 5) and the
    // sprite is visible.
    world.driver.Step(DT);
    const glm::vec3 flying = world.Sim().components.Get<Component_Position>().Get_Component(rock).position;
    EXPECT_GT(flying.z, 5.0f);
    EXPECT_EQ(world.Sim().components.Get<Component_Sprite>().Get_Component(rock).visible, 1);
    const Entity_Handle warning = world.Meteorite(rock)->warning;
    const Entity_Handle ribbon = world.Meteorite(rock)->ribbon;
    // As with the warning, +1 covers the flight step already taken above; 0.6 s is 36 steps.
    const int32_t flown = world.Step_Until_State(rock, METEORITE_LANDED);
    EXPECT_NEAR(float(flown + 1) * DT, 0.6f, 2.5f * DT);
    const glm::vec3 landed = world.Sim().components.Get<Component_Position>().Get_Component(rock).position;
    // The landing point matches the target in x and y to within 1e-3.
    EXPECT_NEAR(glm::distance(glm::vec2(landed), target), 0.0f, 1e-3f);
    EXPECT_EQ(world.Sim().components.Get<Component_Sprite>().Get_Component(rock).visible, 0);
    // The trail is let go to fade; it is no longer the meteorite's.
    ASSERT_NE(world.Sim().components.Get<Component_Ribbon>().Find_Component(ribbon), nullptr);
    // The released ribbon still has a non-negative fade and a head apart from its tail, so it has
    // a visible length left to fade.
    EXPECT_GE(world.Sim().components.Get<Component_Ribbon>().Get_Component(ribbon).fade, 0.0f);
    EXPECT_NE(world.Sim().components.Get<Component_Ribbon>().Get_Component(ribbon).head,
              world.Sim().components.Get<Component_Ribbon>().Get_Component(ribbon).tail);

    world.driver.Step(DT);  // the blasts are built, the warning is gone
    // Exactly one area of each action is expected after the landing step. The earthquake blast
    // uses the one-tile sensor given in PROP_TWEAKS.
    EXPECT_EQ(world.Damage_Areas(Damage_Action_Config_Id::meteorite_explosion), 1);
    EXPECT_EQ(world.Damage_Areas(Damage_Action_Config_Id::earthquake_damage), 1);
    EXPECT_FALSE(world.Sim().entities->Is_Valid(warning));

    // Nothing to deliver: gone right after landing.
    for (int32_t i = 0; i < 6 && world.Sim().entities->Is_Valid(rock); ++i) world.driver.Step(DT);
    EXPECT_FALSE(world.Sim().entities->Is_Valid(rock));
}

TEST(Meteorite, ADelayHoldsTheWarningBack) {
    Meteorite_World world;
    const Entity_Handle late = world.Launch({10.0f, 10.0f}, Group_Spawn_Config_Id::NONE, -1, 0.5f);
    world.driver.Step(DT);
    // The counted steps follow the build step. The 0.5 s delay is 30 steps of DT, and the check
    // allows two steps either way.
    const int32_t waited = world.Step_Until_State(late, METEORITE_WARNING);
    EXPECT_NEAR(float(waited) * DT, 0.5f, 2.0f * DT);
}

TEST(Meteorite, ItsGroupMarchesOnTheHeroAndTheWaveCountsItUntilTheLastMemberFalls) {
    Meteorite_World world;
    const Group_Spawn_Config_Id group = Group_Spawn_Config_Id::tier_1_skellington_melee;
    // PROP_TWEAKS sets this group to 3 skellingtons.
    const int32_t unit_count = world.Sim().configuration->Get_Group_Spawn_Config(group)->unit_count;
    // More than one member is needed so that killing one leaves the tally distinct from both the
    // full count and zero.
    ASSERT_GT(unit_count, 1);
    const Entity_Handle rock = world.Launch({16.0f, 16.0f}, group, 3);
    world.driver.Step(DT);
    // The tally exists from the build step and already holds the full count before any member is
    // spawned.
    ASSERT_NE(world.Sim().components.Get<Component_Wave_Tally>().Find_Component(rock), nullptr);
    EXPECT_EQ(world.Sim().components.Get<Component_Wave_Tally>().Get_Component(rock).unit_count, unit_count);

    world.Step_Until_State(rock, METEORITE_ESCORTING);
    // The group handle is read two steps after escorting begins; by then both its member count and
    // the tally equal the configured count.
    world.driver.Step(DT);
    world.driver.Step(DT);
    const Entity_Handle delivered = world.Meteorite(rock)->spawned_group;
    ASSERT_TRUE(world.Sim().entities->Is_Valid(delivered));
    const Unit_Group& record = world.Sim().components.Get<Unit_Group>().Get_Component(delivered);
    EXPECT_EQ(int32_t(record.members.count), unit_count);
    EXPECT_EQ(world.Sim().components.Get<Component_Wave_Tally>().Get_Component(rock).unit_count, unit_count);

    // Wherever the hero goes, the group is sent after it.
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(world.Sim()));
    // The move target equals the hero's position at once. After the hero moves, one step is enough
    // to re-aim the group.
    EXPECT_NEAR(glm::distance(Get_Move_Target(world.Sim(), delivered), hero), 0.0f, 1e-3f);
    world.Put_Hero({4.0f, 25.0f});
    world.driver.Step(DT);
    EXPECT_NEAR(glm::distance(Get_Move_Target(world.Sim(), delivered), glm::vec2(4.0f, 25.0f)), 0.0f, 1e-3f);

    // One falls: the tally follows; all fall: the meteorite goes with its group.
    world.Sim().components.Get<Component_Health>().Get_Component(record.members[0]).health = 0.0f;
    world.driver.Step(DT);
    // One dead member lowers the tally by exactly one after a single step.
    EXPECT_EQ(world.Sim().components.Get<Component_Wave_Tally>().Get_Component(rock).unit_count, unit_count - 1);
    world.Kill_Group(delivered);
    // Up to 600 steps (ten seconds) are allowed for the rest to die and the meteorite to go with
    // its group.
    for (int32_t i = 0; i < 600 && world.Sim().entities->Is_Valid(rock); ++i) world.driver.Step(DT);
    EXPECT_FALSE(world.Sim().entities->Is_Valid(rock));
}

TEST(Prop, ABrokenPropLeavesWhatItTurnsIntoWhereItStood) {
    Meteorite_World world;
    Spawn_Request request;
    // PROP_TWEAKS gives tree_dead 30 health and et_tree_stump as its death replacement.
    request.type = Entity_Type::et_tree_dead;
    request.Place_On_Ground(world.Sim(), {9.0f, 11.0f});
    const Entity_Handle tree = world.Sim().spawn_queue->Post_Spawn(*world.Sim().entities, request);
    world.driver.Step(DT);
    ASSERT_NE(world.Sim().components.Get<Component_Prop>().Find_Component(tree), nullptr);
    // Counts only stumps within 1e-3 of the tree's spot, so a stump anywhere else does not count.
    const auto count_stumps = [&world] {
        int32_t count = 0;
        const Component_Pool_Of<Component_Entity_Type>& types = world.Sim().components.Get<Component_Entity_Type>();
        for (uint32_t i = 0; i < types.Count(); ++i) {
            if (types.Record_At(i).type != Entity_Type::et_tree_stump) continue;
            const glm::vec3 at = world.Sim().components.Get<Component_Position>().Get_Component(types.Handle_At(i)).position;
            count += glm::distance(glm::vec2(at), glm::vec2(9.0f, 11.0f)) < 1e-3f ? 1 : 0;
        }
        return count;
    };
    // A standing tree survives a step and leaves no stump.
    world.driver.Step(DT);
    EXPECT_TRUE(world.Sim().entities->Is_Valid(tree));  // standing: nothing happens
    EXPECT_EQ(count_stumps(), 0);
    world.Sim().components.Get<Component_Health>().Get_Component(tree).health = 0.0f;
    world.driver.Step(DT);
    world.driver.Step(DT);
    EXPECT_FALSE(world.Sim().entities->Is_Valid(tree));
    // Exactly one stump shows that the replacement is made once, not on each step after death.
    EXPECT_EQ(count_stumps(), 1);
}

TEST(Sign, TalksWhileTheHeroIsNearAndASignWithoutTextStaysSilentLoggedOnce) {
    Meteorite_World world;
    const auto build_sign = [&world](glm::vec2 at, int32_t text) {
        Spawn_Request request;
        request.type = Entity_Type::et_sign;
        request.Place_On_Ground(world.Sim(), at);
        request.Set_Sign_Params({L10n::Id(text)});
        return world.Sim().spawn_queue->Post_Spawn(*world.Sim().entities, request);
    };
    // The capture starts before the signs are built, so a message from their building or their
    // first steps is caught.
    Log_Capture log;
    const Entity_Handle talking = build_sign({20.0f, 20.0f}, 0);
    const Entity_Handle silent = build_sign({22.0f, 20.0f}, SIGN_NO_TEXT);
    // The hero is still at (3, 3), far from both signs.
    for (int32_t i = 0; i < 5; ++i) world.driver.Step(DT);
    const auto balloon = [&world](Entity_Handle sign) {
        return world.Sim().components.Get<Component_Sign>().Get_Component(sign).balloon;
    };
    EXPECT_TRUE(Entity_Is_None(balloon(talking)));  // the hero is far away
    // At (21, 20) the hero is one tile from each sign; only the sign with text opens a balloon.
    world.Put_Hero({21.0f, 20.0f});
    for (int32_t i = 0; i < 5; ++i) world.driver.Step(DT);
    EXPECT_TRUE(world.Sim().entities->Is_Valid(balloon(talking)));
    EXPECT_TRUE(Entity_Is_None(balloon(silent)));
    // The missing text is logged exactly once, even though the silent sign goes through ten steps.
    EXPECT_EQ(log.Count("has no text"), 1);
    const Entity_Handle shown = balloon(talking);
    world.Put_Hero({3.0f, 3.0f});
    for (int32_t i = 0; i < 5; ++i) world.driver.Step(DT);
    // Only the handles are compared, so this passes whether the balloon is now none or a different
    // one.
    EXPECT_NE(balloon(talking), shown);  // closed when the hero left

    // A broken sign goes, and its balloon with it.
    world.Sim().components.Get<Component_Health>().Get_Component(talking).health = 0.0f;
    world.driver.Step(DT);
    // Two steps after the health drops to zero, the sign is no longer valid.
    world.driver.Step(DT);
    EXPECT_FALSE(world.Sim().entities->Is_Valid(talking));
}

}  // namespace
