// The generated sounds, read as the sound device reads them: every effect is
// 16-bit PCM at 44.1 kHz (mono, the side-naming debug sounds stereo), short,
// not silent and unlike every other; the looping ones repeat without a jump at
// the seam; each name is made in the family of sound it says it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "datagen/data_files.h"
#include "datagen/sound/synth.h"
#include "engine/audio/wav_file.h"
#include "game/assets/asset_manifest.h"

namespace {

bool Ends_With(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A sound file of the data set, read as the device reads it; `sound` points
// into `bytes`, so the record is made in place and never copied.
struct Loaded_Wav {
    explicit Loaded_Wav(const std::string& manifest_path)
        : bytes(Read_Data_File(manifest_path)),
          error(Read_Wav(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), sound)) {}
    Loaded_Wav(const Loaded_Wav&) = delete;
    Loaded_Wav& operator=(const Loaded_Wav&) = delete;
    const int16_t* Samples() const { return reinterpret_cast<const int16_t*>(sound.samples); }

    std::string bytes;
    Wav_Sound sound;
    const char* error;
};

TEST(Generated_Sounds, Every_Wav_Of_The_Manifest_Is_The_Format_The_Device_Plays) {
    int checked = 0;
    for (const Asset_Manifest_Entry& entry : Asset_Manifest) {
        if (!entry.path || !Ends_With(entry.path, ".wav")) continue;
        std::string path = entry.path;
        SCOPED_TRACE(path);
        Loaded_Wav wav(path);
        ASSERT_EQ(wav.error, nullptr) << wav.error;
        const Wav_Sound& sound = wav.sound;
        bool stereo = path.find("debug_stereo_") != std::string::npos;
        EXPECT_EQ(sound.format.format_tag, 1);
        EXPECT_EQ(sound.format.channels, stereo ? 2 : 1);
        EXPECT_EQ(sound.format.samples_per_second, 44100u);
        EXPECT_EQ(sound.format.bits_per_sample, 16);
        EXPECT_EQ(sound.format.block_align, sound.format.channels * 2);
        EXPECT_EQ(sound.format.average_bytes_per_second, 44100u * sound.format.block_align);
        // Short, whole frames, and something to hear.
        uint32_t frames = sound.sample_bytes / sound.format.block_align;
        EXPECT_GT(frames, 44100u / 50);
        EXPECT_LT(frames, 44100u * 3);
        const int16_t* samples = wav.Samples();
        int peak = 0;
        for (uint32_t i = 0; i < sound.sample_bytes / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 8000);
        ++checked;
    }
    EXPECT_EQ(checked, 215);
}

std::string Effect_Name(const std::string& path) {
    std::string name = path.substr(path.find_last_of('\\') + 1);
    return name.substr(0, name.size() - 4);
}

// A copy of another effect's bytes is a sound the player can never tell apart.
TEST(Generated_Sounds, No_Two_Effects_Are_The_Same_Bytes) {
    std::map<std::string, std::string> first_with_bytes;
    for (const Asset_Manifest_Entry& entry : Asset_Manifest) {
        if (!entry.path || !Ends_With(entry.path, ".wav")) continue;
        std::string bytes = Read_Data_File(entry.path);
        ASSERT_FALSE(bytes.empty()) << entry.path;
        auto [it, added] = first_with_bytes.emplace(bytes, entry.path);
        EXPECT_TRUE(added) << entry.path << " is a copy of " << it->second;
    }
    EXPECT_EQ(first_with_bytes.size(), 215u);
}

TEST(Generated_Sounds, Each_Name_Is_Made_In_The_Family_It_Names) {
    struct Rule_Case {
        const char* name;
        Effect_Rule rule;
    };
    const Rule_Case CASES[] = {
        {"hero_shoot_fail", Effect_Rule::fail},         {"hero_boost_fail", Effect_Rule::fail},
        {"hero_minion_spawn_fail", Effect_Rule::fail},  {"shop_fail", Effect_Rule::fail},
        {"prisoner_shutdown", Effect_Rule::fail},       {"portal_open_loop", Effect_Rule::loop},
        {"rage_loop", Effect_Rule::loop},               {"weapon_vortex_fly_loop", Effect_Rule::loop},
        {"escaper_caught", Effect_Rule::rising},        {"escaper_escaped", Effect_Rule::falling},
        {"escaper_wake_up", Effect_Rule::alert},        {"warning_generic_1", Effect_Rule::warning},
        {"rage_warning", Effect_Rule::warning},         {"prisoner_warning_beep", Effect_Rule::warning},
        {"weapon_orbital_shoot", Effect_Rule::shot},    {"turret_skellington_shoot_1", Effect_Rule::shot},
        {"weapon_spirit_blast_prepare", Effect_Rule::charge}, {"weapon_machinegun_shoot_1", Effect_Rule::gun},
        {"weapon_sheep_shoot", Effect_Rule::bleat},     {"weapon_mine_triggered", Effect_Rule::explosion},
        {"gift_collect_speed", Effect_Rule::ding},      {"speech_frogsy", Effect_Rule::speech},
        {"debug_mono", Effect_Rule::test_tone},
    };
    for (const Rule_Case& c : CASES)
        EXPECT_STREQ(Effect_Rule_Name(Effect_Rule_Of(c.name)), Effect_Rule_Name(c.rule)) << c.name;

    // Whatever else a name says, a failure sounds like one and a loop loops.
    for (const Asset_Manifest_Entry& entry : Asset_Manifest) {
        if (!entry.path || !Ends_With(entry.path, ".wav")) continue;
        std::string name = Effect_Name(entry.path);
        if (name.find("_fail") != std::string::npos) {
            EXPECT_EQ(Effect_Rule_Of(name), Effect_Rule::fail) << name;
        }
        if (Ends_With(name, "_loop")) {
            EXPECT_EQ(Effect_Rule_Of(name), Effect_Rule::loop) << name;
        }
    }
}

// Zero crossings per sample over a stretch of the sound: a stand-in for pitch
// that is good enough for the clean tones of the escaper's calls.
double Crossing_Rate(const int16_t* s, size_t from, size_t count) {
    int crossings = 0;
    for (size_t i = from + 1; i < from + count; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
    return double(crossings) / double(count);
}

// Catching the escaper is good news and sounds like it: the call rises; its
// escape falls.
TEST(Generated_Sounds, Caught_Rises_And_Escaped_Falls) {
    struct Direction_Case {
        const char* path;
        bool rises;
    };
    const Direction_Case CASES[] = {{"audio\\escaper_caught.wav", true}, {"audio\\escaper_escaped.wav", false}};
    for (const Direction_Case& c : CASES) {
        SCOPED_TRACE(c.path);
        Loaded_Wav wav(c.path);
        ASSERT_EQ(wav.error, nullptr);
        const Wav_Sound& sound = wav.sound;
        const int16_t* s = wav.Samples();
        size_t n = sound.sample_bytes / 2, quarter = n / 4;
        ASSERT_GT(quarter, 441u);
        double first = Crossing_Rate(s, 0, quarter), last = Crossing_Rate(s, n - quarter, quarter);
        if (c.rises) {
            EXPECT_GT(last, first * 1.5);
        } else {
            EXPECT_LT(last * 1.5, first);
        }
    }
}

TEST(Generated_Sounds, Debug_Sounds_Play_On_The_Side_They_Name) {
    struct Side_Case {
        const char* path;
        bool left, right;
    };
    const Side_Case CASES[] = {{"audio\\debug_stereo_left.wav", true, false},
                               {"audio\\debug_stereo_right.wav", false, true},
                               {"audio\\debug_stereo_both.wav", true, true}};
    for (const Side_Case& c : CASES) {
        Loaded_Wav wav(c.path);
        ASSERT_EQ(wav.error, nullptr);
        const Wav_Sound& sound = wav.sound;
        ASSERT_EQ(sound.format.channels, 2);
        const int16_t* samples = wav.Samples();
        int peak[2] = {0, 0};
        for (uint32_t i = 0; i < sound.sample_bytes / 2; ++i)
            peak[i % 2] = std::max(peak[i % 2], std::abs(int(samples[i])));
        EXPECT_EQ(peak[0] > 0, c.left) << c.path;
        EXPECT_EQ(peak[1] > 0, c.right) << c.path;
    }
}

// A looping sound plays end to start: the step over the seam must be no larger
// than the steps inside the sound, and neither end may fade out.
TEST(Generated_Sounds, Loops_Join_Without_A_Click_Or_A_Gap) {
    const char* LOOPS[] = {"audio\\portal_open_loop.wav", "audio\\rage_loop.wav", "audio\\weapon_orbital_idle_loop.wav",
                           "audio\\weapon_vortex_fly_loop.wav"};
    for (const char* path : LOOPS) {
        SCOPED_TRACE(path);
        Loaded_Wav wav(path);
        ASSERT_EQ(wav.error, nullptr);
        const Wav_Sound& sound = wav.sound;
        const int16_t* s = wav.Samples();
        size_t n = sound.sample_bytes / 2;
        ASSERT_GT(n, 4410u);
        int largest_step = 0;
        double energy = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            largest_step = std::max(largest_step, std::abs(int(s[i + 1]) - int(s[i])));
            energy += double(s[i]) * s[i];
        }
        EXPECT_LE(std::abs(int(s[0]) - int(s[n - 1])), largest_step);
        auto rms = [&](size_t from, size_t count) {
            double e = 0;
            for (size_t i = from; i < from + count; ++i) e += double(s[i]) * s[i];
            return std::sqrt(e / double(count));
        };
        double overall = std::sqrt(energy / double(n));
        EXPECT_GT(rms(0, 441), overall * 0.3);
        EXPECT_GT(rms(n - 441, 441), overall * 0.3);
    }
}

}  // namespace
