/*
 * Sets up and resets one frame output buffer. The constructor gives the persistent status, camera
 * view, ambient light and level look their defaults and marks every trail slot as having no
 * texture and no points. Clear empties the per-step lists before a step writes the buffer, and
 * Append_Trail resets each trail slot it hands out in the same way.
 */
#include "game/sim/frame_output.h"

#include "engine/core/log.h"

Ambient_Light_State Default_Ambient_Light() {
    return Ambient_Light_State{};
}

Simulator_Frame_Output::Simulator_Frame_Output() {
    Game_Results_Persistent_Status::Init(persistent_status);
    Init_Camera_View(camera_view);
    ambient_light = Default_Ambient_Light();
    level_look = Level_Look_Output{};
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
    health_bars.Clear();
    sprites.Clear();
    spine_instances.Clear();
    overlay_sprites.Clear();
    ambient_shadows.Clear();
    ground_sprites.Clear();
    splat_circles.Clear();
    circle_meshes.Clear();
    trails.Clear();
    tiny_trail_points.Clear();
    lightning.Clear();
    audio.Clear();
    debug_vectors.Clear();
    fine_debug_vectors.Clear();
}

Trail_Instance* Simulator_Frame_Output::Append_Trail() {
    Trail_Instance* trail = trails.Append();
    // Null once 512 trails are taken; the count has still grown, so readers rely on Size to stop
    // at the capacity.
    if (!trail) return nullptr;
    trail->sprite_id = -1;
    trail->point_count = 0;
    return trail;
}
