#pragma once
// Boss 3, the generator crusher: the states others read (its beam is aimed and
// burns in these two).
#include <cstdint>

enum : int32_t {
    BOSS_3_STATE_BEAM_WARNING = 11,  // the beam's way is marked on the ground
    BOSS_3_STATE_BEAM = 12,          // the beam burns, turning after the hero
};
