#pragma once
// A list of debug drawing primitives (lines, points, circles, rectangles) that
// tasks on several threads append to under a spin lock; the debug pass draws it.
#include "engine/core/spin_lock.h"

#include <glm/vec4.hpp>

#include <cstdint>

enum { VECTOR_LIST_CAPACITY = 4096 };

enum Vector_Primitive_Kind : int32_t {
    VECTOR_LINE = 0,
    VECTOR_POINT = 1,
    VECTOR_CIRCLE = 2,
    VECTOR_FILLED_RECTANGLE = 5,
};

struct Vector_Primitive {
    int32_t kind;
    float x0, y0, x1, y1;
    glm::vec4 colour_a;
    glm::vec4 colour_b;
    float radius;  // or the point's size
    float line_width;
    uint8_t flag;
    uint8_t pad[3];  // zero: no hidden bytes, so equal lists hash alike
};

struct Vector_List {
    Vector_Primitive primitives[VECTOR_LIST_CAPACITY];
    uint32_t count = 0;
    float line_width;
    Spin_Lock lock;

    explicit Vector_List(float line_width_ = 0.025f) : line_width(line_width_) {}
    Vector_List(const Vector_List&) = delete;
    Vector_List& operator=(const Vector_List&) = delete;

    // False when the list already holds 4096 primitives (the primitive is dropped).
    bool Add_Locked(const Vector_Primitive& primitive) {
        Spin_Lock_Guard guard(lock);
        if (count >= VECTOR_LIST_CAPACITY) return false;
        primitives[count++] = primitive;
        return true;
    }
    // Between steps only, when no task appends.
    void Clear() { count = 0; }
};
