#pragma once
// Projectiles and thrown weapons (types 200..209: mine, grenade, vortex, air,
// ground, beam, orbital, flame, bullet, missile): position, visuals, sensors,
// lights, sounds and one record each, which the projectile processors move on.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Game_Simulation;
struct Spawn_Request;
struct Component_Looping_Sound;

struct Launch {
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f, 0.0f, 0.0f};
};

// Where a shot leaves and how fast, from its Bullet_Spawn_Config: the origin
// moved along the (unnormalised) direction and up, the direction turned upwards
// by the launch angle, times the spawn speed, plus part of the shooter's own
// velocity. A zero direction leaves the shot standing (no division by its
// length); an unknown id (logged) launches from the origin with no speed.
Launch Compute_Launch(const Game_Simulation& simulation, Bullet_Spawn_Config_Id id, glm::vec3 origin,
                      glm::vec2 direction, glm::vec2 shooter_velocity);
// Whether thrown things fly mirrored: true for horizontal directions from -135
// up to (not including) 45 degrees, and for a launch with almost no horizontal speed.
bool Launch_Is_Mirrored(const Launch& launch);

void Setup_Projectile(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);

// The entity's own sensor of the damage sensor configuration, scaled; never a
// carrier. False (logged) for an unknown id.
bool Add_Damage_Sensor(Game_Simulation& simulation, Entity_Handle entity, Damage_Sensor_Config_Id id, Owner_Type owner,
                       float scale);
void Add_Tiny_Trail(Game_Simulation& simulation, Entity_Handle entity, Tiny_Trail_Config_Id id);
Component_Looping_Sound* Add_Looping_Sound(Game_Simulation& simulation, Entity_Handle entity, int32_t asset,
                                           float volume);
// A prop light at the position, made a child of the projectile so it dies with it.
Entity_Handle Add_Child_Prop_Light(Game_Simulation& simulation, Entity_Handle projectile, Prop_Light_Config_Id id,
                                   glm::vec3 position);
// Makes the payload's entity a child of the projectile when it is still alive;
// none and stale handles change nothing.
void Attach_Payload_Child(Game_Simulation& simulation, Entity_Handle projectile, Entity_Handle child);
