#include "game/sim/hud_queries_stub.h"

#include "game/sim/game_simulation.h"
#include "game/tweaks/tweaks_hero.h"

#include <cmath>
#include <cstring>

namespace {

// Placeholder words: the power-up record keeps id + 1 (0: none) and its timer's
// bits; the hero record keeps the rage fraction left in word 3.
enum { HERO_WORD_RAGE_LEFT = 3 };

float Float_Of(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

uint32_t Bits_Of(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

template <typename Record>
Record* Find(const Game_Simulation& simulation, Entity_Handle hero) {
    return const_cast<Game_Simulation&>(simulation).components.Get<Record>().Find_Component(hero);
}

}  // namespace

Hero_Power_Up_State Read_Hero_Power_Up(const Game_Simulation& simulation, Entity_Handle hero) {
    Hero_Power_Up_State state;
    if (const Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero)) {
        state.power_up = int32_t(record->placeholder[0]) - 1;
        state.timer = state.power_up >= 0 ? Float_Of(record->placeholder[1]) : 0.0f;
    }
    return state;
}

void Write_Hero_Power_Up(Game_Simulation& simulation, Entity_Handle hero, const Hero_Power_Up_State& state) {
    if (Component_Hero_Power_Up* record = Find<Component_Hero_Power_Up>(simulation, hero)) {
        record->placeholder[0] = uint32_t(state.power_up + 1);
        record->placeholder[1] = Bits_Of(state.timer);
    }
}

float Read_Hero_Rage_Left(const Game_Simulation& simulation, Entity_Handle hero) {
    const Component_Hero* record = Find<Component_Hero>(simulation, hero);
    return record ? Float_Of(record->placeholder[HERO_WORD_RAGE_LEFT]) : 0.0f;
}

void Write_Hero_Rage_Left(Game_Simulation& simulation, Entity_Handle hero, float left) {
    if (Component_Hero* record = Find<Component_Hero>(simulation, hero))
        record->placeholder[HERO_WORD_RAGE_LEFT] = Bits_Of(left);
}

float Read_Hero_Boost_Charge(const Game_Simulation&, Entity_Handle) { return 1.0f; }

int32_t Read_Player_Minion_Count(const Game_Simulation&, Entity_Handle) { return 0; }

float Read_Max_Spirit_From_Shop(const Game_Simulation&) { return 100.0f; }

bool Read_Power_Up_Blink_Visible(float time_left) {
    if (time_left >= power_up__light__blink_time) return true;
    const float interval = power_up__light__blink_interval;
    if (!(interval > 0.0f)) return true;
    return std::fmod(time_left, interval) > interval * 0.5f;
}
