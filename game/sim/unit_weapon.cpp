/*
 * Maps a weapon record's one-byte id to a weapon configuration id and back, and arms a record with
 * a given weapon and cleared firing state.
 */
#include "game/sim/unit_weapon.h"

#include "game/schema/config_id_tables.h"

Weapon_Config_Id Unit_Weapon_Config(const Unit_Weapon& weapon) {
    const Weapon_Config_Id id = Weapon_Config_Id(weapon.weapon_id);
    if (weapon.weapon_id == UNIT_WEAPON_NONE || weapon.weapon_id == UNIT_WEAPON_UNSET || !Is_Valid_Weapon_Config_Id(id))
        return Weapon_Config_Id::NONE;
    return id;
}

Unit_Weapon Unit_Weapon_For_Unit(Weapon_Config_Id weapon) {
    Unit_Weapon record;
    record.weapon_id = uint8_t(uint32_t(weapon) & 0xFFu);
    record.target_point = glm::vec3(0.0f);
    return record;
}

// Every field assigned here starts at zero except the id; the target is not assigned, so it keeps
// whatever the record already held.
void Unit_Weapon::Init(Unit_Weapon& weapon, Weapon_Config_Id id) {
    weapon.weapon_id = uint8_t(uint32_t(id) & 0xFFu);
    weapon.state = 0;
    weapon.fired = 0;
    weapon.burst = 0;
    weapon.timer = 0.0f;
    weapon.target_point = glm::vec3(0.0f);
    weapon.shot_seed = 0;
    weapon.reset_marker = 0;
    weapon.spare = 0;
}
