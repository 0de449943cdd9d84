#pragma once
// Skeleton units for the harness, the benchmarks and their checks, until the
// unit and boss archetypes place them: the game's 32 skeletons read from the
// build's generated files, over atlases made from the sprite tables (one
// region per frame, all on one 1024 x 1024 texture), and the 64-unit crowd.
#include <cstdint>

class Sim_Harness;
class Spine_Skeleton_Set;

enum { HARNESS_SKELETON_UNIT_COUNT = 64 };

// The crowd's skeleton rows: the hero, captains and elites, bosses, the
// storytellers, the portals and pickups.
extern const int32_t HARNESS_SKELETON_ROWS[HARNESS_SKELETON_UNIT_COUNT];

// Read once per process from the build folder; a file that cannot be read is
// logged and its row makes no instances.
const Spine_Skeleton_Set& Harness_Skeleton_Set();

// 64 skeleton units over the level (the capacity of the skeleton storage):
// half of them moving, some holding an action, some mixing between
// animations, the rows without a machine playing freely; a few tinted, hit
// or shielded.
void Populate_Skeleton_Units(Sim_Harness& harness);
