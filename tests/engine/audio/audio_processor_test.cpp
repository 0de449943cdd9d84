/*
 * Audio_Processor takes queued plain and positional play requests, plus looping sources passed to
 * Execute, and each Execute writes the sounds to play into Frame_Audio_Lists. The fixture's config
 * groups throw_2 and throw_3 under throw_1. It gives MONO a repeat delay of 0.05 and a default
 * volume of 0.8, and gives SPREAD random volume and pitch. Step clears the output and runs one
 * Execute with the fixed listener. The tests cover how groups are built, distance falloff and side
 * panning, repeat delays, variant choice, queue and output limits, looping sources, a missing
 * listener and queues filled from several threads.
 */
#include "audio_test_support.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_processor.h"
#include "engine/audio/frame_audio.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/assets/asset_manifest.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const int32_t THROW_1 = Find_Asset_Index("audio_attack_throw_1_sfx");
const int32_t THROW_2 = Find_Asset_Index("audio_attack_throw_2_sfx");
const int32_t THROW_3 = Find_Asset_Index("audio_attack_throw_3_sfx");
const int32_t MONO = Find_Asset_Index("audio_debug_mono_sfx");
const int32_t SPREAD = Find_Asset_Index("audio_debug_stereo_both_sfx");

struct Processor_Fixture : testing::Test {
    Test_Audio_Config config{R"({"sound_configs": [
        {"sound_id": "audio_attack_throw_1_sfx", "repeat_delay": 0.0},
        {"sound_id": "audio_attack_throw_2_sfx", "random_base_id": "audio_attack_throw_1_sfx"},
        {"sound_id": "audio_attack_throw_3_sfx", "random_base_id": "audio_attack_throw_1_sfx"},
        {"sound_id": "audio_debug_mono_sfx", "repeat_delay": 0.05, "default_volume": 0.8},
        {"sound_id": "audio_debug_stereo_both_sfx", "repeat_delay": 0.0, "volume_variation": 0.2,
         "default_volume": 0.5, "freq_ratio_random": 0.4}
    ]})"};
    Audio_Assets assets;
    // The seed is fixed, so the variant and spread draws are the same in every run.
    Random_Generator simulation{7};
    std::shared_ptr<Audio_Processor> processor;
    Frame_Audio_Lists out;
    const glm::vec3 listener{10.0f, 20.0f, 3.0f};

    Processor_Fixture() {
        // The config handle is set before Create, and Create builds the groups from the config it
        // finds there.
        assets.config_handle = config.handle;
        processor = Audio_Processor::Create(assets, simulation);
    }
    void Step(float dt = 1.0f / 60.0f) {
        out.Clear();
        processor->Execute(dt, &listener, nullptr, 0, out);
    }
};

TEST_F(Processor_Fixture, GroupsHoldTheirOwnSoundFirstThenItsVariants) {
    // A base sound's group holds itself and then its variants in file order; a variant's own group
    // holds only itself.
    const Sound_Group& g = processor->Group(THROW_1);
    ASSERT_EQ(g.member_count, 3);
    EXPECT_EQ(g.members[0], THROW_1);
    EXPECT_EQ(g.members[1], THROW_2);
    EXPECT_EQ(g.members[2], THROW_3);
    EXPECT_EQ(processor->Group(THROW_2).member_count, 1);
}

TEST_F(Processor_Fixture, DistanceAttenuatesAndSidePans) {
    const struct {
        float dx, dy;
        bool plays;
        float volume, pan;
    } cases[] = {
        {0.0f, 0.0f, true, 0.8f, 0.0f},
        {16.5f, 0.0f, true, 0.4f, -0.8f},  // half volume; 11.7 units to the side
        {0.0f, 16.5f, true, 0.4f, 0.8f},
        {30.0f, 0.0f, false, 0.0f, 0.0f},
        {5.0f, 5.0f, true, 0.8f, 0.0f},  // dx == dy: on the axis of no panning
        {1.0f, 0.0f, true, 0.8f, 0.0f},  // within 2 units sideways: no pan
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        Step(1.0f);  // past the repeat delay
        // The z offset of 50 does not count toward distance: at dx = dy = 0 the volume is still
        // 0.8, MONO's default times the requested 1. At 16.5 units the volume halves to 0.4.
        processor->Queue_Positional_Sound(MONO, listener + glm::vec3(c.dx, c.dy, 50.0f), 1.0f);
        Step(1.0f);
        ASSERT_EQ(out.one_shot_sounds.count, c.plays ? 1 : 0);
        if (!c.plays) continue;
        EXPECT_EQ(out.one_shot_sounds[0].asset_id, MONO);
        EXPECT_NEAR(out.one_shot_sounds[0].volume, c.volume, 1e-5f);
        EXPECT_NEAR(out.one_shot_sounds[0].pan, c.pan, 1e-5f);
        EXPECT_FLOAT_EQ(out.one_shot_sounds[0].pitch_ratio, 1.0f);
    }
}

TEST_F(Processor_Fixture, RepeatDelayRationsPlays) {
    Step(1.0f);
    processor->Queue_Sound(MONO, 1.0f);
    processor->Queue_Sound(MONO, 1.0f);  // same step: the group time was just reset
    Step(0.02f);
    EXPECT_EQ(out.one_shot_sounds.count, 1);
    int plays = 0, steps = 0;
    // Each pass queues one more play and counts the step, until a play gets past the repeat delay.
    for (; plays == 0; ++steps) {
        processor->Queue_Sound(MONO, 1.0f);
        Step(0.02f);
        plays = out.one_shot_sounds.count;
    }
    EXPECT_EQ(steps, 3);  // 0.02 + 0.02 is still below 0.05; 0.06 is not
}

TEST_F(Processor_Fixture, VariantsAvoidTheLastChoiceAndSpreadsStayInRange) {
    int last = -1, repeats = 0;
    for (int i = 0; i < 200; ++i) {
        processor->Queue_Sound(THROW_1, 1.0f);
        processor->Queue_Sound(SPREAD, 1.0f);
        // SPREAD has a repeat delay of 0, and the throw group plays on every step, so each step
        // yields both sounds in queue order.
        Step();
        ASSERT_EQ(out.one_shot_sounds.count, 2);
        const One_Shot_Sound& v = out.one_shot_sounds[0];
        EXPECT_TRUE(v.asset_id == THROW_1 || v.asset_id == THROW_2 || v.asset_id == THROW_3);
        if (v.asset_id == last) ++repeats;
        last = v.asset_id;
        const One_Shot_Sound& s = out.one_shot_sounds[1];
        // Variation 0.2 only adds to the default volume of 0.5, which gives 0.5 to 0.7. The pitch
        // spread of 0.4 is centred on 1, which gives 0.8 to 1.2.
        EXPECT_GE(s.volume, 0.5f);
        EXPECT_LE(s.volume, 0.7f);
        EXPECT_GE(s.pitch_ratio, 0.8f);
        EXPECT_LE(s.pitch_ratio, 1.2f);
    }
    EXPECT_LT(repeats, 20);  // only when three draws in a row hit the last choice (1 in 27)
}

TEST_F(Processor_Fixture, CapacitiesDropTheSurplus) {
    for (int i = 0; i < 40; ++i) processor->Queue_Sound(THROW_1, 1.0f);
    // The plain queue keeps 32 of the 40 requests, and one Execute plays 8 of them.
    EXPECT_EQ(processor->Plain_Queue_Count(), 32);
    Step();
    EXPECT_EQ(out.one_shot_sounds.count, 8);
    // An id of -1, an id of ASSET_COUNT and a volume of 0.005 are all refused when queued, so both
    // queues stay empty after the Step that drained them.
    processor->Queue_Sound(-1, 1.0f);
    processor->Queue_Sound(ASSET_COUNT, 1.0f);
    processor->Queue_Sound(THROW_1, 0.005f);
    processor->Queue_Positional_Sound(-1, listener, 1.0f);
    EXPECT_EQ(processor->Plain_Queue_Count(), 0);
    EXPECT_EQ(processor->Positional_Queue_Count(), 0);
}

TEST_F(Processor_Fixture, UnconfiguredSoundNeverPlays) {
    // This sound is not in the fixture's config, so it has no group and never plays.
    processor->Queue_Sound(Find_Asset_Index("audio_bombshroom_hit_sfx"), 1.0f);
    Step();
    EXPECT_EQ(out.one_shot_sounds.count, 0);
}

TEST_F(Processor_Fixture, LoopingSoundsAreListedWithDistanceAndPan) {
    // Each source gives an entity, an asset, a volume, a pitch ratio and a position. Only the
    // first is listed: at 16.5 units to the side its volume of 1 halves to 0.5, its pan is 0.8 and
    // its pitch of 1.5 passes through unchanged.
    const Looping_Sound_Source loops[] = {
        {0x00010005u, MONO, 1.0f, 1.5f, listener + glm::vec3(0.0f, 16.5f, 0.0f)},
        {0x00000006u, MONO, 0.0f, 1.0f, listener},                              // silent
        {0x00000007u, MONO, 1.0f, 1.0f, listener + glm::vec3(30.0f, 0, 0)},    // too far
    };
    out.Clear();
    processor->Execute(0.01f, &listener, loops, 3, out);
    ASSERT_EQ(out.looping_sounds.count, 1);
    const Looping_Sound_Request& r = out.looping_sounds[0];
    EXPECT_EQ(r.entity, 0x00010005u);
    EXPECT_NEAR(r.volume, 0.5f, 1e-5f);
    EXPECT_NEAR(r.pan, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(r.pitch_ratio, 1.5f);
}

TEST_F(Processor_Fixture, MissingListenerKeepsTheLastPosition) {
    Step(1.0f);
    processor->Queue_Positional_Sound(MONO, listener + glm::vec3(16.5f, 0, 0), 1.0f);
    out.Clear();
    // No listener is passed to this Execute, so the position from the Step before stays in use,
    // and the sound 16.5 units away still halves 0.8 to 0.4.
    processor->Execute(1.0f, nullptr, nullptr, 0, out);
    ASSERT_EQ(out.one_shot_sounds.count, 1);
    EXPECT_NEAR(out.one_shot_sounds[0].volume, 0.4f, 1e-5f);
}

TEST(Audio_Processor_Test, VariantsBeyondAGroupAreSkippedWithALogLine) {
    std::string text = R"({"sound_configs": [{"sound_id": "audio_attack_throw_1_sfx"},
        {"sound_id": "audio_attack_throw_2_sfx", "random_base_id": "no_such_sound"})";
    for (int i = 0; i < 20; ++i)
        text += R"(,{"sound_id": "audio_bombshroom_hit_sfx", "random_base_id": "audio_attack_throw_1_sfx"})";
    text += "]}";
    Test_Audio_Config config(text);
    Audio_Assets assets;
    assets.config_handle = config.handle;
    Random_Generator random(1);
    Log_Capture log;
    const auto processor = Audio_Processor::Create(assets, random);
    // throw_1 and its 20 variants make 21 candidates, and 5 are logged as skipped, so the group
    // stops at SOUND_GROUP_CAPACITY. throw_2's unknown random base leaves it alone in its own
    // group.
    EXPECT_EQ(processor->Group(THROW_1).member_count, SOUND_GROUP_CAPACITY);
    EXPECT_EQ(processor->Group(THROW_2).member_count, 1);
    EXPECT_EQ(log.Count("variants already"), 5);
    EXPECT_TRUE(log.Contains("random base 'no_such_sound'"));
}

}  // namespace

// Four threads each queue 6 requests of each kind, so both queues should hold 24 if none is lost
// under contention. Twenty more plain requests then push past SOUND_REQUEST_QUEUE_CAPACITY, which
// shows the cap, and one Step drains both queues.
TEST_F(Processor_Fixture, QueuesFilledFromSeveralThreadsAtOnceKeepEveryRequestUpToTheCapacity) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 6; ++i) {
                processor->Queue_Sound(THROW_1, 1.0f);
                processor->Queue_Positional_Sound(MONO, listener, 1.0f);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(processor->Plain_Queue_Count(), 24);
    EXPECT_EQ(processor->Positional_Queue_Count(), 24);
    for (int i = 0; i < 20; ++i) processor->Queue_Sound(THROW_1, 1.0f);
    EXPECT_EQ(processor->Plain_Queue_Count(), SOUND_REQUEST_QUEUE_CAPACITY);
    Step();
    EXPECT_EQ(processor->Plain_Queue_Count(), 0);
    EXPECT_EQ(processor->Positional_Queue_Count(), 0);
}
