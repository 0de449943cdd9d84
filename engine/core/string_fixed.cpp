/*
 * vsnprintf returns the length the whole text needs, so any value at or above capacity means it
 * was cut.
 */
#include "engine/core/string_fixed.h"

#include "engine/core/log.h"

#include <cstdio>

bool String_Fixed_Format_V(char* buffer, int capacity, const char* format, va_list args) {
    if (capacity <= 0) return false;
    const int wanted = vsnprintf(buffer, size_t(capacity), format, args);
    buffer[capacity - 1] = 0;
    if (wanted < 0 || wanted >= capacity) {
        Log_Message("String_Fixed::Format: Truncation!");
        return false;
    }
    return true;
}
