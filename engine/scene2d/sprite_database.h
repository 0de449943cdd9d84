#pragma once
// Ready-to-draw sprite frames: every named sprite and every sprite animation of
// the game's atlases, resolved by name once at start-up and then found by plain
// indexing. The names come from the game's sprite catalogue.
#include <cstdint>
#include <memory>

#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/scene2d/sprite_catalogue.h"

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;
class Resource_Bundle;
struct Texture_Data;

struct Sprite_Frame {
    Resource_Handle texture;  // data: the atlas's Texture_Data once prepared
    float width = 0.0f;
    float height = 0.0f;
    float u_min = 0.0f;
    float v_min = 0.0f;
    float u_max = 0.0f;
    float v_max = 0.0f;
    float pivot_x = 0.0f;
    float pivot_y = 0.0f;

    // The rectangle {x0, y0, x1, y1} in pixels of the texture. A texture not yet
    // prepared gives the size but zero texture coordinates.
    static Sprite_Frame From_Rect(const Resource_Handle& texture, const Rect2D& rect, glm::vec2 pivot);
    static Sprite_Frame From_Int_Rect(const Resource_Handle& texture, const Rect2DI& rect, glm::vec2 pivot);
    static Sprite_Frame From_Texture(const Resource_Handle& texture, glm::vec2 pivot);
};

// The texture record behind a handle; null while it has no data.
const Texture_Data* Get_Texture(const Resource_Handle& texture);

struct Sprite_Animation {
    int32_t first = 0;
    int32_t count = 0;
    // The last frame shows the same atlas rectangle as the first: a loop that
    // closes on its first picture, whose free-running playback skips it.
    bool last_repeats_first = false;
};

struct Sprite_UV_Corners {
    float uv[8];  // (u_min, v_min), (u_min, v_max), (u_max, v_min), (u_max, v_max)
};
struct Sprite_UV_Corners_Packed {
    uint16_t uv[8];  // the same, times 65535, rounded
};

enum { SPRITE_FRAME_CAPACITY = 4096 };

// Where the atlases come from: one texture and one layout per atlas, found by
// asset id. The bundle of load group 0 in the game; tests hand in their own.
class Sprite_Atlas_Source {
public:
    virtual ~Sprite_Atlas_Source() = default;
    virtual Resource_Handle Get_Texture_Data(int32_t asset_id) const = 0;
    virtual Resource_Handle Get_Sprite_Layout(int32_t asset_id) const = 0;
};

class Sprite_Database {
public:
    // Builds everything the catalogue names from the atlases; they must be loaded.
    Sprite_Database(const Sprite_Catalogue& catalogue, const Resource_Bundle& bundle);
    Sprite_Database(const Sprite_Catalogue& catalogue, const Sprite_Atlas_Source& source);

    // After the resource manager reloaded `asset_id`: when it is one of the
    // atlases' textures or layouts, everything is built again from the new data,
    // so no frame keeps a record or a size of the old. True when it rebuilt.
    // Runs where a reload runs: on the main thread while no simulation task
    // reads the database.
    bool On_Asset_Reloaded(const Resource_Bundle& bundle, int32_t asset_id);
    bool On_Asset_Reloaded(const Sprite_Atlas_Source& source, int32_t asset_id);

    // Frame k is sprite row k of the catalogue for k below its sprite count;
    // then the frames of each animation in animation row order.
    Fixed_Array<Sprite_Frame, SPRITE_FRAME_CAPACITY> frames;
    // The layout record of each frame (null for a placeholder); the layouts stay
    // loaded in their bundle, which owns these records. A reload of a layout
    // frees its records: the database is rebuilt then (On_Asset_Reloaded).
    Fixed_Array<const TexturePacker::Sprite_Frame*, SPRITE_FRAME_CAPACITY> frame_sources;
    Fixed_Array<Sprite_UV_Corners, SPRITE_FRAME_CAPACITY> uv_corners;
    Fixed_Array<Sprite_UV_Corners_Packed, SPRITE_FRAME_CAPACITY> uv_corners_packed;
    Fixed_Array<Sprite_Animation, SPRITE_ANIMATION_CAPACITY> animations;

    // Null for a negative id (the game's id_NONE) or one outside the table.
    const Sprite_Frame* Get_Frame(int32_t id) const;
    const Sprite_Animation* Get_Animation(int32_t id) const;

private:
    void Build(const Sprite_Atlas_Source& source);

    Sprite_Catalogue catalogue;  // the game's tables, which outlive the database
};
