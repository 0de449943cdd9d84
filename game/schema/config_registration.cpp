/*
 * Registers the game's configuration enumerations and types with a reflection Type_Registry, and
 * builds a tweak database loader that knows about them. Two static step tables pair a type name
 * with its registration function. ENUM_STEPS holds the enumerations. TYPE_STEPS holds the entity
 * type enum, the enum pass, the nested parameter types, and one step per table from the
 * HM_CONFIG_TABLES list. Run_Steps calls each step and logs any step that has no function;
 * Check_Steps then hashes each name and looks it up in the registry, logging any type a step
 * failed to register. The public drivers combine these two passes and return false on any gap, and
 * Create_Game_Tweak_DB_Loader chains engine types, config types and id tables onto a fresh loader.
 */
#include "game/schema/config_registration.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/type_registry.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_lighting.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/schema/config_types_weapons.h"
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

#include <iterator>

// Forward-declares each table's struct from the shared HM_CONFIG_TABLES list; only the type
// argument is used, and the index, id enum, count and list are ignored. The same list later feeds
// TYPE_STEPS, so every declared table also gets a registration step.
#define HM_DECLARE_TABLE_TYPE(index, type, id_enum, count, list) struct type;
HM_CONFIG_TABLES(HM_DECLARE_TABLE_TYPE)
#undef HM_DECLARE_TABLE_TYPE

namespace {

// Each entry pairs the name its enum is looked up under with its Register_Enum instantiation.
// Check_Steps hashes this string, so it must match the name Register_Enum stores the type under,
// or the enum is reported missing. For example, the entry uses
// "Touch_Control_Config::X_Coord_Mode" rather than the C++ type name Touch_Control_X_Coord_Mode.
const Config_Registration_Step ENUM_STEPS[] = {
    {"Sensor_Type::Id", Register_Enum<Sensor_Type::Id>},
    {"Touch_Control_Config::X_Coord_Mode", Register_Enum<Touch_Control_X_Coord_Mode>},
    {"Tile_Map_Index::Id", Register_Enum<Tile_Map_Index::Id>},
    {"Music_Track", Register_Enum<Music_Track>},
    {"Meta_Level_Id", Register_Enum<Meta_Level_Id>},
    {"Game_Mode", Register_Enum<Game_Mode>},
    {"Level_Goal", Register_Enum<Level_Goal>},
    {"Spawn_Probability", Register_Enum<Spawn_Probability>},
    {"Damage_Type", Register_Enum<Damage_Type>},
    {"Owner_Type", Register_Enum<Owner_Type>},
    {"Position_Generator::Generator_Id", Register_Enum<Position_Generator::Generator_Id>},
    {"Animation_SM", Register_Enum<Animation_SM>},
    {"Unit_Gameplay_Category", Register_Enum<Unit_Gameplay_Category>},
    {"Terrain_Type::Id", Register_Enum<Terrain_Type::Id>},
    {"Collider_Type", Register_Enum<Collider_Type>},
    {"Font_Assets::Font_Id", Register_Enum<Font_Assets::Font_Id>},
    {"L10n::Id", Register_Enum<L10n::Id>},
    {"Assets::Asset_Id", Register_Enum<Assets::Asset_Id>},
    {"Sprite_Assets::Sprite_Id", Register_Enum<Sprite_Assets::Sprite_Id>},
    {"Sprite_Assets::Sprite_List_Id", Register_Enum<Sprite_Assets::Sprite_List_Id>},
    {"Level_Config::Generation_Method", Register_Enum<Level_Generation_Method>},
    {"Spine_Assets::Skin_Id", Register_Enum<Spine_Assets::Skin_Id>},
    {"Minion_Id", Register_Enum<Minion_Id>},
    // The 84 configuration id enumerations, in table order.
    {"Ambient_Lighting_Config_Id", Register_Enum<Ambient_Lighting_Config_Id>},
    {"Ambient_Lighting_Effect_Config_Id", Register_Enum<Ambient_Lighting_Effect_Config_Id>},
    {"Ambient_Shadow_Config_Id", Register_Enum<Ambient_Shadow_Config_Id>},
    {"Background_Rendering_Config_Id", Register_Enum<Background_Rendering_Config_Id>},
    {"Boss_1_Config_Id", Register_Enum<Boss_1_Config_Id>},
    {"Boss_2_Config_Id", Register_Enum<Boss_2_Config_Id>},
    {"Boss_3_Config_Id", Register_Enum<Boss_3_Config_Id>},
    {"Boss_4_Config_Id", Register_Enum<Boss_4_Config_Id>},
    {"Boss_5_Config_Id", Register_Enum<Boss_5_Config_Id>},
    {"Boss_6_Config_Id", Register_Enum<Boss_6_Config_Id>},
    {"Boss_Sheep_Config_Id", Register_Enum<Boss_Sheep_Config_Id>},
    {"Bullet_Spawn_Config_Id", Register_Enum<Bullet_Spawn_Config_Id>},
    {"Camera_Kick_Config_Id", Register_Enum<Camera_Kick_Config_Id>},
    {"Camera_Shake_Config_Id", Register_Enum<Camera_Shake_Config_Id>},
    {"Damage_Action_Config_Id", Register_Enum<Damage_Action_Config_Id>},
    {"Damage_Audiovisual_Config_Id", Register_Enum<Damage_Audiovisual_Config_Id>},
    {"Damage_Boost_Config_Id", Register_Enum<Damage_Boost_Config_Id>},
    {"Damage_Sensor_Config_Id", Register_Enum<Damage_Sensor_Config_Id>},
    {"Direction_Warning_Effect_Config_Id", Register_Enum<Direction_Warning_Effect_Config_Id>},
    {"Electricity_Attack_Config_Id", Register_Enum<Electricity_Attack_Config_Id>},
    {"Fire_Config_Id", Register_Enum<Fire_Config_Id>},
    {"Generic_Building_Config_Id", Register_Enum<Generic_Building_Config_Id>},
    {"Grass_Generator_Config_Id", Register_Enum<Grass_Generator_Config_Id>},
    {"Ground_Snap_Config_Id", Register_Enum<Ground_Snap_Config_Id>},
    {"Ground_Splat_Circle_Effect_Config_Id", Register_Enum<Ground_Splat_Circle_Effect_Config_Id>},
    {"Group_Spawn_Config_Id", Register_Enum<Group_Spawn_Config_Id>},
    {"Group_Targetting_Config_Id", Register_Enum<Group_Targetting_Config_Id>},
    {"HUD_Bar_Config_Id", Register_Enum<HUD_Bar_Config_Id>},
    {"HUD_Chain_Config_Id", Register_Enum<HUD_Chain_Config_Id>},
    {"HUD_Control_Circle_Config_Id", Register_Enum<HUD_Control_Circle_Config_Id>},
    {"HUD_Icon_Config_Id", Register_Enum<HUD_Icon_Config_Id>},
    {"HUD_Main_Icon_Id", Register_Enum<HUD_Main_Icon_Id>},
    {"HUD_Objectives_Config_Id", Register_Enum<HUD_Objectives_Config_Id>},
    {"HUD_Particle_Config_Id", Register_Enum<HUD_Particle_Config_Id>},
    {"HUD_Resource_Counter_Config_Id", Register_Enum<HUD_Resource_Counter_Config_Id>},
    {"HUD_Simple_Text_Config_Id", Register_Enum<HUD_Simple_Text_Config_Id>},
    {"Health_Bar_Config_Id", Register_Enum<Health_Bar_Config_Id>},
    {"Hero_Config_Id", Register_Enum<Hero_Config_Id>},
    {"Hero_Formation_Config_Id", Register_Enum<Hero_Formation_Config_Id>},
    {"Hero_Primary_Weapon_Config_Id", Register_Enum<Hero_Primary_Weapon_Config_Id>},
    {"Hero_Secondary_Weapon_Config_Id", Register_Enum<Hero_Secondary_Weapon_Config_Id>},
    {"Impact_Warning_Effect_Config_Id", Register_Enum<Impact_Warning_Effect_Config_Id>},
    {"Level_Decoration_Config_Id", Register_Enum<Level_Decoration_Config_Id>},
    {"Level_Look_Config_Id", Register_Enum<Level_Look_Config_Id>},
    {"Level_Sequence_Config_Id", Register_Enum<Level_Sequence_Config_Id>},
    {"Light_Column_Config_Id", Register_Enum<Light_Column_Config_Id>},
    {"Light_Effect_Config_Id", Register_Enum<Light_Effect_Config_Id>},
    {"Lightning_Config_Id", Register_Enum<Lightning_Config_Id>},
    {"Lightning_Effect_Config_Id", Register_Enum<Lightning_Effect_Config_Id>},
    {"Loot_Config_Id", Register_Enum<Loot_Config_Id>},
    {"Master_Game_Config_Id", Register_Enum<Master_Game_Config_Id>},
    {"Memory_Stone_Config_Id", Register_Enum<Memory_Stone_Config_Id>},
    {"Menu_General_Config_Id", Register_Enum<Menu_General_Config_Id>},
    {"Meta_Star_System_Config_Id", Register_Enum<Meta_Star_System_Config_Id>},
    {"Missile_Barrage_Config_Id", Register_Enum<Missile_Barrage_Config_Id>},
    {"Particle_Emission_Config_Id", Register_Enum<Particle_Emission_Config_Id>},
    {"Particle_Shockwave_Config_Id", Register_Enum<Particle_Shockwave_Config_Id>},
    {"Portal_Button_Config_Id", Register_Enum<Portal_Button_Config_Id>},
    {"Portal_Level_Exit_Config_Id", Register_Enum<Portal_Level_Exit_Config_Id>},
    {"Power_Up_Config_Id", Register_Enum<Power_Up_Config_Id>},
    {"Projectile_Air_Config_Id", Register_Enum<Projectile_Air_Config_Id>},
    {"Projectile_Beam_Config_Id", Register_Enum<Projectile_Beam_Config_Id>},
    {"Projectile_Bullet_Config_Id", Register_Enum<Projectile_Bullet_Config_Id>},
    {"Projectile_Flame_Config_Id", Register_Enum<Projectile_Flame_Config_Id>},
    {"Projectile_Ground_Config_Id", Register_Enum<Projectile_Ground_Config_Id>},
    {"Projectile_Orbital_Config_Id", Register_Enum<Projectile_Orbital_Config_Id>},
    {"Prop_Entity_Config_Id", Register_Enum<Prop_Entity_Config_Id>},
    {"Prop_Light_Config_Id", Register_Enum<Prop_Light_Config_Id>},
    {"Ribbon_Config_Id", Register_Enum<Ribbon_Config_Id>},
    {"Shop_Config_Id", Register_Enum<Shop_Config_Id>},
    {"Spawner_Config_Id", Register_Enum<Spawner_Config_Id>},
    {"Speech_Balloon_Style_Config_Id", Register_Enum<Speech_Balloon_Style_Config_Id>},
    {"Storyteller_Config_Id", Register_Enum<Storyteller_Config_Id>},
    {"Swipe_Animation_Config_Id", Register_Enum<Swipe_Animation_Config_Id>},
    {"Time_Delay_Config_Id", Register_Enum<Time_Delay_Config_Id>},
    {"Tiny_Trail_Config_Id", Register_Enum<Tiny_Trail_Config_Id>},
    {"Touch_Control_Layout_Config_Id", Register_Enum<Touch_Control_Layout_Config_Id>},
    {"Unit_Config_Id", Register_Enum<Unit_Config_Id>},
    {"Wall_Config_Id", Register_Enum<Wall_Config_Id>},
    {"Water_Rendering_Config_Id", Register_Enum<Water_Rendering_Config_Id>},
    {"Weapon_Config_Id", Register_Enum<Weapon_Config_Id>},
    {"Weapon_Tower_Config_Id", Register_Enum<Weapon_Tower_Config_Id>},
    {"Wind_Config_Id", Register_Enum<Wind_Config_Id>},
    {"World_Config_Id", Register_Enum<World_Config_Id>},
};

// Wraps the bool-returning enum driver as a step entry by discarding its result. Its own check
// still logs any gaps, and Register_All_Config_Types checks ENUM_STEPS again to count them.
void Register_Config_Enums_Step(Type_Registry& registry) { Register_Config_Enums(registry); }

// A table type without its Register_Config_Type specialisation does not link.
#define HM_TABLE_TYPE_STEP(index, type, id_enum, count, list) {#type, Register_Config_Type<type>},
// Entity_Type::Id must stay at index 0, because Register_Entity_Type_Id_Enum runs only the first
// step. The enum pass comes second. Nested parameter types are listed ahead of the configs that
// hold them, such as the three Level_Config param structs before Level_Config. The macro then
// appends one Register_Config_Type step per table. A name starting with '(' marks a step that
// Check_Steps skips.
const Config_Registration_Step TYPE_STEPS[] = {
    {"Entity_Type::Id", Register_Enum<Entity_Type::Id>},
    {"(configuration enumerations)", Register_Config_Enums_Step},
    {"Touch_Control_Config", Register_Config_Type<Touch_Control_Config>},
    {"Tiled_Map_Command", Register_Config_Type<Tiled_Map_Command>},
    {"Level_Look_Config::Entity_Probability", Register_Config_Type<Level_Look_Config_Entity_Probability>},
    {"Level_Config::Maze_Params", Register_Config_Type<Level_Config_Maze_Params>},
    {"Level_Config::Dungeon_Params", Register_Config_Type<Level_Config_Dungeon_Params>},
    {"Level_Config::Single_Map_Params", Register_Config_Type<Level_Config_Single_Map_Params>},
    {"Level_Config", Register_Config_Type<Level_Config>},
    {"Swipe_Animation_Config::Edge_Params", Register_Config_Type<Swipe_Animation_Config::Edge_Params>},
    {"Particle_Render_Type", Register_Enum<Particle_Render_Type>},
    {"Particle_Spawn_Method", Register_Enum<Particle_Spawn_Method>},
    {"Damage_Audiovisual_Vs", Register_Config_Type<Damage_Audiovisual_Vs>},
    {"Area_Damage_Mode", Register_Enum<Area_Damage_Mode>},
    {"Unit_Detect_Sensor_Params", Register_Config_Type<Unit_Detect_Sensor_Params>},
    {"Group_Targetting_Config::Targetting_Params_Sensor", Register_Config_Type<Group_Targetting_Config_Targetting_Params_Sensor>},
    {"Missile_Barrage_Config::Spawn_Group", Register_Config_Type<Missile_Barrage_Config_Spawn_Group>},
    {"Boss_2_Config::Stage_Config", Register_Config_Type<Boss_2_Config::Stage_Config>},
    {"Boss_2_Config::Tentacle_Config", Register_Config_Type<Boss_2_Config::Tentacle_Config>},
    {"Boss_3_Config::Stage_Config", Register_Config_Type<Boss_3_Config::Stage_Config>},
    {"Boss_4_Config::Stage_Config", Register_Config_Type<Boss_4_Config::Stage_Config>},
    {"Boss_5_Config::Stage_Config", Register_Config_Type<Boss_5_Config::Stage_Config>},
    {"Boss_6_Config::Stage_Config", Register_Config_Type<Boss_6_Config::Stage_Config>},
    {"Boss_6_Config::Shield_Config", Register_Config_Type<Boss_6_Config::Shield_Config>},
    {"Boss_Sheep_Config::Stage_Config", Register_Config_Type<Boss_Sheep_Config::Stage_Config>},
    {"Meta_Star_System_Config::Planet_Params", Register_Config_Type<Meta_Star_System_Config_Planet_Params>},
    {"Hero_Primary_Weapon_Config::Quick_Attack", Register_Config_Type<Hero_Primary_Weapon_Config_Quick_Attack>},
    {"Menu_General_Config::Menu_Background_Effect_Params",
     Register_Config_Type<Menu_General_Config::Menu_Background_Effect_Params>},
    HM_CONFIG_TABLES(HM_TABLE_TYPE_STEP)
};
#undef HM_TABLE_TYPE_STEP

// A step that is missing, or that registered nothing, is named in the log: the
// fields and tables of that type would otherwise go unread without a word.
bool Run_Steps(const Config_Registration_Step* steps, int count, Type_Registry& registry, const char* driver) {
    // Turns false on the first step without a function but keeps looping, so every missing step is
    // logged in one pass.
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        if (steps[i].run) {
            // The step's outcome is not examined here; whether it actually put a type in the
            // registry is left to Check_Steps.
            steps[i].run(registry);
        } else {
            // The driver string names the public entry point that ran the table, so the log shows
            // which pass found the gap.
            Log_Message("%s: no registration for %s; it is not registered.", driver, steps[i].type_name);
            complete = false;
        }
    }
    return complete;
}

// Verifies registration by hashing each step's name with Djb2_Hash and calling Find_Type. A step
// whose function ran but registered nothing, or used another name, is caught here. For example, if
// Register_Config_Type<Level_Config> registered nothing, Find_Type(Djb2_Hash("Level_Config"))
// returns null, the message names Level_Config and the result is false.
bool Check_Steps(const Config_Registration_Step* steps, int count, const Type_Registry& registry,
                 const char* driver) {
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        // Steps without a function were already logged by Run_Steps, so skipping them avoids a
        // second message. The "(configuration enumerations)" pseudo-step has no type to find; its
        // enums are checked through ENUM_STEPS instead.
        if (!steps[i].run || steps[i].type_name[0] == '(') continue;  // named already, or no type of its own
        if (!registry.Find_Type(Djb2_Hash(steps[i].type_name))) {
            Log_Message("%s: %s did not register; it is missing from the registry.", driver, steps[i].type_name);
            complete = false;
        }
    }
    return complete;
}

}  // namespace

// Exposes the static enum table. It always writes the length to *count, so count must be non-null;
// the returned array has static storage and stays valid for the program's lifetime.
const Config_Registration_Step* Config_Enum_Steps(int* count) {
    *count = int(std::size(ENUM_STEPS));
    return ENUM_STEPS;
}

// Same contract as Config_Enum_Steps, for the type table including the steps added by
// HM_CONFIG_TABLES.
const Config_Registration_Step* Config_Type_Steps(int* count) {
    *count = int(std::size(TYPE_STEPS));
    return TYPE_STEPS;
}

bool Register_Config_Enums(Type_Registry& registry) {
    const int count = int(std::size(ENUM_STEPS));
    const bool ran = Run_Steps(ENUM_STEPS, count, registry, "Register_Config_Enums");
    // Check_Steps is the left operand, so it runs and logs even when Run_Steps already found a
    // gap. The result is true only if every step had a function and every named enum is found in
    // the registry.
    return Check_Steps(ENUM_STEPS, count, registry, "Register_Config_Enums") && ran;
}

void Register_Entity_Type_Id_Enum(Type_Registry& registry) {
    // Runs only TYPE_STEPS[0], the Entity_Type::Id enum, with no registry check and no result. A
    // later Register_All_Config_Types call runs that step again as part of the full table.
    Run_Steps(TYPE_STEPS, 1, registry, "Register_Entity_Type_Id_Enum");
}

bool Register_All_Config_Types(Type_Registry& registry) {
    const int count = int(std::size(TYPE_STEPS));
    // Uses &= on bools rather than &&, so both checks below always run and log even after an
    // earlier failure.
    bool complete = Run_Steps(TYPE_STEPS, count, registry, "Register_All_Config_Types");
    complete &= Check_Steps(TYPE_STEPS, count, registry, "Register_All_Config_Types");
    // The enum step inside TYPE_STEPS drops its result, so the enum table is checked again here so
    // that missing enums make the return value false.
    complete &= Check_Steps(ENUM_STEPS, int(std::size(ENUM_STEPS)), registry, "Register_All_Config_Types");
    // The one table type whose records own memory snapshots itself deeply.
    if (Type_Descriptor* sequences = registry.Find_Type(HM_LAZY_HASH("Level_Sequence_Config")))
        sequences->clone = Make_Level_Sequence_Snapshot;
    // The clone hook does not affect the result. If Level_Sequence_Config is absent, the table
    // check above has already counted it.
    return complete;
}

// Creates a loader and fills its registry in a fixed order: engine data types, then all config
// types, then the config id tables on the loader itself. The bool from Register_All_Config_Types
// is dropped, so an incomplete registration shows only in the log and the loader is returned
// either way.
std::unique_ptr<Tweak_DB_Loader> Create_Game_Tweak_DB_Loader() {
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    return loader;
}
