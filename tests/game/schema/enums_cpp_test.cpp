// The C++ enumerations that code uses and the registered values that data uses
// are expanded from one list each; the values below are written out apart from
// the lists, and every registration is pinned by its fingerprint in
// enums_registration_test.cpp.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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

// The script's group spawn ids are the configuration ids without NONE: a script
// cannot name "no group" (the pinned rows are in enums_registration_test.cpp).
TEST(Enum_Cpp, Script_Group_Spawn_Ids_Have_No_None) {
    Type_Registry registry;
    Register_Script_Group_Spawn_Config_Id(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Group_Spawn_Config_Id"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Find_Enum_Entry(-1), nullptr);
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("NONE")), int32_t(ENUM_NOT_FOUND));
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("wm_robo_bomber")), 65);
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
