/*
 * Drives light-based effects once per simulation step, using the time-scaled step length.
 * Light_Effect_Processor rebuilds the light component of timed light effects from their config
 * envelopes. It rebuilds prop lights from their current config, intensity timer and radius wobble.
 * Lightning_Effect_Processor keeps three control points per bolt, reshapes them a configured
 * number of times over the bolt's life, and fires hit particles and lights at the ends. It also
 * appends one Lightning_Instance per bolt per step to the frame output. Timed records queue their
 * entity for destruction through the spawn queue when age reaches lifetime.
 */
#include "game/gameplay/light_effects.h"

#include "game/gameplay/effect_checks.h"

#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/prop_light.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;

// Into [0, 2 pi), whichever way it turned.
float Wrap_Angle(float angle) {
    // A NaN or infinite angle becomes 0, so it is never stored and carried into later rotations.
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, TWO_PI);
    // fmod keeps the sign, so a negative angle is shifted up: -0.5 becomes about 5.783.
    if (angle < 0.0f) angle += TWO_PI;
    // A tiny negative angle plus 2 pi can round to exactly 2 pi in float; that case folds to 0 to
    // keep the range half-open.
    return angle < TWO_PI ? angle : 0.0f;
}

// A random point on the sphere of radius r: phi, then z.
glm::vec3 Sphere_Point(Random_Generator& random, float r) {
    const float phi = random.Range(0.0f, TWO_PI);
    const float z = random.Range(-1.0f, 1.0f);
    // A uniform angle and a uniform z spread points evenly over the sphere's surface. The max
    // keeps rounding from passing a negative value to the square root.
    const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    // Radius 0 gives the origin, so a zero random range adds no offset.
    return glm::vec3(std::cos(phi) * s, std::sin(phi) * s, z) * r;
}

void Spawn_Hit_Effects(Game_Simulation& simulation, const glm::vec3& at, Particle_Emission_Config_Id particles,
                       Light_Effect_Config_Id light) {
    Spawn_Particle_Emitter(simulation, at, particles);
    // Particles always spawn; the light spawns only for an id other than NONE.
    if (light != Light_Effect_Config_Id::NONE) Spawn_Light_Effect(simulation, at, light);
}

}  // namespace

// ---- Light effects and prop lights

void Light_Effect_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    Update_Light_Effects(dt);
    Update_Prop_Lights(dt);
    if (light_effect__debug__fire_test_fx) {
        light_effect__debug__fire_test_fx = false;
        Spawn_Light_Effect(simulation, Level_Manager::Get_Hero_Position(simulation),
                           Light_Effect_Config_Id::shop_purchase_generic);
    }
}

void Light_Effect_Processor::Update_Light_Effects(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& configuration = *simulation.configuration;
    Component_Pool_Of<Component_Light_Effect>& pool = simulation.components.Get<Component_Light_Effect>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Light>& lights = simulation.components.Get<Component_Light>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Light_Effect& effect = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        const Light_Effect_Config_Id id = Light_Effect_Config_Id(effect.config);
        if (!Keep_Effect(simulation, bad_ids, Is_Valid_Light_Effect_Config_Id(id), entity, "Light_Effect_Processor",
                         "Light_Effect_Config", effect.config))
            continue;
        const Light_Effect_Config& c = *configuration.Get_Light_Effect_Config(id);
        Component_Position* position = positions.Find_Component(entity);
        // Only the position follows the target. The rotation stays the effect's own and is turned
        // below.
        if (position && !Entity_Is_None(effect.follow) && simulation.entities->Is_Valid(effect.follow))
            if (const Component_Position* followed = positions.Find_Component(effect.follow))
                position->position = followed->position;
        // A light without a lifetime is at the end of its envelopes.
        const float t = c.lifetime > 0.0f ? std::clamp(effect.age / c.lifetime, 0.0f, 1.0f) : 1.0f;
        // Every light field is rewritten each step from config, sampled at t from the age before
        // this step's increment, so nothing drifts between steps.
        if (Component_Light* light = lights.Find_Component(entity)) {
            light->light_sprite_id = uint16_t(c.light_sprite_id);
            light->colour = c.color * c.brightness_envelope.Evaluate(t);
            light->radius = c.radius_envelope.Evaluate(t);
            light->cast_shadows = c.cast_shadows ? 1 : 0;
            light->illuminate_sprites = c.illuminate_sprites ? 1 : 0;
            light->flare_sprite_id = int32_t(c.flare_sprite_id);
            light->flare_scale = c.flare_scale_envelope.Evaluate(t);
        }
        effect.age += dt;
        if (c.rotation_speed != 0.0f && position)
            position->rotation = Wrap_Angle(position->rotation + c.rotation_speed * dt);
        if (effect.age >= c.lifetime) simulation.spawn_queue->Post_Destroy(entity);
    }
}

void Light_Effect_Processor::Update_Prop_Lights(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& configuration = *simulation.configuration;
    Component_Pool_Of<Component_Prop_Light_Behaviour>& pool = simulation.components.Get<Component_Prop_Light_Behaviour>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Light>& lights = simulation.components.Get<Component_Light>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Prop_Light_Behaviour& record = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        // The intensity timer counts only while its duration is positive. Once elapsed passes the
        // duration, the duration becomes 0, which stops the counting.
        if (record.intensity.duration > 0.0f) {
            record.intensity.elapsed += dt;
            if (record.intensity.elapsed > record.intensity.duration) record.intensity.duration = 0.0f;
        }
        // The blend timer works the same way.
        if (record.blend_duration > 0.0f) {
            record.blend_elapsed += dt;
            if (record.blend_elapsed > record.blend_duration) record.blend_duration = 0.0f;
        }
        // Timers are advanced first so this step's config and intensity reflect them.
        const Prop_Light_Config current = Prop_Light::Current_Config(record, configuration);
        if (Component_Position* position = positions.Find_Component(entity))
            position->rotation = Wrap_Angle(position->rotation + current.behaviour_rot_speed * dt);
        // Wrapping keeps the sine argument small however long the light lives.
        record.phase = Wrap_Angle(record.phase + current.behaviour_radius_speed * dt);
        if (Component_Light* light = lights.Find_Component(entity)) {
            // The light is rebuilt from config each step before it is scaled and wobbled, so
            // neither effect accumulates. Range 0.5 at phase pi/2 adds 0.5 to the radius.
            Component_Light::From_Config(current, *light);
            light->colour *= record.intensity.Value();
            light->radius += std::sin(record.phase) * current.behaviour_radius_range;
        }
    }
}

// ---- Lightning

Lightning_Effect_Processor::Lightning_Effect_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random->Next()) {}

void Lightning_Effect_Processor::Reseed(const Lightning_Effect_Config& e, Component_Lightning_Effect& bolt) {
    // The seed comes from the processor's own generator, which was seeded from the simulation's
    // generator at construction.
    bolt.seed = random.Next();
    // 0 stands for "not shaped yet".
    if (bolt.seed == 0) bolt.seed = 1;
    // Each end is its base point plus a fixed config offset plus a random point on a sphere of the
    // configured range.
    bolt.current_start = bolt.base_start + e.offset_start + Sphere_Point(random, e.random_offset_range_start);
    bolt.current_end = bolt.base_end + e.offset_end + Sphere_Point(random, e.random_offset_range_end);
    // The middle is taken from the new start and end, so it must be computed after both. It then
    // gets its own offset and random sphere.
    bolt.current_middle = (bolt.current_start + bolt.current_end) * 0.5f + e.offset_middle +
                          Sphere_Point(random, e.random_offset_range_middle);
}

void Lightning_Effect_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // Every live bolt appends a drawing record, so a frame output is required as well as the
    // configuration.
    if (!simulation.configuration || !simulation.output) return;
    const Tweak_DB& configuration = *simulation.configuration;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Lightning_Effect>& pool = simulation.components.Get<Component_Lightning_Effect>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        Component_Lightning_Effect& bolt = pool.Record_At(i);
        const Entity_Handle entity = pool.Handle_At(i);
        const Lightning_Effect_Config* e =
            Is_Valid_Lightning_Effect_Config_Id(bolt.config) ? configuration.Get_Lightning_Effect_Config(bolt.config) : nullptr;
        // The bolt's look is a separate record, -1 until the data names one.
        if (!e || !Is_Valid_Lightning_Config_Id(e->lightning_config)) {
            // The message is written only when bad_ids.Report() allows it, but the entity is
            // always queued for destruction.
            if (bad_ids.Report())
                Log_Message("Lightning_Effect_Processor: Lightning_Effect_Config %d names no Lightning_Config (%d); the bolt ends",
                            int(bolt.config), e ? int(e->lightning_config) : -1);
            simulation.spawn_queue->Post_Destroy(entity);
            continue;
        }
        const Lightning_Config& l = *configuration.Get_Lightning_Config(e->lightning_config);
        // The negated test also catches NaN. Such bolts end without drawing or effects, and this
        // keeps the divisions below away from zero.
        if (!(bolt.lifetime > 0.0f)) {
            simulation.spawn_queue->Post_Destroy(entity);
            continue;
        }
        if (bolt.seed == 0) Reseed(*e, bolt);
        // One shape for each of reseed_count + 1 parts of the life; the end of
        // the last part starts no new one.
        const int32_t parts = std::max(e->reseed_count, 0) + 1;
        // A negative reseed_count counts as 0. Lifetime 1 with reseed_count 3 gives 4 parts of
        // 0.25 s.
        const float interval = bolt.lifetime / float(parts);
        const float next_part = std::floor((bolt.age + dt) / interval);
        // A reshape happens on the step whose advance crosses a part boundary. Age 0.2 with dt 0.1
        // moves from part 0 to part 1 and reshapes. Age 0.9 with dt 0.1 reaches part 4, which is
        // not below 4, so it does not.
        if (next_part != std::floor(bolt.age / interval) && next_part < float(parts)) Reseed(*e, bolt);
        // Immediate start effects fire only when age is exactly 0.
        if (e->spawn_start_fx_immediately && bolt.age == 0.0f)
            Spawn_Hit_Effects(simulation, bolt.current_start, e->hit_pfx_start, e->hit_light_start);
        // Once the life fraction passes phase_full, hit effects fire a single time. The end always
        // fires; the start fires only if it did not fire at age 0.
        if (!bolt.end_effects_fired && bolt.age / bolt.lifetime > l.phase_full) {
            bolt.end_effects_fired = 1;
            if (!e->spawn_start_fx_immediately)
                Spawn_Hit_Effects(simulation, bolt.current_start, e->hit_pfx_start, e->hit_light_start);
            Spawn_Hit_Effects(simulation, bolt.current_end, e->hit_pfx_end, e->hit_light_end);
        }
        // A null from Append leaves the bolt undrawn this step, but its age and effects still
        // advance.
        if (Lightning_Instance* record = simulation.output->lightning.Append())
            *record = Lightning_Instance{int32_t(e->lightning_config), bolt.current_start, bolt.current_middle,
                                         bolt.current_end,           bolt.age / bolt.lifetime, bolt.seed};
        // Age advances after the record is appended, so the first record shows progress 0.
        bolt.age += dt;
        if (bolt.age >= bolt.lifetime) simulation.spawn_queue->Post_Destroy(entity);
    }
    if (lightning_effect__debug__fire_test_fx) {
        lightning_effect__debug__fire_test_fx = false;
        const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
        // Debug bolt from the hero to a fixed offset beside it, fired once per setting of the
        // flag.
        Spawn_Lightning_Effect_Between(simulation, hero, hero + glm::vec3(-4.0f, 5.0f, 0.5f),
                                       Lightning_Effect_Config_Id::shield_generator_charge);
    }
}

std::unique_ptr<Game_Processor> Create_Light_Effect_Processor(Game_Simulation& simulation) {
    return std::make_unique<Light_Effect_Processor>(simulation);
}

std::unique_ptr<Game_Processor> Create_Lightning_Effect_Processor(Game_Simulation& simulation) {
    return std::make_unique<Lightning_Effect_Processor>(simulation);
}
