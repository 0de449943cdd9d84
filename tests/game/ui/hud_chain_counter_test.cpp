// The chain counter over chain sequences: which numbers slide in, how long a
// chain level stays, the blink, colours and labels, and the stars at the chain's
// maximum; then the touch-control rings by mode and their radii.
#include <gtest/gtest.h>

#include "hud_test_support.h"

#include <cmath>

#include "engine/reflection/tweaks_engine.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_chain_counter.h"
#include "game/ui/hud_control_circles.h"

namespace {

using hud_test::HUD_Fixture;
using hud_test::Text_Of;
using hud_test::Tweak_Scope;

const char* const DATABASE = R"({
 "Master_Game_Config": {"basic": {"chain_level_step": 10, "chain_max": 50, "spirit_cost_minion": 10}},
 "HUD_Chain_Config": {"basic": {"number_time_in": 0.1, "number_time_out": 0.1, "number_level_number_min_wait": 0.5,
   "number_level_scale_pop": 1.5, "blink_time": 1.0, "blink_interval": 0.2, "max_chain_particles_per_second": 60.0,
   "chain_locked_color": {"x": 0.2, "y": 0.4, "z": 1.0}, "chain_rage_color": {"x": 1.0, "y": 0.2, "z": 0.1}}},
 "HUD_Particle_Config": {
  "chain_level": {"sprite": "id_hud_particle_star", "lifetime_range": {"x": 1.0, "y": 1.0}, "alpha": 1.0},
  "chain_max": {"sprite": "id_hud_particle_star", "lifetime_range": {"x": 1.0, "y": 1.0}, "alpha": 1.0}
 }
})";

// Builds the HUD from DATABASE when constructed, so each test starts with the chain counter
// already in place and nothing shown.
struct Chain_Fixture : HUD_Fixture {
    Chain_Fixture() : HUD_Fixture(DATABASE) { Build(); }
    HUD_Chain_Counter& Chain() { return *display->chain; }
    // Writes the four chain fields of the HUD state that the counter reads. The defaults give 3 s
    // left, no lock and no rage, which the blink test shows as steady white with label 0.
    void Set(int32_t count, float time_left = 3.0f, bool locked = false, bool rage = false) {
        State().chain_count = count;
        State().chain_time_left = time_left;
        State().chain_locked = locked;
        State().rage_active = rage;
    }
    // Joins the text of every number entry in order with commas, so "9,10" means the 9 is still
    // sliding out while the 10 slides in.
    std::string Numbers() {
        std::string out;
        for (int32_t i = 0; i < Chain().numbers.count; ++i) {
            if (i) out += ",";
            out += Text_Of(model->tree, Chain().numbers.items[i].node);
        }
        return out;
    }
    // Counts the live particles made from the given config. The tests pass 0 for the stars sent on
    // a level-up and 1 for the stars thrown while the chain is at its maximum.
    int32_t Stars(int32_t config) {
        int32_t n = 0;
        for (int32_t i = 0; i < Chain().particles->Count(); ++i) n += Chain().particles->At(i).config == config;
        return n;
    }
};

TEST(HUD_Chain_Counter, ALevelStaysItsMinimumBeforeTheNextCountSlidesIn) {
    Chain_Fixture hud;
    hud.Set(9);
    // The first step with a count of 9 must show it alone, so the later jump starts from one
    // settled entry.
    hud.Step(0.05f);
    EXPECT_EQ(hud.Numbers(), "9");
    // 9 to 12 in one step: the level (10) shows, pops and sends one star once
    // the 9 makes room; 12 follows only after the 10 has stayed half a second.
    hud.Set(12);
    // Both times are in seconds since 12 was set (i steps of 0.05 s), and -1 marks "not seen yet".
    float level_shown_at = -1.0f, twelve_at = -1.0f;
    int32_t stars = 0;
    // Forty steps of 0.05 s give 2 s, which covers the 0.1 s slides and the 0.5 s wait with room
    // to spare.
    for (int i = 1; i <= 40; ++i) {
        hud.Step(0.05f);
        // Takes the largest count seen, not a sum, because one star lives exactly 1 s and stays in
        // the count over many steps.
        stars = std::max(stars, hud.Stars(0));
        for (int32_t k = 0; k < hud.Chain().numbers.count; ++k) {
            const HUD_Chain_Number& n = hud.Chain().numbers.items[k];
            // Records the first step on which the level number 10 is fully shown, not merely
            // sliding in.
            if (n.value == 10 && n.state == CHAIN_NUMBER_SHOWN && level_shown_at < 0.0f) level_shown_at = 0.05f * i;
            if (n.value == 12 && twelve_at < 0.0f) twelve_at = 0.05f * i;
            // Counts between the level and the target are skipped: from 9 to 12 only 10 and 12 may
            // ever appear.
            EXPECT_NE(n.value, 11);
        }
        EXPECT_LE(hud.Chain().numbers.count, 2);
    }
    ASSERT_GT(level_shown_at, 0.0f);
    ASSERT_GT(twelve_at, 0.0f);
    // The 1e-3 margin absorbs float drift in 0.05 * i, so a wait of exactly 0.5 s still passes.
    EXPECT_GE(twelve_at - level_shown_at, 0.5f - 1e-3f);
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(hud.Numbers(), "12");
    EXPECT_EQ(hud.Chain().displayed, 12);
}

TEST(HUD_Chain_Counter, ALevelUpPopsTheNumber) {
    Chain_Fixture hud;
    hud.Set(10);
    // A zero-length step is enough to create the first entry and mark it as a level-up, since 10
    // is a multiple of chain_level_step.
    hud.Step(0.0f);
    ASSERT_TRUE(hud.Chain().numbers.items[0].level_up);
    float largest = 0.0f;
    for (int i = 0; i < 80; ++i) {
        hud.Step(0.01f);
        // Dividing by unit_scale turns the node scale into a size relative to normal, so 1.0 is at
        // rest and 1.5 is number_level_scale_pop.
        largest = std::max(largest, hud.Chain().numbers.items[0].node->scale_x / hud.model->unit_scale);
    }
    // The peak must reach the configured pop of 1.5, and after 0.8 s the number must be back at
    // its normal size.
    EXPECT_NEAR(largest, 1.5f, 0.05f);
    EXPECT_NEAR(hud.Chain().numbers.items[0].node->scale_x / hud.model->unit_scale, 1.0f, 0.05f);
}

// The count rises by one every 0.01 s, ten times faster than a 0.1 s slide, so entries would pile
// up if they were not capped.
TEST(HUD_Chain_Counter, FastCountsNeverMakeMoreThanTwoEntries) {
    Chain_Fixture hud;
    int32_t most = 0;
    for (int32_t count = 1; count < 40; ++count) {
        hud.Set(count);
        hud.Step(0.01f);
        most = std::max(most, hud.Chain().numbers.count);
    }
    // Checking for exactly 2 shows that the two-entry case is reached, not only that it is never
    // exceeded.
    EXPECT_EQ(most, 2);
    // Five seconds let the counter work through its level waits (20 and 30 each hold 0.5 s) and
    // settle on the final 39.
    for (int i = 0; i < 100; ++i) hud.Step(0.05f);
    EXPECT_EQ(hud.Numbers(), "39");
}

TEST(HUD_Chain_Counter, BlinkColourAndLabelFollowTheChain) {
    struct Case {
        const char* what;
        float time_left;
        bool locked, rage;
        bool visible;
        int32_t label;
        glm::vec3 colour;
    };
    // Only time_left below blink_time (1 s) blinks. The two blink cases sit 0.1 s apart, in
    // opposite halves of the 0.2 s blink interval, so one is hidden and one is shown. Label 0 is
    // plain, 1 is locked and 2 is rage.
    const Case cases[] = {
        {"plenty of time", 3.0f, false, false, true, 0, {1.0f, 1.0f, 1.0f}},
        {"locked", 3.0f, true, false, true, 1, {0.2f, 0.4f, 1.0f}},
        {"rage overrides the lock", 3.0f, true, true, true, 2, {1.0f, 0.2f, 0.1f}},
        {"first half of a blink period", 0.65f, false, false, false, 0, {1.0f, 1.0f, 1.0f}},
        {"second half of a blink period", 0.75f, false, false, true, 0, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain_Fixture hud;
        hud.Set(5, c.time_left, c.locked, c.rage);
        for (int i = 0; i < 30; ++i) hud.Step(0.01f);  // the glow is up after 0.2 s
        const Node_2D* group = hud.Chain().group;
        EXPECT_EQ(group->visible != 0, c.visible);
        EXPECT_NEAR(group->r, c.colour.r, 1e-5f);
        EXPECT_NEAR(group->g, c.colour.g, 1e-5f);
        EXPECT_NEAR(group->b, c.colour.b, 1e-5f);
        // Exactly one of the three labels is visible, and it is the one named by the case.
        for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(hud.Chain().labels[k]->visible != 0, k == c.label) << k;
    }
}

TEST(HUD_Chain_Counter, ARunOutChainClearsAndACarriedChainShowsAtOnce) {
    Chain_Fixture hud;
    hud.Set(7);
    hud.Step(0.05f);
    // A count of 0 with no time left is a chain that has run out.
    hud.Set(0, 0.0f);
    hud.Step(0.05f);
    EXPECT_EQ(hud.Chain().numbers.count, 0);
    // A displayed value of -1 means no number is on screen, and the group's alpha of 0 hides the
    // counter as a whole.
    EXPECT_EQ(hud.Chain().displayed, -1);
    EXPECT_FLOAT_EQ(hud.Chain().group->a, 0.0f);

    // A fresh fixture is used, so 34 is the very first count the counter ever sees.
    Chain_Fixture carried;
    carried.Set(34, 3.0f, true);
    carried.Step(0.0f);
    EXPECT_EQ(carried.Numbers(), "34");
    // A chain already under way on the first step shows directly as its own number, with no pop
    // and no level stars.
    EXPECT_FALSE(carried.Chain().numbers.items[0].level_up);
    EXPECT_EQ(carried.Stars(0), 0);
}

TEST(HUD_Chain_Counter, StarsAtTheMaximumFillOnlyFreePlaces) {
    struct Case {
        float rate;
        float seconds;
        int32_t low, high;
    };
    // The level-up on reaching 60 takes one place of the 128.
    const Case cases[] = {{60.0f, 0.5f, 28, 32}, {1.0e9f, 0.5f, 127, 127}};
    // At 60 stars per second, 0.5 s gives about 30 stars, and the range 28 to 32 allows for
    // rounding in the emission. A rate of 1e9 would emit without bound, but the pool holds 128 and
    // the level-up star takes one place, which leaves 127.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        Chain_Fixture hud;
        // The rate is changed on the already loaded record, so this relies on the counter reading
        // it while stepping.
        hud.database->Get_HUD_Chain_Config(HUD_Chain_Config_Id::basic)->max_chain_particles_per_second = c.rate;
        hud.Set(60);
        // This makes ten steps of 0.05 s. The 1e-4 margin stops float drift in t from adding an
        // eleventh.
        for (float t = 0.0f; t < c.seconds - 1e-4f; t += 0.05f) hud.Step(0.05f);
        const int32_t stars = hud.Stars(1);
        EXPECT_GE(stars, c.low);
        EXPECT_LE(stars, c.high);
        EXPECT_LE(hud.Chain().particles->Count(), 128);
    }
}

TEST(HUD_Chain_Counter, ZeroTimesAndStepsNeitherFreezeNorKeepForever) {
    Chain_Fixture hud;
    HUD_Chain_Config& c = *hud.database->Get_HUD_Chain_Config(HUD_Chain_Config_Id::basic);
    // Every time is zeroed, along with the level step and the star lifetime, to check that nothing
    // divides into a NaN, freezes, or keeps entries or stars forever.
    c.number_time_in = c.number_time_out = c.number_level_number_min_wait = c.blink_interval = 0.0f;
    hud.database->Get_Master_Game_Config(Master_Game_Config_Id::basic)->chain_level_step = 0;
    hud.database->Get_HUD_Particle_Config(HUD_Particle_Config_Id::chain_level)->lifetime_range = {0.0f, 0.0f};
    // A time_left of 0.5 is inside blink_time, so the blink runs with a zero interval, and the
    // group must still end up visible.
    hud.Set(3, 0.5f);
    hud.Step(0.05f);
    hud.Set(4, 0.5f);
    for (int i = 0; i < 5; ++i) hud.Step(0.05f);
    EXPECT_EQ(hud.Numbers(), "4");  // every change counts as a level with a step of 1
    // Stars with a zero lifetime must be gone after the steps and not linger.
    EXPECT_EQ(hud.Chain().particles->Count(), 0);
    // The number's position stays finite even though its slide-in and slide-out times are zero.
    EXPECT_TRUE(std::isfinite(hud.Chain().numbers.items[0].node->x));
    EXPECT_EQ(hud.Chain().group->visible, 1);
}

// --- touch-control rings

const char* const TOUCH_DATABASE = R"({
 "Master_Game_Config": {"basic": {"spirit_cost_minion": 10}},
 "HUD_Control_Circle_Config": {
  "stick_move": {"color": {"x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0}, "draw_radius": 0.2},
  "button_action_quick": {"icon_sprite": "id_hud_touch_icon_hit", "color": {"x": 1.0, "y": 0.5, "z": 0.0, "w": 1.0}},
  "button_action_weapon": {"color": {"x": 0.0, "y": 1.0, "z": 0.0, "w": 1.0}},
  "button_action_minion": {"color": {"x": 0.0, "y": 0.0, "z": 1.0, "w": 1.0}},
  "button_action_boost": {"color": {"x": 1.0, "y": 1.0, "z": 0.0, "w": 1.0}},
  "button_action_rage": {"color": {"x": 1.0, "y": 0.0, "z": 0.0, "w": 1.0}}
 },
 "Hero_Secondary_Weapon_Config": {"mines": {"hud_sprite": "id_hud_weapon_icon_machinegun"}}
})";

struct Touch_Fixture : HUD_Fixture {
    // Build runs in the constructor body, after the base and `enabled` are initialised, so the
    // touch-controls tweak is already on when the circles are built.
    Touch_Fixture() : HUD_Fixture(TOUCH_DATABASE), enabled(debug__touch_controls_enabled, true) {
        Build();
        Touch_Control_Layout_Config& layout = State().touch_layout;
        Touch_Control_Config* controls[] = {&layout.stick_move,          &layout.button_action_quick,
                                            &layout.button_action_weapon, &layout.button_action_minion,
                                            &layout.button_action_boost,  &layout.button_action_rage};
        // All six controls are placed from the right edge, 0.2 apart. The stick is then moved to
        // the left, so every control has a real layout and not the unset default.
        for (int i = 0; i < 6; ++i) {
            controls[i]->x_coord_mode = Touch_Control_X_Coord_Mode::xmode_offset_right;
            controls[i]->mode_pos = {-0.2f * float(i), 0.5f};
        }
        layout.stick_move.x_coord_mode = Touch_Control_X_Coord_Mode::xmode_offset_left;
        layout.stick_move.mode_pos = {0.3f, 0.6f};
        // Without touch_hud_shown, no circle would appear whatever the mode.
        State().touch_hud_shown = 1;
    }
    // The fade amounts of the six circles after `seconds` of steps.
    void Run(float seconds) {
        // Runs steps of 0.02 s until `seconds` is covered. The 1e-4 margin keeps float drift from
        // adding one more step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.02f) Step(0.02f);
    }
    std::string Shown() {
        std::string out;
        // Each circle gives one character in fixed order: '1' when fully shown, '~' while fading,
        // '0' when hidden.
        for (const HUD_Control_Circle& c : display->circles->circles) out += c.amount >= 1.0f ? '1' : c.amount > 0.0f ? '~' : '0';
        return out;
    }
    Tweak_Scope<bool> enabled;
};

TEST(HUD_Control_Circles, WhichControlsShowByModeAndState) {
    struct Case {
        const char* what;
        int32_t mode;
        int32_t weapon;
        float boost, spirit, rage;
        int32_t minions, slots;
        uint8_t normal;
        const char* shown;  // stick, quick, weapon, minion, boost, rage
    };
    // Mode 6 is the default. Modes 4 (boss intro) and 5 (portal) hide everything, and mode 3 keeps
    // only the weapon and rage buttons beside the stick. The minion button needs at least 10
    // spirit (spirit_cost_minion) and a free slot, and rage also needs a normal level.
    const Case cases[] = {
        {"nothing to use", 6, -1, 0.0f, 0.0f, 0.0f, 0, 0, 0, "110000"},
        {"everything ready", 6, 2, 1.0f, 10.0f, 1.0f, 1, 2, 1, "111111"},
        {"a full army", 6, -1, 0.0f, 50.0f, 0.0f, 2, 2, 1, "110000"},
        {"not enough spirit for a minion", 6, -1, 0.0f, 9.0f, 0.0f, 0, 2, 1, "110000"},
        {"boss intro hides all", 4, 2, 1.0f, 10.0f, 1.0f, 1, 2, 1, "000000"},
        {"portal hides all", 5, 2, 1.0f, 10.0f, 1.0f, 1, 2, 1, "000000"},
        {"weapon-only mode with a weapon", 3, 2, 1.0f, 10.0f, 1.0f, 1, 2, 1, "110001"},
        {"weapon-only mode without one", 3, -1, 1.0f, 10.0f, 1.0f, 1, 2, 1, "100001"},
        {"rage away from a normal level", 6, -1, 0.0f, 0.0f, 1.0f, 0, 0, 0, "110000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Touch_Fixture hud;
        HUD_State& s = hud.State();
        s.mode = c.mode;
        s.weapon = c.weapon;
        s.boost_charge = c.boost;
        s.spirit = c.spirit;
        s.rage_charge = c.rage;
        s.minions = c.minions;
        s.minion_slots = c.slots;
        s.normal_level = c.normal;
        hud.Run(0.2f);
        EXPECT_EQ(hud.Shown(), c.shown);
        int32_t shown = 0;
        for (char ch : std::string(c.shown)) shown += ch == '1';
        // Only fully shown circles write a ring, so the ring count equals the number of '1'
        // characters in the expected string.
        EXPECT_EQ(hud.rings.count, shown);
    }
}

TEST(HUD_Control_Circles, TheBossIntroFadesEveryCircleOutWithinItsTime) {
    Touch_Fixture hud;
    hud.Run(0.2f);
    EXPECT_EQ(hud.Shown(), "110000");
    hud.State().mode = 4;
    hud.Step(0.02f);  // the circles notice
    // The first step lets the circles see the boss-intro mode. The next 0.12 s must then take
    // every circle fully out, with no ring left.
    hud.Run(0.12f);
    EXPECT_EQ(hud.Shown(), "000000");
    EXPECT_EQ(hud.rings.count, 0);
}

TEST(HUD_Control_Circles, TheWeaponButtonShowsTheWeaponsIcon) {
    Touch_Fixture hud;
    // The mines record names the machine-gun sprite, so the icon follows the weapon record's
    // hud_sprite and not the weapon's name.
    hud.State().weapon = int32_t(Hero_Secondary_Weapon_Config_Id::mines);
    hud.Run(0.2f);
    const HUD_Control_Circle& weapon = hud.display->circles->circles[2];
    EXPECT_EQ(weapon.icon_sprite, int32_t(Sprite_Assets::id_hud_weapon_icon_machinegun));
    ASSERT_NE(weapon.icon, nullptr);
    EXPECT_EQ(weapon.icon->visible, 1);
    hud.State().weapon = -1;
    hud.Run(0.2f);
    // With no weapon, the icon node is released and the sprite reset to -1, not just hidden.
    EXPECT_EQ(weapon.icon, nullptr);
    EXPECT_EQ(weapon.icon_sprite, -1);
    hud.State().weapon = 12;  // no such weapon: no icon, no crash
    hud.Run(0.2f);
    EXPECT_EQ(weapon.icon, nullptr);
}

// The default layout's x mode is xmode_COUNT, so even with touch controls on, no control has a
// position and no ring is written.
TEST(HUD_Control_Circles, TheDefaultLayoutWritesNoRing) {
    HUD_Fixture hud(TOUCH_DATABASE);
    Tweak_Scope<bool> enabled(debug__touch_controls_enabled, true);
    hud.Build();
    for (int i = 0; i < 20; ++i) hud.Step(0.02f);
    EXPECT_EQ(hud.rings.count, 0);
}

TEST(HUD_Control_Circles, RingRadiiStayOrderedWhateverTheThickness) {
    struct Case {
        float thickness, alpha_thickness, radius, a;
        float expect[4];  // -1: only order and sign checked
    };
    // At a = 1 the radii are 0.2 ∓ 0.0115 (half the 0.023 thickness) and 0.2 ∓ 0.0085 (0.0115 less
    // the 0.003 alpha edge). At a = 0 the ring sits at 0.02 with the same 0.003 edges. The other
    // cases use negative, oversized or over-thick values, for which only order and sign are
    // checked.
    const Case cases[] = {
        {0.023f, 0.003f, 0.2f, 1.0f, {0.1885f, 0.1915f, 0.2085f, 0.2115f}},
        {0.023f, 0.003f, 0.2f, 0.0f, {0.017f, 0.02f, 0.02f, 0.023f}},
        {-0.5f, 0.003f, 0.2f, 1.0f, {-1, -1, -1, -1}},
        {0.023f, 0.1f, 0.2f, 1.0f, {-1, -1, -1, -1}},
        {0.023f, -0.1f, 0.2f, 1.0f, {-1, -1, -1, -1}},
        {0.5f, 0.003f, 0.05f, 1.0f, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thickness * 1000 + c.alpha_thickness);
        Tweak_Scope<float> t(hud__controls__default_thickness, c.thickness);
        Tweak_Scope<float> at(hud__controls__alpha_thickness, c.alpha_thickness);
        float radii[4];
        HUD_Control_Ring_Radii(c.radius, c.a, radii);
        // Whatever the tweaks, the radii stay non-negative and in non-decreasing order.
        EXPECT_GE(radii[0], 0.0f);
        for (int k = 0; k < 3; ++k) EXPECT_LE(radii[k], radii[k + 1]) << k;
        if (c.expect[0] >= 0.0f) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(radii[k], c.expect[k], 1e-5f) << k;
        }
    }
}

TEST(HUD_Control_Circles, NoAnimationTimeShowsAtOnce) {
    Tweak_Scope<float> none(hud__controls__enable_anim_time, 0.0f);
    Touch_Fixture hud;
    // With a zero animation time, two steps must already show the default pair fully, with no '~'
    // in between.
    hud.Step(0.02f);
    hud.Step(0.02f);
    EXPECT_EQ(hud.Shown(), "110000");
}

}  // namespace
