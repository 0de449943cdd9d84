/*
 * Builds test inputs for the audio engine and reads back what it produces. It assembles RIFF/WAVE
 * byte strings chunk by chunk, encodes sine tones to MP3 with LAME, and renders blocks from a
 * manager's engine into interleaved stereo floats. Make_Constant_Wav combines Fmt_Body and
 * Make_Riff, and Render fills a Rendered whose accessors split each frame by channel.
 * Test_Audio_Config passes JSON through the real config handler and gives the prepared data back
 * to that handler when it is destroyed.
 */
#include "audio_test_support.h"

#include <cmath>
#include <algorithm>
#include <cstring>

namespace {
// Appends v little-endian, low byte first; for example 0x11223344 appends 0x44, 0x33, 0x22, 0x11.
void Put_U32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put_U16(std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
}
}  // namespace

// The form tag opens the body, followed by each part as id, 32-bit size, body and an optional pad
// byte. The RIFF header's size counts this body but not its own 8 bytes. A declared_size of -1
// writes the real size; any other value is written as given, so a test can state a size that does
// not match the body. Example: the single part LIST with body abc gives 4+4+4+3+1 = 16 body bytes
// and 24 in all.
std::string Make_Riff(const std::vector<Riff_Part>& parts, const char* form) {
    std::string body = form;
    for (const Riff_Part& p : parts) {
        body += p.id;
        Put_U32(body, uint32_t(p.declared_size >= 0 ? p.declared_size : int64_t(p.body.size())));
        body += p.body;
        // The pad byte keeps the next chunk at an even offset and is never counted in the size
        // written before the body.
        if (p.pad && (p.body.size() & 1)) body.push_back(0);
    }
    std::string out = "RIFF";
    Put_U32(out, uint32_t(body.size()));
    return out + body;
}

// Writes a 16-byte format chunk in which byte rate and block align are derived. For example, 2
// channels, 44100 Hz and 16 bits give 176400 bytes per second and 4 bytes per frame. No extension
// size field follows.
std::string Fmt_Body(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string s;
    Put_U16(s, tag);
    Put_U16(s, channels);
    Put_U32(s, rate);
    Put_U32(s, rate * channels * bits / 8);
    Put_U16(s, uint16_t(channels * bits / 8));
    Put_U16(s, bits);
    return s;
}

// Writes frames*channels copies of value, interleaved, so every channel holds value in every
// frame; tag 1 is plain PCM.
std::string Make_Constant_Wav(int channels, int frames, int16_t value, uint32_t rate) {
    std::string data;
    for (int i = 0; i < frames * channels; ++i) Put_U16(data, uint16_t(value));
    return Make_Riff({{"fmt ", Fmt_Body(1, uint16_t(channels), rate, 16)}, {"data", data}});
}

// Counts frames, not samples: a frame with sound in either channel counts once.
int Rendered::Sounding_Frames() const {
    int n = 0;
    for (int f = 0; f < Frames(); ++f)
        if (Left(f) != 0.0f || Right(f) != 0.0f) ++n;
    return n;
}

Rendered Render(Audio_Manager& audio, int frames) {
    Rendered r;
    // Two floats per frame must be in place before the engine writes into the buffer.
    r.samples.resize(size_t(frames) * 2);
    audio.Get_Engine().Render(r.samples.data(), frames);
    return r;
}

#include <lame/lame.h>

std::string Encode_Tone_Mp3(const Tone_Mp3& tone) {
    const int frames = tone.frames;
    std::vector<short> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
    // Left and right get the same sample, and the second amplitude takes over at frame frames/2
    // only when it is not negative.
    for (int i = 0; i < frames; ++i) {
        const float amplitude =
            i >= frames / 2 && tone.second_half_amplitude >= 0.0f ? tone.second_half_amplitude : tone.amplitude;
        // Scales to the 16-bit range: amplitude 0.5 peaks near 16384, and at 441 Hz and 44100 Hz
        // one period is 100 frames.
        const short v = short(std::lround(amplitude * 32767.0f * std::sin(2.0 * M_PI * tone.hz * i / tone.rate)));
        left[size_t(i)] = v;
        right[size_t(i)] = v;
    }
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, tone.rate);
    lame_set_out_samplerate(gf, tone.rate);
    lame_set_num_channels(gf, tone.channels);
    lame_set_brate(gf, 128);
    lame_set_mode(gf, tone.channels == 1 ? MONO : STEREO);
    lame_set_bWriteVbrTag(gf, tone.info_tag ? 1 : 0);
    lame_set_quality(gf, 5);
    lame_init_params(gf);
    // Room for 2 bytes per input frame plus a fixed margin for the encoded output.
    std::vector<unsigned char> out(size_t(frames) * 2 + 16384);
    // For mono the right buffer is left out.
    int n = lame_encode_buffer(gf, left.data(), tone.channels == 1 ? nullptr : right.data(), frames, out.data(),
                               int(out.size()));
    // The flush appends the encoder's remaining frames after the n bytes already written.
    n += lame_encode_flush(gf, out.data() + n, int(out.size()) - n);
    // The encoder left room for the info tag in the first frame; it is known now.
    if (tone.info_tag) lame_get_lametag_frame(gf, out.data(), out.size());
    lame_close(gf);
    // Only the n bytes actually produced are returned.
    return std::string(reinterpret_cast<const char*>(out.data()), size_t(n));
}

std::string Encode_Tone_Mp3(float amplitude, float seconds) {
    Tone_Mp3 tone;
    tone.amplitude = amplitude;
    // Truncates to whole frames at 44100 Hz; 0.3 s gives 13230 frames. Every other field keeps
    // Tone_Mp3's default.
    tone.frames = int(seconds * 44100.0f);
    return Encode_Tone_Mp3(tone);
}

float Peak(const Rendered& r) {
    // Starting at 0 makes an empty block's peak 0, and the right channel is never looked at.
    float peak = 0.0f;
    for (int f = 0; f < r.Frames(); ++f) peak = std::max(peak, std::fabs(r.Left(f)));
    return peak;
}

#include "engine/audio/audio_config.h"
#include "game/assets/asset_manifest.h"

// The JSON is copied into a buffer from the handler, loaded, then prepared, and the prepared data
// becomes entry 0's data. The handler stays a member because the destructor must hand that data
// back to it.
Test_Audio_Config::Test_Audio_Config(const std::string& json) : handler(Create_Audio_Config_Handler(GAME_ASSET_CATALOGUE)) {
    Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(json.size()));
    memcpy(buffer.data, json.data(), json.size());
    handle = std::make_shared<Resource_Entry>();
    handle->id = 0;
    handle->data = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
}

Test_Audio_Config::~Test_Audio_Config() { handler->Free(handle->data); }
