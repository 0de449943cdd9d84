#pragma once
// Reads the parts of a WAV file the sound device plays: its format and samples.
#include "engine/platform/audio_voice.h"

#include <cstdint>

struct Wav_Sound {
    Audio_Wave_Format format;  // the "fmt " chunk, its bytes beyond the chunk zero
    const uint8_t* samples = nullptr;  // into the file's bytes
    uint32_t sample_bytes = 0;         // whole sample frames only
};

// Finds a chunk of the RIFF form: {content, size}; {null, 0} when absent or when
// the walk meets a chunk that runs past the end.
struct Riff_Chunk {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};
Riff_Chunk Find_Riff_Chunk(const uint8_t* bytes, int32_t size, const char id[4]);

// Null on success, else why the bytes are not a usable WAV file.
const char* Read_Wav(const uint8_t* bytes, int32_t size, Wav_Sound& sound);
