// Every enumeration: its registered values, their order, and the lookups the
// JSON reader, the editors and the scripts rely on.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>

#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/type_registry.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_sprites.h"
#include "game/schema/enums_world.h"
#include "game/schema/value_enums.h"

namespace {

// Each row describes one registered enumeration. The parameterized test reads every row, and
// Find_Case looks rows up by type name.
struct Enum_Case {
    const char* type_name;
    // Several rows share Register_Engine_Data_Types, which fills more than one type.
    // Register_Script_Group_Spawn_Config_Id marks the row that Find_Case and Case_Name treat
    // apart.
    void (*register_enum)(Type_Registry&);
    // This count includes the none value when there is one. For example, Loot_Config_Id has 7
    // named instances plus NONE, giving 8.
    int count;
    const char* first_name;
    // The first value is not always 0: Horz_Align starts at -1, Sensor_Type::Id at 6 and
    // Tile_Map_Index::Id at 33.
    int32_t first_value;
    const char* last_name;  // last value before the none value
    // This is the value at position count-2, or at count-1 when there is no none value, as the
    // test computes.
    int32_t last_value;
    const char* none_name;  // null: the enumeration has no none value
    // The none value is usually -1, but Terrain_Type::Id uses 21, Owner_Type 5, Level_Goal 2 and
    // Sensor_Type::Id 30. It is ignored when none_name is null.
    int32_t none_value;
    // The dense count is 0 for Tile_Map_Index::Id and Sensor_Type::Id, whose values do not start
    // at 0. For Terrain_Type::Id it is 20, so 0 .. 19 are checked and 20 is a gap.
    int dense_count;  // the values 0 .. dense_count-1 each have a name
    // djb2 of "name=value;" over all values in registration order: pins every
    // name, value and position, which saved data and editors depend on.
    uint32_t fingerprint;
};

// Group_Spawn_Config_Id appears twice: once as the script variant with 66 values and no none, once
// as the full list with 67 values ending in NONE. Rows with identical names and values, such as
// the Boss_*_Config_Id rows with only "basic" and "NONE", share one fingerprint. In the two-value
// rows, the first and last entries are the same entry.
const Enum_Case k_cases[] = {
    {"Entity_Type::Id", Register_Enum<Entity_Type::Id>, 236, "et_tree_medium", 0, "et_grid_calibrator_cube", 234,
     "et_NONE", -1, 235, 0x4db97546u},
    {"L10n::Id", Register_Enum<L10n::Id>, 343, "id_language_name", 0, "id_controller_notification_mfi_appletv", 341,
     "id_NONE", -1, 342, 0x7afee17au},
    {"Assets::Asset_Id", Register_Enum<Assets::Asset_Id>, 528, "config_audio_config", 0,
     "terrain_tiles_default_terrain", 526, "asset_id_NONE", -1, 527, 0x96fb9fa9u},
    {"Group_Spawn_Config_Id", Register_Script_Group_Spawn_Config_Id, 66, "hero_bear", 0, "wm_robo_bomber", 65, nullptr,
     0, 66, 0xcb44b4d6u},
    {"Impact_Warning_Effect_Config_Id", Register_Enum<Impact_Warning_Effect_Config_Id>, 15, "projectile_rock_basic", 0,
     "boss_sheep_jump_land", 13, "NONE", -1, 14, 0x76daee26u},
    {"Level_Decoration_Config_Id", Register_Enum<Level_Decoration_Config_Id>, 8, "default_style", 0, "boss_5", 6,
     "NONE", -1, 7, 0x3002f093u},
    {"Level_Look_Config_Id", Register_Enum<Level_Look_Config_Id>, 24, "menu_bg", 0, "sheep_boss", 22, "NONE", -1, 23,
     0x43aa4808u},
    {"Level_Sequence_Config_Id", Register_Enum<Level_Sequence_Config_Id>, 44, "quest_tutorial_1", 0, "debug", 42,
     "NONE", -1, 43, 0x9094d385u},
    {"Loot_Config_Id", Register_Enum<Loot_Config_Id>, 8, "loot_default", 0, "loot_epic", 6, "NONE", -1, 7, 0x1d7a4297u},
    {"Memory_Stone_Config_Id", Register_Enum<Memory_Stone_Config_Id>, 6, "memory_1", 0, "memory_5", 4, "NONE", -1, 5,
     0x590a2114u},
    {"Meta_Star_System_Config_Id", Register_Enum<Meta_Star_System_Config_Id>, 3, "star_system_1", 0, "star_system_2", 1,
     "NONE", -1, 2, 0x3c022bf9u},
    {"Missile_Barrage_Config_Id", Register_Enum<Missile_Barrage_Config_Id>, 3, "witch", 0, "boss_5", 1, "NONE", -1, 2,
     0x3b180566u},
    {"Light_Column_Config_Id", Register_Enum<Light_Column_Config_Id>, 40, "spirit_spawn", 0, "boss_sheep_final_death",
     38, "NONE", -1, 39, 0x51e92e54u},
    {"Light_Effect_Config_Id", Register_Enum<Light_Effect_Config_Id>, 123, "generic_explosion_small", 0,
     "boss_director_final_death", 121, "NONE", -1, 122, 0x2fd0510bu},
    {"Lightning_Config_Id", Register_Enum<Lightning_Config_Id>, 13, "electric_discharge_default", 0, "boss_5_generator",
     11, "NONE", -1, 12, 0xe504fad8u},
    {"Lightning_Effect_Config_Id", Register_Enum<Lightning_Effect_Config_Id>, 24, "shield_generator_charge", 0,
     "boss_director_zap", 22, "NONE", -1, 23, 0xbf091835u},
    {"Ambient_Lighting_Config_Id", Register_Enum<Ambient_Lighting_Config_Id>, 33, "debug_script_fail", 0,
     "portal_spawn_golden", 31, "NONE", -1, 32, 0xb0ebb191u},
    {"Ambient_Lighting_Effect_Config_Id", Register_Enum<Ambient_Lighting_Effect_Config_Id>, 15, "hero_got_damage", 0,
     "boss_final_death", 13, "NONE", -1, 14, 0x21481d9bu},
    {"Ambient_Shadow_Config_Id", Register_Enum<Ambient_Shadow_Config_Id>, 19, "placeholder", 0, "boss_sheep", 17,
     "NONE", -1, 18, 0x338b4688u},
    {"Background_Rendering_Config_Id", Register_Enum<Background_Rendering_Config_Id>, 16, "default_style", 0,
     "boss_mystery", 14, "NONE", -1, 15, 0x29b419ddu},
    {"Camera_Kick_Config_Id", Register_Enum<Camera_Kick_Config_Id>, 6, "hero_quick_attack", 0,
     "hero_secondary_weapon_shoot_large", 4, "NONE", -1, 5, 0xcd54488cu},
    {"Camera_Shake_Config_Id", Register_Enum<Camera_Shake_Config_Id>, 34, "default_small_mini", 0, "hero_rage_activate",
     32, "NONE", -1, 33, 0xa0af8dedu},
    {"Direction_Warning_Effect_Config_Id", Register_Enum<Direction_Warning_Effect_Config_Id>, 9, "basic_melee_attack",
     0, "boss_6_cross_beam", 7, "NONE", -1, 8, 0xd3ee8ed3u},
    {"Ground_Splat_Circle_Effect_Config_Id", Register_Enum<Ground_Splat_Circle_Effect_Config_Id>, 17, "hero_healed", 0,
     "boss_6_pos_indicator", 15, "NONE", -1, 16, 0x385d0fd1u},
    {"Bullet_Spawn_Config_Id", Register_Enum<Bullet_Spawn_Config_Id>, 10, "skellington_captain_shooter", 0,
     "flamethrower", 8, "NONE", -1, 9, 0x43ee6940u},
    {"Damage_Action_Config_Id", Register_Enum<Damage_Action_Config_Id>, 93, "hero_axe_basic_quick_1", 0,
     "boss_director_zap", 91, "NONE", -1, 92, 0x625f800fu},
    {"Damage_Audiovisual_Config_Id", Register_Enum<Damage_Audiovisual_Config_Id>, 52, "loot_pot", 0, "boss_sheep", 50,
     "NONE", -1, 51, 0x8e534467u},
    {"Damage_Sensor_Config_Id", Register_Enum<Damage_Sensor_Config_Id>, 71, "default_melee", 0, "boss_sheep_bullet", 69,
     "NONE", -1, 70, 0x22a3e2bcu},
    {"Group_Targetting_Config_Id", Register_Enum<Group_Targetting_Config_Id>, 9, "player_melee", 0, "environment_melee",
     7, "NONE", -1, 8, 0x0e5b44a3u},
    {"Hero_Primary_Weapon_Config_Id", Register_Enum<Hero_Primary_Weapon_Config_Id>, 4, "axe_basic", 0, "club_crystal",
     2, "NONE", -1, 3, 0xa117b442u},
    {"Hero_Secondary_Weapon_Config_Id", Register_Enum<Hero_Secondary_Weapon_Config_Id>, 10, "spirit_blast", 0,
     "sheepinator", 8, "NONE", -1, 9, 0x5a00bad6u},
    {"Generic_Building_Config_Id", Register_Enum<Generic_Building_Config_Id>, 4, "spirit_dispenser", 0, "golem_statue",
     2, "NONE", -1, 3, 0xf3c70295u},
    {"Ground_Snap_Config_Id", Register_Enum<Ground_Snap_Config_Id>, 4, "snap_default", 0, "snap_static_wall", 2, "NONE",
     -1, 3, 0xe6cf722fu},
    {"Group_Spawn_Config_Id", Register_Enum<Group_Spawn_Config_Id>, 67, "hero_bear", 0, "wm_robo_bomber", 65, "NONE",
     -1, 66, 0x26fbfbdcu},
    {"HUD_Bar_Config_Id", Register_Enum<HUD_Bar_Config_Id>, 7, "health_bg", 0, "boss_fill", 5, "NONE", -1, 6,
     0x89d0d3c4u},
    {"HUD_Control_Circle_Config_Id", Register_Enum<HUD_Control_Circle_Config_Id>, 7, "stick_move", 0,
     "button_action_rage", 5, "NONE", -1, 6, 0x0ac90f2du},
    {"HUD_Icon_Config_Id", Register_Enum<HUD_Icon_Config_Id>, 4, "weapon_pickup", 0, "soldier", 2, "NONE", -1, 3,
     0xec9e3b57u},
    {"HUD_Particle_Config_Id", Register_Enum<HUD_Particle_Config_Id>, 3, "chain_level", 0, "chain_max", 1, "NONE", -1,
     2, 0x39edb5feu},
    {"HUD_Simple_Text_Config_Id", Register_Enum<HUD_Simple_Text_Config_Id>, 4, "level_intro_level_name", 0, "boss_name",
     2, "NONE", -1, 3, 0x53679dfbu},
    {"Health_Bar_Config_Id", Register_Enum<Health_Bar_Config_Id>, 5, "basic_enemy_captain", 0, "prisoner_charger", 3,
     "NONE", -1, 4, 0x7e31b409u},
    {"Terrain_Type::Id", Register_Enum<Terrain_Type::Id>, 21, "id_grass_1", 0, "id_tech", 19, "id_NONE", 21, 20,
     0x32030790u},
    {"Tile_Map_Index::Id", Register_Enum<Tile_Map_Index::Id>, 9, "grass_1_full", 33, "lake_1111", 225, nullptr, 0, 0,
     0x611ad14eu},
    {"Level_Goal", Register_Enum<Level_Goal>, 3, "kill_captains", 0, "script_done", 1, "none", 2, 3, 0x24ae9228u},
    {"Meta_Level_Id", Register_Enum<Meta_Level_Id>, 21, "intro", 0, "COUNT", 20, nullptr, 0, 21, 0x818d3ddfu},
    {"Minion_Id", Register_Enum<Minion_Id>, 5, "peasant", 0, "rogue", 3, "NONE", -1, 4, 0xd4089fd9u},
    {"Music_Track", Register_Enum<Music_Track>, 18, "music_main_menu", 0, "COUNT", 16, "NONE", -1, 17, 0xa08033dau},
    {"Owner_Type", Register_Enum<Owner_Type>, 5, "player", 0, "neutral", 3, "none", 5, 4, 0x084eef43u},
    {"Animation_SM", Register_Enum<Animation_SM>, 52, "sm_placeholder", 0, "sm_weaponsmith", 51, nullptr, 0, 52,
     0x871a63aau},
    {"Collider_Type", Register_Enum<Collider_Type>, 14, "ct_hero", 0, "ct_unit_test", 13, nullptr, 0, 14, 0x91a69e65u},
    {"Damage_Type", Register_Enum<Damage_Type>, 6, "hero_attack_level_1", 0, "default_attack_level_3", 5, nullptr, 0, 6,
     0x623e8477u},
    {"Font_Assets::Font_Id", Register_Enum<Font_Assets::Font_Id>, 10, "font_menu", 0, "font_speech_boss", 9, nullptr, 0,
     10, 0x983b61a7u},
    {"Game_Mode", Register_Enum<Game_Mode>, 3, "basic", 0, "menu_bg", 2, nullptr, 0, 3, 0x9328ab90u},
    {"Level_Config::Generation_Method", Register_Enum<Level_Generation_Method>, 4, "gen_single_map", 0, "gen_COUNT", 3,
     nullptr, 0, 4, 0x66490c54u},
    {"Position_Generator::Generator_Id", Register_Enum<Position_Generator::Generator_Id>, 4, "solo", 0, "circle", 3,
     nullptr, 0, 4, 0xaa18a543u},
    {"Blend_Mode", Register_Engine_Data_Types, 6, "bm_opaque", 0, "bm_menu_item_alpha_kludge", 5, nullptr, 0, 6, 0xd1d82610u},
    {"Horz_Align", Register_Engine_Data_Types, 3, "align_horz_left", -1, "align_horz_right", 1, nullptr, 0, 2, 0x2de0625au},
    {"Vert_Align", Register_Engine_Data_Types, 3, "align_vert_top", -1, "align_vert_bottom", 1, nullptr, 0, 2, 0x02f1d9f3u},
    {"Sensor_Type::Id", Register_Enum<Sensor_Type::Id>, 16, "st_base_prop", 6, "st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV", 13, "st_NONE", 30, 0, 0x4dff3f62u},
    {"Touch_Control_Config::X_Coord_Mode", Register_Enum<Touch_Control_X_Coord_Mode>, 4, "xmode_offset_left", 0, "xmode_COUNT", 3, nullptr, 0, 4, 0x02e403a3u},
    {"Spawn_Probability", Register_Enum<Spawn_Probability>, 3, "none", 0, "always", 2, nullptr, 0, 3, 0x1b1faa48u},
    {"Unit_Gameplay_Category", Register_Enum<Unit_Gameplay_Category>, 4, "hero", 0, "other", 3, nullptr, 0, 4, 0xe0052c74u},
    {"Sprite_Assets::Sprite_Id", Register_Enum<Sprite_Assets::Sprite_Id>, 840, "id_boss_boss_2_bomb_packet", 0, "id_sb_default_pointer", 838, "id_NONE", -1, 839, 0x79e142f7u},
    {"Sprite_Assets::Sprite_List_Id", Register_Enum<Sprite_Assets::Sprite_List_Id>, 195, "list_id_attack_spikes_spawn", 0, "list_id_trail_sword_animated_gold", 193, "list_id_NONE", -1, 194, 0xdd601c45u},
    {"Spine_Assets::Skin_Id", Register_Enum<Spine_Assets::Skin_Id>, 38, "skin_id_hero_bear_headgear_normal", 0, "skin_id_weapon_pickup_gun_sheep", 36, "skin_id_NONE", -1, 37, 0xcdd007bbu},
    {"Boss_1_Config_Id", Register_Enum<Boss_1_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_2_Config_Id", Register_Enum<Boss_2_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_3_Config_Id", Register_Enum<Boss_3_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_4_Config_Id", Register_Enum<Boss_4_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_5_Config_Id", Register_Enum<Boss_5_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_6_Config_Id", Register_Enum<Boss_6_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Boss_Sheep_Config_Id", Register_Enum<Boss_Sheep_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Damage_Boost_Config_Id", Register_Enum<Damage_Boost_Config_Id>, 2, "hero_melee_rage", 0, "hero_melee_rage", 0, "NONE", -1, 1, 0x300a3146u},
    {"Electricity_Attack_Config_Id", Register_Enum<Electricity_Attack_Config_Id>, 2, "enemy_tower_electricity", 0, "enemy_tower_electricity", 0, "NONE", -1, 1, 0x99a06c41u},
    {"Fire_Config_Id", Register_Enum<Fire_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Grass_Generator_Config_Id", Register_Enum<Grass_Generator_Config_Id>, 2, "default_style", 0, "default_style", 0, "NONE", -1, 1, 0xfcd33168u},
    {"HUD_Chain_Config_Id", Register_Enum<HUD_Chain_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"HUD_Main_Icon_Id", Register_Enum<HUD_Main_Icon_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"HUD_Objectives_Config_Id", Register_Enum<HUD_Objectives_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"HUD_Resource_Counter_Config_Id", Register_Enum<HUD_Resource_Counter_Config_Id>, 2, "hud_loot", 0, "hud_loot", 0, "NONE", -1, 1, 0xc6b25351u},
    {"Hero_Config_Id", Register_Enum<Hero_Config_Id>, 2, "hero_bear", 0, "hero_bear", 0, "NONE", -1, 1, 0x30fe1a9au},
    {"Hero_Formation_Config_Id", Register_Enum<Hero_Formation_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Master_Game_Config_Id", Register_Enum<Master_Game_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Menu_General_Config_Id", Register_Enum<Menu_General_Config_Id>, 2, "basic", 0, "basic", 0, "NONE", -1, 1, 0x3c23bdf5u},
    {"Particle_Emission_Config_Id", Register_Enum<Particle_Emission_Config_Id>, 228, "generic_explosion_small_fire", 0, "boss_director_final_death", 226, "NONE", -1, 227, 0xd81195f2u},
    {"Particle_Shockwave_Config_Id", Register_Enum<Particle_Shockwave_Config_Id>, 13, "shockblob_attack", 0, "boss_sheep_land", 11, "NONE", -1, 12, 0x7d041fc2u},
    {"Portal_Button_Config_Id", Register_Enum<Portal_Button_Config_Id>, 17, "intro_exit_button", 0, "ending_button", 15, "NONE", -1, 16, 0x6877b7ccu},
    {"Portal_Level_Exit_Config_Id", Register_Enum<Portal_Level_Exit_Config_Id>, 5, "meta", 0, "ingame_quest_complete", 3, "NONE", -1, 4, 0xc5a3c00fu},
    {"Power_Up_Config_Id", Register_Enum<Power_Up_Config_Id>, 6, "speed_up", 0, "ghost", 4, "NONE", -1, 5, 0x16dede8bu},
    {"Projectile_Air_Config_Id", Register_Enum<Projectile_Air_Config_Id>, 12, "basic_arrow_player", 0, "boss_2_bombard_blob", 10, "NONE", -1, 11, 0xe064e0d5u},
    {"Projectile_Beam_Config_Id", Register_Enum<Projectile_Beam_Config_Id>, 8, "hero_bear_spirit_attack", 0, "boss_6_cross_beam", 6, "NONE", -1, 7, 0x9e9aca8eu},
    {"Projectile_Bullet_Config_Id", Register_Enum<Projectile_Bullet_Config_Id>, 5, "hero_machine_gun", 0, "boss_sheep_bullet", 3, "NONE", -1, 4, 0xcc7b99ceu},
    {"Projectile_Flame_Config_Id", Register_Enum<Projectile_Flame_Config_Id>, 2, "hero_flamethrower", 0, "hero_flamethrower", 0, "NONE", -1, 1, 0x725bd6f0u},
    {"Projectile_Ground_Config_Id", Register_Enum<Projectile_Ground_Config_Id>, 2, "skellington_king_directed", 0, "skellington_king_directed", 0, "NONE", -1, 1, 0xd6dd7048u},
    {"Projectile_Orbital_Config_Id", Register_Enum<Projectile_Orbital_Config_Id>, 2, "hero_orbital_gun", 0, "hero_orbital_gun", 0, "NONE", -1, 1, 0x463fd036u},
    {"Prop_Entity_Config_Id", Register_Enum<Prop_Entity_Config_Id>, 84, "tree_medium", 0, "crate_cosmic", 82, "NONE", -1, 83, 0x700db622u},
    {"Prop_Light_Config_Id", Register_Enum<Prop_Light_Config_Id>, 54, "portal_level_exit_a", 0, "boss_6_bullet_light", 52, "NONE", -1, 53, 0x5560c0e7u},
    {"Ribbon_Config_Id", Register_Enum<Ribbon_Config_Id>, 5, "spirit", 0, "hero_bear_boost", 3, "NONE", -1, 4, 0x2411219du},
    {"Shop_Config_Id", Register_Enum<Shop_Config_Id>, 30, "shop_healing", 0, "shop_looto_boxo", 28, "NONE", -1, 29, 0xce469c2eu},
    {"Spawner_Config_Id", Register_Enum<Spawner_Config_Id>, 13, "skeleton_crystal", 0, "glowy_spammer", 11, "NONE", -1, 12, 0x44fb121bu},
    {"Speech_Balloon_Style_Config_Id", Register_Enum<Speech_Balloon_Style_Config_Id>, 15, "basic", 0, "sign", 13, "NONE", -1, 14, 0x0abb007cu},
    {"Storyteller_Config_Id", Register_Enum<Storyteller_Config_Id>, 7, "story_meta_god", 0, "story_weaponsmith", 5, "NONE", -1, 6, 0x154342fbu},
    {"Swipe_Animation_Config_Id", Register_Enum<Swipe_Animation_Config_Id>, 30, "hero_bear_quick_attack_raw_base", 0, "portal_exit_marker_spawn_golden", 28, "NONE", -1, 29, 0x7e42a57eu},
    {"Time_Delay_Config_Id", Register_Enum<Time_Delay_Config_Id>, 8, "hero_hit", 0, "boss_final_death", 6, "NONE", -1, 7, 0x491592e1u},
    {"Tiny_Trail_Config_Id", Register_Enum<Tiny_Trail_Config_Id>, 13, "hero_spirit_beam", 0, "boss_6_cross_beam", 11, "NONE", -1, 12, 0xb7185b98u},
    {"Touch_Control_Layout_Config_Id", Register_Enum<Touch_Control_Layout_Config_Id>, 3, "preset_small_screen", 0, "preset_large_screen", 1, "NONE", -1, 2, 0x68050e22u},
    {"Unit_Config_Id", Register_Enum<Unit_Config_Id>, 39, "hero_bear", 0, "unit_ghost_berserker", 37, "NONE", -1, 38, 0x903f4a1fu},
    {"Wall_Config_Id", Register_Enum<Wall_Config_Id>, 13, "wall_hard_rock", 0, "wall_hedge_bolt", 11, "NONE", -1, 12, 0x7d1a081cu},
    {"Water_Rendering_Config_Id", Register_Enum<Water_Rendering_Config_Id>, 9, "neutral", 0, "death_room", 7, "NONE", -1, 8, 0xbd884054u},
    {"Weapon_Config_Id", Register_Enum<Weapon_Config_Id>, 58, "hero_axe_basic_quick", 0, "boss_6_cross_beam", 56, "NONE", -1, 57, 0x7b5078b0u},
    {"Weapon_Tower_Config_Id", Register_Enum<Weapon_Tower_Config_Id>, 5, "enemy_tower_monstery_cannon", 0, "enemy_tower_targetter", 3, "NONE", -1, 4, 0x4ab00f16u},
    {"Wind_Config_Id", Register_Enum<Wind_Config_Id>, 3, "default_style", 0, "portal_spawn", 1, "NONE", -1, 2, 0xd74481ebu},
    {"World_Config_Id", Register_Enum<World_Config_Id>, 13, "test", 0, "weaponsmith_challenge", 11, "NONE", -1, 12, 0xe71c599bu},
    {"Particle_Render_Type", Register_Enum<Particle_Render_Type>, 3, "additive", 0, "alpha_lit", 2, nullptr, 0, 3, 0xf3413489u},
    {"Particle_Spawn_Method", Register_Enum<Particle_Spawn_Method>, 2, "particles_per_second", 0, "particles_per_frame", 1, nullptr, 0, 2, 0xd38ec0f5u},
    {"Area_Damage_Mode", Register_Enum<Area_Damage_Mode>, 2, "hit_one", 0, "hit_all_with_full", 1, nullptr, 0, 2, 0x895f3ee6u},
};

// GoogleTest calls this to print a parameter in failure output, so a failing case shows its type
// name rather than a byte dump.
void PrintTo(const Enum_Case& c, std::ostream* os) { *os << c.type_name; }

// Looks a type up by the djb2 hash of its name. The Name_Case check for a missing type depends on
// this returning null.
const Type_Descriptor* Find(const Type_Registry& registry, const char* type_name) {
    return registry.Find_Type(Djb2_Hash(type_name));
}

// This is an empty fixture. Each instantiation receives one Enum_Case row through GetParam.
class Enum_Registration : public testing::TestWithParam<Enum_Case> {};

TEST_P(Enum_Registration, Registers_Values_In_Order_With_Lookups_Both_Ways) {
    const Enum_Case& c = GetParam();
    Type_Registry registry;
    // Each case registers into its own empty registry, so only the types its function registers
    // are present.
    c.register_enum(registry);
    const Type_Descriptor* type = Find(registry, c.type_name);
    ASSERT_NE(type, nullptr);
    EXPECT_STREQ(type->name.C_Str(), c.type_name);
    EXPECT_TRUE(type->Is_Enum());
    // Every enumeration is stored as 4 bytes.
    EXPECT_EQ(type->size, 4);
    // This is an ASSERT because the indexing below, up to count-1, would run past the vector if
    // the count were wrong.
    ASSERT_EQ(int(type->enum_values.size()), c.count);

    const std::vector<Enum_Value>& values = type->enum_values;
    EXPECT_STREQ(values.front().name.C_Str(), c.first_name);
    EXPECT_EQ(values.front().value, c.first_value);
    // When a none value exists it is registered last, so the last real value sits one position
    // earlier. For Loot_Config_Id, count 8 gives index 6 (loot_epic, value 6), and NONE is at
    // index 7.
    const int last = c.none_name ? c.count - 2 : c.count - 1;
    EXPECT_STREQ(values[size_t(last)].name.C_Str(), c.last_name);
    EXPECT_EQ(values[size_t(last)].value, c.last_value);
    if (c.none_name) {
        EXPECT_STREQ(values.back().name.C_Str(), c.none_name);
        EXPECT_EQ(values.back().value, c.none_value);
        // This returns a position, not a value. Loot_Config_Id's none value -1 maps to index 7.
        EXPECT_EQ(type->Enum_Index_From_Value(c.none_value), c.count - 1);
    }

    std::set<uint32_t> hashes;
    // 5381 is the djb2 seed. The update below, hash*33 + byte over rows like "loot_default=0;", is
    // the same one Fingerprint uses, so both checks agree.
    uint32_t fingerprint = 5381u;
    for (int i = 0; i < c.count; ++i) {
        const Enum_Value& v = values[size_t(i)];
        SCOPED_TRACE(v.name.C_Str());
        // Stored name hashes must equal a fresh djb2 of the name text, since lookups elsewhere
        // hash the name at run time.
        EXPECT_EQ(v.name.hash, Djb2_Hash(v.name.C_Str()));
        // Lookups by name hash are only unambiguous if no two names in an enumeration collide.
        // set::insert returns false on a repeat.
        EXPECT_TRUE(hashes.insert(v.name.hash).second) << "two names share a hash";
        EXPECT_EQ(type->Enum_Value_From_Name_Hash(v.name.hash), v.value);
        // This compares addresses, so if two names held the same value, the lookup would return
        // the other entry and fail here.
        EXPECT_EQ(type->Find_Enum_Entry(v.value), &v) << "value written under another name";
        EXPECT_EQ(type->Enum_Index_From_Value(v.value), i);
        const std::string row = std::string(v.name.C_Str()) + "=" + std::to_string(v.value) + ";";
        // The unsigned arithmetic wraps modulo 2^32, and reading bytes as unsigned char keeps
        // bytes above 127 from sign-extending.
        for (unsigned char ch : row) fingerprint = fingerprint * 33u + ch;
    }
    EXPECT_EQ(fingerprint, c.fingerprint);

    // Checks that every value from 0 to dense_count-1 has a name. Values at or above dense_count
    // are not checked here.
    for (int32_t value = 0; value < c.dense_count; ++value) EXPECT_NE(type->Find_Enum_Entry(value), nullptr) << value;

    // "NONE" only where the enumeration spells its none value so.
    const bool has_plain_none = c.none_name && std::string(c.none_name) == "NONE";
    // Entity_Type::Id's et_NONE and Owner_Type's none do not answer to the name "NONE", so for
    // them the lookup must give ENUM_NOT_FOUND.
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("NONE")), has_plain_none ? -1 : int32_t(ENUM_NOT_FOUND));
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("")), int32_t(ENUM_NOT_FOUND));
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so colons are
// dropped: "Entity_Type::Id" becomes "Entity_TypeId".
std::string Case_Name(const testing::TestParamInfo<Enum_Case>& info) {
    std::string name;
    for (const char* p = info.param.type_name; *p; ++p)
        if (*p != ':') name += *p;
    // Both Group_Spawn_Config_Id rows would otherwise get the same name, and GoogleTest rejects
    // duplicate parameter names, so the script variant gets a suffix.
    if (info.param.register_enum == Register_Script_Group_Spawn_Config_Id) name += "_Script";
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, Enum_Registration, testing::ValuesIn(k_cases), Case_Name);

// The registry the configuration database's loader fills, through the program's
// own drivers.
void Register_All(Type_Registry& registry) {
    // These are the same two drivers the database loader uses, so every test below sees the
    // program's full set of types.
    Register_Engine_Data_Types(registry);
    Register_All_Config_Types(registry);
}

// This is the same djb2 recurrence as the inline loop in the parameterized test, so rows built
// elsewhere can be compared with k_cases.
uint32_t Fingerprint(const std::string& rows) {
    uint32_t hash = 5381u;
    for (unsigned char ch : rows) hash = hash * 33u + ch;
    return hash;
}

// Skips the script variant, so "Group_Spawn_Config_Id" resolves to the full 67-value row. Returns
// null when no row has the name.
const Enum_Case* Find_Case(const char* type_name) {
    for (const Enum_Case& c : k_cases)
        if (c.register_enum != Register_Script_Group_Spawn_Config_Id && strcmp(c.type_name, type_name) == 0) return &c;
    return nullptr;
}

// Every enumeration the program registers is pinned above, and registered through
// the drivers it keeps exactly its own values (a later type of the same name
// would replace it).
TEST(Enum_Registration_All, Every_Enumeration_Of_The_Program_Is_Pinned) {
    Type_Registry registry;
    Register_All(registry);
    int enumerations = 0;
    // Walks every registered type in order, and checks only the enumerations.
    for (int i = 0; i < registry.count; ++i) {
        const Type_Descriptor* type = registry.types[i];
        if (!type->Is_Enum()) continue;
        ++enumerations;
        SCOPED_TRACE(type->name.C_Str());
        const Enum_Case* c = Find_Case(type->name.C_Str());
        ASSERT_NE(c, nullptr) << "no fingerprint for this enumeration";
        // Looking the type up by its own hash must return this descriptor. That fails if another
        // type with the same hash would be found first.
        EXPECT_EQ(registry.Find_Type(type->name.hash), type);
        std::string rows;
        for (const Enum_Value& v : type->enum_values)
            rows += std::string(v.name.C_Str()) + "=" + std::to_string(v.value) + ";";
        EXPECT_EQ(int(type->enum_values.size()), c->count);
        // Rows are rebuilt from the registered values and hashed, so any change in name, value or
        // order changes the fingerprint.
        EXPECT_EQ(Fingerprint(rows), c->fingerprint);
    }
    // Each registered enumeration is matched to a row, so this count shows that no row except the
    // script one is left without a registered type.
    EXPECT_EQ(enumerations, int(std::size(k_cases)) - 1);  // the script's variant is registered elsewhere
}

// The database's id tables hold the pinned names in id order: a configuration id
// names the instance at the same position, with NONE as the one extra value.
TEST(Enum_Registration_All, Id_Tables_Hold_The_Pinned_Names) {
    // Each database table names its id enumeration. Its entries are hashed in table order and
    // compared with that enumeration's fingerprint.
    for (const Config_Table_Info& table : CONFIG_TABLES) {
        SCOPED_TRACE(table.id_enum_name);
        const Enum_Case* c = Find_Case(table.id_enum_name);
        ASSERT_NE(c, nullptr);
        std::string rows;
        for (int i = 0; i < table.count; ++i)
            rows += std::string(table.entries[i].name) + "=" + std::to_string(table.entries[i].id) + ";";
        // The id enumeration has one more value than the table has entries. For example, a 7-entry
        // table must have an 8-value enumeration.
        EXPECT_EQ(table.count + 1, c->count);
        // "NONE=-1;" is appended because the id enumerations register NONE last with value -1,
        // after the table's names.
        EXPECT_EQ(Fingerprint(rows + "NONE=-1;"), c->fingerprint);
    }
}

// Each row is a name to look up in one enumeration, with the value expected back. A null name
// instead means the type itself must not be registered.
struct Name_Case {
    const char* type_name;
    const char* name;
    int32_t value;  // ENUM_NOT_FOUND: the enumeration has no such name
};

// The same word means different things in different enumerations, and the
// misspelt names are the ones the data uses.
const Name_Case k_names[] = {
    {"Damage_Action_Config_Id", "hero_candy_gyn", 17},
    {"Damage_Action_Config_Id", "hero_candy_gun", ENUM_NOT_FOUND},
    {"Damage_Sensor_Config_Id", "hero_candy_gun", 39},
    {"Damage_Sensor_Config_Id", "hero_candy_gyn", ENUM_NOT_FOUND},
    {"Damage_Action_Config_Id", "hero_sheepirator_shot", 21},
    {"Damage_Sensor_Config_Id", "hero_sheepirator_shot", 43},
    {"Hero_Secondary_Weapon_Config_Id", "sheepinator", 8},
    {"Bullet_Spawn_Config_Id", "boss_sheep_bullet", 2},
    {"Damage_Action_Config_Id", "boss_sheep_bullet", 90},
    {"Damage_Sensor_Config_Id", "boss_sheep_bullet", 69},
    {"Bullet_Spawn_Config_Id", "machine_gun", 6},
    {"Hero_Secondary_Weapon_Config_Id", "machine_gun", 1},
    {"Ambient_Lighting_Config_Id", "menu_bg", 2},
    {"Background_Rendering_Config_Id", "menu_bg", 1},
    {"Camera_Kick_Config_Id", "hero_quick_attack", 0},
    {"Camera_Shake_Config_Id", "hero_quick_attack", 26},
    {"Ambient_Lighting_Effect_Config_Id", "orbital_projectile_attack_mode", 5},
    {"Ground_Splat_Circle_Effect_Config_Id", "orbital_projectile_attack_mode", 10},
    {"Health_Bar_Config_Id", "spawner_crystal", 2},
    {"Damage_Audiovisual_Config_Id", "spawner_crystal", 15},
    {"Generic_Building_Config_Id", "shield_generator", 1},
    {"Damage_Audiovisual_Config_Id", "shield_generator", 19},
    {"Group_Targetting_Config_Id", "enemy_mob", 5},
    {"Group_Targeting_Config_Id", nullptr, 0},  // only the double-t spelling exists
    {"Entity_Type::Id", "et_hero_bear", 83},
    {"Entity_Type::Id", "et_story_meta_god", 121},
    {"Assets::Asset_Id", "strings_l10n", 2},
    {"Assets::Asset_Id", "audio_attack_large_weapon_1_sfx", 3},
    {"Assets::Asset_Id", "menu_main_menu_menu_layout", 318},
    {"Assets::Asset_Id", "gfx_game_game_sprites_full_res_tex", 271},
    {"Assets::Asset_Id", "gfx_game_game_sprites_full_res_sprite_layout", 272},
    {"Assets::Asset_Id", "shaders_sprite_shader", 477},
    {"Assets::Asset_Id", "gfx_game_sprites_full_res_tex", ENUM_NOT_FOUND},
    {"Level_Config::Generation_Method", "gen_maze", 1},
    {"Level_Config::Generation_Method", "gen_dungeon", 2},
    {"Music_Track", "COUNT", 16},
    {"Meta_Level_Id", "COUNT", 20},
    {"Owner_Type", "none", 5},
    {"Level_Goal", "none", 2},
    {"Terrain_Type::Id", "id_NONE", 21},
    {"Animation_SM", "sm_weaponsmith", 51},
    {"Collider_Type", "ct_unit_test", 13},
    {"Damage_Type", "default_attack_level_1", 3},
};

// All rows share one fully registered registry, so a name that resolved in the wrong enumeration
// would show up as an unexpected value.
TEST(Enum_Registration_All, Names_Resolve_Only_Within_Their_Own_Enumeration) {
    Type_Registry registry;
    Register_All(registry);
    for (const Name_Case& c : k_names) {
        SCOPED_TRACE(std::string(c.type_name) + " " + (c.name ? c.name : "(type)"));
        const Type_Descriptor* type = Find(registry, c.type_name);
        // Rows with a null name check that no type of that name is registered at all.
        if (!c.name) {
            EXPECT_EQ(type, nullptr);
            continue;
        }
        ASSERT_NE(type, nullptr);
        // The name goes through djb2 before lookup, matching how the JSON reader and scripts
        // resolve names.
        EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash(c.name)), c.value);
    }
}

// Each row gives a value in one enumeration and the position where it is expected to be
// registered.
struct Position_Case {
    const char* type_name;
    int32_t value;
    int position;  // -1: no name holds the value
};

// Gaps in the values, and lists registered out of value order.
const Position_Case k_positions[] = {
    {"Entity_Type::Id", 83, 89},
    {"Entity_Type::Id", 120, 126},
    {"Entity_Type::Id", 121, 83},
    {"Entity_Type::Id", 126, 88},
    {"Entity_Type::Id", 235, -1},
    {"L10n::Id", 342, -1},
    {"Assets::Asset_Id", 527, -1},
    {"Assets::Asset_Id", -1, 527},
    {"Terrain_Type::Id", 20, -1},
    {"Terrain_Type::Id", 21, 20},
    {"Owner_Type", 4, -1},
    {"Owner_Type", 5, 4},
    {"Tile_Map_Index::Id", 54, 4},
    {"Tile_Map_Index::Id", 150, 5},
    {"Tile_Map_Index::Id", 0, -1},
    {"Level_Config::Generation_Method", 1, 2},
    {"Level_Config::Generation_Method", 2, 1},
    {"Level_Config::Generation_Method", -1, -1},
    {"Animation_SM", -1, -1},
    {"Collider_Type", -1, -1},
    {"Damage_Type", -1, -1},
    {"Font_Assets::Font_Id", -1, -1},
    {"Game_Mode", -1, -1},
    {"Position_Generator::Generator_Id", -1, -1},
    {"Meta_Level_Id", -1, -1},
    {"Music_Track", -1, 17},
    {"Damage_Action_Config_Id", -1, 92},
    {"Ambient_Lighting_Config_Id", -1, 32},
    {"Group_Spawn_Config_Id", -1, 66},
    {"Level_Sequence_Config_Id", 42, 42},
};

// Positions come from registration order, not from values. In Entity_Type::Id, value 121 sits at
// position 83 and value 83 at position 89. In Level_Config::Generation_Method, values 1 and 2 sit
// at positions 2 and 1.
TEST(Enum_Registration_All, Positions_Follow_Registration_Order_And_Gaps_Have_No_Name) {
    Type_Registry registry;
    Register_All(registry);
    for (const Position_Case& c : k_positions) {
        SCOPED_TRACE(std::string(c.type_name) + " " + std::to_string(c.value));
        const Type_Descriptor* type = Find(registry, c.type_name);
        ASSERT_NE(type, nullptr);
        // A value no name holds must map to -1. For example, Terrain_Type::Id value 20 falls in
        // the gap before id_NONE's 21.
        EXPECT_EQ(type->Enum_Index_From_Value(c.value), c.position);
        // The entry lookup must agree with the position lookup: it finds an entry exactly when the
        // position is not -1.
        EXPECT_EQ(type->Find_Enum_Entry(c.value) != nullptr, c.position >= 0);
    }
}

}  // namespace
