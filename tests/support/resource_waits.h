#pragma once
// Waiting on a real resource manager in tests: for a bundle to load, and for a
// loose file rewritten on disk to come back through a hot reload. Header only,
// so the shared helpers stay free of the resource layer.
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <chrono>
#include <string>
#include <thread>

// Asks for every asset of the bundle and runs Update until all have data; false
// when the test runs out of patience (support/patience.h).
inline bool Load_Bundle_Now(Resource_Manager& manager, Resource_Bundle& bundle) {
    manager.Add_Provider(bundle.Get_Provider());
    bundle.Request_All(manager);
    const auto give_up = Test_Give_Up_Time();
    while (!bundle.Is_Loaded() && std::chrono::steady_clock::now() < give_up) {
        manager.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bundle.Is_Loaded();
}

// Touches `path` in `folder` now and then, so the file watcher reports it,
// and runs Update until `reloaded()` holds; false when the test runs out of patience (support/patience.h).
template <typename Done>
bool Touch_Until_Reloaded(Resource_Manager& manager, const Temp_Folder& folder, const std::string& path,
                          Done reloaded) {
    const auto give_up = Test_Give_Up_Time();
    while (!reloaded() && std::chrono::steady_clock::now() < give_up) {
        folder.Touch(path);
        for (int i = 0; i < 50 && !reloaded(); ++i) {
            manager.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return reloaded();
}
