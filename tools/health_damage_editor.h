#pragma once
// The "Unit Tool" (F5): balances combat. One table lists every unit type with
// the attacks it makes (the hero: the weapons of its three combos, then its two
// boost hits; every other unit: its default weapon) and edits health, attack
// interval and damage in place, with the damage per second they give. Values
// that differ from the loaded file are drawn in the modified colour. Selecting
// a row shows, for that attack, the hits and the time it takes to kill every
// unit type. Main thread only, between simulation steps.
#include <cstdint>

struct Tweak_DB;

// The tool's draw callback; `db` null shows "Tweak DB not available".
void Draw_Health_Damage_Editor(Tweak_DB* db);

// The running number of the selected row over all units' rows; -1: none.
int32_t& Health_Damage_Selected_Row();
