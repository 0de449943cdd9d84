/*
 * Posts one spawn request per effect, with the effect's kind as the request type and its config id
 * as the payload, so the effect is built when the spawn queue flushes. An id of NONE posts
 * nothing. The camera kick goes straight to the simulation's camera processor instead of through
 * the queue.
 */
#include "game/sim/effect_spawns_stub.h"

#include "game/schema/enums_entity_type.h"
#include "game/sim/camera_processor.h"
#include "game/sim/game_simulation.h"
#include "game/sim/spawn_queue_stub.h"

#include <cstring>

namespace {

// Copies the id's four bytes into the start of the payload. Effects that have no place, such as
// shakes and delays, are posted at the origin.
void Post_Id(Game_Simulation& simulation, int32_t type, int32_t id, glm::vec3 position = glm::vec3(0.0f)) {
    Spawn_Request request;
    request.type = type;
    request.position = position;
    std::memcpy(request.payload, &id, sizeof(id));
    simulation.spawn_queue->Post_Spawn(request);
}

}  // namespace

void Spawn_Camera_Shake(Game_Simulation& simulation, Camera_Shake_Config_Id id) {
    if (id != Camera_Shake_Config_Id::NONE) Post_Id(simulation, int32_t(Entity_Type::et_camera_shake_effect), int32_t(id));
}

void Spawn_Time_Delay(Game_Simulation& simulation, Time_Delay_Config_Id id) {
    if (id != Time_Delay_Config_Id::NONE) Post_Id(simulation, int32_t(Entity_Type::et_time_delay_effect), int32_t(id));
}

void Spawn_Ground_Splat_Circle(Game_Simulation& simulation, glm::vec3 position, Ground_Splat_Circle_Effect_Config_Id id) {
    if (id != Ground_Splat_Circle_Effect_Config_Id::NONE)
        Post_Id(simulation, int32_t(Entity_Type::et_ground_splat_circle_effect), int32_t(id), position);
}

// Does nothing when the simulation has no camera processor, or when the processor in that slot is
// not a Camera_Processor.
void Camera_Kick(Game_Simulation& simulation, Camera_Kick_Config_Id id, glm::vec2 vector) {
    if (id == Camera_Kick_Config_Id::NONE) return;
    if (auto* camera = dynamic_cast<Camera_Processor*>(simulation.Processor(SIM_PROCESSOR_CAMERA)))
        camera->Kick(id, vector);
}
