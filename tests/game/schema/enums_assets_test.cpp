// Asset ids and the asset manifest are two spellings of one list: code names an
// asset by its enumerator, data by its name, and the loader by its position.
#include "engine/core/hash.h"
#include "engine/reflection/type_registry.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/enums_assets.h"

#include <gtest/gtest.h>

namespace {

TEST(Enum_Assets, Every_Asset_Id_Is_The_Manifest_Position_Of_Its_Id_String) {
    Type_Registry registry;
    Register_Enum<Assets::Asset_Id>(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Assets::Asset_Id"));
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(int(type->enum_values.size()), ASSET_COUNT + 1);  // and asset_id_NONE
    for (int i = 0; i < ASSET_COUNT; ++i) {
        const Enum_Value& v = type->enum_values[size_t(i)];
        SCOPED_TRACE(v.name.C_Str());
        EXPECT_EQ(v.value, i);
        const char* id_string = Get_Asset_Id_String(v.value);
        ASSERT_NE(id_string, nullptr);
        EXPECT_STREQ(v.name.C_Str(), id_string);
        EXPECT_EQ(Find_Asset_Index(v.name.C_Str()), i);
    }
    EXPECT_EQ(Find_Asset_Index("asset_id_NONE"), -1);
}

}  // namespace
