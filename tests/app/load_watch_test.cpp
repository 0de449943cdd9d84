// Waiting for load groups: failed assets settle a group instead of keeping it
// waiting, a dependency that failed fails its dependents, and a group that
// waits too long says which assets it waits for.
#include "app/load_watch.h"
#include "app/resource_setup.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The id 400 matches the row id given to "no_such_file.json" in the third case, so the description
// built on it depends on an asset that cannot load.
const int32_t MISSING_DEPENDENCY[] = {400};

// One bundle's rows and the progress expected once it settles; the checks compare total, ready,
// failed and first_failed, and demand no pending asset in every case.
struct Row_Case {
    const char* name;
    std::vector<Resource_Bundle_Row> rows;
    Bundle_Progress expected;
    bool loaded;
};

// Pumps the manager up to 2000 times with a 1 ms sleep between tries, so it gives up after at
// least two seconds; a bundle whose assets failed also counts as ready here, as the failing cases
// assert true.
bool Update_Until_Ready(Resource_Manager& manager, const Resource_Bundle& bundle) {
    for (int i = 0; i < 2000; ++i) {
        manager.Update();
        if (Bundle_Is_Ready(bundle)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Builds a text-data row for the given path and row id, with no dependencies.
Resource_Bundle_Row Text_Row(const char* path, int32_t id) {
    Resource_Description d;
    d.path = path;
    d.type_id = Type_Id_Text_Data();
    return Resource_Bundle_Row{d, id};
}

}  // namespace

TEST(Load_Watch, Failed_Assets_Settle_A_Group) {
    // Has no path, only the one dependency on row 400. In the third case it fails with that row,
    // so the expected progress is 2 failed, 0 ready.
    Resource_Description built{};
    built.type_id = Type_Id_Text_Data();
    built.dependencies = MISSING_DEPENDENCY;
    built.dependency_count = 1;
    const Row_Case cases[] = {
        {"all there", {Text_Row("master.tweak.json", 1)}, {1, 1, 0, 0, -1}, true},
        {"one missing", {Text_Row("master.tweak.json", 1), Text_Row("no_such_file.json", 2)}, {2, 1, 1, 0, 2}, false},
        {"built from a missing one", {Text_Row("no_such_file.json", 400), Resource_Bundle_Row{built, 3}}, {2, 0, 2, 0, 3}, false},
    };
    for (const Row_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own manager and bundle, so no asset from one case is already there
        // for the next.
        std::unique_ptr<Resource_Manager> manager = Create_Resource_Manager_With_Formats("no_archive.zip", false);
        std::shared_ptr<Resource_Bundle> bundle = Resource_Bundle::Create(c.rows.data(), int32_t(c.rows.size()));
        manager->Add_Provider(bundle->Get_Provider());
        bundle->Request_All(*manager);
        ASSERT_TRUE(Update_Until_Ready(*manager, *bundle));
        const Bundle_Progress p = Get_Bundle_Progress(*bundle);
        EXPECT_EQ(p.total, c.expected.total);
        EXPECT_EQ(p.ready, c.expected.ready);
        EXPECT_EQ(p.failed, c.expected.failed);
        EXPECT_EQ(p.pending, 0);
        EXPECT_EQ(p.first_failed, c.expected.first_failed);
        EXPECT_EQ(bundle->Is_Loaded(), c.loaded);

        // The capture exists before the watch, so every line the watch logs is counted.
        Log_Capture log;
        Load_Watch watch("Test_Watch");
        const Resource_Bundle* bundles[] = {bundle.get()};
        watch.Begin(bundles, 1);
        // The bundle has already settled, so even 0.1 s of waiting finishes the watch, and it logs
        // one "failed to load." line per failed asset.
        EXPECT_TRUE(watch.Update(0.1f));
        EXPECT_EQ(log.Count("failed to load."), c.expected.failed);
    }
}

// With a report interval of 10 s, the elapsed times add up as 9, 11, 13 and 21: the first report
// comes at 11 s and the second at 21 s, 10 s after the first.
TEST(Load_Watch, A_Long_Wait_Names_The_Pending_Assets) {
    std::unique_ptr<Resource_Manager> manager = Create_Resource_Manager_With_Formats("no_archive.zip", false);
    const Resource_Bundle_Row rows[] = {Text_Row("master.tweak.json", 1), Text_Row("strings.l10n.xml", 2)};
    std::shared_ptr<Resource_Bundle> bundle = Resource_Bundle::Create(rows, 2);
    manager->Add_Provider(bundle->Get_Provider());
    bundle->Request_All(*manager);  // nothing is prepared without Update

    Log_Capture log;
    Load_Watch watch("Test_Watch", 10.0f);
    const Resource_Bundle* bundles[] = {bundle.get()};
    watch.Begin(bundles, 1);
    // While any asset is pending, Update returns false.
    EXPECT_FALSE(watch.Update(9.0f));
    EXPECT_EQ(watch.Get_Pending_Reports(), 0);
    EXPECT_FALSE(watch.Update(2.0f));
    EXPECT_EQ(watch.Get_Pending_Reports(), 1);
    EXPECT_TRUE(log.Contains("Test_Watch: still waiting after 11 s"));
    EXPECT_TRUE(log.Contains("asset 1 'master.tweak.json' pending"));
    EXPECT_TRUE(log.Contains("asset 2 'strings.l10n.xml' pending"));
    EXPECT_FALSE(watch.Update(2.0f));  // the next report comes after another 10 s
    EXPECT_EQ(watch.Get_Pending_Reports(), 1);
    EXPECT_FALSE(watch.Update(8.0f));
    EXPECT_EQ(watch.Get_Pending_Reports(), 2);
}
