#pragma once
// A posed copy of one Skeleton_Data: what the game's skeleton instances own.
// It serves their skin, colour, flip and scale calls and the vertex output
// (bones' world transforms, slots' colours and current attachments in draw order).
#include <cstdint>
#include <vector>

#include "engine/skeletal/skeleton_data.h"

class Bone {
public:
    const Bone_Data* data = nullptr;
    Bone* parent = nullptr;
    // Local pose, relative to the parent.
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scale_x = 1.0f, scale_y = 1.0f;
    // World transform: a point (px, py) of the bone lies at
    // (a * px + b * py + world_x, c * px + d * py + world_y) in skeleton space.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, world_x = 0.0f, world_y = 0.0f;

    void Set_To_Setup_Pose();
};

class Slot {
public:
    const Slot_Data* data = nullptr;
    Bone* bone = nullptr;
    Skeleton_Color color;
    const Attachment* attachment = nullptr;  // null: nothing drawn

    void Set_To_Setup_Pose();  // colour only; the skeleton sets the attachment
};

class Skeleton {
public:
    explicit Skeleton(const Skeleton_Data& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const Skeleton_Data& data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Slot*> draw_order;  // drawn first to last
    Skeleton_Color color;
    bool flip_x = false;            // mirrors the whole skeleton at the root
    const Skin* skin = nullptr;     // null: the default skin alone

    int32_t Slot_Count() const { return static_cast<int32_t>(slots.size()); }
    Bone* Find_Bone(const char* name);
    Slot* Find_Slot(const char* name);

    // Null allowed. A skin attaches, for every slot with a setup attachment
    // name, its attachment of that name when it has one; other slots keep what
    // they show.
    void Set_Skin(const Skin* new_skin);
    // The skin's attachment, else the default skin's; null when neither has it.
    const Attachment* Get_Attachment(int32_t slot_index, const char* name) const;

    // Back to how it was made: no skin, white, unflipped, in the setup pose
    // with its world transforms. Keeps its storage, so it allocates nothing.
    void Reset();
    void Set_To_Setup_Pose();
    void Set_Bones_To_Setup_Pose();
    void Set_Slots_To_Setup_Pose();  // colours, setup attachments, draw order
    void Update_World_Transform();
};
