#pragma once
// Grass fires. A burning attack leaves a spread area; the fire processor sets
// alight the unburnt fire spots inside it (four per tile, each burns once a
// level), and each fire hurts what stands in it, throws sparks and light,
// spreads once after a while, and burns out leaving a scorch mark.
#include "engine/core/random.h"
#include "game/sim/cell_mask.h"
#include "game/sim/game_processor.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class Game_Simulation;

enum { FIRE_SPOTS_PER_CORNER = 4, FIRE_QUEUE_RESERVE = 64 };

struct Fire_Spot {
    glm::vec2 position{0.0f, 0.0f};
    uint8_t burnable = 1;
};

class Fire_Processor final : public Game_Processor {
public:
    // Builds the spots for the level's size and logs what they take.
    explicit Fire_Processor(Game_Simulation& simulation);
    void Process(Game_Task* task) override;

    // Width and height of the level in tiles when the processor was made.
    int32_t width = 0, height = 0;
    // Per corner (index c + 2 * width * r): the count and the spot slots.
    std::vector<uint8_t> corner_counts;
    std::vector<Fire_Spot> corner_spots;  // FIRE_SPOTS_PER_CORNER per corner
    Cell_Mask burnt;                      // tiles already scorched
    Random_Generator random;

private:
    bool Spot_Accepts_Fire(glm::vec2 spot) const;
    // False when the spawn queue had no room left; the area then stays to go on next step.
    bool Ignite_Spots_In_Circle(glm::vec2 centre, float radius, int32_t generation);
    void Update_Fires(float dt);
};

std::unique_ptr<Game_Processor> Create_Fire_Processor(Game_Simulation& simulation);
