#pragma once
// Reading and arming the weapon record that units, the hero's secondary weapon,
// towers and boss weapon slots share (Unit_Weapon, component_types.h).
#include "game/schema/config_ids.h"
#include "game/sim/component_types.h"

// The weapon the record holds, NONE when it holds none. Two bytes mean none: 254,
// what a reset weapon holds, and 255, what a unit whose configuration names no
// weapon keeps (the low byte of -1); an id past the weapon table is none too, so
// no reader ever looks past the table.
Weapon_Config_Id Unit_Weapon_Config(const Unit_Weapon& weapon);
// The record a unit's AI starts from: the weapon id byte is the low byte of
// `weapon` (so NONE becomes 255), no target (none handle), target point at the
// origin, the trailing bytes as a reset leaves them.
Unit_Weapon Unit_Weapon_For_Unit(Weapon_Config_Id weapon);
