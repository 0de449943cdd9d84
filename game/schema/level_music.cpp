/*
 * Resolves a level's music track by looking up its sequence record in the database.
 */
#include "game/schema/level_music.h"

#include "engine/core/log.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"

Music_Track Get_Level_Music_Track(const Tweak_DB& db, const Level_Id& level) {
    const auto* sequence = static_cast<const Level_Sequence_Config*>(
        db.Find_Instance(CONFIG_TABLE_Level_Sequence_Config, int32_t(level.m_sequence_id)));
    // The negative check comes first, so the size_t cast only sees indices of 0 or more; a missing
    // sequence or an index out of range is logged and gives NONE.
    if (!sequence || level.m_level_idx < 0 || size_t(level.m_level_idx) >= sequence->levels.size()) {
        Log_Message("Get_Level_Music_Track: no level %d of sequence %d; no music.", int(level.m_level_idx),
                    int(level.m_sequence_id));
        return Music_Track::NONE;
    }
    const Music_Track override_track = sequence->levels[size_t(level.m_level_idx)].music_track_override;
    // For example, an override of music_overworld wins, while COUNT falls back to the sequence's
    // music_track.
    return override_track != Music_Track::COUNT ? override_track : sequence->music_track;
}
