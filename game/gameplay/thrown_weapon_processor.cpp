/*
 * Steps the three kinds of thrown weapon every simulation step: mines, grenades and vortexes, each
 * in its own component pool with its own update. A mine is a state machine (falling, arming,
 * armed, triggered) driven by one timer that restarts on each change. A grenade flies and bounces
 * under gravity until its fuse runs out or a touch sets it off. A vortex drifts, grows and
 * shrinks, pulls and stuns what its sensor finds, and pulses damage. Blasts are credited to the
 * thrower as source, with the player as damage owner, and finished entities are posted to the
 * spawn queue for destruction.
 */
#include "game/gameplay/thrown_weapon_processor.h"

#include "game/assets/sprite_tables.h"
#include "game/gameplay/area_damage_processor.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr uint8_t SENSOR_CATEGORY_OFF = 25;
constexpr uint8_t SENSOR_CATEGORY_VORTEX = 20;
// A grenade meets what it touches only at about its own height.
constexpr float GRENADE_TOUCH_HEIGHT = 0.3f;
constexpr float GRENADE_GROUND_EPSILON = 0.0001f;
// Once touch detection is on, a grenade lower than this goes off at once.
constexpr float GRENADE_LOWEST = 0.01f;
// The vortex's end sound starts this many seconds before its life ends.
constexpr float VORTEX_END_SOUND_LEAD = 0.2f;
// Smallest size fraction used for the vortex sensor, so its radius stays above zero while the
// vortex scales in or out.
constexpr float VORTEX_SIZE_FLOOR = 0.01f;

// Every sound here is positional and plays at full volume.
void Play(Game_Simulation& simulation, Assets::Asset_Id sound, glm::vec3 at) {
    Queue_Positional_Sound(simulation, int32_t(sound), at, 1.0f);
}

// True once the entity has lost any health. An entity without a health component never counts as
// damaged.
bool Took_Damage(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
    return health && health->health < health->max_health;
}

// A thrown weapon's damage is its thrower's weapon: made with no owner, the
// damage area's weapon sensor fell in the neutral row, whose category takes
// part in no pair, and the burst hurt nothing (no enemy, no gate).
constexpr Owner_Type THROWN_DAMAGE_OWNER = Owner_Type::player;

// Shared by mines and grenades: a small explosion effect plus a damage area of the given action,
// credited to the source.
void Explode(Game_Simulation& simulation, Entity_Handle source, Damage_Action_Config_Id action, glm::vec3 at) {
    Spawn_Generic_Explosion_Small(simulation, at);
    Spawn_Damage_Area(simulation, source, THROWN_DAMAGE_OWNER, action, glm::vec2(at), glm::vec2(0.0f));
}

}  // namespace

// Updates run in a fixed order, mines then grenades then vortexes, all with the scaled step time.
void Thrown_Weapon_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float dt = simulation.Time().scaled_dt;
    // Destruction waits for the next flush: the storages keep their order meanwhile.
    Component_Pool_Of<Component_Mine>& mines = simulation.components.Get<Component_Mine>();
    for (uint32_t i = 0; i < mines.Count(); ++i) Update_Mine(mines.Handle_At(i), mines.Record_At(i), dt);
    Component_Pool_Of<Component_Grenade>& grenades = simulation.components.Get<Component_Grenade>();
    for (uint32_t i = 0; i < grenades.Count(); ++i) Update_Grenade(grenades.Handle_At(i), grenades.Record_At(i), dt);
    Component_Pool_Of<Component_Vortex>& vortexes = simulation.components.Get<Component_Vortex>();
    for (uint32_t i = 0; i < vortexes.Count(); ++i) Update_Vortex(vortexes.Handle_At(i), vortexes.Record_At(i), dt);
}

// mine.timer counts time in the current state and is added to only at the end. A state entered
// this step therefore starts from dt on the next step.
void Thrown_Weapon_Processor::Update_Mine(Entity_Handle entity, Component_Mine& mine, float dt) {
    Game_Simulation& simulation = *owner;
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    glm::vec3& p = position->position;
    Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity);
    bool blink = false;
    switch (mine.state) {
    case MINE_FALLING: {
        // The sprite turns from a quarter turn, signed by mirrored, to upright over
        // init_sprite_rot_time. With no turn time it stays turned until it lands.
        const float s = mine.mirrored ? HALF_PI : -HALF_PI;
        const float turn_time = objects__mine__init_sprite_rot_time;
        const float f = turn_time > 0.0f ? std::clamp(mine.timer / turn_time, 0.0f, 1.0f) : 0.0f;
        if (sprite) sprite->rotation = s + (0.0f - s) * f;
        // Position moves with the old speed before gravity changes it.
        p.z += mine.vertical_speed * dt;
        mine.vertical_speed += objects__mine__gravity * dt;
        const float ground = Level_Manager::Get_Terrain_Height(simulation, p.x, p.y);
        // Landing snaps the mine onto the terrain, stops it and starts arming.
        if (ground >= p.z) {
            Play(simulation, Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx, p);
            if (sprite) sprite->rotation = 0.0f;
            p.z = ground;
            mine.vertical_speed = 0.0f;
            // Down on the ground it stops rolling: a fixed body from now on.
            if (Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
                body->kind_and_shape = uint8_t((body->kind_and_shape & ~0x08u) | 0x07u);
            mine.state = MINE_ARMING;
            mine.timer = 0.0f;
        }
        break;
    }
    case MINE_ARMING: {
        const float cycle = objects__mine__warning_cycle_interval;
        // The mine is lit in the second half of each warning cycle.
        blink = cycle > 0.0f && std::fmod(mine.timer, cycle) / cycle > 0.5f;
        // With 3 cycles of 0.5, arming ends at 1.745, just before the fourth cycle's lit half at
        // 1.75. With a cycle of 0, the mine arms on the next step.
        const float arming_time = float(objects__mine__warning_cycle_count) * cycle + 0.49f * cycle;
        // Damage arms the mine early.
        if (mine.timer > arming_time || Took_Damage(simulation, entity)) {
            Play(simulation, Assets::Asset_Id::audio_weapon_mine_arming_sfx, p);
            mine.state = MINE_ARMED;
            mine.timer = 0.0f;
        }
        break;
    }
    case MINE_ARMED: {
        // The detector is a separate entity. Each armed step, its sensor is set to the hero mine
        // detection config at half the configured size.
        Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(mine.detector);
        if (sensor) {
            if (const Damage_Sensor_Config* detect =
                    simulation.configuration->Get_Damage_Sensor_Config(Damage_Sensor_Config_Id::hero_mine_detect)) {
                sensor->category = uint8_t(detect->type);
                sensor->size = detect->size * 0.5f;
            }
        }
        // Any detection or any damage triggers the mine.
        if ((sensor && sensor->detected_count > 0) || Took_Damage(simulation, entity)) {
            Play(simulation, Assets::Asset_Id::audio_weapon_mine_triggered_sfx, p);
            if (sensor) sensor->category = SENSOR_CATEGORY_OFF;
            mine.state = MINE_TRIGGERED;
            mine.timer = 0.0f;
        }
        break;
    }
    case MINE_TRIGGERED: {
        const float cycle = objects__mine__triggered_cycle;
        blink = cycle > 0.0f && std::fmod(mine.timer, cycle) / cycle > 0.5f;
        // After trigger_wait_time the mine explodes, credited to its thrower, and is posted for
        // destruction.
        if (mine.timer >= objects__mine__trigger_wait_time) {
            Explode(simulation, mine.shooter, Damage_Action_Config_Id::hero_mine_explosion, p);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::mine_explode_metal);
            Play(simulation, Assets::Asset_Id::audio_explosion_basic_1_sfx, p);
            simulation.spawn_queue->Post_Destroy(entity);
        }
        break;
    }
    default: break;
    }
    // Armed mines are always lit, arming and triggered ones only in the lit half of a blink, and
    // falling ones never.
    const bool lit = mine.state == MINE_ARMED || ((mine.state == MINE_ARMING || mine.state == MINE_TRIGGERED) && blink);
    if (sprite) sprite->sprite_id = uint16_t(lit ? Sprite_Assets::id_weapons_mine_active : Sprite_Assets::id_weapons_mine_inactive);
    // The warning light is switched and moved only while the light entity still has a light
    // component.
    if (simulation.components.Get<Component_Light>().Has_Component(mine.light)) {
        if (lit)
            Component_Light::Set(simulation, mine.light, Prop_Light_Config_Id::mine_warning_light);
        else
            Component_Light::Clear(simulation, mine.light);
        Component_Light::Place_Entity(simulation, p, Prop_Light_Config_Id::mine_warning_light, mine.light);
    }
    mine.timer += dt;
}

// The grenade flies under the mine gravity until max_bounces landings and spins a separate sprite
// entity with its speed. It goes off when its fuse runs out or, after touch_detect_enable_time,
// when it touches something at its own height or sinks too low.
void Thrown_Weapon_Processor::Update_Grenade(Entity_Handle entity, Component_Grenade& grenade, float dt) {
    Game_Simulation& simulation = *owner;
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    glm::vec3& p = position->position;
    glm::vec3& v = grenade.velocity;
    const int32_t max_bounces = int32_t(objects__grenade__max_bounces);
    // Once the bounce count is reached the grenade no longer moves, since its velocity was zeroed
    // on the last bounce.
    if (grenade.bounces < max_bounces) {
        p += v * dt;
        v.z += objects__mine__gravity * dt;
        const glm::vec2 size(Level_Manager::Get_Level_Size(simulation));
        // The grenade is kept inside the level only when the level has a size.
        if (size.x > 0.0f && size.y > 0.0f) {
            p.x = std::clamp(p.x, 0.0f, size.x);
            p.y = std::clamp(p.y, 0.0f, size.y);
        }
        const float ground = Level_Manager::Get_Terrain_Height(simulation, p.x, p.y);
        // A bounce lifts the grenade just above the ground, mirrors its vertical speed upward,
        // then applies bounce_slowdown. A slowdown of 0.5 turns (2, 0, −4) into (1, 0, 2).
        if (ground >= p.z) {
            // The thud uses the speed before slowing.
            if (std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > objects__grenade__bounce_sound_min_speed)
                Play(simulation, Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx, p);
            p.z = ground + GRENADE_GROUND_EPSILON;
            v.z = std::fabs(v.z);
            ++grenade.bounces;
            v *= objects__grenade__bounce_slowdown;
            // Three bounces and it lies still.
            if (grenade.bounces >= max_bounces) v = glm::vec3(0.0f);
        }
    }
    // The picture sits sprite_z_offset above the body. Its spin is horizontal speed times the
    // factor, reversed when mirrored, so a grenade at rest stops turning.
    if (Component_Position* picture = simulation.components.Get<Component_Position>().Find_Component(grenade.sprite)) {
        picture->position = p + glm::vec3(0.0f, 0.0f, objects__grenade__sprite_z_offset);
        if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(grenade.sprite)) {
            const float turn = std::sqrt(v.x * v.x + v.y * v.y) * objects__grenade__sprite_rotation_speed_factor * dt;
            sprite->rotation = Wrap_To_Two_Pi(sprite->rotation + (grenade.mirrored ? -turn : turn));
        }
    }
    // The first detected entity within GRENADE_TOUCH_HEIGHT vertically sets the fuse to
    // GRENADE_FUSE_NOW, and the explode test below reads it in this same call.
    if (grenade.elapsed > objects__grenade__touch_detect_enable_time) {
        if (const Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(entity)) {
            const Entity_Handle* detected = sensor->detected_count > 0 ? Sensor_Detected(simulation, *sensor) : nullptr;
            for (int32_t i = 0; detected && i < sensor->detected_count; ++i) {
                const Component_Position* other = simulation.components.Get<Component_Position>().Find_Component(detected[i]);
                if (other && std::fabs(other->position.z - p.z) < GRENADE_TOUCH_HEIGHT) {
                    grenade.elapsed = GRENADE_FUSE_NOW;
                    break;
                }
            }
        }
        if (p.z < GRENADE_LOWEST) grenade.elapsed = GRENADE_FUSE_NOW;
    }
    // The trail emitter is spawned every step, even while the grenade lies still.
    Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::grenade_trail);
    grenade.elapsed += dt;
    if (grenade.elapsed >= objects__grenade__explode_time) {
        Explode(simulation, grenade.shooter, Damage_Action_Config_Id::hero_grenade, p);
        Play(simulation, Assets::Asset_Id::audio_explosion_basic_1_sfx, p);
        simulation.spawn_queue->Post_Destroy(entity);
    }
}

// All timing this step reads a, the age before this step's dt is added at the end.
void Thrown_Weapon_Processor::Update_Vortex(Entity_Handle entity, Component_Vortex& vortex, float dt) {
    Game_Simulation& simulation = *owner;
    Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    glm::vec3& p = position->position;
    const float a = vortex.elapsed;
    // slow is a speed factor remapped from age and clamped to its target range, so the drift speed
    // changes over the vortex's life.
    const float slow = Remap_Clamped(a, objects__vortex__time_to_slow_down_factor__from_a,
                                     objects__vortex__time_to_slow_down_factor__from_b,
                                     objects__vortex__time_to_slow_down_factor__to_a,
                                     objects__vortex__time_to_slow_down_factor__to_b);
    p.x += vortex.velocity.x * slow * dt;
    p.y += vortex.velocity.y * slow * dt;
    // Height follows the terrain at a fixed vortex.height above it.
    p.z = Level_Manager::Get_Terrain_Height(simulation, p.x, p.y) + vortex.height;

    const float life = objects__vortex__life_time;
    const float scale_in = objects__vortex__scale_in_time;
    const float scale_out = objects__vortex__scale_out_time;
    float size = 1.0f;
    // Size grows from 0 to 1 over scale_in, then shrinks over the last scale_out seconds. With
    // life 3 and scale_out 0.5, an age of 2.75 gives 0.5.
    if (a < scale_in)
        size = scale_in > 0.0f ? a / scale_in : 1.0f;
    else if (scale_out > 0.0f)
        size = 1.0f - std::clamp((a - (life - scale_out)) / scale_out, 0.0f, 1.0f);
    else
        size = a >= life ? 0.0f : 1.0f;

    if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(entity)) {
        // The sprite wobbles around size with a sine of age and turns at a steady rate.
        const float scale =
            (std::sin(a * objects__vortex__sprite_wobble_speed) * objects__vortex__sprite_wobble_amount + 1.0f) * size;
        sprite->horizontal_scale = scale;
        sprite->value_c = scale;
        sprite->rotation = objects__vortex__sprite_rot_speed * a;
    }

    if (Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(entity)) {
        sensor->category = SENSOR_CATEGORY_VORTEX;
        // Sensor radius follows size but is floored, so it never reaches zero.
        sensor->size = std::max(size, VORTEX_SIZE_FLOOR) * objects__vortex__sensor_radius_max;
        const Entity_Handle* detected = sensor->detected_count > 0 ? Sensor_Detected(simulation, *sensor) : nullptr;
        // Each detected entity except the hero is pulled toward the vortex. Those owned by anyone
        // but the player are also stunned, while entities with no owner record are only pulled.
        for (int32_t i = 0; detected && i < sensor->detected_count; ++i) {
            const Entity_Handle other = detected[i];
            // The hero is never drawn into its own vortex.
            if (Get_Entity_Type(simulation, other) == Entity_Type::et_hero_bear) continue;
            Apply_Magnetic_Force(simulation, other, glm::vec2(p), 1.0f);
            const Component_Owner* owner_record = simulation.components.Get<Component_Owner>().Find_Component(other);
            if (owner_record && owner_record->owner != int32_t(Owner_Type::player)) Stun_Unit(simulation, other);
        }
    }

    Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::vortex_bullet_center);
    // Light radius follows size, and the light entity is moved and turned with the vortex. Without
    // the light config, only its place and turn change.
    if (Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(vortex.light)) {
        if (const Prop_Light_Config* config =
                simulation.configuration->Get_Prop_Light_Config(Prop_Light_Config_Id::vortex_bullet_light))
            light->radius = config->radius * size;
        Component_Light::Place_Entity(simulation, p, Prop_Light_Config_Id::vortex_bullet_light, vortex.light);
        if (Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(vortex.light))
            place->rotation = objects__vortex__light_rot_speed * a;
    }

    vortex.timer += dt;
    // The timer restarts at zero, so leftover time is dropped between damage pulses.
    if (vortex.timer > objects__vortex__move_damage_interval) {
        Spawn_Damage_Area(simulation, vortex.shooter, THROWN_DAMAGE_OWNER, Damage_Action_Config_Id::hero_vortex_bullet_moving,
                          glm::vec2(p), glm::vec2(0.0f));
        vortex.timer = 0.0f;
    }
    // vortex.flag keeps the end sound from playing more than once.
    if (a >= life - VORTEX_END_SOUND_LEAD && !vortex.flag) {
        vortex.flag = 1;
        Play(simulation, Assets::Asset_Id::audio_weapon_vortex_explosion_sfx, p);
    }
    // The looping sound fades in over the first half second.
    if (Component_Looping_Sound* loop = simulation.components.Get<Component_Looping_Sound>().Find_Component(entity))
        loop->volume = std::clamp(a * 2.0f, 0.0f, 1.0f);

    vortex.elapsed += dt;
    // At the end of its life the vortex spawns the explosion damage, particles, a light flash and
    // a small camera shake, then is posted for destruction.
    if (vortex.elapsed >= life) {
        Spawn_Damage_Area(simulation, vortex.shooter, THROWN_DAMAGE_OWNER,
                          Damage_Action_Config_Id::hero_vortex_bullet_explosion, glm::vec2(p), glm::vec2(0.0f));
        Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::vortex_bullet_explosion);
        Spawn_Light_Effect(simulation, p, Light_Effect_Config_Id::vortex_bullet_explosion);
        Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_explo);
        simulation.spawn_queue->Post_Destroy(entity);
    }
}

// The processor is made with a pointer to the simulation it steps.
std::unique_ptr<Game_Processor> Create_Thrown_Weapon_Processor(Game_Simulation& simulation) {
    return std::make_unique<Thrown_Weapon_Processor>(&simulation);
}
