/*
 * Saves the generators' output files. Data_File_Path maps a manifest path under the data folder.
 * Write_File_If_Changed skips files whose bytes already match and otherwise writes a temporary
 * file and renames it over the target. Encode_Png turns pixel rows into PNG bytes in memory.
 * Datagen_Output joins these steps, counts written, unchanged and failed files, reports failures
 * on stderr and gives an exit status from Finish.
 */
#include "datagen/common/datagen_common.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

std::string Data_File_Path(const std::string& data_dir, const std::string& manifest_path) {
    std::string relative = manifest_path;
    for (char& c : relative)
        if (c == '\\') c = '/';
    if (data_dir.empty()) return relative;
    return data_dir + "/" + relative;
}

bool Read_File_Bytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets only eofbit and failbit, so bad() is the check that
    // catches a real read error.
    return !in.bad();
}

Write_Result Write_File_If_Changed(const std::string& path, const void* data, size_t size) {
    std::error_code error;
    // Comparing sizes first avoids reading the old file when the sizes already differ. A size-0
    // match skips memcmp, which would get an empty buffer.
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) == size) {
        std::vector<uint8_t> old;
        if (Read_File_Bytes(path, old) && old.size() == size &&
            (size == 0 || std::memcmp(old.data(), data, size) == 0))
            return Write_Result::unchanged;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A directory failure is not reported here; it shows up as the open below failing.
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    // Written beside the target and renamed over it, so a reader never sees half a file.
    std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream, flushing it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return Write_Result::failed;
        out.write(static_cast<const char*>(data), std::streamsize(size));
        if (!out) return Write_Result::failed;
    }
    std::filesystem::rename(temporary, path, error);
    return error ? Write_Result::failed : Write_Result::written;
}

static void Append_Bytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

std::vector<uint8_t> Encode_Png(int width, int height, int channels, const uint8_t* pixels) {
    // The encoder's settings are globals: set them once, before any two threads
    // can encode at the same time.
    static const bool settings_fixed = [] {
        stbi_write_png_compression_level = 8;
        // -1 leaves the choice of row filter to the encoder instead of forcing one.
        stbi_write_force_png_filter = -1;
        return true;
    }();
    (void)settings_fixed;
    std::vector<uint8_t> bytes;
    // Rows are packed with no padding (stride = width * channels). On failure the callback is
    // never called, so bytes stays empty, which Write_Png reports.
    stbi_write_png_to_func(Append_Bytes, &bytes, width, height, channels, pixels, width * channels);
    return bytes;
}

Datagen_Output::Datagen_Output(const char* generator_name, const std::string& data_dir_)
    : name(generator_name), data_dir(data_dir_) {}

// Unchanged and written files each bump their own counter. A failed write is counted through Fail.
bool Datagen_Output::Write(const std::string& manifest_path, const void* data, size_t size) {
    std::string path = Data_File_Path(data_dir, manifest_path);
    switch (Write_File_If_Changed(path, data, size)) {
        case Write_Result::unchanged: ++unchanged; return true;
        case Write_Result::written: ++written; return true;
        case Write_Result::failed: break;
    }
    Fail("cannot write %s", path.c_str());
    return false;
}

bool Datagen_Output::Write(const std::string& manifest_path, const std::string& text) {
    return Write(manifest_path, text.data(), text.size());
}

bool Datagen_Output::Write_Png(const std::string& manifest_path, int width, int height, int channels,
                               const uint8_t* pixels) {
    std::vector<uint8_t> png = Encode_Png(width, height, channels, pixels);
    if (png.empty()) {
        Fail("cannot encode %s", manifest_path.c_str());
        return false;
    }
    return Write(manifest_path, png.data(), png.size());
}

// Messages longer than 1023 characters are cut by vsnprintf. Each one is prefixed with the
// generator name and adds one failure.
void Datagen_Output::Fail(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", name.c_str(), message);
    ++failures;
}

int Datagen_Output::Finish() const {
    std::printf("%s: %d files written, %d unchanged, %d failures\n", name.c_str(), written, unchanged,
                failures);
    // Meant as the process exit code: 0 only when no write or encode failed.
    return failures == 0 ? 0 : 1;
}
