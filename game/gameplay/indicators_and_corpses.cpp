/*
 * Animates the display records of gameplay warnings and of corpses once per simulation step, using
 * the time-scaled step length. Gameplay_Indicators_Processor walks the impact, area and direction
 * warning pools and the ground splat circle pool. Each record counts its own age, rewrites the
 * sprite, light or ring components on its entity, and queues that entity for destruction through
 * the spawn queue when its time is up. Config-driven records first hand their id's validity and
 * the processor's bad_ids log to Keep_Effect, and are skipped when it returns false.
 * Corpse_Processor darkens corpses as they age, starts removing crowded ones near the hero and the
 * oldest one when too many remain, and fades them out.
 */
#include "game/gameplay/indicators_and_corpses.h"

#include "game/gameplay/effect_checks.h"

#include "engine/core/log.h"
#include "engine/scene2d/sprite_database.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"
#include "game/tweaks/tweaks_units.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Sprite sizes count 32 atlas pixels per world unit.
constexpr float WORLD_UNITS_PER_PIXEL = 0.03125f;
// The damage action whose reach the test impact warning shows.
constexpr int32_t DEBUG_IMPACT_DAMAGE_ACTION = 58;

// Where `age` is within a cycle of `length`, 0 .. 1; a cycle of no length is
// always at its end.
float Cycle_Phase(float age, float length) {
    // The negated test also catches NaN, so a NaN, zero or negative length yields 1.
    if (!(length > 0.0f)) return 1.0f;
    // fmod wraps the age into one cycle, so age 2.5 with length 1 gives 0.5. fmod keeps the sign
    // of age, so the clamp turns a negative age into phase 0.
    return std::clamp(std::fmod(age, length) / length, 0.0f, 1.0f);
}

// The display sprites hold their colour in their first four values and their scale in the fifth.
template <typename Sprite>
void Show_Sprite(Sprite* sprite, bool visible, const glm::vec4& colour, float scale) {
    // A missing component is a no-op, so callers can pass whatever Find_Component returned.
    if (!sprite) return;
    sprite->flag = visible ? 1 : 0;
    // Hiding only clears the flag; the old colour and scale stay in place.
    if (!visible) return;
    for (int c = 0; c < 4; ++c) sprite->values[c] = colour[c];
    sprite->values[4] = scale;
}

bool Follows(const Game_Simulation& simulation, Entity_Handle follow) {
    // True only when a follow target is set and the entity manager still reports it valid.
    return !Entity_Is_None(follow) && simulation.entities->Is_Valid(follow);
}

}  // namespace

// ---- Gameplay indicators

void Gameplay_Indicators_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // The four updates below dereference the configuration, so nothing is animated without it.
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    Update_Impact_Warnings(dt);
    Update_Area_Warnings(dt);
    Update_Direction_Warnings(dt);
    Update_Ground_Splat_Circles(dt);
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    // Debug flag: spawns one test impact warning at the hero from the configured test index and a
    // fixed damage action. It then clears itself, so it fires once each time it is set.
    if (gameplay_indicators__impact_warning__debug__fire_test_fx) {
        gameplay_indicators__impact_warning__debug__fire_test_fx = false;
        Spawn_Impact_Warning(simulation, hero,
                             Impact_Warning_Effect_Config_Id(gameplay_indicators__impact_warning__debug__test_fx_index),
                             0.0f, Damage_Action_Config_Id(DEBUG_IMPACT_DAMAGE_ACTION));
    }
    // Likewise spawns one hero_healed ring that follows the hero's entity.
    if (gameplay_indicators__ground_splat_circle__debug_fire) {
        gameplay_indicators__ground_splat_circle__debug_fire = false;
        Spawn_Ground_Splat_Circle(simulation, hero, Ground_Splat_Circle_Effect_Config_Id::hero_healed, 0.0f,
                                  Level_Manager::Get_Hero_Handle(simulation));
    }
}

void Gameplay_Indicators_Processor::Update_Impact_Warnings(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& configuration = *simulation.configuration;
    Component_Pool_Of<Component_Impact_Warning>& pool = simulation.components.Get<Component_Impact_Warning>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Impact_Warning& warning = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        // When Keep_Effect returns false the record is skipped for this step, so the config is
        // dereferenced only for ids that passed.
        if (!Keep_Effect(simulation, bad_ids, Is_Valid_Impact_Warning_Effect_Config_Id(warning.config), entity,
                         "Gameplay_Indicators_Processor", "Impact_Warning_Effect_Config", int32_t(warning.config)))
            continue;
        const Impact_Warning_Effect_Config& c = *configuration.Get_Impact_Warning_Effect_Config(warning.config);
        Component_Overlay_Sprite* sprite = simulation.components.Get<Component_Overlay_Sprite>().Find_Component(entity);
        Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(entity);
        // The delay is counted down before the test, so a warning spawned with delay 0 shows on
        // its first step.
        warning.delay -= dt;
        // While it waits, the sprite is hidden, the light is zero-sized and age does not advance,
        // so the pulse starts at phase 0 once the delay ends.
        if (warning.delay >= 0.0f) {
            Show_Sprite(sprite, false, glm::vec4(0.0f), 0.0f);
            if (light) light->radius = 0.0f;
            continue;
        }
        const float q = Cycle_Phase(warning.age, gameplay_indicators__impact_warning__anim_cycle_time);
        const float low = gameplay_indicators__impact_warning__min_radius;
        // The radius pulses from min_radius to the warning's own radius plus extra_radius_to_max
        // once per anim cycle. For example, min 0.5, radius 2, extra 0.5 and phase 0.4 give 0.5 +
        // 0.4 * 2 = 1.3.
        const float r = low + q * (warning.radius + gameplay_indicators__impact_warning__extra_radius_to_max - low);
        if (light) {
            light->radius = r;
            light->colour = c.light_color;
        }
        if (Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity))
            position->rotation += c.rotation_speed * dt;
        if (sprite) {
            const Sprite_Frame* frame = simulation.sprites ? simulation.sprites->Get_Frame(sprite->sprite_id) : nullptr;
            // The frame's larger side in world units. A 64 x 32 pixel frame is 2 units, so radius
            // 1.3 gives scale 2 * 1.3 / 2 = 1.3.
            const float size = frame ? std::max(frame->width, frame->height) * WORLD_UNITS_PER_PIXEL : 0.0f;
            // A picture without size keeps the scale it had.
            Show_Sprite(sprite, true, glm::vec4(c.sprite_color, c.sprite_alpha), size > 0.0f ? 2.0f * r / size : sprite->values[4]);
        }
        // Age advances after drawing, so each step draws the phase of the age it started with.
        warning.age += dt;
        // Only a warning without a parent ends here once show_total_time is reached; this loop
        // never destroys one attached to a parent.
        if (Entity_Is_None(simulation.entities->Get_Parent(entity)) && warning.age >= c.show_total_time)
            simulation.spawn_queue->Post_Destroy(entity);
    }
}

void Gameplay_Indicators_Processor::Update_Area_Warnings(float dt) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Area_Warning>& pool = simulation.components.Get<Component_Area_Warning>();
    // Area warnings have no per-record config: thickness, border, colour and life all come from
    // shared tweak values.
    const float life = gameplay_indicators__area_warning__total_life_time;
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Area_Warning& warning = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        if (Component_Splat_Circle* ring = simulation.components.Get<Component_Splat_Circle>().Find_Component(entity)) {
            ring->widths[0] = gameplay_indicators__area_warning__thickness;
            ring->widths[1] = gameplay_indicators__area_warning__alpha_border_factor;
            // The fraction of life left, falling from 1 at spawn to 0, scales every component of
            // the colour, so the ring fades out linearly. A life of 0 or less gives 0.
            const float left = life > 0.0f ? 1.0f - warning.age / life : 0.0f;
            ring->colour = left * gameplay_indicators__area_warning__color;
        }
        warning.age += dt;
        if (warning.age >= life) simulation.spawn_queue->Post_Destroy(entity);
    }
}

void Gameplay_Indicators_Processor::Update_Direction_Warnings(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& configuration = *simulation.configuration;
    Component_Pool_Of<Component_Direction_Warning>& pool = simulation.components.Get<Component_Direction_Warning>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Direction_Warning& warning = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        if (!Keep_Effect(simulation, bad_ids, Is_Valid_Direction_Warning_Effect_Config_Id(warning.config), entity,
                         "Gameplay_Indicators_Processor", "Direction_Warning_Effect_Config", int32_t(warning.config)))
            continue;
        const Direction_Warning_Effect_Config& c = *configuration.Get_Direction_Warning_Effect_Config(warning.config);
        Component_Ground_Sprite* ground = simulation.components.Get<Component_Ground_Sprite>().Find_Component(entity);
        Component_Overlay_Sprite* overlay = simulation.components.Get<Component_Overlay_Sprite>().Find_Component(entity);
        // Unlike impact warnings, the delay is tested before it is counted down, so even a delay
        // of exactly 0 hides the warning for one step. Age does not advance while it waits.
        if (warning.delay >= 0.0f) {
            Show_Sprite(ground, false, glm::vec4(0.0f), 0.0f);
            Show_Sprite(overlay, false, glm::vec4(0.0f), 0.0f);
            warning.delay -= dt;
            continue;
        }
        // The phase within one of anim_cycle_count equal cycles over the lifetime. Lifetime 2 with
        // 4 cycles gives 0.5 s cycles, so age 0.6 gives phase 0.2. A count of 0 or less pins the
        // phase at 1.
        const float e = c.anim_cycle_count > 0 ? Cycle_Phase(warning.age, c.lifetime / float(c.anim_cycle_count)) : 1.0f;
        // Each cycle fades the colour from full to nothing while the scale moves from
        // scale_from_to.x to .y. At phase 0.2 that is 80% colour and a fifth of the way in scale.
        const glm::vec4 colour = c.color * (1.0f - e);
        const float scale = glm::mix(c.scale_from_to.x, c.scale_from_to.y, e);
        // Ground and overlay sprites get the same colour and scale, and either may be absent.
        Show_Sprite(ground, true, colour, scale);
        Show_Sprite(overlay, true, colour, scale);
        warning.age += dt;
        if (warning.age >= c.lifetime) simulation.spawn_queue->Post_Destroy(entity);
    }
}

void Gameplay_Indicators_Processor::Update_Ground_Splat_Circles(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& configuration = *simulation.configuration;
    Component_Pool_Of<Component_Ground_Splat_Circle_Effect>& pool =
        simulation.components.Get<Component_Ground_Splat_Circle_Effect>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Ground_Splat_Circle_Effect& effect = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        if (!Keep_Effect(simulation, bad_ids, Is_Valid_Ground_Splat_Circle_Effect_Config_Id(effect.config), entity,
                         "Gameplay_Indicators_Processor", "Ground_Splat_Circle_Effect_Config", int32_t(effect.config)))
            continue;
        const Ground_Splat_Circle_Effect_Config& c = *configuration.Get_Ground_Splat_Circle_Effect_Config(effect.config);
        // Between repeats the ring waits repeat_interval seconds with its radius already at 0. The
        // step that ends the wait resets age and draws nothing.
        if (effect.waiting) {
            effect.age += dt;
            if (effect.age >= c.repeat_interval) {
                effect.age = 0.0f;
                effect.waiting = 0;
            }
            continue;
        }
        // A following ring copies its target's whole position component each step, rotation
        // included. It stays where it is once the target is gone.
        if (Follows(simulation, effect.follow)) {
            Component_Position* position = positions.Find_Component(entity);
            const Component_Position* followed = positions.Find_Component(effect.follow);
            if (position && followed) *position = *followed;
        }
        // A ring without a lifetime has run its course at once.
        const float done = c.lifetime > 0.0f ? effect.age / c.lifetime : 1.0f;
        // Envelopes are sampled at the fraction taken before this step's age increment, so the
        // first drawn step uses t = 0.
        const float t = std::clamp(done, 0.0f, 1.0f);
        effect.age += dt;
        Component_Splat_Circle* ring = simulation.components.Get<Component_Splat_Circle>().Find_Component(entity);
        if (ring) {
            ring->colour = glm::vec4(c.color * c.brightness_envelope.Evaluate(t), c.alpha);
            ring->widths[0] = c.thickness;
            ring->widths[1] = c.border_fade_factor;
            const float envelope = c.radius_envelope.Evaluate(t);
            // radius_is_multiplier chooses whether the envelope scales or offsets the spawn's
            // radius_parameter. Envelope 1.5 with parameter 2 gives 3 as a multiplier and 3.5 as
            // an offset.
            ring->radius = c.radius_is_multiplier ? envelope * effect.radius_parameter : envelope + effect.radius_parameter;
        }
        // done comes from the age before the increment, so the last frame drawn uses t = 1.
        if (done < 1.0f) continue;
        // A ring shows repeat_count + 1 times in all. repeat_count 2 gives the first showing, two
        // repeats, then destruction.
        if (effect.repeats < c.repeat_count) {
            if (ring) ring->radius = 0.0f;
            ++effect.repeats;
            effect.age = 0.0f;
            effect.waiting = 1;
        } else {
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
}

// ---- Corpses

void Corpse_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
    // Squared, so the per-corpse distance test needs no square root.
    const float crowd_distance2 = corpse__hero_distance_fade_start * corpse__hero_distance_fade_start;
    uint64_t occupied[64] = {};  // a bit per cell of the 64 x 64 map, row by row
    Component_Pool_Of<Component_Corpse>& pool = simulation.components.Get<Component_Corpse>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Ambient_Shadow>& shadows = simulation.components.Get<Component_Ambient_Shadow>();
    Component_Pool_Of<Component_Point_Light_Shadow>& occluders = simulation.components.Get<Component_Point_Light_Shadow>();
    // Live corpses are those with a negative remove_timer. The oldest of them is remembered for
    // the cap check after the loop.
    int32_t live = 0;
    Component_Corpse* oldest = nullptr;
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Corpse& corpse = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        corpse.age += dt;
        // Darkening ramps from 0 to 1 over darken_time and then holds; a darken_time of 0 or less
        // darkens fully at once.
        const float f = corpse__darken_time > 0.0f ? std::min(corpse.age / corpse__darken_time, 1.0f) : 1.0f;
        corpse.darken = corpse__darken_ground_color_factor * f;
        Component_Ambient_Shadow* shadow = shadows.Find_Component(entity);
        // The shadow scale follows the same ramp from 1 to ambient_shadow_factor, so factor 0.5 at
        // f 0.5 gives 0.75.
        if (shadow) shadow->scale = 1.0f + (corpse__ambient_shadow_factor - 1.0f) * f;
        // A remove_timer of 0 or more means removal has begun. Such corpses neither count as live
        // nor take a map cell.
        if (corpse.remove_timer >= 0.0f) {
            // No removal time: gone at once.
            const float k =
                corpse__remove_time > 0.0f ? std::clamp(corpse.remove_timer / corpse__remove_time, 0.0f, 1.0f) : 0.0f;
            // Fade, shadow scale and occluder size shrink with the share of removal time left, so
            // remove_time 2 with 0.5 left gives 0.25.
            corpse.fade = k;
            if (shadow) shadow->scale *= k;
            if (Component_Point_Light_Shadow* occluder = occluders.Find_Component(entity))
                occluder->size = corpse.occluder_radius * k;
            corpse.remove_timer -= dt;
            if (corpse.remove_timer <= 0.0f) simulation.spawn_queue->Post_Destroy(entity);
        } else {
            ++live;
            // Oldest means greatest age; on a tie the one earlier in the pool is kept.
            if (!oldest || corpse.age > oldest->age) oldest = &corpse;
            const Component_Position* position = positions.Find_Component(entity);
            // A corpse without a position gets -1, which the bounds test rejects, so it never
            // crowds or is crowded.
            const glm::vec3 p = position ? position->position : glm::vec3(-1.0f);
            // Tested before the cell is taken: int() would put -0.5 into cell 0.
            if (p.x >= 0.0f && p.x < 64.0f && p.y >= 0.0f && p.y < 64.0f) {
                const int32_t x = int32_t(p.x), y = int32_t(p.y);
                const uint64_t bit = uint64_t(1) << x;
                const glm::vec3 d = p - hero;
                // A corpse whose cell an earlier live corpse already took this step starts its
                // removal, but only within fade-start distance of the hero, measured in 3D. The
                // first corpse in pool order keeps the cell.
                if ((occupied[y] & bit) && glm::dot(d, d) < crowd_distance2) corpse.remove_timer = corpse__remove_time;
                occupied[y] |= bit;
            }
        }
        // Restarts removal for every corpse, including those already fading.
        if (corpse__debug_trigger_remove) corpse.remove_timer = corpse__remove_time;
    }
    // The cap sends away at most one corpse per step, so a large excess drains over several steps.
    // The live count includes corpses the crowding test marked in this same step.
    if (live > corpse__max_live_corpses && oldest) oldest->remove_timer = corpse__remove_time;
    // Cleared after the loop, so the debug trigger reaches every corpse within a single step.
    corpse__debug_trigger_remove = false;
}

std::unique_ptr<Game_Processor> Create_Gameplay_Indicators_Processor(Game_Simulation& simulation) {
    return std::make_unique<Gameplay_Indicators_Processor>(simulation);
}

std::unique_ptr<Game_Processor> Create_Corpse_Processor(Game_Simulation& simulation) {
    return std::make_unique<Corpse_Processor>(simulation);
}
