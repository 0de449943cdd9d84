// The generated music: every track the music player names lies under music/
// beside the executable, carries its info tag and decodes to 44.1 kHz stereo of
// a loop's length.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "engine/audio/music_player.h"

namespace {

TEST(Generated_Music, Every_Track_Decodes_To_A_Stereo_Loop) {
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    for (int track = 0; track < MUSIC_TRACK_COUNT; ++track) {
        const char* path = Music_Track_File_Names[track];
        SCOPED_TRACE(path);
        std::string bytes = Read_Data_File(path);
        ASSERT_FALSE(bytes.empty());
        // The first frame is the encoder's info tag (delay and padding), which the
        // game needs to loop the track without a silent seam.
        const std::string first_frame = bytes.substr(0, 200);
        EXPECT_TRUE(first_frame.find("Info") != std::string::npos || first_frame.find("Xing") != std::string::npos);
        int error = 0;
        mpg123_handle* decoder = mpg123_new(nullptr, &error);
        ASSERT_NE(decoder, nullptr);
        mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        ASSERT_EQ(mpg123_open_feed(decoder), MPG123_OK);
        ASSERT_EQ(mpg123_feed(decoder, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), MPG123_OK);
        std::vector<unsigned char> pcm(1 << 16);
        size_t total = 0;
        double energy = 0;
        long rate = 0;
        int channels = 0, encoding = 0;
        for (;;) {
            size_t done = 0;
            int result = mpg123_read(decoder, pcm.data(), pcm.size(), &done);
            if (result == MPG123_NEW_FORMAT) {
                mpg123_getformat(decoder, &rate, &channels, &encoding);
                continue;
            }
            const auto* samples = reinterpret_cast<const int16_t*>(pcm.data());
            for (size_t i = 0; i < done / 2; ++i) energy += double(samples[i]) * samples[i];
            total += done;
            if (result != MPG123_OK) break;
        }
        mpg123_delete(decoder);
        EXPECT_EQ(rate, 44100);
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(encoding, MPG123_ENC_SIGNED_16);
        double seconds = double(total) / (44100.0 * 4);
        EXPECT_GT(seconds, 6.0);
        EXPECT_LT(seconds, 30.0);
        EXPECT_GT(std::sqrt(energy / double(total / 2 + 1)), 1000.0) << "audible";
    }
}

}  // namespace
