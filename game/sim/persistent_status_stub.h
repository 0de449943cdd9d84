#pragma once
// Stand-in for the persistent results of a save slot until the save game brings
// them (statistics, sequence and level statuses, live minion counts): a record
// that can be copied, cleared and carried through a level.
#include <cstdint>

struct Game_Results_Persistent_Status {
    int32_t live_counts[4] = {-1, -1, -1, -1};

    void Init() {
        for (int32_t& count : live_counts) count = -1;
    }
};
