/*
 * Moves every projectile in the simulation forward by one scaled time step and resolves its end.
 * Process reads the step length from the time control task, and Step then runs seven separate
 * loops in turn: lobbed shots, ground waves, beams, the orbital gun, flames, bullets and missiles.
 * Each loop reads its shot's record, its position and its tweak configuration, moves the shot,
 * drives any attached light, trail, sound or sensor, and spawns damage areas and effects. Removal
 * is always requested through the spawn queue with Post_Destroy, never done inside a loop.
 * Rotations for shots that face their flight come from Screen_Angle_Of_Velocity, which projects
 * through the camera view when one exists.
 */
#include "game/gameplay/projectile_processor.h"

#include "engine/core/log.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Full turn in radians, used to wrap rotations and to pick random angles for beam trail points.
constexpr float TWO_PI = 6.2831855f;

// Maps any angle into [0, TWO_PI); for example -1 gives fmod = -1, which is then raised by TWO_PI
// to about 5.283.
float Wrap_Angle(float angle) {
    angle = std::fmod(angle, TWO_PI);
    return angle < 0.0f ? angle + TWO_PI : angle;
}

// Guards a configured duration that divides: zero or less counts as one step's worth.
float Positive(float value, float fallback) { return value > 0.0f ? value : fallback; }

// Record fields store the owner as a plain integer, and this casts it back for Spawn_Damage_Area.
Owner_Type Owner_From(int32_t value) { return Owner_Type(value); }

// Looks up the camera processor slot and returns its view only if that slot really holds a
// Camera_Processor; otherwise it returns null, and Screen_Angle_Of_Velocity falls back to its
// default factors.
const Camera_View* View_Of(const Game_Simulation& simulation) {
    const Game_Processor* camera = simulation.processors[SIM_PROCESSOR_CAMERA].get();
    const Camera_Processor* processor = dynamic_cast<const Camera_Processor*>(camera);
    return processor ? &processor->Get_View() : nullptr;
}

// Spawns one particle emitter at the point for each id the configuration lists, in list order.
void Spawn_Emitters(Game_Simulation& simulation, glm::vec3 at, const Fixed_Array<Particle_Emission_Config_Id, 4>& ids) {
    for (const Particle_Emission_Config_Id id : ids) Spawn_Particle_Emitter(simulation, at, id);
}

}  // namespace

// Turns a world velocity into an on-screen heading by projecting it with the view's screen
// factors: screen x is (y - x) * kx and screen y is (x + y) * ky + z * kz. With no view and
// velocity (1, 0, 0), the screen vector is (-1, 1) and the angle is atan2(1, -1), about 2.356. A
// near-zero velocity, or one whose projection is near zero, keeps the previous rotation, so shots
// don't snap to angle 0 when they stall.
float Screen_Angle_Of_Velocity(const Camera_View* view, glm::vec3 velocity, float previous) {
    if (velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z < 0.0001f) return previous;
    const float kx = view ? view->screen_factors[0] : 1.0f;
    const float ky = view ? view->screen_factors[1] : 1.0f;
    const float kz = view ? view->screen_factors[2] : 0.0f;
    const glm::vec2 screen((velocity.y - velocity.x) * kx, (velocity.x + velocity.y) * ky + velocity.z * kz);
    // The cutoff is scaled by kx squared, so it shrinks or grows with the horizontal screen factor
    // instead of staying fixed.
    if (screen.x * screen.x + screen.y * screen.y < 0.0001f * kx * kx) return previous;
    return std::atan2(screen.y, screen.x);
}

// Seeds this processor's own generator from one draw of the simulation's generator, or from 0 if
// the simulation has none; beam trail jitter and orbital victim choice draw from it.
Projectile_Processor::Projectile_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

// Does nothing until a configuration is loaded, because Step dereferences it for every shot.
// Without a time control task the step runs with dt 0, so shots are still processed but do not
// move or age.
void Projectile_Processor::Process(Game_Task*) {
    if (!owner->configuration) return;
    Step(owner->tasks[SIM_TASK_TIME_CONTROL] ? owner->Time().scaled_dt : 0.0f);
}

// Each loop walks its pool by index and looks up the shot's position with Get_Component, so every
// projectile entity needs a position component. Configs come from the tweak DB by the id stored in
// the record and are dereferenced directly.
void Projectile_Processor::Step(float dt) {
    Game_Simulation& simulation = *owner;
    const Tweak_DB& db = *simulation.configuration;
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Light>& lights = simulation.components.Get<Component_Light>();
    Component_Pool_Of<Component_Tiny_Trail>& tiny_trails = simulation.components.Get<Component_Tiny_Trail>();
    Spawn_Queue& queue = *simulation.spawn_queue;
    const Camera_View* view = View_Of(simulation);
    // A shot's tiny trail (only shots whose configuration names one carry it)
    // gets the shot's new place as its head; the trail task collects it.
    const auto move_trail_head = [&tiny_trails](Entity_Handle entity, const glm::vec3& at) {
        if (Component_Tiny_Trail* trail = tiny_trails.Find_Component(entity)) trail->previous = at;
    };

    // Lobbed shots.
    Component_Pool_Of<Component_Projectile_Air>& airs = simulation.components.Get<Component_Projectile_Air>();
    // A lobbed shot needs two steps to finish. On the step it comes down it deals damage, plays
    // its effects, hides its sprite and sets landed. On the next step it spawns its impact group
    // and posts its own destruction.
    for (uint32_t i = 0; i < airs.Count(); ++i) {
        const Entity_Handle entity = airs.Handle_At(i);
        Component_Projectile_Air& shot = airs.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Air_Config& config = *db.Get_Projectile_Air_Config(Projectile_Air_Config_Id(shot.config));
        if (shot.landed) {
            if (config.impact_spawn_group != Group_Spawn_Config_Id::NONE) {
                const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
                // Clamps the landing point just inside the level so the spawned group stays on the
                // map; for a 64 by 64 level, x and y end up in [0, 63.99].
                const glm::vec2 at = glm::clamp(glm::vec2(position.position), glm::vec2(0.0f),
                                                glm::vec2(float(size.x) - 0.01f, float(size.y) - 0.01f));
                Spawn_Tracked_Group_Spawn(simulation, config.impact_spawn_group, shot.shooter, at, 0.0f, true, true);
            }
            queue.Post_Destroy(entity);
            continue;
        }
        // Position moves with the vertical speed from before gravity is applied, and only then is
        // gravity added for the next step.
        position.position += glm::vec3(shot.velocity, shot.vertical_speed) * dt;
        shot.vertical_speed += config.gravity * dt;
        shot.elapsed += dt;
        position.rotation =
            Screen_Angle_Of_Velocity(view, glm::vec3(shot.velocity, shot.vertical_speed), position.rotation);
        move_trail_head(entity, position.position);
        const float ground = Level_Manager::Get_Terrain_Height(simulation, position.position.x, position.position.y);
        // The shot counts as landed only while it is falling, so one launched from at or below the
        // terrain is not caught on its way up.
        const bool down = shot.vertical_speed < 0.0f && position.position.z <= ground + config.ground_hit_z_offset;
        // A shot that never comes down (a gravity of 0 or upwards) ends after a bounded flight.
        if (down || shot.elapsed >= AIR_PROJECTILE_MAX_FLIGHT) {
            const glm::vec3 at = position.position;
            // A negative action means this shot deals no damage, but its impact effects still
            // play.
            if (shot.action >= 0)
                Spawn_Damage_Area(simulation, shot.shooter, Owner_From(shot.owner), Damage_Action_Config_Id(shot.action),
                                  glm::vec2(at), glm::vec2(0.0f));
            Spawn_Emitters(simulation, at, config.impact_pfx);
            if (config.impact_light != Light_Effect_Config_Id::NONE)
                Spawn_Light_Effect(simulation, at, config.impact_light);
            if (config.impact_camera_shake != Camera_Shake_Config_Id::NONE)
                Spawn_Camera_Shake(simulation, config.impact_camera_shake);
            if (config.impact_audio != Assets::Asset_Id::asset_id_NONE)
                Queue_Positional_Sound(simulation, int32_t(config.impact_audio), at, 1.0f);
            if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity))
                sprite->visible = 0;
            shot.landed = 1;
        }
    }

    // Ground waves.
    Component_Pool_Of<Component_Projectile_Ground>& waves = simulation.components.Get<Component_Projectile_Ground>();
    // Ground waves slide over the terrain at constant velocity, spin their light and emit two
    // particle streams each step until their lifetime runs out.
    for (uint32_t i = 0; i < waves.Count(); ++i) {
        const Entity_Handle entity = waves.Handle_At(i);
        Component_Projectile_Ground& wave = waves.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Ground_Config& config = *db.Get_Projectile_Ground_Config(Projectile_Ground_Config_Id(wave.config));
        position.position.x += wave.velocity.x * dt;
        position.position.y += wave.velocity.y * dt;
        position.rotation = Wrap_Angle(position.rotation + config.light_rotation_speed * dt);
        // Height snaps to the terrain each step, so the wave follows slopes instead of carrying a
        // z velocity.
        position.position.z = Level_Manager::Get_Terrain_Height(simulation, position.position.x, position.position.y);
        const float lifetime = Positive(config.lifetime, 0.001f);
        if (Component_Light* light = lights.Find_Component(entity)) {
            // The light curves are sampled at the wave's age before this step's dt is added; with
            // lifetime 2 and elapsed 0.5, f is 0.25.
            const float f = glm::clamp(wave.elapsed / lifetime, 0.0f, 1.0f);
            light->radius = config.light_radius.Evaluate(f);
            light->colour = config.light_color * config.light_brightness.Evaluate(f);
        }
        Spawn_Particle_Emitter(simulation, position.position, Particle_Emission_Config_Id::skellington_king_ground_projectile_a);
        Spawn_Particle_Emitter(simulation, position.position, Particle_Emission_Config_Id::skellington_king_ground_projectile_b);
        wave.elapsed += dt;
        // Destruction is posted after elapsed has been advanced, so the wave emits on its final
        // step as well.
        if (wave.elapsed >= lifetime) queue.Post_Destroy(entity);
    }

    // Beams.
    Component_Pool_Of<Component_Projectile_Beam>& beams = simulation.components.Get<Component_Projectile_Beam>();
    // Beams travel along a fixed direction at the configured speed, ride a set height above the
    // ground, and may lay a jittered point trail behind them.
    for (uint32_t i = 0; i < beams.Count(); ++i) {
        const Entity_Handle entity = beams.Handle_At(i);
        Component_Projectile_Beam& beam = beams.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Beam_Config& config = *db.Get_Projectile_Beam_Config(Projectile_Beam_Config_Id(beam.config));
        const float lifetime = Positive(config.lifetime, 0.001f);
        // The beam's age fraction is taken before elapsed is advanced. With lifetime 1 and dt 0.5,
        // f is 0, then 0.5, then 1 on the third step, which is the step that posts destruction.
        const float f = std::fmin(1.0f, beam.elapsed / lifetime);
        const glm::vec3 old = position.position;
        position.position.x += beam.direction.x * config.speed * dt;
        position.position.y += beam.direction.y * config.speed * dt;
        position.position.z =
            Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y) + config.pos_z_offset;
        position.rotation += beam.rotation_speed * dt;
        if (Component_Light* light = lights.Find_Component(entity)) {
            light->radius = config.light_radius.Evaluate(f);
            light->flare_scale = config.flare_scale.Evaluate(f);
        }
        if (Component_Beam_Trail* trail = simulation.components.Get<Component_Beam_Trail>().Find_Component(entity)) {
            // Value banks unspent time between steps, and each trail point spends one interval of
            // it.
            beam.value += dt;
            // A rate of 0 or less lays no points; a huge one at most 32 a step.
            if (config.trail_points_per_second > 0.0f) {
                // For a rate of 20 points a second, the interval is 0.05. A banked value of 0.12
                // lays two points (0.12, then 0.07, both above 0.05) and leaves 0.02 banked.
                const float interval = 1.0f / config.trail_points_per_second;
                const glm::vec3 travel(beam.direction.x * config.speed * interval, beam.direction.y * config.speed * interval,
                                       0.0f);
                int32_t added = 0;
                // Points are laid forward from the position at the start of the step, each one
                // travel further along the beam's path.
                glm::vec3 point = old;
                while (beam.value > interval && added < BEAM_TRAIL_POINTS_PER_STEP) {
                    point += travel;
                    // A uniform angle plus a uniform height v, with r = sqrt(1 - v*v), gives a
                    // uniformly random direction on the unit sphere. That direction is then scaled
                    // by a random length from the configured offset range.
                    const float angle = random.Range(0.0f, TWO_PI);
                    const float v = random.Range(-1.0f, 1.0f);
                    const float r = std::sqrt(1.0f - v * v);
                    const float length = random.Range(config.trail_point_offset_range.x, config.trail_point_offset_range.y);
                    // When the trail is full, the oldest point at index 0 is dropped by shifting
                    // the others down, so the newest point always goes at the end.
                    if (trail->points.Full()) {
                        for (uint32_t k = 1; k < trail->points.count; ++k) trail->points[k - 1] = trail->points[k];
                        --trail->points.count;
                    }
                    trail->points.Push(point + glm::vec3(std::cos(angle) * r, std::sin(angle) * r, v) * length);
                    beam.value -= interval;
                    ++added;
                }
                // Caps the bank at one interval, so time left over from the per-step point limit
                // does not pile up into later bursts.
                if (beam.value > interval) beam.value = interval;
            }
        }
        beam.elapsed += dt;
        if (f >= 1.0f) queue.Post_Destroy(entity);
    }

    // The orbital gun.
    Component_Pool_Of<Component_Projectile_Orbital>& orbitals = simulation.components.Get<Component_Projectile_Orbital>();
    // The orbital gun has two states. In state 0 it charges over move_time with a pulsing light
    // and rising sound. In state 1 it parks a light column on itself and zaps detected targets
    // until attack_time, then explodes.
    for (uint32_t i = 0; i < orbitals.Count(); ++i) {
        const Entity_Handle entity = orbitals.Handle_At(i);
        Component_Projectile_Orbital& orbital = orbitals.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Orbital_Config& config = *db.Get_Projectile_Orbital_Config(Projectile_Orbital_Config_Id(orbital.config));
        position.position.z =
            Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y) + config.pos_z_offset;
        // In state 0, timer measures charging time, and m is the charge fraction from 0 to 1.
        if (orbital.state == 0) {
            orbital.value += dt;
            const float m = glm::clamp(orbital.timer / Positive(config.move_time, 0.001f), 0.0f, 1.0f);
            if (Component_Looping_Sound* sound = simulation.components.Get<Component_Looping_Sound>().Find_Component(entity))
                sound->volume = glm::clamp(2.0f * orbital.value, 0.0f, 1.0f);
            orbital.timers[0] += dt;
            // At most one burst of sparks a step, whatever the interval.
            if (orbital.timers[0] >= config.move_lighting_fx_interval) {
                Spawn_Particle_Emitter(simulation, position.position, Particle_Emission_Config_Id::orbital_gun_sparks);
                Spawn_Lightning_Effect(simulation, position.position, Lightning_Effect_Config_Id::orbital_gun_charging);
                orbital.timers[0] = 0.0f;
            }
            if (Component_Light* light = lights.Find_Component(entity)) {
                // Pulse speed moves from the low end to the high end of its range as the gun
                // charges; with range (2, 8) and m 0.5 it is 5. The sine pulse is then mapped into
                // [0, 1] to blend radius and flare.
                const float speed = config.light_pulse_speed_range.x +
                                    (config.light_pulse_speed_range.y - config.light_pulse_speed_range.x) * m;
                const float pulse = 0.5f + 0.5f * std::sin(orbital.value * speed);
                light->radius = config.light_radius_range.x + (config.light_radius_range.y - config.light_radius_range.x) * pulse;
                light->flare_scale =
                    config.flare_scale_range.x + (config.flare_scale_range.y - config.flare_scale_range.x) * pulse;
            }
            // Full charge switches to attack mode. The column handle is kept in target so later
            // steps can move it, and timer restarts so it then measures attack time.
            if (m >= 1.0f) {
                orbital.target =
                    Spawn_Light_Column(simulation, position.position, Light_Column_Config_Id::orbital_projectile_attack_mode);
                Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::orbital_projectile_attack_mode);
                orbital.state = 1;
                orbital.timer = 0.0f;
            }
        } else {
            // The sensor is configured as a diameter, and half of it is used as the size for the
            // detector sensor and the ground splat radius.
            const float radius = config.attack_target_scanning_sensor_size * 0.5f;
            Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(orbital.detector);
            if (sensor) {
                const Damage_Action_Config& shoot =
                    *db.Get_Damage_Action_Config(Damage_Action_Config_Id::hero_orbital_gun_shoot);
                // The detector sensor takes its category from the shoot action's damage sensor
                // when one is configured, so it detects what that action is meant to hit.
                if (shoot.damage_sensor_id != Damage_Sensor_Config_Id::NONE)
                    sensor->category = uint8_t(db.Get_Damage_Sensor_Config(shoot.damage_sensor_id)->type);
                sensor->size = radius;
            }
            if (Component_Position* column = positions.Find_Component(orbital.target))
                column->position = position.position;
            orbital.timers[1] += dt;
            // The attack timer keeps growing while nothing is detected, so the gun fires on the
            // first step a target appears once the interval has passed.
            if (orbital.timers[1] >= config.attack_interval && sensor && sensor->detected_count > 0) {
                const Entity_Handle* detected = Sensor_Detected(simulation, *sensor);
                const Entity_Handle victim =
                    detected ? detected[random.Next_Below(uint32_t(sensor->detected_count))] : ENTITY_NONE;
                // A victim without a position (or ENTITY_NONE) is skipped, but the attack timer
                // still resets below.
                if (const Component_Position* target = positions.Find_Component(victim)) {
                    Spawn_Lightning_Effect_Between(
                        simulation, position.position + glm::vec3(0.0f, 0.0f, config.attack_lightning_start_z_offset),
                        target->position, Lightning_Effect_Config_Id::orbital_gun_shoot);
                    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_mini);
                    Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::player,
                                      Damage_Action_Config_Id::hero_orbital_gun_shoot, glm::vec2(target->position),
                                      glm::vec2(0.0f));
                    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_zap_tiny_1_sfx),
                                           target->position, 1.0f);
                }
                orbital.timers[1] = 0.0f;
            }
            orbital.timers[2] += dt;
            if (orbital.timers[2] > config.ground_splat_interval) {
                Spawn_Ground_Splat_Circle(simulation, position.position,
                                          Ground_Splat_Circle_Effect_Config_Id::orbital_projectile_attack_mode, radius,
                                          ENTITY_NONE);
                orbital.timers[2] = 0.0f;
            }
            // Timer was reset on entering state 1, so this compares time spent attacking with
            // attack_time.
            if (orbital.timer >= config.attack_time) {
                Spawn_Damage_Area(simulation, entity, Owner_Type::player,
                                  Damage_Action_Config_Id::hero_orbital_gun_end_explosion, glm::vec2(position.position),
                                  glm::vec2(0.0f));
                Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_explo);
                Spawn_Lightning_Effect(simulation, position.position, Lightning_Effect_Config_Id::electric_discharge_large);
                Spawn_Particle_Emitter(simulation, position.position,
                                       Particle_Emission_Config_Id::orbital_gun_projectile_explode);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_explosion_basic_1_sfx),
                                       position.position, 1.0f);
                queue.Post_Destroy(entity);
            }
        }
        // Advanced in both states and after any reset above, so on the step that switches state
        // the timer already holds that step's dt.
        orbital.timer += dt;
    }

    // Flames.
    Component_Pool_Of<Component_Projectile_Flame>& flames = simulation.components.Get<Component_Projectile_Flame>();
    // Every flame reads the same flamethrower config regardless of its record. A flame slows over
    // its life, emits fire and smoke along its heading, and once far enough from its start sets
    // fires at intervals.
    for (uint32_t i = 0; i < flames.Count(); ++i) {
        const Entity_Handle entity = flames.Handle_At(i);
        Component_Projectile_Flame& flame = flames.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Flame_Config& config = *db.Get_Projectile_Flame_Config(Projectile_Flame_Config_Id::hero_flamethrower);
        float speed = std::sqrt(flame.velocity.x * flame.velocity.x + flame.velocity.y * flame.velocity.y);
        // A stationary flame faces +x so that the emitter direction is always a unit vector.
        const glm::vec2 direction = speed > 0.0f ? flame.velocity / speed : glm::vec2(1.0f, 0.0f);
        const glm::vec3 along(direction.x, direction.y, 0.0f);
        // An elapsed of exactly 0 marks the flame's first processed step, which is when the spawn
        // burst plays.
        if (flame.elapsed == 0.0f) {
            Spawn_Particle_Emitter_Directed(simulation, position.position, along,
                                            Particle_Emission_Config_Id::flame_projectile_spawn_flame);
            Spawn_Particle_Emitter_Directed(simulation, position.position, along,
                                            Particle_Emission_Config_Id::flame_projectile_spawn_sparks);
            Spawn_Particle_Emitter_Directed(simulation, position.position, along,
                                            Particle_Emission_Config_Id::flame_projectile_spawn_smoke);
        }
        position.position.x += flame.velocity.x * dt;
        position.position.y += flame.velocity.y * dt;
        // Speed drops by deceleration per second but never below 0.1, and the heading is kept;
        // speed 5 with deceleration 10 and dt 0.1 becomes 4.
        speed = std::fmax(0.1f, speed - config.deceleration * dt);
        flame.velocity = direction * speed;
        position.position.z =
            Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y) + config.pos_z_offset;
        Spawn_Particle_Emitter_Directed(simulation, position.position, along,
                                        Particle_Emission_Config_Id::flame_projectile_flame_single);
        Spawn_Particle_Emitter_Directed(simulation, position.position, along,
                                        Particle_Emission_Config_Id::flame_projectile_smoke_single);
        const glm::vec2 travelled = glm::vec2(position.position) - flame.start;
        // Distance is compared squared against fire_start_distance squared, so no square root is
        // needed. Fires start only beyond that radius from where the flame began.
        if (travelled.x * travelled.x + travelled.y * travelled.y > config.fire_start_distance * config.fire_start_distance) {
            flame.timer += dt;
            // An interval of 0 or less still sets at most one fire a step.
            if (flame.timer > config.fire_spam_interval) {
                Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none,
                                  Damage_Action_Config_Id::environment_fire_start_fire_default, glm::vec2(position.position),
                                  glm::vec2(0.0f));
                flame.timer = 0.0f;
            }
        }
        flame.elapsed += dt;
        if (flame.elapsed >= config.lifetime) queue.Post_Destroy(entity);
    }

    // Bullets.
    Component_Pool_Of<Component_Projectile_Bullet>& bullets = simulation.components.Get<Component_Projectile_Bullet>();
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    // Bullets fly straight, carry an optional separate light entity, can be reflected off entities
    // with the Boss_6_Marker component, and end on hit or at the end of their lifetime.
    for (uint32_t i = 0; i < bullets.Count(); ++i) {
        const Entity_Handle entity = bullets.Handle_At(i);
        Component_Projectile_Bullet& bullet = bullets.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Projectile_Bullet_Config& config = *db.Get_Projectile_Bullet_Config(Projectile_Bullet_Config_Id(bullet.config));
        position.position += bullet.velocity * dt;
        if (config.sprite_rotation_spd != 0.0f)
            position.rotation = Wrap_Angle(position.rotation + config.sprite_rotation_spd * dt);
        // The light is a separate entity that is checked for being alive each step, so a destroyed
        // light is simply left alone.
        if (Is_Entity_Alive(simulation, bullet.light)) {
            const Entity_Handle light_entity = bullet.light;
            // The light radius grows linearly from 0 to the prop light's radius over
            // move_light_scale_in_time; with no move light configured it stays 0.
            const float scale = glm::clamp(bullet.elapsed / Positive(config.move_light_scale_in_time, 0.001f), 0.0f, 1.0f);
            if (Component_Light* light = lights.Find_Component(light_entity)) {
                float radius = 0.0f;
                if (config.move_light != Prop_Light_Config_Id::NONE)
                    radius = db.Get_Prop_Light_Config(config.move_light)->radius;
                light->radius = scale * radius;
            }
            if (Component_Position* light_position = positions.Find_Component(light_entity)) {
                light_position->position = position.position;
                // Rotation is set from total age rather than accumulated, so it is not wrapped.
                light_position->rotation = config.move_light_rot_speed * bullet.elapsed;
            }
        }
        bool hit = false;
        const Component_Sensor* sensor = sensors.Find_Component(entity);
        if (sensor && sensor->detected_count > 0) {
            const Entity_Handle* detected = Sensor_Detected(simulation, *sensor);
            bool reflected = false;
            if (config.check_bullet_reflection && detected) {
                // Only the first marked reflector in the detected list is used. The bullet is
                // pushed out along the away direction to the sum of both sensor sizes plus 0.05,
                // so it starts outside the reflector.
                for (int32_t k = 0; k < sensor->detected_count && !reflected; ++k) {
                    const Entity_Handle other = detected[k];
                    if (!simulation.components.Get<Component_Boss_6_Marker>().Has_Component(other)) continue;
                    const Component_Position* reflector = positions.Find_Component(other);
                    if (!reflector) continue;
                    const Component_Sensor* reflector_sensor = sensors.Find_Component(other);
                    const glm::vec2 away = Normalize_Or_Default(glm::vec2(position.position - reflector->position),
                                                                glm::vec2(1.0f, 0.0f));
                    const float reach = (reflector_sensor ? reflector_sensor->size : 0.0f) + sensor->size + 0.05f;
                    position.position.x = reflector->position.x + away.x * reach;
                    position.position.y = reflector->position.y + away.y * reach;
                    const float speed = glm::length(bullet.velocity);
                    // The reflected velocity keeps the bullet's full speed but is horizontal, with
                    // its z component dropped.
                    bullet.velocity = glm::vec3(away.x * speed, away.y * speed, 0.0f);
                    Spawn_Particle_Emitter(simulation, position.position, config.hit_pfx);
                    if (config.hit_audio != Assets::Asset_Id::asset_id_NONE)
                        Queue_Positional_Sound(simulation, int32_t(config.hit_audio), position.position, 1.0f);
                    reflected = true;
                }
            }
            // A reflected bullet is not a hit on that step: it keeps flying and deals no damage.
            if (!reflected) {
                hit = true;
                // A bullet without a damage action only stops.
                if (bullet.action >= 0)
                        Spawn_Damage_Area(simulation, bullet.shooter, Owner_From(bullet.owner),
                                      Damage_Action_Config_Id(bullet.action), glm::vec2(position.position),
                                      Normalize_Or_Default(glm::vec2(bullet.velocity), glm::vec2(1.0f, 0.0f)));
            }
        }
        // Bullets never dip below 0.2 above the ground, so a downward velocity skims along the
        // ground instead of sinking.
        const float ground =
            Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y) + 0.2f;
        if (position.position.z < ground) position.position.z = ground;
        bullet.elapsed += dt;
        if (hit || bullet.elapsed >= config.lifetime) {
            Spawn_Particle_Emitter(simulation, position.position, config.hit_pfx);
            if (config.hit_light != Light_Effect_Config_Id::NONE)
                Spawn_Light_Effect(simulation, position.position, config.hit_light);
            // The end effects play for both hits and expiry, but the hit sound plays only on a
            // hit, because a reflection has already played it.
            if (hit && config.hit_audio != Assets::Asset_Id::asset_id_NONE)
                Queue_Positional_Sound(simulation, int32_t(config.hit_audio), position.position, 1.0f);
            queue.Post_Destroy(entity);
        }
    }

    // Missiles.
    Component_Pool_Of<Component_Missile_Barrage>& missiles = simulation.components.Get<Component_Missile_Barrage>();
    // Missiles fly straight for straight_fly_time and then steer towards their attached entity
    // while it is alive. Speed follows an envelope over envelope_time plus a per-missile variance.
    for (uint32_t i = 0; i < missiles.Count(); ++i) {
        const Entity_Handle entity = missiles.Handle_At(i);
        Component_Missile_Barrage& missile = missiles.Record_At(i);
        Component_Position& position = positions.Get_Component(entity);
        const Missile_Barrage_Config& config = *db.Get_Missile_Barrage_Config(Missile_Barrage_Config_Id(missile.config));
        glm::vec3& direction = missile.target;  // launched along it, then turned towards the warning
        const Component_Position* target =
            Is_Entity_Alive(simulation, missile.attached) ? positions.Find_Component(missile.attached) : nullptr;
        if (missile.elapsed >= config.straight_fly_time && target) {
            glm::vec3 desired = target->position - position.position;
            const float length = glm::length(desired);
            // Within about 0.0316 of the target (the square root of 0.001), the desired direction
            // falls back to straight down.
            desired = length < std::sqrt(0.001f) ? glm::vec3(0.0f, 0.0f, -1.0f) : desired / length;
            const glm::vec3 axis = glm::cross(direction, desired);
            const float axis_length = glm::length(axis);
            // If the current and desired directions are parallel or opposite, the cross product is
            // near zero, and no turn is applied that step.
            if (axis_length > 0.001f) {
                const float between = std::acos(glm::clamp(glm::dot(direction, desired), -1.0f, 1.0f));
                // The turn is capped at turn_rate * dt so the missile never overshoots; with 0.5
                // rad to go, turn_rate 2 and dt 0.1, it turns 0.2.
                const float turn = std::fmin(between, config.turn_rate * dt);
                const glm::vec3 k = axis / axis_length;
                const float c = std::cos(turn), s = std::sin(turn);
                // Rotates direction about the unit axis k by the turn angle using Rodrigues'
                // formula, then renormalizes to hold off drift in length.
                direction = glm::normalize(direction * c + glm::cross(k, direction) * s +
                                                   k * glm::dot(k, direction) * (1.0f - c));
            }
        }
        const float envelope_time = Positive(config.envelope_time, 0.001f);
        const float speed =
            config.speed_envelope.Evaluate(glm::clamp(missile.elapsed / envelope_time, 0.0f, 1.0f)) + missile.speed_variance;
        position.position += direction * speed * dt;
        position.rotation = Screen_Angle_Of_Velocity(view, direction, position.rotation);
        move_trail_head(entity, position.position);
        missile.elapsed += dt;
        const float ground = Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y);
        const bool near = target && glm::length(target->position - position.position) <= 0.1f;
        // A missile ends when it has flown longer than MISSILE_MAX_FLIGHT, comes within 0.1 of a
        // live target, or reaches the ground. A small camera shake plays every time it ends.
        if (missile.elapsed > MISSILE_MAX_FLIGHT || near || position.position.z <= ground) {
            // A missile without a damage action lands harmlessly.
            if (missile.action >= 0)
                Spawn_Damage_Area(simulation, missile.shooter, Owner_From(missile.owner),
                                  Damage_Action_Config_Id(missile.action), glm::vec2(position.position), glm::vec2(0.0f));
            if (config.impact_audio != Assets::Asset_Id::asset_id_NONE)
                Queue_Positional_Sound(simulation, int32_t(config.impact_audio), position.position, 1.0f);
            Spawn_Emitters(simulation, position.position, config.impact_pfx);
            if (config.impact_light != Light_Effect_Config_Id::NONE)
                Spawn_Light_Effect(simulation, position.position, config.impact_light);
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_mini);
            queue.Post_Destroy(entity);
        }
    }
}

// Builds the processor for the given simulation; the processor keeps a pointer to that simulation,
// so the simulation must outlive it.
std::unique_ptr<Game_Processor> Create_Projectile_Processor(Game_Simulation& simulation) {
    return std::make_unique<Projectile_Processor>(&simulation);
}
