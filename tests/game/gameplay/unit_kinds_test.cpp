// The AI kinds, each driven on a small world by what it senses, its group's
// target, the hits it takes and the animation flags the test raises.
#include "game/gameplay/unit_kinds.h"

#include "game/gameplay/unit_kinds_common.h"
#include "game/gameplay/unit_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/unit_weapon.h"
#include "game/tweaks/tweaks_units.h"
#include "spine_fixture.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "unit_kinds_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using U = Unit_Config_Id;
// One simulated frame at 60 Hz. Timed expectations below allow 2 * DT either way, so a 0.25 s wait
// (0.25 / DT = 15 frames) may show as 13 to 17 frames and still pass.
constexpr float DT = 1.0f / 60.0f;

// Creates a child entity of the unit at the unit's current position and returns it. Tests store it
// in a kind record's marker field, and the golem and the shooter captain move that entity and
// return it as their attack_target.
Entity_Handle Marker_Of(Kind_World& world, Entity_Handle unit) {
    return Create_Child_Entity_At(*world.sim, unit, world.Where(unit));
}

// ---- Melee, archer, ally and animal units

TEST(Unit_Kinds_Foot_Soldiers, AMeleeUnitWhoseVictimFallsInThePauseDoesNotStrike) {
    Kind_World world;
    const Entity_Handle unit = world.Add_Kind_Unit<Component_Unit_AI_Basic_Melee>({5, 5, 0}, U::unit_skellington_melee);
    const Entity_Handle victim = world.Add_Victim({6, 5, 0});
    // Sense runs the sensors once so the melee unit can see the victim one unit away. The first
    // behaviour call only takes it as target and enters state 1, the pause, with no attack yet.
    world.Sense();
    EXPECT_TRUE(Entity_Is_None(world.Call(unit, &Basic_Melee_Behaviour).attack_target));
    auto& record = world.Kind<Component_Unit_AI_Basic_Melee>(unit);
    ASSERT_EQ(record.state, 1);
    EXPECT_EQ(record.target, victim);
    world.Health(victim).health = 0.0f;  // falls during the 0.2 s pause
    Unit_AI_Output last;
    // Steps at most 20 frames (about 0.33 s) and stops as soon as state leaves 1, so a pause that
    // never ends fails the expectations instead of looping. last keeps the output of the frame
    // that ended the pause.
    for (int i = 0; i < 20 && record.state == 1; ++i) last = world.Call(unit, &Basic_Melee_Behaviour);
    EXPECT_EQ(record.state, 0);
    EXPECT_TRUE(Entity_Is_None(last.attack_target));

    // A victim that still stands is struck once the pause is over.
    world.Health(victim).health = 50.0f;
    // With the victim alive again, this call starts a fresh pause from state 0, so the time
    // measured next covers the pause alone.
    world.Call(unit, &Basic_Melee_Behaviour);
    // Run_Until keeps calling the behaviour until state is back at 0, for at most 1 s. The time it
    // reports should match units__basic_melee__delay_before_attack within two frames.
    const float took = world.Run_Until(unit, &Basic_Melee_Behaviour, 1.0f, [&] { return record.state == 0; });
    EXPECT_NEAR(took, units__basic_melee__delay_before_attack, 2.0f * DT);
}

TEST(Unit_Kinds_Foot_Soldiers, AnArcherWalksUpOutOfRangeAndShootsInRangeAfterItsDelay) {
    Kind_World world;
    const Entity_Handle archer = world.Add_Kind_Unit<Component_Unit_AI_Basic_Archer>({2, 2, 0}, U::unit_soldier_archer);
    // 7.5 units from the archer along x, which the first call treats as out of range: it steers
    // toward the target and returns no attack_target.
    const Entity_Handle target = world.Add_Victim({9.5f, 2, 0});
    world.Set_Group_Target(archer, target);
    const Unit_AI_Output far = world.Call(archer, &Basic_Archer_Behaviour);
    EXPECT_EQ(far.move_mode, MOVE_STEER);
    EXPECT_TRUE(Entity_Is_None(far.attack_target));

    // Now 6.9 units away, inside range, so the archer stands and counts down its shot delay.
    world.Move(target, {8.9f, 2, 0});
    // A fixed 0.25 s delay makes the number of standing frames predictable: about 15 at DT.
    world.Kind<Component_Unit_AI_Basic_Archer>(archer).shot_delay = 0.25f;
    int32_t still = 0;
    Unit_AI_Output out;
    // Up to 60 frames (1 s). Each frame before the shot that returns MOVE_STAND adds to still, and
    // the loop breaks on the first frame with a target.
    for (int i = 0; i < 60; ++i) {
        out = world.Call(archer, &Basic_Archer_Behaviour);
        if (!Entity_Is_None(out.attack_target)) break;
        still += out.move_mode == MOVE_STAND ? 1 : 0;
    }
    EXPECT_EQ(out.attack_target, target);
    // still * DT is the time stood before firing, e.g. 15 * (1/60) = 0.25 s.
    EXPECT_NEAR(float(still) * DT, 0.25f, 2.0f * DT);
}

TEST(Unit_Kinds_Foot_Soldiers, ARageSoldierDiesWhenItsTimeRunsOut) {
    Kind_World world;
    const Entity_Handle soldier =
        world.Add_Kind_Unit<Component_Unit_AI_Soldier_Melee_Rage>({3, 3, 0}, U::unit_soldier_melee_rage, 0);
    // 0.01 s is shorter than one frame of DT (about 0.0167 s), so the single call below runs the
    // rage timer out.
    world.Kind<Component_Unit_AI_Soldier_Melee_Rage>(soldier).rage_timer = 0.01f;
    world.Call(soldier, &Soldier_Melee_Rage_Behaviour);
    EXPECT_LE(world.Health(soldier).health, 0.0f);
    // time_since_hit back at 0 shows the death goes through the health record as a fresh hit.
    EXPECT_FLOAT_EQ(world.Health(soldier).time_since_hit, 0.0f);
}

TEST(Unit_Kinds_Foot_Soldiers, AnimalsRetryABlockedWalkWithinTheirRetryTime) {
    // No level here: every point lies off it, so every pick is blocked.
    Kind_World world;
    const Entity_Handle sheep = world.Add_Kind_Unit<Component_Unit_AI_Animal_Idler>({3, 3, 0}, U::unit_env_sheep, 4);
    auto& record = world.Kind<Component_Unit_AI_Animal_Idler>(sheep);
    // idle_timer at 0 with a 5 s timer makes the sheep try to pick a walk point on the first call.
    // With no level, that pick fails.
    record.idle_timer = 0.0f;
    record.timer = 5.0f;  // long idle: it picks at once
    world.Call(sheep, &Animal_Idler_Behaviour);
    EXPECT_EQ(record.state, 0) << "it stays idle";
    // The failed pick sets idle_timer to a retry time, which the next two expectations keep within
    // 0.5 to 1.0 s.
    const float retry = record.idle_timer;
    EXPECT_GE(retry, 0.5f);
    EXPECT_LE(retry, 1.0f);
    // One frame later idle_timer is exactly as the failed pick left it, so the sheep does not pick
    // again every frame.
    world.Call(sheep, &Animal_Idler_Behaviour);
    EXPECT_EQ(record.idle_timer, retry) << "the next try waits for the retry time";
}

TEST(Unit_Kinds_Foot_Soldiers, AGolemSmashesTheSpotWhereItsVictimStood) {
    Kind_World world;
    const Entity_Handle golem = world.Add_Kind_Unit<Component_Unit_AI_Golem>({5, 5, 0}, U::unit_golem);
    auto& record = world.Kind<Component_Unit_AI_Golem>(golem);
    // The golem's smash aims at this marker, not at the victim, so the marker's position is where
    // the blow lands.
    record.marker = Marker_Of(world, golem);
    const Entity_Handle victim = world.Add_Victim({6, 5, 0});
    world.Call(golem, &Golem_Behaviour);  // wakes: action 3
    EXPECT_EQ(world.Animation(golem).action, 3);
    world.Call(golem, &Golem_Behaviour);  // the machine plays no action: awake
    ASSERT_EQ(record.state, 1);
    // Sense after waking so the awake golem sees the victim one unit away.
    world.Sense();
    const Unit_AI_Output out = world.Call(golem, &Golem_Behaviour);
    // The golem returns its marker as attack target, having moved the marker onto the victim's
    // position.
    EXPECT_EQ(out.attack_target, record.marker);
    EXPECT_EQ(world.Where(record.marker), world.Where(victim));
    // Moving the victim afterwards leaves the marker behind. The smash falls on the spot the
    // victim held when it was chosen, and the golem is now in state 2.
    world.Move(victim, {8, 8, 0});
    EXPECT_NE(world.Where(record.marker), world.Where(victim));
    EXPECT_EQ(record.state, 2);
}

// The report's longest busy state: a golem hunting with nobody about rests,
// however long; one held in its smash is busy.
TEST(Unit_Kinds_Foot_Soldiers, AHuntingGolemIsNotCountedBusyButASmashingOneIs) {
    Kind_World world;
    const Entity_Handle golem = world.Add_Kind_Unit<Component_Unit_AI_Golem>({5, 5, 0}, U::unit_golem);
    auto& record = world.Kind<Component_Unit_AI_Golem>(golem);
    // A golem in state 1 with 30 s on its timer and nothing sensed. The tally must still show no
    // busy time, so hunting time is not counted.
    record.state = 1;
    record.timer = 30.0f;
    // Unit_Processor works on the same sim as the world. Each Step advances the units one frame
    // and updates the per-kind tallies read below.
    Unit_Processor units(world.sim.get());
    units.Step(DT);
    EXPECT_EQ(units.tallies[KIND_GOLEM].longest_busy_state, 0.0f);
    // State 2 with a 4 s timer, and the weapon's state set to 1 so the smash is still under way.
    record.state = 2;
    record.timer = 4.0f;
    world.sim->components.Get<Unit_AI_State>().Get_Component(golem).weapon.state = 1;  // the blow still falls
    units.Step(DT);
    // At least the 4 s held in the smash is reported for KIND_GOLEM.
    EXPECT_GE(units.tallies[KIND_GOLEM].longest_busy_state, 4.0f);
}

// ---- Captains

TEST(Unit_Kinds_Captains, AShooterFiresItsThreeShotsAtTheMarkedSpot) {
    Kind_World world;
    const Entity_Handle captain =
        world.Add_Kind_Unit<Component_Unit_AI_Captain_Shooter>({5, 5, 0}, U::unit_skellington_captain_shooter);
    auto& record = world.Kind<Component_Unit_AI_Captain_Shooter>(captain);
    record.marker = Marker_Of(world, captain);
    const Entity_Handle target = world.Add_Victim({8, 5, 0});
    // The target is 3 units away along x. The first call puts the captain in state 1, the warning
    // before it fires.
    world.Set_Group_Target(captain, target);
    world.Call(captain, &Captain_Shooter_Behaviour);
    ASSERT_EQ(record.state, 1);
    // The marker is fixed now, before the target moves, so this position is where every shot must
    // land.
    const glm::vec3 marked = world.Where(target);
    world.Move(target, {14, 5, 0});  // out of range after the warning
    // Anim_Flag_Finished tells the behaviour that the held action has ended, which moves the
    // captain from its warning into state 2, firing.
    world.Animation(captain).flags |= Anim_Flag_Finished;
    world.Call(captain, &Captain_Shooter_Behaviour);
    ASSERT_EQ(record.state, 2);
    int32_t shots = 0;
    // Five frames, more than the three shots. A frame counts as a shot when it returns the marker
    // as attack target.
    for (int i = 0; i < 5; ++i) {
        const Unit_AI_Output out = world.Call(captain, &Captain_Shooter_Behaviour);
        if (out.attack_target == record.marker) ++shots;
    }
    EXPECT_EQ(shots, 3);
    // The marker did not follow the target to x = 14, so the shots went to the marked spot. After
    // the third shot the captain is in state 3.
    EXPECT_EQ(world.Where(record.marker), marked);
    EXPECT_EQ(record.state, 3);
}

TEST(Unit_Kinds_Captains, ATurboCaptainSummonsAtMostFiveTimesEachAfterLosingHealth) {
    Kind_World world;
    const Entity_Handle captain = world.Add_Kind_Unit<Component_Unit_AI_Captain_Melee_Turbo>(
        {5, 5, 0}, U::unit_skellington_captain_melee_turbo);
    auto& record = world.Kind<Component_Unit_AI_Captain_Melee_Turbo>(captain);
    const Entity_Handle target = world.Add_Victim({12, 5, 0});
    world.Set_Group_Target(captain, target);
    // Runs the captain until its summon ends and state is back at 0, for at most 600 frames (10
    // s), then makes one more call in state 0.
    auto summon_cycle = [&] {
        for (int i = 0; i < 600 && record.state != 0; ++i) world.Call(captain, &Captain_Melee_Turbo_Behaviour);
        world.Call(captain, &Captain_Melee_Turbo_Behaviour);
    };
    // The first call summons at once, and summons counts it.
    world.Call(captain, &Captain_Melee_Turbo_Behaviour);
    EXPECT_EQ(record.summons, 1) << "the first summon needs no lost health";
    // Off the level every landing point is refused: no meteorite, the summon counts.
    world.Flush();
    // The pool is flushed first so any queued meteorite would be counted. It holds none.
    EXPECT_EQ(world.sim->components.Get<Component_Meteorite>().Count(), 0u);
    summon_cycle();
    // About 6.7 s more at full health must not start another summon.
    for (int i = 0; i < 400; ++i) world.Call(captain, &Captain_Melee_Turbo_Behaviour);
    EXPECT_EQ(record.summons, 1) << "full health: no second summon";
    // Six rounds, each taking 10 health. Each waits up to 300 frames (5 s) for a summon to start
    // and then finishes it. Together with the first, seven summons would be made with no cap, so
    // the final count shows the cap from units__captain_melee_turbo__max_spawn_attacks_total.
    for (int n = 2; n <= 7; ++n) {
        world.Health(captain).health -= 10.0f;
        for (int i = 0; i < 300 && record.state == 0; ++i) world.Call(captain, &Captain_Melee_Turbo_Behaviour);
        summon_cycle();
    }
    EXPECT_EQ(record.summons, units__captain_melee_turbo__max_spawn_attacks_total);
}

TEST(Unit_Kinds_Captains, ATurboCaptainsMeteoritesWaitTheInterleavedDelayBeforeTheyWarn) {
    Kind_World world;
    // A flat level round the captain: every landing point is free.
    world.sim->parameters->generated_level = std::make_shared<Generated_Level>(32, 32, 5);
    // The level manager lives on this stack frame while the sim keeps only a pointer to it. The
    // pointer is cleared at the end, before the manager goes out of scope.
    Level_Manager level(world.sim.get());
    world.sim->level_manager = &level;
    const Entity_Handle captain = world.Add_Kind_Unit<Component_Unit_AI_Captain_Melee_Turbo>(
        {16, 16, 0}, U::unit_skellington_captain_melee_turbo);
    world.Set_Group_Target(captain, world.Add_Victim({22, 16, 0}));
    world.Call(captain, &Captain_Melee_Turbo_Behaviour);
    // Flush applies the queued creations so the meteorite pool can be counted.
    world.Flush();
    const Component_Pool_Of<Component_Meteorite>& meteorites = world.sim->components.Get<Component_Meteorite>();
    // A full cast: meteorites_per_cast of them, each waiting the first interleaved delay before it
    // warns.
    EXPECT_EQ(int32_t(meteorites.Count()), units__captain_melee_turbo__meteorites_per_cast);
    for (uint32_t i = 0; i < meteorites.Count(); ++i)
        EXPECT_FLOAT_EQ(meteorites.Record_At(i).delay, units__captain_melee_turbo__spawn_interleaved_delay_a);
    world.sim->level_manager = nullptr;
}

TEST(Unit_Kinds_Captains, AMeleeCaptainWithoutAMarkerStrikesNothing) {
    Kind_World world;
    const Entity_Handle captain =
        world.Add_Kind_Unit<Component_Unit_AI_Captain_Melee>({5, 5, 0}, U::unit_skellington_captain_melee);
    auto& record = world.Kind<Component_Unit_AI_Captain_Melee>(captain);
    record.marker = ENTITY_NONE;  // refused by a full queue
    world.Add_Victim({6, 5, 0});
    // Sense lets the captain see the victim one unit away, so it would try to strike if it had a
    // marker.
    world.Sense();
    int32_t seeks = 0;
    // Over 60 frames no output may carry an attack target, and at least one frame must find the
    // captain back in state 0.
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(Entity_Is_None(world.Call(captain, &Captain_Melee_Behaviour).attack_target));
        seeks += record.state == 0 ? 1 : 0;
    }
    EXPECT_GT(seeks, 0) << "back to seeking, never stuck";
}

// ---- Ninja, witch, escaper

TEST(Unit_Kinds_Vanishing, HealthRatiosOfUnitsWithoutFullHealthAreWhole) {
    // The config override gives the witch a full_health of 0.
    Kind_World world(R"({"Unit_Config": {"unit_witch": {"full_health": 0.0}}})");
    const Entity_Handle witch = world.Add_Kind_Unit<Component_Unit_AI_Witch>({5, 5, 0}, U::unit_witch);
    const Entity_Handle target = world.Add_Victim({9, 5, 0});
    world.Set_Group_Target(witch, target);
    // Such units are made without health.
    world.sim->components.Get<Component_Health>().Remove_Component(witch);
    const Unit_AI_Output out = world.Call(witch, &Witch_Behaviour);
    EXPECT_EQ(out.attack_target, target) << "a ratio of 1 is no loss: she shoots";
    EXPECT_EQ(world.Kind<Component_Unit_AI_Witch>(witch).state, 1);
}

TEST(Unit_Kinds_Vanishing, AWitchThatLostAQuarterTeleportsInsteadOfFiring) {
    Kind_World world;
    const Entity_Handle witch = world.Add_Kind_Unit<Component_Unit_AI_Witch>({5, 5, 0}, U::unit_witch);
    const Entity_Handle target = world.Add_Victim({9, 5, 0});
    world.Set_Group_Target(witch, target);
    auto& record = world.Kind<Component_Unit_AI_Witch>(witch);
    // At full health the first call fires at the target.
    EXPECT_EQ(world.Call(witch, &Witch_Behaviour).attack_target, target);
    world.Call(witch, &Witch_Behaviour);  // the weapon is idle again
    // The recorded ratio shows full health is 100, so 74 gives 0.74, more than a quarter lost. The
    // next call teleports instead of firing: state 2, no target, and the shot count reset.
    world.Health(witch).health = 74.0f;
    EXPECT_TRUE(Entity_Is_None(world.Call(witch, &Witch_Behaviour).attack_target));
    EXPECT_EQ(record.state, 2);
    EXPECT_NEAR(record.teleport_health_ratio, 0.74f, 1e-5f);
    EXPECT_EQ(record.shots, 0);
}

TEST(Unit_Kinds_Vanishing, AWitchWithoutAFreePointReappearsWhereSheStood) {
    Kind_World world;
    const Entity_Handle witch = world.Add_Kind_Unit<Component_Unit_AI_Witch>({5, 5, 0}, U::unit_witch);
    auto& record = world.Kind<Component_Unit_AI_Witch>(witch);
    record.state = 4;  // hidden; off any level no point is free
    // Steps up to 8 s until state 5. With no free point, the witch stays hidden until
    // units__witch__max_teleport_invisible_time has passed.
    const float shown =
        world.Run_Until(witch, &Witch_Behaviour, 8.0f, [&] { return record.state == 5; });
    EXPECT_NEAR(shown, units__witch__max_teleport_invisible_time, 2.0f * DT);
    // She reappears at her old x, and no point counts as chosen.
    EXPECT_FLOAT_EQ(world.Where(witch).x, 5.0f);
    EXPECT_EQ(record.point_chosen, 0);
}

TEST(Unit_Kinds_Vanishing, ANinjaWhoseTargetDiedWhileHiddenGoesBackToStalking) {
    Kind_World world;
    const Entity_Handle ninja = world.Add_Kind_Unit<Component_Unit_AI_Ninja>({5, 5, 0}, U::unit_ninja);
    // Status flag 1 marks the ninja hittable. Hiding clears it and reappearing sets it again, as
    // the later expectations check.
    world.sim->components.Get<Component_Status_Byte>().Add_Component(ninja)->flags = 1;
    auto& record = world.Kind<Component_Unit_AI_Ninja>(ninja);
    const Entity_Handle target = world.Add_Victim({9, 5, 0});
    world.Set_Group_Target(ninja, target);
    // Up to 2 s of stepping until the ninja enters state 1 against its group target.
    world.Run_Until(ninja, &Ninja_Behaviour, 2.0f, [&] { return record.state == 1; });
    ASSERT_EQ(record.state, 1);
    // Raising Anim_Flag_Finished ends the held action, and this call hides the ninja.
    world.Animation(ninja).flags |= Anim_Flag_Finished;
    world.Call(ninja, &Ninja_Behaviour);
    EXPECT_EQ(world.sim->components.Get<Component_Status_Byte>().Get_Component(ninja).flags, 0) << "hidden: unhittable";
    // The target dies while the ninja is hidden. Up to 3 s of stepping must bring it out of state
    // 1 into state 2.
    world.Health(target).health = 0.0f;
    world.Run_Until(ninja, &Ninja_Behaviour, 3.0f, [&] { return record.state != 1; });
    ASSERT_EQ(record.state, 2);
    EXPECT_FLOAT_EQ(world.Where(ninja).x, 5.0f) << "no free point: it reappears where it stood";
    EXPECT_EQ(world.sim->components.Get<Component_Status_Byte>().Get_Component(ninja).flags, 1);
    // One more call drops the dead target and returns the ninja to state 0.
    world.Call(ninja, &Ninja_Behaviour);
    EXPECT_EQ(record.state, 0);
    EXPECT_TRUE(Entity_Is_None(record.target));
}

TEST(Unit_Kinds_Vanishing, AWaitOnAnActionTheMachineLacksEndsAndIsToldOnce) {
    // Builds a fresh world with two escapers, giving the message two chances to be logged. It runs
    // each escaper from state 1 until state 2. Since no action end is reported, each must leave
    // after UNIT_KIND_ANIMATION_WAIT_LIMIT.
    const auto startle_two = [] {
        Kind_World world;
        const Entity_Handle first = world.Add_Kind_Unit<Component_Unit_AI_Escaper>({5, 5, 0}, U::unit_escaper);
        const Entity_Handle second = world.Add_Kind_Unit<Component_Unit_AI_Escaper>({9, 9, 0}, U::unit_escaper);
        for (const Entity_Handle escaper : {first, second}) {
            auto& record = world.Kind<Component_Unit_AI_Escaper>(escaper);
            record.state = 1;  // startled; its machine never reports the held action's end
            const float took = world.Run_Until(escaper, &Escaper_Behaviour, 10.0f, [&] { return record.state == 2; });
            EXPECT_NEAR(took, UNIT_KIND_ANIMATION_WAIT_LIMIT, 2.0f * DT);
        }
    };
    // Told once a process: seen from a new one.
    Expect_Logged_Once_In_Fresh_Process("escaper waited", startle_two);
    // In this process the message may already have been logged by an earlier run, so here it may
    // appear once or not at all.
    Log_Capture log;
    startle_two();
    EXPECT_LE(log.Count("escaper waited"), 1);
}

// ---- Exploding, rolling and spraying units

TEST(Unit_Kinds_Body, ABombshroomIgnoresEarlyHitsThenFusesAndBlowsAfterThreePulses) {
    // The config override gives the bombshroom's explosion the default_melee damage sensor.
    Kind_World world(R"({"Damage_Action_Config": {"bombshroom_explosion": {"damage_sensor_id": "default_melee"}}})");
    const Entity_Handle shroom = world.Add_Kind_Unit<Component_Unit_AI_Bombshroom>({5, 5, 0}, U::unit_bombshroom);
    // Flag 1 marks the shroom hittable. Fusing clears it.
    world.sim->components.Get<Component_Status_Byte>().Add_Component(shroom)->flags = 1;
    auto& record = world.Kind<Component_Unit_AI_Bombshroom>(shroom);
    // A hit at time 0 is too early: 20 frames later the shroom is still in state 0.
    world.Health(shroom).time_since_hit = 0.0f;  // hit at once
    for (int i = 0; i < 20; ++i) world.Call(shroom, &Bombshroom_Behaviour);
    EXPECT_EQ(record.state, 0);
    // 1000 s since the last hit counts as unhit. Stepping until its timer passes 0.5 s lets the
    // shroom age so the next hit is no longer early.
    world.Health(shroom).time_since_hit = 1000.0f;
    world.Run_Until(shroom, &Bombshroom_Behaviour, 1.0f, [&] { return record.timer > 0.5f; });
    // This hit comes late enough. The call moves the shroom to state 1, fusing, and makes it
    // unhittable.
    world.Health(shroom).time_since_hit = 0.0f;
    world.Call(shroom, &Bombshroom_Behaviour);
    EXPECT_EQ(record.state, 1);
    EXPECT_EQ(world.sim->components.Get<Component_Status_Byte>().Get_Component(shroom).flags, 0);

    auto& machine = world.Animation(shroom);
    // Each pulse needs the machine idle to start, which pulses counts, then a frame in Action
    // while it plays. The shroom survives all three.
    for (int pulse = 1; pulse <= 3; ++pulse) {
        machine.state = Animation_State::Idle;
        world.Call(shroom, &Bombshroom_Behaviour);
        EXPECT_EQ(record.pulses, pulse);
        machine.state = Animation_State::Action;  // the pulse plays
        world.Call(shroom, &Bombshroom_Behaviour);
        EXPECT_GT(world.Health(shroom).health, 0.0f);
    }
    // Idle after the third pulse: the call blows the shroom up. Its health falls to 0 or less, and
    // after the flush a damage area exists.
    machine.state = Animation_State::Idle;
    world.Call(shroom, &Bombshroom_Behaviour);
    EXPECT_LE(world.Health(shroom).health, 0.0f);
    world.Flush();
    bool blast = false;
    // Any record in the damage area pool sets blast.
    for (uint32_t i = 0; i < world.sim->components.Get<Component_Damage_Area>().Count(); ++i) blast = true;
    EXPECT_TRUE(blast) << "its blast is an area of no side";
}

TEST(Unit_Kinds_Body, ARollerballCannotBeStunnedWhileItRollsAndItsAreaGoesEarly) {
    Kind_World world;
    const Entity_Handle ball = world.Add_Kind_Unit<Component_Unit_AI_Rollerball>({5, 5, 0}, U::unit_rollerball);
    auto& record = world.Kind<Component_Unit_AI_Rollerball>(ball);
    const Entity_Handle target = world.Add_Victim({8, 5, 0});
    world.Set_Group_Target(ball, target);
    // Up to 2 s until the ball enters state 1 against its target.
    world.Run_Until(ball, &Rollerball_Behaviour, 2.0f, [&] { return record.state == 1; });
    ASSERT_EQ(record.state, 1);
    auto& stun = world.sim->components.Get<Component_Stun>().Get_Component(ball);
    float area_gone = -1.0f, roll_time = 0.0f;
    // Each frame sets a stun, and the call must clear it both in state 1 and while rolling in
    // state 2. The loop runs up to 240 frames (4 s), until state 3.
    for (int i = 0; i < 240 && record.state != 3; ++i) {
        stun.stunned = 1;
        world.Call(ball, &Rollerball_Behaviour);
        EXPECT_EQ(stun.stunned, 0);
        // In state 2 the timer counts the roll. area_gone keeps the timer from the first frame the
        // damage area is gone, and roll_time keeps the last.
        if (record.state == 2) {
            roll_time = record.timer;
            if (area_gone < 0.0f && Entity_Is_None(record.damage_area)) area_gone = record.timer;
        }
        // Flush each frame so a removed damage area leaves the pools before the next call.
        world.Flush();
    }
    EXPECT_EQ(record.state, 3);
    // The area goes units__rollerball__roll_damage_off_before_end before the roll ends at
    // units__rollerball__roll_time, and the roll keeps going after that.
    EXPECT_NEAR(area_gone, units__rollerball__roll_time - units__rollerball__roll_damage_off_before_end, 2.0f * DT);
    EXPECT_GT(roll_time, area_gone);
}

TEST(Unit_Kinds_Body, ARoboChaserWithoutATargetStopsAndGoes) {
    Kind_World world;
    const Entity_Handle chaser = world.Add_Kind_Unit<Component_Unit_AI_Robo_Chaser>({5, 5, 0}, U::unit_robo_chaser);
    auto& record = world.Kind<Component_Unit_AI_Robo_Chaser>(chaser);
    // switches counts changes of walking, and phase is the time since the last change.
    int32_t switches = 0;
    uint8_t walking = record.walking;
    float phase = 0.0f;
    for (int i = 0; i < 600; ++i) {
        world.Call(chaser, &Robo_Chaser_Behaviour);
        phase += DT;
        if (record.walking != walking) {
            // The first change is skipped because the phase before it did not start at a change.
            // Later changes check the phase just ended against its range: walk time if the chaser
            // was walking, stop time if it stood.
            if (switches > 0) {
                const glm::vec2 range = walking ? units__robot_chaser__walk_time_range : units__robot_chaser__stop_time_range;
                EXPECT_GE(phase, range.x - 2.0f * DT);
                EXPECT_LE(phase, range.y + 2.0f * DT);
            }
            walking = record.walking;
            phase = 0.0f;
            ++switches;
        }
    }
    // 600 frames (10 s) must hold at least six changes.
    EXPECT_GE(switches, 6);
}

// ---- Robots

TEST(Unit_Kinds_Robots, ARoboElectroShieldsOnlyUnshieldedUnitsAndLetsGoWhenHit) {
    // Knights may take a shield in this config.
    Kind_World world(R"({"Unit_Config": {"unit_skellington_knight": {"allow_shield": true}}})");
    const Entity_Handle robo = world.Add_Kind_Unit<Component_Unit_AI_Robo_Electro>({5, 5, 0}, U::unit_robo_electro);
    auto& record = world.Kind<Component_Unit_AI_Robo_Electro>(robo);
    // What its search sensor finds: a prop (no unit records), a shielded ally and one to shield.
    const Entity_Handle prop = world.sim->entities->Create();
    world.sim->components.Get<Component_Position>().Add_Component(prop)->position = {6, 5, 0};
    world.sim->components.Get<Component_Sensor>().Add_Component(prop)->category = SENSOR_CATEGORY_ENEMY;
    const Entity_Handle shielded = world.Add_Victim({5, 6, 0}, 1);
    const Entity_Handle ally = world.Add_Victim({4, 5, 0}, 1);
    for (const Entity_Handle unit : {shielded, ally}) {
        // Both allies are knights, so either may take a shield. Each gets a Shield component.
        world.State(unit).unit_config = int32_t(U::unit_skellington_knight);
        world.sim->components.Get<Component_Shield>().Add_Component(unit);
    }
    // A running flash_countdown marks this one as already shielded. The ally's stays at 0, so the
    // ally is the one chosen.
    world.sim->components.Get<Component_Shield>().Get_Component(shielded).flash_countdown = 0.2f;
    world.Set_Group_Target(robo, world.Add_Victim({7, 5, 0}));
    // Up to 3 s until state 2. Then a sense and one call choose the target and move to state 3.
    world.Run_Until(robo, &Robo_Electro_Behaviour, 3.0f, [&] { return record.state == 2; });
    ASSERT_EQ(record.state, 2);
    world.Sense();
    world.Call(robo, &Robo_Electro_Behaviour);
    ASSERT_EQ(record.state, 3);
    EXPECT_EQ(record.shield_target, ally);
    // While linked, the robo sets its target's flash_countdown to 0.2.
    world.Call(robo, &Robo_Electro_Behaviour);
    EXPECT_FLOAT_EQ(world.sim->components.Get<Component_Shield>().Get_Component(ally).flash_countdown, 0.2f);
    // A hit at time 0 breaks the link.
    world.Health(robo).time_since_hit = 0.0f;
    world.Call(robo, &Robo_Electro_Behaviour);
    EXPECT_EQ(record.state, 1) << "hit: the link breaks";
    EXPECT_TRUE(Entity_Is_None(record.shield_target));
}

TEST(Unit_Kinds_Robots, ARoboBomberHoldsFireWhileFourBombsLive) {
    Kind_World world;
    const Entity_Handle robo = world.Add_Kind_Unit<Component_Unit_AI_Robo_Bomber>({5, 5, 0}, U::unit_robo_bomber);
    // A list entity for the robo, linked from it, holds the handles of its bombs.
    const Entity_Handle list = Create_List_Entity(*world.sim, int32_t(robo));
    world.sim->components.Get<Component_Entity_List_Link>().Add_Component(robo)->list = list;
    auto& bombs = world.sim->components.Get<Component_Entity_List>().Get_Component(list).entities;
    // With four bombs, the robo never fires during 120 frames (2 s).
    for (int i = 0; i < 4; ++i) bombs.Push(world.sim->entities->Create());
    world.Set_Group_Target(robo, world.Add_Victim({9, 5, 0}));
    for (int i = 0; i < 120; ++i) EXPECT_TRUE(Entity_Is_None(world.Call(robo, &Robo_Bomber_Behaviour).attack_target));
    // The handle stays in the list but its entity is gone. With three live bombs, the robo fires
    // within 2 s and enters state 1.
    world.sim->entities->Destroy(bombs[0]);  // one has gone off
    const float fired = world.Run_Until(robo, &Robo_Bomber_Behaviour, 2.0f,
                                        [&] { return world.Kind<Component_Unit_AI_Robo_Bomber>(robo).state == 1; });
    EXPECT_GT(fired, 0.0f);
}

// ---- Skeleton lords, dog and mage

TEST(Unit_Kinds_Skellingtons, AKingIsUnhurtWhileAGeneratorLivesAndOpenAMomentAfterTheLast) {
    Kind_World world;
    const Entity_Handle king = world.Add_Kind_Unit<Component_Unit_AI_Skellington_King>({5, 5, 0}, U::unit_skellington_king);
    // The king gets a shield, a list of generator links and a status flag, where flag 1 is
    // hittable.
    world.sim->components.Get<Component_Shield>().Add_Component(king);
    auto& links = world.sim->components.Get<Component_Shield_Links>().Add_Component(king)->links;
    Component_Status_Byte& hittable = *world.sim->components.Get<Component_Status_Byte>().Add_Component(king);
    const Entity_Handle generator = world.sim->entities->Create();
    links.Push(generator);
    // With one live generator linked, the update makes the king unhittable.
    Update_Generator_Shield(*world.sim, king, -1, 8);
    EXPECT_EQ(hittable.flags, 0);
    world.sim->entities->Destroy(generator);
    float open_after = 0.0f;
    auto& shield = world.sim->components.Get<Component_Shield>().Get_Component(king);
    // After the generator is destroyed, each frame updates the shield and runs flash_countdown
    // down by DT. This goes on for up to 60 frames, until the king is hittable again. That takes
    // about 0.1 s, with 2.5 frames of slack.
    for (int i = 0; i < 60 && hittable.flags == 0; ++i) {
        Update_Generator_Shield(*world.sim, king, -1, 8);
        shield.flash_countdown -= DT;  // the damage timers run it down
        open_after += DT;
    }
    EXPECT_EQ(hittable.flags, 1);
    EXPECT_GE(open_after, 0.1f);
    EXPECT_LE(open_after, 0.1f + 2.5f * DT);

    // With no generators and no shield time it stays hittable and unshielded.
    Update_Generator_Shield(*world.sim, king, -1, 8);
    EXPECT_EQ(hittable.flags, 1);
    // shown at 0: no shield is displayed.
    EXPECT_EQ(world.sim->components.Get<Component_Shield_Links>().Get_Component(king).shown, 0);
}

// The raised shield shows on the skeleton as the shield skin and the shield's
// own animation (the unit's shield index); when it falls both go.
TEST(Unit_Kinds_Skellingtons, AShieldShowsAsItsSkinAndItsAnimationAndGoesWithBoth) {
    Kind_World world;
    Spine_Fixture fixture;
    const Entity_Handle king = world.Add_Kind_Unit<Component_Unit_AI_Skellington_King>({5, 5, 0}, U::unit_skellington_king);
    world.sim->components.Get<Component_Shield>().Add_Component(king);
    auto& links = world.sim->components.Get<Component_Shield_Links>().Add_Component(king)->links;
    world.sim->components.Get<Component_Status_Byte>().Add_Component(king);
    Component_Spine_Instance& spine = *world.sim->components.Get<Component_Spine_Instance>().Add_Component(king);
    spine.instance = Create_Spine_Skeleton_Instance(fixture.record);
    ASSERT_NE(spine.instance, nullptr);
    // Vertex count of the unshielded skeleton, the baseline for whether the shield skin is on.
    const int32_t bare = Build_Record(*spine.instance).vertex_count;
    // The fixture's skin 0 puts a hat on; its idle animation stands in for the shield's.
    const int32_t skin = 0, animation = Spine_Fixture::IDLE;
    const Entity_Handle generator = world.sim->entities->Create();
    links.Push(generator);

    Update_Generator_Shield(*world.sim, king, skin, animation);
    // Update applies the skin and animation set by the shield update before the vertex count is
    // read.
    spine.instance->Update(DT, nullptr);
    EXPECT_GT(Build_Record(*spine.instance).vertex_count, bare) << "the shield is worn";
    // Track 1 carries the shield's animation over the unit's own. A time of 0 or more means it is
    // playing.
    EXPECT_GE(spine.instance->Get_Track_Time(1), 0.0f) << "the shield's animation plays over the unit's";

    world.sim->entities->Destroy(generator);
    auto& shield = world.sim->components.Get<Component_Shield>().Get_Component(king);
    // Runs flash_countdown down until it is out, at most 60 frames, updating the shield each
    // frame.
    for (int i = 0; i < 60 && shield.flash_countdown > 0.0f; ++i) {
        Update_Generator_Shield(*world.sim, king, skin, animation);
        shield.flash_countdown -= DT;  // the damage timers run it down
    }
    // Once the shield falls, the skin comes off (vertex count back to the bare one) and track 1
    // reports a negative time.
    Update_Generator_Shield(*world.sim, king, skin, animation);
    spine.instance->Update(DT, nullptr);
    EXPECT_EQ(Build_Record(*spine.instance).vertex_count, bare) << "the shield is taken off";
    EXPECT_LT(spine.instance->Get_Track_Time(1), 0.0f) << "its animation stops";
}

TEST(Unit_Kinds_Skellingtons, AKingWithAnEnemyBesideItStrikesAllRound) {
    Kind_World world;
    const Entity_Handle king = world.Add_Kind_Unit<Component_Unit_AI_Skellington_King>({5, 5, 0}, U::unit_skellington_king);
    // An enemy one unit away, beside the king.
    world.Add_Victim({6, 5, 0});
    world.Set_Group_Target(king, world.Add_Victim({8.5f, 5, 0}));  // in directed range
    world.Sense();
    world.Call(king, &Skellington_King_Behaviour);
    // The enemy beside it makes the king pick skellington_king_aoe, its all-round weapon, rather
    // than a directed strike at the group target.
    EXPECT_EQ(Unit_Weapon_Config(world.State(king).weapon), Weapon_Config_Id::skellington_king_aoe);
    EXPECT_EQ(world.State(king).attack_action, 5);
    EXPECT_EQ(world.Kind<Component_Unit_AI_Skellington_King>(king).state, 1);
}

TEST(Unit_Kinds_Skellingtons, AMageWithFourLiveGroupsBacksOffInsteadOfRaising) {
    Kind_World world;
    const Entity_Handle mage = world.Add_Kind_Unit<Component_Unit_AI_Skellington_Mage>({5, 5, 0}, U::unit_skellington_mage);
    auto& record = world.Kind<Component_Unit_AI_Skellington_Mage>(mage);
    // The mage's list of raised groups holds four live entities.
    record.list = Create_List_Entity(*world.sim, int32_t(mage));
    auto& raised = world.sim->components.Get<Component_Entity_List>().Get_Component(record.list).entities;
    for (int i = 0; i < 4; ++i) raised.Push(world.sim->entities->Create());
    // 10 s since the last raise, so time is not what stops it.
    record.time_since_raise = 10.0f;
    world.Set_Group_Target(mage, world.Add_Victim({9, 5, 0}));
    // With four live groups the mage backs off in state 1, along -x, away from the target at x =
    // 9.
    world.Call(mage, &Skellington_Mage_Behaviour);
    EXPECT_EQ(record.state, 1);
    EXPECT_NEAR(record.move_away.x, -1.0f, 1e-5f);

    // Destroying one group leaves three live. With state reset to 0 by hand, the next call raises,
    // entering state 2.
    world.sim->entities->Destroy(raised[2]);  // one group is gone: it may raise again
    record.state = 0;
    world.Call(mage, &Skellington_Mage_Behaviour);
    EXPECT_EQ(record.state, 2);
}

TEST(Unit_Kinds_Skellingtons, ADogThatLosesItsTargetBeforeHowlingWaitsAgain) {
    Kind_World world;
    const Entity_Handle dog = world.Add_Kind_Unit<Component_Unit_AI_Skellington_Dog>({5, 5, 0}, U::unit_skellington_dog);
    auto& record = world.Kind<Component_Unit_AI_Skellington_Dog>(dog);
    world.Set_Group_Target(dog, world.Add_Victim({9, 5, 0}));
    world.Call(dog, &Skellington_Dog_Behaviour);
    ASSERT_EQ(record.state, 1);
    // A short howl delay of 0.1 s, so the howl would come within the 1 s run below if the target
    // were kept.
    record.howl_delay = 0.1f;
    // Clearing the group target before the howl sends the dog back to state 0 without playing
    // action 3.
    world.Set_Group_Target(dog, ENTITY_NONE);
    world.Run_Until(dog, &Skellington_Dog_Behaviour, 1.0f, [&] { return record.state != 1; });
    EXPECT_EQ(record.state, 0);
    EXPECT_NE(world.Animation(dog).action, 3) << "no howl";
}

}  // namespace
