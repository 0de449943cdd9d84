#pragma once
// Hot reload: polls the modification time of every watched asset's loose file on
// a thread of its own and reports changed files by asset id. Files that live only
// inside the archive are never reported.
#include <cstdint>
#include <functional>
#include <memory>

struct Resource_Description;

class Resource_Update_Monitor {
public:
    using Callback = std::function<void(int32_t asset_id)>;

    // The polling thread is already running when this returns.
    static std::unique_ptr<Resource_Update_Monitor> Create();
    virtual ~Resource_Update_Monitor() = default;

    // Called on the monitor's thread. Once Set_Callback returns, the previous
    // callback is no longer running and will not be called again.
    virtual void Set_Callback(Callback callback) = 0;
    // At most 1024 assets at a time. The path is copied.
    virtual void Watch(int32_t asset_id, const Resource_Description& description) = 0;
    virtual void Unwatch(int32_t asset_id) = 0;
};
