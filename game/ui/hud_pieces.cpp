/*
 * Builds nodes in the HUD model's tree and provides the tween, ease and progress helpers the
 * elements animate with. Sprite and text nodes take the model's unit scale, and sprite nodes also
 * use premultiplied-alpha blending. A missing sprite gives a hidden node rather than a null, and
 * is reported once per id through an atomic bitset. HUD_Cut_Frame trims a node to part of its
 * frame and resizes it to match.
 */
#include "game/ui/hud_pieces.h"

#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/text_font.h"
#include "engine/text/text_layout.h"
#include "game/schema/tweak_db.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_model.h"

#include <algorithm>
#include <atomic>

namespace {

// One line per sprite id the HUD asked for and did not find.
std::atomic<uint32_t> missing_sprite_bits[(SPRITE_FRAME_CAPACITY + 31) / 32];

// Each id owns one bit: sprite 37 is bit 5 of word 1. fetch_or returns the old word, so only the
// first caller for an id logs. Out-of-range ids share one flag and log once in total.
void Report_Missing_Sprite(int32_t sprite) {
    if (sprite < 0 || sprite >= SPRITE_FRAME_CAPACITY) {
        static std::atomic<bool> reported{false};
        if (!reported.exchange(true)) Log_Message("HUD: sprite id %d is not a sprite; its node stays hidden", int(sprite));
        return;
    }
    const uint32_t bit = 1u << (sprite & 31);
    if (missing_sprite_bits[sprite >> 5].fetch_or(bit) & bit) return;
    Log_Message("HUD: sprite %d has no frame; its node stays hidden", int(sprite));
}

}  // namespace

// The fallback is a default-constructed static, so callers always get a reference to read defaults
// from.
const Tweak_DB& HUD_Configuration(const HUD_Model& hud) {
    static const Tweak_DB empty;
    return hud.configuration ? *hud.configuration : empty;
}

// A zero, negative or NaN duration means finished. From 0 to 10 over 2 s with 0.5 s elapsed gives
// 2.5, and the ratio is capped at 1.
float HUD_Tween::Value() const {
    if (!(duration > 0.0f)) return to;
    return from + (to - from) * std::min(elapsed / duration, 1.0f);
}

// Starting from Value() rather than `to` keeps an interrupted tween from jumping.
void HUD_Tween::Retarget(float target, float time) {
    from = Value();
    to = target;
    duration = time;
    elapsed = 0.0f;
}

// Once elapsed passes duration, duration drops to 0, so Value returns `to` exactly and later calls
// do nothing.
void HUD_Tween::Advance(float dt) {
    if (!(duration > 0.0f)) return;
    elapsed += dt;
    if (elapsed > duration) duration = 0.0f;
}

// A cubic in x = t / time that is 0 at x 0 and exactly 1 at x 1 for any factor k, so the value
// does not jump when t passes time; with k 0, x 0.5 gives 0.5. A time not above zero, or NaN,
// returns 1.
float HUD_Ease_In(float t) {
    const float time = hud__timed_icon__ease_in_time;
    if (!(time > 0.0f) || t > time) return 1.0f;
    const float x = t / time;
    const float k = hud__timed_icon__ease_in_factor;
    return (-k * 0.5f - 1.0f) * x * x * x + (k + 1.5f) * x * x + (0.5f - k * 0.5f) * x;
}

// A NaN duration also counts as over; the ratio is clamped, so a negative timer gives 0.
float HUD_Progress(float timer, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return std::clamp(timer / duration, 0.0f, 1.0f);
}

const Sprite_Frame* HUD_Sprite_Frame(const HUD_Model& hud, int32_t sprite) {
    return hud.sprites ? hud.sprites->Get_Frame(sprite) : nullptr;
}

Node_2D* HUD_Group_Node(HUD_Model& hud, Node_2D* parent) {
    Node_2D* node = hud.tree.Alloc_Node(nullptr, false);
    if (node && parent) hud.tree.Attach(parent, node);
    return node;
}

// A missing sprite is reported only when a database exists; the node is still allocated, so
// callers get a valid but hidden node.
Node_2D* HUD_Sprite_Node(HUD_Model& hud, Node_2D* parent, int32_t sprite) {
    const Sprite_Frame* frame = HUD_Sprite_Frame(hud, sprite);
    if (!frame && hud.sprites) Report_Missing_Sprite(sprite);
    Node_2D* node = hud.tree.Alloc_Node(frame, false);
    if (!node) return nullptr;
    if (parent) hud.tree.Attach(parent, node);
    node->scale_x = node->scale_y = hud.unit_scale;
    node->blend_mode = bm_alpha_premult;
    if (!frame) node->visible = 0;
    return node;
}

Node_2D* HUD_Text_Node(HUD_Model& hud, Node_2D* parent, int32_t font, const char* text, int32_t horizontal,
                       int32_t vertical) {
    // An out-of-range slot or no font set gives an empty group node, scaled the same way; a font
    // scale not above zero counts as 1.
    const Text_Font* face = hud.fonts && font >= 0 && font < FONT_SLOT_COUNT ? hud.fonts->active[font] : nullptr;
    Node_2D* node = face ? Text_Layout(hud.tree, *face, text, horizontal, vertical, bm_alpha_premult, 0.0f, nullptr)
                         : hud.tree.Alloc_Node(nullptr, false);
    if (!node) return nullptr;
    if (parent) hud.tree.Attach(parent, node);
    const float font_scale = face && hud.fonts->scales[font] > 0.0f ? hud.fonts->scales[font] : 1.0f;
    node->scale_x = node->scale_y = hud.unit_scale * font_scale;
    return node;
}

void HUD_Free_Node(HUD_Model& hud, Node_2D*& node) {
    // The pointer is cleared even when it was already null, so calling this twice is harmless.
    if (node) hud.tree.Free_Node(node, true);
    node = nullptr;
}

// Fractions map into the frame's UV rectangle: a frame with u from 0.25 to 0.75 and width 64, cut
// from 0 to 0.5, gets u 0.25 to 0.5 and width 32. Reversed fractions give a zero-size node rather
// than flipped UVs.
void HUD_Cut_Frame(Node_2D* node, const Sprite_Frame& frame, float u0, float u1, float v0, float v1) {
    if (!node) return;
    const float du = frame.u_max - frame.u_min, dv = frame.v_max - frame.v_min;
    node->u0 = frame.u_min + u0 * du;
    node->u1 = std::max(node->u0, frame.u_min + u1 * du);
    node->v0 = frame.v_min + v0 * dv;
    node->v1 = std::max(node->v0, frame.v_min + v1 * dv);
    node->width = std::max(0.0f, u1 - u0) * frame.width;
    node->height = std::max(0.0f, v1 - v0) * frame.height;
}
