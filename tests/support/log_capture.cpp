/*
 * Keeps one capture sink, made on first use and handed to the log, that stores lines only while
 * capturing is switched on. Every Log_Capture shares that sink, so constructing one clears the
 * lines an earlier one gathered, and destroying any one switches capturing off.
 */
#include "support/log_capture.h"

namespace {

struct Capture_Sink : Log_Sink {
    std::mutex mutex;
    bool active = false;
    std::vector<std::string> lines;
    void Write(const char* line) override {
        std::lock_guard<std::mutex> lock(mutex);
        // Lines written while no capture is on are dropped.
        if (active) lines.emplace_back(line);
    }
};

Capture_Sink& Sink() {
    static Capture_Sink* sink = [] {
        Capture_Sink* s = new Capture_Sink();
        Log_Add_Sink(s);  // owned by the log from now on
        return s;
    }();
    return *sink;
}

// Registered before main: adding a sink while other threads log would race.
const bool g_capture_registered = (Sink(), true);

}  // namespace

Log_Capture::Log_Capture() {
    Capture_Sink& s = Sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
    s.active = true;
}

Log_Capture::~Log_Capture() {
    Capture_Sink& s = Sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.active = false;
}

std::vector<std::string> Log_Capture::Lines() const {
    Capture_Sink& s = Sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

// Counts over the copy that Lines takes under the lock, so threads that log during the count do
// not change what it sees.
int Log_Capture::Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : Lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}
