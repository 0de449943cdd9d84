/*
 * Answers the game status and camera's questions about the hero from its Component_Hero and
 * Component_Hero_Secondary_Weapon records, looked up by handle in the simulation's component
 * pools. Getters return defaults when a record is missing and setters then do nothing. The primary
 * weapon is kept in range both on read and on write, and the secondary weapon is read and written
 * as one Hero_Secondary_Weapon_State, which is also how the pending gun is taken.
 */
#include "game/sim/hero_state_stub.h"

#include "engine/core/log.h"
#include "game/sim/game_simulation.h"

#include <atomic>

namespace {

// Only the first out-of-range primary set in the process is logged; exchange returns the old flag
// value.
std::atomic<bool> reported_bad_primary{false};

// The const_cast lets const readers and the setters share one lookup; null means no hero record.
Component_Hero* Hero_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero>().Find_Component(hero);
}

Component_Hero_Secondary_Weapon* Weapon_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero_Secondary_Weapon>().Find_Component(hero);
}

}  // namespace

// Returns the first hero record's handle in pool order, or ENTITY_NONE for an empty pool.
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

// A missing record reads as state 0.
int32_t Hero_State(const Game_Simulation& simulation, Entity_Handle hero) {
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

int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    // A stored -1 from before the level start reads as 0, the basic axe.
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

int32_t Valid_Primary_Weapon(int32_t weapon) {
    // Example: 5 passes if it is no greater than club_crystal; -3 becomes 0.
    return weapon >= 0 && weapon <= int32_t(Hero_Primary_Weapon_Config_Id::club_crystal) ? weapon : 0;
}

Hero_Secondary_Weapon_State Hero_Secondary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    // Starts from the defaults, current and pending -1 and no bullets, which a missing record
    // leaves unchanged.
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
    // Copies the three fields out, moves pending into current and writes them back; the bullet
    // count is carried over unchanged, and a missing record reads as pending -1, so nothing is
    // written.
    Hero_Secondary_Weapon_State state = Hero_Secondary_Weapon(simulation, hero);
    if (state.pending < 0) return;
    state.current = state.pending;
    state.pending = -1;
    Set_Hero_Secondary_Weapon(simulation, hero, state);
}
