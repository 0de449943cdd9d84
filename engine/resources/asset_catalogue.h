#pragma once
// A game's fixed catalogue of assets as the resource layer reads it: records
// whose positions are the asset ids, and the name hash of each record. The game
// owns its table and hands it to whatever needs to find an asset by name.
#include <cstdint>

struct Resource_Description;

// Room in the engine's per-asset lookup tables (sound indexes, sound groups):
// every asset id of a catalogue lies below it.
enum { ASSET_CAPACITY = 1024 };

struct Asset_Manifest_Entry {
    const char* path;              // '\' between directories; null for shader programs
    uint32_t type_id;              // resource type id
    const int32_t* dependencies;   // null when none
    int32_t dependency_count;
    const int32_t* options;        // null except for the one-channel images
    int32_t index;                 // equals the position in the table
    int32_t load_group;
    const char* id_string;         // the asset's name
};

struct Asset_Catalogue {
    const Asset_Manifest_Entry* entries = nullptr;
    const uint32_t* id_hashes = nullptr;  // djb2 hash of each record's id string, same order
    int32_t count = 0;
};

// The asset id whose name hashes like `id_string`; -1 when none (or for null).
int32_t Find_Asset_Index(const Asset_Catalogue& catalogue, const char* id_string);
// Both take an id from 0 to count - 1; out of range gives null.
const char* Get_Asset_Id_String(const Asset_Catalogue& catalogue, int32_t asset_id);
const char* Get_Asset_Path(const Asset_Catalogue& catalogue, int32_t asset_id);  // null for a shader program

// The description held by a record (its first five fields).
Resource_Description Get_Asset_Description(const Asset_Manifest_Entry& entry);

// Writes the records of one load group, in asset id order, into `out` (at most
// `capacity` of them) and returns how many the group holds.
int32_t Collect_Load_Group(const Asset_Catalogue& catalogue, int32_t load_group, const Asset_Manifest_Entry** out,
                           int32_t capacity);
