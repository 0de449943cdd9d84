#pragma once
// Who sees, hits or collects whom. After physics, every enabled sensor is taken
// at its entity's position (or its parent's, for an entity without one); the
// broad phase finds the overlapping pairs whose categories interact, the
// interaction rows decide which side detects which, and every detecting sensor
// is left with the run of entities it detects this step. Gameplay reads the runs
// in the units task that follows; they hold until the next sensor step begins.
#include "engine/tasks/game_task.h"
#include "game/sim/collision_broad_phase.h"
#include "game/sim/entity_handle.h"
#include "game/sim/sensor_detection.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Sensor;

class Sensor_Processor final : public Game_Task {
public:
    explicit Sensor_Processor(Game_Simulation* owner);
    // Waits for physics, then Run_Step.
    void Execute() override;
    // The step itself, for a caller that keeps every other task still.
    void Run_Step();

    // The entities a sensor detected in the last step (its detected_count of them).
    const Entity_Handle* Detected(const Component_Sensor& sensor) const;
    int32_t Collider_Count() const { return collider_count; }
    const Collider* Colliders() const { return colliders; }
    int32_t Pair_Count() const { return pairs.Pair_Count(); }
    bool Pairs_Filled() const { return pairs.filled; }

    // Made as one allocation; hooks itself into the simulation for Sensor_Detected.
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);

    Game_Simulation* owner;
    Sensor_Interaction_Matrix matrix;

private:
    void Collect_Colliders();
    void Draw_Colliders() const;

    Collider colliders[COLLIDER_CAPACITY];
    Entity_Handle collider_entities[COLLIDER_CAPACITY];
    uint32_t collider_sensors[COLLIDER_CAPACITY];  // the sensor's place in its storage
    int32_t collider_count = 0;
    Collision_Pair_List pairs;
    uint32_t detections[SENSOR_DETECTION_CAPACITY];
    uint32_t detection_scratch[SENSOR_DETECTION_CAPACITY];
    Entity_Handle detected[SENSOR_DETECTION_CAPACITY];
    int32_t detected_total = 0;
    Entity_Handle reported_without_place[ENTITY_CAPACITY];  // log once per entity
    Broad_Phase_Buffers broad_phase;
};

// The entities `sensor` detected in the last sensor step (sensor.detected_count of
// them); null when it detected none or the simulation has no sensor task.
const Entity_Handle* Sensor_Detected(const Game_Simulation& simulation, const Component_Sensor& sensor);
