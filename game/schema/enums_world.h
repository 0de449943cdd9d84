/*
 * As in enums_gameplay.h, each enumeration here is a single list expanded twice: into enumerators
 * in this header and into registration rows in enums_world.cpp, so names and values stay in step.
 * Several lists carry sentinel rows, COUNT or NONE. These are ordinary rows and are registered
 * like any other value.
 */
#pragma once
// Ground kinds, ground tiles, level goals, world-map levels, minions, music tracks
// and owners.
#include "game/schema/enums_common.h"

// Kinds of ground; the none value is 21 and 20 has no name.
#define HM_TERRAIN_TYPE_ID_LIST(X) \
    X(id_grass_1, 0)               \
    X(id_grass_2, 1)               \
    X(id_grass_3, 2)               \
    X(id_grass_4, 3)               \
    X(id_grass_cosmos, 4)          \
    X(id_grass_weaponsmith, 5)     \
    X(id_grass_meta, 6)            \
    X(id_grass_tech, 7)            \
    X(id_sand, 8)                  \
    X(id_dirt, 9)                  \
    X(id_lake, 10)                 \
    X(id_wall_dirt, 11)            \
    X(id_road, 12)                 \
    X(id_paving_1, 13)             \
    X(id_paving_2, 14)             \
    X(id_paving_wood, 15)          \
    X(id_marble, 16)               \
    X(id_corrupt, 17)              \
    X(id_damaged_overlay, 18)      \
    X(id_tech, 19)                 \
    X(id_NONE, 21)

namespace Terrain_Type {
// Unscoped in a namespace, so Terrain_Type::id_sand converts to the int32_t 8 without a cast.
enum Id : int32_t { HM_TERRAIN_TYPE_ID_LIST(HM_ENUM_DECLARE) };
}  // namespace Terrain_Type
template <>
void Register_Enum<Terrain_Type::Id>(Type_Registry& registry);

// Tile numbers of the full ground tiles in the terrain tile set, not positions.
#define HM_TILE_MAP_INDEX_ID_LIST(X) \
    X(grass_1_full, 33)              \
    X(grass_2_full, 49)              \
    X(grass_3_full, 145)             \
    X(grass_4_full, 241)             \
    X(grass_cosmos_full, 54)         \
    X(grass_meta_full, 150)          \
    X(grass_weaponsmith_full, 246)   \
    X(grass_tech_full, 342)          \
    X(lake_1111, 225)

namespace Tile_Map_Index {
// The values are tile numbers as given rather than a sequence, so no count or range follows from
// them.
enum Id : int32_t { HM_TILE_MAP_INDEX_ID_LIST(HM_ENUM_DECLARE) };
}  // namespace Tile_Map_Index
template <>
void Register_Enum<Tile_Map_Index::Id>(Type_Registry& registry);

#define HM_LEVEL_GOAL_LIST(X) \
    X(kill_captains, 0)       \
    X(script_done, 1)         \
    X(none, 2)

// none (2) is a goal value like the others, not a missing one.
enum class Level_Goal : int32_t { HM_LEVEL_GOAL_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Level_Goal>(Type_Registry& registry);

#define HM_META_LEVEL_ID_LIST(X) \
    X(intro, 0)                  \
    X(world_1, 1)                \
    X(world_2, 2)                \
    X(world_3, 3)                \
    X(world_4, 4)                \
    X(hub_1, 5)                  \
    X(hub_2, 6)                  \
    X(hub_3, 7)                  \
    X(frogsys_lair, 8)           \
    X(storage_room, 9)           \
    X(weaponsmith, 10)           \
    X(cosmos_chamber, 11)        \
    X(death_room, 12)            \
    X(assembly_corridor, 13)     \
    X(game_ending, 14)           \
    X(game_ending_secret, 15)    \
    X(boss_mystery_1, 16)        \
    X(boss_mystery_2, 17)        \
    X(boss_mystery_3, 18)        \
    X(boss_mystery_4, 19)        \
    X(COUNT, 20)

// COUNT (20) is one past the last level, boss_mystery_4 (19), and is registered along with the
// levels.
enum class Meta_Level_Id : int32_t { HM_META_LEVEL_ID_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Meta_Level_Id>(Type_Registry& registry);

#define HM_MINION_ID_LIST(X) \
    X(peasant, 0)            \
    X(knight, 1)             \
    X(archer, 2)             \
    X(rogue, 3)              \
    X(NONE, -1)

// NONE is -1, below every minion, and it comes last in the registration rows.
enum class Minion_Id : int32_t { HM_MINION_ID_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Minion_Id>(Type_Registry& registry);

// Index of the music player's track table; COUNT means "no override".
#define HM_MUSIC_TRACK_LIST(X)           \
    X(music_main_menu, 0)                \
    X(music_overworld, 1)                \
    X(music_frog_level, 2)               \
    X(music_death_level, 3)              \
    X(music_battle_world_1, 4)           \
    X(music_battle_world_2, 5)           \
    X(music_battle_world_3, 6)           \
    X(music_battle_world_4, 7)           \
    X(music_battle_world_master, 8)      \
    X(music_challenge_level, 9)          \
    X(music_boss_level_basic, 10)        \
    X(music_boss_level_final, 11)        \
    X(music_boss_level_final_secret, 12) \
    X(music_boss_level_lambsta, 13)      \
    X(ambient_dark, 14)                  \
    X(ambient_memory, 15)                \
    X(COUNT, 16)                         \
    X(NONE, -1)

// Two sentinels: COUNT (16) means no override, and Get_Level_Music_Track replaces it with the
// sequence's track; NONE (-1) is what that function returns for a level the database lacks.
enum class Music_Track : int32_t { HM_MUSIC_TRACK_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Music_Track>(Type_Registry& registry);

// 4 has no name.
#define HM_OWNER_TYPE_LIST(X) \
    X(player, 0)              \
    X(enemy, 1)               \
    X(environment, 2)         \
    X(neutral, 3)             \
    X(none, 5)

// Scoped, so a value needs the Owner_Type:: prefix and an explicit cast to become an integer.
enum class Owner_Type : int32_t { HM_OWNER_TYPE_LIST(HM_ENUM_DECLARE) };
template <>
void Register_Enum<Owner_Type>(Type_Registry& registry);
