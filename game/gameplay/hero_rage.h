#pragma once
// The hero's rage. When the rage meter is full, the rage press turns every
// minion of the hero's army into a rage soldier and starts a rage of fixed
// length: lights, lightning and sparks while it lasts, a warning blink and
// sound before it ends, a splat on the ground just before the end. Rage runs
// on unit time in every hero state once started.
#include "game/sim/entity_handle.h"

#include <cstdint>

class Game_Simulation;
struct Game_Statistics;
struct Player_Control_State;
struct Rage_State;

// Once per step, near the end of the hero's step. `allowed`: the hero is past
// its level entry and not leaving or gone, on a normal level; a rage press that
// is not allowed keeps the full meter.
void Rage_Update(Rage_State& rage, Game_Simulation& simulation, Entity_Handle hero, float dt,
                 const Player_Control_State& control, Game_Statistics& statistics, bool allowed);

// What is left of a running rage, 0 to 1 (the HUD's rage bar); 0 without a hero.
float Hero_Rage_Fraction(const Game_Simulation& simulation, Entity_Handle hero);
// The rage length of the master configuration; a hand-edited length of 0 or
// less, which would divide the bar by zero, reads as the built-in 20 s (logged once).
float Rage_Time(const Game_Simulation& simulation);
