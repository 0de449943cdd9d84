// The second half of the HUD: once per step, right after the step's gathering,
// every element is updated from the HUD_State and the HUD model's tree is
// flattened into the frame output's HUD batch. Runs beside physics and the
// units; reads only the model, writes only its tree and the HUD lists.
#include "engine/core/random.h"
#include "engine/tasks/game_task.h"
#include "game/levelgen/level_meta_data.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_display.h"
#include "game/ui/hud_model.h"
#include "game/ui/hud_tasks.h"

#include <algorithm>
#include <cstring>

namespace {

enum { HUD_RENDER_STACK = 64 * 1024 };

HUD_Level_Title Level_Title(const Game_Simulation& simulation) {
    HUD_Level_Title title;
    if (!simulation.configuration || !simulation.parameters) return title;
    const Level_Id& level = simulation.parameters->level;
    const Level_Display_Name name = Get_Level_Display_Name(*simulation.configuration, level.m_sequence_id, level.m_level_idx);
    title.name = int32_t(name.title);
    const size_t length = std::min(std::strlen(name.suffix.data), sizeof(title.floor) - 1);
    std::memcpy(title.floor, name.suffix.data, length);  // the rest stays zero
    return title;
}

class HUD_Render_Task final : public Game_Task {
public:
    explicit HUD_Render_Task(Game_Simulation& simulation_)
        : Game_Task("HUD_Render_Task", false, HUD_RENDER_STACK),
          simulation(simulation_),
          random(simulation_.random->Make_Child()) {
        model = Get_HUD_Model(simulation);
        // A HUD switched off before the first step is never built.
        if (!model || model->disabled) return;
        model->configuration = simulation.configuration;
        model->sprites = simulation.sprites;
        model->fonts = simulation.fonts;
        display = std::make_unique<HUD_Display>(*model, &random, Level_Title(simulation));
    }

    void Execute() override {
        simulation.Wait(this, SIM_TASK_PREPARE);
        simulation.Wait(this, SIM_TASK_UNITS);
        if (!model || !display || model->disabled || !simulation.output) return;
        // Raw time: the HUD keeps its pace through slow motion.
        const float dt = simulation.Time().raw_dt;
        Simulator_Frame_Output& output = *simulation.output;
        display->Update(dt, output.circle_meshes);
        output.hud_draw_list.Clear();
        if (hud__render_sprites) model->tree.Flatten(output.hud_draw_list, nullptr, false);
    }

private:
    Game_Simulation& simulation;
    Random_Generator random;
    HUD_Model* model = nullptr;
    std::unique_ptr<HUD_Display> display;
};

}  // namespace

std::shared_ptr<Game_Task> Create_HUD_Render_Task(Game_Simulation& simulation) {
    return std::make_shared<HUD_Render_Task>(simulation);
}
