#pragma once
// The resource handler of "Terrain_Tile_Set": reads a tile set in the Tiled
// editor's JSON form into a Terrain_Tile_Set. A file that cannot be read as a
// tile set gives an empty set (no tiles, no variants) with a log line; single
// bad entries are skipped with a log line. Stateless.
#include "engine/resources/resource_types.h"
#include "game/sim/terrain_tile_set.h"

namespace Json {
class Value;
}

// The terrain names a tile set's terrains are matched against, exactly; the
// position is the Terrain_Type::Id.
extern const char* const TERRAIN_NAMES[TERRAIN_TILE_TYPE_COUNT];

class Terrain_Tile_Set_Handler final : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;

    // A new set built from the file's root value; never null.
    static Terrain_Tile_Set* Build(const Json::Value& root);
};
