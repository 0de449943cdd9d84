#pragma once
// What the level script and wave runner tests share: source files of the data
// set, the game's configuration, the shipped level scripts, log lines by their
// message, and walks over a script's waves.
#include "game/levelgen/level_script.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Tweak_DB_Loader;

// A file of the source tree, by its path from the repository's root.
std::string Read_Source_File(const std::string& path);

// The game's master.tweak.json, read by the game's loader.
struct Test_Configuration {
    Test_Configuration();
    ~Test_Configuration();
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
};

// The asset ids of the level scripts the game ships (base.lua aside).
std::vector<int32_t> Shipped_Level_Scripts();

// Captured log lines whose message (the part after the time stamp) is `message`.
int Count_Line(const std::vector<std::string>& lines, const std::string& message);
std::string Join(const std::vector<std::string>& lines);

void Collect_Wave_Ids(const std::vector<Wave_Data>& waves, std::set<int32_t>& ids);
void Collect_Groups(const std::vector<Wave_Data>& waves, std::set<int32_t>& groups);
std::string Group_Name(int32_t group);
