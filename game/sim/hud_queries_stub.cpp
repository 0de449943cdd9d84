#include "game/sim/hud_queries_stub.h"

#include "game/sim/game_simulation.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(hero);
}

}  // namespace

Hero_Power_Up_State Read_Hero_Power_Up(const Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Power_Up_State state;
    if (const Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero)) {
        state.power_up = record->active;
        state.timer = record->active >= 0 ? record->timer : 0.0f;
    }
    return state;
}

void Write_Hero_Power_Up(Game_Simulation& simulation, Entity_Handle hero, const Hero_Power_Up_State& state) {
    if (Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero)) {
        record->active = state.power_up;
        record->timer = state.timer;
    }
}

float Read_Hero_Rage_Left(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    return record ? record->rage.fraction : 0.0f;
}

void Write_Hero_Rage_Left(Game_Simulation& simulation, Entity_Handle hero, float left) {
    if (Component_Hero* record = Find<Component_Hero>(simulation, hero)) record->rage.fraction = left;
}

float Read_Hero_Boost_Charge(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    if (!record) return 0.0f;
    const float time = hero__general__boost__recharge_time;
    return time > 0.0f ? std::clamp(record->boost_recharge_timer / time, 0.0f, 1.0f) : 1.0f;
}

int32_t Read_Player_Minion_Count(const Game_Simulation&, Entity_Handle) { return 0; }

float Read_Max_Spirit_From_Shop(const Game_Simulation&) { return 100.0f; }

bool Read_Power_Up_Blink_Visible(float time_left) {
    if (time_left >= power_up__light__blink_time) return true;
    const float interval = power_up__light__blink_interval;
    if (!(interval > 0.0f)) return true;
    return std::fmod(time_left, interval) > interval * 0.5f;
}
