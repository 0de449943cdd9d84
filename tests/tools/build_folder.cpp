// The level tools read the map templates of the build's data set through the
// Lua scripts in the working folder, as the game does.
#include "support/working_folder.h"

namespace {
const bool in_build_folder = Run_Tests_In_Folder(HM_BUILD_DIR_PATH);
}  // namespace
