/*
 * Builds a simulation with the default and gameplay processors on a seeded debug test level, steps
 * it, and hashes every component storage. Two runs with the same seed and step count must hash
 * equal, so the fight plays out deterministically.
 */
#include "game/gameplay/gameplay_factories.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sim_hash.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

namespace {

Simulation_Factories Fight_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    Add_Gameplay_Processors(factories);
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
