// Units that vanish and reappear: the ninja teleports beside its victim and
// dashes through it, the witch shoots barrages and teleports away when hurt or
// crowded, the escaper runs from the hero and leaves the level unless caught.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

#include <cmath>

namespace {

// A full circle in radians; random teleport directions are drawn from 0 up to this.
constexpr float TWO_PI = 6.2831855f;
// Written into a teleport point when it is cleared. point_chosen, not this value, is what the code
// checks.
const glm::vec2 NO_POINT(-1.0f, -1.0f);

void Sound_At(Game_Simulation& simulation, Assets::Asset_Id sound, glm::vec3 at) {
    Queue_Positional_Sound(simulation, int32_t(sound), at, 1.0f);
}

// Shared by the ninja's departure and arrival so both show the same swipe, light column and sound.
void Ninja_Teleport_Effects(Game_Simulation& simulation, glm::vec3 at) {
    Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::ninja_teleport, 0.0f, 0, ENTITY_NONE);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::ninja_teleport);
    Sound_At(simulation, Assets::Asset_Id::audio_teleport_generic_1_sfx, at);
}

// The target may be ENTITY_NONE when the ninja vanishes from a sensed enemy, in which case the
// teleport point is chosen at random around the ninja itself.
void Ninja_Start_Vanishing(Unit_AI_Context& context, Component_Unit_AI_Ninja& record, Entity_Handle target) {
    record.target = target;
    Play_Action(context, 3, true);
    Ninja_Teleport_Effects(*context.simulation, context.position->position);
    Set_Kind_State(record, 1);
}

// Draws a random direction. Around a live target the candidate sits teleport_into_target_distance
// away, clamped to the level; otherwise it lies teleport_random_get_away_distance from the ninja.
// On rejection point_chosen stays 0 and state 1 tries again next tick. For example, with distance
// 4 and too-close 2, clamping at a level edge might leave a gap of 1.5, which is rejected.
void Ninja_Choose_Point(Unit_AI_Context& context, Component_Unit_AI_Ninja& record) {
    Game_Simulation& simulation = *context.simulation;
    const float angle = context.random->Range(0.0f, TWO_PI);
    const glm::vec2 way(std::cos(angle), std::sin(angle));
    glm::vec3 target_at;
    glm::vec2 candidate;
    if (Is_Unit_Alive(simulation, record.target) && Entity_Point(simulation, record.target, &target_at)) {
        candidate = Clamp_To_Level(simulation, glm::vec2(target_at) + way * units__ninja__teleport_into_target_distance);
        const glm::vec2 gap = candidate - glm::vec2(target_at);
        const float too_close = units__ninja__teleport_into_target_too_close_distance;
        if (gap.x * gap.x + gap.y * gap.y < too_close * too_close) return;
    } else {
        // This branch is not clamped to the level; only the walkable check below filters it.
        candidate = Unit_Point(context) + way * units__ninja__teleport_random_get_away_distance;
    }
    if (!Is_Walkable_Point(simulation, candidate)) return;
    record.teleport_point = candidate;
    record.point_chosen = 1;
}

}  // namespace

// Runs the ninja through six states: 0 stalks, 1 vanishes and relocates, 2 aims at the target, 3
// winds up, 4 dashes with a damage area and ribbon, and 5 recovers.
void Ninja_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Ninja>(simulation, context.unit);
    if (!record) return;
    const glm::vec3 at = context.position->position;
    switch (record->state) {
        case 0: {
            const Group_Target_Info target = Group_Target(context);
            const float reach = units__ninja__teleport_activate_distance;
            if (!Entity_Is_None(target.target) && target.distance_squared < reach * reach) {
                // Until the stalk time has passed, a close target makes the ninja back off 3 units
                // instead of teleporting.
                if (record->timer < units__ninja__stalk__minimum_time) {
                    const glm::vec2 away = Normalize_Or_Default(-target.delta, glm::vec2(1.0f, 0.0f));
                    Steer_To(context, Clamp_To_Level(simulation, glm::vec2(at) + away * 3.0f));
                } else {
                    Ninja_Start_Vanishing(context, *record, target.target);
                }
                break;
            }
            // A sensed enemy starts a teleport with no target, and Follow_Formation still runs on
            // the same tick.
            if (!Entity_Is_None(Sense_Enemy(context))) Ninja_Start_Vanishing(context, *record, ENTITY_NONE);
            Follow_Formation(context);
            break;
        }
        case 1: {
            if (!record->point_chosen) Ninja_Choose_Point(context, *record);
            // The ninja hides once the vanish action ends, but stays hidden until the teleport-out
            // time is reached.
            if (!Held_Action_At_End(context, record->timer, KIND_NINJA)) break;
            Hide_Unit(context);
            if (record->timer < units__ninja__teleport_out__state_time) break;
            // If no point was ever accepted, the ninja reappears where it vanished.
            if (!record->point_chosen) record->teleport_point = glm::vec2(at);
            Jump_Unit_To(context, record->teleport_point);
            Play_Action(context, 4, false);
            Show_Unit(context);
            // Reads the position after the jump, so the arrival effects appear at the new spot.
            Ninja_Teleport_Effects(simulation, context.position->position);
            Set_Kind_State(*record, 2);
            break;
        }
        case 2: {
            if (!Action_Left(context, record->timer, KIND_NINJA)) break;
            glm::vec3 target_at;
            // If the target has died or has no point, the ninja returns to state 0 without
            // dashing. Either way the teleport data is cleared below.
            if (Is_Unit_Alive(simulation, record->target) && Entity_Point(simulation, record->target, &target_at)) {
                const glm::vec2 direction = Normalize_Or_Default(glm::vec2(target_at) - glm::vec2(at), glm::vec2(1.0f, 0.0f));
                Face_Forced(context, direction);
                record->dash_direction = direction;
                Spawn_Direction_Warning_Row(simulation, Direction_Warning_Effect_Config_Id::basic_boost_attack, at,
                                            direction);
                Sound_At(simulation, Assets::Asset_Id::audio_warning_generic_1_sfx, at);
                Play_Action(context, 5, true, 1);
                Set_Kind_State(*record, 3);
            } else {
                Set_Kind_State(*record, 0);
            }
            record->target = ENTITY_NONE;
            record->teleport_point = NO_POINT;
            record->point_chosen = 0;
            break;
        }
        case 3:
            // The dash needs both the held wind-up action to end and the prepare wait to pass.
            if (!Held_Action_At_End(context, record->timer, KIND_NINJA) ||
                record->timer < units__ninja__boost__prepare_wait_time)
                break;
            // The damage area is attached to the ninja, and the ribbon is only queued here. Both
            // handles are kept so state 4 can feed and end them.
            record->dash_area =
                Spawn_Attached_Damage_Area(simulation, Damage_Action_Config_Id::ninja_boost, context.unit, at);
            {
                Spawn_Request request;
                request.type = Entity_Type::et_ribbon;
                request.Set_Ribbon_Params({Ribbon_Config_Id::ninja_boost});
                record->dash_ribbon = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
            }
            Sound_At(simulation, Assets::Asset_Id::audio_boost_generic_1_sfx, at);
            Raise_Trigger(context, Anim_Flag_Cancel_Action);
            Set_Kind_State(*record, 4);
            break;
        case 4: {
            // In velocity mode, move_point carries the dash velocity: the dash direction times the
            // run speed.
            context.output->move_mode = MOVE_VELOCITY;
            context.output->move_point = record->dash_direction * units__ninja__boost__run_speed;
            Move_Onto_Unit(context, record->dash_area);
            // The ribbon is built at the next flush: until then, and after a
            // full queue refused it, there is nothing to add to.
            if (Is_Entity_Alive(simulation, record->dash_ribbon))
                if (Component_Ribbon* ribbon = Find_Record<Component_Ribbon>(simulation, record->dash_ribbon)) {
                    // The ribbon points form a ring indexed by masking with RIBBON_RING_SIZE - 1,
                    // which wraps correctly only for a power-of-two size. With size 8 and head 7,
                    // the point goes into slot 7 and head wraps to 0. If tail was 0, it moves to 1
                    // and the oldest point is dropped, so head equals tail only when the ring is
                    // empty.
                    ribbon->points[ribbon->head & (RIBBON_RING_SIZE - 1)] = at + units__ninja__boost__ribbon_offset;
                    ribbon->head = (ribbon->head + 1) & (RIBBON_RING_SIZE - 1);
                    if (ribbon->head == ribbon->tail) ribbon->tail = (ribbon->tail + 1) & (RIBBON_RING_SIZE - 1);
                }
            Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::ninja_boost_running);
            if (record->timer < units__ninja__boost__run_time) break;
            // At the end of the run time the damage area is destroyed and the recovery action
            // starts.
            Destroy_If_Alive(simulation, record->dash_area);
            record->dash_area = ENTITY_NONE;
            Play_Action(context, 6, false);
            if (Is_Entity_Alive(simulation, record->dash_ribbon))
                if (Component_Ribbon* ribbon = Find_Record<Component_Ribbon>(simulation, record->dash_ribbon))
                    if (ribbon->fade < 0.0f) ribbon->fade = 0.0f;
            record->dash_ribbon = ENTITY_NONE;
            Set_Kind_State(*record, 5);
            break;
        }
        case 5:
            // Recovery needs the action to run out and the ending time to pass before stalking
            // resumes.
            if (Action_Left(context, record->timer, KIND_NINJA) && record->timer >= units__ninja__boost__ending_time)
                Set_Kind_State(*record, 0);
            break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

namespace {

// Clears the shot count and stores the current health ratio as the baseline that state 0 measures
// health loss against.
void Witch_Start_Teleport(Unit_AI_Context& context, Component_Unit_AI_Witch& record) {
    record.shots = 0;
    record.teleport_health_ratio = Health_Ratio(*context.simulation, context.unit, *context.state);
    Set_Kind_State(record, 2);
}

}  // namespace

// Runs the witch through six states: 0 decides to shoot or teleport, 1 waits for the weapon, 2
// delays, 3 plays the vanish action, 4 stays hidden and picks a point, and 5 plays the arrival.
void Witch_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Witch>(simulation, context.unit);
    if (!record) return;
    const glm::vec3 at = context.position->position;
    switch (record->state) {
        case 0: {
            const float ratio = Health_Ratio(simulation, context.unit, *context.state);
            // The baseline changes only when a teleport starts. With a baseline of 0.9, a trigger
            // of 0.25 and a current ratio of 0.6, the drop of 0.3 starts a teleport.
            if (record->teleport_health_ratio - ratio >= units__witch__teleport_trigger_on_normalized_health_drain) {
                Witch_Start_Teleport(context, *record);
                break;
            }
            const Group_Target_Info target = Group_Target(context);
            // With no group target the witch does nothing this tick, and unlike the other kinds it
            // does not follow a formation.
            if (Entity_Is_None(target.target)) break;
            const float range = units__witch__shoot_distance, instant = units__witch__teleport_instant_distance;
            const bool in_range = target.distance_squared <= range * range;
            // The first shot after a teleport fires whenever the target is in range. Later shots
            // also need no sensed enemy and the target at least the instant distance away.
            // Everything else, including a target out of range, teleports. With range 10 and
            // instant distance 3: a first shot at 2 fires, a second at 2 teleports, and a target
            // at 12 teleports.
            const bool fire = in_range && (record->shots == 0 || (Entity_Is_None(Sense_Enemy(context)) &&
                                                                  target.distance_squared >= instant * instant));
            if (fire) {
                context.output->attack_target = target.target;
                ++record->shots;
                Set_Kind_State(*record, 1);
            } else {
                Witch_Start_Teleport(context, *record);
            }
            break;
        }
        case 1:
            if (Weapon_Idle(context)) Set_Kind_State(*record, 0);
            break;
        case 2:
            if (record->timer >= units__witch__teleport_out_delay) {
                Play_Action(context, 3, true);
                Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::witch_teleport);
                Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::witch_teleport_out);
                Sound_At(simulation, Assets::Asset_Id::audio_teleport_generic_1_sfx, at);
                Set_Kind_State(*record, 3);
            }
            break;
        case 3:
            if (Held_Action_At_End(context, record->timer, KIND_WITCH)) {
                Hide_Unit(context);
                Set_Kind_State(*record, 4);
            }
            break;
        case 4: {
            context.output->collider_nibble = 12;
            // No point is picked until the minimum invisible time has passed.
            if (record->timer < units__witch__min_teleport_invisible_time) break;
            if (!record->point_chosen) {
                const Group_Target_Info target = Group_Target(context);
                glm::vec3 anchor;
                // Without a live target with a position, the point is chosen around the hero.
                if (!(Is_Unit_Alive(simulation, target.target) && Entity_Point(simulation, target.target, &anchor)))
                    anchor = Level_Manager::Get_Hero_Position(simulation);
                const float angle = context.random->Range(0.0f, TWO_PI);
                const glm::vec2 span = units__witch__teleport_target_avoid_distance_range;
                // The angle and distance are random, so candidates fall in a ring around the
                // anchor between span.x and span.y.
                const float distance = context.random->Range(span.x, span.y);
                const glm::vec2 candidate = glm::vec2(anchor) + glm::vec2(std::cos(angle), std::sin(angle)) * distance;
                if (Is_Walkable_Point(simulation, candidate)) {
                    record->teleport_point = candidate;
                    record->point_chosen = 1;
                } else if (record->timer >= units__witch__max_teleport_invisible_time) {
                    record->teleport_point = glm::vec2(at);
                    record->point_chosen = 1;
                }
            }
            if (!record->point_chosen) break;
            Jump_Unit_To(context, record->teleport_point);
            // Cleared right after use so the next teleport chooses afresh.
            record->teleport_point = NO_POINT;
            record->point_chosen = 0;
            Play_Action(context, 4, false);
            Show_Unit(context);
            const glm::vec3 there = context.position->position;
            Spawn_Particle_Emitter(simulation, there, Particle_Emission_Config_Id::witch_teleport);
            Spawn_Light_Effect(simulation, there, Light_Effect_Config_Id::witch_teleport_in);
            Spawn_Light_Column(simulation, there, Light_Column_Config_Id::witch_teleport_in);
            Sound_At(simulation, Assets::Asset_Id::audio_teleport_generic_1_sfx, there);
            Set_Kind_State(*record, 5);
            break;
        }
        case 5:
            // Decisions resume only once the arrival action has run out and the arrival time has
            // passed.
            if (Action_Left(context, record->timer, KIND_WITCH) && record->timer > units__witch__teleport_in_state_time)
                Set_Kind_State(*record, 0);
            break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

namespace {

// Picks a point 20 units straight away from the hero, clamped to the level. If the escaper stands
// on the hero, it flees along +x.
void Escaper_Choose_Flee_Point(Unit_AI_Context& context, Component_Unit_AI_Escaper& record) {
    const glm::vec2 hero(Level_Manager::Get_Hero_Position(*context.simulation));
    const glm::vec2 away = Normalize_Or_Default(Unit_Point(context) - hero, glm::vec2(1.0f, 0.0f));
    record.flee_point = Clamp_To_Level(*context.simulation, Unit_Point(context) + away * 20.0f);
}

}  // namespace

// Runs the escaper through four states: 0 sleeps until its detector senses something, 1 wakes, 2
// flees toward a point for escape_time, and 3 leaves the level.
void Escaper_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Escaper>(simulation, context.unit);
    if (!record) return;
    const glm::vec3 at = context.position->position;
    switch (record->state) {
        case 0: {
            // Without a live detector holding a sensor, the escaper stays asleep.
            Component_Sensor* trigger = Is_Entity_Alive(simulation, record->detector)
                                            ? Find_Record<Component_Sensor>(simulation, record->detector)
                                            : nullptr;
            if (!trigger) break;
            // Written on every tick, so the sensor's size always matches the trigger distance.
            trigger->size = units__escaper__escape_trigger_distance;
            if (trigger->detected_count <= 0) break;
            Play_Action(context, 0, true, 1);
            Sound_At(simulation, Assets::Asset_Id::audio_escaper_wake_up_sfx, at);
            Escaper_Choose_Flee_Point(context, *record);
            Set_Kind_State(*record, 1);
            break;
        }
        case 1:
            if (Held_Action_At_End(context, record->timer, KIND_ESCAPER)) {
                Clear_Hold(context);
                Set_Kind_State(*record, 2);
            }
            break;
        case 2: {
            // An unwalkable flee point is nudged by (k - 3, j - 3) and clamped, and this is
            // retried on each tick. For example, k = 0 and j = 6 shift it by (-3, 3).
            if (!Is_Walkable_Point(simulation, record->flee_point)) {
                const int32_t k = int32_t(context.random->Next_Below(7)), j = int32_t(context.random->Next_Below(7));
                record->flee_point = Clamp_To_Level(simulation, record->flee_point + glm::vec2(float(k - 3), float(j - 3)));
            }
            const glm::vec2 left = record->flee_point - glm::vec2(at);
            // Coming within 1 unit of the flee point picks a new one away from the hero, so the
            // escaper keeps running until its time is up.
            if (left.x * left.x + left.y * left.y < 1.0f) Escaper_Choose_Flee_Point(context, *record);
            Steer_To(context, record->flee_point);
            if (record->timer >= units__escaper__escape_time) {
                Play_Action(context, 3, true);
                Spawn_Light_Column(simulation, at, Light_Column_Config_Id::escaper_teleport_away);
                Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::escaper_escaped);
                Sound_At(simulation, Assets::Asset_Id::audio_escaper_escaped_sfx, at);
                Set_Kind_State(*record, 3);
            }
            break;
        }
        case 3: {
            // Every tick of leaving raises the resistance countdown to at least 100 and applies
            // Make_Incapable_Of_Stun with -100, so the departure is not cut short by damage
            // handling or stun.
            if (Component_Damage_Resistance* resistance = Find_Record<Component_Damage_Resistance>(simulation, context.unit))
                resistance->countdown = std::fmax(resistance->countdown, 100.0f);
            Make_Incapable_Of_Stun(context, -100.0f);
            // Once the departure action ends, the sprite is hidden and health is set to zero. The
            // state stays 3, so this repeats on any later tick.
            if (!Held_Action_At_End(context, record->timer, KIND_ESCAPER)) break;
            if (Component_Sprite* sprite = Find_Record<Component_Sprite>(simulation, context.unit)) sprite->visible = 0;
            if (Component_Unit_Flags* flags = Find_Record<Component_Unit_Flags>(simulation, context.unit))
                flags->flags |= 4 | 8;  // no loot, no corpse: it got away
            if (Component_Health* health = Find_Record<Component_Health>(simulation, context.unit)) health->health = 0.0f;
            break;
        }
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}
