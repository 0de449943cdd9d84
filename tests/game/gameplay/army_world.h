#pragma once
// A hero in its own group, first in its army's tracker, on the spawn test
// world: the minion, rage and power-up code runs on it as in a level, with
// the spawn queue flushed by hand.
#include "game/gameplay/minions.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/persistent_status.h"
#include "game/sim/unit_groups.h"
#include "spawn_test_support.h"

// Two peasants, knights and archers to a group, three rogues; the hero alone in
// its own; the ghost berserker alone; the ball of death with one sensor.
inline const char* const ARMY_TWEAKS = R"({
  "Group_Spawn_Config": {
    "hero_bear": {"unit_type": "hero_bear", "unit_count": 1, "pos_generator": "solo"},
    "player_peasant_melee": {"unit_type": "unit_peasant_melee", "unit_count": 2, "default_owner": "player"},
    "player_soldier_melee": {"unit_type": "unit_soldier_melee", "unit_count": 2, "default_owner": "player"},
    "player_soldier_archer": {"unit_type": "unit_soldier_archer", "unit_count": 2, "default_owner": "player"},
    "player_soldier_rogue": {"unit_type": "unit_soldier_rogue", "unit_count": 3, "default_owner": "player"},
    "solo_ghost_berserker": {"unit_type": "unit_soldier_melee", "unit_count": 1, "pos_generator": "solo"}
  },
  "Damage_Action_Config": {"hero_powerup_ball_of_death": {"damage_sensor_id": "default_projectile"}},
  "Damage_Sensor_Config": {"default_projectile": {"count": 1, "size": 0.8}},
  "Power_Up_Config": {
    "speed_up": {"lifetime": 10.0, "player_status_light_color": {"x": 0.2, "y": 1.0, "z": 0.4}},
    "shield": {"lifetime": 10.0, "player_status_light_color": {"x": 0.3, "y": 0.5, "z": 1.0}},
    "ball_of_death": {"lifetime": 10.0},
    "boost": {"lifetime": 10.0},
    "ghost": {"lifetime": 10.0, "player_tint_color": {"x": 0.6, "y": 0.9, "z": 1.0}}
  }
})";

enum { PEASANT = 0, KNIGHT = 1, ARCHER = 2, ROGUE = 3 };

// A hero of the hero_bear group spawned at `at`, its group first in a new army
// tracker (stored in `tracker` when given); the hero's handle.
inline Entity_Handle Add_Hero_With_Army(Spawn_World& world, glm::vec3 at, Entity_Handle* tracker = nullptr) {
    const Entity_Handle army = world.sim->entities->Create();
    world.sim->components.Get<Group_Tracker>().Add_Component(army);
    Spawn_Request request = Make_Request(Entity_Type::et_group_spawn, at);
    Group_Spawn_Params params;
    params.group = Group_Spawn_Config_Id::hero_bear;
    request.Set_Group_Spawn_Params(params);
    const Entity_Handle group = world.Build(request);
    Group_Tracker_Add_Group(*world.sim, army, group);
    if (tracker) *tracker = army;
    return world.Get<Unit_Group>(group)->members[0];
}

struct Army_World {
    Spawn_World world{ARMY_TWEAKS};
    Entity_Handle tracker = ENTITY_NONE;
    Entity_Handle hero = ENTITY_NONE;
    Game_Statistics stats;

    Army_World() { hero = Add_Hero_With_Army(world, glm::vec3(10.0f, 12.0f, 0.0f), &tracker); }
    void Set_Capacities(int32_t peasant, int32_t knight, int32_t archer, int32_t rogue) {
        stats.minion_count_peasant = peasant;
        stats.minion_count_knight = knight;
        stats.minion_count_archer = archer;
        stats.minion_count_rogue = rogue;
    }
    // Minions of a kind alive in the army, built at once.
    void Add_Alive(int32_t kind, int32_t count) {
        Spawn_Hero_Followers(*world.sim, MINION_KIND_TABLE[kind].group, hero, count, glm::vec2(10.0f, 12.0f), 0);
        world.Flush();
    }
    Minion_Counts Counts() { return Count_Army_Minions_By_Kind(*world.sim, hero); }
    // Entities of one type built so far (effects stay: no effect processor runs).
    int32_t Count_Type(int32_t type) const {
        int32_t count = 0;
        const Component_Pool_Of<Component_Entity_Type>& types = world.sim->components.Get<Component_Entity_Type>();
        for (uint32_t i = 0; i < types.Count(); ++i) count += types.Record_At(i).type == type ? 1 : 0;
        return count;
    }
};
