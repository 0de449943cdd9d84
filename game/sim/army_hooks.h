#pragma once
// What the game status, its rules and the prisoner's cage ask of the hero's
// army. The army lives above the simulation (game/gameplay/minions.*), so the
// application hands its operations in with the factory table. A world built
// without them (a menu background, the core's own tests) has no army: nothing
// is spawned, no minion lives, the live counts a level hands on are those it
// started with, and a cage shows nobody inside.
#include "game/sim/entity_handle.h"

#include <cstdint>

class Game_Simulation;
struct Game_Results_Persistent_Status;
struct Game_Statistics;

struct Army_Operations {
    // At level start: the minions that lived at the last level change, or the
    // full capacity where the slot stored none.
    void (*spawn_player_army)(Game_Simulation& simulation, Entity_Handle hero,
                              const Game_Results_Persistent_Status& start, Game_Statistics& statistics);
    // At the level change: the live count of each kind into the slot's status.
    void (*save_player_army_counts)(Game_Simulation& simulation, Entity_Handle hero,
                                    Game_Results_Persistent_Status& status);
    bool (*army_has_minions)(const Game_Simulation& simulation, Entity_Handle hero);
    // The picture of a minion kind (Minion_Id) in the prisoner's cage: a sprite
    // frame, -1 for none.
    int32_t (*minion_kind_lookup)(const Game_Simulation& simulation, int32_t kind);
};
