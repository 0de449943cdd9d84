/*
 * Counts Update calls; the constructor takes the game context but reads nothing from it.
 */
#include "game/meta/achievement_tracker_stub.h"

Achievement_Tracker::Achievement_Tracker(Main_Game_Context&) {}

void Achievement_Tracker::Update() { ++update_count; }
