#pragma once
// Who detects whom among the overlapping sensor pairs of a step. The matrix's
// directed rows decide the side: a pair may give one detection, both or none.
#include "game/sim/collision_broad_phase.h"

#include <cstdint>

enum { SENSOR_DETECTION_CAPACITY = 16384 };

// One entry per detection, (detected collider id << 16) | detector collider id,
// sorted by detector (stable, so each detector keeps its detections in pair
// order). `entries` and `scratch` hold SENSOR_DETECTION_CAPACITY values; a pair
// list of 4096 pairs fills at most half. Returns the count.
int32_t Sensor_Collect_Detections(const Sensor_Interaction_Matrix& matrix, const Collider* colliders,
                                  const Collision_Pair_List& pairs, uint32_t* entries, uint32_t* scratch);
