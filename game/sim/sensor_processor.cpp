/*
 * Runs the sensor step after physics. It gathers one collider per enabled sensor that has a
 * position, asks the broad phase for interacting overlaps, collects the directed detections, and
 * writes each detecting sensor's run into the shared detected array. A collider's id is its index
 * in colliders, so the same index finds its entity in collider_entities and its storage place in
 * collider_sensors. Every sensor's run is cleared before collection, so a sensor left out this
 * step reports nothing. Detected and Sensor_Detected read the runs until the next step clears
 * them.
 */
#include "game/sim/sensor_processor.h"

#include "engine/core/log.h"
#include "engine/graphics/vector_list.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sensor_categories.h"
#include "game/tweaks/tweaks_simulation.h"

Sensor_Processor::Sensor_Processor(Game_Simulation* owner_)
    : Game_Task("Sensor_Processor", false, 131072), owner(owner_), matrix(Sensor_Interaction_Matrix_Default()) {
    // Every slot starts as ENTITY_NONE, so the first missing position of any entity is logged.
    for (Entity_Handle& handle : reported_without_place) handle = ENTITY_NONE;
}

const Entity_Handle* Sensor_Processor::Detected(const Component_Sensor& sensor) const {
    // An empty run, or one reaching past this step's total, yields null rather than a pointer into
    // stale entries.
    if (sensor.detected_count <= 0 || sensor.detected_first + uint32_t(sensor.detected_count) > uint32_t(detected_total))
        return nullptr;
    return detected + sensor.detected_first;
}

void Sensor_Processor::Collect_Colliders() {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    const Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    collider_count = 0;
    for (uint32_t p = 0; p < sensors.Count(); ++p) {
        Component_Sensor& sensor = sensors.Record_At(p);
        if (sensor.detected_count != 0) {
            sensor.detected_first = 0;
            sensor.detected_count = 0;
        }
        if (!sensor.enabled || sensor.category == SENSOR_CATEGORY_NEVER_COLLECTED) continue;
        const Entity_Handle handle = sensors.Handle_At(p);
        const Component_Position* position = positions.Find_Component(handle);
        if (!position) position = positions.Find_Component(simulation.entities->Get_Parent(handle));
        if (!position) {
            // There is one slot per entity index, so the message repeats only when a different
            // handle takes that index.
            Entity_Handle& reported = reported_without_place[Entity_Index(handle)];
            if (reported != handle) {
                reported = handle;
                Log_Message("Sensor_Processor: sensor of entity %08x has no position, nor a parent with one; left out",
                            handle);
            }
            continue;
        }
        Collider& collider = colliders[collider_count];
        collider = {position->position.x, position->position.y, sensor.size, sensor.shape, sensor.category,
                    uint16_t(collider_count)};
        collider_entities[collider_count] = handle;
        collider_sensors[collider_count] = p;
        ++collider_count;
    }
}

void Sensor_Processor::Draw_Colliders() const {
    Vector_List& list = owner->output->debug_vectors;
    const glm::vec4 white(1.0f, 1.0f, 1.0f, 1.0f);
    for (int32_t i = 0; i < collider_count; ++i) {
        const Collider& c = colliders[i];
        if (c.shape == COLLIDER_SQUARE) {
            list.Add_Locked({VECTOR_RECTANGLE, c.x - c.size, c.y - c.size, c.x + c.size, c.y + c.size, white,
                             white, 0.0f, list.line_width, 0, {}});
        } else {
            list.Add_Locked({VECTOR_CIRCLE, c.x, c.y, c.x, c.y, white, white, c.size, list.line_width, 0, {}});
        }
    }
}

void Sensor_Processor::Execute() {
    owner->Wait(this, SIM_TASK_PHYSICS);
    Run_Step();
}

void Sensor_Processor::Run_Step() {
    Game_Simulation& simulation = *owner;
    Collect_Colliders();
    if (sensor__debug__visualize && simulation.output) Draw_Colliders();

    // These are cleared even when detection is skipped, so the skip flag leaves zero pairs and
    // therefore no detections this step.
    pairs.count = 0;
    pairs.filled = false;
    if (!sensor__debug__skip_detection) {
        Collision_Find_Pairs(broad_phase, matrix, {colliders, collider_count}, pairs);
    }
    const int32_t count = Sensor_Collect_Detections(matrix, colliders, pairs, detections, detection_scratch);

    // Each detector's detections are one run of the sorted entries.
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    detected_total = 0;
    int32_t run_start = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t detector = detections[i] & 0xFFFFu;
        detected[detected_total++] = collider_entities[detections[i] >> 16];
        // Keys are sorted by detector, so a run ends where the next key's detector differs. For
        // detectors 2, 2, 5, collider 2's sensor gets first 0 and count 2, then collider 5's
        // sensor gets first 2 and count 1.
        if (i + 1 < count && (detections[i + 1] & 0xFFFFu) == detector) continue;
        Component_Sensor& sensor = sensors.Record_At(collider_sensors[detector]);
        sensor.detected_first = uint32_t(run_start);
        sensor.detected_count = detected_total - run_start;
        run_start = detected_total;
    }
}

std::shared_ptr<Game_Task> Sensor_Processor::Create(Game_Simulation& simulation) {
    std::shared_ptr<Sensor_Processor> task = std::make_shared<Sensor_Processor>(&simulation);
    // The simulation keeps a raw pointer, while the returned shared pointer owns the task.
    simulation.sensor_processor = task.get();
    return task;
}

const Entity_Handle* Sensor_Detected(const Game_Simulation& simulation, const Component_Sensor& sensor) {
    return simulation.sensor_processor ? simulation.sensor_processor->Detected(sensor) : nullptr;
}
