#pragma once
// Moves every projectile once per step and resolves its impact: lobbed shots,
// ground waves, beams, the orbital gun, flames, bullets and missiles. An
// impact never hurts directly: it leaves a damage area.
#include "engine/core/random.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

class Game_Simulation;
struct Camera_View;

enum {
    BEAM_TRAIL_POINTS_PER_STEP = 32,
};
// An air shot that has not come down after this long is ended where it is.
constexpr float AIR_PROJECTILE_MAX_FLIGHT = 10.0f;
constexpr float MISSILE_MAX_FLIGHT = 3.0f;

class Projectile_Processor final : public Game_Processor {
public:
    explicit Projectile_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;
    // One step of every storage, with the step time given.
    void Step(float dt);

    Random_Generator random;
};

// The on-screen angle of a 3D velocity at a point; the previous angle when it is
// too short to tell.
float Screen_Angle_Of_Velocity(const Camera_View* view, glm::vec3 velocity, float previous);

std::unique_ptr<Game_Processor> Create_Projectile_Processor(Game_Simulation& simulation);
