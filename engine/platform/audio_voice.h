#pragma once
// The game's voice layer: a mastering voice, submix voices and source voices
// that play queued buffers of PCM samples with loops, volume, frequency ratio
// and an output matrix. Everything is mixed in float on the mixer thread and
// played through an SDL audio device. Without a device the mixer keeps running
// on its own clock, so the game behaves the same; a manual engine mixes only
// when asked (Render), which tests and benchmarks use.
//
// Every operation may be called from any thread; one recursive lock guards the
// voice graph and is held while the mixer renders, so a voice is never changed
// mid-pass and a destroyed voice is never touched again. Buffer-end callbacks
// run on the mixer thread with that lock held: they may call the engine, but
// must not wait for another thread that does.
#include <cstdint>
#include <memory>

// Wave format as stored in a WAV file's "fmt " chunk (18 bytes, packed).
#pragma pack(push, 1)
struct Audio_Wave_Format {
    uint16_t format_tag = 0;  // 1 integer PCM, 3 float, 0xFFFE extensible
    uint16_t channels = 0;
    uint32_t samples_per_second = 0;
    uint32_t average_bytes_per_second = 0;
    uint16_t block_align = 0;
    uint16_t bits_per_sample = 0;
    uint16_t extra_size = 0;
};
#pragma pack(pop)
static_assert(sizeof(Audio_Wave_Format) == 18, "the record is the file's 18 bytes");

enum : uint16_t {
    AUDIO_FORMAT_PCM = 1,
    AUDIO_FORMAT_FLOAT = 3,
    AUDIO_FORMAT_EXTENSIBLE = 0xFFFE,
};

enum : uint32_t {
    AUDIO_BUFFER_END_OF_STREAM = 0x40,
    AUDIO_LOOP_INFINITE = 255,
    AUDIO_MAX_LOOP_COUNT = 254,
    AUDIO_MAX_QUEUED_BUFFERS = 64,
    AUDIO_MAX_CHANNELS = 8,
};

// One buffer handed to a source voice. The samples are not copied: they must
// stay valid until the buffer has ended or the voice was flushed or destroyed.
struct Audio_Buffer {
    uint32_t flags = 0;
    uint32_t audio_bytes = 0;
    const uint8_t* audio_data = nullptr;
    uint32_t play_begin = 0;   // in sample frames
    uint32_t play_length = 0;  // 0: to the end of the buffer
    uint32_t loop_begin = 0;
    uint32_t loop_length = 0;  // 0: to the end of the played region (when looping)
    uint32_t loop_count = 0;   // repeats of the loop region; AUDIO_LOOP_INFINITE never ends
    void* context = nullptr;   // handed back to the buffer-end callback
};

// Called on the mixer thread when a voice has played a buffer to its end.
class Audio_Voice_Callback {
public:
    virtual ~Audio_Voice_Callback() = default;
    virtual void On_Buffer_End(void* context) = 0;
};

enum class Audio_Result : int32_t {
    OK = 0,
    UNSUPPORTED_FORMAT,  // a source format the mixer cannot read
    BAD_ARGUMENT,
    QUEUE_FULL,
};

class Audio_Voice {
public:
    virtual ~Audio_Voice() = default;
    virtual void Set_Volume(float volume) = 0;
    virtual float Get_Volume() const = 0;
    virtual int32_t Get_Input_Channels() const = 0;
    // The voice and everything queued on it are gone afterwards.
    virtual void Destroy() = 0;
};

class Audio_Submix_Voice : public Audio_Voice {};
class Audio_Mastering_Voice : public Audio_Voice {};

class Audio_Source_Voice : public Audio_Voice {
public:
    virtual void Start() = 0;
    // Stops consuming samples; queued buffers stay.
    virtual void Stop() = 0;
    virtual Audio_Result Submit_Buffer(const Audio_Buffer& buffer) = 0;
    // Drops every queued buffer; no end callbacks for dropped ones.
    virtual void Flush_Source_Buffers() = 0;
    // Buffers not yet played to their end, the one playing included.
    virtual int32_t Get_Buffers_Queued() const = 0;
    virtual void Set_Frequency_Ratio(float ratio) = 0;  // clamped to (0, maximum given at creation]
    virtual float Get_Frequency_Ratio() const = 0;
    // `levels` holds destination_channels x source_channels gains, row per
    // destination channel: levels[d * source_channels + s].
    virtual Audio_Result Set_Output_Matrix(int32_t source_channels, int32_t destination_channels,
                                           const float* levels) = 0;
    virtual void Get_Output_Matrix(float* levels) const = 0;
};

enum class Audio_Output : int32_t {
    DEVICE = 0,  // SDL audio device; on failure the own clock
    OWN_CLOCK,   // no device: mixed in real time and dropped
    MANUAL,      // mixed only by Render
};

struct Audio_Engine_Settings {
    Audio_Output output = Audio_Output::DEVICE;
    int32_t sample_rate = 44100;
    int32_t channels = 2;
    int32_t device_frames = 1024;  // SDL buffer size in sample frames
};

// Receives every mixed block (interleaved float, the mastering channels) on the
// mixer thread, before it goes to the device.
class Audio_Capture {
public:
    virtual ~Audio_Capture() = default;
    virtual void On_Mixed(const float* samples, int32_t frames, int32_t channels) = 0;
};

class Audio_Engine {
public:
    // Never null. `status` (optional) tells why the wanted output was not had:
    // empty when it was, else SDL's message.
    static std::unique_ptr<Audio_Engine> Create(const Audio_Engine_Settings& settings,
                                                char* status = nullptr, int32_t status_size = 0);
    virtual ~Audio_Engine() = default;

    // The output actually used.
    virtual Audio_Output Get_Output() const = 0;
    virtual int32_t Get_Sample_Rate() const = 0;

    // Voices are owned by the engine until Destroy (or the engine's end).
    // Channels and rate 0 take the engine's.
    virtual Audio_Mastering_Voice* Create_Mastering_Voice(int32_t channels, int32_t sample_rate) = 0;
    virtual Audio_Submix_Voice* Create_Submix_Voice(int32_t channels, int32_t sample_rate) = 0;
    // Sends to `destination` (a submix), or to the mastering voice when null.
    // Null with `result` set when the format cannot be played.
    virtual Audio_Source_Voice* Create_Source_Voice(const Audio_Wave_Format& format, float max_frequency_ratio,
                                                    Audio_Voice_Callback* callback, Audio_Voice* destination,
                                                    Audio_Result* result = nullptr) = 0;

    // Starts the device or the own clock (nothing for a manual engine).
    virtual void Start() = 0;
    // Mixes `frames` sample frames into `out` (interleaved, mastering channels;
    // may be null to drop them). For a manual engine; others mix on their own.
    virtual void Render(float* out, int32_t frames) = 0;
    // Null to stop capturing. The capture must outlive its registration.
    virtual void Set_Capture(Audio_Capture* capture) = 0;
};
