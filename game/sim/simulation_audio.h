#pragma once
// The simulation's "Audio_Processor" task: once per step, after the units task,
// it hands the step's sound requests and the entities' looping sounds to the
// audio processor, which writes the frame output's one-shot and looping lists.
// Sounds are heard from the entity with Component_Audio_Listener; without one,
// from where the listener last stood (the level's centre at first).
#include "engine/audio/audio_processor.h"
#include "engine/tasks/game_task.h"
#include "game/sim/component_catalogue.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;

class Simulation_Audio_Task final : public Game_Task {
public:
    explicit Simulation_Audio_Task(Game_Simulation* owner);
    void Execute() override;

    Game_Simulation* owner;
    std::shared_ptr<Audio_Processor> processor;  // null without audio assets (headless runs)

private:
    Looping_Sound_Source loops[Component_Type_Info<Component_Looping_Sound>::CAPACITY];
};

std::shared_ptr<Game_Task> Create_Audio_Processor(Game_Simulation& simulation);

// A sound during a step, from any task: heard in the middle, or at a world
// position. Asset -1 and volumes below 0.01 are ignored; at most 32 of each kind
// per step.
void Queue_Sound(Game_Simulation& simulation, int32_t asset_id, float volume);
void Queue_Positional_Sound(Game_Simulation& simulation, int32_t asset_id, const glm::vec3& position, float volume);
