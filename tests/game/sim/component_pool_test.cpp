/*
 * Checks Component_Pool, which keeps at most N records packed in positions 0 to Count and has one
 * sparse entry per entity index giving each record's position. Removing a record moves the last
 * one into the hole and updates that record's sparse entry. The tests follow that move: a moved
 * record must keep its values, owned objects and inner lists, and a removed one must release what
 * it owns exactly once. Refused adds and removals of absent entities or ENTITY_NONE are logged and
 * change nothing, and records must compare equal byte for byte whatever memory the pool was built
 * over.
 */
#include "game/sim/component_catalogue.h"

#include "engine/scene2d/node_tree_2d.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

// A one-field record; Plain_Pool holds at most four of them, so a fifth add finds it full.
struct Plain {
    int32_t value = 0;
};
using Plain_Pool = Component_Pool<Plain, 4>;

Entity_Handle Handle(uint32_t index, uint32_t generation = 0) { return Make_Entity_Handle(index, generation); }

struct Component_Pool_Test : testing::Test {
    std::unique_ptr<Plain_Pool> pool = std::make_unique<Plain_Pool>("Plain");
    Entity_Handle Add(uint32_t index, int32_t value) {
        pool->Add_Component(Handle(index))->value = value;
        return Handle(index);
    }
};

TEST_F(Component_Pool_Test, RemovingTheFirstOfThreeMovesTheThirdIntoItsPlace) {
    Add(10, 1);
    Add(20, 2);
    Add(30, 3);
    // Dense order was 10, 20, 30; 30 moves into position 0 and its sparse entry becomes 0, giving
    // 30, 20.
    pool->Remove_Component(Handle(10));
    ASSERT_EQ(pool->Count(), 2u);
    EXPECT_EQ(pool->Handle_At(0), Handle(30));
    EXPECT_EQ(pool->Record_At(0).value, 3);
    EXPECT_EQ(pool->Sparse_Entry(30), 0);
    EXPECT_EQ(pool->Sparse_Entry(10), COMPONENT_NO_POSITION);
    EXPECT_EQ(pool->Find_Component(Handle(20))->value, 2);
}

TEST_F(Component_Pool_Test, RemovingTheLastRecordMovesNothing) {
    Add(1, 1);
    Add(2, 2);
    // The last record has nothing after it to move, so only its sparse entry is cleared.
    pool->Remove_Component(Handle(2));
    EXPECT_EQ(pool->Count(), 1u);
    EXPECT_EQ(pool->Handle_At(0), Handle(1));
    EXPECT_EQ(pool->Sparse_Entry(1), 0);
    EXPECT_EQ(pool->Sparse_Entry(2), COMPONENT_NO_POSITION);
    pool->Remove_Component(Handle(1));
    EXPECT_EQ(pool->Count(), 0u);
    EXPECT_EQ(pool->Sparse_Entry(1), COMPONENT_NO_POSITION);
}

TEST_F(Component_Pool_Test, RemoveIfPresentOfAnAbsentEntityChangesNothing) {
    Add(3, 7);
    // Called twice: removing an entity with no record changes nothing each time and leaves entity
    // 3 alone.
    for (int i = 0; i < 2; ++i) Remove_Component_If_Present<Plain_Pool>(pool.get(), Handle(4));
    EXPECT_EQ(pool->Count(), 1u);
    EXPECT_EQ(pool->Find_Component(Handle(3))->value, 7);
}

TEST_F(Component_Pool_Test, GenerationsAreNotCompared) {
    Add(6, 42);
    pool->Remove_Component(Handle(6));
    Add(6, 43);  // the index's next owner
    // The pool keys on the index alone, so a handle of any generation reaches whichever entity now
    // owns index 6.
    EXPECT_EQ(pool->Find_Component(Handle(6, 0))->value, 43);
    EXPECT_EQ(pool->Find_Component(Handle(6, 1))->value, 43);
}

TEST_F(Component_Pool_Test, RefusedAddsAreLoggedWithTheTypeAndChangeNothing) {
    Add(1, 1);
    {
        Log_Capture log;
        // A second add for an entity already present is refused with null and a log line naming
        // the pool type and method.
        EXPECT_EQ(pool->Add_Component(Handle(1)), nullptr);
        EXPECT_TRUE(log.Contains("Component_Pool<Plain>::Add_Component"));
    }
    Add(2, 2);
    Add(3, 3);
    Add(4, 4);
    {
        Log_Capture log;
        // Four records fill the pool, so both the fifth entity and ENTITY_NONE are refused, with
        // one log line each.
        EXPECT_EQ(pool->Add_Component(Handle(5)), nullptr);  // full
        EXPECT_EQ(pool->Add_Component(ENTITY_NONE), nullptr);
        EXPECT_EQ(log.Count("Component_Pool<Plain>::Add_Component"), 2);
    }
    EXPECT_EQ(pool->Count(), 4u);
    EXPECT_EQ(pool->Find_Component(Handle(1))->value, 1);
}

TEST_F(Component_Pool_Test, TheNoneHandleAndAbsentEntitiesAreNeverIndexed) {
    Add(0, 5);
    EXPECT_FALSE(pool->Has_Component(ENTITY_NONE));
    EXPECT_EQ(pool->Find_Component(ENTITY_NONE), nullptr);
    EXPECT_EQ(pool->Find_Component(Handle(8191)), nullptr);
    Log_Capture log;
    // Get_Component on ENTITY_NONE returns a record outside the entity slots, so writing to it
    // leaves entity 0 at 5. It logs, as do the two removals, making three lines in all.
    pool->Get_Component(ENTITY_NONE).value = 99;  // a scratch record, not entity 0's
    pool->Remove_Component(Handle(1));
    pool->Remove_Component(ENTITY_NONE);
    EXPECT_EQ(log.Count("Component_Pool<Plain>"), 3);
    EXPECT_EQ(pool->Find_Component(Handle(0))->value, 5);
    EXPECT_EQ(pool->Count(), 1u);
}

TEST(Component_Pool_Capacity, AOneRecordStorageTakesAnotherEntityAfterARemoval) {
    auto boss = std::make_unique<Component_Pool_Of<Component_Boss_2>>("Component_Boss_2");
    ASSERT_NE(boss->Add_Component(Handle(1)), nullptr);
    // Removal frees the only slot, so a different entity fits afterwards.
    boss->Remove_Component(Handle(1));
    ASSERT_NE(boss->Add_Component(Handle(2)), nullptr);
    EXPECT_EQ(boss->Count(), 1u);
    EXPECT_EQ(boss->Handle_At(0), Handle(2));
}

// The determinism hash reads plain records whole, padding included: a storage
// made over memory full of stale bytes must still give records that compare as
// bytes, whether freshly added or moved into a hole.
TEST(Component_Pool_Padding, RecordsReadTheSameWhateverTheMemoryHeldBefore) {
    using Sensor_Pool = Component_Pool<Component_Sensor, 4>;
    static_assert(sizeof(Component_Sensor) > 3 * sizeof(uint32_t) + 1, "the sensor record has padding to check");
    // alignof extra bytes give std::align room to find an aligned spot. The 0xFF fill makes any
    // byte the pool does not write show up as stale.
    std::unique_ptr<unsigned char[]> memory(new unsigned char[sizeof(Sensor_Pool) + alignof(Sensor_Pool)]);
    std::memset(memory.get(), 0xFF, sizeof(Sensor_Pool) + alignof(Sensor_Pool));
    void* place = memory.get();
    size_t space = sizeof(Sensor_Pool) + alignof(Sensor_Pool);
    Sensor_Pool* pool = new (std::align(alignof(Sensor_Pool), sizeof(Sensor_Pool), place, space)) Sensor_Pool("Sensor");

    Component_Sensor expected{};
    // Zeroing before value construction leaves the reference record's padding at zero, the bytes
    // each pool record must also carry.
    std::memset(static_cast<void*>(&expected), 0, sizeof(expected));
    new (&expected) Component_Sensor();
    expected.category = 12;
    // Entity 1 lands in position 0 and entity 2 in position 1. After 1 is removed, entity 2's
    // record is moved into the hole and must still match byte for byte.
    for (uint32_t index : {1u, 2u}) pool->Add_Component(Handle(index))->category = 12;
    EXPECT_EQ(std::memcmp(&pool->Record_At(0), &expected, sizeof(expected)), 0);
    pool->Remove_Component(Handle(1));
    ASSERT_EQ(pool->Count(), 1u);
    EXPECT_EQ(std::memcmp(&pool->Record_At(0), &expected, sizeof(expected)), 0);
    // The pool was built with placement new, so it is destroyed by hand; the unique_ptr frees only
    // the raw bytes.
    pool->~Sensor_Pool();
}

// ---- Records that own an object: each object released exactly once.

int behaviours_alive = 0;
// Counts live instances in behaviours_alive, so the test sees when a shop's owned behaviour is
// destroyed.
struct Counting_Behaviour final : Shop_Item_Behaviour {
    int32_t id;
    explicit Counting_Behaviour(int32_t id_) : id(id_) { ++behaviours_alive; }
    ~Counting_Behaviour() override { --behaviours_alive; }
};

TEST(Owning_Records, AStorytellersConversationMovesWithItsRecord) {
    auto pool = std::make_unique<Component_Pool_Of<Component_Storyteller>>("Component_Storyteller");
    for (uint32_t i = 0; i < 3; ++i) {
        Component_Storyteller* record = pool->Add_Component(Handle(i));
        record->config = int32_t(i);
        record->talking = true;
        record->dialogue.group = int32_t(10 + i);
        record->dialogue.line = int32_t(i);
    }
    // Removing entity 0 moves entity 2's record and its conversation into position 0; entity 1
    // stays put.
    pool->Remove_Component(Handle(0));
    // Entity 2 moved into position 0 with its own conversation, at its own line.
    ASSERT_EQ(pool->Handle_At(0), Handle(2));
    EXPECT_EQ(pool->Record_At(0).config, 2);
    EXPECT_EQ(pool->Record_At(0).dialogue.group, 12);
    EXPECT_EQ(pool->Record_At(0).dialogue.line, 2);
    EXPECT_EQ(pool->Find_Component(Handle(1))->dialogue.group, 11);
}

TEST(Owning_Records, ShopBehavioursAndSkeletonSharesAreReleasedOnce) {
    behaviours_alive = 0;
    auto shops = std::make_unique<Component_Pool_Of<Component_Shop>>("Component_Shop");
    for (uint32_t i = 0; i < 4; ++i) shops->Add_Component(Handle(i))->behaviour = std::make_unique<Counting_Behaviour>(int32_t(i));
    // Removing one shop destroys its behaviour once: four made, three alive.
    shops->Remove_Component(Handle(1));
    EXPECT_EQ(behaviours_alive, 3);
    EXPECT_EQ(static_cast<Counting_Behaviour*>(shops->Find_Component(Handle(3))->behaviour.get())->id, 3);

    // The storage holds one share; dropping it leaves the counting owner's share.
    const auto owner = std::make_shared<int>(0);
    auto spines = std::make_unique<Component_Pool_Of<Component_Spine_Instance>>("Component_Spine_Instance");
    // The aliasing constructor shares owner's count while pointing at its int. The pointer is only
    // counted, so use_count shows how many shares the pool holds: one for owner plus one per
    // record.
    for (uint32_t i = 0; i < 2; ++i)
        spines->Add_Component(Handle(i))->instance =
            std::shared_ptr<Spine_Skeleton_Instance>(owner, reinterpret_cast<Spine_Skeleton_Instance*>(owner.get()));
    EXPECT_EQ(owner.use_count(), 3);
    spines->Remove_Component(Handle(0));
    EXPECT_EQ(owner.use_count(), 2);
    // Destroying the pool drops the last record's share; destroying shops then ends the other
    // three behaviours.
    spines.reset();
    EXPECT_EQ(owner.use_count(), 1);
    shops.reset();
    EXPECT_EQ(behaviours_alive, 0);
}

TEST(Owning_Records, BalloonNodesGoBackToTheirTree) {
    auto tree = std::make_unique<Node_Tree_2D>();
    const int32_t empty = tree->Get_Node_Count();
    auto pool = std::make_unique<Component_Pool_Of<Component_Speech_Balloon>>("Component_Speech_Balloon");
    for (uint32_t i = 0; i < 3; ++i) {
        // Each record's node roots a two-node subtree. Removing a record gives both nodes back to
        // the tree, 6 to 4, and destroying the pool gives back the rest.
        Node_2D* node = tree->Alloc_Node(nullptr, true);
        tree->Attach(node, tree->Alloc_Node(nullptr, false));  // a subtree of two
        pool->Add_Component(Handle(i))->node = Node_2D_Ref(node);
    }
    EXPECT_EQ(tree->Get_Node_Count(), empty + 6);
    pool->Remove_Component(Handle(0));
    EXPECT_EQ(tree->Get_Node_Count(), empty + 4);
    pool.reset();
    EXPECT_EQ(tree->Get_Node_Count(), empty);
}

TEST(Owning_Records, PolygonArraysAreFreedWithTheirRecord) {
    auto pool = std::make_unique<Component_Pool_Of<Component_Physics_Polygons>>("Component_Physics_Polygons");
    // Entities 0, 1 and 2 get arrays of 2, 3 and 4 polygons.
    for (uint32_t i = 0; i < 3; ++i) pool->Add_Component(Handle(i))->polygons.Reset(int32_t(i) + 2);
    const Physics_Polygon* survivor = pool->Find_Component(Handle(2))->polygons.begin();
    pool->Remove_Component(Handle(0));
    // Entity 2's record moves from position 2 to 0 but keeps the same array pointer, so the array
    // is handed over rather than copied.
    ASSERT_EQ(pool->Find_Component(Handle(2))->polygons.begin(), survivor);
    EXPECT_EQ(pool->Find_Component(Handle(2))->polygons.Count(), 4);
    // The sanitizer runs of the suite catch a double free or a leak here.
    pool.reset();
}

// ---- Records with inner lists copy their live elements.

TEST(List_Records, AMovedRecordKeepsItsListAndTheHoleIsOverwritten) {
    // Entity 0's list holds one handle and entity 1's holds two. After entity 0 goes, entity 1's
    // record moves into position 0 and must read exactly 7 and 8, with nothing of 100 left over.
    auto pool = std::make_unique<Component_Pool_Of<Component_Damage_Hit_List>>("Component_Damage_Hit_List");
    pool->Add_Component(Handle(0))->hit.Push(Handle(100));
    Component_Damage_Hit_List* last = pool->Add_Component(Handle(1));
    last->hit.Push(Handle(7));
    last->hit.Push(Handle(8));
    pool->Remove_Component(Handle(0));
    const Component_Damage_Hit_List& moved = pool->Get_Component(Handle(1));
    ASSERT_EQ(moved.hit.count, 2u);
    EXPECT_EQ(moved.hit[0], Handle(7));
    EXPECT_EQ(moved.hit[1], Handle(8));
}

}  // namespace
