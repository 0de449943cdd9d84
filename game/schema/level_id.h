#pragma once
// The key of a level: a level sequence and an index into its levels.
#include "game/schema/config_id_tables.h"

#include <cstdint>

struct Level_Id {
    Level_Sequence_Config_Id m_sequence_id = Level_Sequence_Config_Id(-1);
    int32_t m_level_idx = 0;
};
