/*
 * Checks the component catalogue COMPONENT_TYPES and the Component_Manager built over it. The
 * catalogue gives each type a fixed index, name and capacity, plus type-erased accessors such as
 * sparse_entry and handle_at, which work on the untyped storage the manager returns for an index.
 * The fixture adds records through the typed Get<T>() pools and reads the dense order back through
 * the catalogue. This lets batch Remove_Entities be compared with single Remove_Entity calls
 * record by record.
 */
#include "game/sim/component_manager.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

Entity_Handle Handle(uint32_t index) { return Make_Entity_Handle(index, 0); }

TEST(Component_Catalogue, HoldsTheGamesTypesWithTheirCapacities) {
    // A few types from each range; the slot of a type is its index everywhere.
    const struct {
        int32_t index;
        const char* name;
        int32_t capacity;
    } cases[] = {
        {0, "Component_Position", 8192},         {2, "Component_Physics_Polygons", 128},
        {15, "Component_Spine_Instance", 64},    {39, "Component_Butterfly", 256},
        {43, "Component_Boss_Bar", 1},           {45, "Component_Audio_Listener", 1},
        {46, "Component_Looping_Sound", 256},    {47, "Component_Time_Delay", 16},
        {54, "Unit_Group", 512},                 {63, "Unit_AI_State", 6144},
        {65, "Component_Unit_Timers", 6144},     {90, "Component_Boss_1_Skull", 1},
        {101, "Component_Storyteller", 16},      {121, "Component_Shop", 32},
        {148, "Component_Health", 8192},         {160, "Component_Spread_Fire_Area", 512},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(COMPONENT_TYPES[c.index].name, c.name);
        EXPECT_EQ(COMPONENT_TYPES[c.index].capacity, c.capacity);
    }
    // Over the whole table, 19 types have the full 8192 and 19 hold at most two records. Every
    // capacity passes the bit test except 6144, for which 6144 & 6143 is 4096, so it is allowed by
    // name.
    int32_t full_size = 0, tiny = 0;
    for (const Component_Type_Entry& type : COMPONENT_TYPES) {
        if (type.capacity == 8192) ++full_size;
        if (type.capacity <= 2) ++tiny;
        const bool power_of_two = (type.capacity & (type.capacity - 1)) == 0;
        EXPECT_TRUE(power_of_two || type.capacity == 6144) << type.name;
    }
    EXPECT_EQ(full_size, 19);
    EXPECT_EQ(tiny, 19);
    // The compile-time index agrees with the table slot checked above.
    EXPECT_EQ(Component_Type_Info<Component_Health>::INDEX, 148);
}

TEST(Component_Manager_Build, MakesEveryStorageEmptyAndLogsItsSizeOnce) {
    Log_Capture log;
    auto components = std::make_unique<Component_Manager>();
    // The size line is written once for the whole manager, not once per storage.
    EXPECT_EQ(log.Count("Total component manager memory consumption:"), 1);
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type) {
        EXPECT_EQ(components->Count(type), 0u) << COMPONENT_TYPES[type].name;
        // Indices 0, 4095 and 8191 probe the start, middle and end of the sparse range, and each
        // must read COMPONENT_NO_POSITION whatever the type's capacity.
        for (uint32_t index : {0u, 4095u, 8191u})
            EXPECT_EQ(COMPONENT_TYPES[type].sparse_entry(components->Storage(type), index), COMPONENT_NO_POSITION);
    }
    // About 8.5 MB of storages, fixed by the capacities and records.
    const size_t megabytes = Component_Manager::Total_Storage_Size() >> 20;
    EXPECT_GE(megabytes, 6u);
    EXPECT_LE(megabytes, 12u);
}

struct Component_Manager_Test : testing::Test {
    // The manager holds megabytes of storage, so it is kept on the heap.
    std::unique_ptr<Component_Manager> components = std::make_unique<Component_Manager>();
    // Entity i gets a position, and a health record when `with_health`.
    void Give(uint32_t index, bool with_health) {
        components->Get<Component_Position>().Add_Component(Handle(index))->position.x = float(index);
        if (with_health) components->Get<Component_Health>().Add_Component(Handle(index))->health = float(index);
    }
    // Walks a type's dense records from position 0 to Count and returns their handles, showing the
    // order that removals leave.
    std::vector<Entity_Handle> Order(int32_t type) const {
        std::vector<Entity_Handle> order;
        for (uint32_t p = 0; p < components->Count(type); ++p)
            order.push_back(COMPONENT_TYPES[type].handle_at(components->Storage(type), p));
        return order;
    }
};

TEST_F(Component_Manager_Test, ARepeatedEntityIsRemovedOnce) {
    for (uint32_t i = 0; i < 4; ++i) Give(i, true);
    const Entity_Handle list[] = {Handle(1), Handle(1), Handle(3)};
    // Entities 0 to 3 hold both records and handle 1 is listed twice. Removing 1 moves 3 into its
    // place, giving 0, 3, 2; removing 3 moves 2 up, giving 0, 2. The repeat of 1 must change
    // nothing further.
    components->Remove_Entities(list, 3);
    EXPECT_EQ(Order(0), (std::vector<Entity_Handle>{Handle(0), Handle(2)}));
    EXPECT_EQ(Order(148), (std::vector<Entity_Handle>{Handle(0), Handle(2)}));
}

TEST_F(Component_Manager_Test, BatchAndSingleRemovalsLeaveTheSameOrder) {
    // Each list goes in one batch to the fixture's manager and handle by handle to a fresh manager
    // built the same way. Odd entities lack a health record, so some handles miss one storage.
    const std::vector<std::vector<Entity_Handle>> lists = {
        {Handle(2), Handle(5)},             // the second is the storage's last record
        {Handle(5), Handle(0), Handle(3)},
        {Handle(4)},                        // one handle takes the single path
        {},
        {Handle(7), Handle(6)},             // entities without components
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(testing::Message() << "list of " << list.size());
        auto singles = std::make_unique<Component_Manager>();
        for (uint32_t i = 0; i < 6; ++i) {
            Give(i, i % 2 == 0);
            singles->Get<Component_Position>().Add_Component(Handle(i));
            if (i % 2 == 0) singles->Get<Component_Health>().Add_Component(Handle(i));
        }
        components->Remove_Entities(list.data(), uint32_t(list.size()));
        for (const Entity_Handle handle : list) singles->Remove_Entity(handle);
        for (const int32_t type : {0, 148}) {
            std::vector<Entity_Handle> expected;
            for (uint32_t p = 0; p < singles->Count(type); ++p)
                expected.push_back(COMPONENT_TYPES[type].handle_at(singles->Storage(type), p));
            EXPECT_EQ(Order(type), expected);
        }
        // This list changed the batch manager, so a fresh one is made for the next list; singles
        // is rebuilt inside the loop.
        components = std::make_unique<Component_Manager>();
    }
}

}  // namespace
