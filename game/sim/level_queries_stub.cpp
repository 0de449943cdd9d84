#include "game/sim/level_queries_stub.h"

#include "game/sim/game_simulation.h"
#include "game/sim/hero_state_stub.h"
#include "game/sim/level_walkability_stub.h"

#include <atomic>
#include <cmath>

namespace {

std::atomic<int32_t> floating_text_mode{0};

}  // namespace

glm::ivec2 Random_Cell_Around_Hero(Game_Simulation& simulation, Random_Generator& random, int32_t, float distance_a,
                                   float distance_b) {
    glm::vec3 hero;
    const glm::ivec2 size = Level_Cell_Size(simulation);
    if (!Hero_Position(simulation, &hero) || size.x <= 0 || size.y <= 0) return {-1, -1};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const float angle = random.Next_Float() * 6.2831855f;
        const float distance = distance_a + (distance_b - distance_a) * random.Next_Float();
        const int32_t x = int32_t(std::floor(hero.x + std::cos(angle) * distance));
        const int32_t y = int32_t(std::floor(hero.y + std::sin(angle) * distance));
        if (x >= 0 && y >= 0 && x < size.x && y < size.y) return {x, y};
    }
    return {-1, -1};
}

bool Level_Script_Finished(const Game_Simulation&) { return false; }

void Set_Floating_Text_Mode(Game_Simulation&, int32_t mode) { floating_text_mode.store(mode, std::memory_order_relaxed); }

int32_t Get_Floating_Text_Mode(const Game_Simulation&) { return floating_text_mode.load(std::memory_order_relaxed); }

uint32_t Game_Control_Pressed_Actions(const Game_Simulation&) { return 0; }
