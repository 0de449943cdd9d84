/*
 * Draws the task profiler's last captured frame into the current imgui window in four collapsible
 * sections: controls, a frame-rate graph, a per-thread timeline of task blocks, and the tasks
 * ranked by total time. Draw_Task_Profiler_Of reads the profiler's frame records, phase stamps and
 * capture times. All state that must last between draws (FPS ring, timeline scale, display count,
 * worst-task record) lives in a caller-owned Task_Profiler_View, and Draw_Task_Profiler supplies a
 * function-static one. The timeline maps times to pixels relative to capture_time[0]. The sorted
 * view first merges the records of one task into groups, then ranks the groups.
 */
#include "tools/task_profiler_window.h"

#include "engine/core/frame_stats.h"
#include "engine/tasks/task_profiler.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// Blocks are 20 pixels tall, so consecutive thread rows leave a one-pixel gap between them.
constexpr float ROW_HEIGHT = 21.0f;
// One 60 Hz frame; the timeline's width and the two magenta budget lines are measured in it.
constexpr double FRAME_SECONDS = 1.0 / 60.0;

const ImU32 WHITE = IM_COL32(255, 255, 255, 255);
const ImU32 CYAN = IM_COL32(0, 255, 255, 255);
const ImU32 GREEN = IM_COL32(0, 255, 0, 255);
const ImU32 YELLOW = IM_COL32(255, 255, 0, 255);
const ImU32 MAGENTA = IM_COL32(255, 0, 255, 255);
const ImU32 MAIN_THREAD_BLOCK = IM_COL32(255, 255, 34, 255);
const ImU32 WORKER_BLOCK = IM_COL32(34, 170, 170, 255);

// The slices of one task in the captured frame.
struct Task_Group_Total {
    // The first record seen for the task; its index or name identifies the group, and its name is
    // the one shown.
    const Task_Timing_Record* first;
    // Seconds, summed over every record merged into the group.
    double total;
    // How many records were merged, shown as "blocks".
    int32_t blocks;
};

bool Same_Task(const Task_Timing_Record& a, const Task_Timing_Record& b) {
    // Records of one frame come from one task manager, whose task indexes tell
    // tasks apart even when two share a name.
    if (a.task >= 0 || b.task >= 0) return a.task == b.task;
    // Both indexes are negative here, so the name is the only key; an indexed record never matches
    // an unindexed one, even when the names are equal.
    return a.name == b.name;
}

// Merges the frame's records into groups in first-seen order, using a linear search per record, so
// the cost grows with records times groups. `groups` must hold one entry per record in the worst
// case. Returns the number of groups filled.
int32_t Group_Records(const Task_Profiler& profiler, Task_Group_Total* groups) {
    int32_t count = 0;
    for (int32_t i = 0; i < profiler.frame_record_count; ++i) {
        const Task_Timing_Record& record = *profiler.frame_records[i];
        int32_t g = 0;
        while (g < count && !Same_Task(*groups[g].first, record)) ++g;
        // A new group starts at zero, and the two lines below count it like any other record.
        if (g == count) groups[count++] = {&record, 0.0, 0};
        groups[g].total += record.end - record.start;
        ++groups[g].blocks;
    }
    return count;
}

// Draws straight into the window draw list at screen positions built from the window and cursor.
// Raw drawing does not advance imgui's layout, so the cursor is moved below the rows by hand at
// the end.
void Draw_Block_View(const Task_Profiler& profiler, Task_Profiler_View& view, int hardware_threads) {
    ImGui::SliderFloat("Scale", &view.scale, 0.5f, 3.0f, "%.3f");
    const ImVec2 window = ImGui::GetWindowPos();
    const ImVec2 cursor = ImGui::GetCursorPos();
    const float width = ImGui::GetWindowWidth();
    const float left = window.x + cursor.x + 4.0f;
    // With the default scale of 1.1, span = 1.1 / 60 ≈ 0.01833 s of timeline across the window.
    const double span = double(view.scale) * FRAME_SECONDS;
    const double origin = profiler.capture_time[0];
    // Times stay doubles until they are a distance from the previous capture:
    // engine seconds after hours of play have no milliseconds left as floats.
    auto x_of = [&](double t) { return left + float(double(width - 4.0f) * (t - origin) / span); };
    // Phase lines start at `top`. `rows` is 3 pixels lower and is the top of row 0; the strip
    // between them holds the yellow capture bar.
    const float top = window.y + cursor.y + 5.0f;
    const float rows = window.y + cursor.y + 8.0f;
    // One row per hardware thread below `top`; phase lines reach this far, plus each phase's extra
    // length.
    const float bottom = float(hardware_threads) * ROW_HEIGHT + top;

    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (int32_t f = 0; f < TASK_PROFILER_PHASE_FRAMES; ++f) {
        const double* stamps = profiler.phase_stamps[f];
        struct Line {
            ImU32 color;
            float extra;
        };
        // One colour and one extra length below `bottom` per phase, in stamp order, so different
        // phases can be told apart where lines overlap.
        static const Line LINES[TASK_PROFILER_PHASES] = {{WHITE, 10.0f}, {CYAN, 5.0f},    {CYAN, 5.0f},   {GREEN, 0.0f},
                                                         {GREEN, 0.0f},  {YELLOW, 10.0f}, {YELLOW, 10.0f}};
        for (int32_t p = 0; p < TASK_PROFILER_PHASES; ++p) {
            const float x = x_of(stamps[p]);
            draw->AddLine(ImVec2(x, top), ImVec2(x, bottom + LINES[p].extra), LINES[p].color);
        }
    }
    // Magenta lines mark one 60 Hz frame from the capture origin. The yellow bar runs from that
    // origin to the second capture time, so its length shows the capture interval.
    const float frame_start = x_of(origin);
    const float frame_end = x_of(origin + FRAME_SECONDS);
    draw->AddLine(ImVec2(frame_start, top), ImVec2(frame_start, bottom - 20.0f), MAGENTA);
    draw->AddLine(ImVec2(frame_end, top), ImVec2(frame_end, bottom - 20.0f), MAGENTA);
    draw->AddRectFilled(ImVec2(frame_start, top), ImVec2(x_of(profiler.capture_time[1]), rows - 1.0f), YELLOW);

    // Hover is tested against this draw's rectangles. When blocks overlap, the last record in
    // order wins, because `selected` is overwritten.
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const Task_Timing_Record* selected = nullptr;
    for (int32_t i = 0; i < profiler.frame_record_count; ++i) {
        const Task_Timing_Record& record = *profiler.frame_records[i];
        // The main thread (255) is row 0, worker k row k + 1.
        const float y = rows + float(int(int8_t(record.thread)) + 1) * ROW_HEIGHT;
        const ImVec2 a(x_of(record.start), y);
        const ImVec2 b(x_of(record.end), y + 20.0f);
        const bool hovered = mouse.x >= a.x && mouse.x <= b.x && mouse.y >= a.y && mouse.y <= b.y;
        ImU32 color = record.thread == TASK_TIMING_MAIN_THREAD ? MAIN_THREAD_BLOCK : WORKER_BLOCK;
        if (hovered) {
            color = WHITE;
            selected = &record;
        }
        draw->AddRectFilled(a, b, color);
    }

    // `rows` includes window.y, so subtracting it gives the window-relative position that
    // SetCursorPosY expects.
    ImGui::SetCursorPosY(float(hardware_threads) * ROW_HEIGHT + rows + 4.0f - window.y);
    if (selected)
        ImGui::Text("Selected_Block: %s (%0.3fms).", selected->name.C_Str(), (selected->end - selected->start) * 1000.0);
    else
        ImGui::TextUnformatted("No selection.");
}

// Ranks the groups of the captured frame by total time. It also keeps a "worst in a while" entry
// in `view` that survives between draws.
void Draw_Sorted_View(const Task_Profiler& profiler, Task_Profiler_View& view) {
    // A static buffer sized for the profiler's record capacity, reused on each draw instead of a
    // large stack array.
    static Task_Group_Total groups[TASK_TIMING_BUFFER_CAPACITY];  // main thread only
    const int32_t group_count = Group_Records(profiler, groups);
    ImGui::SliderInt("Display count", &view.display_count, 1, 128, "%d");
    // Example: display_count 16 with 5 groups shows 5. With no groups it shows 0, and the view
    // stops at "No data.".
    const int32_t shown = std::min(std::max(view.display_count, 0), group_count);
    // Only the first `shown` groups are ordered, largest total first; the rest stay in no
    // particular order.
    std::partial_sort(groups, groups + shown, groups + group_count,
                      [](const Task_Group_Total& a, const Task_Group_Total& b) { return a.total > b.total; });
    if (shown == 0) {
        ImGui::TextUnformatted("No data.");
        return;
    }
    // The countdown starts at 0, so the first draw clears the record and sets it to 100. It then
    // counts down over 100 draws and clears again on the next, so a worst entry covers 101 draws
    // of this view. Draws that stop at "No data." do not advance it.
    if (view.worst_countdown > 0) {
        --view.worst_countdown;
    } else {
        view.worst_name[0] = 0;
        view.worst_total = 0.0;
        view.worst_blocks = 0;
        view.worst_countdown = TASK_PROFILER_WORST_FRAMES;
    }
    // After sorting, groups[0] holds the largest total, so it is the only candidate for a new
    // worst.
    if (groups[0].total > view.worst_total) {
        // strncpy plus the explicit terminator cuts long names to 63 characters and keeps the
        // buffer terminated.
        strncpy(view.worst_name, groups[0].first->name.C_Str(), sizeof(view.worst_name) - 1);
        view.worst_name[sizeof(view.worst_name) - 1] = 0;
        view.worst_total = groups[0].total;
        view.worst_blocks = groups[0].blocks;
    }
    ImGui::Text("Worst in a while: %-40s (%0.4fms) (%d blocks)", view.worst_name, view.worst_total * 1000.0,
                int(view.worst_blocks));
    for (int32_t i = 0; i < shown; ++i)
        ImGui::Text(": %-40s (%0.4fms) (%d blocks)", groups[i].first->name.C_Str(), groups[i].total * 1000.0,
                    int(groups[i].blocks));
}

}  // namespace

void Draw_Task_Profiler_Of(Task_Profiler& profiler, Task_Profiler_View& view, int hardware_threads) {
    if (ImGui::CollapsingHeader("Control", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::Checkbox("Freeze profiling update", &profiler.frozen);
        ImGui::Text("Total frame task count: %d", int(profiler.frame_record_count));
    }
    if (ImGui::CollapsingHeader("FPS", ImGuiTreeNodeFlags_DefaultOpen)) {
        const float fps = Get_FPS();
        ImGui::Text("Engine Get_FPS(): %.1f", fps);
        // The time between the two capture stamps, converted from seconds to milliseconds.
        ImGui::Text("Task cache update interval: %.4f ms", (profiler.capture_time[1] - profiler.capture_time[0]) * 1000.0);
        // While frozen, no samples are written, so the graph holds still along with the frozen
        // data.
        if (!profiler.frozen) {
            view.fps_history[view.fps_write] = fps;
            // The write index wraps around; after slot 119 the next sample goes to slot 0.
            view.fps_write = (view.fps_write + 1) % TASK_PROFILER_FPS_HISTORY;
        }
        // Passing fps_write as the offset starts the plot at the oldest sample. The vertical scale
        // is fixed at 0 to 60.
        ImGui::PlotLines("FPS", view.fps_history, TASK_PROFILER_FPS_HISTORY, view.fps_write, nullptr, 0.0f, 60.0f,
                         ImVec2(ImGui::GetContentRegionAvail().x - 80.0f, 80.0f));
    }
    if (ImGui::CollapsingHeader("Task block view", ImGuiTreeNodeFlags_DefaultOpen))
        Draw_Block_View(profiler, view, hardware_threads);
    if (ImGui::CollapsingHeader("Sorted time view", ImGuiTreeNodeFlags_DefaultOpen)) Draw_Sorted_View(profiler, view);
}

void Draw_Task_Profiler(Tweak_DB*) {
    static Task_Profiler_View view;
    // hardware_concurrency returns 0 when the count is unknown, so at least one worker row is
    // drawn.
    const unsigned threads = std::thread::hardware_concurrency();
    Draw_Task_Profiler_Of(Task_Profiler::Get(), view, threads > 0 ? int(threads) : 1);
}
