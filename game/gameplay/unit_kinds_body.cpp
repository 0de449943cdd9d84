// Units whose body is the attack: the bombshroom and the robo chaser walk up
// and blow themselves up, the rollerball charges with a damage area on it, the
// bulletorama sprays shots round in a spiral.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/tweaks/tweaks_units.h"

#include <cmath>

namespace {

// One full turn, used to wrap the bulletorama's spiral angle.
constexpr float TWO_PI = 6.2831855f;
// Number of warning pulses before the blast.
constexpr int32_t FUSE_PULSES = 3;

// Explosion bundles each kind's blast effects: two particle emitters, a light and the damage
// action.
struct Explosion {
    Particle_Emission_Config_Id particles[2];
    Light_Effect_Config_Id light;
    Damage_Action_Config_Id damage;
};

// Approach ends when an enemy is sensed or a hit lands after the first
// moments; from then on the unit cannot be hurt and its fuse runs.
template <typename Record>
bool Fuse_Triggered(Unit_AI_Context& context, Record& record, float quiet_time) {
    // No trigger during the first quiet_time seconds of record.timer. With quiet_time 0.5, a hit
    // at 0.3 s is ignored.
    if (record.timer <= quiet_time) return false;
    const Component_Health* health = Find_Record<Component_Health>(*context.simulation, context.unit);
    // A hit counts as fresh while time_since_hit is under 0.1 s.
    const bool hit = health && health->time_since_hit < 0.1f;
    if (!hit && Entity_Is_None(Sense_Enemy(context))) return false;
    Queue_Positional_Sound(*context.simulation, int32_t(Assets::Asset_Id::audio_bombshroom_warn_sfx),
                           context.position->position, 1.0f);
    // Clearing the status byte's flags is the step that makes the unit unhurtable from here on.
    if (Component_Status_Byte* hittable = Find_Record<Component_Status_Byte>(*context.simulation, context.unit))
        hittable->flags = 0;
    // State 1 is the fuse; the timer is not wound back here, so Fuse measures pulses on the same
    // timer.
    Set_Kind_State(record, 1);
    return true;
}

// Three pulses, each a whole animation, then the blast: it hurts both sides.
template <typename Record>
void Fuse(Unit_AI_Context& context, Record& record, const Explosion& explosion, int32_t kind) {
    Game_Simulation& simulation = *context.simulation;
    // Each pulse may wait its own limit; a machine without the action pulses on.
    if (!Action_Left(context, record.timer - float(record.pulses) * UNIT_KIND_ANIMATION_WAIT_LIMIT, kind)) return;
    // The first three calls that pass the check each play a pulse and a warning sound; the fourth
    // call blasts.
    if (record.pulses < FUSE_PULSES) {
        Play_Action(context, 0, false);
        ++record.pulses;
        Queue_Sound(simulation, int32_t(Assets::Asset_Id::audio_bombshroom_warn_sfx), 1.0f);
        return;
    }
    Component_Health* health = Find_Record<Component_Health>(simulation, context.unit);
    // Fuse keeps being called while the unit remains, so zero health stops a second blast.
    if (health && health->health <= 0.0f) return;  // blown up already
    if (health) {
        health->health = 0.0f;
        health->time_since_hit = 0.0f;
    }
    const glm::vec3 at = context.position->position;
    Spawn_Particle_Emitter(simulation, at, explosion.particles[0]);
    Spawn_Particle_Emitter(simulation, at, explosion.particles[1]);
    Spawn_Light_Effect(simulation, at, explosion.light);
    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_mini);
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_bombshroom_explosion_sfx), at, 1.0f);
    // The damage area has owner type none, which is how the blast hurts both sides; it is centred
    // on the unit with a zero vector.
    Spawn_Damage_Area(simulation, context.unit, Owner_Type::none, explosion.damage, glm::vec2(at), glm::vec2(0.0f));
}

}  // namespace

void Bombshroom_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Bombshroom>(*context.simulation, context.unit);
    if (!record) return;
    // The timer advances before the step here, so the quiet time and the fuse include this tick's
    // dt.
    record->timer += context.dt;
    if (record->state == 0) {
        Steer_To_Group_Target_Or_Follow(context);
        Fuse_Triggered(context, *record, units__bombshroom__initial_non_triggering_time);
    } else {
        Fuse(context, *record,
             {{Particle_Emission_Config_Id::slime_basic, Particle_Emission_Config_Id::bombshroom_corrupt_parts},
              Light_Effect_Config_Id::bombshroom_explosion,
              Damage_Action_Config_Id::bombshroom_explosion},
             KIND_BOMBSHROOM);
    }
}

void Robo_Chaser_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Robo_Chaser>(*context.simulation, context.unit);
    if (!record) return;
    record->timer += context.dt;
    if (record->state == 0) {
        // phase_left runs down in both phases, and each phase switch draws the next phase's length
        // from its tweak range.
        record->phase_left -= context.dt;
        if (!record->walking) {
            if (record->phase_left < 0.0f) {
                record->walking = 1;
                const glm::vec2 walk = units__robot_chaser__walk_time_range;
                record->phase_left = context.random->Range(walk.x, walk.y);
            }
        } else {
            Steer_To_Group_Target_Or_Follow(context);
            if (record->phase_left < 0.0f) {
                record->walking = 0;
                const glm::vec2 stop = units__robot_chaser__stop_time_range;
                record->phase_left = context.random->Range(stop.x, stop.y);
            }
        }
        // The trigger is checked whether the chaser is walking or stopped.
        Fuse_Triggered(context, *record, units__robo_chaser__initial_non_triggering_time);
    } else {
        Fuse(context, *record,
             {{Particle_Emission_Config_Id::generic_sparks_large, Particle_Emission_Config_Id::metal_blue_chunks_small},
              Light_Effect_Config_Id::robo_chaser_explosion,
              Damage_Action_Config_Id::robo_chaser_explosion},
             KIND_ROBO_CHASER);
    }
}

void Rollerball_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Rollerball>(simulation, context.unit);
    if (!record) return;
    const glm::vec3 at = context.position->position;
    // The unit cannot be stunned while preparing or rolling.
    if (record->state == 1 || record->state == 2) Make_Incapable_Of_Stun(context, -0.1f);
    switch (record->state) {
        case 0: {
            const Group_Target_Info target = Group_Target(context);
            if (Entity_Is_None(target.target)) {
                Follow_Formation(context);
                break;
            }
            const float start = units__rollerball__roll_start_distance;
            // Outside the start distance the unit walks in. Inside it, the unit stands until its
            // timer passes the minimum idle time.
            if (target.distance_squared >= start * start) {
                Steer_To(context, target.position);
                break;
            }
            if (record->timer <= units__rollerball__min_idle_time_before_roll) break;  // it waits
            Play_Action(context, 0, false, 1);
            // The roll direction is the normalised delta, or +y when the target is practically on
            // top of the unit.
            record->direction = target.distance_squared > 0.0001f ? target.delta / std::sqrt(target.distance_squared)
                                                                 : glm::vec2(0.0f, 1.0f);
            Face_Forced(context, record->direction);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_rollerball_prepare_sfx), at, 1.0f);
            Set_Kind_State(*record, 1);
            break;
        }
        case 1:
            // Preparation must last longer than the prepare time. Then the action must end, or its
            // wait limit pass, counted from when the prepare time ran out.
            if (record->timer <= units__rollerball__roll_prepare_state_time ||
                !Action_Left(context, record->timer - units__rollerball__roll_prepare_state_time, KIND_ROLLERBALL))
                break;
            // The damage area's handle is kept so that each rolling tick can move it onto the unit
            // and later destroy it.
            record->damage_area =
                Spawn_Attached_Damage_Area(simulation, Damage_Action_Config_Id::rollerball_boost, context.unit, at);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_rollerball_attack_sfx), at, 1.0f);
            Set_Kind_State(*record, 2);
            break;
        case 2:
            if (!Entity_Is_None(record->damage_area)) {
                Move_Onto_Unit(context, record->damage_area);
                // The area goes a moment before the roll ends, so a unit that
                // stops in front of a victim does not hit it standing still.
                if (record->timer > units__rollerball__roll_time - units__rollerball__roll_damage_off_before_end) {
                    Destroy_If_Alive(simulation, record->damage_area);
                    record->damage_area = ENTITY_NONE;
                }
            }
            // Rolling is driven by velocity, direction times roll speed, and not by a point to
            // steer to.
            context.output->move_mode = MOVE_VELOCITY;
            context.output->move_point = record->direction * units__rollerball__roll_speed;
            // After the roll time, action 2 plays and state 3 idles until roll_end_idle_time
            // passes, then approach starts again.
            if (record->timer > units__rollerball__roll_time) {
                Play_Action(context, 2, false, 0);
                Set_Kind_State(*record, 3);
            }
            break;
        case 3:
            if (record->timer > units__rollerball__roll_end_idle_time) Set_Kind_State(*record, 0);
            break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

void Bulletorama_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Bulletorama>(simulation, context.unit);
    if (!record) return;
    // State 1 waits for the weapon to be idle; only the next call can aim again.
    if (record->state == 1 && Weapon_Idle(context)) Set_Kind_State(*record, 0);
    else if (record->state == 0) {
        const Group_Target_Info target = Group_Target(context);
        const float trigger = units__bulletorama__shot_trigger_distance;
        // A shot fires when the group target is inside the trigger distance or any enemy is
        // sensed.
        const bool far = Entity_Is_None(target.target) || target.distance_squared >= trigger * trigger;
        if (far && Entity_Is_None(Sense_Enemy(context))) {
            Chase_Group_Target_Or_Follow(context);
        } else {
            const glm::vec3 at = context.position->position;
            const float a = record->angle;
            // The offset at angle a is (-sin a, cos a) times the projectile distance: at a = 0
            // with distance 2 it is (0, 2).
            const glm::vec2 out = glm::vec2(-std::sin(a), std::cos(a)) * units__bulletorama__projectile_distance;
            if (Is_Entity_Alive(simulation, record->marker))
                if (Component_Position* marker = Find_Record<Component_Position>(simulation, record->marker)) {
                    // The marker is moved to the offset point with z doubled, and the weapon is
                    // aimed at the marker.
                    marker->position = glm::vec3(at.x + out.x, at.y + out.y, at.z * 2.0f);
                    context.output->attack_target = record->marker;
                }
            // The angle advances on every shot, even when the marker is gone. fmod keeps it within
            // one turn and the check below lifts a negative result: 6.0 + 0.5 gives about 0.217.
            record->angle = std::fmod(record->angle + units__bulletorama__shoot_angle_spacing, TWO_PI);
            if (record->angle < 0.0f) record->angle += TWO_PI;
            Set_Kind_State(*record, 1);
        }
    }
    record->timer += context.dt;
}
