#pragma once
// Turns the sound requests of one simulation step into what the main thread
// plays: rations repeats of a sound, picks random variants, draws volume and
// pitch spreads, attenuates and pans positional sounds by their place relative
// to the listener, and lists the audible looping sounds. Never touches the
// Audio_Manager. One per game simulation; its step runs on a worker. Tasks
// running side by side may queue at the same moment: each queue append and the
// step's taking of the queues happen under a spin lock, and a request queued
// while the step runs is played in the next step.
#include "engine/core/random.h"
#include "engine/core/spin_lock.h"
#include "engine/resources/asset_catalogue.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class Audio_Assets;
struct Frame_Audio_Lists;

enum {
    SOUND_REQUEST_QUEUE_CAPACITY = 32,
    SOUND_GROUP_CAPACITY = 16,
};

struct Positional_Sound_Request {
    int32_t asset_id;
    glm::vec3 position;
    float volume;
};

struct Sound_Request {
    int32_t asset_id;
    float volume;
};

// A sound and the assets that may play in its place.
struct Sound_Group {
    int32_t members[SOUND_GROUP_CAPACITY];
    int32_t member_count = 0;
    int32_t last = -1;
    float time = 99999.0f;  // seconds since the group last played
};

// An entity's looping sound as its component holds it, with its position.
struct Looping_Sound_Source {
    uint32_t entity;
    int32_t asset_id;
    float volume;  // 0: silent
    float pitch_ratio;
    glm::vec3 position;
};

// Distance attenuation and pan of a sound at (dx, dy) from the listener.
struct Positional_Mix {
    float factor;
    float pan;
};
Positional_Mix Positional_Sound_Mix(float dx, float dy);

class Audio_Processor {
public:
    // Seeded with one step of the simulation's generator. The groups follow the
    // configuration of that moment.
    static std::shared_ptr<Audio_Processor> Create(const Audio_Assets& assets, Random_Generator& simulation_random);

    // Ignored for asset -1 (or any id outside the manifest), a volume below 0.01
    // or a full queue.
    void Queue_Positional_Sound(int32_t asset_id, const glm::vec3& position, float volume);
    void Queue_Sound(int32_t asset_id, float volume);

    // Where sounds are heard from until a listener is given (the level's centre).
    void Set_Listener_Position(const glm::vec3& position) { listener_position = position; }

    // One step: `dt` is the scaled step time; `listener` the audio listener's
    // position, null when there is none (the last known one is kept).
    // Writes the one-shot and looping lists of `output`.
    void Execute(float dt, const glm::vec3* listener, const Looping_Sound_Source* loops, int32_t loop_count,
                 Frame_Audio_Lists& output);

    const Sound_Group& Group(int32_t asset_id) const { return groups[asset_id]; }
    int32_t Positional_Queue_Count() const { return positional_count; }
    // A request still waiting for the step; i below Positional_Queue_Count().
    const Positional_Sound_Request& Positional_Request(int32_t i) const { return positional[i]; }
    int32_t Plain_Queue_Count() const { return plain_count; }

    explicit Audio_Processor(const Audio_Assets& assets, uint32_t seed);

private:
    void Play_One_Shot(int32_t asset_id, float volume, float pan, Frame_Audio_Lists& output);
    void Emit_Looping_Sounds(const Looping_Sound_Source* loops, int32_t loop_count, Frame_Audio_Lists& output);

    const Audio_Assets* assets;
    Random_Generator random;
    Spin_Lock queue_lock;
    Positional_Sound_Request positional[SOUND_REQUEST_QUEUE_CAPACITY];
    int32_t positional_count = 0;
    Sound_Request plain[SOUND_REQUEST_QUEUE_CAPACITY];
    int32_t plain_count = 0;
    Sound_Group groups[ASSET_CAPACITY];
    glm::vec3 listener_position{0.0f, 0.0f, 0.0f};
};
