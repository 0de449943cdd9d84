/*
 * Lays out and animates the touch-control rings and their icons. The constructor makes one group
 * under the tree root and one icon per circle from that circle's config. Each Update works out
 * from model.state which of the six circles should show, steps each circle's fade state machine,
 * pushes a ring into the frame's ring list, and places and tints the circle's icon. Circles 1 and
 * 2 switch their icon to the held weapon's sprite through Follow_Weapon, which calls Set_Icon, so
 * an icon node is rebuilt only when its sprite changes.
 */
#include "game/ui/hud_control_circles.h"

#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/node_tree_2d.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_model.h"
#include "game/ui/hud_pieces.h"
#include "game/ui/touch_controls.h"

#include <algorithm>

namespace {

// Row i maps to the layout's controls in this order, matching the circle order noted in the
// header; row must be 0 to 5.
const Touch_Control_Config& Control_Of(const Touch_Control_Layout_Config& layout, int32_t row) {
    const Touch_Control_Config* controls[HUD_CONTROL_CIRCLE_COUNT] = {
        &layout.stick_move,          &layout.button_action_quick, &layout.button_action_weapon,
        &layout.button_action_minion, &layout.button_action_boost, &layout.button_action_rage,
    };
    return *controls[row];
}

}  // namespace

void HUD_Control_Ring_Radii(float radius, float a, float radii[4]) {
    // A thickness tweak that is negative or wider than the ring itself would
    // turn the ring inside out: the edges stay ordered and never go below 0.
    const float t = std::max(0.0f, hud__controls__alpha_thickness);
    const float thickness = std::max(0.0f, hud__controls__default_thickness);
    // r grows from a tenth of radius at a 0 to the full radius at a 1. h, the half-thickness,
    // blends from t when faded out to half the default thickness when fully shown.
    const float r = std::max(0.0f, radius * (0.1f + 0.9f * a));
    const float h = std::max(0.0f, ((thickness - 2.0f * t) * a + 2.0f * t) * 0.5f);
    const float edge = std::min(t, h);
    // Example with radius 100, a 1, default thickness 10 and alpha thickness 2: r 100, h 5, edge
    // 2, so the radii are 95, 97, 103, 105. At a 0 they become r 10, h 2, edge 2, giving 8, 10,
    // 10, 12.
    radii[0] = std::max(0.0f, r - h);
    radii[1] = std::max(radii[0], r - h + edge);
    radii[3] = std::max(radii[1], r + h);
    radii[2] = std::clamp(r + h - edge, radii[1], radii[3]);
}

HUD_Control_Circles::HUD_Control_Circles(HUD_Model& model_) : model(model_) {
    group = HUD_Group_Node(model, model.tree.Get_Root());
    for (int32_t i = 0; i < HUD_CONTROL_CIRCLE_COUNT; ++i) {
        HUD_Control_Circle& circle = circles[i];
        circle.row = i;
        Set_Icon(circle, int32_t(HUD_Configuration(model).Get_HUD_Control_Circle_Config(HUD_Control_Circle_Config_Id(i))->icon_sprite));
        // Icons start hidden; Update shows each one only while its circle's fade amount is above
        // 0.
        if (circle.icon) circle.icon->visible = 0;
    }
}

HUD_Control_Circles::~HUD_Control_Circles() { HUD_Free_Node(model, group); }

void HUD_Control_Circles::Set_Icon(HUD_Control_Circle& circle, int32_t sprite) {
    // Follow_Weapon calls this every update, and returning on an unchanged sprite keeps the icon
    // node from being freed and rebuilt each frame. A negative sprite only frees the old icon.
    if (sprite == circle.icon_sprite) return;
    circle.icon_sprite = sprite;
    HUD_Free_Node(model, circle.icon);
    if (sprite >= 0) circle.icon = HUD_Sprite_Node(model, group, sprite);
}

void HUD_Control_Circles::Follow_Weapon(HUD_Control_Circle& circle, int32_t weapon) {
    // Only the nine weapons have an icon; anything else shows none.
    if (Is_Valid_Hero_Secondary_Weapon_Config_Id(Hero_Secondary_Weapon_Config_Id(weapon))) {
        Set_Icon(circle, int32_t(HUD_Configuration(model)
                                     .Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id(weapon))
                                     ->hud_sprite));
    } else {
        HUD_Free_Node(model, circle.icon);
        // Without resetting icon_sprite, a later return to the same weapon would hit Set_Icon's
        // unchanged-sprite check and leave the freed icon unbuilt.
        circle.icon_sprite = -1;
    }
}

void HUD_Control_Circles::Update(float dt, HUD_Ring_List& rings) {
    // With touch controls off nothing here runs, so circle states, timers and icons keep what they
    // had.
    if (!debug__touch_controls_enabled) return;
    const HUD_State& s = model.state;
    const Tweak_DB& db = HUD_Configuration(model);
    const bool has_weapon = s.weapon != -1;
    const bool shown = s.touch_hud_shown && s.mode != 4 && s.mode != 5;
    const bool weapon_mode = s.mode == 3;
    const int32_t minion_cost = db.Get_Master_Game_Config(Master_Game_Config_Id(0))->spirit_cost_minion;

    circles[0].visible = shown;
    // In weapon mode circle 1 stands for the held weapon and shows only while one is held, and
    // circles 2, 3 and 4 hide. Circle 2 follows the weapon icon in every mode.
    circles[1].visible = weapon_mode ? shown && has_weapon : shown;
    if (weapon_mode) Follow_Weapon(circles[1], s.weapon);
    circles[4].visible = shown && !weapon_mode && s.boost_charge >= 1.0f;
    circles[2].visible = shown && !weapon_mode && has_weapon;
    Follow_Weapon(circles[2], s.weapon);
    // The minion button needs a free slot and at least the master config's minion spirit cost.
    circles[3].visible = shown && !weapon_mode && s.minions < s.minion_slots && s.spirit >= float(minion_cost);
    circles[5].visible = shown && s.normal_level && s.rage_charge >= 1.0f;

    const float time = hud__controls__enable_anim_time;
    for (HUD_Control_Circle& circle : circles) {
        const Touch_Control_Config& control = Control_Of(s.touch_layout, circle.row);
        // A control with this x mode is skipped entirely: its circle neither changes state nor
        // draws.
        if (control.x_coord_mode == Touch_Control_X_Coord_Mode::xmode_COUNT) continue;
        float a = 0.0f;
        // Fades always run to their end. A circle that loses visibility while fading in reaches
        // SHOWN first and only then fades out, and one fading out reaches HIDDEN before it can
        // fade in again. The timer is reset on each change and dt is added after the switch.
        switch (circle.state) {
        case CIRCLE_FADING_IN:
            a = HUD_Progress(circle.timer, time);
            if (a >= 1.0f) {
                circle.state = CIRCLE_SHOWN;
                circle.timer = 0.0f;
            }
            break;
        case CIRCLE_SHOWN:
            a = 1.0f;
            if (!circle.visible) {
                circle.state = CIRCLE_FADING_OUT;
                circle.timer = 0.0f;
            }
            break;
        case CIRCLE_FADING_OUT: {
            const float p = HUD_Progress(circle.timer, time);
            a = 1.0f - p;
            if (p >= 1.0f) {
                circle.state = CIRCLE_HIDDEN;
                circle.timer = 0.0f;
            }
            break;
        }
        default:
            a = 0.0f;
            if (circle.visible) {
                circle.state = CIRCLE_FADING_IN;
                circle.timer = 0.0f;
            }
            break;
        }
        circle.timer += dt;
        circle.amount = a;
        glm::vec2 at;
        Touch_Control_Position(control, model.aspect, &at);
        const HUD_Control_Circle_Config& config =
            *db.Get_HUD_Control_Circle_Config(HUD_Control_Circle_Config_Id(circle.row));
        // The colour stays zero while a is at or below 0.1 and reaches the full config colour at a
        // 1; a 0.55 gives m 0.5. The alpha is scaled along with the rgb.
        const float m = std::clamp((a - 0.1f) / 0.9f, 0.0f, 1.0f);
        const glm::vec4 colour = config.color * m;
        if (a > 0.0f) {
            Splat_Circle_Instance ring{};
            ring.x = at.x;
            ring.y = at.y;
            HUD_Control_Ring_Radii(config.draw_radius, a, ring.radii);
            ring.colour = colour;
            rings.Push(ring);
        }
        if (circle.icon) {
            circle.icon->visible = a > 0.0f ? 1 : 0;
            circle.icon->x = at.x;
            circle.icon->y = at.y;
            // The icon grows from 0.2 to 1 times unit_scale as the circle fades in, and takes the
            // ring's colour.
            circle.icon->scale_x = circle.icon->scale_y = model.unit_scale * (0.2f + 0.8f * a);
            circle.icon->r = colour.r;
            circle.icon->g = colour.g;
            circle.icon->b = colour.b;
            circle.icon->a = colour.a;
        }
    }
}
