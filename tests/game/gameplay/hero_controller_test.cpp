/*
 * Drives a single player hero through its state machine inside a small fight world. Hero_World
 * spawns a player-owned bear from a minimal tweak table and wires a Player_Control_State into the
 * simulation. It then advances only the hero's unit step, by hand, and clears one-step presses
 * after each step. Between steps, tests edit the hero's record, gun, body, health or position and
 * check its state, velocity, child entities and game statistics. Visual tests call
 * Hero_Update_Visuals directly with a fresh update context, and Tweak_Guard puts a changed global
 * tweak back when a test ends.
 */
#include "game/gameplay/hero_update.h"

#include "engine/core/random.h"
#include "fight_world.h"
#include "game/gameplay/hero_visuals.h"
#include "game/gameplay/hero_weapons.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/game_status.h"
#include "game/sim/persistent_status.h"
#include "game/sim/player_control.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_hero.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Just enough of the weapons for the hero to swing and shoot: the axe's three
// swings, a single-shot grenade gun and a repeating machine gun.
const char* const HERO_TWEAKS = R"({
  "Unit_Config": {"hero_bear": {"basic_move_speed": 4.0, "gameplay_category": "hero", "full_health": 100}},
  "Weapon_Config": {
    "hero_axe_basic_quick": {"bullet_spawn_time": 0.05, "reload_time": 0.2},
    "hero_axe_basic_quick_last": {"bullet_spawn_time": 0.1, "reload_time": 0.3},
    "hero_grenade": {"bullet_spawn_time": 0.1, "reload_time": 0.5},
    "hero_machine_gun": {"bullet_spawn_time": 0.0, "reload_time": 0.1}},
  "Hero_Primary_Weapon_Config": {"axe_basic": {"quick_attack_combo": [
    {"weapon_id": "hero_axe_basic_quick"}, {"weapon_id": "hero_axe_basic_quick"},
    {"weapon_id": "hero_axe_basic_quick_last"}]}},
  "Damage_Sensor_Config": {"hero_bear_spirit_attack": {"size": 0.7}},
  "Damage_Action_Config": {"hero_bear_spirit_attack": {"damage_sensor_id": "hero_bear_spirit_attack", "damage_amount": 10}},
  "Hero_Secondary_Weapon_Config": {
    "grenade": {"generic_weapon_id": "hero_grenade", "bullet_count": 2, "recoil_strength": 2.0},
    "machine_gun": {"generic_weapon_id": "hero_machine_gun", "bullet_count": 30, "repeating_fire": true}}
})";

// At 20 steps a second the timings below come out in whole steps: for example, a 0.75 s fall is 15
// steps and a 0.5 s reload is 10.
constexpr float DT = 0.05f;
// The gun ids as plain integers, the form taken by the gun's pending and current fields and by
// Hero_Weapon_Picked.
constexpr int32_t GRENADE = int32_t(Hero_Secondary_Weapon_Config_Id::grenade);
constexpr int32_t MACHINE_GUN = int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);

struct Hero_World : Fight_World {
    // Tests that need a level start or the spirit beam pass the start state here; the default is
    // Control, so presses act at once.
    explicit Hero_World(Hero_State start = Hero_State::Control) : Fight_World(HERO_TWEAKS) {
        // Installs the game status processor, so Stats() has a statistics record to read.
        sim->processors[SIM_PROCESSOR_GAME_STATUS] = Create_Game_Status(*sim);
        Spawn_Request request = Make_Request(Entity_Type::et_hero_bear, glm::vec3(10.0f, 12.0f, 0.0f));
        Unit_Spawn_Params params;
        params.owner = Owner_Type::player;
        request.Set_Unit_Params(params);
        hero = Build(request);
        // The simulation reads the player's input through this pointer, which stays valid for as
        // long as the world owning control lives.
        sim->player_control = &control;
        // The state and primary weapon are overwritten after the build; primary weapon 0 is the
        // table entry that the combo tests expect to swing the basic axe.
        Record().state = int32_t(start);
        Record().primary_weapon = 0;
        Step();  // the unit's spawning step
    }
    Component_Hero& Record() { return *Get<Component_Hero>(hero); }
    Component_Hero_Secondary_Weapon& Gun() { return *Get<Component_Hero_Secondary_Weapon>(hero); }
    Component_Physics_Body& Body() { return *Get<Component_Physics_Body>(hero); }
    glm::vec3 Position() { return Get<Component_Position>(hero)->position; }
    Hero_State State() { return Hero_State(Record().state); }
    Game_Statistics& Stats() { return *sim->Status().stats; }
    // One step of the unit processor for the hero; presses last one step.
    void Step(float dt = DT) {
        // Applies spawns and removals queued by the previous step or by the test, so the hero
        // reads an up-to-date world.
        Flush();
        // Runs the hero's unit step with the same update and post-update callbacks a processor
        // would use.
        Hero_Unit_Step(*sim, random, dt, hero, &Hero_Update, &Hero_Post_Update);
        // Clearing pressed makes each press an edge that lasts exactly one step; held is left for
        // the caller to manage.
        control.pressed = 0;
    }
    void Press(Control_Action action, float dt = DT) {
        // Press sets both pressed and held for one step, then releases held, so a repeating weapon
        // sees a single tap.
        control.pressed |= 1u << action;
        control.held |= 1u << action;
        Step(dt);
        control.held &= ~(1u << action);
    }
    void Steps(int32_t count, float dt = DT) {
        for (int32_t i = 0; i < count; ++i) Step(dt);
    }
    // Steps until the state changes or `limit` steps have run; the steps run.
    int32_t Steps_Until_Not(Hero_State state, int32_t limit = 200) {
        int32_t n = 0;
        while (State() == state && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // A fixed seed makes random effects replay the same way in every run.
    Random_Generator random{5};
    Player_Control_State control;
    Entity_Handle hero = ENTITY_NONE;
};

// Tweak values the tests change, put back afterwards.
struct Tweak_Guard {
    float* value;
    float saved;
    // The destructor restores the value even when a fatal assertion ends the test early.
    Tweak_Guard(float& v, float set) : value(&v), saved(v) { v = set; }
    ~Tweak_Guard() { *value = saved; }
};

TEST(Hero_Directions, TheStickTurnsIntoTheLevelsDiagonals) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 world;
    };
    // 1/√2, the length of each axis of a unit diagonal.
    const float r = 0.70710677f;
    // Each screen axis maps to a world diagonal; a zero stick must stay zero instead of being
    // normalised into NaN.
    const Case cases[] = {
        {{1.0f, 0.0f}, {-r, r}},   // right on the screen
        {{0.0f, 1.0f}, {r, r}},    // down the screen
        {{-1.0f, 0.0f}, {r, -r}},  // left
        {{0.0f, -1.0f}, {-r, -r}}, // up
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 w = Screen_To_World_Direction(c.stick);
        EXPECT_NEAR(w.x, c.world.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
    // 1.5707964 is π/2: a quarter turn takes +x to +y.
    const glm::vec2 turned = Rotate_Vec2(glm::vec2(1.0f, 0.0f), 1.5707964f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
}

TEST(Hero_Level_Start, TheHeroWaitsFallsFromAboveAndLands) {
    Hero_World world(Hero_State::Level_Start_Wait);
    world.Step();
    EXPECT_EQ(world.Position().z, 100.0f) << "waiting high above the level";
    const auto occluder = [&world] { return world.Get<Component_Point_Light_Shadow>(world.hero)->size; };
    ASSERT_NE(world.Get<Component_Point_Light_Shadow>(world.hero), nullptr);
    EXPECT_EQ(occluder(), 0.0f) << "no shadow from high above the level";
    // 0.1 s of waiting.
    EXPECT_EQ(1 + world.Steps_Until_Not(Hero_State::Level_Start_Wait), 3);
    EXPECT_EQ(world.State(), Hero_State::Level_Start_Fall);
    world.Step();
    float height = world.Position().z;
    // The first falling step has already moved the hero below the 35-unit start.
    EXPECT_GT(height, 30.0f) << "the fall starts 35 above the ground";
    EXPECT_LT(height, 35.0f);
    // Counts the step that switched the state to falling and the step just taken.
    int32_t fall_steps = 2;
    // The limit of 100 steps stops the loop if the hero never lands.
    while (world.State() == Hero_State::Level_Start_Fall && fall_steps < 100) {
        world.Step();
        ++fall_steps;
        EXPECT_LT(world.Position().z, height);
        height = world.Position().z;
    }
    EXPECT_EQ(world.State(), Hero_State::Landing);
    // At 0.05 s a step, only 15 or 16 steps fall inside 0.75 to 0.80 s.
    EXPECT_GE(fall_steps * DT, 0.75f - 1e-4f) << "lands once the fall time of 0.75 s is passed";
    EXPECT_LE(fall_steps * DT, 0.80f + 1e-4f);
    EXPECT_NEAR(world.Position().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(occluder(), 0.1f) << "a small shadow once on the ground";
    // No animator runs here: once the landing's trigger is taken and no action
    // plays, the hero is in control.
    world.Get<Component_Animation_State_Machine>(world.hero)->flags &= ~uint32_t(Anim_Flag_Trigger_Action);
    world.Step();
    EXPECT_EQ(world.State(), Hero_State::Control);
}

TEST(Hero_Level_Start, PassiveStatesIgnoreThePlayersPresses) {
    Hero_World world(Hero_State::Level_Start_Wait);
    world.Record().boost_recharge_timer = 5.0f;
    world.Press(CONTROL_ACTION_BOOST);
    world.Press(CONTROL_ACTION_QUICK_ATTACK);
    EXPECT_TRUE(Hero_State_Is_Passive(world.Record().state));
    EXPECT_EQ(world.Stats().stat_hero_boosts, 0);
    EXPECT_EQ(world.Stats().stat_primary_attack, 0);
}

TEST(Hero_Control, WalkingMovesFacesAndCountsTheWay) {
    Hero_World world;
    world.control.move = glm::vec2(0.0f, 1.0f);  // down the screen
    world.Step();
    const glm::vec2 v = world.Body().requested_velocity;
    // The stick (0, 1) maps to the world diagonal (r, r), so at a move speed of 4 each component
    // is 4·0.7071 ≈ 2.83.
    EXPECT_NEAR(v.x, 4.0f * 0.70710677f, 1e-4f);
    EXPECT_NEAR(v.y, 4.0f * 0.70710677f, 1e-4f);
    EXPECT_NEAR(world.Record().facing.x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(world.Record().control_amount, 1.0f, 1e-6f);
    // The body does not move here; the walked distance is what the position changed by.
    Component_Position& at = *world.Get<Component_Position>(world.hero);
    at.position.x += 0.5f;
    world.control.move = glm::vec2(0.0f);
    world.Step();
    // The shifted 0.5 shows up once in both the play statistic and the gift-tracking counter.
    EXPECT_NEAR(world.Stats().stat_hero_walked, 0.5f, 1e-5f);
    EXPECT_NEAR(world.Stats().gift_tracking_hero_walked, 0.5f, 1e-5f);
    EXPECT_EQ(world.Body().requested_velocity, glm::vec2(0.0f)) << "no stick, no walking";
    EXPECT_NEAR(world.Record().facing.x, 0.70710677f, 1e-5f) << "the hero keeps facing where it went";
}

TEST(Hero_Boost, TheBoostWaitsForItsRechargeThenRunsAndRecovers) {
    Hero_World world;
    world.Record().facing = glm::vec2(1.0f, 0.0f);
    world.Record().boost_recharge_timer = 2.9f;
    // A zero dt keeps the timer at exactly 2.9 during this step, just under the 3 s recharge.
    world.Press(CONTROL_ACTION_BOOST, 0.0f);
    EXPECT_EQ(world.State(), Hero_State::Control) << "2.9 s of 3: not ready";
    EXPECT_EQ(world.Stats().stat_hero_boosts, 0);

    world.Record().boost_recharge_timer = 3.0f;
    world.Press(CONTROL_ACTION_BOOST);
    EXPECT_EQ(world.State(), Hero_State::Boost_Run);
    EXPECT_EQ(world.Stats().stat_hero_boosts, 1);
    EXPECT_EQ(world.Stats().gift_tracking_hero_boosts, 1);
    EXPECT_FALSE(Entity_Is_None(world.Record().children[HERO_CHILD_BOOST_AREA]));
    EXPECT_FALSE(Entity_Is_None(world.Record().children[HERO_CHILD_BOOST_RIBBON]));
    // The timer restarts at 0 with the boost and then gains at most one DT in the same step.
    EXPECT_LT(world.Record().boost_recharge_timer, DT + 1e-6f) << "the recharge restarts with the boost";

    world.Step();
    // The facing was set to (1, 0), so the whole 20 units a second lies on x.
    EXPECT_NEAR(world.Body().requested_velocity.x, 20.0f, 1e-4f) << "20 units a second along the facing";
    const Component_Ribbon* ribbon = world.Get<Component_Ribbon>(world.Record().children[HERO_CHILD_BOOST_RIBBON]);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->head, 1) << "the run leaves a trail point each step";

    const Entity_Handle area = world.Record().children[HERO_CHILD_BOOST_AREA];
    // The +1 counts the press step that started the run; 0.2 s is about 4 steps, with one step of
    // slack allowed.
    const int32_t run_steps = 1 + world.Steps_Until_Not(Hero_State::Boost_Run);
    EXPECT_NEAR(run_steps * DT, 0.2f, DT + 1e-4f) << "0.2 s of running";
    EXPECT_EQ(world.State(), Hero_State::Boost_Recover);
    // The child handle is cleared in the same step, but the entity itself is gone only after the
    // next flush.
    EXPECT_TRUE(Entity_Is_None(world.Record().children[HERO_CHILD_BOOST_AREA]));
    world.Flush();
    EXPECT_FALSE(world.Alive(area)) << "the push area ends with the run";

    const float recharge = world.Record().boost_recharge_timer;
    const int32_t recover_steps = world.Steps_Until_Not(Hero_State::Boost_Recover);
    EXPECT_NEAR(recover_steps * DT, 0.4f, DT + 1e-4f) << "0.4 s of recovery";
    EXPECT_EQ(world.State(), Hero_State::Control);
    // Only the one step that left recovery adds to the timer, so it is exactly one DT above its
    // value during recovery.
    EXPECT_NEAR(world.Record().boost_recharge_timer, recharge + DT, 1e-5f)
        << "recharging resumes only after the recovery";
}

// A boost started while a swing still shows cuts the swing short: the boost
// run shows at once.
TEST(Hero_Boost, ABoostCutsTheSwingAnimationShortSoTheRunShows) {
    Hero_World world;
    world.Record().boost_recharge_timer = 3.0f;
    auto machine = [&]() -> Component_Animation_State_Machine& {
        return *world.Get<Component_Animation_State_Machine>(world.hero);
    };
    ASSERT_NE(machine().table, nullptr);
    Random_Generator random(1);
    // What the animator does once a step: run the machine, then drop the one-step signals.
    auto animate = [&] {
        Animation_Request request;
        Animation_SM_Step(*machine().table, machine(), random, request);
        machine().flags &= ~uint32_t(ANIM_FLAG_ONE_STEP_MASK);
    };
    Trigger_Animation_Action(machine(), 1, false);
    // Two animator steps are needed before the machine reports the Action state.
    animate();
    animate();
    ASSERT_EQ(machine().state, Animation_State::Action) << "a swing shows";
    world.Press(CONTROL_ACTION_BOOST);
    ASSERT_EQ(world.State(), Hero_State::Boost_Run);
    animate();
    EXPECT_NE(machine().state, Animation_State::Action) << "the swing gives way to the run";
    EXPECT_EQ(machine().variant, 1) << "the run shows as the boost";
}

TEST(Hero_Boost, AFullSpawnQueueBoostsWithoutAreaOrRibbon) {
    Hero_World world;
    world.Record().boost_recharge_timer = 3.0f;
    // Fill the queue's room for this step.
    Spawn_Request filler = Make_Request(Entity_Type::et_ribbon);
    filler.Set_Ribbon_Params(Ribbon_Params{Ribbon_Config_Id::hero_bear_boost});
    world.Flush();
    // Posting copies until Post returns no entity uses up the queue's room for this step.
    while (!Entity_Is_None(world.Post(filler))) {
    }
    world.control.pressed = 1u << CONTROL_ACTION_BOOST;
    // Calls the unit step directly instead of Step(), since Step flushes first and would empty the
    // queue just filled.
    Hero_Unit_Step(*world.sim, world.random, DT, world.hero, &Hero_Update, &Hero_Post_Update);
    world.control.pressed = 0;
    EXPECT_EQ(world.State(), Hero_State::Boost_Run) << "the boost still runs";
    EXPECT_TRUE(Entity_Is_None(world.Record().children[HERO_CHILD_BOOST_AREA]));
    EXPECT_TRUE(Entity_Is_None(world.Record().children[HERO_CHILD_BOOST_RIBBON]));
    world.Steps_Until_Not(Hero_State::Boost_Run);
    world.Steps_Until_Not(Hero_State::Boost_Recover);
    EXPECT_EQ(world.State(), Hero_State::Control);
}

TEST(Hero_Boost, AZeroRechargeTimeMeansAlwaysReadyNeverNaN) {
    // With a zero recharge time, the fraction would be 0/0 if computed naively; the hero must read
    // as fully charged.
    Tweak_Guard guard(hero__general__boost__recharge_time, 0.0f);
    Component_Hero hero;
    hero.boost_recharge_timer = 0.0f;
    EXPECT_EQ(Hero_Boost_Recharge_Fraction(hero), 1.0f);
    EXPECT_TRUE(Hero_Boost_Ready(hero));
}

TEST(Hero_Spirit, TheBeamTurnsAtMost1Point3RadiansASecond) {
    Hero_World world(Hero_State::Spirit_Beam);
    // The stick points the opposite way of the facing: a full reversal.
    world.Record().facing = Screen_To_World_Direction(glm::vec2(1.0f, 0.0f));
    world.control.move = glm::vec2(-1.0f, 0.0f);
    glm::vec2 before = world.Record().facing;
    for (int i = 0; i < 5; ++i) {
        world.Step();
        const glm::vec2 after = world.Record().facing;
        // The clamp keeps rounding just past ±1 from turning acos into NaN.
        const float turned = std::acos(std::clamp(before.x * after.x + before.y * after.y, -1.0f, 1.0f));
        // 1.3 rad/s × 0.05 s = 0.065 rad a step, so the reversal is spread over many steps.
        EXPECT_NEAR(turned, 1.3f * DT, 1e-3f) << i;
        before = after;
    }
    EXPECT_LT(glm::dot(world.Body().push, world.Record().facing), 0.0f) << "the beam pushes the hero back";
}

TEST(Hero_Spirit, TheBeamFiresAboutTenShotsInASecondThenReturnsToControl) {
    Hero_World world(Hero_State::Spirit_Beam);
    int32_t shots = 0;
    for (int i = 0; i < 60 && world.State() == Hero_State::Spirit_Beam; ++i) {
        const float before = world.Record().beam_time;
        // Half-length steps resolve shots 0.1 s apart; a drop in beam_time marks that a shot
        // fired. Sixty steps cover at most 1.5 s.
        world.Step(0.025f);
        if (world.State() == Hero_State::Spirit_Beam && world.Record().beam_time < before) ++shots;
    }
    EXPECT_EQ(world.State(), Hero_State::Control);
    EXPECT_GE(shots, 8);
    EXPECT_LE(shots, 10);
    world.Flush();
    EXPECT_GE(world.Count_Type(Entity_Type::et_projectile_beam), 1);
}

TEST(Hero_Combo, PressesBecomeTheThreeSwingsOfTheAxe) {
    Hero_World world;
    // The fourth press wraps around to the first swing of the three-entry combo.
    const uint8_t expected[] = {uint8_t(Weapon_Config_Id::hero_axe_basic_quick), uint8_t(Weapon_Config_Id::hero_axe_basic_quick),
                                uint8_t(Weapon_Config_Id::hero_axe_basic_quick_last),
                                uint8_t(Weapon_Config_Id::hero_axe_basic_quick)};
    for (int hit = 0; hit < 4; ++hit) {
        world.Press(CONTROL_ACTION_QUICK_ATTACK);
        EXPECT_EQ(world.State(), Hero_State::Quick_Attack) << hit;
        EXPECT_EQ(world.Get<Unit_AI_State>(world.hero)->weapon.weapon_id, expected[hit]) << hit;
        world.Steps_Until_Not(Hero_State::Quick_Attack);
        EXPECT_EQ(world.State(), Hero_State::Control) << "back in control once the swing is over";
    }
    EXPECT_EQ(world.Stats().stat_primary_attack, 4);
}

TEST(Hero_Combo, AQuickAttackWhileHoldingTheStickJerksForward) {
    Hero_World world;
    world.control.move = glm::vec2(0.0f, 1.0f);
    world.Step();
    world.Press(CONTROL_ACTION_QUICK_ATTACK);
    world.Step();
    const glm::vec2 v = world.Body().requested_velocity;
    EXPECT_GT(v.x * world.Record().facing.x + v.y * world.Record().facing.y, 0.0f);
    // The lunge goes along the facing but stays slower than the walking speed of 4.
    EXPECT_LT(std::sqrt(v.x * v.x + v.y * v.y), 4.0f);
}

TEST(Hero_Combo, ARageSwingCarriesTheRageBoost) {
    Hero_World world;
    world.Record().rage.active = 1;
    world.Press(CONTROL_ACTION_QUICK_ATTACK);
    // While rage is active the swing's reset_marker holds the rage damage boost id; one step after
    // rage ends it reads 255.
    EXPECT_EQ(world.Get<Unit_AI_State>(world.hero)->weapon.reset_marker, uint8_t(Damage_Boost_Config_Id::hero_melee_rage));
    world.Record().rage.active = 0;
    world.Step();
    EXPECT_EQ(world.Get<Unit_AI_State>(world.hero)->weapon.reset_marker, 255);
}

TEST(Hero_Weapons, BadPrimaryWeaponsSwingTheBasicAxe) {
    // Each id lies outside the primary weapon table, and each still swings the basic axe.
    for (const int32_t bad : {-1, 3, 99}) {
        Hero_World world;
        world.Record().primary_weapon = bad;
        world.Press(CONTROL_ACTION_QUICK_ATTACK);
        EXPECT_EQ(world.State(), Hero_State::Quick_Attack) << bad;
        EXPECT_EQ(world.Get<Unit_AI_State>(world.hero)->weapon.weapon_id, uint8_t(Weapon_Config_Id::hero_axe_basic_quick))
            << bad;
    }
}

TEST(Hero_Weapons, APickedGunWaitsUntilTheHeroIsFreeAndReplacesTheOldOne) {
    Hero_World world(Hero_State::Quick_Attack);
    Log_Capture log;
    Hero_Weapon_Picked(*world.sim, MACHINE_GUN, glm::vec2(10.0f, 12.0f));
    EXPECT_TRUE(log.Contains("Component_Hero_Secondary_Weapon::Notify_Weapon_Picked: machine_gun"));
    // Picking a gun while the hero is busy only records it as pending.
    EXPECT_EQ(world.Gun().pending, MACHINE_GUN);
    // Forcing the weapon into state 1 keeps the swing going, so the pending gun has to wait.
    world.Get<Unit_AI_State>(world.hero)->weapon.state = 1;  // still swinging
    world.Get<Unit_AI_State>(world.hero)->weapon.timer = -100.0f;
    world.Step();
    EXPECT_EQ(world.Gun().current, -1) << "not taken while busy";
    world.Get<Unit_AI_State>(world.hero)->weapon.state = 0;
    // Two steps: the first returns the hero to control, the second equips the pending gun.
    world.Step();  // back to control
    world.Step();
    EXPECT_EQ(world.Gun().current, MACHINE_GUN);
    EXPECT_EQ(world.Gun().pending, -1);
    // The bullet count comes from bullet_count 30 in the machine gun's config.
    EXPECT_EQ(world.Gun().bullets, 30);
    EXPECT_EQ(world.Gun().weapon.weapon_id, uint8_t(Weapon_Config_Id::hero_machine_gun));

    Hero_Weapon_Picked(*world.sim, GRENADE, glm::vec2(10.0f, 12.0f));
    world.Flush();
    // The second pick replaces the machine gun and loads the grenade gun's bullet_count of 2.
    world.Step();
    EXPECT_EQ(world.Gun().current, GRENADE);
    EXPECT_EQ(world.Gun().bullets, 2);
}

TEST(Hero_Weapons, GunIdsThatNameNoGunChangeNothing) {
    Hero_World world;
    Log_Capture log;
    // None of the three ids names a gun; each is refused and logged.
    for (const int32_t bad : {-1, 9, 1000}) Hero_Weapon_Picked(*world.sim, bad, glm::vec2(10.0f, 12.0f));
    EXPECT_EQ(world.Gun().pending, -1);
    EXPECT_EQ(log.Count("does not exist; nothing picked"), 3);
    // A pending id from a save that names no gun is dropped, once logged.
    world.Gun().pending = 42;
    world.Step();
    world.Gun().pending = -7;
    world.Step();
    EXPECT_EQ(world.Gun().current, -1);
    EXPECT_EQ(world.Gun().pending, -1);
    // And a current id that names no gun holds nothing.
    world.Gun().current = 17;
    world.Gun().bullets = 5;
    world.Press(CONTROL_ACTION_WEAPON);
    EXPECT_EQ(world.Gun().current, -1);
    EXPECT_EQ(world.State(), Hero_State::Control);
}

TEST(Hero_Weapons, TheLastSingleShotIsThrownAwayAfterItsWindUp) {
    Hero_World world;
    world.Gun().pending = GRENADE;
    world.Step();
    // One bullet left makes this press the last shot.
    world.Gun().bullets = 1;
    world.Press(CONTROL_ACTION_WEAPON);
    EXPECT_EQ(world.Gun().bullets, 0);
    // With bullet_spawn_time 0.1, the wind-up lasts two steps.
    EXPECT_EQ(world.Gun().weapon.state, 1) << "winding up";
    EXPECT_EQ(world.Stats().stat_secondary_weapon_fired, 1);
    world.Step();
    EXPECT_EQ(world.Gun().current, GRENADE) << "kept until the shot leaves";
    world.Steps(2);
    EXPECT_EQ(world.Gun().current, -1) << "thrown away once empty and out of its wind-up";
}

TEST(Hero_Weapons, FireWhileReloadingShootsNothing) {
    Hero_World world;
    world.Gun().pending = GRENADE;
    world.Step();
    world.Press(CONTROL_ACTION_WEAPON);
    // The grenade gun starts with 2 bullets; one press spends one.
    EXPECT_EQ(world.Gun().bullets, 1);
    // The 0.5 s reload is 10 steps, so three steps leave the gun mid-reload.
    world.Steps(3);  // launched, reloading for 0.5 s
    world.Press(CONTROL_ACTION_WEAPON);
    EXPECT_EQ(world.Gun().bullets, 1) << "nothing fired while reloading";
    EXPECT_EQ(world.Stats().stat_secondary_weapon_fired, 1);
}

TEST(Hero_Weapons, TheMachineGunRepeatsWhileHeldAndStopsOnRelease) {
    Hero_World world;
    world.Gun().pending = MACHINE_GUN;
    world.Step();
    // Setting held directly, rather than through Press, keeps the trigger down across the
    // following steps.
    world.control.held = 1u << CONTROL_ACTION_WEAPON;
    world.control.pressed = 1u << CONTROL_ACTION_WEAPON;
    world.Step();
    EXPECT_EQ(world.State(), Hero_State::Repeating_Fire);
    world.Steps(10);
    // A reload of 0.1 s is 2 steps, so ten steps give room for at least three shots.
    EXPECT_GE(world.Stats().stat_secondary_weapon_fired, 3);
    // Each shot takes exactly one bullet from the starting 30.
    EXPECT_EQ(world.Gun().bullets, 30 - world.Stats().stat_secondary_weapon_fired);
    world.control.held = 0;
    world.Step();
    EXPECT_EQ(world.State(), Hero_State::Control);
    const int32_t fired = world.Stats().stat_secondary_weapon_fired;
    world.Steps(4);
    EXPECT_EQ(world.Stats().stat_secondary_weapon_fired, fired);
}

TEST(Hero_Weapons, InfiniteBulletsNeverRunOut) {
    Hero_World world;
    hero__debug__infinite_weapon_bullets = true;
    world.Gun().pending = GRENADE;
    world.Step();
    world.Press(CONTROL_ACTION_WEAPON);
    // Switched off again right after the press, before any check reads the result.
    hero__debug__infinite_weapon_bullets = false;
    EXPECT_EQ(world.Stats().stat_secondary_weapon_fired, 1);
    // With infinite bullets the shot is counted but the magazine stays at 2.
    EXPECT_EQ(world.Gun().bullets, 2);
}

TEST(Hero_Weapons, ASwingPutsTheGunAwayAtOnce) {
    Hero_World world;
    world.Gun().pending = GRENADE;
    world.Step();
    world.Press(CONTROL_ACTION_WEAPON);
    EXPECT_EQ(world.Gun().weapon_out, 1);
    world.Steps(4);
    world.Press(CONTROL_ACTION_QUICK_ATTACK);
    EXPECT_EQ(world.Gun().weapon_out, 0);
    // A swing also pushes time_since_shot to at least 1000, as if the gun had long been idle.
    EXPECT_GE(world.Gun().time_since_shot, 1000.0f);
}

TEST(Hero_Weapons, WeaponsmithChallengesHandOutTheirGuns) {
    using S = Level_Sequence_Config_Id;
    using W = Hero_Secondary_Weapon_Config_Id;
    const std::pair<S, W> cases[] = {{S::weaponsmith_spirit_blast, W::spirit_blast},
                                     {S::weaponsmith_machine_gun, W::machine_gun},
                                     {S::weaponsmith_flamethrower, W::flamethrower},
                                     {S::weaponsmith_sheepinator, W::sheepinator},
                                     {S::boss_1, W::NONE},
                                     {S::meta, W::NONE},
                                     {S::NONE, W::NONE}};
    // Sequences that are not weaponsmith challenges, including NONE, give no gun.
    for (const auto& [sequence, weapon] : cases) EXPECT_EQ(Weaponsmith_Sequence_To_Weapon(sequence), weapon);
}

TEST(Hero_Visuals, TheBoostRingShrinksWhileRechargingAndHidesWhenReady) {
    Hero_World world;
    const Component_Splat_Circle* ring = world.Get<Component_Splat_Circle>(world.Record().children[HERO_CHILD_STATUS_RING]);
    ASSERT_NE(ring, nullptr);
    struct Case {
        float recharge;  // seconds of 3
        float radius;
    };
    // A timer of 0 shows no ring, 0.3 s (a tenth of 3 s) gives the full 1.6, and 3 s or more reads
    // as ready and hides it.
    const Case cases[] = {{0.0f, 0.0f}, {0.3f, 1.6f}, {3.0f, 0.0f}, {10.0f, 0.0f}};
    for (const Case& c : cases) {
        world.Record().boost_recharge_timer = c.recharge;
        Unit_Update_Context context;
        context.Init(*world.sim, world.random, 0.0f, world.hero);
        Hero_Update_Visuals(context);
        EXPECT_NEAR(ring->radius, c.radius, 1e-4f) << c.recharge;
    }
    // 1.65 s is 0.55 of the 3 s recharge, so the radius must lie strictly between 0.25 and 1.6.
    world.Record().boost_recharge_timer = 1.65f;  // half way from 0.1 to 0.999 of the recharge
    Unit_Update_Context context;
    context.Init(*world.sim, world.random, 0.0f, world.hero);
    Hero_Update_Visuals(context);
    EXPECT_GT(ring->radius, 0.25f);
    EXPECT_LT(ring->radius, 1.6f);
}

TEST(Hero_Visuals, AStunnedHeroPushedAroundMakesNoDustNorFootsteps) {
    Hero_World world;
    world.Get<Component_Stun>(world.hero)->stunned = 1;
    world.Body().velocity = glm::vec2(3.0f, 0.0f);
    world.control.move = glm::vec2(1.0f, 0.0f);
    world.Flush();
    Unit_Update_Context context;
    context.Init(*world.sim, world.random, DT, world.hero);
    // The stunned hero has both a body velocity and a stick input, yet it must spawn no dust and
    // schedule no footstep.
    Hero_Update_Visuals(context);
    EXPECT_EQ(world.Count_Type(Entity_Type::et_particle_emitter), 0);
    // 999999 stands for "no footstep scheduled".
    EXPECT_EQ(world.Record().footstep_time, 999999.0f);
    world.Get<Component_Stun>(world.hero)->stunned = 0;
    Hero_Update_Visuals(context);
    world.Flush();
    // Once unstunned, the same update spawns one dust emitter and schedules the first footstep at
    // 0.
    EXPECT_EQ(world.Count_Type(Entity_Type::et_particle_emitter), 1) << "walking dust";
    EXPECT_EQ(world.Record().footstep_time, 0.0f) << "the first step sounds at once";
}

TEST(Hero_Visuals, TheHeartBeatsOnlyBelowAFifthOfHealth) {
    Hero_World world;
    Component_Health& health = *world.Get<Component_Health>(world.hero);
    struct Case {
        float health;
        float max;
        float heartbeat;  // after one step from "never"
    };
    const Case cases[] = {
        {20.0f, 100.0f, 999999.0f},  // exactly a fifth: quiet
        {19.0f, 100.0f, 0.0f},       // just below: the first beat at once
        {50.0f, 0.0f, 999999.0f},    // no maximum (a live edit): quiet, no NaN
    };
    for (const Case& c : cases) {
        health.health = c.health;
        health.max_health = c.max;
        // Each case starts from "never", so the value afterwards shows only what this update
        // chose.
        world.Record().heartbeat_time = 999999.0f;
        Unit_Update_Context context;
        context.Init(*world.sim, world.random, DT, world.hero);
        Hero_Update_Visuals(context);
        EXPECT_EQ(world.Record().heartbeat_time, c.heartbeat) << c.health << "/" << c.max;
    }
}

TEST(Hero_Visuals, OnlyTheFirstMarkerMovesOutsideArrowMode1) {
    Hero_World world;
    const Entity_Handle second = world.Record().children[HERO_CHILD_DIRECTION_2];
    const glm::vec3 before = world.Get<Component_Position>(second)->position;
    world.Get<Component_Position>(world.hero)->position += glm::vec3(2.0f, 0.0f, 0.0f);
    Unit_Update_Context context;
    context.Init(*world.sim, world.random, DT, world.hero);
    Hero_Update_Visuals(context);
    // Outside arrow mode 1 the second marker keeps its old position while the first follows the
    // hero.
    EXPECT_EQ(world.Get<Component_Position>(second)->position, before);
    EXPECT_EQ(world.Get<Component_Position>(world.Record().children[HERO_CHILD_DIRECTION_1])->position,
              world.Position());
}

TEST(Hero_Debug, TakeDamageAndInvulnerabilityTweaks) {
    Hero_World world;
    Component_Health& health = *world.Get<Component_Health>(world.hero);
    health.health = 5.0f;
    // A one-shot debug tweak: one step applies it and switches it off again.
    hero__debug__take_damage = true;
    world.Step();
    EXPECT_FALSE(hero__debug__take_damage) << "one shot";
    // 5 health takes a hit that leaves it clamped at 0, and time_since_hit is reset to 0.
    EXPECT_EQ(health.health, 0.0f) << "never below 0";
    EXPECT_EQ(health.time_since_hit, 0.0f);
}

}  // namespace
