/*
 * Looks up a level's configuration in three checked steps: the database, the sequence id, then the
 * index within the sequence's levels. At the first failure it logs with the caller's name and
 * returns null. A negative index fails the same way as one past the end.
 */
#include "game/sim/level_start.h"

#include "engine/core/log.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"

const Level_Config* Find_Level_Config(const Tweak_DB* database, const Level_Id& level, const char* caller) {
    if (!database) {
        Log_Message("%s: no configuration database; level %d:%d has no configuration", caller,
                    int(level.m_sequence_id), int(level.m_level_idx));
        return nullptr;
    }
    if (!Is_Valid_Level_Sequence_Config_Id(level.m_sequence_id)) {
        Log_Message("%s: level sequence %d does not exist", caller, int(level.m_sequence_id));
        return nullptr;
    }
    const Level_Sequence_Config* sequence = database->Get_Level_Sequence_Config(level.m_sequence_id);
    // For example, a sequence of 3 levels accepts indices 0 to 2; index 3 or -1 is logged with the
    // count 3.
    if (!sequence || level.m_level_idx < 0 || size_t(level.m_level_idx) >= sequence->levels.size()) {
        Log_Message("%s: level %d:%d is not in its sequence (%d levels)", caller, int(level.m_sequence_id),
                    int(level.m_level_idx), sequence ? int(sequence->levels.size()) : 0);
        return nullptr;
    }
    return &sequence->levels[size_t(level.m_level_idx)];
}
