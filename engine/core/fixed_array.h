#pragma once
// The program's fixed-capacity array: elements in place, then a 32-bit count.
// Elements are trivially destructible; clearing only resets the count.
#include <cstdint>

template <typename T, int N>
struct Fixed_Array {
    T items[N];
    int32_t count = 0;

    static constexpr int Capacity() { return N; }
    bool Full() const { return count >= N; }
    void Clear() { count = 0; }
    // Null when full.
    T* Push() { return count < N ? &items[count++] : nullptr; }
    bool Push(const T& value) {
        if (count >= N) return false;
        items[count++] = value;
        return true;
    }
    // Moves the last element into the hole.
    void Remove_Swap(int index) { items[index] = items[--count]; }
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
};
