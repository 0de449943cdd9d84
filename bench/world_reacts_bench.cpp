// The world reacting at its busiest: a grass fire lit at 64 seeds over a 64 x 64
// level and left to spread to the last generation it may, with 2048 loot pieces
// (the loot storage full), 128 spirits, 64 gifts and 16 vortexes kept about the
// hero, and four shops beside the hero, one of them bought from every step.
// Goals, against the empty level's whole step (as the fight benchmark runs it):
//   BM_World_Reacts_Processors: the fire, buildings, shop, loot, spirit, gift,
//       weapon pick-up and thrown-weapon processors of one step, run once more
//       between steps in the units task's order;
//   BM_World_Reacts_Step: the whole step.
// Heap allocations of the warm steps, the purchases included: 0 (a run that
// allocates reports an error). Counted around the steps only; the refill
// between them has its own counter. Each bought gun's show takes a skeleton
// instance that an earlier show gave back to the skeleton set.
//
// What the step uses up (loot collected or timed out, spirits taken, vortexes
// burst) is put back between steps with the timing paused. The measure starts
// once a fire of the last generation burns and runs a fixed number of steps, so
// every run times the same stretch of the fire. At its height this world fills
// the entity table (8192): what cannot be built then is refused and logged,
// and the "entities" counter shows it.
#include "bench/harness/sim_harness.h"
#include "ratio_reporter.h"

#include "game/schema/config_types_damage.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_processor.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/shop_queries.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"

#include <cstring>
#include <memory>

namespace {

constexpr int32_t SIDE = 64;
constexpr float FAR_SIDE = float(SIDE);
constexpr float MIDDLE = FAR_SIDE * 0.5f;
enum {
    FIRE_SEED_SPACING = 8,
    LOOT = 2048,
    SPIRITS = 128,
    GIFTS = 64,
    VORTEXES = 16,
    SHOPS = 4,
    MEASURED_STEPS = 300,
    LONGEST_WARM_UP = 60 * 60,
};

const Shop_Config_Id SHOP_ITEMS[SHOPS] = {Shop_Config_Id::shop_healing, Shop_Config_Id::shop_max_health_1,
                                          Shop_Config_Id::shop_machine_gun, Shop_Config_Id::shop_looto_boxo};

// A customer at the shop counter, in a units-task slot that runs after the
// damage areas clear the hit flags and before the shops read them: one shop a
// step is struck, with the loot, health and counters to buy again and again.
class Shop_Customer final : public Game_Processor {
public:
    Shop_Customer(Game_Simulation* owner, const Entity_Handle* shops) : Game_Processor(owner), shops(shops) {}
    void Process(Game_Task*) override {
        Game_Simulation& simulation = *owner;
        Game_Statistics* stats = simulation.Status().stats;
        if (!stats) return;
        stats->current_loot = 1000000;
        stats->current_spirit = 0;  // room for every spirit
        for (const Shop_Config_Id id : SHOP_ITEMS)
            if (int32_t* counter = Shop_Purchase_Counter(*stats, id)) *counter = 0;
        const Entity_Handle hero = simulation.level_manager->hero;
        if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(hero))
            health->health = health->max_health * 0.5f;
        const Entity_Handle shop = shops[turn++ % SHOPS];
        if (Component_Hit_Flag* hit = simulation.components.Get<Component_Hit_Flag>().Find_Component(shop)) {
            hit->hit = 1;
            ++purchases;
        }
    }
    const Entity_Handle* shops;
    uint32_t turn = 0;
    int64_t purchases = 0;
};

struct World_Reacts {
    World_Reacts();
    // Puts back what the last step used up; posts only what the queue takes.
    void Top_Up();
    template <typename Record>
    int32_t Count() const {
        return int32_t(harness->Simulation().components.Get<Record>().Count());
    }
    int32_t Highest_Fire_Generation() const;
    void Step() {
        harness->Step();
        harness->Finish_Step();
    }
    Game_Simulation& Sim() { return harness->Simulation(); }

    std::unique_ptr<Sim_Harness> harness;
    Entity_Handle shops[SHOPS] = {};
    Shop_Customer* customer = nullptr;
    Random_Generator random{17};
    int32_t gift_power_up = 0;
};

glm::vec3 Around(Random_Generator& random, float low, float high) {
    return glm::vec3(random.Range(low, high), random.Range(low, high), 0.0f);
}

World_Reacts::World_Reacts()
    : harness(std::make_unique<Sim_Harness>(Sim_Scenario{"world reacts", 17, SIDE, nullptr, true})) {
    Game_Simulation& sim = Sim();
    Step();
    // The hero in the middle, hurt, so that healing is on sale.
    const Entity_Handle hero = sim.entities->Create();
    sim.components.Get<Component_Position>().Add_Component(hero)->position = glm::vec3(MIDDLE, MIDDLE, 0.0f);
    Component_Health& health = *sim.components.Get<Component_Health>().Add_Component(hero);
    health.health = health.max_health = 100.0f;
    sim.level_manager->hero = hero;
    if (Game_Statistics* stats = sim.Status().stats) {
        stats->hero_max_spirit = 100;
        stats->hero_max_health = 100.0f;
    }
    for (int32_t i = 0; i < SHOPS; ++i) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_shop);
        request.position = glm::vec3(MIDDLE - 3.0f + 2.0f * float(i), MIDDLE + 1.5f, 0.0f);
        request.Set_Shop_Params({SHOP_ITEMS[i]});
        shops[i] = sim.spawn_queue->Post_Spawn(*sim.entities, request);
    }
    auto owned = std::make_unique<Shop_Customer>(&sim, shops);
    customer = owned.get();
    sim.processors[SIM_PROCESSOR_STORYTELLER] = std::move(owned);
    // The fire's seeds, one every eight tiles each way.
    for (int32_t y = FIRE_SEED_SPACING / 2; y < SIDE; y += FIRE_SEED_SPACING)
        for (int32_t x = FIRE_SEED_SPACING / 2; x < SIDE; x += FIRE_SEED_SPACING) {
            Spawn_Request request;
            request.type = int32_t(Entity_Type::et_spread_fire_area);
            request.position = glm::vec3(float(x) + 0.5f, float(y) + 0.5f, 0.0f);
            Spread_Fire_Area_Params params;
            params.generation = 0;
            const float radius = 0.75f;
            std::memcpy(&params.radius_bits, &radius, sizeof(radius));
            request.Set_Spread_Fire_Area_Params(params);
            sim.spawn_queue->Post_Spawn(*sim.entities, request);
        }
    Top_Up();
}

int32_t World_Reacts::Highest_Fire_Generation() const {
    const Component_Pool_Of<Component_Grass_Fire>& fires = harness->Simulation().components.Get<Component_Grass_Fire>();
    int32_t highest = -1;
    for (uint32_t i = 0; i < fires.Count(); ++i) highest = std::max(highest, fires.Record_At(i).generation);
    return highest;
}

void World_Reacts::Top_Up() {
    Game_Simulation& sim = Sim();
    Spawn_Queue& queue = *sim.spawn_queue;
    auto room = [&] { return queue.Pending_Spawns() < int32_t(SPAWN_QUEUE_REQUEST_CAPACITY) - 128; };
    const glm::vec3 hero = glm::vec3(MIDDLE, MIDDLE, 0.0f);
    for (int32_t n = Count<Component_Vortex>(); n < VORTEXES && room(); ++n) {
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_vortex);
        request.position = Around(random, 4.0f, FAR_SIDE - 4.0f);
        Vortex_Params params;
        params.shooter = sim.level_manager->hero;
        const float angle = random.Range(0.0f, 6.2831853f);
        params.direction = glm::vec2(std::cos(angle), std::sin(angle));
        request.Set_Vortex_Params(params);
        queue.Post_Spawn(*sim.entities, request);
    }
    for (int32_t n = Count<Component_Spirit>(); n < SPIRITS && room(); ++n)
        Spawn_Spirit(sim, hero + glm::vec3(random.Range(-12.0f, 12.0f), random.Range(-12.0f, 12.0f), 0.0f));
    for (int32_t n = Count<Component_Gift>(); n < GIFTS && room(); ++n) {
        const glm::vec3 at = Around(random, 2.0f, FAR_SIDE - 2.0f);
        Spawn_Gift(sim, glm::ivec2(int32_t(at.x), int32_t(at.y)), gift_power_up++ % GIFT_POWER_UP_KINDS);
    }
    // Mostly coins, some diamonds, a few big ones.
    const Loot_Config_Id kinds[8] = {Loot_Config_Id::loot_default, Loot_Config_Id::loot_default,
                                     Loot_Config_Id::loot_default, Loot_Config_Id::loot_default,
                                     Loot_Config_Id::loot_default, Loot_Config_Id::loot_diamond,
                                     Loot_Config_Id::loot_diamond, Loot_Config_Id::loot_megadiamond};
    for (int32_t n = Count<Component_Loot>(); n < LOOT && room(); ++n)
        Spawn_Loot(sim, random, kinds[random.Next_Below(8)], Around(random, 1.0f, FAR_SIDE - 1.0f), 0.0f, false);
}

std::unique_ptr<World_Reacts> Warm_World(benchmark::State& state) {
    auto world = std::make_unique<World_Reacts>();
    if (!world->Sim().Status().stats) {
        state.SkipWithError("the harness keeps no statistics");
        return nullptr;
    }
    const int32_t cap = world->Sim().configuration->Get_Fire_Config(Fire_Config_Id::basic)->max_spread_generations;
    for (int32_t i = 0; i < LONGEST_WARM_UP && world->Highest_Fire_Generation() < cap; ++i) {
        world->Step();
        world->Top_Up();
    }
    if (world->Highest_Fire_Generation() < cap) {
        state.SkipWithError("the fire never reached its last generation");
        return nullptr;
    }
    return world;
}

void Report(benchmark::State& state, World_Reacts& world, uint64_t allocations, int64_t fires, int64_t purchases) {
    const double steps = double(state.iterations() ? state.iterations() : 1);
    state.counters["allocations_per_step"] = double(allocations) / steps;
    state.counters["fires"] = double(fires) / steps;
    state.counters["purchases_per_step"] = double(purchases) / steps;
    state.counters["loot"] = world.Count<Component_Loot>();
    state.counters["spirits"] = world.Count<Component_Spirit>();
    state.counters["gifts"] = world.Count<Component_Gift>();
    state.counters["vortexes"] = world.Count<Component_Vortex>();
    state.counters["entities"] = world.Sim().entities->Alive_Count();
    if (allocations != 0) state.SkipWithError("the steps allocated on the heap");
}

void BM_World_Reacts_Step(benchmark::State& state) {
    const std::unique_ptr<World_Reacts> warm = Warm_World(state);
    if (!warm) return;
    World_Reacts& world = *warm;
    int64_t fires = 0;
    const int64_t purchases_before = world.customer->purchases;
    // Only the steps' own: the refill between them is the bench's, not the game's.
    uint64_t allocations = 0, refill_allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        world.Step();
        allocations += Heap_Allocation_Count() - before;
        state.PauseTiming();
        fires += world.Count<Component_Grass_Fire>();
        const uint64_t refill_before = Heap_Allocation_Count();
        world.Top_Up();
        refill_allocations += Heap_Allocation_Count() - refill_before;
        state.ResumeTiming();
    }
    state.counters["refill_allocations"] = double(refill_allocations);
    Report(state, world, allocations, fires, world.customer->purchases - purchases_before);
}
BENCHMARK(BM_World_Reacts_Step)->Iterations(MEASURED_STEPS)->UseRealTime()->Unit(benchmark::kMillisecond);

// The processors of this work in the units task's order; the customer strikes
// its shop just before the shops run, as in the step.
const Sim_Processor_Slot WORLD_REACTS_SLOTS[] = {
    SIM_PROCESSOR_FIRE,  SIM_PROCESSOR_STORYTELLER, SIM_PROCESSOR_BUILDINGS,      SIM_PROCESSOR_SHOP,
    SIM_PROCESSOR_LOOT,  SIM_PROCESSOR_SPIRIT,      SIM_PROCESSOR_GIFT,           SIM_PROCESSOR_WEAPON_PICKUP,
    SIM_PROCESSOR_THROWN_WEAPON,
};

void BM_World_Reacts_Processors(benchmark::State& state) {
    const std::unique_ptr<World_Reacts> warm = Warm_World(state);
    if (!warm) return;
    World_Reacts& world = *warm;
    Game_Simulation& sim = world.Sim();
    int64_t fires = 0;
    const int64_t purchases_before = world.customer->purchases;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        for (const Sim_Processor_Slot slot : WORLD_REACTS_SLOTS) sim.processors[slot]->Process(nullptr);
        allocations += Heap_Allocation_Count() - before;
        state.PauseTiming();
        fires += world.Count<Component_Grass_Fire>();
        world.Step();
        world.Top_Up();
        state.ResumeTiming();
    }
    Report(state, world, allocations, fires, world.customer->purchases - purchases_before);
}
BENCHMARK(BM_World_Reacts_Processors)->Iterations(MEASURED_STEPS)->UseRealTime()->Unit(benchmark::kMillisecond);

// The baseline: the empty level's whole step.
void BM_Empty_Level_Step(benchmark::State& state) {
    const Sim_Scenario* scenario = Find_Sim_Scenario("empty level");
    if (!scenario) {
        state.SkipWithError("no empty level scenario");
        return;
    }
    Sim_Harness harness(*scenario);
    for (int32_t i = 0; i < 600; ++i) {
        harness.Step();
        harness.Finish_Step();
    }
    for (auto _ : state) {
        harness.Step();
        harness.Finish_Step();
    }
}
BENCHMARK(BM_Empty_Level_Step)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(argc, argv, {
        {"world reacts: the processors of one step / empty level step", "BM_World_Reacts_Processors/iterations:300/real_time",
         "BM_Empty_Level_Step/real_time"},
        {"world reacts: whole step / empty level step", "BM_World_Reacts_Step/iterations:300/real_time",
         "BM_Empty_Level_Step/real_time"},
    });
}
