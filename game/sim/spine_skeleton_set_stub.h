#pragma once
// Stand-in for the skeleton set until the skeleton glue exists: made over the
// main load group at the end of start-up and kept by the game's context.
#include <memory>

class Resource_Bundle;

class Spine_Skeleton_Set {
public:
    static std::unique_ptr<Spine_Skeleton_Set> Create(const Resource_Bundle& main_bundle);
    virtual ~Spine_Skeleton_Set() = default;
};
