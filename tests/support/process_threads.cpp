/*
 * Counts the threads of this process by reading each thread's name from the comm file under
 * /proc/self/task; it returns -1 when that folder cannot be opened.
 */
#include "support/process_threads.h"

#include <dirent.h>

#include <fstream>

int Count_Threads_Named(const std::string& prefix) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        // Skips the . and .. entries.
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind(prefix, 0) == 0;
    }
    closedir(tasks);
    return count;
}
