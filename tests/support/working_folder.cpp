/*
 * Changes the working folder when GoogleTest sets up its global environments at the start of a
 * run. It reports a failure naming the folder if chdir fails.
 */
#include "support/working_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

class Working_Folder_Environment final : public testing::Environment {
public:
    explicit Working_Folder_Environment(const char* folder_) : folder(folder_) {}
    void SetUp() override { ASSERT_EQ(chdir(folder.c_str()), 0) << "cannot enter '" << folder << "'"; }

private:
    std::string folder;
};

}  // namespace

bool Run_Tests_In_Folder(const char* folder) {
    testing::AddGlobalTestEnvironment(new Working_Folder_Environment(folder));  // owned by GoogleTest
    return true;
}
