// What the HUD costs per step: every element busy (boss bar, chain at its
// maximum with 128 stars, all icons, the touch rings) updated and flattened,
// against flattening the finished tree alone (goal: at most 4x); and 64 open
// speech balloons following their speakers, against flattening their tree
// alone (goal: at most 2x). Heap allocations per step and the tree's node
// count after 10000 changing steps are printed too (goals: 0 and unchanged).
#include "hud_test_support.h"

#include "engine/reflection/tweaks_engine.h"
#include "engine/scene2d/quad_batch.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sim_test_support.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/speech_balloon_manager.h"
#include "game/ui/hud_chain_counter.h"
#include "game/ui/hud_tasks.h"
#include "bench/harness/bench_process.h"
#include "bench/harness/heap_count.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Fixed step of one sixtieth of a second. Every hud.Step call uses it, so timings and star
// lifetimes advance the same way each run.
constexpr float DT = 1.0f / 60.0f;

// HUD_Fixture is built from this config. chain_max 999 is below the chain_count of 1200 set later,
// so the chain stays at its maximum. The machine gun's bullet_count of 40 matches the 40 - step %
// 40 bullet cycle in Step.
const char* const DATABASE = R"({
 "Master_Game_Config": {"basic": {"chain_level_step": 100, "chain_max": 999}},
 "HUD_Chain_Config": {"basic": {"max_chain_particles_per_second": 600.0}},
 "HUD_Particle_Config": {"chain_max": {"sprite": "id_hud_particle_star", "lifetime_range": {"x": 0.5, "y": 0.8}, "alpha": 0.5}},
 "Hero_Secondary_Weapon_Config": {"machine_gun": {"bullet_count": 40, "hud_sprite": "id_hud_weapon_icon_machinegun"}},
 "HUD_Bar_Config": {
  "health_bg": {"sprite_id": "id_hud_health_bar_bg"}, "health_fill": {"sprite_id": "id_hud_health_bar_top"},
  "spirit_bg": {"sprite_id": "id_hud_spirit_bar_bg"}, "spirit_fill": {"sprite_id": "id_hud_spirit_bar_top"},
  "boss_bg": {"sprite_id": "id_hud_boss_bar_bg"}, "boss_fill": {"sprite_id": "id_hud_boss_bar_top"}}
})";

// The constructor runs fully before any timing starts. Members are built in declaration order, so
// hud and batch both exist before the constructor body calls Step.
struct Busy_HUD {
    hud_test::HUD_Fixture hud{DATABASE};
    Quad_Batch* batch = new Quad_Batch;
    int step = 0;

    Busy_HUD() {
        // The flag is a global shared with every Busy_HUD in the process. It is set before Build
        // and cleared again in the destructor.
        debug__touch_controls_enabled = true;
        hud.Build();
        Touch_Control_Layout_Config& layout = hud.State().touch_layout;
        Touch_Control_Config* controls[] = {&layout.stick_move,          &layout.button_action_quick,
                                            &layout.button_action_weapon, &layout.button_action_minion,
                                            &layout.button_action_boost,  &layout.button_action_rage};
        // Each control is offset from the right edge by a growing amount, so the six rings do not
        // overlap. For example, i = 0 gives -0.2 and i = 5 gives -1.2.
        for (int i = 0; i < 6; ++i) {
            controls[i]->x_coord_mode = Touch_Control_X_Coord_Mode::xmode_offset_right;
            controls[i]->mode_pos = {-0.2f * float(i + 1), 0.6f};
        }
        HUD_State& s = hud.State();
        s.touch_hud_shown = 1;
        s.boss_bar_shown = 1;
        s.boss_health = 0.6f;
        s.health_size = 1.0f;
        s.health_fill = 0.7f;
        s.health = 30.0f;  // pulsing
        s.spirit_size = 0.8f;
        s.spirit_fill = 0.5f;
        s.spirit = 40.0f;
        s.weapon = int32_t(Hero_Secondary_Weapon_Config_Id::machine_gun);
        s.bullets = 25;
        s.power_up = int32_t(Power_Up_Config_Id::ball_of_death);
        s.power_up_time = 1.0f;
        s.minions = 3;
        s.minion_slots = 8;
        s.normal_level = 1;
        s.rage_charge = 1.0f;
        s.boost_charge = 1.0f;
        // 1200 is above the configured chain_max of 999, so the chain is at its maximum from the
        // first step on.
        s.chain_count = 1200;
        s.chain_time_left = 3.0f;
        s.loot = 1000;
        for (int i = 0; i < 120; ++i) Step();  // the stars fill up
    }
    ~Busy_HUD() {
        delete batch;
        debug__touch_controls_enabled = false;
    }
    // One changing step: the loot counts, the chain grows, shots are fired.
    void Step() {
        HUD_State& s = hud.State();
        // step carries on from the 120 warm-up steps, so the first timed step is 121.
        ++step;
        s.loot = 1000 + step * 3;
        s.chain_count = 1200 + step;
        // Bullets count down through 39..1 and then 40 again. For example, step 39 gives 1 and
        // step 40 gives 40.
        s.bullets = 40 - step % 40;
        // Cycles through 0 to 5.98 every 300 steps. For example, step 299 gives 299 * 0.02 = 5.98,
        // and step 300 gives 0.
        s.power_up_time = float(step % 300) * 0.02f;
        hud.Step(DT);
        // Clearing first keeps only this step's quads, so vertex_count reflects a single flatten
        // and does not keep growing.
        batch->Clear();
        hud.model->tree.Flatten(*batch, nullptr, false);
    }
};

void BM_HUD_Execute_Busy(benchmark::State& state) {
    Busy_HUD busy;
    // Each iteration times both the HUD update and the flatten. Main divides this by
    // BM_HUD_Flatten_Only to get the update's share.
    for (auto _ : state) busy.Step();
    benchmark::DoNotOptimize(busy.batch->vertex_count);
}
BENCHMARK(BM_HUD_Execute_Busy);

void BM_HUD_Flatten_Only(benchmark::State& state) {
    Busy_HUD busy;
    for (auto _ : state) {
        // Same fully warmed fixture, but no state changes or hud.Step, so only the flatten cost is
        // measured.
        busy.batch->Clear();
        busy.hud.model->tree.Flatten(*busy.batch, nullptr, false);
    }
    benchmark::DoNotOptimize(busy.batch->vertex_count);
}
BENCHMARK(BM_HUD_Flatten_Only);

// A simulation with the balloon manager and 64 balloons that never close, each
// over a speaker walking round the camera's target, opened for a second.
struct Open_Balloons {
    enum { BALLOONS = 64 };
    // Declared before driver because driver keeps &factories. Destruction runs in reverse order,
    // so factories outlives it.
    Simulation_Factories factories = Balloon_Factories();
    hud_test::UI_Atlas atlas;
    // Built from atlas, which is declared just above and so already exists.
    Sprite_Database sprites{GAME_SPRITE_CATALOGUE, atlas};
    hud_test::ASCII_Font fonts;
    std::unique_ptr<Sim_Driver> driver;
    Entity_Handle speakers[BALLOONS] = {};
    int step = 0;

    // Copies the default factory table and replaces only the speech balloon manager slot.
    static Simulation_Factories Balloon_Factories() {
        Simulation_Factories table = Default_Simulation_Factories();
        table.tasks[SIM_TASK_SPEECH_BALLOON_MANAGER] = &Create_Speech_Balloon_Manager;
        return table;
    }
    Open_Balloons() {
        driver = std::make_unique<Sim_Driver>("{}", &factories, Make_Test_Level(7), nullptr, &sprites);
        Game_Simulation& sim = *driver->simulation;
        // The simulation points at the font set owned by this struct, so the struct must outlive
        // the simulation.
        sim.fonts = fonts.set.get();
        const glm::vec3 centre = driver->output->camera_view.target;
        static const char* const LINES[] = {"HELLO THERE", "WATCH OUT FOR THE SKELETONS", "BUY SOMETHING",
                                            "THE PORTAL IS NORTH OF HERE"};
        for (int32_t i = 0; i < BALLOONS; ++i) {
            Spawn_Request request;
            request.type = int32_t(Entity_Type::et_speech_balloon);
            // Lays the speakers out in an 8 x 8 grid centred on the camera target. For example, i
            // = 9 gives an offset of (-2.5, -2.5).
            request.position = centre + glm::vec3(float(i % 8) - 3.5f, float(i / 8) - 3.5f, 0.0f);
            // The text lives in the spawn queue, and only its offset goes into the request.
            const char* stored = sim.spawn_queue->Store_Text(LINES[i % 4]);
            request.Set_Speech_Balloon_Params(
                {Speech_Balloon_Style_Config_Id(i % 4), sim.spawn_queue->Text_Offset(stored), 0.0f});
            // The handles are kept so Step can find each speaker's position.
            speakers[i] = sim.spawn_queue->Post_Spawn(*sim.entities, request);
        }
        for (int i = 0; i < 60; ++i) driver->Step();
    }
    // Counts live speech balloon components, which should equal BALLOONS once all are open.
    int32_t Open() const { return int32_t(driver->simulation->components.Get<Component_Speech_Balloon>().Count()); }
    Speech_Balloon_Manager& Manager() { return *driver->simulation->speech_balloons; }
    // The speakers walk; the manager follows them and flattens its tree.
    void Step() {
        ++step;
        auto& positions = driver->simulation->components.Get<Component_Position>();
        // A missing speaker is skipped when Find_Component returns null. step & 64 flips direction
        // every 64 steps: steps 64 to 127 move right, the others left, so speakers swing back and
        // forth.
        for (int32_t i = 0; i < BALLOONS; ++i)
            if (Component_Position* at = positions.Find_Component(speakers[i]))
                at->position.x += (step & 64) ? 0.01f : -0.01f;
        // Cleared before the manager's step so the list holds only this step's quads.
        driver->output->speech_balloon_draw_list.Clear();
        Speech_Balloon_Step(Manager());
    }
};

void BM_Balloons_64_Step(benchmark::State& state) {
    Open_Balloons balloons;
    if (balloons.Open() != Open_Balloons::BALLOONS) state.SkipWithError("not every balloon opened");
    // This step happens before the baseline count, so first-use allocations are not charged to the
    // timed loop.
    balloons.Step();  // warm
    const long long before = (long long)Heap_Allocation_Count();
    for (auto _ : state) balloons.Step();
    const long long allocations = (long long)Heap_Allocation_Count() - before;
    state.counters["balloons"] = double(balloons.Open());
    // Four vertices per quad. For example, 1024 vertices count as 256 quads.
    state.counters["quads"] = double(balloons.driver->output->speech_balloon_draw_list.vertex_count / 4);
    state.counters["allocations_per_step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Balloons_64_Step);

void BM_Balloons_64_Flatten_Only(benchmark::State& state) {
    Open_Balloons balloons;
    // One step first so the tree holds laid-out balloons before it is flattened.
    balloons.Step();
    Node_Tree_2D& tree = Speech_Balloon_Tree(balloons.Manager());
    Quad_Batch& batch = balloons.driver->output->speech_balloon_draw_list;
    for (auto _ : state) {
        batch.Clear();
        tree.Flatten(batch, nullptr, true);
    }
    benchmark::DoNotOptimize(batch.vertex_count);
}
BENCHMARK(BM_Balloons_64_Flatten_Only);

void Print_Checks() {
    Busy_HUD busy;
    // Stars are counted after the constructor's 120 warm-up steps, while the chain is full.
    const int32_t particles = busy.hud.display->chain->particles->Count();
    busy.Step();
    // The baseline is taken after one extra step, so the first step's allocations are excluded.
    const long long before = (long long)Heap_Allocation_Count();
    for (int i = 0; i < 1000; ++i) busy.Step();
    // For example, 2000 allocations over 1000 steps print as 2.00.
    const double per_step = double((long long)Heap_Allocation_Count() - before) / 1000.0;
    // Back to the same state after 10000 changing steps: the same node count.
    Busy_HUD fresh;
    // Copy of the state left by the constructor. Both node counts are taken with this state
    // restored.
    const HUD_State start = fresh.hud.State();
    fresh.Step();
    // Restores the start state and steps once, so the first count is taken after the same kind of
    // step as the final one.
    fresh.hud.State() = start;
    fresh.hud.Step(DT);
    const int32_t nodes_before = fresh.hud.model->tree.Get_Node_Count();
    for (int i = 0; i < 10000; ++i) fresh.Step();
    // Restored again so any difference in node count comes from the 10000 steps, not from the
    // state.
    fresh.hud.State() = start;
    fresh.hud.Step(DT);
    Bench_Printf("\nHUD: %d stars live, %d quads per step, %.2f heap allocations per step, nodes %d before and %d after "
           "10000 changing steps (stars come and go: they are counted in both)\n",
           int(particles), int(busy.batch->vertex_count / 4), per_step, int(nodes_before),
           int(fresh.hud.model->tree.Get_Node_Count()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ratio_Reporter reporter;
    // The reporter sees every result, so Print_Ratios can divide each named pair.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios({{"HUD step, every element busy, vs flatten alone (goal <= 4)", "BM_HUD_Execute_Busy",
                            "BM_HUD_Flatten_Only"},
                           {"64 open balloons, step vs flatten alone (goal <= 2)", "BM_Balloons_64_Step",
                            "BM_Balloons_64_Flatten_Only"}});
    // Runs after the timed benchmarks, so its printout follows theirs.
    Print_Checks();
    benchmark::Shutdown();
    return 0;
}
