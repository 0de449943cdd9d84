/*
 * Builds a runtime skeleton over shared setup data and keeps its pose. Bones and slots point back
 * at their setup records, slots resolve attachments through the active skin with the default skin
 * as fallback, and Update_World_Transform turns each bone's local pose into a world affine
 * transform. The constructor and Reset both restore the setup pose and then recompute world
 * transforms; after bone locals or flip_x change, Update_World_Transform must run again before
 * vertices are computed from the bones.
 */
#include "engine/skeletal/skeleton.h"

#include <cmath>

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

}  // namespace

void Bone::Set_To_Setup_Pose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scale_x = data->scale_x;
    scale_y = data->scale_y;
}

void Slot::Set_To_Setup_Pose() { color = data->color; }

Skeleton::Skeleton(const Skeleton_Data& data) : data(data) {
    bones.resize(data.bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data.bones[i];
        const int32_t parent = data.bones[i].parent;
        // A parent is linked only when its index is lower than the child's, so
        // Update_World_Transform, walking bones in order, finds every parent already transformed;
        // any other index leaves the bone a root.
        bones[i].parent = parent >= 0 && static_cast<size_t>(parent) < i ? &bones[parent] : nullptr;
    }
    slots.resize(data.slots.size());
    // Filled with pointers into slots by Set_Slots_To_Setup_Pose; resizing slots later would leave
    // these pointers dangling.
    draw_order.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].data = &data.slots[i];
        // The setup slot's bone index must lie within bones.
        slots[i].bone = &bones[data.slots[i].bone];
    }
    Set_To_Setup_Pose();
    Update_World_Transform();
}

Bone* Skeleton::Find_Bone(const char* name) {
    const Bone_Data* bone = data.Find_Bone(name);
    // Setup records carry their own index, which lines up with the bones vector built in the
    // constructor.
    return bone ? &bones[bone->index] : nullptr;
}

Slot* Skeleton::Find_Slot(const char* name) {
    const Slot_Data* slot = data.Find_Slot(name);
    return slot ? &slots[slot->index] : nullptr;
}

void Skeleton::Set_Skin(const Skin* new_skin) {
    skin = new_skin;
    if (!skin) return;
    for (Slot& slot : slots) {
        const std::string& name = slot.data->setup_attachment;
        // Slots without a setup attachment name, or whose name the new skin lacks, keep their
        // current attachment; a null skin changes no attachment.
        if (name.empty()) continue;
        if (const Attachment* attachment = skin->Get_Attachment(slot.data->index, name.c_str()))
            slot.attachment = attachment;
    }
}

const Attachment* Skeleton::Get_Attachment(int32_t slot_index, const char* name) const {
    if (skin)
        if (const Attachment* attachment = skin->Get_Attachment(slot_index, name)) return attachment;
    const Skin* default_skin = data.Default_Skin();
    return default_skin ? default_skin->Get_Attachment(slot_index, name) : nullptr;
}

void Skeleton::Reset() {
    color = Skeleton_Color();
    flip_x = false;
    skin = nullptr;
    Set_To_Setup_Pose();
    Update_World_Transform();
}

void Skeleton::Set_To_Setup_Pose() {
    Set_Bones_To_Setup_Pose();
    Set_Slots_To_Setup_Pose();
}

void Skeleton::Set_Bones_To_Setup_Pose() {
    for (Bone& bone : bones) bone.Set_To_Setup_Pose();
}

void Skeleton::Set_Slots_To_Setup_Pose() {
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        slot.Set_To_Setup_Pose();
        const std::string& name = slot.data->setup_attachment;
        // Going through Get_Attachment takes the setup attachment from the current skin when it
        // has that name, else from the default skin.
        slot.attachment = name.empty() ? nullptr : Get_Attachment(static_cast<int32_t>(i), name.c_str());
        // Draw order returns to slot index order.
        draw_order[i] = &slot;
    }
}

void Skeleton::Update_World_Transform() {
    for (Bone& bone : bones) {
        // The local matrix is rotation times scale. Example: rotation 90 with unit scale gives la
        // 0, lb -1, lc 1, ld 0, turning local (1, 0) into (0, 1).
        const float radians = bone.rotation * DEGREES_TO_RADIANS;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        const float la = cosine * bone.scale_x, lb = -sine * bone.scale_y;
        const float lc = sine * bone.scale_x, ld = cosine * bone.scale_y;
        if (const Bone* parent = bone.parent) {
            // The child's world matrix is the parent's times the local one, and its origin is its
            // local position put through the parent's transform.
            bone.a = parent->a * la + parent->b * lc;
            bone.b = parent->a * lb + parent->b * ld;
            bone.c = parent->c * la + parent->d * lc;
            bone.d = parent->c * lb + parent->d * ld;
            bone.world_x = parent->a * bone.x + parent->b * bone.y + parent->world_x;
            bone.world_y = parent->c * bone.x + parent->d * bone.y + parent->world_y;
        } else {
            // The flip mirrors x at the root; every child inherits it.
            const float flip = flip_x ? -1.0f : 1.0f;
            // Negating the top row mirrors x; the root's position is mirrored too, so a root at x
            // 10 lands at world x -10.
            bone.a = la * flip;
            bone.b = lb * flip;
            bone.c = lc;
            bone.d = ld;
            bone.world_x = bone.x * flip;
            bone.world_y = bone.y;
        }
    }
}
