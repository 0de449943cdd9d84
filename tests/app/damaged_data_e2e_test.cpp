// The real program on a copy of its data.zip in which one entry is changed, or
// entries are added, as a bad download or a hostile edit leaves it, or beside
// which a newer loose file takes an entry's place. A damaged file, an archive
// that would inflate past any data set, or a script that every level runs and
// that hangs or fails, ends the start-up in bounded time: the log and standard
// error say what is wrong, the exit code is 1, no title is shown, and nothing is
// written outside the user folder. A hostile map script of one template costs
// that template only.
#include "app/game_process.h"
#include "support/damaged_strings_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// `bytes` in place of the archive entry `name` (forward slashes, as stored).
bool Replace_Entry(const std::string& archive_path, const std::string& name,
                   const std::function<std::string(const std::string&)>& change) {
    int error = 0;
    zip_t* archive = zip_open(archive_path.c_str(), 0, &error);
    if (!archive) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    std::string bytes;
    if (zip_stat(archive, name.c_str(), 0, &stat) == 0) {
        bytes.resize(size_t(stat.size));
        zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
        if (file) {
            bytes.resize(size_t(std::max<zip_int64_t>(0, zip_fread(file, bytes.data(), bytes.size()))));
            zip_fclose(file);
        }
    }
    const std::string changed = change(bytes);  // lives until zip_close has written it
    zip_source_t* source = zip_source_buffer(archive, changed.data(), changed.size(), 0);
    const bool replaced = source && zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) >= 0;
    if (!replaced && source) zip_source_free(source);
    return zip_close(archive) == 0 && replaced;
}

uint32_t Little_Endian(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

// Inverts `count` bytes in the middle of the entry's stored data and leaves
// the archive's directory as it was: the archive opens, the entry does not read.
bool Damage_Entry(const std::string& archive_path, const std::string& name, int count) {
    std::string bytes = Read_File_Text(archive_path);
    for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
        const size_t header = at - 30;
        if (at < 30 || bytes.compare(header, 4, "PK\x03\x04") != 0 || Little_Endian(bytes, header + 26, 2) != name.size())
            continue;
        const size_t data = at + name.size() + Little_Endian(bytes, header + 28, 2);
        const size_t stored = Little_Endian(bytes, header + 18, 4);
        if (stored < size_t(count) * 2 || data + stored > bytes.size()) return false;
        for (int i = 0; i < count; ++i) bytes[data + stored / 2 + size_t(i)] ^= char(0xFF);
        std::ofstream(archive_path, std::ios::binary | std::ios::trunc) << bytes;
        return true;
    }
    return false;
}

// Adds `count` entries of `bytes` zero bytes each, which deflate to almost nothing.
bool Add_Zero_Entries(const std::string& archive_path, int count, size_t bytes) {
    int error = 0;
    zip_t* archive = zip_open(archive_path.c_str(), 0, &error);
    if (!archive) return false;
    const std::string zeros(bytes, '\0');  // lives until zip_close has written it
    for (int i = 0; i < count; ++i) {
        zip_source_t* source = zip_source_buffer(archive, zeros.data(), zeros.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, ("zeros/" + std::to_string(i) + ".bin").c_str(), source, 0) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    return zip_close(archive) == 0;
}

// Every entry of the folder (links not followed) with the size and time of
// the file it stands for, one a line.
std::string Listing(const std::string& folder) {
    std::vector<std::string> lines;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = fs::relative(entry.path(), folder).string();
        std::error_code error;
        if (fs::is_regular_file(entry.path(), error))
            line += " " + std::to_string(fs::file_size(entry.path(), error)) + " " +
                    std::to_string(fs::last_write_time(entry.path(), error).time_since_epoch().count());
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string listing;
    for (const std::string& line : lines) listing += line + "\n";
    return listing;
}

// One run of the game on a working folder of its own: the build's data linked
// in, data.zip a changed copy; a fresh user folder, and a fresh home folder
// that is also the temporary folder.
struct Changed_Data_Run {
    Temp_Folder work, user, home;
    std::string archive = work.File("data.zip");

    // Without `loose_files` the working folder holds data.zip alone.
    explicit Changed_Data_Run(bool loose_files = true) {
        if (loose_files) Link_Build_Data(work.Path());
        fs::remove(archive);
        fs::copy_file(std::string(HM_BUILD_DIR_PATH) + "/data.zip", archive);
    }

    Game_Run Run() {
        const std::string before = Listing(work.Path());
        // A game that does reach its title quits there instead of waiting for a
        // player, so a wrong outcome shows as an exit code, not a time-out.
        const Game_Run run =
            Run_Game(work.Path(), user.Path(),
                     {"HOME=" + home.Path(), "TMPDIR=" + home.Path(), "HOLLOWMERE_TEST_MAX_FRAMES=30"});
        EXPECT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(Listing(work.Path()), before) << "written in the working folder or the data it links to";
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home.Path()))
            ADD_FAILURE() << "written outside the user folder: " << entry.path();
        return run;
    }
};

// The first line holding `text`, or "".
std::string Line_With(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return "";
    const size_t begin = log.rfind('\n', at);
    return log.substr(begin == std::string::npos ? 0 : begin + 1, log.find('\n', at) - (begin + 1));
}

// The start-up ended with the message (standard error and the log say it).
void Expect_Start_Up_Stopped(const Game_Run& run, const std::string& says) {
    EXPECT_EQ(run.exit_code, 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Boot_Screen: The game's data could not be loaded: " + says), 1) << run.log;
    EXPECT_NE(run.log.find("Error: The game's data could not be loaded: " + says), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Screen_Title"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Level_Config_Util::Generate_Level"), std::string::npos) << run.log;
}

}  // namespace

// Every level runs common.lua and stands on the tile set: with either damaged,
// every level would be a flat stand-in.
TEST(Damaged_Data_End_To_End, A_Damaged_File_That_Every_Level_Needs_Stops_The_Start_Up) {
    struct Case {
        const char* entry;     // as stored in the archive
        const char* manifest;  // as the manifest and the log name it
    };
    const Case CASES[] = {
        {"scripts/common.lua", "scripts\\common.lua"},
        {"terrain/tiles_default.terrain.json", "terrain\\tiles_default.terrain.json"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.entry);
        Changed_Data_Run data;
        ASSERT_TRUE(Damage_Entry(data.archive, c.entry, 8));
        const Game_Run run = data.Run();
        EXPECT_EQ(Count_Log_Lines(run.log, std::string("'") + c.manifest + "' failed to load."), 1) << run.log;
        Expect_Start_Up_Stopped(run, "1 of ");
        const std::string says = Line_With(run.log, "Boot_Screen: The game's data could not be loaded: ");
        EXPECT_NE(says.find("start-up files are missing or damaged in '" + fs::canonical(data.work.Path()).string() +
                            "', first '" + c.manifest + "'. Start the game from its folder, or install it again."),
                  std::string::npos)
            << says;
        EXPECT_EQ(run.log.find("Prepare_All_Level_Meta_Data"), std::string::npos) << run.log;
    }
}

// Each hangs the start-up for good, or for half a minute (92 templates, each
// running common.lua to its budget), when the budget can be escaped or is spent
// once per template.
TEST(Damaged_Data_End_To_End, A_Hostile_Script_That_Every_Level_Runs_Fails_Once_And_Stops_The_Start_Up) {
    struct Case {
        const char* appended;
        const char* line;  // names why the script failed
    };
    const Case CASES[] = {
        // Its instruction budget or its time budget, whichever the machine's
        // load lets come first.
        {"while true do end", "script stopped after "},
        {"while true do pcall(function() while true do end end) end", "script stopped after "},
        {"string.find(string.rep('a', 25), string.rep('a*', 25) .. 'b')",
         "string.find: pattern 'a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*...' is too costly on a 25-byte string"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.appended);
        Changed_Data_Run data;
        ASSERT_TRUE(Replace_Entry(data.archive, "scripts/common.lua",
                                  [&](const std::string& text) { return text + "\n" + c.appended + "\n"; }));
        const Game_Run run = data.Run();
        EXPECT_EQ(Count_Log_Lines(run.log, c.line), 1) << run.log;
        EXPECT_EQ(Count_Log_Lines(run.log, "ERROR: Script error running 'scripts_common_lua'."), 1) << run.log;
        EXPECT_EQ(Count_Log_Lines(run.log, "Prepare_All_Level_Meta_Data: 'scripts_common_lua', which every template "
                                           "runs, failed; no template can be built"),
                  1)
            << run.log;
        Expect_Start_Up_Stopped(run, "the script 'scripts\\common.lua' that every level runs failed.");
    }
}

TEST(Damaged_Data_End_To_End, A_Hostile_Map_Script_Costs_Its_Own_Template_Only) {
    Changed_Data_Run data;
    ASSERT_TRUE(Replace_Entry(data.archive, "scripts/maps/fight_camp.lua", [](const std::string&) {
        return "string.find(string.rep('a', 25), string.rep('a*', 25) .. 'b')\n";
    }));
    const Game_Run run = data.Run();
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "string.find: pattern 'a*a*a*"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Prepare_All_Level_Meta_Data: template 'Fight: Camp' gave no map"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "ERROR: Script error running '"), 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: start-up done after "), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: frame limit reached."), 1) << run.log;
}

// An archive whose files would inflate to more than the game's data can be
// (the shipped one inflates to about 30 MB) is refused as one that does not
// open: the loose files beside it are read instead, and where there are none
// the start-up stops, before anything of the archive is inflated.
TEST(Damaged_Data_End_To_End, An_Archive_Declaring_More_Than_The_Data_Can_Be_Is_Refused_As_Unreadable) {
    const std::string refused = "Resource_Loader_Zip: zip 'data.zip' could not be opened (its files declare more than "
                                "536870912 bytes in all, more than the game's data can be), reading loose files "
                                "instead.";
    for (const bool loose_files : {true, false}) {
        SCOPED_TRACE(loose_files ? "loose files beside it" : "data.zip alone");
        Changed_Data_Run data(loose_files);
        // Nine entries of 60 MB, each under the entry cap, 540 MB in all.
        ASSERT_TRUE(Add_Zero_Entries(data.archive, 9, size_t(60) << 20));
        ASSERT_LT(fs::file_size(data.archive), uintmax_t(64) << 20);
        const Game_Run run = data.Run();
        EXPECT_EQ(Count_Log_Lines(run.log, refused), 1) << run.log;
        EXPECT_EQ(run.log.find("Resource_Loader_Zip: zip 'data.zip'/'data.zip' opened"), std::string::npos) << run.log;
        if (loose_files) {
            EXPECT_EQ(run.exit_code, 0) << run.log;
            EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: frame limit reached."), 1) << run.log;
        } else {
            Expect_Start_Up_Stopped(run, "");
            EXPECT_NE(Line_With(run.log, "Boot_Screen: The game's data could not be loaded: ")
                          .find(" start-up files are missing or damaged in '" +
                                fs::canonical(data.work.Path()).string() + "', first '"),
                      std::string::npos)
                << run.log;
        }
    }
}

// A loose strings file newer than the archive is what the game reads. One that is
// no XML document, or no file at all, would start the game without a word of
// text: it stops the start-up as a missing strings file does, and says why.
TEST(Damaged_Data_End_To_End, A_Loose_Strings_File_That_Does_Not_Parse_Stops_The_Start_Up) {
    const std::string game_file = Read_File_Text(std::string(HM_BUILD_DIR_PATH) + "/strings.l10n.xml");
    ASSERT_GT(game_file.size(), 102400u);
    struct Case {
        std::string name;
        std::string bytes;
        bool pipe;           // a named pipe in the file's place, no one writing to it
        std::string logged;  // says why; empty when the file is taken
    };
    std::vector<Case> cases = {{"the game's own file", game_file, false, ""}};
    for (const Damaged_Strings_File& damaged : Damaged_Strings_Files(game_file))
        cases.push_back({damaged.name, damaged.bytes, false, damaged.parser_error});
    cases.push_back({"a named pipe", "", true, "strings.l10n.xml is not a regular file; not read."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Changed_Data_Run data;
        const std::string loose = data.work.File("strings.l10n.xml");
        fs::remove(loose);  // the build's file, linked in
        if (c.pipe)
            ASSERT_EQ(mkfifo(loose.c_str(), 0644), 0);
        else
            std::ofstream(loose, std::ios::binary) << c.bytes;
        // Newer than the archive whatever the clock's grain.
        fs::last_write_time(loose, fs::last_write_time(data.archive) + std::chrono::seconds(10));
        const Game_Run run = data.Run();
        if (c.logged.empty()) {
            EXPECT_EQ(run.exit_code, 0) << run.log;
            EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: start-up done after "), 1) << run.log;
            EXPECT_EQ(Count_Log_Lines(run.log, "'strings.l10n.xml' is newer than the archive; reading the loose file."), 1)
                << run.log;
            EXPECT_EQ(Count_Log_Lines(run.log, "Localization_Data: "), 0) << run.log;
            continue;
        }
        EXPECT_EQ(Count_Log_Lines(run.log, c.logged), 1) << run.log;
        Expect_Start_Up_Stopped(run, "1 of ");
        const std::string says = Line_With(run.log, "Boot_Screen: The game's data could not be loaded: ");
        EXPECT_NE(says.find("first 'strings.l10n.xml'. Start the game from its folder, or install it again."),
                  std::string::npos)
            << says;
    }
}
