/*
 * Turns each visual and audio effect into a spawn request of its own entity type and posts it
 * through the simulation's spawn queue. Most functions drop an id of NONE without a word.
 * Functions that read a config first pass the id through Posting_Id_Ok, which logs a message
 * unless the id is -1. Composite helpers chain the simpler ones: the small explosion, the loot
 * spawn effects and the damage audiovisual reactions. The file also holds the swipe component's
 * Init and the meteorite ribbon, which writes jittered points along a path into a ring buffer.
 */
#include "game/sim/effect_spawns.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/geometric.hpp>

#include <atomic>
#include <cmath>

namespace {

// The position given to effects with no place in the world: ambient lighting, camera shake, time
// delay and lightning, which carries its own start and end.
const glm::vec3 NO_PLACE(SPAWN_NO_PLACE, SPAWN_NO_PLACE, SPAWN_NO_PLACE);

// Dereferences both the queue and the entity manager without a check, so every caller needs a
// simulation that has them.
Entity_Handle Post(Game_Simulation& simulation, const Spawn_Request& request) {
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

Spawn_Request Request(int32_t type, glm::vec3 position) {
    Spawn_Request request;
    request.type = type;
    request.position = position;
    return request;
}

// Operations that read their configuration when they post stop at an id the
// table does not hold; the -1 of "none" is not worth a line.
bool Posting_Id_Ok(bool valid, int32_t id, const char* operation, const char* what) {
    if (valid) return true;
    // For example, an invalid light id of 7 logs "Spawn_Light_Effect: Light_Effect_Config 7 does
    // not exist; nothing posted".
    if (id != -1) Log_Message("%s: %s %d does not exist; nothing posted", operation, what, int(id));
    return false;
}

}  // namespace

void Spawn_Particle_Emitter(Game_Simulation& simulation, glm::vec3 position, Particle_Emission_Config_Id id) {
    // A value of -1 is the default for emitters posted without one.
    Spawn_Particle_Emitter_Ex(simulation, position, id, -1);
}

void Spawn_Particle_Emitter_Ex(Game_Simulation& simulation, glm::vec3 position, Particle_Emission_Config_Id id,
                               int32_t value) {
    if (id == Particle_Emission_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_particle_emitter, position);
    Particle_Emitter_Params params;
    params.config = id;
    params.value = value;
    request.Set_Particle_Emitter_Params(params);
    Post(simulation, request);
}

void Spawn_Particle_Emitter_Directed(Game_Simulation& simulation, glm::vec3 position, glm::vec3 direction,
                                     Particle_Emission_Config_Id id) {
    if (id == Particle_Emission_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_particle_emitter, position);
    Particle_Emitter_Params params;
    params.config = id;
    params.direction = direction;
    request.Set_Particle_Emitter_Params(params);
    Post(simulation, request);
}

void Spawn_Particle_Emitter_Multi(Game_Simulation& simulation, glm::vec3 position, const Particle_Emission_Config_Id* ids,
                                  int32_t count) {
    // A single id takes the single-emitter path, including its NONE check; two or more ids share
    // one multi-emitter entity.
    if (!ids || count <= 0) return;
    if (count == 1) {
        Spawn_Particle_Emitter_Ex(simulation, position, ids[0], -1);
        return;
    }
    // Extra ids are logged and dropped, never posted as a second entity.
    if (count > MULTI_EMITTER_SLOTS)
        Log_Message("Spawn_Particle_Emitter_Multi: %d emitters asked for; the first %d posted", int(count),
                    int(MULTI_EMITTER_SLOTS));
    Particle_Emitter_Multi_Params params;
    // Slots past count keep whatever the params struct starts them at, and NONE ids are not
    // filtered on this path.
    for (int32_t i = 0; i < count && i < MULTI_EMITTER_SLOTS; ++i) params.configs[i] = ids[i];
    Spawn_Request request = Request(Entity_Type::et_particle_emitter_multi, position);
    request.Set_Particle_Emitter_Multi_Params(params);
    Post(simulation, request);
}

void Spawn_Shockwave(Game_Simulation& simulation, glm::vec3 position, Particle_Shockwave_Config_Id id) {
    if (id == Particle_Shockwave_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_shockwave_effect, position);
    request.Set_Shockwave_Params({id});
    Post(simulation, request);
}

void Spawn_Light_Effect(Game_Simulation& simulation, glm::vec3 position, Light_Effect_Config_Id id) {
    Spawn_Light_Effect(simulation, position, id, Entity_Handle(ENTITY_NONE));
}

void Spawn_Light_Effect(Game_Simulation& simulation, glm::vec3 position, Light_Effect_Config_Id id,
                        Entity_Handle follow) {
    // The configuration must exist as well, because the spawn offset is read from it next.
    if (!Posting_Id_Ok(Is_Valid_Light_Effect_Config_Id(id) && simulation.configuration, int32_t(id), "Spawn_Light_Effect",
                       "Light_Effect_Config"))
        return;
    // The effect is raised by its config's spawn_z_offset; for example, z 1.0 with an offset of
    // 0.5 spawns at 1.5.
    const float raise = simulation.configuration->Get_Light_Effect_Config(id)->spawn_z_offset;
    Spawn_Request request = Request(Entity_Type::et_light_effect, glm::vec3(position.x, position.y, position.z + raise));
    // The followed entity travels as a plain integer handle; ENTITY_NONE means the light stays
    // put.
    request.Set_Light_Effect_Params({id, int32_t(follow)});
    Post(simulation, request);
}

Entity_Handle Spawn_Light_Column(Game_Simulation& simulation, glm::vec3 position, Light_Column_Config_Id id) {
    // ENTITY_NONE is returned so callers can tell that nothing was posted.
    if (id == Light_Column_Config_Id::NONE) return ENTITY_NONE;
    Spawn_Request request = Request(Entity_Type::et_light_column, position);
    request.Set_Light_Column_Params({id});
    return Post(simulation, request);
}

void Spawn_Ambient_Lighting_Effect(Game_Simulation& simulation, Ambient_Lighting_Effect_Config_Id id) {
    if (id == Ambient_Lighting_Effect_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_ambient_lighting_effect, NO_PLACE);
    request.Set_Ambient_Lighting_Effect_Params({id});
    Post(simulation, request);
}

void Spawn_Camera_Shake(Game_Simulation& simulation, Camera_Shake_Config_Id id) {
    if (id == Camera_Shake_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_camera_shake_effect, NO_PLACE);
    request.Set_Camera_Shake_Params({id});
    Post(simulation, request);
}

void Spawn_Time_Delay(Game_Simulation& simulation, Time_Delay_Config_Id id) {
    if (id == Time_Delay_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_time_delay_effect, NO_PLACE);
    request.Set_Time_Delay_Params({id});
    Post(simulation, request);
}

void Spawn_Swipe_Animation(Game_Simulation& simulation, glm::vec3 position, Swipe_Animation_Config_Id id,
                           float rotation, uint8_t mirror, Entity_Handle follow) {
    if (id == Swipe_Animation_Config_Id::NONE) return;
    Swipe_Animation_Params params;
    params.config = id;
    params.rotation = rotation;
    params.mirror = mirror;
    params.follow = follow;
    Spawn_Request request = Request(Entity_Type::et_swipe_animation, position);
    request.Set_Swipe_Animation_Params(params);
    Post(simulation, request);
}

void Spawn_Swipe_Animation_Facing(Game_Simulation& simulation, glm::vec3 position, glm::vec2 direction,
                                  Swipe_Animation_Config_Id upper_right, Swipe_Animation_Config_Id otherwise) {
    // The angles are in radians, and the constants approximate pi/2, 3pi/4 and pi/4.
    const float angle = std::atan2(direction.y, direction.x);
    // The upper_right id covers angles from 0 to pi/2, the first quadrant; direction (1,0) picks
    // it, while (0,-1) and (-1,0) get otherwise.
    const Swipe_Animation_Config_Id id = (angle >= 0.0f && angle <= 1.5708f) ? upper_right : otherwise;
    // Mirroring is off from -3pi/4 up to pi/4: (1,0) and (0,-1) give 0, and (-1,0), at angle pi,
    // gives 1.
    const uint8_t mirror = (angle >= -2.35619f && angle < 0.785398f) ? 0 : 1;
    // The raw angle becomes the swipe's rotation, and the swipe follows nothing.
    Spawn_Swipe_Animation(simulation, position, id, angle, mirror, ENTITY_NONE);
}

void Spawn_Lightning_Effect(Game_Simulation& simulation, glm::vec3 point, Lightning_Effect_Config_Id id) {
    // A single-point strike is a path whose start and end coincide.
    Spawn_Lightning_Effect_Between(simulation, point, point, id);
}

void Spawn_Lightning_Effect_Between(Game_Simulation& simulation, glm::vec3 start, glm::vec3 end,
                                    Lightning_Effect_Config_Id id) {
    if (!Posting_Id_Ok(Is_Valid_Lightning_Effect_Config_Id(id) && simulation.configuration, int32_t(id),
                       "Spawn_Lightning_Effect", "Lightning_Effect_Config"))
        return;
    // The same request is posted spawn_count times, so a count of 0 or less posts nothing.
    const int32_t count = simulation.configuration->Get_Lightning_Effect_Config(id)->spawn_count;
    Spawn_Request request = Request(Entity_Type::et_lightning_effect, NO_PLACE);
    request.Set_Lightning_Effect_Params({id, start, end});
    for (int32_t i = 0; i < count; ++i) Post(simulation, request);
}

void Spawn_Ground_Splat_Circle(Game_Simulation& simulation, glm::vec3 position, Ground_Splat_Circle_Effect_Config_Id id,
                               float radius_parameter, Entity_Handle follow) {
    if (id == Ground_Splat_Circle_Effect_Config_Id::NONE) return;
    Spawn_Request request = Request(Entity_Type::et_ground_splat_circle_effect, position);
    request.Set_Ground_Splat_Circle_Params({id, radius_parameter, follow});
    Post(simulation, request);
}

Entity_Handle Spawn_Impact_Warning(Game_Simulation& simulation, glm::vec3 position, Impact_Warning_Effect_Config_Id id,
                                   float value, Damage_Action_Config_Id action) {
    const Tweak_DB* db = simulation.configuration;
    if (!Posting_Id_Ok(Is_Valid_Damage_Action_Config_Id(action) && db, int32_t(action), "Spawn_Impact_Warning",
                       "Damage_Action_Config"))
        return ENTITY_NONE;
    // The warning takes its size from the damage sensor that the action names, so both ids must be
    // valid.
    const Damage_Sensor_Config_Id sensor = db->Get_Damage_Action_Config(action)->damage_sensor_id;
    if (!Posting_Id_Ok(Is_Valid_Damage_Sensor_Config_Id(sensor), int32_t(sensor), "Spawn_Impact_Warning",
                       "Damage_Sensor_Config"))
        return ENTITY_NONE;
    // The radius is half the sensor size plus a 0.25 margin; for example, a size of 3 gives 1.75.
    return Spawn_Impact_Warning_Ex(simulation, position, id, value, db->Get_Damage_Sensor_Config(sensor)->size * 0.5f + 0.25f);
}

Entity_Handle Spawn_Impact_Warning_Ex(Game_Simulation& simulation, glm::vec3 position,
                                      Impact_Warning_Effect_Config_Id id, float value, float radius) {
    // No configuration is read here, so only the id is checked.
    if (!Posting_Id_Ok(Is_Valid_Impact_Warning_Effect_Config_Id(id), int32_t(id), "Spawn_Impact_Warning",
                       "Impact_Warning_Effect_Config"))
        return ENTITY_NONE;
    Spawn_Request request = Request(Entity_Type::et_impact_warning_effect, position);
    request.Set_Impact_Warning_Params({id, value, radius});
    return Post(simulation, request);
}

void Spawn_Direction_Warning_Row(Game_Simulation& simulation, Direction_Warning_Effect_Config_Id id, glm::vec3 start,
                                 glm::vec2 direction) {
    if (!Posting_Id_Ok(Is_Valid_Direction_Warning_Effect_Config_Id(id) && simulation.configuration, int32_t(id),
                       "Spawn_Direction_Warning_Row", "Direction_Warning_Effect_Config"))
        return;
    const Direction_Warning_Effect_Config& config = *simulation.configuration->Get_Direction_Warning_Effect_Config(id);
    for (int32_t i = 0; i < config.spawn_count; ++i) {
        // For example, a first distance of 1, a step of 0.5 and a count of 3 place warnings at 1,
        // 1.5 and 2. Direction is not normalized, so these distances scale with its length.
        const float distance = config.spawn_first_distance + float(i) * config.spawn_step_distance;
        Spawn_Request request = Request(
            Entity_Type::et_direction_warning_effect,
            glm::vec3(start.x + direction.x * distance, start.y + direction.y * distance, start.z));
        // Each later warning is delayed by one more step_delay, so the row lights up outward from
        // start.
        request.Set_Direction_Warning_Params({id, direction, float(i) * config.spawn_step_delay});
        Post(simulation, request);
    }
}

void Spawn_Basic_Melee_Attack_Warnings(Game_Simulation& simulation, glm::vec3 start, glm::vec2 direction) {
    Spawn_Direction_Warning_Row(simulation, Direction_Warning_Effect_Config_Id::basic_melee_attack, start, direction);
}

void Spawn_Basic_Boost_Attack_Warnings(Game_Simulation& simulation, glm::vec3 start, glm::vec2 direction) {
    Spawn_Direction_Warning_Row(simulation, Direction_Warning_Effect_Config_Id::basic_boost_attack, start, direction);
}

void Spawn_Generic_Explosion_Small(Game_Simulation& simulation, glm::vec3 position) {
    // Three emitters, a light and a small camera shake, all at one position.
    Spawn_Particle_Emitter(simulation, position, Particle_Emission_Config_Id::generic_explosion_small_fire);
    Spawn_Particle_Emitter(simulation, position, Particle_Emission_Config_Id::generic_explosion_small_smoke);
    Spawn_Particle_Emitter(simulation, position, Particle_Emission_Config_Id::generic_explosion_small_sparks);
    Spawn_Light_Effect(simulation, position, Light_Effect_Config_Id::generic_explosion_small);
    Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_explo);
}

void Spawn_Loot_Spawn_Effects(Game_Simulation& simulation, Loot_Config_Id id, glm::vec3 position) {
    if (!Posting_Id_Ok(Is_Valid_Loot_Config_Id(id) && simulation.configuration, int32_t(id), "Spawn_Loot_Spawn_Effects",
                       "Loot_Config"))
        return;
    const Loot_Config& config = *simulation.configuration->Get_Loot_Config(id);
    // A pfx_spawn of NONE is dropped inside Spawn_Particle_Emitter_Ex.
    Spawn_Particle_Emitter_Ex(simulation, position, config.pfx_spawn, -1);
    if (config.light_column_spawn != Light_Column_Config_Id::NONE)
        Spawn_Light_Column(simulation, position, config.light_column_spawn);
}

void Play_Damage_Audiovisual_Vs(Game_Simulation& simulation, glm::vec3 position, const Damage_Audiovisual_Vs& reaction) {
    // Every listed sound plays at full volume, 1.0, at the position.
    for (const Assets::Asset_Id sound : reaction.audio) Queue_Positional_Sound(simulation, int32_t(sound), position, 1.0f);
    for (const Particle_Emission_Config_Id emitter : reaction.pfx) Spawn_Particle_Emitter(simulation, position, emitter);
    for (const Light_Effect_Config_Id light : reaction.light)
        if (light != Light_Effect_Config_Id::NONE) Spawn_Light_Effect(simulation, position, light);
    // A reaction with no shake passes NONE, which Spawn_Camera_Shake ignores.
    Spawn_Camera_Shake(simulation, reaction.camera_shake);
}

void Play_Generic_Death_Audiovisual(Game_Simulation& simulation, glm::vec3 position, Damage_Audiovisual_Config_Id id) {
    if (!Posting_Id_Ok(Is_Valid_Damage_Audiovisual_Config_Id(id) && simulation.configuration, int32_t(id),
                       "Play_Generic_Death_Audiovisual", "Damage_Audiovisual_Config"))
        return;
    // Only the vs_generic_death reaction of the config is played.
    Play_Damage_Audiovisual_Vs(simulation, position, simulation.configuration->Get_Damage_Audiovisual_Config(id)->vs_generic_death);
}

void Camera_Kick(Game_Simulation& simulation, Camera_Kick_Config_Id id, glm::vec2 direction) {
    if (id == Camera_Kick_Config_Id::NONE) return;
    // Without a processor in the camera slot, or with one of another type, the kick does nothing.
    if (auto* camera = dynamic_cast<Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA)))
        camera->Kick(id, direction);
}

void Component_Swipe_Animation::Init(Random_Generator& generator, Swipe_Animation_Config_Id id, uint8_t mirror_flag,
                                     Entity_Handle followed) {
    config = id;
    mirror = mirror_flag;
    follow = followed;
    age = 0.0f;
    // The frame starts at a raw draw from the generator rather than at 0; age and frame_timer
    // restart at 0.
    frame = generator.Next();
    frame_timer = 0.0f;
}

namespace {

// A unit vector across the path, as the camera sees it. A path along the view
// has none; the ground's up, then the x axis, stand in.
glm::vec3 Across(glm::vec3 along, glm::vec3 view) {
    // The candidates are tried in order: across the view, then across the ground's up, then across
    // the x axis.
    const glm::vec3 candidates[3] = {glm::cross(along, view), glm::cross(along, glm::vec3(0.0f, 0.0f, 1.0f)),
                                     glm::cross(along, glm::vec3(1.0f, 0.0f, 0.0f))};
    for (const glm::vec3& side : candidates) {
        const float length = glm::length(side);
        // Near-zero and non-finite lengths are rejected, so a path parallel to the view falls
        // through to the next candidate.
        if (length > 1e-6f && std::isfinite(length)) return side / length;
    }
    // A zero side vector puts every point on the path line, with no jitter.
    return glm::vec3(0.0f);
}

glm::vec3 Camera_View_Direction(const Game_Simulation& simulation) {
    // Without a camera the view is zero, its cross product is zero, and Across falls back to the
    // ground's up.
    if (const auto* camera = dynamic_cast<const Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA)))
        return camera->Get_View().view_direction;
    return glm::vec3(0.0f);
}

// Shared by all calls, so a bad tweak value is reported only once per run.
std::atomic<bool> reported_bad_interval{false};

}  // namespace

void Meteorite_Ribbon_Add_Points(Game_Simulation& simulation, Random_Generator& generator, Component_Ribbon& ribbon,
                                 glm::vec3 start, glm::vec3 target, glm::vec3 current, float& mark) {
    const float interval = objects__meteorite__ribbon_point_interval;
    const float offset = objects__meteorite__ribbon_random_offset;
    // The negated comparison also catches NaN, which fails every comparison.
    if (!(interval > 0.0f) || !std::isfinite(interval)) {
        if (!reported_bad_interval.exchange(true))
            Log_Message("Meteorite_Ribbon_Add_Points: a point interval of %g adds no points", double(interval));
        return;
    }
    const glm::vec3 path = target - start;
    const float length = glm::length(path);
    // Progress is the straight distance from start to current, not a distance along the path.
    const float travelled = glm::length(start - current);
    // A degenerate path of zero length, or any non-finite input, adds nothing and leaves mark
    // unchanged.
    if (!(length > 1e-6f) || !std::isfinite(length) || !std::isfinite(travelled) || !std::isfinite(mark)) return;
    const glm::vec3 along = path / length;
    const glm::vec3 side = Across(along, Camera_View_Direction(simulation));

    // Only the newest points fit the ring: a long stretch skips its first ones.
    const float pending = std::ceil((travelled - mark) / interval);
    if (pending > float(METEORITE_RIBBON_MAX_POINTS_PER_CALL))
        mark += (pending - float(METEORITE_RIBBON_MAX_POINTS_PER_CALL)) * interval;
    // Mark advances before each point is placed, so the last point can lie up to one interval
    // beyond travelled.
    for (int32_t added = 0; travelled > mark && added < METEORITE_RIBBON_MAX_POINTS_PER_CALL; ++added) {
        mark += interval;
        const float jitter = generator.Range(-offset, offset);
        // The & mask acts as a modulo only when RIBBON_RING_SIZE is a power of two.
        ribbon.points[ribbon.head & (RIBBON_RING_SIZE - 1)] = start + along * mark + side * jitter;
        ribbon.head = (ribbon.head + 1) & (RIBBON_RING_SIZE - 1);
        // When head catches tail, the oldest point is dropped, so the ring holds at most
        // RIBBON_RING_SIZE - 1 points.
        if (ribbon.head == ribbon.tail) ribbon.tail = (ribbon.tail + 1) & (RIBBON_RING_SIZE - 1);
    }
}
