#pragma once
// Small WAV files made on the spot, and rendering through a manual manager.
#include "engine/audio/audio_manager.h"
#include "engine/platform/audio_voice.h"

#include <cstdint>
#include <string>
#include <vector>

struct Riff_Part {
    std::string id;
    std::string body;
    int64_t declared_size = -1;  // -1: the body's size
    bool pad = true;             // a pad byte after an odd body
};
std::string Make_Riff(const std::vector<Riff_Part>& parts, const char* form = "WAVE");
std::string Fmt_Body(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits);
// 16-bit PCM, every sample of every channel `value`.
std::string Make_Constant_Wav(int channels, int frames, int16_t value, uint32_t rate = 44100);

struct Rendered {
    std::vector<float> samples;  // interleaved stereo
    float Left(int frame) const { return samples[size_t(frame) * 2]; }
    float Right(int frame) const { return samples[size_t(frame) * 2 + 1]; }
    int Frames() const { return int(samples.size() / 2); }
    // Frames in which either channel is not silent.
    int Sounding_Frames() const;
};
Rendered Render(Audio_Manager& audio, int frames);

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// An MP3 of a sine, made with the system's MP3 encoder. With the info tag the
// decoder knows the encoder's delay and padding and gives back exactly `frames`.
struct Tone_Mp3 {
    float amplitude = 0.5f;         // 0 to 1
    float second_half_amplitude = -1.0f;  // negative: the same all through
    int rate = 44100;
    int channels = 2;
    double hz = 441.0;
    int frames = 44100;
    bool info_tag = true;
};
std::string Encode_Tone_Mp3(const Tone_Mp3& tone);
// Stereo 44100 Hz, 441 Hz, about `seconds` long.
std::string Encode_Tone_Mp3(float amplitude, float seconds);
// Largest absolute left sample of a rendered block.
float Peak(const Rendered& r);

#include "engine/resources/resource_types.h"

// A sound configuration read by the real handler, held as a resource entry.
struct Test_Audio_Config {
    std::unique_ptr<Resource_Handler> handler;
    Resource_Handle handle;
    explicit Test_Audio_Config(const std::string& json);
    ~Test_Audio_Config();
};
