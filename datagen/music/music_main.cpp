// Composes the music tracks as short loops and encodes them as MP3 (128 kbps,
// 44.1 kHz stereo) under music/ in the data folder, beside the executable,
// where the music player reads them from disk.
//
//   datagen_music <data dir> [<source dir>]
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "datagen/sound/synth.h"

namespace {

constexpr float TWO_PI = 6.2831853f;

// drums also sets the texture. 0 adds the drone instead of drums, longer melody notes and more
// rests; 2 puts bass and kick on every beat, two hats per beat and a louder snare. bars sets the
// loop length at four beats each.
struct Track_Style {
    const char* file;
    float bpm;
    int root;          // MIDI note of the key
    bool minor;
    int drums;         // 0 none, 1 light, 2 driving
    float brightness;  // lead timbre: 0 soft sine .. 1 buzzy saw
    int bars;
};

// One row per track, in the order of the music player's file table.
const Track_Style TRACKS[] = {
    {"music/hollowmere_menu.mp3", 88, 57, false, 1, 0.2f, 4},
    {"music/hollowmere_overworld.mp3", 108, 55, false, 1, 0.4f, 6},
    {"music/hollowmere_frog_level_theme.mp3", 118, 53, true, 1, 0.6f, 6},
    {"music/hollowmere_ambient_death.mp3", 60, 50, true, 0, 0.1f, 3},
    {"music/hollowmere_battle_world_1.mp3", 128, 52, true, 2, 0.5f, 8},
    {"music/hollowmere_battle_world_2.mp3", 132, 50, true, 2, 0.6f, 8},
    {"music/hollowmere_battle_world_3.mp3", 136, 54, true, 2, 0.7f, 8},
    {"music/hollowmere_battle_world_4.mp3", 140, 49, true, 2, 0.8f, 8},
    {"music/hollowmere_master_quest.mp3", 144, 51, true, 2, 0.7f, 8},
    {"music/hollowmere_challenge_level.mp3", 134, 56, false, 2, 0.5f, 8},
    {"music/hollowmere_boss_level.mp3", 150, 45, true, 2, 0.9f, 8},
    {"music/hollowmere_final_boss_level.mp3", 156, 47, true, 2, 1.0f, 8},
    {"music/hollowmere_final_boss_level_2.mp3", 162, 48, true, 2, 1.0f, 8},
    {"music/hollowmere_specialty_vsop.mp3", 114, 53, false, 2, 0.6f, 6},
    {"music/hollowmere_ambient_dark.mp3", 52, 45, true, 0, 0.0f, 2},
    {"music/hollowmere_ambient_memory.mp3", 70, 60, false, 0, 0.15f, 3},
};

// Equal temperament from A4: MIDI 69 gives 440 Hz and 57 gives 220 Hz, and every 12 steps double
// or halve the frequency.
float Note_Hz(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// Stereo buffer that wraps: anything written past the end sounds at the start,
// so the track loops without a seam.
struct Loop_Buffer {
    std::vector<float> left, right;
    explicit Loop_Buffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
    // pan runs from -1 (left) to 1 (right) and only ever lowers the far side: pan 0.4 keeps the
    // right at full gain and the left at 0.6 of it. Writes wrap by modulo, so a note started near
    // the end finishes at the start.
    void Add(size_t at, const Samples& s, float gain, float pan) {
        float gl = gain * std::min(1.0f, 1 - pan), gr = gain * std::min(1.0f, 1 + pan);
        for (size_t i = 0; i < s.size(); ++i) {
            size_t k = (at + i) % left.size();
            left[k] += s[i] * gl;
            right[k] += s[i] * gr;
        }
    }
};

// The buffer holds the note plus its release tail. Phase advances with a 5 Hz vibrato of 0.4% and
// is wrapped to [0, 1) every sample, and brightness blends the sine toward saw plus square. attack
// and release must be above zero, since both divide.
Samples Voice(float hz, float seconds, float brightness, float attack, float release) {
    Samples out(size_t(Seconds_To_Samples(seconds + release)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        phase += hz * (1 + 0.004f * std::sin(TWO_PI * 5 * t)) / SAMPLE_RATE;
        phase -= std::floor(phase);
        float wave = Sine(phase) * (1 - brightness) + (Saw(phase) * 0.5f + Square(phase) * 0.3f) * brightness;
        // The envelope rises linearly over attack, sags slowly by up to 30% while the note holds,
        // then falls from 0.7 with time constant 0.3 * release, down to about 0.025 at the end of
        // the tail.
        float env = t < attack ? t / attack : t < seconds ? 1.0f - 0.3f * (t - attack) / seconds : 0.7f * std::exp(-(t - seconds) / (release * 0.3f));
        out[i] = wave * env;
    }
    return out;
}

Samples Kick() {
    Samples out(size_t(Seconds_To_Samples(0.25f)));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        // Pitch sweeps from 165 Hz down toward 45 Hz within a few hundredths of a second, while
        // the level dies away as exp(-12 t).
        phase += (45 + 120 * std::exp(-t * 30)) / SAMPLE_RATE;
        out[i] = std::sin(TWO_PI * phase) * std::exp(-t * 12);
    }
    return out;
}

Samples Snare(Noise_Source& n) {
    Samples out(size_t(Seconds_To_Samples(0.2f)));
    Biquad bp;
    // Snare and Hat draw from the caller's noise source, so their sound depends on how many draws
    // came before. In Compose they follow every melody draw.
    bp.Band_Pass(1800, 0.8f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / SAMPLE_RATE;
        out[i] = (bp.Run(n.White()) * 1.5f + std::sin(TWO_PI * 190 * t) * 0.4f) * std::exp(-t * 18);
    }
    return out;
}

Samples Hat(Noise_Source& n) {
    Samples out(size_t(Seconds_To_Samples(0.06f)));
    Biquad hp;
    hp.High_Pass(7000, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) out[i] = hp.Run(n.White()) * std::exp(-float(i) / SAMPLE_RATE * 60);
    return out;
}

Loop_Buffer Compose(const Track_Style& style, uint32_t seed) {
    Noise_Source rng(seed);
    const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = style.minor ? minor : major;
    // The loop is exactly bars * 4 beats: at 120 bpm and 4 bars, 16 beats of 0.5 s give 8 s of
    // frames. at() turns a beat position into a frame index and wraps it, so beat 16 of that loop
    // lands on frame 0.
    float beat = 60.0f / style.bpm;
    int beats = style.bars * 4;
    size_t frames = size_t(std::lround(beat * float(beats) * SAMPLE_RATE));
    Loop_Buffer mix(frames);
    auto at = [&](float beats_in) { return size_t(std::lround(beats_in * beat * SAMPLE_RATE)) % frames; };

    // Chords: one per bar, degrees chosen from a few classic turns.
    const int progressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 6, 5, 4}, {0, 2, 5, 4}};
    // The seed also picks the progression: track 0's seed 1234 gives 1234 % 4 = 2, the turn 0, 6,
    // 5, 4. Bars past the fourth repeat it.
    const int* progression = progressions[seed % 4];
    for (int bar = 0; bar < style.bars; ++bar) {
        int degree = progression[bar % 4];
        for (int voice = 0; voice < 3; ++voice) {
            // Each chord stacks the scale steps degree, degree + 2 and degree + 4, carrying whole
            // octaves via step / 7. In major with root 57 and degree 5, steps 5, 7 and 9 give
            // notes 66, 69 and 73, panned left, centre and right.
            int step = degree + voice * 2;
            int note = style.root + scale[step % 7] + 12 * (step / 7);
            mix.Add(at(float(bar * 4)), Voice(Note_Hz(note), beat * 4, 0.1f, beat * 0.8f, beat), 0.12f, float(voice - 1) * 0.4f);
        }
        // Bass on the root, on every beat (or every other when calm).
        int bass = style.root - 12 + scale[degree % 7];
        // Driving tracks (drums 2) get bass on beats 0 to 3 of each bar; the others get it on
        // beats 0 and 2.
        for (int b = 0; b < 4; b += style.drums == 2 ? 1 : 2)
            mix.Add(at(float(bar * 4 + b)), Voice(Note_Hz(bass), beat * 0.8f, 0.3f, 0.01f, 0.1f), 0.28f, 0);
    }
    // Melody: a walk over the scale, eighth notes with rests, the same phrase
    // twice per pass so it sounds like a tune.
    int phrase_beats = std::max(4, beats / 2);
    // The melody walks over scale steps, starting at 7 to 9 and moving -2 to +2 per played eighth,
    // kept within 3 to 13. Skipped eighths become rests: 55% of them in tracks without drums, 30%
    // otherwise.
    int position = 7 + int(rng.Uniform() * 3);
    std::vector<std::pair<int, int>> phrase;  // (eighth index, scale step)
    for (int e = 0; e < phrase_beats * 2; ++e) {
        if (rng.Uniform() < (style.drums == 0 ? 0.55f : 0.3f)) continue;
        position += int(rng.Uniform() * 5) - 2;
        position = std::max(3, std::min(13, position));
        phrase.push_back({e, position});
    }
    // phrase_beats is half the loop for every track in the table, since bars is at least 2, so the
    // phrase plays exactly twice. For example, 8 bars give 32 beats and a 16-beat phrase at beats
    // 0 and 16.
    for (int repeat = 0; repeat * phrase_beats < beats; ++repeat)
        for (const auto& [e, step] : phrase) {
            // Step 7 sounds an octave above the root, so in major the range 3 to 13 spans root + 5
            // up to root + 23.
            int note = style.root + 12 + scale[step % 7] + 12 * (step / 7 - 1);
            float length = beat * (style.drums == 0 ? 1.0f : 0.45f);
            mix.Add(at(float(repeat * phrase_beats) + float(e) * 0.5f),
                    Voice(Note_Hz(note), length, style.brightness, 0.01f, beat * 0.5f), 0.2f, 0.15f);
        }
    // Drums.
    if (style.drums > 0) {
        Samples kick = Kick(), snare = Snare(rng), hat = Hat(rng);
        for (int b = 0; b < beats; ++b) {
            // Light drums put the kick on even beats and one hat a sixteenth after each beat.
            // Driving drums put the kick on every beat and hats at +0.25 and +0.75. Snares land on
            // odd beats in both.
            if (style.drums == 2 || b % 2 == 0) mix.Add(at(float(b)), kick, 0.6f, 0);
            if (b % 2 == 1) mix.Add(at(float(b)), snare, style.drums == 2 ? 0.35f : 0.2f, 0.1f);
            for (int h = 0; h < (style.drums == 2 ? 2 : 1); ++h) mix.Add(at(float(b) + 0.5f * float(h) + 0.25f), hat, 0.15f, -0.3f);
        }
    } else {
        // Ambient tracks: a slow breathing drone under everything.
        Samples drone(frames);
        // The drone frequency is rounded to a whole number of cycles per loop, and its swell from
        // 0.2 to 1.0 runs once per loop, so both end where they started. Example: 73.4 Hz over an
        // 8 s loop is 587.2 cycles, rounded to 587, which gives 73.375 Hz.
        float f = std::round(Note_Hz(style.root - 12) * float(frames) / SAMPLE_RATE) * SAMPLE_RATE / float(frames);
        for (size_t i = 0; i < frames; ++i) {
            float t = float(i) / SAMPLE_RATE;
            drone[i] = std::sin(TWO_PI * f * t) * (0.6f + 0.4f * std::sin(TWO_PI * float(i) / float(frames)));
        }
        mix.Add(0, drone, 0.25f, 0);
    }
    // Leave headroom.
    float peak = 1e-6f;
    // Scales the whole mix so its loudest sample becomes 0.85; the 1e-6 floor keeps a silent
    // buffer from dividing by zero.
    for (size_t i = 0; i < frames; ++i) peak = std::max({peak, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    for (size_t i = 0; i < frames; ++i) mix.left[i] *= 0.85f / peak, mix.right[i] *= 0.85f / peak;
    return mix;
}

std::vector<uint8_t> Encode_Mp3(const Loop_Buffer& mix) {
    std::vector<uint8_t> out;
    // An empty result marks failure, which main reports; failures of both lame_init and
    // lame_init_params return it.
    lame_t lame = lame_init();
    if (!lame) return out;
    lame_set_in_samplerate(lame, SAMPLE_RATE);
    lame_set_out_samplerate(lame, SAMPLE_RATE);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 128);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_quality(lame, 7);
    // The info tag tells the decoder the encoder's delay and padding, so the game
    // cuts them and the loop joins without a silent seam.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    size_t frames = mix.left.size();
    std::vector<short> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Samples are clamped to [-1, 1] before scaling, so 1.0 becomes 32767 and nothing wraps in
        // the short cast.
        left[i] = short(std::lround(std::max(-1.0f, std::min(1.0f, mix.left[i])) * 32767));
        right[i] = short(std::lround(std::max(-1.0f, std::min(1.0f, mix.right[i])) * 32767));
    }
    // Room for LAME's documented worst case of 1.25 bytes per sample frame plus 7200 bytes, with
    // the constant doubled. The same buffer is reused for the flush and the tag.
    std::vector<unsigned char> buffer(frames * 5 / 4 + 7200 * 2);
    // A negative return is an error code; only positive counts are appended, so a failing step
    // adds nothing.
    int n = lame_encode_buffer(lame, left.data(), right.data(), int(frames), buffer.data(), int(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    n = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    // The encoder kept the first frame free for the tag, known only now.
    const size_t tag = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // The tag frame overwrites the first bytes of the output. When the tag is empty or longer than
    // the encoded stream, the stream is left as it is.
    if (tag > 0 && tag <= out.size()) std::copy(buffer.begin(), buffer.begin() + long(tag), out.begin());
    lame_close(lame);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: datagen_music <data dir> [<source dir>]\n");
        return 2;
    }
    Datagen_Output out("datagen_music", argv[1]);
    const size_t count = sizeof(TRACKS) / sizeof(TRACKS[0]);
    std::vector<std::vector<uint8_t>> mp3s(count);
    std::vector<std::thread> pool;
    // One thread per track, each writing only its own slot of mp3s. The seed 1234 + 7919 * i
    // differs per track and stays the same from run to run, so each run composes the same samples.
    for (size_t i = 0; i < count; ++i)
        pool.emplace_back([&, i] { mp3s[i] = Encode_Mp3(Compose(TRACKS[i], 1234u + uint32_t(i) * 7919u)); });
    for (std::thread& thread : pool) thread.join();
    for (size_t i = 0; i < count; ++i) {
        // A failed encode is reported, but the other tracks are still written.
        if (mp3s[i].empty()) out.Fail("cannot encode %s", TRACKS[i].file);
        else out.Write(TRACKS[i].file, mp3s[i].data(), mp3s[i].size());
    }
    return out.Finish();
}
