#pragma once
// The on-screen touch controls as the HUD shows them: a ring with an icon for
// the movement stick and each action button, where the player's touch layout
// puts them, fading in while the action is available and out when it is not.
// Runs only while touch controls are switched on (debug__touch_controls_enabled).
#include "engine/core/fixed_array.h"
#include "game/sim/frame_output.h"

#include <glm/vec2.hpp>

#include <cstdint>

struct HUD_Model;
struct Node_2D;

// The frame output's list of soft rings the HUD writes.
using HUD_Ring_List = Fixed_Array<Splat_Circle_Instance, FRAME_OUTPUT_CIRCLE_MESH_CAPACITY>;

enum HUD_Circle_State : int32_t {
    CIRCLE_FADING_IN = 0,
    CIRCLE_SHOWN = 1,
    CIRCLE_FADING_OUT = 2,
    CIRCLE_HIDDEN = 3,
};

enum { HUD_CONTROL_CIRCLE_COUNT = 6 };

struct HUD_Control_Circle {
    int32_t state = CIRCLE_HIDDEN;
    float timer = 0.0f;
    int32_t row = 0;  // circle 0 stick, 1 quick, 2 weapon, 3 minion, 4 boost, 5 rage
    Node_2D* icon = nullptr;
    int32_t icon_sprite = -1;
    bool visible = false;
    float amount = 0.0f;  // the fade of the last update, 0 to 1
};

// The radii r0 <= r1 <= r2 <= r3 of a control's ring of draw radius `radius` at
// fade amount `a`: kept in order and at or above 0 whatever the thickness tweaks.
void HUD_Control_Ring_Radii(float radius, float a, float radii[4]);

class HUD_Control_Circles {
public:
    explicit HUD_Control_Circles(HUD_Model& model);
    ~HUD_Control_Circles();
    HUD_Control_Circles(const HUD_Control_Circles&) = delete;
    HUD_Control_Circles& operator=(const HUD_Control_Circles&) = delete;

    void Update(float dt, HUD_Ring_List& rings);

    Node_2D* group = nullptr;
    HUD_Control_Circle circles[HUD_CONTROL_CIRCLE_COUNT];

private:
    void Set_Icon(HUD_Control_Circle& circle, int32_t sprite);
    void Follow_Weapon(HUD_Control_Circle& circle, int32_t weapon);

    HUD_Model& model;
};
