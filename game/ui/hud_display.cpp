/*
 * Builds and steps the HUD's widgets: the loot counter, the chain counter, the health, spirit and
 * boss bars, the rage icon, the weapon, power-up and soldier timed icons, the level intro and the
 * touch-control circles. The constructor hangs group nodes for each widget under the model's
 * anchors. Update reads model.state each step and runs each widget's update in a fixed order,
 * ending with the circles, which push into the ring list. Bars share Set_Bar and Set_Pieces, which
 * stretch a sprite cut into pieces, and timed icons share Set_Timed_Icon and Format_Icon_Text.
 */
#include "game/ui/hud_display.h"

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/l10n.h"
#include "game/gameplay/hero_power_ups.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_chain_counter.h"
#include "game/ui/hud_control_circles.h"
#include "game/ui/hud_model.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr float TWO_PI = 6.28318530718f;

// These helpers do nothing on a null node, so a widget whose sprite or text node could not be made
// stays unseen.
void Place(Node_2D* node, glm::vec2 at) {
    if (!node) return;
    node->x = at.x;
    node->y = at.y;
}

void Set_Colour(Node_2D* node, float r, float g, float b, float a) {
    if (!node) return;
    node->r = r;
    node->g = g;
    node->b = b;
    node->a = a;
}

void Set_Visible(Node_2D* node, bool visible) {
    if (node) node->visible = visible ? 1 : 0;
}

void Set_Scale(Node_2D* node, float scale) {
    if (node) node->scale_x = node->scale_y = scale;
}

// Once per kind of bad id, so a bad record in the data does not fill the log.
void Report_Once(std::atomic<bool>& reported, const char* what, int32_t id) {
    // exchange returns the old flag, so only the first caller logs. The flags live at file scope,
    // so each kind is reported once across all HUD_Display instances.
    if (!reported.exchange(true, std::memory_order_relaxed))
        Log_Message("HUD_Render_Task: %s %d is not in the table; its icon stays hidden", what, int(id));
}

std::atomic<bool> reported_power_up{false};
std::atomic<bool> reported_boss_name{false};

}  // namespace

HUD_Display::HUD_Display(HUD_Model& model_, Random_Generator* random, const HUD_Level_Title& title) : model(model_) {
    HUD_Model& hud = model;
    Node_2D* top_left = hud.anchors[HUD_ANCHOR_TOP_LEFT];
    Node_2D* top_right = hud.anchors[HUD_ANCHOR_TOP_RIGHT];
    Node_2D* bottom = hud.anchors[HUD_ANCHOR_BOTTOM_CENTRE];

    loot.group = HUD_Group_Node(hud, top_right);
    loot.background = HUD_Sprite_Node(hud, loot.group, Sprite_Assets::id_hud_loot_bg);
    if (loot.background) {
        // Right-aligned and vertically centred on the group's origin.
        loot.background->pivot_x = 1.0f;
        loot.background->pivot_y = 0.5f;
    }

    chain = std::make_unique<HUD_Chain_Counter>(hud, random);

    // Each bar is two piece sets, background and fill, each with its own group under the anchor.
    // Update_Health and Update_Boss tint only fill.group, so the fill can be tinted apart from the
    // background. Every piece starts on its bar config's sprite, and Set_Pieces later cuts it.
    auto make_bar = [&](HUD_Bar& bar, Node_2D* anchor, HUD_Bar_Config_Id bg, HUD_Bar_Config_Id fill) {
        const HUD_Bar_Config_Id ids[2] = {bg, fill};
        HUD_Bar::Piece_Set* sets[2] = {&bar.background, &bar.fill};
        for (int32_t k = 0; k < 2; ++k) {
            HUD_Bar::Piece_Set& set = *sets[k];
            set.config = int32_t(ids[k]);
            set.group = HUD_Group_Node(hud, anchor);
            const int32_t sprite = int32_t(HUD_Configuration(hud).Get_HUD_Bar_Config(ids[k])->sprite_id);
            for (Node_2D*& piece : set.pieces) piece = HUD_Sprite_Node(hud, set.group, sprite);
        }
    };
    make_bar(health, top_left, HUD_Bar_Config_Id::health_bg, HUD_Bar_Config_Id::health_fill);
    make_bar(spirit, top_left, HUD_Bar_Config_Id::spirit_bg, HUD_Bar_Config_Id::spirit_fill);
    make_bar(boss, bottom, HUD_Bar_Config_Id::boss_bg, HUD_Bar_Config_Id::boss_fill);
    // The boss name's text node is made lazily in Update_Boss; only its group exists here.
    boss.name_group = HUD_Group_Node(hud, bottom);

    rage.group = HUD_Group_Node(hud, top_left);
    rage.icon_background = HUD_Sprite_Node(hud, rage.group, Sprite_Assets::id_hud_main_icon_bg);
    rage.background = HUD_Sprite_Node(hud, rage.group, Sprite_Assets::id_hud_rage_bg);
    rage.lit = HUD_Sprite_Node(hud, rage.group, Sprite_Assets::id_hud_rage_lit);
    rage.glow = HUD_Sprite_Node(hud, rage.group, Sprite_Assets::id_hud_rage_glow);
    if (rage.lit) {
        // The lit size is cached in unit-scaled terms so that Update_Rage can offset the cut lit
        // sprite.
        rage.lit_width = rage.lit->width * hud.unit_scale;
        rage.lit_height = rage.lit->height * hud.unit_scale;
    }
    if (rage.glow) rage.glow->blend_mode = bm_alpha_premult;

    auto make_icon = [&](HUD_Timed_Icon& icon, HUD_Icon_Config_Id config) {
        icon.config = int32_t(config);
        icon.group = HUD_Group_Node(hud, top_left);
        icon.bar = HUD_Sprite_Node(hud, icon.group, Sprite_Assets::id_hud_icon_timed_bar);
        icon.interior = HUD_Sprite_Node(hud, icon.group, Sprite_Assets::id_hud_icon_timed_interior);
        // Every timed icon starts on the same sprite; Set_Timed_Icon puts in the real frame's
        // texture and uvs each step.
        icon.icon = HUD_Sprite_Node(hud, icon.group, Sprite_Assets::id_hud_gift_icon_speedup);
        if (icon.bar) {
            icon.bar_width = icon.bar->width * hud.unit_scale;
            icon.bar_height = icon.bar->height * hud.unit_scale;
        }
        // Timed icons start hidden, and their own updates show them.
        Set_Visible(icon.group, false);
    };
    make_icon(weapon_icon, HUD_Icon_Config_Id::weapon_pickup);
    make_icon(power_up_icon, HUD_Icon_Config_Id::gift);
    make_icon(soldier_icon, HUD_Icon_Config_Id::soldier);

    // The level intro: the level's name with its floor, faded in and out once.
    intro.group = HUD_Group_Node(hud, bottom);
    intro.background = HUD_Sprite_Node(hud, intro.group, Sprite_Assets::id_hud_large_text_background);
    if (intro.background) {
        intro.background->scale_x = hud__level_intro_text__bg_sprite_scale.x * hud.unit_scale;
        intro.background->scale_y = hud__level_intro_text__bg_sprite_scale.y * hud.unit_scale;
    }
    const HUD_Simple_Text_Config& name_config =
        *HUD_Configuration(hud).Get_HUD_Simple_Text_Config(HUD_Simple_Text_Config_Id::level_intro_level_name);
    intro.name = HUD_Text_Node(hud, intro.group, Font_Assets::font_hud_large,
                               title.name >= 0 ? L10n_Get_String(title.name) : "", 0, 0);
    Place(intro.name, name_config.pos_anchored);
    Set_Colour(intro.name, name_config.color.r, name_config.color.g, name_config.color.b, 1.0f);
    Place(intro.background, name_config.pos_anchored + glm::vec2(0.0f, hud__level_intro_text__bg_line_y_offset));
    // The floor node is made only when title.floor is non-empty.
    if (title.floor[0] != 0) {
        const HUD_Simple_Text_Config& floor_config =
            *HUD_Configuration(hud).Get_HUD_Simple_Text_Config(HUD_Simple_Text_Config_Id::level_intro_floor);
        intro.floor = HUD_Text_Node(hud, intro.group, Font_Assets::font_hud_small, title.floor, 0, 0);
        Place(intro.floor, floor_config.pos_anchored);
        Set_Colour(intro.floor, floor_config.color.r, floor_config.color.g, floor_config.color.b, 1.0f);
    }
    Set_Visible(intro.group, false);

    circles = std::make_unique<HUD_Control_Circles>(hud);
}

HUD_Display::~HUD_Display() {
    // The circles and the chain counter are reset before any group below is freed.
    circles.reset();
    chain.reset();
    HUD_Model& hud = model;
    Node_2D** groups[] = {&loot.group,          &health.background.group, &health.fill.group,
                          &spirit.background.group, &spirit.fill.group,   &boss.background.group,
                          &boss.fill.group,      &boss.name_group,         &rage.group,
                          &weapon_icon.group,    &power_up_icon.group,     &soldier_icon.group,
                          &intro.group};
    for (Node_2D** group : groups) HUD_Free_Node(hud, *group);
}

// Each widget reads the same model.state; the circles come last and are the only step that writes
// to rings.
void HUD_Display::Update(float dt, HUD_Ring_List& rings) {
    const HUD_State& s = model.state;
    Update_Loot(dt);
    chain->Update(dt, s.chain_locked != 0, s.rage_active != 0, s.chain_count, s.chain_time_left);
    Update_Rage(dt);
    Update_Health(dt);
    Update_Spirit();
    Update_Boss(dt);
    Update_Weapon(dt);
    Update_Power_Up();
    Update_Soldiers(dt);
    Update_Intro(dt);
    circles->Update(dt, rings);
}

void HUD_Display::Set_Pieces(HUD_Bar::Piece_Set& set, int32_t sprite, float x) {
    const HUD_Bar_Config& c = *HUD_Configuration(model).Get_HUD_Bar_Config(HUD_Bar_Config_Id(set.config));
    const Sprite_Frame* frame = HUD_Sprite_Frame(model, sprite);
    Place(set.group, c.pos_anchored);
    // With no frame the pieces hide, but the group has still been placed.
    if (!frame) {
        for (Node_2D* piece : set.pieces) Set_Visible(piece, false);
        return;
    }
    // The art's chopped span holds a slanted part at each end; a bar shorter
    // than its two slanted parts shrinks as a whole.
    const float a = std::max(0.0f, c.tilted_part_size);
    const float c0 = c.chop_u_range.x, c1 = c.chop_u_range.y;
    const float span = c1 - c0;
    const float start = c0 + a;
    const float inner = std::max(0.0f, span - 2.0f * a);
    // e is the length at which the two slanted parts alone fill the bar. Below e the middle is
    // gone and g shrinks the whole bar; above it f stretches the middle. Example: chop range 0.2
    // to 0.8 with a 0.1 gives span 0.6, start 0.3, inner 0.4 and e 1/3. x 1 cuts 0–0.3, 0.3–0.7
    // and 0.7–1; x 0.5 gives f 0.25, so the middle cut is 0.3–0.4; x 0.1 gives f 0 and g 0.3.
    const float e = span > 0.0f ? std::min(1.0f, 2.0f * a / span) : 1.0f;
    const float f = e >= 1.0f ? 0.0f : std::clamp((x - e) / (1.0f - e), 0.0f, 1.0f);
    const float g = e <= 0.0f ? 1.0f : std::clamp(x / e, 0.0f, 1.0f);
    // With the disable tweak on, a short bar keeps full scale and shows its whole slanted ends
    // with no middle.
    const float s = model.unit_scale * (hud__bar__disable_sprite_scaling ? 1.0f : g);
    const float cuts[3][2] = {{0.0f, start}, {start, start + f * inner}, {c1 - a, 1.0f}};
    // Pieces are laid left to right, each starting where the last one's scaled width ends, using
    // the width on the node after its cut.
    float at = 0.0f;
    for (int32_t k = 0; k < 3; ++k) {
        Node_2D* piece = set.pieces[k];
        if (!piece) continue;
        piece->texture = frame->texture;
        HUD_Cut_Frame(piece, *frame, cuts[k][0], cuts[k][1], 0.0f, 1.0f);
        piece->pivot_x = 0.0f;
        piece->pivot_y = frame->pivot_y;
        piece->x = at;
        piece->y = 0.0f;
        Set_Scale(piece, s);
        piece->visible = 1;
        at += piece->width * s;
    }
}

// The fill length is the background length times fill, so fill is a fraction of the bar. A
// fill_sprite below 0 uses the fill config's sprite; Update_Health passes the shielded sprite
// instead.
void HUD_Display::Set_Bar(HUD_Bar& bar, float size, float fill, float size_factor, int32_t fill_sprite) {
    // The debug tweak replaces both size and fill.
    if (hud__bar__enable_debug_size) {
        size = hud__bar__debug_bg_size;
        fill = hud__bar__debug_fill_amount;
    }
    const Tweak_DB& db = HUD_Configuration(model);
    const int32_t bg_sprite = int32_t(db.Get_HUD_Bar_Config(HUD_Bar_Config_Id(bar.background.config))->sprite_id);
    Set_Pieces(bar.background, bg_sprite, size * size_factor);
    const int32_t sprite =
        fill_sprite >= 0 ? fill_sprite : int32_t(db.Get_HUD_Bar_Config(HUD_Bar_Config_Id(bar.fill.config))->sprite_id);
    Set_Pieces(bar.fill, sprite, size * size_factor * fill);
}

void HUD_Display::Update_Health(float dt) {
    const HUD_State& s = model.state;
    const int32_t shield = s.power_up == int32_t(Power_Up_Config_Id::shield)
                               ? int32_t(Sprite_Assets::id_hud_health_bar_shielded_top)
                               : -1;
    Set_Bar(health, s.health_size, s.health_fill, hud__health_bar__max_size_fraction_of_full, shield);
    // A drop in fill since the last step restarts the flash, which eases brightness from 1 +
    // flash_amount back to 1 over flash_time; a rise does not restart it.
    if (health.previous_fill > s.health_fill) health.flash_timer = 0.0f;
    const float peak = 1.0f + hud__health_bar__flash_amount;
    const float b1 = HUD_Lerp(peak, 1.0f, HUD_Progress(health.flash_timer, hud__health_bar__flash_time));
    health.flash_timer += dt;
    float b2 = 1.0f;
    if (s.health < hud__health_bar__pulse_health_limit_absolute) {
        health.pulse_phase += hud__health_bar__pulse_health_speed * dt;
        // Wrapping the phase into [0, 2π) keeps it from growing without bound while health stays
        // low.
        health.pulse_phase -= std::floor(health.pulse_phase / TWO_PI) * TWO_PI;
        const float wave = std::clamp((std::sin(health.pulse_phase) + 1.0f) * 0.5f, 0.0f, 1.0f);
        b2 = HUD_Lerp(hud__health_bar__pulse_health_brightness_min, hud__health_bar__pulse_health_brightness_max, wave);
    } else {
        // Leaving low health resets the phase, so the next pulse starts at sin 0, halfway between
        // the min and max brightness.
        health.pulse_phase = 0.0f;
    }
    // Flash and pulse multiply and can go above 1.
    const float b = b1 * b2;
    Set_Colour(health.fill.group, b, b, b, 1.0f);
    health.previous_fill = s.health_fill;
}

void HUD_Display::Update_Spirit() {
    const HUD_State& s = model.state;
    Set_Bar(spirit, s.spirit_size, s.spirit_fill, 1.0f, -1);
    // With no spirit size both groups hide, although Set_Bar has already run on them.
    Set_Visible(spirit.background.group, s.spirit_size > 0.0f);
    Set_Visible(spirit.fill.group, s.spirit_size > 0.0f);
}

void HUD_Display::Update_Boss(float dt) {
    const HUD_State& s = model.state;
    float health_value = s.boss_health;
    // A negative override tweak means the override is off.
    if (hud__boss_bar__debug_override_health_normalized >= 0.0f)
        health_value = std::clamp(hud__boss_bar__debug_override_health_normalized, 0.0f, 1.0f);
    const bool shown = s.boss_bar_shown != 0;
    Set_Visible(boss.background.group, shown);
    Set_Visible(boss.fill.group, shown);
    Set_Visible(boss.name_text, shown);
    // While the bar is hidden, the flash timer and previous_health are left untouched.
    if (!shown) return;
    // Any living boss shows at least a sliver.
    const float t = hud__boss_bar__tiny_extra_bottom_adjust;
    // Example: t 0.05 and health 0.01 give fill 0.0595. Only health at or below 0 gives an empty
    // bar.
    const float fill = health_value <= 0.0f ? 0.0f : t + (1.0f - t) * std::clamp(health_value, 0.0f, 1.0f);
    Set_Bar(boss, 1.0f, fill, 1.0f, -1);
    if (boss.previous_health > health_value) boss.flash_timer = 0.0f;
    boss.previous_health = health_value;
    const float b = HUD_Lerp(1.0f + hud__boss_bar__flash_amount, 1.0f, HUD_Progress(boss.flash_timer, hud__boss_bar__flash_time));
    Set_Colour(boss.fill.group, b, b, b, 1.0f);
    boss.flash_timer += dt;

    // The name node is built once, on the first shown step, from boss_name at that time; later
    // changes to boss_name do not rebuild it. An empty or missing string for any id other than -1
    // is reported once.
    if (!boss.name_text) {
        const char* name = s.boss_name >= 0 ? L10n_Get_String(s.boss_name) : "";
        if ((!name || !name[0]) && s.boss_name != -1) Report_Once(reported_boss_name, "boss name", s.boss_name);
        boss.name_text = HUD_Text_Node(model, boss.name_group, Font_Assets::font_hud_small, name ? name : "", -1, 1);
    }
    const HUD_Simple_Text_Config& c =
        *HUD_Configuration(model).Get_HUD_Simple_Text_Config(HUD_Simple_Text_Config_Id::boss_name);
    Place(boss.name_text, c.pos_anchored);
    Set_Colour(boss.name_text, c.color.r, c.color.g, c.color.b, 1.0f);
}

void HUD_Display::Update_Loot(float dt) {
    const int32_t value = model.state.loot;
    const HUD_Resource_Counter_Config& c =
        *HUD_Configuration(model).Get_HUD_Resource_Counter_Config(HUD_Resource_Counter_Config_Id::hud_loot);
    // While last_value is negative, the shown count snaps straight to the value instead of
    // counting up to it.
    if (loot.last_value < 0) loot.shown.Retarget(float(value), 0.0f);
    loot.shown.Advance(dt);
    // Advance runs before Retarget, so a new target starts moving on the next step. With counting
    // off a change is instant; with it on, only a rise restarts the pop.
    if (value != loot.last_value) {
        float time = 0.0f;
        if (c.do_counting) {
            if (value > loot.last_value) loot.pop_timer = 0.0f;
            time = hud__loot__counting_time;
        }
        loot.shown.Retarget(float(value), time);
        loot.last_value = value;
    }
    HUD_Free_Node(model, loot.number);
    // The text node is rebuilt every step. ceil rounds the tweening count up, so 41.2 displays as
    // 42.
    String_Fixed<16> text("%d", int(std::ceil(loot.shown.Value())));
    loot.number = HUD_Text_Node(model, loot.group, Font_Assets::font_hud_bar_numbers, text.data, 1, 0);
    const float pop = HUD_Lerp(1.0f + hud__loot__scale_add, 1.0f, HUD_Progress(loot.pop_timer, hud__loot__scale_time));
    // The pop multiplies whatever scale the text node was created with.
    if (loot.number) Set_Scale(loot.number, loot.number->scale_x * pop);
    loot.pop_timer += dt;
    Place(loot.group, c.pos_anchored);
    Place(loot.number, c.counter_offset);
}

void HUD_Display::Update_Rage(float dt) {
    const HUD_State& s = model.state;
    float charge = s.rage_charge, left = s.rage_left;
    bool active = s.rage_active != 0;
    if (hud__main_icon__debug__rage_debug_enabled) {
        charge = hud__main_icon__debug__rage_charge;
        active = hud__main_icon__debug__rage_active;
        left = hud__main_icon__debug__rage_active_left;
    }
    const HUD_Main_Icon& m = *HUD_Configuration(model).Get_HUD_Main_Icon(HUD_Main_Icon_Id::basic);
    Place(rage.group, m.pos_anchored);
    Place(rage.background, m.pos_rage_offset);
    Place(rage.glow, m.pos_rage_offset);
    const bool ready = s.normal_level && (charge >= 1.0f || active);
    // Only changes of ready act. Becoming ready sets the scale and brightness tweens afresh from
    // the initial-pulse tweaks and restarts the glow cycle. Losing it fades brightness to 0 over
    // 0.5 s and leaves the scale as it is.
    if (ready != rage.shown) {
        if (ready) {
            rage.scale = {hud__main_icon__rage_initial_pulse_scale, 1.0f, hud__main_icon__rage_initial_pulse_time, 0.0f};
            rage.brightness = {hud__main_icon__rage_initial_pulse_brightness, 1.0f,
                               hud__main_icon__rage_initial_pulse_time, 0.0f};
            rage.glow_phase = 0.0f;
        } else {
            rage.brightness.Retarget(0.0f, 0.5f);
        }
        rage.shown = ready;
    }
    rage.brightness.Advance(dt);
    rage.scale.Advance(dt);
    const float phase = rage.glow_phase + hud__main_icon__rage_glow_speed * dt;
    // glow_phase wraps into [0, 1).
    rage.glow_phase = phase - std::floor(phase);
    // The glow rises to its peak, holds, and falls back once per cycle.
    const float q = std::clamp(rage.glow_phase, 0.0f, 1.0f);
    const float p1 = hud__main_icon__rage_glow_p1, p2 = hud__main_icon__rage_glow_p2;
    const float lo = hud__main_icon__rage_glow_min, hi = hud__main_icon__rage_glow_max;
    float glow;
    // Example with p1 0.25, p2 0.5, lo 0.2 and hi 1: q 0.125 gives 0.6, q 0.3 gives 1, and q 0.75
    // gives 0.6. The p1 > 0 and p2 < 1 checks keep the ramps from dividing by zero.
    if (q < p1)
        glow = p1 > 0.0f ? lo + (hi - lo) * q / p1 : hi;
    else if (q <= p2)
        glow = hi;
    else
        glow = p2 < 1.0f ? hi + (lo - hi) * (q - p2) / (1.0f - p2) : hi;
    const float v = glow * rage.brightness.Value();
    // With premultiplied-alpha blending, an alpha of 0 adds the rgb onto what lies below, so v
    // alone sets the glow's brightness.
    Set_Colour(rage.glow, v, v, v, 0.0f);
    Set_Scale(rage.glow, model.unit_scale * rage.scale.Value());

    // Active rage shows the time left and otherwise the charge, either one as a 0 to 1 share of
    // the lit sprite.
    const float lit = std::clamp(active ? left : charge, 0.0f, 1.0f);
    if (const Sprite_Frame* frame = HUD_Sprite_Frame(model, Sprite_Assets::id_hud_rage_lit); frame && rage.lit) {
        HUD_Cut_Frame(rage.lit, *frame, 0.0f, lit, 0.0f, 1.0f);
        // The cut sprite moves left by half the width cut away; at lit 0.25 and lit_width 80 it
        // sits 30 left of the offset.
        rage.lit->x = m.pos_rage_offset.x - rage.lit_width * 0.5f * (1.0f - lit);
        rage.lit->y = m.pos_rage_offset.y;
    }
}

void HUD_Display::Set_Timed_Icon(HUD_Timed_Icon& icon, int32_t sprite, glm::vec3 bar_colour, glm::vec3 text_colour,
                                 float fill, const char* text) {
    // Any debug fill other than 1 overrides the fill of every timed icon.
    if (hud__timed_icon__debug_fill_amount != 1.0f) fill = hud__timed_icon__debug_fill_amount;
    fill = std::clamp(fill, 0.0f, 1.0f);
    const HUD_Icon_Config& c = *HUD_Configuration(model).Get_HUD_Icon_Config(HUD_Icon_Config_Id(icon.config));
    if (const Sprite_Frame* frame = HUD_Sprite_Frame(model, Sprite_Assets::id_hud_icon_timed_bar); frame && icon.bar) {
        // The bar empties from the top; its bottom edge stays put.
        HUD_Cut_Frame(icon.bar, *frame, 0.0f, 1.0f, 1.0f - fill, 1.0f);
        // Example: fill 0.4 keeps v 0.6 to 1 and, with a bar_height of 50, moves the bar by 15.
        icon.bar->y = icon.bar_height * 0.5f * (1.0f - fill);
    }
    Set_Colour(icon.bar, bar_colour.r, bar_colour.g, bar_colour.b, 1.0f);
    Place(icon.group, c.offset_root);
    if (icon.icon) {
        const Sprite_Frame* frame = HUD_Sprite_Frame(model, sprite);
        if (frame) {
            // The icon takes the frame whole, with no cut; the texture is assigned only when it
            // differs.
            if (icon.icon->texture != frame->texture) icon.icon->texture = frame->texture;
            icon.icon->u0 = frame->u_min;
            icon.icon->v0 = frame->v_min;
            icon.icon->u1 = frame->u_max;
            icon.icon->v1 = frame->v_max;
            icon.icon->width = frame->width;
            icon.icon->height = frame->height;
            icon.icon->pivot_x = frame->pivot_x;
            icon.icon->pivot_y = frame->pivot_y;
        }
        // A sprite with no frame hides the icon and leaves its earlier uvs and size in place.
        icon.icon->visible = frame ? 1 : 0;
        Place(icon.icon, c.offset_icon);
    }
    // The text node is freed and rebuilt on every call.
    HUD_Free_Node(model, icon.text);
    icon.text = HUD_Text_Node(model, icon.group, Font_Assets::font_hud_small, text, 0, 0);
    Place(icon.text, c.offset_text);
    Set_Colour(icon.text, text_colour.r, text_colour.g, text_colour.b, 1.0f);
}

namespace {

// The timed icons' texts hold at most 7 characters; a longer one is cut and
// logged once per icon rather than once per step.
void Format_Icon_Text(String_Fixed<8>& out, bool& reported, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Format_Icon_Text(String_Fixed<8>& out, bool& reported, const char* format, ...) {
    char full[64];
    va_list args;
    va_start(args, format);
    vsnprintf(full, sizeof(full), format, args);
    va_end(args);
    const size_t length = std::strlen(full);
    // Text that fits, or any text once this flag is set, is copied here cut to 7 characters with
    // no report; for example "123/1000" becomes "123/100".
    if (length < sizeof(out.data) || reported) {
        const size_t kept = std::min(length, sizeof(out.data) - 1);
        std::memcpy(out.data, full, kept);
        out.data[kept] = 0;
        return;
    }
    // Only the first overlong text for each flag goes through out.Format.
    reported = true;
    out.Format("%s", full);
}

}  // namespace

void HUD_Display::Update_Weapon(float dt) {
    const HUD_State& s = model.state;
    HUD_Timed_Icon& icon = weapon_icon;
    // Only valid weapon ids show the icon; config stays null otherwise.
    const bool visible = Is_Valid_Hero_Secondary_Weapon_Config_Id(Hero_Secondary_Weapon_Config_Id(s.weapon));
    const Hero_Secondary_Weapon_Config* config =
        visible ? HUD_Configuration(model).Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id(s.weapon))
                : nullptr;
    // A weapon without bullets in its record shows an empty bar, never a NaN.
    const float count = config && config->bullet_count > 0 ? float(config->bullet_count) : 0.0f;
    auto fraction = [count](int32_t bullets) { return count > 0.0f ? float(bullets) / count : 0.0f; };
    // A weapon change restarts the ease-in and snaps the fill to the new weapon's share, so the
    // bar never animates from the old weapon's value.
    if (s.weapon != icon.weapon) {
        icon.ease_timer = 0.0f;
        icon.weapon = s.weapon;
        if (visible) {
            icon.fill.Retarget(fraction(s.bullets), 0.0f);
            icon.last_bullets = s.bullets;
        }
    }
    if (visible) {
        if (s.bullets != icon.last_bullets)
            icon.fill.Retarget(fraction(s.bullets), hud__timed_icon__weapon__bullet_bar_lerp_time_per_step);
        icon.fill.Advance(dt);
        String_Fixed<8> text;
        Format_Icon_Text(text, icon.reported_bad_id, "%d/%d", int(s.bullets), config ? int(config->bullet_count) : 0);
        Set_Timed_Icon(icon, int32_t(config->hud_sprite), config->hud_bar_color, config->hud_font_color,
                       icon.fill.Value(), text.data);
        icon.ease_timer += dt;
        Set_Scale(icon.group, HUD_Ease_In(icon.ease_timer));
    }
    // last_bullets is updated even while the icon is hidden, so the first visible step compares
    // against the latest count.
    icon.last_bullets = s.bullets;
    Set_Visible(icon.group, visible);
}

void HUD_Display::Update_Power_Up() {
    const HUD_State& s = model.state;
    HUD_Timed_Icon& icon = power_up_icon;
    int32_t power_up = s.power_up;
    float time = s.power_up_time;
    if (hud__timed_icon__debug_force_show) {
        power_up = int32_t(Power_Up_Config_Id::ball_of_death);
        time = 2.4f;
    }
    // A negative power-up means none and hides the icon without a report; other ids missing from
    // the table are reported once and also hide it.
    if (power_up < 0) {
        Set_Visible(icon.group, false);
        return;
    }
    if (!Is_Valid_Power_Up_Config_Id(Power_Up_Config_Id(power_up))) {
        Report_Once(reported_power_up, "power-up", power_up);
        Set_Visible(icon.group, false);
        return;
    }
    const Power_Up_Config& p = *HUD_Configuration(model).Get_Power_Up_Config(Power_Up_Config_Id(power_up));
    // Example: lifetime 10 and 2.5 elapsed give remaining 7.5, the text "7.5s" and fill 0.75.
    const float remaining = std::max(0.0f, p.lifetime - time);
    // A power-up without a lifetime shows a full bar.
    const float fill = p.lifetime > 0.0f ? std::clamp(1.0f - time / p.lifetime, 0.0f, 1.0f) : 1.0f;
    String_Fixed<8> text;
    Format_Icon_Text(text, icon.reported_bad_id, "%.1fs", double(remaining));
    Set_Timed_Icon(icon, int32_t(p.hud_sprite), p.hud_bar_color, p.status_font_color, fill, text.data);
    // Visibility follows the blink helper for the remaining time. The scale eases in by the
    // power-up's own elapsed time, so this icon has no ease timer of its own.
    Set_Visible(icon.group, Power_Up_Light_Blink_Visible(remaining));
    Set_Scale(icon.group, HUD_Ease_In(time));
}

void HUD_Display::Update_Soldiers(float dt) {
    const HUD_State& s = model.state;
    HUD_Timed_Icon& icon = soldier_icon;
    // With no slots the icon hides, which also keeps the division below from dividing by zero.
    if (s.minion_slots < 1) {
        Set_Visible(icon.group, false);
        return;
    }
    // Example: 2 minions in 4 slots give fill 0.5 and the text "2/4".
    const float fill = std::clamp(float(s.minions) / float(s.minion_slots), 0.0f, 1.0f);
    String_Fixed<8> text;
    Format_Icon_Text(text, icon.reported_bad_id, "%d/%d", int(s.minions), int(s.minion_slots));
    const glm::vec3 colour(hud__soldier_icon__color);
    Set_Timed_Icon(icon, Sprite_Assets::id_hud_icon_soldier, colour, colour, fill, text.data);
    Set_Visible(icon.group, true);
    // ease_timer is not reset in this file, and it does not advance while the icon is hidden.
    icon.ease_timer += dt;
    Set_Scale(icon.group, HUD_Ease_In(icon.ease_timer));
}

void HUD_Display::Update_Intro(float dt) {
    const float total = hud__level_intro_text__show_time_total;
    // Once the timer passes total plus one second, the intro stops updating and keeps its last
    // alpha. The negated test also stops it on a NaN timer.
    if (!(intro.timer <= total + 1.0f)) return;
    intro.timer += dt;
    const float ft = hud__level_intro_text__fade_time;
    const float t = intro.timer;
    float alpha;
    // Example with total 3 and fade 0.5: alpha is 0.5 at 0.25 s, 1 from 0.5 s to 2.5 s, 0.5 at
    // 2.75 s and 0 from 3 s.
    if (t < ft)
        alpha = std::clamp(t / ft, 0.0f, 1.0f);
    else if (ft > 0.0f)
        alpha = 1.0f - std::clamp((t - (total - ft)) / ft, 0.0f, 1.0f);
    else
        alpha = t < total ? 1.0f : 0.0f;  // no fade: shown for the whole time, then gone
    Set_Visible(intro.group, alpha > 0.0f);
    // The rgb and alpha are all scaled by the same alpha.
    Set_Colour(intro.group, alpha, alpha, alpha, alpha);
}
