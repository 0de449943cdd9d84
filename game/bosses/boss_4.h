#pragma once
// Boss 4, the cube: the states others read (when its two beams sweep round it).
#include <cstdint>

enum : int32_t {
    BOSS_4_STATE_BEAM_SWEEP = 17,  // its two beams sweep round it, each aimed at its emitter
};
