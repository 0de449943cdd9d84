#pragma once
// The game's 32 skeletons, read once at start-up from the main load group and
// kept for the whole process (the main context owns the set; every game
// simulation reaches it through a pointer). Their pictures come from two of
// the game's own sprite atlases, converted here into the skeleton runtime's
// atlas records: atlas 0 holds the frames named "images_main/...", atlas 1
// those named "images_uniques/...".
//
// The set must outlive every instance made from it.
#include <cstdint>
#include <memory>

#include "engine/core/string_fixed.h"
#include "engine/skeletal/skeleton_data.h"
#include "game/sim/spine_skeleton_table.h"

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
class Resource_Bundle;
class Spine_Skeleton_Instance;

enum { SPINE_ATLAS_REGION_CAPACITY = 256 };

// One sprite atlas as the skeleton runtime sees it: one page, up to 256
// regions. The page's renderer object is the held texture handle (a
// Resource_Handle*), so a reloaded texture is read through it.
struct Spine_Atlas {
    Spine_Atlas() = default;
    Spine_Atlas(const Spine_Atlas&) = delete;
    Spine_Atlas& operator=(const Spine_Atlas&) = delete;

    Resource_Handle texture;
    Resource_Handle layout;
    Atlas atlas;
    Atlas_Page page;
    Atlas_Region regions[SPINE_ATLAS_REGION_CAPACITY];
    String_Fixed<128> region_names[SPINE_ATLAS_REGION_CAPACITY];
    String_Fixed<128> page_name;
    int32_t region_count = 0;
    int32_t filtered_count = 0;  // frames without the prefix

    // Takes the texture and the layout from the bundle and makes one region
    // of every layout frame whose name starts with the prefix. An atlas whose
    // texture or layout is not loaded stays empty (logged).
    void Prepare(const Resource_Bundle& bundle, int32_t texture_asset, int32_t layout_asset, const char* prefix);
};

// One skeleton file, read.
struct Spine_Skeleton_Record {
    int32_t row = -1;
    std::unique_ptr<Skeleton_Data> data;  // null when the file could not be read
    // By the row's animation index; null where the file lacks the name.
    const Animation* animations[SPINE_SKELETON_ANIMATION_CAPACITY] = {};
    int32_t animation_count = 0;
    // By Spine_Assets::Skin_Id; null where the skeleton lacks the skin.
    const Skin* skins[SPINE_SKIN_COUNT] = {};
};

class Spine_Skeleton_Set {
public:
    // Reads every skeleton of the table; the bundle's group must be loaded.
    static std::unique_ptr<Spine_Skeleton_Set> Create(const Resource_Bundle& main_bundle);
    virtual ~Spine_Skeleton_Set() = default;

    // An instance of the row's skeleton as new (reused once its entity has
    // let go of it); empty (logged) for a row outside 0 .. 31 or one whose
    // file could not be read.
    virtual std::shared_ptr<Spine_Skeleton_Instance> Create_Instance(int32_t row) const = 0;

    // Null for a row outside the table.
    virtual const Spine_Skeleton_Record* Get_Record(int32_t row) const = 0;
    virtual const Spine_Atlas& Get_Atlas(int32_t atlas) const = 0;
};

// Fills a record from the skeleton bytes over the atlas: the data, its
// animations by the row's names, its skins by skin id. Logs a read failure
// and every animation name the file lacks.
void Read_Spine_Skeleton_Record(int32_t row, const uint8_t* bytes, int32_t size, const Atlas& atlas,
                                Spine_Skeleton_Record& out);
