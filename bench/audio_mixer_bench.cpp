// Mixer cost: CPU time of the mixer thread to mix one second of audio with 128
// playing voices plus streamed music, as a fraction of one core's real time
// (goal: under 0.02). Decoding the music runs on its own thread, not counted.
#include "bench/harness/bench_process.h"
#include "engine/audio/audio_manager.h"
#include "engine/platform/audio_voice.h"

#include <benchmark/benchmark.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// Builds an in-memory 16-bit PCM WAV at 44100 Hz: a 44-byte little-endian header, then the
// samples' bytes as stored.
std::string Wav_Of(const std::vector<int16_t>& samples, uint16_t channels) {
    std::string s;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { s.push_back(char(v)); s.push_back(char(v >> 8)); };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    // The RIFF size is the 44-byte header minus the 8 bytes of the tag and size field, plus the
    // data.
    s += "RIFF"; u32(36 + bytes); s += "WAVEfmt "; u32(16);
    // Format 1 is PCM; for stereo the byte rate is 176400 and the block align is 4.
    u16(1); u16(channels); u32(44100); u32(44100 * 2 * channels); u16(uint16_t(2 * channels)); u16(16);
    s += "data"; u32(bytes);
    s.append(reinterpret_cast<const char*>(samples.data()), bytes);
    return s;
}

// Encodes a stereo sine tone with LAME at 192 kbps and returns the MP3 bytes.
std::string Tone_Mp3(float seconds) {
    const int frames = int(seconds * 44100);
    std::vector<short> pcm(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) pcm[size_t(i) * 2] = pcm[size_t(i) * 2 + 1] = short(8000 * std::sin(i * 0.0628));
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, 44100);
    lame_set_num_channels(gf, 2);
    lame_set_brate(gf, 192);
    lame_init_params(gf);
    // For 3 seconds the buffer holds 529200 + 16384 bytes, well above the roughly 72000 bytes that
    // 192 kbps produces.
    std::vector<unsigned char> out(size_t(frames) * 2 + 16384);
    int n = lame_encode_buffer_interleaved(gf, pcm.data(), frames, out.data(), int(out.size()));
    n += lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    lame_close(gf);
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n));
}

// CPU time of the calling thread only, so the decoder thread and the sleeps are not counted.
double Thread_Seconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_Mix_One_Second_128_Voices_And_Music(benchmark::State& state) {
    auto audio = Audio_Manager::Create_Manual();
    std::vector<int16_t> mono(22050), stereo(44100 * 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = int16_t(6000 * std::sin(double(i) * 0.05));
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = int16_t(6000 * std::sin(double(i) * 0.031));
    const std::string mono_wav = Wav_Of(mono, 1), stereo_wav = Wav_Of(stereo, 2);
    const int32_t sounds[2] = {
        audio->Load_Sound(reinterpret_cast<const uint8_t*>(mono_wav.data()), int32_t(mono_wav.size())),
        audio->Load_Sound(reinterpret_cast<const uint8_t*>(stereo_wav.data()), int32_t(stereo_wav.size()))};
    // Half the voices at their own pitch, half resampled, as random pitch spreads do.
    for (int i = 0; i < SOUND_INSTANCE_SLOT_COUNT; ++i)
        audio->Play_Sound_Instance(sounds[i % 2], 0.1f, float(i % 5) * 0.2f - 0.4f, i % 4 < 2 ? 1.0f : 0.93f, -1);
    const std::string music_path = Bench_Temp_File("music.mp3");
    const std::string mp3 = Tone_Mp3(3.0f);
    if (FILE* f = fopen(music_path.c_str(), "wb")) {
        fwrite(mp3.data(), 1, mp3.size(), f);
        fclose(f);
    }
    audio->Set_Music_File(music_path.c_str());
    audio->Start_Music(1.0f);
    std::vector<float> out(1152 * 2);
    double cpu = 0.0;
    for (auto _ : state) {
        // 44100 / 1152 + 1 = 39 blocks of 1152 frames, which is 44928 frames, just over one
        // second.
        for (int block = 0; block < 44100 / 1152 + 1; ++block) {
            // The decoder refills between blocks, as it does in real time.
            while (audio->Get_Music_Buffers_Queued() < 7) std::this_thread::sleep_for(std::chrono::microseconds(20));
            // Only Render is timed, so the waits for the decoder never count.
            const double start = Thread_Seconds();
            audio->Get_Engine().Render(out.data(), 1152);
            cpu += Thread_Seconds() - start;
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Mean CPU seconds per iteration divided by the audio length mixed, 44928 / 44100 ≈ 1.019 s,
    // gives the share of one core.
    state.counters["fraction_of_core"] = cpu / double(state.iterations()) / (double(44100 / 1152 + 1) * 1152 / 44100.0);
    // The music file is cleared before the temporary file is deleted.
    audio->Set_Music_File(nullptr);
    remove(music_path.c_str());
}
BENCHMARK(BM_Mix_One_Second_128_Voices_And_Music)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
