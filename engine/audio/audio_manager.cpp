/*
 * Implements Audio_Manager over the platform audio voices: loaded WAV sounds, a fixed pool of
 * sound-instance slots and one streamed music voice. Load_Sound parses a WAV into a shared
 * Loaded_Sound record appended to `sounds`. Play_Sound_Instance takes a slot from a linked free
 * list, creates a source voice feeding the effects submix, submits the whole sample block as one
 * buffer and returns a {slot, serial} handle. Every handle operation goes through Find, which
 * accepts a handle only while its slot is in use and its serial matches. Update returns slots
 * whose voices have drained to the free list.
 */
#include "engine/audio/audio_manager.h"

#include "engine/audio/music_stream.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/platform/audio_voice.h"

#include <cstring>

// Panning only attenuates the far side. Pan -0.5 gives left 1.0 and right 0.5; pan 0.25 gives left
// 0.75 and right 1.0; pan 0 leaves both at 1.0.
Pan_Gains Pan_Output_Matrix(float pan) {
    if (pan <= 0.0f) return {1.0f, 1.0f + pan};
    return {1.0f - pan, 1.0f};
}

namespace {

struct Loaded_Sound {
    const uint8_t* samples = nullptr;
    uint32_t sample_bytes = 0;
    Audio_Wave_Format format;
    std::shared_ptr<const void> owner;  // keeps the samples alive; null when the caller does
};

struct Sound_Instance_Slot {
    Audio_Source_Voice* voice = nullptr;
    // The index of the next free slot; -1 ends the list.
    int32_t next_free = -1;  // while free
    // Copied from serial_counter at play time. A handle is valid only while it matches, so a
    // reused slot rejects handles from earlier plays.
    int32_t serial = 0;
    bool paused = false;
    // Channel counts cached at play time so that later pan changes can rebuild the output matrix.
    int32_t destination_channels = 0;
    int32_t source_channels = 0;
    // Held while the voice may read it, so a replaced sound outlives its last play.
    std::shared_ptr<const Loaded_Sound> sound;
};

// The music voice: the stream, its buffer block and the data it plays.
struct Music_Voice {
    Audio_Source_Voice* voice = nullptr;
    int32_t serial = 0;
    bool paused = false;
    int32_t destination_channels = 0;
    int32_t source_channels = 0;
    std::unique_ptr<Music_Stream> stream;
    std::unique_ptr<uint8_t[]> buffers;

    // Members are otherwise destroyed in reverse declaration order, which would free buffers
    // before stream.
    ~Music_Voice() {
        stream.reset();  // the stream ends before its buffers go
        buffers.reset();
    }
};

// Builds the output matrix laid out destination-major, with source_channels entries per
// destination. A mono source gets one gain per side. For wider sources, entry 1 * source_channels
// + 1 routes source channel 1 to destination channel 1.
void Apply_Pan(Audio_Source_Voice* voice, int32_t source_channels, int32_t destination_channels, float pan) {
    const Pan_Gains g = Pan_Output_Matrix(pan);
    if (source_channels == 1) {
        const float m[2] = {g.left, g.right};
        voice->Set_Output_Matrix(1, destination_channels, m);
    } else {
        // Left to left, right to right, no cross-feed; further channels silent.
        float m[AUDIO_MAX_CHANNELS * AUDIO_MAX_CHANNELS] = {};
        m[0] = g.left;
        if (destination_channels > 1 && source_channels > 1) m[1 * source_channels + 1] = g.right;
        voice->Set_Output_Matrix(source_channels, destination_channels, m);
    }
}

class Audio_Manager_Impl final : public Audio_Manager {
public:
    explicit Audio_Manager_Impl(const Audio_Engine_Settings& settings);
    ~Audio_Manager_Impl() override;

    int32_t Load_Sound(const uint8_t* bytes, int32_t size, std::shared_ptr<const void> owner) override;
    bool Replace_Sound(int32_t sound_index, const uint8_t* bytes, int32_t size,
                       std::shared_ptr<const void> owner) override;
    Sound_Instance_Handle Play_Sound_Instance(int32_t sound_index, float volume, float pan, float frequency_ratio,
                                              int32_t loop_count) override;
    void Stop_Sound_Instance(const Sound_Instance_Handle& handle) override;
    void Set_Sound_Instance_Paused(const Sound_Instance_Handle& handle, bool paused) override;
    float Get_Sound_Instance_Volume(const Sound_Instance_Handle& handle) const override;
    void Set_Sound_Instance_Volume(const Sound_Instance_Handle& handle, float volume) override;
    void Set_Sound_Instance_Pan(const Sound_Instance_Handle& handle, float pan) override;
    void Set_Sound_Instance_Pitch(const Sound_Instance_Handle& handle, float frequency_ratio) override;
    void Set_Music_File(const char* path) override;
    void Start_Music(float volume) override;
    void Stop_Music() override;
    void Set_Music_Volume(float volume) override;
    void Set_Mix_Volume(int32_t mix_index, float volume) override;
    void Update(float unused) override;

    Audio_Engine& Get_Engine() override { return *engine; }
    int32_t Get_Music_Buffers_Queued() const override {
        return music_voice && music_voice->voice ? music_voice->voice->Get_Buffers_Queued() : 0;
    }
    float Get_Music_Volume() const override {
        return music_voice && music_voice->voice ? music_voice->voice->Get_Volume() : 0.0f;
    }
    int32_t Get_Used_Slot_Count() const override { return used_count; }

private:
    // Bit (slot % 32) of word (slot / 32); for example slot 37 is bit 5 of word 1.
    bool In_Use(int32_t slot) const { return (in_use[slot / 32] >> (slot % 32)) & 1u; }
    void Set_In_Use(int32_t slot, bool on) {
        if (on)
            in_use[slot / 32] |= 1u << (slot % 32);
        else
            in_use[slot / 32] &= ~(1u << (slot % 32));
    }
    // The slot of a valid handle, else null.
    Sound_Instance_Slot* Find(const Sound_Instance_Handle& handle);
    const Sound_Instance_Slot* Find(const Sound_Instance_Handle& handle) const;
    void Free_Slot(int32_t slot);

    int32_t serial_counter = 0;
    Sound_Instance_Slot slots[SOUND_INSTANCE_SLOT_COUNT];
    // The head of the free list; -1 once every slot is playing.
    int32_t free_head = 0;
    int32_t used_count = 0;
    uint32_t in_use[SOUND_INSTANCE_SLOT_COUNT / 32] = {};
    // Sounds are appended and never removed, so a sound index stays valid for the manager's
    // lifetime.
    std::shared_ptr<const Loaded_Sound> sounds[LOADED_SOUND_CAPACITY];
    int32_t sound_count = 0;
    std::unique_ptr<Music_Data> music_data;
    std::unique_ptr<Music_Voice> music_voice;
    std::unique_ptr<Audio_Engine> engine;
    Audio_Mastering_Voice* mastering = nullptr;
    Audio_Submix_Voice* music_submix = nullptr;
    Audio_Submix_Voice* effects_submix = nullptr;
};

Audio_Manager_Impl::Audio_Manager_Impl(const Audio_Engine_Settings& settings) {
    // Chains the free list 0 → 1 → … → last → -1, so the first plays take slots in order.
    for (int32_t i = 0; i < SOUND_INSTANCE_SLOT_COUNT; ++i)
        slots[i].next_free = i + 1 < SOUND_INSTANCE_SLOT_COUNT ? i + 1 : -1;
    char status[256];
    engine = Audio_Engine::Create(settings, status, int32_t(sizeof(status)));
    if (status[0]) Log_Message("Audio_Manager: no sound device (%s), mixing without output", status);
    mastering = engine->Create_Mastering_Voice(0, 0);
    // Music and effects each go through their own 2-channel, 44100 Hz submix, which Set_Mix_Volume
    // scales separately.
    music_submix = engine->Create_Submix_Voice(2, 44100);
    effects_submix = engine->Create_Submix_Voice(2, 44100);
    engine->Start();
}

Audio_Manager_Impl::~Audio_Manager_Impl() {
    // Passing null stops and drops the music voice and its data.
    Set_Music_File(nullptr);
    for (int32_t i = 0; i < SOUND_INSTANCE_SLOT_COUNT; ++i)
        if (In_Use(i)) Free_Slot(i);
    music_voice.reset();
    if (effects_submix) effects_submix->Destroy();
    if (music_submix) music_submix->Destroy();
    engine.reset();
    for (int32_t i = sound_count - 1; i >= 0; --i) sounds[i].reset();
}

// Null (logged under `caller`) when the bytes are not a usable WAV file.
std::shared_ptr<const Loaded_Sound> Make_Loaded_Sound(const char* caller, const uint8_t* bytes, int32_t size,
                                                      std::shared_ptr<const void> owner) {
    Wav_Sound wav;
    // Read_Wav returns null on success or a text describing the problem.
    if (const char* problem = Read_Wav(bytes, size, wav)) {
        Log_Message("%s: refused a WAV file of %d bytes: %s", caller, size, problem);
        return nullptr;
    }
    auto sound = std::make_shared<Loaded_Sound>();
    // The record keeps the sample pointer from Read_Wav, and `owner` holds the caller's data alive
    // for as long as the record exists.
    sound->samples = wav.samples;
    sound->sample_bytes = wav.sample_bytes;
    sound->format = wav.format;
    sound->owner = std::move(owner);
    return sound;
}

int32_t Audio_Manager_Impl::Load_Sound(const uint8_t* bytes, int32_t size, std::shared_ptr<const void> owner) {
    std::shared_ptr<const Loaded_Sound> sound =
        Make_Loaded_Sound("Audio_Manager::Load_Sound", bytes, size, std::move(owner));
    if (!sound) return -1;
    // The capacity check comes after parsing, so a full table still refuses the sound with -1.
    if (sound_count >= LOADED_SOUND_CAPACITY) {
        Log_Message("Audio_Manager::Load_Sound: all %d sounds loaded, refused another", int(LOADED_SOUND_CAPACITY));
        return -1;
    }
    sounds[sound_count] = std::move(sound);
    // The index is the sound's position in the table; for example, the third sound loaded gets 2.
    return sound_count++;
}

bool Audio_Manager_Impl::Replace_Sound(int32_t sound_index, const uint8_t* bytes, int32_t size,
                                       std::shared_ptr<const void> owner) {
    // Only an index already handed out by Load_Sound can be replaced; a bad index leaves the table
    // unchanged.
    if (sound_index < 0 || sound_index >= sound_count) {
        Log_Message("Audio_Manager::Replace_Sound: no sound %d", sound_index);
        return false;
    }
    std::shared_ptr<const Loaded_Sound> sound =
        Make_Loaded_Sound("Audio_Manager::Replace_Sound", bytes, size, std::move(owner));
    if (!sound) return false;
    // Playing instances hold the old record (and through it the old bytes).
    sounds[sound_index] = std::move(sound);
    return true;
}

Sound_Instance_Handle Audio_Manager_Impl::Play_Sound_Instance(int32_t sound_index, float volume, float pan,
                                                              float frequency_ratio, int32_t loop_count) {
    // The serial is taken before any check, so refused plays also advance the counter.
    const int32_t serial = serial_counter++;
    if (sound_index < 0 || sound_index >= sound_count) {
        Log_Message("Audio_Manager::Play_Sound_Instance: no sound %d", sound_index);
        return {};
    }
    // With every slot in use the play is skipped and an empty handle is returned.
    if (free_head < 0) {
        Log_Message("Audio_Manager::Play_Sound_Instance: Forced to skip playing a sound, channels full.");
        return {};
    }
    const std::shared_ptr<const Loaded_Sound>& sound_record = sounds[sound_index];
    const Loaded_Sound& sound = *sound_record;
    Audio_Result result = Audio_Result::OK;
    Audio_Source_Voice* voice = engine->Create_Source_Voice(sound.format, 2.0f, nullptr, effects_submix, &result);
    if (!voice) return {};  // the slot stays free

    const int32_t index = free_head;
    Sound_Instance_Slot& slot = slots[index];
    // Pops the slot off the free list; the voice exists by now, so the slot is never taken without
    // one.
    free_head = slot.next_free;
    ++used_count;
    slot.voice = voice;
    slot.serial = serial;
    slot.paused = false;
    // The slot shares the record, so the bytes it plays survive a Replace_Sound or the table entry
    // being overwritten.
    slot.sound = sound_record;

    Audio_Buffer buffer;
    buffer.flags = AUDIO_BUFFER_END_OF_STREAM;
    buffer.audio_bytes = sound.sample_bytes;
    buffer.audio_data = sound.samples;
    // A negative loop_count asks for infinite looping. Larger counts are capped at
    // AUDIO_MAX_LOOP_COUNT.
    buffer.loop_count = loop_count < 0 ? AUDIO_LOOP_INFINITE
                                       : uint32_t(loop_count < int32_t(AUDIO_MAX_LOOP_COUNT) ? loop_count
                                                                                             : int32_t(AUDIO_MAX_LOOP_COUNT));
    voice->Submit_Buffer(buffer);

    // The destination is the effects submix, or the mastering voice when there is no submix.
    slot.destination_channels = effects_submix ? effects_submix->Get_Input_Channels() : mastering->Get_Input_Channels();
    slot.source_channels = voice->Get_Input_Channels();
    voice->Start();
    voice->Set_Volume(volume);
    Apply_Pan(voice, slot.source_channels, slot.destination_channels, pan);
    voice->Set_Frequency_Ratio(frequency_ratio);
    // The in-use bit is set last, so Find and Update see the slot only once it is fully set up.
    Set_In_Use(index, true);
    return {index, serial};
}

Sound_Instance_Slot* Audio_Manager_Impl::Find(const Sound_Instance_Handle& handle) {
    // The non-const Find reuses the const lookup and casts the result back.
    return const_cast<Sound_Instance_Slot*>(static_cast<const Audio_Manager_Impl*>(this)->Find(handle));
}

const Sound_Instance_Slot* Audio_Manager_Impl::Find(const Sound_Instance_Handle& handle) const {
    // The range and in-use checks come before the slot is read, so an empty or out-of-range handle
    // gives null.
    if (handle.slot < 0 || handle.slot >= SOUND_INSTANCE_SLOT_COUNT || !In_Use(handle.slot)) return nullptr;
    const Sound_Instance_Slot& slot = slots[handle.slot];
    // A serial mismatch means the slot has since been reused by another play.
    return slot.serial == handle.serial && slot.voice ? &slot : nullptr;
}

void Audio_Manager_Impl::Free_Slot(int32_t index) {
    Sound_Instance_Slot& slot = slots[index];
    // The bit is cleared first, so Find rejects this slot's handles from here on.
    Set_In_Use(index, false);
    // The voice goes first: once destroyed, the mixer can no longer read the sound.
    if (slot.voice) slot.voice->Destroy();
    slot.voice = nullptr;
    slot.sound.reset();
    // Pushes the slot back on the free-list head, so the most recently freed slot is reused first.
    slot.next_free = free_head;
    free_head = index;
    --used_count;
}

void Audio_Manager_Impl::Stop_Sound_Instance(const Sound_Instance_Handle& handle) {
    if (Sound_Instance_Slot* slot = Find(handle)) {
        // Stop does not free the slot. Flushing empties its queue, so the next Update that finds
        // it unpaused frees it.
        slot->voice->Stop();
        slot->voice->Flush_Source_Buffers();
        slot->paused = false;
    }
}

void Audio_Manager_Impl::Set_Sound_Instance_Paused(const Sound_Instance_Handle& handle, bool paused) {
    if (Sound_Instance_Slot* slot = Find(handle)) {
        // Update skips paused slots, so a paused instance keeps its slot until it is resumed or
        // the manager ends.
        if (paused)
            slot->voice->Stop();
        else
            slot->voice->Start();
        slot->paused = paused;
    }
}

float Audio_Manager_Impl::Get_Sound_Instance_Volume(const Sound_Instance_Handle& handle) const {
    const Sound_Instance_Slot* slot = Find(handle);
    // A stale or empty handle reads as volume 0.
    return slot ? slot->voice->Get_Volume() : 0.0f;
}

void Audio_Manager_Impl::Set_Sound_Instance_Volume(const Sound_Instance_Handle& handle, float volume) {
    if (Sound_Instance_Slot* slot = Find(handle)) slot->voice->Set_Volume(volume);
}

void Audio_Manager_Impl::Set_Sound_Instance_Pan(const Sound_Instance_Handle& handle, float pan) {
    if (Sound_Instance_Slot* slot = Find(handle))
        Apply_Pan(slot->voice, slot->source_channels, slot->destination_channels, pan);
}

void Audio_Manager_Impl::Set_Sound_Instance_Pitch(const Sound_Instance_Handle& handle, float frequency_ratio) {
    if (Sound_Instance_Slot* slot = Find(handle)) slot->voice->Set_Frequency_Ratio(frequency_ratio);
}

void Audio_Manager_Impl::Set_Music_File(const char* path) {
    // The voice is dropped before the data, since the stream reads from that data.
    if (music_data) {
        if (music_voice && music_voice->voice) {
            music_voice->voice->Stop();
            music_voice->voice->Flush_Source_Buffers();
            music_voice->paused = false;
        }
        music_voice.reset();
        music_data.reset();
    }
    // A null path only clears; a new path replaces the data but does not start playback.
    if (path) music_data = std::make_unique<Music_Data>(path);
}

void Audio_Manager_Impl::Start_Music(float volume) {
    // As with sound instances, a serial is used even when no music file is set.
    const int32_t serial = serial_counter++;
    if (!music_data) {
        Log_Message("Audio_Manager::Start_Music: no music file set");
        return;
    }
    // The old stream ends before the new one takes the decoder.
    music_voice.reset();
    auto record = std::make_unique<Music_Voice>();
    record->serial = serial;
    // A zeroed block of MUSIC_BUFFER_COUNT × MUSIC_BUFFER_BYTES bytes that the stream fills and
    // queues.
    record->buffers.reset(new uint8_t[size_t(MUSIC_BUFFER_COUNT) * MUSIC_BUFFER_BYTES]());
    record->stream = std::make_unique<Music_Stream>(*engine, music_submix, *music_data, record->buffers.get());
    // The stream may provide no voice. The record is still kept, and every music call checks voice
    // before use.
    record->voice = record->stream->Voice();
    if (record->voice) {
        // Without a music submix the destination is taken to have 2 channels.
        record->destination_channels = music_submix ? music_submix->Get_Input_Channels() : 2;
        record->source_channels = record->voice->Get_Input_Channels();
        record->voice->Start();
        record->voice->Set_Volume(volume);
        Apply_Pan(record->voice, record->source_channels, record->destination_channels, 0.0f);
        record->voice->Set_Frequency_Ratio(1.0f);
    }
    music_voice = std::move(record);
}

void Audio_Manager_Impl::Stop_Music() {
    // Stopping keeps the record and its stream; a later Start_Music builds a new stream in place
    // of this one.
    if (music_voice && music_voice->voice) {
        music_voice->voice->Stop();
        music_voice->voice->Flush_Source_Buffers();
        music_voice->paused = false;
    }
}

void Audio_Manager_Impl::Set_Music_Volume(float volume) {
    if (music_voice && music_voice->voice) music_voice->voice->Set_Volume(volume);
}

void Audio_Manager_Impl::Set_Mix_Volume(int32_t mix_index, float volume) {
    // Unknown mix indices, or a submix that was never created, leave every volume unchanged.
    Audio_Voice* voice = mix_index == AUDIO_MIX_MASTER  ? static_cast<Audio_Voice*>(mastering)
                         : mix_index == AUDIO_MIX_MUSIC ? static_cast<Audio_Voice*>(music_submix)
                         : mix_index == AUDIO_MIX_EFFECTS ? static_cast<Audio_Voice*>(effects_submix)
                                                          : nullptr;
    if (voice) voice->Set_Volume(volume);
}

void Audio_Manager_Impl::Update(float) {
    // Finished instances are reclaimed only here. Without regular calls the pool fills up and
    // further plays are skipped.
    for (int32_t i = 0; i < SOUND_INSTANCE_SLOT_COUNT; ++i) {
        if (!In_Use(i) || slots[i].paused) continue;
        if (slots[i].voice->Get_Buffers_Queued() == 0) Free_Slot(i);
    }
}

}  // namespace

// Creates a manager with the default engine settings.
std::unique_ptr<Audio_Manager> Audio_Manager::Create() { return std::make_unique<Audio_Manager_Impl>(Audio_Engine_Settings()); }

// Creates a manager whose output mode is Audio_Output::MANUAL, with the given sample rate. All
// other settings keep their defaults.
std::unique_ptr<Audio_Manager> Audio_Manager::Create_Manual(int32_t sample_rate) {
    Audio_Engine_Settings settings;
    settings.output = Audio_Output::MANUAL;
    settings.sample_rate = sample_rate;
    return std::make_unique<Audio_Manager_Impl>(settings);
}
