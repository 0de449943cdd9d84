#pragma once
// A world to fight in: the simulation's storages, entities and spawn queue on a
// flat test level, with the test's own configuration text; units are put
// together from the records the gameplay code reads.
#include "game/sim/component_types.h"
#include "game/sim/level_manager.h"
#include "spawn_test_support.h"

#include <glm/vec3.hpp>

struct Fight_World : Spawn_World {
    explicit Fight_World(const char* tweaks = "{}") : Spawn_World(tweaks) {}

    // A unit of `config` with health, a body, an owner and a lifecycle record.
    Entity_Handle Add_Unit(glm::vec3 at, int32_t config = 6, int32_t owner = 1, float health = 100.0f) {
        const Entity_Handle unit = sim->entities->Create();
        sim->components.Get<Component_Entity_Type>().Add_Component(unit)->type = 83 + config;
        sim->components.Get<Component_Position>().Add_Component(unit)->position = at;
        sim->components.Get<Component_Physics_Body>().Add_Component(unit);
        Component_Health* record = sim->components.Get<Component_Health>().Add_Component(unit);
        record->health = health;
        record->max_health = health;
        sim->components.Get<Component_Owner>().Add_Component(unit)->owner = owner;
        sim->components.Get<Component_Unit_Flags>().Add_Component(unit);
        sim->components.Get<Component_Unit_Timers>().Add_Component(unit);
        sim->components.Get<Component_Frame_Hits>().Add_Component(unit);
        sim->components.Get<Component_Stun>().Add_Component(unit);
        Unit_AI_State::Init(*sim->components.Get<Unit_AI_State>().Add_Component(unit), config, glm::vec2(at), false);
        return unit;
    }
    Component_Health& Health(Entity_Handle unit) { return sim->components.Get<Component_Health>().Get_Component(unit); }
    Unit_AI_State& State(Entity_Handle unit) { return sim->components.Get<Unit_AI_State>().Get_Component(unit); }
    // Requests posted since the last flush, of one entity type.
    int32_t Count_Type(int32_t type) const {
        int32_t count = 0;
        const Component_Pool_Of<Component_Entity_Type>& types = sim->components.Get<Component_Entity_Type>();
        for (uint32_t i = 0; i < types.Count(); ++i) count += types.Record_At(i).type == type ? 1 : 0;
        return count;
    }
};
