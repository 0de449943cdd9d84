#pragma once
// The program's fixed-capacity array: elements in place, then a 32-bit count.
// Clearing only resets the count. Copying copies the live elements only: the
// slots past the count are nobody's data, so a record holding arrays copies by
// plain assignment and never reads or writes what lies beyond a count.
#include <cstdint>
#include <initializer_list>

template <typename T, int N>
struct Fixed_Array {
    T items[N];
    int32_t count = 0;

    Fixed_Array() = default;
    // The listed elements, in order (as many as fit); the other slots cleared.
    Fixed_Array(std::initializer_list<T> values) : items(), count(0) {
        for (const T& value : values) Push(value);
    }
    Fixed_Array(const Fixed_Array& other) : count(0) { Copy_Live(other); }
    Fixed_Array& operator=(const Fixed_Array& other) {
        if (this != &other) Copy_Live(other);
        return *this;
    }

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

private:
    void Copy_Live(const Fixed_Array& other) {
        const int32_t n = other.count < 0 ? 0 : other.count > N ? N : other.count;
        for (int32_t i = 0; i < n; ++i) items[i] = other.items[i];
        count = n;
    }
};
