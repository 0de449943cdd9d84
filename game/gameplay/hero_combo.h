#pragma once
// The hero's combo buffer: presses in quick succession become the first, second
// and third hit of a combo, a late press starts over, and a press made while the
// hero is busy waits a short while for the hero to be free again.
#include "game/sim/component_types.h"

#include <cstdint>

struct Player_Control_State;

// What the hero does with the buffer's pending press.
enum Combo_Result : int32_t {
    COMBO_HIT_1 = 0,
    COMBO_HIT_2 = 1,
    COMBO_HIT_3 = 2,
    COMBO_FIRE = 3,
    COMBO_BOOST = 4,
    COMBO_NOTHING = 5
};
enum { COMBO_HITS = 3 };

// Once per step in every hero state, with the raw (unslowed) step time. In level
// start mode 1 (the weaponsmith's challenge) every attack input fires the weapon.
void Combo_Update(Combo_Buffer& buffer, float raw_dt, int32_t level_start_mode, const Player_Control_State& control);
// Only while the hero is free to act: consumes the pending press.
Combo_Result Combo_Take_Result(Combo_Buffer& buffer);

inline bool Combo_Has_Hits(const Combo_Buffer& buffer) { return buffer.count != 0; }
inline bool Combo_Fire_Held(const Combo_Buffer& buffer) { return buffer.fire_held != 0; }
inline void Combo_Clear(Combo_Buffer& buffer) {
    buffer.count = 0;
    buffer.pending = -1;
}
