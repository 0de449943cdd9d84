// The picture, sound and music generators give the same bytes on every run:
// running them again into an empty folder reproduces every file of the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "datagen/data_files.h"
#include "support/temp_folder.h"

namespace {

TEST(Data_Generators, Running_Again_Gives_The_Same_Files) {
    namespace fs = std::filesystem;
    const std::string build = HM_BUILD_DIR_PATH;
    const std::string source = HM_SOURCE_DIR_PATH;
    const char* GENERATORS[] = {"datagen/art/datagen_art", "datagen/sound/datagen_sound", "datagen/music/datagen_music"};
    for (const char* generator : GENERATORS) {
        SCOPED_TRACE(generator);
        // A folder of this run's own: other test programs, and other checkouts on
        // the same machine, run this test at the same time.
        const Temp_Folder folder;
        const fs::path again = folder.Path();
        std::string command = build + "/" + generator + " " + again.string() + " " + source + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        int compared = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(again)) {
            if (!entry.is_regular_file()) continue;
            std::string relative = fs::relative(entry.path(), again).string();
            EXPECT_TRUE(Read_Any_File(entry.path().string()) == Read_Any_File(build + "/" + relative)) << relative;
            ++compared;
        }
        EXPECT_GT(compared, 10);
    }
}

}  // namespace
