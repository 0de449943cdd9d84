#pragma once
// The game's 32 skeletons: which file each is read from, which sprite atlas
// holds its pictures, and the animations the game plays on it. A skeleton's
// row is the skeleton index the animation state machines and the skeleton set
// use; an animation id of a skeleton unit is the index of a name in its row.
#include <cstdint>

enum {
    SPINE_SKELETON_COUNT = 32,
    SPINE_SKELETON_ANIMATION_CAPACITY = 24,
    SPINE_SKIN_COUNT = 37,
    SPINE_ATLAS_COUNT = 2,
};

struct Spine_Skeleton_Row {
    int32_t asset_id;  // Assets::Asset_Id of the .skel file
    int32_t atlas;     // 0: the main sprite atlas, 1: the uniques atlas
    const char* const* animations;
    int32_t animation_count;
};

extern const Spine_Skeleton_Row SPINE_SKELETON_TABLE[SPINE_SKELETON_COUNT];

// The image name prefix of each atlas: "images_main/" and "images_uniques/".
const char* Spine_Atlas_Prefix(int32_t atlas);
// Index of `name` in the row's animation list; -1 for an unknown name or row.
int32_t Find_Spine_Animation_Index(int32_t row, const char* name);
