#pragma once
// The simulation task that moves every entity with a physics body component: it
// keeps one body per such entity (physics_bodies.h), drops the bodies of dead
// entities and of entities that lost the component, hands the requested
// velocities and pushes to the bodies, steps the world once with the step's
// scaled time, and writes positions and velocities back, setting each walker's
// height from the ground. Collision response is the physics engine's own;
// gameplay detection is the sensors' business.
#include "engine/tasks/game_task.h"

#include <memory>

class Game_Simulation;
class Physics_Body_Table;
class Physics_Debug_Drawer;

class Physics_Processor_Box2D final : public Game_Task {
public:
    explicit Physics_Processor_Box2D(Game_Simulation* owner);
    ~Physics_Processor_Box2D() override;
    // Waits for the prepare task, then Run_Step.
    void Execute() override;
    // The step itself, for a caller that keeps every other task still.
    void Run_Step();

    Physics_Body_Table& Bodies() { return *bodies; }
    const Physics_Body_Table& Bodies() const { return *bodies; }

    // The task for the simulation's slot: a world without gravity or continuous
    // collision, no bodies yet.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;

private:
    std::unique_ptr<Physics_Body_Table> bodies;
    std::unique_ptr<Physics_Debug_Drawer> drawer;
};
