/*
 * Exercises Resource_Manager against loose shader and script files, with the loader pointed at an
 * archive that is absent, so reads fall back to loose files. Get creates one shared entry per
 * asset id, and Update (driven by Update_Until) loads and prepares it. A Manual_Monitor delivers
 * reload requests at set moments. The handlers in the test support log their work into
 * Test_Counters, which the tests use to check order, frees and reloads. Two hand-built helpers,
 * Gated_Handler and Tracked_Provider, hold a load mid-way so a provider can be dropped while it is
 * still needed.
 */
#include "engine/resources/resource_manager.h"

#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_update_monitor.h"
#include "game/assets/asset_manifest.h"
#include "resource_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <condition_variable>
#include <mutex>

namespace {

// Stands in for file watching, so reload requests arrive exactly when a test says.
class Manual_Monitor : public Resource_Update_Monitor {
public:
    void Set_Callback(Callback new_callback) override { callback = std::move(new_callback); }
    void Watch(int32_t asset_id, const Resource_Description&) override { watched.push_back(asset_id); }
    // Removes the first recorded occurrence of the id, so watched lists exactly the assets the
    // manager still watches; each id is watched once per loaded entry.
    void Unwatch(int32_t asset_id) override { watched.erase(std::find(watched.begin(), watched.end(), asset_id)); }
    // Calls the manager's callback right away on the test thread, so it needs a callback to have
    // been set first; the reload itself still happens only inside a later Update.
    void Report_Change(int32_t asset_id) { callback(asset_id); }
    Callback callback;
    std::vector<int32_t> watched;
};

// The sprite program (477) and its sources, plus a second program (429) that
// shares the common vertex source (434).
const int32_t SHADER_IDS[] = {428, 429, 430, 434, 476, 477, 478};

struct Manager_Fixture : ::testing::Test {
    Working_Folder folder;
    Test_Counters counters;
    std::shared_ptr<Manual_Monitor> monitor = std::make_shared<Manual_Monitor>();
    std::unique_ptr<Resource_Manager> manager;
    std::shared_ptr<Resource_Bundle> bundle;

    // Each shader file's content is its asset's id string, so loaded text names the asset: 476
    // reads back "shaders_sprite_frag".
    void SetUp() override {
        for (const int32_t id : SHADER_IDS) {
            if (const char* path = Get_Asset_Path(id)) folder.Write(Loose_File_Path(path), Get_Asset_Id_String(id));
        }
        // No data.zip is written in the working folder, so this loader reads the loose files
        // written just above.
        manager = Resource_Manager::Create(Resource_Loader_Zip::Create("data.zip"), monitor);
        manager->Register_Handler(Type_Id_Text_Data(), std::make_unique<Test_Text_Handler>(counters));
        manager->Register_Handler(Type_Id_Shader_Program(), std::make_unique<Test_Program_Handler>(counters));
        std::vector<Resource_Bundle_Row> rows;
        // Maps each shader id to its manifest description; the fixture keeps the bundle, and the
        // manager only gets the bundle's provider.
        for (const int32_t id : SHADER_IDS) rows.push_back({Get_Asset_Description(Asset_Manifest[id]), id});
        bundle = Resource_Bundle::Create(rows.data(), int32_t(rows.size()));
        manager->Add_Provider(bundle->Get_Provider());
    }

    size_t Prepared_Position(const std::string& text) const {
        // Gives the index of the first time text was prepared; text never prepared yields
        // prepared.size(), so an EXPECT_LT against the program's index fails for it.
        return size_t(std::find(counters.prepared.begin(), counters.prepared.end(), text) - counters.prepared.begin());
    }
};

// The program handler's result is its three source texts joined by '|', in dependency order: 434,
// 478, 476.
const char* const SPRITE_PROGRAM = "shaders_common_vert|shaders_sprite_vert|shaders_sprite_frag";

}  // namespace

TEST_F(Manager_Fixture, One_Entry_Per_Asset_However_Often_It_Is_Asked_For) {
    const Resource_Handle first = manager->Get(476);
    EXPECT_TRUE(manager->Contains(476));
    EXPECT_EQ(manager->Count(), 1);
    // Get only creates the entry and queues it; data arrives during Update.
    EXPECT_EQ(first->data, nullptr);  // nothing before an Update
    const Resource_Handle second = manager->Get(476);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(Update_Until(*manager, [&] { return first->data != nullptr; }));
    EXPECT_EQ(Text_Of(first), "shaders_sprite_frag");
    EXPECT_EQ(counters.loads, 1);
    EXPECT_FALSE(manager->Contains(477));
}

TEST_F(Manager_Fixture, A_Program_Is_Prepared_After_Its_Three_Sources) {
    const Resource_Handle sprite = manager->Get(477);
    const Resource_Handle ambient = manager->Get(429);
    // The two programs and their sources make all seven ids, with the shared vertex source 434
    // counted once.
    EXPECT_EQ(manager->Count(), 7);  // one common vertex source for both programs
    ASSERT_EQ(sprite->dependencies.size(), 3u);
    EXPECT_EQ(sprite->dependencies[0], ambient->dependencies[0]);

    ASSERT_TRUE(Update_Until(*manager, [&] { return sprite->data && ambient->data; }));
    EXPECT_EQ(Text_Of(sprite), SPRITE_PROGRAM);
    EXPECT_EQ(counters.prepared_too_early, 0);
    const size_t program = Prepared_Position(SPRITE_PROGRAM);
    for (const char* source : {"shaders_common_vert", "shaders_sprite_vert", "shaders_sprite_frag"})
        EXPECT_LT(Prepared_Position(source), program) << source;
}

TEST_F(Manager_Fixture, Unused_Assets_Go_Once_The_Last_Handle_Is_Released) {
    Resource_Handle sprite = manager->Get(477);
    Resource_Handle kept_source = manager->Get(478);
    ASSERT_TRUE(Update_Until(*manager, [&] { return sprite->data != nullptr; }));

    // Every entry is still reachable from a live handle, so nothing goes: the program and its
    // three sources make 4.
    manager->Unload_Unused();
    EXPECT_EQ(manager->Count(), 4);  // all held
    sprite.reset();
    // Dropping the program releases its handles on 434 and 476, and those go in the same pass; 478
    // stays because kept_source holds it. That leaves 4 - 3 = 1 entry, 3 frees and one watched id.
    manager->Unload_Unused();  // the program first, then the sources it held, in one call
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_TRUE(manager->Contains(478));
    EXPECT_EQ(counters.frees, 3);
    EXPECT_EQ(monitor->watched, std::vector<int32_t>{478});
    EXPECT_EQ(Text_Of(kept_source), "shaders_sprite_vert");
}

TEST_F(Manager_Fixture, Data_Still_Held_When_The_Manager_Goes_Is_Freed_With_It) {
    const Resource_Handle sprite = manager->Get(477);
    ASSERT_TRUE(Update_Until(*manager, [&] { return sprite->data != nullptr; }));
    // The handle outlives the manager, yet its data and its sources' data are freed and set to
    // null by the manager's destruction.
    bundle.reset();
    manager.reset();
    EXPECT_EQ(counters.frees, 4);  // the program and its three sources
    EXPECT_EQ(sprite->data, nullptr);
    for (const Resource_Handle& source : sprite->dependencies) EXPECT_EQ(source->data, nullptr);
}

TEST_F(Manager_Fixture, A_Changed_Source_Rebuilds_Every_Program_Made_From_It) {
    const Resource_Handle sprite = manager->Get(477);
    const Resource_Handle ambient = manager->Get(429);
    ASSERT_TRUE(Update_Until(*manager, [&] { return sprite->data && ambient->data; }));
    std::vector<int32_t> reloaded;
    manager->Set_On_Reloaded([&](int32_t asset_id) { reloaded.push_back(asset_id); });

    folder.Write("shaders/common.vert", "new_common");
    // 434 reloads, then both programs built from it (429 and 477) are rebuilt. The callbacks may
    // arrive in any order, hence the sort.
    monitor->Report_Change(434);
    ASSERT_TRUE(Update_Until(*manager, [&] { return reloaded.size() == 3; }));
    std::sort(reloaded.begin(), reloaded.end());
    EXPECT_EQ(reloaded, (std::vector<int32_t>{429, 434, 477}));
    EXPECT_EQ(Text_Of(sprite), "new_common|shaders_sprite_vert|shaders_sprite_frag");
    EXPECT_EQ(counters.frees, 3);  // the old source and both old programs
}

TEST_F(Manager_Fixture, A_Failed_Reload_Keeps_The_Old_Data) {
    const Resource_Handle source = manager->Get(476);
    ASSERT_TRUE(Update_Until(*manager, [&] { return source->data != nullptr; }));
    Log_Capture log;
    // The new text makes Prepare report failure, as the awaited log line shows, so the entry keeps
    // its earlier data.
    folder.Write("shaders/sprite.frag", "FAIL: does not compile");
    monitor->Report_Change(476);
    const char* failure = "Resource_Manager: Tried to reload a resource, but Prepare() reported a failure, so ignoring.";
    ASSERT_TRUE(Update_Until(*manager, [&] { return log.Contains(failure); }));
    EXPECT_EQ(Text_Of(source), "shaders_sprite_frag");

    // An id with no entry is refused with a warning rather than creating one.
    monitor->Report_Change(300);  // never requested
    manager->Update();
    EXPECT_TRUE(log.Contains("Warning: Reload of resource failed, because resource was not loaded currently."));
}

TEST_F(Manager_Fixture, A_Missing_File_Fails_Only_Its_Own_Load) {
    folder.Write("shaders/sprite.vert", "");
    // Only sprite.vert (478) is absent, while the program's other two sources load normally.
    std::remove("shaders/sprite.vert");
    Log_Capture log;
    const Resource_Handle sprite = manager->Get(477);
    const Resource_Handle common = sprite->dependencies[0];
    ASSERT_TRUE(Update_Until(*manager, [&] { return common->data && sprite->dependencies[2]->data; }));
    ASSERT_TRUE(Update_Until(*manager, [&] { return log.Contains("'shaders\\sprite.vert'"); }));
    // Extra Updates show the failure is final: the program stays without data instead of waiting
    // or retrying.
    for (int i = 0; i < 5; ++i) manager->Update();
    EXPECT_EQ(sprite->data, nullptr);  // its source never comes
    EXPECT_EQ(sprite->dependencies[1]->data, nullptr);
    EXPECT_EQ(counters.frees, 1);  // what the program loaded is given back, not kept forever
    EXPECT_EQ(log.Count("Resource_Manager: Asset 478 'shaders\\sprite.vert' was not found, load failed."), 1);
}

TEST_F(Manager_Fixture, Unknown_Ids_And_Missing_Handlers_Give_No_Data) {
    Log_Capture log;
    // An id no provider knows gives a null handle and makes no entry.
    EXPECT_EQ(manager->Get(3), nullptr);  // no provider knows it
    EXPECT_FALSE(manager->Contains(3));
    EXPECT_TRUE(log.Contains("Resource_Manager: No provider knows asset 3"));

    // A null handler leaves text data without a handler, so the load is logged and fails.
    manager->Register_Handler(Type_Id_Text_Data(), nullptr);
    const Resource_Handle source = manager->Get(476);
    ASSERT_TRUE(Update_Until(*manager, [&] { return log.Contains("No handler for asset 476"); }));
    EXPECT_EQ(source->data, nullptr);
}

TEST_F(Manager_Fixture, Removing_A_Provider_Never_Listed_Changes_Nothing) {
    // This provider was never added, so removing it leaves the fixture's bundle in place and 476
    // still resolves.
    const std::shared_ptr<Resource_Provider> stranger = Resource_Bundle::Create(nullptr, 0)->Get_Provider();
    manager->Remove_Provider(stranger);
    EXPECT_NE(manager->Get(476), nullptr);
}

namespace {

// Holds every Load until the test opens the gate, and notes whether the provider
// of the description it works on still exists.
class Gated_Handler : public Test_Text_Handler {
public:
    Gated_Handler(Test_Counters& counters, const std::atomic<bool>& provider_alive_, std::atomic<int>& orphaned)
        : Test_Text_Handler(counters), provider_alive(provider_alive_), loads_without_provider(orphaned) {}
    // Marks itself entered, wakes Wait_Until_Entered, then blocks until Open. The wait releases
    // the mutex, so Open can take it. Whether the provider is alive is read only after the gate
    // opens, when the test has already dropped its own reference.
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override {
        {
            std::unique_lock<std::mutex> lock(mutex);
            entered = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
        }
        if (!provider_alive) ++loads_without_provider;
        return Test_Text_Handler::Load(description, buffer);
    }
    void Wait_Until_Entered() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Refers to atomics owned by the test; they are declared before the manager that owns this
    // handler, so they outlive it.
    const std::atomic<bool>& provider_alive;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    std::atomic<int>& loads_without_provider;
};

// Flips alive to true on construction and false on destruction. Find returns pointers into its own
// map, which are valid only while the provider exists.
struct Tracked_Provider : Resource_Provider {
    explicit Tracked_Provider(std::atomic<bool>& alive_) : alive(alive_) { alive = true; }
    ~Tracked_Provider() override { alive = false; }
    const Resource_Description* Find(int32_t asset_id) const override {
        const auto found = descriptions.find(asset_id);
        return found != descriptions.end() ? &found->second : nullptr;
    }
    std::atomic<bool>& alive;
    std::map<int32_t, Resource_Description> descriptions;
};

}  // namespace

TEST(Resource_Manager, A_Provider_Dropped_Mid_Load_Leaves_No_Dangling_Description) {
    Working_Folder folder;
    folder.Write("scripts/common.lua", "print('common')");
    folder.Write("scripts/level_generator.lua", "print('generator')");
    Test_Counters counters;
    std::atomic<bool> provider_alive{false};
    std::atomic<int> loads_without_provider{0};
    auto manager = Resource_Manager::Create(Resource_Loader_Zip::Create("data.zip"), nullptr);
    auto owned = std::make_unique<Gated_Handler>(counters, provider_alive, loads_without_provider);
    Gated_Handler* gated = owned.get();
    manager->Register_Handler(Type_Id_Text_Data(), std::move(owned));

    auto provider = std::make_shared<Tracked_Provider>(provider_alive);
    provider->descriptions[319] = Get_Asset_Description(Asset_Manifest[319]);
    provider->descriptions[320] = Get_Asset_Description(Asset_Manifest[320]);
    manager->Add_Provider(provider);
    Resource_Handle handles[2] = {manager->Get(319), manager->Get(320)};
    // The first load is now blocked in the handler and the second is still queued.
    gated->Wait_Until_Entered();

    // Drop everything while the first load is in the handler and the second still queued.
    handles[0].reset();
    handles[1].reset();
    manager->Unload_Unused();
    // The test lets go of the provider while both loads still need its descriptions.
    manager->Remove_Provider(provider);
    provider.reset();
    gated->Open();
    manager.reset();  // finishes both loads, prepares and frees them
    // Zero loads without a provider, with alive still true through them, shows the manager kept
    // the provider alive until both loads ended, though it had been removed and the test's
    // reference dropped.
    EXPECT_EQ(loads_without_provider, 0);
    EXPECT_FALSE(provider_alive);  // and it goes once the loads are done
    EXPECT_EQ(counters.loads, 2);
    EXPECT_EQ(counters.frees, 2);
}

TEST(Resource_Manager, Destroying_The_Manager_Finishes_Queued_Loads) {
    Working_Folder folder;
    Test_Counters counters;
    Write_Zip("data.zip", {{"scripts/common.lua", "a"}, {"scripts/level_generator.lua", "b"}});
    auto manager = Resource_Manager::Create("data.zip", false);
    manager->Register_Handler(Type_Id_Text_Data(), std::make_unique<Test_Text_Handler>(counters));
    // Only the two scripts in the archive load; the bundle is dropped at once, so those loads are
    // still queued when the manager goes.
    std::shared_ptr<Resource_Bundle> bundle = Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_SCRIPTS);
    bundle.reset();
    manager.reset();
    EXPECT_EQ(counters.loads, 2);  // the other 107 have no file
    EXPECT_EQ(counters.prepared.size(), 2u);  // the two files the archive holds
    EXPECT_EQ(counters.frees, 2);
}

TEST(Resource_Manager, A_Replaced_Handler_Is_Destroyed) {
    // Counts destructions so the test can tell when the manager destroys a handler it owns.
    struct Counted_Handler : Test_Text_Handler {
        Counted_Handler(Test_Counters& counters, int& destroyed_) : Test_Text_Handler(counters), destroyed(destroyed_) {}
        ~Counted_Handler() override { ++destroyed; }
        int& destroyed;
    };
    Test_Counters counters;
    int destroyed = 0;
    auto manager = Resource_Manager::Create(Resource_Loader_Zip::Create("no_such_archive.zip"), nullptr);
    manager->Register_Handler(Type_Id_Raw_Data(), std::make_unique<Counted_Handler>(counters, destroyed));
    // Registering a second handler for the same type destroys the first at once; the manager's
    // destruction then destroys the second, which brings the count to 2.
    manager->Register_Handler(Type_Id_Raw_Data(), std::make_unique<Counted_Handler>(counters, destroyed));
    EXPECT_EQ(destroyed, 1);
    manager.reset();
    EXPECT_EQ(destroyed, 2);
}
