#include "game/sim/hero_state_stub.h"

#include "game/sim/game_simulation.h"

namespace {

// Words of the hero record's value block that the hero's code will name: the
// primary weapon and whether rage is on.
enum { HERO_WORD_PRIMARY = 0, HERO_WORD_RAGE = 1 };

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
    return record ? record->state : 0;
}

void Set_Hero_State(Game_Simulation& simulation, Entity_Handle hero, int32_t state) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->state = state;
}

bool Hero_Rage_Active(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record && record->values[HERO_WORD_RAGE] != 0;
}

void Set_Hero_Rage_Active(Game_Simulation& simulation, Entity_Handle hero, bool active) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->values[HERO_WORD_RAGE] = active ? 1 : 0;
}

int32_t Hero_Primary_Weapon(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Hero_Record(simulation, hero);
    return record ? record->values[HERO_WORD_PRIMARY] : 0;
}

void Set_Hero_Primary_Weapon(Game_Simulation& simulation, Entity_Handle hero, int32_t weapon) {
    if (Component_Hero* record = Hero_Record(simulation, hero)) record->values[HERO_WORD_PRIMARY] = weapon;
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
    Hero_Secondary_Weapon_State state = Hero_Secondary_Weapon(simulation, hero);
    if (state.pending < 0) return;
    state.current = state.pending;
    state.pending = -1;
    Set_Hero_Secondary_Weapon(simulation, hero, state);
}
