#pragma once
// Animation playback for the game's skeleton instances: tracks that play one
// animation each, crossfades between animations over mix times, queued
// animations, and the complete event the game's state machines wait for.
//
// A track plays its current entry. Setting an animation replaces the current
// entry at once and fades from the old one over the mix time of the pair;
// adding queues an entry that starts after the one before it (delay > 0: that
// many seconds into it; delay <= 0: when it ends, or at the end of the loop in
// progress for a looping one). The empty animation drives nothing: while it
// fades in, what the previous animation drove returns to the setup pose, and
// once the fade is over the track is cleared.
//
// Entries come from a fixed pool: nothing is allocated after construction.
#include <cstdint>

struct Animation;
struct Skeleton_Data;
class Skeleton;

class Animation_State_Data {
public:
    explicit Animation_State_Data(const Skeleton_Data& data) : data(data) {}

    const Skeleton_Data& data;
    float default_mix = 0.0f;

    // Crossfade time from one animation to another; replaces an earlier one of
    // the same pair. False (nothing kept) for a null animation or a full table.
    bool Set_Mix(const Animation* from, const Animation* to, float duration);
    // The pair's time, else default_mix.
    float Get_Mix(const Animation* from, const Animation* to) const;
    // No mixes, default mix 0: as it was made.
    void Reset();

private:
    struct Mix_Pair {
        const Animation* from;
        const Animation* to;
        float duration;
    };
    enum : int32_t { PAIR_CAPACITY = 128 };
    Mix_Pair pairs[PAIR_CAPACITY] = {};
    int32_t pair_count = 0;
};

struct Track_Entry {
    const Animation* animation = nullptr;  // null: the empty animation
    int32_t track_index = 0;
    bool loop = false;
    float track_time = 0.0f;    // seconds since it started (may be set after creation)
    float delay = 0.0f;         // as given to Add_Animation
    float mix_time = 0.0f;      // seconds of the fade from `mixing_from`
    float mix_duration = 0.0f;
    Track_Entry* mixing_from = nullptr;
    Track_Entry* next = nullptr;  // queued after this one

    // Runtime bookkeeping.
    float start_time = 0.0f;      // track time of the previous entry at which this one starts
    bool start_resolved = false;
    bool completed = false;       // a one-shot has reported its end
    bool in_use = false;
};

class Animation_State;
// Called when a track entry completes: at the end of each loop of a looping
// entry, once at the end of a one-shot.
using Animation_Complete_Listener = void (*)(Animation_State& state, const Track_Entry& entry,
                                             void* user_data);

class Animation_State {
public:
    enum : int32_t { TRACK_COUNT = 8, ENTRY_CAPACITY = 48 };

    explicit Animation_State(const Animation_State_Data& data);
    Animation_State(const Animation_State&) = delete;
    Animation_State& operator=(const Animation_State&) = delete;

    const Animation_State_Data& data;
    Animation_Complete_Listener listener = nullptr;
    void* user_data = nullptr;

    // Each returns the new entry, or null when the track index is outside
    // 0 .. TRACK_COUNT - 1 or the entry pool is used up. A null animation is
    // the empty animation with mix 0.
    Track_Entry* Set_Animation(int32_t track, const Animation* animation, bool loop);
    Track_Entry* Set_Empty_Animation(int32_t track, float mix_duration);
    Track_Entry* Add_Animation(int32_t track, const Animation* animation, bool loop, float delay);
    Track_Entry* Add_Empty_Animation(int32_t track, float mix_duration, float delay);

    // Null when the track plays nothing.
    const Track_Entry* Get_Current(int32_t track) const;
    // Every track empty, no queued entries, no listener: as it was made.
    void Reset();

    // Advances every track by dt seconds, starts queued entries and reports
    // completions to the listener.
    void Update(float dt);
    // Poses the skeleton's bones and slots, track 0 first.
    void Apply(Skeleton& skeleton);

private:
    Track_Entry* New_Entry(int32_t track, const Animation* animation, bool loop);
    void Clear_Queue(int32_t track);
    void Free_Chain(Track_Entry* entry);  // the entry and everything queued after it
    void Free_Entry(Track_Entry* entry);
    Track_Entry* Set_Entry(int32_t track, Track_Entry* entry, float mix_duration);
    Track_Entry* Queue_Entry(int32_t track, Track_Entry* entry, float delay);
    void Resolve_Start(const Track_Entry& previous, Track_Entry& entry) const;
    void Update_Track(int32_t track, float dt);

    Track_Entry entries[ENTRY_CAPACITY];
    Track_Entry* tracks[TRACK_COUNT] = {};
};

// Poses the skeleton with an animation of its own data at `time` (wrapped when looping).
// alpha 1 sets the animated values; less blends from the current pose.
void Apply_Animation(const Animation& animation, Skeleton& skeleton, float time, bool loop,
                     float alpha);
