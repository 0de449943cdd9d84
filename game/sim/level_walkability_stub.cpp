/*
 * Answers the level queries with fixed values: the cell size from the generated level, an all-zero
 * blocked mask, an all-ones walkable mask, no change and no hero.
 */
#include "game/sim/level_walkability_stub.h"

#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"

namespace {
// 128 words of 32 bits hold the 4096 cells of a 64 by 64 grid.
struct Stand_In_Masks {
    uint32_t none[128] = {};
    uint32_t all[128];
    Stand_In_Masks() {
        for (uint32_t& word : all) word = 0xFFFFFFFFu;
    }
};
// Built once, on first use, and shared by every caller, so the returned pointers stay valid for
// the program's life.
const Stand_In_Masks& Masks() {
    static const Stand_In_Masks masks;
    return masks;
}
}  // namespace

glm::ivec2 Level_Cell_Size(const Game_Simulation& simulation) {
    const Generated_Level* level = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    return level ? glm::ivec2(level->width, level->height) : glm::ivec2(0, 0);
}

const uint32_t* Level_Blocked_Mask(const Game_Simulation&) { return Masks().none; }
const uint32_t* Level_Walkable_Mask(const Game_Simulation&) { return Masks().all; }
bool Level_Walkability_Changed(const Game_Simulation&) { return false; }
// Returns false without writing the position.
bool Level_Hero_Position(const Game_Simulation&, glm::vec3*) { return false; }
