/*
 * Keeps the floating-text mode in one process-wide atomic. The simulation argument is ignored, so
 * every simulation sets and reads the same value, with relaxed ordering.
 */
#include "game/sim/level_queries_stub.h"

#include "game/sim/game_simulation.h"

#include <atomic>

namespace {

std::atomic<int32_t> floating_text_mode{0};

}  // namespace

void Set_Floating_Text_Mode(Game_Simulation&, int32_t mode) { floating_text_mode.store(mode, std::memory_order_relaxed); }

int32_t Get_Floating_Text_Mode(const Game_Simulation&) { return floating_text_mode.load(std::memory_order_relaxed); }
