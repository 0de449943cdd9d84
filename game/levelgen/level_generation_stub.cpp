#include "game/levelgen/level_generation_stub.h"

std::shared_ptr<Generated_Level> Level_Config_Util::Generate_Level(Main_Game_Context&, const Level_Id& level,
                                                                   const Game_Results_Persistent_Status&) {
    auto generated = std::make_shared<Generated_Level>();
    generated->level = level;
    generated->seed = 1 + 1000 * int32_t(level.m_sequence_id) + level.m_level_idx;
    generated->width = 32;
    generated->height = 32;
    return generated;
}
