#pragma once
// The weapon each weaponsmith challenge hands the hero.
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"

// NONE for any sequence that is not a weaponsmith challenge.
Hero_Secondary_Weapon_Config_Id Weaponsmith_Sequence_To_Weapon(Level_Sequence_Config_Id sequence);
