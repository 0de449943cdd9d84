/*
 * Tests Pointer_Tracker, which keeps one entry per pointer id from down, move and up events
 * arriving between frames. Begin_Frame gives each entry the state the update sees: new, held or
 * released. End_Frame adds the frame step to held time and drops entries whose release has been
 * seen. A mapping set with Set_Mapping is applied to event positions, and the entry table has a
 * fixed capacity.
 */
#include "engine/core/pointer_tracker.h"

#include <gtest/gtest.h>

namespace {

// One frame at 60 per second; three End_Frame steps add up to 0.05.
const float STEP = 1.0f / 60.0f;

// What one game update sees between begin-frame and end-frame.
int State_Seen(Pointer_Tracker& tracker, int id) {
    tracker.Begin_Frame(STEP);
    const Tracked_Pointer* e = tracker.Find_Entry(id);
    const int state = e ? e->state : -1;
    tracker.End_Frame(STEP);
    return state;
}

// A release that arrives before the first frame still shows as new, then released. No update
// misses the press, and the entry is removed after the released frame is seen.
TEST(Pointer_Tracker, EveryPressAndReleaseIsSeenByExactlyOneUpdate) {
    struct Case {
        const char* name;
        int release_after_frames;  // 0: released before the first frame
        int expected[5];           // state seen per frame, -1 gone
    };
    const Case cases[] = {
        {"press and release before the next frame", 0, {POINTER_NEW, POINTER_RELEASED, -1, -1, -1}},
        {"released after one frame", 1, {POINTER_NEW, POINTER_RELEASED, -1, -1, -1}},
        {"held for three frames", 3, {POINTER_NEW, POINTER_HELD, POINTER_HELD, POINTER_RELEASED, -1}},
    };
    for (const Case& c : cases) {
        Pointer_Tracker tracker;
        tracker.Pointer_Down(7, {1.0f, 2.0f});
        for (int f = 0; f < 5; ++f) {
            if (f == c.release_after_frames) tracker.Pointer_Up(7, {3.0f, 4.0f});
            EXPECT_EQ(State_Seen(tracker, 7), c.expected[f]) << c.name << ", frame " << f;
        }
        EXPECT_EQ(tracker.Get_Entries().count, 0) << c.name;
    }
}

// held_time sums the End_Frame steps: 3 x 1/60 = 0.05.
TEST(Pointer_Tracker, HeldTimeAddsTheEndFrameSteps) {
    Pointer_Tracker tracker;
    tracker.Pointer_Down(0, {0.0f, 0.0f});
    for (int f = 0; f < 3; ++f) State_Seen(tracker, 0);
    EXPECT_NEAR(tracker.Find_Entry(0)->held_time, 0.05f, 1e-6f);
    EXPECT_FLOAT_EQ(tracker.Find_Entry(0)->frame_step, STEP);
}

// previous is the position at the last Begin_Frame and start stays at the down position. After a
// frame with no move, previous catches up to position.
TEST(Pointer_Tracker, PositionsFollowTheEventsOneFrameApart) {
    Pointer_Tracker tracker;
    tracker.Pointer_Down(1, {10.0f, 10.0f});
    tracker.Begin_Frame(STEP);
    tracker.End_Frame(STEP);
    tracker.Pointer_Move(1, {20.0f, 30.0f});
    tracker.Begin_Frame(STEP);
    const Tracked_Pointer* e = tracker.Find_Entry(1);
    EXPECT_EQ(e->position, glm::vec2(20.0f, 30.0f));
    EXPECT_EQ(e->previous, glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(e->start, glm::vec2(10.0f, 10.0f));
    EXPECT_EQ(e->state, POINTER_HELD);
    tracker.End_Frame(STEP);
    tracker.Begin_Frame(STEP);
    EXPECT_EQ(e->previous, e->position);
}

// All three entries are released in one step, and no Begin_Frame is needed for End_Frame to drop
// them. A removal that skipped the entry moved into a freed slot would leave one behind.
TEST(Pointer_Tracker, RemovalHandlesTheEntryMovedIntoTheHole) {
    Pointer_Tracker tracker;
    for (int id = 0; id < 3; ++id) tracker.Pointer_Down(id, {0.0f, 0.0f});
    tracker.End_Frame(STEP);
    for (int id = 0; id < 3; ++id) tracker.Pointer_Up(id, {0.0f, 0.0f});
    tracker.End_Frame(STEP);
    EXPECT_EQ(tracker.Get_Entries().count, 0);
}

TEST(Pointer_Tracker, UnknownIdsMappingClearAndCapacity) {
    Pointer_Tracker tracker;
    // Move and up for an id never pressed create no entry.
    tracker.Pointer_Move(9, {1.0f, 1.0f});
    tracker.Pointer_Up(9, {1.0f, 1.0f});
    EXPECT_EQ(tracker.Get_Entries().count, 0);

    tracker.Pointer_Down(0, {4.0f, 6.0f});
    EXPECT_EQ(tracker.Find_Entry(0)->start, glm::vec2(4.0f, 6.0f));  // identity at first
    // The mapping is applied when an event arrives; entry 0 keeps its unmapped start.
    tracker.Set_Mapping([](glm::vec2 p) { return p * 0.5f; });
    tracker.Pointer_Down(1, {4.0f, 6.0f});
    EXPECT_EQ(tracker.Find_Entry(1)->start, glm::vec2(2.0f, 3.0f));
    tracker.Clear();
    EXPECT_EQ(tracker.Get_Entries().count, 0);

    // One more down than the capacity is dropped, and that id is never found.
    for (int id = 0; id < POINTER_TRACKER_CAPACITY + 1; ++id) tracker.Pointer_Down(id, {0.0f, 0.0f});
    EXPECT_EQ(tracker.Get_Entries().count, POINTER_TRACKER_CAPACITY);
    EXPECT_EQ(tracker.Find_Entry(POINTER_TRACKER_CAPACITY), nullptr);
}

}  // namespace
