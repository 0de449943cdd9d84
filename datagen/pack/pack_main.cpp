// Packs every file of the asset manifest from the data folder into data.zip,
// in manifest order, deflated, with fixed time stamps and attributes so that
// the same files always give the same archive bytes.
//
// Every file the manifest names must be there: a missing one is named and fails
// the build, since a game packed without it would fail at run time instead.
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "game/assets/asset_manifest.h"

namespace {

// 2020-01-01 00:00:00 UTC; the archive's only time stamp.
constexpr time_t FIXED_TIME = 1577836800;

std::string Archive_Name(const std::string& manifest_path) {
    std::string name = manifest_path;
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: datagen_pack <data dir> <archive>\n");
        return 2;
    }
    // The zip format stores local time; fix the zone so every machine writes the same bytes.
    setenv("TZ", "UTC", 1);
    tzset();

    std::string data_dir = argv[1];
    std::string archive_path = argv[2];
    // Paths given to `out` are used as they are: it writes only the archive.
    Datagen_Output out("datagen_pack", "");

    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (int32_t id = 0; id < ASSET_COUNT; ++id) {
        const char* path = Get_Asset_Path(id);
        if (path && seen.insert(path).second) paths.push_back(path);
    }

    std::vector<std::vector<uint8_t>> contents;
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        std::vector<uint8_t> bytes;
        if (!Read_File_Bytes(Data_File_Path(data_dir, path), bytes)) {
            out.Fail("missing %s", path.c_str());
            continue;
        }
        contents.push_back(std::move(bytes));
        names.push_back(Archive_Name(path));
    }

    std::string temporary = archive_path + ".tmp";
    std::remove(temporary.c_str());
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        out.Fail("cannot create %s (libzip error %d)", temporary.c_str(), error);
        return out.Finish();
    }
    for (size_t i = 0; i < names.size(); ++i) {
        zip_source_t* source = zip_source_buffer(archive, contents[i].data(), contents[i].size(), 0);
        zip_int64_t index = source ? zip_file_add(archive, names[i].c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            out.Fail("cannot add %s: %s", names[i].c_str(), zip_strerror(archive));
            continue;
        }
        zip_uint64_t entry = zip_uint64_t(index);
        zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(archive, entry, FIXED_TIME, 0);
        zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, zip_uint32_t(0100644) << 16);
    }
    if (zip_close(archive) != 0) {
        out.Fail("cannot write %s: %s", temporary.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return out.Finish();
    }

    // Replaced only when its bytes change, like every other generated file.
    std::vector<uint8_t> packed;
    if (!Read_File_Bytes(temporary, packed)) out.Fail("cannot read back %s", temporary.c_str());
    else
        out.Write(archive_path, packed.data(), packed.size());
    std::remove(temporary.c_str());

    std::printf("datagen_pack: %d of %d manifest files packed into %s\n", int(names.size()), int(paths.size()),
                archive_path.c_str());
    return out.Finish();
}
