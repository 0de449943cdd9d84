#pragma once
// Captures log lines for tests. Sinks are never removed, so one capture sink is
// registered for the whole test program and switched on and off.
#include "engine/core/log.h"

#include <mutex>
#include <string>
#include <vector>

class Log_Capture {
public:
    Log_Capture();   // starts capturing, clears earlier lines
    ~Log_Capture();  // stops capturing
    std::vector<std::string> Lines() const;
    // Number of captured lines whose message contains `text`.
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
};
