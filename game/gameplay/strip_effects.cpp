/*
 * Builds the trail strips for ribbons, sword swipes and light columns, and hands tiny-trail points
 * to the frame output. Each processor is a task that first waits for the render-prepare task and
 * then walks its component pools once per step. For each entity it reads the config from the tweak
 * database and advances its age or fade by the scaled step time. It then appends a Trail_Instance
 * whose points come in pairs, one on each edge of the strip. Entities whose time is up are posted
 * to the spawn queue for destruction but are still drawn this step. Add_Vertex drops points past a
 * record's capacity, so a full record simply ends the strip early.
 */
#include "game/gameplay/strip_effects.h"

#include "game/gameplay/effect_checks.h"

#include "engine/core/log.h"
#include "engine/scene2d/sprite_database.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
// Swipe animations move on one frame each time this much scaled time has gathered, which is 30
// frames a second.
constexpr float FRAME_TIME = 1.0f / 30.0f;
constexpr float INV_SQRT_2 = 0.70710678f;
// Across the screen, and the axis the columns fan out about.
constexpr glm::vec3 SCREEN_SIDEWAYS(-INV_SQRT_2, INV_SQRT_2, 0.0f);
// A swipe phase shorter than this would divide its colour ramp by nearly nothing.
constexpr float SWIPE_MIN_PHASE_TIME = 0.01f;

// Writes one strip point and counts it. Once the record holds TRAIL_POINT_CAPACITY points, further
// points are dropped, so callers get a shortened strip rather than an overrun.
void Add_Vertex(Trail_Instance& trail, const glm::vec3& position, glm::vec2 uv, const glm::vec4& colour) {
    if (trail.point_count < TRAIL_POINT_CAPACITY) trail.points[trail.point_count++] = Trail_Point{position, uv, colour};
}

// Effects age by the scaled step time, so they follow the simulation's time scaling rather than
// real time.
float Step_Time(const Game_Simulation& simulation) { return simulation.Time().scaled_dt; }

}  // namespace

// ---- Ribbons

Ribbon_Processor::Ribbon_Processor(Game_Simulation& simulation)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_RIBBON].name, false, SIM_TASK_SLOTS[SIM_TASK_RIBBON].stack_size),
      owner(&simulation) {}

// The camera view from the render-prepare step gives each strip its sideways direction. Without a
// configuration or a frame output nothing is updated, so that step ribbons neither fade nor get
// destroyed.
void Ribbon_Processor::Execute() {
    Game_Simulation& simulation = *owner;
    simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
    if (!simulation.configuration || !simulation.output) return;
    const float dt = Step_Time(simulation);
    Component_Pool_Of<Component_Ribbon>& pool = simulation.components.Get<Component_Ribbon>();
    for (uint32_t i = 0; i < pool.Count(); ++i)
        Update_Ribbon(*simulation.configuration, simulation.output->camera_view, dt, pool.Handle_At(i), pool.Record_At(i));
}

// Draws one ribbon as a band through its ring of points, from tail to head. The band tapers along
// its length, fades at both ends and dims as a whole while dying.
void Ribbon_Processor::Update_Ribbon(const Tweak_DB& configuration, const Camera_View& view, float dt,
                                     Entity_Handle entity, Component_Ribbon& ribbon) {
    if (!Keep_Effect(*owner, bad_ids, Is_Valid_Ribbon_Config_Id(ribbon.config), entity, "Ribbon_Processor::Update_Ribbon",
                     "Ribbon_Config", int32_t(ribbon.config)))
        return;
    const Ribbon_Config& c = *configuration.Get_Ribbon_Config(ribbon.config);
    // A negative fade means the ribbon is alive. Once fading starts it counts up, and the ribbon
    // is posted for destruction when it reaches death_fade_time, though it is still drawn below
    // this step.
    if (ribbon.fade >= 0.0f) {
        ribbon.fade += dt;
        if (ribbon.fade >= c.death_fade_time) owner->spawn_queue->Post_Destroy(entity);
    }
    // Counts the points held in the ring from tail to head. The second modulo makes a head that
    // has wrapped past the tail positive: with a ring of 8, head 2 and tail 6 give (−4 % 8 + 8) %
    // 8 = 4.
    const int32_t n = ((ribbon.head - ribbon.tail) % RIBBON_RING_SIZE + RIBBON_RING_SIZE) % RIBBON_RING_SIZE;
    if (n <= 1) return;
    auto point = [&](int32_t i) { return ribbon.points[(ribbon.tail + i) % RIBBON_RING_SIZE]; };
    // lengths[i] is the segment from point i to point i+1, and total is the whole length. Both are
    // needed before drawing, so that the taper and the end fades can use the running distance s.
    float lengths[RIBBON_RING_SIZE] = {};
    float total = 0.0f;
    for (int32_t i = 0; i + 1 < n; ++i) {
        lengths[i] = glm::length(point(i + 1) - point(i));
        total += lengths[i];
    }
    // With no trail record left this step the ribbon is skipped, although its fade has already
    // advanced.
    Trail_Instance* trail = owner->output->Append_Trail();
    if (!trail) return;
    trail->sprite_id = int16_t(c.sprite_id);
    const float h = c.thickness * 0.5f;
    // Dying multiplier: with death_fade_time 0.5 and fade 0.25 the colour is halved, and it never
    // drops below 0.
    const float m = ribbon.fade > 0.0f ? std::max(0.0f, 1.0f - ribbon.fade / c.death_fade_time) : 1.0f;
    const glm::vec4 base = c.color * m;
    // The offset starts straight up by the half thickness. A point whose segment is too short, or
    // lies along the view direction, keeps the previous point's offset, and the last point reuses
    // its predecessor's.
    glm::vec3 offset(0.0f, 0.0f, h);
    float s = 0.0f;
    for (int32_t i = 0; i < n && trail->point_count < TRAIL_POINT_CAPACITY; ++i) {
        const glm::vec3 p = point(i);
        // A ribbon of no length has no end to taper towards or fade from.
        const float w = total > 0.0f ? ((1.0f - s / total) * (c.end_thickness_factor - 1.0f) + 1.0f) * h : h;
        if (i < n - 1 && lengths[i] > 0.001f) {
            // The side is perpendicular to both the view and the segment, so the band faces the
            // camera.
            const glm::vec3 side = glm::cross(view.view_direction, (point(i + 1) - p) / lengths[i]);
            const float side2 = glm::dot(side, side);
            if (side2 > 0.001f) offset = side / std::sqrt(side2) * w;
        }
        // Both ends fade in over fade_distance. With fade_distance 1 and total 5, s = 0.5 gives
        // 0.5, and every s from 1 to 4 gives 1.
        const float fade = c.fade_distance > 0.0f && total > 0.0f
                               ? std::clamp(std::min(s, total - s) / c.fade_distance, 0.0f, 1.0f)
                               : 1.0f;
        const glm::vec4 colour = base * fade;
        // Each point adds one vertex on each edge; v is 0 and 1 across the band, while u stays at
        // the middle of the texture.
        Add_Vertex(*trail, p + offset, glm::vec2(0.5f, 0.0f), colour);
        Add_Vertex(*trail, p - offset, glm::vec2(0.5f, 1.0f), colour);
        s += lengths[i];
    }
}

// ---- Sword swipes

Sword_Swipe_Processor::Sword_Swipe_Processor(Game_Simulation& simulation)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_SWORD_SWIPE].name, false, SIM_TASK_SLOTS[SIM_TASK_SWORD_SWIPE].stack_size),
      owner(&simulation) {}

// Runs after the render-prepare task. Without a configuration or a frame output, no swipe ages or
// ends that step.
void Sword_Swipe_Processor::Execute() {
    Game_Simulation& simulation = *owner;
    simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
    if (!simulation.configuration || !simulation.output) return;
    const float dt = Step_Time(simulation);
    Component_Pool_Of<Component_Swipe_Animation>& pool = simulation.components.Get<Component_Swipe_Animation>();
    for (uint32_t i = 0; i < pool.Count(); ++i) Update_Swipe(*simulation.configuration, dt, pool.Handle_At(i), pool.Record_At(i));
}

// Advances a swipe's age, colour and animation frame, then draws it as a fan of slices between two
// edges. Each edge's angle, distances and heights run between the two ends of a range as the swipe
// ages.
void Sword_Swipe_Processor::Update_Swipe(const Tweak_DB& configuration, float dt, Entity_Handle entity,
                                         Component_Swipe_Animation& swipe) {
    if (!Keep_Effect(*owner, bad_ids, Is_Valid_Swipe_Animation_Config_Id(swipe.config), entity,
                     "Sword_Swipe_Processor::Update_Swipe", "Swipe_Animation_Config", int32_t(swipe.config)))
        return;
    const Swipe_Animation_Config& s = *configuration.Get_Swipe_Animation_Config(swipe.config);
    Component_Pool_Of<Component_Position>& positions = owner->components.Get<Component_Position>();
    Component_Position* position = positions.Find_Component(entity);
    if (!position) return;
    // A swipe following a live entity copies that entity's whole position, rotation included, so
    // it turns with it. If the target is gone, the swipe stays where it was.
    if (!Entity_Is_None(swipe.follow) && owner->entities->Is_Valid(swipe.follow))
        if (const Component_Position* followed = positions.Find_Component(swipe.follow)) *position = *followed;

    const float time_in = std::max(s.time_in, SWIPE_MIN_PHASE_TIME);
    const float time_hold = std::max(s.time_hold, SWIPE_MIN_PHASE_TIME);
    const float time_out = std::max(s.time_out, SWIPE_MIN_PHASE_TIME);
    swipe.age += dt;
    const float total = time_in + time_hold + time_out;
    // Past its three phases the swipe is posted for destruction but is still drawn this step.
    if (swipe.age >= total) owner->spawn_queue->Post_Destroy(entity);

    // The colour ramps from zero to color_in_target, blends to color_hold_target through the hold,
    // then blends to color_out_target. With time_in 0.2, an age of 0.1 gives half of
    // color_in_target. The min keeps the last blend at the out colour when age overshoots total.
    glm::vec4 colour;
    if (swipe.age < time_in)
        colour = s.color_in_target * (swipe.age / time_in);
    else if (swipe.age < time_in + time_hold)
        colour = glm::mix(s.color_in_target, s.color_hold_target, (swipe.age - time_in) / time_hold);
    else
        colour = glm::mix(s.color_hold_target, s.color_out_target,
                          std::min(1.0f, (swipe.age - time_in - time_hold) / time_out));

    int32_t sprite = int32_t(s.sprite_id);
    // Without a single sprite, the swipe plays the frames of the sprite list. A list with no
    // frames is reported through bad_ids, and nothing is drawn.
    if (s.sprite_id == Sprite_Assets::id_NONE) {
        const Sprite_Animation* animation = owner->sprites ? owner->sprites->Get_Animation(s.sprite_id_list) : nullptr;
        if (!animation || animation->count <= 0) {
            if (bad_ids.Report())
                Log_Message("Sword_Swipe_Processor::Update_Swipe: sprite animation %d has no frames; the swipe is not drawn",
                            int(s.sprite_id_list));
            return;
        }
        swipe.frame_timer += dt;
        // The timer restarts at zero instead of keeping the overshoot, so the frame advances at
        // most once per step.
        if (swipe.frame_timer >= FRAME_TIME) {
            swipe.frame_timer = 0.0f;
            ++swipe.frame;
        }
        // Wraps the frame into the list: frame 5 of a 4-frame list shows frame 1.
        swipe.frame %= uint32_t(animation->count);
        sprite = animation->first + int32_t(swipe.frame);
    }
    Trail_Instance* trail = owner->output->Append_Trail();
    if (!trail) return;
    trail->sprite_id = int16_t(sprite);

    // When edge_lerp_full_time is set, the edges move through their ranges over the whole life.
    // Otherwise they move only during the fade-in and then hold their end values.
    const float edge_time = s.edge_lerp_full_time ? total : time_in;
    const float t = std::min(1.0f, swipe.age / edge_time);
    auto at = [t](glm::vec2 range) { return range.x + (range.y - range.x) * t; };
    const Swipe_Animation_Config::Edge_Params& a = s.edge_a;
    const Swipe_Animation_Config::Edge_Params& b = s.edge_b;
    // A mirrored swipe turns its edge angles the other way around the entity's rotation.
    const float k = swipe.mirror ? -1.0f : 1.0f;
    float a0 = at(a.angle_offset) * k + position->rotation;
    float a1 = at(b.angle_offset) * k + position->rotation;
    float u0 = 0.0f, u1 = 1.0f;
    // Stretching the arc by π on each side adds a full turn, so the band closes into a ring; u
    // then runs from 0.01 to 0.99 instead of 0 to 1.
    if (s.force_connected_circle) {
        a0 -= PI;
        a1 += PI;
        u0 = 0.01f;
        u1 = 0.99f;
    }
    // 2 to 32 slices: two vertices each, and a record holds 64.
    const int32_t slices = std::clamp(s.slice_count, 2, int32_t(TRAIL_POINT_CAPACITY / 2));
    // q steps evenly from 0 to 1, so with 5 slices it takes 0, 0.25, 0.5, 0.75 and 1, both along
    // the angle and along u.
    for (int32_t i = 0; i < slices; ++i) {
        const float q = float(i) / float(slices - 1);
        const float angle = a0 + (a1 - a0) * q;
        const float u = u0 + (u1 - u0) * q;
        // Radii and heights blend from edge a to edge b by u, so the band's shape changes around
        // the arc. Each slice adds an inner vertex (v 1) and an outer one (v 0).
        const float inner = glm::mix(at(a.distance_inner), at(b.distance_inner), u);
        const float outer = glm::mix(at(a.distance_outer), at(b.distance_outer), u);
        const float inner_height = glm::mix(at(a.height_inner), at(b.height_inner), u);
        const float outer_height = glm::mix(at(a.height_outer), at(b.height_outer), u);
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        Add_Vertex(*trail, position->position + glm::vec3(direction * inner, inner_height), glm::vec2(u, 1.0f), colour);
        Add_Vertex(*trail, position->position + glm::vec3(direction * outer, outer_height), glm::vec2(u, 0.0f), colour);
    }
}

// ---- Tiny trails

Tiny_Trail_Processor::Tiny_Trail_Processor(Game_Simulation& simulation)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_TINY_TRAIL].name, false, SIM_TASK_SLOTS[SIM_TASK_TINY_TRAIL].stack_size),
      owner(&simulation) {}

// Needs no configuration; only the frame output is used.
void Tiny_Trail_Processor::Execute() {
    Game_Simulation& simulation = *owner;
    simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
    Collect_Points(Step_Time(simulation));
}

// A full tiny_trail_points list (Push gives null) drops the point, but it is still marked as
// consumed below.
void Tiny_Trail_Processor::Collect_Points(float dt) {
    Game_Simulation& simulation = *owner;
    Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    output->step_dt = dt;
    auto append = [output](int32_t config, Entity_Handle entity, const glm::vec3& point) {
        if (Tiny_Trail_Point* record = output->tiny_trail_points.Push()) *record = Tiny_Trail_Point{config, entity, point};
    };
    Component_Pool_Of<Component_Tiny_Trail>& singles = simulation.components.Get<Component_Tiny_Trail>();
    for (uint32_t i = 0; i < singles.Count(); ++i) {
        Component_Tiny_Trail& trail = singles.Record_At(i);
        // previous.x equal to FLT_MAX marks a single trail with no pending point. After the point
        // is handed over the mark is set again, so the same point is never sent twice.
        if (trail.previous.x == FLT_MAX) continue;
        append(trail.config, singles.Handle_At(i), trail.previous);
        trail.previous.x = FLT_MAX;
    }
    Component_Pool_Of<Component_Beam_Trail>& multis = simulation.components.Get<Component_Beam_Trail>();
    for (uint32_t i = 0; i < multis.Count(); ++i) {
        Component_Beam_Trail& trail = multis.Record_At(i);
        // Reads at most the buffer's capacity even if count says more. The count is then cleared,
        // so each point is sent once.
        const uint32_t count = std::min(trail.points.count, trail.points.Capacity());
        for (uint32_t k = 0; k < count; ++k) append(trail.config, multis.Handle_At(i), trail.points.items[k]);
        trail.points.count = 0;
    }
}

// ---- Light columns

Light_Column_Processor::Light_Column_Processor(Game_Simulation& simulation)
    : Game_Task(SIM_TASK_SLOTS[SIM_TASK_LIGHT_COLUMN].name, false, SIM_TASK_SLOTS[SIM_TASK_LIGHT_COLUMN].stack_size),
      owner(&simulation) {}

// After the pool, the debug flag spawns one hero_healed column at the hero and clears itself, so
// it fires once per setting.
void Light_Column_Processor::Execute() {
    Game_Simulation& simulation = *owner;
    simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
    if (!simulation.configuration || !simulation.output) return;
    const float dt = Step_Time(simulation);
    Component_Pool_Of<Component_Light_Column>& pool = simulation.components.Get<Component_Light_Column>();
    for (uint32_t i = 0; i < pool.Count(); ++i)
        Update(*simulation.configuration, simulation.output->camera_view, dt, pool.Handle_At(i), pool.Record_At(i));
    if (light_column__debug__spawn) {
        light_column__debug__spawn = false;
        Spawn_Light_Column(simulation, Level_Manager::Get_Hero_Position(simulation), Light_Column_Config_Id::hero_healed);
    }
}

// Draws each of a column entity's beams as an upright strip of four rings. The beam's width,
// alpha, tilt, spacing and height are all read from curves at the entity's normalised age.
void Light_Column_Processor::Update(const Tweak_DB& configuration, const Camera_View& view, float dt,
                                    Entity_Handle entity, Component_Light_Column& column) {
    const Light_Column_Config_Id id = Light_Column_Config_Id(column.config);
    if (!Keep_Effect(*owner, bad_ids, Is_Valid_Light_Column_Config_Id(id), entity, "Light_Column_Processor::Update",
                     "Light_Column_Config", column.config))
        return;
    const Light_Column_Config& c = *configuration.Get_Light_Column_Config(id);
    const Component_Position* position = owner->components.Get<Component_Position>().Find_Component(entity);
    const glm::vec3 p = position ? position->position : glm::vec3(0.0f);
    // A column without a time has already run its course.
    const float t = c.time > 0.0f ? std::clamp(column.age / c.time, 0.0f, 1.0f) : 1.0f;
    // All five values are curves sampled at the same normalised age t.
    const float w = c.width.Evaluate(t), a = c.alpha.Evaluate(t), g = c.angle_spacing.Evaluate(t);
    // Height is kept at least 0.01 because u divides by it.
    const float s = c.pos_spacing.Evaluate(t), height = std::max(0.01f, c.height.Evaluate(t));
    // At most 32 beams are drawn; a count of 0 or less draws none.
    const int32_t n = std::min(c.column_count, 32);
    const glm::vec4 lit(c.color * a, 0.0f), dark(0.0f);
    for (int32_t i = 0; i < n; ++i) {
        // Beams are centred on the entity along the sideways line. Three beams with spacing 0.5
        // sit at −0.5, 0 and 0.5.
        const glm::vec3 base = p + SCREEN_SIDEWAYS * (float(i) * s - float(n - 1) * s * 0.5f);
        // Tilts are centred the same way, so three beams lean by −g, 0 and +g.
        const float theta = float(i) * g - float(n - 1) * g * 0.5f;
        // A unit vector tilted from vertical by theta along the sideways line.
        const glm::vec3 up(std::sin(theta) * INV_SQRT_2, -std::sin(theta) * INV_SQRT_2, std::cos(theta));
        const glm::vec3 across = glm::cross(up, view.view_direction);
        const float across2 = glm::dot(across, across);
        // A column seen end-on has no side to widen towards.
        if (!(across2 > 0.0f)) continue;
        Trail_Instance* trail = owner->output->Append_Trail();
        if (!trail) {
            // When trail records run out, this is reported and the entity's remaining beams are
            // skipped, but the age below still advances.
            if (bad_ids.Report()) Log_Message("Light_Column_Processor::Update: Could not allocate Simulator_Frame_Output::Trail");
            break;
        }
        trail->sprite_id = int16_t(c.sprite_id);
        const glm::vec3 side = across / std::sqrt(across2) * (w * 0.5f);
        // The four rings are dark at the foot and the top and lit between the fade fractions.
        // Height 2 with fractions 0.2 and 0.8 puts them at 0, 0.4, 1.6 and 2.
        const float heights[4] = {0.0f, c.fade_x_bottom * height, c.fade_x_top * height, height};
        const glm::vec4 colours[4] = {dark, lit, lit, dark};
        for (int32_t level = 0; level < 4; ++level) {
            const glm::vec3 centre = base + up * heights[level];
            const float u = heights[level] / height;
            Add_Vertex(*trail, centre - side, glm::vec2(u, 0.0f), colours[level]);
            Add_Vertex(*trail, centre + side, glm::vec2(u, 1.0f), colours[level]);
        }
    }
    // Age advances after drawing, so the first step draws at t = 0. With time 0 or less, the
    // column is posted for destruction on its first step unless never_die is set.
    column.age += dt;
    if (column.age >= c.time && !c.never_die) owner->spawn_queue->Post_Destroy(entity);
}

// Each factory binds its task to the simulation by pointer, so the simulation must outlive the
// task.
std::shared_ptr<Game_Task> Create_Ribbon_Processor(Game_Simulation& simulation) {
    return std::make_shared<Ribbon_Processor>(simulation);
}
std::shared_ptr<Game_Task> Create_Sword_Swipe_Processor(Game_Simulation& simulation) {
    return std::make_shared<Sword_Swipe_Processor>(simulation);
}
std::shared_ptr<Game_Task> Create_Tiny_Trail_Processor(Game_Simulation& simulation) {
    return std::make_shared<Tiny_Trail_Processor>(simulation);
}
std::shared_ptr<Game_Task> Create_Light_Column_Processor(Game_Simulation& simulation) {
    return std::make_shared<Light_Column_Processor>(simulation);
}
