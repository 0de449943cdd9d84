#pragma once
// The threads of this process, as the system names them (/proc/self/task/*/comm).
#include <string>

// How many threads of this process have a name that begins with `prefix`; -1
// when the system does not tell.
int Count_Threads_Named(const std::string& prefix);
