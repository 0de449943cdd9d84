#pragma once
// The assets of one load group: its provider tells the manager their
// descriptions, Request_All asks for all of them, and the bundle keeps one handle
// per asset and reports when every one has data.
#include "engine/resources/resource_types.h"

#include <memory>

struct Asset_Catalogue;
class Resource_Manager;

struct Resource_Bundle_Row {
    Resource_Description description;
    int32_t asset_id;
};

class Resource_Bundle {
public:
    // Rows with the same id: the later one wins.
    static std::shared_ptr<Resource_Bundle> Create(const Resource_Bundle_Row* rows, int32_t count);
    virtual ~Resource_Bundle() = default;

    // Gets every asset in ascending id order and keeps the handles.
    virtual void Request_All(Resource_Manager& manager) = 0;
    // True when every kept handle has data; a bundle without assets is loaded.
    virtual bool Is_Loaded() const = 0;
    // Empties the handles; the ids stay for a later Request_All.
    virtual void Release_All() = 0;
    virtual std::shared_ptr<Resource_Provider> Get_Provider() const = 0;
    // 0 and null for an id the bundle does not hold.
    virtual Resource_Type_Id Get_Type(int32_t asset_id) const = 0;
    virtual const char* Get_Path(int32_t asset_id) const = 0;
    virtual bool Contains(int32_t asset_id) const = 0;
    // Empty for an id outside the bundle, and (logged) for an asset of another type.
    virtual Resource_Handle Get(Resource_Type_Id type_id, int32_t asset_id) const = 0;

    Resource_Handle Get_Texture_Data(int32_t asset_id) const;
    Resource_Handle Get_Shader_Program(int32_t asset_id) const;
    Resource_Handle Get_Text_Data(int32_t asset_id) const;
    Resource_Handle Get_Image(int32_t asset_id) const;
    Resource_Handle Get_Particle_Emitter_Def(int32_t asset_id) const;
    Resource_Handle Get_Menu_Layout_Page(int32_t asset_id) const;
    Resource_Handle Get_BMFont_Font(int32_t asset_id) const;
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const;
    Resource_Handle Get_Raw_Data(int32_t asset_id) const;
    Resource_Handle Get_Localization_Data(int32_t asset_id) const;
    Resource_Handle Get_Tweak_DB(int32_t asset_id) const;
};

// Makes the bundle of one load group of the catalogue, adds its provider to the
// manager and requests every asset. Nothing has data before the next Update.
//
// Dropping a group, in this order: take the provider (Get_Provider), release the
// bundle, Unload_Unused, then Remove_Provider.
std::shared_ptr<Resource_Bundle> Load_Asset_Group(Resource_Manager& manager, const Asset_Catalogue& catalogue,
                                                  int32_t load_group);
