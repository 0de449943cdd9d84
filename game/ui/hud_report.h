#pragma once
// The HUD's section of the simulation report (game/sim/sim_report.h): the
// step's HUD state, the quads of the HUD and the balloons, the world health
// bars, the touch rings and the floating texts.
class Game_Simulation;
class Sim_Report_Writer;

void Report_HUD(const Game_Simulation& simulation, Sim_Report_Writer& writer);
