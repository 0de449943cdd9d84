#pragma once
// A posed copy of one skeleton of the skeleton set, owned by one skeleton
// entity: its own animation tracks, skins, colour, flip and scale. The Spine
// animator sets its animations from the unit's state machine and advances it;
// gameplay calls it directly for weapon and shield skins, mixes, colour and
// scale (during the units task, before the animator runs).
//
// Animation indices are indices into the skeleton row's animation list
// (spine_skeleton_table.h); -1, or a name the skeleton's file lacks, empties
// the track. Skin ids are Spine_Assets::Skin_Id values, -1 for none.
#include <cstdint>
#include <memory>
#include <mutex>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct Random_Generator;
struct Spine_Skeleton_Record;
class Skeleton;

enum { SPINE_SKIN_SLOT_COUNT = 4, SPINE_COMPOSITE_SKIN_CAPACITY = 16 };

class Spine_Skeleton_Instance {
public:
    virtual ~Spine_Skeleton_Instance() = default;
    virtual void Set_Default_Mix(float seconds) = 0;
    virtual void Set_Mix(int32_t from_animation, int32_t to_animation, float seconds) = 0;
    virtual void Set_Flip_X(bool flip) = 0;
    virtual void Set_Scale(glm::vec2 scale) = 0;
    // The skeleton's own skin; -1: none, the slots return to their setup pose.
    virtual void Set_Skin(int32_t skin_id) = 0;
    // Slots 0 to 3 together dress the skeleton: their skins' attachments are
    // combined, in slot order, into one skin of at most 16 attachments.
    virtual void Set_Skin_Slot(int32_t slot, int32_t skin_id) = 0;
    virtual void Set_Color(glm::vec4 color) = 0;
    // With a generator the animation starts at a random time within it.
    virtual void Set_Animation_On_Track(int32_t animation, bool loop, int32_t track, Random_Generator* generator) = 0;
    virtual void Set_Animation(int32_t animation, bool loop) = 0;
    // Queued after the track's current animation.
    virtual void Add_Animation(int32_t animation, bool loop, int32_t track) = 0;
    // Advances the tracks and poses the skeleton. `completed` (may be null) is
    // set when the animation on track 0 completed during this update: a loop
    // came round or a one-shot reached its end.
    virtual void Update(float dt, bool* completed) = 0;

    // What the Spine output draws.
    virtual const Skeleton& Get_Skeleton() const = 0;
    virtual int32_t Get_Row() const = 0;
    // Seconds the animation on `track` has played; -1 when the track plays nothing.
    virtual float Get_Track_Time(int32_t track) const = 0;
    // True when the track plays nothing or its one-shot has reached its end; a
    // loop never ends.
    virtual bool Track_Finished(int32_t track) const = 0;
};

// A new instance of a loaded skeleton record: setup pose, no animation, no
// skins, no mixes. Null when the record has no skeleton data.
std::shared_ptr<Spine_Skeleton_Instance> Create_Spine_Skeleton_Instance(const Spine_Skeleton_Record& record);

// Skeleton entities come and go during play (a bought gun shows itself for a
// moment), and a simulation step takes nothing from the heap: the skeleton set
// keeps every instance it hands out and hands it out again, reset to how a new
// one starts, once its entity has let go of it. Safe to call from any thread.
class Spine_Instance_Pool {
public:
    // Two simulations' worth of skeleton entities.
    enum { CAPACITY = 128 };

    Spine_Instance_Pool() = default;
    Spine_Instance_Pool(const Spine_Instance_Pool&) = delete;
    Spine_Instance_Pool& operator=(const Spine_Instance_Pool&) = delete;

    // A kept instance of the record that nobody else holds, reset; else a new
    // one, kept while there is room (a free instance of another record gives
    // up its place when there is none). Null when the record has no skeleton data.
    std::shared_ptr<Spine_Skeleton_Instance> Take(const Spine_Skeleton_Record& record);
    // Lets go of every kept instance: before the records they were made from go.
    void Clear();
    int32_t Kept_Count() const;

private:
    mutable std::mutex mutex;
    std::shared_ptr<Spine_Skeleton_Instance> kept[CAPACITY];
    int32_t kept_count = 0;
};
