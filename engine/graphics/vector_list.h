#pragma once
// A list of debug drawing primitives (lines, crosses, circles, rings, discs,
// rectangles) that tasks on several threads append to under a spin lock; a
// Vector_Renderer draws it. The owner empties it (count 0) when no one appends.
#include "engine/core/spin_lock.h"

#include <glm/vec4.hpp>

#include <cstdint>

enum { VECTOR_LIST_CAPACITY = 4096 };

// What the renderer draws of a primitive; the centre of the round kinds is the
// midpoint of its two points.
enum Vector_Primitive_Kind : int32_t {
    VECTOR_LINE = 0,       // from the first point to the second, `line_width` wide
    VECTOR_CROSS = 1,      // two diagonal lines of length `radius` through the first point
    VECTOR_CIRCLE = 2,     // outline of `radius`, a few straight lines
    VECTOR_RING = 3,       // soft-edged ring of `radius`, `line_width` wide
    VECTOR_DISC = 4,       // soft-edged disc of `radius`
    VECTOR_RECTANGLE = 5,  // axis-aligned, corners the two points: filled when `flag` is set
    VECTOR_KIND_COUNT
};

struct Vector_Primitive {
    int32_t kind;
    float x0, y0, x1, y1;  // the two points
    glm::vec4 colour_a;
    glm::vec4 colour_b;    // a filled rectangle's colour along x = x1
    float radius;          // or the cross's size
    float line_width;
    uint8_t flag;          // a rectangle is filled when set
    uint8_t pad[3];        // zero: no hidden bytes, so equal lists hash alike
};

struct Vector_List {
    Vector_Primitive primitives[VECTOR_LIST_CAPACITY];
    uint32_t count = 0;
    float line_width;  // what writers put in their primitives' width
    Spin_Lock lock;

    explicit Vector_List(float line_width_ = 1.0f) : line_width(line_width_) {}
    Vector_List(const Vector_List&) = delete;
    Vector_List& operator=(const Vector_List&) = delete;

    // False when the list already holds 4096 primitives (the primitive is dropped).
    bool Add_Locked(const Vector_Primitive& primitive) {
        Spin_Lock_Guard guard(lock);
        if (count >= VECTOR_LIST_CAPACITY) return false;
        primitives[count++] = primitive;
        return true;
    }
    // Between uses only, when no task appends.
    void Clear() { count = 0; }
    // What a reader may use.
    uint32_t Size() const { return count < VECTOR_LIST_CAPACITY ? count : uint32_t(VECTOR_LIST_CAPACITY); }
};
