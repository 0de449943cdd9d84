#include "game/gameplay/hero_combo.h"

#include "game/sim/player_control.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float DT = 1.0f / 60.0f;

// Steps the buffer as the hero does: an update each step, and a result taken
// while the hero is free. Presses are given as (step, action); the hero is busy
// over [busy_from, busy_to). Returns every result other than "nothing".
struct Press {
    int32_t step;
    int32_t action;
};
std::vector<int32_t> Play(const std::vector<Press>& presses, int32_t steps, int32_t busy_from = -1, int32_t busy_to = -1,
                          int32_t level_start_mode = 0) {
    Combo_Buffer buffer;
    std::vector<int32_t> results;
    for (int32_t step = 0; step < steps; ++step) {
        Player_Control_State control;
        for (const Press& press : presses)
            if (press.step == step) control.pressed |= 1u << press.action;
        Combo_Update(buffer, DT, level_start_mode, control);
        if (step >= busy_from && step < busy_to) continue;
        const Combo_Result result = Combo_Take_Result(buffer);
        if (result != COMBO_NOTHING) results.push_back(result);
    }
    return results;
}

TEST(Hero_Combo, PressTimingDecidesTheHit) {
    const int32_t Q = CONTROL_ACTION_QUICK_ATTACK;
    const struct {
        const char* name;
        std::vector<Press> presses;
        std::vector<int32_t> expected;
    } cases[] = {
        {"three attacks 0.3 s apart, then a fourth", {{0, Q}, {18, Q}, {36, Q}, {54, Q}}, {0, 1, 2, 0}},
        {"an attack 0.5 s after the last starts over", {{0, Q}, {30, Q}}, {0, 0}},
        {"0.39 s still continues the combo", {{0, Q}, {23, Q}}, {0, 1}},
        {"weapon and boost end the combo", {{0, Q}, {10, CONTROL_ACTION_WEAPON}, {20, Q}, {30, CONTROL_ACTION_BOOST}},
         {0, COMBO_FIRE, 0, COMBO_BOOST}},
        {"of presses in one step the later action wins", {{0, Q}, {0, CONTROL_ACTION_BOOST}}, {COMBO_BOOST}},
    };
    for (const auto& c : cases) EXPECT_EQ(Play(c.presses, 90), c.expected) << c.name;
}

// Presses made while the hero is busy wait for it: 0.24 s for a weapon or boost
// once a combo runs, 0.4 s for an attack; nothing waits longer.
TEST(Hero_Combo, PressesWaitForABusyHeroOnlySoLong) {
    const struct {
        const char* name;
        int32_t action;
        int32_t press_step;
        std::vector<int32_t> expected;
    } cases[] = {
        {"boost 0.2 s before the hero is free", CONTROL_ACTION_BOOST, 48, {0, COMBO_BOOST}},
        {"boost 0.3 s before the hero is free", CONTROL_ACTION_BOOST, 42, {0}},
        {"attack 0.3 s before the hero is free", CONTROL_ACTION_QUICK_ATTACK, 42, {0, 1}},
        {"attack 0.45 s before the hero is free", CONTROL_ACTION_QUICK_ATTACK, 33, {0}},
    };
    for (const auto& c : cases) {
        // The first hit at step 0; the hero is busy from step 1 until step 60.
        EXPECT_EQ(Play({{0, CONTROL_ACTION_QUICK_ATTACK}, {c.press_step, c.action}}, 90, 1, 60), c.expected)
            << c.name;
    }
}

TEST(Hero_Combo, WithoutACombo_APressWaitsTheShortTimeOnly) {
    EXPECT_EQ(Play({{0, CONTROL_ACTION_QUICK_ATTACK}}, 40, 0, 13), std::vector<int32_t>({0})) << "0.23 s";
    EXPECT_EQ(Play({{0, CONTROL_ACTION_QUICK_ATTACK}}, 40, 0, 16), std::vector<int32_t>()) << "0.28 s";
}

TEST(Hero_Combo, WeaponOnlyLevelStartTurnsEveryAttackInputIntoFire) {
    for (const int32_t action : {CONTROL_ACTION_QUICK_ATTACK, CONTROL_ACTION_WEAPON, CONTROL_ACTION_SPAWN_MINION,
                                 CONTROL_ACTION_BOOST}) {
        EXPECT_EQ(Play({{0, action}}, 5, -1, -1, 1), std::vector<int32_t>({COMBO_FIRE})) << action;
        Combo_Buffer buffer;
        Player_Control_State control;
        control.held = 1u << action;
        Combo_Update(buffer, DT, 1, control);
        EXPECT_TRUE(Combo_Fire_Held(buffer)) << action;
        Combo_Update(buffer, DT, 0, control);
        EXPECT_EQ(Combo_Fire_Held(buffer), action == CONTROL_ACTION_WEAPON) << action;
    }
    EXPECT_EQ(Play({{0, CONTROL_ACTION_RAGE}}, 5, -1, -1, 1), std::vector<int32_t>());
}

TEST(Hero_Combo, ACorruptCountRestartsTheCombo) {
    Combo_Buffer buffer;
    buffer.count = 40;  // a live edit or a bad record
    buffer.pending = CONTROL_ACTION_QUICK_ATTACK;
    buffer.time_since_press = 0.0f;
    EXPECT_EQ(Combo_Take_Result(buffer), COMBO_HIT_1);
    EXPECT_EQ(buffer.count, 1);
}

}  // namespace
