#pragma once
// UTF-8 as the text layout reads it: one code point per step, lead byte first.
// Continuation bytes are taken as they come; a sequence cut short by the
// terminating zero ends the text there (the zero is returned, not skipped).
#include <cstdint>

// Decodes the code point at `*cursor` and moves the cursor past it. At the
// terminating zero it returns 0 and leaves the cursor on it.
uint32_t Utf8_Next(const char** cursor);

// Moves the cursor back over one character: over bytes of the form 10xxxxxx to
// the lead byte before them; never before `start`.
void Utf8_Step_Back(const char** cursor, const char* start);

// Appends the UTF-8 form of a code point (up to U+10FFFF) to `out`, which has
// room for 4 bytes; returns the byte count (0 for a value past U+10FFFF).
int Utf8_Encode(uint32_t code_point, char* out);
