/*
 * Prints one report line per AI kind, pairing a count of that kind's live components with the unit
 * processor's tally at the same index. The unit processor is taken from the simulation's unit slot
 * and cast to its concrete type. If the cast gives null, a single line saying so is written and
 * nothing else is reported. Kinds with no standing units, no started attacks and no losses are
 * left out of the report.
 */
#include "game/gameplay/unit_kind_report.h"

#include "game/gameplay/unit_kinds_common.h"
#include "game/sim/sim_report.h"

namespace {

// Reads how many components of type Kind the store holds now, narrowed from the store's count type
// to int32_t.
template <typename Kind>
int32_t Standing(const Game_Simulation& simulation) {
    return int32_t(simulation.components.Get<Kind>().Count());
}

}  // namespace

void Report_Unit_Kinds(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // A null or differently typed processor in the unit slot makes the cast give null, which the
    // branch below handles.
    const auto* units = dynamic_cast<const Unit_Processor*>(simulation.processors[SIM_PROCESSOR_UNIT].get());
    if (!units) {
        writer.Line("no unit processor");
        return;
    }
    // Entry k must be the same kind as tallies[k] and Unit_Kind_Name(k), so this list must stay in
    // the processor's kind order.
    const int32_t standing[UNIT_AI_KIND_COUNT] = {
        Standing<Component_Unit_AI_Basic_Melee>(simulation),         Standing<Component_Unit_AI_Basic_Archer>(simulation),
        Standing<Component_Unit_AI_Captain_Melee>(simulation),       Standing<Component_Unit_AI_Captain_Melee_Turbo>(simulation),
        Standing<Component_Unit_AI_Captain_Shooter>(simulation),     Standing<Component_Unit_AI_Captain_Bomber>(simulation),
        Standing<Component_Unit_AI_Ninja>(simulation),               Standing<Component_Unit_AI_Witch>(simulation),
        Standing<Component_Unit_AI_Bombshroom>(simulation),          Standing<Component_Unit_AI_Rollerball>(simulation),
        Standing<Component_Unit_AI_Bulletorama>(simulation),         Standing<Component_Unit_AI_Escaper>(simulation),
        Standing<Component_Unit_AI_Animal_Melee>(simulation),        Standing<Component_Unit_AI_Animal_Idler>(simulation),
        Standing<Component_Unit_AI_Skellington_Dog>(simulation),     Standing<Component_Unit_AI_Skellington_King>(simulation),
        Standing<Component_Unit_AI_Skellington_Emperor>(simulation), Standing<Component_Unit_AI_Skellington_Mage>(simulation),
        Standing<Component_Unit_AI_Berserker>(simulation),           Standing<Component_Unit_AI_Soldier_Melee_Rage>(simulation),
        Standing<Component_Unit_AI_Robo_Electro>(simulation),        Standing<Component_Unit_AI_Robo_Bomber>(simulation),
        Standing<Component_Unit_AI_Robo_Chaser>(simulation),         Standing<Component_Unit_AI_Golem>(simulation),
    };
    for (int32_t k = 0; k < UNIT_AI_KIND_COUNT; ++k) {
        const Unit_Kind_Tally& tally = units->tallies[k];
        // A kind is skipped only when all three numbers are zero; for example, 0 standing with 2
        // lost still prints.
        if (standing[k] == 0 && tally.attacks_started == 0 && tally.units_lost == 0) continue;
        // longest_busy_state is widened to double to match %.2f in the variadic call.
        writer.Line("kind %s standing %d attacks %d lost %d longest_busy_state %.2f", Unit_Kind_Name(k), standing[k],
                    tally.attacks_started, tally.units_lost, double(tally.longest_busy_state));
    }
}
