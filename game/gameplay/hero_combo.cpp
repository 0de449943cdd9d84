/*
 * Turns the player's control record into combo input for the hero. Combo_Update runs each step,
 * noting the last action pressed, whether fire is held, and the time since that press;
 * Combo_Take_Result then consumes the pending action, firing, boosting or adding a quick attack to
 * the running combo, and drops presses or combos that waited past their timeouts.
 */
#include "game/gameplay/hero_combo.h"

#include "game/sim/player_control.h"
#include "game/tweaks/tweaks_units.h"

namespace {

constexpr int32_t LEVEL_START_MODE_WEAPON_ONLY = 1;

void Record_Press(Combo_Buffer& buffer, int32_t action) {
    buffer.pending = action;
    buffer.time_since_press = 0.0f;
}

}  // namespace

void Combo_Update(Combo_Buffer& buffer, float raw_dt, int32_t level_start_mode, const Player_Control_State& control) {
    buffer.fire_held = 0;
    // In weapon-only starts every attack button, boost included, fires the weapon.
    if (level_start_mode == LEVEL_START_MODE_WEAPON_ONLY) {
        constexpr uint32_t ATTACKS = (1u << CONTROL_ACTION_QUICK_ATTACK) | (1u << CONTROL_ACTION_WEAPON) |
                                     (1u << CONTROL_ACTION_SPAWN_MINION) | (1u << CONTROL_ACTION_BOOST);
        buffer.fire_held = (control.held & ATTACKS) != 0;
        if (control.pressed & ATTACKS) Record_Press(buffer, CONTROL_ACTION_WEAPON);
    } else {
        buffer.fire_held = (control.held & (1u << CONTROL_ACTION_WEAPON)) != 0;
        // In this order, so the last of several pressed in one step wins.
        for (const int32_t action : {CONTROL_ACTION_QUICK_ATTACK, CONTROL_ACTION_WEAPON, CONTROL_ACTION_BOOST})
            if (control.pressed & (1u << action)) Record_Press(buffer, action);
    }
    // Added after any press, so a press made this step already reads raw_dt.
    buffer.time_since_press += raw_dt;
}

Combo_Result Combo_Take_Result(Combo_Buffer& buffer) {
    if (buffer.time_since_press > controls__player__combo_inactivity_timeout_basic) {
        if (buffer.count == 0) {
            buffer.pending = -1;
        } else {
            // A running combo keeps a late attack press for longer than a weapon or boost press.
            const bool attack_or_none = buffer.pending == -1 || buffer.pending == CONTROL_ACTION_QUICK_ATTACK;
            if (!attack_or_none || buffer.time_since_press > controls__player__combo_inactivity_timeout_combo)
                Combo_Clear(buffer);
        }
    }
    switch (buffer.pending) {
        case CONTROL_ACTION_WEAPON: Combo_Clear(buffer); return COMBO_FIRE;
        case CONTROL_ACTION_BOOST: Combo_Clear(buffer); return COMBO_BOOST;
        case CONTROL_ACTION_QUICK_ATTACK:
            // The combo wraps: once count reaches COMBO_HITS the next attack starts again at entry
            // 0; with count 2 the attack fills entries[2], count becomes 3 and the result is 2.
            if (buffer.count >= COMBO_HITS || buffer.count < 0) buffer.count = 0;
            buffer.entries[buffer.count] = CONTROL_ACTION_QUICK_ATTACK;
            buffer.count += 1;
            buffer.pending = -1;
            return Combo_Result(buffer.count - 1);
        default: buffer.pending = -1; return COMBO_NOTHING;
    }
}
