/*
 * Routes each formatted message to the registered sinks. Log_Message formats into a stack buffer,
 * then, under the state mutex, adds the standard-output and debugger sinks on its first call,
 * starts the timer, prefixes the milliseconds elapsed and hands the line to each sink in
 * registration order. The registry and the state are function-local statics, so both exist from
 * first use, and the registry deletes its sinks newest first at exit. Log_Add_Sink takes no lock,
 * which is why registration must be done before other threads log.
 */
#include "engine/core/log.h"

#include "engine/core/clock.h"
#include "engine/platform/user_data.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace {

struct Log_Sink_Registry {
    Log_Sink* sinks[LOG_MAX_SINKS] = {};
    int count = 0;
    ~Log_Sink_Registry() {
        for (int i = count - 1; i >= 0; --i) delete sinks[i];
        count = 0;
    }
};

// Built on its first call, so a sink can be registered from any point, even before the first
// message.
Log_Sink_Registry& Registry() {
    static Log_Sink_Registry registry;
    return registry;
}

struct Log_State {
    std::mutex mutex;
    bool default_sinks_added = false;
    Timer* timer = nullptr;  // made by the first message; lives to process exit
};

Log_State& State() {
    static Log_State state;
    return state;
}

}  // namespace

void Log_Stdout_Sink::Write(const char* line) {
    fputs(line, stdout);
    fflush(stdout);
}

Log_Debugger_Sink::Log_Debugger_Sink() : shares_stdout(Platform_Debug_Output_Is_Stdout()) {}

void Log_Debugger_Sink::Write(const char* line) {
    if (!shares_stdout) Platform_Debug_Output(line);
}

Log_File_Sink::Log_File_Sink() {
    // Sixteen bytes fewer than path leave room for "/debug_log.txt" (14 characters) and its
    // terminator, so the joined path always fits.
    char folder[4096 - 16];
    if (getcwd(folder, sizeof(folder))) snprintf(path, sizeof(path), "%s/debug_log.txt", folder);
    else snprintf(path, sizeof(path), "debug_log.txt");
}

void Log_File_Sink::Write(const char* line) {
    FILE* f = fopen(path, "a");
    if (!f) return;
    fprintf(f, "%s", line);
    fclose(f);
}

bool Log_Add_Sink(Log_Sink* sink) {
    Log_Sink_Registry& registry = Registry();
    if (registry.count >= LOG_MAX_SINKS) {
        delete sink;
        return false;
    }
    registry.sinks[registry.count++] = sink;
    return true;
}

bool Log_Add_File_Sink() {
    return Log_Add_Sink(new Log_File_Sink());
}

void Log_Message(const char* format, ...) {
    char message[LOG_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(message, LOG_BUFFER_SIZE - 1, format, args);
    va_end(args);
    message[LOG_BUFFER_SIZE - 1] = 0;

    Log_Sink_Registry& registry = Registry();
    Log_State& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Sinks registered before the first message therefore write ahead of the standard-output and
    // debugger sinks.
    if (!state.default_sinks_added) {
        state.default_sinks_added = true;
        Log_Add_Sink(new Log_Stdout_Sink());
        Log_Add_Sink(new Log_Debugger_Sink());
    }
    if (!state.timer) state.timer = new Timer();

    const uint32_t stamp = uint32_t(state.timer->Elapsed() * 1000.0);
    char line[LOG_BUFFER_SIZE];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
    snprintf(line, LOG_BUFFER_SIZE, "%d: %s\n", int(stamp), message);  // cut on purpose
#pragma GCC diagnostic pop
    line[LOG_BUFFER_SIZE - 1] = 0;
    for (int i = 0; i < registry.count; ++i) registry.sinks[i]->Write(line);
}
