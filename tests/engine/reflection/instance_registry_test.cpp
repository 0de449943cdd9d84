// The instance registry and the field visitor over a small registered record.
#include "engine/reflection/field_types.h"
#include "engine/reflection/field_visitor.h"
#include "engine/reflection/instance_registry.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Knob's own member initializers are zero, while its registered defaults are 0.25 and 4, so a
// reset to defaults is visible as a change in the tests below.
struct Knob {
    float value = 0;
    int steps = 0;
};

// Registers Knob under the name "Knob" with two fields, each carrying a default; the tests find
// the type again through Djb2_Hash("Knob"), and the count 2 passed to Register_Record must match
// the length of the fields array.
void Register_Knob(Type_Registry& r) {
    const Field_Descriptor fields[] = {
        Field_With_Default(Field_Descriptor::Init_Float("value", offsetof(Knob, value)), 0.25f),
        Field_With_Default(Field_Descriptor::Init_Int("steps", offsetof(Knob, steps)), 4),
    };
    Register_Record<Knob>(r, "Knob", fields, 2);
}

}  // namespace

// With an id allocator starting at 0, ids follow the order of adding (0, 1, 2), and the last
// argument decides whether the instance is reset to its registered defaults as it is added.
TEST(Instance_Registry, NewIdsInOrderAndResetToDefaults) {
    Instance_Registry registry(Make_Instance_Id_Allocator(0));
    Register_Knob(registry.types);
    Knob a, b, c;
    b.steps = 99;
    // The returned entry carries the type descriptor found by hash, which must be the same pointer
    // the type registry hands out.
    const Instance_Entry ea = registry.Add_Instance_With_New_Id(&a, Djb2_Hash("Knob"), true);
    registry.Add_Instance_With_New_Id(&b, Djb2_Hash("Knob"), true);
    registry.Add_Instance_With_New_Id(&c, Djb2_Hash("Knob"), false);
    EXPECT_EQ(ea.type, registry.types.Find_Type(Djb2_Hash("Knob")));
    EXPECT_EQ(a.value, 0.25f);
    EXPECT_EQ(b.steps, 4);  // reset on adding
    EXPECT_EQ(c.steps, 0);  // added without reset

    // Get_Instances reports the entry count through the out parameter and returns the table in the
    // order the instances were added.
    int count = 0;
    const Instance_Entry* entries = registry.Get_Instances(&count);
    ASSERT_EQ(count, 3);
    const void* expected[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].instance, expected[i]);
        EXPECT_EQ(entries[i].id, uint32_t(i));
    }
}

// Removal fills the hole by moving the last entry into it: removing a from [a, b, c] leaves [c,
// b], with c keeping its id and its address map slot updated to index 0.
TEST(Instance_Registry, RemovingMovesTheLastIntoTheHole) {
    // The allocator starts at 10, so a, b and c get ids 10, 11 and 12, and the moved entry must
    // still read 12.
    Instance_Registry registry(Make_Instance_Id_Allocator(10));
    Register_Knob(registry.types);
    Knob a, b, c;
    for (Knob* k : {&a, &b, &c}) registry.Add_Instance_With_New_Id(k, Djb2_Hash("Knob"), false);
    // Remove_Instance returns the removed instance's type descriptor, or nullptr when the address
    // is not in the table.
    EXPECT_EQ(registry.Remove_Instance(&a), registry.types.Find_Type(Djb2_Hash("Knob")));
    EXPECT_EQ(registry.count, 2);
    EXPECT_EQ(registry.entries[0].instance, &c);
    EXPECT_EQ(registry.entries[0].id, 12u);
    EXPECT_EQ(registry.by_address.at(&c), 0);
    EXPECT_EQ(registry.Remove_Instance(&a), nullptr);  // no longer there
    EXPECT_EQ(registry.count, 2);
}

// One address is one instance. A second registration of it is refused with a log
// line, keeping the first id, so the table and its address map never disagree
// and the registry's destruction always ends.
TEST(Instance_Registry, RefusesAnAddressRegisteredTwice) {
    // Log_Capture collects the log lines written while it is alive, so the count below sees only
    // this test's messages.
    Log_Capture log;
    Knob a, b;
    {
        Instance_Registry registry(Make_Instance_Id_Allocator(0));
        Register_Knob(registry.types);
        registry.Add_Instance_With_New_Id(&a, Djb2_Hash("Knob"), false);
        // A refused registration comes back as an entry whose instance is null.
        const Instance_Entry again = registry.Add_Instance_With_New_Id(&a, Djb2_Hash("Knob"), false);
        registry.Add_Instance_With_New_Id(&b, Djb2_Hash("Knob"), false);
        EXPECT_EQ(again.instance, nullptr);
        EXPECT_EQ(registry.count, 2);
        EXPECT_EQ(registry.entries[0].instance, &a);
        EXPECT_EQ(registry.entries[1].instance, &b);
        // b lands at index 1, so the refused second add of a took no slot in the table.
        EXPECT_EQ(registry.by_address.at(&b), 1);
        EXPECT_EQ(log.Count("is registered already (id 0); not added again"), 1);
    }  // destroyed here: must return
    SUCCEED();
}

namespace {

// Panel mixes a nested record, a vector of records and a plain int, so one walk meets every kind
// of visitor call.
struct Panel {
    Knob main;
    std::vector<Knob> extra;
    int id = 0;
};

// Records every call as one line of text.
struct Recording_Visitor : Field_Visitor {
    std::vector<std::string> calls;
    // When false, Begin_Record declines to enter, so the walker must skip the record's fields and
    // report entered as false to End_Record.
    bool enter_records = true;
    // The index is -1 for an ordinary field and the element position for an element of a
    // container.
    bool Begin_Record(const Field_Options&, const Type_Descriptor* type, int index, const char* name,
                      void*) override {
        calls.push_back("record " + std::string(type->name.C_Str()) + " " + name + " " + std::to_string(index));
        return enter_records;
    }
    bool End_Record(bool entered) override {
        calls.push_back(std::string("end record ") + (entered ? "1" : "0"));
        return entered;
    }
    bool Begin_Container(const char* name, const Field_Descriptor&, void*) override {
        calls.push_back(std::string("container ") + name);
        return true;
    }
    void End_Container(bool entered) override { calls.push_back(std::string("end container ") + (entered ? "1" : "0")); }
    bool Visit_Value(const Field_Options&, const Type_Descriptor* type, int index, const char* name,
                     void*) override {
        calls.push_back("value " + std::string(type->name.C_Str()) + " " + name + " " + std::to_string(index));
        return true;
    }
};

}  // namespace

// The walk is depth-first: a record's fields come between its Begin_Record and End_Record, and
// container elements between Begin_Container and End_Container.
TEST(Field_Visitor, WalksRecordsContainersAndValuesDepthFirst) {
    Type_Registry r;
    Register_Knob(r);
    const Field_Descriptor fields[] = {
        Field_Descriptor::Init("main", offsetof(Panel, main), Djb2_Hash("Knob")),
        Field_With_Adaptor(Field_Descriptor::Init("extra", offsetof(Panel, extra), Djb2_Hash("Knob")),
                           std::make_shared<Vector_Adaptor<Knob>>()),
        Field_Descriptor::Init_Int("id", offsetof(Panel, id)),
    };
    // Register_Record returns the new descriptor, which is what Visit_Type_Fields starts from.
    const Type_Descriptor* panel_type = Register_Record<Panel>(r, "Panel", fields, 3);
    Panel panel;
    panel.extra.resize(2);

    Recording_Visitor v;
    Visit_Type_Fields(v, Field_Options(), panel_type, "panel", &panel);
    // Container elements are named "[i]" and carry their position i as index, while fields inside
    // them are back at index -1.
    const std::vector<std::string> expected = {
        "record Panel panel -1",
        "record Knob main -1", "value float value -1", "value int steps -1", "end record 1",
        "container extra",
        "record Knob [0] 0", "value float value -1", "value int steps -1", "end record 1",
        "record Knob [1] 1", "value float value -1", "value int steps -1", "end record 1",
        "end container 1",
        "value int id -1",
        "end record 1",
    };
    EXPECT_EQ(v.calls, expected);

    Recording_Visitor closed;
    // Declining Panel itself leaves only its begin and end calls, with End_Record told entered is
    // 0.
    closed.enter_records = false;
    Visit_Type_Fields(closed, Field_Options(), panel_type, "panel", &panel);
    EXPECT_EQ(closed.calls, (std::vector<std::string>{"record Panel panel -1", "end record 0"}));

    Recording_Visitor single;
    float f = 1;
    // A primitive type passed directly produces one Visit_Value under the given name and no record
    // calls.
    Visit_Type_Fields(single, Field_Options(), r.Find_Type(Type_Hash_Float()), "f", &f);
    EXPECT_EQ(single.calls, (std::vector<std::string>{"value float f -1"}));

    panel.extra.clear();
    Recording_Visitor empty;
    Visit_Type_Fields(empty, Field_Options(), panel_type, "panel", &panel);
    // Entries 0 to 4 are the Panel record, the main Knob record, its two values and its end, so
    // entry 5 is the container; an empty vector makes its begin and end adjacent.
    EXPECT_EQ(empty.calls[5], "container extra");
    EXPECT_EQ(empty.calls[6], "end container 1");
}
