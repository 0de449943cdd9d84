#pragma once
// STAND-IN for the army operations the game status calls until the hero's army
// exists: no minions are spawned, none are alive, and the live counts a level
// hands on are those it started with, so a save keeps its army.
#include "game/sim/entity_handle.h"
#include "game/sim/persistent_status.h"

class Game_Simulation;

void Spawn_Player_Army(Game_Simulation& simulation, const Game_Results_Persistent_Status& start,
                       Game_Statistics& statistics, Entity_Handle hero);
// Writes the live minion count of each kind into live_peasant .. live_rogue.
void Save_Player_Army_Counts(Game_Simulation& simulation, Entity_Handle hero, Game_Results_Persistent_Status& status);
bool Army_Has_Minions(const Game_Simulation& simulation, Entity_Handle hero);
