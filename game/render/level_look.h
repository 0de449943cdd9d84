#pragma once
// The level's look on the simulation side: the ambient and directional light
// (with short coloured flashes added on top), the backdrop's values and clock,
// the grass wind and the water's animation, turned each step into what the
// render passes read. Gameplay and bosses blend the lighting, backdrop or wind to
// another configuration over a given time through the Set_* operations.
//
// Runs once per step inside the render preparation task, after the camera; the
// set operations come from the units task, which that task waits for.
#include "game/schema/config_types_lighting.h"
#include "game/sim/game_processor.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Tweak_DB;

// A configuration of floats blended from the value a blend started at to a
// target configuration over a duration.
template <typename T>
struct Blended_Config {
    T from{};
    int32_t config_id = -1;  // the target; -1 none (the record's defaults)
    float duration = 0.0f;   // 0: no blend runs
    float elapsed = 0.0f;

    // Field by field: from + (to - from) x.
    static T Lerp(const T& from, const T& to, float x);
    // The target, or while a blend runs the point reached on the way to it.
    T Evaluate(const Tweak_DB* db) const;
    // Starts a blend to `id` over `time` seconds from the value reached (from the
    // target itself when nothing was set yet); 0 switches at once.
    void Set(const Tweak_DB* db, int32_t id, float time);
    // Sets the holder to `id` at once, without a blend.
    void Reset(const Tweak_DB* db, int32_t id);
    void Advance(float dt);
};

// The configuration of `id` from the database; an id outside its table (or no
// database) gives the record's defaults, logged once per table.
const Ambient_Lighting_Config& Lighting_Config_Of(const Tweak_DB* db, int32_t id);
const Background_Rendering_Config& Background_Config_Of(const Tweak_DB* db, int32_t id);
const Wind_Config& Wind_Config_Of(const Tweak_DB* db, int32_t id);
const Water_Rendering_Config& Water_Config_Of(const Tweak_DB* db, int32_t id);

class Level_Look_Processor final : public Game_Processor {
public:
    explicit Level_Look_Processor(Game_Simulation& simulation);

    void Process(Game_Task* task) override { Update(task); }
    void Update(Game_Task* task);
    // One step of `dt` seconds (the scaled step), without the simulation's tasks.
    void Step(float dt);

    void Set_Lighting(int32_t ambient_lighting_config_id, float time);
    void Set_Background(int32_t background_rendering_config_id, float time);
    void Set_Wind(int32_t wind_config_id, float time);

    static std::unique_ptr<Game_Processor> Create(Game_Simulation& simulation);

    Blended_Config<Ambient_Lighting_Config> lighting;
    Blended_Config<Background_Rendering_Config> background;
    Blended_Config<Wind_Config> wind;
    Ambient_Lighting_Config current_lighting;
    glm::vec4 foam_phases{0.6f, 0.2f, 0.8f, 0.5f};
    glm::vec4 normal_phases{0.2f, 0.5f, 0.1f, 0.2f};
    float cutaway_phase = 0.0f;
    float background_time = 0.0f;
    glm::vec3 wind_phases{0.0f};
    int32_t water_config = -1;  // the look's water, not blended

private:
    const Tweak_DB* Database() const;
    glm::vec3 Sum_Lighting_Effects(float dt);
};

// The processor of the simulation, or null when its slot holds something else.
Level_Look_Processor* Find_Level_Look(const Game_Simulation& simulation);
