#include "bench/harness/sim_harness.h"

#include "bench/harness/physics_scenarios.h"
#include "bench/harness/skeleton_scenarios.h"

#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"

namespace {

// 256 butterflies (the storage's capacity) over the level, each with a sprite, and
// a few time delays coming and going: the processors of the simulation core at work.
void Populate_Butterflies(Sim_Harness& harness) {
    Game_Simulation& simulation = harness.Simulation();
    Random_Generator& random = *simulation.random;
    const float size = float(simulation.parameters->generated_level->width);
    for (int32_t i = 0; i < 256; ++i) {
        const Entity_Handle fly = simulation.entities->Create();
        Component_Butterfly* butterfly = simulation.components.Get<Component_Butterfly>().Add_Component(fly);
        butterfly->home = glm::vec3(random.Range(1.0f, size - 1.0f), random.Range(1.0f, size - 1.0f), 0.0f);
        butterfly->offset_a = glm::vec3(-random.Range(0.5f, 2.0f), -random.Range(0.5f, 2.0f), 0.3f);
        butterfly->offset_b = glm::vec3(random.Range(0.5f, 2.0f), random.Range(0.5f, 2.0f), random.Range(0.8f, 1.6f));
        butterfly->speeds = glm::vec3(random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f), random.Range(1.0f, 4.0f));
        simulation.components.Get<Component_Position>().Add_Component(fly)->position = butterfly->home;
        simulation.components.Get<Component_Sprite>().Add_Component(fly);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const Entity_Handle delay = simulation.entities->Create();
        Component_Time_Delay* record = simulation.components.Get<Component_Time_Delay>().Add_Component(delay);
        record->config = Time_Delay_Config_Id(i);
    }
}

// A quarter of the stress load: walkers, detectors and shots bumping about.
void Populate_Bodies_And_Sensors_Small(Sim_Harness& harness) { Populate_Bodies_And_Sensors(harness, 1000, 250); }

}  // namespace

const Sim_Scenario SIM_SCENARIOS[] = {
    {"empty level", 1, 64, nullptr},
    {"butterflies", 2, 64, &Populate_Butterflies},
    {"bodies and sensors", 3, 64, &Populate_Bodies_And_Sensors_Small},
    {"skeleton units", 4, 64, &Populate_Skeleton_Units},
};
const int32_t SIM_SCENARIO_COUNT = int32_t(sizeof(SIM_SCENARIOS) / sizeof(SIM_SCENARIOS[0]));
