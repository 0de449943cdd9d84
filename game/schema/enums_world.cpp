/*
 * Defines the Register_Enum specializations declared in enums_world.h from its lists, each under
 * its quoted name.
 */
#include "game/schema/enums_world.h"

#include "game/schema/enums_table.h"

// Gaps in a list, such as terrain 20 or owner 4, get no row, so those numbers have no name that
// data could use.
HM_DEFINE_ENUM_REGISTRATION(Terrain_Type::Id, "Terrain_Type::Id", HM_TERRAIN_TYPE_ID_LIST)
HM_DEFINE_ENUM_REGISTRATION(Tile_Map_Index::Id, "Tile_Map_Index::Id", HM_TILE_MAP_INDEX_ID_LIST)
HM_DEFINE_ENUM_REGISTRATION(Level_Goal, "Level_Goal", HM_LEVEL_GOAL_LIST)
HM_DEFINE_ENUM_REGISTRATION(Meta_Level_Id, "Meta_Level_Id", HM_META_LEVEL_ID_LIST)
HM_DEFINE_ENUM_REGISTRATION(Minion_Id, "Minion_Id", HM_MINION_ID_LIST)
HM_DEFINE_ENUM_REGISTRATION(Music_Track, "Music_Track", HM_MUSIC_TRACK_LIST)
HM_DEFINE_ENUM_REGISTRATION(Owner_Type, "Owner_Type", HM_OWNER_TYPE_LIST)
