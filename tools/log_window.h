#pragma once
// The "Log" tool and its store: a log sink that keeps the newest 40 lines,
// exactly as the log wrote them, in every mode, also when no tools window exists.
//
// Lines arrive from any thread with the log's mutex held; the window copies them
// under the sink's own lock and draws the copy, so drawing never holds the log's
// mutex (a line logged while drawing would wait on it forever) and never reads
// the store while a line is being added.
#include "engine/core/log.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

enum { LOG_WINDOW_LINES = 40 };

class Log_Window_Sink final : public Log_Sink {
public:
    ~Log_Window_Sink() override;
    void Write(const char* line) override;
    // The stored lines, oldest first, into `out` (its storage is reused).
    void Copy_Lines(std::vector<std::string>& out) const;

private:
    mutable std::mutex mutex;
    std::deque<std::string> lines;
};

// Registers the program's sink once (later calls do nothing) and returns it. The
// application calls this first thing at start-up: a static library's
// self-registering object would be dropped by the linker. The log owns the sink.
Log_Window_Sink* Log_Window_Register();
// The registered sink; null before Log_Window_Register.
Log_Window_Sink* Log_Window_Get();

struct Tweak_DB;
// The tool's draw callback; the database is not used.
void Draw_Log_Window(Tweak_DB* db);
