#include "game/sim/hero_state_stub.h"

#include "game/sim/game_simulation.h"

namespace {

// Placeholder words of the hero record used here: state, primary weapon, rage.
// The secondary weapon record keeps current + 1 and pending + 1 (0: none) and
// the bullets, so that a new record reads as "no weapon".
enum { HERO_WORD_STATE = 0, HERO_WORD_PRIMARY = 1, HERO_WORD_RAGE = 2 };

Component_Hero* Hero_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero>().Find_Component(hero);
}

Component_Hero_Secondary_Weapon* Weapon_Record(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Component_Hero_Secondary_Weapon>().Find_Component(hero);
}

}  // namespace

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

int32_t Hero_State(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record ? int32_t(record->placeholder[HERO_WORD_STATE]) : 0;
}

void Set_Hero_State(Game_Simulation& simulation, Entity_Handle hero, int32_t state) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->placeholder[HERO_WORD_STATE] = uint32_t(state);
}

bool Hero_Rage_Active(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record && record->placeholder[HERO_WORD_RAGE] != 0;
}

void Set_Hero_Rage_Active(Game_Simulation& simulation, Entity_Handle hero, bool active) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->placeholder[HERO_WORD_RAGE] = active ? 1u : 0u;
}

int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record ? int32_t(record->placeholder[HERO_WORD_PRIMARY]) : 0;
}

void Set_Hero_Primary_Weapon(Game_Simulation& simulation, Entity_Handle hero, int32_t weapon) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->placeholder[HERO_WORD_PRIMARY] = uint32_t(weapon);
}

Hero_Secondary_Weapon_State Hero_Secondary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Secondary_Weapon_State state;
    if (const Component_Hero_Secondary_Weapon* record = Weapon_Record(simulation, hero)) {
        state.current = int32_t(record->placeholder[0]) - 1;
        state.pending = int32_t(record->placeholder[1]) - 1;
        state.bullets = int32_t(record->placeholder[2]);
    }
    return state;
}

void Set_Hero_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero, const Hero_Secondary_Weapon_State& state) {
    if (Component_Hero_Secondary_Weapon* record = Weapon_Record(simulation, hero)) {
        record->placeholder[0] = uint32_t(state.current + 1);
        record->placeholder[1] = uint32_t(state.pending + 1);
        record->placeholder[2] = uint32_t(state.bullets);
    }
}

void Take_Pending_Secondary_Weapon(Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Secondary_Weapon_State state = Hero_Secondary_Weapon(simulation, hero);
    if (state.pending < 0) return;
    state.current = state.pending;
    state.pending = -1;
    Set_Hero_Secondary_Weapon(simulation, hero, state);
}
