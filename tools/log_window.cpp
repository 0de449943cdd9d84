/*
 * Keeps the newest log lines in a sink registered with the log and draws a copy of them in the Log
 * tool. Write and Copy_Lines take the sink's own mutex, while registration takes a separate mutex
 * so that two first calls cannot create two sinks.
 */
#include "tools/log_window.h"

#include <imgui.h>

#include <atomic>

namespace {

std::atomic<Log_Window_Sink*> g_sink{nullptr};
std::mutex g_register_mutex;

}  // namespace

Log_Window_Sink::~Log_Window_Sink() {
    std::lock_guard<std::mutex> lock(mutex);
    lines.clear();
}

void Log_Window_Sink::Write(const char* line) {
    std::lock_guard<std::mutex> lock(mutex);
    // A null line is stored as empty. Trimming drops the oldest line, so the 41st line evicts the
    // first.
    lines.emplace_back(line ? line : "");
    while (lines.size() > LOG_WINDOW_LINES) lines.pop_front();
}

void Log_Window_Sink::Copy_Lines(std::vector<std::string>& out) const {
    std::lock_guard<std::mutex> lock(mutex);
    out.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) out[i].assign(lines[i]);
}

Log_Window_Sink* Log_Window_Register() {
    std::lock_guard<std::mutex> lock(g_register_mutex);
    // A failed Log_Add_Sink leaves g_sink null, so the next call tries to register again.
    if (Log_Window_Sink* sink = g_sink.load()) return sink;
    Log_Window_Sink* sink = new Log_Window_Sink();
    if (!Log_Add_Sink(sink)) return nullptr;  // all places taken; the log freed it
    g_sink.store(sink);
    return sink;
}

Log_Window_Sink* Log_Window_Get() { return g_sink.load(); }

void Draw_Log_Window(Tweak_DB*) {
    ImGui::LogButtons();
    Log_Window_Sink* sink = Log_Window_Get();
    if (!sink) return;
    static std::vector<std::string> copy;  // main thread only; keeps its storage between frames
    sink->Copy_Lines(copy);
    for (const std::string& line : copy) {
        size_t length = line.size();
        if (length > 0 && line[length - 1] == '\n') --length;  // each line is a row already
        ImGui::TextUnformatted(line.c_str(), line.c_str() + length);
    }
}
