#pragma once
// The first half of the HUD: once per step the floating-text processor copies
// every value the HUD shows out of the simulation into one compact record, the
// HUD_State, inside the HUD_Model, which also holds the node tree the HUD is
// built in, its three screen anchors and its units. The HUD render task reads
// only the model, never the simulation.
//
// HUD units: x from -aspect (left edge) to aspect, y from -1 (top edge) to 1
// (bottom edge); one pixel of HUD art is 1/576 of a unit.
#include "engine/scene2d/node_tree_2d.h"
#include "game/schema/config_types_menus.h"
#include "game/sim/camera_view.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Font_Set;
class Game_Simulation;
class Sprite_Database;
struct Tweak_DB;

enum HUD_Anchor : int32_t {
    HUD_ANCHOR_TOP_LEFT = 0,
    HUD_ANCHOR_TOP_RIGHT = 1,
    HUD_ANCHOR_BOTTOM_CENTRE = 2,
    HUD_ANCHOR_COUNT = 3,
};

constexpr float HUD_UNIT_SCALE = 1.0f / 576.0f;

// Everything the HUD shows of one step. Defaults as at creation.
struct HUD_State {
    int32_t mode = 6;
    uint8_t valid = 1;
    Camera_View camera_view{};
    Touch_Control_Layout_Config touch_layout;  // every control unplaced: no touch HUD
    uint8_t touch_hud_shown = 1;
    int32_t loot = 0;
    uint8_t chain_locked = 0;
    int32_t chain_count = 0;
    float chain_time_left = 0.0f;
    float health_size = 0.0f;  // maximum health / the absolute maximum
    float health_fill = 0.0f;  // current / maximum
    float health = 0.0f;
    float boost_charge = 0.0f;
    float spirit_size = 0.0f;  // maximum spirit / the shop's maximum
    float spirit_fill = 0.0f;
    float spirit = 0.0f;
    int32_t power_up = -1;  // Power_Up_Config_Id
    float power_up_time = 0.0f;
    int32_t weapon = -1;  // Hero_Secondary_Weapon_Config_Id
    int32_t bullets = 0;
    int32_t minions = 0;
    int32_t minion_slots = 0;
    uint8_t normal_level = 0;
    uint8_t rage_active = 0;
    float rage_charge = 0.0f;
    float rage_left = 0.0f;
    uint8_t boss_bar_shown = 0;
    int32_t boss_name = -1;  // L10n::Id
    float boss_health = 0.0f;
};

// The default touch layout: preset name 1, every control unplaced (mode
// xmode_COUNT) at (0, 0) with both radii -1.
Touch_Control_Layout_Config Default_HUD_Touch_Layout();

struct HUD_Model {
    // Builds the tree with the three anchors for a display of `display_size` pixels.
    explicit HUD_Model(glm::vec2 display_size);
    HUD_Model(const HUD_Model&) = delete;
    HUD_Model& operator=(const HUD_Model&) = delete;

    // The anchors never move, even when the display changes size during play.
    glm::vec2 Anchor_Position(HUD_Anchor anchor) const { return anchor_positions[anchor]; }

    Node_Tree_2D tree;
    Node_2D* anchors[HUD_ANCHOR_COUNT] = {};
    glm::vec2 anchor_positions[HUD_ANCHOR_COUNT] = {};
    glm::vec2 display_size{0.0f};
    float aspect = 1.0f;
    float unit_scale = HUD_UNIT_SCALE;
    bool disabled = false;  // once set, for the rest of the simulation
    HUD_State state;
    // What the HUD draws with; taken from the simulation before each use.
    const Tweak_DB* configuration = nullptr;
    const Sprite_Database* sprites = nullptr;
    const Font_Set* fonts = nullptr;
};

class Floating_Text_Processor final : public Game_Processor {
public:
    Floating_Text_Processor(Game_Simulation* owner, glm::vec2 display_size);
    // The step's gathering: the HUD_State of this step, or the HUD disabled for
    // good when the mode is 0.
    void Process(Game_Task* task) override;
    // Takes effect at the next Process; any task may call it.
    void Set_HUD_Mode(int32_t mode);
    HUD_Model& Get_HUD_Model() { return *model; }

private:
    void Gather_Hero();
    void Gather_Statistics();

    std::unique_ptr<HUD_Model> model;
    float max_spirit_from_shop = 0.0f;
};

// The processor of the simulation's floating-text slot: the display size from
// the simulation's host, the shop's spirit maximum taken once.
std::unique_ptr<Game_Processor> Create_Floating_Text_Processor(Game_Simulation& simulation);
// The HUD model of the simulation's floating-text processor; null when the slot
// holds something else.
HUD_Model* Get_HUD_Model(Game_Simulation& simulation);

enum { FLOATING_TEXT_LENGTH = 31 };

// Appends a text at a world position (z raised by
// hud__floating_text__default_z_spawn_offset) to the frame output being
// written; nothing when 8 are already there. The text is copied as it is,
// never read as a format, cut to 31 bytes (logged). Safe from any task.
// Returns the index the entry got, or the count when the list was full.
int32_t Add_Floating_Text(Game_Simulation& simulation, glm::vec3 position, glm::vec3 colour, const char* text);
int32_t Add_Floating_Text_L10n(Game_Simulation& simulation, glm::vec3 position, glm::vec3 colour, int32_t text_id);
