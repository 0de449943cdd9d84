#pragma once
// STAND-IN for the level manager's queries that physics, sensors and path finding
// read, until the level manager exists: the level's size from the generated
// level, nothing blocked, every cell walkable, walkability never changing, and no
// hero. The level manager replaces each call with its own.
#include <glm/vec3.hpp>
#include <glm/vec2.hpp>

#include <cstdint>

class Game_Simulation;

// Width and height in cells; (0, 0) when the simulation has no generated level.
glm::ivec2 Level_Cell_Size(const Game_Simulation& simulation);
// 64 x 64 cell bit sets (bit x + 64 y).
const uint32_t* Level_Blocked_Mask(const Game_Simulation& simulation);
const uint32_t* Level_Walkable_Mask(const Game_Simulation& simulation);
// Whether the last walkability update changed a bit of either mask.
bool Level_Walkability_Changed(const Game_Simulation& simulation);
// False while there is no hero.
bool Level_Hero_Position(const Game_Simulation& simulation, glm::vec3* position);
