// Finding the data: in the working folder, else beside the program.
#include "app/data_folder.h"

#include "engine/resources/resource_loader.h"
#include "game/assets/asset_manifest.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Links to the build's loose start-up files, all but `skip` of them.
void Link_Boot_Files(const Temp_Folder& folder, int skip = -1) {
    // The array is sized ASSET_COUNT, the limit passed to Collect_Load_Group, so `count` entries
    // at most are filled.
    const Asset_Manifest_Entry* boot[ASSET_COUNT];
    const int32_t count = Collect_Load_Group(LOAD_GROUP_BOOT, boot, ASSET_COUNT);
    for (int32_t i = 0; i < count; ++i) {
        // Entries without a path are never linked, and `skip` counts them too; with the default -1
        // every entry with a path is linked.
        if (!boot[i]->path || i == skip) continue;
        const fs::path target = fs::path(folder.Path()) / Loose_File_Path(boot[i]->path);
        // The parent folders are made first, since create_symlink fails when the link's folder is
        // missing.
        fs::create_directories(target.parent_path());
        // Each link points at the build folder's own loose file, so nothing is copied.
        fs::create_symlink(fs::path(HM_BUILD_DIR_PATH) / Loose_File_Path(boot[i]->path), target);
    }
}

TEST(Data_Folder, Data_Is_The_Archive_Or_Every_Loose_Start_Up_File) {
    struct Case {
        const char* name;
        void (*make)(const Temp_Folder&);
        bool holds;
    };
    const Case cases[] = {
        {"empty", [](const Temp_Folder&) {}, false},
        {"the archive", [](const Temp_Folder& f) { f.Write("data.zip", "PK"); }, true},
        {"a folder named like the archive", [](const Temp_Folder& f) { fs::create_directory(f.File("data.zip")); },
         false},
        {"every loose start-up file", [](const Temp_Folder& f) { Link_Boot_Files(f); }, true},
        {"one loose start-up file missing", [](const Temp_Folder& f) { Link_Boot_Files(f, 3); }, false},
    };
    // Each case gets a fresh folder, so files made for one case never count in another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Folder folder;
        c.make(folder);
        EXPECT_EQ(Folder_Holds_Game_Data(folder.Path()), c.holds);
    }
    // An empty path never holds data.
    EXPECT_FALSE(Folder_Holds_Game_Data(""));
}

TEST(Data_Folder, The_Working_Folder_First_Then_The_Programs_Own) {
    // The test moves the process's working folder; it is put back at the end so later tests start
    // where they expect.
    const fs::path previous = fs::current_path();
    Temp_Folder empty, other;
    std::string line;

    // The build folder holds data, so the working folder wins even though the program's folder is
    // empty, and the working folder stays put.
    fs::current_path(HM_BUILD_DIR_PATH);
    EXPECT_EQ(Enter_Data_Folder(empty.Path(), line), Data_Folder::WORKING_FOLDER);
    EXPECT_EQ(fs::current_path(), fs::path(HM_BUILD_DIR_PATH));
    EXPECT_EQ(line, "Data: found in the working folder '" + fs::current_path().string() + "'.");

    fs::current_path(empty.Path());
    const std::string started_in = fs::current_path().string();
    EXPECT_EQ(Enter_Data_Folder(HM_BUILD_DIR_PATH, line), Data_Folder::PROGRAM_FOLDER);
    // Compared with equivalent rather than by string, as the same folder may be spelled
    // differently.
    EXPECT_TRUE(fs::equivalent(fs::current_path(), HM_BUILD_DIR_PATH));
    EXPECT_EQ(line, "Data: none in the working folder '" + started_in +
                        "'; using the data beside the program in '" HM_BUILD_DIR_PATH "'.");

    fs::current_path(empty.Path());
    // With data in neither folder the result is NOT_FOUND and the working folder is left
    // unchanged.
    EXPECT_EQ(Enter_Data_Folder(other.Path(), line), Data_Folder::NOT_FOUND);
    EXPECT_EQ(fs::current_path().string(), started_in);
    EXPECT_EQ(line, "Data: none in the working folder '" + started_in + "' nor beside the program in '" +
                        other.Path() + "'.");
    fs::current_path(previous);
}

}  // namespace
