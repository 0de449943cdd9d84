/*
 * Supplies lookups and geometry for the shared setup data of skeletons: bones, slots, animations
 * and skins by name, atlas regions by name, and world vertices of region and mesh attachments put
 * through a bone's transform. Region attachments precompute their four local corners and texture
 * coordinates in Update_Offsets_And_Uvs, which must run after their size, scale, rotation,
 * position or region change and before Compute_World_Vertices. Skins keep their entries in a
 * vector linked as a list and relinked on each addition.
 */
#include "engine/skeletal/skeleton_data.h"

#include <cmath>
#include <cstring>

#include "engine/skeletal/skeleton.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

template <typename T>
const T* Find_By_Name(const std::vector<T>& items, const char* name) {
    // A null name finds nothing; otherwise the first item with a matching name wins, so duplicates
    // resolve to the earliest.
    if (!name) return nullptr;
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const Atlas_Region* Atlas_Attachment_Loader::Find_Region(const char* name) const {
    if (!atlas || !name) return nullptr;
    // The first region in the atlas list with an equal name wins.
    for (const Atlas_Region* region = atlas->regions; region; region = region->next)
        if (region->name && std::strcmp(region->name, name) == 0) return region;
    return nullptr;
}

void Region_Attachment::Update_Offsets_And_Uvs() {
    // The box is centred on the attachment's origin, scaled, turned by rotation in degrees, then
    // moved by x and y. Example: width 10, scale 1, rotation 0, x 5 gives corners at x 0 and 10.
    const float half_w = width * scale_x * 0.5f;
    const float half_h = height * scale_y * 0.5f;
    const float cosine = std::cos(rotation * DEGREES_TO_RADIANS);
    const float sine = std::sin(rotation * DEGREES_TO_RADIANS);
    const float corners[8] = {-half_w, -half_h, -half_w, half_h, half_w, half_h, half_w, -half_h};
    for (int i = 0; i < 4; ++i) {
        const float cx = corners[i * 2], cy = corners[i * 2 + 1];
        offsets[i * 2] = cx * cosine - cy * sine + x;
        offsets[i * 2 + 1] = cx * sine + cy * cosine + y;
    }
    if (!region) return;
    // Texture v grows downwards, skeleton y upwards.
    const float u = region->u, v = region->v, u2 = region->u2, v2 = region->v2;
    // Corners with low y take v2 and corners with high y take v, matching the corner order above.
    const float texture[8] = {u, v2, u, v, u2, v, u2, v2};
    std::memcpy(uvs, texture, sizeof(uvs));
}

void Region_Attachment::Compute_World_Vertices(const Bone& bone, float* out, int32_t offset,
                                               int32_t stride) const {
    // offset and stride count floats, so x, y pairs can be written into an interleaved vertex
    // buffer.
    for (int i = 0; i < 4; ++i) {
        const float px = offsets[i * 2], py = offsets[i * 2 + 1];
        out[offset] = bone.a * px + bone.b * py + bone.world_x;
        out[offset + 1] = bone.c * px + bone.d * py + bone.world_y;
        offset += stride;
    }
}

void Mesh_Attachment::Update_Uvs() {
    // Each uv pair is a fraction of the region. Example: u 0.5, u2 0.75 and fraction 0.5 give
    // 0.625. Without a region the fractions are copied as they are.
    uvs.resize(region_uvs.size());
    if (!region) {
        uvs = region_uvs;
        return;
    }
    const float width = region->u2 - region->u, height = region->v2 - region->v;
    for (size_t i = 0; i + 1 < region_uvs.size(); i += 2) {
        uvs[i] = region->u + region_uvs[i] * width;
        uvs[i + 1] = region->v + region_uvs[i + 1] * height;
    }
}

void Mesh_Attachment::Compute_World_Vertices(const Slot& slot, int32_t start, int32_t count, float* out,
                                             int32_t offset, int32_t stride) const {
    const Bone& bone = *slot.bone;
    const int32_t end = start + count;
    // start and count index floats, not vertices; reading stops at World_Vertices_Length, so a
    // range past the end writes fewer points.
    for (int32_t i = start; i + 1 < end && i + 1 < World_Vertices_Length(); i += 2) {
        const float px = vertices[i], py = vertices[i + 1];
        out[offset] = bone.a * px + bone.b * py + bone.world_x;
        out[offset + 1] = bone.c * px + bone.d * py + bone.world_y;
        offset += stride;
    }
}

const Attachment* Skin::Get_Attachment(int32_t slot_index, const char* name) const {
    if (!name) return nullptr;
    // The first entry matching both slot index and name wins.
    for (const Skin_Entry* entry = entries; entry; entry = entry->next)
        if (entry->slot_index == slot_index && entry->name && std::strcmp(entry->name, name) == 0)
            return entry->attachment;
    return nullptr;
}

void Skin::Add_Entry(int32_t slot_index, const Attachment* attachment) {
    Skin_Entry entry;
    entry.slot_index = slot_index;
    entry.attachment = attachment;
    entry_storage.push_back(entry);
    // The storage may have moved: link it again.
    for (size_t i = 0; i < entry_storage.size(); ++i) {
        // Each name points into its attachment's own string, so the attachment must outlive the
        // skin.
        entry_storage[i].name = entry_storage[i].attachment->name.c_str();
        entry_storage[i].next = i + 1 < entry_storage.size() ? &entry_storage[i + 1] : nullptr;
    }
    entries = &entry_storage[0];
}

int32_t Timeline_Value_Count(Timeline_Kind kind) {
    switch (kind) {
        case Timeline_Kind::rotate: return 1;
        case Timeline_Kind::translate: return 2;
        case Timeline_Kind::scale: return 2;
        case Timeline_Kind::attachment: return 0;
        // Attachment keys carry names, not floats.
        case Timeline_Kind::color: return 4;
    }
    return 0;
}

bool Animation::Drives(Timeline_Kind kind, int32_t target) const {
    // Apply uses this to tell which of an outgoing animation's timelines the incoming one also
    // drives.
    for (const Timeline& timeline : timelines)
        if (timeline.kind == kind && timeline.target == target) return true;
    return false;
}

const Bone_Data* Skeleton_Data::Find_Bone(const char* name) const { return Find_By_Name(bones, name); }
const Slot_Data* Skeleton_Data::Find_Slot(const char* name) const { return Find_By_Name(slots, name); }
const Animation* Skeleton_Data::Find_Animation(const char* name) const { return Find_By_Name(animations, name); }

const Skin* Skeleton_Data::Find_Skin(const char* name) const {
    if (!name) return nullptr;
    for (const std::unique_ptr<Skin>& skin : skins)
        if (skin->name == name) return skin.get();
    return nullptr;
}
