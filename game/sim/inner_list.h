#pragma once
// A fixed-capacity list inside a component record (member lists, hit lists,
// formation points). Copying one copies only its live elements, so moving a record
// with a long, mostly empty list costs what the list holds.
#include <cstdint>

template <typename T, int N>
struct Inner_List {
    T items[N];
    uint32_t count = 0;

    Inner_List() = default;
    Inner_List(const Inner_List& source) { Assign(source); }
    Inner_List& operator=(const Inner_List& source) {
        if (this != &source) Assign(source);
        return *this;
    }

    static constexpr uint32_t Capacity() { return uint32_t(N); }
    bool Full() const { return count >= uint32_t(N); }
    void Clear() { count = 0; }
    // False when full.
    bool Push(const T& value) {
        if (count >= uint32_t(N)) return false;
        items[count++] = value;
        return true;
    }
    T& operator[](uint32_t i) { return items[i]; }
    const T& operator[](uint32_t i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    void Assign(const Inner_List& source) {
        count = 0;
        for (uint32_t i = 0; i < source.count && i < uint32_t(N); ++i) items[count++] = source.items[i];
    }
};
