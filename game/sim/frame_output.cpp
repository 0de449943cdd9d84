#include "game/sim/frame_output.h"

#include "engine/core/log.h"

Ambient_Light_State Default_Ambient_Light() {
    Ambient_Light_State state;
    state.values[0] = glm::vec4(0.3f, 0.5f, 0.5f, 0.5f);
    state.values[1] = glm::vec4(1.0f, 1.0f, 1.0f, 3.0f);
    state.values[2] = glm::vec4(0.5f, -1.7f, 0.0f, 0.0f);
    state.mode = 0;
    return state;
}

Simulator_Frame_Output::Simulator_Frame_Output() {
    Game_Results_Persistent_Status::Init(persistent_status);
    Init_Camera_View(camera_view);
    ambient_light = Default_Ambient_Light();
    for (float& value : level_look.values) value = 0.0f;
    for (Trail_Instance& trail : trails.items) {
        trail.sprite_id = -1;
        trail.point_count = 0;
    }
    Log_Message("sizeof(Simulator_Frame_Output) == %dkb", int(sizeof(Simulator_Frame_Output) / 1024));
}

Simulator_Frame_Output::~Simulator_Frame_Output() = default;

void Simulator_Frame_Output::Clear() {
    outcome = Simulation_Outcome();
    floating_texts.Clear();
    rings.Clear();
    health_bars.Clear();
    sprites.Clear();
    spine_instances.Clear();
    overlay_sprites.Clear();
    ambient_shadows.Clear();
    ground_sprites.Clear();
    splat_circles.Clear();
    trails.Clear();
    tiny_trail_points.Clear();
    lightning.Clear();
    audio.Clear();
    debug_vectors.Clear();
    fine_debug_vectors.Clear();
}

Trail_Instance* Simulator_Frame_Output::Append_Trail() {
    Trail_Instance* trail = trails.Append();
    if (!trail) return nullptr;
    trail->sprite_id = -1;
    trail->point_count = 0;
    return trail;
}
