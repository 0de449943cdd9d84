/*
 * Runs the audio part of a simulation step and forwards sound requests from other code. The task's
 * constructor always draws a seed and builds an Audio_Processor only when audio assets exist,
 * publishing it in owner->audio_processor. Execute waits for time control to read the scaled step
 * time, then for the units task. It then gathers each looping sound whose entity has a position
 * and the first listener's position. Both go to the processor, which writes the step's audio
 * output. Queue_Sound and Queue_Positional_Sound do nothing while no processor is published.
 */
#include "game/sim/simulation_audio.h"

#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/time_control.h"

// For a 64x32 level the listener starts at (32, 16, 0); without a generated level no start
// position is set.
Simulation_Audio_Task::Simulation_Audio_Task(Game_Simulation* owner_) : Game_Task("Audio_Processor"), owner(owner_) {
    // The seed is drawn whether or not there is sound, so a headless run's
    // generators stay in step with a played one.
    const uint32_t seed = owner->random->Next();
    if (owner->audio_assets) processor = std::make_shared<Audio_Processor>(*owner->audio_assets, seed);
    if (!processor) return;
    owner->audio_processor = processor.get();
    const Generated_Level* level = owner->parameters->generated_level.get();
    if (level) processor->Set_Listener_Position(glm::vec3(float(level->width) * 0.5f, float(level->height) * 0.5f, 0.0f));
}

void Simulation_Audio_Task::Execute() {
    Game_Simulation& simulation = *owner;
    // dt is read only after time control finishes, and the component storages only after the units
    // task finishes.
    simulation.Wait(this, SIM_TASK_TIME_CONTROL);
    const float dt = simulation.Time().scaled_dt;
    simulation.Wait(this, SIM_TASK_UNITS);
    // Both waits happen before this return, so even without a processor the task ends only after
    // the units task does.
    if (!processor) return;

    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    const Component_Pool_Of<Component_Audio_Listener>& listeners = simulation.components.Get<Component_Audio_Listener>();
    // Only the first listener in storage order counts; if that entity has no position, null is
    // passed.
    const Component_Position* listener = listeners.Count() > 0 ? positions.Find_Component(listeners.Handle_At(0)) : nullptr;

    const Component_Pool_Of<Component_Looping_Sound>& sounds = simulation.components.Get<Component_Looping_Sound>();
    int32_t loop_count = 0;
    for (uint32_t p = 0; p < sounds.Count(); ++p) {
        const Entity_Handle entity = sounds.Handle_At(p);
        const Component_Position* at = positions.Find_Component(entity);
        // Sounds on entities without a position are skipped, so loop_count can be below
        // sounds.Count().
        if (!at) continue;
        const Component_Looping_Sound& sound = sounds.Record_At(p);
        loops[loop_count++] = Looping_Sound_Source{entity, sound.asset, sound.volume, sound.pitch, at->position};
    }
    processor->Execute(dt, listener ? &listener->position : nullptr, loops, loop_count, simulation.output->audio);
}

std::shared_ptr<Game_Task> Create_Audio_Processor(Game_Simulation& simulation) {
    return std::make_shared<Simulation_Audio_Task>(&simulation);
}

void Queue_Sound(Game_Simulation& simulation, int32_t asset_id, float volume) {
    if (simulation.audio_processor) simulation.audio_processor->Queue_Sound(asset_id, volume);
}

void Queue_Positional_Sound(Game_Simulation& simulation, int32_t asset_id, const glm::vec3& position, float volume) {
    if (simulation.audio_processor) simulation.audio_processor->Queue_Positional_Sound(asset_id, position, volume);
}
