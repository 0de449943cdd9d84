/*
 * Keeps the hero's rage running from a per-hero Rage_State and the shared Game_Statistics meter.
 * Rage_Update is called once per step. While rage is off, it turns a press with a full meter into
 * Start_Rage, which empties the meter, converts the army and sets the timer from Rage_Time. While
 * rage runs, it hands the step to Run_Rage, which times the repeating effects, counts down, blinks
 * and ends the rage. Each step also writes the bar fraction read by Hero_Rage_Fraction and fires
 * the meter-filled effects when current_rage crosses 1.
 */
#include "game/gameplay/hero_rage.h"

#include "engine/core/log.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_assets.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/persistent_status.h"
#include "game/sim/player_control.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Parked in the effect clocks while rage is off, so the first running step spawns the light and
// the lightning at once.
constexpr float NO_EFFECT_YET = 999999.0f;
// The blink period when a live-edited interval of 0 or less would divide by zero.
constexpr float DEFAULT_BLINK_INTERVAL = 0.26f;

// Component lookup that const callers can share through the const_cast; callers test the result
// for null.
template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle entity) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(entity);
}

void Play_At(Game_Simulation& simulation, Assets::Asset_Id sound, glm::vec3 at) {
    Queue_Positional_Sound(simulation, int32_t(sound), at, 1.0f);
}

// Every member of every group of the hero's army becomes a rage soldier at its
// next unit step. The hero fights in the first of those groups: it keeps its
// shape (the unit step would remove it and put a soldier in its place).
void Transform_Army(Game_Simulation& simulation, Entity_Handle hero) {
    // The tracker holding the hero's groups; without one, nothing changes.
    const Group_Tracker* army = Find<Group_Tracker>(simulation, Get_Unit_Group_Tracker(simulation, hero));
    if (!army) return;
    for (const Group_Tracker_Entry& entry : army->groups) {
        if (!simulation.entities->Is_Valid(entry.group)) continue;
        const Unit_Group* group = Find<Unit_Group>(simulation, entry.group);
        if (!group) continue;
        for (const Entity_Handle member : group->members) {
            // Only members that carry a rage-state record change; the hero and any other member
            // with a hero record are left out.
            if (member == hero || Find<Component_Hero>(simulation, member)) continue;
            if (Component_Rage_State* transform = Find<Component_Rage_State>(simulation, member)) transform->rage = 1;
        }
    }
}

void Start_Rage(Rage_State& rage, Game_Simulation& simulation, Entity_Handle hero, glm::vec3 at,
                Game_Statistics& statistics) {
    // The meter is emptied at the start, so it refills from 0 while the rage runs.
    statistics.current_rage = 0.0f;
    ++statistics.stat_rage_used;
    Transform_Army(simulation, hero);
    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::hero_rage_activate);
    Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::hero_rage_activate);
    Spawn_Time_Delay(simulation, Time_Delay_Config_Id::hero_rage_activate);
    Spawn_Lightning_Effect(simulation, at, Lightning_Effect_Config_Id::hero_rage_activate);
    Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_rage_activate);
    Spawn_Shockwave(simulation, at, Particle_Shockwave_Config_Id::hero_rage_activate);
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_rage_activate, hero);
    Play_At(simulation, Assets::Asset_Id::audio_rage_start_sfx, at);
    rage.active = 1;
    // Read at each start, so an edited rage length takes effect on the next rage.
    rage.remaining = Rage_Time(simulation);
}

void Run_Rage(Rage_State& rage, Game_Simulation& simulation, Entity_Handle hero, float dt, glm::vec3 at) {
    // Each effect clock restarts at 0 when it fires, so the effects repeat every interval; a step
    // longer than an interval still fires only once.
    rage.light_time += dt;
    if (rage.light_time >= hero__general__rage__active_light_effect_interval) {
        rage.light_time = 0.0f;
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_rage_active, hero);
    }
    rage.lightning_time += dt;
    if (rage.lightning_time >= hero__general__rage__active_lightning_effect_interval) {
        rage.lightning_time = 0.0f;
        Spawn_Lightning_Effect(simulation, at, Lightning_Effect_Config_Id::hero_rage_active);
    }
    const float before = rage.remaining;
    // Clamped so that remaining never goes below 0 and the end test below is met exactly.
    rage.remaining = std::max(0.0f, rage.remaining - dt);
    Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_rage_active);

    // The look blinks through the last seconds, with a warning at each blink.
    const float blink_time = hero__general__rage__expiration_blink_time;
    const float interval =
        hero__general__rage__expiration_blink_interval > 0.0f ? hero__general__rage__expiration_blink_interval
                                                               : DEFAULT_BLINK_INTERVAL;
    const uint8_t was_visible = rage.visible;
    // The phase counts from the start of the blink window, so the look is on in the first half of
    // each period. Example: blink time 3 s, interval 0.26 s: with 2.9 s left it is 0.1 s in and
    // shown; with 2.8 s left it is 0.2 s in and hidden.
    rage.visible = rage.remaining >= blink_time || std::fmod(blink_time - rage.remaining, interval) < interval * 0.5f;
    // Unlike the power-up light, the warning plays as the look goes off, once per period.
    if (was_visible && !rage.visible) Play_At(simulation, Assets::Asset_Id::audio_rage_warning_sfx, at);

    const float ground_time = hero__general__rage__expiration_ground_fx_time;
    // Fires once, on the step that crosses below ground_time. A ground time longer than the rage
    // length never fires, because before never reaches it.
    if (rage.remaining < ground_time && ground_time <= before)
        Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::hero_rage_end, 0.0f, hero);

    // At the end come a small shake, lightning, a burst and the end sound, then every flag goes
    // off; remaining stays 0 for the bar.
    if (rage.remaining <= 0.0f) {
        Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_mini);
        Spawn_Lightning_Effect(simulation, at, Lightning_Effect_Config_Id::hero_rage_activate);
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_rage_activate);
        Play_At(simulation, Assets::Asset_Id::audio_rage_end_sfx, at);
        rage.remaining = 0.0f;
        rage.active = 0;
        rage.visible = 0;
    }
}

}  // namespace

// A default-constructed master config supplies the value when the simulation has none, and it is
// also the fallback for an unusable length.
float Rage_Time(const Game_Simulation& simulation) {
    const float time = simulation.master_configuration ? simulation.master_configuration->rage_time
                                                       : Master_Game_Config().rage_time;
    if (time > 0.0f) return time;  // also false for NaN
    // The atomic exchange logs only the first bad read across all threads; later reads fall back
    // silently.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        Log_Message("Rage_Time: a rage time of %g s cannot run; %g s used", double(time),
                    double(Master_Game_Config().rage_time));
    return Master_Game_Config().rage_time;
}

void Rage_Update(Rage_State& rage, Game_Simulation& simulation, Entity_Handle hero, float dt,
                 const Player_Control_State& control, Game_Statistics& statistics, bool allowed) {
    const Component_Position* position = Find<Component_Position>(simulation, hero);
    // Without a position, the effects play at the origin.
    const glm::vec3 at = position ? position->position : glm::vec3(0.0f);
    const bool pressed = (control.pressed & (1u << CONTROL_ACTION_RAGE)) != 0;
    if (rage.active) {
        Run_Rage(rage, simulation, hero, dt, at);
        // A press during rage cannot restart or extend it; it only sounds the fail.
        if (pressed) Play_At(simulation, Assets::Asset_Id::audio_hero_boost_fail_sfx, at);
    } else {
        // Parked again on every idle step, so any new rage begins with both effects.
        rage.light_time = NO_EFFECT_YET;
        rage.lightning_time = NO_EFFECT_YET;
        if (pressed) {
            if (statistics.current_rage >= 1.0f) {
                // A full meter pressed while not allowed does nothing, not even the fail sound,
                // and the meter stays full.
                if (allowed) Start_Rage(rage, simulation, hero, at, statistics);
            } else {
                Play_At(simulation, Assets::Asset_Id::audio_hero_boost_fail_sfx, at);
            }
        }
    }
    // Rage_Time turns a length of 0 or less into the built-in one, so this divides by a positive
    // length; re-reading it each step lets an edited length rescale the bar.
    rage.fraction = rage.remaining / Rage_Time(simulation);

    // The meter has just filled (a full meter at level start does not count).
    const bool filled = rage.previous_meter < 1.0f && statistics.current_rage >= 1.0f;
    if (filled || hero__debug__trigger_rage_available_fx) {
        // The debug trigger is one-shot: it is cleared as soon as it is seen.
        hero__debug__trigger_rage_available_fx = false;
        Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::hero_rage_available);
        Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::hero_rage_available, 0.0f, hero);
        Play_At(simulation, Assets::Asset_Id::audio_rage_available_sfx, at);
    }
    rage.previous_meter = statistics.current_rage;
}

// Clamped so the bar never leaves 0 to 1.
float Hero_Rage_Fraction(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    return record ? std::clamp(record->rage.fraction, 0.0f, 1.0f) : 0.0f;
}
