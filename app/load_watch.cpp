/*
 * Tracks the load state of resource bundles asset by asset, by asking each bundle for the asset's
 * handle: data means ready, a failed flag means failed, and anything else, including no handle,
 * means pending. Get_Bundle_Progress counts these states over the asset ids the bundle contains.
 * Load_Watch::Update polls Bundle_Is_Ready for the bundles given to Begin, logs the failed assets
 * once when all are settled, and until then logs the pending ones every patience seconds.
 */
#include "app/load_watch.h"

#include "engine/core/log.h"
#include "engine/resources/resource_bundle.h"
#include "game/assets/asset_manifest.h"

namespace {

enum Asset_State { ASSET_READY, ASSET_FAILED, ASSET_PENDING };

Asset_State State_Of(const Resource_Bundle& bundle, int32_t asset_id) {
    const Resource_Handle handle = bundle.Get(bundle.Get_Type(asset_id), asset_id);
    // Data is checked before the failed flag, so a handle with both counts as ready.
    if (handle && handle->data) return ASSET_READY;
    if (handle && handle->failed) return ASSET_FAILED;
    return ASSET_PENDING;
}

// Logs the assets of `state`; returns how many.
int32_t Log_Assets(const char* name, const Resource_Bundle& bundle, Asset_State state, const char* what) {
    int32_t listed = 0;
    for (int32_t id = 0; id < ASSET_COUNT; ++id) {
        if (!bundle.Contains(id) || State_Of(bundle, id) != state) continue;
        Log_Message("%s: asset %d '%s' %s.", name, id, Bundle_Asset_Name(bundle, id), what);
        ++listed;
    }
    return listed;
}

}  // namespace

Bundle_Progress Get_Bundle_Progress(const Resource_Bundle& bundle) {
    Bundle_Progress progress;
    for (int32_t id = 0; id < ASSET_COUNT; ++id) {
        if (!bundle.Contains(id)) continue;
        ++progress.total;
        switch (State_Of(bundle, id)) {
            case ASSET_READY: ++progress.ready; break;
            case ASSET_FAILED:
                // The post-increment tests the old count, so first_failed keeps the lowest failed
                // id.
                if (progress.failed++ == 0) progress.first_failed = id;
                break;
            case ASSET_PENDING: ++progress.pending; break;
        }
    }
    return progress;
}

const char* Bundle_Asset_Name(const Resource_Bundle& bundle, int32_t asset_id) {
    const char* path = bundle.Get_Path(asset_id);
    return path ? path : Asset_Manifest[asset_id].id_string;
}

bool Bundle_Is_Ready(const Resource_Bundle& bundle) {
    // A bundle that reports itself loaded is ready without a scan; otherwise it is ready once
    // nothing is pending, even with failures.
    return bundle.Is_Loaded() || Get_Bundle_Progress(bundle).pending == 0;
}

Load_Watch::Load_Watch(const char* name_, float patience_) : name(name_), patience(patience_) {}

void Load_Watch::Begin(const Resource_Bundle* const* bundles_, int32_t count) {
    bundle_count = 0;
    // At most LOAD_WATCH_MAX_BUNDLES non-null bundles are kept; the rest are dropped.
    for (int32_t i = 0; i < count && bundle_count < LOAD_WATCH_MAX_BUNDLES; ++i)
        if (bundles_[i]) bundles[bundle_count++] = bundles_[i];
    waited = 0.0f;
    next_report = patience;
    done = false;
}

bool Load_Watch::Update(float dt) {
    // done also keeps later calls from logging the failures again.
    if (done) return true;
    bool ready = true;
    for (int32_t i = 0; i < bundle_count; ++i) ready = ready && Bundle_Is_Ready(*bundles[i]);
    if (ready) {
        done = true;
        for (int32_t i = 0; i < bundle_count; ++i)
            if (!bundles[i]->Is_Loaded()) Log_Assets(name, *bundles[i], ASSET_FAILED, "failed to load");
        return true;
    }
    waited += dt;
    // With patience 20, once waited reaches 20.3 a report is logged and next_report moves to 40.
    if (waited >= next_report) {
        next_report += patience;
        ++pending_reports;
        Log_Message("%s: still waiting after %.0f s for these assets:", name, double(waited));
        for (int32_t i = 0; i < bundle_count; ++i) Log_Assets(name, *bundles[i], ASSET_PENDING, "pending");
    }
    return false;
}
