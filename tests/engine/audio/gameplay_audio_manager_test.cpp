/*
 * Tests how Gameplay_Audio_Manager turns each frame's list of looping-sound requests into device
 * calls. Each listed entity keeps one instance, which is stopped when the entity leaves the list
 * or its id changes, touched only when volume or pan change, and capped at the active-loop
 * capacity. A counting wrapper over a manual Audio_Manager records plays, stops, volume and pan
 * changes for each step, and rendering through it checks what the mix actually hears. The fixture
 * loads one constant mono WAV and maps both test sounds to it, so differences come from config and
 * requests, not from sample data.
 */
#include "audio_test_support.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/frame_audio.h"
#include "engine/audio/gameplay_audio_manager.h"
#include "engine/audio/music_player.h"
#include "game/assets/asset_manifest.h"

#include <gtest/gtest.h>

namespace {

// Both indices come from the asset manifest by name; in the fixture they share one loaded sound.
const int32_t HUM = Find_Asset_Index("audio_debug_mono_sfx");
const int32_t BUZZ = Find_Asset_Index("audio_debug_stereo_both_sfx");

// The real manager underneath, with the calls that reach it counted.
class Counting_Audio_Manager final : public Audio_Manager {
public:
    // Every override forwards to this manual manager; only the four counted calls change a
    // counter.
    std::unique_ptr<Audio_Manager> real = Audio_Manager::Create_Manual();
    int plays = 0, stops = 0, volumes = 0, pans = 0;

    int32_t Load_Sound(const uint8_t* b, int32_t s, std::shared_ptr<const void> o = nullptr) override {
        return real->Load_Sound(b, s, std::move(o));
    }
    bool Replace_Sound(int32_t i, const uint8_t* b, int32_t s, std::shared_ptr<const void> o) override {
        return real->Replace_Sound(i, b, s, std::move(o));
    }
    Sound_Instance_Handle Play_Sound_Instance(int32_t i, float v, float p, float r, int32_t l) override {
        ++plays;
        return real->Play_Sound_Instance(i, v, p, r, l);
    }
    void Stop_Sound_Instance(const Sound_Instance_Handle& h) override {
        ++stops;
        real->Stop_Sound_Instance(h);
    }
    void Set_Sound_Instance_Paused(const Sound_Instance_Handle& h, bool p) override { real->Set_Sound_Instance_Paused(h, p); }
    float Get_Sound_Instance_Volume(const Sound_Instance_Handle& h) const override { return real->Get_Sound_Instance_Volume(h); }
    void Set_Sound_Instance_Volume(const Sound_Instance_Handle& h, float v) override {
        ++volumes;
        real->Set_Sound_Instance_Volume(h, v);
    }
    void Set_Sound_Instance_Pan(const Sound_Instance_Handle& h, float p) override {
        ++pans;
        real->Set_Sound_Instance_Pan(h, p);
    }
    void Set_Sound_Instance_Pitch(const Sound_Instance_Handle& h, float r) override { real->Set_Sound_Instance_Pitch(h, r); }
    void Set_Music_File(const char* p) override { real->Set_Music_File(p); }
    void Start_Music(float v) override { real->Start_Music(v); }
    void Stop_Music() override { real->Stop_Music(); }
    void Set_Music_Volume(float v) override { real->Set_Music_Volume(v); }
    void Set_Mix_Volume(int32_t i, float v) override { real->Set_Mix_Volume(i, v); }
    void Update(float t) override { real->Update(t); }
    Audio_Engine& Get_Engine() override { return real->Get_Engine(); }
    int32_t Get_Music_Buffers_Queued() const override { return real->Get_Music_Buffers_Queued(); }
    float Get_Music_Volume() const override { return real->Get_Music_Volume(); }
    int32_t Get_Used_Slot_Count() const override { return real->Get_Used_Slot_Count(); }
    // Called before each step so the counters cover one Update only.
    void Reset_Counts() { plays = stops = volumes = pans = 0; }
};

struct Loops_Fixture : testing::Test {
    // HUM is configured with a default volume of 0.5; BUZZ has volume and pitch randomness and is
    // only ever switched to on an entity that is already playing.
    Test_Audio_Config config{R"({"sound_configs": [{"sound_id": "audio_debug_mono_sfx", "default_volume": 0.5},
        {"sound_id": "audio_debug_stereo_both_sfx", "volume_variation": 0.5, "freq_ratio_random": 0.5}]})"};
    // 1000 mono frames at 16384: a request of volume 1 with HUM's 0.5 default renders 0.25.
    std::string wav = Make_Constant_Wav(1, 1000, 16384);
    Counting_Audio_Manager audio;
    Audio_Assets assets;
    std::unique_ptr<Gameplay_Audio_Manager> loops;

    Loops_Fixture() {
        // Sounds are looked up through this shared config handle, and config is declared first so
        // it outlives assets and loops.
        assets.config_handle = config.handle;
        assets.sound_index[HUM] = audio.Load_Sound(reinterpret_cast<const uint8_t*>(wav.data()), int32_t(wav.size()));
        // BUZZ shares HUM's loaded sound, so switching assets cannot change what is heard.
        assets.sound_index[BUZZ] = assets.sound_index[HUM];
        // Created once the sound table is filled and declared last, so it is destroyed before
        // audio and can still stop its loops on the real manager.
        loops = Gameplay_Audio_Manager_Impl::Create(assets, audio);
    }
    // One gameplay step: clears the counters, hands the list to the loop manager, then runs the
    // manager's own Update before anything is rendered or counted.
    void Update(std::initializer_list<Looping_Sound_Request> list) {
        std::vector<Looping_Sound_Request> v(list);
        audio.Reset_Counts();
        loops->Update(0.016f, v.data(), int32_t(v.size()));
        audio.Update(0.0f);
    }
};

TEST_F(Loops_Fixture, ListedEntityKeepsOneInstanceThatFollowsVolumeAndPan) {
    Update({{7, HUM, 1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(audio.plays, 1);
    EXPECT_FLOAT_EQ(Render(audio, 64).Left(0), 0.25f);  // base volume 0.5
    // At volume 0.5 the sample is 0.5*0.5*0.5 = 0.125; pan 0.5 keeps the right at that and halves
    // the left to 0.0625.
    Update({{7, HUM, 0.5f, 0.5f, 1.0f}});
    EXPECT_EQ(audio.plays, 0);
    EXPECT_EQ(audio.volumes, 1);
    EXPECT_EQ(audio.pans, 1);
    const Rendered r = Render(audio, 64);
    EXPECT_FLOAT_EQ(r.Left(0), 0.0625f);
    EXPECT_FLOAT_EQ(r.Right(0), 0.125f);
    Update({{7, HUM, 0.5f, 0.5f, 1.0f}});  // the same list: nothing reaches the device
    EXPECT_EQ(audio.plays + audio.stops + audio.volumes + audio.pans, 0);
    // 5000 frames is five times the 1000-frame WAV, so every frame sounding shows the instance
    // wrapped around.
    EXPECT_EQ(Render(audio, 5000).Sounding_Frames(), 5000);  // loops on
}

// Entity 7 leaves the list for one step and comes back: it is stopped once and then started
// afresh, not resumed. An empty list stops the rest and frees every slot.
TEST_F(Loops_Fixture, MissingEntityLosesItsInstance) {
    Update({{7, HUM, 1.0f, 0.0f, 1.0f}, {8, HUM, 1.0f, 0.0f, 1.0f}});
    Update({{8, HUM, 1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(audio.stops, 1);
    EXPECT_EQ(loops->Active_Count(), 1);
    Update({{8, HUM, 1.0f, 0.0f, 1.0f}, {7, HUM, 1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(audio.plays, 1);  // a new instance for the returning entity
    Update({});
    EXPECT_EQ(audio.stops, 2);
    EXPECT_EQ(loops->Active_Count(), 0);
    EXPECT_EQ(audio.Get_Used_Slot_Count(), 0);
}

TEST_F(Loops_Fixture, NewEntityOfTheSameIndexRestartsTheSound) {
    // The two ids share the low 16 bits (7) and differ above them: the old instance is stopped and
    // a new one played, leaving one slot in use.
    Update({{0x00010007u, HUM, 1.0f, 0.0f, 1.0f}});
    Update({{0x00020007u, HUM, 1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(audio.stops, 1);
    EXPECT_EQ(audio.plays, 1);
    EXPECT_EQ(loops->Active_Count(), 1);
    EXPECT_EQ(audio.Get_Used_Slot_Count(), 1);
}

// An asset or pitch change on a listed entity starts and stops nothing; how the change is applied
// is not checked here.
TEST_F(Loops_Fixture, AssetOrPitchChangeWhileListedDoesNotRestart) {
    Update({{7, HUM, 1.0f, 0.0f, 1.0f}});
    Update({{7, BUZZ, 1.0f, 0.0f, 2.0f}});
    EXPECT_EQ(audio.plays + audio.stops, 0);
}

TEST_F(Loops_Fixture, AtMostSixtyFourEntitiesSoundAndBadIndicesAreSkipped) {
    std::vector<Looping_Sound_Request> list;
    for (uint32_t e = 0; e < 70; ++e) list.push_back({e, HUM, 1.0f, 0.0f, 1.0f});
    // Beyond the 70 plain ids come two more that the manager must skip without taking a loop.
    list.push_back({0x0000FFFFu, HUM, 1.0f, 0.0f, 1.0f});
    list.push_back({9000u, HUM, 1.0f, 0.0f, 1.0f});
    // Called directly rather than through the fixture's Update, so the counters are not reset.
    loops->Update(0.0f, list.data(), int32_t(list.size()));
    EXPECT_EQ(loops->Active_Count(), ACTIVE_LOOPING_SOUND_CAPACITY);
    EXPECT_EQ(audio.Get_Used_Slot_Count(), 64);
    loops.reset();  // the destructor stops every loop it started
    // The stops issued by the destructor show in the slot count only after this Update.
    audio.Update(0.0f);
    EXPECT_EQ(audio.Get_Used_Slot_Count(), 0);
}

// The 0.005 one-shot never reaches the device, while the -1 one reaches it and is refused. That
// makes three plays (two one-shots, one loop) and two used slots.
TEST_F(Loops_Fixture, FrameOutputPlaysOneShotsThenLoops) {
    // Play_Frame_Output_Audio needs a music player; no track is asked for here.
    Music_Player music(audio);
    Frame_Audio_Lists lists;
    lists.one_shot_sounds.Push({HUM, 0.5f, 0.0f, 1.0f});
    lists.one_shot_sounds.Push({HUM, 0.005f, 0.0f, 1.0f});  // too quiet
    lists.one_shot_sounds.Push({-1, 1.0f, 0.0f, 1.0f});     // no sound: refused by the device
    lists.looping_sounds.Push({3, HUM, 1.0f, 0.0f, 1.0f});
    audio.Reset_Counts();
    Play_Frame_Output_Audio(0.016f, audio, assets, music, *loops, lists);
    EXPECT_EQ(audio.plays, 3);
    EXPECT_EQ(audio.Get_Used_Slot_Count(), 2);
}

}  // namespace
