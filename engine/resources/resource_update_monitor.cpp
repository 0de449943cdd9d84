/*
 * Runs one polling thread that visits the watched slots round-robin, one slot per step. For each
 * slot it stats the loose file, with '\' turned into '/', and compares its modification time in
 * nanoseconds with the last one recorded for that asset id. The first successful stat of an asset
 * only records its time, so nothing is reported until a later change. A change is reported after a
 * short pause, with the callback run under callback_mutex. Watch and Unwatch share one mutex with
 * the thread, and the destructor sets stop_request and wakes any pause before joining.
 */
#include "engine/resources/resource_update_monitor.h"

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/resources/resource_types.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace {

// Milliseconds: PASS_PAUSE_MS is the sleep between passes over the slots, REPORT_DELAY_MS the wait
// between noticing a change and reporting it.
enum { MAX_WATCHED = 1024, PASS_PAUSE_MS = 500, REPORT_DELAY_MS = 100 };

struct Watched_Asset {
    int32_t id;
    bool has_path;
    String_Fixed<256> path;  // as in the manifest, '\' between folders
};

class Resource_Update_Monitor_Impl final : public Resource_Update_Monitor {
public:
    Resource_Update_Monitor_Impl() : thread([this] { Run(); }) {}

    ~Resource_Update_Monitor_Impl() override {
        {
            // Setting the flag under sleep_mutex means a Pause that has just checked the predicate
            // cannot miss the notify that follows.
            std::lock_guard<std::mutex> lock(sleep_mutex);
            stop_request = true;
        }
        wake.notify_all();
        thread.join();
    }

    void Set_Callback(Callback new_callback) override {
        std::lock_guard<std::mutex> lock(callback_mutex);
        callback = std::move(new_callback);
    }

    void Watch(int32_t asset_id, const Resource_Description& description) override {
        std::lock_guard<std::mutex> lock(mutex);
        // A full table logs every refused Watch, and the asset is simply not watched.
        if (count >= MAX_WATCHED) {
            Log_Message("Resource_Update_Monitor: Cannot watch asset %d, all %d places are taken.", asset_id,
                        int(MAX_WATCHED));
            return;
        }
        // Watching the same id twice takes two slots; Unwatch removes only the first one it finds.
        Watched_Asset& slot = watched[count++];
        slot.id = asset_id;
        slot.has_path = description.path != nullptr;
        if (slot.has_path) slot.path.Assign(description.path);
        else slot.path.Clear();
    }

    void Unwatch(int32_t asset_id) override {
        std::lock_guard<std::mutex> lock(mutex);
        // Erasing the time means a later Watch of the same id starts over, recording its first
        // time without reporting.
        last_write_times.erase(asset_id);
        for (int32_t i = 0; i < count; ++i) {
            if (watched[i].id != asset_id) continue;
            // The last slot fills the gap, so slot order is not kept.
            if (i != count - 1) watched[i] = watched[count - 1];
            --count;
            return;
        }
    }

private:
    // Sleeps, but wakes at once for shutdown. True when the monitor is stopping.
    bool Pause(int milliseconds) {
        std::unique_lock<std::mutex> lock(sleep_mutex);
        // With a predicate, wait_for returns true only when stop_request is set, and false on
        // timeout.
        return wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_request.load(); });
    }

    void Run() {
        int32_t index = -1;
        while (!stop_request) {
            // Pauses whenever the last visited slot was 0 or none: once per pass, twice on the
            // first, and every step when one asset is watched.
            if (index <= 0 && Pause(PASS_PAUSE_MS)) return;
            bool changed = false;
            int32_t changed_id = -1;
            String_Fixed<256> changed_path;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (count == 0) {
                    index = -1;
                    continue;
                }
                // The modulo also recovers from shrinking: index 5 with count reduced to 3 gives
                // (5 + 1) % 3 = 0.
                index = (index + 1) % count;
                const Watched_Asset& slot = watched[index];
                if (!slot.has_path) continue;
                String_Fixed<256> file_path;
                file_path.Assign(slot.path.C_Str());
                // Only the copy is converted; the slot keeps the manifest form used in the log
                // line.
                for (char* c = file_path.data; *c; ++c)
                    if (*c == '\\') *c = '/';
                struct stat info;
                if (stat(file_path.C_Str(), &info) != 0) continue;
                // For example, 2 s plus 5 ns gives 2000000005.
                const int64_t time = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
                const auto known = last_write_times.find(slot.id);
                // Counts as a change only when an earlier time is known and differs; a file that
                // cannot be stat'ed keeps its old time.
                changed = known != last_write_times.end() && known->second != time;
                last_write_times[slot.id] = time;
                if (changed) {
                    changed_id = slot.id;
                    changed_path.Assign(slot.path.C_Str());
                }
            }
            // The new time is already stored, so a change seen while no callback is set is never
            // reported.
            if (!changed || !Has_Callback()) continue;
            if (Pause(REPORT_DELAY_MS)) return;
            std::lock_guard<std::mutex> lock(callback_mutex);
            // Checked again under the lock because Set_Callback may have cleared the callback
            // during the pause.
            if (!callback) continue;
            Log_Message("Resource Monitor: File '%s' changed.", changed_path.C_Str());
            // Runs with callback_mutex held, so the callback must not call Set_Callback.
            callback(changed_id);
        }
    }

    bool Has_Callback() {
        std::lock_guard<std::mutex> lock(callback_mutex);
        return bool(callback);
    }

    std::atomic<bool> stop_request{false};
    std::mutex sleep_mutex;
    std::condition_variable wake;

    // Held while the callback runs, so replacing it waits for a call in flight.
    std::mutex callback_mutex;
    Callback callback;

    std::mutex mutex;  // guards the watched slots and the times
    std::map<int32_t, int64_t> last_write_times;
    Watched_Asset watched[MAX_WATCHED];
    int32_t count = 0;

    std::thread thread;  // last: starts once everything above exists
};

}  // namespace

std::unique_ptr<Resource_Update_Monitor> Resource_Update_Monitor::Create() {
    return std::make_unique<Resource_Update_Monitor_Impl>();
}
