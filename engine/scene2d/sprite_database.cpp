/*
 * Builds the sprite database's tables from the catalogue and an atlas source, along with the
 * Sprite_Frame constructors they use. Build fetches each atlas's texture and layout and indexes
 * the layout's frame records by name. It then appends one frame per sprite row in row order, with
 * a placeholder when the name is missing. After those come each animation's numbered frames, read
 * until a number is absent. Float and 16-bit UV corners are derived last, one per frame, so all
 * tables share frame indices. Both constructors and a matching reload run the same full rebuild,
 * which clears every table first.
 */
#include "engine/scene2d/sprite_database.h"

#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_types.h"

const Texture_Data* Get_Texture(const Resource_Handle& texture) {
    return texture ? static_cast<const Texture_Data*>(texture->data) : nullptr;
}

// Pixels are divided by the texture size: a 32x16 rect at (64, 0) on a 256x128 texture gives u
// 0.25..0.375 and v 0..0.125. A zero texture size also leaves the coordinates at 0.
Sprite_Frame Sprite_Frame::From_Rect(const Resource_Handle& texture, const Rect2D& rect, glm::vec2 pivot) {
    Sprite_Frame frame;
    frame.texture = texture;
    frame.width = rect.max.x - rect.min.x;
    frame.height = rect.max.y - rect.min.y;
    const Texture_Data* data = Get_Texture(texture);
    if (data && data->width > 0.0f && data->height > 0.0f) {
        frame.u_min = rect.min.x / data->width;
        frame.v_min = rect.min.y / data->height;
        frame.u_max = rect.max.x / data->width;
        frame.v_max = rect.max.y / data->height;
    }
    frame.pivot_x = pivot.x;
    frame.pivot_y = pivot.y;
    return frame;
}

Sprite_Frame Sprite_Frame::From_Int_Rect(const Resource_Handle& texture, const Rect2DI& rect, glm::vec2 pivot) {
    return From_Rect(texture, Rect2D{glm::vec2(rect.min), glm::vec2(rect.max)}, pivot);
}

// The whole texture; with no data the rect is empty and the frame is 0x0.
Sprite_Frame Sprite_Frame::From_Texture(const Resource_Handle& texture, glm::vec2 pivot) {
    const Texture_Data* data = Get_Texture(texture);
    const glm::vec2 size = data ? glm::vec2(data->width, data->height) : glm::vec2(0.0f);
    return From_Rect(texture, Rect2D{glm::vec2(0.0f), size}, pivot);
}

namespace {

// Orders the map by string content, not pointer value, so a lookup with any pointer to the same
// text finds the entry.
struct C_String_Less {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Per-atlas state for one Build: the map's keys are the records' own filename strings and its
// values the records, both inside the layout that `layout` holds.
struct Sprite_Atlas_Build {
    Resource_Handle texture;
    Resource_Handle layout;
    std::map<const char*, const TexturePacker::Sprite_Frame*, C_String_Less> frames;
};

// Keeps only a reference to the bundle and is used only as a temporary for one call.
class Bundle_Atlas_Source final : public Sprite_Atlas_Source {
public:
    explicit Bundle_Atlas_Source(const Resource_Bundle& bundle_) : bundle(bundle_) {}
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override { return bundle.Get_Texture_Data(asset_id); }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override { return bundle.Get_Sprite_Layout(asset_id); }

private:
    const Resource_Bundle& bundle;
};

uint16_t Pack_UV(float value) {
    // Round half away from zero, held to the 16-bit range.
    const float scaled = std::round(value * 65535.0f);
    // Example: 0.5 gives 32767.5, which rounds to 32768; negatives give 0 and values above 1 give
    // 65535.
    if (scaled <= 0.0f) return 0;
    if (scaled >= 65535.0f) return 65535;
    return uint16_t(scaled);
}

}  // namespace

Sprite_Database::Sprite_Database(const Sprite_Catalogue& catalogue_, const Resource_Bundle& bundle)
    : catalogue(catalogue_) {
    Build(Bundle_Atlas_Source(bundle));
}

Sprite_Database::Sprite_Database(const Sprite_Catalogue& catalogue_, const Sprite_Atlas_Source& source)
    : catalogue(catalogue_) {
    Build(source);
}

bool Sprite_Database::On_Asset_Reloaded(const Resource_Bundle& bundle, int32_t asset_id) {
    return On_Asset_Reloaded(Bundle_Atlas_Source(bundle), asset_id);
}

bool Sprite_Database::On_Asset_Reloaded(const Sprite_Atlas_Source& source, int32_t asset_id) {
    // Only atlases within both the catalogue count and the capacity are checked, which are the
    // ones Build loads.
    for (int a = 0; a < catalogue.atlas_count && a < SPRITE_ATLAS_CAPACITY; ++a) {
        const Sprite_Atlas_Def& def = catalogue.atlases[a];
        // A negative id matches nothing, even an atlas whose ids are negative.
        if (asset_id < 0 || (asset_id != def.texture_asset_id && asset_id != def.layout_asset_id)) continue;
        Log_Message("Sprite_Database: Atlas %s reloaded, frames built again.", def.layout_asset_name);
        // Every atlas is rebuilt, not only the reloaded one, and the search stops at the first
        // match.
        Build(source);
        return true;
    }
    return false;
}

void Sprite_Database::Build(const Sprite_Atlas_Source& source) {
    // All tables are emptied first so a rebuild keeps no frame or record pointer from the old
    // layouts.
    frames.Clear();
    frame_sources.Clear();
    uv_corners.Clear();
    uv_corners_packed.Clear();
    animations.Clear();

    int atlas_count = catalogue.atlas_count;
    if (atlas_count > SPRITE_ATLAS_CAPACITY) {
        Log_Message("Sprite_Database: %d atlases, room for %d; the rest are left out.", atlas_count,
                    int(SPRITE_ATLAS_CAPACITY));
        atlas_count = SPRITE_ATLAS_CAPACITY;
    }
    // A row naming an atlas the catalogue lacks reads the empty last slot.
    Sprite_Atlas_Build atlases[SPRITE_ATLAS_CAPACITY + 1];
    // Example: with 3 atlases, a row naming atlas 5 reads slot 16, which is never loaded, so every
    // lookup there misses and gives a placeholder without a texture.
    auto atlas_of = [&](uint8_t index) -> const Sprite_Atlas_Build& {
        return atlases[index < atlas_count ? int(index) : SPRITE_ATLAS_CAPACITY];
    };
    auto layout_name_of = [&](uint8_t index) {
        return index < atlas_count ? catalogue.atlases[index].layout_asset_name : "(no atlas)";
    };
    for (int a = 0; a < atlas_count; ++a) {
        Sprite_Atlas_Build& atlas = atlases[a];
        const Sprite_Atlas_Def& def = catalogue.atlases[a];
        atlas.texture = source.Get_Texture_Data(def.texture_asset_id);
        atlas.layout = source.Get_Sprite_Layout(def.layout_asset_id);
        const auto* layout =
            atlas.layout ? static_cast<const TexturePacker::Sprite_Layout*>(atlas.layout->data) : nullptr;
        // An atlas without a layout keeps its texture but has no frames, so every row on it gets a
        // placeholder.
        if (!layout) {
            Log_Message("Sprite_Database: No layout for atlas %s.", def.layout_asset_name);
            continue;
        }
        // The first record of a name wins.
        for (const TexturePacker::Sprite_Frame& record : layout->frames)
            atlas.frames.emplace(record.filename.c_str(), &record);
    }

    // An empty frame on the atlas's texture keeps the value's slot when the
    // atlas lacks its frame, so every later sprite stays at its index.
    auto append = [&](const Sprite_Atlas_Build& atlas, const TexturePacker::Sprite_Frame* record,
                      const glm::vec2* pivot) -> bool {
        // When the table is full nothing is pushed and every later row loses its slot; the sprite
        // loop ignores the false, while the animation loop logs and stops.
        if (frames.Full()) return false;
        if (record) {
            const Rect2D rect{glm::vec2(record->frame.x, record->frame.y),
                              glm::vec2(record->frame.x + record->frame.w, record->frame.y + record->frame.h)};
            frames.Push(Sprite_Frame::From_Rect(atlas.texture, rect, pivot ? *pivot : record->pivot));
        } else {
            // Placeholder: zero size and zero texture coordinates, with a centred pivot unless one
            // is given.
            frames.Push(Sprite_Frame::From_Rect(atlas.texture, Rect2D{glm::vec2(0.0f), glm::vec2(0.0f)},
                                                pivot ? *pivot : glm::vec2(0.5f)));
        }
        // Keeps frame_sources parallel to frames, index for index.
        frame_sources.Push(record);
        return true;
    };

    // Each row appends exactly one frame, so sprite i lands at frame i while the table has room.
    for (int i = 0; i < catalogue.sprite_count; ++i) {
        const Sprite_Table_Row& row = catalogue.sprites[i];
        const Sprite_Atlas_Build& atlas = atlas_of(row.atlas);
        const auto found = atlas.frames.find(row.frame_name);
        if (found == atlas.frames.end()) {
            Log_Message("Sprite_Database: Frame '%s' missing from %s, placeholder used.", row.frame_name,
                        layout_name_of(row.atlas));
            append(atlas, nullptr, nullptr);
        } else {
            append(atlas, found->second, nullptr);
        }
    }

    // Animation frames take a centred pivot instead of the layout's own.
    const glm::vec2 animation_pivot(0.5f, 0.5f);
    // Once the animation table is full, the remaining rows are dropped without a log line.
    for (int i = 0; i < catalogue.animation_count && !animations.Full(); ++i) {
        const Sprite_Animation_Table_Row& row = catalogue.animations[i];
        const Sprite_Atlas_Build& atlas = atlas_of(row.atlas);
        Sprite_Animation animation;
        animation.first = frames.count;
        // Names are tried as base_0, base_1, and so on until the first missing number, so a gap
        // cuts off all later frames. A row without a _0 frame still pushes an animation with count
        // 0, keeping its row index.
        for (int n = 0;; ++n) {
            const String_Fixed<64> name("%s_%d", row.base_name, n);
            const auto found = atlas.frames.find(name.C_Str());
            if (found == atlas.frames.end()) break;
            if (!append(atlas, found->second, &animation_pivot)) {
                Log_Message("Sprite_Database: Frame table full at '%s'.", name.C_Str());
                break;
            }
            ++animation.count;
        }
        if (animation.count >= 2) {
            // Both records are non-null because animation frames are appended only from found
            // records.
            const TexturePacker::Sprite_Frame* first = frame_sources[animation.first];
            const TexturePacker::Sprite_Frame* last = frame_sources[animation.first + animation.count - 1];
            animation.last_repeats_first = first->frame.x == last->frame.x && first->frame.y == last->frame.y &&
                                           first->frame.w == last->frame.w && first->frame.h == last->frame.h;
        }
        animations.Push(animation);
    }

    // Runs after every frame exists, so both corner tables match frames index for index.
    for (const Sprite_Frame& frame : frames) {
        const Sprite_UV_Corners corners = {
            {frame.u_min, frame.v_min, frame.u_min, frame.v_max, frame.u_max, frame.v_min, frame.u_max, frame.v_max}};
        Sprite_UV_Corners_Packed packed;
        for (int k = 0; k < 8; ++k) packed.uv[k] = Pack_UV(corners.uv[k]);
        uv_corners.Push(corners);
        uv_corners_packed.Push(packed);
    }
}

const Sprite_Frame* Sprite_Database::Get_Frame(int32_t id) const {
    // Ids past the built count, including rows cut off by a full table, give null.
    if (id < 0 || id >= frames.count) return nullptr;
    return &frames[id];
}

const Sprite_Animation* Sprite_Database::Get_Animation(int32_t id) const {
    // Ids past the built count, including rows dropped by a full animation table, give null.
    if (id < 0 || id >= animations.count) return nullptr;
    return &animations[id];
}
