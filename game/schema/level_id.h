#pragma once
// The key of a level: a level sequence and an index into its levels.
#include "game/schema/enums_config_ids_level.h"

#include <cstdint>

struct Level_Id {
    Level_Sequence_Config_Id m_sequence_id = Level_Sequence_Config_Id::NONE;
    int32_t m_level_idx = 0;

    bool operator==(const Level_Id& other) const {
        return m_sequence_id == other.m_sequence_id && m_level_idx == other.m_level_idx;
    }
};
