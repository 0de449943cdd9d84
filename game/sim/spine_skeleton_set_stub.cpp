/*
 * Makes a set that reads nothing, so Create_Instance below returns empty for every row.
 */
#include "game/sim/spine_skeleton_set_stub.h"

std::unique_ptr<Spine_Skeleton_Set> Spine_Skeleton_Set::Create(const Resource_Bundle&) {
    return std::make_unique<Spine_Skeleton_Set>();
}

std::shared_ptr<Spine_Skeleton_Instance> Spine_Skeleton_Set::Create_Instance(int32_t) const { return nullptr; }
