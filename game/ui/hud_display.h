#pragma once
// The HUD's elements, each a handful of nodes in the HUD model's tree, updated
// every step from the HUD_State: the loot counter, the chain counter, the rage
// icon, the health, spirit and boss bars, the three timed icons (weapon,
// power-up, soldiers), the level intro text and the touch-control circles.
// HUD_Display owns them all and updates them in that order; the render task
// owns the display. Nothing here reads the simulation.
#include "engine/core/fixed_array.h"
#include "game/schema/config_ids.h"
#include "game/ui/hud_control_circles.h"
#include "game/ui/hud_pieces.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class HUD_Chain_Counter;
class Random_Generator;
struct HUD_Model;
struct HUD_State;
struct Node_2D;
struct Quad_Batch;

// A bar made of three pieces cut from one sprite (slanted left end, middle,
// slanted right end), for the background and for the fill.
struct HUD_Bar {
    struct Piece_Set {
        Node_2D* group = nullptr;
        Node_2D* pieces[3] = {};
        int32_t config = 0;  // HUD_Bar_Config_Id
    };
    Piece_Set background;
    Piece_Set fill;
    // Health: the fill before this step, the loss flash and the low-health pulse.
    float previous_fill = 1.0f;
    float flash_timer = 999.0f;
    float pulse_phase = 0.0f;
    // Boss: the health before this step and the boss's name.
    float previous_health = 1.0f;
    Node_2D* name_group = nullptr;
    Node_2D* name_text = nullptr;
};

struct HUD_Loot_Counter {
    Node_2D* group = nullptr;
    Node_2D* background = nullptr;
    Node_2D* number = nullptr;
    HUD_Tween shown{-1.0f, -1.0f, 0.0f, 0.0f};
    int32_t last_value = -1;
    float pop_timer = 999.0f;
};

struct HUD_Rage_Icon {
    Node_2D* group = nullptr;
    Node_2D* icon_background = nullptr;
    Node_2D* background = nullptr;
    Node_2D* lit = nullptr;
    Node_2D* glow = nullptr;
    float lit_width = 0.0f;
    float lit_height = 0.0f;
    HUD_Tween brightness;
    HUD_Tween scale{1.0f, 1.0f, 0.0f, 0.0f};
    bool shown = false;
    float glow_phase = 0.0f;
};

struct HUD_Timed_Icon {
    int32_t config = 0;  // HUD_Icon_Config_Id
    Node_2D* group = nullptr;
    Node_2D* bar = nullptr;
    Node_2D* interior = nullptr;
    Node_2D* icon = nullptr;
    Node_2D* text = nullptr;
    float bar_width = 0.0f;
    float bar_height = 0.0f;
    int32_t weapon = -1;
    float ease_timer = 0.0f;
    int32_t last_bullets = 0;
    HUD_Tween fill;
    bool reported_bad_id = false;
};

struct HUD_Level_Intro_Text {
    Node_2D* group = nullptr;
    Node_2D* background = nullptr;
    Node_2D* name = nullptr;
    Node_2D* floor = nullptr;
    float timer = 0.0f;
};

// The level's title for the intro text: its name and floor ("3/5"), or empty.
struct HUD_Level_Title {
    int32_t name = -1;  // L10n::Id
    char floor[8] = {};
};

class HUD_Display {
public:
    HUD_Display(HUD_Model& model, Random_Generator* random, const HUD_Level_Title& title);
    ~HUD_Display();
    HUD_Display(const HUD_Display&) = delete;
    HUD_Display& operator=(const HUD_Display&) = delete;

    // One step of every element, in the HUD's order; the rings go to `rings`.
    void Update(float dt, HUD_Ring_List& rings);

    HUD_Model& model;
    HUD_Loot_Counter loot;
    std::unique_ptr<HUD_Chain_Counter> chain;
    HUD_Bar health;
    HUD_Bar spirit;
    HUD_Bar boss;
    HUD_Rage_Icon rage;
    HUD_Timed_Icon weapon_icon;
    HUD_Timed_Icon power_up_icon;
    HUD_Timed_Icon soldier_icon;
    HUD_Level_Intro_Text intro;
    std::unique_ptr<HUD_Control_Circles> circles;

private:
    void Update_Loot(float dt);
    void Update_Rage(float dt);
    void Update_Health(float dt);
    void Update_Spirit();
    void Update_Boss(float dt);
    void Update_Weapon(float dt);
    void Update_Power_Up();
    void Update_Soldiers(float dt);
    void Update_Intro(float dt);
    void Set_Bar(HUD_Bar& bar, float size, float fill, float size_factor, int32_t fill_sprite);
    void Set_Pieces(HUD_Bar::Piece_Set& set, int32_t sprite, float x);
    void Set_Timed_Icon(HUD_Timed_Icon& icon, int32_t sprite, glm::vec3 bar_colour, glm::vec3 text_colour, float fill,
                        const char* text);
};

