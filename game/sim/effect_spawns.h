#pragma once
// The small operations through which gameplay, bosses, the camera and the game
// status make their visual and timing effects: each fills one effect request and
// posts it to the spawn queue, so the effect is built at the next flush. An id
// of -1 makes the single-effect operations post nothing; operations that read
// their configuration when posting also post nothing for an id outside its
// table (logged). A few operations bundle several posts; Camera_Kick calls the
// camera directly; Meteorite_Ribbon_Add_Points extends a falling meteorite's
// trail.
//
// They keep no state and may run on any task (posting takes the queue's lock);
// the two that are given a generator advance it.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Component_Ribbon;
struct Damage_Audiovisual_Vs;
struct Random_Generator;

enum { MULTI_EMITTER_SLOTS = 4, METEORITE_RIBBON_MAX_POINTS_PER_CALL = 32 };

void Spawn_Particle_Emitter(Game_Simulation& simulation, glm::vec3 position, Particle_Emission_Config_Id id);
void Spawn_Particle_Emitter_Ex(Game_Simulation& simulation, glm::vec3 position, Particle_Emission_Config_Id id,
                               int32_t value);
void Spawn_Particle_Emitter_Directed(Game_Simulation& simulation, glm::vec3 position, glm::vec3 direction,
                                     Particle_Emission_Config_Id id);
// One id: a plain emitter; two or more: one emitter set of the first four.
void Spawn_Particle_Emitter_Multi(Game_Simulation& simulation, glm::vec3 position, const Particle_Emission_Config_Id* ids,
                                  int32_t count);
void Spawn_Shockwave(Game_Simulation& simulation, glm::vec3 position, Particle_Shockwave_Config_Id id);
// Raised by the configuration's spawn_z_offset. The first form stays where it
// is posted; the second rides with `follow` (ENTITY_NONE: stays put). Entity 0
// is a real entity (often the hero), so a bare number is refused when compiling:
// pass a handle, or use the first form.
void Spawn_Light_Effect(Game_Simulation& simulation, glm::vec3 position, Light_Effect_Config_Id id);
void Spawn_Light_Effect(Game_Simulation& simulation, glm::vec3 position, Light_Effect_Config_Id id,
                        Entity_Handle follow);
void Spawn_Light_Effect(Game_Simulation& simulation, glm::vec3 position, Light_Effect_Config_Id id, int follow) = delete;
// The column's handle; none for -1.
Entity_Handle Spawn_Light_Column(Game_Simulation& simulation, glm::vec3 position, Light_Column_Config_Id id);
void Spawn_Ambient_Lighting_Effect(Game_Simulation& simulation, Ambient_Lighting_Effect_Config_Id id);
void Spawn_Camera_Shake(Game_Simulation& simulation, Camera_Shake_Config_Id id);
void Spawn_Time_Delay(Game_Simulation& simulation, Time_Delay_Config_Id id);
// `follow` (or ENTITY_NONE): the entity whose place and turn the swipe keeps.
void Spawn_Swipe_Animation(Game_Simulation& simulation, glm::vec3 position, Swipe_Animation_Config_Id id,
                           float rotation, uint8_t mirror, Entity_Handle follow);
// A swipe turned towards `direction`: the first id for the upper-right
// quadrant (0 to 90 degrees), the second otherwise; mirrored outside -135 to
// 45 degrees.
void Spawn_Swipe_Animation_Facing(Game_Simulation& simulation, glm::vec3 position, glm::vec2 direction,
                                  Swipe_Animation_Config_Id upper_right, Swipe_Animation_Config_Id otherwise);
// spawn_count bolts; each draws its own lifetime when it is built.
void Spawn_Lightning_Effect(Game_Simulation& simulation, glm::vec3 point, Lightning_Effect_Config_Id id);
void Spawn_Lightning_Effect_Between(Game_Simulation& simulation, glm::vec3 start, glm::vec3 end,
                                    Lightning_Effect_Config_Id id);
// The radius parameter adds to the ring's radius, or scales it (as the
// configuration says); `follow` (or ENTITY_NONE) carries the ring along.
void Spawn_Ground_Splat_Circle(Game_Simulation& simulation, glm::vec3 position, Ground_Splat_Circle_Effect_Config_Id id,
                               float radius_parameter, Entity_Handle follow);
// The radius is half the action's damage sensor's size plus 0.25. None (logged)
// for a warning or an action that does not exist.
Entity_Handle Spawn_Impact_Warning(Game_Simulation& simulation, glm::vec3 position, Impact_Warning_Effect_Config_Id id,
                                   float value, Damage_Action_Config_Id action);
Entity_Handle Spawn_Impact_Warning_Ex(Game_Simulation& simulation, glm::vec3 position,
                                      Impact_Warning_Effect_Config_Id id, float value, float radius);
// spawn_count warnings along the (not normalised) direction, each a step
// further and a step later.
void Spawn_Direction_Warning_Row(Game_Simulation& simulation, Direction_Warning_Effect_Config_Id id, glm::vec3 start,
                                 glm::vec2 direction);
void Spawn_Basic_Melee_Attack_Warnings(Game_Simulation& simulation, glm::vec3 start, glm::vec2 direction);
void Spawn_Basic_Boost_Attack_Warnings(Game_Simulation& simulation, glm::vec3 start, glm::vec2 direction);

// Fire, smoke and sparks, a flash and a small shake.
void Spawn_Generic_Explosion_Small(Game_Simulation& simulation, glm::vec3 position);
// The loot's spawn emitter, and its light column when it has one.
void Spawn_Loot_Spawn_Effects(Game_Simulation& simulation, Loot_Config_Id id, glm::vec3 position);
// Sounds first, then emitters, lights and the camera shake.
void Play_Damage_Audiovisual_Vs(Game_Simulation& simulation, glm::vec3 position, const Damage_Audiovisual_Vs& reaction);
void Play_Generic_Death_Audiovisual(Game_Simulation& simulation, glm::vec3 position, Damage_Audiovisual_Config_Id id);
void Camera_Kick(Game_Simulation& simulation, Camera_Kick_Config_Id id, glm::vec2 direction);

// Adds the trail points of the distance travelled from start towards target
// since `mark` (kept by the caller): one every ribbon point interval, jittered
// across the path as the camera sees it. At most 32 points a call, the newest;
// a path of no length or an interval of 0 or less adds none.
void Meteorite_Ribbon_Add_Points(Game_Simulation& simulation, Random_Generator& generator, Component_Ribbon& ribbon,
                                 glm::vec3 start, glm::vec3 target, glm::vec3 current, float& mark);
