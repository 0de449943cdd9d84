/*
 * Parses a RIFF WAVE image in memory without copying the samples. Find_Riff_Chunk walks the chunk
 * headers that follow the 12-byte form header. Read_Wav uses it to find "fmt " and "data", copies
 * and checks the format, then points the sound at the sample bytes inside the caller's buffer.
 * That buffer must therefore stay alive while the sound is in use.
 */
#include "engine/audio/wav_file.h"

#include <cstring>

namespace {

// Little-endian, as RIFF stores its sizes.
uint32_t Read_U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool Is_Riff_Wave(const uint8_t* bytes, int32_t size) {
    return bytes && size >= 12 && memcmp(bytes, "RIFF", 4) == 0 && memcmp(bytes + 8, "WAVE", 4) == 0;
}

}  // namespace

// The size check is written as end - pos - 8, which cannot wrap because pos + 8 <= end. A chunk of
// size 5 at position 12 moves the walk to 12 + 8 + 5 + 1 = 26.
Riff_Chunk Find_Riff_Chunk(const uint8_t* bytes, int32_t size, const char id[4]) {
    if (!Is_Riff_Wave(bytes, size)) return {};
    // Sizes are checked against what is left of the file; a chunk of odd size
    // is followed by a pad byte.
    uint64_t pos = 12;
    const uint64_t end = uint64_t(size);
    while (pos + 8 <= end) {
        const uint8_t* header = bytes + pos;
        const uint64_t chunk_size = Read_U32(header + 4);
        if (chunk_size > end - pos - 8) return {};
        if (memcmp(header, id, 4) == 0) return {header + 8, uint32_t(chunk_size)};
        pos += 8 + chunk_size + (chunk_size & 1);
    }
    return {};
}

const char* Read_Wav(const uint8_t* bytes, int32_t size, Wav_Sound& sound) {
    sound = Wav_Sound();
    if (!Is_Riff_Wave(bytes, size)) return "not a RIFF WAVE file";
    const Riff_Chunk fmt = Find_Riff_Chunk(bytes, size, "fmt ");
    if (!fmt.data) return "no complete \"fmt \" chunk";
    if (fmt.size < 16) return "\"fmt \" chunk too short";
    // Copies at most the struct's size. A 16-byte chunk fills only the fields before extra_size,
    // which is then cleared on the next line.
    memcpy(&sound.format, fmt.data, fmt.size < sizeof(Audio_Wave_Format) ? fmt.size : sizeof(Audio_Wave_Format));
    if (fmt.size < sizeof(Audio_Wave_Format)) sound.format.extra_size = 0;
    const Riff_Chunk data = Find_Riff_Chunk(bytes, size, "data");
    if (!data.data) return "no complete \"data\" chunk";

    const Audio_Wave_Format& f = sound.format;
    const bool pcm = (f.format_tag == AUDIO_FORMAT_PCM || f.format_tag == AUDIO_FORMAT_EXTENSIBLE) &&
                     (f.bits_per_sample == 8 || f.bits_per_sample == 16);
    const bool real = f.format_tag == AUDIO_FORMAT_FLOAT && f.bits_per_sample == 32;
    // Accepts 8- or 16-bit PCM, 16-bit extensible, or 32-bit float; anything else is refused.
    if (!(pcm || real) || (f.format_tag == AUDIO_FORMAT_EXTENSIBLE && f.bits_per_sample != 16))
        return "unsupported sample format";
    if (f.channels < 1 || f.channels > AUDIO_MAX_CHANNELS) return "unsupported channel count";
    if (f.samples_per_second < 1000 || f.samples_per_second > 384000) return "unsupported sample rate";
    // For example, 16-bit stereo must have a block size of 4. Since channels >= 1 and bits >= 8,
    // block_align is non-zero below.
    if (f.block_align != f.channels * (f.bits_per_sample / 8)) return "block size does not match the format";
    sound.samples = data.data;
    // A trailing partial frame is dropped: 1003 data bytes with align 4 give 1000.
    sound.sample_bytes = data.size - data.size % f.block_align;
    return nullptr;
}
