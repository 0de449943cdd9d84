/*
 * Decodes, steps back over and encodes UTF-8 using bit masks alone.
 */
#include "engine/text/utf8.h"

// The lead byte sets the length. Any other lead, a stray continuation byte included, is a single
// byte taken as its own value. E3 81 82 gives 3, then 0xC1, then 0x3042.
uint32_t Utf8_Next(const char** cursor) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(*cursor);
    const uint32_t lead = p[0];
    int length = 1;
    uint32_t value = lead;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    }
    // Checked after the length is set, so a zero lead returns at once and leaves the cursor where
    // it is.
    if (lead == 0) return 0;
    for (int i = 1; i < length; ++i) {
        // The cursor stops on the zero, so the next call returns 0 as well.
        if (p[i] == 0) {
            // Cut short: the text ends here.
            *cursor += i;
            return 0;
        }
        value = (value << 6) | (p[i] & 0x3F);
    }
    *cursor += length;
    return value;
}

void Utf8_Step_Back(const char** cursor, const char* start) {
    const char* p = *cursor;
    if (p <= start) return;
    --p;
    while (p > start && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) --p;
    *cursor = p;
}

// 0x2080 gives E2 82 80; no zero is written after the bytes.
int Utf8_Encode(uint32_t code_point, char* out) {
    if (code_point < 0x80) {
        out[0] = char(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = char(0xC0 | (code_point >> 6));
        out[1] = char(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = char(0xE0 | (code_point >> 12));
        out[1] = char(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = char(0x80 | (code_point & 0x3F));
        return 3;
    }
    if (code_point <= 0x10FFFF) {
        out[0] = char(0xF0 | (code_point >> 18));
        out[1] = char(0x80 | ((code_point >> 12) & 0x3F));
        out[2] = char(0x80 | ((code_point >> 6) & 0x3F));
        out[3] = char(0x80 | (code_point & 0x3F));
        return 4;
    }
    return 0;
}
