#pragma once
// What the unit behaviours, weapons, projectiles and damage share: steering,
// sight, picking a sensed enemy, following the group, the switches of a dying
// unit, and the spawns of missiles, groups and followers.
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
struct Component_Animation_State_Machine;
struct Random_Generator;
struct Unit_AI_State;
struct Component_Position;
enum class Group_Spawn_Config_Id : int32_t;
enum class Missile_Barrage_Config_Id : int32_t;

enum : uint8_t { COLLIDER_NIBBLE_CONFIGURED = 14 };
enum : uint8_t { MOVE_STAND = 0, MOVE_STEER = 1, MOVE_VELOCITY = 2 };

// What a unit's behaviour asks of its step; reset before every call.
struct Unit_AI_Output {
    Entity_Handle attack_target = ENTITY_NONE;
    glm::vec2 move_point{3.4028235e38f, 3.4028235e38f};
    uint8_t move_mode = MOVE_STAND;
    uint8_t collider_nibble = COLLIDER_NIBBLE_CONFIGURED;
    bool drive_group = false;
    float speed_factor = 1.0f;
};

// Everything a behaviour callback reads and writes for one unit.
struct Unit_AI_Context {
    Game_Simulation* simulation;
    Random_Generator* random;
    float dt;
    Entity_Handle unit;
    Component_Position* position;
    Unit_AI_State* state;
    Unit_AI_Output* output;
};

// The tweak groups whose names end in __from_a, __from_b, __to_a and __to_b:
// x mapped linearly from [from_a, from_b] onto [to_a, to_b], clamped to it.
float Remap_Clamped(float x, float from_a, float from_b, float to_a, float to_b);

// Starts a one-shot animation action; with hold it stays on its last frame.
void Trigger_Animation_Action(Component_Animation_State_Machine& machine, uint8_t action, bool hold);
glm::vec2 Normalize_Or_Default(glm::vec2 vector, glm::vec2 fallback);
// The angle in [0, 2 pi); anything not finite turns to 0.
float Wrap_To_Two_Pi(float angle);
bool Is_Entity_Alive(const Game_Simulation& simulation, Entity_Handle handle);
// Alive and with health above 0; false for none.
bool Is_Unit_Alive(const Game_Simulation& simulation, Entity_Handle handle);

// The velocity that walks `from` towards `target` along the flow field at
// `speed`, never past it, slowing inside the last 0.2; with catch-up a unit far
// behind runs up to 20 % faster. dt of 0 or less gives no velocity.
glm::vec2 Steer_With_Catchup(const Game_Simulation& simulation, float dt, float speed, bool catch_up, glm::vec2 from,
                             glm::vec2 target);
void Apply_Magnetic_Force(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point, float strength);
// True when the straight cell walk between the points meets no blocked cell;
// false when either end lies off the level.
bool Line_Of_Sight(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to);
// The same, up to the cell of `to` itself, which may be blocked by what stands
// there (a prisoner's pod blocks its own cell).
bool Line_Of_Sight_To_Blocker(const Game_Simulation& simulation, glm::vec2 from, glm::vec2 to);
// One contact, drawn with `random`, of the first child sensor of the entity
// that detects anything; ENTITY_NONE when none does.
Entity_Handle Random_Child_Sensor_Contact(const Game_Simulation& simulation, Random_Generator& random,
                                          Entity_Handle entity);
// The low nibble of the body's kind byte becomes 12 (the hero leaving by a portal).
void Set_Physics_Kind_12(Game_Simulation& simulation, Entity_Handle entity);
// The entity's sensor and its children's take category 25: a dying unit is no
// longer seen as a fighter.
void Set_Sensor_Type_25(Game_Simulation& simulation, Entity_Handle entity);
// Writes the unit's hittable byte and its body sensor's: 0 makes it immune and unseen.
void Set_Unit_Hittable(Game_Simulation& simulation, Entity_Handle unit, uint8_t value);

// Group following.
struct Group_Target_Info {
    Entity_Handle target = ENTITY_NONE;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 delta{0.0f, 0.0f};
    float distance_squared = 0.0f;
};
Group_Target_Info Get_Group_Target_Info(const Game_Simulation& simulation, Entity_Handle unit, glm::vec2 unit_position);
// The leader steers to the group's target point, the others to their
// formation points made walkable. A unit without a group or slot gets nothing.
void Follow_Formation(Unit_AI_Context& context);
// Chases the slot's target when the group moves loosely or it is within 3.5;
// else keeps formation.
void Chase_Group_Target_Or_Follow(Unit_AI_Context& context);

// Spawns.
void Spawn_Missile(Game_Simulation& simulation, Missile_Barrage_Config_Id barrage, Damage_Action_Config_Id action,
                   Entity_Handle source, Owner_Type owner, glm::vec3 start, glm::vec3 direction, glm::vec3 aim);
Entity_Handle Spawn_Group_Spawn(Game_Simulation& simulation, Group_Spawn_Config_Id group, glm::vec2 position,
                                float angle, bool keep_on_walkable, bool spawn_fade);
// A meteorite striking the ground at `position` after `delay` seconds, bringing
// the group (none: a plain rock); no script wave counts it.
Entity_Handle Spawn_Meteorite(Game_Simulation& simulation, glm::vec2 position, Group_Spawn_Config_Id group,
                              float delay);
// The same, listed in the tracker's spawn tracking list so the group hunts the
// hero; a dead tracker or a full list leaves it untracked (logged).
Entity_Handle Spawn_Tracked_Group_Spawn(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle tracker,
                                        glm::vec2 position, float angle, bool keep_on_walkable, bool spawn_fade);
// Mode 0 a ring, 1 all at the centre, 2 random directions, each a unit out.
void Spawn_Hero_Followers(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle owner, int32_t count,
                          glm::vec2 centre, int32_t mode);
void Spawn_Hero_Follower(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle owner, glm::vec2 point,
                         float angle);
void Spawn_Hero_Follower_At_Entity(Game_Simulation& simulation, Group_Spawn_Config_Id group, Entity_Handle entity);
