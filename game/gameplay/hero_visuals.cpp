/*
 * Drives the hero's look and sound each step from its state, velocity, facing, boost recharge and
 * health. Child entities (the direction markers and the boost ring) are looked up through
 * hero.children on every call, and any part whose child is gone or lacks a record is simply
 * skipped. The footstep and heartbeat timers live on Component_Hero and persist between steps.
 * While idle they are parked at a huge value, so the next sound plays on the first step it is due.
 */
#include "game/gameplay/hero_visuals.h"

#include "game/gameplay/hero_update.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/enums_assets.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/player_control.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null for a none or dead handle, so callers skip a missing child instead of touching a
// stale one.
template <typename Record>
Record* Child_Record(Game_Simulation& simulation, Entity_Handle child) {
    if (Entity_Is_None(child) || !Is_Entity_Alive(simulation, child)) return nullptr;
    return simulation.components.Get<Record>().Find_Component(child);
}

// Moves a ground marker, sets its rotation and visibility flag, and uses the sprite's fifth value
// as its scale. Each part is skipped when the child lacks that record.
void Place_Marker(Game_Simulation& simulation, Entity_Handle marker, glm::vec3 at, float angle, bool visible,
                  float scale) {
    if (Component_Position* position = Child_Record<Component_Position>(simulation, marker)) {
        position->position = at;
        position->rotation = angle;
    }
    if (Component_Ground_Sprite* sprite = Child_Record<Component_Ground_Sprite>(simulation, marker)) {
        sprite->flag = visible ? 1 : 0;
        sprite->values[4] = scale;
    }
}

}  // namespace

void Hero_Update_Visuals(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec3 at = context.position->position;
    const float dt = context.dt;
    const glm::vec2 velocity = context.body ? context.body->velocity : glm::vec2(0.0f);
    const bool stunned = context.stun && context.stun->stunned;
    const bool shocked = context.shock && context.shock->shocked;
    // Moving needs a speed above 0.1 (0.01 squared) while neither stunned nor shocked. For
    // example, velocity (0.05, 0.05) squares to 0.005 and counts as standing.
    const bool moving = !stunned && !shocked && velocity.x * velocity.x + velocity.y * velocity.y > 0.01f;
    const bool steering = context.control && (context.control->move.x != 0.0f || context.control->move.y != 0.0f);
    const bool active = !Hero_State_Is_Passive(hero.state);

    if (moving && active) Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_walk_dust);

    if (Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(context.hero)) {
        light->colour = hero__status_light__default_color;
        light->radius = hero__status_light__default_radius;
    }

    // The markers' rotation is the facing angle plus a quarter turn, so facing (1, 0) gives
    // 1.5708.
    const float angle = std::atan2(hero.facing.y, hero.facing.x) + 1.5707964f;
    const int32_t arrow_mode = simulation.input ? simulation.input->settings.m_direction_arrow_mode : 0;
    // Mode 1 places two markers, the second pushed ahead along facing. Any other mode places only
    // the first and writes back its current scale, or 1 when its sprite is missing.
    if (arrow_mode == 1) {
        Place_Marker(simulation, hero.children[HERO_CHILD_DIRECTION_1], at, angle, active,
                     hero__direction_indicator__mode_1__scale_1);
        const glm::vec3 ahead(at.x + hero.facing.x * hero__direction_indicator__mode_1__distance_2,
                              at.y + hero.facing.y * hero__direction_indicator__mode_1__distance_2, at.z);
        Place_Marker(simulation, hero.children[HERO_CHILD_DIRECTION_2], ahead, angle, active,
                     hero__direction_indicator__mode_1__scale_2);
    } else {
        const Component_Ground_Sprite* sprite =
            Child_Record<Component_Ground_Sprite>(simulation, hero.children[HERO_CHILD_DIRECTION_1]);
        Place_Marker(simulation, hero.children[HERO_CHILD_DIRECTION_1], at, angle, active,
                     sprite ? sprite->values[4] : 1.0f);
    }

    // The ring around the hero shrinks while the boost recharges and is gone
    // once the boost is ready.
    const float recharge = Hero_Boost_Recharge_Fraction(hero);
    const Entity_Handle holder = hero.children[HERO_CHILD_STATUS_RING];
    if (Component_Position* position = Child_Record<Component_Position>(simulation, holder)) position->position = at;
    if (Component_Splat_Circle* ring = Child_Record<Component_Splat_Circle>(simulation, holder)) {
        const float start = hero__bear__boost_vis__start_phase;
        // The ring shows only while recharge lies between the start phase and 0.999, and f
        // rescales that span to 0..1. With start 0.5, a recharge of 0.75 gives f = 0.25 / 0.499 ≈
        // 0.5. As f grows, the colour brightens from black, the radius moves from max to min and
        // the thickness from min to max. A span of zero or less forces f to 0 instead of dividing
        // by it.
        if (active && start <= recharge && recharge <= 0.999f) {
            const float span = 0.999f - start;
            const float f = span > 0.0f ? std::clamp((recharge - start) / span, 0.0f, 1.0f) : 0.0f;
            ring->colour = hero__bear__boost_vis__color * f;
            ring->radius = hero__bear__boost_vis__radius_max +
                           f * (hero__bear__boost_vis__radius_min - hero__bear__boost_vis__radius_max);
            ring->widths[0] = hero__bear__boost_vis__thickness_min +
                              f * (hero__bear__boost_vis__thickness_max - hero__bear__boost_vis__thickness_min);
            ring->widths[1] = hero__bear__boost_vis__alpha_ratio;
        } else {
            // A zero radius hides the ring while the hero is passive or outside the window.
            ring->radius = 0.0f;
        }
    }

    if (context.spine && context.spine->instance) {
        const glm::vec3 tint = context.power_up ? context.power_up->tint : glm::vec3(1.0f);
        // The skeleton takes the power-up tint (white without one), darkened by the tweak until
        // the boost is fully recharged.
        const float darken = recharge < 1.0f ? 1.0f - hero__bear__boost_vis__skeleton_darkening : 1.0f;
        context.spine->instance->Set_Color(glm::vec4(tint * darken, 1.0f));
    }

    // Footsteps count only in Control while both moving and steering. The movement factor divides
    // the interval, so 0.4 s at factor 2 gives a step every 0.2 s. A factor of 0 or below falls
    // back to 1.
    if (hero.state == int32_t(Hero_State::Control) && moving && steering) {
        hero.footstep_time += dt;
        const float movement = Hero_Power_Up_Factors_Of(context).movement;
        const float interval = hero__bear__sound__footstep_interval_walk / (movement > 0.0f ? movement : 1.0f);
        if (hero.footstep_time >= interval) {
            hero.footstep_time = 0.0f;
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_hero_foot_step_1_sfx), at, 1.0f);
        }
    } else {
        // The first step of the next walk sounds at once.
        hero.footstep_time = 999999.0f;
    }

    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(context.hero);
    // A maximum of 0 (a live edit) reads as full health: no heartbeat, no NaN.
    const float h = health && health->max_health > 0.0f ? health->health / health->max_health : 1.0f;
    const float from_a = hero__bear__sound__health_to_heart_beat_interval__from_a;
    const float from_b = hero__bear__sound__health_to_heart_beat_interval__from_b;
    const float to_a = hero__bear__sound__health_to_heart_beat_interval__to_a;
    const float to_b = hero__bear__sound__health_to_heart_beat_interval__to_b;
    // At or above from_a there is no heartbeat, and the parked timer makes the first beat sound as
    // soon as health drops below it. Below from_a, the interval is remapped from health onto
    // to_a..to_b and clamped. Equal from_a and from_b skip the remap and avoid its zero range.
    if (h >= from_a) {
        hero.heartbeat_time = 999999.0f;
    } else {
        const float interval = from_a == from_b ? to_a : Remap_Clamped(h, from_a, from_b, to_a, to_b);
        hero.heartbeat_time += dt;
        if (hero.heartbeat_time >= interval) {
            hero.heartbeat_time = 0.0f;
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_hero_heart_beat_sfx), at, 1.0f);
        }
    }

    // The rage loop is muted rather than stopped: volume 1 only while rage is active.
    if (Component_Looping_Sound* sound = simulation.components.Get<Component_Looping_Sound>().Find_Component(context.hero))
        sound->volume = hero.rage.active ? 1.0f : 0.0f;
}
