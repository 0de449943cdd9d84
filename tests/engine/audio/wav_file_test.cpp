/*
 * Tests the WAV reader both directly through Read_Wav and through Audio_Manager::Load_Sound. It
 * covers chunk walking past odd-sized chunks, refusal of malformed headers with a log line,
 * trimming of partial frames, and playback of 8-bit and float samples. Every input is built in
 * memory with Make_Riff and Fmt_Body, so each case changes one thing in an otherwise valid file.
 */
#include "audio_test_support.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/wav_file.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// Four bytes used as the data chunk in most cases below.
const std::string DATA4 = std::string("\x01\x00\x02\x00", 4);

TEST(Wav_File_Test, ReadsFormatAndSamplesPastOddChunks) {
    // An odd-sized chunk before the format: its pad byte must be skipped.
    const std::string wav = Make_Riff({{"LIST", "abc"}, {"fmt ", Fmt_Body(1, 1, 22050, 16)}, {"data", DATA4}});
    Wav_Sound sound;
    // Read_Wav answers null when it accepts the file.
    ASSERT_EQ(Read_Wav(reinterpret_cast<const uint8_t*>(wav.data()), int32_t(wav.size()), sound), nullptr);
    EXPECT_EQ(sound.format.channels, 1);
    EXPECT_EQ(sound.format.samples_per_second, 22050u);
    EXPECT_EQ(sound.format.extra_size, 0);
    // sample_bytes counts data bytes, not frames or samples.
    EXPECT_EQ(sound.sample_bytes, 4u);
    EXPECT_EQ(memcmp(sound.samples, DATA4.data(), 4), 0);
}

TEST(Wav_File_Test, BadFilesAreRefusedWithALogLine) {
    const std::string fmt = Fmt_Body(1, 2, 44100, 16);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not RIFF", "RIFX" + Make_Riff({{"fmt ", fmt}, {"data", DATA4}}).substr(4)},
        {"not WAVE", Make_Riff({{"fmt ", fmt}, {"data", DATA4}}, "AVI ")},
        {"too short", "RIFF"},
        {"no fmt", Make_Riff({{"data", DATA4}})},
        {"no data", Make_Riff({{"fmt ", fmt}})},
        {"short fmt", Make_Riff({{"fmt ", fmt.substr(0, 14)}, {"data", DATA4}})},
        {"data past the end", Make_Riff({{"fmt ", fmt}, {"data", DATA4, 4000}})},
        {"chunk size wraps", Make_Riff({{"LIST", "ab", 0xFFFFFFF8}, {"fmt ", fmt}, {"data", DATA4}})},
        {"24-bit", Make_Riff({{"fmt ", Fmt_Body(1, 2, 44100, 24)}, {"data", DATA4}})},
        {"no channels", Make_Riff({{"fmt ", Fmt_Body(1, 0, 44100, 16)}, {"data", DATA4}})},
        {"zero rate", Make_Riff({{"fmt ", Fmt_Body(1, 1, 0, 16)}, {"data", DATA4}})},
    };
    auto audio = Audio_Manager::Create_Manual();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log_Capture log;
        // Every case goes through Load_Sound, which must answer -1 and log the refusal.
        EXPECT_EQ(audio->Load_Sound(reinterpret_cast<const uint8_t*>(c.bytes.data()), int32_t(c.bytes.size())), -1);
        EXPECT_TRUE(log.Contains("Audio_Manager::Load_Sound: refused"));
    }
    // Refused files take no place in the table.
    const std::string good = Make_Constant_Wav(1, 8, 1);
    // Index 0 for the first good file shows that none of the refused files took a slot.
    EXPECT_EQ(audio->Load_Sound(reinterpret_cast<const uint8_t*>(good.data()), int32_t(good.size())), 0);
}

TEST(Wav_File_Test, PartialFramesAreCutAndEightBitAndFloatAreRead) {
    Wav_Sound sound;
    // Seven bytes against 4-byte stereo frames: the odd 3 bytes are cut, leaving one frame.
    const std::string odd = Make_Riff({{"fmt ", Fmt_Body(1, 2, 44100, 16)}, {"data", std::string(7, '\0')}});
    ASSERT_EQ(Read_Wav(reinterpret_cast<const uint8_t*>(odd.data()), int32_t(odd.size()), sound), nullptr);
    EXPECT_EQ(sound.sample_bytes, 4u);

    auto audio = Audio_Manager::Create_Manual();
    // Unsigned 8-bit samples centre on 128, so 192 is half scale, and both this file and the float
    // one should render 0.5.
    const std::string u8 = Make_Riff({{"fmt ", Fmt_Body(1, 1, 44100, 8)}, {"data", std::string(64, char(192))}});
    float half = 0.5f;
    std::string f32_data;
    for (int i = 0; i < 64; ++i) f32_data.append(reinterpret_cast<const char*>(&half), 4);
    // Tag 3 marks 32-bit float samples.
    const std::string f32 = Make_Riff({{"fmt ", Fmt_Body(3, 1, 44100, 32)}, {"data", f32_data}});
    for (const std::string* wav : {&u8, &f32}) {
        const int32_t s = audio->Load_Sound(reinterpret_cast<const uint8_t*>(wav->data()), int32_t(wav->size()));
        ASSERT_GE(s, 0);
        audio->Play_Sound_Instance(s, 1.0f, 0.0f, 1.0f, 0);
        const Rendered r = Render(*audio, 128);
        EXPECT_FLOAT_EQ(r.Left(3), 0.5f);
        // Exactly 64 sounding frames out of 128 shows the sound ends after its data rather than
        // repeating.
        EXPECT_EQ(r.Sounding_Frames(), 64);
    }
}

}  // namespace
