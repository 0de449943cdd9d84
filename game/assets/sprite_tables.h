/*
 * Declares the seven atlases, the sprite and animation lists, and the two enumerations expanded
 * from those lists, whose values start at 0 and follow list order. A value's number is also its
 * row in SPRITE_TABLE or SPRITE_ANIMATION_TABLE, which sprite_tables.cpp builds from the same
 * lists. Moving or inserting a row therefore renumbers every later value as well as every later
 * row. Each row's atlas argument becomes the uint8 atlas stored in its table row. The hand-written
 * counts are compared with the lists at compile time, and the lookups give null outside them.
 */
#pragma once
// Every named sprite and every sprite animation of the texture atlases, written
// once as the two list macros below. The C++ enumerations, their registration
// names and the sprite database's name tables are all expanded from these lists,
// so a value, its name and its atlas frame cannot drift apart.
//
// Sprite rows:
//   F(atlas, folder, name)  -> frame "folder/name",  value id_folder_name
//   R(atlas, name)          -> frame "name",         value id_name
// The only folders are boss, buildings, game_uniques, gift, grass, images_main,
// images_uniques, loot, objects and weapons: a value name starting with one of
// them and "_" had a "/" there in the frame name (images_main/ and
// images_uniques/ are also the prefixes the skeleton attachments use).
//
// Animation rows:
//   F(atlas, character, action) -> base name "character-action", value list_id_character_action
//   R(atlas, name)              -> base name "name",             value list_id_name
// An animation's frames are the atlas frames "<base name>_0", "<base name>_1", ...
// taken while the next number exists; the lists carry no frame counts, the
// database counts what the atlas holds. Where a character name is a prefix of
// another (skellington_melee / skellington_melee_robo), the longer one is the
// character: "skellington_melee_robo-death".
//
// The atlas column names one of the seven atlases of Sprite_Atlas.
#include <cstdint>

#include "engine/scene2d/sprite_catalogue.h"

// The seven atlases in the order the sprite database opens them.
enum class Sprite_Atlas : uint8_t {
    // Value 0 is row 0 of SPRITE_ATLAS_TABLE and the atlas of every row written with game in
    // either list. Its sprite rows use the folders boss, buildings, gift, grass, images_main,
    // loot, objects and weapons, or no folder.
    game,          // game sprites
    // Value 1: every row that names it is an F row in game_uniques or images_uniques.
    uniques,       // unique game sprites
    // Value 2: eight R rows of the sprite list, from flare_1 to point_light_test, and no
    // animation.
    lights,
    // Value 3: eight R rows of the sprite list and the last four rows of the animation list. It is
    // the only atlas other than game that animations use.
    trail,
    // Value 4: six R rows of the sprite list, all starting with shadow_.
    shadows,
    // Value 5: four R rows, which come before the lights, shadows and trail rows in the sprite
    // list although their value is higher.
    ground_splat,
    // Value 6: the R rows at the end of the sprite list, all named hud_ or sb_; the last of them,
    // sb_default_pointer, is sprite value 838.
    ui,
};
// Written by hand. A new atlas needs an enumerator above, this count raised, and a
// SPRITE_ATLAS_TABLE row in the same place. The table is sized by this count, so its rows cannot
// outnumber it.
enum { SPRITE_ATLAS_COUNT = 7 };

// Indexed by Sprite_Atlas.
extern const Sprite_Atlas_Def SPRITE_ATLAS_TABLE[SPRITE_ATLAS_COUNT];

// clang-format off
#define HM_SPRITE_ID_LIST(F, R) \
    F(game, boss, boss_2_bomb_packet) \
    F(game, boss, boss_2_tentacle_end) \
    F(game, boss, boss_2_tentacle_middle_1) \
    F(game, boss, boss_2_tentacle_middle_2) \
    F(game, boss, boss_2_tentacle_middle_3) \
    F(game, boss, boss_5_shooter) \
    F(game, boss, boss_6_ball) \
    F(game, boss, boss_6_ground_deco_1) \
    F(game, boss, boss_6_ground_deco_2) \
    F(game, boss, boss_6_ground_deco_3) \
    F(game, boss, boss_6_shield_piece) \
    F(game, buildings, bird_bath_1) \
    F(game, buildings, boss_3_generator) \
    F(game, buildings, boss_5_generator) \
    F(game, buildings, boss_final_portal) \
    F(game, buildings, computer_1) \
    F(game, buildings, computer_2) \
    F(game, buildings, computer_small_1) \
    F(game, buildings, computer_small_2) \
    F(game, buildings, electricity_tower) \
    F(game, buildings, golem_statue) \
    F(game, buildings, monstery_cannon) \
    F(game, buildings, placeholder_1) \
    F(game, buildings, placeholder_2) \
    F(game, buildings, shield_generator) \
    F(game, buildings, skeleton_cannon_tower) \
    F(game, buildings, spawner_glowy_spammer) \
    F(game, buildings, spawner_skele_crystal_1) \
    F(game, buildings, spawner_skele_crystal_2) \
    F(game, buildings, spawner_skele_crystal_3) \
    F(game, buildings, spawner_skele_crystal_4) \
    F(game, buildings, spawner_skele_crystal_monstery_1) \
    F(game, buildings, spawner_spider_fire_nest_1) \
    F(game, buildings, spawner_spider_nest_1) \
    F(game, buildings, spirit_dispenser_base) \
    F(game, buildings, statue_judgement_1) \
    F(game, buildings, statue_nuthead_1) \
    F(game, buildings, stone_temple_1) \
    F(game, buildings, targetter_tower) \
    F(game, buildings, wall_castle_1) \
    F(game, buildings, wall_castle_2) \
    F(game, buildings, wall_castle_3) \
    F(game, buildings, wall_castle_corner_1) \
    F(game, buildings, wall_castle_gate_1) \
    F(game, buildings, wall_castle_gate_2) \
    F(game, buildings, wall_castle_golden_1) \
    F(game, buildings, wall_leaf_hedge_1) \
    F(game, buildings, wall_leaf_hedge_2) \
    F(game, buildings, wall_leaf_hedge_3) \
    F(game, buildings, wall_leaf_hedge_4) \
    F(game, buildings, wall_leaf_hedge_corner_ball) \
    F(game, buildings, wall_leaf_hedge_corner_bolt) \
    F(game, buildings, wall_leaf_hedge_corner_triangle) \
    F(game, buildings, wall_metal_1) \
    F(game, buildings, wall_metal_2) \
    F(game, buildings, wall_metal_3) \
    F(game, buildings, wall_metal_4) \
    F(game, buildings, wall_metal_5) \
    F(game, buildings, wall_monstery_1) \
    F(game, buildings, wall_monstery_2) \
    F(game, buildings, wall_monstery_3) \
    F(game, buildings, wall_rock_basic_1) \
    F(game, buildings, wall_rock_basic_2) \
    F(game, buildings, wall_rock_basic_3) \
    F(game, buildings, wall_rock_basic_4) \
    F(game, buildings, wall_rock_painting_1) \
    F(game, buildings, wall_rock_solid_1) \
    F(game, buildings, wall_rock_spire_1) \
    F(game, buildings, wall_rock_spire_2) \
    F(game, buildings, wall_rock_spire_3) \
    F(game, buildings, wall_rock_spire_4) \
    F(game, buildings, wall_rock_totem_1) \
    F(game, buildings, wall_rock_water_1) \
    F(game, buildings, wall_wood_gate_1) \
    F(game, buildings, wall_wood_gate_2) \
    F(game, buildings, wall_wood_rickety_1) \
    F(game, buildings, wall_wood_rickety_2) \
    F(game, buildings, wall_wood_spike_1) \
    F(game, buildings, wall_wood_spike_2) \
    R(game, collectable_spirit) \
    R(game, debug_trimmed_center) \
    R(game, debug_trimmed_ld) \
    R(game, debug_trimmed_lu) \
    R(game, debug_trimmed_rd) \
    R(game, debug_trimmed_ru) \
    F(game, gift, gift_item_ball_of_doom) \
    F(game, gift, gift_item_boost) \
    F(game, gift, gift_item_ghost) \
    F(game, gift, gift_item_shield) \
    F(game, gift, gift_item_speed_up) \
    F(game, grass, base_grass_1) \
    F(game, grass, base_grass_2) \
    F(game, grass, base_grass_3) \
    F(game, grass, base_grass_4) \
    F(game, grass, base_grass_5) \
    F(game, grass, base_grass_6) \
    F(game, grass, base_grass_7) \
    F(game, grass, base_grass_8) \
    F(game, grass, base_grass_9) \
    F(game, grass, base_grass_10) \
    F(game, grass, endpoint_1) \
    F(game, grass, endpoint_2) \
    F(game, grass, endpoint_3) \
    F(game, grass, endpoint_4) \
    F(game, grass, endpoint_5) \
    F(game, grass, endpoint_half_1) \
    F(game, grass, endpoint_half_2) \
    F(game, grass, endpoint_half_3) \
    F(game, grass, endpoint_half_4) \
    F(game, grass, endpoint_half_5) \
    F(game, images_main, berserker_chest) \
    F(game, images_main, berserker_elbow_a) \
    F(game, images_main, berserker_fist_a) \
    F(game, images_main, berserker_foot) \
    F(game, images_main, berserker_head) \
    F(game, images_main, berserker_shoulder_a) \
    F(game, images_main, berserker_thigh) \
    F(game, images_main, golem_body) \
    F(game, images_main, golem_elbow_a) \
    F(game, images_main, golem_elbow_b) \
    F(game, images_main, golem_foot_a) \
    F(game, images_main, golem_foot_b) \
    F(game, images_main, golem_hand_a) \
    F(game, images_main, golem_hand_b) \
    F(game, images_main, golem_head) \
    F(game, images_main, golem_head_disabled) \
    F(game, images_main, golem_leg_a) \
    F(game, images_main, golem_leg_b) \
    F(game, images_main, golem_shoulder_a) \
    F(game, images_main, golem_shoulder_b) \
    F(game, images_main, gun_candy_empty) \
    F(game, images_main, gun_candy_loaded) \
    F(game, images_main, gun_flamethrower_empty) \
    F(game, images_main, gun_flamethrower_loaded) \
    F(game, images_main, gun_grenade_empty) \
    F(game, images_main, gun_grenade_loaded) \
    F(game, images_main, gun_machine_gun_empty) \
    F(game, images_main, gun_machine_gun_loaded) \
    F(game, images_main, gun_mine_empty) \
    F(game, images_main, gun_mine_loaded) \
    F(game, images_main, gun_muzzle_glow) \
    F(game, images_main, gun_orbital_empty) \
    F(game, images_main, gun_orbital_loaded) \
    F(game, images_main, gun_placeholder) \
    F(game, images_main, gun_sheep_empty) \
    F(game, images_main, gun_sheep_loaded) \
    F(game, images_main, gun_spirit_empty) \
    F(game, images_main, gun_spirit_loaded) \
    F(game, images_main, gun_vortex_empty) \
    F(game, images_main, gun_vortex_loaded) \
    F(game, images_main, hero_bear_axe) \
    F(game, images_main, hero_bear_axe_blurred) \
    F(game, images_main, hero_bear_axe_gold) \
    F(game, images_main, hero_bear_axe_gold_blurred) \
    F(game, images_main, hero_bear_body) \
    F(game, images_main, hero_bear_boot1) \
    F(game, images_main, hero_bear_boot2) \
    F(game, images_main, hero_bear_club_crystal) \
    F(game, images_main, hero_bear_club_crystal_blurred) \
    F(game, images_main, hero_bear_hand_weapon_grab) \
    F(game, images_main, hero_bear_head) \
    F(game, images_main, hero_bear_headgear) \
    F(game, images_main, hero_bear_headgear_rage) \
    F(game, images_main, hero_bear_leg1) \
    F(game, images_main, hero_bear_leg2) \
    F(game, images_main, hero_bear_sleeve1) \
    F(game, images_main, hero_bear_sleeve2) \
    F(game, images_main, melee_captain_back_deco_1) \
    F(game, images_main, melee_captain_body) \
    F(game, images_main, melee_captain_body_alt_1) \
    F(game, images_main, melee_captain_body_alt_2) \
    F(game, images_main, melee_captain_body_alt_3) \
    F(game, images_main, melee_captain_body_alt_monster) \
    F(game, images_main, melee_captain_cannon) \
    F(game, images_main, melee_captain_foot) \
    F(game, images_main, melee_captain_forearm_alt_monster) \
    F(game, images_main, melee_captain_forearm_pad) \
    F(game, images_main, melee_captain_forearm_pad_alt_1) \
    F(game, images_main, melee_captain_generic_glow) \
    F(game, images_main, melee_captain_hand) \
    F(game, images_main, melee_captain_helmet) \
    F(game, images_main, melee_captain_helmet_alt_1) \
    F(game, images_main, melee_captain_helmet_alt_2) \
    F(game, images_main, melee_captain_helmet_alt_3) \
    F(game, images_main, melee_captain_jaw) \
    F(game, images_main, melee_captain_jaw_alt_monster) \
    F(game, images_main, melee_captain_leg) \
    F(game, images_main, melee_captain_leg_alt_monster) \
    F(game, images_main, melee_captain_shoulder_pad) \
    F(game, images_main, melee_captain_shoulder_pad_alt_1) \
    F(game, images_main, melee_captain_shoulder_pad_alt_2) \
    F(game, images_main, melee_captain_skirt) \
    F(game, images_main, melee_captain_skirt_alt_1) \
    F(game, images_main, melee_captain_skirt_alt_2) \
    F(game, images_main, melee_captain_skirt_alt_3) \
    F(game, images_main, melee_captain_skirt_alt_monster) \
    F(game, images_main, melee_captain_skull) \
    F(game, images_main, melee_captain_skull_alt_monster) \
    F(game, images_main, melee_captain_skull_alt_monster_bg) \
    F(game, images_main, melee_captain_skull_alt_monster_fg) \
    F(game, images_main, melee_captain_staff) \
    F(game, images_main, melee_captain_staff_glow) \
    F(game, images_main, melee_captain_sword) \
    F(game, images_main, melee_captain_sword_alt_monster) \
    F(game, images_main, melee_captain_sword_curved) \
    F(game, images_main, melee_captain_sword_curved_glow) \
    F(game, images_main, melee_captain_sword_glow) \
    F(game, images_main, melee_captain_upper_arm_pad) \
    F(game, images_main, ninja_body) \
    F(game, images_main, ninja_foot) \
    F(game, images_main, ninja_hand) \
    F(game, images_main, ninja_head) \
    F(game, images_main, ninja_head_knot) \
    F(game, images_main, ninja_lower_arm_a) \
    F(game, images_main, ninja_lower_arm_b) \
    F(game, images_main, ninja_lower_leg_a) \
    F(game, images_main, ninja_sword) \
    F(game, images_main, ninja_upper_arm_a) \
    F(game, images_main, ninja_upper_arm_b) \
    F(game, images_main, ninja_upper_leg_a) \
    F(game, images_main, ninja_upper_leg_b) \
    F(game, images_main, skellington_emperor_arm_upper) \
    F(game, images_main, skellington_emperor_body) \
    F(game, images_main, skellington_emperor_gun) \
    F(game, images_main, skellington_emperor_hand) \
    F(game, images_main, skellington_emperor_jaw) \
    F(game, images_main, skellington_emperor_leg_a) \
    F(game, images_main, skellington_emperor_leg_b) \
    F(game, images_main, skellington_emperor_neck) \
    F(game, images_main, skellington_emperor_skull_top) \
    F(game, images_main, skellington_king_arm_a) \
    F(game, images_main, skellington_king_chest) \
    F(game, images_main, skellington_king_chest_cloth) \
    F(game, images_main, skellington_king_crown) \
    F(game, images_main, skellington_king_foot_a) \
    F(game, images_main, skellington_king_hand_a) \
    F(game, images_main, skellington_king_hand_b) \
    F(game, images_main, skellington_king_hip) \
    F(game, images_main, skellington_king_jaw) \
    F(game, images_main, skellington_king_neck) \
    F(game, images_main, skellington_king_sceptre) \
    F(game, images_main, skellington_king_sceptre_mouth_a) \
    F(game, images_main, skellington_king_sceptre_mouth_b) \
    F(game, images_main, skellington_king_sceptre_mouth_c) \
    F(game, images_main, skellington_king_shield_back) \
    F(game, images_main, skellington_king_shield_front) \
    F(game, images_main, skellington_king_shoulder_a) \
    F(game, images_main, skellington_king_shoulder_b) \
    F(game, images_main, skellington_king_skull_top) \
    F(game, images_main, skellington_king_spell_glow) \
    F(game, images_main, skellington_king_thigh_a) \
    F(game, images_main, turbo_magic_glow) \
    F(game, images_main, turbo_magic_rune) \
    F(game, images_main, witch_antlers) \
    F(game, images_main, witch_arm_a) \
    F(game, images_main, witch_arm_b) \
    F(game, images_main, witch_body) \
    F(game, loot, diamond_1) \
    F(game, loot, diamond_2) \
    F(game, loot, diamond_3) \
    F(game, loot, epic_fruit_1) \
    F(game, loot, epic_fruit_2) \
    F(game, loot, epic_fruit_3) \
    F(game, loot, loot_1) \
    F(game, loot, loot_2) \
    F(game, loot, loot_3) \
    F(game, loot, loot_4) \
    F(game, loot, loot_5) \
    F(game, loot, loot_6) \
    F(game, loot, loot_7) \
    F(game, loot, loot_8) \
    F(game, loot, loot_9) \
    F(game, loot, loot_10) \
    F(game, loot, loot_11) \
    F(game, loot, loot_12) \
    F(game, loot, loot_13) \
    F(game, loot, loot_14) \
    F(game, loot, loot_15) \
    F(game, loot, loot_16) \
    F(game, loot, loot_17) \
    F(game, loot, loot_18) \
    F(game, loot, loot_19) \
    F(game, loot, loot_20) \
    F(game, loot, loot_21) \
    F(game, loot, loot_22) \
    F(game, loot, loot_23) \
    F(game, loot, loot_24) \
    F(game, loot, loot_25) \
    F(game, loot, loot_26) \
    F(game, loot, loot_27) \
    F(game, loot, loot_28) \
    F(game, loot, loot_29) \
    F(game, loot, loot_30) \
    F(game, loot, loot_31) \
    F(game, loot, loot_32) \
    F(game, loot, loot_33) \
    F(game, loot, meat_1) \
    F(game, loot, megadiamond_1) \
    F(game, loot, megadiamond_2) \
    F(game, loot, megadiamond_3) \
    F(game, loot, ruby_1) \
    F(game, loot, ruby_2) \
    F(game, loot, ruby_3) \
    R(game, meteorite_1) \
    R(game, meteorite_2) \
    R(game, meteorite_3) \
    R(game, meteorite_boss_skull) \
    F(game, objects, abandoned_camp_barrel) \
    F(game, objects, abandoned_camp_bonfire) \
    F(game, objects, abandoned_camp_pole) \
    F(game, objects, abandoned_camp_tent) \
    F(game, objects, abandoned_camp_wagon) \
    F(game, objects, base_junk_1) \
    F(game, objects, base_junk_2) \
    F(game, objects, base_junk_3) \
    F(game, objects, base_junk_4) \
    F(game, objects, bones_1) \
    F(game, objects, bones_2) \
    F(game, objects, bones_3) \
    F(game, objects, bones_4) \
    F(game, objects, bones_5) \
    F(game, objects, bush_1) \
    F(game, objects, bush_2) \
    F(game, objects, bush_3) \
    F(game, objects, bush_4) \
    F(game, objects, bush_5) \
    F(game, objects, bush_6) \
    F(game, objects, bush_7) \
    F(game, objects, bush_8) \
    F(game, objects, bush_cactus_1) \
    F(game, objects, bush_cactus_2) \
    F(game, objects, bush_cactus_3) \
    F(game, objects, bush_cactus_4) \
    F(game, objects, bush_dead_1) \
    F(game, objects, bush_dead_2) \
    F(game, objects, bush_dead_3) \
    F(game, objects, bush_monster_1) \
    F(game, objects, bush_monster_2) \
    F(game, objects, bush_monster_3) \
    F(game, objects, bush_robo_1) \
    F(game, objects, bush_robo_2) \
    F(game, objects, bush_robo_3) \
    F(game, objects, bush_robo_4) \
    F(game, objects, bush_robo_5) \
    F(game, objects, bush_robo_6) \
    F(game, objects, bush_winter_1) \
    F(game, objects, bush_winter_2) \
    F(game, objects, bush_winter_3) \
    F(game, objects, bush_yellow_1) \
    F(game, objects, bush_yellow_2) \
    F(game, objects, bush_yellow_3) \
    F(game, objects, bush_yellow_4) \
    F(game, objects, bush_yellow_5) \
    F(game, objects, column_cup_large_1) \
    F(game, objects, column_large_1) \
    F(game, objects, column_short_1) \
    F(game, objects, column_simple_1) \
    F(game, objects, flag_mega_1) \
    F(game, objects, flag_standard_banner_1) \
    F(game, objects, flag_standard_banner_2) \
    F(game, objects, flag_standard_banner_3) \
    F(game, objects, flag_standard_basic_1) \
    F(game, objects, flag_standard_mini_1) \
    F(game, objects, garden_column_simple_1) \
    F(game, objects, grave_1) \
    F(game, objects, grave_2) \
    F(game, objects, grave_3) \
    F(game, objects, graveyard_fence_1) \
    F(game, objects, graveyard_lamp_1) \
    F(game, objects, graveyard_statue_1) \
    F(game, objects, graveyard_statue_2) \
    F(game, objects, graveyard_statue_3) \
    F(game, objects, healing_fountain) \
    F(game, objects, lantern_blue_1) \
    F(game, objects, lantern_yellow_1) \
    F(game, objects, light_column_blue_1) \
    F(game, objects, light_column_yellow_1) \
    F(game, objects, light_monstery_yellow_1) \
    F(game, objects, light_monstery_yellow_2) \
    F(game, objects, light_monstery_yellow_3) \
    F(game, objects, light_plant_autumn_blue_1) \
    F(game, objects, light_plant_autumn_blue_2) \
    F(game, objects, light_plant_autumn_yellow_1) \
    F(game, objects, light_plant_autumn_yellow_2) \
    F(game, objects, light_plant_blue_1) \
    F(game, objects, light_plant_blue_2) \
    F(game, objects, light_plant_blue_3) \
    F(game, objects, light_plant_blue_4) \
    F(game, objects, light_plant_dead_blue_1) \
    F(game, objects, light_plant_dead_blue_2) \
    F(game, objects, light_plant_dead_blue_3) \
    F(game, objects, light_plant_dead_orange_1) \
    F(game, objects, light_plant_dead_orange_2) \
    F(game, objects, light_plant_dead_orange_3) \
    F(game, objects, light_plant_dead_yellow_1) \
    F(game, objects, light_plant_dead_yellow_2) \
    F(game, objects, light_plant_dead_yellow_3) \
    F(game, objects, light_plant_orange_1) \
    F(game, objects, light_plant_orange_2) \
    F(game, objects, light_plant_orange_3) \
    F(game, objects, light_plant_orange_4) \
    F(game, objects, light_plant_robo_blue_1) \
    F(game, objects, light_plant_robo_blue_2) \
    F(game, objects, light_plant_robo_orange_1) \
    F(game, objects, light_plant_robo_orange_2) \
    F(game, objects, light_plant_robo_yellow_1) \
    F(game, objects, light_plant_robo_yellow_2) \
    F(game, objects, light_plant_yellow_1) \
    F(game, objects, light_plant_yellow_2) \
    F(game, objects, light_plant_yellow_3) \
    F(game, objects, light_plant_yellow_4) \
    F(game, objects, loot_box_1) \
    F(game, objects, loot_chest_1) \
    F(game, objects, loot_pot_1) \
    F(game, objects, loot_pot_2) \
    F(game, objects, loot_pot_3) \
    F(game, objects, mushroom_1) \
    F(game, objects, mushroom_2) \
    F(game, objects, portal_chunk_1) \
    F(game, objects, portal_chunk_2) \
    F(game, objects, portal_chunk_3) \
    F(game, objects, portal_ground_marker_1) \
    F(game, objects, prisoner_container_base) \
    F(game, objects, prisoner_container_broken) \
    F(game, objects, prisoner_container_closed) \
    F(game, objects, prisoner_container_front) \
    F(game, objects, prisoner_container_under_construction_1) \
    F(game, objects, prisoner_container_under_construction_2) \
    F(game, objects, rock_1) \
    F(game, objects, rock_2) \
    F(game, objects, rock_3) \
    F(game, objects, rock_4) \
    F(game, objects, rock_5) \
    F(game, objects, rock_6) \
    F(game, objects, rock_7) \
    F(game, objects, rock_8) \
    F(game, objects, rock_skull_1) \
    F(game, objects, rock_skull_2) \
    F(game, objects, rock_skull_3) \
    F(game, objects, rock_skull_4) \
    F(game, objects, rock_square_1) \
    F(game, objects, rock_square_2) \
    F(game, objects, rock_square_3) \
    F(game, objects, rock_square_4) \
    F(game, objects, rock_square_5) \
    F(game, objects, shovel) \
    F(game, objects, sign_1) \
    F(game, objects, skellington_sarcophagus_1) \
    F(game, objects, skellington_statue_1) \
    F(game, objects, skellington_torch_1) \
    F(game, objects, snowman_1) \
    F(game, objects, tree_dead_1) \
    F(game, objects, tree_dead_2) \
    F(game, objects, tree_dead_3) \
    F(game, objects, tree_dead_4) \
    F(game, objects, tree_dead_5) \
    F(game, objects, tree_dead_6) \
    F(game, objects, tree_dead_7) \
    F(game, objects, tree_huge_1) \
    F(game, objects, tree_huge_2) \
    F(game, objects, tree_huge_3) \
    F(game, objects, tree_medium_1) \
    F(game, objects, tree_medium_2) \
    F(game, objects, tree_medium_3) \
    F(game, objects, tree_medium_4) \
    F(game, objects, tree_medium_5) \
    F(game, objects, tree_medium_6) \
    F(game, objects, tree_medium_7) \
    F(game, objects, tree_medium_8) \
    F(game, objects, tree_medium_9) \
    F(game, objects, tree_medium_10) \
    F(game, objects, tree_medium_desert_1) \
    F(game, objects, tree_medium_desert_2) \
    F(game, objects, tree_medium_desert_3) \
    F(game, objects, tree_medium_monstery_1) \
    F(game, objects, tree_medium_monstery_2) \
    F(game, objects, tree_medium_monstery_3) \
    F(game, objects, tree_medium_robo_1) \
    F(game, objects, tree_medium_robo_2) \
    F(game, objects, tree_medium_robo_3) \
    F(game, objects, tree_medium_robo_4) \
    F(game, objects, tree_medium_weird_1) \
    F(game, objects, tree_medium_weird_2) \
    F(game, objects, tree_medium_weird_3) \
    F(game, objects, tree_medium_weird_4) \
    F(game, objects, tree_medium_winter_1) \
    F(game, objects, tree_medium_winter_2) \
    F(game, objects, tree_medium_winter_3) \
    F(game, objects, tree_medium_winter_4) \
    F(game, objects, tree_medium_yellow_1) \
    F(game, objects, tree_medium_yellow_2) \
    F(game, objects, tree_medium_yellow_3) \
    F(game, objects, tree_medium_yellow_4) \
    F(game, objects, tree_medium_yellow_5) \
    F(game, objects, tree_medium_yellow_6) \
    F(game, objects, tree_medium_yellow_7) \
    F(game, objects, tree_medium_yellow_8) \
    F(game, objects, tree_resource) \
    F(game, objects, tree_stump_1) \
    F(game, objects, tree_stump_2) \
    F(game, objects, tree_stump_3) \
    F(game, objects, tree_stump_4) \
    F(game, objects, tree_stump_5) \
    F(game, objects, water_lily_1) \
    F(game, objects, water_lily_2) \
    F(game, objects, water_lily_3) \
    F(game, objects, water_lily_4) \
    F(game, objects, water_monstery_1) \
    F(game, objects, water_monstery_2) \
    F(game, objects, water_monstery_3) \
    F(game, objects, water_monstery_4) \
    F(game, objects, water_robo_1) \
    F(game, objects, water_robo_2) \
    F(game, objects, water_robo_3) \
    F(game, objects, water_robo_4) \
    R(game, particle_arrow_pieces) \
    R(game, particle_bubble) \
    R(game, particle_cartoon_fire_single) \
    R(game, particle_cloud) \
    R(game, particle_cloud_light) \
    R(game, particle_cloud_white) \
    R(game, particle_confetti) \
    R(game, particle_corrupt_piece) \
    R(game, particle_lightning_static) \
    R(game, particle_loot_chest_piece) \
    R(game, particle_loot_pot_piece) \
    R(game, particle_magic_rune_1) \
    R(game, particle_metal_blue) \
    R(game, particle_plank) \
    R(game, particle_polycrystal) \
    R(game, particle_power_ball_of_death) \
    R(game, particle_power_boost) \
    R(game, particle_power_ghost) \
    R(game, particle_power_shield) \
    R(game, particle_power_speedup) \
    R(game, particle_rock_many_tiny_1) \
    R(game, particle_rock_single_large_1) \
    R(game, particle_rock_single_tiny_1) \
    R(game, particle_slime) \
    R(game, particle_spark) \
    R(game, particle_wool) \
    R(game, power_ball_of_death) \
    R(game, projectile_arrow) \
    R(game, projectile_corrupt_bullet) \
    R(game, projectile_corrupt_bullet_big) \
    R(game, projectile_fire_bomb_big) \
    R(game, projectile_fire_bomb_small) \
    R(game, projectile_missile) \
    R(game, projectile_monstery_cannon) \
    R(game, projectile_robo) \
    R(game, projectile_rock_cannon_ball) \
    R(game, proto_base_tile) \
    R(game, proto_cube_tile) \
    F(game, weapons, grenade) \
    F(game, weapons, machine_gun_bullet) \
    F(game, weapons, mine_active) \
    F(game, weapons, mine_inactive) \
    F(game, weapons, orbital_gun_bullet) \
    F(game, weapons, vortex_center) \
    F(uniques, game_uniques, completion_marker) \
    F(uniques, game_uniques, cosmic_planet_1) \
    F(uniques, game_uniques, cosmic_planet_2) \
    F(uniques, game_uniques, cosmic_planet_3) \
    F(uniques, game_uniques, cosmic_planet_4) \
    F(uniques, game_uniques, cosmic_planet_5) \
    F(uniques, game_uniques, cosmic_planet_6) \
    F(uniques, game_uniques, cosmic_planet_7) \
    F(uniques, game_uniques, cosmic_star_1) \
    F(uniques, game_uniques, crate_cosmic) \
    F(uniques, game_uniques, crate_drift) \
    F(uniques, game_uniques, crate_trigo) \
    F(uniques, game_uniques, ending_portal_deco) \
    F(uniques, game_uniques, fragment_pedestal_1) \
    F(uniques, game_uniques, master_quest_portal_base) \
    F(uniques, game_uniques, memory_stone) \
    F(uniques, game_uniques, memory_trigger_1) \
    F(uniques, game_uniques, placeholder_statue) \
    F(uniques, game_uniques, portal_button_disabled) \
    F(uniques, game_uniques, portal_button_down) \
    F(uniques, game_uniques, portal_button_up) \
    F(uniques, game_uniques, portal_quest_weaponsmith_available) \
    F(uniques, game_uniques, portal_quest_weaponsmith_complete) \
    F(uniques, game_uniques, portal_quest_weaponsmith_locked) \
    F(uniques, game_uniques, shop_archer) \
    F(uniques, game_uniques, shop_axe) \
    F(uniques, game_uniques, shop_candy_gun) \
    F(uniques, game_uniques, shop_flamethrower) \
    F(uniques, game_uniques, shop_grenade) \
    F(uniques, game_uniques, shop_knight) \
    F(uniques, game_uniques, shop_looto_boxo) \
    F(uniques, game_uniques, shop_machine_gun) \
    F(uniques, game_uniques, shop_max_health) \
    F(uniques, game_uniques, shop_max_spirit) \
    F(uniques, game_uniques, shop_mercenary) \
    F(uniques, game_uniques, shop_mines) \
    F(uniques, game_uniques, shop_orbital) \
    F(uniques, game_uniques, shop_sheepirator) \
    F(uniques, game_uniques, shop_spirit_blast) \
    F(uniques, game_uniques, shop_vortex) \
    F(uniques, game_uniques, teddy) \
    F(uniques, images_uniques, boss_1_eye) \
    F(uniques, images_uniques, boss_1_head_cloth) \
    F(uniques, images_uniques, boss_1_jaw) \
    F(uniques, images_uniques, boss_1_skull_top) \
    F(uniques, images_uniques, boss_2_center_base) \
    F(uniques, images_uniques, boss_2_eye_1) \
    F(uniques, images_uniques, boss_2_eye_2) \
    F(uniques, images_uniques, boss_2_eye_3) \
    F(uniques, images_uniques, boss_2_iris_1) \
    F(uniques, images_uniques, boss_2_leaf_1) \
    F(uniques, images_uniques, boss_2_leaf_2) \
    F(uniques, images_uniques, boss_2_leaf_3) \
    F(uniques, images_uniques, boss_2_leaf_4) \
    F(uniques, images_uniques, boss_2_leaf_5) \
    F(uniques, images_uniques, boss_2_leaf_6) \
    F(uniques, images_uniques, boss_2_leg_a) \
    F(uniques, images_uniques, boss_2_leg_b) \
    F(uniques, images_uniques, boss_2_mouth) \
    F(uniques, images_uniques, boss_3_cube_a) \
    F(uniques, images_uniques, boss_3_cube_b) \
    F(uniques, images_uniques, boss_3_cube_c) \
    F(uniques, images_uniques, boss_3_cube_d) \
    F(uniques, images_uniques, boss_3_inner_light) \
    F(uniques, images_uniques, boss_3_inner_light_glow) \
    F(uniques, images_uniques, boss_4_beam_plate) \
    F(uniques, images_uniques, boss_4_beam_plate_glow) \
    F(uniques, images_uniques, boss_4_bottom_plate) \
    F(uniques, images_uniques, boss_4_cabin_back) \
    F(uniques, images_uniques, boss_4_cabin_front) \
    F(uniques, images_uniques, boss_4_spiky_plate) \
    F(uniques, images_uniques, boss_portal_bird) \
    F(uniques, images_uniques, boss_portal_cloth_1) \
    F(uniques, images_uniques, boss_portal_cloth_2) \
    F(uniques, images_uniques, boss_portal_cloth_3) \
    F(uniques, images_uniques, boss_portal_cloth_4) \
    F(uniques, images_uniques, boss_portal_cloth_5) \
    F(uniques, images_uniques, boss_portal_cloth_6) \
    F(uniques, images_uniques, boss_portal_egg_1) \
    F(uniques, images_uniques, boss_portal_egg_2) \
    F(uniques, images_uniques, boss_portal_egg_3) \
    F(uniques, images_uniques, boss_portal_egg_4) \
    F(uniques, images_uniques, boss_portal_egg_5) \
    F(uniques, images_uniques, boss_portal_front_roots) \
    F(uniques, images_uniques, boss_portal_main_trunk) \
    F(uniques, images_uniques, boss_portal_pedestal) \
    F(uniques, images_uniques, boss_portal_tree_branch_1) \
    F(uniques, images_uniques, boss_portal_tree_branch_2) \
    F(uniques, images_uniques, boss_portal_tree_branch_3) \
    F(uniques, images_uniques, boss_portal_tree_branch_4) \
    F(uniques, images_uniques, boss_portal_tree_branch_5) \
    F(uniques, images_uniques, boss_sheep_body) \
    F(uniques, images_uniques, boss_sheep_chain) \
    F(uniques, images_uniques, boss_sheep_dollar) \
    F(uniques, images_uniques, boss_sheep_ear) \
    F(uniques, images_uniques, boss_sheep_face) \
    F(uniques, images_uniques, boss_sheep_leg) \
    F(uniques, images_uniques, boss_sheep_mouth) \
    F(uniques, images_uniques, boss_sheep_sun_glasses) \
    F(uniques, images_uniques, boss_sheep_sun_glasses_shine) \
    F(uniques, images_uniques, cosmos_god_1_body_1) \
    F(uniques, images_uniques, cosmos_god_1_body_2) \
    F(uniques, images_uniques, cosmos_god_1_body_3) \
    F(uniques, images_uniques, cosmos_god_1_body_4) \
    F(uniques, images_uniques, cosmos_god_1_head) \
    F(uniques, images_uniques, cosmos_god_1_wing_1) \
    F(uniques, images_uniques, cosmos_god_1_wing_2) \
    F(uniques, images_uniques, cosmos_god_1_wing_3) \
    F(uniques, images_uniques, cosmos_god_1_wing_4) \
    F(uniques, images_uniques, cosmos_god_1_wing_5) \
    F(uniques, images_uniques, cosmos_god_1_wing_6) \
    F(uniques, images_uniques, cosmos_god_1_wing_7) \
    F(uniques, images_uniques, cosmos_god_1_wing_8) \
    F(uniques, images_uniques, cosmos_god_2_center) \
    F(uniques, images_uniques, cosmos_god_2_tail) \
    F(uniques, images_uniques, cosmos_god_2_wing_1) \
    F(uniques, images_uniques, cosmos_god_2_wing_2) \
    F(uniques, images_uniques, cosmos_god_2_wing_3) \
    F(uniques, images_uniques, cosmos_god_3_collar_1) \
    F(uniques, images_uniques, cosmos_god_3_collar_2) \
    F(uniques, images_uniques, cosmos_god_3_head) \
    F(uniques, images_uniques, cosmos_god_3_wing_1) \
    F(uniques, images_uniques, cosmos_god_3_wing_2) \
    F(uniques, images_uniques, cosmos_god_3_wing_3) \
    F(uniques, images_uniques, cosmos_god_3_wing_4) \
    F(uniques, images_uniques, cosmos_god_3_wing_5) \
    F(uniques, images_uniques, cosmos_god_4_body) \
    F(uniques, images_uniques, cosmos_god_4_head) \
    F(uniques, images_uniques, cosmos_god_4_tail_1) \
    F(uniques, images_uniques, cosmos_god_4_tail_2) \
    F(uniques, images_uniques, director_main) \
    F(uniques, images_uniques, frogsy_chin) \
    F(uniques, images_uniques, frogsy_coat) \
    F(uniques, images_uniques, frogsy_hand_1) \
    F(uniques, images_uniques, frogsy_hand_2) \
    F(uniques, images_uniques, frogsy_head) \
    F(uniques, images_uniques, frogsy_leg) \
    F(uniques, images_uniques, meta_god_body) \
    F(uniques, images_uniques, meta_god_eye) \
    F(uniques, images_uniques, meta_god_feather_a_a) \
    F(uniques, images_uniques, meta_god_feather_a_b) \
    F(uniques, images_uniques, meta_god_feather_a_c) \
    F(uniques, images_uniques, meta_god_feather_a_d) \
    F(uniques, images_uniques, meta_god_feather_b_a) \
    F(uniques, images_uniques, meta_god_feather_b_b) \
    F(uniques, images_uniques, meta_god_feather_b_c) \
    F(uniques, images_uniques, meta_god_feather_b_d) \
    F(uniques, images_uniques, meta_god_final_ball) \
    F(uniques, images_uniques, meta_god_final_eye) \
    F(uniques, images_uniques, meta_god_head) \
    F(uniques, images_uniques, meta_god_helmet) \
    F(uniques, images_uniques, meta_god_holowing_1) \
    F(uniques, images_uniques, meta_god_holowing_2) \
    F(uniques, images_uniques, meta_god_holowing_3) \
    F(uniques, images_uniques, meta_god_holowing_4) \
    F(uniques, images_uniques, meta_god_holowing_5) \
    F(uniques, images_uniques, meta_god_holowing_6) \
    F(uniques, images_uniques, meta_god_necklace) \
    F(uniques, images_uniques, meta_god_plumage_a) \
    F(uniques, images_uniques, meta_god_plumage_b) \
    F(uniques, images_uniques, meta_god_turbo_extra_sliver) \
    F(uniques, images_uniques, meta_god_turbo_eye) \
    F(uniques, images_uniques, meta_god_turbo_head) \
    F(uniques, images_uniques, meta_god_turbo_helmet) \
    F(uniques, images_uniques, meta_god_turbo_wing_a) \
    F(uniques, images_uniques, meta_god_turbo_wing_b) \
    F(uniques, images_uniques, meta_god_wing_a) \
    F(uniques, images_uniques, meta_god_wing_b) \
    F(uniques, images_uniques, moolama_body) \
    F(uniques, images_uniques, moolama_face) \
    F(uniques, images_uniques, moolama_head) \
    F(uniques, images_uniques, moolama_horn_a) \
    F(uniques, images_uniques, moolama_horn_b) \
    F(uniques, images_uniques, moolama_leg_a_1) \
    F(uniques, images_uniques, moolama_leg_a_2) \
    F(uniques, images_uniques, moolama_leg_b_1) \
    F(uniques, images_uniques, moolama_leg_b_2) \
    F(uniques, images_uniques, moolama_mouth_round) \
    F(uniques, images_uniques, moolama_mouth_smile) \
    F(uniques, images_uniques, moolama_tail) \
    F(uniques, images_uniques, portal_quest_base) \
    F(uniques, images_uniques, portal_quest_stone_1) \
    F(uniques, images_uniques, portal_quest_stone_2) \
    F(uniques, images_uniques, portal_quest_stone_3) \
    F(uniques, images_uniques, shady_bird_beak_lower) \
    F(uniques, images_uniques, shady_bird_beak_upper) \
    F(uniques, images_uniques, shady_bird_body) \
    F(uniques, images_uniques, shady_bird_head) \
    F(uniques, images_uniques, shady_bird_leg) \
    F(uniques, images_uniques, shady_bird_scarf_extensions) \
    F(uniques, images_uniques, shady_bird_scarf_main) \
    F(uniques, images_uniques, shady_bird_wing_a) \
    F(uniques, images_uniques, shady_bird_wing_b) \
    F(uniques, images_uniques, taxman_body) \
    F(uniques, images_uniques, taxman_eyes) \
    F(uniques, images_uniques, taxman_hand_1) \
    F(uniques, images_uniques, taxman_hand_2) \
    F(uniques, images_uniques, taxman_head) \
    F(uniques, images_uniques, taxman_mouth) \
    F(uniques, images_uniques, taxman_tube) \
    F(uniques, images_uniques, weaponsmith_body) \
    F(uniques, images_uniques, weaponsmith_ear_a) \
    F(uniques, images_uniques, weaponsmith_ear_b) \
    F(uniques, images_uniques, weaponsmith_eye) \
    F(uniques, images_uniques, weaponsmith_fly) \
    F(uniques, images_uniques, weaponsmith_hand_a) \
    F(uniques, images_uniques, weaponsmith_hand_b) \
    F(uniques, images_uniques, weaponsmith_head) \
    F(uniques, images_uniques, weaponsmith_leg) \
    F(uniques, images_uniques, weaponsmith_mouth) \
    F(uniques, images_uniques, weaponsmith_necktie) \
    F(uniques, images_uniques, weaponsmith_robo) \
    F(uniques, images_uniques, weaponsmith_scarf) \
    R(ground_splat, direction_warning_1) \
    R(ground_splat, impact_warning_1) \
    R(ground_splat, player_circle_1) \
    R(ground_splat, player_direction_1) \
    R(lights, flare_1) \
    R(lights, flare_horz_1) \
    R(lights, flare_star_1) \
    R(lights, flare_star_2) \
    R(lights, point_light_ground_small) \
    R(lights, point_light_ground_tiny) \
    R(lights, point_light_ground_with_rays_small) \
    R(lights, point_light_test) \
    R(shadows, shadow_basic_building) \
    R(shadows, shadow_basic_dude) \
    R(shadows, shadow_basic_junk_sharp) \
    R(shadows, shadow_basic_large) \
    R(shadows, shadow_proto) \
    R(shadows, shadow_tree_small) \
    R(trail, lightning_animated_1) \
    R(trail, lightning_fade) \
    R(trail, lightning_static) \
    R(trail, trail_basic) \
    R(trail, trail_debug) \
    R(trail, trail_glowy_ribbon) \
    R(trail, trail_tiny_trail) \
    R(trail, trail_white) \
    R(ui, hud_boss_bar_bg) \
    R(ui, hud_boss_bar_top) \
    R(ui, hud_chain_effect_1) \
    R(ui, hud_gift_icon_ball_of_doom) \
    R(ui, hud_gift_icon_boost) \
    R(ui, hud_gift_icon_ghost) \
    R(ui, hud_gift_icon_shield) \
    R(ui, hud_gift_icon_speedup) \
    R(ui, hud_health_bar_bg) \
    R(ui, hud_health_bar_shielded_top) \
    R(ui, hud_health_bar_top) \
    R(ui, hud_icon_soldier) \
    R(ui, hud_icon_timed_bar) \
    R(ui, hud_icon_timed_interior) \
    R(ui, hud_large_text_background) \
    R(ui, hud_loot_bg) \
    R(ui, hud_main_icon_bg) \
    R(ui, hud_particle_star) \
    R(ui, hud_rage_bg) \
    R(ui, hud_rage_glow) \
    R(ui, hud_rage_lit) \
    R(ui, hud_spirit_bar_bg) \
    R(ui, hud_spirit_bar_top) \
    R(ui, hud_touch_icon_boost) \
    R(ui, hud_touch_icon_hit) \
    R(ui, hud_touch_icon_minion) \
    R(ui, hud_touch_icon_rage) \
    R(ui, hud_weapon_icon_candy_gun) \
    R(ui, hud_weapon_icon_flamethrower) \
    R(ui, hud_weapon_icon_granade_gun) \
    R(ui, hud_weapon_icon_machinegun) \
    R(ui, hud_weapon_icon_mine_gun) \
    R(ui, hud_weapon_icon_orbital_gun) \
    R(ui, hud_weapon_icon_placeholder) \
    R(ui, hud_weapon_icon_sheep_gun) \
    R(ui, hud_weapon_icon_spirit_gun) \
    R(ui, hud_weapon_icon_vortex_gun) \
    R(ui, sb_boss_9slice) \
    R(ui, sb_boss_pointer) \
    R(ui, sb_default_9slice) \
    R(ui, sb_default_pointer) \

// Each row is one animation. Base names join the character and action with '-', and values join
// them with '_'. Two rows whose pieces join to the same value name declare one enumerator twice
// and do not compile; for example, character a_b with action c clashes with character a with
// action b_c. Within the game rows the order follows the value names, which places the
// skellington_melee_robo rows between skellington_melee idle_right and run_right. The trail rows
// come after all of the game rows.
#define HM_SPRITE_LIST_ID_LIST(F, R) \
    F(game, attack_spikes, spawn) \
    F(game, bear, death) \
    F(game, bear, hit_right) \
    F(game, bear, idle_random1) \
    F(game, bear, idle_random2) \
    F(game, bear, idle_right) \
    F(game, bear, run_right) \
    F(game, bear, stun_right) \
    F(game, bombshroom, death) \
    F(game, bombshroom, idle_right) \
    F(game, bombshroom, run_right) \
    F(game, bombshroom, warning_pulse) \
    F(game, bulletorama, death) \
    F(game, bulletorama, hit_right) \
    F(game, bulletorama, idle_right) \
    F(game, bulletorama, run_right) \
    F(game, bulletorama, spawn_right) \
    F(game, bulletorama, stun_right) \
    F(game, butterfly_1, basic) \
    F(game, butterfly_2, basic) \
    F(game, butterfly_3, basic) \
    F(game, escaper, death_escape) \
    F(game, escaper, death_win) \
    F(game, escaper, idle_sleep) \
    F(game, escaper, run_right) \
    F(game, escaper, stun_right) \
    F(game, escaper, wakeup) \
    F(game, fire, loop_1) \
    F(game, glowy, death) \
    F(game, glowy, hit_right) \
    F(game, glowy, idle_right) \
    F(game, glowy, run_right) \
    F(game, glowy, spawn_right) \
    F(game, glowy, stun_right) \
    R(game, particle_bones) \
    R(game, particle_flower) \
    R(game, particle_leaves) \
    R(game, particle_metal) \
    R(game, particle_meteorite) \
    R(game, particle_number) \
    R(game, particle_star) \
    F(game, placeholder, death) \
    F(game, placeholder, hit_right) \
    F(game, placeholder, idle_right) \
    F(game, placeholder, run_right) \
    F(game, placeholder, stun_right) \
    F(game, robo_bomber, death) \
    F(game, robo_bomber, hit_right) \
    F(game, robo_bomber, idle_right) \
    F(game, robo_bomber, run_right) \
    F(game, robo_bomber, spawn_right) \
    F(game, robo_bomber, stun_right) \
    F(game, robo_chaser, death) \
    F(game, robo_chaser, idle_right) \
    F(game, robo_chaser, run_right) \
    F(game, robo_chaser, warning_pulse) \
    F(game, robo_electro, death) \
    F(game, robo_electro, hit_right) \
    F(game, robo_electro, idle_random1) \
    F(game, robo_electro, idle_right) \
    F(game, robo_electro, run_right) \
    F(game, robo_electro, spawn_right) \
    F(game, robo_electro, stun_right) \
    F(game, rollerball, attack_move) \
    F(game, rollerball, attack_prepare_loop) \
    F(game, rollerball, attack_prepare_start) \
    F(game, rollerball, death) \
    F(game, rollerball, idle_right) \
    F(game, rollerball, run_right) \
    F(game, rollerball, stun_right) \
    F(game, sheep, death) \
    F(game, sheep, hit_right) \
    F(game, sheep, idle_random1) \
    F(game, sheep, idle_right) \
    F(game, sheep, run_right) \
    F(game, sheep, spawn_right) \
    F(game, sheep, stun_right) \
    F(game, shockblob, death) \
    F(game, shockblob, idle_random1) \
    F(game, shockblob, idle_right) \
    F(game, shockblob, run_right) \
    F(game, shockblob, shock_attack) \
    F(game, shockblob, stun_right) \
    F(game, skeledog, death) \
    F(game, skeledog, hit_right) \
    F(game, skeledog, idle_random1) \
    F(game, skeledog, idle_right) \
    F(game, skeledog, run_right) \
    F(game, skeledog, spawn_right) \
    F(game, skeledog, stun_right) \
    F(game, skeledog, warning_howl_in) \
    F(game, skeledog, warning_howl_out) \
    F(game, skeledog, warning_howl_stay) \
    F(game, skellington_archer, death) \
    F(game, skellington_archer, hit_right) \
    F(game, skellington_archer, idle_random1) \
    F(game, skellington_archer, idle_right) \
    F(game, skellington_archer, run_right) \
    F(game, skellington_archer, spawn_right) \
    F(game, skellington_archer, stun_right) \
    F(game, skellington_fire_bomber, death) \
    F(game, skellington_fire_bomber, hit_right) \
    F(game, skellington_fire_bomber, idle_random1) \
    F(game, skellington_fire_bomber, idle_right) \
    F(game, skellington_fire_bomber, run_right) \
    F(game, skellington_fire_bomber, spawn_right) \
    F(game, skellington_fire_bomber, stun_right) \
    F(game, skellington_knight, death) \
    F(game, skellington_knight, hit_right) \
    F(game, skellington_knight, idle_random1) \
    F(game, skellington_knight, idle_right) \
    F(game, skellington_knight, run_right) \
    F(game, skellington_knight, spawn_right) \
    F(game, skellington_knight, stun_right) \
    F(game, skellington_mage, cast_magic) \
    F(game, skellington_mage, death) \
    F(game, skellington_mage, idle_right) \
    F(game, skellington_mage, run_right) \
    F(game, skellington_mage, spawn_right) \
    F(game, skellington_mage, stun_right) \
    F(game, skellington_melee, death) \
    F(game, skellington_melee, hit_right) \
    F(game, skellington_melee, idle_random1) \
    F(game, skellington_melee, idle_right) \
    F(game, skellington_melee_robo, death) \
    F(game, skellington_melee_robo, hit_right) \
    F(game, skellington_melee_robo, idle_random1) \
    F(game, skellington_melee_robo, idle_right) \
    F(game, skellington_melee_robo, run_right) \
    F(game, skellington_melee_robo, spawn_right) \
    F(game, skellington_melee_robo, stun_right) \
    F(game, skellington_melee, run_right) \
    F(game, skellington_melee, spawn_right) \
    F(game, skellington_melee, stun_right) \
    F(game, smoke, loop_1) \
    F(game, soldier_archer, death1) \
    F(game, soldier_archer, hit_right1) \
    F(game, soldier_archer, idle_random1) \
    F(game, soldier_archer, idle_random2) \
    F(game, soldier_archer, idle_random3) \
    F(game, soldier_archer, idle_right) \
    F(game, soldier_archer, run_right) \
    F(game, soldier_archer, spawn_right) \
    F(game, soldier_archer, stun_right) \
    F(game, soldier_melee, death1) \
    F(game, soldier_melee, death2) \
    F(game, soldier_melee, death3) \
    F(game, soldier_melee, hit_right1) \
    F(game, soldier_melee, idle_random1) \
    F(game, soldier_melee, idle_random2) \
    F(game, soldier_melee, idle_random3) \
    F(game, soldier_melee, idle_right) \
    F(game, soldier_melee_rage, death) \
    F(game, soldier_melee_rage, hit_right) \
    F(game, soldier_melee_rage, idle_right) \
    F(game, soldier_melee_rage, run_right) \
    F(game, soldier_melee_rage, spawn_right) \
    F(game, soldier_melee_rage, stun_right) \
    F(game, soldier_melee, run_right) \
    F(game, soldier_melee, spawn_right) \
    F(game, soldier_melee, stun_right) \
    F(game, soldier_rogue, death1) \
    F(game, soldier_rogue, hit_right1) \
    F(game, soldier_rogue, idle_random1) \
    F(game, soldier_rogue, idle_random2) \
    F(game, soldier_rogue, idle_random3) \
    F(game, soldier_rogue, idle_right) \
    F(game, soldier_rogue, run_right) \
    F(game, soldier_rogue, spawn_right) \
    F(game, soldier_rogue, stun_right) \
    F(game, spider, death) \
    F(game, spider_fire, death) \
    F(game, spider_fire, hit_right) \
    F(game, spider_fire, idle_right) \
    F(game, spider_fire, run_right) \
    F(game, spider_fire, spawn_right) \
    F(game, spider_fire, stun_right) \
    F(game, spider, hit_right) \
    F(game, spider, idle_right) \
    F(game, spider, run_right) \
    F(game, spider, spawn_right) \
    F(game, spider, stun_right) \
    F(game, woodcutter, death) \
    F(game, woodcutter, hit_right1) \
    F(game, woodcutter, idle_random1) \
    F(game, woodcutter, idle_random2) \
    F(game, woodcutter, idle_right) \
    F(game, woodcutter, run_right) \
    F(game, woodcutter, spawn_right) \
    F(game, woodcutter, stun_right) \
    R(trail, trail_bw_animated) \
    R(trail, trail_sword_animated) \
    R(trail, trail_sword_animated_enemy) \
    R(trail, trail_sword_animated_gold) \

// clang-format on

#define HM_SPRITE_ID_DECLARE_F(atlas, folder, name) id_##folder##_##name,
// The same clash applies to sprites: F(game, loot, ruby_1) and R(game, loot_ruby_1) both declare
// id_loot_ruby_1, so such a pair does not compile even though their frame names differ. Neither
// form uses the atlas argument.
#define HM_SPRITE_ID_DECLARE_R(atlas, name) id_##name,
// F(game, bear, death) declares list_id_bear_death; the atlas argument is not used here.
#define HM_SPRITE_LIST_ID_DECLARE_F(atlas, character, action) list_id_##character##_##action,
// R(game, particle_bones) declares list_id_particle_bones.
#define HM_SPRITE_LIST_ID_DECLARE_R(atlas, name) list_id_##name,

namespace Sprite_Assets {

// Value k is frame k of the sprite database.
enum Sprite_Id : int32_t {
    // id_boss_boss_2_bomb_packet is 0 and each later row is one more. id_NONE is set to -1
    // explicitly after the rows, so it takes no place in the count or the tables.
    HM_SPRITE_ID_LIST(HM_SPRITE_ID_DECLARE_F, HM_SPRITE_ID_DECLARE_R)
    id_NONE = -1,
};

// Value k is animation k of the sprite database.
enum Sprite_List_Id : int32_t {
    // list_id_attack_spikes_spawn is 0 and the last row, list_id_trail_sword_animated_gold, is
    // 193; list_id_NONE stays outside that range at -1.
    HM_SPRITE_LIST_ID_LIST(HM_SPRITE_LIST_ID_DECLARE_F, HM_SPRITE_LIST_ID_DECLARE_R)
    list_id_NONE = -1,
};

}  // namespace Sprite_Assets

// Both counts are written by hand, so they are checked against the lists only by the
// static_asserts in sprite_tables.cpp.
enum {
    // Must equal the number of sprite rows, or the assert fails; adding a row means raising this
    // count. The values run from 0 to 838.
    SPRITE_ID_COUNT = 839,
    // Likewise for the animation rows, whose values run from 0 to 193.
    SPRITE_LIST_ID_COUNT = 194,
};

// A compile-time check against the capacities in engine/scene2d/sprite_catalogue.h: an atlas or
// animation list that outgrows them stops the build here.
static_assert(int(SPRITE_ATLAS_COUNT) <= int(SPRITE_ATLAS_CAPACITY) &&
                  int(SPRITE_LIST_ID_COUNT) <= int(SPRITE_ANIMATION_CAPACITY),
              "the sprite database must have room for the game's atlases and animations");

// Row k for value k; a row's atlas is its Sprite_Atlas value.
extern const Sprite_Table_Row SPRITE_TABLE[SPRITE_ID_COUNT];
// Defined in sprite_tables.cpp, together with SPRITE_TABLE, from the same list macros that declare
// the values.
extern const Sprite_Animation_Table_Row SPRITE_ANIMATION_TABLE[SPRITE_LIST_ID_COUNT];

// Null for a value outside 0 to count - 1 (id_NONE included).
const Sprite_Table_Row* Get_Sprite_Row(Sprite_Assets::Sprite_Id id);
// For animations the valid range is 0 to 193; list_id_NONE is -1.
const Sprite_Animation_Table_Row* Get_Sprite_Animation_Row(Sprite_Assets::Sprite_List_Id id);

// The tables as the sprite database reads them.
extern const Sprite_Catalogue GAME_SPRITE_CATALOGUE;
