#pragma once
// Stand-in for level generation until the generation pipeline exists: the call
// the level start and the menu background make, answered with an empty
// generated level. The real pipeline replaces this file behind the same names.
#include "game/sim/game_instance_stub.h"

#include <memory>

class Main_Game_Context;

struct Generated_Level {
    Level_Id level;
};

namespace Level_Config_Util {
std::shared_ptr<Generated_Level> Generate_Level(Main_Game_Context& context, const Level_Id& level,
                                                const Game_Results_Persistent_Status& status);
}
