#pragma once
// Hands out shared handles to assets by asset id. A loader thread reads and
// decodes each asset's bytes; Update, on the main thread, lets the handler finish
// an asset once all its dependencies have data, and applies hot reloads. Entries
// stay until Unload_Unused finds that nobody but the manager holds them.
#include "engine/resources/resource_types.h"

#include <functional>
#include <memory>

class Resource_Loader;
class Resource_Update_Monitor;

class Resource_Manager {
public:
    using Reload_Listener = std::function<void(int32_t asset_id)>;

    // Starts the loader thread. Without a monitor nothing is ever reloaded.
    // Handlers are registered by the caller before the first Get.
    static std::unique_ptr<Resource_Manager> Create(std::shared_ptr<Resource_Loader> loader,
                                                    std::shared_ptr<Resource_Update_Monitor> monitor);
    // Reader over `archive_name` (loose files when it cannot be opened), and an
    // update monitor when `watch_files` is set.
    static std::unique_ptr<Resource_Manager> Create(const char* archive_name, bool watch_files);

    // Every operation below belongs to the main thread.
    virtual ~Resource_Manager() = default;
    // DEFAULT_RESOURCE_TYPE_ID sets the handler for types without their own. A
    // replaced handler is destroyed.
    virtual void Register_Handler(Resource_Type_Id type_id, std::unique_ptr<Resource_Handler> handler) = 0;
    virtual void Add_Provider(std::shared_ptr<Resource_Provider> provider) = 0;
    virtual void Remove_Provider(const std::shared_ptr<Resource_Provider>& provider) = 0;
    // Called on the main thread with the id of each asset a reload replaced.
    virtual void Set_On_Reloaded(Reload_Listener listener) = 0;
    // The same entry for every call; the first one queues the load and requests
    // the dependencies. Empty when no provider knows the id.
    virtual Resource_Handle Get(int32_t asset_id) = 0;
    virtual bool Contains(int32_t asset_id) const = 0;
    // Prepares loaded assets whose dependencies have data, then queues reloads.
    virtual void Update() = 0;
    virtual void Unload_Unused() = 0;
    virtual int32_t Count() const = 0;
};
