#pragma once
// Our small skeletal animation runtime: the shared, read-only part. Posed
// skeletons are in skeleton.h, playback in skeleton_animation.h, the file
// format in skeleton_format.h, reading and writing in skeleton_reader.h and
// skeleton_writer.h.
//
// The game calls it from two places:
// - the skeleton set: fills Atlas, Atlas_Page and Atlas_Region from the
//   sprite atlases, reads each skeleton with Skeleton_Reader, and looks up
//   animations and skins with Skeleton_Data::Find_Animation / Find_Skin;
// - each skeleton instance: Skeleton (Find_Bone "root", Set_Skin,
//   Set_Slots_To_Setup_Pose, Update_World_Transform, color, flip_x, draw
//   order, the root's scale), Animation_State_Data (default_mix, Set_Mix),
//   Animation_State (Set_Animation, Set_Empty_Animation, Add_Animation,
//   Add_Empty_Animation, Update, Apply, listener and user_data, the entry's
//   track_time), the Skin entry list for its composite skin, and for drawing
//   Slot colours and attachments, Region_Attachment / Mesh_Attachment world
//   vertices, uvs and triangles, and region->page->renderer_object (the texture).
//
// Only what the game uses exists: bones with rotation, translation and scale;
// slots with a colour, a setup attachment and additive blending; region and
// unweighted mesh attachments; skins; rotate, translate, scale, attachment and
// colour timelines.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Atlas;

// One texture page of an atlas. The caller fills it; the runtime only reads it.
struct Atlas_Page {
    Atlas* atlas = nullptr;
    const char* name = nullptr;       // not owned
    void* renderer_object = nullptr;  // the caller's texture
    int32_t width = 0;
    int32_t height = 0;
    Atlas_Page* next = nullptr;
};

// One named picture on a page; texture coordinates run from (u, v) at the top
// left to (u2, v2) at the bottom right.
struct Atlas_Region {
    const char* name = nullptr;  // full name; not owned, must outlive the atlas
    int32_t x = 0, y = 0, width = 0, height = 0;
    float u = 0.0f, v = 0.0f, u2 = 0.0f, v2 = 0.0f;
    int32_t offset_x = 0, offset_y = 0;
    int32_t original_width = 0, original_height = 0;
    int32_t index = -1;
    Atlas_Page* page = nullptr;
    Atlas_Region* next = nullptr;
};

// Pages and regions as linked lists of records the caller owns.
struct Atlas {
    Atlas_Page* pages = nullptr;
    Atlas_Region* regions = nullptr;
    void* renderer_object = nullptr;
};

// Finds the region an attachment's image names, comparing full names.
class Atlas_Attachment_Loader {
public:
    explicit Atlas_Attachment_Loader(const Atlas* atlas) : atlas(atlas) {}
    // Null when the atlas has no region of that name.
    const Atlas_Region* Find_Region(const char* name) const;
    bool Has_Atlas() const { return atlas != nullptr; }

private:
    const Atlas* atlas;
};

struct Skeleton_Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

enum class Attachment_Kind : uint8_t { region = 0, mesh = 1 };

class Bone;
class Slot;

struct Attachment {
    virtual ~Attachment() = default;
    Attachment_Kind kind = Attachment_Kind::region;
    std::string name;
    std::string path;  // the image: the atlas region's full name
    // The atlas region (renderer object of the attachment); null in data
    // built for writing only.
    const Atlas_Region* region = nullptr;
};

struct Region_Attachment : Attachment {
    Region_Attachment() { kind = Attachment_Kind::region; }
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scale_x = 1.0f, scale_y = 1.0f;
    float width = 0.0f, height = 0.0f;
    // Corners in bone space, bottom left, top left, top right, bottom right
    // (x, y pairs), and their texture coordinates in the same order.
    float offsets[8] = {};
    float uvs[8] = {};

    // Fills offsets from the placement and uvs from the region (when set).
    void Update_Offsets_And_Uvs();
    // Writes the 4 corners in skeleton space: out[offset], out[offset + 1],
    // then `stride` floats further for the next corner.
    void Compute_World_Vertices(const Bone& bone, float* out, int32_t offset, int32_t stride) const;
};

// A mesh bound to its slot's bone alone (no weights).
struct Mesh_Attachment : Attachment {
    Mesh_Attachment() { kind = Attachment_Kind::mesh; }
    std::vector<float> vertices;    // x, y per vertex in bone space
    std::vector<float> region_uvs;  // u, v per vertex, 0 to 1 within the image
    std::vector<float> uvs;         // the same on the atlas page
    std::vector<uint16_t> triangles;

    int32_t World_Vertices_Length() const { return static_cast<int32_t>(vertices.size()); }
    int32_t Triangle_Count() const { return static_cast<int32_t>(triangles.size() / 3); }
    // Fills uvs from region_uvs and the region (when set).
    void Update_Uvs();
    // Writes `count` floats (count / 2 vertices) starting at float `start` of
    // the vertex list, transformed by the slot's bone, stride as for regions.
    void Compute_World_Vertices(const Slot& slot, int32_t start, int32_t count, float* out,
                                int32_t offset, int32_t stride) const;
};

// One attachment of a skin, kept as a linked list so that a caller can build
// a skin of its own from entries of others.
struct Skin_Entry {
    int32_t slot_index = 0;
    const char* name = nullptr;  // the attachment's name in the skin
    const Attachment* attachment = nullptr;
    Skin_Entry* next = nullptr;
};

struct Skin {
    Skin() = default;
    Skin(const Skin&) = delete;  // the entries point into the storage
    Skin& operator=(const Skin&) = delete;

    std::string name;
    Skin_Entry* entries = nullptr;

    // Null when the skin has no attachment of that name for the slot.
    const Attachment* Get_Attachment(int32_t slot_index, const char* name) const;
    // Appends an entry to `entry_storage` (owned here) and relinks the list.
    void Add_Entry(int32_t slot_index, const Attachment* attachment);

    std::vector<Skin_Entry> entry_storage;
};

struct Bone_Data {
    std::string name;
    int32_t index = 0;
    int32_t parent = -1;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scale_x = 1.0f, scale_y = 1.0f;
};

enum class Slot_Blend : uint8_t { normal = 0, additive = 1 };

struct Slot_Data {
    std::string name;
    int32_t index = 0;
    int32_t bone = 0;
    Skeleton_Color color;
    Slot_Blend blend = Slot_Blend::normal;
    std::string setup_attachment;  // empty: none
};

enum class Timeline_Kind : uint8_t { rotate = 0, translate = 1, scale = 2, attachment = 3, color = 4 };

// Floats per key of each kind (attachment keys keep names instead).
int32_t Timeline_Value_Count(Timeline_Kind kind);

struct Timeline {
    Timeline_Kind kind = Timeline_Kind::rotate;
    int32_t target = 0;  // bone, or slot for attachment and colour
    std::vector<float> times;
    std::vector<float> values;        // Timeline_Value_Count floats per key
    std::vector<std::string> names;   // attachment keys
};

struct Animation {
    std::string name;
    float duration = 0.0f;
    std::vector<Timeline> timelines;

    // True when a timeline of this kind drives that bone or slot.
    bool Drives(Timeline_Kind kind, int32_t target) const;
};

struct Skeleton_Data {
    std::vector<Bone_Data> bones;
    std::vector<Slot_Data> slots;
    std::vector<std::unique_ptr<Skin>> skins;  // skin 0 is the default skin
    std::vector<Animation> animations;
    std::vector<std::unique_ptr<Attachment>> attachments;  // owned by the skins' entries

    const Skin* Default_Skin() const { return skins.empty() ? nullptr : skins[0].get(); }
    // Each null when there is none of that name.
    const Bone_Data* Find_Bone(const char* name) const;
    const Slot_Data* Find_Slot(const char* name) const;
    const Skin* Find_Skin(const char* name) const;
    const Animation* Find_Animation(const char* name) const;
};
