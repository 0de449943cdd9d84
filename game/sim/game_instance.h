#pragma once
// Runs one level from its start to its end: owns a task manager of its own, the
// game simulation, two frame output buffers, the render manager and the gameplay
// audio. Each frame the owner calls Step and then Render: the step hands the
// buffer the simulation finished in the previous frame to the renderers and
// starts simulating the next frame into the other buffer, so the simulation of
// frame n + 1 on the workers overlaps the drawing of frame n on the main thread.
// The same class runs the animated background of the title menus (mode
// GAME_MODE_MENU_BG): no device input, no sound. Main thread only.
#include "game/sim/game_services.h"
#include "game/sim/level_start.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
class Gameplay_Audio_Manager;
struct Simulator_Frame_Output;

class Game_Instance {
public:
    // Never null; an instance whose task group could not be made never steps (logged).
    static std::unique_ptr<Game_Instance> Create(const Game_Services& services, const Level_Start_Params& params);
    virtual ~Game_Instance() = default;

    // The buffer the simulation finished in the previous step, or null: on the
    // first step, and once after Skip_Next_Render.
    virtual const Simulator_Frame_Output* Step(float dt) = 0;
    // Draws the current frame; while paused, the last picture again.
    virtual void Render() = 0;
    virtual void Set_Paused(bool paused) = 0;
    // From the next step on the simulation sees the player's wish to leave.
    virtual void Request_Quit() = 0;
    // The next step draws nothing and returns null.
    virtual void Skip_Next_Render() = 0;
    // While off, steps hand their frames to no renderer and Render draws
    // nothing; the steps and their outputs go on as ever (a run that shows only
    // some of its frames).
    virtual void Set_Drawing(bool) {}
    // Waits until the step launched last has finished on the workers; until the
    // next Step the world and the configuration it reads may be changed (the
    // developer tools edit there).
    virtual void Finish_Step() {}

    // For the test switches, the developer tools and the headless runs. The world
    // may be read or changed only between steps: before the first step, or while
    // paused (pausing waits for the running step).
    virtual const Level_Start_Params& Get_Params() const = 0;
    virtual Game_Simulation* Get_Simulation() const = 0;
    virtual int32_t Get_Step_Count() const = 0;
};

// After a step of a playing instance, on the main thread: the step's one-shot
// sounds, then its music request, then its looping sounds.
void Play_Frame_Output_Audio(float dt, const Game_Services& services, Gameplay_Audio_Manager& loops,
                             const Simulator_Frame_Output& output);
