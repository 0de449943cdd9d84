/*
 * Builds a fresh tweak registry per test, registers float variables under names whose "__"
 * separators mark category levels, and checks the resulting tree. Each level before the last
 * becomes a nested category and the last piece becomes the value's name. The fixture keeps each
 * name string and float alive, because the registry holds their addresses. The tests then check
 * child order, ids given in registration order, lookups by full name and by id, and the depth
 * limit. A last test checks that the program-wide registry holds only the engine's own table.
 */
#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/tweak_table.h"
#include "engine/reflection/tweak_value.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Tweak_Registry_Tree : public ::testing::Test {
protected:
    // A private registry for each test, separate from the one Tweak_Registry::Get returns, so ids
    // start at 0 and the tree starts empty.
    std::unique_ptr<Tweak_Registry> registry = Create_Tweak_Registry();
    // Names must outlive the registry: each test keeps its own here.
    std::vector<std::unique_ptr<std::string>> names;
    // Backing floats for Add; each call takes the next slot, so a test may register at most 64
    // values.
    float storage[64] = {};
    int used = 0;

    // Registers a float under `name`; returns its variable.
    float* Add(const std::string& name, float value = 0.0f) {
        // One buffer holds prefix plus name, and both pointers point into it. For
        // Add("hero__speed"), type_name is the whole string and full_name starts at "hero__speed",
        // which lets Find_Value_Name hand back this very pointer.
        names.push_back(std::make_unique<std::string>(HM_TWEAK_TYPE_PREFIX + name));
        const char* type_name = names.back()->c_str();
        const char* full_name = type_name + strlen(HM_TWEAK_TYPE_PREFIX);
        float* variable = &storage[used++];
        *variable = value;
        // The default passed equals the starting value, and flags are 0.
        Tweak_Value::Register_Float(*registry, type_name, variable, full_name, value, 0);
        return variable;
    }

    // Copies a category's child names in stored order, so a whole level's order can be compared
    // against one vector.
    static std::vector<std::string> Child_Names(const Tweak_Category& c) {
        std::vector<std::string> out;
        for (const auto& child : c.children) out.push_back(child->name);
        return out;
    }
};

// A new registry has no values, and its type table matches what Register_Tweak_Base_Types puts in
// a fresh Type_Registry, name by name in order, including the four glm vector types.
TEST_F(Tweak_Registry_Tree, Empty_Registry_Has_A_Bare_Root_And_Only_Base_Types) {
    const Tweak_Category& root = registry->Get_Root_Category();
    EXPECT_EQ(root.name, "<root>");
    EXPECT_TRUE(root.children.empty());
    EXPECT_TRUE(root.values.empty());

    Type_Registry base;
    Register_Tweak_Base_Types(base);
    const Type_Registry& types = registry->Get_Instance_Registry().types;
    ASSERT_EQ(types.count, base.count);
    for (int i = 0; i < base.count; ++i) EXPECT_STREQ(types.types[i]->name.C_Str(), base.types[i]->name.C_Str());
    for (const char* vector : {"glm::vec2", "glm::vec3", "glm::vec4", "glm::ivec2"})
        EXPECT_NE(types.Find_Type(Djb2_Hash(vector)), nullptr) << vector;
    int count = 0;
    registry->Get_Instance_Registry().Get_Instances(&count);
    EXPECT_EQ(count, 0);
    // With nothing registered, even id 0 has no name.
    EXPECT_EQ(registry->Find_Value_Name(0), nullptr);
}

// All three names share "units__animation", so each shared level must be found again rather than
// added twice. Ids follow registration order (0, 1, 2) whatever category the value lands in.
TEST_F(Tweak_Registry_Tree, Levels_Become_Nested_Categories_And_Are_Reused) {
    Add("units__animation__state_machine__idle_random_period_max");
    Add("units__animation__state_machine__idle_random_period_min");
    Add("units__animation__blend_time");

    const Tweak_Category& root = registry->Get_Root_Category();
    ASSERT_EQ(Child_Names(root), std::vector<std::string>{"units"});
    const Tweak_Category& units = *root.children[0];
    ASSERT_EQ(Child_Names(units), std::vector<std::string>{"animation"});
    const Tweak_Category& animation = *units.children[0];
    ASSERT_EQ(Child_Names(animation), std::vector<std::string>{"state_machine"});
    ASSERT_EQ(animation.values.size(), 1u);
    EXPECT_EQ(animation.values[0].name, "blend_time");
    const Tweak_Category& sm = *animation.children[0];
    EXPECT_TRUE(sm.children.empty());
    ASSERT_EQ(sm.values.size(), 2u);  // registration order, the first first
    EXPECT_EQ(sm.values[0].name, "idle_random_period_max");
    EXPECT_EQ(sm.values[1].name, "idle_random_period_min");
    EXPECT_EQ(sm.values[0].instance.id, 0u);
    EXPECT_EQ(sm.values[1].instance.id, 1u);
    EXPECT_EQ(animation.values[0].instance.id, 2u);
}

// Children are kept in byte order. Upper-case letters sort before '_', which sorts before lower
// case, giving DEBUG, Zed, _under, alpha, beta, zoom. "menu___under" yields "_under" because the
// split takes the first "__" it meets.
TEST_F(Tweak_Registry_Tree, Children_Stay_Sorted_Upper_Case_First) {
    for (const char* name : {"menu__zoom__a", "menu__beta__a", "menu__DEBUG__a", "menu__alpha__a", "menu__Zed__a",
                             "menu___under__a"})
        Add(name);
    const Tweak_Category& menu = *registry->Get_Root_Category().children[0];
    const std::vector<std::string> expected = {"DEBUG", "Zed", "_under", "alpha", "beta", "zoom"};
    EXPECT_EQ(Child_Names(menu), expected);
}

// Splitting takes each "__" from the left as it is met. "a____b" gives "a", then an empty level,
// then "b". The 200-character value name is stored cut to 127 characters.
TEST_F(Tweak_Registry_Tree, Odd_Names_Split_As_Written) {
    const std::string long_level(200, 'x');
    struct Case {
        std::string name;
        std::vector<std::string> categories;  // from the top, then the value's name
        std::string value;
    };
    const Case cases[] = {
        {"a____b", {"a", ""}, "b"},         // four underscores: an empty level
        {"c___d", {"c"}, "_d"},             // three: the next level starts with one
        {"e__f__", {"e", "f"}, ""},         // trailing "__": an empty value name
        {"single", {}, "single"},           // one level: filed in the root
        {"g__" + long_level, {"g"}, long_level.substr(0, 127)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Add(c.name);
        // Walks down from the root, matching each expected level by exact name.
        const Tweak_Category* at = &registry->Get_Root_Category();
        for (const std::string& level : c.categories) {
            const Tweak_Category* next = nullptr;
            for (const auto& child : at->children)
                if (child->name == level) next = child.get();
            ASSERT_NE(next, nullptr) << "no category '" << level << "'";
            at = next;
        }
        ASSERT_FALSE(at->values.empty());
        EXPECT_EQ(at->values.back().name, c.value);
        // The full written name, even the 200-character one, must find the very entry the walk
        // reached.
        EXPECT_EQ(registry->Find_Value(c.name.c_str()), &at->values.back());
    }
}

// Find_Value_Name returns the pointer given at registration, not a copy, so pointers are compared.
// Ids past the last one and negative ids give null.
TEST_F(Tweak_Registry_Tree, Names_By_Id_Are_The_Registered_Pointers) {
    Add("hero__speed");
    Add("hero__armor");
    const char* first = names[0]->c_str() + strlen(HM_TWEAK_TYPE_PREFIX);
    const char* second = names[1]->c_str() + strlen(HM_TWEAK_TYPE_PREFIX);
    EXPECT_EQ(registry->Find_Value_Name(0), first);
    EXPECT_EQ(registry->Find_Value_Name(1), second);
    // With INSTANCE_ID_OWNED_BIT set on top of 1, the lookup still resolves id 1.
    EXPECT_EQ(registry->Find_Value_Name(int(INSTANCE_ID_OWNED_BIT | 1u)), second);  // top bit ignored
    EXPECT_EQ(registry->Find_Value_Name(2), nullptr);
    EXPECT_EQ(registry->Find_Value_Name(-5), nullptr);
}

// Matching is exact and case-sensitive. A category path, a name with an extra level, a differently
// cased level, an empty string and a cut-off name all miss.
TEST_F(Tweak_Registry_Tree, Find_Value_By_Name) {
    float* speed = Add("hero__move__speed", 3.5f);
    Add("hero__move__turn", 1.0f);
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"hero__move__speed", true}, {"hero__move__turn", true}, {"hero__move", false},
                          {"hero__move__speed__x", false}, {"hero__Move__speed", false}, {"", false},
                          {"hero__move__sp", false}};
    for (const Case& c : cases) EXPECT_EQ(registry->Find_Value(c.name) != nullptr, c.found) << c.name;
    const Tweak_Value_Entry* entry = registry->Find_Value("hero__move__speed");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->instance.instance, speed);
    EXPECT_EQ(entry->name, "speed");
}

// Registration does not write the default into the variable: drift stays 9 while the default is 2.
TEST_F(Tweak_Registry_Tree, Variable_Keeps_Its_Value_Whatever_The_Default) {
    static float drift;  // the registry keeps its address; set here, as each run of the test changes it
    drift = 9.0f;
    Tweak_Value::Register_Float(*registry, HM_TWEAK_TYPE_PREFIX "x__drift", &drift, "x__drift", 2.0f, 0);
    EXPECT_EQ(drift, 9.0f);
    const Field_Descriptor& field = registry->Find_Value("x__drift")->instance.type->fields[0];
    // The stored default is a separate copy, so it compares unequal to the live 9.
    EXPECT_FALSE(field.options.default_value->Equals(&drift));
    // The tools' reset writes the default in place; the global sees it at once.
    field.options.default_value->Get(registry->Find_Value("x__drift")->instance.instance);
    EXPECT_EQ(drift, 2.0f);
}

// The type's name is the prefix joined to the full name, hashed whole. The type has no construct
// or copy callbacks, and the owned bit is clear on the instance id.
TEST_F(Tweak_Registry_Tree, Type_Names_Carry_The_Prefix_And_Full_Name) {
    Add("localization__language_override");
    const Instance_Entry& entry = registry->Find_Value("localization__language_override")->instance;
    EXPECT_STREQ(entry.type->name.C_Str(), "Tweak_Value_DUMMY_TYPElocalization__language_override");
    EXPECT_EQ(entry.type->name.hash, Djb2_Hash("Tweak_Value_DUMMY_TYPElocalization__language_override"));
    EXPECT_EQ(entry.type->construct, nullptr);
    EXPECT_EQ(entry.type->copy, nullptr);
    EXPECT_EQ(entry.id & INSTANCE_ID_OWNED_BIT, 0u);
}

// A name of 33 levels is refused with one registry log line naming its start and depth. A name of
// exactly 32 levels is accepted.
TEST_F(Tweak_Registry_Tree, Too_Many_Levels_Is_Refused_With_A_Log) {
    std::string deep = "a";
    // "a" plus the 32 segments "__l1" to "__l32" makes 33 levels; the next loop stops one segment
    // short.
    for (int i = 1; i < 33; ++i) deep += "__l" + std::to_string(i);  // 33 levels
    std::string limit = "b";
    for (int i = 1; i < 32; ++i) limit += "__l" + std::to_string(i);  // 32 levels
    {
        const Log_Capture log;
        Add(deep);
        Add(limit);
        EXPECT_EQ(log.Count("Tweak_Registry:"), 1);  // long type names also log their cut
        EXPECT_EQ(log.Count("Tweak_Registry: 'a__l1__l2__l3"), 1);
        EXPECT_TRUE(log.Contains("33 levels"));
    }
    // The refused name leaves no value, no instance and no category "a": the root only gains "b",
    // and the instance count is 1.
    EXPECT_EQ(registry->Find_Value(deep.c_str()), nullptr);
    EXPECT_NE(registry->Find_Value(limit.c_str()), nullptr);
    int count = 0;
    registry->Get_Instance_Registry().Get_Instances(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Child_Names(registry->Get_Root_Category()), std::vector<std::string>{"b"});
}

// The program's registry starts with the engine's own values, in table order,
// and nothing else: the game adds its tables itself.
TEST(Tweak_Registry_Program, Starts_With_The_Engine_Catalogue_Alone) {
    // The shared registry is filled from Tweak_Table_Engine. Each entry's id equals its table
    // position, and its instance is the table's variable address.
    Tweak_Registry& registry = Tweak_Registry::Get();
    const Tweak_Table engine = Tweak_Table_Engine();
    int count = 0;
    registry.Get_Instance_Registry().Get_Instances(&count);
    ASSERT_EQ(count, engine.count);
    for (int i = 0; i < engine.count; ++i) {
        const Tweak_Value_Entry* entry = registry.Find_Value(engine.defs[i].name);
        ASSERT_NE(entry, nullptr) << engine.defs[i].name;
        EXPECT_EQ(entry->instance.id, uint32_t(i)) << engine.defs[i].name;
        EXPECT_EQ(entry->instance.instance, engine.defs[i].variable.address) << engine.defs[i].name;
    }
    EXPECT_EQ(registry.Find_Value("hud__bar__debug_fill_amount"), nullptr);
}

}  // namespace
