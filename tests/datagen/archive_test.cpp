// data.zip and the sound configuration against the asset manifest.
#include <gtest/gtest.h>

#include <json/json.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "game/assets/asset_manifest.h"
#include "support/temp_folder.h"

namespace {

// The size check comes first so the start position text.size() - suffix.size() cannot wrap below
// zero when the suffix is longer than the text.
bool Ends_With(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Walks asset ids in order, skips ids with no path, and keeps only the first occurrence of each
// path (insert returns false for a repeat). The result is the manifest's distinct files in
// first-seen order.
std::vector<std::string> Manifest_Files() {
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (int32_t id = 0; id < ASSET_COUNT; ++id)
        if (const char* path = Get_Asset_Path(id))
            if (seen.insert(path).second) files.push_back(path);
    return files;
}

// Zip entry names use forward slashes while manifest paths use backslashes; for example
// "gfx/tiles/tiles_default.png" becomes "gfx\tiles\tiles_default.png", so the two can be compared
// directly.
std::string Archive_Key(const char* name) {
    std::string key = name;
    for (char& c : key)
        if (c == '/') c = '\\';
    return key;
}

TEST(Data_Archive, Holds_Every_Manifest_File_In_Manifest_Order_With_Its_Bytes) {
    std::vector<std::string> files = Manifest_Files();
    EXPECT_EQ(files.size(), 503u);  // 505 records with a path; two pictures are read two ways
    int error = 0;
    zip_t* archive = zip_open(Data_Path("data.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << "libzip error " << error;

    // Maps each entry name to its index. A name that appears twice keeps only its last index, so
    // the map ends up smaller than count, which the next check reports.
    std::map<std::string, zip_int64_t> entries;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) entries[Archive_Key(zip_get_name(archive, zip_uint64_t(i), 0))] = i;
    EXPECT_EQ(entries.size(), size_t(count)) << "an entry appears twice";

    // Entry indices must rise as the manifest list is walked. Starting at -1 lets the first file
    // sit at index 0.
    zip_int64_t previous = -1;
    for (const std::string& path : files) {
        // The loose generated file is read first so its bytes can be compared with the archived
        // copy. A file that is missing reads as empty and fails both checks.
        std::string loose = Read_Data_File(path);
        EXPECT_TRUE(std::filesystem::exists(Data_Path(path))) << path << " was not generated";
        auto it = entries.find(path);
        if (it == entries.end()) {
            ADD_FAILURE() << path << " is not in data.zip";
            continue;
        }
        EXPECT_GT(it->second, previous) << path << " out of manifest order";
        previous = it->second;
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(archive, zip_uint64_t(it->second), 0, &stat), 0);
        EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << path;
        // The buffer is sized from the uncompressed size that stat reports. zip_fread inflates
        // into it, and the returned count must match that size exactly.
        std::string packed(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(it->second), 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(zip_fread(file, packed.data(), stat.size), zip_int64_t(stat.size));
        zip_fclose(file);
        EXPECT_TRUE(packed == loose) << path;
        // Each matched entry is removed, so anything left after the loop is an archive entry that
        // no manifest path names.
        entries.erase(it);
    }
    EXPECT_TRUE(entries.empty()) << "not a manifest file: " << (entries.empty() ? "" : entries.begin()->first);
    zip_close(archive);
}

// A data set that lacks any file of the manifest is not packed: the packer names
// the file and fails, so the build stops instead of the game at run time.
TEST(Data_Archive, A_Missing_File_Fails_The_Packer_And_Is_Named) {
    namespace fs = std::filesystem;
    // Builds a data folder holding every manifest file except one, then runs the packer on it and
    // expects a non-zero exit and the file's name in the output.
    const Temp_Folder folder;
    const std::string data = folder.File("data");
    const std::vector<std::string> files = Manifest_Files();
    const std::string left_out = "gfx\\game\\game_sprites_full_res.png";
    ASSERT_NE(std::find(files.begin(), files.end(), left_out), files.end());
    for (const std::string& path : files) {
        if (path == left_out) continue;
        std::string relative = path;
        // Each manifest path becomes a relative path with forward slashes. Its parent folders are
        // created before a symlink to the generated file is placed there, so nothing is copied.
        std::replace(relative.begin(), relative.end(), '\\', '/');
        fs::create_directories(fs::path(data + "/" + relative).parent_path());
        fs::create_symlink(Data_Path(path), data + "/" + relative);
    }
    const std::string build = HM_BUILD_DIR_PATH;
    const std::string report = folder.File("report.txt");
    // Standard output and standard error both go to the report file, so the search below finds the
    // message whichever stream the packer wrote it to.
    const std::string command = build + "/datagen/pack/datagen_pack " + data + " " + folder.File("data.zip") + " > " +
                                report + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(Read_Any_File(report).find("missing gfx\\game\\game_sprites_full_res.png"), std::string::npos)
        << Read_Any_File(report);
}

TEST(Data_Archive, Packing_Again_Gives_The_Same_Bytes) {
    std::string build = HM_BUILD_DIR_PATH;
    const Temp_Folder folder;  // this run's own: the test may run in several checkouts at once
    const std::string again = folder.File("data.zip");
    // Packs the build folder a second time into this run's folder. The packer's output is
    // discarded; only the exit code and the archive bytes are checked.
    std::string command = build + "/datagen/pack/datagen_pack " + build + " " + again + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string first = Read_Data_File("data.zip");
    std::string second = Read_Any_File(again);
    EXPECT_FALSE(first.empty());
    // Equality of the whole files means entry order, compressed data and any stored timestamps
    // come out the same on each run.
    EXPECT_TRUE(first == second);
}

TEST(Audio_Config, Every_Sound_Has_One_Entry_And_Every_Name_Resolves) {
    std::string text = Read_Data_File("config.audio.json");
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    const Json::Value& configs = root["sound_configs"];
    EXPECT_LE(configs.size(), 256u);  // the configuration holds at most 256

    // Maps each configured sound_id to its random_base_id. An empty base means the sound varies
    // nothing, and emplace failing marks a sound configured twice.
    std::map<std::string, std::string> base_of;
    for (const Json::Value& config : configs) {
        std::string id = config["sound_id"].asString();
        int32_t asset = Find_Asset_Index(id.c_str());
        ASSERT_GE(asset, 0) << id;
        EXPECT_TRUE(Ends_With(Get_Asset_Path(asset), ".wav")) << id;
        EXPECT_TRUE(base_of.emplace(id, config["random_base_id"].asString()).second) << id << " twice";
        // A missing default_volume counts as 1.0 and a missing volume_variation as 0.0. Their sum
        // must not exceed 1, so 0.8 with a variation of 0.3 (1.1) fails, while an entry with
        // neither field sits exactly at 1.
        EXPECT_GT(config.get("default_volume", 1.0).asFloat(), 0.0f) << id;
        EXPECT_LE(config.get("default_volume", 1.0).asFloat() + config.get("volume_variation", 0.0).asFloat(), 1.0f)
            << id;
    }
    // The reverse direction: every .wav asset of the manifest needs a configuration entry under
    // its id string.
    for (int32_t asset = 0; asset < ASSET_COUNT; ++asset) {
        const char* path = Get_Asset_Path(asset);
        if (path && Ends_With(path, ".wav")) {
            EXPECT_TRUE(base_of.count(Get_Asset_Id_String(asset))) << "no configuration for " << path;
        }
    }
    // Variants resolve one level only. A base must itself be configured and have no base of its
    // own, so a chain a to b to c fails at b. The ASSERT guarantees the base exists before
    // base_of[base] is indexed.
    for (const auto& [id, base] : base_of) {
        if (base.empty()) continue;
        ASSERT_TRUE(base_of.count(base)) << id << " varies " << base << ", which is not configured";
        EXPECT_TRUE(base_of[base].empty()) << id << ": variants point at the base sound itself";
    }
}

}  // namespace
