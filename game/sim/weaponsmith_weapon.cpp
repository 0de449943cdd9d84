#include "game/sim/weaponsmith_weapon.h"

Hero_Secondary_Weapon_Config_Id Weaponsmith_Sequence_To_Weapon(Level_Sequence_Config_Id sequence) {
    // The nine challenges run in the weapons' own order.
    const int32_t index = int32_t(sequence) - int32_t(Level_Sequence_Config_Id::weaponsmith_spirit_blast);
    return index >= 0 && index < 9 ? Hero_Secondary_Weapon_Config_Id(index) : Hero_Secondary_Weapon_Config_Id::NONE;
}
