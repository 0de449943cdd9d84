// The spawn queue's costs, each against doing the same work by hand in the same run:
// - a flush that builds 1024 mixed effects (emitters, light flashes, ground
//   warnings, light columns) against creating the entities and adding the same
//   records directly;
// - a flush that destroys 1024 parents with two children each against removing
//   the same 3072 entities' records in one batch and freeing the parents;
// - one post while four threads post at once against one post on a lone thread
//   (the spin lock's price under contention); fewer threads where the program
//   may run on fewer than four CPUs, and nothing else spins meanwhile, so every
//   poster has a CPU of its own;
// - boss 6 with its 1024 shield pieces and other parts against as many bare
//   entities with a position.
#include "bench/harness/sim_harness.h"
#include "bench/ratio_reporter.h"
#include "engine/core/clock.h"
#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"
#include "game/sim/spawn_queue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <sched.h>
#include <string>
#include <thread>
#include <vector>

namespace {

enum { MIXED_REQUESTS = 1024, PARENTS = 1024, CHILDREN_PER_PARENT = 2, POSTS_PER_THREAD = 250 };

constexpr float TWO_PI = 6.2831855f;

// A simulation with its storages, entities and queue and the game's own
// configuration, but no tasks: the benchmark posts and flushes by hand.
struct Bench_World {
    Bench_World() : loader(Create_Tweak_DB_Loader()) {
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        const std::string text = Read_Master_Tweak_File();
        db = loader->Load(text.data(), text.size(), "data/master.tweak.json");
        services.host = &host;
        Level_Start_Params params;
        params.level = Level_Id{Level_Sequence_Config_Id::debug, 0};
        auto level = std::make_shared<Generated_Level>();
        level->level = params.level;
        level->width = level->height = 64;
        params.generated_level = level;
        sim = std::make_unique<Game_Simulation>(services, nullptr, params);
        sim->configuration = db.get();
        sim->entities = std::make_unique<Entity_Manager>();
        sim->spawn_queue = Spawn_Queue::Create();
    }
    void Destroy_All() {
        Entity_List alive;
        sim->entities->List_Alive(alive);
        sim->components.Remove_Entities(alive);
        sim->entities->Destroy_All();
    }

    Headless_Host host;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
    Game_Services services;
    std::unique_ptr<Game_Simulation> sim;
};

Spawn_Request Mixed_Request(int32_t i) {
    Spawn_Request request;
    request.position = glm::vec3(float(i % 64), float(i / 64), 0.0f);
    switch (i & 3) {
    case 0:
        request.type = 213;
        request.Set_Particle_Emitter_Params({Particle_Emission_Config_Id(i % 8), -1, {0.0f, 0.0f, 1.0f}});
        break;
    case 1:
        request.type = 216;
        request.Set_Light_Effect_Params({Light_Effect_Config_Id(i % 8), 0xFFFF});
        break;
    case 2:
        request.type = 221;
        request.Set_Direction_Warning_Params({Direction_Warning_Effect_Config_Id(0), {1.0f, 0.0f}, 0.0f});
        break;
    default:
        request.type = 226;
        request.Set_Light_Column_Params({Light_Column_Config_Id(i % 8)});
        break;
    }
    return request;
}

void BM_Flush_Mixed_Requests(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    std::vector<Spawn_Request> requests;
    for (int32_t i = 0; i < MIXED_REQUESTS; ++i) requests.push_back(Mixed_Request(i));
    for (auto _ : state) {
        for (const Spawn_Request& request : requests) sim.spawn_queue->Post_Spawn(*sim.entities, request);
        sim.spawn_queue->Flush(sim);
        state.PauseTiming();
        world.Destroy_All();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Flush_Mixed_Requests);

// The same records with the same first values, added where the request is read.
// The entities come as single-threaded code that holds creation alone takes them
// (Create_Alone, as the queue's posts do); the old reference took them with the
// interlocked Create and is printed beside.
template <bool Interlocked>
void Add_Mixed_Records_Directly(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    Component_Manager& c = sim.components;
    std::vector<Spawn_Request> requests;
    for (int32_t i = 0; i < MIXED_REQUESTS; ++i) requests.push_back(Mixed_Request(i));
    for (auto _ : state) {
        for (const Spawn_Request& request : requests) {
            const Entity_Handle e = Interlocked ? sim.entities->Create() : sim.entities->Create_Alone();
            c.Get<Component_Entity_Type>().Add_Component(e)->type = request.type;
            Component_Position* position = c.Get<Component_Position>().Add_Component(e);
            position->position = request.position;
            switch (request.type) {
            case 213: {
                const Particle_Emitter_Params p = request.Get_Particle_Emitter_Params();
                Component_Particle_Emitter* emitter = c.Get<Component_Particle_Emitter>().Add_Component(e);
                emitter->config = int32_t(p.config);
                emitter->sprite_override = p.value;
                emitter->direction = p.direction;
                break;
            }
            case 216: {
                const Light_Effect_Params p = request.Get_Light_Effect_Params();
                position->rotation = sim.random->Next_Float() * TWO_PI;
                Component_Light_Effect* effect = c.Get<Component_Light_Effect>().Add_Component(e);
                effect->config = int32_t(p.config);
                effect->follow = Entity_Handle(uint32_t(p.value));
                Component_Light* light = c.Get<Component_Light>().Add_Component(e);
                light->light_sprite_id = 780;
                light->cast_shadows = light->illuminate_sprites = 1;
                light->colour = glm::vec3(1.0f);
                light->radius = 0.0f;
                light->flare_sprite_id = 776;
                light->flare_scale = 1.0f;
                break;
            }
            case 221: {
                const Direction_Warning_Params p = request.Get_Direction_Warning_Params();
                position->rotation = std::atan2(p.direction.y, p.direction.x) + 1.5707964f;
                const int32_t sprite = int32_t(sim.configuration->Get_Direction_Warning_Effect_Config(p.config)
                                                   ->warning_sprite_id);
                Component_Ground_Sprite* ground = c.Get<Component_Ground_Sprite>().Add_Component(e);
                ground->sprite_id = uint16_t(sprite);
                ground->flag = 1;
                Component_Overlay_Sprite* overlay = c.Get<Component_Overlay_Sprite>().Add_Component(e);
                overlay->sprite_id = uint16_t(sprite);
                overlay->flag = 1;
                Component_Direction_Warning* warning = c.Get<Component_Direction_Warning>().Add_Component(e);
                warning->config = p.config;
                warning->delay = p.delay;
                break;
            }
            default:
                c.Get<Component_Light_Column>().Add_Component(e)->config =
                    decltype(Component_Light_Column::config)(request.Get_Light_Column_Params().config);
                break;
            }
        }
        state.PauseTiming();
        world.Destroy_All();
        state.ResumeTiming();
    }
}
void BM_Add_Mixed_Records_Directly(benchmark::State& state) { Add_Mixed_Records_Directly<false>(state); }
BENCHMARK(BM_Add_Mixed_Records_Directly);
void BM_Add_Mixed_Records_Directly_Interlocked(benchmark::State& state) { Add_Mixed_Records_Directly<true>(state); }
BENCHMARK(BM_Add_Mixed_Records_Directly_Interlocked);

// 1024 parents, each with two children, all with a position.
void Make_Families(Game_Simulation& sim, std::vector<Entity_Handle>& parents) {
    parents.clear();
    for (int32_t i = 0; i < PARENTS; ++i) {
        const Entity_Handle parent = sim.entities->Create();
        sim.components.Get<Component_Position>().Add_Component(parent);
        sim.components.Get<Component_Entity_Type>().Add_Component(parent)->type = 161;
        for (int32_t c = 0; c < CHILDREN_PER_PARENT; ++c)
            Create_Child_Entity_At(sim, parent, glm::vec3(float(c), 0.0f, 0.0f));
        parents.push_back(parent);
    }
}

void BM_Flush_Destroys_Parents(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    std::vector<Entity_Handle> parents;
    for (auto _ : state) {
        state.PauseTiming();
        Make_Families(sim, parents);
        state.ResumeTiming();
        for (const Entity_Handle parent : parents) sim.spawn_queue->Post_Destroy(parent);
        sim.spawn_queue->Flush(sim);
    }
}
BENCHMARK(BM_Flush_Destroys_Parents);

void BM_Remove_Families_Directly(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    std::vector<Entity_Handle> parents;
    auto list = std::make_unique<Entity_List>();
    for (auto _ : state) {
        state.PauseTiming();
        Make_Families(sim, parents);
        state.ResumeTiming();
        list->Clear();
        for (const Entity_Handle parent : parents) {
            list->Push(parent);
            const Entity_Children& children = sim.entities->Get_Children(parent);
            for (int32_t c = 0; c < children.count; ++c) list->Push(Entity_Handle(children.children[c]));
        }
        sim.components.Remove_Entities(*list);
        for (const Entity_Handle parent : parents) sim.entities->Destroy(parent);
    }
}
BENCHMARK(BM_Remove_Families_Directly);

// Four posting threads, or as many as the CPUs the program may run on if fewer.
int32_t Posting_Threads() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int32_t available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    return std::clamp(available, 1, 4);
}

// `threads` threads post 250 requests each, all at once; the CPU time of the
// busiest (a poster that spins on the lock burns its CPU, one that waits for a
// core does not, so a loaded machine does not stretch the figure).
// The queue (1024 places) is emptied between rounds. Between rounds the
// posters and the main thread sleep on their atomics rather than spin: only
// the posters run while a round is timed.
void BM_Post_Spawn_Threads(benchmark::State& state) {
    const int32_t threads = int32_t(state.range(0));
    const int32_t per_thread = POSTS_PER_THREAD;
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    Spawn_Request marker;
    marker.type = 161;
    std::atomic<int32_t> round{0}, ready{0}, done{0};
    std::atomic<bool> quit{false};
    std::atomic<int64_t> slowest_ns{0};
    std::vector<std::thread> workers;
    for (int32_t t = 0; t < threads; ++t) {
        workers.emplace_back([&, per_thread] {
            int32_t seen = 0;
            for (;;) {
                round.wait(seen);
                if (quit.load()) return;
                seen = round.load();
                ready.fetch_add(1);
                while (ready.load() < threads) std::this_thread::yield();
                const double start = Clock_Thread_Seconds();
                for (int32_t i = 0; i < per_thread; ++i) sim.spawn_queue->Post_Spawn(*sim.entities, marker);
                const int64_t ns = int64_t((Clock_Thread_Seconds() - start) * 1e9);
                int64_t seen_ns = slowest_ns.load();
                while (ns > seen_ns && !slowest_ns.compare_exchange_weak(seen_ns, ns)) {}
                done.fetch_add(1);
                done.notify_one();
            }
        });
    }
    for (auto _ : state) {
        ready = 0;
        done = 0;
        slowest_ns = 0;
        round.fetch_add(1);
        round.notify_all();
        for (int32_t finished = done.load(); finished < threads; finished = done.load()) done.wait(finished);
        state.SetIterationTime(double(slowest_ns.load()) * 1e-9);
        sim.spawn_queue->Flush(sim);
        world.Destroy_All();
    }
    quit = true;
    round.fetch_add(1);
    round.notify_all();
    for (std::thread& worker : workers) worker.join();
}
BENCHMARK(BM_Post_Spawn_Threads)->Arg(1)->Arg(Posting_Threads())->UseManualTime();

// Boss 6 with its 1024 shield pieces, core, companion, damage area and muzzles,
// against making the same number of entities with a position each: the boss's
// parts must cost about as much as bare entities, nothing quadratic.
enum { BOSS_6_ENTITIES = 1 + 1 + 1024 + 1 + 1 + 4 };

void BM_Boss_6_Set_Up(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    Spawn_Request request;
    request.type = 171;
    request.position = glm::vec3(32.0f, 32.0f, 0.0f);
    for (auto _ : state) {
        sim.spawn_queue->Post_Spawn(*sim.entities, request);
        sim.spawn_queue->Flush(sim);
        state.PauseTiming();
        world.Destroy_All();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Boss_6_Set_Up);

void BM_Bare_Entities_With_Position(benchmark::State& state) {
    Bench_World world;
    Game_Simulation& sim = *world.sim;
    for (auto _ : state) {
        for (int32_t i = 0; i < BOSS_6_ENTITIES; ++i) {
            const Entity_Handle e = sim.entities->Create();
            sim.components.Get<Component_Position>().Add_Component(e)->position = glm::vec3(32.0f, 32.0f, 0.0f);
        }
        state.PauseTiming();
        world.Destroy_All();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Bare_Entities_With_Position);

// CPU time on both sides of each ratio: every benchmark here works on its own
// thread (the posters measure their own threads' CPU time), so a core taken by
// another program does not count against either side.
std::vector<Bench_Ratio> Spawn_Ratios() {
    return {
        {"flush of 1024 mixed effects vs adding the records directly", "BM_Flush_Mixed_Requests",
         "BM_Add_Mixed_Records_Directly", MIXED_REQUESTS, 1.5, "BM_Add_Mixed_Records_Directly_Interlocked", true},
        {"flush destroying 1024 parents + 2048 children vs direct removal", "BM_Flush_Destroys_Parents",
         "BM_Remove_Families_Directly", PARENTS, 0.0, "", true},
        {"one Post_Spawn, " + std::to_string(Posting_Threads()) + " threads posting vs 1 (CPU)",
         "BM_Post_Spawn_Threads/" + std::to_string(Posting_Threads()) + "/manual_time",
         "BM_Post_Spawn_Threads/1/manual_time", POSTS_PER_THREAD},
        {"boss 6 set-up vs its 1032 entities bare with a position", "BM_Boss_6_Set_Up",
         "BM_Bare_Entities_With_Position", BOSS_6_ENTITIES, 0.0, "", true},
    };
}

}  // namespace

int main(int argc, char** argv) { return Run_Benchmarks_With_Ratios(argc, argv, Spawn_Ratios()); }
