// The "Task Profiler" tool drawn headless: the block timeline, the sorted list
// and its "Worst in a while", freezing, and a profile whose tasks are gone.
#include "tools/imgui_harness.h"

#include "engine/core/frame_stats.h"
#include "engine/tasks/task_manager_impl.h"
#include "engine/tasks/task_profiler.h"
#include "tools/task_profiler_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int THREADS = 4;
// The capture runs from 100.0 to 100.0 + FRAME seconds.
constexpr double FRAME = 1.0 / 60.0;

class Profiler_Window_Test : public ::testing::Test {
protected:
    void SetUp() override {
        profiler = std::make_unique<Task_Profiler>();
        profiler->capture_time[0] = 100.0;
        profiler->capture_time[1] = 100.0 + FRAME;
        // Captures this, so each frame reads the current profiler and view; a later change such as
        // view.display_count shows on the next draw.
        draw = [this] { Draw_Task_Profiler_Of(*profiler, view, THREADS); };
    }

    // A slice of the last frame, its times as fractions of the timeline.
    void Add(const char* name, int32_t task, uint8_t thread, double from, double to) {
        // Takes the next ring slot at frame_record_count and lists its address in frame_records,
        // so the count must stay below the ring's size.
        Task_Timing_Record& r = profiler->ring[profiler->frame_record_count];
        r.name.Assign(name);
        r.task = task;
        r.thread = thread;
        // Fractions are of view.scale frames: with scale 1, from 0.25 starts at 100 + FRAME / 4.
        const double span = double(view.scale) * FRAME;
        r.start = profiler->capture_time[0] + from * span;
        r.end = profiler->capture_time[0] + to * span;
        profiler->frame_records[profiler->frame_record_count++] = &r;
    }

    std::unique_ptr<Task_Profiler> profiler;
    Task_Profiler_View view;
    Headless_Imgui::Draw draw;
    Headless_Imgui gui;
};

TEST_F(Profiler_Window_Test, Hovering_Overlapping_Blocks_Selects_The_One_Drawn_Later) {
    Add("Earlier_Block", 1, TASK_TIMING_MAIN_THREAD, 0.0, 0.5);
    Add("Later_Block", 2, TASK_TIMING_MAIN_THREAD, 0.25, 0.75);
    Add("Worker_Block", 3, 0, 0.0, 1.0);
    gui.Frame(draw);
    const Screen_Text* none = gui.Find_Run("No selection.");
    ASSERT_NE(none, nullptr) << gui.Text();
    // The text sits four pixels below the rows; the main thread is the first row.
    const float rows = none->top - float(THREADS) * 21.0f - 4.0f;
    const float left = none->left[0] + 4.0f;
    // The timeline is taken as 1596 px wide, starting 4 px right of the text.
    const float width = 1600.0f - 4.0f;
    struct Case {
        double at;  // fraction of the timeline
        int row;
        const char* selected;
    };
    // At 0.1 only Earlier_Block covers the point and at 0.7 only Later_Block does; at 0.4 both do
    // and the later one wins; at 0.9 the main row is empty, while row 1 holds Worker_Block.
    const Case cases[] = {
        {0.1, 0, "Earlier_Block"}, {0.4, 0, "Later_Block"}, {0.7, 0, "Later_Block"}, {0.9, 0, nullptr},
        {0.9, 1, "Worker_Block"},
    };
    for (const Case& c : cases) {
        gui.mouse.x = left + width * float(c.at);
        // +10 lands inside the 21 px row.
        gui.mouse.y = rows + float(c.row) * 21.0f + 10.0f;
        // Two frames at each mouse position; the text is read after the second.
        gui.Frames(draw, 2);
        if (c.selected)
            EXPECT_TRUE(gui.Shows(std::string("Selected_Block: ") + c.selected)) << c.at << "\n" << gui.Text();
        else
            EXPECT_TRUE(gui.Shows("No selection.")) << c.at;
    }
}

TEST_F(Profiler_Window_Test, The_Sorted_View_Lists_Each_Task_Once_Largest_First) {
    // Two tasks may share a name; slices of one task add up.
    Add("Shared_Name", 1, TASK_TIMING_MAIN_THREAD, 0.0, 0.1);
    // Task 2 spans 0.3 against task 1's 0.1, so its line comes first despite the shared name.
    Add("Shared_Name", 2, 0, 0.0, 0.3);
    Add("Sliced", 3, 1, 0.0, 0.1);
    // Task 3's slices add up to 0.1 + 0.3 = 0.4, the largest total, so it is listed first and is
    // the worst.
    Add("Sliced", 3, 1, 0.2, 0.5);
    gui.Frame(draw);
    // List lines start with ": ", after the "Worst in a while" line.
    EXPECT_EQ(gui.Count("\n: Shared_Name"), 2) << gui.Text();
    EXPECT_EQ(gui.Count("\n: Sliced"), 1);
    EXPECT_TRUE(gui.Shows("Worst in a while: Sliced"));
    const std::string& text = gui.Text();
    const size_t sliced = text.find("\n: Sliced");
    const size_t shared_large = text.find("\n: Shared_Name");
    const size_t shared_small = text.find("\n: Shared_Name", shared_large + 1);
    EXPECT_LT(sliced, shared_large);
    EXPECT_LT(shared_large, shared_small);
    EXPECT_NE(text.find("(2 blocks)", sliced), std::string::npos);
    // Counts records, not tasks: four records, three tasks.
    EXPECT_TRUE(gui.Shows("Total frame task count: 4"));

    // Limits the list to one line.
    view.display_count = 1;
    gui.Frame(draw);
    EXPECT_EQ(gui.Count("\n: "), 1) << gui.Text();
}

TEST_F(Profiler_Window_Test, Without_Records_There_Is_No_Data) {
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("No data."));
    EXPECT_TRUE(gui.Shows("No selection."));
}

TEST_F(Profiler_Window_Test, Worst_In_A_While_Holds_The_Largest_Total_For_A_Hundred_Frames) {
    Add("Big_Task", 1, TASK_TIMING_MAIN_THREAD, 0.0, 0.6);
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Worst in a while: Big_Task")) << gui.Text();
    // Resetting the count makes the next Add reuse ring slot 0.
    profiler->frame_record_count = 0;
    Add("Small_Task", 2, TASK_TIMING_MAIN_THREAD, 0.0, 0.1);
    // For TASK_PROFILER_WORST_FRAMES frames after the first, Big_Task is still held; one more
    // frame lets Small_Task through.
    for (int frame = 0; frame < TASK_PROFILER_WORST_FRAMES; ++frame) {
        gui.Frame(draw);
        ASSERT_TRUE(gui.Shows("Worst in a while: Big_Task")) << "frame " << frame;
    }
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Worst in a while: Small_Task"));
}

TEST_F(Profiler_Window_Test, Frozen_The_Graph_Stops_While_The_Frame_Rate_Text_Goes_On) {
    gui.Frame(draw);
    // Each unfrozen frame advances fps_write by one.
    const int written = view.fps_write;
    gui.Frame(draw);
    EXPECT_EQ(view.fps_write, written + 1);

    profiler->frozen = true;
    for (int i = 0; i < 3; ++i) {
        // Changes Get_FPS, which the text must keep following while the graph is frozen.
        Update_Frame_Rate();
        gui.Frame(draw);
        char expected[64];
        snprintf(expected, sizeof(expected), "Engine Get_FPS(): %.1f", Get_FPS());
        EXPECT_TRUE(gui.Shows(expected)) << gui.Text();
    }
    EXPECT_EQ(view.fps_write, written + 1);
    // The checkbox is the way out.
    ASSERT_TRUE(gui.Click("Freeze profiling update", draw));
    EXPECT_FALSE(profiler->frozen);
}

TEST_F(Profiler_Window_Test, A_Profile_Outlives_The_Game_Instance_Whose_Tasks_It_Shows) {
    {
        Task_Manager_Config config;
        config.task_thread_count = 2;
        std::shared_ptr<Task_Manager> manager = Task_Manager_Impl::Create(config);
        // Execute does nothing; only the names reach the profile.
        struct Named_Task : Game_Task {
            explicit Named_Task(const char* name) : Game_Task(name) {}
            void Execute() override {}
        };
        std::shared_ptr<Game_Task> tasks[] = {std::make_shared<Named_Task>("Instance_Task_Alpha"),
                                              std::make_shared<Named_Task>("Instance_Task_Beta")};
        // Buffers are swapped before the run and Capture follows Run_Until_Done; this is the order
        // in which this test gets both names into the profile.
        manager->Swap_Profile_Buffers();
        manager->Run_Until_Done(manager->Create_Task_Group(tasks, 2, true));
        // Capture runs while the manager is alive; the names shown after the block closes must
        // come from the profiler itself.
        profiler->Capture(manager.get());
    }  // level over: the instance, its manager and its tasks go
    gui.Frames(draw, 2);
    EXPECT_TRUE(gui.Shows(": Instance_Task_Alpha")) << gui.Text();
    EXPECT_TRUE(gui.Shows(": Instance_Task_Beta"));
}

}  // namespace
