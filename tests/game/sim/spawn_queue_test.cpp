// The spawn queue: handles at once, components at the flush, destroys before
// creates, whole subtrees destroyed, full lists refused, and posts from tasks
// running side by side built alike in every run.
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/speech_balloon_manager.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace {


Spawn_Request Marker(float x = 1.0f) { return Make_Request(Entity_Type::et_spawner_generic, glm::vec3(x, 2.0f, 0.0f)); }

int32_t Type_Of(Spawn_World& world, Entity_Handle entity) {
    const Component_Entity_Type* type = world.Get<Component_Entity_Type>(entity);
    return type ? type->type : -2;
}

TEST(Spawn_Queue, AFlushOfAnEmptyQueueLeavesItEmpty) {
    Spawn_World world;
    world.Flush();
    EXPECT_EQ(world.sim->spawn_queue->Pending_Spawns(), 0);
    EXPECT_EQ(world.sim->spawn_queue->Pending_Destroys(), 0);
    EXPECT_EQ(world.sim->spawn_queue->Stored_Text_Bytes(), 0);
    EXPECT_EQ(world.sim->entities->Alive_Count(), 0);
}

TEST(Spawn_Queue, APostedEntityIsAliveAtOnceAndCompleteAfterTheFlush) {
    Spawn_World world;
    const Entity_Handle handle = world.Post(Make_Request(Entity_Type::et_grid_calibrator_cube));
    ASSERT_FALSE(Entity_Is_None(handle));
    EXPECT_TRUE(world.Alive(handle));
    EXPECT_TRUE(world.Types_Of(handle).empty());
    world.Flush();
    // The same handle now carries the entity, with the children its set-up made.
    EXPECT_EQ(Type_Of(world, handle), Entity_Type::et_grid_calibrator_cube);
    EXPECT_NE(world.Get<Component_Position>(handle), nullptr);
    EXPECT_EQ(world.Children(handle).size(), 2u);
    EXPECT_EQ(world.sim->spawn_queue->Pending_Spawns(), 0);
}

TEST(Spawn_Queue, RequestsAreBuiltInPostingOrder) {
    Spawn_World world;
    std::vector<Entity_Handle> posted;
    for (int i = 0; i < 5; ++i) posted.push_back(world.Post(Marker(float(i))));
    world.Flush();
    const auto& types = world.sim->components.Get<Component_Entity_Type>();
    ASSERT_EQ(types.Count(), 5u);
    for (uint32_t p = 0; p < 5; ++p) EXPECT_EQ(types.Handle_At(p), posted[p]);
}

TEST(Spawn_Queue, PostsTakeHandlesInTheEntityManagersOrder) {
    // Posts hand out what the entity manager would: with every entity alive but
    // those the last flush freed, the freed indices in the order they were freed,
    // each with its next generation, in posting order.
    Spawn_World world;
    Entity_Manager& entities = *world.sim->entities;
    std::vector<Entity_Handle> all;
    for (uint32_t i = 0; i < ENTITY_CAPACITY; ++i) all.push_back(entities.Create());
    for (const size_t i : {4096u, 4u, 33u}) world.sim->spawn_queue->Post_Destroy(all[i]);
    world.Flush();
    std::vector<Entity_Handle> again;
    for (int i = 0; i < 3; ++i) again.push_back(world.Post(Marker(float(i))));
    EXPECT_EQ(again, (std::vector<Entity_Handle>{Make_Entity_Handle(4096, 1), Make_Entity_Handle(4, 1),
                                                  Make_Entity_Handle(33, 1)}));
    for (const Entity_Handle handle : again) EXPECT_TRUE(world.Alive(handle));
    EXPECT_EQ(entities.Alive_Count(), int32_t(ENTITY_CAPACITY));
    world.Flush();
    for (const Entity_Handle handle : again) EXPECT_NE(world.Get<Component_Entity_Type>(handle), nullptr);
}

TEST(Spawn_Queue, DestroyingAParentRemovesAndFreesItsWholeSubtree) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    const Entity_Handle cube = world.Build(Make_Request(Entity_Type::et_grid_calibrator_cube));
    const std::vector<Entity_Handle> pieces = world.Children(cube);
    ASSERT_EQ(pieces.size(), 2u);
    // A grandchild under the first piece.
    const Entity_Handle grandchild = Create_Child_Entity_At(sim, pieces[0], glm::vec3(0.0f));
    ASSERT_FALSE(Entity_Is_None(grandchild));
    const Entity_Handle bystander = world.Build(Marker());

    sim.spawn_queue->Post_Destroy(cube);
    EXPECT_TRUE(world.Alive(cube));  // still whole until the flush
    EXPECT_NE(world.Get<Component_Sprite>(cube), nullptr);
    world.Flush();
    for (const Entity_Handle gone : {cube, pieces[0], pieces[1], grandchild}) {
        EXPECT_FALSE(world.Alive(gone));
        EXPECT_TRUE(world.Types_Of(gone).empty());
    }
    EXPECT_TRUE(world.Alive(bystander));
    EXPECT_EQ(sim.entities->Alive_Count(), 1);
}

TEST(Spawn_Queue, AHandleDestroyedTwiceIsFreedOnceAndAStaleOneStripsNothing) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    const Entity_Handle first = world.Build(Marker());
    sim.spawn_queue->Post_Destroy(first);
    sim.spawn_queue->Post_Destroy(first);
    world.Flush();
    EXPECT_FALSE(world.Alive(first));
    EXPECT_EQ(sim.entities->Alive_Count(), 0);

    // Use every other index once, so the next entity takes over the index of `first`.
    std::vector<Entity_Handle> filler;
    for (uint32_t i = 1; i < ENTITY_CAPACITY; ++i) filler.push_back(sim.entities->Create());
    for (const Entity_Handle handle : filler) sim.entities->Destroy(handle);
    const Entity_Handle heir = world.Build(Marker(5.0f));
    ASSERT_EQ(Entity_Index(heir), Entity_Index(first));
    ASSERT_NE(heir, first);

    // The old handle and the none handle, posted again, leave the heir whole.
    sim.spawn_queue->Post_Destroy(first);
    sim.spawn_queue->Post_Destroy(ENTITY_NONE);
    world.Flush();
    EXPECT_TRUE(world.Alive(heir));
    EXPECT_EQ(Type_Of(world, heir), Entity_Type::et_spawner_generic);
}

TEST(Spawn_Queue, DestroysComeBeforeCreatesAndFactoryPostsAreBuiltInTheSameFlush) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    const Entity_Handle old_marker = world.Build(Marker());
    // A balloon manager that looks at the world while the factory builds a
    // balloon, and posts a spawn of its own from inside the flush.
    struct Posting_Balloons final : Speech_Balloon_Manager {
        Posting_Balloons(Game_Simulation& sim_, Entity_Handle watched_)
            : Speech_Balloon_Manager("Speech_Balloon_Manager"), sim(sim_), watched(watched_) {}
        void Execute() override {}
        Node_2D_Ref Build_Balloon(Speech_Balloon_Style_Config_Id, const char*) override {
            watched_alive_while_building = sim.entities->Is_Valid(watched);
            posted_from_factory = sim.spawn_queue->Post_Spawn(*sim.entities, Marker(9.0f));
            return Node_2D_Ref();
        }
        Game_Simulation& sim;
        Entity_Handle watched;
        bool watched_alive_while_building = true;
        Entity_Handle posted_from_factory = ENTITY_NONE;
    } balloons(sim, old_marker);
    sim.speech_balloons = &balloons;

    sim.spawn_queue->Post_Destroy(old_marker);
    Spawn_Request balloon = Make_Request(Entity_Type::et_speech_balloon);
    balloon.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(0), -1, 0.0f});
    const Entity_Handle speaker = world.Post(balloon);
    const Entity_Handle after = world.Post(Make_Request(Entity_Type::et_spread_fire_area));
    world.Flush();
    sim.speech_balloons = nullptr;
    EXPECT_FALSE(balloons.watched_alive_while_building);
    ASSERT_FALSE(Entity_Is_None(balloons.posted_from_factory));
    EXPECT_EQ(Type_Of(world, balloons.posted_from_factory), Entity_Type::et_spawner_generic);
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);
    // Built after everything posted before it.
    const auto& types = sim.components.Get<Component_Entity_Type>();
    ASSERT_EQ(types.Count(), 3u);
    EXPECT_EQ(types.Handle_At(0), speaker);
    EXPECT_EQ(types.Handle_At(1), after);
    EXPECT_EQ(types.Handle_At(2), balloons.posted_from_factory);
}

TEST(Spawn_Queue, AnEntityDestroyedBeforeItWasBuiltIsSkipped) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    const Entity_Handle handle = world.Post(Make_Request(Entity_Type::et_grid_calibrator_cube));
    sim.spawn_queue->Post_Destroy(handle);
    world.Flush();
    EXPECT_FALSE(world.Alive(handle));
    EXPECT_EQ(sim.entities->Alive_Count(), 0);
    EXPECT_EQ(sim.components.Get<Component_Entity_Type>().Count(), 0u);
}

TEST(Spawn_Queue, TwoBalloonsOfOneStepKeepTheirTextsUntilTheFlushAndNoLonger) {
    Spawn_World world;
    Spawn_Queue& queue = *world.sim->spawn_queue;
    struct Recording_Balloons final : Speech_Balloon_Manager {
        Recording_Balloons() : Speech_Balloon_Manager("Speech_Balloon_Manager") {}
        void Execute() override {}
        Node_2D_Ref Build_Balloon(Speech_Balloon_Style_Config_Id style, const char* text) override {
            texts.emplace_back(text);
            styles.push_back(int32_t(style));
            return Node_2D_Ref();
        }
        std::vector<std::string> texts;
        std::vector<int32_t> styles;
    } balloons;
    world.sim->speech_balloons = &balloons;

    const char* hello = queue.Store_Text("Hello there!");
    const char* bye = queue.Store_Text("Farewell, bear.");
    ASSERT_NE(hello, nullptr);
    ASSERT_NE(bye, nullptr);
    for (const auto& [style, text] : {std::pair{2, hello}, std::pair{5, bye}}) {
        Spawn_Request request = Make_Request(Entity_Type::et_speech_balloon);
        request.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(style), queue.Text_Offset(text), 0.0f});
        world.Post(request);
    }
    EXPECT_STREQ(hello, "Hello there!");  // the store keeps both until the flush
    world.Flush();
    world.sim->speech_balloons = nullptr;
    EXPECT_EQ(balloons.texts, (std::vector<std::string>{"Hello there!", "Farewell, bear."}));
    EXPECT_EQ(balloons.styles, (std::vector<int32_t>{2, 5}));
    // After the flush the store starts over: the old place holds the next text.
    EXPECT_EQ(queue.Stored_Text_Bytes(), 0);
    EXPECT_STREQ(queue.Text_At(queue.Text_Offset(hello)), "");
    EXPECT_EQ(queue.Store_Text("Again"), hello);
    // Offsets outside what is stored read as no text.
    EXPECT_STREQ(queue.Text_At(-1), "");
    EXPECT_STREQ(queue.Text_At(SPAWN_QUEUE_TEXT_BYTES), "");
    EXPECT_EQ(queue.Text_Offset(nullptr), -1);
}

TEST(Spawn_Queue, FullListsRefuseWithALineAndWriteNothingPastThem) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    Spawn_Queue& queue = *sim.spawn_queue;
    Log_Capture log;

    for (int i = 0; i < SPAWN_QUEUE_REQUEST_CAPACITY; ++i) ASSERT_FALSE(Entity_Is_None(world.Post(Marker())));
    const int32_t alive = sim.entities->Alive_Count();
    EXPECT_EQ(world.Post(Marker()), Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(world.Post(Marker()), Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(sim.entities->Alive_Count(), alive);  // a refused post allocates no handle
    EXPECT_EQ(log.Count("Spawn_Queue::Post_Spawn: 1024 requests wait already; type 161 refused"), 1);

    for (int i = 0; i < SPAWN_QUEUE_DESTROY_CAPACITY; ++i) queue.Post_Destroy(ENTITY_NONE);
    world.Flush();  // empties both lists
    EXPECT_TRUE(log.Contains("Spawn_Queue::Flush: refused since the last flush: 2 spawns, 0 destructions, 0 texts"));
    const Entity_Handle keeper = world.Build(Marker());
    EXPECT_EQ(queue.Pending_Destroys(), 0);
    for (int i = 0; i < SPAWN_QUEUE_DESTROY_CAPACITY; ++i) queue.Post_Destroy(ENTITY_NONE);
    queue.Post_Destroy(keeper);
    EXPECT_EQ(queue.Pending_Destroys(), SPAWN_QUEUE_DESTROY_CAPACITY);
    EXPECT_EQ(log.Count("Spawn_Queue::Post_Destroy: 8192 destructions wait already"), 1);

    std::string long_text(SPAWN_QUEUE_TEXT_BYTES - 1, 'x');
    EXPECT_NE(queue.Store_Text(long_text.c_str()), nullptr);  // exactly fills the store
    EXPECT_EQ(queue.Store_Text("y"), nullptr);
    EXPECT_TRUE(log.Contains("Spawn_Queue::Store_Text: 8192 of 8192 bytes are taken; a text of 2 bytes refused"));
    world.Flush();
    EXPECT_TRUE(world.Alive(keeper));
}

// A place made of numbers gone wrong (a value never set, a division by zero)
// must not become an entity: the physics world would spread it to everything
// near. Such requests are refused like those of a full list, and each kind of
// fault is logged once however often it comes.
TEST(Spawn_Queue, PlacesThatAreNotFiniteOrFarOffTheLevelAreRefusedWithOneLineEach) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    Spawn_Queue& queue = *sim.spawn_queue;
    queue.Set_Level_Size({32.0f, 24.0f});
    Log_Capture log;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        glm::vec3 at;
        bool refused;
    } cases[] = {
        {"x not a number", {nan, 2.0f, 0.0f}, true},
        {"height not a number", {3.0f, 4.0f, nan}, true},
        {"y infinite", {3.0f, -inf, 0.0f}, true},
        {"what a stack held", {8.6e16f, 3.1e-41f, 0.0f}, true},
        {"far above the level", {5.0f, -70.0f, 0.0f}, true},
        {"far right of it", {100.0f, 5.0f, 0.0f}, true},
        {"in a corner", {31.9f, 0.1f, 0.0f}, false},
        {"beside the fence", {-3.0f, 26.0f, 2.0f}, false},
        {"a level's width out", {95.0f, 87.0f, 0.0f}, false},
        {"no place", {SPAWN_NO_PLACE, SPAWN_NO_PLACE, SPAWN_NO_PLACE}, false},
    };
    int32_t refused = 0, admitted = 0;
    for (const auto& c : cases) {
        const int32_t alive = sim.entities->Alive_Count();
        const Entity_Handle handle = world.Post(Make_Request(Entity_Type::et_spawner_generic, c.at));
        EXPECT_EQ(Entity_Is_None(handle), c.refused) << c.name;
        EXPECT_EQ(sim.entities->Alive_Count(), alive + (c.refused ? 0 : 1)) << c.name << ": a refusal takes no handle";
        (c.refused ? refused : admitted) += 1;
    }
    // Built at once, as a level's set-up builds: the same rule.
    EXPECT_TRUE(Entity_Is_None(Create_Entity_Immediately(sim, Make_Request(Entity_Type::et_spawner_generic,
                                                                           glm::vec3(nan, nan, nan)))));
    ++refused;
    world.Flush();
    EXPECT_EQ(int32_t(sim.components.Get<Component_Entity_Type>().Count()), admitted);
    EXPECT_EQ(queue.Refused_Places(), refused);
    EXPECT_EQ(log.Count("Spawn_Queue: type 161 asked for a place that is not finite"), 1) << "once, for four faults";
    EXPECT_EQ(log.Count("far off the 32x24 level; refused"), 1) << "once, for three faults";
}

// The counts of the report lines that begin with `prefix`, in order.
std::vector<long> Reported_Counts(const Log_Capture& log, const std::string& prefix) {
    std::vector<long> counts;
    for (const std::string& line : log.Lines()) {
        const size_t at = line.find(prefix);
        if (at != std::string::npos && line.find("since the last report") != std::string::npos)
            counts.push_back(std::strtol(line.c_str() + at + prefix.size(), nullptr, 10));
    }
    return counts;
}

// A full store refuses by the thousand in a busy level. The first refusal of a
// run is logged in full; the rest are counted and reported every 60 flushes
// (about a second) and once more as the level ends; a report that finds none
// ends the run, so the next refusal is logged in full again.
TEST(Spawn_Queue, AFullStoreLogsTheFirstRefusalOfARunAndThenHowManyFollowedEverySecond) {
    static_assert(SPAWN_QUEUE_REFUSAL_REPORT_FLUSHES == 60);
    struct Case {
        const char* what;
        void (*fill)(Spawn_World&);
        void (*refuse)(Spawn_World&);
        const char* first;   // the line of the run's first refusal
        const char* report;  // a report line, up to its count
    };
    const auto fill_entities = [](Spawn_World& world) {
        while (world.sim->entities->Alive_Count() < int32_t(ENTITY_CAPACITY)) world.sim->entities->Create();
    };
    const auto fill_delays = [](Spawn_World& world) {
        Component_Pool_Of<Component_Time_Delay>& delays = world.sim->components.Get<Component_Time_Delay>();
        while (delays.Count() < Component_Pool_Of<Component_Time_Delay>::CAPACITY)
            delays.Add_Component(world.sim->entities->Create());
    };
    const Case cases[] = {
        {"the entity table", fill_entities, [](Spawn_World& world) { world.Post(Marker()); },
         "Entity_Manager::Create: all 8192 entities are alive; no entity made", "Entity_Manager::Create: "},
        {"a storage an effect needs", fill_delays,
         [](Spawn_World& world) {
             Spawn_Request delay = Make_Request(Entity_Type::et_time_delay_effect);
             delay.Set_Time_Delay_Params({Time_Delay_Config_Id(0)});
             world.Post(delay);
         },
         "Component_Time_Delay, whose storage is full; not built", "Create_Entity_From_Request: "},
        {"a storage asked directly", fill_delays,
         [](Spawn_World& world) {
             world.sim->components.Get<Component_Time_Delay>().Add_Component(Make_Entity_Handle(8000, 0));
         },
         "Component_Pool<Component_Time_Delay>::Add_Component: all 16 records are in use",
         "Component_Pool<Component_Time_Delay>::Add_Component: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spawn_World world;
        c.fill(world);
        Log_Capture log;
        for (int flush = 1; flush <= 180; ++flush) {
            for (int i = 0; flush <= 120 && i < 10; ++i) c.refuse(world);
            world.Flush();
        }
        EXPECT_EQ(log.Count(c.first), 1) << "one line for a run of 1200";
        EXPECT_EQ(Reported_Counts(log, c.report), (std::vector<long>{599, 600}));
        // The quiet second after the run ended it: the next refusal is told again.
        c.refuse(world);
        world.Flush();
        EXPECT_EQ(log.Count(c.first), 2);
        for (int i = 0; i < 7; ++i) c.refuse(world);
        world.Flush();
        world.sim.reset();  // the level ends: what it refused last is still told
        EXPECT_EQ(Reported_Counts(log, c.report), (std::vector<long>{599, 600, 7}));
        EXPECT_LT(log.Lines().size(), 10u);
    }
}

TEST(Spawn_Queue, ARemovalListLongerThanTheEntitiesIsSplitAndStillComplete) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    // 4096 roots posted twice fill the removal list before their 4096 children are listed.
    std::vector<Entity_Handle> roots, children;
    for (int i = 0; i < 4096; ++i) {
        roots.push_back(sim.entities->Create());
        children.push_back(Create_Child_Entity_At(sim, roots.back(), glm::vec3(float(i), 0.0f, 0.0f)));
        sim.components.Get<Component_Wind_Sway>().Add_Component(roots.back());
    }
    ASSERT_EQ(sim.entities->Alive_Count(), int32_t(ENTITY_CAPACITY));
    for (int pass = 0; pass < 2; ++pass)
        for (const Entity_Handle root : roots) sim.spawn_queue->Post_Destroy(root);
    world.Flush();
    EXPECT_EQ(sim.entities->Alive_Count(), 0);
    EXPECT_EQ(sim.components.Get<Component_Position>().Count(), 0u);
    EXPECT_EQ(sim.components.Get<Component_Wind_Sway>().Count(), 0u);
}

TEST(Spawn_Queue, PostsFromFourThreadsGetDistinctHandlesAndAllAreBuilt) {
    Spawn_World world;
    Game_Simulation& sim = *world.sim;
    enum { PER_THREAD = 250 };
    std::vector<Entity_Handle> handles[4];
    for (auto& list : handles) list.reserve(PER_THREAD);
    // All four start together, so their posts overlap rather than follow one
    // another as the threads come up.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            ready.fetch_add(1);
            while (ready.load() < 4) std::this_thread::yield();
            for (int i = 0; i < PER_THREAD; ++i) handles[t].push_back(world.Post(Marker(float(t * 1000 + i))));
        });
    for (std::thread& thread : threads) thread.join();
    std::set<Entity_Handle> distinct;
    for (const auto& list : handles) distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), size_t(4 * PER_THREAD));
    EXPECT_EQ(distinct.count(ENTITY_NONE), 0u);
    // No post's alive bit was lost to another's in the same word.
    EXPECT_EQ(sim.entities->Alive_Count(), 4 * PER_THREAD);
    for (const auto& list : handles)
        for (const Entity_Handle handle : list) EXPECT_TRUE(world.Alive(handle)) << std::hex << handle;
    world.Flush();
    EXPECT_EQ(sim.components.Get<Component_Entity_Type>().Count(), uint32_t(4 * PER_THREAD));
}

// What the flush made, in storage order, as positions: the order the requests
// were built in.
std::vector<float> Build_Order(Spawn_World& world) {
    std::vector<float> order;
    const auto& positions = world.sim->components.Get<Component_Position>();
    for (uint32_t p = 0; p < positions.Count(); ++p) order.push_back(positions.Record_At(p).position.x);
    return order;
}

TEST(Spawn_Queue, SideBySidePostsAreBuiltInContentOrderWhoeverCameFirst) {
    // Light columns and emitters posted by tasks side by side, in two orders.
    const auto run = [](bool reversed) {
        Spawn_World world;
        Game_Simulation& sim = *world.sim;
        const auto column_at = [](float x) {
            Spawn_Request column = Make_Request(Entity_Type::et_light_column, glm::vec3(x, 0.0f, 0.0f));
            column.Set_Light_Column_Params({Light_Column_Config_Id(0)});
            return column;
        };
        world.Post(column_at(50.0f));  // before the span: stays first
        sim.spawn_queue->Begin_Side_By_Side_Posts();
        std::vector<Spawn_Request> posts;
        for (int i = 0; i < 4; ++i) {
            const Spawn_Request column = column_at(float(i));
            Spawn_Request emitter = Make_Request(Entity_Type::et_particle_emitter, glm::vec3(float(10 + i), 0.0f, 0.0f));
            emitter.Set_Particle_Emitter_Params({Particle_Emission_Config_Id(i)});
            posts.push_back(column);
            posts.push_back(emitter);
        }
        if (reversed) std::reverse(posts.begin(), posts.end());
        for (const Spawn_Request& request : posts) world.Post(request);
        sim.spawn_queue->End_Side_By_Side_Posts();
        world.Post(column_at(-5.0f));  // after it: stays last
        world.Flush();
        return Build_Order(world);
    };
    const std::vector<float> forward = run(false);
    EXPECT_EQ(forward, run(true));
    ASSERT_EQ(forward.size(), 10u);
    EXPECT_EQ(forward.front(), 50.0f);
    EXPECT_EQ(forward.back(), -5.0f);
    // Emitters (213) before light columns (226), each by place.
    EXPECT_EQ(std::vector<float>(forward.begin() + 1, forward.end() - 1),
              (std::vector<float>{10, 11, 12, 13, 0, 1, 2, 3}));
}

TEST(Spawn_Queue, SideBySideDestructionsFreeInHandleOrder) {
    const auto run = [](bool reversed) {
        Spawn_World world;
        Game_Simulation& sim = *world.sim;
        std::vector<Entity_Handle> doomed;
        for (int i = 0; i < 6; ++i) doomed.push_back(world.Post(Marker(float(i))));
        world.Flush();
        sim.spawn_queue->Begin_Side_By_Side_Posts();
        if (reversed) std::reverse(doomed.begin(), doomed.end());
        for (const Entity_Handle handle : doomed) sim.spawn_queue->Post_Destroy(handle);
        sim.spawn_queue->End_Side_By_Side_Posts();
        world.Flush();
        // The freed indices come back in the order they were freed.
        std::vector<uint32_t> reused;
        for (int i = 0; i < int32_t(ENTITY_CAPACITY) - 6; ++i) sim.entities->Create();
        for (int i = 0; i < 6; ++i) reused.push_back(Entity_Index(sim.entities->Create()));
        return reused;
    };
    EXPECT_EQ(run(false), run(true));
}

}  // namespace
