// The task profiler's store: what one capture keeps of a task manager's finished
// frame, and what stays valid once the tasks are gone.
#include "engine/tasks/task_profiler.h"

#include "engine/core/frame_stats.h"
#include "prepared_frame_manager.h"
#include "task_test_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Value-initialised: zeroed, as the program's own profiler starts.
std::unique_ptr<Task_Profiler> Fresh_Profiler() { return std::make_unique<Task_Profiler>(); }

// Each slice is its own task, named "frame:i". The frame sizes include repeated full 512-slice
// frames and a 7-slice frame after a larger one, so a capture must replace everything, with
// nothing left over from the frame before.
TEST(Task_Profiler, A_Full_Frame_Is_Kept_Whole_In_The_Ring) {
    auto profiler = Fresh_Profiler();
    Prepared_Frame_Manager manager;
    for (const int count : {300, 512, 7, 512, 512}) {
        // Static, so frames are numbered 1 to 5 across the loop; the number is also each frame's
        // start time.
        static int frame = 0;
        ++frame;
        manager.Fill(count, count, (std::to_string(frame) + ":").c_str(), frame);
        profiler->Capture(&manager);
        ASSERT_EQ(profiler->frame_record_count, count);
        for (int i = 0; i < count; ++i) {
            // frame_records holds pointers to the stored records, in the order they were captured.
            const Task_Timing_Record& r = *profiler->frame_records[i];
            ASSERT_EQ(std::string(r.name.C_Str()), std::to_string(frame) + ":" + std::to_string(i)) << "frame " << frame;
            ASSERT_EQ(r.task, i);
            ASSERT_EQ(r.thread, manager.buffer.entries[i].thread);
            ASSERT_EQ(r.start, manager.buffer.entries[i].start);
            ASSERT_EQ(r.end, manager.buffer.entries[i].end);
        }
    }
}

TEST(Task_Profiler, No_Manager_Forgets_The_Records_And_Freezing_Stops_Captures) {
    auto profiler = Fresh_Profiler();
    Prepared_Frame_Manager manager;
    manager.Fill(20, 20, "1:", 1.0);
    profiler->Capture(&manager);
    ASSERT_EQ(profiler->frame_record_count, 20);

    profiler->frozen = true;
    // capture_time[1] is saved so the check below can show that frozen captures leave the times
    // alone.
    const double captured_at = profiler->capture_time[1];
    manager.Fill(5, 5, "2:", 2.0);
    profiler->Capture(&manager);
    // Capture(nullptr) while frozen also leaves the records in place.
    profiler->Capture(nullptr);
    EXPECT_EQ(profiler->frame_record_count, 20);
    EXPECT_EQ(std::string(profiler->frame_records[0]->name.C_Str()), "1:0");
    EXPECT_EQ(profiler->capture_time[1], captured_at);

    profiler->frozen = false;
    // Once unfrozen, a capture with no manager empties the records and resets both ring positions.
    profiler->Capture(nullptr);
    EXPECT_EQ(profiler->frame_record_count, 0);
    EXPECT_EQ(profiler->read_position, 0);
    EXPECT_EQ(profiler->write_position, 0);
    // Each capture shifts the times down one slot, so the old newest time now sits at [0].
    EXPECT_EQ(profiler->capture_time[0], captured_at);
}

TEST(Task_Profiler, The_Last_Three_Frames_Phase_Stamps_Are_Kept_Oldest_First) {
    auto profiler = Fresh_Profiler();
    for (int frame = 1; frame <= 4; ++frame) {
        // Stamps every phase, so the swap-done stamp becomes the newest frame's last phase in the
        // profiler.
        for (int p = 0; p < FRAME_PHASE_COUNT; ++p) Frame_Stamp(p);
        const double stamp = Frame_Stamp_Get(FRAME_PHASE_SWAP_DONE);
        profiler->Capture(nullptr);
        EXPECT_EQ(profiler->phase_stamps[TASK_PROFILER_PHASE_FRAMES - 1][TASK_PROFILER_PHASES - 1], stamp);
    }
    // After four frames only the last three rows remain, oldest first, so the first phase stamps
    // never decrease down the rows.
    EXPECT_LE(profiler->phase_stamps[0][0], profiler->phase_stamps[1][0]);
    EXPECT_LE(profiler->phase_stamps[1][0], profiler->phase_stamps[2][0]);
}

TEST(Task_Profiler, Captured_Names_Outlive_The_Tasks) {
    auto profiler = Fresh_Profiler();
    {
        auto manager = Make_Manager(2);
        std::shared_ptr<Game_Task> tasks[] = {Make_Task("Profiled_Task_One", [](Function_Task&) {}),
                                              Make_Task("Profiled_Task_Two", [](Function_Task&) {})};
        // Discards earlier slices, so the capture holds just this group's run.
        manager->Swap_Profile_Buffers();
        const int group = manager->Create_Task_Group(tasks, 2, true);
        manager->Run_Until_Done(group);
        profiler->Capture(manager.get());
    }  // the tasks and their names are gone
    int found = 0;
    for (int i = 0; i < profiler->frame_record_count; ++i) {
        // Read after the tasks are destroyed, so the names must be copies held by the profiler.
        const std::string name = profiler->frame_records[i]->name.C_Str();
        found += name == "Profiled_Task_One" || name == "Profiled_Task_Two";
    }
    EXPECT_EQ(found, 2);
}

}  // namespace
