#pragma once
// A character buffer of fixed capacity N holding at most N - 1 characters, filled
// by printf-style formatting that cuts the text to fit and logs
// "String_Fixed::Format: Truncation!". Never allocates.
#include <cstdarg>
#include <cstring>

// Formats into buffer[0..capacity); returns false (after logging) when the text was cut.
bool String_Fixed_Format_V(char* buffer, int capacity, const char* format, va_list args);

template <int N>
struct String_Fixed {
    static_assert(N >= 8, "String_Fixed capacity too small");
    char data[N];

    String_Fixed() { data[0] = 0; }
    explicit String_Fixed(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        String_Fixed_Format_V(data, N, format, args);
        va_end(args);
    }

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        String_Fixed_Format_V(data, N, format, args);
        va_end(args);
    }

    void Append_Format(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        const int length = Length();
        va_list args;
        va_start(args, format);
        String_Fixed_Format_V(data + length, N - length, format, args);
        va_end(args);
    }

    // Copies a plain string, cutting (and logging) like Format.
    void Assign(const char* text) { Format("%s", text); }

    int Length() const { return int(strlen(data)); }
    bool Empty() const { return data[0] == 0; }
    const char* C_Str() const { return data; }
    void Clear() { data[0] = 0; }
    bool operator==(const char* text) const { return strcmp(data, text) == 0; }
    template <int M>
    bool operator==(const String_Fixed<M>& other) const { return strcmp(data, other.data) == 0; }
    static constexpr int Capacity() { return N; }
};
