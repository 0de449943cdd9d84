#pragma once
// A small registry of record types shaped like the game's configuration records,
// for the editor tests: every kind of widget, a text without one, an enumeration,
// a fixed array, a growing list of records, and a type that counts its live copies.
#include "engine/core/fixed_array.h"
#include "engine/reflection/type_registry.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_int2.hpp>

#include <memory>
#include <string>
#include <vector>

enum Sample_Flavour : int32_t { flavour_sweet = 0, flavour_sour = 1, flavour_bitter = 7 };

struct Sample_Inner {
    float weight = 0.5f;
    int32_t count = 3;
};

struct Sample_Record {
    float ranged = 0.25f;  // 0 to 1
    int32_t level = 2;     // 0 to 10
    bool flag = false;
    glm::vec2 offset{1.0f, 2.0f};
    glm::ivec2 cells{3, 7};  // (0, 0) to (10, 20)
    glm::vec2 span{3.0f, 7.0f};  // (0, 0) to (10, 20)
    glm::vec4 tint{1.0f, 0.0f, 0.0f, 1.0f};  // a colour
    float loose = 0.5f;  // no range
    std::string note = "hi";
    int32_t flavour = flavour_sour;
    Fixed_Array<int32_t, 4> ids;
    std::vector<Sample_Inner> inners;
};

// Counts the objects alive, to show that every copy the editor makes is released.
struct Counted {
    static int live;
    int32_t value = 0;
    Counted() { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted& operator=(const Counted&) = default;
    ~Counted() { --live; }
};

struct Editor_Types {
    Type_Registry registry;
    const Type_Descriptor* record = nullptr;
    const Type_Descriptor* inner = nullptr;
    const Type_Descriptor* flavour = nullptr;
    const Type_Descriptor* counted = nullptr;
    const Type_Descriptor* counted_list = nullptr;  // a record holding a vector of Counted

    Editor_Types();
};

struct Counted_List {
    std::vector<Counted> items;
};
