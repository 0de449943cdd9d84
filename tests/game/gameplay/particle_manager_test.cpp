// The particle manager's emitters, spawning, movement and output: how many
// particles an emitter releases and when it ends, the caps, the ground, the
// light the lit kinds take, and that a seed replays the same particles.
#include "game/gameplay/particle_manager.h"

#include "effects_world.h"
#include "game/render/lighting_tasks.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/effect_spawns.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstring>
#include <vector>

namespace {

// Emission configurations 0 to 5 shaped for the tests; all straight up, no
// spread, no gravity, so a particle's place is easy to tell.
const char* const PARTICLE_TWEAKS = R"({
  "Particle_Emission_Config": {
    "ambience_cosmos_chamber_1": {"count_per_frame": {"x": 3, "y": 1}, "physical": false, "emit_offset_range": {"x": 0, "y": 0}},
    "ambience_menu_bg_1": {"spawn_method": "particles_per_second", "count_per_second": 10, "physical": false,
                           "emit_offset_range": {"x": 0, "y": 0}},
    "arrow_break": {"count_per_frame": {"x": 1, "y": 1}, "lifetime": 0.05, "physical": false,
                           "particle_direction_cone_angle": 0, "emit_offset_range": {"x": 0, "y": 0},
                           "emit_speed_range": {"x": 2, "y": 2}},
    "bombshroom_corrupt_parts": {"count_per_frame": {"x": 1, "y": 1}, "external_lifetime_control": true, "physical": false,
                           "emit_offset_range": {"x": 0, "y": 0}}
  },
  "Particle_Shockwave_Config": {
    "boss_1_skull_hit_ground": {"particle_emitter_count": 0, "lifetime": 0.1},
    "boss_1_skull_liftoff": {"lifetime": 0.1}
  }
})";

// The configurations the text above shapes.
constexpr int32_t BURSTS = int32_t(Particle_Emission_Config_Id::ambience_cosmos_chamber_1);
// BURSTS releases one to three particles a frame, TEN_A_SECOND emits by rate instead of by frame,
// STRAIGHT fires a single particle at speed 2 with a zero cone, so its velocity is exactly twice
// the unit direction, and KEPT releases one a frame under external lifetime control.
constexpr int32_t TEN_A_SECOND = int32_t(Particle_Emission_Config_Id::ambience_menu_bg_1);
constexpr int32_t STRAIGHT = int32_t(Particle_Emission_Config_Id::arrow_break);
constexpr int32_t KEPT = int32_t(Particle_Emission_Config_Id::bombshroom_corrupt_parts);

// Each test gets its own Effects_World built from PARTICLE_TWEAKS, and the manager runs on that
// world's simulation; db is the world's tweak table, which some tests edit in place through
// Get_Particle_Emission_Config.
struct Particle_Test : testing::Test {
    Effects_World world{PARTICLE_TWEAKS};
    Simple_Particle_Manager manager{*world.sim};
    const Tweak_DB& db = *world.tweaks.db;

    // The manager needs the world's camera because spawning depends on it: a request away from the
    // view makes nothing.
    void SetUp() override { manager.camera = world.output->camera_view; }

    // Puts the emitter at the camera target so its particles are on screen; with no direction
    // given it points straight up.
    Entity_Handle Emitter(int32_t config, glm::vec3 direction = glm::vec3(0.0f, 0.0f, 1.0f)) {
        const Entity_Handle entity = world.Make(world.output->camera_view.target);
        world.Add<Component_Entity_Type>(entity).type = Entity_Type::et_particle_emitter;
        Component_Particle_Emitter& emitter = world.Add<Component_Particle_Emitter>(entity);
        emitter.config = config;
        emitter.direction = direction;
        return entity;
    }
    // One step of the manager as the game runs it, without the waits.
    void Step() {
        // The spawns and destroys queued by the previous step are applied first, so an emitter
        // that expires during one step is still alive until the next Flush_Queue.
        world.Flush_Queue();
        // Emitters post spawn requests, Spawn_Requested_Particles turns them into particles, and
        // Update_Particles moves and ages them by the simulation's scaled step.
        manager.Update_Emitters(nullptr);
        manager.Spawn_Requested_Particles(db);
        manager.Update_Particles(db, world.sim->Time().scaled_dt);
    }
};

TEST_F(Particle_Test, EmittersReleaseTheirCountsAndEndByTheirRules) {
    // Per frame (3, 1): one to three each step.
    Emitter(BURSTS);
    // fewest starts high so the first step's rise replaces it.
    int32_t previous = 0, fewest = 99, most = 0;
    // Update_Particles is never called here, so no particle ages out and each step's rise in
    // particle_count is exactly what that step spawned.
    for (int step = 0; step < 60; ++step) {
        manager.Update_Emitters(nullptr);
        manager.Spawn_Requested_Particles(db);
        fewest = std::min(fewest, manager.particle_count - previous);
        most = std::max(most, manager.particle_count - previous);
        previous = manager.particle_count;
    }
    // With a per frame range of (3, 1), 60 steps are expected to reach both ends at least once.
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 3);

    // Ten a second at 60 steps a second: about one step in six.
    Effects_World second_world{PARTICLE_TWEAKS};
    Simple_Particle_Manager second{*second_world.sim};
    second.camera = second_world.output->camera_view;
    // This emitter has no Component_Entity_Type, like the prop in the next test.
    const Entity_Handle e = second_world.Make(second_world.output->camera_view.target);
    second_world.Add<Component_Particle_Emitter>(e).config = TEN_A_SECOND;
    for (int step = 0; step < 600; ++step) {
        second.Update_Emitters(nullptr);
        second.Spawn_Requested_Particles(*second_world.tweaks.db);
    }
    // 600 steps at 60 a second are 10 seconds, so ten a second gives about 100; the tolerance
    // accepts 70 to 130.
    EXPECT_NEAR(second.particle_count, 100, 30);
}

TEST_F(Particle_Test, ALifetimeOfZeroEmitsOnceAndOnlyExternalControlKeepsAnEmitterGoing) {
    const Entity_Handle once = Emitter(BURSTS);  // lifetime 0, the default
    const Entity_Handle kept = Emitter(KEPT);  // external lifetime control
    // An idle emitter on a prop lives as long as the prop.
    const Entity_Handle prop = world.Make(world.output->camera_view.target);
    world.Add<Component_Particle_Emitter>(prop).config = BURSTS;
    // After one Step each emitter has run once; the check only asks that at least two particles
    // came out.
    Step();
    const int32_t first = manager.particle_count;
    EXPECT_GE(first, 2);
    // The second Step's Flush_Queue applies the destroy of once, which expired in the first.
    Step();
    EXPECT_FALSE(world.Alive(once));
    EXPECT_TRUE(world.Alive(kept));
    // A further 100 steps, about 1.7 s at 60 a second, which the kept emitter and the prop's
    // emitter must both outlive.
    for (int i = 0; i < 100; ++i) Step();
    EXPECT_TRUE(world.Alive(kept));
    EXPECT_TRUE(world.Alive(prop));
}

TEST_F(Particle_Test, AMultiEmitterKeepsItsOrderAndEndsWhenItsLastRecordExpires) {
    // A multi emitter keeps several emitter records in one Component_Particle_Emitter_Set; expired
    // records are removed and the rest keep their order.
    const Entity_Handle entity = world.Make(world.output->camera_view.target);
    world.Add<Component_Entity_Type>(entity).type = Entity_Type::et_particle_emitter_multi;
    Component_Particle_Emitter_Set& set = world.Add<Component_Particle_Emitter_Set>(entity);
    Component_Particle_Emitter a, b, c;
    a.config = BURSTS;  // lifetime 0: expires in its first step
    b.config = KEPT;
    c.config = BURSTS;
    set.emitters.Push(a);
    set.emitters.Push(b);
    set.emitters.Push(c);
    // After one step, a and c (both lifetime 0) are gone, leaving b alone at index 0.
    Step();
    ASSERT_EQ(set.emitters.count, 1u);
    EXPECT_EQ(set.emitters[0].config, KEPT);
    set.emitters[0].config = BURSTS;  // now it expires too
    Step();
    EXPECT_EQ(set.emitters.count, 0u);
    // The set is empty after the step, but the entity dies only once Flush_Queue applies the
    // queued destroy.
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
}

TEST_F(Particle_Test, AShockwaveWithoutEmissionOrEmittersStillEndsAfterItsLifetime) {
    // No emitters; the emission left at -1, which names no configuration.
    for (const Particle_Shockwave_Config_Id config :
         {Particle_Shockwave_Config_Id::boss_1_skull_hit_ground, Particle_Shockwave_Config_Id::boss_1_skull_liftoff}) {
        // Names the config id in any failure message.
        SCOPED_TRACE(int(config));
        const Entity_Handle entity = world.Make(glm::vec3(16.0f, 16.0f, 0.0f));
        world.Add<Component_Shockwave>(entity).config = config;
        // A fresh Log_Capture for each config, so each one's "does not exist" count is checked on
        // its own.
        Log_Capture log;
        // Both configs have a lifetime of 0.1 s, six steps at 1/60 s: still alive after five steps
        // and gone after eight, the extra steps covering the queued destroy.
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_TRUE(world.Alive(entity));
        // Neither config names any emission or emitter, so no particle appears.
        EXPECT_EQ(manager.particle_count, 0);
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_FALSE(world.Alive(entity));
        // An emission of -1 must not be looked up, so no lookup error is logged.
        EXPECT_EQ(log.Count("does not exist"), 0);
    }
}

TEST_F(Particle_Test, AHugeRequestIsCappedAndAFullManagerTakesNoMore) {
    // A count of 2000000000 is far beyond PARTICLE_CAPACITY; the manager fills exactly to capacity
    // and both queued requests are consumed.
    manager.Add_Spawn_Request({BURSTS, -1, world.output->camera_view.target, glm::vec3(0.0f, 0.0f, 1.0f), 2000000000});
    manager.Add_Spawn_Request({BURSTS, -1, world.output->camera_view.target, glm::vec3(0.0f, 0.0f, 1.0f), 500});
    manager.Spawn_Requested_Particles(db);
    EXPECT_EQ(manager.particle_count, PARTICLE_CAPACITY);
    EXPECT_EQ(manager.request_count, 0);
    // Once the manager is full, a new request is dropped instead of being kept for a later call.
    manager.Add_Spawn_Request({BURSTS, -1, world.output->camera_view.target, glm::vec3(0.0f, 0.0f, 1.0f), 10});
    manager.Spawn_Requested_Particles(db);
    EXPECT_EQ(manager.particle_count, PARTICLE_CAPACITY);
    EXPECT_EQ(manager.request_count, 0);  // not carried over

    // Off screen nothing is made, however many are asked for.
    Simple_Particle_Manager fresh{*world.sim};
    fresh.camera = world.output->camera_view;
    fresh.Add_Spawn_Request({BURSTS, -1, glm::vec3(500.0f, -500.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 2000000000});
    fresh.Spawn_Requested_Particles(db);
    EXPECT_EQ(fresh.particle_count, 0);
}

TEST_F(Particle_Test, EmissionIdsOutsideTheTableAreSkippedAndLogged) {
    Log_Capture log;
    // 100000 is beyond the table and -1 is below it; both are skipped without spawning, and only
    // the first id is checked in the log.
    manager.Add_Spawn_Request({100000, -1, world.output->camera_view.target, glm::vec3(0.0f), 5});
    manager.Add_Spawn_Request({-1, -1, world.output->camera_view.target, glm::vec3(0.0f), 5});
    manager.Spawn_Requested_Particles(db);
    EXPECT_EQ(manager.particle_count, 0);
    EXPECT_GE(log.Count("Particle_Emission_Config 100000 does not exist"), 1);
    // An emitter entity with the same bad id is removed: Step queues its destroy and the extra
    // Flush_Queue applies it.
    const Entity_Handle bad = Emitter(100000);
    Step();
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(bad));
}

TEST_F(Particle_Test, TheDirectionTurnsTheEmissionConeAroundIt) {
    struct Row {
        glm::vec3 direction;
        glm::vec3 expected;
    };
    // Each row gives a direction and the unit vector the velocity must follow, scaled by
    // STRAIGHT's speed 2. For example, (2, 0, 2) normalises to (0.7071, 0, 0.7071), giving a
    // velocity of (1.4142, 0, 1.4142), and (0, 3, 0) gives (0, 2, 0), so the direction's length
    // does not matter.
    const Row rows[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},   // none: straight up
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},  // straight down: the half turn
        {{0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},
        {{2.0f, 0.0f, 2.0f}, {0.70710677f, 0.0f, 0.70710677f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.direction.x << " " << row.direction.y << " " << row.direction.z);
        // Resetting the count on each row keeps the new particle at index 0.
        manager.particle_count = 0;
        manager.Add_Spawn_Request({STRAIGHT, -1, world.output->camera_view.target, row.direction, 1});  // cone 0, speed 2
        manager.Spawn_Requested_Particles(db);
        ASSERT_EQ(manager.particle_count, 1);
        const glm::vec3 v = manager.particles[0].velocity;
        EXPECT_NEAR(v.x, row.expected.x * 2.0f, 1e-4f);
        EXPECT_NEAR(v.y, row.expected.y * 2.0f, 1e-4f);
        EXPECT_NEAR(v.z, row.expected.z * 2.0f, 1e-4f);
    }
}

TEST_F(Particle_Test, ParticlesDieOnLevelGroundAndAfterTheirLifetime) {
    // Edits the world's emission config in place; saved holds the original, which is written back
    // at the end.
    Particle_Emission_Config& config = *db.Get_Particle_Emission_Config(Particle_Emission_Config_Id(BURSTS));
    const Particle_Emission_Config saved = config;
    config.physical = true;
    config.physics_bounce_from_ground = true;  // ground of height 0 swallows it all the same
    config.particle_lifetime = 10.0f;
    // The particle is written straight into the array, skipping spawning, so only Update_Particles
    // acts on it.
    Simple_Particle falling{};
    falling.emission_config = uint8_t(BURSTS);
    falling.position = glm::vec3(16.0f, 16.0f, 0.05f);
    falling.velocity = glm::vec3(0.0f, 0.0f, -5.0f);
    manager.particles[0] = falling;
    manager.particle_count = 1;
    // Starting 0.05 above the ground and falling at 5 a second, one 1/60 s step moves it about
    // 0.083 down, past height 0, so the first update removes it.
    manager.Update_Particles(db, 1.0f / 60.0f);
    EXPECT_EQ(manager.particle_count, 0);

    // Not physical, and starting at z 5, so only its 0.1 s lifetime can end it.
    config.physical = false;
    config.particle_lifetime = 0.1f;
    falling.position.z = 5.0f;
    manager.particles[0] = falling;
    manager.particle_count = 1;
    int32_t steps = 0;
    while (manager.particle_count > 0 && steps < 100) {
        manager.Update_Particles(db, 0.05f);
        ++steps;
    }
    EXPECT_EQ(steps, 4);  // ages 0, 0.05, 0.1 are alive; dead once the age before the step passed 0.1
    config = saved;
}

TEST_F(Particle_Test, LitParticlesTakeTheLightsOfTheirCellAndAdditiveOnesAddLight) {
    Particle_Emission_Config& config = *db.Get_Particle_Emission_Config(Particle_Emission_Config_Id(BURSTS));
    const Particle_Emission_Config saved = config;
    config.particle_lifetime = 1.0f;
    // The expectations below take these envelopes to give alpha 1 and scale 2 for this particle.
    config.particle_alpha_envelope = Envelope_Simple{0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    config.particle_scale_envelope = Envelope_Simple{0.0f, 1.0f, 2.0f, 2.0f, 2.0f, 2.0f};
    // Ambient light of 0.1 and no directional light, so a particle out of any lamp's reach is lit
    // 0.1 in each channel.
    world.output->ambient_light.ambient_color = glm::vec3(0.1f);
    world.output->ambient_light.directional_color = glm::vec3(0.0f);  // no sun
    // A lamp of radius 2 and colour (1, 0.5, 0) at the centre of cell (10, 10), with
    // illuminate_sprites set.
    const Entity_Handle lamp = world.Make(glm::vec3(10.5f, 10.5f, 0.0f));
    Component_Light& light = world.Add<Component_Light>(lamp);
    light.light_sprite_id = 780;
    light.illuminate_sprites = 1;
    light.radius = 2.0f;
    light.colour = glm::vec3(1.0f, 0.5f, 0.0f);

    Simple_Particle particle{};
    particle.position = glm::vec3(11.5f, 10.5f, 0.0f);  // 1 from the lamp: f = 0.75
    particle.emission_config = uint8_t(BURSTS);
    particle.sprite = 12;
    manager.particles[0] = particle;
    particle.position = glm::vec3(20.5f, 20.5f, 0.0f);  // out of reach
    manager.particles[1] = particle;
    manager.particle_count = 2;
    // Run_Step gathers the world's lights into visibility.lights, which Output_Sprites reads to
    // light the alpha_lit kind.
    Visibility_Task visibility(world.sim.get());
    visibility.Run_Step();

    struct Row {
        Particle_Render_Type type;
        glm::vec4 near_lamp;
        glm::vec4 far;
    };
    // The near particle gets ambient plus the lamp colour times f squared: red 0.1 + 0.5625 =
    // 0.6625, green 0.1 + 0.5 × 0.5625 = 0.38125, and blue stays 0.1 because the lamp has no blue.
    const float f2 = 0.75f * 0.75f;
    // alpha_unlit ignores light and draws white; additive draws white with alpha 0.
    const Row rows[] = {
        {Particle_Render_Type::alpha_lit, {0.1f + f2, 0.1f + 0.5f * f2, 0.1f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}},
        {Particle_Render_Type::alpha_unlit, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {Particle_Render_Type::additive, {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.type));
        config.render_type = row.type;
        // Cleared on each row, so items 0 and 1 are this row's two sprites, in particle order.
        world.output->sprites.Clear();
        manager.Output_Sprites(db, *world.output, &visibility.lights);
        ASSERT_EQ(world.output->sprites.Size(), 2u);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(world.output->sprites.items[0].colour[c], row.near_lamp[c], 1e-4f) << c;
            EXPECT_NEAR(world.output->sprites.items[1].colour[c], row.far[c], 1e-4f) << c;
        }
        EXPECT_EQ(world.output->sprites.items[0].scale, glm::vec2(2.0f, 2.0f));
        EXPECT_EQ(world.output->sprites.items[0].sprite_id, 12);
    }
    // A lifetime of 0 reads the envelopes at their end, not 0 / 0.
    config.particle_lifetime = 0.0f;
    world.output->sprites.Clear();
    manager.Output_Sprites(db, *world.output, &visibility.lights);
    EXPECT_FALSE(std::isnan(world.output->sprites.items[0].scale.x));
    config = saved;
}

TEST_F(Particle_Test, TheSameSeedReplaysTheSameParticles) {
    // Each run builds its own world with seed 11 and a kept emitter, steps it 30 times at 1/60 s,
    // and copies out the live particles.
    auto run = [](std::vector<Simple_Particle>& out) {
        Effects_World replay{PARTICLE_TWEAKS, 11};
        Simple_Particle_Manager particles{*replay.sim};
        particles.camera = replay.output->camera_view;
        const Entity_Handle e = replay.Make(replay.output->camera_view.target);
        replay.Add<Component_Particle_Emitter>(e).config = KEPT;
        for (int step = 0; step < 30; ++step) {
            particles.Update_Emitters(nullptr);
            particles.Spawn_Requested_Particles(*replay.tweaks.db);
            particles.Update_Particles(*replay.tweaks.db, 1.0f / 60.0f);
        }
        out.assign(particles.particles, particles.particles + particles.particle_count);
    };
    std::vector<Simple_Particle> a, b;
    run(a);
    run(b);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // memcmp compares every byte of each Simple_Particle, so positions, velocities and every
    // randomised field must match exactly, not just approximately.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Simple_Particle)), 0);
}

}  // namespace
