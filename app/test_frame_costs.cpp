// HOLLOWMERE_TEST_FRAME_COSTS: one line per drawn frame with what it cost, for
// the render chain's benchmark. The frame is finished on the driver before the
// clock is read, so the render time holds the work a software renderer does on
// the processor, not only the submission.
#include "app/test_hooks.h"

#include "engine/core/clock.h"
#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Frame_Cost_Log {
    FILE* file = nullptr;
    bool opened = false;
    bool level_started = false;
    int64_t frame = 0;
    GL_Draw_Counters last;
};

Frame_Cost_Log& Get_Frame_Cost_Log() {
    static Frame_Cost_Log log;
    return log;
}

// Null without the switch; opened once, on the first frame that asks.
FILE* Frame_Cost_File() {
    Frame_Cost_Log& log = Get_Frame_Cost_Log();
    if (log.opened) return log.file;
    log.opened = true;
    const char* path = std::getenv("HOLLOWMERE_TEST_FRAME_COSTS");
    if (!path || !*path) return nullptr;
    log.file = std::fopen(path, "w");
    if (!log.file) Log_Message("Test hook: frame costs cannot be written to '%s'.", path);
    return log.file;
}

}  // namespace

void Test_Hook_Frame_Costs_Level_Started() { Get_Frame_Cost_Log().level_started = true; }

void Test_Hook_Frame_Costs() {
    FILE* file = Frame_Cost_File();
    if (!file) return;
    Frame_Cost_Log& log = Get_Frame_Cost_Log();
    glFinish();
    const double now = Engine_Time();
    const GL_Draw_Counters counters = GL_Get_Draw_Counters();
    const double update_ms = (Frame_Stamp_Get(FRAME_PHASE_UPDATE_DONE) - Frame_Stamp_Get(FRAME_PHASE_INPUT_DONE)) * 1000.0;
    const double render_ms = (now - Frame_Stamp_Get(FRAME_PHASE_CLEAR_DONE)) * 1000.0;
    std::fprintf(file, "frame %lld level %d update_ms %.3f render_ms %.3f draws %lld maps %lld buffer_data %lld\n",
                 static_cast<long long>(log.frame++), log.level_started ? 1 : 0, update_ms, render_ms,
                 static_cast<long long>(counters.draw_calls - log.last.draw_calls),
                 static_cast<long long>(counters.buffer_maps - log.last.buffer_maps),
                 static_cast<long long>(counters.buffer_data_calls - log.last.buffer_data_calls));
    std::fflush(file);
    log.last = counters;
}
