#pragma once
// Unit weapons: the table that says how each weapon launches, and the launch
// itself (a melee area, a lobbed shot, a ground wave, a beam, a bullet, a
// strike of lightning, a missile barrage or one of the hero's guns). The
// per-step aiming, wind-up and reload live in Unit_Weapon::Update.
#include "game/schema/config_ids.h"
#include "game/sim/component_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

enum Weapon_Launch_Kind : int8_t {
    LAUNCH_MELEE_AREA = 0,
    LAUNCH_AIR = 1,
    LAUNCH_GROUND = 2,
    LAUNCH_BEAM = 3,
    LAUNCH_BULLET = 4,
    LAUNCH_ELECTRIC = 5,
    LAUNCH_MISSILE_BARRAGE = 6,
    LAUNCH_HERO_SECONDARY = 7,
    LAUNCH_NONE = 8,  // fired by its owner, not by the weapon
};

struct Weapon_Launch_Row {
    Weapon_Launch_Kind kind;
    int8_t air;
    int8_t ground;
    int8_t beam;
    int8_t bullet;
    int8_t electricity;
    int8_t barrage;
};

enum { WEAPON_LAUNCH_ROW_COUNT = 57 };
extern const Weapon_Launch_Row Weapon_Launch_Table[WEAPON_LAUNCH_ROW_COUNT];
// The row of a weapon; null for "no weapon" (254, 255) and any id past the table.
const Weapon_Launch_Row* Find_Weapon_Launch_Row(int32_t weapon);

void Unit_Weapon_Launch(Game_Simulation& simulation, Entity_Handle shooter, Entity_Handle warning, int32_t weapon,
                        int8_t damage_parameter, glm::vec3 shooter_position, glm::vec2 shooter_velocity,
                        glm::vec3 target_point, uint16_t shot_seed);
// Where to aim a lobbed shot so that it meets a moving target: its position
// plus its velocity over the flight, the lead kept under 1 to 2 units.
glm::vec3 Predict_Aim_Point(const Game_Simulation& simulation, int32_t weapon, glm::vec3 shooter_position,
                            Entity_Handle target, Random_Generator& random);
glm::vec3 Random_Disc_Offset(uint16_t seed, float radius);
// The point pushed out to `radius` from the origin along the same direction;
// a point on the origin goes out along `fallback_direction`.
glm::vec3 Clamp_Outside_Radius(glm::vec3 origin, float radius, glm::vec3 point,
                               glm::vec2 fallback_direction = glm::vec2(0.0f, 1.0f));
// Where an air shot of the weapon lands: target + disc offset, kept outside
// the shooter's safety radius.
glm::vec3 Air_Landing_Point(const Game_Simulation& simulation, Projectile_Air_Config_Id air, glm::vec3 shooter_position,
                            glm::vec3 target_point, uint16_t shot_seed);
