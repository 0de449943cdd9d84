// The hero in the thick of the big fight: the 4000-unit war with a 128-strong
// minion army around the hero, one step with the hero played by a looping
// script (combos, boosts, the spirit beam and the machine gun, turns all the
// while) against the same step with the hero standing idle, both from one
// warmed state (the same world warmed the same way, the script playing, then
// one script loop timed: left playing or stood idle); and the step in
// which a rage turns the whole army into rage soldiers against the median step
// of that world. Heap allocations are counted over every timed step.
#include "bench/harness/fight_scenarios.h"
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"

#include "game/gameplay/game_control.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/config_ids.h"
#include "game/sim/component_types.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/persistent_status.h"
#include "game/sim/sim_hash.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace {

enum { WARM_UP_STEPS = 600, ARROWS = 1000, MINIONS_PER_KIND = 32, SCRIPT_LOOP_STEPS = 240 };
constexpr uint32_t Bit(Control_Action action) { return 1u << action; }

// What the player does, over and over: a three-swing combo, a boost, the gun
// held down while turning, a minion call; the stick never rests.
struct Hero_Script {
    int32_t step = 0;
};

void Play_Hero_Script(void* user, Player_Control_State& state) {
    Hero_Script& script = *static_cast<Hero_Script*>(user);
    const int32_t t = script.step++ % SCRIPT_LOOP_STEPS;
    const float angle = float(script.step) * 0.02f;
    state.move = glm::vec2(std::cos(angle), std::sin(angle));
    state.held = 0;
    state.pressed = 0;
    if (t == 0 || t == 14 || t == 28) state.pressed |= Bit(CONTROL_ACTION_QUICK_ATTACK);
    if (t == 60 || t == 200) state.pressed |= Bit(CONTROL_ACTION_BOOST);
    if (t == 90) state.pressed |= Bit(CONTROL_ACTION_WEAPON);
    if (t >= 90 && t < 180) state.held |= Bit(CONTROL_ACTION_WEAPON);
    if (t == 220) state.pressed |= Bit(CONTROL_ACTION_SPAWN_MINION);
    state.held |= state.pressed;
}

// Standing still: the devices read nothing.
void Stand_Idle(void*, Player_Control_State&) {}

Game_Control* Control_Task(Game_Simulation& simulation) {
    return simulation.tasks[SIM_TASK_GAME_CONTROL] ? dynamic_cast<Game_Control*>(simulation.Task(SIM_TASK_GAME_CONTROL))
                                                   : nullptr;
}

// The gun the script fires next: the machine gun and the spirit beam in turn, full.
void Hand_Gun(Sim_Harness& harness, int32_t round) {
    Game_Simulation& simulation = harness.Simulation();
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    Hero_Secondary_Weapon_State gun = Hero_Secondary_Weapon(simulation, hero);
    gun.pending = int32_t(round % 2 ? Hero_Secondary_Weapon_Config_Id::spirit_blast
                                    : Hero_Secondary_Weapon_Config_Id::machine_gun);
    Set_Hero_Secondary_Weapon(simulation, hero, gun);
}

// The war warmed up with the hero's army in it; the hero's controls read by `reader`.
std::unique_ptr<Sim_Harness> Warm_Hero_World(benchmark::State& state, Control_Device_Reader reader, void* user,
                                             int32_t warm_steps) {
    const Sim_Scenario* scenario = Find_Sim_Scenario("armies of 4000");
    if (!scenario) {
        state.SkipWithError("no such scenario");
        return nullptr;
    }
    auto harness = std::make_unique<Sim_Harness>(*scenario);
    // The hero plays a level of the campaign: its rage is allowed only there.
    harness->Simulation().parameters->game_mode = GAME_MODE_BASIC;
    harness->Step();
    harness->Finish_Step();
    Game_Control* control = Control_Task(harness->Simulation());
    if (!control || Entity_Is_None(Level_Manager::Get_Hero_Handle(harness->Simulation()))) {
        state.SkipWithError("the world has no hero or no game control");
        return nullptr;
    }
    control->Set_Device_Reader(reader, user);
    Give_Hero_Army(*harness, MINIONS_PER_KIND);
    for (int32_t i = 0; i < warm_steps; ++i) {
        if (i % SCRIPT_LOOP_STEPS == 0) Hand_Gun(*harness, i / SCRIPT_LOOP_STEPS);
        harness->Step();
        harness->Finish_Step();
        Top_Up_Arrows(*harness, ARROWS);
    }
    return harness;
}

// The state both fights start from, kept by the first to warm up: the other
// must start from the same one.
uint64_t fight_start_state = 0;

void Run_Hero_Fight(benchmark::State& state, bool scripted) {
    Hero_Script script;
    const std::unique_ptr<Sim_Harness> warm = Warm_Hero_World(state, &Play_Hero_Script, &script, WARM_UP_STEPS);
    if (!warm) return;
    Sim_Harness& harness = *warm;
    const uint64_t start_state = Hash_Storages(harness.Simulation().components);
    if (fight_start_state == 0) fight_start_state = start_state;
    if (start_state != fight_start_state) state.SkipWithError("the warmed world differs from the other run's");
    if (!scripted) Control_Task(harness.Simulation())->Set_Device_Reader(&Stand_Idle, nullptr);
    uint64_t allocations = 0;
    int64_t step = WARM_UP_STEPS;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        harness.Step();
        harness.Finish_Step();
        allocations += Heap_Allocation_Count() - before;
        state.PauseTiming();
        if (++step % SCRIPT_LOOP_STEPS == 0) Hand_Gun(harness, int32_t(step / SCRIPT_LOOP_STEPS));
        Top_Up_Arrows(harness, ARROWS);
        state.ResumeTiming();
    }
    Game_Simulation& simulation = harness.Simulation();
    state.counters["allocations_per_step"] = benchmark::Counter(double(allocations) / double(state.iterations()));
    state.counters["hero_attacks"] = benchmark::Counter(double(simulation.Status().stats->stat_primary_attack));
    const Minion_Counts minions = Count_Army_Minions_By_Kind(simulation, Level_Manager::Get_Hero_Handle(simulation));
    int32_t alive = 0;
    for (const int32_t count : minions.kinds) alive += count;
    state.counters["minions"] = benchmark::Counter(double(alive));
}

void BM_Hero_Idle_In_War(benchmark::State& state) { Run_Hero_Fight(state, false); }
void BM_Hero_Scripted_In_War(benchmark::State& state) { Run_Hero_Fight(state, true); }
// One script loop each, so both cover the same stretch of the war.
BENCHMARK(BM_Hero_Idle_In_War)->UseRealTime()->Iterations(SCRIPT_LOOP_STEPS)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hero_Scripted_In_War)->UseRealTime()->Iterations(SCRIPT_LOOP_STEPS)->Unit(benchmark::kMillisecond);

// The rage press and the army's change: the slowest of the press step and the
// two after it (the members turn at their next unit step, the soldiers are
// built at the next flush), against the median of the steps just before.
struct Rage_Press {
    bool armed = false;
};
void Press_Rage_Once(void* user, Player_Control_State& state) {
    Rage_Press& press = *static_cast<Rage_Press*>(user);
    if (!press.armed) return;
    press.armed = false;
    state.pressed = state.held = Bit(CONTROL_ACTION_RAGE);
}

double Timed_Step(Sim_Harness& harness, uint64_t* allocations) {
    const uint64_t before = Heap_Allocation_Count();
    const auto start = std::chrono::steady_clock::now();
    harness.Step();
    harness.Finish_Step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    *allocations += Heap_Allocation_Count() - before;
    return took.count();
}

void BM_Hero_Rage_Step(benchmark::State& state) {
    // Long enough for the hero to land and take control: a rage needs it.
    enum { RAGE_WARM_UP_STEPS = 300, MEDIAN_STEPS = 31, RAGE_STEPS = 3 };
    double ratio_sum = 0.0;
    uint64_t allocations = 0;
    int64_t soldiers = 0;
    for (auto _ : state) {
        Rage_Press press;
        const std::unique_ptr<Sim_Harness> warm = Warm_Hero_World(state, &Press_Rage_Once, &press, RAGE_WARM_UP_STEPS);
        if (!warm) return;
        Sim_Harness& harness = *warm;
        double steps[MEDIAN_STEPS];
        for (double& took : steps) {
            took = Timed_Step(harness, &allocations);
            Top_Up_Arrows(harness, ARROWS);
        }
        std::nth_element(steps, steps + MEDIAN_STEPS / 2, steps + MEDIAN_STEPS);
        const double median = steps[MEDIAN_STEPS / 2];
        harness.Simulation().Status().stats->current_rage = 1.0f;
        press.armed = true;
        double slowest = 0.0;
        for (int32_t i = 0; i < RAGE_STEPS; ++i) slowest = std::max(slowest, Timed_Step(harness, &allocations));
        state.SetIterationTime(slowest);
        ratio_sum += slowest / median;
        const Component_Pool_Of<Unit_AI_State>& units = harness.Simulation().components.Get<Unit_AI_State>();
        for (uint32_t i = 0; i < units.Count(); ++i)
            soldiers += units.Record_At(i).unit_config == int32_t(Unit_Config_Id::unit_soldier_melee_rage) ? 1 : 0;
    }
    const double iterations = double(state.iterations());
    state.counters["rage_vs_median_step"] = benchmark::Counter(ratio_sum / iterations);
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(allocations) / (iterations * double(MEDIAN_STEPS + RAGE_STEPS)));
    state.counters["rage_soldiers"] = benchmark::Counter(double(soldiers) / iterations);
}
BENCHMARK(BM_Hero_Rage_Step)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // How the fights' runs are named: one script loop of steps, real time.
    const std::string LOOP_RUN = "/iterations:" + std::to_string(SCRIPT_LOOP_STEPS) + "/real_time";
    return Run_Benchmarks_With_Ratios(
        argc, argv,
        {{"4000-unit war, 128 minions: scripted hero vs idle hero, one script loop from one state",
          "BM_Hero_Scripted_In_War" + LOOP_RUN, "BM_Hero_Idle_In_War" + LOOP_RUN, 1, 1.05}});
}
