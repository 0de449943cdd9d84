#pragma once
// Stand-in for the camera until it exists: every step it writes the default view,
// with the window's aspect, into the frame output and keeps a copy for the tasks
// that read the view during the step. A kick is only remembered.
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/camera_view.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Camera_Processor final : public Game_Processor {
public:
    explicit Camera_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    const Camera_View& Get_View() const { return view; }
    // A short push of the view along `direction`.
    void Kick(Camera_Kick_Config_Id id, glm::vec2 direction);

    Camera_Kick_Config_Id last_kick = Camera_Kick_Config_Id::NONE;
    glm::vec2 last_kick_direction{0.0f, 0.0f};
    int32_t kick_count = 0;

private:
    Camera_View view;
};

std::unique_ptr<Game_Processor> Create_Camera_Processor(Game_Simulation& simulation);
