#include "engine/audio/music_stream.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t FEED_BYTES = 16384;

void Init_Mpg123_Once() {
    static const int result = mpg123_init();
    (void)result;
}

}  // namespace

Music_Data::Music_Data(const char* path) {
    format.format_tag = AUDIO_FORMAT_PCM;
    format.channels = 2;
    format.samples_per_second = 44100;
    format.average_bytes_per_second = 176400;
    format.block_align = 4;
    format.bits_per_sample = 16;
    format.extra_size = 0;
    file = Read_Whole_File(path, false);
    cursor = file.begin;
    Init_Mpg123_Once();
    decoder = mpg123_new(nullptr, nullptr);
    if (!decoder) return;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every frame yields its full 1152 samples, so one frame fills one buffer.
    mpg123_param(decoder, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(decoder) != MPG123_OK) {
        mpg123_delete(decoder);
        decoder = nullptr;
    }
}

Music_Data::~Music_Data() {
    if (decoder) mpg123_delete(decoder);
    Free_File_Buffer(file);
}

void Music_Data::Restart_Decoder() {
    mpg123_close(decoder);
    mpg123_open_feed(decoder);
}

void Music_Data::Decode_Frame(uint8_t out[MUSIC_BUFFER_BYTES]) {
    size_t filled = 0;
    if (decoder && file.begin && file.begin != file.end && !silent) {
        bool wrapped = false;
        int errors = 0;
        for (;;) {
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            off_t number = 0;
            const int r = mpg123_decode_frame(decoder, &number, &audio, &bytes);
            if (r == MPG123_OK) {
                if (bytes == 0 || !audio) continue;
                filled = std::min<size_t>(bytes, MUSIC_BUFFER_BYTES);
                memcpy(out, audio, filled);
                ++frames_decoded;
                break;
            }
            if (r == MPG123_NEW_FORMAT) continue;
            if (r == MPG123_NEED_MORE) {
                if (cursor < file.end) {
                    const size_t n = std::min(FEED_BYTES, size_t(file.end - cursor));
                    mpg123_feed(decoder, cursor, n);
                    cursor += n;
                    continue;
                }
                // The whole file was handed over: the track starts again.
                if (wrapped) {
                    if (frames_decoded == 0) silent = true;
                    break;
                }
                wrapped = true;
                Restart_Decoder();
                cursor = file.begin;
                continue;
            }
            // A damaged stretch: start the decoder afresh on the bytes after it.
            if (++errors > 4) break;
            Restart_Decoder();
        }
    }
    if (filled < MUSIC_BUFFER_BYTES) memset(out + filled, 0, MUSIC_BUFFER_BYTES - filled);
}

Music_Stream::Music_Stream(Audio_Engine& engine, Audio_Voice* submix, Music_Data& data_, uint8_t* buffer_block)
    : buffers(buffer_block), data(&data_) {
    for (std::atomic<bool>& f : buffer_free) f = true;
    voice = engine.Create_Source_Voice(data->format, 2.0f, this, submix);
    if (!voice) return;
    for (int32_t i = 0; i < MUSIC_BUFFER_COUNT; ++i) {
        buffer_free[i] = false;
        Decode_Into_Buffer(i);
    }
    thread = std::thread([this] { Thread_Main(); });
}

Music_Stream::~Music_Stream() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
    if (voice) voice->Destroy();
}

void Music_Stream::Decode_Into_Buffer(int32_t index) {
    uint8_t* buffer = buffers + size_t(index) * MUSIC_BUFFER_BYTES;
    data->Decode_Frame(buffer);
    Audio_Buffer b;
    b.flags = 0;
    b.audio_bytes = MUSIC_BUFFER_BYTES;
    b.audio_data = buffer;
    b.context = reinterpret_cast<void*>(intptr_t(index));
    voice->Submit_Buffer(b);
}

void Music_Stream::Thread_Main() {
    while (!quit) {
        for (int32_t i = 0; i < MUSIC_BUFFER_COUNT; ++i) {
            if (buffer_free[i].exchange(false)) Decode_Into_Buffer(i);
        }
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] {
            if (quit) return true;
            for (const std::atomic<bool>& f : buffer_free)
                if (f) return true;
            return false;
        });
    }
}

void Music_Stream::On_Buffer_End(void* context) {
    const intptr_t index = reinterpret_cast<intptr_t>(context);
    if (index < 0 || index >= MUSIC_BUFFER_COUNT) return;
    std::lock_guard<std::mutex> lock(mutex);
    buffer_free[index] = true;
    wake.notify_all();
}
