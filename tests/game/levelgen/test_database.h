#pragma once
// A configuration database read from a JSON text with the game's types and id
// tables, for tests that need a few records set.
#include "game/schema/tweak_db.h"

#include <memory>
#include <string>

std::unique_ptr<Tweak_DB> Load_Test_Database(const std::string& json);
