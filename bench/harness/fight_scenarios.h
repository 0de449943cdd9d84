#pragma once
// Two armies at war for the gameplay benchmarks and the harness's checks: groups
// of sixteen swordsmen on each side of the level, every unit with the records the
// unit processor, its weapon and the damage code read, and arrows in flight.
#include <cstdint>

class Sim_Harness;

// `units` fighters split evenly between the player's army (left) and the enemy's
// (right), in groups of 16 with their targeting, in two trackers; `projectiles`
// arrows lobbed across the field.
void Populate_Fighting_Armies(Sim_Harness& harness, int32_t units, int32_t projectiles);
// The same with the enemy's groups of every kind in turn (swordsmen, archers,
// dogs, bombshrooms, rollerballs, bulletoramas, robots, mages, ninjas, witches,
// captains), each kind within its storage.
void Populate_Mixed_Armies(Sim_Harness& harness, int32_t units, int32_t projectiles);
// Adds arrows until `count` fly.
void Top_Up_Arrows(Sim_Harness& harness, int32_t count);
// Every kind of minion, `per_kind` each, round the hero, with the capacities
// that allow them, and a full spirit meter.
void Give_Hero_Army(Sim_Harness& harness, int32_t per_kind);
