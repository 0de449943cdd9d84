/*
 * Turns the fixed (detector, detected) pair list into the interaction matrix, which is built once
 * on first request. It also maps an entity's owner and a sensor's role to an interaction category.
 * An owner picks one row of a four-row table, and a role picks a column of that row. Any other
 * sensor type passes through as its own category number.
 */
#include "game/sim/sensor_categories.h"

// (detector, detected), grouped by detector.
const Sensor_Interaction_Pair SENSOR_INTERACTION_PAIRS[SENSOR_INTERACTION_PAIR_COUNT] = {
    {10, 1},  {10, 3},  {10, 5},  {11, 2},  {12, 0},  {12, 3},  {13, 0},  {14, 0},  {14, 1},
    {15, 1},  {15, 2},  {15, 3},  {15, 4},  {15, 5},  {15, 6},  {15, 7},  {15, 8},  {15, 9},
    {16, 1},  {16, 2},  {16, 3},  {16, 5},  {16, 6},  {17, 0},  {17, 3},  {17, 6},  {18, 0},
    {18, 1},  {18, 2},  {19, 1},  {19, 3},  {19, 5},  {20, 0},  {20, 1},  {20, 3},  {20, 4},
    {21, 1},  {21, 2},  {21, 3},  {21, 4},  {21, 5},  {22, 1},  {23, 7},  {23, 2},  {23, 6},
    {23, 8},  {24, 0},  {24, 1},  {24, 2},  {24, 3},  {24, 6},  {24, 7},  {24, 8},  {24, 9},
};

// Each in-range pair sets both categories in active_mask, each category in the other's symmetric
// row, and the detected category in the detector's directed row only. For {10, 1}, active_mask
// gains bits 10 and 1, symmetric[10] gains bit 1, symmetric[1] gains bit 10, and directed[10]
// gains bit 1, while directed[1] stays as it was. A pair with either category at
// COLLISION_CATEGORY_COUNT or above is skipped whole.
Sensor_Interaction_Matrix Sensor_Interaction_Matrix_Build(const Sensor_Interaction_Pair* pairs, int32_t count) {
    Sensor_Interaction_Matrix matrix;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t a = pairs[i].detector;
        const uint32_t b = pairs[i].detected;
        if (a >= COLLISION_CATEGORY_COUNT || b >= COLLISION_CATEGORY_COUNT) continue;
        matrix.active_mask |= (1u << a) | (1u << b);
        matrix.symmetric[a] |= 1u << b;
        matrix.symmetric[b] |= 1u << a;
        matrix.directed[a] |= 1u << b;
    }
    return matrix;
}

const Sensor_Interaction_Matrix& Sensor_Interaction_Matrix_Default() {
    // This is a function-local static, so it is built from the pair list on the first call only,
    // and every later caller shares this one matrix.
    static const Sensor_Interaction_Matrix matrix =
        Sensor_Interaction_Matrix_Build(SENSOR_INTERACTION_PAIRS, SENSOR_INTERACTION_PAIR_COUNT);
    return matrix;
}

static const Sensor_Owner_Categories SENSOR_OWNER_TABLE[4] = {
    {SENSOR_CATEGORY_PLAYER, SENSOR_CATEGORY_PLAYER_DETECT_UNITS, SENSOR_CATEGORY_PLAYER_DETECT_BUILDINGS,
     Sensor_Type::st_detector_WEAPON_PLAYER},
    {SENSOR_CATEGORY_ENEMY, SENSOR_CATEGORY_ENEMY_DETECT_UNITS, SENSOR_CATEGORY_NEVER_COLLECTED,
     SENSOR_CATEGORY_ENEMY_WEAPON},
    {SENSOR_CATEGORY_ENVIRONMENT, SENSOR_CATEGORY_ENVIRONMENT_DETECT_UNITS, SENSOR_CATEGORY_NEVER_COLLECTED,
     SENSOR_CATEGORY_ENVIRONMENT_WEAPON},
    {SENSOR_CATEGORY_NEUTRAL, SENSOR_CATEGORY_INERT, SENSOR_CATEGORY_INERT, SENSOR_CATEGORY_INERT},
};

static const Sensor_Owner_Categories& Owner_Row(Owner_Type owner) {
    const int32_t row = int32_t(owner);
    // Any owner value below 0, or from 4 on, falls back to row 3, the neutral row.
    return SENSOR_OWNER_TABLE[row >= 0 && row < 4 ? row : 3];
}

uint8_t Sensor_Kind_Table_Get(Owner_Type owner) { return Owner_Row(owner).base; }

uint8_t Sensor_Resolve_Category(Owner_Type owner, Sensor_Type::Id type) {
    switch (type) {
        case Sensor_Type::st_DETECT_OPPONENT_UNITS: return Owner_Row(owner).detect_opponent_units;
        case Sensor_Type::st_DETECT_OPPONENT_BUILDINGS: return Owner_Row(owner).detect_opponent_buildings;
        case Sensor_Type::st_WEAPON: return Owner_Row(owner).weapon;
        default: break;
    }
    // A value no byte can hold (an unknown name reads as 2147483647) must not
    // wrap into a real category; 255 takes part in nothing.
    const int32_t value = int32_t(type);
    return value >= 0 && value < 256 ? uint8_t(value) : uint8_t(255);
}
