// The HUD's elements over scripted HUD states: bar lengths and their flash and
// pulse, the loot counter's counting and pop, the timed icons' texts, fills and
// visibility, the level intro's fade, the rage icon, and that odd tweaks and
// records never make a NaN.
#include <gtest/gtest.h>

#include "hud_test_support.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/tweaks_engine.h"
#include "game/gameplay/hero_power_ups.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/tweaks/tweaks_hero.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_chain_counter.h"
#include "game/ui/hud_pieces.h"
#include "support/log_capture.h"

namespace {

using hud_test::HUD_Fixture;
using hud_test::Text_Of;
using hud_test::Tweak_Scope;

// Every bar: tilted ends of 0.1 over the whole width, so the pieces together
// show fraction x of the art at any x.
const char* const DATABASE = R"({
 "HUD_Bar_Config": {
  "health_bg": {"sprite_id": "id_hud_health_bar_bg", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}},
  "health_fill": {"sprite_id": "id_hud_health_bar_top", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}},
  "spirit_bg": {"sprite_id": "id_hud_spirit_bar_bg", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}},
  "spirit_fill": {"sprite_id": "id_hud_spirit_bar_top", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}},
  "boss_bg": {"sprite_id": "id_hud_boss_bar_bg", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}},
  "boss_fill": {"sprite_id": "id_hud_boss_bar_top", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.0, "y": 1.0}}
 },
 "Hero_Secondary_Weapon_Config": {
  "machine_gun": {"bullet_count": 10, "hud_sprite": "id_hud_weapon_icon_machinegun"},
  "candy_gun": {"bullet_count": 0}
 },
 "Power_Up_Config": {"ball_of_death": {"lifetime": 6.0, "hud_sprite": "id_hud_gift_icon_ball_of_doom"},
                     "ghost": {"lifetime": 0.0}}
})";

// Returns the red channel, or -1 for a missing node, so a missing node fails the comparison
// instead of crashing.
float Colour_Of(const Node_2D* node) { return node ? node->r : -1.0f; }

TEST(HUD_Bars, TheFillShowsItsFractionOfTheArt) {
    struct Case {
        const char* what;
        float health_size, health_fill;
        uint8_t boss_shown;
        float boss_health;
        float health_pixels, boss_pixels;  // of 100-pixel art
    };
    // With 0.1 slanted ends, a full bar shows 88 of the 100 art pixels, and health scales that by
    // size and fill (half gives 44). A boss bar at 1% keeps a sliver of 100 * (0.025 + 0.975 *
    // 0.01) = 3.475 pixels, while a full boss spans all 100.
    const Case cases[] = {
        {"full health at the absolute maximum spans 0.88", 1.0f, 1.0f, 0, 0.0f, 88.0f, 0.0f},
        {"half health", 1.0f, 0.5f, 0, 0.0f, 44.0f, 0.0f},
        {"a bar shorter than its slanted ends shrinks whole", 0.1f, 1.0f, 0, 0.0f, 8.8f, 0.0f},
        {"a boss at 1% keeps a sliver", 1.0f, 1.0f, 1, 0.01f, 88.0f, 100.0f * (0.025f + 0.975f * 0.01f)},
        {"a dead boss shows an empty bar", 1.0f, 1.0f, 1, 0.0f, 88.0f, 0.0f},
        {"a full boss", 1.0f, 1.0f, 1, 1.0f, 88.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HUD_Fixture hud(DATABASE);
        HUD_Display& display = hud.Build();
        hud.State().health_size = c.health_size;
        hud.State().health_fill = c.health_fill;
        hud.State().health = 100.0f;
        hud.State().boss_bar_shown = c.boss_shown;
        hud.State().boss_health = c.boss_health;
        hud.Step();
        EXPECT_NEAR(hud.Shown_Pixels(display.health.fill), c.health_pixels, 0.01f);
        // The background follows health_size alone, so it stays 88 * size whatever the fill.
        EXPECT_NEAR(hud.Shown_Pixels(display.health.background), 88.0f * c.health_size, 0.01f);
        EXPECT_EQ(display.boss.fill.group->visible, c.boss_shown);
        if (c.boss_shown) {
            EXPECT_NEAR(hud.Shown_Pixels(display.boss.fill), c.boss_pixels, 0.01f);
        }
    }
}

TEST(HUD_Bars, AShieldSwitchesTheFillArtAndNoSpiritHidesTheSpiritBar) {
    HUD_Fixture hud(DATABASE);
    HUD_Display& display = hud.Build();
    hud.State().health_size = hud.State().health_fill = 1.0f;
    hud.State().health = 100.0f;
    hud.Step();
    // The first piece's v0 is compared with each sprite frame's v_min to tell which art the fill
    // is using.
    EXPECT_FLOAT_EQ(display.health.fill.pieces[0]->v0, hud.Frame(Sprite_Assets::id_hud_health_bar_top).v_min);
    // A spirit_size of 0 hides the spirit bar, and setting it to 0.5 shows it.
    EXPECT_EQ(display.spirit.fill.group->visible, 0);
    hud.State().power_up = int32_t(Power_Up_Config_Id::shield);
    hud.State().spirit_size = 0.5f;
    hud.Step();
    EXPECT_FLOAT_EQ(display.health.fill.pieces[0]->v0, hud.Frame(Sprite_Assets::id_hud_health_bar_shielded_top).v_min);
    EXPECT_EQ(display.spirit.fill.group->visible, 1);
}

TEST(HUD_Bars, LosingHealthFlashesAndLowHealthPulses) {
    HUD_Fixture hud(DATABASE);
    HUD_Display& display = hud.Build();
    hud.State().health_size = 1.0f;
    hud.State().health_fill = 1.0f;
    hud.State().health = 100.0f;
    hud.Step(0.1f);
    EXPECT_FLOAT_EQ(Colour_Of(display.health.fill.group), 1.0f);
    hud.State().health_fill = 0.8f;
    // The loss of 0.2 starts a flash that peaks at 1.5 and falls back to 1.0 over 0.2 s, passing
    // 1.25 half-way.
    hud.Step(0.1f);
    EXPECT_FLOAT_EQ(Colour_Of(display.health.fill.group), 1.5f);  // the loss flash at its peak
    hud.Step(0.1f);
    EXPECT_NEAR(Colour_Of(display.health.fill.group), 1.25f, 1e-4f);
    hud.Step(0.1f);
    EXPECT_FLOAT_EQ(Colour_Of(display.health.fill.group), 1.0f);  // 0.2 s later
    // Below 36 health the bar pulses between 0.8 and 1.52.
    hud.State().health = 20.0f;
    float low = 9.0f, high = 0.0f;
    // Two seconds of 60 fps frames keep the lowest and highest red values seen, to find the
    // pulse's range.
    for (int i = 0; i < 120; ++i) {
        hud.Step(1.0f / 60.0f);
        low = std::min(low, Colour_Of(display.health.fill.group));
        high = std::max(high, Colour_Of(display.health.fill.group));
    }
    EXPECT_NEAR(low, 0.8f, 0.01f);
    EXPECT_NEAR(high, 1.52f, 0.01f);
}

TEST(HUD_Loot, CountsUpWithAPopAndDownWithout) {
    HUD_Fixture hud(DATABASE);
    HUD_Display& display = hud.Build();
    hud.State().loot = 10;
    // The first loot value shows at once, with no counting up from zero.
    hud.Step(0.0f);
    EXPECT_EQ(Text_Of(hud.model->tree, display.loot.number), "10");
    hud.Step(1.0f);  // the first value's pop is over
    hud.State().loot = 25;
    hud.Step(0.0f);
    // The new target is not shown at once: the count starts from 10, and the number is popped to
    // 1.58 at the start of counting up.
    EXPECT_EQ(Text_Of(hud.model->tree, display.loot.number), "10");
    EXPECT_NEAR(display.loot.number->scale_x / hud.model->unit_scale, 1.58f, 1e-4f);
    hud.Step(0.1f);  // a quarter of 0.4 s: 13.75 shows as 14
    EXPECT_EQ(Text_Of(hud.model->tree, display.loot.number), "14");
    hud.Step(0.3f);
    // Together the steps cover 0.5 s, past the 0.4 s count, so the target 25 shows and the pop has
    // ended.
    hud.Step(0.1f);
    EXPECT_EQ(Text_Of(hud.model->tree, display.loot.number), "25");
    EXPECT_FLOAT_EQ(display.loot.number->scale_x, hud.model->unit_scale);
    hud.State().loot = 5;
    hud.Step(0.0f);
    hud.Step(0.2f);
    // Counting from 25 down to 5 over 0.4 s shows 15 half-way, and a fall in loot brings no pop.
    EXPECT_EQ(Text_Of(hud.model->tree, display.loot.number), "15");  // counting down
    EXPECT_FLOAT_EQ(display.loot.number->scale_x, hud.model->unit_scale);  // no pop
}

TEST(HUD_Timed_Icons, TextsFillsAndVisibility) {
    HUD_Fixture hud(DATABASE);
    HUD_Display& display = hud.Build();
    hud.Step();
    EXPECT_EQ(display.weapon_icon.group->visible, 0);
    EXPECT_EQ(display.power_up_icon.group->visible, 0);
    EXPECT_EQ(display.soldier_icon.group->visible, 0);  // no minion slots

    hud.State().weapon = int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);
    hud.State().bullets = 3;
    hud.State().power_up = int32_t(Power_Up_Config_Id::ball_of_death);
    // power_up_time is the time used, so 2.04 of the 6 s lifetime remain, which shows as "2.0s"
    // and drives the blink check below.
    hud.State().power_up_time = 6.0f - 2.04f;
    hud.State().minions = 2;
    hud.State().minion_slots = 5;
    hud.Step();
    EXPECT_EQ(display.weapon_icon.group->visible, 1);
    // The text shows bullets over the record's bullet_count (3 of 10), and the fill shows the same
    // as 0.3.
    EXPECT_EQ(Text_Of(hud.model->tree, display.weapon_icon.text), "3/10");
    EXPECT_FLOAT_EQ(display.weapon_icon.fill.Value(), 0.3f);
    EXPECT_EQ(Text_Of(hud.model->tree, display.power_up_icon.text), "2.0s");
    EXPECT_EQ(display.power_up_icon.group->visible, Power_Up_Light_Blink_Visible(6.0f - hud.State().power_up_time) ? 1 : 0);
    EXPECT_EQ(Text_Of(hud.model->tree, display.soldier_icon.text), "2/5");
    EXPECT_EQ(display.soldier_icon.group->visible, 1);

    // A shot: the bar moves towards 0.2 over 0.16 s.
    hud.State().bullets = 2;
    hud.Step(0.08f);
    // The fill eases from 0.3 to 0.2 over 0.16 s: it is 0.25 half-way, then holds at 0.2.
    EXPECT_NEAR(display.weapon_icon.fill.Value(), 0.25f, 1e-5f);
    hud.Step(0.08f);
    EXPECT_NEAR(display.weapon_icon.fill.Value(), 0.2f, 1e-5f);
    hud.Step(0.08f);
    EXPECT_NEAR(display.weapon_icon.fill.Value(), 0.2f, 1e-5f);
}

TEST(HUD_Timed_Icons, BadRecordsAndTweaksNeverMakeANaN) {
    struct Case {
        const char* what;
        int32_t weapon, power_up;
        float ease_time;
        bool weapon_shown, power_up_shown;
    };
    // A weapon whose record has 0 bullets still shows its icon, and a power-up with a zero
    // lifetime still shows. Ids outside their tables hide the icon, and a zero ease-in time must
    // not produce a NaN scale.
    const Case cases[] = {
        {"a weapon with no bullets in its record", int32_t(Hero_Secondary_Weapon_Config_Id::candy_gun), -1, 0.5f, true,
         false},
        {"a power-up with no lifetime", -1, int32_t(Power_Up_Config_Id::ghost), 0.5f, false, true},
        {"a weapon id outside the table", 42, -1, 0.5f, false, false},
        {"a power-up id outside the table", -1, 42, 0.5f, false, false},
        {"no ease-in time", int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun), -1, 0.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tweak_Scope<float> ease(hud__timed_icon__ease_in_time, c.ease_time);
        HUD_Fixture hud(DATABASE);
        HUD_Display& display = hud.Build();
        hud.State().weapon = c.weapon;
        hud.State().bullets = 4;
        hud.State().power_up = c.power_up;
        hud.State().power_up_time = 1.0f;
        for (int i = 0; i < 3; ++i) hud.Step();
        EXPECT_EQ(display.weapon_icon.group->visible != 0, c.weapon_shown);
        // A power-up without a lifetime has nothing left: it blinks as one about to end.
        const bool power_up_shown =
            c.power_up == int32_t(Power_Up_Config_Id::ghost) ? Power_Up_Light_Blink_Visible(0.0f) : c.power_up_shown;
        EXPECT_EQ(display.power_up_icon.group->visible != 0, power_up_shown);
        // Both icons' scale and bar values must stay finite in every case, whether or not the icon
        // is shown.
        for (const HUD_Timed_Icon* icon : {&display.weapon_icon, &display.power_up_icon}) {
            EXPECT_TRUE(std::isfinite(icon->group->scale_x));
            EXPECT_TRUE(std::isfinite(icon->bar->v0) && std::isfinite(icon->bar->y));
        }
    }
}

TEST(HUD_Timed_Icons, TheEaseInOvershootsAndSettles) {
    EXPECT_NEAR(HUD_Ease_In(0.25f), 1.125f, 1e-5f);  // half-way with k = -10
    EXPECT_FLOAT_EQ(HUD_Ease_In(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(HUD_Ease_In(0.0f), 0.0f);
    // With no ease-in time, the ease is already complete at t = 0, so it returns 1.
    Tweak_Scope<float> none(hud__timed_icon__ease_in_time, 0.0f);
    EXPECT_FLOAT_EQ(HUD_Ease_In(0.0f), 1.0f);
}

TEST(HUD_Level_Intro, FadesInAndOutThenStops) {
    HUD_Fixture hud(DATABASE);
    HUD_Level_Title title;
    std::strcpy(title.floor, "2/5");
    HUD_Display& display = hud.Build(title);
    EXPECT_EQ(Text_Of(hud.model->tree, display.intro.floor), "2/5");
    struct Probe {
        float until;
        float alpha;
    };
    // The probes check alpha 0.5 at 0.4 s, 1 at 2 s, 0.5 at 3.6 s and 0 at 4.1 s, and the group is
    // hidden whenever alpha is 0.
    const Probe probes[] = {{0.4f, 0.5f}, {2.0f, 1.0f}, {3.6f, 0.5f}, {4.1f, 0.0f}};
    float t = 0.0f;
    for (const Probe& p : probes) {
        // Steps of 0.05 s up to each probe time. The 1e-4 margin keeps float error from skipping
        // the final step.
        while (t + 0.05f <= p.until + 1e-4f) {
            hud.Step(0.05f);
            t += 0.05f;
        }
        SCOPED_TRACE(p.until);
        EXPECT_NEAR(display.intro.group->a, p.alpha, 1e-3f);
        EXPECT_EQ(display.intro.group->visible != 0, p.alpha > 0.0f);
    }
    // Five more seconds of steps show that the timer stops somewhere between 5.0 and 5.1 s instead
    // of running on.
    for (int i = 0; i < 100; ++i) hud.Step(0.05f);
    EXPECT_LT(display.intro.timer, 5.1f);  // stopped a second after the end
    EXPECT_GE(display.intro.timer, 5.0f);
}

TEST(HUD_Rage_Icon, GlowsWhenReadyAndTheCurveHasNoNaN) {
    struct Case {
        float p1, p2;
    };
    // The cases include zero for either glow parameter, so the curve must stay finite without
    // them.
    const Case cases[] = {{0.05f, 0.1f}, {0.0f, 0.1f}, {0.05f, 1.0f}, {0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1 * 100 + c.p2);
        Tweak_Scope<float> p1(hud__main_icon__rage_glow_p1, c.p1), p2(hud__main_icon__rage_glow_p2, c.p2);
        HUD_Fixture hud(DATABASE);
        HUD_Display& display = hud.Build();
        hud.State().normal_level = 1;
        hud.State().rage_charge = 0.5f;
        hud.Step(0.1f);
        EXPECT_FALSE(display.rage.shown);
        // Half the rage charge lights half of the art's width, which is 20 here; the rage icon
        // counts as shown only at full charge.
        EXPECT_NEAR(display.rage.lit->width, 20.0f, 1e-4f);  // half the art lit
        hud.State().rage_charge = 1.0f;
        for (int i = 0; i < 60; ++i) {
            hud.Step(1.0f / 30.0f);
            ASSERT_TRUE(std::isfinite(display.rage.glow->r));
        }
        EXPECT_TRUE(display.rage.shown);
        // Once ready, the glow's red value stays between 0.5 and 1.7 for every pair of parameters.
        EXPECT_GE(display.rage.glow->r, 0.5f - 1e-4f);
        EXPECT_LE(display.rage.glow->r, 1.7f + 1e-4f);
    }
}

TEST(HUD_Bars, ChopRangesThatLeaveNoMiddleNeverMakeANaN) {
    // The health fill's 0.6 slanted ends fill its whole 0.2 to 0.8 chop range, and the
    // background's chop range has zero width. The spirit fill has no slanted ends.
    const char* const json = R"({"HUD_Bar_Config": {
      "health_fill": {"sprite_id": "id_hud_health_bar_top", "tilted_part_size": 0.6, "chop_u_range": {"x": 0.2, "y": 0.8}},
      "health_bg": {"sprite_id": "id_hud_health_bar_bg", "tilted_part_size": 0.1, "chop_u_range": {"x": 0.5, "y": 0.5}},
      "spirit_fill": {"sprite_id": "id_hud_spirit_bar_top", "tilted_part_size": 0.0, "chop_u_range": {"x": 0.0, "y": 1.0}}}})";
    HUD_Fixture hud(json);
    HUD_Display& display = hud.Build();
    hud.State().health_size = hud.State().health_fill = 0.7f;
    hud.State().health = 100.0f;
    hud.State().spirit_size = hud.State().spirit_fill = 0.5f;
    hud.Step();
    for (const HUD_Bar::Piece_Set* set : {&display.health.fill, &display.health.background, &display.spirit.fill})
        for (const Node_2D* piece : set->pieces) {
            // Every piece's position, scale and width must be finite, and no width may be
            // negative.
            EXPECT_TRUE(std::isfinite(piece->x) && std::isfinite(piece->scale_x) && std::isfinite(piece->width));
            EXPECT_GE(piece->width, 0.0f);
        }
    // Without slanted ends the bar never shrinks: half the art shows for half.
    EXPECT_NEAR(hud.Shown_Pixels(display.spirit.fill), 25.0f, 0.01f);
}

TEST(HUD_Model, AnchorsSitAtTheEdgesAndTheDefaultsHideTheTouchHUD) {
    HUD_Fixture hud;
    const HUD_Model& model = *hud.model;
    // The default fixture's aspect of 2 puts the side anchors at x = ±2, with y = -1 at the top
    // and 1 at the bottom. The state defaults to mode 6 with -1 ids, and the touch layout is
    // marked unset by xmode_COUNT and a radius of -1.
    EXPECT_FLOAT_EQ(model.aspect, 2.0f);
    EXPECT_EQ(model.anchor_positions[HUD_ANCHOR_TOP_LEFT], glm::vec2(-2.0f, -1.0f));
    EXPECT_EQ(model.anchor_positions[HUD_ANCHOR_TOP_RIGHT], glm::vec2(2.0f, -1.0f));
    EXPECT_EQ(model.anchor_positions[HUD_ANCHOR_BOTTOM_CENTRE], glm::vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(model.unit_scale, 1.0f / 576.0f);
    EXPECT_EQ(model.state.mode, 6);
    EXPECT_EQ(model.state.power_up, -1);
    EXPECT_EQ(model.state.weapon, -1);
    EXPECT_EQ(model.state.boss_name, -1);
    EXPECT_EQ(model.state.touch_layout.stick_move.x_coord_mode, Touch_Control_X_Coord_Mode::xmode_COUNT);
    EXPECT_FLOAT_EQ(model.state.touch_layout.button_action_rage.touch_radius, -1.0f);
}

// Thousands of changing steps leave the tree as it was after the first: every
// node the elements rebuild goes back.
TEST(HUD_Display, ChangingStepsLeakNoNodes) {
    HUD_Fixture hud(DATABASE);
    hud.Build();
    hud.State().boss_bar_shown = 1;
    hud.State().minion_slots = 4;
    hud.State().weapon = int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);
    hud.State().bullets = 5;
    hud.State().power_up = int32_t(Power_Up_Config_Id::ball_of_death);
    // Two steps first let every element create its nodes, so the baseline below includes them.
    hud.Step();
    hud.Step();
    const HUD_State start = hud.State();
    const int32_t after_start = hud.model->tree.Get_Node_Count();
    for (int i = 0; i < 3000; ++i) {
        HUD_State& s = hud.State();
        s.loot = i * 7;
        s.chain_count = i;
        // The chain runs out for 10 steps in every 200 (i % 200 from 190 to 199), so it clears and
        // starts again many times.
        s.chain_time_left = (i % 200) < 190 ? 2.0f : 0.0f;
        s.weapon = i % 3 == 0 ? -1 : int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);
        s.bullets = i % 10;
        s.power_up = i % 5 == 0 ? -1 : int32_t(Power_Up_Config_Id::ball_of_death);
        s.power_up_time = float(i % 60) * 0.1f;
        s.minions = i % 5;
        hud.Step(1.0f / 60.0f);
    }
    // Going back to the starting state, then letting it settle for two seconds, lets every element
    // return to its first layout before the nodes are counted.
    hud.State() = start;
    for (int i = 0; i < 120; ++i) hud.Step(1.0f / 60.0f);
    EXPECT_EQ(hud.model->tree.Get_Node_Count(), after_start);
}

// The same with every element busy at once: touch rings, a chain past its
// maximum throwing stars and levelling up, pulsing health. Stars come and go at
// random and the counters take a while to count back, so the tree is compared
// once the texts have settled, less the stars then alive.
TEST(HUD_Display, BusyStepsWithStarsAndTouchRingsLeakNoNodes) {
    // A level every 100 counts and a maximum of 999, with 600 stars per second lasting 0.5 to 0.8
    // s, keep level-ups and stars at the maximum coming all the time.
    const char* const busy_database = R"({
 "Master_Game_Config": {"basic": {"chain_level_step": 100, "chain_max": 999}},
 "HUD_Chain_Config": {"basic": {"max_chain_particles_per_second": 600.0}},
 "HUD_Particle_Config": {"chain_max": {"sprite": "id_hud_particle_star", "lifetime_range": {"x": 0.5, "y": 0.8}},
                         "chain_level": {"sprite": "id_hud_particle_star", "lifetime_range": {"x": 0.5, "y": 0.8}}},
 "Hero_Secondary_Weapon_Config": {"machine_gun": {"bullet_count": 40, "hud_sprite": "id_hud_weapon_icon_machinegun"}}
})";
    Tweak_Scope<bool> touch(debug__touch_controls_enabled, true);
    HUD_Fixture hud(busy_database);
    hud.Build();
    HUD_State& s = hud.State();
    Touch_Control_Config* controls[] = {&s.touch_layout.stick_move,          &s.touch_layout.button_action_quick,
                                        &s.touch_layout.button_action_weapon, &s.touch_layout.button_action_minion,
                                        &s.touch_layout.button_action_boost,  &s.touch_layout.button_action_rage};
    for (int i = 0; i < 6; ++i) {
        controls[i]->x_coord_mode = Touch_Control_X_Coord_Mode::xmode_offset_right;
        // Using i + 1 keeps every control offset from the right edge, none at 0.
        controls[i]->mode_pos = {-0.2f * float(i + 1), 0.6f};
    }
    s.touch_hud_shown = 1;
    s.boss_bar_shown = 1;
    s.boss_health = 0.6f;
    s.health_size = 1.0f;
    s.health_fill = 0.7f;
    // Health of 30 is below 36, so the health bar pulses all the time.
    s.health = 30.0f;
    s.spirit_size = 0.8f;
    s.spirit_fill = 0.5f;
    s.weapon = int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);
    s.power_up = int32_t(Power_Up_Config_Id::ball_of_death);
    s.minions = 3;
    s.minion_slots = 8;
    s.rage_charge = 1.0f;
    s.boost_charge = 1.0f;
    s.chain_time_left = 3.0f;
    const HUD_State start = s;
    const HUD_Particle_System& stars = *hud.display->chain->particles;
    // Restores the start state, runs 10 s of frames, and counts the nodes less the stars still
    // alive, since stars come and go at random.
    auto settled_nodes = [&] {
        hud.State() = start;
        for (int i = 0; i < 600; ++i) hud.Step(1.0f / 60.0f);
        return hud.model->tree.Get_Node_Count() - stars.Count();
    };
    const int32_t before = settled_nodes();
    int32_t most_stars = 0;
    for (int step = 0; step < 10000; ++step) {
        s.loot = 1000 + step * 3;
        // The chain starts at 1200, past the 999 maximum, and rises by one per step, so a level
        // falls every 100 steps while stars keep flying.
        s.chain_count = 1200 + step;
        s.bullets = 40 - step % 40;
        s.power_up_time = float(step % 300) * 0.02f;
        hud.Step(1.0f / 60.0f);
        most_stars = std::max(most_stars, stars.Count());
    }
    // More than 100 stars at once shows that the particle pool was really under load during the
    // run.
    EXPECT_GT(most_stars, 100);
    EXPECT_EQ(settled_nodes(), before);
}

}  // namespace
