/*
 * Exercises Audio_Engine: source voices created for a wave format queue Audio_Buffers, and the
 * engine mixes them into interleaved stereo floats. In MANUAL output nothing plays until Render is
 * called, which lets the tests check exact sample sequences, the capture hook, buffer-end
 * callbacks, loop regions and submix volume. OWN_CLOCK and SDL device output are driven by Start
 * and polled until the queue drains, with SDL's disk and dummy drivers picked through environment
 * variables. The helpers turn small integer ramps into 16-bit mono buffers and turn the mixed left
 * channel back into those integers.
 */
#include "engine/platform/audio_voice.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// One channel of 16-bit samples is 2 bytes per frame, so block_align is 2 and 44100 Hz gives 88200
// bytes per second.
Audio_Wave_Format Mono16(uint32_t rate = 44100) {
    Audio_Wave_Format f;
    f.format_tag = AUDIO_FORMAT_PCM;
    f.channels = 1;
    f.samples_per_second = rate;
    f.average_bytes_per_second = rate * 2;
    f.block_align = 2;
    f.bits_per_sample = 16;
    return f;
}

// Samples 1 to n, each k * 1024.
std::vector<int16_t> Ramp(int n) {
    std::vector<int16_t> v;
    for (int k = 1; k <= n; ++k) v.push_back(int16_t(k * 1024));
    return v;
}

Audio_Buffer Buffer_Of(const std::vector<int16_t>& samples, void* context = nullptr) {
    Audio_Buffer b;
    // Two bytes per int16 sample; the buffer points into the vector, so each test keeps its vector
    // alive for the whole playback.
    b.audio_bytes = uint32_t(samples.size() * 2);
    b.audio_data = reinterpret_cast<const uint8_t*>(samples.data());
    b.context = context;
    return b;
}

// Left channel of a stereo mix, back in units of 1024.
std::vector<int> Steps_Of(const std::vector<float>& mix) {
    std::vector<int> v;
    // Even indices are the left channel; scaling by 32768/1024 gives back the ramp step. For
    // example, 2048 mixes to 0.0625, which gives 2.0 and then rounds to 2. The +0.5 rounds to
    // nearest for non-negative values.
    for (size_t i = 0; i < mix.size(); i += 2) v.push_back(int(mix[i] * 32768.0f / 1024.0f + 0.5f));
    return v;
}

struct Capture final : Audio_Capture {
    std::vector<float> samples;
    // Receives every mixed block; frames * channels floats are appended in order.
    void On_Mixed(const float* s, int32_t frames, int32_t channels) override {
        samples.insert(samples.end(), s, s + size_t(frames) * size_t(channels));
    }
};

struct Ends final : Audio_Voice_Callback {
    std::vector<intptr_t> contexts;
    void On_Buffer_End(void* context) override { contexts.push_back(reinterpret_cast<intptr_t>(context)); }
};

// MANUAL output has no device or clock, so Render alone advances the mix.
Audio_Engine_Settings Manual() {
    Audio_Engine_Settings s;
    s.output = Audio_Output::MANUAL;
    return s;
}

TEST(Audio_Voice_Test, CaptureSeesTheKnownSequenceInOrder) {
    auto engine = Audio_Engine::Create(Manual());
    Capture capture;
    engine->Set_Capture(&capture);
    Ends ends;
    Audio_Source_Voice* voice = engine->Create_Source_Voice(Mono16(), 2.0f, &ends, nullptr);
    ASSERT_NE(voice, nullptr);
    const std::vector<int16_t> a = Ramp(4), b = Ramp(2);
    voice->Submit_Buffer(Buffer_Of(a, reinterpret_cast<void*>(1)));
    voice->Submit_Buffer(Buffer_Of(b, reinterpret_cast<void*>(2)));
    voice->Start();
    std::vector<float> out(16);
    // Eight stereo frames fill 16 floats: buffer a's 4 frames, then b's 2, then silence as zeros.
    engine->Render(out.data(), 8);
    EXPECT_EQ(Steps_Of(out), (std::vector<int>{1, 2, 3, 4, 1, 2, 0, 0}));
    // The capture hook sees exactly the floats Render returned, in the same order.
    EXPECT_EQ(capture.samples, out);
    // End callbacks arrive in submission order, each with the context given with its buffer.
    EXPECT_EQ(ends.contexts, (std::vector<intptr_t>{1, 2}));
    EXPECT_EQ(voice->Get_Buffers_Queued(), 0);
    engine->Set_Capture(nullptr);
}

TEST(Audio_Voice_Test, LoopRegionRepeatsThenPlaysOn) {
    auto engine = Audio_Engine::Create(Manual());
    Audio_Source_Voice* voice = engine->Create_Source_Voice(Mono16(), 2.0f, nullptr, nullptr);
    const std::vector<int16_t> s = Ramp(4);
    Audio_Buffer b = Buffer_Of(s);
    // Frames 1 and 2 form the loop, played once and then repeated loop_count = 2 more times before
    // frame 3 plays on: 1, 2,3, 2,3, 2,3, 4.
    b.loop_begin = 1;
    b.loop_length = 2;
    b.loop_count = 2;
    voice->Submit_Buffer(b);
    voice->Start();
    std::vector<float> out(20);
    engine->Render(out.data(), 10);
    EXPECT_EQ(Steps_Of(out), (std::vector<int>{1, 2, 3, 2, 3, 2, 3, 4, 0, 0}));
}

TEST(Audio_Voice_Test, StarvedVoicePlaysSilenceUntilFedAgain) {
    auto engine = Audio_Engine::Create(Manual());
    Audio_Submix_Voice* submix = engine->Create_Submix_Voice(2, 44100);
    Audio_Source_Voice* voice = engine->Create_Source_Voice(Mono16(), 2.0f, nullptr, submix);
    voice->Start();
    // Prefilled with 9 so that the zeros prove a starved voice overwrites the output with silence.
    std::vector<float> out(8, 9.0f);
    engine->Render(out.data(), 4);
    EXPECT_EQ(Steps_Of(out), (std::vector<int>{0, 0, 0, 0}));
    const std::vector<int16_t> s = Ramp(2);
    voice->Submit_Buffer(Buffer_Of(s));
    // Volume 0.5 halves each sample: 1024 becomes 512 and 2048 becomes 1024, both over 32768.
    submix->Set_Volume(0.5f);
    engine->Render(out.data(), 4);
    // out[0] and out[2] are the left channels of the first two frames.
    EXPECT_FLOAT_EQ(out[0], 512.0f / 32768.0f);
    EXPECT_FLOAT_EQ(out[2], 1024.0f / 32768.0f);
    voice->Destroy();
    submix->Destroy();
}

TEST(Audio_Voice_Test, RefusesFormatsItCannotRead) {
    auto engine = Audio_Engine::Create(Manual());
    Audio_Wave_Format f = Mono16();
    f.bits_per_sample = 24;
    Audio_Result result = Audio_Result::OK;
    // 24-bit PCM is refused: the call returns null and reports UNSUPPORTED_FORMAT through the
    // optional out-parameter.
    EXPECT_EQ(engine->Create_Source_Voice(f, 2.0f, nullptr, nullptr, &result), nullptr);
    EXPECT_EQ(result, Audio_Result::UNSUPPORTED_FORMAT);
}

TEST(Audio_Voice_Test, OwnClockKeepsVoicesPlayingWithoutADevice) {
    Audio_Engine_Settings s;
    s.output = Audio_Output::OWN_CLOCK;
    auto engine = Audio_Engine::Create(s);
    Ends ends;
    Audio_Source_Voice* voice = engine->Create_Source_Voice(Mono16(), 2.0f, &ends, nullptr);
    // 441 frames at 44100 Hz is 10 ms, short enough to drain well before the give-up time.
    const std::vector<int16_t> samples = Ramp(441);  // 10 ms
    voice->Submit_Buffer(Buffer_Of(samples));
    voice->Start();
    // OWN_CLOCK keeps mixing on the engine's own timing once Start is called, with no device.
    engine->Start();
    const auto give_up = Test_Give_Up_Time();
    while (voice->Get_Buffers_Queued() > 0 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(voice->Get_Buffers_Queued(), 0);
}

// SDL's disk driver writes the device stream to a file.
TEST(Audio_Voice_Test, DiskDriverWritesTheMix) {
    Temp_Folder folder;
    const std::string path = folder.File("mix.raw");
    // The old driver name is saved so it can be restored, or unset if there was none.
    const char* old_driver = getenv("SDL_AUDIODRIVER");
    const std::string saved = old_driver ? old_driver : "";
    // SDL's disk driver writes the device stream to SDL_DISKAUDIOFILE; a delay of 0 lets it run
    // without waiting.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const std::vector<int16_t> samples = Ramp(6);
    {
        Audio_Engine_Settings s;
        s.device_frames = 256;
        auto engine = Audio_Engine::Create(s);
        // If the driver cannot be opened the engine reports another output, and the test skips
        // after the variable is restored.
        if (engine->Get_Output() == Audio_Output::DEVICE) {
            Audio_Source_Voice* voice = engine->Create_Source_Voice(Mono16(), 2.0f, nullptr, nullptr);
            voice->Submit_Buffer(Buffer_Of(samples));
            voice->Start();
            engine->Start();
            const auto give_up = Test_Give_Up_Time();
            while (voice->Get_Buffers_Queued() > 0 && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const bool opened = engine->Get_Output() == Audio_Output::DEVICE;
        // The engine is released before the driver variable is restored and before the file is
        // read.
        engine.reset();
        if (old_driver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        if (!opened) GTEST_SKIP() << "no disk audio driver in this SDL";
    }
    // The device may have played silence before the voice started: the ramp is
    // the first sound in the file, wherever it begins.
    std::ifstream in(path, std::ios::binary);
    std::vector<float> all;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) all.push_back(sample);
    size_t first = 0;
    while (first < all.size() && all[first] == 0.0f) ++first;
    // Rounds down to an even index so the slice starts on a left sample; a first non-zero at index
    // 5 moves to 4.
    first -= first % 2;  // start of a stereo frame
    // 16 floats are 8 stereo frames: the six ramp steps and two frames of silence.
    ASSERT_GE(all.size(), first + 16) << "the mix never reached the file";
    const std::vector<float> mix(all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(first + 16));
    EXPECT_EQ(Steps_Of(mix), (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0}));
}

}  // namespace

// An engine on the sound device leaves the stop signals as they were: the
// program ends on SIGTERM as any other does.
TEST(Audio_Voice_Test, TheDeviceLeavesTheStopSignalsAlone) {
    // The handlers are recorded before the engine exists and compared while it is still open.
    struct sigaction before_term = {}, before_int = {};
    sigaction(SIGTERM, nullptr, &before_term);
    sigaction(SIGINT, nullptr, &before_int);
    const char* old_driver = getenv("SDL_AUDIODRIVER");
    const std::string saved = old_driver ? old_driver : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool opened = false;
    {
        auto engine = Audio_Engine::Create(Audio_Engine_Settings());
        opened = engine->Get_Output() == Audio_Output::DEVICE;
        struct sigaction term = {}, interrupt = {};
        sigaction(SIGTERM, nullptr, &term);
        sigaction(SIGINT, nullptr, &interrupt);
        EXPECT_EQ(term.sa_handler, before_term.sa_handler);
        EXPECT_EQ(interrupt.sa_handler, before_int.sa_handler);
    }
    if (old_driver)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // The skip comes after the variable is restored so that no later test inherits the dummy
    // driver.
    if (!opened) GTEST_SKIP() << "no dummy audio driver in this SDL";
}
