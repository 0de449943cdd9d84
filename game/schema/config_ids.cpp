/*
 * Fixes at compile time the value of one chosen name in each id enumeration, and defines each
 * enumeration's Register_Enum specialisation, which hands Register_Config_Id_Enum the registry and
 * the CONFIG_TABLE_ index of the table for the same type. A one-name list must give that name 0. A
 * longer list of N names must give its last name N − 1, so an edit that moves that name stops the
 * build. config_ids.h declares these specialisations so other files can call them; this file
 * defines them.
 */
#include "game/schema/config_ids.h"

#include "game/schema/config_id_tables.h"

// The enumerations hold the same names in the same order as the id tables.
static_assert(int(Boss_1_Config_Id::basic) == 0);
// Like Boss_1, the lists from Boss_2 to Boss_6 and Boss_Sheep each hold only basic, so each basic
// must be 0. That is the one id that passes its type's validity check.
static_assert(int(Boss_2_Config_Id::basic) == 0);
static_assert(int(Boss_3_Config_Id::basic) == 0);
static_assert(int(Boss_4_Config_Id::basic) == 0);
static_assert(int(Boss_5_Config_Id::basic) == 0);
static_assert(int(Boss_6_Config_Id::basic) == 0);
static_assert(int(Boss_Sheep_Config_Id::basic) == 0);
// This single-name list does not use basic, but its only name must still be 0.
static_assert(int(Damage_Boost_Config_Id::hero_melee_rage) == 0);
static_assert(int(Electricity_Attack_Config_Id::enemy_tower_electricity) == 0);
static_assert(int(Fire_Config_Id::basic) == 0);
// Here default_style is 0. Wind_Config_Id also opens with a default_style, but below it is checked
// only through its second name.
static_assert(int(Grass_Generator_Config_Id::default_style) == 0);
static_assert(int(HUD_Chain_Config_Id::basic) == 0);
static_assert(int(HUD_Main_Icon_Id::basic) == 0);
static_assert(int(HUD_Objectives_Config_Id::basic) == 0);
static_assert(int(HUD_Resource_Counter_Config_Id::hud_loot) == 0);
// hero_bear is 0 here and also opens Unit_Config_Id. The two are distinct scoped types, so one
// never converts to the other without a cast.
static_assert(int(Hero_Config_Id::hero_bear) == 0);
static_assert(int(Hero_Formation_Config_Id::basic) == 0);
static_assert(int(Master_Game_Config_Id::basic) == 0);
static_assert(int(Menu_General_Config_Id::basic) == 0);
// 227 names end at 226. A name inserted anywhere above boss_director_final_death moves it to 227
// and fails this check.
static_assert(int(Particle_Emission_Config_Id::boss_director_final_death) == 226);
// Twelve shockwave names end at 11.
static_assert(int(Particle_Shockwave_Config_Id::boss_sheep_land) == 11);
// Sixteen portal buttons take the ids 0 to 15.
static_assert(int(Portal_Button_Config_Id::ending_button) == 15);
static_assert(int(Portal_Level_Exit_Config_Id::ingame_quest_complete) == 3);
// Five names end at 4. Is_Valid_Power_Up_Config_Id passes 0 to 4 and fails 5 and NONE.
static_assert(int(Power_Up_Config_Id::ghost) == 4);
// Eleven air projectiles end at 10.
static_assert(int(Projectile_Air_Config_Id::boss_2_bombard_blob) == 10);
// boss_6_cross_beam is 6 here, 11 in Tiny_Trail_Config_Id and 56 in Weapon_Config_Id. The same
// name has its own value in each scoped enumeration.
static_assert(int(Projectile_Beam_Config_Id::boss_6_cross_beam) == 6);
static_assert(int(Projectile_Bullet_Config_Id::boss_sheep_bullet) == 3);
// Flame, Ground and Orbital each hold one name, so each of those names must be 0.
static_assert(int(Projectile_Flame_Config_Id::hero_flamethrower) == 0);
static_assert(int(Projectile_Ground_Config_Id::skellington_king_directed) == 0);
static_assert(int(Projectile_Orbital_Config_Id::hero_orbital_gun) == 0);
// 83 prop names end at 82.
static_assert(int(Prop_Entity_Config_Id::crate_cosmic) == 82);
// 53 light names end at 52. Names shared with Prop_Entity_Config_Id, such as light_column_blue,
// sit at other values there.
static_assert(int(Prop_Light_Config_Id::boss_6_bullet_light) == 52);
static_assert(int(Ribbon_Config_Id::hero_bear_boost) == 3);
// 29 shop names end at 28.
static_assert(int(Shop_Config_Id::shop_looto_boxo) == 28);
static_assert(int(Spawner_Config_Id::glowy_spammer) == 11);
// Fourteen balloon styles end at 13.
static_assert(int(Speech_Balloon_Style_Config_Id::sign) == 13);
static_assert(int(Storyteller_Config_Id::story_weaponsmith) == 5);
// 29 swipe animations end at 28.
static_assert(int(Swipe_Animation_Config_Id::portal_exit_marker_spawn_golden) == 28);
static_assert(int(Time_Delay_Config_Id::boss_final_death) == 6);
static_assert(int(Tiny_Trail_Config_Id::boss_6_cross_beam) == 11);
// There are two layouts: preset_small_screen is 0 and preset_large_screen is 1.
static_assert(int(Touch_Control_Layout_Config_Id::preset_large_screen) == 1);
// 38 units end at 37.
static_assert(int(Unit_Config_Id::unit_ghost_berserker) == 37);
static_assert(int(Wall_Config_Id::wall_hedge_bolt) == 11);
static_assert(int(Water_Rendering_Config_Id::death_room) == 7);
// 57 weapon names end at 56.
static_assert(int(Weapon_Config_Id::boss_6_cross_beam) == 56);
static_assert(int(Weapon_Tower_Config_Id::enemy_tower_targetter) == 3);
// There are two wind names: default_style is 0 and portal_spawn is 1.
static_assert(int(Wind_Config_Id::portal_spawn) == 1);
// Twelve world names end at 11.
static_assert(int(World_Config_Id::weaponsmith_challenge) == 11);

// Each specialisation below defines a declaration from config_ids.h. They differ only in the
// enumeration they serve and the table index they pass.
template <>
void Register_Enum<Boss_1_Config_Id>(Type_Registry& registry) {
    // Any CONFIG_TABLE_ value compiles in this argument, so only the spelling keeps an enumeration
    // paired with its own type's table. A wrong index would hand Register_Config_Id_Enum another
    // type's table.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_1_Config);
}
template <>
void Register_Enum<Boss_2_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_2_Config);
}
template <>
void Register_Enum<Boss_3_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_3_Config);
}
template <>
void Register_Enum<Boss_4_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_4_Config);
}
template <>
void Register_Enum<Boss_5_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_5_Config);
}
template <>
void Register_Enum<Boss_6_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_6_Config);
}
template <>
void Register_Enum<Boss_Sheep_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Boss_Sheep_Config);
}
template <>
void Register_Enum<Damage_Boost_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Damage_Boost_Config);
}
template <>
void Register_Enum<Electricity_Attack_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Electricity_Attack_Config);
}
template <>
void Register_Enum<Fire_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Fire_Config);
}
template <>
void Register_Enum<Grass_Generator_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Grass_Generator_Config);
}
template <>
void Register_Enum<HUD_Chain_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_HUD_Chain_Config);
}
template <>
void Register_Enum<HUD_Main_Icon_Id>(Type_Registry& registry) {
    // The index is CONFIG_TABLE_HUD_Main_Icon, with no _Config, because the CONFIG_TABLE_
    // constants are built from the type name in HM_CONFIG_TABLES, not from the enumeration's name.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_HUD_Main_Icon);
}
template <>
void Register_Enum<HUD_Objectives_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_HUD_Objectives_Config);
}
template <>
void Register_Enum<HUD_Resource_Counter_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_HUD_Resource_Counter_Config);
}
template <>
void Register_Enum<Hero_Config_Id>(Type_Registry& registry) {
    // Hero_Config_Id and Unit_Config_Id both open with hero_bear, yet here they go to different
    // indices, CONFIG_TABLE_Hero_Config and CONFIG_TABLE_Unit_Config.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Hero_Config);
}
template <>
void Register_Enum<Hero_Formation_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Hero_Formation_Config);
}
template <>
void Register_Enum<Master_Game_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Master_Game_Config);
}
template <>
void Register_Enum<Menu_General_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Menu_General_Config);
}
template <>
void Register_Enum<Particle_Emission_Config_Id>(Type_Registry& registry) {
    // The largest enumeration, 227 names, still needs only this one call with its table index.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Particle_Emission_Config);
}
template <>
void Register_Enum<Particle_Shockwave_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Particle_Shockwave_Config);
}
template <>
void Register_Enum<Portal_Button_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Portal_Button_Config);
}
template <>
void Register_Enum<Portal_Level_Exit_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Portal_Level_Exit_Config);
}
template <>
void Register_Enum<Power_Up_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Power_Up_Config);
}
template <>
void Register_Enum<Projectile_Air_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Air_Config);
}
template <>
void Register_Enum<Projectile_Beam_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Beam_Config);
}
template <>
void Register_Enum<Projectile_Bullet_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Bullet_Config);
}
template <>
void Register_Enum<Projectile_Flame_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Flame_Config);
}
template <>
void Register_Enum<Projectile_Ground_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Ground_Config);
}
template <>
void Register_Enum<Projectile_Orbital_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Projectile_Orbital_Config);
}
template <>
void Register_Enum<Prop_Entity_Config_Id>(Type_Registry& registry) {
    // Prop_Entity_Config_Id and Prop_Light_Config_Id share several names. Each is still registered
    // with its own table index, so a shared name never links the two.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Prop_Entity_Config);
}
template <>
void Register_Enum<Prop_Light_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Prop_Light_Config);
}
template <>
void Register_Enum<Ribbon_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Ribbon_Config);
}
template <>
void Register_Enum<Shop_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Shop_Config);
}
template <>
void Register_Enum<Spawner_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Spawner_Config);
}
template <>
void Register_Enum<Speech_Balloon_Style_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Speech_Balloon_Style_Config);
}
template <>
void Register_Enum<Storyteller_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Storyteller_Config);
}
template <>
void Register_Enum<Swipe_Animation_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Swipe_Animation_Config);
}
template <>
void Register_Enum<Time_Delay_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Time_Delay_Config);
}
template <>
void Register_Enum<Tiny_Trail_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Tiny_Trail_Config);
}
template <>
void Register_Enum<Touch_Control_Layout_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Touch_Control_Layout_Config);
}
template <>
void Register_Enum<Unit_Config_Id>(Type_Registry& registry) {
    // Unit_Config_Id's 38 names reach the registry through CONFIG_TABLE_Unit_Config alone.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Unit_Config);
}
template <>
void Register_Enum<Wall_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Wall_Config);
}
template <>
void Register_Enum<Water_Rendering_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Water_Rendering_Config);
}
template <>
void Register_Enum<Weapon_Config_Id>(Type_Registry& registry) {
    // Weapon_Config_Id shares names with Projectile_Beam_Config_Id and Tiny_Trail_Config_Id, but
    // it passes only its own index.
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Weapon_Config);
}
template <>
void Register_Enum<Weapon_Tower_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Weapon_Tower_Config);
}
template <>
void Register_Enum<Wind_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_Wind_Config);
}
// In the last specialisation, World_Config_Id's twelve names run from test at 0 to
// weaponsmith_challenge at 11.
template <>
void Register_Enum<World_Config_Id>(Type_Registry& registry) {
    Register_Config_Id_Enum(registry, CONFIG_TABLE_World_Config);
}
