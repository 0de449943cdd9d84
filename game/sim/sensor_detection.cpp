/*
 * Turns each overlapping collider pair into zero, one or two detection keys, one for each side
 * whose directed row holds the other's category. It then orders the keys by detector with two
 * byte-wise sorting passes.
 */
#include "game/sim/sensor_detection.h"

int32_t Sensor_Collect_Detections(const Sensor_Interaction_Matrix& matrix, const Collider* colliders,
                                  const Collision_Pair_List& pairs, uint32_t* entries, uint32_t* scratch) {
    int32_t count = 0;
    for (int32_t i = 0; i + 1 < pairs.count; i += 2) {
        const uint32_t e = pairs.values[i];
        const uint32_t f = pairs.values[i + 1];
        const uint32_t category_e = colliders[e].category;
        const uint32_t category_f = colliders[f].category;
        // Both categories are below 32: the broad phase pairs no other.
        if ((matrix.directed[category_e] >> category_f) & 1u) entries[count++] = (f << 16) | e;
        if ((matrix.directed[category_f] >> category_e) & 1u) entries[count++] = (e << 16) | f;
    }
    // The first pass sorts by the low byte into scratch, and the second sorts by the next byte
    // back into entries, so together they order the keys by their low 16 bits, the detector id.
    Sort_Keys_By_Byte(entries, scratch, count, 0);
    Sort_Keys_By_Byte(scratch, entries, count, 8);
    return count;
}
