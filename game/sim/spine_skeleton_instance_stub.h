#pragma once
// Stand-in for the skeleton instance until the skeleton glue exists: the calls
// the entity factory makes on a new instance. The skeleton glue replaces this
// file with the whole instance; the names and arguments stay.
#include <cstdint>

class Spine_Skeleton_Instance {
public:
    virtual ~Spine_Skeleton_Instance() = default;
    // -1: no skin.
    virtual void Set_Skin(int32_t skin_id) = 0;
    virtual void Set_Animation(int32_t animation, bool loop) = 0;
    // Queued after the track's current animation.
    virtual void Add_Animation(int32_t animation, bool loop, int32_t track) = 0;
};
