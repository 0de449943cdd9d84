/*
 * Runs the hero's single active power-up from a per-hero record: Power_Up_Set or Activate_Power_Up
 * start one, Hero_Power_Up_Step advances it every step, and the factor functions let movement,
 * attack and boost code scale themselves by it. Each step Power_Up_Update ages the power-up, ends
 * it once its configured lifetime has passed and drives the blink. After that, the shield, ghost
 * and ball helpers each keep their effect up or tear it down according to record.active, and the
 * status light child is placed and coloured. The light's colour and radius fade through
 * transitions that restart from their current value, so a new target never makes them jump.
 */
#include "game/gameplay/hero_power_ups.h"

#include "engine/core/log.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;
// Parked in shield_swipe_time while no shield is active; being larger than a normal swipe
// interval, it makes the first shield step swipe at once.
constexpr float NO_SWIPE_YET = 999999.0f;
// The hero's child that carries the status light.
constexpr int32_t POWER_UP_LIGHT_SLOT = 6;
// The blink period when a live-edited interval of 0 or less would divide by zero.
constexpr float DEFAULT_BLINK_INTERVAL = 0.15f;

// Component lookup that const callers can share through the const_cast; callers treat a null
// result as the entity lacking the record.
template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle entity) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(entity);
}

// Ids run from 0 up to ghost, the last in the table; -1, the value record.active holds for no
// power-up, and anything past ghost are rejected.
bool Valid_Power_Up(int32_t id) { return id >= 0 && id <= int32_t(Power_Up_Config_Id::ghost); }

bool Alive(const Game_Simulation& simulation, Entity_Handle entity) {
    return !Entity_Is_None(entity) && simulation.entities->Is_Valid(entity);
}

// Null for an invalid id or when the simulation has no configuration, and Power_Up_Update then
// ends the power-up.
const Power_Up_Config* Config_Of(const Game_Simulation& simulation, int32_t id) {
    return Valid_Power_Up(id) && simulation.configuration
               ? simulation.configuration->Get_Power_Up_Config(Power_Up_Config_Id(id))
               : nullptr;
}

// Linear blend from `from` to `target` by elapsed/duration, capped at the target; a duration of 0
// or less, or NaN, means the fade is over. Example: from 0 to 1 over 0.5 s, 0.25 s in, gives 0.5.
glm::vec3 Value_Of(const Power_Up_Colour_Transition& t) {
    if (!(t.duration > 0.0f)) return t.target;
    return t.from + (t.target - t.from) * std::min(1.0f, t.elapsed / t.duration);
}

float Value_Of(const Power_Up_Radius_Transition& t) {
    if (!(t.duration > 0.0f)) return t.target;
    return t.from + (t.target - t.from) * std::min(1.0f, t.elapsed / t.duration);
}

// Retargets a fade from wherever it stands now: `from` must be read through Value_Of before target
// and elapsed are overwritten, or a fade cut short would jump.
template <typename Transition, typename Value>
void Head_For(Transition& transition, Value target, float duration) {
    transition.from = Value_Of(transition);
    transition.target = target;
    transition.duration = duration;
    transition.elapsed = 0.0f;
}

// Once elapsed passes duration, duration drops to 0, so Value_Of returns the target from then on
// and later calls add nothing.
template <typename Transition>
void Advance(Transition& transition, float dt) {
    if (!(transition.duration > 0.0f)) return;
    transition.elapsed += dt;
    if (transition.elapsed > transition.duration) transition.duration = 0.0f;
}

void Play_At(Game_Simulation& simulation, int32_t sound, glm::vec3 at) { Queue_Positional_Sound(simulation, sound, at, 1.0f); }

// The shield keeps the hero untouchable, a little past its end, and flashes its
// swipe round the hero.
void Shield_Step(Component_Hero_Power_Up& record, Game_Simulation& simulation, Entity_Handle hero, float dt,
                 glm::vec3 at) {
    // Any other power-up, or none, parks the swipe clock so that a later shield swipes on its
    // first step.
    if (record.active != int32_t(Power_Up_Config_Id::shield)) {
        record.shield_swipe_time = NO_SWIPE_YET;
        return;
    }
    // Raised, never lowered, on each shield step: when the shield ends, the resistance still runs
    // for active_time_after_finished.
    if (Component_Damage_Resistance* resistance = Find<Component_Damage_Resistance>(simulation, hero))
        resistance->countdown = std::max(resistance->countdown, power_up__shield__active_time_after_finished);
    record.shield_swipe_time += dt;
    if (record.shield_swipe_time >= power_up__shield__swipe_effect_interval) {
        record.shield_swipe_time = 0.0f;
        Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::powerup_shield_active, 0.0f, 0, hero);
    }
}

// The ghost berserker fights beside the hero while the ghost lasts; when it
// ends, or another power-up replaces it, the ghost falls.
void Ghost_Step(Component_Hero_Power_Up& record, Game_Simulation& simulation, glm::vec3 at) {
    // While the ghost lasts, an ally that is dead or was never spawned is replaced on each step by
    // a new group, posted on the ground one unit from the hero in a random direction.
    if (record.active == int32_t(Power_Up_Config_Id::ghost)) {
        if (Alive(simulation, record.ghost_ally)) return;
        const float angle = simulation.random->Range(0.0f, TWO_PI);
        Spawn_Request request;
        request.type = Entity_Type::et_group_spawn;
        request.Place_On_Ground(simulation, glm::vec2(at.x + std::cos(angle), at.y + std::sin(angle)));
        Group_Spawn_Params params;
        params.group = Group_Spawn_Config_Id::solo_ghost_berserker;
        params.facing_angle = 0.0f;
        params.ai_flag = 1;         // fades in
        params.fit_to_walkable = 1;
        params.owner = Owner_Type::player;
        request.Set_Group_Spawn_Params(params);
        // The handle is kept so that later steps, and the end of the ghost, can find the group.
        record.ghost_ally = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    // Nothing is left to end once the handle is cleared.
    if (Entity_Is_None(record.ghost_ally)) return;
    // A group that lost its members has no one left to fall.
    if (Alive(simulation, record.ghost_ally))
        if (const Unit_Group* group = Find<Unit_Group>(simulation, record.ghost_ally); group && group->members.count > 0)
            if (Component_Health* health = Find<Component_Health>(simulation, group->members[0])) {
                // Only the group's first member is brought to 0 health.
                health->health = 0.0f;
                health->time_since_hit = 0.0f;
            }
    // Cleared whether or not the group was still alive, so the fall happens at most once per
    // ghost.
    record.ghost_ally = ENTITY_NONE;
}

// The ball of death circles the hero while it lasts.
void Ball_Step(Component_Hero_Power_Up& record, Game_Simulation& simulation, Entity_Handle hero, float dt,
               glm::vec3 at) {
    // Without ball_of_death, any ball still alive is queued for destruction and the handle is
    // cleared.
    if (record.active != int32_t(Power_Up_Config_Id::ball_of_death)) {
        if (Alive(simulation, record.ball_of_death)) simulation.spawn_queue->Post_Destroy(record.ball_of_death);
        record.ball_of_death = ENTITY_NONE;
        return;
    }
    // On the first step, or after the ball died, a new ball bound to the hero is posted, and it is
    // placed from the next step on.
    if (!Alive(simulation, record.ball_of_death)) {
        Spawn_Request request;
        request.type = Entity_Type::et_hero_ball_of_death;
        request.position = at;
        request.Set_Hero_Ball_Of_Death_Params({hero});
        record.ball_of_death = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    Component_Hero_Ball_Of_Death* ball = Find<Component_Hero_Ball_Of_Death>(simulation, record.ball_of_death);
    Component_Position* position = Find<Component_Position>(simulation, record.ball_of_death);
    if (!ball || !position) return;  // posted this step: built at the next flush
    // The angle grows with orbit_time, and the position uses the time before this step's dt is
    // added. Example: rotation speed 2 rad/s, orbit_time 0.5 s gives angle 1 rad, so the ball sits
    // at distance·(cos 1, sin 1) from the hero, raised by z_offset.
    const float w = ball->orbit_time * power_up__ball_of_death__rotation_speed;
    const float distance = power_up__ball_of_death__distance;
    position->position = glm::vec3(at.x + std::cos(w) * distance, at.y + std::sin(w) * distance,
                                   at.z + power_up__ball_of_death__z_offset);
    ball->orbit_time += dt;
}

// The status light rides on the hero, turning its rays.
void Light_Step(const Component_Hero_Power_Up& record, Game_Simulation& simulation, Entity_Handle hero, float dt,
                glm::vec3 at, float& angle) {
    // Wrapped into [0, 2π). fmod keeps the sign of its argument, so a negative rotation speed
    // needs the added turn. The angle advances even with no power-up.
    angle = std::fmod(angle + dt * power_up__light__rotation_speed, TWO_PI);
    if (angle < 0.0f) angle += TWO_PI;
    const Component_Hero* hero_record = Find<Component_Hero>(simulation, hero);
    // Without a hero record or a light child there is nothing to place, but the angle has still
    // advanced.
    const Entity_Handle light_entity = hero_record ? hero_record->children[POWER_UP_LIGHT_SLOT] : ENTITY_NONE;
    if (!Alive(simulation, light_entity)) return;
    if (Component_Position* position = Find<Component_Position>(simulation, light_entity)) {
        position->position = at;
        position->rotation = angle;
    }
    if (Component_Light* light = Find<Component_Light>(simulation, light_entity)) {
        light->colour = Value_Of(record.light_colour);
        // Uses light_radius, not the transition: Power_Up_Update has already set it to 0 for
        // blinks and for no power-up.
        light->radius = record.light_radius;
    }
}

}  // namespace

// speed_up is the only power-up that changes walking speed.
float Power_Up_Movement_Factor(const Component_Hero_Power_Up& record) {
    return record.active == int32_t(Power_Up_Config_Id::speed_up) ? power_up__speed_up__movement_speed_factor : 1.0f;
}

float Power_Up_Attack_Speed_Factor(const Component_Hero_Power_Up& record) {
    return record.active == int32_t(Power_Up_Config_Id::speed_up) ? power_up__speed_up__attack_speed_factor : 1.0f;
}

// Both speed_up and boost hasten the recharge, each by its own tweak.
float Power_Up_Boost_Recharge_Factor(const Component_Hero_Power_Up& record) {
    if (record.active == int32_t(Power_Up_Config_Id::speed_up)) return power_up__speed_up__boost_recharge_speedup_factor;
    if (record.active == int32_t(Power_Up_Config_Id::boost)) return power_up__boost__recharge_speedup_factor;
    return 1.0f;
}

float Power_Up_Boost_Run_Factor(const Component_Hero_Power_Up& record) {
    return record.active == int32_t(Power_Up_Config_Id::boost) ? power_up__boost__run_speed_factor : 1.0f;
}

glm::vec3 Power_Up_Light_Colour(const Component_Hero_Power_Up& record) { return Value_Of(record.light_colour); }

// Time restarts at 0 even when id is already active, so picking up the same gift again renews its
// full lifetime.
void Power_Up_Set(Component_Hero_Power_Up& record, const Tweak_DB& configuration, Power_Up_Config_Id id) {
    if (!Valid_Power_Up(int32_t(id))) {
        Log_Message("Power_Up_Set: power-up %d is none of the five; the hero keeps its own", int(id));
        return;
    }
    const Power_Up_Config& config = *configuration.Get_Power_Up_Config(id);
    record.active = int32_t(id);
    record.time = 0.0f;
    Head_For(record.light_colour, config.player_status_light_color, power_up__light__change_time);
    // The radius always fades up to the shared maximum; only the colour and the tint come from the
    // power-up's config.
    Head_For(record.light_radius_transition, power_up__light__max_radius, power_up__light__change_time);
    record.tint = config.player_tint_color;
}

void Activate_Power_Up(Game_Simulation& simulation, Power_Up_Config_Id id, glm::vec3 point) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero);
    const Power_Up_Config* config = Config_Of(simulation, int32_t(id));
    // Without a hero record or a config, the gift is lost: the message names which one was
    // missing, and nothing else happens.
    if (!record || !config) {
        Log_Message("Activate_Power_Up: power-up %d for hero %08x: %s", int(id), hero,
                    record ? "no such power-up" : "no hero to take it");
        return;
    }
    Power_Up_Set(*record, *simulation.configuration, id);
    Spawn_Particle_Emitter_Ex(simulation, point, Particle_Emission_Config_Id::powerup_activate,
                              int32_t(config->particle_sprite));
    Spawn_Light_Effect(simulation, point, config->light_fx_activate, hero);
    Play_At(simulation, int32_t(config->sfx_collect), point);
}

// Hidden during the first half of each period, counted by fmod of the remaining time. Example:
// interval 0.15 with 1.0 s left gives fmod 0.1 ≥ 0.075, so the light shows; 0.95 s left gives
// 0.05, so it is hidden. A negative remaining gives a negative fmod, so the light is hidden.
bool Power_Up_Light_Blink_Visible(float remaining) {
    if (remaining >= power_up__light__blink_time) return true;
    const float interval = power_up__light__blink_interval > 0.0f ? power_up__light__blink_interval : DEFAULT_BLINK_INTERVAL;
    return std::fmod(remaining, interval) >= interval * 0.5f;
}

void Power_Up_Update(Component_Hero_Power_Up& record, Game_Simulation& simulation, float dt, glm::vec3 hero_position) {
    // record.active below 0 means no power-up; then only the light fades run.
    if (record.active >= 0) {
        const Power_Up_Config* config = Config_Of(simulation, record.active);
        const float lifetime = config ? config->lifetime : 0.0f;
        // The test runs before this step's dt is added, so the power-up ends on the step after
        // time passes lifetime. The negated form also ends it for a NaN time or lifetime. Example:
        // lifetime 10, time 9.99, dt 0.02: time becomes 10.01 this step, and the end comes on the
        // next step.
        if (!config || !(record.time <= lifetime)) {
            record.active = -1;
            record.time = 0.0f;
            // The colour fades to black, the radius target becomes 0 and the tint goes back to
            // white.
            Head_For(record.light_colour, glm::vec3(0.0f), power_up__light__change_time);
            Head_For(record.light_radius_transition, 0.0f, power_up__light__change_time);
            record.tint = glm::vec3(1.0f);
            Play_At(simulation, int32_t(Assets::Asset_Id::audio_gift_expiration_end_sfx), hero_position);
        } else {
            record.time += dt;
            Spawn_Particle_Emitter_Ex(simulation, hero_position, Particle_Emission_Config_Id::powerup_idle,
                                      int32_t(config->particle_sprite));
            // Measured after the increment, so it may be slightly negative on the last step.
            const float remaining = lifetime - record.time;
            const uint8_t was_visible = record.visible;
            record.visible = Power_Up_Light_Blink_Visible(remaining) ? 1 : 0;
            // One tick each time the blinking light comes back on.
            if (remaining <= power_up__light__blink_time && record.visible && !was_visible)
                Play_At(simulation, int32_t(Assets::Asset_Id::audio_gift_expiration_warning_sfx), hero_position);
        }
    }
    // The fades advance on every step, active or not, so the fade to black after an ending
    // completes.
    Advance(record.light_colour, dt);
    Advance(record.light_radius_transition, dt);
    // The radius shows only while a power-up is active and its blink is on; otherwise it is 0 at
    // once, without a fade.
    record.light_radius = record.active >= 0 && record.visible ? Value_Of(record.light_radius_transition) : 0.0f;
}

// Needs both the hero's power-up record and its position; if either is missing, the whole step is
// skipped.
void Hero_Power_Up_Step(Game_Simulation& simulation, Entity_Handle hero, float dt) {
    Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero);
    const Component_Position* position = Find<Component_Position>(simulation, hero);
    if (!record || !position) return;
    const glm::vec3 at = position->position;
    // The update runs first, so a power-up ending this step is already inactive when the shield,
    // ghost and ball steps look, and they tear down its effect in the same step.
    Power_Up_Update(*record, simulation, dt, at);
    Shield_Step(*record, simulation, hero, dt, at);
    Ghost_Step(*record, simulation, at);
    Ball_Step(*record, simulation, hero, dt, at);
    // The light's rotation is kept in the record and updated through the reference.
    Light_Step(*record, simulation, hero, dt, at, record->light_angle);
}

// No record gives power_up -1 and time 0; time also reads 0 while nothing is active.
Hero_Power_Up_State Hero_Power_Up(const Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Power_Up_State state;
    if (const Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero)) {
        state.power_up = record->active;
        state.time = record->active >= 0 ? record->time : 0.0f;
    }
    return state;
}
