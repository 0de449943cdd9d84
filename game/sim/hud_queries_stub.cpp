/*
 * Answers the HUD's boost and shop questions from the hero's current records and a fixed shop
 * value.
 */
#include "game/sim/hud_queries_stub.h"

#include "game/sim/game_simulation.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>

namespace {

template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(hero);
}

}  // namespace

float Read_Hero_Boost_Charge(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    if (!record) return 0.0f;
    const float time = hero__general__boost__recharge_time;
    // Example: timer 1.5 with recharge time 3 gives 0.5; a recharge time of zero or less reports a
    // full boost.
    return time > 0.0f ? std::clamp(record->boost_recharge_timer / time, 0.0f, 1.0f) : 1.0f;
}

// The same 100 for any simulation.
float Read_Max_Spirit_From_Shop(const Game_Simulation&) { return 100.0f; }
