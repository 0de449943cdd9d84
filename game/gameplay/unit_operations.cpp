/*
 * Shared helpers for unit behaviours: clamped remapping and angle wrapping, liveness checks
 * against the entity table and the health record, a steering velocity built on the flow-field
 * direction from Path_Finding::Steer, a cell walk for line of sight over the level's blocked mask,
 * small record writes for dying or hittable units, the group-target lookup that formation
 * following and chasing use, and builders that fill a Spawn_Request and post it to the
 * simulation's spawn queue. The functions keep no state of their own. Where they look records up
 * by handle, a missing record makes them return early or skip that write.
 */
#include "game/gameplay/unit_operations.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/path_finding.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

#include <cmath>

namespace {
// The float nearest 2π. Wrap_To_Two_Pi and the follower ring angles both use it, so they share one
// rounding.
constexpr float TWO_PI = 6.2831855f;
constexpr float FAR_AWAY = 3.4028235e38f;
}  // namespace

float Remap_Clamped(float x, float from_a, float from_b, float to_a, float to_b) {
    const float span = from_b - from_a;
    // When from_a equals from_b the span is zero, so nothing is divided and the result jumps from
    // to_a to to_b once x reaches from_b.
    float t = span != 0.0f ? (x - from_a) / span : (x >= from_b ? 1.0f : 0.0f);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return to_a + (to_b - to_a) * t;
}

float Wrap_To_Two_Pi(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    // Floor division keeps negative angles in range: -1 becomes -1 - (-1)·2π, about 5.283.
    const float wrapped = angle - std::floor(angle / TWO_PI) * TWO_PI;
    // A tiny negative angle can round to exactly 2π here, so that case is mapped to 0 to keep the
    // result below 2π.
    return wrapped >= TWO_PI ? 0.0f : wrapped;
}

void Trigger_Animation_Action(Component_Animation_State_Machine& machine, uint8_t action, bool hold) {
    machine.action = int8_t(action);
    // The variant is reset to -1 on every trigger.
    machine.variant = -1;
    // The hold bit is written either way, so a hold left by an earlier action does not carry over.
    if (hold)
        machine.flags |= Anim_Flag_Hold_Action;
    else
        machine.flags &= ~uint32_t(Anim_Flag_Hold_Action);
    // These bits are OR-ed in, so other state bits such as Moving or Dead stay as they were.
    machine.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
}

glm::vec2 Normalize_Or_Default(glm::vec2 vector, glm::vec2 fallback) {
    const float length_squared = vector.x * vector.x + vector.y * vector.y;
    // The test is on the squared length, so 0.001 means a length under about 0.032. For example,
    // (0.01, 0.02) squares to 0.0005 and gives the fallback, which is returned as passed and not
    // normalized.
    if (length_squared < 0.001f) return fallback;
    return vector / std::sqrt(length_squared);
}

bool Is_Entity_Alive(const Game_Simulation& simulation, Entity_Handle handle) {
    // The checks short-circuit from left to right, so a none handle or a missing entity table
    // never reaches Is_Valid.
    return !Entity_Is_None(handle) && simulation.entities && simulation.entities->Is_Valid(handle);
}

bool Is_Unit_Alive(const Game_Simulation& simulation, Entity_Handle handle) {
    if (!Is_Entity_Alive(simulation, handle)) return false;
    // Unlike the processor's Health_Of, this treats a unit without a health record as not alive.
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(handle);
    return health && health->health > 0.0f;
}

glm::vec2 Steer_With_Catchup(const Game_Simulation& simulation, float dt, float speed, bool catch_up, glm::vec2 from,
                             glm::vec2 target) {
    // Written as !(dt > 0) so that a NaN dt is rejected too, and the final division by dt never
    // sees zero.
    if (!(dt > 0.0f)) return glm::vec2(0.0f, 0.0f);
    const glm::vec2 way = target - from;
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    // A target on top of the unit gives no velocity, and the flow field is not asked for a
    // direction.
    if (distance <= 0.0f) return glm::vec2(0.0f, 0.0f);
    // The direction comes from Path_Finding::Steer, not from `way`; only the distance uses the
    // straight-line gap.
    const glm::vec2 direction = Path_Finding::Steer(simulation, from, target);
    const float factor = catch_up ? Remap_Clamped(distance, units_generic__distance_to_catchup_factor__from_a,
                                                  units_generic__distance_to_catchup_factor__from_b,
                                                  units_generic__distance_to_catchup_factor__to_a,
                                                  units_generic__distance_to_catchup_factor__to_b)
                                  : 1.0f;
    // The step is the distance covered this tick. It is capped at the remaining distance so the
    // velocity never carries the unit past the target within one dt.
    float step = factor * speed * dt;
    if (step > distance) step = distance;
    // Inside 0.2 of the target the speed ramps down linearly. Example: speed 4, dt 0.1 and factor
    // 1 at distance 0.1 give step = min(0.4, 0.1) = 0.1 and slow = 0.5, so the velocity is
    // direction·0.5·0.1/0.1 = direction·0.5. At distance 5 it is direction·4.
    float slow = distance / 0.2f;
    slow = slow > 1.0f ? 1.0f : slow;
    return direction * slow * step / dt;
}

void Apply_Magnetic_Force(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point, float strength) {
    Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    // Both the body and the position are needed; if either is missing, nothing happens.
    if (!body || !position) return;
    const glm::vec2 way = point - glm::vec2(position->position);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    // Within 0.2 of the point nothing is added, which also keeps the division below away from a
    // near-zero distance.
    if (distance <= 0.2f) return;
    // Push builds up over calls, and a negative strength pushes away from the point.
    body->push += way / distance * units_generic__magnetic_weapon_force_speed * strength;
    const float length = std::sqrt(body->push.x * body->push.x + body->push.y * body->push.y);
    const float limit = units_generic__magnetic_weapon_force_speed_max;
    // Rescaling keeps the direction and caps the whole push, including any push that was already
    // there. With a limit of 5 and a length of 8, the push is scaled by 5/8.
    if (length > limit) body->push *= limit / length;
}

namespace {

// Walks grid cells from the cell of `from` to the cell of `to` using the integer Bresenham error
// term. Coordinates are truncated to cells, which equals flooring here because both ends are first
// checked to be non-negative.
bool Sight_Line(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to, bool through_last_cell) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    const auto inside = [&](glm::vec2 p) {
        return p.x >= 0.0f && p.y >= 0.0f && p.x < float(size.x) && p.y < float(size.y);
    };
    if (!inside(from) || !inside(to)) return false;
    const Cell_Mask& blocked = Level_Manager::Get_Blocked_Mask(simulation);
    int32_t x = int32_t(from.x), y = int32_t(from.y);
    const int32_t x1 = int32_t(to.x), y1 = int32_t(to.y);
    const int32_t dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int32_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        // The end cell is checked before the general blocked test, so through_last_cell relaxes
        // only that cell. When both points share a cell, only this check runs.
        if (x == x1 && y == y1) return through_last_cell || !blocked.Test(x, y);
        // Every cell before the last must be free, the start cell included.
        if (blocked.Test(x, y)) return false;
        const int32_t twice = 2 * error;
        // When both branches run in one pass, the walk steps diagonally and tests only the cell it
        // lands on, not the two cells beside that corner.
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace

bool Line_Of_Sight(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to) {
    return Sight_Line(simulation, from, to, false);
}

// Passing true still requires every cell before the last one to be free.
bool Line_Of_Sight_To_Blocker(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to) {
    return Sight_Line(simulation, from, to, true);
}

Entity_Handle Random_Child_Sensor_Contact(const Game_Simulation& simulation, Random_Generator& random,
                                          Entity_Handle entity) {
    if (!Is_Entity_Alive(simulation, entity)) return ENTITY_NONE;
    const Entity_Children& children = simulation.entities->Get_Children(entity);
    const Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    // Children are tried in their stored order, and the first sensor with contacts wins even if a
    // later one has more.
    for (int32_t i = 0; i < children.count; ++i) {
        const Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i]));
        if (!sensor || sensor->detected_count <= 0) continue;
        const Entity_Handle* detected = Sensor_Detected(simulation, *sensor);
        // A sensor that reports contacts but yields no list is skipped, just like an empty one.
        if (!detected) continue;
        // The index is drawn below detected_count, so the pick always falls within the sensor's
        // current contacts.
        return detected[random.Next_Below(uint32_t(sensor->detected_count))];
    }
    return ENTITY_NONE;
}

// The high nibble of kind_and_shape is kept and only the low nibble is replaced. An entity without
// a body is left alone.
void Set_Physics_Kind_12(Game_Simulation& simulation, Entity_Handle entity) {
    if (Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
        body->kind_and_shape = uint8_t((body->kind_and_shape & 0xF0u) | 12u);
}

void Set_Sensor_Type_25(Game_Simulation& simulation, Entity_Handle entity) {
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    // The entity's own sensor is set even when the entity fails the alive check below.
    if (Component_Sensor* sensor = sensors.Find_Component(entity)) sensor->category = 25;
    // Children are read only for an alive entity, and only direct children are changed.
    if (!Is_Entity_Alive(simulation, entity)) return;
    const Entity_Children& children = simulation.entities->Get_Children(entity);
    for (int32_t i = 0; i < children.count; ++i)
        if (Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i])))
            sensor->category = 25;
}

// The same byte goes to both records, so any nonzero value enables the sensor again. A missing
// record is skipped.
void Set_Unit_Hittable(Game_Simulation& simulation, Entity_Handle unit, uint8_t value) {
    if (Component_Status_Byte* flag = simulation.components.Get<Component_Status_Byte>().Find_Component(unit))
        flag->flags = value;
    if (Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(unit))
        sensor->enabled = value;
}

Group_Target_Info Get_Group_Target_Info(const Game_Simulation& simulation, Entity_Handle unit, glm::vec2 unit_position) {
    // Every early return hands back the default info with target ENTITY_NONE, which is how callers
    // tell that there is nothing to chase.
    Group_Target_Info info;
    const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(unit);
    if (!link || link->slot < 0) return info;
    const Unit_Group_Targeting* targeting =
        simulation.components.Get<Unit_Group_Targeting>().Find_Component(link->group);
    // The slot indexes the group's per-slot target list; a slot at or past its count means no
    // target.
    if (!targeting || uint32_t(link->slot) >= targeting->targets.count) return info;
    const Entity_Handle target = targeting->targets[uint32_t(link->slot)];
    if (!Is_Entity_Alive(simulation, target)) return info;
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(target);
    if (!position) return info;
    info.target = target;
    info.position = glm::vec2(position->position);
    info.delta = info.position - unit_position;
    // The squared distance avoids a square root, so callers compare it against squared limits.
    info.distance_squared = info.delta.x * info.delta.x + info.delta.y * info.delta.y;
    return info;
}

void Follow_Formation(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(context.unit);
    // With no link, no slot or a dead group, the output is left as the behaviour set it, which by
    // default is standing still.
    if (!link || link->slot < 0 || !Is_Entity_Alive(simulation, link->group)) return;
    glm::vec2 point;
    if (link->leader)
        point = Get_Move_Target(simulation, link->group);
    else
        point = Clamp_Formation_Point_To_Walkable(simulation, link->group, link->slot);
    // Only the move point and mode are written; the attack target, speed factor and other fields
    // stay untouched.
    context.output->move_point = point;
    context.output->move_mode = MOVE_STEER;
}

void Chase_Group_Target_Or_Follow(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    const Group_Target_Info info = Get_Group_Target_Info(simulation, context.unit, glm::vec2(context.position->position));
    if (!Entity_Is_None(info.target)) {
        bool loose = false;
        const Unit_Group_Member* link = simulation.components.Get<Unit_Group_Member>().Find_Component(context.unit);
        // The loose flag is read only through a group with a valid spawn config id; otherwise the
        // distance rule alone decides.
        if (const Unit_Group* group = link ? simulation.components.Get<Unit_Group>().Find_Component(link->group) : nullptr)
            if (Is_Valid_Group_Spawn_Config_Id(Group_Spawn_Config_Id(group->config)))
                loose = simulation.configuration->Get_Group_Spawn_Config(Group_Spawn_Config_Id(group->config))
                            ->loose_movement;
        // 12.25 is 3.5 squared. A target 3 away (9) is chased, while one 4 away (16) is not,
        // unless the group moves loosely.
        if (loose || info.distance_squared < 12.25f) {
            context.output->move_point = info.position;
            context.output->move_mode = MOVE_STEER;
            return;
        }
    }
    // Reached when there is no target or it is too far; the formation point then decides the move.
    Follow_Formation(context);
}

void Spawn_Missile(Game_Simulation& simulation, Missile_Barrage_Config_Id barrage, Damage_Action_Config_Id action,
                   Entity_Handle source, Owner_Type owner, glm::vec3 start, glm::vec3 direction, glm::vec3 aim) {
    // The warning is spawned first so its handle can ride in the missile's params. The warning is
    // placed at `aim`, while `direction` is stored as the missile's target and `start` as its
    // spawn position.
    const Entity_Handle warning =
        Spawn_Impact_Warning(simulation, aim, Impact_Warning_Effect_Config_Id(2), 0.0f, action);
    Spawn_Request request;
    request.type = Entity_Type::et_missile;
    request.position = start;
    Missile_Params params;
    params.config = barrage;
    params.shooter = source;
    params.owner = owner;
    params.action = action;
    params.target = direction;
    params.warning = warning;
    request.Set_Missile_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

Entity_Handle Spawn_Group_Spawn(Game_Simulation& simulation, Group_Spawn_Config_Id group, glm::vec2 position,
                                float angle, bool keep_on_walkable, bool spawn_fade) {
    Spawn_Request request;
    request.type = Entity_Type::et_group_spawn;
    request.Place_On_Ground(simulation, position);
    Group_Spawn_Params params;
    params.group = group;
    params.facing_angle = angle;
    // spawn_fade travels as ai_flag and keep_on_walkable as fit_to_walkable. The owner is always
    // enemy, whoever the caller is.
    params.ai_flag = spawn_fade ? 1 : 0;
    params.fit_to_walkable = keep_on_walkable ? 1 : 0;
    params.owner = Owner_Type::enemy;
    request.Set_Group_Spawn_Params(params);
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

Entity_Handle Spawn_Meteorite(Game_Simulation& simulation, glm::vec2 position, Group_Spawn_Config_Id group,
                              float delay) {
    Spawn_Request request;
    request.type = Entity_Type::et_meteorite;
    request.Place_On_Ground(simulation, position);
    request.Set_Meteorite_Params({group, -1, delay});
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

Entity_Handle Spawn_Tracked_Group_Spawn(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle tracker,
                                        glm::vec2 position, float angle, bool keep_on_walkable, bool spawn_fade) {
    // The group is spawned before the tracker is checked, so a dead tracker still leaves the group
    // in the world, only untracked.
    const Entity_Handle spawned = Spawn_Group_Spawn(simulation, group, position, angle, keep_on_walkable, spawn_fade);
    if (!Is_Entity_Alive(simulation, tracker)) {
        Log_Message("Spawned group, but tracker managed to kill itself too fast so it'll stupidly idle there forever now "
                    "or something.");
        return spawned;
    }
    Component_Pool_Of<Component_Entity_List>& lists = simulation.components.Get<Component_Entity_List>();
    Component_Entity_List* list = lists.Find_Component(tracker);
    // A tracker without its own list falls back to the list that its link record points at.
    if (!list)
        if (const Component_Entity_List_Link* link =
                simulation.components.Get<Component_Entity_List_Link>().Find_Component(tracker))
            list = lists.Find_Component(link->list);
    if (!list) return spawned;
    // A none handle from the spawn queue is never pushed into the list.
    if (Entity_Is_None(spawned)) return spawned;
    // Push returns false when the list cannot take the handle; the group stays spawned either way.
    if (!list->entities.Push(spawned)) Log_Message("WARNING: Spawned group, but didn't fit into tracking!");
    return spawned;
}

void Spawn_Hero_Follower(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle owner, glm::vec2 point,
                         float angle) {
    Spawn_Request request;
    request.type = Entity_Type::et_hero_follower_unit;
    request.Place_On_Ground(simulation, point);
    Hero_Follower_Unit_Params params;
    params.unit = owner;
    params.group = group;
    params.facing_angle = angle;
    request.Set_Hero_Follower_Unit_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

void Spawn_Hero_Followers(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle owner, int32_t count,
                          glm::vec2 centre, int32_t mode) {
    // A count of zero or less spawns nothing and draws no random numbers.
    if (count <= 0) return;
    Random_Generator& random = *simulation.random;
    // Mode 1 spawns a single follower at the centre and returns, whatever the count is.
    if (mode == 1) {
        Spawn_Hero_Follower(simulation, group, owner, centre, 0.0f);
        return;
    }
    // Mode 0 draws one random start angle. Any mode other than 0 or 1 draws a fresh angle for each
    // follower instead.
    const float start = mode == 0 ? random.Range(0.0f, TWO_PI) : 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        // The ring spaces followers evenly: a count of 4 from start s gives s, s + π/2, s + π and
        // s + 3π/2.
        const float angle = mode == 0 ? start + float(i) * TWO_PI / float(count) : random.Range(0.0f, TWO_PI);
        const glm::vec2 point =
            Spawn_Point_Around(simulation, centre, glm::vec2(std::cos(angle), std::sin(angle)), 1.0f);
        Spawn_Hero_Follower(simulation, group, owner, point, 0.0f);
    }
}

void Spawn_Hero_Follower_At_Entity(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle entity) {
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    // An entity without a position spawns nothing. The entity itself becomes the follower's owner.
    if (!position) return;
    // The follower is placed 0.1 off the entity's position on both axes, not on the position
    // itself.
    Spawn_Hero_Follower(simulation, group, entity, glm::vec2(position->position) + glm::vec2(0.1f, 0.1f), 0.0f);
}
