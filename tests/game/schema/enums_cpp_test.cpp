// The C++ enumerations that code uses and the registered values that data uses
// must be the same list.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/hash.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_table.h"
#include "game/schema/enums_world.h"

// Values code relies on, written out independently of the lists.
static_assert(Entity_Type::et_tree_medium == 0 && Entity_Type::et_hero_bear == 83);
static_assert(Entity_Type::et_story_meta_god == 121 && Entity_Type::et_grid_calibrator_cube == 234);
static_assert(Entity_Type::et_NONE == -1);
static_assert(L10n::id_controller_notification_mfi_appletv == 341 && L10n::id_NONE == -1);
static_assert(Assets::strings_l10n == 2 && Assets::shaders_sprite_shader == 477);
static_assert(Assets::terrain_tiles_default_terrain == 526 && Assets::asset_id_NONE == -1);
static_assert(int(Group_Spawn_Config_Id::wm_robo_bomber) == 65 && int(Group_Spawn_Config_Id::NONE) == -1);
static_assert(int(Damage_Action_Config_Id::boss_director_zap) == 91);
static_assert(int(Level_Sequence_Config_Id::debug) == 42);
static_assert(int(Level_Generation_Method::gen_maze) == 1 && int(Level_Generation_Method::gen_dungeon) == 2);
static_assert(Terrain_Type::id_NONE == 21 && Tile_Map_Index::grass_meta_full == 150);
static_assert(int(Music_Track::COUNT) == 16 && int(Meta_Level_Id::COUNT) == 20 && int(Owner_Type::none) == 5);
static_assert(Font_Assets::font_speech_boss == 9 && Position_Generator::circle == 3);

namespace {

struct Cpp_Case {
    const char* type_name;
    void (*register_enum)(Type_Registry&);
    std::vector<Enum_Value_Def> rows;
};

#define CPP_ROWS(TYPE, LIST)                                   \
    [] {                                                       \
        using E = TYPE;                                        \
        return std::vector<Enum_Value_Def>{LIST(HM_ENUM_ROW)}; \
    }()
#define CPP_CONFIG_ROWS(TYPE, LIST)                                                        \
    [] {                                                                                   \
        using E = TYPE;                                                                    \
        return std::vector<Enum_Value_Def>{LIST(HM_ENUM_ROW_NEXT) HM_ENUM_ROW_NEXT(NONE)}; \
    }()

TEST(Enum_Cpp, Each_Cpp_Enumerator_Is_Registered_At_Its_Position_With_Its_Value) {
    const Cpp_Case cases[] = {
        {"Entity_Type::Id", Register_Enum<Entity_Type::Id>, CPP_ROWS(Entity_Type::Id, HM_ENTITY_TYPE_ID_LIST)},
        {"L10n::Id", Register_Enum<L10n::Id>, CPP_ROWS(L10n::Id, HM_L10N_ID_LIST)},
        {"Assets::Asset_Id", Register_Enum<Assets::Asset_Id>, CPP_ROWS(Assets::Asset_Id, HM_ASSETS_ASSET_ID_LIST)},
        {"Group_Spawn_Config_Id", Register_Enum<Group_Spawn_Config_Id>,
         CPP_CONFIG_ROWS(Group_Spawn_Config_Id, HM_GROUP_SPAWN_CONFIG_ID_LIST)},
        {"Impact_Warning_Effect_Config_Id", Register_Enum<Impact_Warning_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Impact_Warning_Effect_Config_Id, HM_IMPACT_WARNING_EFFECT_CONFIG_ID_LIST)},
        {"Level_Decoration_Config_Id", Register_Enum<Level_Decoration_Config_Id>,
         CPP_CONFIG_ROWS(Level_Decoration_Config_Id, HM_LEVEL_DECORATION_CONFIG_ID_LIST)},
        {"Level_Look_Config_Id", Register_Enum<Level_Look_Config_Id>,
         CPP_CONFIG_ROWS(Level_Look_Config_Id, HM_LEVEL_LOOK_CONFIG_ID_LIST)},
        {"Level_Sequence_Config_Id", Register_Enum<Level_Sequence_Config_Id>,
         CPP_CONFIG_ROWS(Level_Sequence_Config_Id, HM_LEVEL_SEQUENCE_CONFIG_ID_LIST)},
        {"Loot_Config_Id", Register_Enum<Loot_Config_Id>, CPP_CONFIG_ROWS(Loot_Config_Id, HM_LOOT_CONFIG_ID_LIST)},
        {"Memory_Stone_Config_Id", Register_Enum<Memory_Stone_Config_Id>,
         CPP_CONFIG_ROWS(Memory_Stone_Config_Id, HM_MEMORY_STONE_CONFIG_ID_LIST)},
        {"Meta_Star_System_Config_Id", Register_Enum<Meta_Star_System_Config_Id>,
         CPP_CONFIG_ROWS(Meta_Star_System_Config_Id, HM_META_STAR_SYSTEM_CONFIG_ID_LIST)},
        {"Missile_Barrage_Config_Id", Register_Enum<Missile_Barrage_Config_Id>,
         CPP_CONFIG_ROWS(Missile_Barrage_Config_Id, HM_MISSILE_BARRAGE_CONFIG_ID_LIST)},
        {"Light_Column_Config_Id", Register_Enum<Light_Column_Config_Id>,
         CPP_CONFIG_ROWS(Light_Column_Config_Id, HM_LIGHT_COLUMN_CONFIG_ID_LIST)},
        {"Light_Effect_Config_Id", Register_Enum<Light_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Light_Effect_Config_Id, HM_LIGHT_EFFECT_CONFIG_ID_LIST)},
        {"Lightning_Config_Id", Register_Enum<Lightning_Config_Id>,
         CPP_CONFIG_ROWS(Lightning_Config_Id, HM_LIGHTNING_CONFIG_ID_LIST)},
        {"Lightning_Effect_Config_Id", Register_Enum<Lightning_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Lightning_Effect_Config_Id, HM_LIGHTNING_EFFECT_CONFIG_ID_LIST)},
        {"Ambient_Lighting_Config_Id", Register_Enum<Ambient_Lighting_Config_Id>,
         CPP_CONFIG_ROWS(Ambient_Lighting_Config_Id, HM_AMBIENT_LIGHTING_CONFIG_ID_LIST)},
        {"Ambient_Lighting_Effect_Config_Id", Register_Enum<Ambient_Lighting_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Ambient_Lighting_Effect_Config_Id, HM_AMBIENT_LIGHTING_EFFECT_CONFIG_ID_LIST)},
        {"Ambient_Shadow_Config_Id", Register_Enum<Ambient_Shadow_Config_Id>,
         CPP_CONFIG_ROWS(Ambient_Shadow_Config_Id, HM_AMBIENT_SHADOW_CONFIG_ID_LIST)},
        {"Background_Rendering_Config_Id", Register_Enum<Background_Rendering_Config_Id>,
         CPP_CONFIG_ROWS(Background_Rendering_Config_Id, HM_BACKGROUND_RENDERING_CONFIG_ID_LIST)},
        {"Camera_Kick_Config_Id", Register_Enum<Camera_Kick_Config_Id>,
         CPP_CONFIG_ROWS(Camera_Kick_Config_Id, HM_CAMERA_KICK_CONFIG_ID_LIST)},
        {"Camera_Shake_Config_Id", Register_Enum<Camera_Shake_Config_Id>,
         CPP_CONFIG_ROWS(Camera_Shake_Config_Id, HM_CAMERA_SHAKE_CONFIG_ID_LIST)},
        {"Direction_Warning_Effect_Config_Id", Register_Enum<Direction_Warning_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Direction_Warning_Effect_Config_Id, HM_DIRECTION_WARNING_EFFECT_CONFIG_ID_LIST)},
        {"Ground_Splat_Circle_Effect_Config_Id", Register_Enum<Ground_Splat_Circle_Effect_Config_Id>,
         CPP_CONFIG_ROWS(Ground_Splat_Circle_Effect_Config_Id, HM_GROUND_SPLAT_CIRCLE_EFFECT_CONFIG_ID_LIST)},
        {"Bullet_Spawn_Config_Id", Register_Enum<Bullet_Spawn_Config_Id>,
         CPP_CONFIG_ROWS(Bullet_Spawn_Config_Id, HM_BULLET_SPAWN_CONFIG_ID_LIST)},
        {"Damage_Action_Config_Id", Register_Enum<Damage_Action_Config_Id>,
         CPP_CONFIG_ROWS(Damage_Action_Config_Id, HM_DAMAGE_ACTION_CONFIG_ID_LIST)},
        {"Damage_Audiovisual_Config_Id", Register_Enum<Damage_Audiovisual_Config_Id>,
         CPP_CONFIG_ROWS(Damage_Audiovisual_Config_Id, HM_DAMAGE_AUDIOVISUAL_CONFIG_ID_LIST)},
        {"Damage_Sensor_Config_Id", Register_Enum<Damage_Sensor_Config_Id>,
         CPP_CONFIG_ROWS(Damage_Sensor_Config_Id, HM_DAMAGE_SENSOR_CONFIG_ID_LIST)},
        {"Group_Targetting_Config_Id", Register_Enum<Group_Targetting_Config_Id>,
         CPP_CONFIG_ROWS(Group_Targetting_Config_Id, HM_GROUP_TARGETTING_CONFIG_ID_LIST)},
        {"Hero_Primary_Weapon_Config_Id", Register_Enum<Hero_Primary_Weapon_Config_Id>,
         CPP_CONFIG_ROWS(Hero_Primary_Weapon_Config_Id, HM_HERO_PRIMARY_WEAPON_CONFIG_ID_LIST)},
        {"Hero_Secondary_Weapon_Config_Id", Register_Enum<Hero_Secondary_Weapon_Config_Id>,
         CPP_CONFIG_ROWS(Hero_Secondary_Weapon_Config_Id, HM_HERO_SECONDARY_WEAPON_CONFIG_ID_LIST)},
        {"Generic_Building_Config_Id", Register_Enum<Generic_Building_Config_Id>,
         CPP_CONFIG_ROWS(Generic_Building_Config_Id, HM_GENERIC_BUILDING_CONFIG_ID_LIST)},
        {"Ground_Snap_Config_Id", Register_Enum<Ground_Snap_Config_Id>,
         CPP_CONFIG_ROWS(Ground_Snap_Config_Id, HM_GROUND_SNAP_CONFIG_ID_LIST)},
        {"HUD_Bar_Config_Id", Register_Enum<HUD_Bar_Config_Id>,
         CPP_CONFIG_ROWS(HUD_Bar_Config_Id, HM_HUD_BAR_CONFIG_ID_LIST)},
        {"HUD_Control_Circle_Config_Id", Register_Enum<HUD_Control_Circle_Config_Id>,
         CPP_CONFIG_ROWS(HUD_Control_Circle_Config_Id, HM_HUD_CONTROL_CIRCLE_CONFIG_ID_LIST)},
        {"HUD_Icon_Config_Id", Register_Enum<HUD_Icon_Config_Id>,
         CPP_CONFIG_ROWS(HUD_Icon_Config_Id, HM_HUD_ICON_CONFIG_ID_LIST)},
        {"HUD_Particle_Config_Id", Register_Enum<HUD_Particle_Config_Id>,
         CPP_CONFIG_ROWS(HUD_Particle_Config_Id, HM_HUD_PARTICLE_CONFIG_ID_LIST)},
        {"HUD_Simple_Text_Config_Id", Register_Enum<HUD_Simple_Text_Config_Id>,
         CPP_CONFIG_ROWS(HUD_Simple_Text_Config_Id, HM_HUD_SIMPLE_TEXT_CONFIG_ID_LIST)},
        {"Health_Bar_Config_Id", Register_Enum<Health_Bar_Config_Id>,
         CPP_CONFIG_ROWS(Health_Bar_Config_Id, HM_HEALTH_BAR_CONFIG_ID_LIST)},
        {"Terrain_Type::Id", Register_Enum<Terrain_Type::Id>, CPP_ROWS(Terrain_Type::Id, HM_TERRAIN_TYPE_ID_LIST)},
        {"Tile_Map_Index::Id", Register_Enum<Tile_Map_Index::Id>,
         CPP_ROWS(Tile_Map_Index::Id, HM_TILE_MAP_INDEX_ID_LIST)},
        {"Level_Goal", Register_Enum<Level_Goal>, CPP_ROWS(Level_Goal, HM_LEVEL_GOAL_LIST)},
        {"Meta_Level_Id", Register_Enum<Meta_Level_Id>, CPP_ROWS(Meta_Level_Id, HM_META_LEVEL_ID_LIST)},
        {"Minion_Id", Register_Enum<Minion_Id>, CPP_ROWS(Minion_Id, HM_MINION_ID_LIST)},
        {"Music_Track", Register_Enum<Music_Track>, CPP_ROWS(Music_Track, HM_MUSIC_TRACK_LIST)},
        {"Owner_Type", Register_Enum<Owner_Type>, CPP_ROWS(Owner_Type, HM_OWNER_TYPE_LIST)},
        {"Animation_SM", Register_Enum<Animation_SM>, CPP_ROWS(Animation_SM, HM_ANIMATION_SM_LIST)},
        {"Collider_Type", Register_Enum<Collider_Type>, CPP_ROWS(Collider_Type, HM_COLLIDER_TYPE_LIST)},
        {"Damage_Type", Register_Enum<Damage_Type>, CPP_ROWS(Damage_Type, HM_DAMAGE_TYPE_LIST)},
        {"Font_Assets::Font_Id", Register_Enum<Font_Assets::Font_Id>,
         CPP_ROWS(Font_Assets::Font_Id, HM_FONT_ASSETS_FONT_ID_LIST)},
        {"Game_Mode", Register_Enum<Game_Mode>, CPP_ROWS(Game_Mode, HM_GAME_MODE_LIST)},
        {"Level_Config::Generation_Method", Register_Enum<Level_Generation_Method>,
         CPP_ROWS(Level_Generation_Method, HM_LEVEL_GENERATION_METHOD_LIST)},
        {"Position_Generator::Generator_Id", Register_Enum<Position_Generator::Generator_Id>,
         CPP_ROWS(Position_Generator::Generator_Id, HM_POSITION_GENERATOR_GENERATOR_ID_LIST)},
    };
    for (const Cpp_Case& c : cases) {
        SCOPED_TRACE(c.type_name);
        Type_Registry registry;
        c.register_enum(registry);
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash(c.type_name));
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->enum_values.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_STREQ(type->enum_values[i].name.C_Str(), c.rows[i].name);
            EXPECT_EQ(type->enum_values[i].value, c.rows[i].value) << c.rows[i].name;
        }
    }
}

TEST(Enum_Cpp, Script_Group_Spawn_Ids_Are_The_Configuration_Ids_Without_None) {
    Type_Registry registry;
    Register_Script_Group_Spawn_Config_Id(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Group_Spawn_Config_Id"));
    ASSERT_NE(type, nullptr);
    using E = Group_Spawn_Config_Id;
    const std::vector<Enum_Value_Def> rows = {HM_GROUP_SPAWN_CONFIG_ID_LIST(HM_ENUM_ROW_NEXT)};
    ASSERT_EQ(type->enum_values.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_STREQ(type->enum_values[i].name.C_Str(), rows[i].name);
    EXPECT_EQ(type->Find_Enum_Entry(-1), nullptr);
}

// A configuration record naming instances and assets, as the JSON files do.
struct Id_Holder {
    Loot_Config_Id loot = Loot_Config_Id::loot_default;
    Assets::Asset_Id sound = Assets::asset_id_NONE;
};

TEST(Enum_Cpp, Json_Reads_And_Writes_Ids_By_Name_Including_None) {
    Type_Registry registry;
    Register_Enum<Loot_Config_Id>(registry);
    Register_Enum<Assets::Asset_Id>(registry);
    const Field_Descriptor fields[] = {
        Field_Descriptor::Init("loot", int32_t(offsetof(Id_Holder, loot)), Djb2_Hash("Loot_Config_Id")),
        Field_Descriptor::Init("sound", int32_t(offsetof(Id_Holder, sound)), Djb2_Hash("Assets::Asset_Id")),
    };
    Type_Descriptor* type = registry.Register_Type(Hashed_Name("Id_Holder"), int32_t(sizeof(Id_Holder)));
    ASSERT_NE(type, nullptr);
    type->Add_Fields(fields, 2);

    Id_Holder holder;
    const std::string text = R"({"loot": "NONE", "sound": "audio_button_hit_sfx"})";
    Deserialize_Instance_Json(text.data(), text.size(), type, &holder, true);
    EXPECT_EQ(holder.loot, Loot_Config_Id::NONE);
    EXPECT_EQ(holder.sound, Assets::audio_button_hit_sfx);

    holder.loot = Loot_Config_Id::loot_epic;
    holder.sound = Assets::asset_id_NONE;
    const std::string written = Serialize_Instance_Json(type, &holder);
    EXPECT_NE(written.find("\"loot_epic\""), std::string::npos) << written;
    EXPECT_NE(written.find("\"asset_id_NONE\""), std::string::npos) << written;
}

}  // namespace
