#pragma once
// Three overviews of the levels and rewards in the configuration database:
// "Level Jump Tool" (F7) lists every level of every world and jumps into one or
// restarts the running one; "Stats Tool" (F8) checks each world's quests against
// the basic quest settings and counts their prisoners; "Loot Tool" (F9) adds up
// quest rewards and shop prices world by world. Jumps and restarts are asked of
// the game screen only through the debug__ tweak values. Main thread only.
#include <cstdint>

struct Level_Sequence_Config;
struct Tweak_DB;
struct World_Config;

enum { WORLD_OVERVIEW_MAX_WORLDS = 32, WORLD_OVERVIEW_MAX_SEQUENCES = 64 };

// Level sequences grouped by the world they name, in id order. Sequences that
// name no listed world (none, or a stray number) sit in one extra group
// "(no world)" after the worlds, so nothing is left out of the totals.
struct World_Overview {
    struct Sequence {
        const char* name = nullptr;
        int32_t id = -1;
        Level_Sequence_Config* config = nullptr;
    };
    struct World {
        const char* name = nullptr;
        const World_Config* config = nullptr;  // null for "(no world)"
        Sequence sequences[WORLD_OVERVIEW_MAX_SEQUENCES];
        int32_t sequence_count = 0;
    };
    World worlds[WORLD_OVERVIEW_MAX_WORLDS + 1];
    int32_t world_count = 0;

    static World_Overview Build(const Tweak_DB& db);
};

// The four counters are the prisoners per minion (peasant, knight, archer, rogue).
void Draw_Prisoner_Summary(const Tweak_DB& db, const int32_t counters[4]);

// The draw callbacks; `db` null shows "Tweak DB not available".
void Draw_Level_Jump_Tool(Tweak_DB* db);
void Draw_Stats_Tool(Tweak_DB* db);
void Draw_Loot_Tool(Tweak_DB* db);
