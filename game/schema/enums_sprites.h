#pragma once
// Reflection names of the sprite and sprite animation ids, made from the sprite
// tables so the configuration file names the same sprites the database draws.
#include "engine/reflection/enum_registration.h"
#include "game/assets/sprite_tables.h"

// "Sprite_Assets::Sprite_Id": 839 names in value order, then id_NONE (-1).
template <>
void Register_Enum<Sprite_Assets::Sprite_Id>(Type_Registry& registry);
// "Sprite_Assets::Sprite_List_Id": 194 names in value order, then list_id_NONE (-1).
template <>
void Register_Enum<Sprite_Assets::Sprite_List_Id>(Type_Registry& registry);
