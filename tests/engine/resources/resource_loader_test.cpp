#include "engine/resources/resource_loader.h"

#include "engine/resources/resource_types.h"
#include "resource_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

Resource_Description Described(const char* path) {
    Resource_Description description;
    description.path = path;
    description.type_id = Type_Id_Raw_Data();
    return description;
}

std::string Read_All(Resource_Loader& loader, const char* path, int32_t* result = nullptr) {
    const Resource_Description description = Described(path);
    const int32_t size = loader.Get_Size(description);
    if (size < 0) return "<missing>";
    std::string bytes(size_t(size), '\0');
    const int32_t ok = loader.Read(description, reinterpret_cast<uint8_t*>(bytes.data()), size);
    if (result) *result = ok;
    return ok ? bytes : "<failed>";
}

}  // namespace

TEST(Resource_Loader_Zip, Archive_Entries_Are_Found_Under_Manifest_Paths) {
    Working_Folder folder;
    folder.Write("audio/attack_throw_1.wav", "loose bytes");  // ignored while the archive is open
    Write_Zip("data.zip", {{"audio/", ""},
                           {"audio/attack_throw_1.wav", "RIFF-archive", false},
                           {"strings.l10n.xml", std::string(5000, 'x'), true}});
    Log_Capture log;
    auto loader = Resource_Loader_Zip::Create("data.zip");
    ASSERT_TRUE(loader->Is_Archive_Open());
    EXPECT_EQ(log.Count("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened, 3 files found inside."), 1);
    EXPECT_EQ(log.Count("uncompressed size"), 2);  // the folder entry is not listed
    EXPECT_EQ(log.Count("Resource_Loader_Zip: 'audio/attack_throw_1.wav': uncompressed size: 12"), 1);

    EXPECT_EQ(Read_All(*loader, "audio\\attack_throw_1.wav"), "RIFF-archive");
    EXPECT_EQ(Read_All(*loader, "strings.l10n.xml"), std::string(5000, 'x'));
    EXPECT_EQ(Read_All(*loader, "audio/attack_throw_1.wav"), "<missing>");  // keys use '\'
    EXPECT_EQ(Read_All(*loader, "audio\\"), "<missing>");
    EXPECT_EQ(loader->Get_Size(Described(nullptr)), -1);

    // A prefix of an entry may be read on its own.
    uint8_t prefix[4];
    EXPECT_NE(loader->Read(Described("audio\\attack_throw_1.wav"), prefix, 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(prefix), 4), "RIFF");
}

TEST(Resource_Loader_Zip, A_Loose_File_Newer_Than_The_Archive_Is_Read_Instead) {
    // The developer tools save master.tweak.json as a loose file beside data.zip;
    // loads and reloads must see the save, not the archive's older copy.
    Working_Folder folder;
    Write_Zip("data.zip", {{"master.tweak.json", "{\"archived\": 1}", false}, {"other.json", "packed", false}});
    folder.Write("master.tweak.json", "{\"saved\": 2}");
    folder.Write("other.json", "older loose copy");
    struct stat archive;
    ASSERT_EQ(stat(folder.File("data.zip").c_str(), &archive), 0);
    auto set_time = [&](const char* name, int64_t seconds_after_archive) {
        timespec times[2] = {archive.st_mtim, archive.st_mtim};
        times[0].tv_sec += seconds_after_archive;
        times[1].tv_sec += seconds_after_archive;
        ASSERT_EQ(utimensat(AT_FDCWD, folder.File(name).c_str(), times, 0), 0);
    };
    set_time("master.tweak.json", 10);
    set_time("other.json", -10);
    set_time("data.zip", 0);

    auto loader = Resource_Loader_Zip::Create("data.zip");
    ASSERT_TRUE(loader->Is_Archive_Open());
    Log_Capture log;
    EXPECT_EQ(Read_All(*loader, "master.tweak.json"), "{\"saved\": 2}");
    EXPECT_EQ(log.Count("'master.tweak.json' is newer than the archive; reading the loose file."), 1);
    EXPECT_EQ(Read_All(*loader, "other.json"), "packed");

    // Saved again later: the next read (a hot reload) takes the new bytes.
    folder.Write("master.tweak.json", "{\"saved\": 3, \"more\": true}");
    set_time("master.tweak.json", 20);
    EXPECT_EQ(Read_All(*loader, "master.tweak.json"), "{\"saved\": 3, \"more\": true}");
}

// Whatever stands at an asset's path newer than the archive is what the game
// reads. A folder there (or a pipe, a device) cannot be read: the asset fails,
// logged, instead of the archive's older copy showing without a word.
TEST(Resource_Loader_Zip, A_Newer_Loose_Entry_That_Is_No_File_Fails_The_Asset) {
    Working_Folder folder;
    Write_Zip("data.zip", {{"strings.l10n.xml", "<archived/>", false}, {"other.xml", "<packed/>", false}});
    std::filesystem::create_directory(folder.File("strings.l10n.xml"));
    std::filesystem::create_directory(folder.File("other.xml"));
    const auto archive_time = std::filesystem::last_write_time(folder.File("data.zip"));
    std::filesystem::last_write_time(folder.File("strings.l10n.xml"), archive_time + std::chrono::seconds(10));
    std::filesystem::last_write_time(folder.File("other.xml"), archive_time - std::chrono::seconds(10));

    auto loader = Resource_Loader_Zip::Create("data.zip");
    ASSERT_TRUE(loader->Is_Archive_Open());
    Log_Capture log;
    EXPECT_EQ(Read_All(*loader, "strings.l10n.xml"), "<missing>");
    EXPECT_EQ(log.Count("strings.l10n.xml is not a regular file; not read."), 1);
    // Older than the archive, it is not looked at.
    EXPECT_EQ(Read_All(*loader, "other.xml"), "<packed/>");
    EXPECT_EQ(log.Count("other.xml"), 0);
}

TEST(Resource_Loader_Zip, Missing_Archive_Means_Loose_Files) {
    Working_Folder folder;
    folder.Write("strings.l10n.xml", "<strings/>");
    folder.Write("audio/attack_throw_1.wav", "loose bytes");
    Log_Capture log;
    auto loader = Resource_Loader_Zip::Create("data.zip");
    EXPECT_FALSE(loader->Is_Archive_Open());
    EXPECT_EQ(log.Count("Resource_Loader_Zip"), 0);  // silent: loose files are the normal fallback

    EXPECT_EQ(loader->Get_Size(Described("strings.l10n.xml")), 10);
    EXPECT_EQ(Read_All(*loader, "strings.l10n.xml"), "<strings/>");
    EXPECT_EQ(Read_All(*loader, "audio\\attack_throw_1.wav"), "loose bytes");
    EXPECT_EQ(Read_All(*loader, "audio\\no_such_file.wav"), "<missing>");

    // Asking for more than the file holds is a failed read.
    uint8_t buffer[64];
    EXPECT_EQ(loader->Read(Described("strings.l10n.xml"), buffer, 64), 0);
}

TEST(Resource_Loader_Zip, Damaged_Archives_Are_Reported_With_Their_Cause_Without_Crashing) {
    const std::string payload(20000, 'a');
    enum Damage { TRUNCATED, FLIPPED_BYTE, SIZE_TOO_LARGE };
    struct Case {
        const char* name;
        bool stored;
        Damage damage;
        const char* cause;  // what the failed extraction names; the library's own text where it has one
    };
    const Case cases[] = {
        {"truncated archive", false, TRUNCATED, nullptr},
        {"flipped byte in a stored entry", true, FLIPPED_BYTE, "): CRC error"},
        {"flipped byte in a compressed entry", false, FLIPPED_BYTE, "): Zlib error"},
        // The stream ends before the recorded size and the library reports no error.
        {"compressed entry shorter than its recorded size", false, SIZE_TOO_LARGE, "): data damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Working_Folder folder;
        folder.Write("big.txt", "loose");
        Write_Zip("data.zip", {{"big.txt", payload + "tail", c.stored}});
        std::string bytes = folder.Read("data.zip");
        if (c.damage == TRUNCATED) {
            bytes.resize(bytes.size() / 2);
        } else if (c.damage == FLIPPED_BYTE) {
            const size_t data_start = 30 + 7;  // local header, then the name
            bytes[data_start + (c.stored ? 10000 : 8)] ^= 0x55;
        } else {
            // The uncompressed size, in the local header and in the central directory.
            const uint32_t larger = uint32_t(payload.size() + 4 + 1000);
            const size_t central = bytes.find("PK\x01\x02");
            ASSERT_NE(central, std::string::npos);
            std::memcpy(&bytes[22], &larger, 4);
            std::memcpy(&bytes[central + 24], &larger, 4);
        }
        std::ofstream("data.zip", std::ios::binary | std::ios::trunc) << bytes;

        Log_Capture log;
        auto loader = Resource_Loader_Zip::Create("data.zip");
        int32_t result = -1;
        const std::string read = Read_All(*loader, "big.txt", &result);
        if (c.damage == TRUNCATED) {
            EXPECT_FALSE(loader->Is_Archive_Open());
            EXPECT_EQ(log.Count("Resource_Loader_Zip: zip 'data.zip' could not be opened"), 1);
            EXPECT_EQ(read, "loose");
        } else {
            EXPECT_TRUE(loader->Is_Archive_Open());
            EXPECT_EQ(result, 0);
            EXPECT_EQ(log.Count("Resource_Loader_Zip: 'big.txt': extraction failed"), 1);
            EXPECT_EQ(log.Count(c.cause), 1) << testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count("No error"), 0) << testing::PrintToString(log.Lines());
        }
    }
}

// An entry no asset can be is refused before anything is allocated or inflated,
// and an entry is never inflated past what it declares: a zip bomb in place of
// an asset costs neither memory nor start-up time, and the asset fails as damaged.
TEST(Resource_Loader_Zip, Entries_Larger_Than_Any_Asset_Or_Inflating_Past_Their_Size_Are_Damaged) {
    const std::string payload(20000, 'a');  // deflates to a few dozen bytes
    struct Case {
        const char* name;
        uint64_t cap;
        uint32_t declared;  // the uncompressed size written into both headers; 0: left as it is
        int32_t size;       // what Get_Size answers
        const char* line;   // what the failed read logs
    };
    const Case cases[] = {
        {"over a lowered cap", 4096, 0, 0, "'bomb.png': extraction refused: it declares 20000 bytes"},
        {"100 MB declared", RESOURCE_ZIP_ENTRY_MAX_BYTES, 100u << 20, 0,
         "'bomb.png': extraction refused: it declares 104857600 bytes"},
        // Past 2 GB a 32-bit size turns negative, past 4 GB it wraps.
        {"3.75 GB declared", RESOURCE_ZIP_ENTRY_MAX_BYTES, 0xF0000000u, 0,
         "'bomb.png': extraction refused: it declares 4026531840 bytes"},
        {"inflating past its declared size", RESOURCE_ZIP_ENTRY_MAX_BYTES, 1000, 1000,
         "'bomb.png': extraction failed (1000 of 1000 bytes): data damaged: it inflates past its declared size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Working_Folder folder;
        Write_Zip("data.zip", {{"bomb.png", payload, false}, {"fine.txt", "fine", false}});
        if (c.declared != 0) {
            std::string bytes = folder.Read("data.zip");
            const size_t central = bytes.find("PK\x01\x02");
            ASSERT_NE(central, std::string::npos);
            std::memcpy(&bytes[22], &c.declared, 4);
            std::memcpy(&bytes[central + 24], &c.declared, 4);
            std::ofstream("data.zip", std::ios::binary | std::ios::trunc) << bytes;
        }
        Log_Capture log;
        auto loader = Resource_Loader_Zip::Create("data.zip", c.cap);
        ASSERT_TRUE(loader->Is_Archive_Open());
        EXPECT_EQ(log.Count("'bomb.png' declares more bytes than any asset can be"), c.size == 0 ? 1 : 0);
        EXPECT_EQ(loader->Get_Size(Described("bomb.png")), c.size);
        int32_t result = -1;
        EXPECT_EQ(Read_All(*loader, "bomb.png", &result), "<failed>");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(log.Count(c.line), 1) << testing::PrintToString(log.Lines());
        EXPECT_EQ(Read_All(*loader, "fine.txt"), "fine");  // the rest of the archive serves on
    }
}

namespace {

// Writes `declared` as the uncompressed sizes of the archive's first entries, in
// its central directory and in their local headers: what a damaged or hostile
// archive claims, whatever its data holds.
void Declare_Sizes(const std::string& path, const std::vector<uint32_t>& declared) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t central = bytes.find("PK\x01\x02");
    for (const uint32_t size : declared) {
        ASSERT_NE(central, std::string::npos);
        uint32_t local = 0;
        std::memcpy(&local, &bytes[central + 42], 4);
        std::memcpy(&bytes[central + 24], &size, 4);
        std::memcpy(&bytes[local + 22], &size, 4);
        central = bytes.find("PK\x01\x02", central + 46);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Every entry may be loaded and held at once, and what its header declares is
// what is allocated for it: an archive whose entries declare more in all than
// the game's data can be is not opened, however small each entry is, and the
// loose files are read as for an archive that does not open.
TEST(Resource_Loader_Zip, An_Archive_Declaring_More_Than_The_Data_Can_Be_In_All_Is_Not_Opened) {
    constexpr uint32_t MB = 1u << 20;
    constexpr uint32_t AT_ENTRY_CAP = uint32_t(RESOURCE_ZIP_ENTRY_MAX_BYTES);
    struct Case {
        const char* name;
        std::vector<uint32_t> declared;  // one entry each
        bool opened;
    };
    const auto with_last = [&](int at_cap, uint32_t last) {
        std::vector<uint32_t> sizes(size_t(at_cap), AT_ENTRY_CAP);
        sizes.push_back(last);
        return sizes;
    };
    // Each archive holds strings.l10n.xml as well, 8 bytes ("archived").
    const Case cases[] = {
        {"40 map scripts of 60 MB", std::vector<uint32_t>(40, 60 * MB), false},
        {"the total cap exactly", with_last(7, AT_ENTRY_CAP - 8), true},
        {"one byte past it", with_last(7, AT_ENTRY_CAP - 7), false},
        // Never inflated, so they cost nothing; each fails on its own.
        {"entries past the entry cap besides", {AT_ENTRY_CAP, AT_ENTRY_CAP, AT_ENTRY_CAP + 1, 0xF0000000u}, true},
    };
    static_assert(8ull * RESOURCE_ZIP_ENTRY_MAX_BYTES == RESOURCE_ZIP_TOTAL_MAX_BYTES, "the cases build on this");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Working_Folder folder;
        folder.Write("strings.l10n.xml", "loose");
        std::vector<Zip_File> files;
        for (size_t i = 0; i < c.declared.size(); ++i)
            files.push_back({"scripts/maps/map_" + std::to_string(i) + ".lua", "x", true});
        files.push_back({"strings.l10n.xml", "archived", false});
        Write_Zip("data.zip", files);
        Declare_Sizes("data.zip", c.declared);

        Log_Capture log;
        auto loader = Resource_Loader_Zip::Create("data.zip");
        EXPECT_EQ(loader->Is_Archive_Open(), c.opened);
        EXPECT_EQ(log.Count("Resource_Loader_Zip: zip 'data.zip' could not be opened (its files declare more than "
                            "536870912 bytes in all, more than the game's data can be), reading loose files instead."),
                  c.opened ? 0 : 1)
            << testing::PrintToString(log.Lines());
        EXPECT_EQ(log.Count("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened"), c.opened ? 1 : 0);
        EXPECT_EQ(log.Count("uncompressed size"), c.opened ? int(files.size()) : 0);
        EXPECT_EQ(Read_All(*loader, "strings.l10n.xml"), c.opened ? "archived" : "loose");
        // Opened, the declared size is what a load would allocate; refused, the loose file is asked for.
        EXPECT_EQ(loader->Get_Size(Described("scripts\\maps\\map_0.lua")), c.opened ? int32_t(c.declared[0]) : -1);
    }
}
