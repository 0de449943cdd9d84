/*
 * Turns a unit's weapon into shots. A table gives each weapon id a launch kind and the config id
 * that kind uses. Unit_Weapon::Update runs once per step as a small state machine: from idle it
 * aims at a target and starts a shot, waits the weapon's bullet spawn time, launches, then waits
 * out the reload before either starting the burst's next shot or going idle. The seed drawn when
 * each shot starts feeds the scatter of lobbed shells and missiles, so an impact warning placed at
 * shot start and the shell launched later get the same offset. Projectiles are posted to the
 * simulation's spawn queue, while melee, electric and some hero weapons call damage-area and
 * effect spawners.
 */
#include "game/gameplay/unit_weapon.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

#include <atomic>
#include <cmath>

namespace {
// A full turn in radians, the range random scatter angles are drawn from.
constexpr float TWO_PI = 6.2831855f;
// A row names the launch kind, then one config id slot per kind (air, ground, beam, bullet,
// electricity, barrage); -1 leaves a slot unused, and each helper below fills only the slot its
// kind reads.
constexpr Weapon_Launch_Row MELEE = {LAUNCH_MELEE_AREA, -1, -1, -1, -1, -1, -1};
constexpr Weapon_Launch_Row HERO_GUN = {LAUNCH_HERO_SECONDARY, -1, -1, -1, -1, -1, -1};
// Filling the air slot also makes Update lead the target and lets Start_Shot place an impact
// warning, since both test row->air >= 0.
constexpr Weapon_Launch_Row Air(int8_t id) { return {LAUNCH_AIR, id, -1, -1, -1, -1, -1}; }
constexpr Weapon_Launch_Row Beam(int8_t id) { return {LAUNCH_BEAM, -1, -1, id, -1, -1, -1}; }
constexpr Weapon_Launch_Row Bullet(int8_t id) { return {LAUNCH_BULLET, -1, -1, -1, id, -1, -1}; }
}  // namespace

// One row per Weapon_Config_Id, in id order.
const Weapon_Launch_Row Weapon_Launch_Table[WEAPON_LAUNCH_ROW_COUNT] = {
    MELEE, MELEE, MELEE, MELEE, MELEE, MELEE,       // the hero's axes and club, quick and last
    {LAUNCH_NONE, -1, -1, -1, -1, -1, -1},          // hero_spirit_blast
    Bullet(0),                                      // hero_machine_gun
    HERO_GUN, HERO_GUN, HERO_GUN, HERO_GUN,         // mines, grenade, vortex, candy gun
    HERO_GUN, HERO_GUN, HERO_GUN,                   // orbital, flamethrower, sheepinator
    MELEE, MELEE, MELEE, MELEE,                     // berserker, peasant, soldier, rage soldier
    Air(0),                                         // soldier_archer
    MELEE, MELEE, MELEE,                            // rogue, skellington melee and robo
    Air(1),                                         // skellington_archer
    MELEE,                                          // skellington_knight
    Air(3),                                         // skellington_fire_bomber
    {LAUNCH_GROUND, -1, 0, -1, -1, -1, -1},         // skellington_king_directed
    MELEE,                                          // skellington_king_aoe
    Beam(1),                                        // skellington_emperor_beam
    MELEE, MELEE,                                   // captain melee, turbo
    Bullet(1),                                      // skellington_captain_shooter
    Air(4),                                         // skellington_captain_bomber
    MELEE, MELEE, MELEE, MELEE, MELEE, MELEE, MELEE,  // monster, skeledog, fire spider, glowy, sheep, spider, bear
    HERO_GUN,                                       // shockblob
    Air(2), Air(5),                                 // bulletorama, robo_bomber
    {LAUNCH_MISSILE_BARRAGE, -1, -1, -1, -1, -1, 0},  // witch_missile_barrage
    MELEE,                                          // golem_melee
    Air(7), Air(6),                                 // skeleton and monstery cannon towers
    {LAUNCH_ELECTRIC, -1, -1, -1, -1, 0, -1},       // tower_electricity
    Air(8),                                         // tower_targetter
    Air(9), Air(9), Air(10),                        // boss 2's cannons and bombard
    Beam(2), Beam(3), Beam(4), Beam(5), Beam(6),    // the bosses' beams
};

// Any id outside the table gives null: Update then returns false without touching its state, and
// Unit_Weapon_Launch does nothing.
const Weapon_Launch_Row* Find_Weapon_Launch_Row(int32_t weapon) {
    if (weapon < 0 || weapon >= WEAPON_LAUNCH_ROW_COUNT) return nullptr;
    return &Weapon_Launch_Table[weapon];
}

// The generator is seeded from the shot seed, so asking twice with one seed gives one offset; this
// is what lets the warning and the shell land at the same scattered point. A zero, negative or NaN
// radius gives no offset, because the negated comparison is also true for NaN.
glm::vec3 Random_Disc_Offset(uint16_t seed, float radius) {
    if (!(radius > 0.0f)) return glm::vec3(0.0f);
    Random_Generator generator(seed);
    const float r = generator.Range(0.0f, radius);
    const float a = generator.Range(0.0f, TWO_PI);
    return glm::vec3(std::cos(a) * r, std::sin(a) * r, 0.0f);
}

// Pushes a point lying within radius of origin out onto that circle in the plane, at the origin's
// height; radii under 0.01 leave every point as it is. Example: origin (0,0,0), radius 2, point
// (1,0,5) gives (2,0,0), while point (3,0,5) comes back unchanged.
glm::vec3 Clamp_Outside_Radius(glm::vec3 origin, float radius, glm::vec3 point, glm::vec2 fallback_direction) {
    const glm::vec2 way(point.x - origin.x, point.y - origin.y);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    // Points already on or beyond the circle keep their own height as well as their place.
    if (radius < 0.01f || distance >= radius) return point;
    // A point on the origin has no direction of its own: it goes out the way the shot goes.
    const glm::vec2 direction =
        distance > 1e-6f ? way / distance : Normalize_Or_Default(fallback_direction, glm::vec2(0.0f, 1.0f));
    return glm::vec3(origin.x + direction.x * radius, origin.y + direction.y * radius, origin.z);
}

// A lobbed shot lands at the target point plus its seeded scatter, kept outside the shooter's
// safety radius. If the scatter lands exactly on the shooter, the shot line is used as the
// push-out direction. Start_Shot and Launch_Air both call this with the weapon's seed and target
// point. The scatter therefore matches, and only the clamp can differ if the shooter has moved
// during the wind-up.
glm::vec3 Air_Landing_Point(const Game_Simulation& simulation, Projectile_Air_Config_Id air, glm::vec3 shooter_position,
                            glm::vec3 target_point, uint16_t shot_seed) {
    const Projectile_Air_Config& config = *simulation.configuration->Get_Projectile_Air_Config(air);
    const glm::vec2 shot(target_point.x - shooter_position.x, target_point.y - shooter_position.y);
    return Clamp_Outside_Radius(shooter_position, config.self_targetting_safety_radius,
                                target_point + Random_Disc_Offset(shot_seed, config.target_randomization_range), shot);
}

// Leads a moving target for weapons that lob an air projectile with velocity compensation on.
// Otherwise the aim is the target's current spot, or the shooter's own position if the target has
// no position. The lead is the target's velocity times the flight time plus the wind-up, capped to
// a random length. Example: velocity (3,0), distance 10, speed_xy 5 and min_flight_time 1 give
// flight 2 + 0.5 spawn time = 2.5 and a lead of (7.5,0), which a drawn limit of 1.5 cuts to
// (1.5,0).
glm::vec3 Predict_Aim_Point(const Game_Simulation& simulation, int32_t weapon, glm::vec3 shooter_position,
                            Entity_Handle target, Random_Generator& random) {
    const Component_Position* target_position = simulation.components.Get<Component_Position>().Find_Component(target);
    if (!target_position) return shooter_position;
    const Weapon_Launch_Row* row = Find_Weapon_Launch_Row(weapon);
    const Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(target);
    if (!row || row->air < 0 || !body) return target_position->position;
    const Projectile_Air_Config& air = *simulation.configuration->Get_Projectile_Air_Config(Projectile_Air_Config_Id(row->air));
    if (!air.do_target_vel_compensation) return target_position->position;
    const Weapon_Config& config = *simulation.configuration->Get_Weapon_Config(Weapon_Config_Id(weapon));
    const glm::vec2 way(target_position->position.x - shooter_position.x, target_position->position.y - shooter_position.y);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    const float travel = air.speed_xy > 0.0f ? distance / air.speed_xy : 0.0f;
    // The wind-up is added because the shell leaves only after bullet_spawn_time has passed.
    const float flight = (travel > air.min_flight_time ? travel : air.min_flight_time) + config.bullet_spawn_time;
    glm::vec2 lead = body->velocity * flight;
    // This draw advances the shared generator only on the compensated path, so whether a weapon
    // leads changes later random values.
    const float limit = random.Range(1.0f, 2.0f);
    const float length = std::sqrt(lead.x * lead.x + lead.y * lead.y);
    if (length > limit) lead *= limit / length;
    return glm::vec3(target_position->position.x + lead.x, target_position->position.y + lead.y,
                     target_position->position.z);
}

namespace {

// Reached only after Find_Weapon_Launch_Row has accepted the id, in Update and Unit_Weapon_Launch.
const Weapon_Config& Config_Of(const Game_Simulation& simulation, int32_t weapon) {
    return *simulation.configuration->Get_Weapon_Config(Weapon_Config_Id(weapon));
}

// Example: a configured count of 0 fires single shots (1), and 200 becomes 127.
int32_t Burst_Count(const Weapon_Config& config) {
    // The burst counter is one byte: a count outside 1 to 127 is held inside it.
    const int32_t count = config.burst_firing_count;
    return count < 1 ? 1 : (count > 127 ? 127 : count);
}

// Entities without an owner component count as owned by none.
Owner_Type Owner_Of(const Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Owner* owner = simulation.components.Get<Component_Owner>().Find_Component(entity);
    return owner ? Owner_Type(owner->owner) : Owner_Type::none;
}

// Starts one shot of a burst and enters the wind-up state. Shots before the burst's last wait only
// burst_reload_time. The last waits reload_time plus a random extra up to reload_random; for a
// count of 3, shots 1 and 2 get the short wait and shot 3 the long one. The target field is reused
// to hold the impact warning entity, and it is cleared first so a weapon without a warning
// launches with none.
void Start_Shot(Unit_Weapon& weapon, Game_Simulation& simulation, Random_Generator& random,
                glm::vec3 shooter_position) {
    const Weapon_Config& config = Config_Of(simulation, weapon.weapon_id);
    const int32_t burst_count = Burst_Count(config);
    // Since Burst_Count caps at 127, Update resets this byte before it can wrap.
    weapon.burst = uint8_t(weapon.burst + 1);
    weapon.timer = 0.0f;
    weapon.reload_time = int32_t(weapon.burst) < burst_count
                             ? config.burst_reload_time
                             : config.reload_time + random.Range(0.0f, config.reload_random);
    // A fresh seed per shot gives every shot of a burst its own scatter.
    weapon.shot_seed = uint16_t(random.Next());
    weapon.target = ENTITY_NONE;
    if (config.impact_warning != Impact_Warning_Effect_Config_Id::NONE) {
        const Weapon_Launch_Row* row = Find_Weapon_Launch_Row(weapon.weapon_id);
        if (row && row->air >= 0) {
            const glm::vec3 landing = Air_Landing_Point(simulation, Projectile_Air_Config_Id(row->air), shooter_position,
                                                        weapon.target_point, weapon.shot_seed);
            weapon.target = Spawn_Impact_Warning(simulation, landing, config.impact_warning, 0.0f, config.damage_config_id);
        } else {
            // The flag is static, so this is logged once per process for all weapons, not once per
            // weapon.
            static std::atomic<bool> reported{false};
            if (!reported.exchange(true))
                Log_Message("Unit_Weapon::Update: weapon %d warns of an impact but lobs nothing; no warning is shown",
                            int(weapon.weapon_id));
        }
    }
    weapon.state = 1;
}

}  // namespace

// Returns true only on the step a shot starts, and sets fired to 1 only on the step it launches.
// Idle (0) needs a target with a position; wind-up (1) lasts bullet_spawn_time; reload (2) runs
// until reload_time. Later shots of a burst start without a target and reuse the first shot's
// target_point. The timer is not reset when the wind-up ends, so reload is measured from the
// shot's start: with 0.3 s wind-up and 1.0 s reload, the next shot starts 1.0 s after the last one
// began.
bool Unit_Weapon::Update(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle shooter,
                         glm::vec3 shooter_position, glm::vec2 shooter_velocity, Entity_Handle target_entity) {
    // Cleared on every call so callers see the flag for just the launching step.
    fired = 0;
    const Weapon_Launch_Row* row = Find_Weapon_Launch_Row(weapon_id);
    if (!row) return false;
    const Weapon_Config& config = Config_Of(simulation, weapon_id);
    switch (state) {
    case 0: {
        // Without a target the weapon stays idle and draws nothing from the generator.
        if (Entity_Is_None(target_entity)) return false;
        const Component_Position* position =
            simulation.components.Get<Component_Position>().Find_Component(target_entity);
        if (!position) return false;
        // Only lobbing weapons lead; every other kind aims at where the target stands now.
        target_point = row->air >= 0 ? Predict_Aim_Point(simulation, weapon_id, shooter_position, target_entity, random)
                                     : position->position;
        Start_Shot(*this, simulation, random, shooter_position);
        return true;
    }
    case 1:
        timer += dt;
        if (timer >= config.bullet_spawn_time) {
            // A row of kind none (the spirit blast) still goes through wind-up and reload timing
            // but launches nothing.
            if (row->kind != LAUNCH_NONE) {
                // The melee parameter byte: 255 (none) reads as -1.
                Unit_Weapon_Launch(simulation, shooter, target, weapon_id, int8_t(reset_marker), shooter_position,
                                   shooter_velocity, target_point, shot_seed);
                fired = 1;
                // Dropping the warning handle after launch keeps a later shot from reusing it.
                target = ENTITY_NONE;
            }
            // Reload follows the wind-up whether or not anything launched.
            state = 2;
        }
        return false;
    default:
        timer += dt;
        if (timer >= reload_time) {
            // After the last shot of a burst, the counter and timer reset and the weapon goes
            // idle; it returns false, so the next burst waits for a target in a later step.
            if (int32_t(burst) >= Burst_Count(config)) {
                burst = 0;
                timer = 0.0f;
                state = 0;
                return false;
            }
            // The next shot of the burst starts here without re-aiming.
            Start_Shot(*this, simulation, random, shooter_position);
            return true;
        }
        return false;
    }
}

namespace {

// Launches a lobbed shell from the shooter's position raised by launch_z_offset, carrying the
// impact warning along with it. The flight takes travel time or min_flight_time, whichever is
// longer. Horizontal speed covers the distance in that time. Vertical speed is chosen so that
// start height + speed*t + gravity*t*t/2 equals the landing height at t = flight. Example: equal
// heights, flight 2, gravity -10 give vertical (0 + 20)/2 = 10.
void Launch_Air(Game_Simulation& simulation, Entity_Handle shooter, Entity_Handle warning, const Weapon_Config& config,
                Projectile_Air_Config_Id air_id, glm::vec3 shooter_position, glm::vec3 target_point, uint16_t seed) {
    const Projectile_Air_Config& air = *simulation.configuration->Get_Projectile_Air_Config(air_id);
    const float launch_height = shooter_position.z + air.launch_z_offset;
    const glm::vec3 landing = Air_Landing_Point(simulation, air_id, shooter_position, target_point, seed);
    const glm::vec2 way(landing.x - shooter_position.x, landing.y - shooter_position.y);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y);
    // A shot with no horizontal speed configured still lands: it takes its
    // shortest flight time.
    const float travel = air.speed_xy > 0.0f ? distance / air.speed_xy : 0.0f;
    float flight = travel > air.min_flight_time ? travel : air.min_flight_time;
    // Guards the divisions below when both the travel and the minimum flight time are zero, or
    // when either is NaN.
    if (!(flight > 0.0f)) flight = 0.1f;
    // Horizontal direction falls back to +x when the landing point is right under the shooter,
    // where distance is 0 anyway.
    const glm::vec2 horizontal = Normalize_Or_Default(way, glm::vec2(1.0f, 0.0f)) * distance / flight;
    const float vertical = ((landing.z - launch_height) - flight * flight * air.gravity * 0.5f) / flight;
    Spawn_Request request;
    request.type = Entity_Type::et_projectile_air;
    request.position = glm::vec3(shooter_position.x, shooter_position.y, launch_height);
    Projectile_Air_Params params;
    params.config = air_id;
    params.shooter = shooter;
    params.owner = Owner_Of(simulation, shooter);
    params.action = config.damage_config_id;
    params.velocity = horizontal;
    params.vertical_speed = vertical;
    params.attached = warning;
    request.Set_Projectile_Air_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// Fires each group's missiles in a fan by rotating the shot direction by angle, starting each
// missile at the shooter position plus the group's launch offset. Angles are centred on index
// missile_count/2: for 3 missiles 0.2 apart they are main-0.2, main and main+0.2. The counter k
// runs across all groups, so seed+k gives every missile its own scatter. Each aim point is then
// kept outside the safety radius, with the shot direction as the fallback push-out.
void Launch_Missile_Barrage(Game_Simulation& simulation, Entity_Handle shooter, const Weapon_Config& config,
                            Missile_Barrage_Config_Id barrage_id, glm::vec3 shooter_position, glm::vec2 direction,
                            glm::vec3 target_point, uint16_t seed) {
    const Missile_Barrage_Config& barrage = *simulation.configuration->Get_Missile_Barrage_Config(barrage_id);
    const Owner_Type owner = Owner_Of(simulation, shooter);
    uint32_t k = 0;
    // Only the first four groups are read, even if the config lists more.
    for (int32_t g = 0; g < int32_t(barrage.spawn_groups.count) && g < 4; ++g) {
        const Missile_Barrage_Config_Spawn_Group& group = barrage.spawn_groups[g];
        for (int32_t i = 0; i < group.missile_count; ++i, ++k) {
            const float angle =
                group.main_direction_angle + (float(i) - float(group.missile_count / 2)) * group.per_missile_offset_angle;
            const float c = std::cos(angle), s = std::sin(angle);
            const glm::vec3 launch(direction.x * c - direction.y * s, direction.x * s + direction.y * c, 0.0f);
            const glm::vec3 start = shooter_position + group.launch_offset;
            glm::vec3 aim = target_point;
            if (barrage.target_randomization_range > 0.0f) {
                Random_Generator generator(uint32_t(seed) + k);
                const float r = generator.Range(0.0f, barrage.target_randomization_range);
                const float a = generator.Range(0.0f, TWO_PI);
                aim += glm::vec3(std::cos(a) * r, std::sin(a) * r, 0.0f);
            }
            aim = Clamp_Outside_Radius(shooter_position, barrage.self_targetting_safety_radius, aim, direction);
            Spawn_Missile(simulation, barrage_id, config.damage_config_id, shooter, owner, start, launch, aim);
        }
    }
}

// Queues a mine or grenade at the shooter's position; it carries the throw direction and the
// shooter's velocity.
void Post_Thrown(Game_Simulation& simulation, int32_t type, Entity_Handle shooter, glm::vec3 position,
                 glm::vec2 direction, glm::vec2 velocity) {
    Spawn_Request request;
    request.type = type;
    request.position = position;
    Thrown_Weapon_Params params;
    params.shooter = shooter;
    params.direction = direction;
    params.shooter_velocity = velocity;
    request.Set_Mine_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// Half the damage sensor's size, used as the radius of the ground splat; 0 when the action has no
// sensor.
float Damage_Sensor_Radius(const Game_Simulation& simulation, Damage_Action_Config_Id action) {
    const Damage_Sensor_Config_Id sensor = simulation.configuration->Get_Damage_Action_Config(action)->damage_sensor_id;
    if (sensor == Damage_Sensor_Config_Id::NONE) return 0.0f;
    return simulation.configuration->Get_Damage_Sensor_Config(sensor)->size * 0.5f;
}

// Dispatches by weapon id for rows of the hero-gun kind, shockblob among them. Mines, grenade,
// vortex, orbital and flamethrower are queued as entities at the shooter's position. Candy gun,
// sheepinator and shockblob spawn their effects and a damage area at the shooter at once. Any
// other id does nothing.
void Launch_Hero_Secondary(Game_Simulation& simulation, Entity_Handle shooter, const Weapon_Config& config,
                           Weapon_Config_Id weapon, glm::vec3 at, glm::vec2 direction, glm::vec2 velocity) {
    const Owner_Type owner = Owner_Of(simulation, shooter);
    // Damage areas take a plane point, so the height is dropped.
    const glm::vec2 point(at);
    switch (weapon) {
    case Weapon_Config_Id::hero_mines:
        Post_Thrown(simulation, Entity_Type::et_mine, shooter, at, direction, velocity);
        return;
    case Weapon_Config_Id::hero_grenade:
        Post_Thrown(simulation, Entity_Type::et_grenade, shooter, at, direction, velocity);
        return;
    case Weapon_Config_Id::hero_vortex: {
        Spawn_Request request;
        request.type = Entity_Type::et_vortex;
        request.position = at;
        Vortex_Params params;
        params.shooter = shooter;
        params.direction = direction;
        request.Set_Vortex_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    case Weapon_Config_Id::hero_orbital: {
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_orbital;
        request.position = at;
        Projectile_Orbital_Params params;
        params.shooter = shooter;
        params.owner = owner;
        params.direction = direction;
        params.shooter_velocity = velocity;
        request.Set_Projectile_Orbital_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    case Weapon_Config_Id::hero_flamethrower: {
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_flame;
        request.position = at;
        Projectile_Flame_Params params;
        params.shooter = shooter;
        params.owner = owner;
        params.direction = direction;
        params.shooter_velocity = velocity;
        request.Set_Projectile_Flame_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    case Weapon_Config_Id::hero_candy_gun: {
        const float radius = Damage_Sensor_Radius(simulation, config.damage_config_id);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::candy_gun_shoot);
        Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::candy_gun_shoot,
                              std::atan2(direction.y, direction.x), 0, ENTITY_NONE);
        Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::candy_gun_shoot, radius, ENTITY_NONE);
        Spawn_Lightning_Effect(simulation, at, Lightning_Effect_Config_Id::candy_gun_shoot);
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::candy_gun_shoot);
        Spawn_Damage_Area(simulation, shooter, owner, config.damage_config_id, point, direction);
        return;
    }
    case Weapon_Config_Id::hero_sheepinator: {
        const glm::vec3 along(direction.x, direction.y, 0.0f);
        Spawn_Particle_Emitter_Directed(simulation, at, along, Particle_Emission_Config_Id::sheepirator_gun_shoot_flowers);
        Spawn_Particle_Emitter_Directed(simulation, at, along, Particle_Emission_Config_Id::sheepirator_gun_shoot_wool);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::sheepirator_gun_shoot);
        Spawn_Damage_Area(simulation, shooter, owner, config.damage_config_id, point, direction);
        return;
    }
    case Weapon_Config_Id::shockblob: {
        const float radius = Damage_Sensor_Radius(simulation, config.damage_config_id);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::shockblob_attack);
        Spawn_Shockwave(simulation, at, Particle_Shockwave_Config_Id::shockblob_attack);
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::shockblob_attack_center);
        Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::shockblob_attack_shockwave, radius,
                                  ENTITY_NONE);
        Spawn_Damage_Area(simulation, shooter, owner, config.damage_config_id, point, direction);
        return;
    }
    default:
        return;
    }
}

}  // namespace

// Plays the weapon's shot sound and its particle and light effects, then spawns what the row's
// kind calls for. The direction is from the shooter to the target point, or +y when they coincide.
// The damage parameter is read only by melee rows, and the warning only by air rows.
void Unit_Weapon_Launch(Game_Simulation& simulation, Entity_Handle shooter, Entity_Handle warning, int32_t weapon,
                        int8_t damage_parameter, glm::vec3 shooter_position, glm::vec2 shooter_velocity,
                        glm::vec3 target_point, uint16_t shot_seed) {
    const Weapon_Launch_Row* row = Find_Weapon_Launch_Row(weapon);
    if (!row) return;
    const Weapon_Config& config = Config_Of(simulation, weapon);
    const glm::vec2 direction = Normalize_Or_Default(
        glm::vec2(target_point.x - shooter_position.x, target_point.y - shooter_position.y), glm::vec2(0.0f, 1.0f));
    if (config.shoot_audio != Assets::Asset_Id::asset_id_NONE)
        Queue_Positional_Sound(simulation, int32_t(config.shoot_audio), shooter_position, 1.0f);
    // Effects sit shoot_fx_forward_distance ahead: a distance of 1.5 with direction (0,1) puts
    // them 1.5 further along y at the shooter's height.
    if (config.shoot_pfx.count > 0 || config.shoot_light_fx != Light_Effect_Config_Id::NONE) {
        const glm::vec3 fx(shooter_position.x + direction.x * config.shoot_fx_forward_distance,
                           shooter_position.y + direction.y * config.shoot_fx_forward_distance, shooter_position.z);
        // Some effects are forced to point straight up instead of along the shot.
        const glm::vec3 along = config.shoot_pfx_force_upwards ? glm::vec3(0.0f, 0.0f, 1.0f)
                                                               : glm::vec3(direction.x, direction.y, 0.0f);
        for (const Particle_Emission_Config_Id id : config.shoot_pfx)
            Spawn_Particle_Emitter_Directed(simulation, fx, along, id);
        if (config.shoot_light_fx != Light_Effect_Config_Id::NONE)
            Spawn_Light_Effect(simulation, fx, config.shoot_light_fx);
    }
    const Owner_Type owner = Owner_Of(simulation, shooter);
    switch (row->kind) {
    // The damage area is centred on the shooter, not on the target point.
    case LAUNCH_MELEE_AREA:
        // The melee parameter is the boost of the swing (255, read as -1: none).
        Spawn_Damage_Area_Boosted(simulation, shooter, owner, config.damage_config_id,
                                  Damage_Boost_Config_Id(damage_parameter), glm::vec2(shooter_position), direction);
        return;
    case LAUNCH_AIR:
        Launch_Air(simulation, shooter, warning, config, Projectile_Air_Config_Id(row->air), shooter_position,
                   target_point, shot_seed);
        return;
    // The ground projectile starts at the shooter and is steered only by the shot direction.
    case LAUNCH_GROUND: {
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_ground;
        request.position = shooter_position;
        Projectile_Ground_Params params;
        params.config = Projectile_Ground_Config_Id(row->ground);
        params.shooter = shooter;
        params.owner = owner;
        params.action = config.damage_config_id;
        params.direction = direction;
        request.Set_Projectile_Ground_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    // The beam starts spawn_distance ahead of the shooter, and Place_On_Ground sets its spawn
    // position from that plane point.
    case LAUNCH_BEAM: {
        const Projectile_Beam_Config& beam =
            *simulation.configuration->Get_Projectile_Beam_Config(Projectile_Beam_Config_Id(row->beam));
        const glm::vec2 at = glm::vec2(shooter_position) + direction * beam.spawn_distance;
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_beam;
        request.Place_On_Ground(simulation, at);
        Projectile_Beam_Params params;
        params.config = Projectile_Beam_Config_Id(row->beam);
        params.shooter = shooter;
        params.owner = owner;
        params.action = config.damage_config_id;
        params.direction = direction;
        request.Set_Projectile_Beam_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    // Bullets inherit the shooter's velocity alongside their direction.
    case LAUNCH_BULLET: {
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_bullet;
        request.position = shooter_position;
        Projectile_Bullet_Params params;
        params.config = Projectile_Bullet_Config_Id(row->bullet);
        params.shooter = shooter;
        params.owner = owner;
        params.action = config.damage_config_id;
        params.direction = direction;
        params.shooter_velocity = shooter_velocity;
        request.Set_Projectile_Bullet_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        return;
    }
    // Electricity spawns no projectile: the lightning is drawn from shooter to target and the
    // damage lands on the target point in the same step.
    case LAUNCH_ELECTRIC: {
        const Electricity_Attack_Config& electricity =
            *simulation.configuration->Get_Electricity_Attack_Config(Electricity_Attack_Config_Id(row->electricity));
        Spawn_Lightning_Effect_Between(simulation, shooter_position, target_point, electricity.fx_lighting);
        Spawn_Damage_Area(simulation, shooter, owner, config.damage_config_id, glm::vec2(target_point), direction);
        return;
    }
    // The shot seed passes through so each missile's scatter can be seeded from it.
    case LAUNCH_MISSILE_BARRAGE:
        Launch_Missile_Barrage(simulation, shooter, config, Missile_Barrage_Config_Id(row->barrage), shooter_position,
                               direction, target_point, shot_seed);
        return;
    case LAUNCH_HERO_SECONDARY:
        Launch_Hero_Secondary(simulation, shooter, config, Weapon_Config_Id(weapon), shooter_position, direction,
                              shooter_velocity);
        return;
    case LAUNCH_NONE:
        return;
    }
}
