#pragma once
// Stand-in for level generation until the generators exist: the calls start-up
// and the menu background make, an empty generated level, and the handler of
// terrain tile sets. The real generators replace this file behind the same names.
#include "engine/resources/resource_types.h"
#include "game/sim/generated_level.h"

#include <memory>

class Main_Game_Context;
class Resource_Bundle;

namespace Level_Config_Util {
// A flat 32 x 32 level with a seed of its own per level, and nothing on it.
std::shared_ptr<Generated_Level> Generate_Level(Main_Game_Context& context, const Level_Id& level,
                                                const Game_Results_Persistent_Status& status);
}

// Rebuilds the level meta data from the map scripts of the script bundle
// (null: nothing to read).
void Prepare_All_Level_Meta_Data(const Resource_Bundle* script_bundle);
// How often the meta data was rebuilt; start-up and script reloads count.
int Get_Level_Meta_Data_Build_Count();

struct Terrain_Tile_Set {
    int32_t byte_count = 0;
};

// "Terrain_Tile_Set": stateless; keeps nothing of the file yet but its size.
class Terrain_Tile_Set_Handler final : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;
};
