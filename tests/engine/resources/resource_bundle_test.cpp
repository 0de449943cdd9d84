/*
 * Tests resource bundles against a Resource_Manager with a text handler that counts loads and
 * frees. The fixture writes an archive of the scripts load group, creates the manager over it and
 * registers the handler. Tests then ask for a group through Load_Asset_Group, or build a bundle
 * from rows and add its provider, and pump Update through Update_Until until the bundle reports
 * loaded. Tests also cover wrong-type refusals, releasing and re-requesting, freeing a dropped
 * group, an asset that fails, and a hot reload of a changed loose file.
 */
#include "engine/resources/resource_bundle.h"

#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_update_monitor.h"
#include "game/assets/asset_manifest.h"
#include "resource_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// An archive holding every Lua script of the game, each file its own name.
void Write_Script_Archive() {
    // Each entry is stored under the asset's loose path and holds the asset's id string as text,
    // so asset 319 reads back as "scripts_common_lua".
    std::vector<Zip_File> files;
    const Asset_Manifest_Entry* rows[ASSET_COUNT];
    const int32_t count = Collect_Load_Group(LOAD_GROUP_SCRIPTS, rows, ASSET_COUNT);
    for (int32_t i = 0; i < count; ++i) files.push_back({Loose_File_Path(rows[i]->path), rows[i]->id_string});
    Write_Zip("data.zip", files);
}

struct Bundle_Fixture : ::testing::Test {
    Working_Folder folder;
    Test_Counters counters;
    std::unique_ptr<Resource_Manager> manager;

    void SetUp() override {
        Write_Script_Archive();
        manager = Resource_Manager::Create("data.zip", false);
        manager->Register_Handler(Type_Id_Text_Data(), std::make_unique<Test_Text_Handler>(counters));
    }
};

}  // namespace

// All 109 scripts are queued at once, as the count shows, but they only finish loading as updates
// run.
TEST_F(Bundle_Fixture, A_Group_Is_Requested_Awaited_And_Read) {
    std::shared_ptr<Resource_Bundle> scripts = Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_SCRIPTS);
    EXPECT_FALSE(scripts->Is_Loaded());
    EXPECT_EQ(manager->Count(), 109);
    ASSERT_TRUE(Update_Until(*manager, [&] { return scripts->Is_Loaded(); }));

    EXPECT_EQ(Text_Of(scripts->Get_Text_Data(319)), "scripts_common_lua");
    EXPECT_EQ(Text_Of(scripts->Get_Text_Data(427)), "scripts_maps_spawners_solo_lua");
    EXPECT_STREQ(scripts->Get_Path(321), "scripts\\level_scripts\\base.lua");
    EXPECT_EQ(scripts->Get_Type(321), Type_Id_Text_Data());
    EXPECT_TRUE(scripts->Contains(427));

    // Outside the bundle: nothing.
    EXPECT_FALSE(scripts->Contains(3));
    EXPECT_EQ(scripts->Get_Raw_Data(3), nullptr);
    EXPECT_EQ(scripts->Get_Path(3), nullptr);
    EXPECT_EQ(scripts->Get_Type(3), 0u);

    // Asked as the wrong type: refused and logged, never handed out.
    Log_Capture log;
    // Script 319 is text data, so both the untyped and the texture request are refused, and each
    // is logged.
    EXPECT_EQ(scripts->Get_Raw_Data(319), nullptr);
    EXPECT_EQ(scripts->Get(Type_Id_Texture_Data(), 319), nullptr);
    EXPECT_EQ(log.Count("Resource_Bundle: Asset 319 is not of the resource type asked for"), 2);

    // Released handles come back without new loads while the manager keeps the entries.
    scripts->Release_All();
    EXPECT_FALSE(scripts->Is_Loaded());
    scripts->Request_All(*manager);
    EXPECT_TRUE(scripts->Is_Loaded());
    EXPECT_EQ(counters.loads, 109);

    // A second bundle of the same group is loaded at once.
    EXPECT_TRUE(Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_SCRIPTS)->Is_Loaded());
}

TEST_F(Bundle_Fixture, A_Group_Without_Assets_Is_Loaded_At_Once) {
    // Group 500 has no catalogue rows, so nothing is queued and the bundle counts as loaded
    // immediately.
    std::shared_ptr<Resource_Bundle> empty = Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, 500);
    EXPECT_TRUE(empty->Is_Loaded());
    EXPECT_EQ(manager->Count(), 0);
}

TEST_F(Bundle_Fixture, Dropping_A_Group_Frees_Its_Assets) {
    std::shared_ptr<Resource_Bundle> scripts = Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_SCRIPTS);
    ASSERT_TRUE(Update_Until(*manager, [&] { return scripts->Is_Loaded(); }));
    const Resource_Handle kept = scripts->Get_Text_Data(320);

    // After dropping the bundle, Unload_Unused frees the 108 assets no handle keeps, and removing
    // the provider drops their descriptions. The kept handle to 320 still reads its text.
    std::shared_ptr<Resource_Provider> provider = scripts->Get_Provider();
    scripts.reset();
    manager->Unload_Unused();
    manager->Remove_Provider(provider);
    provider.reset();

    EXPECT_EQ(counters.frees, 108);
    EXPECT_EQ(manager->Count(), 1);
    EXPECT_EQ(Text_Of(kept), "scripts_level_generator_lua");
    // Captures the log line that the failed Get of 319 produces.
    Log_Capture log;
    EXPECT_EQ(manager->Get(319), nullptr);  // no description any more
}

TEST_F(Bundle_Fixture, A_Bundle_Whose_Asset_Fails_Never_Reports_Loaded) {
    // The archive holds only 319, with "FAIL" as its text, and 320.
    Write_Zip("data.zip", {{"scripts/common.lua", "FAIL"}, {"scripts/level_generator.lua", "ok"}});
    manager = Resource_Manager::Create("data.zip", false);
    manager->Register_Handler(Type_Id_Text_Data(), std::make_unique<Test_Text_Handler>(counters));
    // Rows built from the manifest by hand bypass Load_Asset_Group, so the bundle's provider has
    // to be added to the manager explicitly.
    Resource_Bundle_Row rows[2] = {{Get_Asset_Description(Asset_Manifest[319]), 319},
                                   {Get_Asset_Description(Asset_Manifest[320]), 320}};
    std::shared_ptr<Resource_Bundle> bundle = Resource_Bundle::Create(rows, 2);
    manager->Add_Provider(bundle->Get_Provider());
    bundle->Request_All(*manager);
    // The test waits until 320 has data and runs five more updates. 319 never arrives, so the
    // bundle must stay unloaded.
    ASSERT_TRUE(Update_Until(*manager, [&] { return bundle->Get_Text_Data(320)->data != nullptr; }));
    for (int i = 0; i < 5; ++i) manager->Update();
    EXPECT_FALSE(bundle->Is_Loaded());
}

// The whole road with real file watching: a changed loose file reaches the holder.
TEST(Resource_Hot_Reload, A_Changed_Loose_File_Is_Reloaded) {
    Working_Folder folder;
    folder.Write("scripts/common.lua", "version 1");
    Test_Counters counters;
    auto manager = Resource_Manager::Create("data.zip", true);  // no archive: loose files
    manager->Register_Handler(Type_Id_Text_Data(), std::make_unique<Test_Text_Handler>(counters));
    Resource_Bundle_Row row = {Get_Asset_Description(Asset_Manifest[319]), 319};
    std::shared_ptr<Resource_Bundle> bundle = Resource_Bundle::Create(&row, 1);
    manager->Add_Provider(bundle->Get_Provider());
    bundle->Request_All(*manager);
    ASSERT_TRUE(Update_Until(*manager, [&] { return bundle->Is_Loaded(); }));

    Log_Capture log;
    int reloads = 0;
    // Counts reload callbacks for asset 319 only.
    manager->Set_On_Reloaded([&](int32_t asset_id) { reloads += asset_id == 319; });
    // The monitor only records a file's first time it sees, so keep changing it
    // (with distinct times) until a change is noticed.
    folder.Write("scripts/common.lua", "version 2");
    // Each attempt stamps the file with a new whole second for both access and modification time,
    // so every try shows as a fresh change.
    int64_t seconds = 1000000;
    ASSERT_TRUE(Update_Until(*manager, [&] {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ++seconds;
        utimensat(AT_FDCWD, "scripts/common.lua", times, 0);
        return reloads > 0;
    }));
    // The bundle's existing handle now reads the new text, so the reload reached the holder in
    // place.
    EXPECT_EQ(Text_Of(bundle->Get_Text_Data(319)), "version 2");
    EXPECT_TRUE(log.Contains("Resource Monitor: File 'scripts\\common.lua' changed."));
}
