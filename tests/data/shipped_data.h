#pragma once
// The shipped configuration file, loaded once per test program by the game's own
// loader, with every log line the load wrote.
#include "game/schema/tweak_db.h"

#include <memory>
#include <string>
#include <vector>

struct Shipped_Data {
    std::string text;  // the file's bytes
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> db;
    std::vector<std::string> load_log;
};

const Shipped_Data& Get_Shipped_Data();
