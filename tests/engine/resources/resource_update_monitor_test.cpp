/*
 * Checks that the update monitor reports only the watched asset whose file exists and changes. An
 * entry without a path and one whose file is missing never reach the callback, and unwatching an
 * unknown id is harmless.
 */
#include "engine/resources/resource_update_monitor.h"

#include "engine/resources/resource_types.h"
#include "resource_test_support.h"
#include "support/log_capture.h"
#include "support/patience.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

TEST(Resource_Update_Monitor, Reports_Only_Changed_Files_That_Exist) {
    Working_Folder folder;
    folder.Write("audio/hit.wav", "v1");
    Resource_Description with_file, without_path, missing_file;
    with_file.path = "audio\\hit.wav";
    missing_file.path = "audio\\missing.wav";

    std::mutex mutex;
    std::vector<int32_t> reported;
    std::unique_ptr<Resource_Update_Monitor> monitor = Resource_Update_Monitor::Create();
    monitor->Set_Callback([&](int32_t asset_id) {
        std::lock_guard<std::mutex> lock(mutex);
        reported.push_back(asset_id);
    });
    monitor->Watch(5, without_path);
    monitor->Watch(6, missing_file);
    monitor->Watch(7, with_file);
    monitor->Unwatch(99);  // not watched: nothing happens

    Log_Capture log;
    const auto deadline = Test_Give_Up_Time();
    // Each pass sets the file's times to a new whole second, counted up from a fixed point, so
    // every touch is a real change. The loop stops at the first report or at the give-up time.
    for (int64_t seconds = 1000000; std::chrono::steady_clock::now() < deadline; ++seconds) {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        utimensat(AT_FDCWD, "audio/hit.wav", times, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> lock(mutex);
        if (!reported.empty()) break;
    }
    // Clearing first makes the copy below the final list.
    monitor->Set_Callback(nullptr);  // no call may be running or follow after this
    const std::vector<int32_t> seen = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reported;
    }();
    ASSERT_FALSE(seen.empty());
    for (const int32_t asset_id : seen) EXPECT_EQ(asset_id, 7);
    EXPECT_TRUE(log.Contains("Resource Monitor: File 'audio\\hit.wav' changed."));
}
