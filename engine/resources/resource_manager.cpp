/*
 * Keeps one shared entry per asset id and fills it in two stages across threads. Get makes the
 * entry, queues a load request and gets the entry's dependencies. A loader thread pops the
 * requests, reads the bytes through the loader, runs the handler's Load and posts the result to
 * loaded_list. Update runs on the main thread: Prepare_Pass prepares each posted item once its
 * dependencies have data, and Reload_Pass turns ids reported from the monitor thread into new
 * loads of each asset and its dependents. Each cross-thread list has its own mutex.
 */
#include "engine/resources/resource_manager.h"

#include "engine/core/log.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_update_monitor.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Providers live in a fixed array of 64; Add_Provider logs and drops any provider beyond that.
enum { MAX_PROVIDERS = 64, LIST_RESERVE = 1024 };

// A queued load carries its description and a reference to the provider that
// owns it, so dropping the provider meanwhile cannot pull it from under the loader.
struct Load_Request {
    Resource_Handle entry;
    std::shared_ptr<Resource_Provider> provider;
    // Points into the provider's own storage, so it is read only while the provider field above
    // keeps that object alive.
    const Resource_Description* description;
};

struct Loaded_Item {
    Resource_Handle entry;
    void* loaded;
    bool failed;  // the bytes could not be read: nothing to prepare
    // Kept so the main thread prepares, discards or frees with the handler that loaded the item,
    // even if another is registered meanwhile.
    std::shared_ptr<Resource_Handler> handler;
};

struct Entry_Slot {
    Resource_Handle handle;
    Resource_Type_Id type_id;  // kept so unloading works after the provider is gone
};

class Resource_Manager_Impl final : public Resource_Manager {
public:
    Resource_Manager_Impl(std::shared_ptr<Resource_Loader> loader_, std::shared_ptr<Resource_Update_Monitor> monitor_)
        : loader(std::move(loader_)), monitor(std::move(monitor_)) {
        loaded_list.reserve(LIST_RESERVE);
        reload_list.reserve(LIST_RESERVE);
        loader_thread = std::thread([this] { Run_Loader(); });
        // The callback runs on the monitor's thread and only appends to reload_list; the reload
        // itself happens in Update.
        if (monitor) monitor->Set_Callback([this](int32_t asset_id) { Request_Reload(asset_id); });
    }

    ~Resource_Manager_Impl() override {
        // No report may reach this object once it starts going away.
        if (monitor) monitor->Set_Callback(nullptr);
        {
            std::lock_guard<std::mutex> lock(queue_mutex);
            stop_request = true;
        }
        queue_wake.notify_all();
        // Joined before the loader is reset, since the thread's Load calls use the loader.
        loader_thread.join();  // queued loads finish first
        loader.reset();
        // One last pass prepares whatever finished loading and has its dependencies, so that data
        // is freed below rather than left in loaded_list.
        Prepare_Pass();
        // What still waits for a dependency will never be prepared now.
        for (Loaded_Item& item : loaded_list)
            if (item.loaded && item.handler) item.handler->Discard(item.loaded);
        loaded_list.clear();
        Unload_Unused();
        // Handles still held outside outlive the manager, but their data cannot:
        // only the manager knows how to free it. Holders see no data from now on.
        for (auto& [asset_id, slot] : entries) {
            Resource_Entry& entry = *slot.handle;
            if (!entry.data) continue;
            if (const std::shared_ptr<Resource_Handler> handler = Find_Handler(slot.type_id))
                handler->Free(entry.data);
            entry.data = nullptr;
        }
        entries.clear();
        monitor.reset();
        std::lock_guard<std::mutex> lock(handler_mutex);
        handlers.clear();
        default_handler.reset();
    }

    void Register_Handler(Resource_Type_Id type_id, std::unique_ptr<Resource_Handler> handler) override {
        std::lock_guard<std::mutex> lock(handler_mutex);
        // The default handler serves every type id without a handler of its own, as Find_Handler
        // shows.
        if (type_id == DEFAULT_RESOURCE_TYPE_ID) default_handler = std::move(handler);
        else handlers[int32_t(type_id)] = std::move(handler);
    }

    void Add_Provider(std::shared_ptr<Resource_Provider> provider) override {
        if (provider_count >= MAX_PROVIDERS) {
            Log_Message("Resource_Manager: All %d provider places are taken, provider not added.", int(MAX_PROVIDERS));
            return;
        }
        // Earlier providers win because Find_Description takes the first in array order that knows
        // an id; Remove_Provider moves the last provider into a freed place, which changes that
        // order.
        providers[provider_count++] = std::move(provider);
    }

    void Remove_Provider(const std::shared_ptr<Resource_Provider>& provider) override {
        for (int32_t i = 0; i < provider_count; ++i) {
            if (providers[i] != provider) continue;
            providers[i] = std::move(providers[provider_count - 1]);
            providers[--provider_count].reset();
            return;
        }
    }

    void Set_On_Reloaded(Reload_Listener listener) override { reload_listener = std::move(listener); }

    Resource_Handle Get(int32_t asset_id) override {
        const auto existing = entries.find(asset_id);
        // An id already held returns the same handle, whether its data is loaded, pending or
        // failed.
        if (existing != entries.end()) return existing->second.handle;

        std::shared_ptr<Resource_Provider> provider;
        const Resource_Description* description = Find_Description(asset_id, provider);
        if (!description) {
            Log_Message("Resource_Manager: No provider knows asset %d, nothing loaded.", asset_id);
            return Resource_Handle();
        }
        Resource_Handle entry = std::make_shared<Resource_Entry>();
        entry->id = asset_id;
        // The entry is stored before its dependencies are got, so a dependency cycle finds this
        // entry and returns instead of recursing forever.
        entries[asset_id] = Entry_Slot{entry, description->type_id};
        if (monitor) monitor->Watch(asset_id, *description);
        // Queued before its dependencies so the loader reads it first; Prepare_Pass still holds it
        // back until they have data.
        Queue_Load(Load_Request{entry, provider, description}, true);

        const int32_t dependency_count = description->dependency_count > 0 ? description->dependency_count : 0;
        entry->dependencies.reserve(size_t(dependency_count));
        // An id no provider knows comes back as an empty handle, which Dependency_Failed later
        // counts as a failure.
        for (int32_t i = 0; i < dependency_count; ++i) entry->dependencies.push_back(Get(description->dependencies[i]));
        return entry;
    }

    bool Contains(int32_t asset_id) const override { return entries.count(asset_id) != 0; }

    void Update() override {
        Prepare_Pass();
        Reload_Pass();
    }

    void Unload_Unused() override {
        bool removed = true;
        // Repeats until a pass removes nothing, because erasing an entry drops the handles in its
        // dependency list. For example, if B (id 3) is a dependency of A (id 7) and neither is
        // held outside, the first pass reaches B at count 2 and skips it, then frees A. The second
        // pass frees B.
        while (removed) {
            removed = false;
            for (auto it = entries.begin(); it != entries.end();) {
                // A count of 1 means only this map holds the handle; an outside holder, a
                // dependent's list, a queued request or a posted item each raises it.
                if (it->second.handle.use_count() != 1) {
                    ++it;
                    continue;
                }
                Resource_Entry& entry = *it->second.handle;
                if (entry.data) {
                    const std::shared_ptr<Resource_Handler> handler = Find_Handler(it->second.type_id);
                    if (handler) handler->Free(entry.data);
                    else Log_Message("Resource_Manager: No handler to free asset %d with.", entry.id);
                    entry.data = nullptr;
                }
                if (monitor) monitor->Unwatch(entry.id);
                it = entries.erase(it);
                removed = true;
            }
        }
    }

    int32_t Count() const override { return int32_t(entries.size()); }

private:
    const Resource_Description* Find_Description(int32_t asset_id, std::shared_ptr<Resource_Provider>& owner) const {
        for (int32_t i = 0; i < provider_count; ++i) {
            if (const Resource_Description* description = providers[i]->Find(asset_id)) {
                owner = providers[i];
                return description;
            }
        }
        return nullptr;
    }

    // Locked because the loader thread calls this from Load while the main thread may register
    // handlers; the shared copy outlives a replacement.
    std::shared_ptr<Resource_Handler> Find_Handler(Resource_Type_Id type_id) {
        std::lock_guard<std::mutex> lock(handler_mutex);
        const auto found = handlers.find(int32_t(type_id));
        return found != handlers.end() ? found->second : default_handler;
    }

    void Queue_Load(Load_Request request, bool skip_duplicate) {
        {
            std::lock_guard<std::mutex> lock(queue_mutex);
            // Get skips a request already queued for the same entry; reloads pass false so a
            // changed file is read again even while an older request waits.
            if (skip_duplicate) {
                for (const Load_Request& queued : load_queue)
                    if (queued.entry == request.entry) return;
            }
            load_queue.push_back(std::move(request));
        }
        queue_wake.notify_one();
    }

    void Run_Loader() {
        for (;;) {
            Load_Request request;
            {
                std::unique_lock<std::mutex> lock(queue_mutex);
                queue_wake.wait(lock, [this] { return !load_queue.empty() || stop_request; });
                // Reached only when stopping: the wait lets an empty queue through only with
                // stop_request set, so pending loads drain first.
                if (load_queue.empty()) return;
                request = std::move(load_queue.front());
                load_queue.pop_front();
            }
            Loaded_Item item = Load(request);
            request = Load_Request();  // the provider may go now
            std::lock_guard<std::mutex> lock(loaded_mutex);
            loaded_list.push_back(std::move(item));
        }
    }

    Loaded_Item Load(const Load_Request& request) {
        const Resource_Description& description = *request.description;
        const int32_t asset_id = request.entry->id;
        // failed starts true, so every early return below reports a failed load; only a completed
        // handler Load clears it.
        Loaded_Item item{request.entry, nullptr, true, Find_Handler(description.type_id)};
        if (!item.handler) {
            Log_Message("Resource_Manager: No handler for asset %d (type 0x%08X), load failed.", asset_id,
                        unsigned(description.type_id));
            return item;
        }
        Resource_Buffer buffer;
        if (description.path) {
            const int32_t size = loader->Get_Size(description);
            if (size < 0) {
                Log_Message("Resource_Manager: Asset %d '%s' was not found, load failed.", asset_id, description.path);
                return item;
            }
            buffer = item.handler->Allocate_Buffer(size);
            // Read returns non-zero only when every requested byte arrived; the buffer's own size
            // is passed, as the handler allocated it.
            if (!loader->Read(description, buffer.data, buffer.size)) {
                // Never let a handler decode what a broken read left in the buffer.
                Free_Resource_Buffer(buffer);
                Log_Message("Resource_Manager: Asset %d '%s' could not be read, load failed.", asset_id,
                            description.path);
                return item;
            }
        }
        // Load's result is not yet the entry's data: Prepare_Pass turns it into that on the main
        // thread.
        item.loaded = item.handler->Load(description, buffer);
        item.failed = false;
        return item;
    }

    static bool Dependency_Failed(const Resource_Entry& entry) {
        for (const Resource_Handle& dependency : entry.dependencies)
            if (!dependency || (dependency->failed && !dependency->data)) return true;
        return false;
    }

    static bool Dependencies_Ready(const Resource_Entry& entry) {
        for (const Resource_Handle& dependency : entry.dependencies)
            if (!dependency || !dependency->data) return false;
        return true;
    }

    void Prepare_Pass() {
        std::lock_guard<std::mutex> lock(loaded_mutex);
        size_t i = 0;
        // Finished items are removed by moving the last one into their place, so order is not kept
        // and i advances only past items still waiting.
        while (i < loaded_list.size()) {
            Loaded_Item& item = loaded_list[i];
            Resource_Entry& entry = *item.entry;
            // A dependency that failed for good would keep this one waiting forever.
            if (!item.failed && Dependency_Failed(entry)) {
                Log_Message("Resource_Manager: Asset %d has a dependency that failed, load failed.", entry.id);
                item.failed = true;
            }
            if (!item.failed && !Dependencies_Ready(entry)) {
                ++i;
                continue;
            }
            if (item.failed && item.loaded) {
                // Loaded, but its dependency failed: Prepare will never take it.
                item.handler->Discard(item.loaded);
                item.loaded = nullptr;
            }
            void* const old_data = entry.data;
            void* const new_data =
                item.failed ? nullptr
                            : item.handler->Prepare(item.loaded, entry.dependencies.data(),
                                                    int32_t(entry.dependencies.size()));
            if (new_data) entry.data = new_data;
            // A failed reload keeps the old data and leaves the entry unmarked; only a first load
            // that fails sets failed.
            entry.failed = !new_data && !old_data;
            if (old_data) {
                if (new_data) {
                    // The old data is freed only after the new data is in place, and listeners
                    // hear of the swap afterwards.
                    item.handler->Free(old_data);
                    if (reload_listener) reload_listener(entry.id);
                } else {
                    Log_Message("Resource_Manager: Tried to reload a resource, but Prepare() reported a failure, so "
                                "ignoring.");
                }
            }
            if (i != loaded_list.size() - 1) loaded_list[i] = std::move(loaded_list.back());
            loaded_list.pop_back();
        }
    }

    void Reload_Pass() {
        std::lock_guard<std::mutex> lock(reload_mutex);
        for (const int32_t asset_id : reload_list) {
            if (!entries.count(asset_id)) {
                Log_Message("Warning: Reload of resource failed, because resource was not loaded currently.");
                continue;
            }
            // A fresh set per reported id, so an asset depending on two reported ids is queued
            // once for each.
            std::set<int32_t> queued;
            Reload_With_Dependents(asset_id, queued);
        }
        reload_list.clear();
    }

    // The asset first, then everything built from it, so the loader reaches them in that order.
    void Reload_With_Dependents(int32_t asset_id, std::set<int32_t>& queued) {
        // The set keeps cycles and diamond shapes from queueing one asset twice within a single
        // report.
        if (!queued.insert(asset_id).second) return;
        std::shared_ptr<Resource_Provider> provider;
        const Resource_Description* description = Find_Description(asset_id, provider);
        if (!description) {
            Log_Message("Resource_Manager: No provider knows asset %d any more, reload dropped.", asset_id);
            return;
        }
        Queue_Load(Load_Request{entries[asset_id].handle, provider, description}, false);
        // Scans every entry for one listing this asset as a dependency, so each queued asset costs
        // a walk of the whole map.
        for (const auto& [other_id, slot] : entries) {
            if (other_id == asset_id) continue;
            for (const Resource_Handle& dependency : slot.handle->dependencies) {
                if (dependency && dependency->id == asset_id) {
                    Reload_With_Dependents(other_id, queued);
                    break;
                }
            }
        }
    }

    // Runs on the monitor's thread.
    void Request_Reload(int32_t asset_id) {
        if (stop_request) return;
        std::lock_guard<std::mutex> lock(reload_mutex);
        reload_list.push_back(asset_id);
    }

    std::mutex handler_mutex;
    std::map<int32_t, std::shared_ptr<Resource_Handler>> handlers;
    std::shared_ptr<Resource_Handler> default_handler;

    // Set under queue_mutex by the destructor and read without that lock by Request_Reload on the
    // monitor's thread, hence atomic.
    std::atomic<bool> stop_request{false};
    std::shared_ptr<Resource_Loader> loader;
    std::shared_ptr<Resource_Update_Monitor> monitor;

    std::shared_ptr<Resource_Provider> providers[MAX_PROVIDERS];
    int32_t provider_count = 0;
    Reload_Listener reload_listener;

    std::mutex loaded_mutex;
    std::vector<Loaded_Item> loaded_list;
    std::mutex reload_mutex;
    std::vector<int32_t> reload_list;

    std::map<int32_t, Entry_Slot> entries;  // main thread only

    std::mutex queue_mutex;
    std::condition_variable queue_wake;
    std::deque<Load_Request> load_queue;

    std::thread loader_thread;
};

}  // namespace

std::unique_ptr<Resource_Manager> Resource_Manager::Create(std::shared_ptr<Resource_Loader> loader,
                                                           std::shared_ptr<Resource_Update_Monitor> monitor) {
    return std::make_unique<Resource_Manager_Impl>(std::move(loader), std::move(monitor));
}

std::unique_ptr<Resource_Manager> Resource_Manager::Create(const char* archive_name, bool watch_files) {
    std::shared_ptr<Resource_Loader> loader = Resource_Loader_Zip::Create(archive_name);
    std::shared_ptr<Resource_Update_Monitor> monitor;
    if (watch_files) monitor = Resource_Update_Monitor::Create();
    return Create(std::move(loader), std::move(monitor));
}
