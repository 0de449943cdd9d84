#pragma once
// The game reads its data set from its working folder, and so do the tests that
// reach the build's data set through the game's own readers (Lua scripts, map
// templates, the configuration file). A test program started from another
// folder runs them in the build folder all the same.

// Registers a GoogleTest environment that makes `folder` the working folder once
// the run starts. GoogleTest's own new runs of the program (death tests) still
// start where the program was started, and then come here again. Call it from a
// namespace-scope initializer.
bool Run_Tests_In_Folder(const char* folder);
