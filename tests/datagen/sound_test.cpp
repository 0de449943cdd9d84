// The generated sounds, read as the sound device reads them: every effect is
// 16-bit PCM at 44.1 kHz (mono, the side-naming debug sounds stereo), short,
// and not silent; the looping ones repeat without a jump at the seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "datagen/data_files.h"
#include "engine/audio/wav_file.h"
#include "game/assets/asset_manifest.h"

namespace {

bool Ends_With(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(Generated_Sounds, Every_Wav_Of_The_Manifest_Is_The_Format_The_Device_Plays) {
    int checked = 0;
    for (const Asset_Manifest_Entry& entry : Asset_Manifest) {
        if (!entry.path || !Ends_With(entry.path, ".wav")) continue;
        std::string path = entry.path;
        SCOPED_TRACE(path);
        std::string bytes = Read_Data_File(path);
        Wav_Sound sound;
        const char* error = Read_Wav(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), sound);
        ASSERT_EQ(error, nullptr) << error;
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
        const auto* samples = reinterpret_cast<const int16_t*>(sound.samples);
        int peak = 0;
        for (uint32_t i = 0; i < sound.sample_bytes / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 8000);
        ++checked;
    }
    EXPECT_EQ(checked, 215);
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
        std::string bytes = Read_Data_File(c.path);
        Wav_Sound sound;
        ASSERT_EQ(Read_Wav(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), sound), nullptr);
        ASSERT_EQ(sound.format.channels, 2);
        const auto* samples = reinterpret_cast<const int16_t*>(sound.samples);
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
        std::string bytes = Read_Data_File(path);
        Wav_Sound sound;
        ASSERT_EQ(Read_Wav(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), sound), nullptr);
        const auto* s = reinterpret_cast<const int16_t*>(sound.samples);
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
