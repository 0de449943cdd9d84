#pragma once
#include <cstdint>

// 32-bit djb2: h = 5381, then h = h * 33 + byte for each byte (read unsigned).
constexpr uint32_t Djb2_Hash(const char* text) {
    uint32_t h = 5381u;
    for (; *text; ++text) h = h * 33u + uint32_t(static_cast<unsigned char>(*text));
    return h;
}

// A type id computed from a name on first use, thread-safely:
//   uint32_t Type_Id_Texture() { return HM_LAZY_HASH("Texture_Data"); }
#define HM_LAZY_HASH(name)                            \
    ([]() -> uint32_t {                               \
        static const uint32_t hash = Djb2_Hash(name); \
        return hash;                                  \
    }())
