#include "audio_test_support.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "engine/reflection/tweaks_engine.h"
#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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
    // `buffers` music buffers' worth, one after the other.
    Rendered Render_Music(int buffers) {
        Rendered all;
        for (int i = 0; i < buffers; ++i) {
            const Rendered part = Render_Buffer();
            all.samples.insert(all.samples.end(), part.samples.begin(), part.samples.end());
        }
        return all;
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

// The longest run of frames whose left sample stays below `level`.
int Longest_Quiet_Run(const Rendered& r, float level) {
    int longest = 0, run = 0;
    for (int f = 0; f < r.Frames(); ++f) {
        run = std::fabs(r.Left(f)) < level ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Lengths, in blocks of 64 frames, of the runs of loud blocks (peak above
// `level`) that lie wholly inside the rendering.
std::vector<int> Loud_Runs(const Rendered& r, float level) {
    std::vector<int> runs;
    int run = 0;
    bool started_quiet = false;
    for (int block = 0; (block + 1) * 64 <= r.Frames(); ++block) {
        float peak = 0.0f;
        for (int f = block * 64; f < (block + 1) * 64; ++f) peak = std::max(peak, std::fabs(r.Left(f)));
        if (peak > level) {
            ++run;
            continue;
        }
        if (run > 0 && started_quiet) runs.push_back(run);
        run = 0;
        started_quiet = true;
    }
    return runs;
}

TEST_F(Music_Fixture, Any_Rate_And_Channel_Count_Plays_At_Its_Own_Speed_And_Loops_Without_A_Seam) {
    // A loop of a quarter second: a loud half, then a soft half. Played right, the
    // loud halves last an eighth of a second at the mix rate, with no silence
    // anywhere: not between two decoded frames, nor where the loop starts again.
    struct Case {
        int rate;
        int channels;
    };
    const Case cases[] = {{48000, 2}, {32000, 1}, {44100, 1}, {44100, 2}, {24000, 2}, {22050, 1}};
    const float loud = 0.5f, soft = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channel(s)");
        Tone_Mp3 tone;
        tone.amplitude = loud;
        tone.second_half_amplitude = soft;
        tone.rate = c.rate;
        tone.channels = c.channels;
        tone.hz = c.rate / 50.0;  // whole periods in each half
        tone.frames = c.rate / 400 * 100;
        folder.Write("music/loop.mp3", Encode_Tone_Mp3(tone));
        audio->Set_Music_File("music/loop.mp3");
        audio->Start_Music(1.0f);
        const Rendered r = Render_Music(40);  // about four loops

        EXPECT_LT(Longest_Quiet_Run(r, soft * 0.1f), 16);
        const std::vector<int> runs = Loud_Runs(r, (loud + soft) / 2.0f);
        ASSERT_GE(runs.size(), 2u);
        const int expected_blocks = int(std::lround(44100.0 * tone.frames / c.rate / 2.0 / 64.0));
        for (const int blocks : runs) EXPECT_NEAR(blocks, expected_blocks, 3);
        int unlike_channels = 0;
        for (int f = 0; f < r.Frames(); ++f) unlike_channels += r.Left(f) != r.Right(f);
        EXPECT_EQ(unlike_channels, 0);
    }
    audio->Set_Music_File(nullptr);
}

TEST_F(Music_Fixture, MissingOrBrokenFilesPlaySilenceAndSaySo) {
    std::string noise(20000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919u) >> 3);
    folder.Write("broken.mp3", noise);
    folder.Write("empty.mp3", "");
    std::string cut = Encode_Tone_Mp3(LOUD, 0.3f);
    folder.Write("cut.mp3", cut.substr(0, cut.size() / 2) + noise.substr(0, 3000));
    struct Case {
        const char* path;
        const char* log;  // null: nothing to say
        bool silent;
    };
    const Case cases[] = {
        {"missing.mp3", "music file 'missing.mp3' cannot be read; playing silence.", true},
        {"empty.mp3", "music file 'empty.mp3' is empty; playing silence.", true},
        {"broken.mp3", "music file 'broken.mp3' holds no MP3 audio; playing silence.", true},
        {"cut.mp3", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Log_Capture log;
        audio->Set_Music_File(c.path);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
        audio->Start_Music(1.0f);
        for (int i = 0; i < 30; ++i) {
            const float peak = Peak(Render_Buffer());
            EXPECT_LE(peak, 1.0f);
            if (c.silent) {
                EXPECT_EQ(peak, 0.0f);
            }
        }
        EXPECT_GT(audio->Get_Music_Buffers_Queued(), 0);  // the stream keeps going
    }
    audio->Set_Music_File(nullptr);
    EXPECT_EQ(audio->Get_Music_Buffers_Queued(), 0);
}

}  // namespace
