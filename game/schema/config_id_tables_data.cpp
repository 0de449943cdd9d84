#include "game/schema/config_id_tables.h"

#include <iterator>

namespace {

const Config_Id_Entry AMBIENT_LIGHTING_CONFIG_IDS[] = {
    {"debug_script_fail", 0}, {"neutral_lighting", 1}, {"menu_bg", 2}, {"day", 3}, {"night", 4}, {"meta_intro", 5},
    {"meta_default", 6}, {"world_1", 7}, {"world_1_boss", 8}, {"world_2", 9}, {"world_2_boss", 10},
    {"world_3", 11}, {"world_3_boss", 12}, {"world_4", 13}, {"world_4_boss", 14}, {"world_master_castle", 15},
    {"world_master_battlefields", 16}, {"boss_5_intro", 17}, {"boss_5_main", 18}, {"boss_5_eye", 19},
    {"boss_6_default", 20}, {"boss_sheep", 21}, {"boss_sheep_music", 22}, {"boss_director_end", 23},
    {"frogsy_world", 24}, {"cosmos_chamber", 25}, {"storage", 26}, {"weaponsmith", 27}, {"death_room", 28},
    {"boss_mystery", 29}, {"portal_spawn", 30}, {"portal_spawn_golden", 31},
};
const Config_Id_Entry AMBIENT_LIGHTING_EFFECT_CONFIG_IDS[] = {
    {"hero_got_damage", 0}, {"hero_died", 1}, {"hero_shoot_spirit_gun", 2}, {"hero_rage_available", 3},
    {"hero_rage_activate", 4}, {"orbital_projectile_attack_mode", 5}, {"boss_death_moment", 6},
    {"boss_sheep_pulse", 7}, {"boss_5_earthquake", 8}, {"boss_5_escalate_transformation", 9},
    {"boss_5_fake_death", 10}, {"boss_6_pulse", 11}, {"boss_6_death_moment", 12}, {"boss_final_death", 13},
};
const Config_Id_Entry AMBIENT_SHADOW_CONFIG_IDS[] = {
    {"placeholder", 0}, {"basic_dude", 1}, {"basic_building", 2}, {"basic_junk_small", 3}, {"basic_junk_sharp", 4},
    {"basic_junk_big", 5}, {"basic_junk_huge", 6}, {"basic_forest_props_small", 7}, {"basic_loot", 8},
    {"basic_loot_epic", 9}, {"tree_small", 10}, {"boss_1_skull", 11}, {"boss_2_base", 12}, {"boss_3_main", 13},
    {"boss_4_cube", 14}, {"boss_5_main", 15}, {"boss_5_shooter", 16}, {"boss_sheep", 17},
};
const Config_Id_Entry BACKGROUND_RENDERING_CONFIG_IDS[] = {
    {"default_style", 0}, {"menu_bg", 1}, {"portal_spawn", 2}, {"meta_intro", 3}, {"meta_default", 4},
    {"world_1", 5}, {"world_2", 6}, {"world_3", 7}, {"world_4", 8}, {"frogsy_world", 9}, {"cosmos_chamber", 10},
    {"storage", 11}, {"weaponsmith", 12}, {"death_room", 13}, {"boss_mystery", 14},
};
const Config_Id_Entry BOSS_1_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_2_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_3_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_4_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_5_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_6_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BOSS_SHEEP_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry BULLET_SPAWN_CONFIG_IDS[] = {
    {"skellington_captain_shooter", 0}, {"boss_6_bullet_basic", 1}, {"boss_sheep_bullet", 2}, {"throw_mine", 3},
    {"throw_grenade", 4}, {"vortex", 5}, {"machine_gun", 6}, {"orbital_gun_satellite", 7}, {"flamethrower", 8},
};
const Config_Id_Entry CAMERA_KICK_CONFIG_IDS[] = {
    {"hero_quick_attack", 0}, {"hero_boost_start", 1}, {"hero_spirit_attack_projectile_spawn", 2},
    {"hero_secondary_weapon_shoot_small", 3}, {"hero_secondary_weapon_shoot_large", 4},
};
const Config_Id_Entry CAMERA_SHAKE_CONFIG_IDS[] = {
    {"default_small_mini", 0}, {"default_small_thud", 1}, {"default_small_explo", 2}, {"loot_box_spawn", 3},
    {"shop_purchase_weapon", 4}, {"quest_complete", 5}, {"boss_portal_opening", 6}, {"boss_death_moment", 7},
    {"boss_1_initial_drop", 8}, {"boss_1_liftoff", 9}, {"boss_2_final_death", 10}, {"boss_3_final_death", 11},
    {"boss_4_final_death", 12}, {"boss_5_earthquake", 13}, {"boss_5_escalate_transformation", 14},
    {"boss_5_eye_mode_hit", 15}, {"boss_5_fake_death", 16}, {"boss_5_final_death", 17}, {"boss_6_hit", 18},
    {"boss_6_wake_up", 19}, {"boss_6_shield_break", 20}, {"boss_6_final_death", 21},
    {"boss_sheep_death_triggered", 22}, {"boss_sheep_final_death", 23}, {"boss_director_final_death", 24},
    {"hero_start_drop_hit_ground", 25}, {"hero_quick_attack", 26}, {"hero_got_damage", 27}, {"hero_enemy_hit", 28},
    {"hero_enemy_kill", 29}, {"hero_boost_end", 30}, {"hero_spirit_attack_initialize", 31},
    {"hero_rage_activate", 32},
};
const Config_Id_Entry DAMAGE_ACTION_CONFIG_IDS[] = {
    {"hero_axe_basic_quick_1", 0}, {"hero_axe_basic_quick_last", 1}, {"hero_axe_golden_quick_1", 2},
    {"hero_axe_golden_quick_last", 3}, {"hero_club_crystal_quick_1", 4}, {"hero_club_crystal_quick_last", 5},
    {"hero_bear_boost_push", 6}, {"hero_bear_boost_push_power_up", 7}, {"hero_bear_boost_end", 8},
    {"hero_bear_boost_end_power_up", 9}, {"hero_powerup_ball_of_death", 10}, {"hero_bear_spirit_attack", 11},
    {"hero_machine_gun_bullet", 12}, {"hero_mine_explosion", 13}, {"hero_vortex_bullet_moving", 14},
    {"hero_vortex_bullet_explosion", 15}, {"hero_grenade", 16}, {"hero_candy_gyn", 17},
    {"hero_orbital_gun_shoot", 18}, {"hero_orbital_gun_end_explosion", 19}, {"hero_flamethrower_flame_damage", 20},
    {"hero_sheepirator_shot", 21}, {"hero_berserker_melee", 22}, {"peasant_melee", 23}, {"soldier_melee", 24},
    {"soldier_melee_rage", 25}, {"soldier_archer", 26}, {"soldier_rogue", 27}, {"skellington_melee", 28},
    {"skellington_melee_robo", 29}, {"skellington_archer", 30}, {"skellington_knight", 31},
    {"skellington_fire_bomber", 32}, {"skellington_king_directed", 33}, {"skellington_king_aoe", 34},
    {"skellington_emperor_beam", 35}, {"skellington_captain_melee", 36}, {"skellington_captain_melee_turbo", 37},
    {"skellington_captain_bomber", 38}, {"skellington_captain_monster", 39}, {"skeledog_melee", 40},
    {"spider_melee", 41}, {"spider_fire_melee", 42}, {"spider_fire_explosion", 43}, {"glowy_melee", 44},
    {"sheep_melee", 45}, {"bear_melee", 46}, {"rollerball_boost", 47}, {"ninja_boost", 48}, {"witch_missile", 49},
    {"golem_melee", 50}, {"bombshroom_explosion", 51}, {"robo_chaser_explosion", 52}, {"shockblob_lightning", 53},
    {"bulletorama", 54}, {"robo_bomber_projectile_explo", 55}, {"environment_fire_damage_spam", 56},
    {"environment_fire_start_fire_default", 57}, {"meteorite_explosion", 58}, {"earthquake_damage", 59},
    {"corrupt_bullet_big", 60}, {"projectile_rock_basic", 61}, {"projectile_monstery_blob", 62},
    {"enemy_tower_electricity", 63}, {"enemy_tower_targetter", 64}, {"loot_epic_hit_ground", 65},
    {"boss_1_skull_hit_ground_environment", 66}, {"boss_1_skull_hit_ground_units", 67},
    {"boss_1_meteorite_explosion", 68}, {"boss_2_tentacle_stomp_environment", 69},
    {"boss_2_tentacle_stomp_units", 70}, {"boss_2_base_twister_environment", 71},
    {"boss_2_base_twister_units", 72}, {"boss_2_projectile_explosion", 73}, {"boss_3_epic_beam", 74},
    {"boss_3_generator_charge", 75}, {"boss_4_cube_environment_clearer", 76}, {"boss_4_cube_boost_attack", 77},
    {"boss_4_stomp", 78}, {"boss_4_epic_beam", 79}, {"boss_5_missile_line", 80}, {"boss_5_eye_land", 81},
    {"boss_5_generator_push_impulse", 82}, {"boss_5_shooter_beam", 83},
    {"boss_5_shooter_land_environment_clear", 84}, {"boss_6_shield_damager", 85}, {"boss_6_bullet_basic", 86},
    {"boss_6_cross_beam", 87}, {"boss_sheep_jump_land_environment", 88}, {"boss_sheep_jump_land_units", 89},
    {"boss_sheep_bullet", 90}, {"boss_director_zap", 91},
};
const Config_Id_Entry DAMAGE_AUDIOVISUAL_CONFIG_IDS[] = {
    {"loot_pot", 0}, {"loot_chest", 1}, {"loot_box", 2}, {"memory_trigger", 3}, {"tree_green", 4},
    {"tree_robo", 5}, {"tree_dry", 6}, {"prop_small_wood", 7}, {"wall_shrub", 8}, {"wall_wooden", 9},
    {"wall_rock", 10}, {"wall_monster", 11}, {"wall_metal", 12}, {"building_wooden", 13}, {"building_monster", 14},
    {"spawner_crystal", 15}, {"spawner_spider", 16}, {"spawner_glowy", 17}, {"spirit_dispenser", 18},
    {"shield_generator", 19}, {"golem_statue", 20}, {"light_plant_blue", 21}, {"light_plant_yellow", 22},
    {"light_plant_orange", 23}, {"unit_hero", 24}, {"unit_human", 25}, {"unit_human_rage", 26},
    {"unit_skellington", 27}, {"unit_skellington_captain_melee", 28}, {"unit_skellington_captain_monster", 29},
    {"unit_bombshroom", 30}, {"unit_monster", 31}, {"unit_robot", 32}, {"unit_spider", 33},
    {"unit_spider_fire", 34}, {"unit_escaper", 35}, {"unit_sheep", 36}, {"unit_golem", 37}, {"unit_crystal", 38},
    {"unit_ghost_berserker", 39}, {"boss_1", 40}, {"boss_2", 41}, {"boss_3", 42}, {"boss_3_generator", 43},
    {"boss_4", 44}, {"boss_5", 45}, {"boss_5_eye_mode", 46}, {"boss_5_generator", 47}, {"boss_5_shooter", 48},
    {"boss_6", 49}, {"boss_sheep", 50},
};
const Config_Id_Entry DAMAGE_BOOST_CONFIG_IDS[] = {
    {"hero_melee_rage", 0},
};
const Config_Id_Entry DAMAGE_SENSOR_CONFIG_IDS[] = {
    {"default_melee", 0}, {"default_projectile", 1}, {"default_environment_detector_1_tile", 2},
    {"default_targetted_electricity_attack", 3}, {"projectile_air_basic_small", 4},
    {"projectile_air_basic_medium", 5}, {"soldier_melee_rage", 6}, {"corrupt_bullet_big", 7},
    {"environment_fire_damage_spam", 8}, {"environment_fire_start_fire_default", 9}, {"meteorite_explosion", 10},
    {"bombshroom_explosion", 11}, {"robo_chaser_explosion", 12}, {"spider_fire_explosion", 13},
    {"shockblob_lightning", 14}, {"rollerball_boost", 15}, {"ninja_boost", 16}, {"witch_missile", 17},
    {"golem_melee", 18}, {"skellington_captain_melee", 19}, {"skellington_king_directed", 20},
    {"skellington_king_aoe", 21}, {"skellington_emperor_beam", 22}, {"loot_epic_hit_ground", 23},
    {"hero_bear_boost_push", 24}, {"hero_bear_boost_push_power_up", 25}, {"hero_bear_boost_end", 26},
    {"hero_bear_boost_end_power_up", 27}, {"hero_bear_quick_attack_1", 28}, {"hero_bear_quick_attack_last", 29},
    {"hero_powerup_ball_of_death", 30}, {"hero_bear_spirit_attack", 31}, {"hero_machine_gun_bullet", 32},
    {"hero_mine_detect", 33}, {"hero_mine_explosion", 34}, {"hero_vortex_bullet_moving", 35},
    {"hero_vortex_bullet_explosion", 36}, {"hero_grenade", 37}, {"hero_grenade_scanner", 38},
    {"hero_candy_gun", 39}, {"hero_orbital_gun_shoot", 40}, {"hero_orbital_gun_end_explosion", 41},
    {"hero_flamethrower_flame_damage", 42}, {"hero_sheepirator_shot", 43}, {"hero_berserker_melee", 44},
    {"boss_1_skull_hit_ground_environment", 45}, {"boss_1_skull_hit_ground_units", 46},
    {"boss_1_meteorite_explosion", 47}, {"boss_2_tentacle_stomp_environment", 48},
    {"boss_2_tentacle_stomp_units", 49}, {"boss_2_base_twister_environment", 50},
    {"boss_2_base_twister_units", 51}, {"boss_2_projectile_explosion", 52}, {"boss_3_epic_beam", 53},
    {"boss_3_generator_charge", 54}, {"boss_4_cube_environment_clearer", 55}, {"boss_4_cube_boost_attack", 56},
    {"boss_4_stomp", 57}, {"boss_4_epic_beam", 58}, {"boss_5_missile_line", 59}, {"boss_5_eye_land", 60},
    {"boss_5_generator_push_impulse", 61}, {"boss_5_shooter_beam", 62},
    {"boss_5_shooter_land_environment_clear", 63}, {"boss_6_shield_damager", 64}, {"boss_6_bullet_basic", 65},
    {"boss_6_cross_beam", 66}, {"boss_sheep_jump_land_environment", 67}, {"boss_sheep_jump_land_units", 68},
    {"boss_sheep_bullet", 69},
};
const Config_Id_Entry DIRECTION_WARNING_EFFECT_CONFIG_IDS[] = {
    {"basic_melee_attack", 0}, {"basic_boost_attack", 1}, {"skellington_emperor_beam", 2}, {"boss_3_epic_beam", 3},
    {"boss_4_boost", 4}, {"boss_4_epic_beam", 5}, {"boss_5_shooter_beam", 6}, {"boss_6_cross_beam", 7},
};
const Config_Id_Entry ELECTRICITY_ATTACK_CONFIG_IDS[] = {
    {"enemy_tower_electricity", 0},
};
const Config_Id_Entry FIRE_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry GENERIC_BUILDING_CONFIG_IDS[] = {
    {"spirit_dispenser", 0}, {"shield_generator", 1}, {"golem_statue", 2},
};
const Config_Id_Entry GRASS_GENERATOR_CONFIG_IDS[] = {
    {"default_style", 0},
};
const Config_Id_Entry GROUND_SNAP_CONFIG_IDS[] = {
    {"snap_default", 0}, {"snap_prop_lethal", 1}, {"snap_static_wall", 2},
};
const Config_Id_Entry GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_IDS[] = {
    {"hero_healed", 0}, {"hero_boost_available", 1}, {"hero_rage_available", 2}, {"hero_rage_end", 3},
    {"shockblob_attack_shockwave", 4}, {"final_goal_entity_highlight", 5}, {"tower_area_warning", 6},
    {"tower_magnetism", 7}, {"candy_gun_shoot", 8}, {"crystal_club_strike_last", 9},
    {"orbital_projectile_attack_mode", 10}, {"boss_3_escalate", 11}, {"boss_5_generator_idle_pulse", 12},
    {"boss_5_generator_strike", 13}, {"boss_5_fake_death", 14}, {"boss_6_pos_indicator", 15},
};
const Config_Id_Entry GROUP_SPAWN_CONFIG_IDS[] = {
    {"hero_bear", 0}, {"player_peasant_melee", 1}, {"player_soldier_melee", 2}, {"player_soldier_melee_rage", 3},
    {"player_soldier_archer", 4}, {"player_soldier_rogue", 5}, {"solo_ghost_berserker", 6},
    {"tier_1_skellington_melee", 7}, {"tier_1_skellington_melee_robo", 8}, {"tier_1_skellington_archer", 9},
    {"tier_1_skellington_dog", 10}, {"tier_1_skellington_knight", 11}, {"tier_1_skellington_mage", 12},
    {"tier_1_skellington_mage_spawn_1", 13}, {"tier_1_skellington_mage_spawn_2", 14},
    {"tier_1_skellington_fire_bomber", 15}, {"tier_1_skellington_king", 16}, {"tier_1_skellington_emperor", 17},
    {"tier_1_skellington_captain_melee", 18}, {"tier_1_skellington_captain_melee_turbo", 19},
    {"tier_1_skellington_captain_melee_turbo_spawn_1", 20}, {"tier_1_skellington_captain_shooter", 21},
    {"tier_1_skellington_captain_bomber", 22}, {"tier_1_ninja", 23}, {"tier_1_witch", 24},
    {"tier_1_bombshroom", 25}, {"tier_1_shockblob", 26}, {"tier_1_rollerball", 27}, {"tier_1_bulletorama", 28},
    {"tier_1_robo_electro", 29}, {"tier_1_robo_bomber", 30}, {"tier_1_robo_bomber_chaser_spawn", 31},
    {"ai_spawner_crystal_skeleton_basic", 32}, {"ai_spawner_crystal_skeleton_archer", 33},
    {"ai_spawner_crystal_skeleton_knight", 34}, {"ai_spawner_crystal_skeleton_fire_bomber", 35},
    {"ai_spawner_crystal_skeleton_captain_monster", 36}, {"ai_spawner_spider_1", 37},
    {"ai_spawner_spider_fire_1", 38}, {"ai_spawner_glowy_1", 39}, {"solo_golem", 40},
    {"boss_2_spawner_bomb_cannon", 41}, {"boss_2_spawner_bomb_bombard", 42},
    {"boss_5_radial_meteorite_attack", 43}, {"boss_6_circle_attack", 44}, {"boss_sheep_meteorite_spawn", 45},
    {"environment_sheep_flock", 46}, {"wm_skellington_melee", 47}, {"wm_skellington_archer", 48},
    {"wm_skellington_dog", 49}, {"wm_skellington_knight", 50}, {"wm_skellington_captain_melee", 51},
    {"wm_skellington_captain_shooter", 52}, {"wm_skellington_captain_bomber", 53}, {"wm_skellington_emperor", 54},
    {"wm_skellington_mage", 55}, {"wm_skellington_fire_bomber", 56}, {"wm_ninja", 57}, {"wm_spider", 58},
    {"wm_spider_fire", 59}, {"wm_bombshroom", 60}, {"wm_bulletorama", 61}, {"wm_rollerball", 62},
    {"wm_shockblob", 63}, {"wm_glowy", 64}, {"wm_robo_bomber", 65},
};
const Config_Id_Entry GROUP_TARGETTING_CONFIG_IDS[] = {
    {"player_melee", 0}, {"player_ranged", 1}, {"player_berserker", 2}, {"enemy_melee", 3}, {"enemy_ranged", 4},
    {"enemy_mob", 5}, {"enemy_from_spawner", 6}, {"environment_melee", 7},
};
const Config_Id_Entry HUD_BAR_CONFIG_IDS[] = {
    {"health_bg", 0}, {"health_fill", 1}, {"spirit_bg", 2}, {"spirit_fill", 3}, {"boss_bg", 4}, {"boss_fill", 5},
};
const Config_Id_Entry HUD_CHAIN_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry HUD_CONTROL_CIRCLE_CONFIG_IDS[] = {
    {"stick_move", 0}, {"button_action_quick", 1}, {"button_action_weapon", 2}, {"button_action_minion", 3},
    {"button_action_boost", 4}, {"button_action_rage", 5},
};
const Config_Id_Entry HUD_ICON_CONFIG_IDS[] = {
    {"weapon_pickup", 0}, {"gift", 1}, {"soldier", 2},
};
const Config_Id_Entry HUD_MAIN_ICON_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry HUD_OBJECTIVES_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry HUD_PARTICLE_CONFIG_IDS[] = {
    {"chain_level", 0}, {"chain_max", 1},
};
const Config_Id_Entry HUD_RESOURCE_COUNTER_CONFIG_IDS[] = {
    {"hud_loot", 0},
};
const Config_Id_Entry HUD_SIMPLE_TEXT_CONFIG_IDS[] = {
    {"level_intro_level_name", 0}, {"level_intro_floor", 1}, {"boss_name", 2},
};
const Config_Id_Entry HEALTH_BAR_CONFIG_IDS[] = {
    {"basic_enemy_captain", 0}, {"basic_enemy_building", 1}, {"spawner_crystal", 2}, {"prisoner_charger", 3},
};
const Config_Id_Entry HERO_CONFIG_IDS[] = {
    {"hero_bear", 0},
};
const Config_Id_Entry HERO_FORMATION_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry HERO_PRIMARY_WEAPON_CONFIG_IDS[] = {
    {"axe_basic", 0}, {"axe_golden", 1}, {"club_crystal", 2},
};
const Config_Id_Entry HERO_SECONDARY_WEAPON_CONFIG_IDS[] = {
    {"spirit_blast", 0}, {"machine_gun", 1}, {"mines", 2}, {"grenade", 3}, {"vortex", 4}, {"flamethrower", 5},
    {"orbital", 6}, {"candy_gun", 7}, {"sheepinator", 8},
};
const Config_Id_Entry IMPACT_WARNING_EFFECT_CONFIG_IDS[] = {
    {"projectile_rock_basic", 0}, {"meteorite", 1}, {"missile", 2}, {"skellington_king_aoe_attack", 3},
    {"skellington_king_directed_attack", 4}, {"golem_smash", 5}, {"boss_1_skull_attack", 6},
    {"boss_1_meteorite_attack", 7}, {"boss_2_tentacle_stomp", 8}, {"boss_2_twister_warn", 9},
    {"boss_3_generator_charge", 10}, {"boss_4_stomp", 11}, {"boss_6_shield_activate", 12},
    {"boss_sheep_jump_land", 13},
};
const Config_Id_Entry LEVEL_DECORATION_CONFIG_IDS[] = {
    {"default_style", 0}, {"menu_bg", 1}, {"meta_world", 2}, {"ending", 3}, {"boss_mystery", 4}, {"boss_2", 5},
    {"boss_5", 6},
};
const Config_Id_Entry LEVEL_LOOK_CONFIG_IDS[] = {
    {"menu_bg", 0}, {"meta_intro", 1}, {"meta_default", 2}, {"frogsy_home", 3}, {"cosmos_chamber", 4},
    {"storage", 5}, {"weaponsmith", 6}, {"death_room", 7}, {"boss_mystery", 8}, {"ending", 9}, {"world_1", 10},
    {"world_2", 11}, {"world_3", 12}, {"world_4", 13}, {"world_master_castle", 14},
    {"world_master_battlefields", 15}, {"world_1_boss", 16}, {"world_2_boss", 17}, {"world_3_boss", 18},
    {"world_4_boss", 19}, {"boss_5", 20}, {"boss_6", 21}, {"sheep_boss", 22},
};
const Config_Id_Entry LEVEL_SEQUENCE_CONFIG_IDS[] = {
    {"quest_tutorial_1", 0}, {"quest_easy_skeleton_1", 1}, {"quest_easy_skeleton_2", 2},
    {"quest_easy_skeleton_3", 3}, {"quest_easy_skeleton_4", 4}, {"quest_easy_skeleton_5", 5},
    {"quest_world_2_1", 6}, {"quest_world_2_2", 7}, {"quest_world_2_3", 8}, {"quest_world_2_4", 9},
    {"quest_world_2_5", 10}, {"quest_world_3_1", 11}, {"quest_world_3_2", 12}, {"quest_world_3_3", 13},
    {"quest_world_3_4", 14}, {"quest_world_3_5", 15}, {"quest_world_4_1", 16}, {"quest_world_4_2", 17},
    {"quest_world_4_3", 18}, {"quest_world_4_4", 19}, {"quest_world_4_5", 20}, {"quest_master_1", 21},
    {"quest_master_2", 22}, {"quest_master_3", 23}, {"boss_1", 24}, {"boss_2", 25}, {"boss_3", 26}, {"boss_4", 27},
    {"boss_5", 28}, {"boss_6", 29}, {"boss_sheep", 30}, {"weaponsmith_spirit_blast", 31},
    {"weaponsmith_machine_gun", 32}, {"weaponsmith_mines", 33}, {"weaponsmith_grenade", 34},
    {"weaponsmith_vortex", 35}, {"weaponsmith_flamethrower", 36}, {"weaponsmith_orbital", 37},
    {"weaponsmith_candy_gun", 38}, {"weaponsmith_sheepinator", 39}, {"meta", 40}, {"menu", 41}, {"debug", 42},
};
const Config_Id_Entry LIGHT_COLUMN_CONFIG_IDS[] = {
    {"spirit_spawn", 0}, {"portal_exit_marker_spawn", 1}, {"portal_exit_marker_spawn_golden", 2},
    {"portal_exit_opening_golden", 3}, {"portal_exit_hero_done", 4}, {"portal_exit_hero_done_golden", 5},
    {"quest_portal_unlocked", 6}, {"quest_portal_world_complete", 7}, {"orbital_projectile_attack_mode", 8},
    {"ninja_teleport", 9}, {"witch_teleport_in", 10}, {"friendly_unit_spawn", 11}, {"enemy_unit_spawn", 12},
    {"rage_unit_spawn", 13}, {"loot_spawn", 14}, {"loot_spawn_mega", 15}, {"loot_box_spawn", 16},
    {"shop_purchase_weapon", 17}, {"gift_spawn", 18}, {"weapon_pickup_spawn_1", 19}, {"weapon_pickup_spawn_2", 20},
    {"weapon_pickup_collect", 21}, {"escaper_teleport_away", 22}, {"hero_healed", 23},
    {"boss_building_respawn", 24}, {"boss_1_skull_liftoff", 25}, {"boss_1_final_death", 26},
    {"boss_2_final_death", 27}, {"boss_3_fly_up", 28}, {"boss_3_final_death", 29}, {"boss_3_generator_charge", 30},
    {"boss_4_fly_up", 31}, {"boss_4_final_death", 32}, {"boss_5_main_liftoff", 33}, {"boss_5_final_death", 34},
    {"boss_6_fly_up", 35}, {"boss_6_final_death", 36}, {"boss_sheep_escalate_begin", 37},
    {"boss_sheep_final_death", 38},
};
const Config_Id_Entry LIGHT_EFFECT_CONFIG_IDS[] = {
    {"generic_explosion_small", 0}, {"generic_explosion_tiny", 1}, {"generic_explosion_incendiary_small", 2},
    {"grass_fire", 3}, {"lightning_connect_basic", 4}, {"shield_robo_lightning_connect", 5}, {"loot_collect", 6},
    {"loot_collect_epic", 7}, {"loot_epic_hit_ground", 8}, {"loot_box_spawn", 9}, {"weapon_pickup_spawn", 10},
    {"weapon_pickup_collect", 11}, {"friendly_unit_spawn", 12}, {"enemy_unit_spawn", 13}, {"rage_unit_spawn", 14},
    {"spirit_spawn", 15}, {"light_plant_blue_death", 16}, {"light_plant_yellow_death", 17},
    {"light_plant_orange_death", 18}, {"prisoner_warning", 19}, {"prisoner_warning_quick", 20},
    {"portal_boss_button_hit", 21}, {"quest_portal_reward_given", 22}, {"quest_portal_unlocked", 23},
    {"shop_purchase_generic", 24}, {"shop_purchase_weapon", 25}, {"spawner_crystal_blue_spawn", 26},
    {"spawner_crystal_green_spawn", 27}, {"spawner_crystal_orange_spawn", 28}, {"spawner_crystal_glowy_spawn", 29},
    {"spawner_crystal_death", 30}, {"spirit_dispenser_death", 31}, {"enemy_tower_electricity_hit", 32},
    {"tower_magnetism", 33}, {"vortex_bullet_explosion", 34}, {"corrupt_bullet_hit_big", 35},
    {"machine_gun_bullet_hit", 36}, {"missile_hit_ground_basic", 37}, {"building_death", 38},
    {"meteorite_explosion", 39}, {"bombshroom_explosion", 40}, {"robo_chaser_explosion", 41},
    {"robo_bomber_projectile_explo", 42}, {"robo_bomber_shoot", 43}, {"witch_shoot_missile", 44},
    {"witch_teleport_out", 45}, {"witch_teleport_in", 46}, {"shockblob_attack", 47},
    {"skeleton_cannon_rock_death", 48}, {"skellington_mage_cast", 49}, {"skellington_king_charge", 50},
    {"skellington_king_aoe_explosion", 51}, {"skellington_emperor_shoot_prepare", 52},
    {"skellington_captain_melee_turbo_spawning", 53}, {"memory_trigger_death", 54}, {"golem_statue_death", 55},
    {"hero_start_drop_hit_ground", 56}, {"hero_attack_damage_light", 57}, {"hero_boost_end", 58},
    {"hero_got_damage", 59}, {"hero_spirit_attack_initialize", 60}, {"hero_healed", 61},
    {"hero_boost_available", 62}, {"hero_rage_activate", 63}, {"hero_rage_active", 64}, {"hero_shocked", 65},
    {"hero_got_hit_with_shield", 66}, {"crystal_club_strike_last", 67}, {"candy_gun_shoot", 68},
    {"orbital_gun_lightning_hit", 69}, {"sheepirator_gun_shoot", 70}, {"electric_discharge", 71},
    {"hero_berserker_attack", 72}, {"gift_spawn", 73}, {"powerup_speedup_activate", 74},
    {"powerup_shield_activate", 75}, {"powerup_ball_of_death_activate", 76}, {"powerup_boost_activate", 77},
    {"powerup_ghost_activate", 78}, {"boss_1_skull_hit_ground", 79}, {"boss_1_skull_liftoff", 80},
    {"boss_1_intro", 81}, {"boss_1_escalate", 82}, {"boss_1_death", 83}, {"boss_1_final_death", 84},
    {"boss_2_fire_bomb_weapon", 85}, {"boss_2_tentacle_part_explosion", 86}, {"boss_2_death", 87},
    {"boss_2_final_death", 88}, {"boss_3_fly_up", 89}, {"boss_3_teleport_out", 90}, {"boss_3_generator_spawn", 91},
    {"boss_3_generator_charge", 92}, {"boss_3_generator_landed_on", 93}, {"boss_3_final_death", 94},
    {"boss_4_fly_up", 95}, {"boss_4_land", 96}, {"boss_4_shield_enabled_initial", 97}, {"boss_4_teleport_in", 98},
    {"boss_4_boost_start", 99}, {"boss_4_death_moment", 100}, {"boss_4_final_death", 101},
    {"boss_5_main_liftoff", 102}, {"boss_5_main_special_shot", 103}, {"boss_5_eye_mode_hit", 104},
    {"boss_5_generator_strike", 105}, {"boss_5_shooter_prepare", 106}, {"boss_5_fake_death", 107},
    {"boss_5_final_death", 108}, {"boss_6_hit", 109}, {"boss_6_fly_up", 110}, {"boss_6_shield_break", 111},
    {"boss_6_shield_activate_warning", 112}, {"boss_6_death_moment", 113}, {"boss_6_final_death", 114},
    {"boss_sheep_spawn", 115}, {"boss_sheep_land", 116}, {"boss_sheep_escalate_begin", 117},
    {"boss_sheep_bullet_state_prepare", 118}, {"boss_sheep_final_death", 119}, {"boss_director_zap", 120},
    {"boss_director_final_death", 121},
};
const Config_Id_Entry LIGHTNING_CONFIG_IDS[] = {
    {"electric_discharge_default", 0}, {"evil_boss_energy_default", 1}, {"enemy_tower_electricity", 2},
    {"magic_energy_default", 3}, {"candy_gun_shoot", 4}, {"orbital_gun", 5}, {"robo_electro_shielding", 6},
    {"hero_rage", 7}, {"hero_shocked", 8}, {"boss_3_main", 9}, {"boss_3_generator", 10}, {"boss_5_generator", 11},
};
const Config_Id_Entry LIGHTNING_EFFECT_CONFIG_IDS[] = {
    {"shield_generator_charge", 0}, {"robo_electro_shielding", 1}, {"prisoner_pod_hit", 2},
    {"quest_portal_reward_given", 3}, {"boss_1_hit_ground", 4}, {"boss_1_death", 5},
    {"enemy_tower_electricity", 6}, {"electric_discharge_small", 7}, {"electric_discharge_large", 8},
    {"candy_gun_shoot", 9}, {"orbital_gun_charging", 10}, {"orbital_gun_shoot", 11}, {"hero_rage_activate", 12},
    {"hero_rage_active", 13}, {"hero_shocked", 14}, {"boss_3_teleport_out", 15}, {"boss_3_death_in_progress", 16},
    {"boss_3_generator_spawn", 17}, {"boss_3_generator_charge", 18}, {"boss_3_generator_landed_on", 19},
    {"boss_5_generator_strike", 20}, {"boss_5_generator_stun_boss", 21}, {"boss_director_zap", 22},
};
const Config_Id_Entry LOOT_CONFIG_IDS[] = {
    {"loot_default", 0}, {"loot_banana", 1}, {"loot_meat", 2}, {"loot_diamond", 3}, {"loot_megadiamond", 4},
    {"loot_quest_complete_meta_reward", 5}, {"loot_epic", 6},
};
const Config_Id_Entry MASTER_GAME_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry MEMORY_STONE_CONFIG_IDS[] = {
    {"memory_1", 0}, {"memory_2", 1}, {"memory_3", 2}, {"memory_4", 3}, {"memory_5", 4},
};
const Config_Id_Entry MENU_GENERAL_CONFIG_IDS[] = {
    {"basic", 0},
};
const Config_Id_Entry META_STAR_SYSTEM_CONFIG_IDS[] = {
    {"star_system_1", 0}, {"star_system_2", 1},
};
const Config_Id_Entry MISSILE_BARRAGE_CONFIG_IDS[] = {
    {"witch", 0}, {"boss_5", 1},
};
const Config_Id_Entry PARTICLE_EMISSION_CONFIG_IDS[] = {
    {"generic_explosion_small_fire", 0}, {"generic_explosion_small_smoke", 1},
    {"generic_explosion_small_sparks", 2}, {"generic_explosion_tiny_fire", 3}, {"generic_explosion_tiny_smoke", 4},
    {"generic_explosion_incendiary_small_fire", 5}, {"generic_explosion_incendiary_small_smoke", 6},
    {"generic_explosion_incendiary_small_sparks", 7}, {"generic_sparks_small", 8}, {"generic_sparks_large", 9},
    {"grass_fire_fire", 10}, {"grass_fire_smoke", 11}, {"grass_fire_spawn", 12}, {"grass_fire_sparks", 13},
    {"slime_tiny", 14}, {"slime_basic", 15}, {"slime_massive", 16}, {"wool_basic", 17},
    {"torch_idle_basic_fire", 18}, {"torch_idle_basic_smoke", 19}, {"lantern_idle_yellow", 20},
    {"lantern_idle_blue", 21}, {"lightning_connect_basic", 22}, {"shield_robo_lightning_connect", 23},
    {"meteorite_explosion_1", 24}, {"meteorite_explosion_2", 25}, {"crystal_hit_small", 26},
    {"crystal_hit_medium", 27}, {"crystal_hit_large", 28}, {"crystal_hit_red_small", 29},
    {"crystal_hit_red_large", 30}, {"arrow_break", 31}, {"ground_hit_dust", 32}, {"ground_hit_dust_large", 33},
    {"missile_hit_ground_basic", 34}, {"tree_death_leaves", 35}, {"tree_death_trunk", 36},
    {"wood_planks_small", 37}, {"wood_planks_big", 38}, {"rock_chunks_small", 39}, {"rock_chunks_big", 40},
    {"metal_blue_chunks_tiny", 41}, {"metal_blue_chunks_small", 42}, {"metal_blue_chunks_big", 43},
    {"leaves_small", 44}, {"leaves_big", 45}, {"monstery_bits_small", 46}, {"monstery_bits_big", 47},
    {"loot_spawn", 48}, {"loot_idle", 49}, {"loot_idle_epic", 50}, {"loot_collect", 51}, {"loot_collect_epic", 52},
    {"loot_pot_explosion", 53}, {"loot_box_spawn", 54}, {"weapon_pickup_ambient", 55},
    {"weapon_pickup_collect", 56}, {"powerup_activate", 57}, {"powerup_idle", 58}, {"light_plant_blue_death", 59},
    {"light_plant_yellow_death", 60}, {"light_plant_orange_death", 61}, {"spirit_spawn", 62},
    {"spirit_collect", 63}, {"ambience_cosmos_chamber_1", 64}, {"ambience_menu_bg_1", 65},
    {"friendly_unit_spawn", 66}, {"enemy_unit_spawn", 67}, {"rage_unit_spawn", 68}, {"electric_discharge", 69},
    {"corrupt_bullet_hit", 70}, {"corrupt_bullet_hit_big", 71}, {"unit_generic_shocked_status", 72},
    {"unit_rage_death", 73}, {"memory_trigger_death", 74}, {"portal_level_exit_center_opening_golden", 75},
    {"portal_level_exit_center", 76}, {"portal_level_exit_center_golden", 77}, {"portal_level_exit_center_b", 78},
    {"portal_boss_button_available", 79}, {"portal_boss_button_hit", 80}, {"portal_button_activate", 81},
    {"portal_button_hit", 82}, {"shop_purchase_generic", 83}, {"shop_purchase_weapon", 84},
    {"skeleton_cannon_fire_rocks", 85}, {"skeleton_cannon_fire_smoke", 86}, {"skeleton_cannon_rock_death", 87},
    {"skeleton_cannon_rock_death_flash", 88}, {"skeleton_cannon_rock_death_smoke", 89},
    {"shield_generator_idle", 90}, {"enemy_tower_electricity_hit", 91}, {"spirit_dispenser_idle", 92},
    {"spirit_dispenser_death", 93}, {"healing_fountain_idle", 94}, {"quest_portal_accessible", 95},
    {"quest_portal_completed", 96}, {"quest_portal_completed_reward_waiting", 97},
    {"quest_portal_completed_full", 98}, {"quest_portal_completed_full_world", 99},
    {"quest_portal_reward_given", 100}, {"quest_weaponsmith_complete", 101}, {"quest_master_open_a", 102},
    {"quest_master_open_b", 103}, {"quest_master_done_a", 104}, {"quest_final_boss_open_a", 105},
    {"quest_final_boss_open_b", 106}, {"prisoner_bubble_idle", 107}, {"prisoner_tube_closed", 108},
    {"prisoner_tube_broken", 109}, {"spawner_crystal_blue_idle", 110}, {"spawner_crystal_blue_spawn", 111},
    {"spawner_crystal_green_idle", 112}, {"spawner_crystal_green_spawn", 113},
    {"spawner_crystal_orange_idle", 114}, {"spawner_crystal_orange_spawn", 115},
    {"spawner_crystal_glowy_idle", 116}, {"spawner_crystal_glowy_spawn", 117},
    {"spawner_crystal_glowy_active_spam", 118}, {"memory_stone_idle", 119}, {"column_cup_large_idle_1", 120},
    {"column_cup_large_idle_2", 121}, {"hero_start_drop_dust", 122}, {"hero_start_drop_hit_ground", 123},
    {"hero_walk_dust", 124}, {"hero_got_damage", 125}, {"hero_attack_enemy_damage_sparks", 126},
    {"hero_attack_enemy_damage_sparks_kill", 127}, {"hero_attack_dust_small", 128},
    {"hero_attack_dust_shockwave", 129}, {"hero_boost_run_with_powerup", 130}, {"hero_boost_end", 131},
    {"hero_portal_exit_end", 132}, {"hero_portal_exit_end_golden", 133}, {"hero_spirit_attack_initialize", 134},
    {"hero_spirit_attack_charging", 135}, {"hero_spirit_attack_per_projectile", 136},
    {"hero_weapon_throw_away", 137}, {"hero_healed", 138}, {"hero_boost_available", 139},
    {"hero_rage_activate", 140}, {"hero_rage_active", 141}, {"crystal_club_strike_last", 142},
    {"machinegun_shoot", 143}, {"candy_gun_shoot", 144}, {"orbital_gun_shoot", 145}, {"orbital_gun_sparks", 146},
    {"orbital_gun_projectile_explode", 147}, {"mine_explode_metal", 148}, {"sheepirator_gun_shoot_flowers", 149},
    {"sheepirator_gun_shoot_wool", 150}, {"flame_projectile_spawn_flame", 151},
    {"flame_projectile_spawn_sparks", 152}, {"flame_projectile_spawn_smoke", 153},
    {"flame_projectile_flame_single", 154}, {"flame_projectile_smoke_single", 155}, {"grenade_trail", 156},
    {"machine_gun_bullet_hit", 157}, {"vortex_bullet_fire", 158}, {"vortex_bullet_center", 159},
    {"vortex_bullet_explosion", 160}, {"hero_berserker_attack_a", 161}, {"hero_berserker_attack_b", 162},
    {"skellington_bone", 163}, {"skellington_bone_massive", 164}, {"skellington_death_big", 165},
    {"skellington_king_charge_magic", 166}, {"skellington_king_ground_projectile_a", 167},
    {"skellington_king_ground_projectile_b", 168}, {"skellington_king_aoe_explosion_a", 169},
    {"skellington_emperor_shoot_prepare", 170}, {"skellington_emperor_beam_per_projectile", 171},
    {"skellington_captain_bomber_shoot_smoke", 172}, {"monster_hit_part", 173}, {"monster_hit_part_big", 174},
    {"monster_death_big", 175}, {"robo_bomber_shoot_smoke", 176}, {"shockblob_attack_shockwave", 177},
    {"shockblob_attack_center", 178}, {"bombshroom_corrupt_parts", 179}, {"ninja_boost_running", 180},
    {"witch_shoot_missile", 181}, {"witch_teleport", 182}, {"escaper_escaped", 183},
    {"golem_hit_ground_basic", 184}, {"golem_hit_ground_shockwave", 185}, {"boss_1_final_death", 186},
    {"boss_2_fire_bomb_weapon", 187}, {"boss_2_tentacle_part_explosion", 188}, {"boss_2_final_death", 189},
    {"boss_3_teleport_out", 190}, {"boss_3_epic_beam_per_projectile", 191}, {"boss_3_generator_idle", 192},
    {"boss_3_generator_sparks", 193}, {"boss_3_generator_landed_on", 194}, {"boss_3_death_in_progress", 195},
    {"boss_3_final_death", 196}, {"boss_4_boosting_ground", 197}, {"boss_4_epic_beam_per_projectile", 198},
    {"boss_4_shield_enabled_initial", 199}, {"boss_4_final_death", 200}, {"boss_5_earthquake", 201},
    {"boss_5_escalate_transformation", 202}, {"boss_5_main_liftoff", 203}, {"boss_5_main_special_shot", 204},
    {"boss_5_stunned", 205}, {"boss_5_eye_mode_hit", 206}, {"boss_5_position_highlight_ground", 207},
    {"boss_5_position_highlight_air", 208}, {"boss_5_generator_idle", 209}, {"boss_5_generator_strike", 210},
    {"boss_5_generator_explode", 211}, {"boss_5_shooter_beam_per_projectile", 212}, {"boss_5_fake_death", 213},
    {"boss_5_final_death", 214}, {"boss_6_hit", 215}, {"boss_6_ambient", 216}, {"boss_6_fly_up", 217},
    {"boss_6_shield_break", 218}, {"boss_6_escalate_spam", 219}, {"boss_6_cross_beam_per_projectile", 220},
    {"boss_6_death_moment", 221}, {"boss_6_final_death", 222}, {"boss_sheep_wool_hit", 223},
    {"boss_sheep_spawn", 224}, {"boss_sheep_final_death", 225}, {"boss_director_final_death", 226},
};
const Config_Id_Entry PARTICLE_SHOCKWAVE_CONFIG_IDS[] = {
    {"shockblob_attack", 0}, {"skellington_king_aoe", 1}, {"loot_epic_hit_ground", 2}, {"golem_hit_ground", 3},
    {"hero_start_drop_hit_ground", 4}, {"hero_quick_attack_dust", 5}, {"hero_rage_activate", 6},
    {"boss_1_skull_hit_ground", 7}, {"boss_1_skull_liftoff", 8}, {"boss_3_generator_landed_on", 9},
    {"boss_4_land", 10}, {"boss_sheep_land", 11},
};
const Config_Id_Entry PORTAL_BUTTON_CONFIG_IDS[] = {
    {"intro_exit_button", 0}, {"to_hub_1", 1}, {"to_hub_2", 2}, {"to_hub_3", 3}, {"to_world_1", 4},
    {"to_world_2", 5}, {"to_world_3", 6}, {"to_world_4", 7}, {"to_storage", 8}, {"to_weaponsmith", 9},
    {"to_cosmos_chamber", 10}, {"cosmos_chamber_button", 11}, {"frogsy_room_button", 12},
    {"death_room_button", 13}, {"boss_mystery_button", 14}, {"ending_button", 15},
};
const Config_Id_Entry PORTAL_LEVEL_EXIT_CONFIG_IDS[] = {
    {"meta", 0}, {"meta_boss", 1}, {"ingame_level_complete", 2}, {"ingame_quest_complete", 3},
};
const Config_Id_Entry POWER_UP_CONFIG_IDS[] = {
    {"speed_up", 0}, {"shield", 1}, {"ball_of_death", 2}, {"boost", 3}, {"ghost", 4},
};
const Config_Id_Entry PROJECTILE_AIR_CONFIG_IDS[] = {
    {"basic_arrow_player", 0}, {"basic_arrow_enemy", 1}, {"corrupt_bullet", 2}, {"skellington_fire_bomber", 3},
    {"skellington_captain_bomber", 4}, {"robo_bomber", 5}, {"monstery_cannon_blob", 6},
    {"skeleton_cannon_rock", 7}, {"targetter_tower_bullet", 8}, {"boss_2_cannon_blob", 9},
    {"boss_2_bombard_blob", 10},
};
const Config_Id_Entry PROJECTILE_BEAM_CONFIG_IDS[] = {
    {"hero_bear_spirit_attack", 0}, {"skellington_emperor_beam", 1}, {"boss_3_epic_beam", 2},
    {"boss_4_epic_beam", 3}, {"boss_5_eye_beam", 4}, {"boss_5_shooter_beam", 5}, {"boss_6_cross_beam", 6},
};
const Config_Id_Entry PROJECTILE_BULLET_CONFIG_IDS[] = {
    {"hero_machine_gun", 0}, {"skellington_captain_shooter", 1}, {"boss_6_bullet_basic", 2},
    {"boss_sheep_bullet", 3},
};
const Config_Id_Entry PROJECTILE_FLAME_CONFIG_IDS[] = {
    {"hero_flamethrower", 0},
};
const Config_Id_Entry PROJECTILE_GROUND_CONFIG_IDS[] = {
    {"skellington_king_directed", 0},
};
const Config_Id_Entry PROJECTILE_ORBITAL_CONFIG_IDS[] = {
    {"hero_orbital_gun", 0},
};
const Config_Id_Entry PROP_ENTITY_CONFIG_IDS[] = {
    {"tree_medium", 0}, {"tree_medium_yellow", 1}, {"tree_medium_desert", 2}, {"tree_medium_winter", 3},
    {"tree_medium_weird", 4}, {"tree_medium_robo", 5}, {"tree_medium_monstery", 6}, {"tree_huge", 7},
    {"tree_huge_largest", 8}, {"tree_dead", 9}, {"tree_stump", 10}, {"light_column_blue", 11},
    {"light_column_yellow", 12}, {"lantern_blue", 13}, {"lantern_yellow", 14}, {"light_plant_blue", 15},
    {"light_plant_yellow", 16}, {"light_plant_orange", 17}, {"light_plant_autumn_blue", 18},
    {"light_plant_autumn_yellow", 19}, {"light_plant_dead_yellow", 20}, {"light_plant_dead_blue", 21},
    {"light_plant_dead_orange", 22}, {"light_plant_robo_yellow", 23}, {"light_plant_robo_blue", 24},
    {"light_plant_robo_orange", 25}, {"light_monstery_yellow", 26}, {"rock", 27}, {"rock_skull", 28},
    {"rock_square", 29}, {"column_simple", 30}, {"column_short", 31}, {"column_large", 32},
    {"column_cup_large", 33}, {"garden_column_simple", 34}, {"bush", 35}, {"bush_yellow", 36},
    {"bush_monster", 37}, {"bush_cactus", 38}, {"bush_dead", 39}, {"bush_winter", 40}, {"bush_robo", 41},
    {"snowman", 42}, {"mushroom", 43}, {"water_lily", 44}, {"water_monstery", 45}, {"water_robo", 46},
    {"flag_standard_mini", 47}, {"flag_standard_basic", 48}, {"flag_standard_banner", 49},
    {"flag_standard_mega", 50}, {"bones", 51}, {"grave", 52}, {"graveyard_statue", 53}, {"graveyard_lamp", 54},
    {"graveyard_fence", 55}, {"skellington_statue", 56}, {"skellington_torch", 57},
    {"skellington_sarcophagus", 58}, {"camp_broken_stuff", 59}, {"camp_broken_stuff_large", 60}, {"shovel", 61},
    {"loot_pot", 62}, {"loot_chest", 63}, {"loot_chest_boss_reward", 64}, {"portal_marker", 65}, {"computer", 66},
    {"computer_small", 67}, {"prisoner_pod_under_construction", 68}, {"meta_temple", 69}, {"meta_fountain", 70},
    {"meta_statue", 71}, {"meta_statue_judgement", 72}, {"meta_achievement", 73}, {"meta_fragment_pedestal", 74},
    {"teddy", 75}, {"base_junk", 76}, {"ending_portal_deco", 77}, {"invisible_collision_block", 78},
    {"boss_6_ground_deco", 79}, {"crate_trigo", 80}, {"crate_drift", 81}, {"crate_cosmic", 82},
};
const Config_Id_Entry PROP_LIGHT_CONFIG_IDS[] = {
    {"portal_level_exit_a", 0}, {"portal_level_exit_b", 1}, {"portal_level_exit_golden_a", 2},
    {"portal_level_exit_golden_b", 3}, {"basic_prop_highlight", 4}, {"torch_idle_basic", 5}, {"graveyard_lamp", 6},
    {"storyteller_new_dialogue_highlight", 7}, {"hero_berserker_highlight", 8},
    {"portal_boss_button_available", 9}, {"quest_portal_accessible", 10}, {"quest_portal_completed", 11},
    {"quest_portal_completed_reward_waiting", 12}, {"quest_portal_completed_full", 13},
    {"quest_portal_completed_full_world", 14}, {"quest_weaponsmith_available", 15}, {"quest_master_available", 16},
    {"quest_master_done", 17}, {"quest_final_available", 18}, {"meta_star_system_1", 19},
    {"meta_cosmos_god_hologram_1", 20}, {"meta_cosmos_god_hologram_2", 21}, {"meta_cosmos_god_hologram_3", 22},
    {"meta_cosmos_god_hologram_4", 23}, {"memory_stone_idle", 24}, {"ending_portal_deco", 25},
    {"completion_marker_lit", 26}, {"spawner_crystal_blue_idle", 27}, {"spawner_crystal_green_idle", 28},
    {"spawner_crystal_orange_idle", 29}, {"spawner_crystal_glowy_idle", 30}, {"spirit_dispenser_idle", 31},
    {"golem_idle", 32}, {"vortex_bullet_light", 33}, {"corrupt_bullet_big_light", 34}, {"mine_warning_light", 35},
    {"loot_megadiamond_idle_blue", 36}, {"loot_megadiamond_idle_green", 37}, {"loot_megadiamond_idle_red", 38},
    {"loot_megadiamond_idle_blue_faint", 39}, {"loot_megadiamond_idle_green_faint", 40},
    {"loot_megadiamond_idle_red_faint", 41}, {"weapon_pickup", 42}, {"light_column_blue", 43},
    {"light_column_yellow", 44}, {"lantern_blue", 45}, {"lantern_yellow", 46}, {"light_plant_blue", 47},
    {"light_plant_yellow", 48}, {"light_plant_orange", 49}, {"boss_5_highlight", 50},
    {"boss_5_generator_idle", 51}, {"boss_6_bullet_light", 52},
};
const Config_Id_Entry RIBBON_CONFIG_IDS[] = {
    {"spirit", 0}, {"meteorite", 1}, {"ninja_boost", 2}, {"hero_bear_boost", 3},
};
const Config_Id_Entry SHOP_CONFIG_IDS[] = {
    {"shop_healing", 0}, {"shop_max_health_1", 1}, {"shop_max_health_2", 2}, {"shop_max_spirit_1", 3},
    {"shop_max_spirit_2", 4}, {"shop_max_spirit_3", 5}, {"shop_max_spirit_4", 6}, {"shop_axe_golden", 7},
    {"shop_club_crystal", 8}, {"shop_machine_gun", 9}, {"shop_orbital", 10}, {"shop_flamethrower", 11},
    {"shop_candy_gun", 12}, {"shop_grenade", 13}, {"shop_vortex", 14}, {"shop_mines", 15},
    {"shop_spirit_blast", 16}, {"shop_sheepinator", 17}, {"shop_upgrade_knight_1", 18},
    {"shop_upgrade_knight_2", 19}, {"shop_upgrade_knight_3", 20}, {"shop_upgrade_knight_4", 21},
    {"shop_upgrade_archer_1", 22}, {"shop_upgrade_archer_2", 23}, {"shop_upgrade_archer_3", 24},
    {"shop_upgrade_archer_4", 25}, {"shop_hire_mercenary_1", 26}, {"shop_hire_mercenary_2", 27},
    {"shop_looto_boxo", 28},
};
const Config_Id_Entry SPAWNER_CONFIG_IDS[] = {
    {"skeleton_crystal", 0}, {"skeleton_crystal_archer", 1}, {"skeleton_crystal_fire_bomber", 2},
    {"skeleton_crystal_knight", 3}, {"skeleton_crystal_monster_captain", 4},
    {"boss_crystal_skellington_melee_1", 5}, {"boss_crystal_skellington_archer_1", 6},
    {"boss_crystal_skellington_knight_1", 7}, {"boss_crystal_skellington_fire_bomber_1", 8}, {"spider_nest", 9},
    {"spider_fire_nest", 10}, {"glowy_spammer", 11},
};
const Config_Id_Entry SPEECH_BALLOON_STYLE_CONFIG_IDS[] = {
    {"basic", 0}, {"crow", 1}, {"boss_1", 2}, {"boss_2", 3}, {"boss_3", 4}, {"boss_4", 5}, {"boss_5", 6},
    {"boss_6", 7}, {"boss_sheep", 8}, {"boss_director", 9}, {"god", 10}, {"god_hologram", 11}, {"shop", 12},
    {"sign", 13},
};
const Config_Id_Entry STORYTELLER_CONFIG_IDS[] = {
    {"story_meta_god", 0}, {"story_moolama", 1}, {"story_shady_bird", 2}, {"story_frogsy", 3}, {"story_taxman", 4},
    {"story_weaponsmith", 5},
};
const Config_Id_Entry SWIPE_ANIMATION_CONFIG_IDS[] = {
    {"hero_bear_quick_attack_raw_base", 0}, {"hero_bear_quick_attack_left_1", 1},
    {"hero_bear_quick_attack_left_2", 2}, {"hero_bear_quick_attack_left_3", 3},
    {"hero_bear_quick_attack_down_1", 4}, {"hero_bear_quick_attack_down_2", 5},
    {"hero_bear_quick_attack_down_3", 6}, {"hero_bear_quick_attack_golden_left_1", 7},
    {"hero_bear_quick_attack_golden_left_2", 8}, {"hero_bear_quick_attack_golden_left_3", 9},
    {"hero_bear_quick_attack_golden_down_1", 10}, {"hero_bear_quick_attack_golden_down_2", 11},
    {"hero_bear_quick_attack_golden_down_3", 12}, {"hero_bear_quick_attack_crystal_club_left_1", 13},
    {"hero_bear_quick_attack_crystal_club_left_2", 14}, {"hero_bear_quick_attack_crystal_club_left_3", 15},
    {"hero_bear_quick_attack_crystal_club_down_1", 16}, {"hero_bear_quick_attack_crystal_club_down_2", 17},
    {"hero_bear_quick_attack_crystal_club_down_3", 18}, {"hero_bear_boost_end", 19}, {"candy_gun_shoot", 20},
    {"captain_melee_left", 21}, {"captain_melee_down", 22}, {"gift_spawn", 23}, {"ninja_teleport", 24},
    {"weapon_pickup_spawn", 25}, {"powerup_shield_active", 26}, {"skellington_mage_cast", 27},
    {"portal_exit_marker_spawn_golden", 28},
};
const Config_Id_Entry TIME_DELAY_CONFIG_IDS[] = {
    {"hero_hit", 0}, {"hero_dead", 1}, {"hero_rage_activate", 2}, {"boss_5_fake_death", 3}, {"quest_complete", 4},
    {"boss_death_moment", 5}, {"boss_final_death", 6},
};
const Config_Id_Entry TINY_TRAIL_CONFIG_IDS[] = {
    {"hero_spirit_beam", 0}, {"projectile_flying_friendly", 1}, {"projectile_flying_enemy", 2},
    {"missile_basic", 3}, {"missile_boss", 4}, {"rock_flying_enemy", 5}, {"fire_bomb_enemy", 6},
    {"skellington_emperor_beam", 7}, {"boss_3_epic_beam", 8}, {"boss_4_epic_beam", 9}, {"boss_5_shooter_beam", 10},
    {"boss_6_cross_beam", 11},
};
const Config_Id_Entry TOUCH_CONTROL_LAYOUT_CONFIG_IDS[] = {
    {"preset_small_screen", 0}, {"preset_large_screen", 1},
};
const Config_Id_Entry UNIT_CONFIG_IDS[] = {
    {"hero_bear", 0}, {"unit_peasant_melee", 1}, {"unit_soldier_melee", 2}, {"unit_soldier_melee_rage", 3},
    {"unit_soldier_archer", 4}, {"unit_soldier_rogue", 5}, {"unit_skellington_melee", 6},
    {"unit_skellington_melee_robo", 7}, {"unit_skellington_archer", 8}, {"unit_skellington_dog", 9},
    {"unit_skellington_knight", 10}, {"unit_skellington_mage", 11}, {"unit_skellington_fire_bomber", 12},
    {"unit_skellington_king", 13}, {"unit_skellington_emperor", 14}, {"unit_skellington_captain_melee", 15},
    {"unit_skellington_captain_melee_turbo", 16}, {"unit_skellington_captain_shooter", 17},
    {"unit_skellington_captain_bomber", 18}, {"unit_skellington_captain_monster", 19}, {"unit_ninja", 20},
    {"unit_witch", 21}, {"unit_golem", 22}, {"unit_bombshroom", 23}, {"unit_shockblob", 24},
    {"unit_rollerball", 25}, {"unit_bulletorama", 26}, {"unit_robo_electro", 27}, {"unit_robo_bomber", 28},
    {"unit_robo_chaser", 29}, {"unit_spider", 30}, {"unit_spider_fire", 31}, {"unit_glowy", 32},
    {"unit_sheep_angry", 33}, {"unit_escaper", 34}, {"unit_env_bear", 35}, {"unit_env_sheep", 36},
    {"unit_ghost_berserker", 37},
};
const Config_Id_Entry WALL_CONFIG_IDS[] = {
    {"wall_hard_rock", 0}, {"wall_wooden", 1}, {"wall_gate", 2}, {"wall_castle", 3}, {"wall_castle_golden", 4},
    {"wall_castle_gate", 5}, {"wall_monstery", 6}, {"wall_metal", 7}, {"wall_hedge", 8}, {"wall_hedge_ball", 9},
    {"wall_hedge_triangle", 10}, {"wall_hedge_bolt", 11},
};
const Config_Id_Entry WATER_RENDERING_CONFIG_IDS[] = {
    {"neutral", 0}, {"meta_default", 1}, {"day", 2}, {"winter", 3}, {"world_2", 4}, {"world_3", 5}, {"world_4", 6},
    {"death_room", 7},
};
const Config_Id_Entry WEAPON_CONFIG_IDS[] = {
    {"hero_axe_basic_quick", 0}, {"hero_axe_basic_quick_last", 1}, {"hero_axe_golden_quick", 2},
    {"hero_axe_golden_quick_last", 3}, {"hero_club_crystal_quick", 4}, {"hero_club_crystal_quick_last", 5},
    {"hero_spirit_blast", 6}, {"hero_machine_gun", 7}, {"hero_mines", 8}, {"hero_grenade", 9}, {"hero_vortex", 10},
    {"hero_candy_gun", 11}, {"hero_orbital", 12}, {"hero_flamethrower", 13}, {"hero_sheepinator", 14},
    {"hero_berserker_melee", 15}, {"peasant_melee", 16}, {"soldier_melee", 17}, {"soldier_melee_rage", 18},
    {"soldier_archer", 19}, {"soldier_rogue", 20}, {"skellington_melee", 21}, {"skellington_melee_robo", 22},
    {"skellington_archer", 23}, {"skellington_knight", 24}, {"skellington_fire_bomber", 25},
    {"skellington_king_directed", 26}, {"skellington_king_aoe", 27}, {"skellington_emperor_beam", 28},
    {"skellington_captain_melee", 29}, {"skellington_captain_melee_turbo", 30},
    {"skellington_captain_shooter", 31}, {"skellington_captain_bomber", 32}, {"skellington_captain_monster", 33},
    {"skeledog_melee", 34}, {"spider_fire_melee", 35}, {"glowy_melee", 36}, {"sheep_melee", 37},
    {"spider_melee", 38}, {"bear_melee", 39}, {"shockblob", 40}, {"bulletorama", 41}, {"robo_bomber", 42},
    {"witch_missile_barrage", 43}, {"golem_melee", 44}, {"tower_skeleton_cannon", 45},
    {"tower_monstery_cannon", 46}, {"tower_electricity", 47}, {"tower_targetter", 48}, {"boss_2_cannon_a", 49},
    {"boss_2_cannon_b", 50}, {"boss_2_bombard_a", 51}, {"boss_3_epic_beam", 52}, {"boss_4_epic_beam", 53},
    {"boss_5_eye_beam", 54}, {"boss_5_shooter_beam", 55}, {"boss_6_cross_beam", 56},
};
const Config_Id_Entry WEAPON_TOWER_CONFIG_IDS[] = {
    {"enemy_tower_monstery_cannon", 0}, {"enemy_tower_skeleton_cannon", 1}, {"enemy_tower_electricity", 2},
    {"enemy_tower_targetter", 3},
};
const Config_Id_Entry WIND_CONFIG_IDS[] = {
    {"default_style", 0}, {"portal_spawn", 1},
};
const Config_Id_Entry WORLD_CONFIG_IDS[] = {
    {"test", 0}, {"menu", 1}, {"meta", 2}, {"intro", 3}, {"boss", 4}, {"boss_no_reward", 5}, {"world_1", 6},
    {"world_2", 7}, {"world_3", 8}, {"world_4", 9}, {"world_master", 10}, {"weaponsmith_challenge", 11},
};

}  // namespace

const Config_Table_Info CONFIG_TABLES[CONFIG_TABLE_COUNT] = {
    {"Ambient_Lighting_Config", "Ambient_Lighting_Config_Id", AMBIENT_LIGHTING_CONFIG_IDS, int32_t(std::size(AMBIENT_LIGHTING_CONFIG_IDS))},
    {"Ambient_Lighting_Effect_Config", "Ambient_Lighting_Effect_Config_Id", AMBIENT_LIGHTING_EFFECT_CONFIG_IDS, int32_t(std::size(AMBIENT_LIGHTING_EFFECT_CONFIG_IDS))},
    {"Ambient_Shadow_Config", "Ambient_Shadow_Config_Id", AMBIENT_SHADOW_CONFIG_IDS, int32_t(std::size(AMBIENT_SHADOW_CONFIG_IDS))},
    {"Background_Rendering_Config", "Background_Rendering_Config_Id", BACKGROUND_RENDERING_CONFIG_IDS, int32_t(std::size(BACKGROUND_RENDERING_CONFIG_IDS))},
    {"Boss_1_Config", "Boss_1_Config_Id", BOSS_1_CONFIG_IDS, int32_t(std::size(BOSS_1_CONFIG_IDS))},
    {"Boss_2_Config", "Boss_2_Config_Id", BOSS_2_CONFIG_IDS, int32_t(std::size(BOSS_2_CONFIG_IDS))},
    {"Boss_3_Config", "Boss_3_Config_Id", BOSS_3_CONFIG_IDS, int32_t(std::size(BOSS_3_CONFIG_IDS))},
    {"Boss_4_Config", "Boss_4_Config_Id", BOSS_4_CONFIG_IDS, int32_t(std::size(BOSS_4_CONFIG_IDS))},
    {"Boss_5_Config", "Boss_5_Config_Id", BOSS_5_CONFIG_IDS, int32_t(std::size(BOSS_5_CONFIG_IDS))},
    {"Boss_6_Config", "Boss_6_Config_Id", BOSS_6_CONFIG_IDS, int32_t(std::size(BOSS_6_CONFIG_IDS))},
    {"Boss_Sheep_Config", "Boss_Sheep_Config_Id", BOSS_SHEEP_CONFIG_IDS, int32_t(std::size(BOSS_SHEEP_CONFIG_IDS))},
    {"Bullet_Spawn_Config", "Bullet_Spawn_Config_Id", BULLET_SPAWN_CONFIG_IDS, int32_t(std::size(BULLET_SPAWN_CONFIG_IDS))},
    {"Camera_Kick_Config", "Camera_Kick_Config_Id", CAMERA_KICK_CONFIG_IDS, int32_t(std::size(CAMERA_KICK_CONFIG_IDS))},
    {"Camera_Shake_Config", "Camera_Shake_Config_Id", CAMERA_SHAKE_CONFIG_IDS, int32_t(std::size(CAMERA_SHAKE_CONFIG_IDS))},
    {"Damage_Action_Config", "Damage_Action_Config_Id", DAMAGE_ACTION_CONFIG_IDS, int32_t(std::size(DAMAGE_ACTION_CONFIG_IDS))},
    {"Damage_Audiovisual_Config", "Damage_Audiovisual_Config_Id", DAMAGE_AUDIOVISUAL_CONFIG_IDS, int32_t(std::size(DAMAGE_AUDIOVISUAL_CONFIG_IDS))},
    {"Damage_Boost_Config", "Damage_Boost_Config_Id", DAMAGE_BOOST_CONFIG_IDS, int32_t(std::size(DAMAGE_BOOST_CONFIG_IDS))},
    {"Damage_Sensor_Config", "Damage_Sensor_Config_Id", DAMAGE_SENSOR_CONFIG_IDS, int32_t(std::size(DAMAGE_SENSOR_CONFIG_IDS))},
    {"Direction_Warning_Effect_Config", "Direction_Warning_Effect_Config_Id", DIRECTION_WARNING_EFFECT_CONFIG_IDS, int32_t(std::size(DIRECTION_WARNING_EFFECT_CONFIG_IDS))},
    {"Electricity_Attack_Config", "Electricity_Attack_Config_Id", ELECTRICITY_ATTACK_CONFIG_IDS, int32_t(std::size(ELECTRICITY_ATTACK_CONFIG_IDS))},
    {"Fire_Config", "Fire_Config_Id", FIRE_CONFIG_IDS, int32_t(std::size(FIRE_CONFIG_IDS))},
    {"Generic_Building_Config", "Generic_Building_Config_Id", GENERIC_BUILDING_CONFIG_IDS, int32_t(std::size(GENERIC_BUILDING_CONFIG_IDS))},
    {"Grass_Generator_Config", "Grass_Generator_Config_Id", GRASS_GENERATOR_CONFIG_IDS, int32_t(std::size(GRASS_GENERATOR_CONFIG_IDS))},
    {"Ground_Snap_Config", "Ground_Snap_Config_Id", GROUND_SNAP_CONFIG_IDS, int32_t(std::size(GROUND_SNAP_CONFIG_IDS))},
    {"Ground_Splat_Circle_Effect_Config", "Ground_Splat_Circle_Effect_Config_Id", GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_IDS, int32_t(std::size(GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_IDS))},
    {"Group_Spawn_Config", "Group_Spawn_Config_Id", GROUP_SPAWN_CONFIG_IDS, int32_t(std::size(GROUP_SPAWN_CONFIG_IDS))},
    {"Group_Targetting_Config", "Group_Targetting_Config_Id", GROUP_TARGETTING_CONFIG_IDS, int32_t(std::size(GROUP_TARGETTING_CONFIG_IDS))},
    {"HUD_Bar_Config", "HUD_Bar_Config_Id", HUD_BAR_CONFIG_IDS, int32_t(std::size(HUD_BAR_CONFIG_IDS))},
    {"HUD_Chain_Config", "HUD_Chain_Config_Id", HUD_CHAIN_CONFIG_IDS, int32_t(std::size(HUD_CHAIN_CONFIG_IDS))},
    {"HUD_Control_Circle_Config", "HUD_Control_Circle_Config_Id", HUD_CONTROL_CIRCLE_CONFIG_IDS, int32_t(std::size(HUD_CONTROL_CIRCLE_CONFIG_IDS))},
    {"HUD_Icon_Config", "HUD_Icon_Config_Id", HUD_ICON_CONFIG_IDS, int32_t(std::size(HUD_ICON_CONFIG_IDS))},
    {"HUD_Main_Icon", "HUD_Main_Icon_Id", HUD_MAIN_ICON_IDS, int32_t(std::size(HUD_MAIN_ICON_IDS))},
    {"HUD_Objectives_Config", "HUD_Objectives_Config_Id", HUD_OBJECTIVES_CONFIG_IDS, int32_t(std::size(HUD_OBJECTIVES_CONFIG_IDS))},
    {"HUD_Particle_Config", "HUD_Particle_Config_Id", HUD_PARTICLE_CONFIG_IDS, int32_t(std::size(HUD_PARTICLE_CONFIG_IDS))},
    {"HUD_Resource_Counter_Config", "HUD_Resource_Counter_Config_Id", HUD_RESOURCE_COUNTER_CONFIG_IDS, int32_t(std::size(HUD_RESOURCE_COUNTER_CONFIG_IDS))},
    {"HUD_Simple_Text_Config", "HUD_Simple_Text_Config_Id", HUD_SIMPLE_TEXT_CONFIG_IDS, int32_t(std::size(HUD_SIMPLE_TEXT_CONFIG_IDS))},
    {"Health_Bar_Config", "Health_Bar_Config_Id", HEALTH_BAR_CONFIG_IDS, int32_t(std::size(HEALTH_BAR_CONFIG_IDS))},
    {"Hero_Config", "Hero_Config_Id", HERO_CONFIG_IDS, int32_t(std::size(HERO_CONFIG_IDS))},
    {"Hero_Formation_Config", "Hero_Formation_Config_Id", HERO_FORMATION_CONFIG_IDS, int32_t(std::size(HERO_FORMATION_CONFIG_IDS))},
    {"Hero_Primary_Weapon_Config", "Hero_Primary_Weapon_Config_Id", HERO_PRIMARY_WEAPON_CONFIG_IDS, int32_t(std::size(HERO_PRIMARY_WEAPON_CONFIG_IDS))},
    {"Hero_Secondary_Weapon_Config", "Hero_Secondary_Weapon_Config_Id", HERO_SECONDARY_WEAPON_CONFIG_IDS, int32_t(std::size(HERO_SECONDARY_WEAPON_CONFIG_IDS))},
    {"Impact_Warning_Effect_Config", "Impact_Warning_Effect_Config_Id", IMPACT_WARNING_EFFECT_CONFIG_IDS, int32_t(std::size(IMPACT_WARNING_EFFECT_CONFIG_IDS))},
    {"Level_Decoration_Config", "Level_Decoration_Config_Id", LEVEL_DECORATION_CONFIG_IDS, int32_t(std::size(LEVEL_DECORATION_CONFIG_IDS))},
    {"Level_Look_Config", "Level_Look_Config_Id", LEVEL_LOOK_CONFIG_IDS, int32_t(std::size(LEVEL_LOOK_CONFIG_IDS))},
    {"Level_Sequence_Config", "Level_Sequence_Config_Id", LEVEL_SEQUENCE_CONFIG_IDS, int32_t(std::size(LEVEL_SEQUENCE_CONFIG_IDS))},
    {"Light_Column_Config", "Light_Column_Config_Id", LIGHT_COLUMN_CONFIG_IDS, int32_t(std::size(LIGHT_COLUMN_CONFIG_IDS))},
    {"Light_Effect_Config", "Light_Effect_Config_Id", LIGHT_EFFECT_CONFIG_IDS, int32_t(std::size(LIGHT_EFFECT_CONFIG_IDS))},
    {"Lightning_Config", "Lightning_Config_Id", LIGHTNING_CONFIG_IDS, int32_t(std::size(LIGHTNING_CONFIG_IDS))},
    {"Lightning_Effect_Config", "Lightning_Effect_Config_Id", LIGHTNING_EFFECT_CONFIG_IDS, int32_t(std::size(LIGHTNING_EFFECT_CONFIG_IDS))},
    {"Loot_Config", "Loot_Config_Id", LOOT_CONFIG_IDS, int32_t(std::size(LOOT_CONFIG_IDS))},
    {"Master_Game_Config", "Master_Game_Config_Id", MASTER_GAME_CONFIG_IDS, int32_t(std::size(MASTER_GAME_CONFIG_IDS))},
    {"Memory_Stone_Config", "Memory_Stone_Config_Id", MEMORY_STONE_CONFIG_IDS, int32_t(std::size(MEMORY_STONE_CONFIG_IDS))},
    {"Menu_General_Config", "Menu_General_Config_Id", MENU_GENERAL_CONFIG_IDS, int32_t(std::size(MENU_GENERAL_CONFIG_IDS))},
    {"Meta_Star_System_Config", "Meta_Star_System_Config_Id", META_STAR_SYSTEM_CONFIG_IDS, int32_t(std::size(META_STAR_SYSTEM_CONFIG_IDS))},
    {"Missile_Barrage_Config", "Missile_Barrage_Config_Id", MISSILE_BARRAGE_CONFIG_IDS, int32_t(std::size(MISSILE_BARRAGE_CONFIG_IDS))},
    {"Particle_Emission_Config", "Particle_Emission_Config_Id", PARTICLE_EMISSION_CONFIG_IDS, int32_t(std::size(PARTICLE_EMISSION_CONFIG_IDS))},
    {"Particle_Shockwave_Config", "Particle_Shockwave_Config_Id", PARTICLE_SHOCKWAVE_CONFIG_IDS, int32_t(std::size(PARTICLE_SHOCKWAVE_CONFIG_IDS))},
    {"Portal_Button_Config", "Portal_Button_Config_Id", PORTAL_BUTTON_CONFIG_IDS, int32_t(std::size(PORTAL_BUTTON_CONFIG_IDS))},
    {"Portal_Level_Exit_Config", "Portal_Level_Exit_Config_Id", PORTAL_LEVEL_EXIT_CONFIG_IDS, int32_t(std::size(PORTAL_LEVEL_EXIT_CONFIG_IDS))},
    {"Power_Up_Config", "Power_Up_Config_Id", POWER_UP_CONFIG_IDS, int32_t(std::size(POWER_UP_CONFIG_IDS))},
    {"Projectile_Air_Config", "Projectile_Air_Config_Id", PROJECTILE_AIR_CONFIG_IDS, int32_t(std::size(PROJECTILE_AIR_CONFIG_IDS))},
    {"Projectile_Beam_Config", "Projectile_Beam_Config_Id", PROJECTILE_BEAM_CONFIG_IDS, int32_t(std::size(PROJECTILE_BEAM_CONFIG_IDS))},
    {"Projectile_Bullet_Config", "Projectile_Bullet_Config_Id", PROJECTILE_BULLET_CONFIG_IDS, int32_t(std::size(PROJECTILE_BULLET_CONFIG_IDS))},
    {"Projectile_Flame_Config", "Projectile_Flame_Config_Id", PROJECTILE_FLAME_CONFIG_IDS, int32_t(std::size(PROJECTILE_FLAME_CONFIG_IDS))},
    {"Projectile_Ground_Config", "Projectile_Ground_Config_Id", PROJECTILE_GROUND_CONFIG_IDS, int32_t(std::size(PROJECTILE_GROUND_CONFIG_IDS))},
    {"Projectile_Orbital_Config", "Projectile_Orbital_Config_Id", PROJECTILE_ORBITAL_CONFIG_IDS, int32_t(std::size(PROJECTILE_ORBITAL_CONFIG_IDS))},
    {"Prop_Entity_Config", "Prop_Entity_Config_Id", PROP_ENTITY_CONFIG_IDS, int32_t(std::size(PROP_ENTITY_CONFIG_IDS))},
    {"Prop_Light_Config", "Prop_Light_Config_Id", PROP_LIGHT_CONFIG_IDS, int32_t(std::size(PROP_LIGHT_CONFIG_IDS))},
    {"Ribbon_Config", "Ribbon_Config_Id", RIBBON_CONFIG_IDS, int32_t(std::size(RIBBON_CONFIG_IDS))},
    {"Shop_Config", "Shop_Config_Id", SHOP_CONFIG_IDS, int32_t(std::size(SHOP_CONFIG_IDS))},
    {"Spawner_Config", "Spawner_Config_Id", SPAWNER_CONFIG_IDS, int32_t(std::size(SPAWNER_CONFIG_IDS))},
    {"Speech_Balloon_Style_Config", "Speech_Balloon_Style_Config_Id", SPEECH_BALLOON_STYLE_CONFIG_IDS, int32_t(std::size(SPEECH_BALLOON_STYLE_CONFIG_IDS))},
    {"Storyteller_Config", "Storyteller_Config_Id", STORYTELLER_CONFIG_IDS, int32_t(std::size(STORYTELLER_CONFIG_IDS))},
    {"Swipe_Animation_Config", "Swipe_Animation_Config_Id", SWIPE_ANIMATION_CONFIG_IDS, int32_t(std::size(SWIPE_ANIMATION_CONFIG_IDS))},
    {"Time_Delay_Config", "Time_Delay_Config_Id", TIME_DELAY_CONFIG_IDS, int32_t(std::size(TIME_DELAY_CONFIG_IDS))},
    {"Tiny_Trail_Config", "Tiny_Trail_Config_Id", TINY_TRAIL_CONFIG_IDS, int32_t(std::size(TINY_TRAIL_CONFIG_IDS))},
    {"Touch_Control_Layout_Config", "Touch_Control_Layout_Config_Id", TOUCH_CONTROL_LAYOUT_CONFIG_IDS, int32_t(std::size(TOUCH_CONTROL_LAYOUT_CONFIG_IDS))},
    {"Unit_Config", "Unit_Config_Id", UNIT_CONFIG_IDS, int32_t(std::size(UNIT_CONFIG_IDS))},
    {"Wall_Config", "Wall_Config_Id", WALL_CONFIG_IDS, int32_t(std::size(WALL_CONFIG_IDS))},
    {"Water_Rendering_Config", "Water_Rendering_Config_Id", WATER_RENDERING_CONFIG_IDS, int32_t(std::size(WATER_RENDERING_CONFIG_IDS))},
    {"Weapon_Config", "Weapon_Config_Id", WEAPON_CONFIG_IDS, int32_t(std::size(WEAPON_CONFIG_IDS))},
    {"Weapon_Tower_Config", "Weapon_Tower_Config_Id", WEAPON_TOWER_CONFIG_IDS, int32_t(std::size(WEAPON_TOWER_CONFIG_IDS))},
    {"Wind_Config", "Wind_Config_Id", WIND_CONFIG_IDS, int32_t(std::size(WIND_CONFIG_IDS))},
    {"World_Config", "World_Config_Id", WORLD_CONFIG_IDS, int32_t(std::size(WORLD_CONFIG_IDS))},
};
