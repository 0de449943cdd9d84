/*
 * Runs Unit_AI_Step and Hero_Unit_Step on units of a Fight_World, then reads what they did off
 * components: requested velocity, state, flags, fade alpha, and entities that appear after a
 * flush. The fixture holds one unit at (4, 4) and a Walk_Right behaviour, so a positive x velocity
 * shows that a step moved it. A fresh unit's first step only takes it out of spawning, so speed is
 * read after the second step. Entities spawned by a step exist only after world.Flush, so counts
 * are compared across a flush.
 */
#include "game/gameplay/unit_processor.h"

#include "engine/core/random.h"
#include "engine/skeletal/skeleton.h"
#include "fight_world.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_units.h"
#include "spine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Asks to steer toward a point 5 to the right of the unit, so the requested velocity points along
// +x.
void Walk_Right(Unit_AI_Context& context) {
    context.output->move_mode = MOVE_STEER;
    context.output->move_point = glm::vec2(context.position->position) + glm::vec2(5.0f, 0.0f);
}

struct Unit_Step_Test : testing::Test {
    Fight_World world;
    Random_Generator random{3};
    const float dt = 1.0f / 60.0f;
    Entity_Handle unit = world.Add_Unit({4.0f, 4.0f, 0.0f});

    // This is the velocity the step requested from the physics body, not a measured movement.
    glm::vec2 Velocity(Entity_Handle entity) {
        return world.sim->components.Get<Component_Physics_Body>().Get_Component(entity).requested_velocity;
    }
    void Step(Entity_Handle entity, Unit_Behaviour behaviour = &Walk_Right) {
        Unit_AI_Step(*world.sim, random, dt, entity, behaviour);
    }
};

TEST_F(Unit_Step_Test, ABusyWeaponHoldsTheUnitStill) {
    Step(unit);  // spawning -> active
    Step(unit);
    EXPECT_GT(Velocity(unit).x, 0.0f);
    // The weapon is put in state 1 with a very negative timer; after the next step the unit must
    // request zero velocity.
    world.State(unit).weapon.weapon_id = uint8_t(Weapon_Config_Id::skellington_melee);
    world.State(unit).weapon.state = 1;
    world.State(unit).weapon.timer = -100.0f;  // deep in its wind-up
    Step(unit);
    EXPECT_EQ(Velocity(unit), glm::vec2(0.0f));
}

TEST_F(Unit_Step_Test, AnEnemyLeaderWalksAtTwoThirdsAndAPlayerLeaderAtFullSpeed) {
    // A second unit with owner 0, the player side; the fixture's unit uses Add_Unit's default
    // owner.
    const Entity_Handle minion = world.Add_Unit({4.0f, 8.0f, 0.0f}, 2, 0);
    float speeds[2];
    int k = 0;
    for (const Entity_Handle leader : {unit, minion}) {
        // Each leader gets its own group entity with a position and a one-member list, with a zero
        // formation offset and the leader flag set on its member link.
        const Entity_Handle group = world.sim->entities->Create();
        world.sim->components.Get<Component_Position>().Add_Component(group);
        world.sim->components.Get<Unit_Group>().Add_Component(group);
        Unit_Group_Member* link = world.sim->components.Get<Unit_Group_Member>().Add_Component(leader);
        link->group = group;
        link->leader = 1;
        world.sim->components.Get<Unit_Group>().Get_Component(group).members.Push(leader);
        world.sim->components.Get<Unit_Group>().Get_Component(group).formation_offsets.Push(glm::vec2(0.0f));
        Step(leader);
        Step(leader);
        speeds[k++] = Velocity(leader).x;
    }
    // speeds[0] is the fixture's unit and speeds[1] the owner-0 unit; the first must be 0.65 of
    // the second.
    EXPECT_NEAR(speeds[0], speeds[1] * 0.65f, 1e-4f);
}

TEST_F(Unit_Step_Test, TheDeadFallLandAndLeaveWhatTheirFlagsAllow) {
    struct Case {
        uint8_t flags;
        bool corpse;
    };
    world.sim->components.Get<Component_Sprite>().Add_Component(unit);
    // Flags 0 leave a corpse and flags 8 leave none.
    for (const Case c : {Case{0, true}, Case{8, false}}) {
        const Entity_Handle dying = world.Add_Unit({6.0f, 6.0f, 0.0f});
        world.sim->components.Get<Component_Sprite>().Add_Component(dying);
        world.sim->components.Get<Component_Unit_Flags>().Get_Component(dying).flags = c.flags;
        Component_Unit_Timers& thrown = world.sim->components.Get<Component_Unit_Timers>().Get_Component(dying);
        // A small height and an upward velocity of 8 put the unit in the air. The loop below
        // checks that it rises above 0.5 but never above 2.
        thrown.height = 0.0001f;
        thrown.vertical_velocity = 8.0f;
        Step(dying);
        // Health drops only after one step, so the unit is already active when it dies.
        world.Health(dying).health = 0.0f;
        float highest = 0.0f;
        // No animation machine: the death counts as shown once the unit is down.
        for (int i = 0; i < 120 && world.State(dying).state != 4; ++i) {
            Step(dying);
            const float z = world.sim->components.Get<Component_Position>().Get_Component(dying).position.z;
            highest = std::fmax(highest, z);
            EXPECT_LE(z, 2.0f) << "the height is the throw's, never piled up";
        }
        EXPECT_GT(highest, 0.5f);
        EXPECT_EQ(world.State(dying).state, 4);
        // One step after state 4 sets flag bit 2, which the checks below read.
        Step(dying);
        EXPECT_TRUE(world.sim->components.Get<Component_Unit_Flags>().Get_Component(dying).flags & 2);
        // The corpse count is taken before the flush, so only a corpse left by this death counts.
        const int32_t corpses = world.Count_Type(Entity_Type::et_corpse);
        world.Flush();
        EXPECT_EQ(world.Count_Type(Entity_Type::et_corpse) - corpses, c.corpse ? 1 : 0);
    }
}

// The animation machine is present but never reports the death shown. Flag bit 2 must still arrive
// within 1000 steps, and not before the timeout less 0.1 s.
TEST_F(Unit_Step_Test, ADeathAnimationThatNeverEndsTimesOut) {
    world.sim->components.Get<Component_Animation_State_Machine>().Add_Component(unit);
    Step(unit);
    world.Health(unit).health = 0.0f;
    int steps = 0;
    while (!(world.sim->components.Get<Component_Unit_Flags>().Get_Component(unit).flags & 2) && steps < 1000) {
        Step(unit);
        ++steps;
    }
    EXPECT_LT(steps, 1000);
    EXPECT_GE(float(steps) * dt, UNIT_DEATH_ANIMATION_TIMEOUT - 0.1f);
}

// Sprite units fade in through their sprite, skeleton units (captains, the
// king, the witch ...) through their skeleton's colour: both are half there
// half-way through the fade and whole at its end.
TEST_F(Unit_Step_Test, ASpawningUnitFadesInWhetherDrawnAsASpriteOrAsASkeleton) {
    Spine_Fixture fixture;
    struct Case {
        const char* name;
        bool skeleton;
    };
    for (const Case c : {Case{"sprite", false}, Case{"skeleton", true}}) {
        SCOPED_TRACE(c.name);
        const Entity_Handle fading = world.Add_Unit({6.0f, 6.0f, 0.0f});
        // The loop below relies on state 0 lasting until the fade ends after this Init.
        Unit_AI_State::Init(world.State(fading), 6, glm::vec2(6.0f, 6.0f), true);
        Component_Sprite* sprite = nullptr;
        Component_Spine_Instance* spine = nullptr;
        if (c.skeleton) {
            spine = world.sim->components.Get<Component_Spine_Instance>().Add_Component(fading);
            spine->instance = Create_Spine_Skeleton_Instance(fixture.record);
            ASSERT_NE(spine->instance, nullptr);
        } else {
            sprite = world.sim->components.Get<Component_Sprite>().Add_Component(fading);
        }
        // Reads alpha from the skeleton's colour or from the sprite, depending on the case.
        auto shown = [&] { return c.skeleton ? spine->instance->Get_Skeleton().color.a : sprite->value_a; };
        const float total = units_generic__spawn_animation__total_time;
        Step(fading);
        EXPECT_NEAR(shown(), 0.0f, 1e-6f) << "invisible as it starts";
        while (world.State(fading).timer < total * 0.5f) Step(fading);
        // The tolerance is two steps' worth of fade, 2 × dt / total.
        EXPECT_NEAR(shown(), 0.5f, 2.0f * dt / total);
        while (world.State(fading).state == 0) Step(fading);
        EXPECT_FLOAT_EQ(shown(), 1.0f);
    }
}

// However the hero falls, standing or lying stunned, time slows and the light
// darkens for its death, and the game hears of it.
TEST_F(Unit_Step_Test, AHeroKilledWhileStunnedDiesWithTheSameSlowdownAndDarkness) {
    struct Case {
        const char* name;
        bool stunned;
    };
    for (const Case c : {Case{"standing", false}, Case{"stunned", true}}) {
        SCOPED_TRACE(c.name);
        const Entity_Handle hero = world.Add_Unit({8.0f, 8.0f, 0.0f}, 0, 0);
        // The two null arguments leave the hero step without any extra inputs.
        Hero_Unit_Step(*world.sim, random, dt, hero, nullptr, nullptr);  // spawning -> active
        if (c.stunned) {
            // A stun with zero time left, then one step: the hero must then lie in state 2.
            Component_Stun& stun = world.sim->components.Get<Component_Stun>().Get_Component(hero);
            stun.stunned = 1;
            stun.time = 0.0f;
            Hero_Unit_Step(*world.sim, random, dt, hero, nullptr, nullptr);
            ASSERT_EQ(world.State(hero).state, 2) << "lying stunned";
        }
        // Flushing first means effects spawned by earlier steps are already counted in the
        // baselines.
        world.Flush();
        const int32_t delays = world.Count_Type(Entity_Type::et_time_delay_effect);
        const int32_t darkenings = world.Count_Type(Entity_Type::et_ambient_lighting_effect);
        world.Health(hero).health = 0.0f;
        Hero_Unit_Step(*world.sim, random, dt, hero, nullptr, nullptr);
        EXPECT_EQ(world.State(hero).state, 4);
        world.Flush();
        // The death must spawn exactly one time-delay effect and one ambient-lighting effect,
        // whichever case it is.
        EXPECT_EQ(world.Count_Type(Entity_Type::et_time_delay_effect) - delays, 1);
        EXPECT_EQ(world.Count_Type(Entity_Type::et_ambient_lighting_effect) - darkenings, 1);
    }
}

}  // namespace
