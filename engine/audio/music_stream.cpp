/*
 * Decodes one MP3 file, held whole in memory, into fixed-size 16-bit PCM buffers and keeps a
 * source voice fed with them from a thread of its own, repeating the track. Music_Data owns the
 * file bytes and the mpg123 decoder, which reads those bytes through the two callbacks below.
 * Fill_Buffer produces each buffer's bytes and gives silence where decoding fails. Music_Stream
 * decodes and queues every buffer at construction. After that, the mixer's On_Buffer_End marks a
 * played buffer free and wakes the thread, which refills and resubmits it. The Music_Data must
 * outlive the stream, because the thread calls into it until the destructor joins.
 */
#include "engine/audio/music_stream.h"

#include <mpg123.h>

#include "engine/core/log.h"

#include <algorithm>
#include <cstring>

namespace {

// Damaged stretches in a row the decoder may skip before the pass counts as ended.
constexpr int MAX_DECODE_ERRORS = 8;

// The function-local static makes mpg123_init run on the first call only, with thread-safe
// initialisation; its result is ignored.
void Init_Mpg123_Once() {
    static const int result = mpg123_init();
    (void)result;
}

// The decoder reads the file's bytes in memory through these, so it knows the
// track's length and can seek: both are needed to cut the encoder's padding at
// the end and to go back to the first sample.
mpg123_ssize_t Read_Music_Bytes(void* handle, void* out, size_t count) {
    // The handle is the Music_Data that was given to mpg123_open_handle.
    Music_Data& data = *static_cast<Music_Data*>(handle);
    const size_t size = size_t(data.file.end - data.file.begin);
    // The inner min keeps the subtraction from wrapping when the position is at or past the end.
    // With size 1000, position 900 and count 4096, n is 100; the next call returns 0, which the
    // decoder takes as the end of the file.
    const size_t n = std::min(count, size - std::min(size, data.read_position));
    if (n) memcpy(out, data.file.begin + data.read_position, n);
    data.read_position += n;
    return mpg123_ssize_t(n);
}

off_t Seek_Music_Bytes(void* handle, off_t offset, int whence) {
    Music_Data& data = *static_cast<Music_Data*>(handle);
    const off_t size = off_t(data.file.end - data.file.begin);
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end. With size 1000, SEEK_END
    // and offset -10, the target is 990.
    const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(data.read_position) : size;
    const off_t target = base + offset;
    // A target outside [0, size] leaves the position unchanged.
    if (target < 0 || target > size) return -1;
    data.read_position = size_t(target);
    return target;
}

// block_align is the bytes per frame, channels * 2. For 44100 Hz stereo that is 4 bytes per frame
// and 176400 bytes per second.
void Set_Pcm16_Format(Audio_Wave_Format& format, int32_t rate, int32_t channels) {
    format.format_tag = AUDIO_FORMAT_PCM;
    format.channels = uint16_t(channels);
    format.samples_per_second = uint32_t(rate);
    format.block_align = uint16_t(channels * 2);
    format.average_bytes_per_second = uint32_t(rate) * format.block_align;
    format.bits_per_sample = 16;
    format.extra_size = 0;
}

}  // namespace

// The default format is set first, so a silent Music_Data still has a valid format for the voice.
// silent stays true until the decoder has opened and reported a usable format; each failure logs
// and returns early.
Music_Data::Music_Data(const char* path) {
    Set_Pcm16_Format(format, 44100, 2);
    file = Read_Whole_File(path, false);
    silent = true;
    if (!file.begin) {
        Log_Message("Audio_Manager::Set_Music_File: music file '%s' cannot be read; playing silence.", path);
        return;
    }
    if (file.begin == file.end) {
        Log_Message("Audio_Manager::Set_Music_File: music file '%s' is empty; playing silence.", path);
        return;
    }
    Init_Mpg123_Once();
    decoder = mpg123_new(nullptr, nullptr);
    if (!decoder) {
        Log_Message("Audio_Manager::Set_Music_File: no MP3 decoder for '%s'; playing silence.", path);
        return;
    }
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    long rate = 0;
    int channels = 0, encoding = 0;
    // The checks run in order and stop at the first failure. `this` becomes the callbacks' handle,
    // so the object must not move (copying is deleted). Only a positive rate with 1 or 2 channels
    // is accepted.
    const bool opened = mpg123_replace_reader_handle(decoder, Read_Music_Bytes, Seek_Music_Bytes, nullptr) ==
                            MPG123_OK &&
                        mpg123_open_handle(decoder, this) == MPG123_OK &&
                        mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK && rate > 0 &&
                        channels >= 1 && channels <= 2;
    if (!opened) {
        Log_Message("Audio_Manager::Set_Music_File: music file '%s' holds no MP3 audio; playing silence.", path);
        mpg123_delete(decoder);
        // The decoder is nulled so that the destructor does not delete it a second time.
        decoder = nullptr;
        return;
    }
    // The file's own rate and channels, as 16-bit samples.
    mpg123_format_none(decoder);
    // Clearing every accepted format, then allowing only signed 16-bit at the file's rate and
    // channels, makes the decoder's output match `format`.
    mpg123_format(decoder, rate, channels, MPG123_ENC_SIGNED_16);
    Set_Pcm16_Format(format, int32_t(rate), channels);
    silent = false;
}

Music_Data::~Music_Data() {
    if (decoder) mpg123_delete(decoder);
    Free_File_Buffer(file);
}

// First tries a sample-accurate seek to 0. If that fails, closes and reopens the stream with the
// read position back at byte 0.
bool Music_Data::Rewind() {
    if (mpg123_seek(decoder, 0, SEEK_SET) >= 0) return true;
    // A decoder that cannot seek starts over on the file.
    mpg123_close(decoder);
    read_position = 0;
    return mpg123_open_handle(decoder, this) == MPG123_OK;
}

// Reads until the buffer is full. A read that gives bytes marks the pass as sounded and resets the
// error count. Up to MAX_DECODE_ERRORS non-DONE errors in a row are retried. At DONE, or once that
// limit is passed, the track rewinds within the same buffer. A pass that gave no samples turns the
// data silent, so a file that decodes nothing cannot loop forever.
void Music_Data::Fill_Buffer(uint8_t out[MUSIC_BUFFER_BYTES]) {
    size_t filled = 0;
    int errors = 0;
    while (!silent && filled < MUSIC_BUFFER_BYTES) {
        size_t done = 0;
        const int result = mpg123_read(decoder, out + filled, MUSIC_BUFFER_BYTES - filled, &done);
        filled += done;
        if (done) {
            pass_sounded = true;
            errors = 0;
        }
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT) continue;
        if (result != MPG123_DONE && ++errors <= MAX_DECODE_ERRORS) continue;
        // The end of the track (or of what can be decoded): on from the start, in
        // the same buffer, so the loop joins without a gap.
        if (!pass_sounded || !Rewind()) {
            silent = true;
            break;
        }
        pass_sounded = false;
        errors = 0;
    }
    // What decoding could not fill is zeroed; a silent file gets all MUSIC_BUFFER_BYTES as zeros.
    if (filled < MUSIC_BUFFER_BYTES) memset(out + filled, 0, MUSIC_BUFFER_BYTES - filled);
}

// buffer_block must hold MUSIC_BUFFER_COUNT * MUSIC_BUFFER_BYTES bytes. When the engine gives no
// voice, no thread starts and the buffers are never touched.
Music_Stream::Music_Stream(Audio_Engine& engine, Audio_Voice* submix, Music_Data& data_, uint8_t* buffer_block)
    : buffers(buffer_block), data(&data_) {
    for (std::atomic<bool>& f : buffer_free) f = true;
    voice = engine.Create_Source_Voice(data->format, 2.0f, this, submix);
    if (!voice) return;
    // Every buffer is claimed, filled and submitted before the thread exists, so these first fills
    // race with nothing.
    for (int32_t i = 0; i < MUSIC_BUFFER_COUNT; ++i) {
        buffer_free[i] = false;
        Decode_Into_Buffer(i);
    }
    thread = std::thread([this] { Thread_Main(); });
}

// quit is set under the mutex so the thread cannot check its wait predicate, miss the flag and
// then sleep. The thread is joined before the voice is destroyed, so no Submit_Buffer reaches a
// destroyed voice.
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
    data->Fill_Buffer(buffer);
    Audio_Buffer b;
    b.flags = 0;
    b.audio_bytes = MUSIC_BUFFER_BYTES;
    b.audio_data = buffer;
    // The buffer's index travels as the context pointer; On_Buffer_End turns it back into an
    // integer.
    b.context = reinterpret_cast<void*>(intptr_t(index));
    voice->Submit_Buffer(b);
}

// exchange(false) claims each free buffer atomically, and decoding runs outside the mutex. The
// predicate rechecks the flags, which On_Buffer_End sets under the same mutex, so a wake-up sent
// between the scan and the wait is not lost.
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
    // A context outside the buffer range is ignored.
    if (index < 0 || index >= MUSIC_BUFFER_COUNT) return;
    std::lock_guard<std::mutex> lock(mutex);
    buffer_free[index] = true;
    wake.notify_all();
}
