// Foot soldiers of both sides, the allies the hero calls up, the golem and the
// animals: sense an enemy, stop, let the weapon strike, otherwise keep with the
// group or wander near home.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/level_manager.h"
#include "game/tweaks/tweaks_units.h"

namespace {

// Sense a victim, pause, strike it if it still stands; `seek` and `seek + 1`
// are the record's states for seeking and the pause. The dog hunts the same
// way with a third state of its own that waits for the bite to end.
template <typename Record>
void Sense_Pause_Strike(Unit_AI_Context& context, Record& record, int32_t seek, float delay) {
    // While the weapon is still busy the seek state does nothing, so a strike under way runs to
    // its end before the next victim is sensed.
    if (record.state == seek) {
        if (!Weapon_Idle(context)) return;
        const Entity_Handle victim = Sense_Enemy(context);
        // With no enemy sensed, the unit moves toward the group target or keeps its place in
        // formation.
        if (Entity_Is_None(victim)) {
            Chase_Group_Target_Or_Follow(context);
            return;
        }
        // The victim is remembered for the pause; the pause is measured on record.timer, which
        // every caller advances after this call.
        record.target = victim;
        Set_Kind_State(record, seek + 1);
    } else if (record.state == seek + 1 && record.timer > delay) {
        // The unit stands through the pause; a victim that fell meanwhile is let go.
        if (Is_Unit_Alive(*context.simulation, record.target)) context.output->attack_target = record.target;
        // The target is cleared whether or not the strike was ordered, and seeking starts again on
        // the next call.
        record.target = ENTITY_NONE;
        Set_Kind_State(record, seek);
    }
}

// Wandering round home: walk for a while, idle, pick a reachable point.
struct Wander {
    // The reference fields write straight through to the record that owns them, so a Wander built
    // anew each tick keeps its progress; home is only read, so it is held as a copy.
    int32_t& state;
    float& timer;
    glm::vec2 home;
    glm::vec2& walk_target;
    float& idle_duration;
};

// Each axis offset is drawn on its own from [-range, range], so the point lies in a square round
// home. With range 5 it can land as far as (5, 5) away before the level clamp. On clear sight,
// state 1 (walking) starts with a fresh timer.
void Pick_Walk_Target(Unit_AI_Context& context, Wander& wander, float range, glm::vec2 retry_range) {
    Random_Generator& random = *context.random;
    const float dx = random.Range(-range, range);
    const float dy = random.Range(-range, range);
    const glm::vec2 point = Clamp_To_Level(*context.simulation, wander.home + glm::vec2(dx, dy));
    if (Line_Of_Sight(*context.simulation, Unit_Point(context), point)) {
        wander.walk_target = point;
        wander.state = 1;
        wander.timer = 0.0f;
    } else {
        // Blocked: stay idle a little longer and try another point.
        wander.idle_duration = random.Range(retry_range.x, retry_range.y);
        wander.timer = 0.0f;
    }
}

}  // namespace

void Basic_Melee_Behaviour(Unit_AI_Context& context) {
    // A unit without a record of this kind does nothing this tick.
    auto* record = Find_Record<Component_Unit_AI_Basic_Melee>(*context.simulation, context.unit);
    if (!record) return;
    // State 0 seeks and state 1 is the pause before the strike.
    Sense_Pause_Strike(context, *record, 0, units__basic_melee__delay_before_attack);
    record->timer += context.dt;
}

void Basic_Archer_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Basic_Archer>(*context.simulation, context.unit);
    if (!record) return;
    // State 1 means a shot was ordered; once the weapon is idle, the unit can aim again in this
    // same tick.
    if (record->state == 1 && Weapon_Idle(context)) Set_Kind_State(*record, 0);
    if (record->state == 0) {
        const Group_Target_Info target = Group_Target(context);
        const float range = units__basic_archer__shoot_distance;
        if (Entity_Is_None(target.target)) {
            Follow_Formation(context);
            // With no target, a fresh random delay of 0 to 0.3 s is drawn, but only when none is
            // left, so archers of one group begin with different delays.
            if (record->shot_delay <= 0.0f) record->shot_delay = context.random->Range(0.0f, 0.3f);
        } else if (target.distance_squared <= range * range) {
            if (record->shot_delay > 0.0f) record->shot_delay -= context.dt;
            if (record->shot_delay <= 0.0f) {
                context.output->attack_target = target.target;
                Set_Kind_State(*record, 1);
            }
        } else {
            // A target beyond shooting range is walked toward; the delay holds until the archer is
            // in range.
            Steer_To(context, target.position);
        }
    }
    record->timer += context.dt;
}

void Soldier_Melee_Rage_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Soldier_Melee_Rage>(simulation, context.unit);
    if (!record) return;
    // The rage soldier keeps no state of its own: it strikes a sensed enemy whenever the weapon is
    // free, otherwise it moves with the group.
    if (Weapon_Idle(context)) {
        const Entity_Handle victim = Sense_Enemy(context);
        if (!Entity_Is_None(victim))
            context.output->attack_target = victim;
        else
            Steer_To_Group_Target_Or_Follow(context);
    }
    // The rage timer runs down every tick, fighting or not; when it reaches zero the unit kills
    // itself.
    record->rage_timer -= context.dt;
    Component_Health* health = Find_Record<Component_Health>(simulation, context.unit);
    // Requiring health above zero means the death effect and the kill happen once; after health is
    // set to 0 the condition stays false.
    if (record->rage_timer <= 0.0f && health && health->health > 0.0f) {
        Play_Generic_Death_Audiovisual(simulation, context.position->position,
                                       Unit_Config_Of(simulation, *context.state).damage_av_cfg);
        health->health = 0.0f;
        health->time_since_hit = 0.0f;
    }
}

void Berserker_Behaviour(Unit_AI_Context& context) {
    // drive_group is set before the weapon check, so it holds even on ticks spent striking.
    context.output->drive_group = true;
    if (!Weapon_Idle(context)) return;
    const Entity_Handle victim = Sense_Enemy(context);
    if (!Entity_Is_None(victim)) {
        context.output->attack_target = victim;
        return;
    }
    const Group_Target_Info target = Group_Target(context);
    if (!Entity_Is_None(target.target)) {
        Steer_To(context, target.position);
        return;
    }
    // The order of priority is a sensed enemy, then the group target, then the hero.
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(*context.simulation);
    glm::vec3 hero_at;
    // A hero whose position cannot be found leaves the berserker in formation.
    if (!Entity_Point(*context.simulation, hero, &hero_at)) {
        Follow_Formation(context);
        return;
    }
    const glm::vec2 delta = glm::vec2(hero_at) - Unit_Point(context);
    const float idle = units__berserker__hero_idle_distance;
    // The distance is compared squared: with an idle distance of 3 and the hero 4 away, 16 is not
    // below 9, so the berserker walks to the hero.
    if (delta.x * delta.x + delta.y * delta.y < idle * idle)
        Follow_Formation(context);
    else
        Steer_To(context, glm::vec2(hero_at));
}

void Golem_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Golem>(simulation, context.unit);
    if (!record) return;
    switch (record->state) {
        case 0:
            // The intro plays action 3 on the tick the timer is exactly zero. On later ticks it
            // waits for the action to end, or for the wait limit to pass, before sensing starts.
            if (record->timer == 0.0f)
                Play_Action(context, 3, false);
            else if (Action_Left(context, record->timer, KIND_GOLEM))
                Set_Kind_State(*record, 1);
            break;
        case 1: {
            const Entity_Handle victim = Sense_Enemy(context);
            if (Entity_Is_None(victim)) {
                Chase_Group_Target_Or_Follow(context);
                break;
            }
            // The attack is aimed at a marker placed on the victim rather than at the victim
            // itself, and the impact warning appears at the golem's own position.
            context.output->attack_target = Place_Marker(simulation, record->marker, victim);
            Spawn_Impact_Warning(simulation, context.position->position, Impact_Warning_Effect_Config_Id::golem_smash,
                                 0.0f, Damage_Action_Config_Id::golem_melee);
            Set_Kind_State(*record, 2);
            break;
        }
        case 2:
            // collider_nibble is set on every tick of the smash state.
            context.output->collider_nibble = 1;
            // A shockwave is spawned on each tick the weapon reports fired, which can happen more
            // than once during one smash.
            if (context.state->weapon.fired)
                Spawn_Shockwave(simulation, context.position->position, Particle_Shockwave_Config_Id::golem_hit_ground);
            if (Weapon_Idle(context)) Set_Kind_State(*record, 1);
            break;
        // Any unknown state goes to sensing, which skips the intro.
        default: Set_Kind_State(*record, 1); break;
    }
    record->timer += context.dt;
}

void Animal_Melee_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Animal_Melee>(*context.simulation, context.unit);
    if (!record) return;
    context.output->drive_group = true;
    // Setting the current state again does nothing, so attack_timer is reset only on a real
    // change.
    auto set_attack = [&](int32_t state) {
        if (record->attack_state == state) return;
        record->attack_state = state;
        record->attack_timer = 0.0f;
    };
    if (record->attack_state == 1 && Weapon_Idle(context)) set_attack(0);
    if (record->attack_state == 0) {
        const Group_Target_Info target = Group_Target(context);
        if (!Entity_Is_None(target.target)) {
            Steer_To(context, target.position);
        } else {
            Wander wander{record->wander_state, record->wander_timer, record->home, record->walk_target,
                          record->idle_timer};
            // Here the wander timer advances before it is checked, whereas the idler advances its
            // timer at the end of the call.
            wander.timer += context.dt;
            if (wander.state == 1) {
                Steer_To(context, wander.walk_target, 0.5f);
                // A walk lasts a fixed 4 s whether or not the point is reached, then an idle of 3
                // to 10 s is drawn.
                if (wander.timer > 4.0f) {
                    wander.idle_duration = context.random->Range(3.0f, 10.0f);
                    wander.state = 0;
                    wander.timer = 0.0f;
                }
            } else if (wander.timer > wander.idle_duration) {
                Pick_Walk_Target(context, wander, units__animal_melee__walking_range, glm::vec2(0.5f, 2.0f));
            }
        }
        // Sensing runs after the movement choice on every tick in attack state 0, so a sensed
        // enemy starts an attack whether the animal was steering or wandering.
        const Entity_Handle victim = Sense_Enemy(context);
        if (!Entity_Is_None(victim)) {
            context.output->attack_target = victim;
            set_attack(1);
        }
    }
    record->attack_timer += context.dt;
}

void Animal_Idler_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Animal_Idler>(*context.simulation, context.unit);
    if (!record) return;
    // The idler's own state and timer drive its wander, with state 1 meaning walking and other
    // values meaning idle.
    Wander wander{record->state, record->timer, record->home, record->walk_target, record->idle_timer};
    if (wander.state == 1) {
        Steer_To(context, wander.walk_target);
        // A walk ends after max_walk_time even when the walk target is not reached, then a random
        // idle time is drawn from the tweak range.
        if (wander.timer > units__animal_idler__max_walk_time) {
            const glm::vec2 idle = units__animal_idler__idle_time_range;
            wander.idle_duration = context.random->Range(idle.x, idle.y);
            wander.state = 0;
            wander.timer = 0.0f;
        }
    } else if (wander.timer > wander.idle_duration) {
        Pick_Walk_Target(context, wander, units__animal_idler__walking_range, glm::vec2(0.5f, 1.0f));
    }
    record->timer += context.dt;
}

void Skellington_Dog_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Skellington_Dog>(simulation, context.unit);
    if (!record) return;
    // howl_left counts down in every state but is read only in state 2. It therefore also includes
    // the start delay spent in state 1.
    record->howl_left -= context.dt;
    switch (record->state) {
        case 0:
            // When a group target appears, the dog draws how long its warning lasts in total and
            // how long to wait before it starts.
            if (!Entity_Is_None(Group_Target(context).target)) {
                record->howl_left = context.random->Range(units__skellington_dog__warning_total_time_min,
                                                          units__skellington_dog__warning_total_time_max);
                record->howl_delay = context.random->Range(0.0f, units__skellington_dog__warning_delay_max);
                Set_Kind_State(*record, 1);
            }
            break;
        case 1: {
            record->howl_delay -= context.dt;
            // Once the start delay runs out, a group target that has gone away sends the dog back
            // to watching.
            if (record->howl_delay > 0.0f) break;
            const Group_Target_Info target = Group_Target(context);
            if (Entity_Is_None(target.target)) {
                Set_Kind_State(*record, 0);
                break;
            }
            // The dog faces the target, or +x when the delta is zero-length.
            Face_Forced(context, Normalize_Or_Default(target.delta, glm::vec2(1.0f, 0.0f)));
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_dog_bark_1_sfx),
                                   context.position->position, 1.0f);
            Play_Action(context, 3, true, 1);
            Set_Kind_State(*record, 2);
            break;
        }
        case 2:
            // After the warning time ends, action 4 plays, and state 3 waits on it through
            // Action_Left before the hunt starts in state 4.
            if (record->howl_left <= 0.0f) {
                Play_Action(context, 4, false, 0);
                Set_Kind_State(*record, 3);
            }
            break;
        case 3:
            if (Action_Left(context, record->timer, KIND_SKELLINGTON_DOG)) Set_Kind_State(*record, 4);
            break;
        case 6:
            if (Weapon_Idle(context)) Set_Kind_State(*record, 4);
            break;
        // States 4 and 5 are the seek and the pause of Sense_Pause_Strike; other values also land
        // here and are passed to it unchanged.
        default: {
            const bool was_pausing = record->state == 5;
            Sense_Pause_Strike(context, *record, 4, units__skellington_dog__delay_before_attack);
            // The bite is under way: wait for it before sensing again.
            if (was_pausing && !Entity_Is_None(context.output->attack_target)) Set_Kind_State(*record, 6);
            break;
        }
    }
    record->timer += context.dt;
}
