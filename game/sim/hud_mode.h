#pragma once
// The HUD mode: a small number that simulation code sets to hide parts of the
// HUD (0 the whole HUD for good, 4 and 5 the touch controls, 3 the weapon-only
// quick button, 2 and 6 normal). Each simulation keeps its own, so the menu's
// background world never hides the HUD of a level. Any task may set it during a
// step; the HUD's gathering reads it at its next run.
#include <cstdint>

class Game_Simulation;

enum { HUD_MODE_DISABLED = 0, HUD_MODE_NORMAL = 6 };

void Set_HUD_Mode(Game_Simulation& simulation, int32_t mode);
int32_t Get_HUD_Mode(const Game_Simulation& simulation);
