#pragma once
// The names the sprite database resolves: the game's atlases, its named sprites
// and its sprite animations, as plain tables the game hands in. A row's atlas is
// a position in the atlas table.
#include <cstdint>

// Room for the atlases and the animations the database resolves.
enum { SPRITE_ATLAS_CAPACITY = 16, SPRITE_ANIMATION_CAPACITY = 256 };

struct Sprite_Atlas_Def {
    const char* texture_asset_name;  // asset id names of the manifest
    const char* layout_asset_name;
    int32_t texture_asset_id;
    int32_t layout_asset_id;
};

struct Sprite_Table_Row {
    const char* value_name;  // "id_boss_boss_2_bomb_packet"
    const char* frame_name;  // "boss/boss_2_bomb_packet"
    uint8_t atlas;
};

struct Sprite_Animation_Table_Row {
    const char* value_name;  // "list_id_bear_hit_right"
    const char* base_name;   // "bear-hit_right"; frames "<base name>_0", "<base name>_1", ...
    uint8_t atlas;
};

struct Sprite_Catalogue {
    const Sprite_Atlas_Def* atlases = nullptr;
    int32_t atlas_count = 0;
    const Sprite_Table_Row* sprites = nullptr;  // row k: sprite id k
    int32_t sprite_count = 0;
    const Sprite_Animation_Table_Row* animations = nullptr;  // row k: animation id k
    int32_t animation_count = 0;
};
