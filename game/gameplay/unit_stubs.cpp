#include "game/gameplay/unit_stubs.h"

#include "game/gameplay/hero_power_ups.h"
#include "game/gameplay/hero_rage.h"
#include "game/gameplay/minions.h"
#include "game/schema/config_types_levels.h"
#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/player_control.h"

void Hero_Pre_Step_Stub(Unit_Update_Context& context) { context.velocity = glm::vec2(0.0f, 0.0f); }

// The hero stands, but its rage, its minion spawning and its power-ups run.
// Without the hero's states the level alone decides whether rage may start.
void Hero_Post_Step_Stub(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Hero_Power_Up_Step(simulation, context.hero, context.dt);
    Component_Hero* hero = simulation.components.Get<Component_Hero>().Find_Component(context.hero);
    const Player_Control_State* control = Player_Control(simulation);
    Game_Status* status = simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? &simulation.Status() : nullptr;
    if (!hero || !control || !status || !status->stats) return;
    Rage_Update(hero->rage, simulation, context.hero, context.dt, *control, *status->stats, status->Is_Normal_Level());
    if ((control->pressed & (1u << CONTROL_ACTION_SPAWN_MINION)) && !status->Get_Level_Entry().no_minions)
        Spawn_Minion(simulation, context.hero, *status->stats);
}

void Drop_Unit_Loot(Game_Simulation&, Entity_Handle, glm::vec3) {}
void Spawn_Group_Reward_Spirit(Game_Simulation&, int32_t, glm::vec2) {}
