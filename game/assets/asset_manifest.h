#pragma once
// The fixed catalogue of every asset the game can load. An asset's position in
// the table is its asset id.
#include <cstdint>

#include "engine/resources/asset_catalogue.h"

enum { ASSET_COUNT = 527 };

// Load groups: what loads together as one bundle.
enum : int32_t {
    LOAD_GROUP_MAIN = 0,        // sounds, atlases, configuration, menus, ...
    LOAD_GROUP_BOOT = 100,      // strings, fonts, cursors, shaders
    LOAD_GROUP_MEMORY_1 = 200,  // 200 to 204: one memory picture each
    LOAD_GROUP_ENDING = 250,
    LOAD_GROUP_TITLE = 300,
    LOAD_GROUP_SCRIPTS = 400,
    LOAD_GROUP_NEVER = 999,     // texture forms of the two image files
};

static_assert(int(ASSET_COUNT) <= int(ASSET_CAPACITY), "the engine's per-asset tables must hold every asset");

extern const Asset_Manifest_Entry Asset_Manifest[ASSET_COUNT];
// djb2 hash of each record's id string, same order; computed from the names
// while compiling.
extern const uint32_t (&Asset_Id_Hash_Table)[ASSET_COUNT];

// The table as the engine reads it.
extern const Asset_Catalogue GAME_ASSET_CATALOGUE;

// The lookups of engine/resources/asset_catalogue.h over the game's table.
// The asset id whose name hashes like `id_string`; -1 when none (or for null).
int32_t Find_Asset_Index(const char* id_string);
// Both take an id from 0 to ASSET_COUNT - 1; out of range gives null.
const char* Get_Asset_Id_String(int32_t asset_id);
const char* Get_Asset_Path(int32_t asset_id);  // null for a shader program

// Writes the records of one load group, in asset id order, into `out` (at most
// `capacity` of them) and returns how many the group holds.
int32_t Collect_Load_Group(int32_t load_group, const Asset_Manifest_Entry** out, int32_t capacity);
