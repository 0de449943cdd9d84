/*
 * Software mixer behind Audio_Engine: source voices resample their queued PCM buffers into bus
 * voices, submix buses fold into the one mastering bus, and the result goes to an SDL device, to a
 * private clock thread, or to whoever calls Render. All voice state is guarded by the engine's
 * recursive mutex. Render holds that lock for the whole call and splits the work into chunks of
 * 256 frames, which is the size of the fixed bus buffers. Each chunk clears the buses, mixes every
 * source, sums the submixes, applies master volume, hands the block to the capture, and then fires
 * the buffer-end callbacks queued during the pass. Each source keeps its read position in 32.32
 * fixed-point frames of its front queued buffer.
 */
#include "engine/platform/audio_voice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// This is the largest block Mix_Chunk handles at once; the bus and scratch buffers hold this many
// frames, so Render never passes more.
constexpr int32_t CHUNK_FRAMES = 256;
constexpr double FIXED_ONE = 4294967296.0;  // positions are 32.32 fixed point frames

enum class Sample_Kind { U8, S16, F32 };

class Engine_Impl;

// A voice's output gains and where they go.
struct Mix_Bus {
    int32_t channels = 2;
    float volume = 1.0f;
    // Interleaved frames of `channels` samples; a chunk uses only its first frames * channels
    // floats.
    float buffer[CHUNK_FRAMES * AUDIO_MAX_CHANNELS] = {};
};

// One submitted buffer whose play and loop bounds Submit_Buffer has already clamped and converted
// to frames.
struct Queued_Buffer {
    Audio_Buffer buffer;
    uint32_t last_frame = 0;  // last readable frame of the data (interpolation neighbour)
    // One past the last frame played.
    uint32_t play_end = 0;
    uint32_t loop_begin = 0;
    uint32_t loop_end = 0;
    // Nonzero only when the loop region is not empty; while it is nonzero, reading wraps at
    // loop_end instead of stopping at play_end.
    uint32_t loops_left = 0;  // AUDIO_LOOP_INFINITE: endless
};

// A buffer-end notice held until the mix pass ends; voice names the owner so that Remove_Source
// can cancel it.
struct Pending_Callback {
    Audio_Voice_Callback* callback;
    void* context;
    const void* voice;
};

template <typename Lock_Owner>
class Lock_Guard {
public:
    // This takes the engine's recursive mutex. A voice method called from a buffer-end callback
    // already runs under the lock that Render holds, so it can lock again without deadlock.
    explicit Lock_Guard(const Lock_Owner& owner) : mutex(owner.Mutex()) { mutex.lock(); }
    ~Lock_Guard() { mutex.unlock(); }

private:
    std::recursive_mutex& mutex;
};

class Bus_Voice_Impl;
class Source_Voice_Impl;

class Engine_Impl final : public Audio_Engine {
public:
    explicit Engine_Impl(const Audio_Engine_Settings& settings);
    ~Engine_Impl() override;

    Audio_Output Get_Output() const override { return output; }
    int32_t Get_Sample_Rate() const override { return sample_rate; }
    Audio_Mastering_Voice* Create_Mastering_Voice(int32_t channels, int32_t rate) override;
    Audio_Submix_Voice* Create_Submix_Voice(int32_t channels, int32_t rate) override;
    Audio_Source_Voice* Create_Source_Voice(const Audio_Wave_Format& format, float max_frequency_ratio,
                                            Audio_Voice_Callback* callback, Audio_Voice* destination,
                                            Audio_Result* result) override;
    void Start() override;
    void Render(float* out, int32_t frames) override;
    void Set_Capture(Audio_Capture* capture_) override {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        capture = capture_;
    }

    std::recursive_mutex& Mutex() const { return mutex; }
    void Remove_Source(Source_Voice_Impl* voice);
    void Remove_Bus(Bus_Voice_Impl* voice);
    void Queue_Callback(Audio_Voice_Callback* callback, void* context, const void* voice) {
        // The constructor reserves room for 1024 entries and this never grows past it, so the
        // mixer never reallocates; notices beyond that count in one chunk are dropped.
        if (pending.size() < pending.capacity()) pending.push_back({callback, context, voice});
    }

    bool Open_Device(char* status, int32_t status_size);
    void Clock_Main();
    static void Device_Callback(void* user, Uint8* stream, int len);

    Audio_Output output;
    int32_t sample_rate;
    int32_t channels;
    int32_t device_frames;

private:
    void Mix_Chunk(float* out, int32_t frames);

    mutable std::recursive_mutex mutex;
    Bus_Voice_Impl* master = nullptr;
    std::vector<Bus_Voice_Impl*> submixes;
    std::vector<Source_Voice_Impl*> sources;
    std::vector<Pending_Callback> pending;
    Audio_Capture* capture = nullptr;
    bool started = false;

    SDL_AudioDeviceID device = 0;
    bool sdl_audio_initialised = false;

    // Runs Clock_Main, and only when the output is OWN_CLOCK.
    std::thread clock_thread;
    std::mutex clock_mutex;
    std::condition_variable clock_wake;
    std::atomic<bool> clock_quit{false};

    friend class Bus_Voice_Impl;
    friend class Source_Voice_Impl;
};

// Mastering and submix voices: a bus that sums what is sent to it.
class Bus_Voice_Impl final : public Audio_Mastering_Voice {
public:
    Bus_Voice_Impl(Engine_Impl& engine_, int32_t channels, bool is_master_)
        : engine(&engine_), is_master(is_master_) {
        bus.channels = channels;
    }
    void Set_Volume(float volume) override {
        Lock_Guard<Engine_Impl> lock(*engine);
        bus.volume = volume;
    }
    float Get_Volume() const override {
        Lock_Guard<Engine_Impl> lock(*engine);
        return bus.volume;
    }
    int32_t Get_Input_Channels() const override { return bus.channels; }
    void Destroy() override;

    Engine_Impl* engine;
    Mix_Bus bus;
    bool is_master;
};

// Submix voices share the bus shape; the distinct type only names the role.
class Submix_Voice_Impl final : public Audio_Submix_Voice {
public:
    explicit Submix_Voice_Impl(Bus_Voice_Impl* bus_) : bus(bus_) {}
    void Set_Volume(float volume) override { bus->Set_Volume(volume); }
    float Get_Volume() const override { return bus->Get_Volume(); }
    int32_t Get_Input_Channels() const override { return bus->Get_Input_Channels(); }
    void Destroy() override;
    Bus_Voice_Impl* bus;
};

class Source_Voice_Impl final : public Audio_Source_Voice {
public:
    Source_Voice_Impl(Engine_Impl& engine_, const Audio_Wave_Format& format_, Sample_Kind kind_,
                      float max_ratio_, Audio_Voice_Callback* callback_, Bus_Voice_Impl* destination_)
        : engine(&engine_), format(format_), kind(kind_), max_ratio(max_ratio_), callback(callback_),
          destination(destination_) {
        source_channels = format.channels;
        // Bytes per interleaved frame; stereo 16-bit, for example, is 2 * 2 = 4.
        frame_bytes = uint32_t(format.channels) * (format.bits_per_sample / 8u);
        // Source frames per output frame before the frequency ratio is applied; 22050 Hz into a
        // 44100 Hz engine gives 0.5.
        rate_step = double(format.samples_per_second) / double(engine->sample_rate);
        // Default routing: channel to channel, a mono source to every output.
        const int32_t dst = destination->bus.channels;
        // The matrix is stored as [destination channel * source_channels + source channel]. A
        // stereo source into a stereo bus gets identity, and a mono source gets 1 in every row.
        for (int32_t d = 0; d < dst; ++d)
            for (int32_t s = 0; s < source_channels; ++s)
                matrix[d * source_channels + s] = (source_channels == 1 || s == d) ? 1.0f : 0.0f;
        Update_Step();
    }

    void Set_Volume(float v) override {
        Lock_Guard<Engine_Impl> lock(*engine);
        volume = v;
    }
    float Get_Volume() const override {
        Lock_Guard<Engine_Impl> lock(*engine);
        return volume;
    }
    int32_t Get_Input_Channels() const override { return source_channels; }
    void Destroy() override {
        // The engine is copied first because the lock's destructor runs after delete this.
        Engine_Impl* e = engine;
        Lock_Guard<Engine_Impl> lock(*e);
        e->Remove_Source(this);
        delete this;
    }
    void Start() override {
        Lock_Guard<Engine_Impl> lock(*engine);
        running = true;
    }
    void Stop() override {
        Lock_Guard<Engine_Impl> lock(*engine);
        running = false;
    }
    Audio_Result Submit_Buffer(const Audio_Buffer& buffer) override;
    void Flush_Source_Buffers() override {
        Lock_Guard<Engine_Impl> lock(*engine);
        // Drops every queued buffer without queuing its end callback.
        queue_head = 0;
        queue_count = 0;
        position = 0;
    }
    int32_t Get_Buffers_Queued() const override {
        Lock_Guard<Engine_Impl> lock(*engine);
        return queue_count;
    }
    void Set_Frequency_Ratio(float ratio) override {
        Lock_Guard<Engine_Impl> lock(*engine);
        frequency_ratio = ratio;
        Update_Step();
    }
    float Get_Frequency_Ratio() const override {
        Lock_Guard<Engine_Impl> lock(*engine);
        return frequency_ratio;
    }
    Audio_Result Set_Output_Matrix(int32_t src, int32_t dst, const float* levels) override {
        // Both counts must match the current routing exactly, and levels uses the same
        // row-per-destination layout as matrix.
        if (!levels || src != source_channels || dst != destination->bus.channels) return Audio_Result::BAD_ARGUMENT;
        Lock_Guard<Engine_Impl> lock(*engine);
        memcpy(matrix, levels, sizeof(float) * size_t(src * dst));
        return Audio_Result::OK;
    }
    void Get_Output_Matrix(float* levels) const override {
        Lock_Guard<Engine_Impl> lock(*engine);
        // levels must hold source_channels times destination-channel floats.
        memcpy(levels, matrix, sizeof(float) * size_t(source_channels * destination->bus.channels));
    }

    // Mixer thread, lock held: adds `frames` frames to the destination bus.
    void Mix(int32_t frames);

    Engine_Impl* engine;
    Audio_Wave_Format format;
    Sample_Kind kind;
    float max_ratio;
    Audio_Voice_Callback* callback;
    Bus_Voice_Impl* destination;

private:
    void Update_Step() {
        float r = frequency_ratio;
        // The ratio is forced positive, then capped at max_ratio.
        if (!(r > 0.0f)) r = 1.0f / 1024.0f;  // also catches NaN
        if (r > max_ratio) r = max_ratio;
        // Turns the ratio into a fixed-point increment: a ratio of 1 with rate_step 0.5 gives
        // 2^31, which is half a source frame per output frame.
        step = uint64_t(double(r) * rate_step * FIXED_ONE);
        // A step of at least one keeps the division in Resample_Run defined and makes every output
        // frame advance the position.
        if (step == 0) step = 1;
    }
    // Moves to the next buffer or loop when the position passed the region's end.
    // Returns false when the queue ran dry.
    bool Advance_Region();
    template <typename Sample, int Channels>
    int32_t Resample_Run(float* out, int32_t frames);

    int32_t source_channels = 1;
    uint32_t frame_bytes = 2;
    double rate_step = 1.0;
    uint64_t step = uint64_t(FIXED_ONE);
    float volume = 1.0f;
    float frequency_ratio = 1.0f;
    float matrix[AUDIO_MAX_CHANNELS * AUDIO_MAX_CHANNELS] = {};
    bool running = false;
    // A ring of queued buffers: the front one is at queue_head, and indices wrap modulo
    // AUDIO_MAX_QUEUED_BUFFERS.
    Queued_Buffer queue[AUDIO_MAX_QUEUED_BUFFERS];
    int32_t queue_head = 0;
    int32_t queue_count = 0;
    uint64_t position = 0;  // in the front buffer
    // Resampled frames, interleaved at source_channels; Mix fills this before it applies the
    // gains.
    float scratch[CHUNK_FRAMES * AUDIO_MAX_CHANNELS];
};

void Bus_Voice_Impl::Destroy() {
    Engine_Impl* e = engine;
    Lock_Guard<Engine_Impl> lock(*e);
    // Destroy on the mastering voice does nothing; the engine deletes that voice in its
    // destructor.
    if (is_master) return;  // the mastering voice lives as long as the engine
    e->Remove_Bus(this);
    delete this;
}

void Submix_Voice_Impl::Destroy() {
    Engine_Impl* e = bus->engine;
    Lock_Guard<Engine_Impl> lock(*e);
    // The bus is removed and deleted first, which sends its sources to the mastering voice; the
    // wrapper is deleted after it.
    bus->Destroy();
    delete this;
}

Audio_Result Source_Voice_Impl::Submit_Buffer(const Audio_Buffer& buffer) {
    Lock_Guard<Engine_Impl> lock(*engine);
    if (queue_count >= int32_t(AUDIO_MAX_QUEUED_BUFFERS)) return Audio_Result::QUEUE_FULL;
    // A zero-length buffer with null data is accepted.
    if (buffer.audio_bytes && !buffer.audio_data) return Audio_Result::BAD_ARGUMENT;
    Queued_Buffer q;
    q.buffer = buffer;
    // For example, 4000 bytes of stereo 16-bit audio is 1000 frames, and play_begin 100 with
    // play_length 0 plays frames 100 through 999.
    const uint32_t total = buffer.audio_bytes / frame_bytes;
    const uint32_t begin = std::min(buffer.play_begin, total);
    q.play_end = buffer.play_length ? std::min(begin + buffer.play_length, total) : total;
    q.last_frame = total ? total - 1 : 0;
    q.loops_left = 0;
    if (buffer.loop_count) {
        // The loop region is clamped inside the play region; a loop_length of zero loops up to
        // play_end.
        q.loop_begin = std::clamp(buffer.loop_begin, begin, q.play_end);
        q.loop_end = buffer.loop_length ? std::min(q.loop_begin + buffer.loop_length, q.play_end) : q.play_end;
        // An empty loop region leaves loops_left at zero, so the buffer plays straight through.
        if (q.loop_end > q.loop_begin) q.loops_left = buffer.loop_count;
    }
    // Only the first buffer of an empty queue sets the position; later buffers get theirs when
    // Advance_Region reaches them.
    if (queue_count == 0) position = uint64_t(begin) << 32;
    queue[(queue_head + queue_count) % AUDIO_MAX_QUEUED_BUFFERS] = q;
    ++queue_count;
    return Audio_Result::OK;
}

bool Source_Voice_Impl::Advance_Region() {
    while (queue_count > 0) {
        Queued_Buffer& q = queue[queue_head];
        const uint32_t index = uint32_t(position >> 32);
        if (q.loops_left > 0) {
            if (index < q.loop_end) return true;
            // The wrap subtracts one loop length and keeps the fraction; a loop over 100..200 at
            // position 200.25 moves to 100.25.
            position -= uint64_t(q.loop_end - q.loop_begin) << 32;
            // After the last pass, loops_left is zero and playback goes on to play_end.
            if (q.loops_left != AUDIO_LOOP_INFINITE) --q.loops_left;
            continue;
        }
        if (index < q.play_end) return true;
        // The buffer has ended: the overshoot carries into the next one.
        const uint64_t over = position - (uint64_t(q.play_end) << 32);
        // The callback is only queued here; Mix_Chunk fires it after the pass.
        engine->Queue_Callback(callback, q.buffer.context, this);
        queue_head = (queue_head + 1) % AUDIO_MAX_QUEUED_BUFFERS;
        --queue_count;
        if (queue_count == 0) {
            // An empty queue resets the position, and Submit_Buffer sets it again for the next
            // front buffer.
            position = 0;
            return false;
        }
        const Queued_Buffer& next = queue[queue_head];
        // The next buffer starts at its play_begin clamped to its play_end, plus the carried
        // overshoot.
        position = (uint64_t(std::min(next.buffer.play_begin, next.play_end)) << 32) + over;
    }
    return false;
}

// U8 is unsigned and centred on 128, and S16 is divided by 32768; both map to about [-1, 1). F32
// is taken as it is.
inline float Read_Sample(const uint8_t* p) { return (float(*p) - 128.0f) * (1.0f / 128.0f); }
inline float Read_Sample(const int16_t* p) { return float(*p) * (1.0f / 32768.0f); }
inline float Read_Sample(const float* p) { return *p; }

// Writes resampled frames of the front buffer into `out` until `frames` are
// done or the current region ends; returns the frames written.
template <typename Sample, int Channels>
int32_t Source_Voice_Impl::Resample_Run(float* out, int32_t frames) {
    const Queued_Buffer& q = queue[queue_head];
    const uint32_t region_end = q.loops_left > 0 ? q.loop_end : q.play_end;
    const uint64_t end_pos = uint64_t(region_end) << 32;
    // The count of output frames left before the region end, rounded up. With a step of half a
    // frame, a position of 9.0 and a region ending at 10, frames at 9.0 and 9.5 remain, so the
    // result is 2.
    const uint64_t available = (end_pos - position + step - 1) / step;
    const int32_t n = int32_t(std::min<uint64_t>(available, uint64_t(frames)));
    const Sample* data = reinterpret_cast<const Sample*>(q.buffer.audio_data);
    const uint32_t last = q.last_frame;
    // A Channels value of 0 selects the generic path, which reads the channel count at run time.
    const int32_t ch = Channels > 0 ? Channels : source_channels;
    uint64_t pos = position;
    for (int32_t f = 0; f < n; ++f) {
        const uint32_t i0 = uint32_t(pos >> 32);
        // The neighbour stops at the last frame of the data, so interpolation never reads past the
        // buffer.
        const uint32_t i1 = i0 < last ? i0 + 1 : last;
        // The low 32 bits are the fraction between frames i0 and i1.
        const float t = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
        for (int32_t c = 0; c < ch; ++c) {
            const float a = Read_Sample(data + size_t(i0) * ch + c);
            const float b = Read_Sample(data + size_t(i1) * ch + c);
            out[f * ch + c] = a + (b - a) * t;
        }
        pos += step;
    }
    position = pos;
    return n;
}

void Source_Voice_Impl::Mix(int32_t frames) {
    // A stopped voice keeps its position and queue and adds nothing to the bus.
    if (!running || queue_count == 0) return;
    int32_t done = 0;
    while (done < frames) {
        // Each run stops at a region or loop boundary, so Advance_Region is consulted before every
        // run. A dry queue leaves the rest of the chunk silent for this voice.
        if (!Advance_Region()) break;
        float* out = scratch + done * source_channels;
        int32_t n = 0;
        switch (kind) {
        case Sample_Kind::S16:
            // Mono and stereo get fixed-channel instantiations and other counts use the generic
            // one; U8 has no stereo specialisation.
            n = source_channels == 1   ? Resample_Run<int16_t, 1>(out, frames - done)
                : source_channels == 2 ? Resample_Run<int16_t, 2>(out, frames - done)
                                       : Resample_Run<int16_t, 0>(out, frames - done);
            break;
        case Sample_Kind::U8:
            n = source_channels == 1 ? Resample_Run<uint8_t, 1>(out, frames - done)
                                     : Resample_Run<uint8_t, 0>(out, frames - done);
            break;
        case Sample_Kind::F32:
            n = source_channels == 1   ? Resample_Run<float, 1>(out, frames - done)
                : source_channels == 2 ? Resample_Run<float, 2>(out, frames - done)
                                       : Resample_Run<float, 0>(out, frames - done);
            break;
        }
        done += n;
    }
    // Gains of the output matrix times the voice volume, summed into the bus.
    Mix_Bus& bus = destination->bus;
    const int32_t dst = bus.channels;
    float gains[AUDIO_MAX_CHANNELS * AUDIO_MAX_CHANNELS];
    for (int32_t i = 0; i < dst * source_channels; ++i) gains[i] = matrix[i] * volume;
    // Mono-to-stereo and stereo-to-stereo have unrolled paths. The gains follow the matrix layout,
    // so g01 is the left output taken from the right input.
    if (source_channels == 1 && dst == 2) {
        const float g0 = gains[0], g1 = gains[1];
        for (int32_t f = 0; f < done; ++f) {
            bus.buffer[2 * f] += scratch[f] * g0;
            bus.buffer[2 * f + 1] += scratch[f] * g1;
        }
    } else if (source_channels == 2 && dst == 2) {
        const float g00 = gains[0], g01 = gains[1], g10 = gains[2], g11 = gains[3];
        for (int32_t f = 0; f < done; ++f) {
            const float l = scratch[2 * f], r = scratch[2 * f + 1];
            bus.buffer[2 * f] += l * g00 + r * g01;
            bus.buffer[2 * f + 1] += l * g10 + r * g11;
        }
    } else {
        // The generic path computes each destination channel as the sum over source channels of
        // sample times gain.
        for (int32_t f = 0; f < done; ++f)
            for (int32_t d = 0; d < dst; ++d) {
                float sum = 0.0f;
                for (int32_t s = 0; s < source_channels; ++s)
                    sum += scratch[f * source_channels + s] * gains[d * source_channels + s];
                bus.buffer[f * dst + d] += sum;
            }
    }
}

// --- engine ----------------------------------------------------------------

Engine_Impl::Engine_Impl(const Audio_Engine_Settings& settings)
    : output(settings.output), sample_rate(settings.sample_rate > 0 ? settings.sample_rate : 44100),
      channels(std::clamp<int32_t>(settings.channels, 1, AUDIO_MAX_CHANNELS)),
      device_frames(settings.device_frames > 0 ? settings.device_frames : 1024) {
    // The mastering voice always exists and takes the engine's channel count; 44100 Hz and 1024
    // device frames are used when the settings give none.
    master = new Bus_Voice_Impl(*this, channels, true);
    pending.reserve(1024);
}

Engine_Impl::~Engine_Impl() {
    // The device is closed first so that its callback cannot run Render while the clock thread
    // stops and the voices are deleted.
    if (device) {
        SDL_CloseAudioDevice(device);  // waits for a running callback
        device = 0;
    }
    if (sdl_audio_initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (clock_thread.joinable()) {
        {
            // The flag is set under clock_mutex so that Clock_Main cannot miss it between its
            // check and its wait.
            std::lock_guard<std::mutex> lock(clock_mutex);
            clock_quit = true;
        }
        clock_wake.notify_all();
        clock_thread.join();
    }
    // Any voices still alive are deleted here, which makes the pointers handed out earlier
    // invalid.
    for (Source_Voice_Impl* v : sources) delete v;
    for (Bus_Voice_Impl* v : submixes) delete v;
    delete master;
}

// Every call returns the same mastering voice; the requested channels and rate are ignored.
Audio_Mastering_Voice* Engine_Impl::Create_Mastering_Voice(int32_t, int32_t) { return master; }

Audio_Submix_Voice* Engine_Impl::Create_Submix_Voice(int32_t voice_channels, int32_t) {
    // Zero or a negative count asks for the engine's channel count; the rate argument is ignored.
    if (voice_channels <= 0) voice_channels = channels;
    if (voice_channels > int32_t(AUDIO_MAX_CHANNELS)) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    Bus_Voice_Impl* bus = new Bus_Voice_Impl(*this, voice_channels, false);
    submixes.push_back(bus);
    // The caller gets a wrapper, while the engine owns the bus through submixes.
    return new Submix_Voice_Impl(bus);
}

Audio_Source_Voice* Engine_Impl::Create_Source_Voice(const Audio_Wave_Format& format, float max_frequency_ratio,
                                                     Audio_Voice_Callback* callback, Audio_Voice* destination,
                                                     Audio_Result* result) {
    Sample_Kind kind = Sample_Kind::S16;
    // Accepted formats: 1 to AUDIO_MAX_CHANNELS channels at 1000 to 384000 Hz, as 8-bit or 16-bit
    // PCM, 16-bit extensible, or 32-bit float.
    bool ok = format.channels >= 1 && format.channels <= AUDIO_MAX_CHANNELS && format.samples_per_second >= 1000 &&
              format.samples_per_second <= 384000;
    const uint16_t tag = format.format_tag;
    if (ok) {
        if ((tag == AUDIO_FORMAT_PCM || tag == AUDIO_FORMAT_EXTENSIBLE) && format.bits_per_sample == 16)
            kind = Sample_Kind::S16;
        else if (tag == AUDIO_FORMAT_PCM && format.bits_per_sample == 8)
            kind = Sample_Kind::U8;
        else if (tag == AUDIO_FORMAT_FLOAT && format.bits_per_sample == 32)
            kind = Sample_Kind::F32;
        else
            ok = false;
    }
    if (!ok) {
        if (result) *result = Audio_Result::UNSUPPORTED_FORMAT;
        return nullptr;
    }
    Bus_Voice_Impl* target = master;
    // Only a submix voice routes elsewhere; null, the mastering voice or any other voice sends to
    // the master bus.
    if (destination) {
        if (auto* submix = dynamic_cast<Submix_Voice_Impl*>(destination)) target = submix->bus;
    }
    // Zero, negative or NaN falls back to a limit of 2.
    if (!(max_frequency_ratio > 0.0f)) max_frequency_ratio = 2.0f;
    std::lock_guard<std::recursive_mutex> lock(mutex);
    auto* voice = new Source_Voice_Impl(*this, format, kind, max_frequency_ratio, callback, target);
    sources.push_back(voice);
    if (result) *result = Audio_Result::OK;
    return voice;
}

void Engine_Impl::Remove_Source(Source_Voice_Impl* voice) {
    // Pending callbacks of this voice are disarmed, so a notice queued this chunk is skipped once
    // a callback has destroyed the voice.
    sources.erase(std::remove(sources.begin(), sources.end(), voice), sources.end());
    for (Pending_Callback& p : pending)
        if (p.voice == voice) p.callback = nullptr;
}

void Engine_Impl::Remove_Bus(Bus_Voice_Impl* voice) {
    // The bus is dropped from the mix list, and its sources are rerouted below.
    submixes.erase(std::remove(submixes.begin(), submixes.end(), voice), submixes.end());
    // Sources that sent to it go to the mastering voice, like an unrouted voice.
    for (Source_Voice_Impl* s : sources)
        if (s->destination == voice) s->destination = master;
}

void Engine_Impl::Mix_Chunk(float* out, int32_t frames) {
    // Each bus is cleared only for the frames of this chunk.
    for (Bus_Voice_Impl* b : submixes) memset(b->bus.buffer, 0, sizeof(float) * size_t(frames * b->bus.channels));
    Mix_Bus& m = master->bus;
    memset(m.buffer, 0, sizeof(float) * size_t(frames * m.channels));
    // Sources add into their destination bus, so every bus has to be cleared first.
    for (Source_Voice_Impl* v : sources) v->Mix(frames);
    for (Bus_Voice_Impl* b : submixes) {
        const float g = b->bus.volume;
        const int32_t sc = b->bus.channels;
        for (int32_t f = 0; f < frames; ++f)
            for (int32_t d = 0; d < m.channels; ++d) {
                // A mono submix feeds every master channel. Otherwise channel d goes to channel d,
                // and master channels beyond the submix width get nothing.
                const int32_t s = sc == 1 ? 0 : d;
                if (s < sc) m.buffer[f * m.channels + d] += b->bus.buffer[f * sc + s] * g;
            }
    }
    const float mv = m.volume;
    const int32_t count = frames * m.channels;
    // Master volume scales the sum after the submix volumes have been applied.
    for (int32_t i = 0; i < count; ++i) m.buffer[i] *= mv;
    // The capture sees the mix before the device callback clamps it.
    if (capture) capture->On_Mixed(m.buffer, frames, m.channels);
    if (out) memcpy(out, m.buffer, sizeof(float) * size_t(count));
    // Callbacks after the pass, so they may submit to or destroy voices.
    for (size_t i = 0; i < pending.size(); ++i)
        if (pending[i].callback) pending[i].callback->On_Buffer_End(pending[i].context);
    // Entries that Remove_Source disarmed during the loop were skipped, and the list is emptied
    // for the next chunk.
    pending.clear();
}

void Engine_Impl::Render(float* out, int32_t frames) {
    std::lock_guard<std::recursive_mutex> lock(mutex);
    int32_t done = 0;
    while (done < frames) {
        // Chunks hold at most 256 frames, so a request for 1000 frames runs as 256, 256, 256 and
        // 232.
        const int32_t n = std::min(CHUNK_FRAMES, frames - done);
        // out advances by the engine's channel count, which is also the width of the mastering
        // bus.
        Mix_Chunk(out ? out + size_t(done) * size_t(channels) : nullptr, n);
        done += n;
    }
}

void Engine_Impl::Device_Callback(void* user, Uint8* stream, int len) {
    auto* engine = static_cast<Engine_Impl*>(user);
    // len counts bytes of interleaved float; in stereo, 8192 bytes are 1024 frames.
    const int32_t frames = len / int32_t(sizeof(float) * size_t(engine->channels));
    float* out = reinterpret_cast<float*>(stream);
    engine->Render(out, frames);
    // Clamping happens only on the device path; what Render writes stays unclamped.
    for (int32_t i = 0; i < frames * engine->channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool Engine_Impl::Open_Device(char* status, int32_t status_size) {
    // SDL only plays our sound: it must not take SIGINT and SIGTERM for a quit
    // event that nothing reads, or the program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (status && status_size > 0) snprintf(status, size_t(status_size), "%s", SDL_GetError());
        return false;
    }
    sdl_audio_initialised = true;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    // device_frames is clamped to [64, 16384] to fit SDL's 16-bit sample count.
    want.samples = Uint16(std::clamp<int32_t>(device_frames, 64, 16384));
    want.callback = &Engine_Impl::Device_Callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // have is not read: with no changes allowed, SDL converts from the requested format, rate and
    // channels.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
    if (!device) {
        if (status && status_size > 0) snprintf(status, size_t(status_size), "%s", SDL_GetError());
        // On failure the subsystem is released here, and the flag is cleared so the destructor
        // does not quit it a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdl_audio_initialised = false;
        return false;
    }
    return true;
}

// Without a device: mix in real time and drop the result, so voices end, loops
// run and the music stream advances as they would with one.
void Engine_Impl::Clock_Main() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int64_t rendered = 0;
    std::vector<float> block(size_t(1024 * channels));
    std::unique_lock<std::mutex> lock(clock_mutex);
    while (!clock_quit) {
        // Wakes every 5 ms, or at once when the destructor notifies.
        clock_wake.wait_for(lock, std::chrono::milliseconds(5));
        if (clock_quit) break;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // Frames owed since the start; for example, 0.1 s at 48000 Hz with 4000 already rendered
        // leaves 800 due.
        int64_t due = int64_t(elapsed * sample_rate) - rendered;
        // After a long stall, catch up by no more than a quarter second.
        if (due > sample_rate / 4) {
            // Skipped frames count as rendered, which keeps the timeline anchored to start.
            rendered += due - sample_rate / 4;
            due = sample_rate / 4;
        }
        while (due > 0 && !clock_quit) {
            const int32_t n = int32_t(std::min<int64_t>(due, 1024));
            // clock_mutex is released during Render so that the destructor can set clock_quit
            // without waiting for the mix.
            lock.unlock();
            Render(block.data(), n);
            lock.lock();
            due -= n;
            rendered += n;
        }
    }
}

void Engine_Impl::Start() {
    // Later calls do nothing, and for any output other than the two below, Start only sets the
    // flag.
    if (started) return;
    started = true;
    if (output == Audio_Output::DEVICE && device) SDL_PauseAudioDevice(device, 0);
    if (output == Audio_Output::OWN_CLOCK) clock_thread = std::thread([this] { Clock_Main(); });
}

}  // namespace

std::unique_ptr<Audio_Engine> Audio_Engine::Create(const Audio_Engine_Settings& settings, char* status,
                                                   int32_t status_size) {
    // The status string starts empty, so it holds text only if opening the device failed.
    if (status && status_size > 0) status[0] = 0;
    auto engine = std::make_unique<Engine_Impl>(settings);
    // If the device fails to open, the engine falls back to its own clock and leaves SDL's reason
    // in status.
    if (engine->output == Audio_Output::DEVICE && !engine->Open_Device(status, status_size))
        engine->output = Audio_Output::OWN_CLOCK;
    return engine;
}
