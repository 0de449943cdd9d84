#include "game/gameplay/area_damage_processor.h"
#include "game/gameplay/army_processors.h"
#include "game/gameplay/formation_processors.h"
#include "game/gameplay/projectile_processor.h"
#include "game/gameplay/unit_processor.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sim_hash.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

namespace {

Simulation_Factories Fight_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    factories.processors[SIM_PROCESSOR_FORMATION_POINTS] = &Create_Formation_Points_Processor;
    factories.processors[SIM_PROCESSOR_FORMATION_TARGET] = &Create_Formation_Target_Processor;
    factories.processors[SIM_PROCESSOR_ENTITY_PULL] = &Create_Entity_Pull_Processor;
    factories.processors[SIM_PROCESSOR_AREA_DAMAGE] = &Create_Area_Damage_Processor;
    factories.processors[SIM_PROCESSOR_DAMAGE_TIMERS] = &Create_Damage_Timers_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_COORDINATOR] = &Create_Army_Coordinator_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_PLAYER] = &Create_Army_Player_Processor;
    factories.processors[SIM_PROCESSOR_GROUP_MEMBER] = &Create_Group_Member_Processor;
    factories.processors[SIM_PROCESSOR_UNIT] = &Create_Unit_Processor;
    factories.processors[SIM_PROCESSOR_PROJECTILE] = &Create_Projectile_Processor;
    factories.processors[SIM_PROCESSOR_ANIMAL_IDLER] = &Create_Animal_Idler_Processor;
    return factories;
}

uint64_t Play(int32_t seed, int32_t steps) {
    const Simulation_Factories factories = Fight_Factories();
    Sim_Driver driver("{}", &factories, Make_Test_Level(seed, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32));
    for (int32_t i = 0; i < steps; ++i) driver.Step();
    return Hash_Storages(driver.simulation->components);
}

TEST(Fight_Replay, TheSameSeedPlaysTheSameFight) {
    const uint64_t first = Play(11, 600);
    EXPECT_EQ(first, Play(11, 600));
}

}  // namespace
