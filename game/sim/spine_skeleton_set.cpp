/*
 * Turns two of the game's sprite atlases into skeleton-runtime atlases and reads every skeleton
 * row of the table against its atlas, once, when Create runs. Create allocates the set and calls
 * Build, which fills both Spine_Atlas objects through Prepare and then passes each row's raw file
 * bytes to Read_Spine_Skeleton_Record. Records and atlases then stay where they are for the set's
 * life, because regions point into their own atlas's name buffers and page. Instances come from a
 * pool over the records, so the destructor clears that pool before the records and the atlas
 * handles go.
 */
#include "game/sim/spine_skeleton_set.h"

#include <cstring>
#include <new>

#include "engine/core/log.h"
#include "engine/graphics/asset_data.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_types.h"
#include "engine/skeletal/skeleton_reader.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/enums_assets.h"
#include "game/schema/value_enums.h"
#include "game/sim/spine_skeleton_instance.h"

void Spine_Atlas::Prepare(const Resource_Bundle& bundle, int32_t texture_asset, int32_t layout_asset,
                          const char* prefix) {
    // Both handles are kept in the atlas, so the bundle's entries stay alive for as long as this
    // atlas holds them.
    texture = bundle.Get_Texture_Data(texture_asset);
    layout = bundle.Get_Sprite_Layout(layout_asset);
    region_count = 0;
    filtered_count = 0;
    // Resetting atlas and page before linking them drops any pointers left by an earlier Prepare;
    // the two point at each other and at members of this object, so the object must not move,
    // which is why copying is deleted.
    atlas = Atlas();
    page = Atlas_Page();
    atlas.pages = &page;
    page.atlas = &atlas;
    // The texture is read through the held handle, so a hot reload that
    // replaces the texture's record never leaves the page pointing at freed memory.
    page.renderer_object = &texture;

    const auto* texture_data = texture ? static_cast<const Texture_Data*>(texture->data) : nullptr;
    const auto* sprite_layout = layout ? static_cast<const TexturePacker::Sprite_Layout*>(layout->data) : nullptr;
    // The atlas stays empty here: the page keeps its reset values and atlas.regions stays null,
    // yet the skeletons of this atlas are still read against it.
    if (!texture_data || !sprite_layout || int32_t(texture_data->width) <= 0 || int32_t(texture_data->height) <= 0) {
        Log_Message("Spine_Atlas::Prepare: The texture or layout of '%s' is not loaded; the atlas stays empty.", prefix);
        return;
    }
    // The page name is copied into page_name and the page points at that copy, so it does not
    // depend on the layout's string staying where it is.
    page_name.Assign(sprite_layout->meta.image.c_str());
    page.name = page_name.C_Str();
    page.width = int32_t(texture_data->width);
    page.height = int32_t(texture_data->height);

    const size_t prefix_length = std::strlen(prefix);
    int32_t left_out = 0;
    for (const TexturePacker::Sprite_Frame& frame : sprite_layout->frames) {
        // Only the first prefix_length characters are compared: with prefix "images_main/", a
        // frame named "images_main/a.png" passes and "images_uniques/a.png" is counted as
        // filtered.
        if (std::strncmp(frame.filename.c_str(), prefix, prefix_length) != 0) {
            ++filtered_count;
            continue;
        }
        // Frames past the capacity of 256 are counted and skipped rather than ending the loop, so
        // the log below can report how many were lost.
        if (region_count >= SPINE_ATLAS_REGION_CAPACITY) {
            ++left_out;
            continue;
        }
        // Each region's name points into region_names at the same index, which lives as long as
        // this atlas; the stored name keeps its prefix.
        String_Fixed<128>& name = region_names[region_count];
        name.Assign(frame.filename.c_str());
        Atlas_Region& region = regions[region_count];
        region = Atlas_Region();
        region.name = name.C_Str();
        region.x = int32_t(frame.frame.x);
        region.y = int32_t(frame.frame.y);
        region.width = int32_t(frame.frame.w);
        region.height = int32_t(frame.frame.h);
        // Texture coordinates are pixel edges divided by the page size: a frame at x 256 with
        // width 128 on a 1024-wide page gives u 0.25 and u2 0.375.
        region.u = float(region.x) / float(page.width);
        region.v = float(region.y) / float(page.height);
        region.u2 = float(region.x + region.width) / float(page.width);
        region.v2 = float(region.y + region.height) / float(page.height);
        // The original size comes from spriteSourceSize, not from the packed frame's width and
        // height.
        region.original_width = int32_t(frame.spriteSourceSize.w);
        region.original_height = int32_t(frame.spriteSourceSize.h);
        region.page = &page;
        // Regions form a singly linked list in layout order: each new region is hooked onto the
        // previous one, and its own next stays as the reset left it until the following frame is
        // added.
        if (region_count > 0) regions[region_count - 1].next = &region;
        ++region_count;
    }
    // With no region the list head stays null.
    atlas.regions = region_count > 0 ? &regions[0] : nullptr;
    if (left_out > 0)
        Log_Message("Spine_Atlas::Prepare: %d frames of '%s' left out; the atlas holds %d.", left_out, prefix,
                    int(SPINE_ATLAS_REGION_CAPACITY));
    Log_Message("Spine_Atlas::Prepare: Atlas converted (%d added, %d filtered)", region_count, filtered_count);
}

void Read_Spine_Skeleton_Record(int32_t row, const uint8_t* bytes, int32_t size, const Atlas& atlas,
                                Spine_Skeleton_Record& out) {
    // The record is reset first, so a failed read leaves null data, animations and skins rather
    // than pointers from an earlier read; the row number is stored even when it lies outside the
    // table.
    out = Spine_Skeleton_Record();
    out.row = row;
    if (row < 0 || row >= SPINE_SKELETON_COUNT) return;
    const Spine_Skeleton_Row& table_row = SPINE_SKELETON_TABLE[row];
    // The animation count is copied before the byte check, so a record whose file is missing still
    // reports the row's name count, with every animation slot null.
    out.animation_count = table_row.animation_count;
    if (!bytes || size <= 0) {
        Log_Message("ERROR loading skeleton (binary): %s: no data", Get_Asset_Path(table_row.asset_id));
        return;
    }
    // The reader is built over this row's atlas; a null result means the read failed, and the
    // reader's error text is logged.
    Skeleton_Reader reader(&atlas);
    out.data = reader.Read(bytes, size_t(size));
    if (!out.data) {
        Log_Message("ERROR loading skeleton (binary): %s", reader.Error().c_str());
        return;
    }
    // Slots follow the row's name order, so slot i holds the animation that animation id i stands
    // for; a name the file lacks leaves that slot null.
    for (int32_t i = 0; i < table_row.animation_count; ++i) {
        out.animations[i] = out.data->Find_Animation(table_row.animations[i]);
        if (!out.animations[i])
            Log_Message("Spine_Skeleton_Set: %s has no animation '%s'; the game shows nothing for it.",
                        Get_Asset_Path(table_row.asset_id), table_row.animations[i]);
    }
    // All 37 skin ids are looked up by their names; skins the skeleton lacks stay null.
    for (int32_t id = 0; id < SPINE_SKIN_COUNT; ++id)
        out.skins[id] = out.data->Find_Skin(Spine_Assets::Skin_Name(Spine_Assets::Skin_Id(id)));
}

namespace {

class Spine_Skeleton_Set_Impl final : public Spine_Skeleton_Set {
public:
    void Build(const Resource_Bundle& bundle) {
        // Both atlases are prepared before any row is read, because each row is read against
        // atlases[table_row.atlas].
        atlases[1].Prepare(bundle, Assets::gfx_game_game_sprites_uniques_full_res_tex,
                           Assets::gfx_game_game_sprites_uniques_full_res_sprite_layout, Spine_Atlas_Prefix(1));
        atlases[0].Prepare(bundle, Assets::gfx_game_game_sprites_full_res_tex,
                           Assets::gfx_game_game_sprites_full_res_sprite_layout, Spine_Atlas_Prefix(0));
        for (int32_t row = 0; row < SPINE_SKELETON_COUNT; ++row) {
            const Spine_Skeleton_Row& table_row = SPINE_SKELETON_TABLE[row];
            // The handle lives only while the file is read: the set keeps the
            // data it made, not the file's bytes.
            const Resource_Handle file = bundle.Get_Raw_Data(table_row.asset_id);
            // A missing file or entry passes null bytes and size 0, which
            // Read_Spine_Skeleton_Record logs as no data.
            const auto* raw = file ? static_cast<const Raw_Data*>(file->data) : nullptr;
            Read_Spine_Skeleton_Record(row, raw ? raw->bytes : nullptr, raw ? raw->size : 0,
                                       atlases[table_row.atlas].atlas, records[row]);
        }
        // record_count covers all 32 rows, including rows whose read failed; Create_Instance tells
        // those apart by their null data.
        record_count = SPINE_SKELETON_COUNT;
    }

    ~Spine_Skeleton_Set_Impl() override {
        // The kept instances refer to the records: they go first.
        instances.Clear();
        // Last first, then the atlases with their handles.
        while (record_count > 0) records[--record_count] = Spine_Skeleton_Record();
        // Atlas handles are released last, after the skeleton data read over them is gone.
        for (Spine_Atlas& atlas : atlases) {
            atlas.texture.reset();
            atlas.layout.reset();
        }
    }

    std::shared_ptr<Spine_Skeleton_Instance> Create_Instance(int32_t row) const override {
        if (row < 0 || row >= record_count) {
            Log_Message("Spine_Skeleton_Set: No skeleton row %d; no instance made.", row);
            return nullptr;
        }
        if (!records[row].data) {
            Log_Message("Spine_Skeleton_Set: Skeleton row %d was not read; no instance made.", row);
            return nullptr;
        }
        // The pool may hand back an instance reused from an earlier entity, once that entity has
        // let go of it.
        return instances.Take(records[row]);
    }

    const Spine_Skeleton_Record* Get_Record(int32_t row) const override {
        return row >= 0 && row < record_count ? &records[row] : nullptr;
    }
    // Any value other than 1, negatives included, selects the main atlas: Get_Atlas(-5) returns
    // atlases[0].
    const Spine_Atlas& Get_Atlas(int32_t atlas) const override { return atlases[atlas == 1 ? 1 : 0]; }

private:
    Spine_Skeleton_Record records[SPINE_SKELETON_COUNT];
    int32_t record_count = 0;
    Spine_Atlas atlases[SPINE_ATLAS_COUNT];
    // Mutable because the const Create_Instance takes instances from it.
    mutable Spine_Instance_Pool instances;
};

}  // namespace

std::unique_ptr<Spine_Skeleton_Set> Spine_Skeleton_Set::Create(const Resource_Bundle& main_bundle) {
    // nothrow new turns an allocation failure into a null set that is logged and returned instead
    // of an exception.
    std::unique_ptr<Spine_Skeleton_Set_Impl> set(new (std::nothrow) Spine_Skeleton_Set_Impl());
    if (!set) {
        Log_Message("Spine_Skeleton_Set: Out of memory; no skeletons.");
        return nullptr;
    }
    set->Build(main_bundle);
    return set;
}
