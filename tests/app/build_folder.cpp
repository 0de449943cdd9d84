// The tests that run the game's start-up, its loaders and its screens in this
// program read the build's data set from the working folder, as the game does.
#include "support/working_folder.h"

namespace {
const bool in_build_folder = Run_Tests_In_Folder(HM_BUILD_DIR_PATH);
}  // namespace
