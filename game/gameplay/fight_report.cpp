/*
 * Writes the fight section as report lines: the hero's position, health, state, weapons and
 * counters, then the living units of owners 0 and 1. A line is written even when its source is
 * missing, with -1 or 0 in place of the value, so the section always has the same lines in the
 * same order.
 */
#include "game/gameplay/fight_report.h"

#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/sim_report.h"

void Report_Fight(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const glm::vec3 at = Level_Manager::Get_Hero_Position(simulation);
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero);
    writer.Line("hero_position %.3f %.3f", double(at.x), double(at.y));
    // Both values read -1 when the hero has no health component.
    writer.Line("hero_health %.3f %.3f", health ? double(health->health) : -1.0, health ? double(health->max_health) : -1.0);
    // The counters come from the game status only when its processor exists; without it, every
    // counter line reports 0.
    const Game_Statistics* stats =
        simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    writer.Line("enemy_kills %d", stats ? int(stats->stat_enemy_kills) : 0);
    writer.Line("minion_deaths %d", stats ? int(stats->stat_minion_deaths) : 0);
    writer.Line("hero_got_hit %d", stats ? int(stats->stat_hero_got_hit) : 0);
    // What the player made the hero do.
    const Component_Hero* record = simulation.components.Get<Component_Hero>().Find_Component(hero);
    writer.Line("hero_state %d", record ? int(record->state) : -1);
    writer.Line("hero_attacks %d", stats ? int(stats->stat_primary_attack) : 0);
    writer.Line("hero_boosts %d", stats ? int(stats->stat_hero_boosts) : 0);
    writer.Line("hero_shots %d", stats ? int(stats->stat_secondary_weapon_fired) : 0);
    writer.Line("hero_walked %.3f", stats ? double(stats->stat_hero_walked) : 0.0);
    writer.Line("hero_axe %d", record ? int(record->primary_weapon) : -1);
    const Component_Hero_Secondary_Weapon* gun =
        simulation.components.Get<Component_Hero_Secondary_Weapon>().Find_Component(hero);
    writer.Line("hero_gun %d bullets %d pending %d", gun ? int(gun->current) : -1, gun ? int(gun->bullets) : 0,
                gun ? int(gun->pending) : -1);
    // Index 0 counts owner 0 and index 1 counts owner 1, printed as player and enemy. Units with
    // any other owner, or with no owner, are not counted.
    int32_t alive[2] = {0, 0};
    const Component_Pool_Of<Unit_AI_State>& units = simulation.components.Get<Unit_AI_State>();
    for (uint32_t i = 0; i < units.Count(); ++i) {
        // Units whose AI state is 3 or above are left out of the standing count.
        if (units.Record_At(i).state >= 3) continue;
        const Component_Owner* owner = simulation.components.Get<Component_Owner>().Find_Component(units.Handle_At(i));
        if (owner && (owner->owner == 0 || owner->owner == 1)) ++alive[owner->owner];
    }
    writer.Line("units_standing player %d enemy %d", int(alive[0]), int(alive[1]));
}
