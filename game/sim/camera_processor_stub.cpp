/*
 * The constructor zeroes the whole view, including the matrices Init_Camera_View leaves alone,
 * then applies its defaults. Each step copies the window aspect in and writes the view to the
 * frame output. Kick only records its arguments and a count.
 */
#include "game/sim/camera_processor_stub.h"

#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"

#include <cstring>

Camera_Processor::Camera_Processor(Game_Simulation* owner_) : Game_Processor(owner_) {
    std::memset(&view, 0, sizeof(view));
    Init_Camera_View(view);
}

void Camera_Processor::Process(Game_Task*) {
    view.aspect = owner->aspect;
    owner->output->camera_view = view;
}

void Camera_Processor::Kick(Camera_Kick_Config_Id id, glm::vec2 direction) {
    last_kick = id;
    last_kick_direction = direction;
    ++kick_count;
}

std::unique_ptr<Game_Processor> Create_Camera_Processor(Game_Simulation& simulation) {
    return std::make_unique<Camera_Processor>(&simulation);
}
