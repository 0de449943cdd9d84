#pragma once
// A small sound synthesiser for the generated effects and music: oscillators,
// seeded noise, filters and envelopes on float buffers at 44.1 kHz. Fixed
// seeds and plain arithmetic, so the same call always gives the same samples.
#include <cstdint>
#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 44100;

struct Noise_Source {
    uint64_t state;
    explicit Noise_Source(uint64_t seed) : state(seed ? seed : 0x853C49E6748FEA9Bull) {}
    float White();           // -1 .. 1
    float Uniform();         // 0 .. 1
};

// A second-order filter (the usual "cookbook" biquad).
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Low_Pass(float frequency, float q);
    void High_Pass(float frequency, float q);
    void Band_Pass(float frequency, float q);
    float Run(float x);
};

using Samples = std::vector<float>;

int Seconds_To_Samples(float seconds);

// Oscillator waveforms of a phase in cycles.
float Sine(float phase);
float Square(float phase);
float Saw(float phase);
float Triangle(float phase);

// Adds source into target at an offset (samples), scaled.
void Mix_Into(Samples& target, const Samples& source, int offset, float gain);
// Scales so that the loudest sample reaches `peak`.
void Normalise(Samples& samples, float peak);
// Short fades at both ends so no sound starts or stops with a click.
void Fade_Ends(Samples& samples, float seconds);

// 16-bit PCM WAV bytes; `channels` interleaved samples per frame.
std::vector<uint8_t> Wav_Bytes(const std::vector<Samples>& channels);

// The families of effect sound, chosen by what a file's name says it is.
enum class Effect_Rule {
    test_tone, fail, loop, heart_beat, speech, bark, growl, alert, rising, falling, warning, bleat,
    explosion, clink, chime, shimmer_hit, squish, rustle, arrow_hit, thud, foot_step, rubble, rattle,
    timber, shatter, zap, bow, swing, woosh, flame, gun, lob, charge, shot, arming, fanfare, ding, menu,
    portal, magic, drop, ignite, blip
};

// The family the named effect is made in ("hero_shoot_fail" -> fail), and its
// name for messages ("fail").
Effect_Rule Effect_Rule_Of(const std::string& name);
const char* Effect_Rule_Name(Effect_Rule rule);

// The named sound effect of the data set (the file's name without extension).
// Stereo for the debug sounds that name a side, mono for every other.
std::vector<Samples> Synthesise_Effect(const std::string& name);
