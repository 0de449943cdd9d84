#include "bench/harness/sim_harness.h"

#include "bench/harness/fight_scenarios.h"
#include "bench/harness/physics_scenarios.h"
#include "bench/harness/skeleton_scenarios.h"

#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_processor.h"
#include "game/sim/generated_level.h"
#include "game/sim/spawn_queue.h"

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

// Posts 200 effects a step and the end of the 200 of the step before, as a busy
// fight does: emitters, light flashes, ground warnings and light columns.
class Spawn_Churn_Processor final : public Game_Processor {
public:
    enum { EFFECTS_PER_STEP = 200 };
    using Game_Processor::Game_Processor;
    void Process(Game_Task*) override {
        Game_Simulation& simulation = *owner;
        for (int32_t i = 0; i < live_count; ++i) simulation.spawn_queue->Post_Destroy(live[i]);
        live_count = 0;
        Random_Generator& random = *simulation.random;
        const float size = float(simulation.parameters->generated_level->width);
        for (int32_t i = 0; i < EFFECTS_PER_STEP; ++i) {
            Spawn_Request request;
            request.position = glm::vec3(random.Range(1.0f, size - 1.0f), random.Range(1.0f, size - 1.0f), 0.0f);
            switch (i % 5) {
            case 0:
            case 1:
                request.type = 213;
                request.Set_Particle_Emitter_Params({Particle_Emission_Config_Id(int32_t(random.Next_Below(8))), -1,
                                                     {0.0f, 0.0f, 1.0f}});
                break;
            case 2:
                request.type = 216;
                request.Set_Light_Effect_Params({Light_Effect_Config_Id(int32_t(random.Next_Below(8))), 0xFFFF});
                break;
            case 3:
                request.type = 221;
                request.Set_Direction_Warning_Params(
                    {Direction_Warning_Effect_Config_Id::basic_melee_attack, {1.0f, 0.0f}, 0.0f});
                break;
            default:
                request.type = 226;
                request.Set_Light_Column_Params({Light_Column_Config_Id(int32_t(random.Next_Below(8)))});
                break;
            }
            const Entity_Handle handle = simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
            if (!Entity_Is_None(handle)) live[live_count++] = handle;
        }
    }

private:
    Entity_Handle live[EFFECTS_PER_STEP] = {};
    int32_t live_count = 0;
};

// The churn runs in a slot of the units task that nothing else fills here.
void Populate_Spawn_Churn(Sim_Harness& harness) {
    Game_Simulation& simulation = harness.Simulation();
    simulation.processors[SIM_PROCESSOR_GAMEPLAY_INDICATORS] = std::make_unique<Spawn_Churn_Processor>(&simulation);
}

// A quarter of the stress load: walkers, detectors and shots bumping about.
void Populate_Bodies_And_Sensors_Small(Sim_Harness& harness) { Populate_Bodies_And_Sensors(harness, 1000, 250); }
void Populate_Fight(Sim_Harness& harness) { Populate_Fighting_Armies(harness, 4000, 1000); }
void Populate_Small_Fight(Sim_Harness& harness) { Populate_Fighting_Armies(harness, 1000, 250); }

// A typical level's crowd: about 600 units in the game's own groups, posted as
// group spawns that the entity factory builds whole at the first step. The
// player's soldiers hold the left half, the skeletons' melee, archer and knight
// groups the right, each side on a loose grid of group places.
void Populate_Typical_Groups(Sim_Harness& harness) {
    enum { TYPICAL_UNITS = 600 };
    Game_Simulation& simulation = harness.Simulation();
    const float size = float(simulation.parameters->generated_level->width);
    using G = Group_Spawn_Config_Id;
    const G player_kinds[] = {G::player_soldier_melee, G::player_soldier_archer, G::player_soldier_rogue};
    const G enemy_kinds[] = {G::tier_1_skellington_melee, G::tier_1_skellington_archer, G::tier_1_skellington_knight};
    int32_t units = 0;
    for (int32_t i = 0; units < TYPICAL_UNITS; ++i) {
        const bool player = (i & 1) == 0;
        const int32_t slot = i / 2;
        const G kind = player ? player_kinds[slot % 3] : enemy_kinds[slot % 3];
        // Six places a row, 4.5 cells apart, rows 6 cells apart from the bottom.
        const float x = (player ? 3.0f : size * 0.5f + 3.0f) + 4.5f * float(slot % 6);
        const float y = 3.0f + 6.0f * float((slot / 6) % 10);
        Spawn_Request request;
        request.type = Entity_Type::et_group_spawn;
        request.position = glm::vec3(x, y, 0.0f);
        Group_Spawn_Params params;
        params.group = kind;
        params.facing_angle = player ? 0.0f : 3.1415927f;
        params.ai_flag = 1;
        params.owner = player ? Owner_Type::player : Owner_Type::enemy;
        request.Set_Group_Spawn_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        units += simulation.configuration->Get_Group_Spawn_Config(kind)->unit_count;
    }
}

// A lit level's crowd: 600 lit units with blob shadows (300 of them casting
// point-light shadows), 120 shadow-casting lights that light sprites and 900
// more blob shadows on props, spread over the level.
void Populate_Lit_Level(Sim_Harness& harness) {
    enum { UNITS = 600, OCCLUDING_UNITS = 300, LIGHTS = 120, PROP_SHADOWS = 900 };
    Game_Simulation& sim = harness.Simulation();
    Random_Generator& random = *sim.random;
    const float size = float(sim.parameters->generated_level->width);
    auto place = [&](float z) {
        const Entity_Handle entity = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(entity)->position =
            glm::vec3(random.Range(1.0f, size - 1.0f), random.Range(1.0f, size - 1.0f), z);
        return entity;
    };
    for (int32_t i = 0; i < UNITS; ++i) {
        const Entity_Handle unit = place(0.0f);
        sim.components.Get<Component_Sprite>().Add_Component(unit)->sprite_id = 12;
        sim.components.Get<Component_Sprite_Tint>().Add_Component(unit);
        sim.components.Get<Component_Ambient_Shadow>().Add_Component(unit)->scale = random.Range(0.6f, 1.4f);
        if (i < OCCLUDING_UNITS) sim.components.Get<Component_Point_Light_Shadow>().Add_Component(unit)->size = 0.3f;
    }
    for (int32_t i = 0; i < LIGHTS; ++i) {
        Component_Light& light = *sim.components.Get<Component_Light>().Add_Component(place(0.5f));
        light.light_sprite_id = 780;
        light.cast_shadows = 1;
        light.illuminate_sprites = 1;
        light.radius = random.Range(2.0f, 5.0f);
        light.colour = glm::vec3(random.Next_Float(), random.Next_Float(), random.Next_Float());
    }
    for (int32_t i = 0; i < PROP_SHADOWS; ++i)
        sim.components.Get<Component_Ambient_Shadow>().Add_Component(place(0.0f))->scale = random.Range(0.5f, 2.0f);
}

}  // namespace

const Sim_Scenario SIM_SCENARIOS[] = {
    {"empty level", 1, 64, nullptr},
    {"butterflies", 2, 64, &Populate_Butterflies},
    {"bodies and sensors", 3, 64, &Populate_Bodies_And_Sensors_Small},
    {"skeleton units", 4, 64, &Populate_Skeleton_Units},
    {"spawn churn", 5, 64, &Populate_Spawn_Churn},
    {"armies of 1000", 6, 64, &Populate_Small_Fight, true},
    {"armies of 4000", 7, 64, &Populate_Fight, true},
    {"typical groups", 8, 64, &Populate_Typical_Groups, true},
    {"lit level", 9, 64, &Populate_Lit_Level, false, true},
};
const int32_t SIM_SCENARIO_COUNT = int32_t(sizeof(SIM_SCENARIOS) / sizeof(SIM_SCENARIOS[0]));
