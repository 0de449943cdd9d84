/*
 * Each step moves every butterfly to its home point plus a per-axis offset, and writes that point
 * into the entity's position. The offset on each axis is a phase-driven sine blend between
 * offset_a and offset_b, with the phase advanced by scaled step time. The home height is re-read
 * from the terrain only when the level reports the ground under it changed this step. Butterflies
 * without a position are skipped, and a sprite, if present, is flipped by the move.
 */
#include "game/sim/butterfly_processor.h"

#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/time_control.h"

#include <algorithm>
#include <cmath>

namespace {

// Each axis starts its swing at a different angle, so equal speeds still make
// three different curves.
constexpr float AXIS_ANGLE_OFFSETS[3] = {0.125f, 1.346f, 2.235f};
constexpr float TWO_PI = 6.2831853f;

// Whether the ground under a point moved in this step; false off the 64 x 64 grid.
bool Ground_Moved_Under(const Level_Manager* level, float x, float y) {
    // The negated range test also rejects NaN coordinates, so the int32_t conversion below only
    // ever sees values in 0 to 63.
    if (!level || !(x >= 0.0f && x < 64.0f && y >= 0.0f && y < 64.0f)) return false;
    return level->Is_Height_Dirty(int32_t(x), int32_t(y));
}

}  // namespace

void Butterfly_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    const float d = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Butterfly>& butterflies = simulation.components.Get<Component_Butterfly>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Sprite>& sprites = simulation.components.Get<Component_Sprite>();
    for (uint32_t p = 0; p < butterflies.Count(); ++p) {
        Component_Butterfly& fly = butterflies.Record_At(p);
        const Entity_Handle entity = butterflies.Handle_At(p);
        float offset[3];
        for (int axis = 0; axis < 3; ++axis) {
            const float speed = fly.speeds[axis];
            float& phase = fly.phases[axis];
            // The phase wraps into [0, period) so it stays small and sin(speed * phase) repeats
            // exactly; e.g. speed 2 gives period ≈ 3.1416, and phase 3.0 plus d 0.2 becomes 3.2 -
            // 3.1416 ≈ 0.058. A zero, negative or non-finite speed leaves the phase frozen.
            if (speed > 0.0f && std::isfinite(speed)) {
                const float period = TWO_PI / speed;
                const float advanced = phase + d;
                phase = advanced - std::floor(advanced / period) * period;
            }
            // (sin + 1) / 2 maps [-1, 1] to [0, 1]. The clamp catches rounding, so s = 0 lands on
            // offset_a and s = 1 on offset_b. With speed 0 the sine sees only the axis offset,
            // giving a fixed point.
            const float s = std::clamp((std::sin(speed * phase + AXIS_ANGLE_OFFSETS[axis]) + 1.0f) * 0.5f, 0.0f, 1.0f);
            offset[axis] = fly.offset_a[axis] + s * (fly.offset_b[axis] - fly.offset_a[axis]);
        }
        if (Ground_Moved_Under(simulation.level_manager, fly.home.x, fly.home.y))
            fly.home.z = Level_Manager::Get_Terrain_Height(simulation, fly.home.x, fly.home.y);

        const glm::vec3 next(fly.home.x + offset[0], fly.home.y + offset[1], fly.home.z + offset[2]);
        Component_Position* position = positions.Find_Component(entity);
        if (!position) continue;
        const float dx = next.x - position->position.x;
        const float dy = next.y - position->position.y;
        position->position = next;
        // The sprite faces the way the butterfly moves across the screen.
        if (Component_Sprite* sprite = sprites.Find_Component(entity))
            sprite->horizontal_scale = dy - dx >= 0.0f ? 1.0f : -1.0f;
    }
}

std::unique_ptr<Game_Processor> Create_Butterfly_Processor(Game_Simulation& simulation) {
    return std::make_unique<Butterfly_Processor>(&simulation);
}
