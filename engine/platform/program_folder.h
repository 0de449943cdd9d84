#pragma once
// Where the running program lies. This layer stands below the log: it reports
// failures through its results.
#include <string>

// The folder of the running executable (symbolic links resolved), without a
// trailing '/'; empty when the system does not say.
std::string Platform_Program_Folder();
