/*
 * Gives the level script tests their shared helpers. It reads files from the source tree under
 * HM_SOURCE_DIR_PATH and loads master.tweak.json through the game's own loader. It lists the level
 * script assets by their path prefix and counts captured log lines by message. Recursive walks
 * gather the wave ids and spawn groups of a whole wave tree into sets, so a value found twice
 * appears once.
 */
#include "level_script_support.h"

#include "game/assets/asset_manifest.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"

#include <cstring>
#include <fstream>
#include <sstream>

std::string Read_Source_File(const std::string& path) {
    // The path is read in binary so the text comes through byte for byte. A file that cannot be
    // opened yields nothing to copy, so the result is an empty string, not an exception.
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The loader is built in the initializer list, so it exists before the body uses it to fill db.
Test_Configuration::Test_Configuration() : loader(Create_Game_Tweak_DB_Loader()) {
    const std::string text = Read_Source_File("data/master.tweak.json");
    db = loader->Load(text.data(), text.size(), "data/master.tweak.json");
}

// Defaulted here rather than in the header, because the header only forward-declares
// Tweak_DB_Loader and unique_ptr needs the complete type to delete it.
Test_Configuration::~Test_Configuration() = default;

std::vector<int32_t> Shipped_Level_Scripts() {
    std::vector<int32_t> scripts;
    for (int32_t asset = 0; asset < int32_t(ASSET_COUNT); ++asset) {
        const char* path = Get_Asset_Path(asset);
        // 22 is the length of the prefix "scripts\\level_scripts\\", so path + 22 is the bare file
        // name. Null paths are skipped, and base.lua is left out because it holds the builders,
        // not a level.
        if (path && strncmp(path, "scripts\\level_scripts\\", 22) == 0 && strcmp(path + 22, "base.lua") != 0)
            scripts.push_back(asset);
    }
    return scripts;
}

int Count_Line(const std::vector<std::string>& lines, const std::string& message) {
    int count = 0;
    for (const std::string& line : lines) {
        // Only the text after the first ": " counts, so a line "T: Load_Level_Script: End.\n"
        // yields "Load_Level_Script: End.". A line with no ": " is never counted, and trailing
        // newlines are dropped so the match is on the whole message.
        const size_t at = line.find(": ");
        if (at == std::string::npos) continue;
        std::string text = line.substr(at + 2);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        if (text == message) ++count;
    }
    return count;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

void Collect_Wave_Ids(const std::vector<Wave_Data>& waves, std::set<int32_t>& ids) {
    for (const Wave_Data& wave : waves) {
        // Depth first through child_waves. The set drops repeats, so callers count distinct ids,
        // not waves.
        ids.insert(wave.wave_id);
        Collect_Wave_Ids(wave.child_waves, ids);
    }
}

void Collect_Groups(const std::vector<Wave_Data>& waves, std::set<int32_t>& groups) {
    for (const Wave_Data& wave : waves) {
        for (const Spawn_Single& spawn : wave.spawn.spawns) groups.insert(int32_t(spawn.spawn_group_id));
        Collect_Groups(wave.child_waves, groups);
    }
}

std::string Group_Name(int32_t group) {
    const Config_Table_Info& table = CONFIG_TABLES[CONFIG_TABLE_Group_Spawn_Config];
    // Out-of-range ids give "?" instead of indexing past the table's entries.
    return group >= 0 && group < table.count ? table.entries[group].name : "?";
}
