#pragma once
// The "[fight]" section of the simulation report: where the hero stands and how
// it fares, the kill counters, and the units of each side still standing.
class Game_Simulation;
class Sim_Report_Writer;

void Report_Fight(const Game_Simulation& simulation, Sim_Report_Writer& writer);
