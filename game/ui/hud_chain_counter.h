#pragma once
// The kill-chain counter under the top-right anchor: a label ("Chain", locked,
// or doubled by rage), the chain number sliding in and out as it changes, a pop
// at every chain level, a glow, a blink while the chain is about to run out,
// and star particles from a small particle system.
#include "engine/core/fixed_array.h"
#include "game/ui/hud_pieces.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Random_Generator;
struct HUD_Model;
struct Node_2D;

enum { HUD_PARTICLE_CAPACITY = 128, HUD_CHAIN_NUMBER_CAPACITY = 2 };

struct HUD_Particle {
    int32_t config = 0;  // HUD_Particle_Config_Id
    Node_2D* node = nullptr;
    float age = 0.0f;
    float lifetime = 0.0f;
    glm::vec2 velocity{0.0f};
    float rotation_speed = 0.0f;
};

class HUD_Particle_System {
public:
    HUD_Particle_System(HUD_Model& model, Node_2D* parent, Random_Generator* random);
    ~HUD_Particle_System();
    // Nothing when all 128 live.
    void Spawn(int32_t config, glm::vec2 position);
    void Update(float dt);
    int32_t Count() const { return particles.count; }
    const HUD_Particle& At(int32_t i) const { return particles.items[i]; }

private:
    void Remove(int32_t index);

    HUD_Model& model;
    Node_2D* parent;
    Random_Generator* random;
    Fixed_Array<HUD_Particle, HUD_PARTICLE_CAPACITY> particles;
};

enum HUD_Chain_Number_State : int32_t {
    CHAIN_NUMBER_SLIDING_IN = 0,
    CHAIN_NUMBER_SHOWN = 1,
    CHAIN_NUMBER_SLIDING_OUT = 2,
    CHAIN_NUMBER_FINISHED = 3,
};

struct HUD_Chain_Number {
    int32_t state = CHAIN_NUMBER_SLIDING_IN;
    float timer = 0.0f;
    int32_t value = 0;
    Node_2D* node = nullptr;
    float base_scale = 0.0f;
    float bounds[4] = {};  // x0, y0, x1, y1 at creation
    bool level_up = false;
    bool leave = false;
};

class HUD_Chain_Counter {
public:
    HUD_Chain_Counter(HUD_Model& model, Random_Generator* random);
    ~HUD_Chain_Counter();
    HUD_Chain_Counter(const HUD_Chain_Counter&) = delete;
    HUD_Chain_Counter& operator=(const HUD_Chain_Counter&) = delete;

    void Update(float dt, bool locked, bool rage_active, int32_t count, float time_left);

    int32_t displayed = -1;
    Fixed_Array<HUD_Chain_Number, HUD_CHAIN_NUMBER_CAPACITY> numbers;
    Node_2D* particle_group = nullptr;  // group A
    Node_2D* group = nullptr;           // group B: labels and numbers
    Node_2D* labels[3] = {};            // "Chain", "Chain [L]", "Chain [x2]"
    std::unique_ptr<HUD_Particle_System> particles;
    HUD_Tween glow;

private:
    void Add_Number(int32_t value, bool level_up);
    void Remove_Number(int32_t index);

    HUD_Model& model;
    Random_Generator* random = nullptr;  // the render task's; only the stars draw from it
    bool first_update = true;
};
