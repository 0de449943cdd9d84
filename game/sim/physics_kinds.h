#pragma once
// How each kind of body moves and what it bumps into. A physics body component
// names its kind (low nibble, the entity's Collider_Type) and its shape (high
// nibble); the kind's row gives the body its density, type, damping, collision
// filter and how the requested velocity and pushes reach it.
#include <glm/vec2.hpp>

#include <cstdint>

enum Physics_Kind_Flag : uint32_t {
    PHYSICS_STATIC = 1,
    PHYSICS_KINEMATIC = 2,
    PHYSICS_DAMPED = 4,
    PHYSICS_SENSOR = 8,  // a fixture that detects but does not collide
};

enum {
    PHYSICS_KIND_COUNT = 14,
    PHYSICS_KIND_AIR = 8,       // flies: lighter damping, keeps its height
    PHYSICS_KIND_FENCE = 10,    // the boxes around the level
    PHYSICS_KIND_LAKE = 11,     // the only bodies of category 2
    PHYSICS_KIND_INACTIVE = 12, // has a body that never moves or collides
    PHYSICS_SHAPE_CIRCLE = 0,
    PHYSICS_SHAPE_SQUARE = 1,
    PHYSICS_SHAPE_POLYGONS = 2,  // the polygons of the entity's collision polygon component
};

struct Physics_Kind {
    float density;
    uint32_t flags;  // Physics_Kind_Flag
    uint8_t drive;   // the body is driven from its component every step
    uint8_t add_push;       // velocity = requested + push, every step
    uint8_t follow_entity;  // the body is moved to the entity, not the other way round
    uint8_t keep_height;    // the entity's height is not set from the ground
    uint16_t category_bits;
    uint16_t mask_bits;
};
extern const Physics_Kind PHYSICS_KINDS[PHYSICS_KIND_COUNT];

inline int32_t Physics_Kind_Of(uint8_t kind_and_shape) { return kind_and_shape & 0x0F; }
inline int32_t Physics_Shape_Of(uint8_t kind_and_shape) { return kind_and_shape >> 4; }
inline uint8_t Physics_Kind_And_Shape(int32_t kind, int32_t shape) {
    return uint8_t(((shape & 0x0F) << 4) | (kind & 0x0F));
}

// Linear damping of a damped kind: flyers drift further.
inline float Physics_Linear_Damping(int32_t kind) { return kind == PHYSICS_KIND_AIR ? 0.5f : 5.0f; }

// A polygon of a collision polygon component can become a fixture: 3 to 8
// finite points that still span an area once points closer than the physics
// engine's welding distance are merged.
bool Physics_Polygon_Is_Usable(const glm::vec2* points, int32_t count);
