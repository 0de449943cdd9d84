// The two sprite enumerations as the configuration reader and writer see them.
#include <gtest/gtest.h>

#include "engine/core/hash.h"
#include "engine/reflection/type_registry.h"
#include "game/schema/enums_sprites.h"

namespace {

// One row per sprite enumeration: the name it is registered under, its registration function, its
// total entry count including the trailing NONE entry, the names expected at the first and last
// ordinary positions, and the NONE name.
struct Sprite_Enum_Case {
    const char* type_name;
    void (*register_enum)(Type_Registry&);
    int count;
    const char* first_name;
    const char* last_name;
    const char* none_name;
};

// The counts include NONE, so Sprite_Id has 839 ordinary values and Sprite_List_Id has 194.
const Sprite_Enum_Case k_cases[] = {
    {"Sprite_Assets::Sprite_Id", Register_Enum<Sprite_Assets::Sprite_Id>, 840, "id_boss_boss_2_bomb_packet",
     "id_sb_default_pointer", "id_NONE"},
    {"Sprite_Assets::Sprite_List_Id", Register_Enum<Sprite_Assets::Sprite_List_Id>, 195,
     "list_id_attack_spikes_spawn", "list_id_trail_sword_animated_gold", "list_id_NONE"},
};

TEST(Enums_Sprites, Registered_Names_Values_And_Positions) {
    for (const Sprite_Enum_Case& c : k_cases) {
        SCOPED_TRACE(c.type_name);
        // Each case registers into a fresh registry, so one enumeration's entries cannot satisfy
        // the other's lookups.
        Type_Registry registry;
        c.register_enum(registry);
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash(c.type_name));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->size, 4);
        ASSERT_EQ(int(type->enum_values.size()), c.count);
        // NONE is stored after the ordinary entries. With count 840 it sits at position 839 with
        // value -1, so the loop checks only positions whose value equals their index.
        const int none_position = c.count - 1;
        for (int i = 0; i < none_position; ++i) {
            EXPECT_EQ(type->enum_values[i].value, i);
            EXPECT_EQ(type->Enum_Index_From_Value(i), i);
        }
        EXPECT_STREQ(type->enum_values[0].name.C_Str(), c.first_name);
        EXPECT_STREQ(type->enum_values[none_position - 1].name.C_Str(), c.last_name);
        // NONE must resolve both ways: its name hash gives -1, and -1 gives back its name and the
        // last position.
        EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash(c.none_name)), -1);
        EXPECT_STREQ(type->Find_Enum_Entry(-1)->name.C_Str(), c.none_name);
        EXPECT_EQ(type->Enum_Index_From_Value(-1), none_position);
    }
}

// Name lookup is by the hash of the full name, so it does not add the "id_" prefix or turn '/'
// into '_'.
TEST(Enums_Sprites, Name_Lookups_Are_Exact) {
    Type_Registry registry;
    Register_Enum<Sprite_Assets::Sprite_Id>(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Sprite_Assets::Sprite_Id"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("id_hud_rage_bg")), Sprite_Assets::id_hud_rage_bg);
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("hud_rage_bg")), ENUM_NOT_FOUND);
    EXPECT_EQ(type->Enum_Value_From_Name_Hash(Djb2_Hash("id_boss/boss_2_bomb_packet")), ENUM_NOT_FOUND);
}

}  // namespace
