#pragma once
// The sound lists a simulation step leaves in its frame output for the main
// thread: one-shot sounds to play once, the looping sounds that should be
// audible now, and music requests. Cleared at the start of each step.
#include "engine/core/fixed_array.h"

#include <cstdint>

enum {
    ONE_SHOT_SOUND_CAPACITY = 8,
    LOOPING_SOUND_REQUEST_CAPACITY = 64,
    MUSIC_REQUEST_CAPACITY = 1,
};

struct One_Shot_Sound {
    int32_t asset_id;
    float volume;
    float pan;
    float pitch_ratio;
};

struct Looping_Sound_Request {
    uint32_t entity;  // Entity_Handle: index in the low 16 bits, generation in the high 16
    int32_t asset_id;
    float volume;
    float pan;
    float pitch_ratio;
};

struct Frame_Audio_Lists {
    Fixed_Array<One_Shot_Sound, ONE_SHOT_SOUND_CAPACITY> one_shot_sounds;
    Fixed_Array<Looping_Sound_Request, LOOPING_SOUND_REQUEST_CAPACITY> looping_sounds;
    Fixed_Array<int32_t, MUSIC_REQUEST_CAPACITY> music_requests;  // Music_Track values, -1 fades out

    // One track per step: a later request of the same step replaces the earlier
    // one, since the music can only head for one track.
    void Request_Music(int32_t track) {
        if (!music_requests.Push(track)) music_requests[0] = track;
    }

    void Clear() {
        one_shot_sounds.Clear();
        looping_sounds.Clear();
        music_requests.Clear();
    }
};
