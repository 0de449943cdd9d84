/*
 * Runs the first boss, a skull, in a small Boss_World arena and checks its behaviour through the
 * state and stage numbers in its Component_Boss_1_Skull record. The fixture spawns the skull at
 * the arena centre, and tests move the hero, set health and step until a state is reached. The
 * tests cover the wait for the trigger, the intro and the rise-and-land cycle, and escalation
 * below a health limit with meteorite rings. They also cover death with its companion, clamping of
 * the debug first-stage tweak, crystal spawn rates under the shipped tweak file, and that one seed
 * gives one history.
 */
#include "boss_world.h"
#include "game/gameplay/spawner_processor.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/hud_mode.h"
#include "game/tweaks/tweaks_bosses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The start trigger is the square from (14, 14) to (18, 18) around the skull's spawn at (16, 16).
// Spawners sit near the four corners, and the spirits to the left and right. Tests rely on these
// spots, for example (18, 14) being the trigger's corner.
constexpr Boss_Area BOSS_1_AREAS[] = {
    {"Boss 1 Start Trigger", {{14.0f, 14.0f}, {18.0f, 18.0f}}},
    {"Boss 1 Spawner 1", {{4.0f, 4.0f}, {5.0f, 5.0f}}},
    {"Boss 1 Spawner 2", {{26.0f, 4.0f}, {27.0f, 5.0f}}},
    {"Boss 1 Spawner 3", {{4.0f, 26.0f}, {5.0f, 27.0f}}},
    {"Boss 1 Spawner 4", {{26.0f, 26.0f}, {27.0f, 27.0f}}},
    {"Boss 1 Spirit 1", {{8.0f, 16.0f}, {9.0f, 17.0f}}},
    {"Boss 1 Spirit 2", {{24.0f, 16.0f}, {25.0f, 17.0f}}},
};

struct Boss_1_Test : testing::Test {
    // The seed defaults to 7, and the skull is spawned at the arena centre before any test code
    // runs.
    explicit Boss_1_Test(int32_t seed = 7) : world(BOSS_1_AREAS, 7, seed) {
        skull = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    }
    // Looked up anew on each call, so no component reference is held across steps.
    Component_Boss_1_Skull& Record() { return world.sim.components.Get<Component_Boss_1_Skull>().Get_Component(skull); }
    int32_t State() { return Record().header.state; }
    // Steps until the skull is in `state`; false when it never got there.
    bool Reach(int32_t state, float seconds = 20.0f) {
        // Alive is tested first so State is never read once the skull has gone; Step_Until returns
        // false when the time runs out.
        return world.Step_Until([&] { return world.Alive(skull) && State() == state; }, seconds);
    }
    // Tests read 1 in this byte as open to the army's attacks and 0 as closed.
    uint8_t Army_Target() { return world.sim.components.Get<Component_Status_Byte>().Get_Component(skull).flags; }

    Boss_World world;
    Entity_Handle skull = ENTITY_NONE;
};

TEST_F(Boss_1_Test, ItWaitsInTheSkyUntilTheHeroStepsOnTheTriggerEdgeThenIntroducesItself) {
    // The hero starts well away from the trigger, so ten steps must leave the skull in state 0.
    world.Put_Hero({2.0f, 2.0f});
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_EQ(State(), 0);
    EXPECT_GT(world.Position(skull).z, 20.0f) << "out of sight above the arena";
    EXPECT_EQ(Army_Target(), 0);
    world.Put_Hero({18.0f, 14.0f});  // the trigger's corner
    // One step on the corner is enough, so the trigger counts a point on its edge as inside.
    world.Step();
    EXPECT_EQ(State(), 1);
    // HUD mode 4 holds through the intro, and the test expects 2 again from state 5 on.
    EXPECT_EQ(Get_HUD_Mode(world.sim), 4);
    EXPECT_EQ(world.sim.components.Get<Component_Boss_Bar>().Get_Component(skull).visible, 1);
    // The states run 2 after landing from the intro, then 5, then 6 close above the hero, then 7
    // on the ground, then back to 5.
    ASSERT_TRUE(Reach(2));
    EXPECT_NEAR(world.Position(skull).z, 0.0f, 0.01f) << "landed";
    EXPECT_EQ(Army_Target(), 0) << "not hittable through the intro";
    ASSERT_TRUE(Reach(5));
    EXPECT_EQ(Get_HUD_Mode(world.sim), 2) << "the camera and the controls are back";
    ASSERT_TRUE(Reach(6));
    const glm::vec3 above = world.Position(skull);
    EXPECT_LE(glm::distance(glm::vec2(above), glm::vec2(18.0f, 14.0f)), 2.0f) << "drops near the hero";
    ASSERT_TRUE(Reach(7));
    EXPECT_EQ(Army_Target(), 1) << "open to attack on the ground";
    ASSERT_TRUE(Reach(5)) << "it rises again";
}

// A health to set before a landing, paired with the state expected when state 6 ends.
struct Landing_Case {
    float health;
    int32_t next_state;
};

TEST_F(Boss_1_Test, ALandingEscalatesOnlyBelowTheLimitAndStaysUnhittableThroughIt) {
    // Health 0.8 keeps the ordinary cycle and 0.79 escalates, so the limit lies between them and
    // exactly 0.8 does not escalate. The cases run in this order on one skull, the second after
    // the first has landed normally.
    const Landing_Case cases[] = {{0.8f, 7}, {0.79f, 4}};
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(7, 30.0f));
    for (const Landing_Case& c : cases) {
        world.Set_Health(skull, c.health);
        ASSERT_TRUE(Reach(6));
        // Waits for whatever state follows 6, rather than a fixed one, so either outcome is seen.
        ASSERT_TRUE(world.Step_Until([&] { return State() != 6; }, 10.0f));
        EXPECT_EQ(State(), c.next_state) << c.health;
    }
    int32_t meteorites_seen = 0;
    // On each step of the escalation the most meteorites alive at once is kept.
    while (State() == 4) {
        EXPECT_EQ(Army_Target(), 0) << "unhittable while escalating";
        world.Step();
        meteorites_seen = std::max(meteorites_seen, world.Count<Component_Boss_1_Meteorite>());
    }
    EXPECT_EQ(Record().header.stage, 2);
    EXPECT_EQ(meteorites_seen, 45) << "three rings of fifteen";
    // Every meteorite must be gone within five seconds of the escalation ending.
    ASSERT_TRUE(world.Step_Until([&] { return world.Count<Component_Boss_1_Meteorite>() == 0; }, 5.0f))
        << "every meteorite falls and goes";
    for (const Boss_Respawn_Slot& slot : Record().spawners) EXPECT_TRUE(world.Alive(slot.entity)) << "spawners from stage 2";
    for (const Boss_Respawn_Slot& slot : Record().spirits) EXPECT_TRUE(world.Alive(slot.entity)) << "dispensers from stage 2";
}

TEST_F(Boss_1_Test, HealthGoneOnTheGroundDiesThenTheSkullAndItsCompanionGo) {
    world.Put_Hero({16.0f, 16.0f});
    ASSERT_TRUE(Reach(7, 30.0f));
    // With health set to zero on the ground, the skull is in state 8 one step later and its stage
    // is unchanged.
    world.Set_Health(skull, 0.0f);
    world.Step();
    EXPECT_EQ(State(), 8);
    EXPECT_EQ(Record().header.stage, 1) << "no escalation once the health is gone";
    // The companion handle is read while the skull lives, so it can still be checked after the
    // skull is gone.
    const Entity_Handle companion = Record().companion;
    ASSERT_TRUE(Reach(9));
    EXPECT_TRUE(world.Alive(companion));
    EXPECT_TRUE(world.Step_Until([&] { return !world.Alive(skull); }, 5.0f));
    EXPECT_FALSE(world.Alive(companion)) << "the goal marker goes with the skull";
}

// The tweak is set after the spawn and takes effect within two steps. Values are clamped to stages
// 1 to 3, so 9 gives 3 and -2 gives 1.
TEST_F(Boss_1_Test, TheFirstStageTweakIsClampedAndStageThreeBringsBuildingsAndRings) {
    const struct {
        int32_t tweak, stage;
    } cases[] = {{3, 3}, {9, 3}, {-2, 1}};
    for (const auto& c : cases) {
        Boss_World world_c(BOSS_1_AREAS, 7);
        const Entity_Handle boss = world_c.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
        // The scope lasts for one case, and each case has its own world.
        Tweak_Scope<int32_t> stage(boss__boss_1__debug__first_stage, c.tweak);
        world_c.Put_Hero({16.0f, 16.0f});
        world_c.Step();
        world_c.Step();
        Component_Boss_1_Skull& record = world_c.sim.components.Get<Component_Boss_1_Skull>().Get_Component(boss);
        EXPECT_EQ(record.header.stage, c.stage) << c.tweak;
        // Spawners exist only from stage 2 on.
        EXPECT_EQ(Boss_Entity_Alive(world_c.sim, record.spawners[0].entity), c.stage >= 2) << c.tweak;
        if (c.stage != 3) continue;
        ASSERT_TRUE(world_c.Step_Until([&] { return record.header.state == 7; }, 30.0f));
        world_c.Step();
        EXPECT_EQ(world_c.Count<Component_Boss_1_Meteorite>(), 9) << "three rings of three at a stage 3 landing";
    }
}

// Reads the shipped tweak file whole, in binary so no bytes are changed. A missing file gives an
// empty text, which the test asserts against.
std::string Shipped_Tweaks() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts Create_Spawner_Processor in the spawner slot of the factories the world builds its
// simulation from.
void Add_Spawners(Simulation_Factories& factories) {
    factories.processors[SIM_PROCESSOR_SPAWNER] = &Create_Spawner_Processor;
}

// The skeletons the crystals have sent so far: each meteorite a crystal
// launched carries one squad of its group.
int32_t Skeletons_Sent(Boss_World& world) {
    // Counts only the meteorites in the pool at the time of the call, each adding its group's unit
    // count; a record whose group is not a valid id adds nothing.
    int32_t skeletons = 0;
    const Component_Pool_Of<Component_Meteorite>& meteorites = world.sim.components.Get<Component_Meteorite>();
    for (uint32_t i = 0; i < meteorites.Count(); ++i) {
        const Group_Spawn_Config_Id group = Group_Spawn_Config_Id(meteorites.Record_At(i).group);
        if (Is_Valid_Group_Spawn_Config_Id(group))
            skeletons += world.sim.configuration->Get_Group_Spawn_Config(group)->unit_count;
    }
    return skeletons;
}

// On the shipped data the skull's four crystals send a squad now and then, not
// a swarm: meteorite squads do not count against a crystal's living units, so
// only the record's volleys hold them back (once three squads every five
// seconds each, forty volleys deep, made the first boss worth more loot than
// the whole first world).
TEST(Boss_1_Crystals, SendAFewSquadsAMinute) {
    const std::string shipped = Shipped_Tweaks();
    ASSERT_FALSE(shipped.empty());
    Boss_World world(BOSS_1_AREAS, 7, 7, shipped.c_str(), &Add_Spawners);
    // Stage 2 is forced so the crystals exist from the first steps.
    Tweak_Scope<int32_t> stage(boss__boss_1__debug__first_stage, 2);
    const Entity_Handle skull = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    world.Put_Hero({16.0f, 16.0f});
    // A predicate that never holds makes the run last the full 60 seconds.
    world.Step_Until([] { return false; }, 60.0f);
    ASSERT_TRUE(world.Alive(skull));

    const Component_Pool_Of<Component_Spawner>& crystals = world.sim.components.Get<Component_Spawner>();
    // There must be four crystals, each with the melee skeleton crystal config.
    ASSERT_EQ(crystals.Count(), 4u);
    for (uint32_t i = 0; i < crystals.Count(); ++i)
        EXPECT_EQ(crystals.Record_At(i).config, int32_t(Spawner_Config_Id::boss_crystal_skellington_melee_1)) << i;
    const int32_t skeletons = Skeletons_Sent(world);
    EXPECT_GE(skeletons, 12) << "the crystals do send their squads";
    EXPECT_LE(skeletons, 120) << "at most two skeletons a second from all four";
}

// One seed, one history: the state changes of two runs match step for step.
std::vector<std::string> History(int32_t seed) {
    Boss_World world(BOSS_1_AREAS, 7, seed);
    const Entity_Handle skull = world.Spawn(Entity_Type::et_boss_1_skull, {16.0f, 16.0f, 0.0f});
    world.Put_Hero({16.0f, 16.0f});
    std::vector<std::string> history;
    int32_t last = -1;
    // Runs at most 900 steps and stops early once the skull is gone.
    for (int step = 0; step < 900 && world.Alive(skull); ++step) {
        Component_Boss_1_Skull& record = world.sim.components.Get<Component_Boss_1_Skull>().Get_Component(skull);
        // Health is lowered twice by script, to 0.5 at step 200 and 0.3 at step 500, to push the
        // skull through both escalations.
        if (step == 200) world.Set_Health(skull, 0.5f);
        if (step == 500) world.Set_Health(skull, 0.3f);
        // A line is written only when the state changes, as step:state:stage@x,y. Two runs
        // therefore match only if every change happens at the same step and position.
        if (record.header.state != last) {
            const glm::vec3 at = world.Position(skull);
            history.push_back(std::to_string(step) + ":" + std::to_string(record.header.state) + ":" +
                              std::to_string(record.header.stage) + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
            last = record.header.state;
        }
        world.Step();
    }
    return history;
}

TEST(Boss_1_History, OneSeedGivesOneHistoryThroughBothEscalations) {
    const std::vector<std::string> a = History(11);
    EXPECT_EQ(a, History(11));
    bool stage_3 = false;
    // The stage is the only field followed by @, so ":3@" matches exactly the lines written in
    // stage 3.
    for (const std::string& line : a) stage_3 |= line.find(":3@") != std::string::npos;
    EXPECT_TRUE(stage_3) << "scripted health takes the skull through both escalations";
}

}  // namespace
