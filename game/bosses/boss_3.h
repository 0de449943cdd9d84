#pragma once
// Boss 3, the generator crusher: the states others read (where it will land,
// and when its beam is aimed and burns).
#include <cstdint>

enum : int32_t {
    BOSS_3_STATE_CHARGING = 8,       // it hovers over the generator it will crash on
    BOSS_3_STATE_CRASHING = 9,
    BOSS_3_STATE_BEAM_WARNING = 11,  // the beam's way is marked on the ground
    BOSS_3_STATE_BEAM = 12,          // the beam burns, turning after the hero
};
