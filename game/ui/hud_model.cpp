/*
 * Fills the HUD_Model once per simulation step and appends floating texts to the frame output.
 * Process refreshes the model's database, sprite and font pointers, handles the disabled mode,
 * then copies touch settings, the camera view, hero values (Gather_Hero), statistics and chain
 * values (Gather_Statistics) and the boss bar into the HUD_State. A value whose source is missing
 * this step is left as it was, so the HUD keeps showing the last one. Add_Floating_Text serialises
 * its appends with a file-wide spin lock.
 */
#include "game/ui/hud_model.h"

#include "engine/core/log.h"
#include "engine/core/spin_lock.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/gameplay/hero_power_ups.h"
#include "game/gameplay/hero_rage.h"
#include "game/gameplay/hero_update.h"
#include "game/gameplay/minions.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/hud_mode.h"
#include "game/sim/shop_queries.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/simulation_input.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/touch_controls.h"

#include <cstring>

namespace {

// Appends to one frame output's floating-text list may come from any task.
Spin_Lock floating_text_lock;

// A ratio whose divisor is not above 0 shows as empty rather than as a NaN bar.
float Ratio(float value, float maximum) { return maximum > 0.0f ? value / maximum : 0.0f; }

}  // namespace

// Only the preset name is set; every other field keeps its type default, and the model uses this
// layout until a configuration supplies one.
Touch_Control_Layout_Config Default_HUD_Touch_Layout() {
    Touch_Control_Layout_Config layout;
    layout.preset_name = L10n::Id(1);
    return layout;
}

// A zero height gives aspect 1 rather than a division by zero. The anchors sit on the screen edges
// in HUD units: a 1920 by 1080 display gives aspect 1.78, so top-left is (-1.78, -1) and
// bottom-centre is (0, 1). An anchor the tree cannot allocate stays null and is skipped.
HUD_Model::HUD_Model(glm::vec2 display_size_) : display_size(display_size_) {
    aspect = display_size.y > 0.0f ? display_size.x / display_size.y : 1.0f;
    state.touch_layout = Default_HUD_Touch_Layout();
    anchor_positions[HUD_ANCHOR_TOP_LEFT] = {-aspect, -1.0f};
    anchor_positions[HUD_ANCHOR_TOP_RIGHT] = {aspect, -1.0f};
    anchor_positions[HUD_ANCHOR_BOTTOM_CENTRE] = {0.0f, 1.0f};
    for (int32_t i = 0; i < HUD_ANCHOR_COUNT; ++i) {
        anchors[i] = tree.Alloc_Node(nullptr, true);
        if (!anchors[i]) continue;
        anchors[i]->x = anchor_positions[i].x;
        anchors[i]->y = anchor_positions[i].y;
    }
}

Floating_Text_Processor::Floating_Text_Processor(Game_Simulation* owner_, glm::vec2 display_size)
    : Game_Processor(owner_), model(std::make_unique<HUD_Model>(display_size)) {
    // The most spirit the shop can add sizes the spirit bar; a world without its
    // configuration keeps a round 100.
    max_spirit_from_shop = owner->configuration && owner->master_configuration
                               ? float(Max_Spirit_From_Shop(*owner->configuration, *owner->master_configuration))
                               : 100.0f;
}

// Forwards to the simulation-wide setter; Process reads the mode back through Get_HUD_Mode.
void Floating_Text_Processor::Set_HUD_Mode(int32_t mode) { ::Set_HUD_Mode(*owner, mode); }

void Floating_Text_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    HUD_Model& hud = *model;
    // The pointers are refreshed before the disabled check, so they follow the simulation even
    // when the HUD draws nothing.
    hud.configuration = simulation.configuration;
    hud.sprites = simulation.sprites;
    hud.fonts = simulation.fonts;
    const int32_t mode = Get_HUD_Mode(simulation);
    // Disabling latches: no later mode clears the flag, so every following step returns at the
    // next line.
    if (mode == HUD_MODE_DISABLED) hud.disabled = true;
    if (hud.disabled) return;
    HUD_State& state = hud.state;
    state.mode = mode;
    state.valid = 1;

    const Control_Settings& controls = simulation.input->settings.m_control_settings;
    // Without a database the layout keeps its previous value, which is the default at first.
    if (hud.configuration) state.touch_layout = Get_Touch_Control_Layout(*hud.configuration, controls);
    // A player who has not touched the screen for a minute plays without the touch HUD.
    state.touch_hud_shown = controls.m_show_touch_controls_on_hud && !(simulation.input->input_ages[1] > 60.0f);

    // The view is copied only when the camera slot holds a Camera_Processor; otherwise the last
    // view stays.
    if (const Game_Processor* camera = simulation.processors[SIM_PROCESSOR_CAMERA].get())
        if (const auto* processor = dynamic_cast<const Camera_Processor*>(camera))
            state.camera_view = processor->Get_View();

    Gather_Hero();
    Gather_Statistics();

    // The boss bar of the last boss that carries one.
    state.boss_bar_shown = 0;
    const Component_Pool_Of<Component_Boss_Bar>& bars = simulation.components.Get<Component_Boss_Bar>();
    const Component_Pool_Of<Component_Health>& healths = simulation.components.Get<Component_Health>();
    // Each record overwrites the values of the one before, so the pool's last record decides, even
    // when it is hidden and an earlier one is visible. A boss without a health component shows an
    // empty bar.
    for (uint32_t i = 0; i < bars.Count(); ++i) {
        const Component_Boss_Bar& bar = bars.Record_At(i);
        state.boss_bar_shown = bar.visible;
        state.boss_name = bar.name;
        const Component_Health* health = healths.Find_Component(bars.Handle_At(i));
        state.boss_health = health ? Ratio(health->health, health->max_health) : 0.0f;
    }

    // One-shot debug text at the hero's position: the tweak is cleared after a single spawn.
    if (hud__floating_text__debug_spawn_text) {
        const glm::vec4 colour = hud__floating_text__debug_spawn_color;
        Add_Floating_Text(simulation, Level_Manager::Get_Hero_Position(simulation), glm::vec3(colour), "Hello World!");
        hud__floating_text__debug_spawn_text = false;
    }
}

void Floating_Text_Processor::Gather_Hero() {
    Game_Simulation& simulation = *owner;
    HUD_State& state = model->state;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    // Without a hero (not spawned yet, or gone) the HUD keeps showing the last values.
    if (Entity_Is_None(hero) || !simulation.entities || !simulation.entities->Is_Valid(hero)) return;
    // Health is sized against hero config 0's absolute maximum: a maximum of 150 against 300, with
    // 75 left, gives size 0.5 and fill 0.5. Without a configuration the size is 0.
    if (const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero)) {
        const float absolute_max =
            model->configuration ? model->configuration->Get_Hero_Config(Hero_Config_Id(0))->health_absolute_max : 0.0f;
        state.health_size = Ratio(health->max_health, absolute_max);
        state.health_fill = Ratio(health->health, health->max_health);
        state.health = health->health;
    }
    const Component_Hero* hero_record = simulation.components.Get<Component_Hero>().Find_Component(hero);
    state.boost_charge = hero_record ? Hero_Boost_Recharge_Fraction(*hero_record) : 0.0f;

    const Hero_Power_Up_State power_up = Hero_Power_Up(simulation, hero);
    state.power_up = power_up.power_up;
    state.power_up_time = power_up.time;

    const Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(simulation, hero);
    // The weapon clears only when nothing is current and nothing is pending; with a pending weapon
    // and none current, state.weapon takes the negative current id and the bullets are still
    // copied.
    if (weapon.current < 0 && weapon.pending < 0) {
        state.weapon = -1;
        state.bullets = 0;
    } else {
        state.weapon = weapon.current;
        state.bullets = weapon.bullets;
    }
    state.rage_active = Hero_Rage_Active(simulation, hero) ? 1 : 0;
    state.rage_left = Hero_Rage_Fraction(simulation, hero);
    // On levels without minions the count is not written and keeps its earlier value.
    if (!simulation.Status().Get_Level_Entry().no_minions)
        state.minions = Count_Player_Minions(simulation, hero);
}

void Floating_Text_Processor::Gather_Statistics() {
    Game_Status& status = owner->Status();
    HUD_State& state = model->state;
    // Without statistics the spirit, loot, rage and slot values stay as they were, while the chain
    // values below are written either way. A hero maximum of 150 against a shop maximum of 300
    // gives spirit_size 0.5.
    if (const Game_Statistics* stats = status.stats) {
        const float maximum = float(stats->hero_max_spirit);
        const float current = float(stats->current_spirit);
        state.spirit_fill = Ratio(current, maximum);
        state.spirit = current;
        state.spirit_size = Ratio(maximum, max_spirit_from_shop);
        state.loot = stats->current_loot;
        state.rage_charge = stats->current_rage;
        if (!status.Get_Level_Entry().no_minions)
            state.minion_slots = stats->minion_count_peasant + stats->minion_count_knight +
                                 stats->minion_count_archer + stats->minion_count_rogue;
    }
    state.chain_locked = status.chain_locked ? 1 : 0;
    state.chain_count = status.chain;
    state.chain_time_left = status.Get_Chain_Time_Left();
    state.normal_level = status.Is_Normal_Level() ? 1 : 0;
}

std::unique_ptr<Game_Processor> Create_Floating_Text_Processor(Game_Simulation& simulation) {
    glm::vec2 size = simulation.resolution;
    // A resolution with a side not above zero, or NaN, falls back to 720 rows at the simulation's
    // aspect; aspect 1.5 gives 1080 by 720.
    if (!(size.x > 0.0f && size.y > 0.0f)) size = glm::vec2(simulation.aspect * 720.0f, 720.0f);
    return std::make_unique<Floating_Text_Processor>(&simulation, size);
}

HUD_Model* Get_HUD_Model(Game_Simulation& simulation) {
    // dynamic_cast yields null both for an empty slot and for another processor type.
    auto* processor = dynamic_cast<Floating_Text_Processor*>(simulation.processors[SIM_PROCESSOR_FLOATING_TEXT].get());
    return processor ? &processor->Get_HUD_Model() : nullptr;
}

int32_t Add_Floating_Text(Game_Simulation& simulation, glm::vec3 position, glm::vec3 colour, const char* text) {
    Simulator_Frame_Output* output = simulation.output;
    // No output returns 0, the same value as a first entry's index.
    if (!output) return 0;
    // The lock covers the full check and the push together, so two tasks cannot both take the last
    // slot.
    Spin_Lock_Guard guard(floating_text_lock);
    auto& list = output->floating_texts;
    if (list.Full()) return list.count;
    Floating_Text_Instance entry{};
    String_Fixed<FLOATING_TEXT_LENGTH + 1> copy;
    // Formatting through "%s" copies the text without reading it as a format string; the fixed
    // string holds at most FLOATING_TEXT_LENGTH characters.
    copy.Format("%s", text ? text : "");
    std::memcpy(entry.text, copy.data, std::strlen(copy.data));  // the rest stays zero
    entry.position = position + glm::vec3(0.0f, 0.0f, hud__floating_text__default_z_spawn_offset);
    entry.colour = colour;
    // The count is read before Push, so it is the new entry's position.
    const int32_t index = list.count;
    list.Push(entry);
    return index;
}

int32_t Add_Floating_Text_L10n(Game_Simulation& simulation, glm::vec3 position, glm::vec3 colour, int32_t text_id) {
    return Add_Floating_Text(simulation, position, colour, L10n_Get_String(text_id));
}
