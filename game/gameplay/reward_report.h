#pragma once
// The "[rewards]" section of the simulation report: what the hero carries and
// has earned, the shop's purchases, the rewards lying in the level and the
// fires burning and burnt.
class Game_Simulation;
class Sim_Report_Writer;

void Report_Rewards(const Game_Simulation& simulation, Sim_Report_Writer& writer);
