/*
 * Fills mapped vertex memory with the frame's effect geometry. Trail records become strips with
 * their uvs moved into the sprite's frame. Tiny trails are rebuilt each frame from per-entity
 * point rings kept across frames. Lightning bolts grow from a seeded random subdivision, and
 * flares become screen-space quads. Each strip writer reserves one vertex, writes its strip, then
 * copies its first vertex into the reserved slot and its last into the next one, so strips join
 * through zero-area triangles. Every writer takes and returns the running vertex count, so callers
 * chain them over one buffer.
 */
#include "game/render/effect_geometry.h"

#include "game/render/sprite_passes.h"

#include "engine/core/random.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/sprite_database.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_view.h"
#include "game/sim/frame_output.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;

// Copies position, uv and float colour into one trail vertex; trail colours stay floats, unlike
// the lightning vertex's bytes.
Trail_Vertex Make_Trail_Vertex(const glm::vec3& position, float u, float v, const glm::vec4& colour) {
    Trail_Vertex vertex;
    vertex.position[0] = position.x;
    vertex.position[1] = position.y;
    vertex.position[2] = position.z;
    vertex.uv[0] = u;
    vertex.uv[1] = v;
    for (int c = 0; c < 4; ++c) vertex.colour[c] = colour[c];
    return vertex;
}

// A random point on the sphere of radius r: phi, then z.
glm::vec3 Sphere_Point(Random_Generator& random, float r) {
    // A uniform z with a uniform phi spreads points evenly over the sphere. s is the ring radius
    // at height z, held at 0 or more so that rounding at z = ±1 never feeds sqrt a negative.
    const float phi = random.Range(0.0f, TWO_PI);
    const float z = random.Range(-1.0f, 1.0f);
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return glm::vec3(std::cos(phi) * s, std::sin(phi) * s, z) * r;
}

uint8_t Colour_Byte(float value) {
    // Maps 0..1 to a byte with rounding and clamping, e.g. 0.5 -> 127.5 -> 128, and 1.2 -> 255.
    return uint8_t(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

// Each point's brightness and its place along the bolt's path (0 .. 1).
struct Bolt_Point_Look {
    // Indexed by point within one polyline. It has 65 entries, the most a polyline can hold, so
    // one look serves the trunk and each branch in turn.
    float alpha[LIGHTNING_POLYLINE_POINTS];
    float parameter[LIGHTNING_POLYLINE_POINTS];
};

// Appends one bolt polyline as a strip; nothing when it does not fit.
int32_t Emit_Strip(const Lightning_Polyline& line, const Bolt_Point_Look& look, const Lightning_Config& config,
                   const glm::vec3& view_direction, float phase, const Sprite_Frame& animation,
                   const Lightning_Fade_Uvs& fade, Lightning_Vertex* out, int32_t capacity, int32_t written) {
    const int32_t n = line.count;
    // A strip of n points takes 2n vertices plus two joining copies. A polyline that would
    // overflow is dropped whole and the count comes back unchanged.
    if (n <= 0 || written + 2 * n + 2 > capacity) return written;
    // The slot before the strip is reserved now and filled at the end with a copy of the strip's
    // first vertex.
    const int32_t reserved = written++;
    // The side carries over from the previous point when a tangent or its cross product is too
    // short, and starts as +z when the first tangents are degenerate.
    glm::vec3 side(0.0f, 0.0f, 1.0f);
    // The whole bolt samples one animation row chosen by phase: phase 0 at v_min, 1 at v_max.
    const float v = animation.v_min + (animation.v_max - animation.v_min) * phase;
    for (int32_t k = 0; k < n; ++k) {
        // Central difference of the neighbours, one-sided at the two ends.
        const glm::vec3 tangent = line.points[std::min(k + 1, n - 1)] - line.points[std::max(k - 1, 0)];
        const float tangent_length2 = glm::dot(tangent, tangent);
        if (tangent_length2 >= 0.001f) {
            // Perpendicular to both the view direction and the path, so the strip's width faces
            // the camera.
            const glm::vec3 across = glm::cross(view_direction, tangent / std::sqrt(tangent_length2));
            const float across_length2 = glm::dot(across, across);
            if (across_length2 >= 0.001f) side = across / std::sqrt(across_length2);
        }
        const float p = look.parameter[k];
        // The half-width tapers to zero at both ends. For example p = 0 gives 0, p = 0.5 gives
        // trunk_width / 2, and p = 0.25 gives about 0.84 of that. The max keeps sin rounding below
        // zero out of sqrt.
        const float h = config.trunk_width * 0.5f * std::sqrt(std::max(0.0f, std::sin(PI * p)));
        const float brightness = config.color.a * look.alpha[k];
        // Colour is premultiplied by the config alpha and the point's alpha, with an alpha byte of
        // 0, so the premultiplied blend only adds light.
        const uint8_t colour[4] = {Colour_Byte(config.color.r * brightness), Colour_Byte(config.color.g * brightness),
                                   Colour_Byte(config.color.b * brightness), 0};
        // u runs along the whole bolt path, since trunk and branches share one parameter.
        const float u = animation.u_min + (animation.u_max - animation.u_min) * p;
        for (int edge = 0; edge < 2; ++edge) {
            Lightning_Vertex& vertex = out[written++];
            const glm::vec3 at = line.points[k] + side * (edge == 0 ? h : -h);
            vertex.position[0] = at.x;
            vertex.position[1] = at.y;
            vertex.position[2] = at.z;
            // Edge 0 takes the fade sprite's upper coordinate and edge 1 its lower, so the fade
            // texture runs across the strip.
            const uint16_t* fade_uv = edge == 0 ? fade.upper : fade.lower;
            vertex.uv_fade[0] = fade_uv[0];
            vertex.uv_fade[1] = fade_uv[1];
            vertex.uv_animation[0] = u;
            vertex.uv_animation[1] = v;
            for (int c = 0; c < 4; ++c) vertex.colour[c] = colour[c];
        }
    }
    // The duplicated first and last vertices join this strip to its neighbours; the returned count
    // includes the trailing copy.
    out[reserved] = out[reserved + 1];
    out[written] = out[written - 1];
    return written + 1;
}

}  // namespace

int32_t Write_Trail_Strips(const Simulator_Frame_Output& output, const Sprite_Database& sprites, Trail_Vertex* out,
                           int32_t capacity, int32_t written) {
    const uint32_t count = output.trails.Size();
    for (uint32_t i = 0; i < count; ++i) {
        const Trail_Instance& trail = output.trails.items[i];
        const int32_t n = std::min(trail.point_count, int32_t(TRAIL_POINT_CAPACITY));
        // Each trail point is already one strip vertex, so n points need n + 2 vertices. A trail
        // that does not fit is skipped, and later, shorter trails may still go in.
        if (n <= 0 || written + n + 2 > capacity) continue;
        Drawable_Sprite drawable;
        // The sprite is checked before anything is reserved, so a skipped trail writes nothing.
        if (!Find_Drawable_Sprite(&sprites, trail.sprite_id, drawable)) continue;
        const Sprite_Frame* frame = drawable.frame;
        const int32_t reserved = written++;
        for (int32_t k = 0; k < n; ++k) {
            const Trail_Point& point = trail.points[k];
            // Point uvs are 0..1 within the sprite and are moved into its atlas frame, e.g. uv.x
            // 0.5 on a frame spanning u 0.2..0.4 gives 0.3.
            out[written++] = Make_Trail_Vertex(point.position, frame->u_min + point.uv.x * (frame->u_max - frame->u_min),
                                               frame->v_min + point.uv.y * (frame->v_max - frame->v_min), point.colour);
        }
        out[reserved] = out[reserved + 1];
        out[written] = out[written - 1];
        ++written;
    }
    return written;
}

Tiny_Trail_Histories::Tiny_Trail_Histories() {
    // A slot of -1 marks an entity index that has no history.
    std::fill(std::begin(slot_of_entity), std::end(slot_of_entity), int16_t(-1));
}

void Tiny_Trail_Histories::Gather(const Simulator_Frame_Output& output) {
    // The record count is clamped to 0..capacity before the point array is read.
    const int32_t point_count = std::clamp(output.tiny_trail_points.count, 0, int32_t(FRAME_OUTPUT_TINY_TRAIL_POINT_CAPACITY));
    for (int32_t i = 0; i < point_count; ++i) {
        const Tiny_Trail_Point& point = output.tiny_trail_points.items[i];
        const uint32_t index = Entity_Index(point.entity);
        // Points of out-of-range entities or unknown configurations are skipped before any slot is
        // taken.
        if (index >= ENTITY_CAPACITY || !Is_Valid_Tiny_Trail_Config_Id(Tiny_Trail_Config_Id(point.kind))) continue;
        int32_t slot = slot_of_entity[index];
        if (slot < 0) {
            // Once all 128 histories are in use, points for entities without one are dropped.
            if (count >= TINY_TRAIL_HISTORY_CAPACITY) continue;
            slot = count++;
            slot_of_entity[index] = int16_t(slot);
            // Resetting the whole History zeroes first and end, so the new ring starts empty.
            histories[slot] = History{};
            histories[slot].entity = point.entity;
            histories[slot].config = point.kind;
        }
        History& history = histories[slot];
        if (history.entity != point.entity) {
            // The index went to a new entity: its trail starts afresh.
            history.entity = point.entity;
            history.config = point.kind;
            history.first = history.end = 0;
        }
        // The ring has 17 slots but holds 16 points, because end == first means empty. When a
        // write makes them meet, the oldest point goes. Example: first 0, end 16; writing slot 16
        // wraps end to 0, first moves to 1, and Size() is 16.
        history.points[history.end] = Point{point.position, 0.0f};
        history.end = (history.end + 1) % TINY_TRAIL_RING;
        if (history.end == history.first) history.first = (history.first + 1) % TINY_TRAIL_RING;
    }
}

void Tiny_Trail_Histories::Age(float dt, const Tweak_DB& configuration) {
    // i advances only when the history survives. A removed history is replaced by the last one,
    // which is then examined at the same i, so each history is aged once.
    for (int32_t i = 0; i < count;) {
        History& history = histories[i];
        // Lifetime is read per history from its own configuration.
        const float lifetime = configuration.Get_Tiny_Trail_Config(Tiny_Trail_Config_Id(history.config))->point_lifetime;
        for (int32_t k = history.first; k != history.end; k = (k + 1) % TINY_TRAIL_RING) history.points[k].age += dt;
        // Points sit oldest first, since all age together from 0, so expiry stops at the first
        // point young enough to stay.
        while (history.first != history.end && history.points[history.first].age >= lifetime)
            history.first = (history.first + 1) % TINY_TRAIL_RING;
        if (history.first != history.end) {
            ++i;
            continue;
        }
        // The emptied history's entity loses its slot. The last history then moves into slot i,
        // and its entity is pointed at i.
        slot_of_entity[Entity_Index(history.entity)] = -1;
        --count;
        if (i != count) {
            history = histories[count];
            slot_of_entity[Entity_Index(history.entity)] = int16_t(i);
        }
    }
}

int32_t Tiny_Trail_Histories::Build(const Tweak_DB& configuration, const Camera_View& view,
                                    const Sprite_Frame& frame, Trail_Vertex* out, int32_t capacity,
                                    int32_t written) const {
    // Tiny trails sample one column at the frame's middle u, from v_min on one side to v_max on
    // the other.
    const float u_mid = (frame.u_min + frame.u_max) * 0.5f;
    const int32_t fade_points = trail__tiny__fade_points;
    for (int32_t i = 0; i < count; ++i) {
        const History& history = histories[i];
        const int32_t m = history.Size();
        // Two vertices per point plus two joining copies. Single points and strips that would not
        // fit are skipped.
        if (m < 2 || written + 2 * m + 2 > capacity) continue;
        const Tiny_Trail_Config& config = *configuration.Get_Tiny_Trail_Config(Tiny_Trail_Config_Id(history.config));
        const float w = config.width * 0.5f;
        // Used until a segment gives a side; after that each point keeps the last valid offset
        // when its segment is too short or lies along the view.
        glm::vec3 offset(0.0f, 0.0f, config.width);
        const int32_t reserved = written++;
        for (int32_t k = 0; k < m; ++k) {
            const glm::vec3 p = history.At(k).position;
            // The last point has no next segment and keeps the previous point's offset.
            if (k < m - 1) {
                const glm::vec3 d = history.At(k + 1).position - p;
                const float d2 = glm::dot(d, d);
                if (d2 >= 0.001f) {
                    const glm::vec3 n = glm::cross(view.view_direction, d / std::sqrt(d2));
                    const float n2 = glm::dot(n, n);
                    if (n2 >= 0.001f) offset = n / std::sqrt(n2) * w;
                }
            }
            // q runs from 0 at the oldest point to 1 at the newest, blending color_old into
            // color_new. The fade darkens both ends. With m = 10 and fade_points 3, k = 0 and 9
            // give 0, k = 1 gives 1/3, and k = 3..6 give 1.
            const float q = float(k) / float(m - 1);
            // No fade points (or fewer than none) leaves the ends at full colour.
            const float f = fade_points > 0
                                ? std::clamp(float(std::min(k, m - 1 - k)) / float(fade_points), 0.0f, 1.0f)
                                : 1.0f;
            // The whole vec4, alpha included, is scaled by the fade, as premultiplied colour
            // needs.
            const glm::vec4 colour = (config.color_old + (config.color_new - config.color_old) * q) * f;
            out[written++] = Make_Trail_Vertex(p + offset, u_mid, frame.v_min, colour);
            out[written++] = Make_Trail_Vertex(p - offset, u_mid, frame.v_max, colour);
        }
        out[reserved] = out[reserved + 1];
        out[written] = out[written - 1];
        ++written;
    }
    return written;
}

glm::vec3 Lightning_Perpendicular(const glm::vec3& d) {
    // Turns the horizontal part of d a quarter turn in the x-y plane, e.g. (1,0,0) gives (0,-1,0).
    // A d along z falls back to the x-z plane, e.g. (0,0,1) gives (-1,0,0).
    if (d.x * d.x + d.y * d.y > 0.001f) return glm::normalize(glm::vec3(d.y, -d.x, 0.0f));
    return glm::normalize(glm::vec3(-d.z, 0.0f, d.x));
}

void Lightning_Subdivide(Lightning_Polyline& line, const Lightning_Config& config, Random_Generator& random) {
    for (;;) {
        const int32_t n = line.count;
        // A line of one point has no length to split (its mean segment is 0 / 0).
        if (n < 2 || 2 * n - 1 > LIGHTNING_POLYLINE_POINTS) return;
        // The mean uses the straight distance from first to last point, not the path length, e.g.
        // endpoints 10 apart over 3 points give 5.
        const float mean = glm::length(line.points[n - 1] - line.points[0]) / float(n - 1);
        if (config.point_interval_length_limit >= mean) return;
        // Midpoint offsets scale with the mean segment, so later, finer passes make smaller kinks.
        const float lo = config.offset_per_unit_range.x * mean, hi = config.offset_per_unit_range.y * mean;
        Lightning_Polyline split;
        for (int32_t i = 0; i + 1 < n; ++i) {
            const glm::vec3 p = line.points[i], q = line.points[i + 1];
            const float length = glm::length(q - p);
            // A segment shorter than 0.01 drops both its start point and its midpoint; the final
            // point is still added after the loop.
            if (length < 0.01f) continue;
            split.points[split.count++] = p;
            const glm::vec3 d = (q - p) / length;
            const glm::vec3 across = Lightning_Perpendicular(d);
            const float turn = random.Range(-PI, PI);
            // Rotates the perpendicular about d by a random angle, so a kink can point any way
            // around its segment.
            const glm::vec3 turned = across * std::cos(turn) + glm::cross(d, across) * std::sin(turn);
            const float m = lo + (hi - lo) * random.Next_Float();
            split.points[split.count++] = (p + q) * 0.5f + turned * m;
        }
        split.points[split.count++] = line.points[n - 1];
        line = split;
    }
}

Lightning_Fade_Uvs Make_Lightning_Fade_Uvs(const Sprite_Frame* frame) {
    Lightning_Fade_Uvs uvs;
    // Without the fade frame, all four coordinates stay 0.
    if (!frame) return uvs;
    // Packs 0..1 into unsigned shorts that the vertex layout reads normalized, e.g. 0.5 -> 32767.5
    // -> 32768.
    auto pack = [](float x) { return uint16_t(std::clamp(std::lround(x * 65535.0f), 0L, 65535L)); };
    const uint16_t u = pack((frame->u_min + frame->u_max) * 0.5f);
    uvs.upper[0] = uvs.lower[0] = u;
    uvs.upper[1] = pack(frame->v_min);
    uvs.lower[1] = pack(frame->v_max);
    return uvs;
}

int32_t Build_Lightning_Bolt(const Lightning_Instance& bolt, const Lightning_Config& config, const Camera_View& view,
                             const Sprite_Frame& animation, const Lightning_Fade_Uvs& fade, Lightning_Vertex* out,
                             int32_t capacity, int32_t written) {
    // Every random draw comes from the bolt's seed in a fixed order: trunk, branch count,
    // branches, then drift. Reordering or adding draws therefore changes every bolt's shape.
    Random_Generator random(bolt.seed);
    Lightning_Polyline trunk;
    trunk.points[0] = bolt.start;
    trunk.points[1] = bolt.middle;
    trunk.points[2] = bolt.end;
    trunk.count = 3;
    Lightning_Subdivide(trunk, config, random);
    const int32_t t = trunk.count;

    const int32_t a = config.branching_count_range.x, b = config.branching_count_range.y;
    // The branch count is uniform over the inclusive range in either order, e.g. (3, 1) gives 1, 2
    // or 3, then is clamped to 0..4.
    int32_t k = std::min(a, b) + int32_t(random.Next_Below(uint32_t(std::abs(b - a) + 1)));
    k = std::clamp(k, 0, int32_t(LIGHTNING_MAX_BRANCHES));
    Lightning_Polyline branches[LIGHTNING_MAX_BRANCHES];
    int32_t branch_start[LIGHTNING_MAX_BRANCHES] = {};
    int32_t branch_count = 0;
    // Branches need a subdivided trunk. Each starts at a random trunk point in its second half,
    // index t/2 .. t-1.
    if (t > 2) {
        for (; branch_count < k; ++branch_count) {
            const int32_t first = t / 2;
            const int32_t s = first + int32_t(random.Next_Below(uint32_t(t - first)));
            const float length = random.Range(config.branch_distance_range.x, config.branch_distance_range.y);
            Lightning_Polyline& branch = branches[branch_count];
            branch.points[0] = trunk.points[s];
            // The branch's other end lies in a random direction, at a length drawn from
            // branch_distance_range.
            branch.points[1] = trunk.points[s] + Sphere_Point(random, length);
            branch.count = 2;
            Lightning_Subdivide(branch, config, random);
            branch_start[branch_count] = s;
        }
    }

    // Drift grows with the phase; at phase 0 the bolt is exactly its shape.
    auto drift = [&](Lightning_Polyline& line) {
        for (int32_t i = 0; i < line.count; ++i) {
            const float m = random.Range(config.anim_dist_range.x, config.anim_dist_range.y);
            // Each point moves in a random direction by a distance scaled by phase.
            line.points[i] += Sphere_Point(random, m * bolt.phase);
        }
    };
    drift(trunk);
    for (int32_t i = 0; i < branch_count; ++i) drift(branches[i]);

    int32_t path = t;
    // path is the furthest index reached along the trunk or any branch, where a branch's point i
    // counts as index start + i.
    for (int32_t i = 0; i < branch_count; ++i) path = std::max(path, branch_start[i] + branches[i].count);
    const bool growing = bolt.phase < config.phase_full;
    // front moves over the path's indices from 0 to path - 1 as phase reaches phase_full.
    const float front = growing ? std::min(bolt.phase / config.phase_full, 1.0f) * float(path - 1) : 0.0f;
    // After phase_full, brightness falls linearly to 0 at phase 1; phase_full 0.25 with phase
    // 0.625 gives 0.5. A phase_full of exactly 1 skips the division by zero.
    const float fade_value =
        config.phase_full == 1.0f
            ? 1.0f
            : 1.0f - std::clamp((bolt.phase - config.phase_full) / (1.0f - config.phase_full), 0.0f, 1.0f);
    auto look_of = [&](const Lightning_Polyline& line, int32_t start, Bolt_Point_Look& look) {
        for (int32_t i = 0; i < line.count; ++i) {
            const int32_t index = start + i;
            // A path of one point has no length: it sits at its start.
            look.parameter[i] = path > 1 ? float(index) / float(path - 1) : 0.0f;
            // While growing, a point lights up as the front passes it. With front 2.5, indices
            // 0..2 are full, index 3 is half and index 4 onward is dark, all times
            // fade_in_max_alpha.
            look.alpha[i] = growing ? std::clamp(front - float(index - 1), 0.0f, 1.0f) * config.fade_in_max_alpha
                                    : fade_value;
        }
    };
    Bolt_Point_Look look;
    look_of(trunk, 0, look);
    // The trunk goes first, then each branch, all on the running count.
    written = Emit_Strip(trunk, look, config, view.view_direction, bolt.phase, animation, fade, out, capacity, written);
    for (int32_t i = 0; i < branch_count; ++i) {
        look_of(branches[i], branch_start[i], look);
        written = Emit_Strip(branches[i], look, config, view.view_direction, bolt.phase, animation, fade, out,
                             capacity, written);
    }
    return written;
}

int32_t Write_Flare_Quads(const Simulator_Frame_Output& output, const Sprite_Database& sprites, Flare_Vertex* out,
                          int32_t capacity) {
    const Camera_View& view = output.camera_view;
    // The flare count is clamped to the array's capacity.
    const int32_t flare_count = std::clamp(output.flares.count, 0, int32_t(FRAME_OUTPUT_FLARE_CAPACITY));
    int32_t written = 0;
    // Four vertices per flare with no joining copies, since quads are drawn through a shared index
    // buffer. The loop stops at the first flare that does not fit.
    for (int32_t i = 0; i < flare_count && written + 4 <= capacity; ++i) {
        const Flare_Instance& flare = output.flares.items[i];
        Drawable_Sprite drawable;
        if (!Find_Drawable_Sprite(&sprites, flare.flare_id, drawable)) continue;
        const Sprite_Frame* frame = drawable.frame;
        const Sprite_UV_Corners_Packed& corners = *drawable.uv;
        // Screen size is the sprite's pixel size times the flare's strength and the view's pixel
        // scale.
        const float d = flare.strength * view.pixel_scale;
        const float w = frame->width * d, h = frame->height * d;
        const glm::vec2 at = Project_To_Screen(view, flare.position);
        // The pivot fraction of the quad lands on the projected point, so a pivot of 0.5 centres
        // it.
        const float x0 = at.x - w * frame->pivot_x;
        const float y0 = at.y - h * frame->pivot_y;
        // Corners go (x0,y0), (x0,y0+h), (x0+w,y0), (x0+w,y0+h), in the same order as the packed
        // uv corners read below.
        const float xs[4] = {x0, x0, x0 + w, x0 + w};
        const float ys[4] = {y0, y0 + h, y0, y0 + h};
        for (int c = 0; c < 4; ++c) {
            Flare_Vertex& vertex = out[written++];
            vertex.position[0] = xs[c];
            vertex.position[1] = ys[c];
            vertex.uv[0] = corners.uv[2 * c];
            vertex.uv[1] = corners.uv[2 * c + 1];
            // Only rgb is written, because the flare layout has no alpha.
            vertex.colour[0] = flare.colour.r;
            vertex.colour[1] = flare.colour.g;
            vertex.colour[2] = flare.colour.b;
        }
    }
    return written;
}
