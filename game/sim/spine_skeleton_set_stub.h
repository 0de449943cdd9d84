#pragma once
// Stand-in for the skeleton set until the skeleton glue exists: made over the
// main load group at the end of start-up and kept by the game's context. It
// reads no skeleton, so it makes no instance.
#include <cstdint>
#include <memory>

class Resource_Bundle;
class Spine_Skeleton_Instance;

class Spine_Skeleton_Set {
public:
    static std::unique_ptr<Spine_Skeleton_Set> Create(const Resource_Bundle& main_bundle);
    virtual ~Spine_Skeleton_Set() = default;
    // A new instance of the row's skeleton; empty when there is none.
    virtual std::shared_ptr<Spine_Skeleton_Instance> Create_Instance(int32_t row) const;
};
