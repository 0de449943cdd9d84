#pragma once
// One MP3 music file read whole, decoded one frame at a time by a thread of
// its own into eight small buffers that keep the music voice fed; the track
// repeats endlessly. Used by the Audio_Manager only.
#include "engine/core/files.h"
#include "engine/platform/audio_voice.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct mpg123_handle_struct;

enum {
    MUSIC_BUFFER_COUNT = 8,
    MUSIC_BUFFER_BYTES = 4608,  // one frame: 1152 stereo 16-bit samples
};

// One music file. The voice format is fixed whatever the file holds.
struct Music_Data {
    File_Buffer file;  // both null when the file cannot be read
    mpg123_handle_struct* decoder = nullptr;
    const uint8_t* cursor = nullptr;  // next byte to hand the decoder
    Audio_Wave_Format format;
    bool silent = false;  // a whole pass over the file gave no frame

    explicit Music_Data(const char* path);
    ~Music_Data();
    Music_Data(const Music_Data&) = delete;
    Music_Data& operator=(const Music_Data&) = delete;

    // Decodes the next frame into `out`; what the frame does not fill (all of it
    // for a missing, damaged or frameless file) is silence.
    void Decode_Frame(uint8_t out[MUSIC_BUFFER_BYTES]);

private:
    void Restart_Decoder();
    int64_t frames_decoded = 0;
};

class Music_Stream final : public Audio_Voice_Callback {
public:
    // Makes the voice (sending to `submix`), queues all eight buffers and starts
    // the decoder thread. The voice is not started. `voice` is null when the
    // engine refused it; the stream then does nothing.
    Music_Stream(Audio_Engine& engine, Audio_Voice* submix, Music_Data& data, uint8_t* buffer_block);
    // Ends the thread, then destroys the voice.
    ~Music_Stream() override;
    Music_Stream(const Music_Stream&) = delete;
    Music_Stream& operator=(const Music_Stream&) = delete;

    Audio_Source_Voice* Voice() const { return voice; }
    // Mixer thread: buffer `context` has been played.
    void On_Buffer_End(void* context) override;

private:
    void Decode_Into_Buffer(int32_t index);
    void Thread_Main();

    std::thread thread;
    Audio_Source_Voice* voice = nullptr;
    uint8_t* buffers;
    Music_Data* data;
    // Shared by the mixer and the decoder thread.
    std::atomic<bool> buffer_free[MUSIC_BUFFER_COUNT];
    std::condition_variable wake;
    std::mutex mutex;
    std::atomic<bool> quit{false};
};
