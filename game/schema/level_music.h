#pragma once
// Which music a level plays: its own override, else its sequence's track.
#include "game/schema/enums_world.h"
#include "game/schema/level_id.h"

struct Tweak_DB;

// The level's music_track_override unless it is COUNT (no override), else the
// music_track of its Level_Sequence_Config. A level the database does not hold
// (an id from an old save, a level index past the sequence's end) gives NONE,
// which plays no music, and is logged.
Music_Track Get_Level_Music_Track(const Tweak_DB& db, const Level_Id& level);
