#include "engine/resources/resource_loader.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/resources/resource_types.h"

#include <zip.h>

#include <algorithm>
#include <sys/stat.h>

std::string Loose_File_Path(const char* manifest_path) {
    std::string path = manifest_path ? manifest_path : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

namespace {

// -1 when nothing is there. A folder or a pipe counts too: whatever stands newer
// than the archive at an asset's path is what the game is meant to read, and
// when it cannot be read the asset fails, said in the log, rather than the
// archive's older copy showing without a word.
int64_t File_Time(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0) return -1;
    return int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The sum of the sizes the archive's files declare, leaving out those past
// `entry_max_bytes`; counting stops once past `total_max_bytes`.
uint64_t Declared_Total(zip_t* archive, uint64_t entry_max_bytes, uint64_t total_max_bytes) {
    uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && total <= total_max_bytes; ++i) {
        zip_stat_t stat_info;
        zip_stat_init(&stat_info);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat_info) != 0) continue;
        if (!(stat_info.valid & ZIP_STAT_SIZE) || uint64_t(stat_info.size) > entry_max_bytes) continue;
        total += uint64_t(stat_info.size);
    }
    return total;
}

}  // namespace

std::unique_ptr<Resource_Loader_Zip> Resource_Loader_Zip::Create(const char* archive_name, uint64_t entry_max_bytes) {
    return std::unique_ptr<Resource_Loader_Zip>(new Resource_Loader_Zip(archive_name, entry_max_bytes));
}

Resource_Loader_Zip::Resource_Loader_Zip(const char* archive_name, uint64_t entry_max_bytes_)
    : entry_max_bytes(std::min<uint64_t>(entry_max_bytes_, uint64_t(INT32_MAX))) {
    int error_code = 0;
    archive = zip_open(archive_name, ZIP_RDONLY, &error_code);
    archive_open = archive != nullptr;
    if (!archive_open) {
        // A missing archive simply means loose files; one that exists but does not
        // open is worth a line, or a broken build would go unnoticed.
        struct stat info;
        if (stat(archive_name, &info) == 0) {
            zip_error_t error;
            zip_error_init_with_code(&error, error_code);
            Log_Message("Resource_Loader_Zip: zip '%s' could not be opened (%s), reading loose files instead.",
                        archive_name, zip_error_strerror(&error));
            zip_error_fini(&error);
        }
        return;
    }
    const uint64_t declared = Declared_Total(archive, entry_max_bytes, RESOURCE_ZIP_TOTAL_MAX_BYTES);
    if (declared > RESOURCE_ZIP_TOTAL_MAX_BYTES) {
        Log_Message("Resource_Loader_Zip: zip '%s' could not be opened (its files declare more than %llu bytes in "
                    "all, more than the game's data can be), reading loose files instead.",
                    archive_name, (unsigned long long)RESOURCE_ZIP_TOTAL_MAX_BYTES);
        zip_discard(archive);
        archive = nullptr;
        archive_open = false;
        return;
    }
    archive_time = File_Time(archive_name);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    Log_Message("Resource_Loader_Zip: zip '%s'/'%s' opened, %d files found inside.", archive_name, archive_name,
                int(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat_info;
        zip_stat_init(&stat_info);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat_info) != 0) continue;
        if (!(stat_info.valid & ZIP_STAT_NAME) || !(stat_info.valid & ZIP_STAT_SIZE)) continue;
        std::string key = stat_info.name;
        if (!key.empty() && key.back() == '/') continue;  // a directory
        std::replace(key.begin(), key.end(), '/', '\\');
        entries[key] = Zip_Entry{uint64_t(i), uint64_t(stat_info.size)};
        Log_Message("Resource_Loader_Zip: '%s': uncompressed size: %llu", stat_info.name,
                    (unsigned long long)stat_info.size);
        if (uint64_t(stat_info.size) > entry_max_bytes)
            Log_Message("Resource_Loader_Zip: '%s' declares more bytes than any asset can be (%llu); it counts as "
                        "damaged.",
                        stat_info.name, (unsigned long long)entry_max_bytes);
    }
}

Resource_Loader_Zip::~Resource_Loader_Zip() {
    if (archive) zip_discard(archive);
}

std::string Resource_Loader_Zip::Newer_Loose_File(const Resource_Description& description) const {
    std::string loose = Loose_File_Path(description.path);
    if (File_Time(loose.c_str()) > archive_time) return loose;
    return std::string();
}

int32_t Resource_Loader_Zip::Get_Size(const Resource_Description& description) {
    if (!description.path) return -1;
    if (!archive_open) return Get_File_Size(Loose_File_Path(description.path).c_str());
    const std::string loose = Newer_Loose_File(description);
    if (!loose.empty()) return Get_File_Size(loose.c_str());
    const auto found = entries.find(description.path);
    if (found == entries.end()) return -1;
    // Nothing is allocated for an entry too large to be an asset; Read fails it.
    return found->second.size > entry_max_bytes ? 0 : int32_t(found->second.size);
}

int32_t Resource_Loader_Zip::Read(const Resource_Description& description, uint8_t* buffer, int32_t size) {
    if (!description.path || size < 0 || (size > 0 && !buffer)) return 0;
    if (!archive_open) {
        const size_t read = Read_File_Prefix(Loose_File_Path(description.path).c_str(), buffer, size_t(size));
        return read == size_t(size) ? 1 : 0;
    }
    const std::string loose = Newer_Loose_File(description);
    if (!loose.empty()) {
        Log_Message("Resource_Loader_Zip: '%s' is newer than the archive; reading the loose file.", loose.c_str());
        const size_t read = Read_File_Prefix(loose.c_str(), buffer, size_t(size));
        return read == size_t(size) ? 1 : 0;
    }
    const auto found = entries.find(description.path);
    if (found == entries.end()) return 0;
    const Zip_Entry& entry = found->second;
    if (entry.size > entry_max_bytes) {
        Log_Message("Resource_Loader_Zip: '%s': extraction refused: it declares %llu bytes, more than any asset can be "
                    "(%llu).",
                    description.path, (unsigned long long)entry.size, (unsigned long long)entry_max_bytes);
        return 0;
    }
    zip_file_t* file = zip_fopen_index(archive, entry.file_index, 0);
    if (!file) {
        Log_Message("Resource_Loader_Zip: '%s' could not be opened: %s", description.path, zip_strerror(archive));
        return 0;
    }
    // Inflated in bounded chunks into the caller's buffer, never past it: the
    // declared size is only a claim, and a stream that runs on past it is damaged.
    constexpr zip_uint64_t CHUNK = 1u << 20;
    zip_int64_t read = 0;
    bool failed = false;
    while (read < size) {
        const zip_uint64_t want = std::min<zip_uint64_t>(CHUNK, zip_uint64_t(size - read));
        const zip_int64_t got = zip_fread(file, buffer + read, want);
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        read += got;
    }
    bool intact = !failed && read == size;
    bool ran_past = false;
    if (intact && uint64_t(size) >= entry.size) {
        // Reading on to the end makes the checksum test run, so damaged bytes fail here.
        uint8_t past_end;
        const zip_int64_t past = zip_fread(file, &past_end, 1);
        ran_past = past > 0;
        intact = past == 0;
    }
    if (!intact) {
        // A damaged deflate stream can end early without the library seeing an error:
        // a short read with no error code is damaged data all the same.
        const bool library_error = zip_error_code_zip(zip_file_get_error(file)) != ZIP_ER_OK;
        Log_Message("Resource_Loader_Zip: '%s': extraction failed (%d of %d bytes): %s", description.path,
                    int(read), int(size),
                    library_error ? zip_file_strerror(file)
                                  : ran_past ? "data damaged: it inflates past its declared size" : "data damaged");
    }
    zip_fclose(file);
    return intact ? 1 : 0;
}
