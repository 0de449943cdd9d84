#pragma once
// The tasks that turn effect entities into strips for the trail pass, side by
// side in the output phase of the step, each after the camera has moved:
// ribbons (a tapering, fading band behind a moving thing), sword swipes (a
// curved band around an entity whose colour rises, holds and fades), light
// columns (glowing upright beams) and the step's tiny-trail points. Ribbons,
// swipes and columns share the frame output's trail list; a writer whose
// record lies past its 512 draws nothing that step.
#include "engine/tasks/game_task.h"
#include "game/sim/entity_handle.h"
#include "game/sim/repeat_log.h"

#include <memory>

class Game_Simulation;
struct Camera_View;
struct Component_Ribbon;
struct Component_Swipe_Animation;
struct Component_Light_Column;
struct Trail_Instance;
struct Tweak_DB;

class Ribbon_Processor final : public Game_Task {
public:
    explicit Ribbon_Processor(Game_Simulation& simulation);
    void Execute() override;
    void Update_Ribbon(const Tweak_DB& configuration, const Camera_View& view, float dt, Entity_Handle entity,
                       Component_Ribbon& ribbon);

private:
    Game_Simulation* owner;
    Repeat_Log bad_ids;
};

class Sword_Swipe_Processor final : public Game_Task {
public:
    explicit Sword_Swipe_Processor(Game_Simulation& simulation);
    void Execute() override;
    void Update_Swipe(const Tweak_DB& configuration, float dt, Entity_Handle entity, Component_Swipe_Animation& swipe);

private:
    Game_Simulation* owner;
    Repeat_Log bad_ids;
};

class Tiny_Trail_Processor final : public Game_Task {
public:
    explicit Tiny_Trail_Processor(Game_Simulation& simulation);
    void Execute() override;
    // The step's time and every pending point into the frame output.
    void Collect_Points(float dt);

private:
    Game_Simulation* owner;
};

class Light_Column_Processor final : public Game_Task {
public:
    explicit Light_Column_Processor(Game_Simulation& simulation);
    void Execute() override;
    void Update(const Tweak_DB& configuration, const Camera_View& view, float dt, Entity_Handle entity,
                Component_Light_Column& column);

private:
    Game_Simulation* owner;
    Repeat_Log bad_ids;
};

std::shared_ptr<Game_Task> Create_Ribbon_Processor(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Sword_Swipe_Processor(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Tiny_Trail_Processor(Game_Simulation& simulation);
std::shared_ptr<Game_Task> Create_Light_Column_Processor(Game_Simulation& simulation);
