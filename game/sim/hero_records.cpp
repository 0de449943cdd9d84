/*
 * Reads and writes the hero's state, rage, primary weapon and secondary weapon on its
 * Component_Hero and Component_Hero_Secondary_Weapon records, found by handle in the simulation's
 * component pools. Each getter returns a default when the record is missing, and each setter then
 * does nothing. Weapon ids are checked before use: a bad primary becomes 0 and a bad pending gun
 * is dropped to -1. A picked gun waits as pending, set by Notify_Weapon_Picked, until
 * Take_Pending_Weapon moves it into the hand with a freshly initialised weapon and its full bullet
 * count.
 */
#include "game/sim/hero_records.h"

#include "engine/core/log.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_simulation.h"
#include "game/sim/unit_weapon.h"

#include <atomic>

namespace {

// Shared by every simulation in the process; exchange returns the old value, so only the first bad
// id of each kind is logged, and relaxed order is enough because nothing else depends on the flag.
std::atomic<bool> reported_bad_primary{false};
std::atomic<bool> reported_bad_pending{false};

// The const_cast lets const getters and mutating setters share one lookup; a null result means the
// handle has no hero record.
Component_Hero* Hero_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero>().Find_Component(hero);
}

Component_Hero_Secondary_Weapon* Weapon_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero_Secondary_Weapon>().Find_Component(hero);
}

}  // namespace

bool Hero_State_Is_Passive(int32_t state) {
    return state == int32_t(Hero_State::Level_Start_Wait) || state == int32_t(Hero_State::Level_Start_Fall) ||
           state == int32_t(Hero_State::Portal_Exit) || state == int32_t(Hero_State::Gone);
}

// With more than one hero record this answers the first in pool order.
Entity_Handle Find_Hero(const Game_Simulation& simulation) {
    const Component_Pool_Of<Component_Hero>& heroes = simulation.components.Get<Component_Hero>();
    return heroes.Count() > 0 ? heroes.Handle_At(0) : Entity_Handle(ENTITY_NONE);
}

bool Hero_Position(const Game_Simulation& simulation, glm::vec3* position) {
    const Entity_Handle hero = Find_Hero(simulation);
    if (hero == ENTITY_NONE) return false;
    const Component_Position* record = simulation.components.Get<Component_Position>().Find_Component(hero);
    if (!record) return false;
    *position = record->position;
    return true;
}

// A missing record reads as 0, which is Level_Start_Wait, so callers see a passive hero.
int32_t Get_Hero_State(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record ? record->state : 0;
}

void Set_Hero_State(Game_Simulation& simulation, Entity_Handle hero, int32_t state) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->state = state;
}

bool Hero_Rage_Active(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record && record->rage.active != 0;
}

void Set_Hero_Rage_Active(Game_Simulation& simulation, Entity_Handle hero, bool active) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->rage.active = active ? 1 : 0;
}

// The stored value is checked on read too, so a -1 left from before the level start reads as 0.
int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record ? Valid_Primary_Weapon(record->primary_weapon) : 0;
}

void Set_Hero_Primary_Weapon(Game_Simulation& simulation, Entity_Handle hero, int32_t weapon) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) {
        const int32_t valid = Valid_Primary_Weapon(weapon);
        if (valid != weapon && !reported_bad_primary.exchange(true, std::memory_order_relaxed))
            Log_Message("Hero: primary weapon %d does not exist; the hero carries the basic axe", weapon);
        record->primary_weapon = valid;
    }
}

// Accepts 0 through club_crystal inclusive; -1 or any id above club_crystal becomes 0.
int32_t Valid_Primary_Weapon(int32_t weapon) {
    return weapon >= 0 && weapon <= int32_t(Hero_Primary_Weapon_Config_Id::club_crystal) ? weapon : 0;
}

Hero_Secondary_Weapon_State Hero_Secondary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Secondary_Weapon_State state;
    if (const Component_Hero_Secondary_Weapon* record = Weapon_Record(simulation, hero)) {
        state.current = record->current;
        state.pending = record->pending;
        state.bullets = record->bullets;
    }
    return state;
}

void Set_Hero_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero, const Hero_Secondary_Weapon_State& state) {
    if (Component_Hero_Secondary_Weapon* record = Weapon_Record(simulation, hero)) {
        record->current = state.current;
        record->pending = state.pending;
        record->bullets = state.bullets;
    }
}

void Take_Pending_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero) {
    Component_Hero_Secondary_Weapon* record = Weapon_Record(simulation, hero);
    // With no pending gun or no configuration loaded, the record is left exactly as it was.
    if (!record || record->pending < 0 || !simulation.configuration) return;
    Take_Pending_Weapon(*record, *simulation.configuration);
}

// Any integer is cast to the id type first and kept only if the id table knows it.
int32_t Valid_Secondary_Weapon(int32_t weapon) {
    return Is_Valid_Hero_Secondary_Weapon_Config_Id(Hero_Secondary_Weapon_Config_Id(weapon)) ? weapon : -1;
}

void Take_Pending_Weapon(Component_Hero_Secondary_Weapon& record, const Tweak_DB& configuration) {
    // Any negative pending is normalised to -1 so later checks of pending < 0 and == -1 agree.
    if (record.pending < 0) {
        record.pending = -1;
        return;
    }
    if (Valid_Secondary_Weapon(record.pending) < 0) {
        // A save or a caller that names no gun must not index the gun table.
        if (!reported_bad_pending.exchange(true, std::memory_order_relaxed))
            Log_Message("Component_Hero_Secondary_Weapon: gun %d does not exist; the hero keeps what it holds",
                        int(record.pending));
        record.pending = -1;
        return;
    }
    // Reached only with a pending id that passed the check above, so the lookup uses a known gun
    // id.
    const Hero_Secondary_Weapon_Config& gun =
        *configuration.Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id(record.pending));
    record.bullets = gun.bullet_count;
    Unit_Weapon::Init(record.weapon, gun.generic_weapon_id);
    // Overwritten after Init, so the new gun starts with no reload wait and no target whatever
    // Init left there.
    record.weapon.reload_time = 0.0f;
    record.weapon.target = ENTITY_NONE;
    // Current is set last, after bullets and weapon, and pending is cleared so the same gun is not
    // taken twice.
    record.current = record.pending;
    record.pending = -1;
}

void Notify_Weapon_Picked(Component_Hero_Secondary_Weapon& record, int32_t weapon) {
    // Unlike the once-only flags, every bad id here is logged; a valid id replaces any gun already
    // pending.
    if (Valid_Secondary_Weapon(weapon) < 0) {
        Log_Message("Component_Hero_Secondary_Weapon::Notify_Weapon_Picked: gun %d does not exist; nothing picked",
                    int(weapon));
        return;
    }
    record.pending = weapon;
    Log_Message("Component_Hero_Secondary_Weapon::Notify_Weapon_Picked: %s",
                CONFIG_TABLES[CONFIG_TABLE_Hero_Secondary_Weapon_Config].entries[weapon].name);
}

Hero_Secondary_Weapon_Config_Id Weaponsmith_Sequence_To_Weapon(Level_Sequence_Config_Id sequence) {
    // The nine challenges, each with the gun it teaches.
    using S = Level_Sequence_Config_Id;
    using W = Hero_Secondary_Weapon_Config_Id;
    static constexpr struct {
        S sequence;
        W weapon;
    } CHALLENGES[9] = {
        {S::weaponsmith_spirit_blast, W::spirit_blast}, {S::weaponsmith_machine_gun, W::machine_gun},
        {S::weaponsmith_mines, W::mines},               {S::weaponsmith_grenade, W::grenade},
        {S::weaponsmith_vortex, W::vortex},             {S::weaponsmith_flamethrower, W::flamethrower},
        {S::weaponsmith_orbital, W::orbital},           {S::weaponsmith_candy_gun, W::candy_gun},
        {S::weaponsmith_sheepinator, W::sheepinator},
    };
    // A linear search over the nine rows; for example weaponsmith_mines yields mines, any other
    // sequence falls through to NONE.
    for (const auto& row : CHALLENGES)
        if (row.sequence == sequence) return row.weapon;
    return W::NONE;
}
