#pragma once
// For checks that must see the program as it starts. What a process does only
// once (a line logged the first time only, tables built on first use) may
// already have been done by any test that ran before in the same process, in
// whatever order the tests ran.
#include <functional>
#include <string>

// Runs `body` in a new run of this test program: GoogleTest starts the program
// again (its "threadsafe" death-test style, a new process rather than a fork
// that inherits this one's state), runs the calling test up to this call and
// then `body` alone. Fails the calling test when `body` answers false or the
// new process dies; what `body` writes to standard error shows in the failure.
// Call it before the test does anything else that happens once a process.
void Expect_In_Fresh_Process(const std::function<bool()>& body);

// The same for a line the program logs once a process: `act`, run in a new
// process, logs exactly one line holding `text`.
void Expect_Logged_Once_In_Fresh_Process(const std::string& text, const std::function<void()>& act);
