#pragma once
// The camera: a fixed-angle orthographic view down the level's diagonal at a point
// that follows the hero, offset by the screen-centre tweak, shaken by camera
// shakes (the strongest per axis), pushed by kicks, and pulled towards a focus
// point when a boss wants the player to look elsewhere. Each step it writes its
// Camera_View into the frame output and keeps a copy for the tasks that read the
// view during the step.
#include "engine/core/random.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/sim/camera_view.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

struct Envelope_Simple;

class Camera_Processor final : public Game_Processor {
public:
    // Builds a first view (a step of 0.0001 s) so that one exists before the first step.
    explicit Camera_Processor(Game_Simulation* owner);
    ~Camera_Processor() override;

    // One step with the raw step time.
    void Process(Game_Task* task) override;
    // A new kick replaces the running one.
    void Kick(Camera_Kick_Config_Id kick, glm::vec2 vector);
    // Blends from wherever the focus stands towards `point` over `duration` seconds.
    void Set_Focus(glm::vec3 point, float duration);
    // Blends back to the hero over half a second.
    void Release_Focus();
    const Camera_View& Get_View() const { return view; }

    void Update_View(float dt);
    // The offset of every live shake (each axis takes the strongest), advancing them.
    glm::vec2 Evaluate_Shakes(float dt);
    void Build_View(float aspect, glm::vec3 target);
    float Focus_Blend() const;

    // The running kick (NONE when none has been given) and its push.
    Camera_Kick_Config_Id Get_Kick() const { return kick; }
    glm::vec2 Get_Kick_Vector() const { return kick_vector; }

    // Shakes started and ended since the level began (for the reports).
    int32_t shakes_started = 0;
    int32_t shakes_ended = 0;

private:
    Camera_View view;
    Random_Generator random;
    Camera_Kick_Config_Id kick = Camera_Kick_Config_Id::NONE;
    float kick_elapsed = 9999.0f;
    glm::vec2 kick_vector{0.0f, 0.0f};
    glm::vec3 focus{9999.0f, 9999.0f, 9999.0f};
    float blend_from = 0.0f;
    float blend_to = 0.0f;
    float blend_duration = 0.0f;
    float blend_elapsed = 0.0f;
    glm::vec2 last_hero{0.0f, 0.0f};
    bool hero_seen = false;
    uint32_t warned = 0;  // the out-of-range settings logged so far, one bit each
};

std::unique_ptr<Game_Processor> Create_Camera_Processor(Game_Simulation& simulation);
