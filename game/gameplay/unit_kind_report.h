#pragma once
// The "[unit_kinds]" section of the simulation report: per AI kind, the units
// standing, the attacks its units started, the units it lost and the longest
// any of them spent in one busy state.
class Game_Simulation;
class Sim_Report_Writer;

void Report_Unit_Kinds(const Game_Simulation& simulation, Sim_Report_Writer& writer);
