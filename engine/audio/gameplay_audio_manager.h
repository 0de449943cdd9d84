#pragma once
// Keeps one endlessly looping sound instance per entity that the step's
// looping-sound list names: starts it when the entity enters the list, follows
// its volume and pan while it stays, stops it when the entity drops out.
// One per game instance; main thread, after each finished step.
#include <cstdint>
#include <memory>

class Audio_Assets;
class Audio_Manager;
class Music_Player;
struct Frame_Audio_Lists;
struct Looping_Sound_Request;

enum {
    LOOPING_SOUND_SLOT_COUNT = 8192,  // one per entity index
    ACTIVE_LOOPING_SOUND_CAPACITY = 64,
};

class Gameplay_Audio_Manager {
public:
    virtual ~Gameplay_Audio_Manager() = default;
    // `frame_time` is not used.
    virtual void Update(float frame_time, const Looping_Sound_Request* requests, int32_t count) = 0;
    virtual int32_t Active_Count() const = 0;
};

class Gameplay_Audio_Manager_Impl {
public:
    static std::unique_ptr<Gameplay_Audio_Manager> Create(const Audio_Assets& assets, Audio_Manager& audio);
};

// After a step of a playing game instance: the step's one-shot sounds louder
// than 0.01, then its music requests, then its looping sounds.
void Play_Frame_Output_Audio(float frame_time, Audio_Manager& audio, const Audio_Assets& assets, Music_Player& music,
                             Gameplay_Audio_Manager& loops, const Frame_Audio_Lists& lists);
