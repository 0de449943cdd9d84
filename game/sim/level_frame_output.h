#pragma once
// Hands the level's grids to rendering. Each step, after the level manager, it
// lists the cells whose heights or tiles changed in the frame output, and copies
// the corner heights, terrain cells and tile stacks into the frame output buffer
// whenever they changed since that buffer last received them. The level
// renderers rebuild only the listed cells.
//
// Also the level's debug drawing, which the level manager's step calls when the
// level debug tweaks ask for it.
#include "engine/tasks/game_task.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Cell_Mask;

class Level_Frame_Output_Generator final : public Game_Task {
public:
    explicit Level_Frame_Output_Generator(Game_Simulation* owner);
    static std::shared_ptr<Game_Task> Create(Game_Simulation& simulation);
    void Execute() override;

    Game_Simulation* owner;
    int32_t generation = 0;  // counts the steps in which some cell changed
};

// A filled rectangle over every set cell of the level.
void Level_Debug_Draw_Mask(Game_Simulation& simulation, const Cell_Mask& mask);
// Lines across the level along the screen's diagonal, 0.31 apart.
void Level_Debug_Draw_Grass_Extent(Game_Simulation& simulation, glm::vec2 size);
// Every light takes the debug colour and bobs up and down with the level time.
void Level_Debug_Animate_Lights(Game_Simulation& simulation, float level_time);
