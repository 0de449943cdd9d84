/*
 * Wraps one load group's descriptions and handles behind the Resource_Bundle interface. The
 * bundle's provider answers the manager's description lookups from a map keyed by asset id. A
 * second map holds the handle got for each id. Both maps are filled from the same rows, so they
 * hold the same ids. Load_Asset_Group builds the rows from the catalogue, registers the provider
 * with the manager, and then has the bundle request every asset.
 */
#include "engine/resources/resource_bundle.h"

#include "engine/core/log.h"
#include "engine/resources/asset_catalogue.h"
#include "engine/resources/resource_manager.h"

#include <map>
#include <vector>

namespace {

class Resource_Bundle_Provider final : public Resource_Provider {
public:
    // Returns a pointer into the map, whose nodes do not move on later insertions, so it stays
    // valid while the provider and that key live.
    const Resource_Description* Find(int32_t asset_id) const override {
        const auto found = descriptions.find(asset_id);
        return found != descriptions.end() ? &found->second : nullptr;
    }
    std::map<int32_t, Resource_Description> descriptions;
};

class Resource_Bundle_Impl final : public Resource_Bundle {
public:
    Resource_Bundle_Impl(const Resource_Bundle_Row* rows, int32_t count)
        : provider(std::make_shared<Resource_Bundle_Provider>()) {
        for (int32_t i = 0; i < count; ++i) {
            provider->descriptions[rows[i].asset_id] = rows[i].description;
            // An empty handle marks the id as held, and Is_Loaded sees it as not loaded until
            // Request_All fills it.
            handles[rows[i].asset_id] = Resource_Handle();
        }
    }

    void Request_All(Resource_Manager& manager) override {
        // The manager returns its existing handle for an id it already has, so calling this again
        // queues no second load.
        for (auto& [asset_id, handle] : handles) handle = manager.Get(asset_id);
    }

    bool Is_Loaded() const override {
        for (const auto& [asset_id, handle] : handles)
            if (!handle || !handle->data) return false;
        return true;
    }

    void Release_All() override {
        for (auto& [asset_id, handle] : handles) handle.reset();
    }

    std::shared_ptr<Resource_Provider> Get_Provider() const override { return provider; }

    Resource_Type_Id Get_Type(int32_t asset_id) const override {
        const Resource_Description* description = provider->Find(asset_id);
        return description ? description->type_id : 0;
    }

    const char* Get_Path(int32_t asset_id) const override {
        const Resource_Description* description = provider->Find(asset_id);
        return description ? description->path : nullptr;
    }

    bool Contains(int32_t asset_id) const override { return handles.count(asset_id) != 0; }

    Resource_Handle Get(Resource_Type_Id type_id, int32_t asset_id) const override {
        const auto found = handles.find(asset_id);
        if (found == handles.end()) return Resource_Handle();
        // The type comes from the provider's description, not from loaded data, so the check works
        // before loading ends.
        if (Get_Type(asset_id) != type_id) {
            // Handing it out would make the caller read the data as the wrong type.
            Log_Message("Resource_Bundle: Asset %d is not of the resource type asked for (0x%08X), no handle given.",
                        asset_id, unsigned(type_id));
            return Resource_Handle();
        }
        return found->second;
    }

private:
    std::shared_ptr<Resource_Bundle_Provider> provider;
    std::map<int32_t, Resource_Handle> handles;
};

}  // namespace

std::shared_ptr<Resource_Bundle> Resource_Bundle::Create(const Resource_Bundle_Row* rows, int32_t count) {
    return std::make_shared<Resource_Bundle_Impl>(rows, count);
}

Resource_Handle Resource_Bundle::Get_Texture_Data(int32_t asset_id) const { return Get(Type_Id_Texture_Data(), asset_id); }
Resource_Handle Resource_Bundle::Get_Shader_Program(int32_t asset_id) const { return Get(Type_Id_Shader_Program(), asset_id); }
Resource_Handle Resource_Bundle::Get_Text_Data(int32_t asset_id) const { return Get(Type_Id_Text_Data(), asset_id); }
Resource_Handle Resource_Bundle::Get_Image(int32_t asset_id) const { return Get(Type_Id_Image(), asset_id); }
Resource_Handle Resource_Bundle::Get_Particle_Emitter_Def(int32_t asset_id) const {
    return Get(Type_Id_Particle_Emitter_Def(), asset_id);
}
Resource_Handle Resource_Bundle::Get_Menu_Layout_Page(int32_t asset_id) const {
    return Get(Type_Id_Menu_Layout_Page(), asset_id);
}
Resource_Handle Resource_Bundle::Get_BMFont_Font(int32_t asset_id) const { return Get(Type_Id_BMFont_Font(), asset_id); }
Resource_Handle Resource_Bundle::Get_Sprite_Layout(int32_t asset_id) const { return Get(Type_Id_Sprite_Layout(), asset_id); }
Resource_Handle Resource_Bundle::Get_Raw_Data(int32_t asset_id) const { return Get(Type_Id_Raw_Data(), asset_id); }
Resource_Handle Resource_Bundle::Get_Localization_Data(int32_t asset_id) const {
    return Get(Type_Id_Localization_Data(), asset_id);
}
Resource_Handle Resource_Bundle::Get_Tweak_DB(int32_t asset_id) const { return Get(Type_Id_Tweak_DB(), asset_id); }

std::shared_ptr<Resource_Bundle> Load_Asset_Group(Resource_Manager& manager, const Asset_Catalogue& catalogue,
                                                  int32_t load_group) {
    // Sized to the whole catalogue so every group member fits, and the count returned equals the
    // number of pointers written.
    std::vector<const Asset_Manifest_Entry*> entries(size_t(catalogue.count));
    const int32_t count = Collect_Load_Group(catalogue, load_group, entries.data(), catalogue.count);
    std::vector<Resource_Bundle_Row> rows;
    rows.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        rows.push_back(Resource_Bundle_Row{Get_Asset_Description(*entries[i]), entries[i]->index});
    std::shared_ptr<Resource_Bundle> bundle = Resource_Bundle::Create(rows.data(), count);
    // The provider must be added before Request_All: the manager's Get asks its providers for each
    // description, and for an id none knows it logs and returns an empty handle.
    manager.Add_Provider(bundle->Get_Provider());
    bundle->Request_All(manager);
    return bundle;
}
