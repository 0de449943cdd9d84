/*
 * Builds the one table of simulation factories the program uses. It starts from the simulation
 * core's defaults, then writes a creation function into each task or processor slot that a
 * gameplay, effect, lighting, level-look or HUD subsystem fills. Get_Simulation_Factories builds
 * the table once, on its first call, and hands out the same constant table after that.
 */
#include "app/simulation_factories.h"

#include "game/bosses/storyteller_processor.h"
#include "game/gameplay/gameplay_factories.h"
#include "game/gameplay/indicators_and_corpses.h"
#include "game/gameplay/light_effects.h"
#include "game/gameplay/particle_manager.h"
#include "game/gameplay/strip_effects.h"
#include "game/render/level_look.h"
#include "game/render/lighting_tasks.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_script_runner.h"
#include "game/ui/hud_model.h"
#include "game/ui/hud_tasks.h"

namespace {

// The simulation core's own slots, then one line per slot that a subsystem above
// the simulation fills, for example:
//     factories.tasks[SIM_TASK_SPRITE_PROCESSOR] = &Create_Sprite_Processor;
//     factories.processors[SIM_PROCESSOR_UNIT] = &Create_Unit_Processor;
// Slots left empty run their stand-ins.
Simulation_Factories Make_Factories() {
    // Starting from the defaults keeps any slot not set below at what Default_Simulation_Factories
    // put there. The assignments that follow only overwrite slots.
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.tasks[SIM_TASK_LEVEL_SCRIPT_RUNNER] = &Level_Script_Runner::Create;
    // Add_Gameplay_Processors writes its own slots into the same table. If a later line sets one
    // of those slots too, the later factory wins, because the assignments here run in order.
    Add_Gameplay_Processors(factories);
    factories.processors[SIM_PROCESSOR_STORYTELLER] = &Create_Storyteller_Processor;
    // Visual effects.
    factories.tasks[SIM_TASK_SIMPLE_PARTICLE_MANAGER] = &Create_Simple_Particle_Manager;
    factories.tasks[SIM_TASK_RIBBON] = &Create_Ribbon_Processor;
    factories.tasks[SIM_TASK_SWORD_SWIPE] = &Create_Sword_Swipe_Processor;
    factories.tasks[SIM_TASK_TINY_TRAIL] = &Create_Tiny_Trail_Processor;
    factories.tasks[SIM_TASK_LIGHT_COLUMN] = &Create_Light_Column_Processor;
    factories.processors[SIM_PROCESSOR_CORPSE] = &Create_Corpse_Processor;
    factories.processors[SIM_PROCESSOR_LIGHT_EFFECT] = &Create_Light_Effect_Processor;
    factories.processors[SIM_PROCESSOR_LIGHTNING_EFFECT] = &Create_Lightning_Effect_Processor;
    factories.processors[SIM_PROCESSOR_GAMEPLAY_INDICATORS] = &Create_Gameplay_Indicators_Processor;
    factories.tasks[SIM_TASK_VISIBILITY] = &Visibility_Task::Create;
    factories.tasks[SIM_TASK_SPRITE_LIGHTING] = &Sprite_Lighting_Task::Create;
    factories.tasks[SIM_TASK_LIGHTING_FRAME_OUTPUT] = &Lighting_Frame_Output_Task::Create;
    factories.tasks[SIM_TASK_AMBIENT_SHADOW_OUTPUT] = &Ambient_Shadow_Output_Task::Create;
    factories.tasks[SIM_TASK_SPRITE_PROCESSOR] = &Sprite_Processor::Create;
    factories.processors[SIM_PROCESSOR_LEVEL_LOOK] = &Level_Look_Processor::Create;
    factories.processors[SIM_PROCESSOR_FLOATING_TEXT] = &Create_Floating_Text_Processor;
    factories.tasks[SIM_TASK_HUD_RENDER] = &Create_HUD_Render_Task;
    factories.tasks[SIM_TASK_PROCESSOR_HEALTH_BAR] = &Create_Processor_Health_Bar;
    factories.tasks[SIM_TASK_SPEECH_BALLOON_MANAGER] = &Create_Speech_Balloon_Manager;
    return factories;
}

}  // namespace

const Simulation_Factories& Get_Simulation_Factories() {
    // A function-local static is built once, on the first call, and C++11 makes that build
    // thread-safe. Every caller gets a reference to the same table, which lives until the program
    // ends.
    static const Simulation_Factories factories = Make_Factories();
    return factories;
}
