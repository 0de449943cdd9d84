#pragma once
// Runs the real program as its own process, under the test run's X server, with a
// private user data folder and the test switches of app/test_hooks.h, and kills it
// if it overruns its time.
#include <string>
#include <vector>

struct Program_Run {
    std::string working_folder;             // empty: the build folder
    std::string user_folder;                // becomes XDG_DATA_HOME
    std::vector<std::string> arguments;     // after the program path
    std::vector<std::string> environment;   // "NAME=value", added to the test's own
    double seconds_limit = 120.0;
};

struct Program_Run_Result {
    bool finished = false;  // false: killed at the time limit
    int exit_code = -1;
    std::string log;        // standard output: the log, one copy of each line
    std::string errors;     // standard error (the log's second copy among it)
};

// The caller's XDG_DATA_HOME and HOLLOWMERE_* variables are not passed on; audio
// goes to SDL's dummy driver.
Program_Run_Result Run_Program(const Program_Run& run);

std::string Read_Whole_Text(const std::string& path);
