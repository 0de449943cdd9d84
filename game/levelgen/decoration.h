#pragma once
// Scenery of a generated level: filler props on free ground, props and lights
// along the walls, butterflies, and water fillers on shallow water, chosen by
// the level look and its decoration record.
#include "engine/core/fixed_array.h"
#include "game/schema/config_types_looks.h"

#include <cstdint>

struct Random_Generator;

// One of a look's entity lists with its weights made into running sums.
struct Weighted_Entity_List {
    struct Entry {
        int32_t kind;
        float running_sum;  // in 0 .. 1, the last entry's is 1
    };
    Fixed_Array<Entry, 8> entries;

    // Weights below zero count as zero; a list whose weights sum to zero picks nothing.
    explicit Weighted_Entity_List(const Fixed_Array<Level_Look_Config_Entity_Probability, 8>& list);
    // One float draw; the first entry whose running sum exceeds it, the last
    // when none does; -1 for an empty or weightless list (the draw is made all
    // the same, so the stream does not depend on the list).
    int32_t Pick(Random_Generator& stream) const;
};
