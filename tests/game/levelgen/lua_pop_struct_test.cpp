// Reading Lua tables into reflected records: what is read, what keeps its
// value, and the data that is refused as a whole instead of being half read or
// ending the process.
#include <gtest/gtest.h>

#include "engine/core/fixed_array.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"
#include "game/levelgen/lua_heap.h"
#include "game/levelgen/lua_pop_struct.h"
#include "support/log_capture.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <cstddef>
#include <string>
#include <vector>

namespace {

// The values 1, 2 and 5 leave gaps, so 3 is a number that names no value.
enum class Pop_Kind : int32_t { one = 1, two = 2, five = 5 };

// Defaults that differ from zero let a test see which fields were left unread.
struct Pop_Inner {
    int32_t a = 7;
    float f = 1.5f;
};

// A type that holds a list of itself, for the self-holding and depth refusals.
struct Pop_Node {
    std::vector<Pop_Node> children;
};

struct Pop_Record {
    std::string name = "start";
    int32_t count = 3;
    uint8_t on = 0;
    Pop_Kind kind = Pop_Kind::two;
    Pop_Inner inner;
    std::vector<Pop_Inner> list;
    // A Fixed_Array of two: a third element is refused, not dropped.
    Fixed_Array<int32_t, 2> waits;
    glm::vec2 pos{1.0f, 2.0f};
    Rect2D area{};
    // A double, which the reader does not identify; it must keep 0.25.
    double unread = 0.25;
    Pop_Node node;
};

class Lua_Pop_Struct_Test : public ::testing::Test {
protected:
    void SetUp() override {
        Register_Engine_Data_Types(registry);
        const Enum_Value_Def kinds[] = {{"one", 1}, {"two", 2}, {"five", 5}};
        Register_Enum_Table(registry, "Pop_Kind", kinds, 3);
        const Field_Descriptor inner[] = {Field_Descriptor::Init_Int("a", offsetof(Pop_Inner, a)),
                                          Field_Descriptor::Init_Float("f", offsetof(Pop_Inner, f))};
        Register_Record<Pop_Inner>(registry, "Pop_Inner", inner, 2);
        // Pop_Node is registered by hand: its field names its own type, so the field's type is
        // pointed at the node after Add_Fields.
        Type_Descriptor* node = registry.Register_Type(Hashed_Name("Pop_Node"), int32_t(sizeof(Pop_Node)));
        Set_Type_Callbacks<Pop_Node>(node);
        const Field_Descriptor children[] = {Field_With_Adaptor(
            Field_Descriptor::Init("children", offsetof(Pop_Node, children), Djb2_Hash("Pop_Node")),
            std::make_shared<Vector_Adaptor<Pop_Node>>())};
        node->Add_Fields(children, 1);
        node->fields[0].type = node;  // a list of itself
        const Field_Descriptor record[] = {
            Field_Descriptor::Init_String("name", offsetof(Pop_Record, name)),
            Field_Descriptor::Init_Int("count", offsetof(Pop_Record, count)),
            Field_Descriptor::Init_Bool("on", offsetof(Pop_Record, on)),
            Field_Descriptor::Init("kind", offsetof(Pop_Record, kind), Djb2_Hash("Pop_Kind")),
            Field_Descriptor::Init("inner", offsetof(Pop_Record, inner), Djb2_Hash("Pop_Inner")),
            Field_With_Adaptor(Field_Descriptor::Init("list", offsetof(Pop_Record, list), Djb2_Hash("Pop_Inner")),
                               std::make_shared<Vector_Adaptor<Pop_Inner>>()),
            Field_With_Adaptor(Field_Descriptor::Init_Int("waits", offsetof(Pop_Record, waits)),
                               std::make_shared<Fixed_Array_Adaptor<int32_t, 2>>()),
            Field_Descriptor::Init_Vec2("pos", offsetof(Pop_Record, pos)),
            Field_Descriptor::Init("area", offsetof(Pop_Record, area), Type_Hash_Rect2D()),
            Field_Descriptor::Init_Double("unread", offsetof(Pop_Record, unread)),
            Field_Descriptor::Init("node", offsetof(Pop_Record, node), Djb2_Hash("Pop_Node")),
        };
        type = Register_Record<Pop_Record>(registry, "Pop_Record", record, int(std::size(record)));
        L = owner.Get();
        lua_pushnumber(L, 5.0);
        // FIVE holds a Lua float, so kind = FIVE reads an enumeration from a float with a whole
        // value.
        lua_setglobal(L, "FIVE");
    }

    // Reads the value of `expression` into `out`; false when it is refused.
    bool Read(const std::string& expression, Pop_Record& out) {
        const std::string code = "return " + expression;
        // A chunk that fails to load or run is a fault of the test, not a refusal, so it fails the
        // test and pops the message.
        if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
            return false;
        }
        const int top = lua_gettop(L);
        const bool ok = Lua_Read_Struct(L, -1, type, &out);
        // Checked on success and refusal alike: the reader must leave the table where it found it.
        EXPECT_EQ(lua_gettop(L), top) << "the stack is left as it was";
        lua_pop(L, 1);
        return ok;
    }

    Type_Registry registry;
    const Type_Descriptor* type = nullptr;
    Lua_State_Owner owner;
    lua_State* L = nullptr;
};

TEST_F(Lua_Pop_Struct_Test, Fields_The_Table_Names_Are_Read_And_The_Rest_Keep_Their_Values) {
    Pop_Record r;
    // An empty table reads successfully and changes nothing.
    ASSERT_TRUE(Read("{}", r));
    EXPECT_EQ(r.name, "start");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.kind, Pop_Kind::two);
    EXPECT_EQ(r.inner.a, 7);

    ASSERT_TRUE(Read("{name = 'n', count = 5.0, on = true, kind = FIVE, inner = {f = 2}, not_a_field = 1,"
                     " pos = {x = 3, y = 4}, area = {min = {x = 1, y = 2}, max = {x = 3, y = 4}}}",
                     r));
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.count, 5);  // a Lua float with an integral value
    EXPECT_EQ(r.on, 1);
    EXPECT_EQ(r.kind, Pop_Kind::five);
    // inner = {f = 2} sets f alone; a stays 7, so a nested record is read field by field into the
    // existing value.
    EXPECT_EQ(r.inner.a, 7);
    EXPECT_EQ(r.inner.f, 2.0f);
    EXPECT_EQ(r.pos, glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(r.area.min, glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(r.area.max, glm::vec2(3.0f, 4.0f));

    ASSERT_TRUE(Read("{name = 12, list = {{a = 1}, {}}, waits = {4, 5}}", r));
    // A number given for a string field is taken as its text.
    EXPECT_EQ(r.name, "12");
    ASSERT_EQ(r.list.size(), 2u);
    EXPECT_EQ(r.list[0].a, 1);
    EXPECT_EQ(r.list[1].a, 7);  // a new element starts at its defaults
    EXPECT_EQ(r.list[1].f, 1.5f);
    ASSERT_EQ(r.waits.count, 2);
    EXPECT_EQ(r.waits[1], 5);
}

TEST_F(Lua_Pop_Struct_Test, Values_Of_Types_It_Does_Not_Read_Are_Logged_And_Left) {
    Pop_Record r;
    Log_Capture log;
    // Unidentified values are logged and skipped, not refused: the read still succeeds and unread
    // keeps 0.25 while inner keeps its defaults.
    ASSERT_TRUE(Read("{unread = 9, inner = 4}", r));
    EXPECT_EQ(r.unread, 0.25);
    EXPECT_EQ(r.inner.a, 7);
    EXPECT_TRUE(log.Contains("Did not identify type 'cpp: double, lua:number'"));
    EXPECT_TRUE(log.Contains("Did not identify type 'cpp: Pop_Inner, lua:number'"));
}

TEST_F(Lua_Pop_Struct_Test, Results_That_Do_Not_Fit_Are_Refused) {
    struct Case {
        const char* value;
        const char* why;
    };
    // Every refusal logs a line containing its why: non-string keys, list keys that are not 1 to
    // n, a fixed array past its size, an enumeration number with no value, an integer too big for
    // 32 bits or fractional, a string or table where a number belongs, false where a string
    // belongs.
    const Case CASES[] = {
        {"{[1] = 2}", "key"},
        {"{[true] = 2}", "key"},
        {"{list = {[0] = {}}}", "outside"},
        {"{list = {[3] = {}}}", "outside"},
        {"{list = {[1.5] = {}}}", "outside"},
        {"{list = {x = {}}}", "outside"},
        {"{list = 5}", "needs a list"},
        {"{waits = {1, 2, 3}}", "at most 2"},
        {"{kind = 3}", "not a value"},
        {"{count = 2^40}", "32 bits"},
        {"{count = 1.5}", "integer"},
        {"{count = 'x'}", "integer"},
        {"{count = {}}", "table where"},
        {"{name = {}}", "table where"},
        {"{name = false}", "string"},
        {"{inner = {f = 'x'}}", "number"},
        {"(function() local t = {} t.children = {t} return {node = t} end)()", "holds itself"},
        {"(function() local t = {} for i = 1, 40 do t = {children = {t}} end return {node = t} end)()", "deeper"},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.value);
        Pop_Record r;
        Log_Capture log;
        EXPECT_FALSE(Read(c.value, r));
        // On failure shows the last logged line, or nothing when none was logged.
        EXPECT_TRUE(log.Contains(c.why)) << (log.Lines().empty() ? "" : log.Lines().back());
    }
    Pop_Record r;
    // Twenty levels of nesting read fine while forty are refused, so the depth limit lies between
    // them.
    EXPECT_TRUE(Read("(function() local t = {} for i = 1, 20 do t = {children = {t}} end return {node = t} end)()", r));
    // A table met twice on different paths holds nothing of itself.
    EXPECT_TRUE(Read("(function() local t = {a = 1} return {list = {t, t}} end)()", r));
}

}  // namespace
