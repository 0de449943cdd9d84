#pragma once
// Configuration ids of the tables owned by this folder: each names the instances
// of one configuration type in its table order, so a value is also the index of
// the instance in Tweak_DB. NONE (-1) names no instance. The names and order come
// from the same lists as the id tables (config_id_tables_data.cpp).
#include "engine/reflection/enum_registration.h"

#include <cstdint>

enum class Boss_1_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_2_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_3_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_4_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_5_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_6_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Boss_Sheep_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Damage_Boost_Config_Id : int32_t {
    hero_melee_rage = 0,
    NONE = -1,
};
enum class Electricity_Attack_Config_Id : int32_t {
    enemy_tower_electricity = 0,
    NONE = -1,
};
enum class Fire_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Grass_Generator_Config_Id : int32_t {
    default_style = 0,
    NONE = -1,
};
enum class HUD_Chain_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class HUD_Main_Icon_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class HUD_Objectives_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class HUD_Resource_Counter_Config_Id : int32_t {
    hud_loot = 0,
    NONE = -1,
};
enum class Hero_Config_Id : int32_t {
    hero_bear = 0,
    NONE = -1,
};
enum class Hero_Formation_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Master_Game_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Menu_General_Config_Id : int32_t {
    basic = 0,
    NONE = -1,
};
enum class Particle_Emission_Config_Id : int32_t {
    generic_explosion_small_fire = 0, generic_explosion_small_smoke, generic_explosion_small_sparks,
    generic_explosion_tiny_fire, generic_explosion_tiny_smoke, generic_explosion_incendiary_small_fire,
    generic_explosion_incendiary_small_smoke, generic_explosion_incendiary_small_sparks, generic_sparks_small,
    generic_sparks_large, grass_fire_fire, grass_fire_smoke, grass_fire_spawn, grass_fire_sparks, slime_tiny,
    slime_basic, slime_massive, wool_basic, torch_idle_basic_fire, torch_idle_basic_smoke, lantern_idle_yellow,
    lantern_idle_blue, lightning_connect_basic, shield_robo_lightning_connect, meteorite_explosion_1,
    meteorite_explosion_2, crystal_hit_small, crystal_hit_medium, crystal_hit_large, crystal_hit_red_small,
    crystal_hit_red_large, arrow_break, ground_hit_dust, ground_hit_dust_large, missile_hit_ground_basic,
    tree_death_leaves, tree_death_trunk, wood_planks_small, wood_planks_big, rock_chunks_small, rock_chunks_big,
    metal_blue_chunks_tiny, metal_blue_chunks_small, metal_blue_chunks_big, leaves_small, leaves_big,
    monstery_bits_small, monstery_bits_big, loot_spawn, loot_idle, loot_idle_epic, loot_collect, loot_collect_epic,
    loot_pot_explosion, loot_box_spawn, weapon_pickup_ambient, weapon_pickup_collect, powerup_activate,
    powerup_idle, light_plant_blue_death, light_plant_yellow_death, light_plant_orange_death, spirit_spawn,
    spirit_collect, ambience_cosmos_chamber_1, ambience_menu_bg_1, friendly_unit_spawn, enemy_unit_spawn,
    rage_unit_spawn, electric_discharge, corrupt_bullet_hit, corrupt_bullet_hit_big, unit_generic_shocked_status,
    unit_rage_death, memory_trigger_death, portal_level_exit_center_opening_golden, portal_level_exit_center,
    portal_level_exit_center_golden, portal_level_exit_center_b, portal_boss_button_available,
    portal_boss_button_hit, portal_button_activate, portal_button_hit, shop_purchase_generic, shop_purchase_weapon,
    skeleton_cannon_fire_rocks, skeleton_cannon_fire_smoke, skeleton_cannon_rock_death,
    skeleton_cannon_rock_death_flash, skeleton_cannon_rock_death_smoke, shield_generator_idle,
    enemy_tower_electricity_hit, spirit_dispenser_idle, spirit_dispenser_death, healing_fountain_idle,
    quest_portal_accessible, quest_portal_completed, quest_portal_completed_reward_waiting,
    quest_portal_completed_full, quest_portal_completed_full_world, quest_portal_reward_given,
    quest_weaponsmith_complete, quest_master_open_a, quest_master_open_b, quest_master_done_a,
    quest_final_boss_open_a, quest_final_boss_open_b, prisoner_bubble_idle, prisoner_tube_closed,
    prisoner_tube_broken, spawner_crystal_blue_idle, spawner_crystal_blue_spawn, spawner_crystal_green_idle,
    spawner_crystal_green_spawn, spawner_crystal_orange_idle, spawner_crystal_orange_spawn,
    spawner_crystal_glowy_idle, spawner_crystal_glowy_spawn, spawner_crystal_glowy_active_spam, memory_stone_idle,
    column_cup_large_idle_1, column_cup_large_idle_2, hero_start_drop_dust, hero_start_drop_hit_ground,
    hero_walk_dust, hero_got_damage, hero_attack_enemy_damage_sparks, hero_attack_enemy_damage_sparks_kill,
    hero_attack_dust_small, hero_attack_dust_shockwave, hero_boost_run_with_powerup, hero_boost_end,
    hero_portal_exit_end, hero_portal_exit_end_golden, hero_spirit_attack_initialize, hero_spirit_attack_charging,
    hero_spirit_attack_per_projectile, hero_weapon_throw_away, hero_healed, hero_boost_available,
    hero_rage_activate, hero_rage_active, crystal_club_strike_last, machinegun_shoot, candy_gun_shoot,
    orbital_gun_shoot, orbital_gun_sparks, orbital_gun_projectile_explode, mine_explode_metal,
    sheepirator_gun_shoot_flowers, sheepirator_gun_shoot_wool, flame_projectile_spawn_flame,
    flame_projectile_spawn_sparks, flame_projectile_spawn_smoke, flame_projectile_flame_single,
    flame_projectile_smoke_single, grenade_trail, machine_gun_bullet_hit, vortex_bullet_fire, vortex_bullet_center,
    vortex_bullet_explosion, hero_berserker_attack_a, hero_berserker_attack_b, skellington_bone,
    skellington_bone_massive, skellington_death_big, skellington_king_charge_magic,
    skellington_king_ground_projectile_a, skellington_king_ground_projectile_b, skellington_king_aoe_explosion_a,
    skellington_emperor_shoot_prepare, skellington_emperor_beam_per_projectile,
    skellington_captain_bomber_shoot_smoke, monster_hit_part, monster_hit_part_big, monster_death_big,
    robo_bomber_shoot_smoke, shockblob_attack_shockwave, shockblob_attack_center, bombshroom_corrupt_parts,
    ninja_boost_running, witch_shoot_missile, witch_teleport, escaper_escaped, golem_hit_ground_basic,
    golem_hit_ground_shockwave, boss_1_final_death, boss_2_fire_bomb_weapon, boss_2_tentacle_part_explosion,
    boss_2_final_death, boss_3_teleport_out, boss_3_epic_beam_per_projectile, boss_3_generator_idle,
    boss_3_generator_sparks, boss_3_generator_landed_on, boss_3_death_in_progress, boss_3_final_death,
    boss_4_boosting_ground, boss_4_epic_beam_per_projectile, boss_4_shield_enabled_initial, boss_4_final_death,
    boss_5_earthquake, boss_5_escalate_transformation, boss_5_main_liftoff, boss_5_main_special_shot,
    boss_5_stunned, boss_5_eye_mode_hit, boss_5_position_highlight_ground, boss_5_position_highlight_air,
    boss_5_generator_idle, boss_5_generator_strike, boss_5_generator_explode, boss_5_shooter_beam_per_projectile,
    boss_5_fake_death, boss_5_final_death, boss_6_hit, boss_6_ambient, boss_6_fly_up, boss_6_shield_break,
    boss_6_escalate_spam, boss_6_cross_beam_per_projectile, boss_6_death_moment, boss_6_final_death,
    boss_sheep_wool_hit, boss_sheep_spawn, boss_sheep_final_death, boss_director_final_death,
    NONE = -1,
};
enum class Particle_Shockwave_Config_Id : int32_t {
    shockblob_attack = 0, skellington_king_aoe, loot_epic_hit_ground, golem_hit_ground, hero_start_drop_hit_ground,
    hero_quick_attack_dust, hero_rage_activate, boss_1_skull_hit_ground, boss_1_skull_liftoff,
    boss_3_generator_landed_on, boss_4_land, boss_sheep_land,
    NONE = -1,
};
enum class Portal_Button_Config_Id : int32_t {
    intro_exit_button = 0, to_hub_1, to_hub_2, to_hub_3, to_world_1, to_world_2, to_world_3, to_world_4,
    to_storage, to_weaponsmith, to_cosmos_chamber, cosmos_chamber_button, frogsy_room_button, death_room_button,
    boss_mystery_button, ending_button,
    NONE = -1,
};
enum class Portal_Level_Exit_Config_Id : int32_t {
    meta = 0, meta_boss, ingame_level_complete, ingame_quest_complete,
    NONE = -1,
};
enum class Power_Up_Config_Id : int32_t {
    speed_up = 0, shield, ball_of_death, boost, ghost,
    NONE = -1,
};
enum class Projectile_Air_Config_Id : int32_t {
    basic_arrow_player = 0, basic_arrow_enemy, corrupt_bullet, skellington_fire_bomber, skellington_captain_bomber,
    robo_bomber, monstery_cannon_blob, skeleton_cannon_rock, targetter_tower_bullet, boss_2_cannon_blob,
    boss_2_bombard_blob,
    NONE = -1,
};
enum class Projectile_Beam_Config_Id : int32_t {
    hero_bear_spirit_attack = 0, skellington_emperor_beam, boss_3_epic_beam, boss_4_epic_beam, boss_5_eye_beam,
    boss_5_shooter_beam, boss_6_cross_beam,
    NONE = -1,
};
enum class Projectile_Bullet_Config_Id : int32_t {
    hero_machine_gun = 0, skellington_captain_shooter, boss_6_bullet_basic, boss_sheep_bullet,
    NONE = -1,
};
enum class Projectile_Flame_Config_Id : int32_t {
    hero_flamethrower = 0,
    NONE = -1,
};
enum class Projectile_Ground_Config_Id : int32_t {
    skellington_king_directed = 0,
    NONE = -1,
};
enum class Projectile_Orbital_Config_Id : int32_t {
    hero_orbital_gun = 0,
    NONE = -1,
};
enum class Prop_Entity_Config_Id : int32_t {
    tree_medium = 0, tree_medium_yellow, tree_medium_desert, tree_medium_winter, tree_medium_weird,
    tree_medium_robo, tree_medium_monstery, tree_huge, tree_huge_largest, tree_dead, tree_stump, light_column_blue,
    light_column_yellow, lantern_blue, lantern_yellow, light_plant_blue, light_plant_yellow, light_plant_orange,
    light_plant_autumn_blue, light_plant_autumn_yellow, light_plant_dead_yellow, light_plant_dead_blue,
    light_plant_dead_orange, light_plant_robo_yellow, light_plant_robo_blue, light_plant_robo_orange,
    light_monstery_yellow, rock, rock_skull, rock_square, column_simple, column_short, column_large,
    column_cup_large, garden_column_simple, bush, bush_yellow, bush_monster, bush_cactus, bush_dead, bush_winter,
    bush_robo, snowman, mushroom, water_lily, water_monstery, water_robo, flag_standard_mini, flag_standard_basic,
    flag_standard_banner, flag_standard_mega, bones, grave, graveyard_statue, graveyard_lamp, graveyard_fence,
    skellington_statue, skellington_torch, skellington_sarcophagus, camp_broken_stuff, camp_broken_stuff_large,
    shovel, loot_pot, loot_chest, loot_chest_boss_reward, portal_marker, computer, computer_small,
    prisoner_pod_under_construction, meta_temple, meta_fountain, meta_statue, meta_statue_judgement,
    meta_achievement, meta_fragment_pedestal, teddy, base_junk, ending_portal_deco, invisible_collision_block,
    boss_6_ground_deco, crate_trigo, crate_drift, crate_cosmic,
    NONE = -1,
};
enum class Prop_Light_Config_Id : int32_t {
    portal_level_exit_a = 0, portal_level_exit_b, portal_level_exit_golden_a, portal_level_exit_golden_b,
    basic_prop_highlight, torch_idle_basic, graveyard_lamp, storyteller_new_dialogue_highlight,
    hero_berserker_highlight, portal_boss_button_available, quest_portal_accessible, quest_portal_completed,
    quest_portal_completed_reward_waiting, quest_portal_completed_full, quest_portal_completed_full_world,
    quest_weaponsmith_available, quest_master_available, quest_master_done, quest_final_available,
    meta_star_system_1, meta_cosmos_god_hologram_1, meta_cosmos_god_hologram_2, meta_cosmos_god_hologram_3,
    meta_cosmos_god_hologram_4, memory_stone_idle, ending_portal_deco, completion_marker_lit,
    spawner_crystal_blue_idle, spawner_crystal_green_idle, spawner_crystal_orange_idle, spawner_crystal_glowy_idle,
    spirit_dispenser_idle, golem_idle, vortex_bullet_light, corrupt_bullet_big_light, mine_warning_light,
    loot_megadiamond_idle_blue, loot_megadiamond_idle_green, loot_megadiamond_idle_red,
    loot_megadiamond_idle_blue_faint, loot_megadiamond_idle_green_faint, loot_megadiamond_idle_red_faint,
    weapon_pickup, light_column_blue, light_column_yellow, lantern_blue, lantern_yellow, light_plant_blue,
    light_plant_yellow, light_plant_orange, boss_5_highlight, boss_5_generator_idle, boss_6_bullet_light,
    NONE = -1,
};
enum class Ribbon_Config_Id : int32_t {
    spirit = 0, meteorite, ninja_boost, hero_bear_boost,
    NONE = -1,
};
enum class Shop_Config_Id : int32_t {
    shop_healing = 0, shop_max_health_1, shop_max_health_2, shop_max_spirit_1, shop_max_spirit_2,
    shop_max_spirit_3, shop_max_spirit_4, shop_axe_golden, shop_club_crystal, shop_machine_gun, shop_orbital,
    shop_flamethrower, shop_candy_gun, shop_grenade, shop_vortex, shop_mines, shop_spirit_blast, shop_sheepinator,
    shop_upgrade_knight_1, shop_upgrade_knight_2, shop_upgrade_knight_3, shop_upgrade_knight_4,
    shop_upgrade_archer_1, shop_upgrade_archer_2, shop_upgrade_archer_3, shop_upgrade_archer_4,
    shop_hire_mercenary_1, shop_hire_mercenary_2, shop_looto_boxo,
    NONE = -1,
};
enum class Spawner_Config_Id : int32_t {
    skeleton_crystal = 0, skeleton_crystal_archer, skeleton_crystal_fire_bomber, skeleton_crystal_knight,
    skeleton_crystal_monster_captain, boss_crystal_skellington_melee_1, boss_crystal_skellington_archer_1,
    boss_crystal_skellington_knight_1, boss_crystal_skellington_fire_bomber_1, spider_nest, spider_fire_nest,
    glowy_spammer,
    NONE = -1,
};
enum class Speech_Balloon_Style_Config_Id : int32_t {
    basic = 0, crow, boss_1, boss_2, boss_3, boss_4, boss_5, boss_6, boss_sheep, boss_director, god, god_hologram,
    shop, sign,
    NONE = -1,
};
enum class Storyteller_Config_Id : int32_t {
    story_meta_god = 0, story_moolama, story_shady_bird, story_frogsy, story_taxman, story_weaponsmith,
    NONE = -1,
};
enum class Swipe_Animation_Config_Id : int32_t {
    hero_bear_quick_attack_raw_base = 0, hero_bear_quick_attack_left_1, hero_bear_quick_attack_left_2,
    hero_bear_quick_attack_left_3, hero_bear_quick_attack_down_1, hero_bear_quick_attack_down_2,
    hero_bear_quick_attack_down_3, hero_bear_quick_attack_golden_left_1, hero_bear_quick_attack_golden_left_2,
    hero_bear_quick_attack_golden_left_3, hero_bear_quick_attack_golden_down_1,
    hero_bear_quick_attack_golden_down_2, hero_bear_quick_attack_golden_down_3,
    hero_bear_quick_attack_crystal_club_left_1, hero_bear_quick_attack_crystal_club_left_2,
    hero_bear_quick_attack_crystal_club_left_3, hero_bear_quick_attack_crystal_club_down_1,
    hero_bear_quick_attack_crystal_club_down_2, hero_bear_quick_attack_crystal_club_down_3, hero_bear_boost_end,
    candy_gun_shoot, captain_melee_left, captain_melee_down, gift_spawn, ninja_teleport, weapon_pickup_spawn,
    powerup_shield_active, skellington_mage_cast, portal_exit_marker_spawn_golden,
    NONE = -1,
};
enum class Time_Delay_Config_Id : int32_t {
    hero_hit = 0, hero_dead, hero_rage_activate, boss_5_fake_death, quest_complete, boss_death_moment,
    boss_final_death,
    NONE = -1,
};
enum class Tiny_Trail_Config_Id : int32_t {
    hero_spirit_beam = 0, projectile_flying_friendly, projectile_flying_enemy, missile_basic, missile_boss,
    rock_flying_enemy, fire_bomb_enemy, skellington_emperor_beam, boss_3_epic_beam, boss_4_epic_beam,
    boss_5_shooter_beam, boss_6_cross_beam,
    NONE = -1,
};
enum class Touch_Control_Layout_Config_Id : int32_t {
    preset_small_screen = 0, preset_large_screen,
    NONE = -1,
};
enum class Unit_Config_Id : int32_t {
    hero_bear = 0, unit_peasant_melee, unit_soldier_melee, unit_soldier_melee_rage, unit_soldier_archer,
    unit_soldier_rogue, unit_skellington_melee, unit_skellington_melee_robo, unit_skellington_archer,
    unit_skellington_dog, unit_skellington_knight, unit_skellington_mage, unit_skellington_fire_bomber,
    unit_skellington_king, unit_skellington_emperor, unit_skellington_captain_melee,
    unit_skellington_captain_melee_turbo, unit_skellington_captain_shooter, unit_skellington_captain_bomber,
    unit_skellington_captain_monster, unit_ninja, unit_witch, unit_golem, unit_bombshroom, unit_shockblob,
    unit_rollerball, unit_bulletorama, unit_robo_electro, unit_robo_bomber, unit_robo_chaser, unit_spider,
    unit_spider_fire, unit_glowy, unit_sheep_angry, unit_escaper, unit_env_bear, unit_env_sheep,
    unit_ghost_berserker,
    NONE = -1,
};
enum class Wall_Config_Id : int32_t {
    wall_hard_rock = 0, wall_wooden, wall_gate, wall_castle, wall_castle_golden, wall_castle_gate, wall_monstery,
    wall_metal, wall_hedge, wall_hedge_ball, wall_hedge_triangle, wall_hedge_bolt,
    NONE = -1,
};
enum class Water_Rendering_Config_Id : int32_t {
    neutral = 0, meta_default, day, winter, world_2, world_3, world_4, death_room,
    NONE = -1,
};
enum class Weapon_Config_Id : int32_t {
    hero_axe_basic_quick = 0, hero_axe_basic_quick_last, hero_axe_golden_quick, hero_axe_golden_quick_last,
    hero_club_crystal_quick, hero_club_crystal_quick_last, hero_spirit_blast, hero_machine_gun, hero_mines,
    hero_grenade, hero_vortex, hero_candy_gun, hero_orbital, hero_flamethrower, hero_sheepinator,
    hero_berserker_melee, peasant_melee, soldier_melee, soldier_melee_rage, soldier_archer, soldier_rogue,
    skellington_melee, skellington_melee_robo, skellington_archer, skellington_knight, skellington_fire_bomber,
    skellington_king_directed, skellington_king_aoe, skellington_emperor_beam, skellington_captain_melee,
    skellington_captain_melee_turbo, skellington_captain_shooter, skellington_captain_bomber,
    skellington_captain_monster, skeledog_melee, spider_fire_melee, glowy_melee, sheep_melee, spider_melee,
    bear_melee, shockblob, bulletorama, robo_bomber, witch_missile_barrage, golem_melee, tower_skeleton_cannon,
    tower_monstery_cannon, tower_electricity, tower_targetter, boss_2_cannon_a, boss_2_cannon_b, boss_2_bombard_a,
    boss_3_epic_beam, boss_4_epic_beam, boss_5_eye_beam, boss_5_shooter_beam, boss_6_cross_beam,
    NONE = -1,
};
enum class Weapon_Tower_Config_Id : int32_t {
    enemy_tower_monstery_cannon = 0, enemy_tower_skeleton_cannon, enemy_tower_electricity, enemy_tower_targetter,
    NONE = -1,
};
enum class Wind_Config_Id : int32_t {
    default_style = 0, portal_spawn,
    NONE = -1,
};
enum class World_Config_Id : int32_t {
    test = 0, menu, meta, intro, boss, boss_no_reward, world_1, world_2, world_3, world_4, world_master,
    weaponsmith_challenge,
    NONE = -1,
};

template <>
void Register_Enum<Boss_1_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_2_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_3_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_4_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_5_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_6_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Boss_Sheep_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Damage_Boost_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Electricity_Attack_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Fire_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Grass_Generator_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<HUD_Chain_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<HUD_Main_Icon_Id>(Type_Registry& registry);
template <>
void Register_Enum<HUD_Objectives_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<HUD_Resource_Counter_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Hero_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Hero_Formation_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Master_Game_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Menu_General_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Particle_Emission_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Particle_Shockwave_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Portal_Button_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Portal_Level_Exit_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Power_Up_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Air_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Beam_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Bullet_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Flame_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Ground_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Projectile_Orbital_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Prop_Entity_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Prop_Light_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Ribbon_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Shop_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Spawner_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Speech_Balloon_Style_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Storyteller_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Swipe_Animation_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Time_Delay_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Tiny_Trail_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Touch_Control_Layout_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Unit_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Wall_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Water_Rendering_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Weapon_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Weapon_Tower_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<Wind_Config_Id>(Type_Registry& registry);
template <>
void Register_Enum<World_Config_Id>(Type_Registry& registry);
