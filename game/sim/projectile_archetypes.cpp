// Projectiles and thrown weapons, and the launch they share.
#include "game/sim/projectile_archetypes.h"

#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_request.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// The build stops here if these three sprite ids move, since the mine, grenade and vortex setups
// name them directly.
static_assert(int(Sprite_Assets::id_weapons_mine_inactive) == 556 && int(Sprite_Assets::id_weapons_grenade) == 553 &&
                  int(Sprite_Assets::id_weapons_vortex_center) == 558,
              "the thrown weapons keep their sprites");

// A kind is the spawn request's type minus FIRST_PROJECTILE, so type 200 is a mine and 209 a
// missile. PROJECTILE_KINDS (10) bounds what Setup_Projectile accepts.
enum : int32_t {
    FIRST_PROJECTILE = 200,
    MINE = 0,
    GRENADE,
    VORTEX,
    AIR,
    GROUND,
    BEAM,
    ORBITAL,
    FLAME,
    BULLET,
    MISSILE,
    PROJECTILE_KINDS,
};
enum : uint8_t {
    MINE_COLLIDER = 8,
    ORBITAL_COLLIDER = 7,
    SENSOR_PLAIN = 9,  // meets what the interaction pairs say
    SENSOR_IDLE = 25,  // never collected: carriers start inactive
};
constexpr float MINE_SIZE = 0.15f;
constexpr float MINE_SENSOR = 0.2f;
constexpr float MINE_HEALTH = 9999.0f;
constexpr float MIRROR_FROM = -2.3561945f;  // -3 pi / 4, itself mirrored
constexpr float MIRROR_TO = 0.78539816f;    // pi / 4, itself not

template <typename Record>
Record* Add(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Add_Component(entity);
}

Component_Physics_Body* Add_Moving_Body(Game_Simulation& simulation, Entity_Handle entity, uint8_t kind, float size,
                                        glm::vec2 velocity) {
    Component_Physics_Body* body = Add_Physics_Body(simulation, entity, kind, size);
    if (body) body->requested_velocity = velocity;
    return body;
}

// A light record shaped by a projectile configuration: its own sprite and
// colour, no shadows, lighting sprites.
Component_Light* Add_Projectile_Light(Game_Simulation& simulation, Entity_Handle entity, int32_t light_sprite,
                                      glm::vec3 colour, int32_t flare_sprite) {
    // Returns null, changing nothing, when no light record could be added. The callers here ignore
    // the result.
    Component_Light* light = Add_Light(simulation, entity);
    if (!light) return nullptr;
    light->light_sprite_id = uint16_t(light_sprite);
    light->colour = colour;
    light->cast_shadows = 0;
    light->illuminate_sprites = 1;
    light->flare_sprite_id = flare_sprite;
    return light;
}

Damage_Area_Payload Area_Payload(Entity_Handle source, Owner_Type owner, Damage_Action_Config_Id action,
                                 glm::vec2 direction) {
    Damage_Area_Payload payload;
    Damage_Area_Payload::Init(payload);
    payload.source = source;
    payload.owner = owner;
    payload.action = action;
    payload.direction = direction;
    payload.flag = 1;
    payload.keep_hit_list = 1;
    return payload;
}

// The record storage and the entities each kind needs, asked before anything is added.
bool Has_Room(Game_Simulation& simulation, Entity_Handle entity, int32_t kind) {
    const char* full = nullptr;
    bool room = true;
    int32_t entities = 0;
    switch (kind) {
        case MINE: room = Factory_Room<Component_Mine>(simulation, &full); entities = 2; break;
        case GRENADE: room = Factory_Room<Component_Grenade>(simulation, &full); entities = 1; break;
        case VORTEX: room = Factory_Room<Component_Vortex>(simulation, &full); entities = 1; break;
        case AIR: room = Factory_Room<Component_Projectile_Air>(simulation, &full); break;
        case GROUND: room = Factory_Room<Component_Projectile_Ground>(simulation, &full); break;
        case BEAM: room = Factory_Room<Component_Projectile_Beam>(simulation, &full); break;
        case ORBITAL: room = Factory_Room<Component_Projectile_Orbital>(simulation, &full); entities = 1; break;
        case FLAME: room = Factory_Room<Component_Projectile_Flame>(simulation, &full); break;
        case BULLET: room = Factory_Room<Component_Projectile_Bullet>(simulation, &full); entities = 1; break;
        case MISSILE: room = Factory_Room<Component_Missile_Barrage>(simulation, &full); break;
        default: break;
    }
    return Factory_Check_Room(simulation, entity, room, &full, entities);
}

// Forwards to Factory_Check_Entity with a config name and id for its log line. Each setup that
// calls it returns at once on false.
bool Check(Game_Simulation& simulation, Entity_Handle entity, bool valid, const char* what, int32_t id) {
    return Factory_Check_Entity(simulation, entity, valid, what, id);
}

void Setup_Mine(Game_Simulation& simulation, Entity_Handle mine, const Spawn_Request& request) {
    const Thrown_Weapon_Params p = request.Get_Mine_Params();
    const Launch launch =
        Compute_Launch(simulation, Bullet_Spawn_Config_Id::throw_mine, request.position, p.direction, p.shooter_velocity);
    Add_Position(simulation, mine, launch.position);
    Add_Moving_Body(simulation, mine, MINE_COLLIDER, MINE_SIZE, glm::vec2(launch.velocity));
    Add_Sprite(simulation, mine, Sprite_Assets::id_weapons_mine_inactive, true, Ambient_Shadow_Config_Id::basic_junk_small,
               0.0f);
    if (Component_Mine* record = Add<Component_Mine>(simulation, mine)) {
        record->shooter = p.shooter;
        // mirrored is taken from the launch's horizontal heading (see Launch_Is_Mirrored).
        record->mirrored = Launch_Is_Mirrored(launch) ? 1 : 0;
        // The body gets only the horizontal launch velocity, so the upward part is kept here.
        record->vertical_speed = launch.velocity.z;
    }
    Add_Sensor(simulation, mine, SENSOR_PLAIN, 0, MINE_SENSOR);
    Add_Health(simulation, mine, MINE_HEALTH);
    // The second sensor starts idle, and its handle becomes the mine's detector.
    const Entity_Handle detector = Add_Sensor(simulation, mine, SENSOR_IDLE, 0, 0.0f);
    // The mine starts dark; its light comes on when it arms.
    const Entity_Handle light = Add_Child_Prop_Light(simulation, mine, Prop_Light_Config_Id::mine_warning_light, launch.position);
    if (!Entity_Is_None(light)) Component_Light::Clear(simulation, light);
    // The record is fetched again after the sensor and light are made, rather than reusing the
    // pointer from the first add. Both fields are set only when the record exists.
    if (Component_Mine* record = simulation.components.Get<Component_Mine>().Find_Component(mine)) {
        record->detector = detector;
        record->light = light;
    }
}

void Setup_Grenade(Game_Simulation& simulation, Entity_Handle grenade, const Spawn_Request& request) {
    const Thrown_Weapon_Params p = request.Get_Grenade_Params();
    const Launch launch = Compute_Launch(simulation, Bullet_Spawn_Config_Id::throw_grenade, request.position,
                                         p.direction, p.shooter_velocity);
    Add_Position(simulation, grenade, launch.position);
    Add_Damage_Sensor(simulation, grenade, Damage_Sensor_Config_Id::hero_grenade_scanner, Owner_Type::player, 1.0f);
    // Unlike the mine, the grenade keeps the full three-axis launch velocity in its record.
    Component_Grenade* record = Add<Component_Grenade>(simulation, grenade);
    if (record) {
        record->shooter = p.shooter;
        record->velocity = launch.velocity;
        record->mirrored = Launch_Is_Mirrored(launch) ? 1 : 0;
    }
    // The grenade itself draws nothing: a child carries its picture.
    const Entity_Handle sprite = Create_Child_Entity_At(simulation, grenade, launch.position);
    // Without a child, the grenade has no sprite and its record's sprite field is not set.
    if (Entity_Is_None(sprite)) return;
    Add_Sprite(simulation, sprite, Sprite_Assets::id_weapons_grenade, true, Ambient_Shadow_Config_Id::NONE, 0.0f);
    if (record) record->sprite = sprite;
}

void Setup_Vortex(Game_Simulation& simulation, Entity_Handle vortex, const Spawn_Request& request) {
    const Vortex_Params p = request.Get_Vortex_Params();
    // The vortex ignores how its thrower moves.
    const Launch launch =
        Compute_Launch(simulation, Bullet_Spawn_Config_Id::vortex, request.position, p.direction, glm::vec2(0.0f));
    Add_Position(simulation, vortex, launch.position);
    Add_Sprite(simulation, vortex, Sprite_Assets::id_weapons_vortex_center, true, Ambient_Shadow_Config_Id::NONE, 0.0f);
    Add_Sensor(simulation, vortex, SENSOR_IDLE, 0, 0.0f);
    Add_Looping_Sound(simulation, vortex, int32_t(Assets::Asset_Id::audio_weapon_vortex_fly_loop_sfx), 0.0f);
    if (Component_Vortex* record = Add<Component_Vortex>(simulation, vortex)) {
        record->shooter = p.shooter;
        record->velocity = glm::vec2(launch.velocity);
        // This is the spawn config's z offset, because the launch position's z is origin z plus
        // spawn_offset_z. With origin z 1.0 and offset 0.5 it is 0.5.
        record->height = launch.position.z - request.position.z;
    }
    const Entity_Handle light =
        Add_Child_Prop_Light(simulation, vortex, Prop_Light_Config_Id::vortex_bullet_light, launch.position);
    // Add_Child_Prop_Light returns ENTITY_NONE when it fails, so the stored light may be none.
    if (Component_Vortex* record = simulation.components.Get<Component_Vortex>().Find_Component(vortex))
        record->light = light;
}

void Setup_Air(Game_Simulation& simulation, Entity_Handle shot, const Spawn_Request& request) {
    const Projectile_Air_Params p = request.Get_Projectile_Air_Params();
    // The config id is checked before the config is dereferenced below.
    if (!Check(simulation, shot, Is_Valid_Projectile_Air_Config_Id(p.config), "Projectile_Air_Config", int32_t(p.config)))
        return;
    const Projectile_Air_Config& config = *simulation.configuration->Get_Projectile_Air_Config(p.config);
    // The shot starts at the request's own position with no Compute_Launch. Its speeds come
    // straight from the params.
    Add_Position(simulation, shot, request.position);
    // The configured sprite id is narrowed to uint16_t.
    if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, shot)) sprite->sprite_id = uint16_t(config.sprite_id);
    if (Component_Projectile_Air* record = Add<Component_Projectile_Air>(simulation, shot)) {
        record->config = int32_t(p.config);
        record->action = int32_t(p.action);
        record->shooter = p.shooter;
        record->owner = int32_t(p.owner);
        record->velocity = p.velocity;
        record->vertical_speed = p.vertical_speed;
    }
    if (config.tiny_trail_cfg != Tiny_Trail_Config_Id::NONE) Add_Tiny_Trail(simulation, shot, config.tiny_trail_cfg);
    // The payload child is hung under the shot only when it is a valid entity.
    Attach_Payload_Child(simulation, shot, p.attached);
}

void Setup_Ground(Game_Simulation& simulation, Entity_Handle shot, const Spawn_Request& request) {
    const Projectile_Ground_Params p = request.Get_Projectile_Ground_Params();
    if (!Check(simulation, shot, Is_Valid_Projectile_Ground_Config_Id(p.config), "Projectile_Ground_Config",
               int32_t(p.config)))
        return;
    const Projectile_Ground_Config& config = *simulation.configuration->Get_Projectile_Ground_Config(p.config);
    // If the damage area cannot be set up, the ground shot stops here with no light and no record.
    if (!Setup_Damage_Area(simulation, shot, request.position, Area_Payload(p.shooter, p.owner, p.action, p.direction)))
        return;
    if (config.point_light_sprite_id != Sprite_Assets::id_NONE)
        Add_Projectile_Light(simulation, shot, config.point_light_sprite_id, config.light_color, -1);
    if (Component_Projectile_Ground* record = Add<Component_Projectile_Ground>(simulation, shot)) {
        record->config = int32_t(p.config);
        // The direction is not normalised, so its length scales the speed. Direction (0, 1) at
        // speed 3 gives (0, 3); direction (0, 2) gives (0, 6).
        record->velocity = p.direction * config.speed;
    }
}

void Setup_Beam(Game_Simulation& simulation, Entity_Handle beam, const Spawn_Request& request) {
    const Projectile_Beam_Params p = request.Get_Projectile_Beam_Params();
    if (!Check(simulation, beam, Is_Valid_Projectile_Beam_Config_Id(p.config), "Projectile_Beam_Config",
               int32_t(p.config)))
        return;
    const Projectile_Beam_Config& config = *simulation.configuration->Get_Projectile_Beam_Config(p.config);
    if (!Setup_Damage_Area(simulation, beam, request.position, Area_Payload(p.shooter, p.owner, p.action, p.direction)))
        return;
    if (config.sprite_id != Sprite_Assets::id_NONE)
        if (Component_Sprite* sprite = Add_Blank_Sprite(simulation, beam)) sprite->sprite_id = uint16_t(config.sprite_id);
    Add_Projectile_Light(simulation, beam, config.light_sprite_id, config.light_color, config.flare_sprite_id);
    if (config.trail_cfg_id != Tiny_Trail_Config_Id::NONE)
        if (Component_Beam_Trail* trail = Add<Component_Beam_Trail>(simulation, beam))
            trail->config = int32_t(config.trail_cfg_id);
    // Either way round, as the second draw says.
    Random_Generator& random = *simulation.random;
    // The size of the rotation speed is drawn from the configured range first, then a second draw
    // picks its sign. Reordering the draws on the shared generator changes both values for the
    // same seed. Example: range 1 to 2 draws 1.5, then 0.3 is not above 0.5, giving -1.5. A draw
    // of exactly 0.5 also gives a negative speed.
    float speed = random.Range(config.rot_speed_range.x, config.rot_speed_range.y);
    if (!(random.Next_Float() > 0.5f)) speed = -speed;
    if (Component_Projectile_Beam* record = Add<Component_Projectile_Beam>(simulation, beam)) {
        record->config = int32_t(p.config);
        record->direction = p.direction;
        record->rotation_speed = speed;
    }
}

void Setup_Orbital(Game_Simulation& simulation, Entity_Handle satellite, const Spawn_Request& request) {
    const Projectile_Orbital_Params p = request.Get_Projectile_Orbital_Params();
    if (!Check(simulation, satellite, Is_Valid_Projectile_Orbital_Config_Id(p.config), "Projectile_Orbital_Config",
               int32_t(p.config)))
        return;
    const Projectile_Orbital_Config& config = *simulation.configuration->Get_Projectile_Orbital_Config(p.config);
    const Launch launch = Compute_Launch(simulation, Bullet_Spawn_Config_Id::orbital_gun_satellite, request.position,
                                         p.direction, p.shooter_velocity);
    // Half the collider size is the radius for both the plain sensor and the moving body, so a
    // size of 0.6 gives 0.3 for each.
    const float radius = config.move_collider_size * 0.5f;
    Add_Position(simulation, satellite, launch.position);
    Add_Sprite(simulation, satellite, config.sprite_id, true, Ambient_Shadow_Config_Id::basic_junk_small, 0.0f);
    Add_Sensor(simulation, satellite, SENSOR_PLAIN, 0, radius);
    Add_Moving_Body(simulation, satellite, ORBITAL_COLLIDER, radius, glm::vec2(launch.velocity));
    Add_Projectile_Light(simulation, satellite, config.light_sprite_id, config.light_color, config.flare_sprite_id);
    Add_Looping_Sound(simulation, satellite, int32_t(Assets::Asset_Id::audio_weapon_orbital_idle_loop_sfx), 0.0f);
    if (Component_Projectile_Orbital* record = Add<Component_Projectile_Orbital>(simulation, satellite))
        record->config = int32_t(p.config);
    const Entity_Handle detector = Add_Sensor(simulation, satellite, SENSOR_IDLE, 0, 0.0f);
    // The detector is made after the record was added, so the record is looked up again before it
    // is stored.
    if (Component_Projectile_Orbital* record =
            simulation.components.Get<Component_Projectile_Orbital>().Find_Component(satellite))
        record->detector = detector;
}

void Setup_Flame(Game_Simulation& simulation, Entity_Handle flame, const Spawn_Request& request) {
    const Projectile_Flame_Params p = request.Get_Projectile_Flame_Params();
    // Every flame uses configuration 0; the request does not choose one.
    const Projectile_Flame_Config& config =
        *simulation.configuration->Get_Projectile_Flame_Config(Projectile_Flame_Config_Id(0));
    const Launch launch = Compute_Launch(simulation, Bullet_Spawn_Config_Id::flamethrower, request.position,
                                         p.direction, p.shooter_velocity);
    const float spread = config.spawn_random_angle_range;
    // Turns the horizontal launch velocity by a random angle a, in radians, within [-spread,
    // spread]; the vertical part is dropped. With velocity (4, 0) and a = pi / 2 the result is
    // about (0, 4).
    const float a = simulation.random->Range(-spread, spread);
    const float c = std::cos(a), s = std::sin(a);
    const glm::vec2 velocity(launch.velocity.x * c - launch.velocity.y * s, launch.velocity.x * s + launch.velocity.y * c);
    // A flame with no speed burns where it starts, facing nowhere (no NaN).
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    const glm::vec2 direction = length > 0.0f ? velocity / length : glm::vec2(0.0f);
    if (!Setup_Damage_Area(simulation, flame, launch.position,
                           Area_Payload(p.shooter, p.owner, Damage_Action_Config_Id::hero_flamethrower_flame_damage,
                                        direction)))
        return;
    if (Component_Projectile_Flame* record = Add<Component_Projectile_Flame>(simulation, flame)) {
        // Keeps the horizontal launch point as the flame's start.
        record->start = glm::vec2(launch.position);
        record->velocity = velocity;
    }
}

void Setup_Bullet(Game_Simulation& simulation, Entity_Handle bullet, const Spawn_Request& request) {
    const Projectile_Bullet_Params p = request.Get_Projectile_Bullet_Params();
    if (!Check(simulation, bullet, Is_Valid_Projectile_Bullet_Config_Id(p.config), "Projectile_Bullet_Config",
               int32_t(p.config)))
        return;
    const Projectile_Bullet_Config& config = *simulation.configuration->Get_Projectile_Bullet_Config(p.config);
    // Three ids are checked in turn: the spawn config, the damage action, and then the damage
    // sensor read from that action. Any failure returns before the bullet has a position.
    if (!Check(simulation, bullet, Is_Valid_Bullet_Spawn_Config_Id(config.bullet_spawn_cfg_id), "Bullet_Spawn_Config",
               int32_t(config.bullet_spawn_cfg_id)) ||
        !Check(simulation, bullet, Is_Valid_Damage_Action_Config_Id(p.action), "Damage_Action_Config", int32_t(p.action)))
        return;
    const Damage_Sensor_Config_Id sensor = simulation.configuration->Get_Damage_Action_Config(p.action)->damage_sensor_id;
    if (!Check(simulation, bullet, Is_Valid_Damage_Sensor_Config_Id(sensor), "Damage_Sensor_Config", int32_t(sensor)))
        return;
    const Launch launch =
        Compute_Launch(simulation, config.bullet_spawn_cfg_id, request.position, p.direction, p.shooter_velocity);
    Add_Position(simulation, bullet, launch.position);
    Add_Sprite(simulation, bullet, config.sprite_id, true, Ambient_Shadow_Config_Id::NONE, 0.0f);
    // The sensor size is scaled by the bullet config's scan factor.
    Add_Damage_Sensor(simulation, bullet, sensor, p.owner, config.scan_sensor_size_factor);
    if (Component_Projectile_Bullet* record = Add<Component_Projectile_Bullet>(simulation, bullet)) {
        record->config = int32_t(p.config);
        record->action = int32_t(p.action);
        record->shooter = p.shooter;
        record->owner = int32_t(p.owner);
        record->velocity = launch.velocity;
    }
    // A bullet with no moving light stops here, and its record's light field keeps its default.
    if (config.move_light == Prop_Light_Config_Id::NONE) return;
    const Entity_Handle light = Add_Child_Prop_Light(simulation, bullet, config.move_light, launch.position);
    if (Component_Projectile_Bullet* record =
            simulation.components.Get<Component_Projectile_Bullet>().Find_Component(bullet))
        record->light = light;
}

void Setup_Missile(Game_Simulation& simulation, Entity_Handle missile, const Spawn_Request& request) {
    const Missile_Params p = request.Get_Missile_Params();
    if (!Check(simulation, missile, Is_Valid_Missile_Barrage_Config_Id(p.config), "Missile_Barrage_Config",
               int32_t(p.config)))
        return;
    const Missile_Barrage_Config& config = *simulation.configuration->Get_Missile_Barrage_Config(p.config);
    Add_Position(simulation, missile, request.position);
    Add_Sprite(simulation, missile, config.sprite_id, true, Ambient_Shadow_Config_Id::NONE, 0.0f);
    // Always a trail record, even of none: the trail code skips -1 itself.
    Add_Tiny_Trail(simulation, missile, config.tiny_trail_cfg);
    // Each missile draws its own speed variance once, from [0, speed_variance].
    const float variance = simulation.random->Range(0.0f, config.speed_variance);
    if (Component_Missile_Barrage* record = Add<Component_Missile_Barrage>(simulation, missile)) {
        record->config = int32_t(p.config);
        record->action = int32_t(p.action);
        record->shooter = p.shooter;
        record->owner = int32_t(p.owner);
        // The warning entity is both stored as the attached one and parented under the missile
        // below.
        record->attached = p.warning;
        record->speed_variance = variance;
        record->target = p.target;
    }
    Attach_Payload_Child(simulation, missile, p.warning);
}

}  // namespace

// The position is pushed out along the direction by spawn_offset_directional plus a fixed 0.01 on
// x and y, and raised by spawn_offset_z. With no configuration or an invalid id, the launch keeps
// the origin and its default velocity.
Launch Compute_Launch(const Game_Simulation& simulation, Bullet_Spawn_Config_Id id, glm::vec3 origin,
                      glm::vec2 direction, glm::vec2 shooter_velocity) {
    Launch launch;
    launch.position = origin;
    if (!simulation.configuration || !Is_Valid_Bullet_Spawn_Config_Id(id)) {
        Log_Message("Compute_Launch: Bullet_Spawn_Config %d does not exist; the shot stands still", int(id));
        return launch;
    }
    const Bullet_Spawn_Config& c = *simulation.configuration->Get_Bullet_Spawn_Config(id);
    launch.position = glm::vec3(origin.x + direction.x * c.spawn_offset_directional + 0.01f,
                                origin.y + direction.y * c.spawn_offset_directional + 0.01f, origin.z + c.spawn_offset_z);
    // Turning (dx, dy, 0) up by the angle about the horizontal axis at right
    // angles to it, in closed form: no division by the direction's length.
    const float ca = std::cos(c.launch_angle), sa = std::sin(c.launch_angle);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const glm::vec3 up(direction.x * ca, direction.y * ca, length * sa);
    launch.velocity = up * c.spawn_speed + glm::vec3(shooter_velocity * c.shooter_velocity_factor, 0.0f);
    return launch;
}

// A heading whose atan2 lies in [-3 pi / 4, pi / 4) counts as mirrored. (1, 0) at angle 0 is
// mirrored, (0, 1) at pi / 2 is not, and (-1, -1) at exactly -3 pi / 4 is. A horizontal speed
// squared below 0.001 is read as (1, 0), so a shot that barely moves is mirrored.
bool Launch_Is_Mirrored(const Launch& launch) {
    glm::vec2 d(launch.velocity.x, launch.velocity.y);
    const float length_squared = d.x * d.x + d.y * d.y;
    d = length_squared < 0.001f ? glm::vec2(1.0f, 0.0f) : d / std::sqrt(length_squared);
    const float angle = std::atan2(d.y, d.x);
    return angle >= MIRROR_FROM && angle < MIRROR_TO;
}

void Setup_Projectile(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request) {
    // Type 203 gives kind 3, an air shot. A kind out of range, or a kind with no room, returns
    // with the entity left untouched.
    const int32_t kind = request.type - FIRST_PROJECTILE;
    if (kind < 0 || kind >= PROJECTILE_KINDS || !Has_Room(simulation, entity, kind)) return;
    switch (kind) {
        case MINE: Setup_Mine(simulation, entity, request); break;
        case GRENADE: Setup_Grenade(simulation, entity, request); break;
        case VORTEX: Setup_Vortex(simulation, entity, request); break;
        case AIR: Setup_Air(simulation, entity, request); break;
        case GROUND: Setup_Ground(simulation, entity, request); break;
        case BEAM: Setup_Beam(simulation, entity, request); break;
        case ORBITAL: Setup_Orbital(simulation, entity, request); break;
        case FLAME: Setup_Flame(simulation, entity, request); break;
        case BULLET: Setup_Bullet(simulation, entity, request); break;
        case MISSILE: Setup_Missile(simulation, entity, request); break;
        default: break;
    }
}

// An invalid id is logged and returns false before any record is added. The size is half the
// configured size times scale: size 0.4 with scale 1.5 gives 0.3. The category comes from the
// owner together with the config's type.
bool Add_Damage_Sensor(Game_Simulation& simulation, Entity_Handle entity, Damage_Sensor_Config_Id id, Owner_Type owner,
                       float scale) {
    if (!Is_Valid_Damage_Sensor_Config_Id(id)) {
        Log_Message("Add_Damage_Sensor: Damage_Sensor_Config %d does not exist; entity %08x has no sensor", int(id),
                    entity);
        return false;
    }
    const Damage_Sensor_Config& config = *simulation.configuration->Get_Damage_Sensor_Config(id);
    Component_Sensor* sensor = Add<Component_Sensor>(simulation, entity);
    if (!sensor) return false;
    sensor->shape = 0;
    sensor->category = Sensor_Resolve_Category(owner, config.type);
    sensor->enabled = 1;
    sensor->size = config.size * 0.5f * scale;
    return true;
}

void Add_Tiny_Trail(Game_Simulation& simulation, Entity_Handle entity, Tiny_Trail_Config_Id id) {
    if (Component_Tiny_Trail* trail = Add<Component_Tiny_Trail>(simulation, entity)) {
        trail->config = int32_t(id);
        // The previous point starts at FLT_MAX on every axis, as far from any real position as a
        // float goes.
        trail->previous = glm::vec3(FLT_MAX, FLT_MAX, FLT_MAX);
    }
}

Component_Looping_Sound* Add_Looping_Sound(Game_Simulation& simulation, Entity_Handle entity, int32_t asset,
                                           float volume) {
    Component_Looping_Sound* sound = Add<Component_Looping_Sound>(simulation, entity);
    if (sound) {
        sound->asset = asset;
        sound->volume = volume;
        // Pitch is fixed at 1.0, and the volume is taken as given (the callers here pass 0).
        sound->pitch = 1.0f;
    }
    return sound;
}

Entity_Handle Add_Child_Prop_Light(Game_Simulation& simulation, Entity_Handle projectile, Prop_Light_Config_Id id,
                                   glm::vec3 position) {
    const Entity_Handle light = Create_Prop_Light_Entity(simulation, id, position);
    // A failed light creation is returned as is, so callers may store ENTITY_NONE.
    if (Entity_Is_None(light)) return light;
    if (!simulation.entities->Set_Parent(projectile, light)) {
        // A light that could not hang under its projectile would outlive it.
        simulation.components.Remove_Entity(light);
        simulation.entities->Destroy(light);
        return ENTITY_NONE;
    }
    return light;
}

void Attach_Payload_Child(Game_Simulation& simulation, Entity_Handle projectile, Entity_Handle child) {
    // A none or invalid child is skipped. If Set_Parent refuses, the child stays in the world
    // without a parent.
    if (Entity_Is_None(child) || !simulation.entities->Is_Valid(child)) return;
    simulation.entities->Set_Parent(projectile, child);  // refused (logged) past 16 children
}

void Damage_Area_Payload::Init(Damage_Area_Payload& payload) {
    // Zeroes every byte, padding and fields not named below included, before the non-zero defaults
    // are set. The cast to void* lets memset take the class type.
    std::memset(static_cast<void*>(&payload), 0, sizeof(payload));
    payload.source = ENTITY_NONE;
    payload.owner = Owner_Type(4);
    payload.action = Damage_Action_Config_Id(-2);
    payload.value = -1;
    payload.direction = glm::vec2(0.0f);
}
