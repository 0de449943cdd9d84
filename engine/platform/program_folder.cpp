/*
 * Finds the folder holding the running executable by reading the /proc link to it and cutting the
 * last path component; "/usr/bin/game" gives "/usr/bin", "/game" gives "/".
 */
#include "engine/platform/program_folder.h"

#include <unistd.h>

std::string Platform_Program_Folder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return std::string();
    const std::string executable(path, size_t(length));
    const size_t slash = executable.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}
