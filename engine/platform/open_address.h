#pragma once
// Hands a web address to the desktop, which opens it in the user's browser.
// This layer stands below the log: it reports failures through its results.
#include <string>

// True for the addresses the game may hand out: "http://" or "https://" (any
// case) followed by at least one character, with no spaces or control
// characters anywhere.
bool Platform_Is_Web_Address(const char* address);

// Starts `xdg-open <address>`, found on PATH, directly (never through a shell),
// and does not wait for it: a thread of its own reaps the child when it ends.
// The child gets this process's environment, less the LP_NUM_THREADS the game
// set for its own GL driver (engine/platform/gl_driver.h).
// False, with `error` (when given) saying why, for an address that is not a
// web address or when the program cannot be started.
bool Platform_Open_Address(const char* address, std::string* error = nullptr);
