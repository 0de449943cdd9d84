#pragma once
// Who may see whom. Every sensor carries an interaction category 0 to 31: the
// named Sensor_Type values of the configuration data, plus the simulation's own
// numbers below. A fixed list of (detector, detected) pairs says which categories
// interact; the matrix built from it drives both the broad phase (does the pair
// matter at all) and the sensor processor (which side lists the other).
//
// Configuration data names sensors by role ("detect opponent units", "weapon");
// the owner of the entity turns a role into the category of that owner's side.
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"
#include "game/sim/collision_broad_phase.h"

#include <cstdint>

// The categories the configuration data cannot name.
enum Sensor_Category : uint8_t {
    SENSOR_CATEGORY_PLAYER = 0,  // base category of the player's entities
    SENSOR_CATEGORY_ENEMY = 1,
    SENSOR_CATEGORY_ENVIRONMENT = 3,
    SENSOR_CATEGORY_NEUTRAL = 4,
    SENSOR_CATEGORY_PLAYER_PROJECTILE_TARGET = 5,  // seen by player and environment detectors
    SENSOR_CATEGORY_PROP_TARGET = 9,
    SENSOR_CATEGORY_PLAYER_DETECT_UNITS = 10,
    SENSOR_CATEGORY_PLAYER_DETECT_BUILDINGS = 11,
    SENSOR_CATEGORY_ENEMY_DETECT_UNITS = 12,
    SENSOR_CATEGORY_ENVIRONMENT_DETECT_UNITS = 14,
    SENSOR_CATEGORY_ENEMY_WEAPON = 17,
    SENSOR_CATEGORY_ENVIRONMENT_WEAPON = 18,
    SENSOR_CATEGORY_AREA_EFFECT = 20,
    SENSOR_CATEGORY_NEVER_COLLECTED = 25,  // such a sensor is skipped before the broad phase
    SENSOR_CATEGORY_INERT = 26,            // collected, but interacts with nothing
};

enum { SENSOR_INTERACTION_PAIR_COUNT = 54 };

struct Sensor_Interaction_Pair {
    uint8_t detector;
    uint8_t detected;
};
extern const Sensor_Interaction_Pair SENSOR_INTERACTION_PAIRS[SENSOR_INTERACTION_PAIR_COUNT];

// The matrix of a list of pairs; categories from 32 on are left out.
Sensor_Interaction_Matrix Sensor_Interaction_Matrix_Build(const Sensor_Interaction_Pair* pairs, int32_t count);
// The matrix of the game's own 54 pairs.
const Sensor_Interaction_Matrix& Sensor_Interaction_Matrix_Default();

struct Sensor_Owner_Categories {
    uint8_t base;
    uint8_t detect_opponent_units;      // for st_DETECT_OPPONENT_UNITS
    uint8_t detect_opponent_buildings;  // for st_DETECT_OPPONENT_BUILDINGS
    uint8_t weapon;                     // for st_WEAPON
};

// The base category of an owner's entities. An owner outside the table (none)
// gets the neutral row, which interacts with nothing but what sees neutrals.
uint8_t Sensor_Kind_Table_Get(Owner_Type owner);
// A role (27, 28, 29) becomes the owner's category; any other value stays.
uint8_t Sensor_Resolve_Category(Owner_Type owner, Sensor_Type::Id type);
