#pragma once
// Levels full of bodies and sensors, for the physics and sensor benchmarks and
// the harness's checks, until the unit archetypes fill levels of their own.
#include <cstdint>

class Sim_Harness;

// `units` walkers of both sides (every other one with a child entity carrying a
// detector sensor that takes its parent's position), `projectiles` fast flyers
// with weapon sensors, three lakes and the fence round the level.
void Populate_Bodies_And_Sensors(Sim_Harness& harness, int32_t units, int32_t projectiles);
