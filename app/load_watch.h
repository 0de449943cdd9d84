#pragma once
// Start-up waits for whole load groups. An asset that fails to load never gets
// data, so a group counts as ready once every asset has data or has failed for
// good; the failures are logged once, and the waiter decides what they mean. A
// group that still waits after a generous time logs which assets are pending,
// so the boot never hangs silently.
#include <cstdint>

class Resource_Bundle;

struct Bundle_Progress {
    int32_t total = 0;
    int32_t ready = 0;
    int32_t failed = 0;
    int32_t pending = 0;
    int32_t first_failed = -1;  // the asset id of the first failed asset, -1 when none
};

Bundle_Progress Get_Bundle_Progress(const Resource_Bundle& bundle);
// Loaded, or settled with failures.
bool Bundle_Is_Ready(const Resource_Bundle& bundle);
// The path of an asset of the bundle as the log names it (its id when it has no path).
const char* Bundle_Asset_Name(const Resource_Bundle& bundle, int32_t asset_id);

enum { LOAD_WATCH_MAX_BUNDLES = 4 };

class Load_Watch {
public:
    // `name` labels the log lines (kept, not copied); `patience` in seconds.
    explicit Load_Watch(const char* name, float patience = 20.0f);
    // Starts waiting for these bundles (nulls are skipped).
    void Begin(const Resource_Bundle* const* bundles, int32_t count);
    // Once per frame while waiting; true when every bundle is ready. Logs the
    // failed assets once when ready, and the pending ones each time the wait
    // passes another `patience` seconds.
    bool Update(float dt);
    int32_t Get_Pending_Reports() const { return pending_reports; }

private:
    const char* name;
    float patience;
    float waited = 0.0f;
    float next_report = 0.0f;
    const Resource_Bundle* bundles[LOAD_WATCH_MAX_BUNDLES] = {};
    int32_t bundle_count = 0;
    int32_t pending_reports = 0;
    bool done = false;
};
