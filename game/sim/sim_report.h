#pragma once
// A text report of a running simulation for the end-to-end checks: the steps run,
// the entities by type, the records by storage, the determinism hash, and one
// section per subsystem that adds one. Lines are "<key> <values...>"; a section
// starts with "[<name>]".
//
// Adding a section: write `void Report_X(const Game_Simulation&, Sim_Report_Writer&)`
// and either list it in SIM_REPORT_SECTIONS (sim_report.cpp, for the simulation
// core) or register it with Add_Sim_Report_Section before the report is written
// (subsystems above the simulation, from the application's test hooks).
#include <cstdint>
#include <cstdio>

class Game_Simulation;
struct Simulator_Frame_Output;

class Sim_Report_Writer {
public:
    explicit Sim_Report_Writer(FILE* file_) : file(file_) {}
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    FILE* file;
};

using Sim_Report_Section_Function = void (*)(const Game_Simulation& simulation, Sim_Report_Writer& writer);

// False (logged) when all 32 places are taken.
bool Add_Sim_Report_Section(const char* name, Sim_Report_Section_Function function);

// Read only between steps. `last_output` (may be null) joins the hash. False
// (logged) when the file cannot be written.
bool Write_Sim_Report(const char* path, const Game_Simulation& simulation, int32_t steps,
                      const Simulator_Frame_Output* last_output);
