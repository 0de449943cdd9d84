/*
 * Most tests use a manager from Create_Manual, which advances only when a test calls Render. They
 * check pan gains, volume, loop counts, frequency ratio and how instance slots live and die. A
 * stopped or finished instance keeps its slot until the next Update. Handles carry a slot and a
 * serial, so a handle to a reused slot is ignored. Play refuses once all 128 slots are taken. The
 * fixture loads each WAV from strings it keeps in files for its whole lifetime. The last test uses
 * Create and polls Update until a short sound has played out by itself.
 */
#include "audio_test_support.h"
#include "engine/audio/audio_manager.h"
#include "support/log_capture.h"
#include "support/patience.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// HALF is the float that a sample value of 16384 renders to at full gain: 16384 / 32768 = 0.5.
constexpr float HALF = 16384.0f / 32768.0f;

struct Manager_Fixture : testing::Test {
    std::unique_ptr<Audio_Manager> audio = Audio_Manager::Create_Manual();
    std::vector<std::string> files;
    int32_t Load(const std::string& wav) {
        files.push_back(wav);
        return audio->Load_Sound(reinterpret_cast<const uint8_t*>(files.back().data()), int32_t(files.back().size()));
    }
};

TEST_F(Manager_Fixture, PlaysAtItsVolumeAndPan) {
    struct Case {
        int channels;
        float volume, pan, left, right;  // left, right: the pan gains
    };
    // The side away from the pan loses |pan| of its gain and the other side stays at 1. For
    // example, pan 0.5 gives left 0.5 and right 1, so at volume 1 the left frame is 0.5 * 1 * 0.5
    // = 0.25.
    const Case cases[] = {
        {1, 1.0f, 0.0f, 1.0f, 1.0f},   {1, 1.0f, 0.5f, 0.5f, 1.0f}, {1, 0.5f, -1.0f, 1.0f, 0.0f},
        {2, 1.0f, -0.25f, 1.0f, 0.75f}, {2, 0.8f, 0.0f, 1.0f, 1.0f}, {2, 1.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        auto manager = Audio_Manager::Create_Manual();
        const std::string wav = Make_Constant_Wav(c.channels, 512, 16384);
        const int32_t sound = manager->Load_Sound(reinterpret_cast<const uint8_t*>(wav.data()), int32_t(wav.size()));
        // The first sound loaded into a fresh manager gets index 0.
        ASSERT_EQ(sound, 0);
        const Sound_Instance_Handle h = manager->Play_Sound_Instance(sound, c.volume, c.pan, 1.0f, 0);
        EXPECT_FLOAT_EQ(manager->Get_Sound_Instance_Volume(h), c.volume);
        const Rendered r = Render(*manager, 256);
        SCOPED_TRACE(testing::Message() << c.channels << " channels, pan " << c.pan);
        EXPECT_FLOAT_EQ(r.Left(10), HALF * c.volume * c.left);
        EXPECT_FLOAT_EQ(r.Right(10), HALF * c.volume * c.right);
    }
}

TEST_F(Manager_Fixture, PanAndVolumeFollowChanges) {
    const int32_t sound = Load(Make_Constant_Wav(1, 4096, 16384));
    const Sound_Instance_Handle h = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, 0);
    // This first render plays at the old settings; the second render shows the new volume and pan
    // from its first frame. Pan -0.5 leaves the right side 0.5 of its gain, and volume 0.5 halves
    // it again.
    Render(*audio, 256);
    audio->Set_Sound_Instance_Volume(h, 0.5f);
    audio->Set_Sound_Instance_Pan(h, -0.5f);
    const Rendered r = Render(*audio, 256);
    EXPECT_FLOAT_EQ(r.Left(0), HALF * 0.5f);
    EXPECT_FLOAT_EQ(r.Right(0), HALF * 0.5f * 0.5f);
}

TEST_F(Manager_Fixture, LoopsTheGivenNumberOfTimes) {
    struct Case {
        int32_t loop_count;
        int plays;  // -1: still playing at the end
    };
    // A loop count of n plays n + 1 times, a count of 300 stops at 255 plays, and -1 never ends.
    // 300 lengths of rendering, or 19200 frames, are enough to hold all 255 plays.
    const Case cases[] = {{0, 1}, {1, 2}, {3, 4}, {300, 255}, {-1, -1}};
    constexpr int FRAMES = 64;
    for (const Case& c : cases) {
        auto manager = Audio_Manager::Create_Manual();
        const std::string wav = Make_Constant_Wav(1, FRAMES, 8192);
        const int32_t sound = manager->Load_Sound(reinterpret_cast<const uint8_t*>(wav.data()), int32_t(wav.size()));
        const Sound_Instance_Handle h = manager->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, c.loop_count);
        const int total = FRAMES * 300;
        const Rendered r = Render(*manager, total);
        // Update after rendering reclaims instances that have finished, so the slot count shows
        // whether the sound ended.
        manager->Update(0.0f);
        SCOPED_TRACE(testing::Message() << "loop count " << c.loop_count);
        if (c.plays < 0) {
            EXPECT_EQ(r.Sounding_Frames(), total);
            EXPECT_EQ(manager->Get_Used_Slot_Count(), 1);
            EXPECT_FLOAT_EQ(manager->Get_Sound_Instance_Volume(h), 1.0f);
        } else {
            EXPECT_EQ(r.Sounding_Frames(), FRAMES * c.plays);
            EXPECT_EQ(manager->Get_Used_Slot_Count(), 0);
        }
    }
}

TEST_F(Manager_Fixture, FrequencyRatioChangesTheLength) {
    const int32_t sound = Load(Make_Constant_Wav(1, 1000, 8192));
    audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 2.0f, 0);
    // A frequency ratio of 2 reads the 1000 frames twice as fast, so they last 500 output frames.
    EXPECT_EQ(Render(*audio, 2000).Sounding_Frames(), 500);
    // A sound at 22050 Hz is stretched to the mix rate, so its 1000 frames last 2000 output
    // frames.
    const int32_t slow = Load(Make_Constant_Wav(1, 1000, 8192, 22050));  // half the mix rate
    audio->Play_Sound_Instance(slow, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(Render(*audio, 4000).Sounding_Frames(), 2000);
}

TEST_F(Manager_Fixture, StoppedInstanceKeepsItsSlotUntilTheNextUpdate) {
    const int32_t sound = Load(Make_Constant_Wav(1, 100000, 8192));
    const Sound_Instance_Handle h = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, -1);
    audio->Stop_Sound_Instance(h);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 1);
    EXPECT_EQ(Render(*audio, 256).Sounding_Frames(), 0);
    audio->Update(0.0f);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 0);
    // Once the slot is freed, the handle reads a volume of 0, the same as any unknown handle.
    EXPECT_EQ(audio->Get_Sound_Instance_Volume(h), 0.0f);
}

TEST_F(Manager_Fixture, ReusedSlotGetsANewSerialAndOldHandlesAreIgnored) {
    const int32_t sound = Load(Make_Constant_Wav(1, 100000, 8192));
    const Sound_Instance_Handle first = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, -1);
    audio->Stop_Sound_Instance(first);
    audio->Update(0.0f);
    const Sound_Instance_Handle second = audio->Play_Sound_Instance(sound, 0.25f, 0.0f, 1.0f, -1);
    EXPECT_EQ(second.slot, first.slot);  // the slot freed last is taken first
    EXPECT_NE(second.serial, first.serial);
    // These calls use the stale serial, so they must not touch the new instance; its volume stays
    // 0.25 and it keeps sounding.
    audio->Set_Sound_Instance_Volume(first, 1.0f);
    audio->Stop_Sound_Instance(first);
    EXPECT_FLOAT_EQ(audio->Get_Sound_Instance_Volume(second), 0.25f);
    EXPECT_EQ(Render(*audio, 64).Sounding_Frames(), 64);
    // The three handles are the refused handle, slot 128 one past the last slot, and slot 5, which
    // has never been played in this test.
    for (const Sound_Instance_Handle bad : {Sound_Instance_Handle{-1, -1}, Sound_Instance_Handle{128, 0},
                                            Sound_Instance_Handle{5, 0}}) {
        audio->Stop_Sound_Instance(bad);
        EXPECT_EQ(audio->Get_Sound_Instance_Volume(bad), 0.0f);
    }
}

TEST_F(Manager_Fixture, FullSlotsRefuseAndLogUntilAnInstanceEnds) {
    const int32_t sound = Load(Make_Constant_Wav(1, 100000, 100));
    const int32_t short_sound = Load(Make_Constant_Wav(1, 10, 100));
    // Slot 0 gets a 10-frame sound and the 127 plays after it loop forever, which fills all 128
    // slots.
    audio->Play_Sound_Instance(short_sound, 1.0f, 0.0f, 1.0f, 0);
    for (int i = 1; i < SOUND_INSTANCE_SLOT_COUNT; ++i) audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, -1);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 128);
    Log_Capture log;
    const Sound_Instance_Handle refused = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(refused.slot, -1);
    EXPECT_EQ(refused.serial, -1);
    EXPECT_TRUE(log.Contains("Audio_Manager::Play_Sound_Instance: Forced to skip playing a sound, channels full."));
    // 64 frames end the short sound in slot 0, and Update then frees it.
    Render(*audio, 64);
    audio->Update(0.0f);
    const Sound_Instance_Handle next = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(next.slot, 0);
    // The 128 accepted plays took serials 0 to 127 and the refused play took 128, so this play
    // gets 129.
    EXPECT_EQ(next.serial, 129);  // the refused play used a serial too
}

TEST_F(Manager_Fixture, PausedInstanceIsNotReclaimed) {
    const int32_t sound = Load(Make_Constant_Wav(1, 300, 8192));
    const Sound_Instance_Handle h = audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, 0);
    Render(*audio, 100);
    audio->Set_Sound_Instance_Paused(h, true);
    // The sound has played 100 of its 300 frames, so while paused it renders nothing and Update
    // does not reclaim it.
    EXPECT_EQ(Render(*audio, 1000).Sounding_Frames(), 0);
    audio->Update(0.0f);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 1);
    audio->Set_Sound_Instance_Paused(h, false);
    // After the pause, the 200 frames that are left play, and then the slot can be reclaimed.
    EXPECT_EQ(Render(*audio, 1000).Sounding_Frames(), 200);
    audio->Update(0.0f);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 0);
}

TEST_F(Manager_Fixture, MixVolumesScaleTheirPartOfTheMix) {
    const int32_t sound = Load(Make_Constant_Wav(1, 100000, 16384));
    audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, -1);
    // Setting music to 0 leaves this instance unchanged, but the effects and master volumes each
    // halve it, so the frame goes from HALF to HALF * 0.25.
    audio->Set_Mix_Volume(AUDIO_MIX_MUSIC, 0.0f);  // music only
    EXPECT_FLOAT_EQ(Render(*audio, 16).Left(0), HALF);
    audio->Set_Mix_Volume(AUDIO_MIX_EFFECTS, 0.5f);
    EXPECT_FLOAT_EQ(Render(*audio, 16).Left(0), HALF * 0.5f);
    audio->Set_Mix_Volume(AUDIO_MIX_MASTER, 0.5f);
    EXPECT_FLOAT_EQ(Render(*audio, 16).Left(0), HALF * 0.25f);
}

TEST_F(Manager_Fixture, UnknownSoundIndexIsRefusedWithALogLine) {
    Log_Capture log;
    // No sound is loaded in this fixture, so even index 0 is unknown; each refusal logs once and
    // takes no slot.
    for (const int32_t index : {-1, 0, 5000}) {
        const Sound_Instance_Handle h = audio->Play_Sound_Instance(index, 1.0f, 0.0f, 1.0f, 0);
        EXPECT_EQ(h.slot, -1);
    }
    EXPECT_EQ(log.Count("Audio_Manager::Play_Sound_Instance: no sound"), 3);
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 0);
}

TEST(Pan_Output_Matrix_Test, GainsOfEachSide) {
    const struct {
        float pan, left, right;
    } cases[] = {{0.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {-0.25f, 1.0f, 0.75f}, {1.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) {
        const Pan_Gains g = Pan_Output_Matrix(c.pan);
        EXPECT_FLOAT_EQ(g.left, c.left);
        EXPECT_FLOAT_EQ(g.right, c.right);
    }
}

}  // namespace

namespace {

// Through SDL's device (the dummy driver in CI) or, without one, the own clock:
// a short sound plays out and its slot comes free without anyone rendering.
TEST(Audio_Manager_Device_Test, SoundPlaysOutWithoutManualRendering) {
    // With the 44100 Hz mix rate implied by the 22050 Hz case above, 441 frames last 10 ms. The
    // loop calls Update every 2 ms until the slot is free or the give-up time passes.
    auto audio = Audio_Manager::Create();
    const std::string wav = Make_Constant_Wav(1, 441, 1000);
    const int32_t sound = audio->Load_Sound(reinterpret_cast<const uint8_t*>(wav.data()), int32_t(wav.size()));
    audio->Play_Sound_Instance(sound, 1.0f, 0.0f, 1.0f, 0);
    const auto give_up = Test_Give_Up_Time();
    while (audio->Get_Used_Slot_Count() > 0 && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        audio->Update(0.0f);
    }
    EXPECT_EQ(audio->Get_Used_Slot_Count(), 0);
}

}  // namespace
