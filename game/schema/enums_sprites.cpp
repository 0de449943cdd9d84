/*
 * Builds the sprite and sprite animation name tables from the asset tables once, on first use, and
 * registers each with its NONE row appended.
 */
#include "game/schema/enums_sprites.h"

namespace {

// Row i takes the table's value_name with value i, so the asset tables must be in id order; the
// extra slot at the end holds the NONE row.
struct Sprite_Enum_Tables {
    Enum_Value_Def sprites[SPRITE_ID_COUNT + 1];
    Enum_Value_Def animations[SPRITE_LIST_ID_COUNT + 1];

    Sprite_Enum_Tables() {
        for (int32_t i = 0; i < SPRITE_ID_COUNT; ++i) sprites[i] = {SPRITE_TABLE[i].value_name, i};
        sprites[SPRITE_ID_COUNT] = {"id_NONE", Sprite_Assets::id_NONE};
        for (int32_t i = 0; i < SPRITE_LIST_ID_COUNT; ++i)
            animations[i] = {SPRITE_ANIMATION_TABLE[i].value_name, i};
        animations[SPRITE_LIST_ID_COUNT] = {"list_id_NONE", Sprite_Assets::list_id_NONE};
    }
};

const Sprite_Enum_Tables& Get_Tables() {
    // A function-local static is built on the first call only, and C++ makes that first build
    // thread-safe; both registrations share it.
    static const Sprite_Enum_Tables tables;
    return tables;
}

}  // namespace

template <>
void Register_Enum<Sprite_Assets::Sprite_Id>(Type_Registry& registry) {
    // The count includes the NONE row, so it is SPRITE_ID_COUNT + 1 in all.
    Register_Enum_Table(registry, "Sprite_Assets::Sprite_Id", Get_Tables().sprites, SPRITE_ID_COUNT + 1);
}

template <>
void Register_Enum<Sprite_Assets::Sprite_List_Id>(Type_Registry& registry) {
    Register_Enum_Table(registry, "Sprite_Assets::Sprite_List_Id", Get_Tables().animations, SPRITE_LIST_ID_COUNT + 1);
}
