#pragma once
// The table of every simulation slot the program fills (see game/sim/game_simulation.h
// for how a slot is filled).
struct Simulation_Factories;

const Simulation_Factories& Get_Simulation_Factories();
