/*
 * Empty army operations: spawning and saving change nothing, so a status keeps the counts it came
 * in with, and no hero has minions.
 */
#include "game/sim/army_stub.h"

void Spawn_Player_Army(Game_Simulation&, const Game_Results_Persistent_Status&, Game_Statistics&, Entity_Handle) {}

void Save_Player_Army_Counts(Game_Simulation&, Entity_Handle, Game_Results_Persistent_Status&) {}

bool Army_Has_Minions(const Game_Simulation&, Entity_Handle) { return false; }
