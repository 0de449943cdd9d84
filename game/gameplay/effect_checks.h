#pragma once
// What every effect processor does with an effect whose record names a
// configuration its table does not hold: it says so (now and then, not every
// step) and ends the effect.
#include "game/sim/entity_handle.h"
#include "game/sim/repeat_log.h"

#include <cstdint>

class Game_Simulation;

// True when `valid`. Otherwise the entity's destruction is posted and, on the
// 1st, 2nd, 4th, ... time, "<who>: <type> <id> does not exist; the effect ends"
// is logged.
bool Keep_Effect(Game_Simulation& simulation, Repeat_Log& log, bool valid, Entity_Handle entity, const char* who,
                 const char* type, int32_t id);
