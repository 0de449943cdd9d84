#pragma once
// The game's sound device: sound effects loaded from WAV bytes and played as
// instances in 128 slots, and one streamed MP3 music track. Main thread only.
//
// Voice graph: source voices of the instances send to the effects submix, the
// music voice to the music submix; both submixes (stereo, 44100 Hz) send to the
// mastering voice.
#include <cstdint>
#include <memory>

class Audio_Engine;

enum {
    SOUND_INSTANCE_SLOT_COUNT = 128,
    LOADED_SOUND_CAPACITY = 1024,
};

// Mix indices of Set_Mix_Volume.
enum {
    AUDIO_MIX_MASTER = 0,
    AUDIO_MIX_MUSIC = 1,
    AUDIO_MIX_EFFECTS = 2,
};

// Valid while its slot is in use and the slot's serial still equals `serial`;
// every operation ignores a handle that is not valid.
struct Sound_Instance_Handle {
    int32_t slot = -1;
    int32_t serial = -1;
};

// Gains of a pan from -1 (left only) through 0 (both full) to +1 (right only).
struct Pan_Gains {
    float left;
    float right;
};
Pan_Gains Pan_Output_Matrix(float pan);

class Audio_Manager {
public:
    // Plays through the sound device; without one the mix runs on its own clock.
    static std::unique_ptr<Audio_Manager> Create();
    // Mixed only when the caller renders through Get_Engine (tests, benchmarks).
    static std::unique_ptr<Audio_Manager> Create_Manual(int32_t sample_rate = 44100);

    virtual ~Audio_Manager() = default;
    // Samples play in place from `bytes`. `owner` shares their ownership: the
    // manager keeps it while the sound is loaded and while any instance still
    // plays these bytes. Without an owner the bytes must stay valid for the
    // manager's life. Returns the sound index, or -1 (logged) for a file that is
    // not a usable WAV.
    virtual int32_t Load_Sound(const uint8_t* bytes, int32_t size, std::shared_ptr<const void> owner = nullptr) = 0;
    // Puts a new WAV file behind a loaded sound (a hot reload): later plays use it,
    // instances already playing finish on the old bytes, kept until then. False
    // (logged, nothing changed) for an unknown index or a file that is not usable.
    virtual bool Replace_Sound(int32_t sound_index, const uint8_t* bytes, int32_t size,
                               std::shared_ptr<const void> owner = nullptr) = 0;
    // Loop count 0 plays once, n plays n + 1 times (at most 255), negative until
    // stopped. {-1, -1} when no slot is free or the sound cannot play.
    virtual Sound_Instance_Handle Play_Sound_Instance(int32_t sound_index, float volume, float pan,
                                                      float frequency_ratio, int32_t loop_count) = 0;
    // Silences the instance; its slot is reclaimed by the next Update.
    virtual void Stop_Sound_Instance(const Sound_Instance_Handle& handle) = 0;
    virtual void Set_Sound_Instance_Paused(const Sound_Instance_Handle& handle, bool paused) = 0;
    virtual float Get_Sound_Instance_Volume(const Sound_Instance_Handle& handle) const = 0;
    virtual void Set_Sound_Instance_Volume(const Sound_Instance_Handle& handle, float volume) = 0;
    virtual void Set_Sound_Instance_Pan(const Sound_Instance_Handle& handle, float pan) = 0;
    virtual void Set_Sound_Instance_Pitch(const Sound_Instance_Handle& handle, float frequency_ratio) = 0;
    // Drops the current music, then reads the file (relative to the working
    // folder) when a path is given. Call before Start_Music.
    virtual void Set_Music_File(const char* path) = 0;
    virtual void Start_Music(float volume) = 0;
    virtual void Stop_Music() = 0;
    virtual void Set_Music_Volume(float volume) = 0;
    virtual void Set_Mix_Volume(int32_t mix_index, float volume) = 0;
    // Once per frame: frees the slots of instances that have played out.
    virtual void Update(float unused) = 0;

    // The voice layer underneath, for rendering a manual manager.
    virtual Audio_Engine& Get_Engine() = 0;
    // Buffers queued on the music voice (0 without music); a starved stream shows here.
    virtual int32_t Get_Music_Buffers_Queued() const = 0;
    virtual float Get_Music_Volume() const = 0;
    virtual int32_t Get_Used_Slot_Count() const = 0;
};
