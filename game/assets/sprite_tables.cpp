/*
 * Expands the two sprite lists into the name tables the sprite database reads, checks at compile
 * time that the hand-written counts match the lists, and looks rows up by value.
 */
#include "game/assets/sprite_tables.h"

// Row k belongs to the Sprite_Atlas value k, so this order must follow that enum's order.
const Sprite_Atlas_Def SPRITE_ATLAS_TABLE[SPRITE_ATLAS_COUNT] = {
    {"gfx_game_game_sprites_full_res_tex", "gfx_game_game_sprites_full_res_sprite_layout", 271, 272},
    {"gfx_game_game_sprites_uniques_full_res_tex", "gfx_game_game_sprites_uniques_full_res_sprite_layout", 273, 274},
    {"gfx_game_lights_full_res_tex", "gfx_game_lights_full_res_sprite_layout", 279, 280},
    {"gfx_game_trail_full_res_tex", "gfx_game_trail_full_res_sprite_layout", 283, 284},
    {"gfx_game_shadows_full_res_tex", "gfx_game_shadows_full_res_sprite_layout", 281, 282},
    {"gfx_game_ground_splat_full_res_tex", "gfx_game_ground_splat_full_res_sprite_layout", 277, 278},
    {"gfx_ui_ui_full_res_tex", "gfx_ui_ui_full_res_sprite_layout", 309, 310},
};

// F(game, loot, ruby_1) gives {"id_loot_ruby_1", "loot/ruby_1", 0}.
#define HM_SPRITE_ROW_F(atlas, folder, name) {"id_" #folder "_" #name, #folder "/" #name, uint8_t(Sprite_Atlas::atlas)},
#define HM_SPRITE_ROW_R(atlas, name) {"id_" #name, #name, uint8_t(Sprite_Atlas::atlas)},
// F(game, bear, death) gives {"list_id_bear_death", "bear-death", 0}.
#define HM_SPRITE_ANIM_ROW_F(atlas, character, action) \
    {"list_id_" #character "_" #action, #character "-" #action, uint8_t(Sprite_Atlas::atlas)},
// R(trail, trail_bw_animated) gives {"list_id_trail_bw_animated", "trail_bw_animated", 3}.
#define HM_SPRITE_ANIM_ROW_R(atlas, name) {"list_id_" #name, #name, uint8_t(Sprite_Atlas::atlas)},

// With fewer rows than the count, the array would be zero-filled without error; the asserts below
// catch that case too.
const Sprite_Table_Row SPRITE_TABLE[SPRITE_ID_COUNT] = {HM_SPRITE_ID_LIST(HM_SPRITE_ROW_F, HM_SPRITE_ROW_R)};

const Sprite_Animation_Table_Row SPRITE_ANIMATION_TABLE[SPRITE_LIST_ID_COUNT] = {
    HM_SPRITE_LIST_ID_LIST(HM_SPRITE_ANIM_ROW_F, HM_SPRITE_ANIM_ROW_R)};

// The enumerators and the rows come from the same list; these catch a row added
// without the count.
#define HM_SPRITE_COUNT_F(atlas, folder, name) +1
#define HM_SPRITE_COUNT_R(atlas, name) +1
// Each row expands to +1, so three rows read 0 +1 +1 +1, which is 3. The animation list reuses
// these macros because its F also takes three arguments.
static_assert(0 HM_SPRITE_ID_LIST(HM_SPRITE_COUNT_F, HM_SPRITE_COUNT_R) == SPRITE_ID_COUNT);
static_assert(0 HM_SPRITE_LIST_ID_LIST(HM_SPRITE_COUNT_F, HM_SPRITE_COUNT_R) == SPRITE_LIST_ID_COUNT);

// id_NONE (-1) and any cast value past the last row give null.
const Sprite_Table_Row* Get_Sprite_Row(Sprite_Assets::Sprite_Id id) {
    if (int32_t(id) < 0 || int32_t(id) >= SPRITE_ID_COUNT) return nullptr;
    return &SPRITE_TABLE[id];
}

const Sprite_Animation_Table_Row* Get_Sprite_Animation_Row(Sprite_Assets::Sprite_List_Id id) {
    if (int32_t(id) < 0 || int32_t(id) >= SPRITE_LIST_ID_COUNT) return nullptr;
    return &SPRITE_ANIMATION_TABLE[id];
}

const Sprite_Catalogue GAME_SPRITE_CATALOGUE = {SPRITE_ATLAS_TABLE, SPRITE_ATLAS_COUNT, SPRITE_TABLE,
                                                SPRITE_ID_COUNT,    SPRITE_ANIMATION_TABLE, SPRITE_LIST_ID_COUNT};
