#pragma once
// Stand-in for level generation until the generation pipeline exists: the call
// the level start and the menu background make, answered with a flat generated
// level. The real pipeline replaces this file behind the same names.
#include "game/sim/generated_level.h"

#include <memory>

class Main_Game_Context;

namespace Level_Config_Util {
// A flat 32 x 32 level with a seed of its own per level, and nothing on it.
std::shared_ptr<Generated_Level> Generate_Level(Main_Game_Context& context, const Level_Id& level,
                                                const Game_Results_Persistent_Status& status);
}
