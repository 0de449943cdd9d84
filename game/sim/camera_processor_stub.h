#pragma once
// Stand-in for the camera until it exists: every step it writes the default view,
// with the window's aspect, into the frame output and keeps a copy for the tasks
// that read the view during the step.
#include "game/sim/camera_view.h"
#include "game/sim/game_processor.h"

#include <memory>

class Camera_Processor final : public Game_Processor {
public:
    explicit Camera_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    const Camera_View& Get_View() const { return view; }

private:
    Camera_View view;
};

std::unique_ptr<Game_Processor> Create_Camera_Processor(Game_Simulation& simulation);
