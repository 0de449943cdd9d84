#pragma once
// The vertices of the glowing strip effects and the flares, built on the
// workers from the finished frame output: trails (ribbons, swipes, light
// columns), tiny trails (whose point history lives here, frame to frame),
// lightning bolts and lens flares. No GL: the passes hand in mapped memory.
//
// Every writer appends at `written` and refuses a whole strip that does not fit
// the room left, so a later, shorter strip may still go in. Strips are joined
// into one triangle strip by repeating their first and last vertex.
#include "game/render/render_buffers.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

struct Camera_View;
struct Lightning_Config;
struct Lightning_Instance;
class Sprite_Database;
struct Sprite_Frame;
struct Simulator_Frame_Output;
struct Tweak_DB;

// The first min(count, 512) trail records, their uvs mapped into their sprite's
// frame. Records of no points or of a sprite that cannot be drawn are skipped; a
// point count past 64 is held to 64. Returns the new vertex count.
int32_t Write_Trail_Strips(const Simulator_Frame_Output& output, const Sprite_Database& sprites, Trail_Vertex* out,
                           int32_t capacity, int32_t written);

enum { TINY_TRAIL_HISTORY_CAPACITY = 128, TINY_TRAIL_RING = 17 };

// The last points of each entity that has a tiny trail, kept across frames.
class Tiny_Trail_Histories {
public:
    struct Point {
        glm::vec3 position;
        float age;  // seconds
    };
    struct History {
        Entity_Handle entity;
        Point points[TINY_TRAIL_RING];  // a ring of at most 16 points
        int32_t first;
        int32_t end;
        int32_t config;  // Tiny_Trail_Config_Id
        int32_t Size() const { return (end - first + TINY_TRAIL_RING) % TINY_TRAIL_RING; }
        const Point& At(int32_t k) const { return points[(first + k) % TINY_TRAIL_RING]; }
    };

    Tiny_Trail_Histories();

    // The frame's new points, each onto its entity's history. A point whose
    // entity index lies outside the entity range or whose configuration the
    // database lacks is dropped, as is one for a 129th entity.
    void Gather(const Simulator_Frame_Output& output);
    // Every point ages by dt; points at least `point_lifetime` old go, and a
    // history left empty is freed (the last one takes its place).
    void Age(float dt, const Tweak_DB& configuration);
    // The strips of every history of two points or more. Returns the new count.
    int32_t Build(const Tweak_DB& configuration, const Camera_View& view, const Sprite_Frame& tiny_trail_frame,
                  Trail_Vertex* out, int32_t capacity, int32_t written) const;

    int32_t Count() const { return count; }
    const History& At(int32_t i) const { return histories[i]; }
    int32_t Slot_Of(uint32_t entity_index) const { return slot_of_entity[entity_index]; }

private:
    History histories[TINY_TRAIL_HISTORY_CAPACITY];
    int32_t count = 0;
    int16_t slot_of_entity[ENTITY_CAPACITY];
};

enum { LIGHTNING_POLYLINE_POINTS = 65, LIGHTNING_MAX_BRANCHES = 4 };

// The points of one bolt polyline.
struct Lightning_Polyline {
    glm::vec3 points[LIGHTNING_POLYLINE_POINTS];
    int32_t count = 0;
};

// Halves every segment of the line, each midpoint pushed sideways by a random
// amount, until its mean segment is no longer than the configuration's limit,
// or 65 points are reached. A line that has shrunk below two points stops.
struct Random_Generator;
void Lightning_Subdivide(Lightning_Polyline& line, const Lightning_Config& config, Random_Generator& random);
// A unit vector across `direction` (a unit vector): horizontal when it can be.
glm::vec3 Lightning_Perpendicular(const glm::vec3& direction);

// The two packed fade coordinates of the lightning fade sprite (across the
// strip: upper edge, lower edge), each (u, v) as round(x * 65535).
struct Lightning_Fade_Uvs {
    uint16_t upper[2] = {0, 0};
    uint16_t lower[2] = {0, 0};
};
Lightning_Fade_Uvs Make_Lightning_Fade_Uvs(const Sprite_Frame* fade_frame);

// One bolt's strips: the trunk, then each branch. Its shape depends only on the
// record (the seed), its growth, drift and fade on the phase. Returns the new count.
int32_t Build_Lightning_Bolt(const Lightning_Instance& bolt, const Lightning_Config& config, const Camera_View& view,
                             const Sprite_Frame& animation, const Lightning_Fade_Uvs& fade, Lightning_Vertex* out,
                             int32_t capacity, int32_t written);

// One screen-aligned quad per flare over the light's projected place, its
// sprite's pivot on that place, sized by the flare's scale and the view's
// scale. Flares of a sprite that cannot be drawn are skipped. Returns the count.
int32_t Write_Flare_Quads(const Simulator_Frame_Output& output, const Sprite_Database& sprites, Flare_Vertex* out,
                          int32_t capacity);
