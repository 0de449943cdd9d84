#pragma once
// Stand-in for level generation until the generation pipeline exists: the call
// the level start and the menu background make, answered with a small level
// built in code. The real pipeline replaces this file behind the same names.
#include "game/sim/generated_level.h"

#include <memory>

class Main_Game_Context;

namespace Level_Config_Util {
// A 32 x 32 level with a seed of its own per level: a hill in the north-east
// (neighbouring corners at most one step apart), a pond with its shore in the
// south-west, "Player Spawn" in the north-west, an enemy army of two skeleton
// groups and their captain in the south-east, and a flock of sheep that belongs
// to no army.
std::shared_ptr<Generated_Level> Generate_Level(Main_Game_Context& context, const Level_Id& level,
                                                const Game_Results_Persistent_Status& status);
}
