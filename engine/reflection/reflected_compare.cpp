/*
 * Compares two values by walking their type descriptor over both at once. Records recurse field by
 * field, containers compare live counts and then each element, and leaf types dispatch on the
 * type's name hash to a typed comparison. The walk stops at the first difference. Fields with no
 * resolved type are skipped, so they never make two values unequal.
 */
#include "engine/reflection/reflected_compare.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

template <typename T>
bool Equal_As(const void* a, const void* b) {
    // Copying with memcpy reads the value whatever the alignment of its offset.
    T x, y;
    memcpy(&x, a, sizeof(T));
    memcpy(&y, b, sizeof(T));
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(x) && std::isnan(y)) return true;
    }
    return x == y;
}

bool Equal_Leaf(const Type_Descriptor* type, const void* a, const void* b) {
    const uint32_t hash = type->name.hash;
    if (hash == Type_Hash_Float()) return Equal_As<float>(a, b);
    if (hash == Type_Hash_Double()) return Equal_As<double>(a, b);
    if (hash == Type_Hash_Bool()) return (*static_cast<const unsigned char*>(a) != 0) == (*static_cast<const unsigned char*>(b) != 0);
    if (hash == Type_Hash_String()) return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
    if (type->Is_Enum()) return Equal_As<int32_t>(a, b);
    // Integers of every width, and any other flat value: their bytes are their value.
    return type->size <= 0 || memcmp(a, b, size_t(type->size)) == 0;
}

bool Equal(const Type_Descriptor* type, const void* a, const void* b) {
    // A null type gives nothing to compare, so the values count as equal.
    if (!type) return true;
    if (!type->Has_Fields()) return Equal_Leaf(type, a, b);
    for (const Field_Descriptor& f : type->fields) {
        if (!f.type) continue;  // unresolved: nothing known about it
        const char* fa = static_cast<const char*>(a) + f.offset;
        const char* fb = static_cast<const char*>(b) + f.offset;
        if (!f.adaptor) {
            if (!Equal(f.type, fa, fb)) return false;
            continue;
        }
        const int count = f.adaptor->Count(fa);
        if (count != f.adaptor->Count(fb)) return false;
        // Element() takes a writable field; it only computes an address.
        for (int i = 0; i < count; ++i)
            if (!Equal(f.type, f.adaptor->Element(const_cast<char*>(fa), i), f.adaptor->Element(const_cast<char*>(fb), i)))
                return false;
    }
    return true;
}

}  // namespace

bool Reflected_Values_Equal(const Type_Descriptor* type, const void* a, const void* b) {
    // The same address, including two nulls, is equal without a walk; exactly one null is unequal.
    if (a == b) return true;
    if (!a || !b) return false;
    return Equal(type, a, b);
}
