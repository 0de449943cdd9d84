// Light effects, prop lights and lightning effects: the light they give over
// their life, when they end, the shapes and end effects of bolts, and the ids
// and times that must not break them.
#include "game/gameplay/light_effects.h"

#include "effects_world.h"
#include "game/schema/config_types_effects.h"
#include "game/sim/prop_light.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Lightning effect 0 names bolt 0 and reseeds three times; 1 keeps one shape,
// has its end effects, and a half-way full phase; 2 names no bolt at all.
const char* const LIGHT_TWEAKS = R"({
  "Light_Effect_Config": {"bombshroom_explosion": {"lifetime": 0.1, "rotation_speed": -1}},
  "Lightning_Effect_Config": {
    "boss_1_death": {"lightning_config": "boss_3_generator", "lifetime_range": {"x": 1, "y": 1}, "reseed_count": 3},
    "boss_1_hit_ground": {"lightning_config": "boss_3_generator", "lifetime_range": {"x": 1, "y": 1},
                          "hit_pfx_end": "ambience_menu_bg_1", "hit_light_end": "bombshroom_explosion",
                          "offset_middle": {"x": 0, "y": 0, "z": 2}, "random_offset_range_middle": 0.5},
    "boss_3_death_in_progress": {"lifetime_range": {"x": 1, "y": 1}}
  },
  "Prop_Light_Config": {"boss_5_generator_idle": {"color": {"x": 0, "y": 1, "z": 0}, "radius": 6}},
  "Lightning_Config": {"boss_3_generator": {"phase_full": 0.5}}
})";

// The ids are cast to plain int32_t because Bolt takes an int32_t config and casts it back to
// Lightning_Effect_Config_Id.
constexpr int32_t RESEEDING = int32_t(Lightning_Effect_Config_Id::boss_1_death);
constexpr int32_t STEADY = int32_t(Lightning_Effect_Config_Id::boss_1_hit_ground);
constexpr int32_t NO_LOOK = int32_t(Lightning_Effect_Config_Id::boss_3_death_in_progress);

// The fixture builds the world from LIGHT_TWEAKS; db refers into that world's tweaks, so it must
// stay declared after world to be bound after world is built.
struct Light_Test : testing::Test {
    Effects_World world{LIGHT_TWEAKS};
    const Tweak_DB& db = *world.tweaks.db;

    // Makes an entity that holds only a lightning component, with no position. Base and current
    // ends are set equal so the first Process starts from the given points. Lifetime defaults to 1
    // s.
    Entity_Handle Bolt(int32_t config, glm::vec3 start, glm::vec3 end, float lifetime = 1.0f) {
        const Entity_Handle entity = world.sim->entities->Create();
        Component_Lightning_Effect& bolt = world.Add<Component_Lightning_Effect>(entity);
        bolt.config = Lightning_Effect_Config_Id(config);
        bolt.lifetime = lifetime;
        bolt.base_start = bolt.current_start = start;
        bolt.base_end = bolt.current_end = end;
        return entity;
    }
};

// The effect lives 0.1 s and each step is 0.025 s, so four samples are taken. At the first sample
// the radius is 3. Two steps later, at 0.05 s, it is half-way down the default envelope, which
// gives the 1.5 checked.
TEST_F(Light_Test, ALightEffectFlashesAlongItsEnvelopesThenEnds) {
    Light_Effect_Processor lights(*world.sim);
    const Entity_Handle entity = world.Make(glm::vec3(5.0f, 5.0f, 0.5f), 0.5f);
    world.Add<Component_Light_Effect>(entity).config = int32_t(Light_Effect_Config_Id::bombshroom_explosion);  // lifetime 0.1, radius 0 -> 3 -> 0 (default), turning back
    world.Add<Component_Light>(entity);
    world.Set_Step(0.025f);
    std::vector<float> radii;
    for (int i = 0; i < 4; ++i) {
        // Flushes before each Process, as a real step does, so queued spawns and removals land
        // between steps.
        world.Flush_Queue();
        lights.Process(nullptr);
        radii.push_back(world.Get<Component_Light>(entity)->radius);
    }
    // The default envelope: radius 3 at the flash, down to 0 at the end.
    EXPECT_NEAR(radii[0], 3.0f, 1e-4f);
    EXPECT_NEAR(radii[2], 1.5f, 1e-4f);
    // Over the four 0.025 s steps at rotation_speed -1, the light turns back by 0.1 radian. The
    // checks pin the result inside [0, 2π).
    const float rotation = world.Get<Component_Position>(entity)->rotation;
    EXPECT_GE(rotation, 0.0f);  // a negative speed wraps into [0, 2 pi)
    EXPECT_LT(rotation, 6.2831853f);
    EXPECT_NEAR(rotation, 0.4f, 1e-4f);
    // A fifth Process brings the age to the 0.1 s lifetime. The removal is only queued, so the
    // flush is needed before Alive reports false.
    lights.Process(nullptr);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
}

// Both transitions take 0.4 s with a 0.1 s step, so one Process moves each a quarter of the way.
TEST_F(Light_Test, PropLightsBlendTheirIntensityAndConfigurationAndTurn) {
    Light_Effect_Processor lights(*world.sim);
    const Entity_Handle entity = world.Make(glm::vec3(2.0f));
    world.Add<Component_Light>(entity);
    Component_Prop_Light_Behaviour& record = world.Add<Component_Prop_Light_Behaviour>(entity);
    Random_Generator random(3);
    // Init takes config 0 and a seeded generator. Until an intensity transition is set, the light
    // stays black.
    Prop_Light::Init(record, db, Prop_Light_Config_Id(0), random);
    world.Set_Step(0.1f);
    lights.Process(nullptr);
    EXPECT_EQ(world.Get<Component_Light>(entity)->colour, glm::vec3(0.0f));  // dark until a transition is set

    // The intensity goes toward 1 and the configuration blends toward boss_5_generator_idle, each
    // over 0.4 s.
    record.intensity.Retarget(1.0f, 0.4f);
    Prop_Light::Blend_To(record, db, Prop_Light_Config_Id::boss_5_generator_idle, 0.4f);
    lights.Process(nullptr);  // a quarter of the way
    const Prop_Light_Config& from = *db.Get_Prop_Light_Config(Prop_Light_Config_Id(0));
    const Prop_Light_Config& to = *db.Get_Prop_Light_Config(Prop_Light_Config_Id::boss_5_generator_idle);
    // The expected colour is the colour lerped a quarter of the way from the old config to the new
    // one, then scaled by the quarter-way intensity of 0.25.
    const glm::vec3 quarter = (from.color + (to.color - from.color) * 0.25f) * 0.25f;
    const glm::vec3 colour = world.Get<Component_Light>(entity)->colour;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(colour[c], quarter[c], 1e-4f);
    // Six steps in all make 0.6 s, which is past 0.4 s. A finished transition reads back with
    // duration 0, and the colour is then the target colour at full intensity.
    for (int i = 0; i < 5; ++i) lights.Process(nullptr);
    EXPECT_EQ(record.intensity.duration, 0.0f);
    EXPECT_EQ(record.blend_duration, 0.0f);
    EXPECT_EQ(world.Get<Component_Light>(entity)->colour, to.color);
}

// Both bolts live 1 s and each step is 0.05 s, so 20 steps cover the whole life. The phase is age
// over lifetime, so at step k it is 0.05k. items[0] is the reseeding bolt because it was created
// first.
TEST_F(Light_Test, ABoltChangesShapeOncePerPartOfItsLifeAndWritesItsRecord) {
    Lightning_Effect_Processor bolts(*world.sim);
    const Entity_Handle reseeding = Bolt(RESEEDING, glm::vec3(1.0f), glm::vec3(4.0f));
    const Entity_Handle steady = Bolt(STEADY, glm::vec3(1.0f), glm::vec3(4.0f));
    world.Set_Step(0.05f);
    std::vector<uint32_t> shapes_a, shapes_b;
    for (int step = 0; step < 20; ++step) {
        world.output->lightning.Clear();
        bolts.Process(nullptr);
        // Each Process writes one Lightning_Instance per live bolt. The output is cleared each
        // step, so the size stays at 2 while both live.
        ASSERT_EQ(world.output->lightning.Size(), 2u);
        shapes_a.push_back(world.output->lightning.items[0].seed);
        shapes_b.push_back(world.output->lightning.items[1].seed);
        EXPECT_NEAR(world.output->lightning.items[0].phase, 0.05f * float(step), 1e-4f);
    }
    // Takes the seeds by value so sorting does not disturb the recorded order, then counts what
    // std::unique leaves.
    auto distinct = [](std::vector<uint32_t> seeds) {
        std::sort(seeds.begin(), seeds.end());
        return std::unique(seeds.begin(), seeds.end()) - seeds.begin();
    };
    // reseed_count 3 gives four shapes, the first plus three reseeds. The steady bolt keeps its
    // one seed for its whole life.
    EXPECT_EQ(distinct(shapes_a), 4);
    EXPECT_EQ(distinct(shapes_b), 1);
    // After 20 steps the age has reached the 1 s lifetime, so both removals are queued and the
    // flush makes them take effect.
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(reseeding));
    EXPECT_FALSE(world.Alive(steady));
}

// A point bolt starts and ends at the same spot. With a 0.125 s step and phase_full 0.5, the phase
// at step k is 0.125k, which is exactly 0.5 at step 4 and first above it at step 5.
TEST_F(Light_Test, EndEffectsFireOnceAfterTheFullPhaseAndAPointBoltKeepsItsMiddleAbove) {
    Lightning_Effect_Processor bolts(*world.sim);
    const glm::vec3 point(6.0f, 6.0f, 0.0f);
    Bolt(STEADY, point, point);
    world.Set_Step(0.125f);
    // The queue is never flushed in this loop, so Pending_Spawns only grows. first_fired keeps the
    // first step at which it grew, and total keeps the last count.
    int32_t first_fired = -1, total = 0;
    for (int step = 0; step < 8; ++step) {
        bolts.Process(nullptr);
        const int32_t posted = world.sim->spawn_queue->Pending_Spawns();
        if (posted > total && first_fired < 0) first_fired = step;
        total = posted;
        const Component_Lightning_Effect* bolt = nullptr;
        Component_Pool_Of<Component_Lightning_Effect>& pool = world.sim->components.Get<Component_Lightning_Effect>();
        // The bolt is the only lightning record in this world, so index 0 is that bolt while it
        // lives.
        if (pool.Count()) bolt = &pool.Record_At(0);
        if (bolt && step == 0) {
            // Middle at the point, raised by its offset, within the jitter.
            EXPECT_LE(glm::length(bolt->current_middle - (point + glm::vec3(0.0f, 0.0f, 2.0f))), 0.5001f);
        }
    }
    EXPECT_EQ(first_fired, 5);  // age 0.625 is the first phase past 0.5
    EXPECT_EQ(total, 2);        // the end's particles and light, once
}

// The bolt with no Lightning_Config and the bolt with lifetime 0 both end on their first Process.
// Neither writes an instance, and the first is logged.
TEST_F(Light_Test, BoltsWithoutALookOrALifetimeEndAtOnceAndTheRestReplayBySeed) {
    Lightning_Effect_Processor bolts(*world.sim);
    Log_Capture log;
    const Entity_Handle no_look = Bolt(NO_LOOK, glm::vec3(1.0f), glm::vec3(2.0f));
    const Entity_Handle no_life = Bolt(RESEEDING, glm::vec3(1.0f), glm::vec3(2.0f), 0.0f);
    bolts.Process(nullptr);
    EXPECT_EQ(world.output->lightning.Size(), 0u);
    EXPECT_TRUE(log.Contains("names no Lightning_Config"));
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(no_look));
    EXPECT_FALSE(world.Alive(no_life));

    // Builds a fresh world whose generator is seeded with seed, runs one steady bolt for five
    // steps and keeps each instance it writes.
    auto shapes = [](uint32_t seed) {
        // The second argument seeds the world, which makes the two calls with seed 5 comparable.
        Effects_World replay{LIGHT_TWEAKS, int32_t(seed)};
        Lightning_Effect_Processor processor(*replay.sim);
        const Entity_Handle entity = replay.sim->entities->Create();
        Component_Lightning_Effect& bolt = replay.Add<Component_Lightning_Effect>(entity);
        bolt.config = Lightning_Effect_Config_Id(STEADY);
        bolt.lifetime = 1.0f;
        std::vector<Lightning_Instance> out;
        for (int i = 0; i < 5; ++i) {
            replay.output->lightning.Clear();
            processor.Process(nullptr);
            out.push_back(replay.output->lightning.items[0]);
        }
        return out;
    };
    // Two runs from the same seed must give the same seeds and jittered middles at every step, so
    // a bolt's shape depends only on the world's seed.
    const std::vector<Lightning_Instance> a = shapes(5), b = shapes(5);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].seed, b[i].seed);
        EXPECT_EQ(a[i].middle, b[i].middle);
    }
}

}  // namespace
