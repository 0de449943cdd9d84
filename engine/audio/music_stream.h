#pragma once
// One MP3 music file read whole, decoded by a thread of its own into eight
// small buffers that keep the music voice fed; the track repeats endlessly.
// Used by the Audio_Manager only.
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
    // 1152 stereo or 2304 mono 16-bit sample frames; about 26 ms of 44.1 kHz stereo.
    MUSIC_BUFFER_BYTES = 4608,
};

// One music file and its decoder. The voice plays the file's own sample rate
// and channel count (the mixer converts to its rate). Decoding is gapless: the
// encoder's delay and padding are cut when the file says how long they are, and
// the end joins the start with no silence between, so a loop has no seam.
struct Music_Data {
    File_Buffer file;  // both null when the file cannot be read
    mpg123_handle_struct* decoder = nullptr;
    size_t read_position = 0;  // the decoder's reading place in `file`
    Audio_Wave_Format format;  // 16-bit PCM; 44.1 kHz stereo for a file that gives none
    bool silent = false;       // missing, empty, not MP3, or a whole pass gave no sample

    explicit Music_Data(const char* path);
    ~Music_Data();
    Music_Data(const Music_Data&) = delete;
    Music_Data& operator=(const Music_Data&) = delete;

    // Fills the whole buffer with the next samples, going on from the start of
    // the track at its end; silence where the file has nothing to give.
    void Fill_Buffer(uint8_t out[MUSIC_BUFFER_BYTES]);

private:
    // Back to the first sample; false when the decoder cannot go there.
    bool Rewind();
    bool pass_sounded = false;  // the current pass over the file has given samples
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
