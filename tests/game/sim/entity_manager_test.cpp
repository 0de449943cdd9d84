/*
 * Unit tests pin down how Entity_Manager hands out and takes back handles. Each handle packs an
 * index and a generation: untouched indices are issued in rising order, and freed ones return
 * first in, first out with the generation raised by one, so an older handle stops validating.
 * Several tests first fill the manager to ENTITY_CAPACITY so the next Create has to reuse a freed
 * index. Parent links are checked through Set_Parent, Get_Parent, Get_Children, Detach_Child and
 * Destroy, which removes a whole subtree, and Create_Alone is compared with Create call for call.
 */
#include "game/sim/entity_manager.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each test gets a freshly built manager, so indices start at zero and no generation has been
// raised yet.
struct Entity_Manager_Test : testing::Test {
    std::unique_ptr<Entity_Manager> entities = std::make_unique<Entity_Manager>();
};

// A fresh manager issues indices 0, 1, 2 in order, all at generation 0 and all valid.
TEST_F(Entity_Manager_Test, FirstHandlesCountUpWithGenerationZero) {
    for (uint32_t i = 0; i < 3; ++i) {
        const Entity_Handle handle = entities->Create();
        EXPECT_EQ(Entity_Index(handle), i);
        EXPECT_EQ(Entity_Generation(handle), 0u);
        EXPECT_TRUE(entities->Is_Valid(handle));
    }
}

TEST_F(Entity_Manager_Test, FreedIndicesComeBackLastWithTheNextGeneration) {
    // Every index is taken first, so the Create after destroying index 5 must reuse it; its
    // generation goes from 0 to 1, and the old generation-0 handle no longer validates.
    Entity_Handle all[ENTITY_CAPACITY];
    for (Entity_Handle& handle : all) handle = entities->Create();
    entities->Destroy(all[5]);
    const Entity_Handle again = entities->Create();
    EXPECT_EQ(Entity_Index(again), 5u);
    EXPECT_EQ(Entity_Generation(again), 1u);
    EXPECT_FALSE(entities->Is_Valid(all[5]));
    EXPECT_TRUE(entities->Is_Valid(again));
}

TEST_F(Entity_Manager_Test, ReuseIsFirstInFirstOut) {
    Entity_Handle all[ENTITY_CAPACITY];
    for (Entity_Handle& handle : all) handle = entities->Create();
    // Freed in the order 9, 2, 7, the indices return in exactly that order: neither sorted nor
    // last-freed-first.
    entities->Destroy(all[9]);
    entities->Destroy(all[2]);
    entities->Destroy(all[7]);
    EXPECT_EQ(Entity_Index(entities->Create()), 9u);
    EXPECT_EQ(Entity_Index(entities->Create()), 2u);
    EXPECT_EQ(Entity_Index(entities->Create()), 7u);
}

TEST_F(Entity_Manager_Test, AFullManagerRefusesWithTheNoneHandle) {
    for (uint32_t i = 0; i < ENTITY_CAPACITY; ++i) entities->Create();
    Log_Capture log;
    // With all ENTITY_CAPACITY indices alive, Create returns the ENTITY_NONE handle and logs under
    // its own name, and the alive count stays at capacity.
    EXPECT_EQ(entities->Create(), Entity_Handle(ENTITY_NONE));
    EXPECT_TRUE(log.Contains("Entity_Manager::Create"));
    EXPECT_EQ(entities->Alive_Count(), int32_t(ENTITY_CAPACITY));
}

TEST_F(Entity_Manager_Test, DestroyTakesTheWholeTreeAndRaisesEachGeneration) {
    Entity_Handle all[ENTITY_CAPACITY];
    for (Entity_Handle& handle : all) handle = entities->Create();
    const Entity_Handle root = all[0], child = all[1], grandchild = all[2], other = all[3];
    // Set_Parent takes the parent first and the child second, which builds the chain root, child,
    // grandchild.
    ASSERT_TRUE(entities->Set_Parent(root, child));
    ASSERT_TRUE(entities->Set_Parent(child, grandchild));
    entities->Destroy(root);
    EXPECT_TRUE(entities->Is_Valid(other));
    // Destroying the root frees exactly three entities, and the unlinked entity other survives.
    EXPECT_EQ(entities->Alive_Count(), int32_t(ENTITY_CAPACITY) - 3);
    // Freed parent first, then down the tree; each comes back one generation on.
    for (const Entity_Handle gone : {root, child, grandchild}) {
        EXPECT_FALSE(entities->Is_Valid(gone));
        // With no untouched index left, the next three Creates must reuse the freed indices in the
        // order root, child, grandchild, each at generation 1.
        const Entity_Handle again = entities->Create();
        EXPECT_EQ(Entity_Index(again), Entity_Index(gone));
        EXPECT_EQ(Entity_Generation(again), 1u);
    }
}

TEST_F(Entity_Manager_Test, DestroyingAChildKeepsItsSiblingsInOrder) {
    const Entity_Handle parent = entities->Create();
    Entity_Handle kids[4];
    for (Entity_Handle& kid : kids) {
        kid = entities->Create();
        entities->Set_Parent(parent, kid);
    }
    // Removing the second of four children shifts the later ones up rather than moving the last
    // into the gap, so the order 0, 2, 3 is kept.
    entities->Destroy(kids[1]);
    const Entity_Children& list = entities->Get_Children(parent);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(Entity_Handle(list.children[0]), kids[0]);
    EXPECT_EQ(Entity_Handle(list.children[1]), kids[2]);
    EXPECT_EQ(Entity_Handle(list.children[2]), kids[3]);
}

TEST_F(Entity_Manager_Test, SetParentMovesAChildFromItsFormerParent) {
    const Entity_Handle a = entities->Create();
    const Entity_Handle b = entities->Create();
    const Entity_Handle child = entities->Create();
    entities->Set_Parent(a, child);
    // Reparenting moves the child: a's list becomes empty and Get_Parent reports b.
    entities->Set_Parent(b, child);
    EXPECT_EQ(entities->Get_Children(a).count, 0);
    ASSERT_EQ(entities->Get_Children(b).count, 1);
    EXPECT_EQ(entities->Get_Parent(child), b);
}

TEST_F(Entity_Manager_Test, RefusedLinksChangeNothing) {
    const Entity_Handle parent = entities->Create();
    // Fills parent's child list up to ENTITY_MAX_CHILDREN, so one more child must be refused.
    for (int i = 0; i < ENTITY_MAX_CHILDREN; ++i) ASSERT_TRUE(entities->Set_Parent(parent, entities->Create()));
    const Entity_Handle seventeenth = entities->Create();
    const Entity_Handle grandchild = entities->Create();
    // Hangs grandchild under parent's first child, so making parent a child of grandchild would
    // close a loop two levels down.
    entities->Set_Parent(Entity_Handle(entities->Get_Children(parent).children[0]), grandchild);
    const Entity_Handle stale = entities->Create();
    // Created and then destroyed, stale carries a generation that no longer matches its index.
    entities->Destroy(stale);

    const struct {
        const char* what;
        Entity_Handle parent, child;
    } cases[] = {
        {"a 17th child", parent, seventeenth},
        {"a loop through a grandchild", grandchild, parent},
        {"an entity under itself", seventeenth, seventeenth},
        {"a stale parent", stale, seventeenth},
        {"a stale child", seventeenth, stale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log_Capture log;
        // Every refused link must return false and log under Set_Parent's name.
        EXPECT_FALSE(entities->Set_Parent(c.parent, c.child));
        EXPECT_TRUE(log.Contains("Entity_Manager::Set_Parent"));
    }
    // None of the refusals added a child to parent, gave parent a parent, or attached seventeenth
    // anywhere.
    EXPECT_EQ(entities->Get_Children(parent).count, ENTITY_MAX_CHILDREN);
    EXPECT_EQ(entities->Get_Parent(parent), Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(entities->Get_Parent(seventeenth), Entity_Handle(ENTITY_NONE));
}

TEST_F(Entity_Manager_Test, DestroyingTwiceFreesTheIndexOnce) {
    const Entity_Handle first = entities->Create();
    entities->Create();
    entities->Destroy(first);
    // A second Destroy of the same handle must not free the index again; the alive count of 1 is
    // the other entity.
    entities->Destroy(first);
    EXPECT_EQ(entities->Alive_Count(), 1);
    // Only one index waits in the ring behind the untouched ones: after all other
    // free indices the freed one comes back exactly once.
    int32_t reused = 0;
    // Creates until the manager is full and counts how often first's index comes back, which shows
    // it entered the free ring once.
    while (entities->Alive_Count() < int32_t(ENTITY_CAPACITY))
        if (Entity_Index(entities->Create()) == Entity_Index(first)) ++reused;
    EXPECT_EQ(reused, 1);
}

TEST_F(Entity_Manager_Test, AStaleHandleLeavesTheIndexsNewEntityAlone) {
    const Entity_Handle old_handle = entities->Create();
    entities->Destroy(old_handle);
    // With index 0 freed, these CAPACITY − 1 Creates take indices 1 up to CAPACITY − 1, so the
    // next Create reuses index 0 at generation 1.
    for (uint32_t i = 1; i < ENTITY_CAPACITY; ++i) entities->Create();
    const Entity_Handle reused = entities->Create();
    ASSERT_EQ(Entity_Index(reused), Entity_Index(old_handle));
    // A Destroy through the generation-0 handle must be ignored and leave the entity now at index
    // 0 alive.
    entities->Destroy(old_handle);
    EXPECT_TRUE(entities->Is_Valid(reused));
}

TEST_F(Entity_Manager_Test, ListAliveGivesHandlesInIndexOrder) {
    Entity_Handle h[5];
    for (Entity_Handle& handle : h) handle = entities->Create();
    entities->Destroy(h[1]);
    entities->Destroy(h[3]);
    auto list = std::make_unique<Entity_List>();
    // List_Alive fills the list with live handles in index order, so with h[1] and h[3] freed it
    // holds h[0], h[2], h[4].
    entities->List_Alive(*list);
    ASSERT_EQ(list->count, 3);
    EXPECT_EQ((*list)[0], h[0]);
    EXPECT_EQ((*list)[1], h[2]);
    EXPECT_EQ((*list)[2], h[4]);
}

TEST_F(Entity_Manager_Test, AChainOfEveryEntityIsDestroyedWithoutRecursion) {
    // 8192 deep: a recursive destroy would need far more than a task's fiber stack.
    Entity_Handle previous = entities->Create();
    const Entity_Handle root = previous;
    // Each new entity becomes the child of the previous one, so the chain uses every index and is
    // ENTITY_CAPACITY levels deep.
    for (uint32_t i = 1; i < ENTITY_CAPACITY; ++i) {
        const Entity_Handle next = entities->Create();
        ASSERT_TRUE(entities->Set_Parent(previous, next));
        previous = next;
    }
    // A single Destroy of the root must reach every entity in the chain, leaving none alive.
    entities->Destroy(root);
    EXPECT_EQ(entities->Alive_Count(), 0);
}

TEST_F(Entity_Manager_Test, DetachOfAChildNotInTheListStillClearsItsParent) {
    const Entity_Handle a = entities->Create();
    const Entity_Handle b = entities->Create();
    const Entity_Handle child = entities->Create();
    entities->Set_Parent(a, child);
    // Detach_Child takes a parent index and a child handle. Here b was never child's parent: the
    // call still clears child's parent link, while a's list keeps its entry.
    entities->Detach_Child(Entity_Index(b), child);
    EXPECT_EQ(entities->Get_Children(a).count, 1);
    EXPECT_EQ(entities->Get_Parent(child), Entity_Handle(ENTITY_NONE));
}

// Create_Alone (for callers that hold creation alone) must hand out exactly what
// Create does: the same indices in the same order, the same generations, and
// every entity it made alive, whatever the word of alive bits held before.
TEST_F(Entity_Manager_Test, CreateAloneHandsOutWhatCreateDoes) {
    // A second manager driven only through Create_Alone, while the fixture's manager uses Create;
    // both get the same sequence of calls.
    auto alone = std::make_unique<Entity_Manager>();
    std::vector<Entity_Handle> made, made_alone;
    const auto create_both = [&](int count) {
        for (int i = 0; i < count; ++i) {
            made.push_back(entities->Create());
            made_alone.push_back(alone->Create_Alone());
        }
    };
    create_both(100);
    // Freed out of order and in different words, then handed out again first in,
    // first out, with the next generation.
    for (const int index : {70, 3, 31, 32, 64}) {
        entities->Destroy(made[size_t(index)]);
        alone->Destroy(made_alone[size_t(index)]);
    }
    // ENTITY_CAPACITY − 100 untouched indices plus the 5 freed ones: after 100 creates and 5
    // frees, this fills both managers exactly to capacity.
    create_both(int(ENTITY_CAPACITY) - 100 + 5);
    EXPECT_EQ(made_alone, made);
    // The fresh indices first, then the freed ones in the order they were freed.
    const std::vector<Entity_Handle> reused(made_alone.end() - 5, made_alone.end());
    // Make_Entity_Handle builds the expected handle from index and generation, here each freed
    // index at generation 1.
    EXPECT_EQ(reused, (std::vector<Entity_Handle>{Make_Entity_Handle(70, 1), Make_Entity_Handle(3, 1),
                                                  Make_Entity_Handle(31, 1), Make_Entity_Handle(32, 1),
                                                  Make_Entity_Handle(64, 1)}));
    EXPECT_EQ(alone->Alive_Count(), int32_t(ENTITY_CAPACITY));
    for (size_t i = 0; i < made_alone.size(); ++i) {
        // Only the first 100 handles include the five that were freed; the five reused handles at
        // the end must be valid.
        const bool freed = i < 100 && (i == 70 || i == 3 || i == 31 || i == 32 || i == 64);
        EXPECT_EQ(alone->Is_Valid(made_alone[i]), !freed) << "entity " << i;
    }
    // A full manager refuses alike.
    Log_Capture log;
    // Create_Alone's refusal on a full manager logs under Create's name.
    EXPECT_EQ(alone->Create_Alone(), Entity_Handle(ENTITY_NONE));
    EXPECT_TRUE(log.Contains("Entity_Manager::Create"));
}

}  // namespace
