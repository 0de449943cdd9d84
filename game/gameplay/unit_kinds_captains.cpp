// The skeleton officers. Every attack is announced: the captain puts its marker
// where the victim stands, shows a warning, strikes the marker (so the blow
// lands where the victim stood when the wind-up began) and recovers.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/tweak_db.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/unit_groups.h"
#include "game/sim/unit_weapon.h"
#include "game/tweaks/tweaks_units.h"

namespace {

// A full turn in radians: the range of the random first angle and the span the meteorites are
// spread over.
constexpr float TWO_PI = 6.2831855f;
const glm::vec2 DEFAULT_DIRECTION(1.0f, 0.0f);

// Falls back to a default-constructed Weapon_Config's bullet_spawn_time when there is no
// configuration or the weapon's id is invalid, so Strike can still time its swipe.
float Bullet_Spawn_Time(const Game_Simulation& simulation, const Unit_Weapon& weapon) {
    const Weapon_Config_Id id = Unit_Weapon_Config(weapon);
    if (!simulation.configuration || !Is_Valid_Weapon_Config_Id(id)) return Weapon_Config().bullet_spawn_time;
    return simulation.configuration->Get_Weapon_Config(id)->bullet_spawn_time;
}

// The strike of both melee captains: the swipe shows just before the blow
// lands, once per strike; the strike ends when the weapon is idle again.
template <typename Record>
void Strike(Unit_AI_Context& context, Record& record, float swipe_delta, int32_t seek_state) {
    // Set on every step of the strike, the same value the shooter sets while it winds up and
    // fires.
    context.output->collider_nibble = 1;
    // The swipe shows once the strike's timer reaches the bullet spawn time plus swipe_delta; with
    // a spawn time of 0.3 and a delta of -0.1 it shows at 0.2. swipe_shown keeps it to one swipe
    // per strike.
    if (!record.swipe_shown && record.timer >= Bullet_Spawn_Time(*context.simulation, context.state->weapon) + swipe_delta) {
        Spawn_Swipe_Animation_Facing(*context.simulation, context.position->position, record.direction,
                                     Swipe_Animation_Config_Id::captain_melee_down,
                                     Swipe_Animation_Config_Id::captain_melee_left);
        record.swipe_shown = 1;
    }
    // Clearing swipe_shown here lets the next strike show its own swipe; the captain then goes
    // back to seek_state.
    if (Weapon_Idle(context)) {
        record.swipe_shown = 0;
        Set_Kind_State(record, seek_state);
    }
}

void Warn_Direction(Unit_AI_Context& context, glm::vec2 direction) {
    Spawn_Direction_Warning_Row(*context.simulation, Direction_Warning_Effect_Config_Id::basic_melee_attack,
                                context.position->position, direction);
}

// Remembers the health ratio now, as the level the next summon must fall below. Then spreads
// meteorites_per_cast points evenly on a circle of spawn_landing_distance around the unit, from a
// random first angle. With 4 per cast and a first angle of 0.5, they fall at 0.5, 0.5+π/2, 0.5+π
// and 0.5+3π/2 radians.
void Summon(Unit_AI_Context& context, Component_Unit_AI_Captain_Melee_Turbo& record) {
    Game_Simulation& simulation = *context.simulation;
    record.summon_health_ratio = Health_Ratio(simulation, context.unit, *context.state);
    record.time_since_summon = 0.0f;
    ++record.summons;
    const glm::vec3 at = context.position->position;
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::skellington_captain_melee_turbo_spawning,
                       context.unit);
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_skellington_melee_turbo_cast_sfx), at, 1.0f);
    const int32_t count = units__captain_melee_turbo__meteorites_per_cast;
    const float first = context.random->Range(0.0f, TWO_PI);
    for (int32_t i = 0; i < count; ++i) {
        const float angle = first + float(i) * TWO_PI / float(count);
        const glm::vec2 point = glm::vec2(at) + glm::vec2(std::cos(angle), std::sin(angle)) *
                                                     units__captain_melee_turbo__spawn_landing_distance;
        // Points off the level or on a wall get nothing; the summon counts all the same.
        if (Is_Walkable_Point(simulation, point))
            Spawn_Meteorite(simulation, point, Group_Spawn_Config_Id::tier_1_skellington_captain_melee_turbo_spawn_1,
                            units__captain_melee_turbo__spawn_interleaved_delay_a);
    }
    // Action 3 in variant 1, then state 1, whose timers Captain_Melee_Turbo_Behaviour keeps.
    Play_Action(context, 3, false, 1);
    Set_Kind_State(record, 1);
}

// The shooter and the bomber: raise, fire a phase of shots at the marker, recover.
struct Shooter_Tuning {
    // Compared squared with the group target's distance_squared, so no square root is taken.
    float shoot_distance;
    // Shots per phase; state 2 counts them in record.shots.
    int32_t shots_per_phase;
    // Seconds in state 3 before seeking again; the timer restarts on entering the state.
    float recover_time;
    // Shows the melee warning row toward the target at the start of the wind-up.
    bool warning_row;
    // Emits smoke on each step the weapon's fired flag is set, in any state.
    bool smoke;
    // The kind the bounded wait reports under if the held action never ends.
    int32_t kind;
};

// State 0 seeks the group target, or follows the formation without one. Within shoot_distance it
// puts the marker on the target, faces it and starts a held action. State 1 waits until that
// action ends, state 2 fires the phase, and state 3 recovers.
template <typename Record>
void Shooter(Unit_AI_Context& context, Record& record, const Shooter_Tuning& tuning) {
    Game_Simulation& simulation = *context.simulation;
    const glm::vec3 at = context.position->position;
    if (tuning.smoke && context.state->weapon.fired)
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::skellington_captain_bomber_shoot_smoke);
    switch (record.state) {
        case 0: {
            const Group_Target_Info target = Group_Target(context);
            if (Entity_Is_None(target.target)) {
                Follow_Formation(context);
                break;
            }
            // A target exactly at shoot_distance still counts as too far, and the captain keeps
            // steering.
            if (target.distance_squared >= tuning.shoot_distance * tuning.shoot_distance) {
                Steer_To(context, target.position);
                break;
            }
            Move_Marker_Onto(simulation, record.marker, target.target);
            // target.delta gives the facing, with (1,0) when it has no usable length.
            const glm::vec2 direction = Normalize_Or_Default(target.delta, DEFAULT_DIRECTION);
            if (tuning.warning_row) Warn_Direction(context, direction);
            // The action is held (true), so state 1 waits for it to reach its end rather than for
            // a timer.
            Play_Action(context, 3, true);
            Face_Forced(context, direction);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_warning_subtle_1_sfx), at, 1.0f);
            Set_Kind_State(record, 1);
            break;
        }
        case 1:
            context.output->collider_nibble = 1;
            // Also passes without a state machine, once the machine is finished, or after the wait
            // limit, so a missing animation can't stall the captain.
            if (Held_Action_At_End(context, record.timer, tuning.kind)) Set_Kind_State(record, 2);
            break;
        case 2:
            context.output->collider_nibble = 1;
            // One shot per return to idle. With 3 shots per phase, three idle steps each aim at
            // the marker; the fourth plays action 4 and enters recovery. The count rises even if
            // the marker is gone and nothing is aimed.
            if (!Weapon_Idle(context)) break;
            if (record.shots < tuning.shots_per_phase) {
                // Without its marker (refused by a full queue) the captain holds its fire.
                if (Is_Entity_Alive(simulation, record.marker)) context.output->attack_target = record.marker;
                ++record.shots;
            } else {
                Play_Action(context, 4, false);
                record.shots = 0;
                Set_Kind_State(record, 3);
            }
            break;
        case 3:
            if (record.timer >= tuning.recover_time) Set_Kind_State(record, 0);
            break;
        // An unknown state resets to seeking.
        default: Set_Kind_State(record, 0); break;
    }
    // The timer advances after the switch, so a state entered this step reads dt on its first run.
    record.timer += context.dt;
}

}  // namespace

// Each step runs one state: 0 senses an enemy, moves the marker onto it, faces it and shows the
// warning row; 1 waits units__captain_melee__delay_before_attack, then aims the weapon at the
// marker; 2 strikes and returns to 0. If the marker could not be moved in state 0, it keeps its
// earlier place, and state 1 aims only while the marker is alive.
void Captain_Melee_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Captain_Melee>(simulation, context.unit);
    if (!record) return;
    switch (record->state) {
        case 0: {
            const Entity_Handle victim = Sense_Enemy(context);
            if (Entity_Is_None(victim)) {
                Chase_Group_Target_Or_Follow(context);
                break;
            }
            Move_Marker_Onto(simulation, record->marker, victim);
            // Falls back to (1,0) when the victim has no live position.
            record->direction = Direction_To(simulation, context, victim, DEFAULT_DIRECTION);
            Warn_Direction(context, record->direction);
            Set_Kind_State(*record, 1);
            break;
        }
        case 1:
            if (record->timer >= units__captain_melee__delay_before_attack) {
                if (Is_Entity_Alive(simulation, record->marker)) context.output->attack_target = record->marker;
                Set_Kind_State(*record, 2);
            }
            break;
        case 2: Strike(context, *record, units__captain_melee__swipe_time_delta_attack_hit, 0); break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

// time_since_summon grows in every state, including the summon and strike states. State 0 acts
// only with a group target. It strikes a sensed enemy first, else summons if allowed, else steers
// to the target. States 1 and 2 time the summon's cast and its end, and state 3 strikes.
void Captain_Melee_Turbo_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Captain_Melee_Turbo>(simulation, context.unit);
    if (!record) return;
    record->time_since_summon += context.dt;
    switch (record->state) {
        case 0: {
            const Group_Target_Info target = Group_Target(context);
            if (Entity_Is_None(target.target)) {
                Follow_Formation(context);
                break;
            }
            const Entity_Handle victim = Sense_Enemy(context);
            if (!Entity_Is_None(victim)) {
                // Place_Marker aims at the marker when it could be moved onto the victim, else at
                // the victim itself.
                context.output->attack_target = Place_Marker(simulation, record->marker, victim);
                record->direction = Direction_To(simulation, context, victim, DEFAULT_DIRECTION);
                Warn_Direction(context, record->direction);
                Set_Kind_State(*record, 3);
                break;
            }
            // The first summon needs only a group target and no enemy sensed. Later ones also need
            // the cooldown and a health ratio below the one at the last summon. With summons 1,
            // ratio 0.8 then and health now 0.7, it summons again and 0.7 becomes the bar.
            const bool may_summon =
                record->summons < units__captain_melee_turbo__max_spawn_attacks_total &&
                (record->summons == 0 ||
                 (record->time_since_summon >= units__captain_melee_turbo__time_since_last_spawn &&
                  Health_Ratio(simulation, context.unit, *context.state) < record->summon_health_ratio));
            if (may_summon)
                Summon(context, *record);
            else
                Steer_To(context, target.position);
            break;
        }
        case 1:
            // After the cast time, action 4 in variant 0 closes the summon.
            if (record->timer >= units__captain_melee_turbo__spawning_state_time) {
                Play_Action(context, 4, false, 0);
                Set_Kind_State(*record, 2);
            }
            break;
        case 2:
            if (record->timer >= units__captain_melee_turbo__spawning_end_state_time) Set_Kind_State(*record, 0);
            break;
        case 3: Strike(context, *record, units__captain_melee_turbo__swipe_time_delta_attack_hit, 0); break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

void Captain_Shooter_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Captain_Shooter>(*context.simulation, context.unit);
    if (!record) return;
    // The shooter shows a warning row and no smoke; the bomber below does the reverse.
    Shooter(context, *record,
            {units__captain_shooter__shoot_distance, units__captain_shooter__shots_per_fire_phase,
             units__captain_shooter__post_shooting_wait_time, true, false, KIND_CAPTAIN_SHOOTER});
}

void Captain_Bomber_Behaviour(Unit_AI_Context& context) {
    auto* record = Find_Record<Component_Unit_AI_Captain_Bomber>(*context.simulation, context.unit);
    if (!record) return;
    Shooter(context, *record,
            {units__captain_bomber__shoot_distance, units__captain_bomber__shots_per_fire_phase,
             units__captain_bomber__post_shooting_wait_time, false, true, KIND_CAPTAIN_BOMBER});
}
