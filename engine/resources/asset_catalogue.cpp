/*
 * Finds assets by name and reads the records of a game's asset table, where an asset id is a
 * record's position. Names are matched against the stored hash column, not the name strings. Load
 * groups are gathered by a linear scan in id order.
 */
#include "engine/resources/asset_catalogue.h"

#include "engine/core/hash.h"
#include "engine/resources/resource_types.h"

int32_t Find_Asset_Index(const Asset_Catalogue& catalogue, const char* id_string) {
    if (!id_string || !catalogue.id_hashes) return -1;
    // Only hashes are compared, so when two names hash alike the lower id is returned.
    const uint32_t hash = Djb2_Hash(id_string);
    for (int32_t i = 0; i < catalogue.count; ++i)
        if (catalogue.id_hashes[i] == hash) return i;
    return -1;
}

const char* Get_Asset_Id_String(const Asset_Catalogue& catalogue, int32_t asset_id) {
    if (asset_id < 0 || asset_id >= catalogue.count) return nullptr;
    return catalogue.entries[asset_id].id_string;
}

const char* Get_Asset_Path(const Asset_Catalogue& catalogue, int32_t asset_id) {
    if (asset_id < 0 || asset_id >= catalogue.count) return nullptr;
    return catalogue.entries[asset_id].path;
}

Resource_Description Get_Asset_Description(const Asset_Manifest_Entry& entry) {
    Resource_Description description;
    description.path = entry.path;
    description.type_id = entry.type_id;
    description.dependencies = entry.dependencies;
    description.dependency_count = entry.dependency_count;
    description.options = entry.options;
    return description;
}

int32_t Collect_Load_Group(const Asset_Catalogue& catalogue, int32_t load_group, const Asset_Manifest_Entry** out,
                           int32_t capacity) {
    int32_t count = 0;
    for (int32_t i = 0; i < catalogue.count; ++i) {
        const Asset_Manifest_Entry& entry = catalogue.entries[i];
        if (entry.load_group != load_group) continue;
        // Counting goes on past capacity, so a null out or a short array still yields the group's
        // full size for a second call.
        if (out && count < capacity) out[count] = &entry;
        ++count;
    }
    return count;
}
