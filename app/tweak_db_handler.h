#pragma once
// The "Tweak_DB" resource handler: reads the configuration database from its
// file with a loader that knows every configuration type and id table.
#include "engine/resources/resource_types.h"

#include <memory>

class Tweak_DB_Loader;

class Tweak_DB_Handler final : public Resource_Handler {
public:
    // The loader's registry and id tables must be complete before the first load.
    explicit Tweak_DB_Handler(std::unique_ptr<Tweak_DB_Loader> loader);
    ~Tweak_DB_Handler() override;

    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;

    Tweak_DB_Loader& Get_Loader() { return *loader; }

private:
    std::unique_ptr<Tweak_DB_Loader> loader;
};
