#pragma once
// The data that plain asset formats leave behind a Resource_Handle.
#include <cstdint>
#include <memory>

// The file's bytes followed by one zero byte; size counts the bytes without it.
struct Text_Data {
    char* text = nullptr;
    int32_t size = 0;
};

// The file's bytes, no terminator. Users that must keep the bytes past a hot
// reload of the asset (the sound device plays them in place) share `owner`
// rather than holding on to the pointer alone.
struct Raw_Data {
    uint8_t* bytes = nullptr;
    int32_t size = 0;
    std::shared_ptr<const uint8_t[]> owner;  // owns `bytes`
};

// No asset carries particle emitter definitions yet and no reflected type
// describes them: the record stays zero-filled.
struct Particle_Emitter_Def {
    uint8_t reserved[64] = {};
};
