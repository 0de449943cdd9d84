// Synthesises every sound effect of the asset manifest as a WAV file: 16-bit
// PCM at 44.1 kHz, mono (the debug sounds that name a side are stereo).
//
//   datagen_sound <data dir> <source dir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "datagen/sound/synth.h"
#include "game/assets/asset_manifest.h"

namespace {

// False when the suffix is longer than the text; the comparison is case-sensitive.
bool Ends_With(const std::string& text, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: datagen_sound <data dir> [<source dir>]\n");
        return 2;
    }
    Datagen_Output out("datagen_sound", argv[1]);
    std::vector<std::string> paths;
    for (int32_t id = 0; id < ASSET_COUNT; ++id) {
        const char* path = Get_Asset_Path(id);
        // Only manifest entries ending in ".wav" are kept, in manifest order.
        if (path && Ends_With(path, ".wav")) paths.push_back(path);
    }
    // Sized up front, so each worker writes only its own element and needs no lock.
    std::vector<std::vector<uint8_t>> wavs(paths.size());
    // Each post-increment hands out a distinct index, so every path is synthesised exactly once.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0, so the max keeps at least one thread; the min caps the
    // pool at 8.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) {
                // With no backslash, find_last_of gives npos, and adding 1 wraps it to 0, so the
                // whole path is kept.
                std::string name = paths[i].substr(paths[i].find_last_of('\\') + 1);
                // Drops the four characters of ".wav".
                name = name.substr(0, name.size() - 4);
                wavs[i] = Wav_Bytes(Synthesise_Effect(name));
            }
        });
    for (std::thread& thread : pool) thread.join();
    // Written only after every join, in manifest order, so the output does not depend on thread
    // timing.
    for (size_t i = 0; i < paths.size(); ++i) out.Write(paths[i], wavs[i].data(), wavs[i].size());
    return out.Finish();
}
