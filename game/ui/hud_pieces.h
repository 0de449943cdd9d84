#pragma once
// What every HUD element is made of: tweened values, the ease-in of the timed
// icons, and sprite, text and group nodes in the HUD model's tree, each at the
// HUD's unit scale.
#include <cstdint>

struct HUD_Model;
struct Tweak_DB;
struct Node_2D;
struct Sprite_Frame;

// A value moving from `from` to `to` over `duration` seconds.
struct HUD_Tween {
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;

    float Value() const;
    // From the current value to `target` over `time`.
    void Retarget(float target, float time);
    void Advance(float dt);
};

// The timed icons' pop-in over hud__timed_icon__ease_in_time: overshoots and
// settles at 1. Never a NaN, whatever the tweaks.
float HUD_Ease_In(float t);

// The model's configuration database; a model without one reads every record's
// defaults.
const Tweak_DB& HUD_Configuration(const HUD_Model& hud);

inline float HUD_Lerp(float a, float b, float t) { return a + (b - a) * t; }

// 0 to 1 over `duration`; a duration of 0 or less is already over.
float HUD_Progress(float timer, float duration);

// A node without a picture under `parent` (a group).
Node_2D* HUD_Group_Node(HUD_Model& hud, Node_2D* parent);
// A sprite node of `sprite` (Sprite_Assets::Sprite_Id) as `parent`'s last child.
// A sprite the database lacks gives a hidden node (logged once per sprite).
Node_2D* HUD_Sprite_Node(HUD_Model& hud, Node_2D* parent, int32_t sprite);
// A text block of `font` (Font_Assets::Font_Id) aligned by (horizontal,
// vertical) in {-1, 0, 1} on its origin. Null when the tree is full.
Node_2D* HUD_Text_Node(HUD_Model& hud, Node_2D* parent, int32_t font, const char* text, int32_t horizontal,
                       int32_t vertical);
// Frees the node with its subtree and clears the pointer.
void HUD_Free_Node(HUD_Model& hud, Node_2D*& node);
// The frame of a sprite, or null (a bad id, no database).
const Sprite_Frame* HUD_Sprite_Frame(const HUD_Model& hud, int32_t sprite);
// Gives the node the part of `frame` from u0 to u1 and v0 to v1 (fractions),
// sized to match.
void HUD_Cut_Frame(Node_2D* node, const Sprite_Frame& frame, float u0, float u1, float v0, float v1);
