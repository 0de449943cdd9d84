#pragma once
// The broad phase of the sensors: every pair of sensor shapes (circles and
// axis-aligned squares) that overlap and whose categories interact. A sort and
// sweep along x, by default run apart in 64 horizontal slices one cell high, then
// an exact overlap test. Touching is no overlap, and two squares never pair.
//
// Nothing is allocated, and nothing but a count of full pair lists is kept
// between calls: the caller owns one Broad_Phase_Buffers and hands it to every
// call, so one set of buffers must not be used by two threads at once. The first
// search of a run that finds the pair list full is logged in full, the rest are
// counted and the count is logged every COLLISION_FULL_REPORT_SEARCHES searches.
#include "game/sim/repeat_log.h"

#include <cstdint>

enum {
    COLLIDER_CAPACITY = 8192,
    COLLISION_PAIR_VALUE_CAPACITY = 8192,  // two values (collider ids) per pair
    COLLISION_SLICE_COUNT = 64,
    COLLISION_SLICE_KEY_CAPACITY = 2048,
    COLLISION_CATEGORY_COUNT = 32,
    COLLISION_FULL_REPORT_SEARCHES = 60,
};

enum Collider_Shape : uint8_t {
    COLLIDER_CIRCLE = 0,
    COLLIDER_SQUARE = 1,  // axis-aligned; any other value pairs only as a square with a circle
};

struct Collider {
    float x, y;    // centre, in cells
    float size;    // circle radius or half the square's side
    uint8_t shape;  // Collider_Shape
    uint8_t category;  // interaction category 0 to 31; others never take part
    uint16_t id;    // index of the collider in the caller's list
};

struct Collider_List {
    const Collider* colliders = nullptr;
    int32_t count = 0;
};

struct Collision_Pair_List {
    uint16_t values[COLLISION_PAIR_VALUE_CAPACITY];
    int32_t count = 0;    // values, so pairs = count / 2
    bool filled = false;  // the search stopped at the capacity: some pairs are missing

    int32_t Pair_Count() const { return count / 2; }
    bool Full() const { return count >= COLLISION_PAIR_VALUE_CAPACITY; }
};

// Which categories interact. Built once by the sensor processor from its pair
// table; the broad phase reads the active mask and the symmetric rows.
struct Sensor_Interaction_Matrix {
    uint32_t active_mask = 0;  // bit c: category c occurs in some pair
    uint32_t symmetric[COLLISION_CATEGORY_COUNT] = {};  // row a bit b: a and b interact either way
    uint32_t directed[COLLISION_CATEGORY_COUNT] = {};   // row a bit b: a detects b
};

struct Broad_Phase_Buffers {
    uint32_t keys[COLLIDER_CAPACITY];          // (collider index << 16) | q(x - size)
    uint32_t sort_scratch[COLLIDER_CAPACITY];  // the counting sorts' second array
    uint16_t key_max[COLLIDER_CAPACITY];       // q(x + size) per sorted key
    uint8_t key_category[COLLIDER_CAPACITY];
    uint32_t slice_keys[COLLISION_SLICE_COUNT][COLLISION_SLICE_KEY_CAPACITY];
    int32_t slice_counts[COLLISION_SLICE_COUNT];
    Refusal_Log full_pair_list;  // sliced searches that stopped at the pair list's capacity
    int32_t searches_since_report = 0;
};

// x from -128 to 128 onto 0 to 65535; beyond that range it stays at the ends.
uint16_t Collision_Quantise_X(float x);

// Whether a collider can take part at all: finite centre and size, a category
// below 32 whose bit is set in the active mask.
bool Collider_Is_Active(const Sensor_Interaction_Matrix& matrix, const Collider& collider);

// The exact test of a (earlier in sweep order) against b.
bool Colliders_Overlap(const Collider& a, const Collider& b);

// Empties `pairs` and fills it; the variant follows the tweak
// collision__detection__sliced_sort_and_sweep.
void Collision_Find_Pairs(Broad_Phase_Buffers& buffers, const Sensor_Interaction_Matrix& matrix,
                          Collider_List colliders, Collision_Pair_List& pairs);

// 64 slices of one cell in y, swept one after the other; the result is sorted
// and every pair is (smaller id, larger id), once.
void Slice_Sort_And_Sweep(Broad_Phase_Buffers& buffers, Collider_List colliders,
                          const Sensor_Interaction_Matrix& matrix, Collision_Pair_List& pairs);

// One sweep over every collider; pairs in sweep order (earlier collider first).
void Sort_And_Sweep(Broad_Phase_Buffers& buffers, Collider_List colliders, const Sensor_Interaction_Matrix& matrix,
                    Collision_Pair_List& pairs);

// Sorts `keys` by their low 16 bits and appends the pairs found to `pairs`,
// stopping once the list is full. Uses the buffers' per-key arrays.
void Sweep_Sorted_Colliders(Broad_Phase_Buffers& buffers, Collider_List colliders,
                            const Sensor_Interaction_Matrix& matrix, uint32_t* keys, int32_t key_count,
                            bool exact_test, Collision_Pair_List& pairs);

// Sorts the pairs by (larger id, smaller id), writes each as (smaller, larger)
// and drops repeats. `scratch` holds at least COLLISION_PAIR_VALUE_CAPACITY values.
void Sort_Unique_Pairs(Collision_Pair_List& pairs, uint32_t* scratch);

// One stable counting pass of an LSD radix sort: `from` ordered by the byte at
// `shift` into `to`.
void Sort_Keys_By_Byte(const uint32_t* from, uint32_t* to, int32_t count, int32_t shift);
