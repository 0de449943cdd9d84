#include "game/levelgen/level_generation_stub.h"

namespace {
int meta_data_builds = 0;
}

std::shared_ptr<Generated_Level> Level_Config_Util::Generate_Level(Main_Game_Context&, const Level_Id& level,
                                                                   const Game_Results_Persistent_Status&) {
    auto generated = std::make_shared<Generated_Level>();
    generated->level = level;
    generated->seed = 1 + 1000 * int32_t(level.m_sequence_id) + level.m_level_idx;
    generated->width = 32;
    generated->height = 32;
    return generated;
}

void Prepare_All_Level_Meta_Data(const Resource_Bundle*) { ++meta_data_builds; }

int Get_Level_Meta_Data_Build_Count() { return meta_data_builds; }

Resource_Buffer Terrain_Tile_Set_Handler::Allocate_Buffer(int32_t size) { return Allocate_Text_Buffer(size); }

void* Terrain_Tile_Set_Handler::Load(const Resource_Description&, Resource_Buffer buffer) {
    auto* set = new Terrain_Tile_Set;
    set->byte_count = buffer.size;
    Free_Resource_Buffer(buffer);
    return set;
}

void* Terrain_Tile_Set_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) { return loaded; }

void Terrain_Tile_Set_Handler::Free(void* data) { delete static_cast<Terrain_Tile_Set*>(data); }
