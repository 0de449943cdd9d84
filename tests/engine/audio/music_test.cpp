#include "audio_test_support.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "engine/reflection/tweaks_engine.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr float LOUD = 0.5f, SOFT = 0.2f;

// A working folder with two music tracks: 0 loud, 1 soft.
struct Music_Fixture : testing::Test {
    Temp_Folder folder;
    std::filesystem::path previous = std::filesystem::current_path();
    std::unique_ptr<Audio_Manager> audio = Audio_Manager::Create_Manual();
    Music_Player player{*audio};
    float saved_off = music__music_volume_to_off_time, saved_on = music__music_volume_to_on_time;

    Music_Fixture() {
        std::filesystem::create_directories(folder.File("music"));
        folder.Write("music/hollowmere_menu.mp3", Encode_Tone_Mp3(LOUD, 1.0f));
        folder.Write("music/hollowmere_overworld.mp3", Encode_Tone_Mp3(SOFT, 1.0f));
        std::filesystem::current_path(folder.Path());
    }
    ~Music_Fixture() override {
        audio.reset();
        std::filesystem::current_path(previous);
        music__music_volume_to_off_time = saved_off;
        music__music_volume_to_on_time = saved_on;
    }

    // Renders one music buffer's worth once the decoder has refilled the queue,
    // so the result never depends on how fast the decoder thread runs.
    Rendered Render_Buffer() {
        const auto give_up = Test_Give_Up_Time();
        while (audio->Get_Music_Buffers_Queued() > 0 && audio->Get_Music_Buffers_Queued() < 8 &&
               std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        return Render(*audio, 1152);
    }
    // Peak of a stretch of music well inside the track.
    float Music_Peak(int buffers = 4) {
        float peak = 0.0f;
        for (int i = 0; i < buffers; ++i) peak = std::max(peak, Peak(Render_Buffer()));
        return peak;
    }
    void Update(float dt) {
        audio->Update(dt);
        player.Update(dt);
    }
};

TEST_F(Music_Fixture, FirstTrackStartsSilentAndFadesIn) {
    music__music_volume_to_on_time = 0.2f;
    player.Play(0);
    Update(0.05f);  // switch frame: the track starts at volume 0
    EXPECT_EQ(player.Current_Track(), 0);
    EXPECT_EQ(audio->Get_Music_Volume(), 0.0f);
    EXPECT_EQ(Music_Peak(2), 0.0f);
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (const float v : expected) {
        Update(0.05f);
        EXPECT_NEAR(audio->Get_Music_Volume(), v, 1e-5f);
    }
    EXPECT_NEAR(Music_Peak(8), LOUD, 0.05f);
}

TEST_F(Music_Fixture, ChangeOfTrackFadesOutThenStartsTheNext) {
    player.Play(0);
    Update(0.05f);
    Update(0.05f);
    EXPECT_FLOAT_EQ(audio->Get_Music_Volume(), 1.0f);
    EXPECT_NEAR(Music_Peak(8), LOUD, 0.05f);

    player.Play(1);  // off time 0.35 s: seven frames of 0.05 s
    for (int i = 1; i < 7; ++i) {
        Update(0.05f);
        EXPECT_EQ(player.Current_Track(), 0);
        EXPECT_NEAR(audio->Get_Music_Volume(), 1.0f - i / 7.0f, 1e-4f);
    }
    EXPECT_NEAR(Music_Peak(2), LOUD / 7.0f, 0.03f);
    Update(0.05f);
    EXPECT_EQ(player.Current_Track(), 1);
    EXPECT_EQ(audio->Get_Music_Volume(), 0.0f);
    Update(0.05f);
    EXPECT_FLOAT_EQ(audio->Get_Music_Volume(), 1.0f);
    EXPECT_NEAR(Music_Peak(8), SOFT, 0.05f);
}

TEST_F(Music_Fixture, AskingForTheCurrentTrackCancelsAChange) {
    player.Play(0);
    Update(0.05f);
    Update(0.05f);
    player.Play(1);
    Update(0.1f);
    const float faded = audio->Get_Music_Volume();
    EXPECT_LT(faded, 1.0f);
    player.Play(1);  // the pending track is replaced, not doubled
    player.Play(0);
    EXPECT_EQ(player.Next_Track(), -1);
    Update(0.05f);
    EXPECT_FLOAT_EQ(audio->Get_Music_Volume(), 1.0f);
    EXPECT_EQ(player.Current_Track(), 0);
}

TEST_F(Music_Fixture, SilenceRequestFadesOutAndStops) {
    player.Play(0);
    Update(0.05f);
    Update(0.05f);
    player.Play(-1);
    for (int i = 0; i < 7; ++i) Update(0.05f);
    EXPECT_EQ(player.Current_Track(), -1);
    EXPECT_EQ(audio->Get_Music_Buffers_Queued(), 0);
    EXPECT_EQ(Peak(Render(*audio, 4096)), 0.0f);
    Update(0.05f);
    EXPECT_EQ(player.Current_Track(), -1);
}

TEST_F(Music_Fixture, TrackRepeatsWhenItEnds) {
    folder.Write("music/hollowmere_frog_level_theme.mp3", Encode_Tone_Mp3(LOUD, 0.1f));
    player.Play(2);
    Update(0.05f);
    Update(0.05f);
    int loud = 0;
    for (int i = 0; i < 40; ++i)  // about ten times the track's length
        if (Peak(Render_Buffer()) > LOUD * 0.8f) ++loud;
    EXPECT_GT(loud, 20);
}

TEST_F(Music_Fixture, MissingOrBrokenFilesPlaySilence) {
    std::string noise(20000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919u) >> 3);
    folder.Write("broken.mp3", noise);
    std::string cut = Encode_Tone_Mp3(LOUD, 0.3f);
    folder.Write("cut.mp3", cut.substr(0, cut.size() / 2) + noise.substr(0, 3000));
    for (const char* path : {"missing.mp3", "broken.mp3", "cut.mp3"}) {
        SCOPED_TRACE(path);
        audio->Set_Music_File(path);
        audio->Start_Music(1.0f);
        for (int i = 0; i < 30; ++i) {
            const float peak = Peak(Render_Buffer());
            EXPECT_LE(peak, 1.0f);
            if (std::string(path) != "cut.mp3") {
                EXPECT_EQ(peak, 0.0f);
            }
        }
        EXPECT_GT(audio->Get_Music_Buffers_Queued(), 0);  // the stream keeps going
    }
    audio->Set_Music_File(nullptr);
    EXPECT_EQ(audio->Get_Music_Buffers_Queued(), 0);
}

}  // namespace
