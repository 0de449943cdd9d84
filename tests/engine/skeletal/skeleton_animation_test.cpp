// Animation playback: crossfades, queued animations, complete events and the
// empty animation, on the shared test skeleton (upper's setup rotation 90).
#include "engine/skeletal/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_test_fixture.h"

using namespace skeleton_fixture;

namespace {

constexpr float EPS = 1e-4f;

// Keeps one completion counter per track, indexed by the entry's track index, plus the completed
// animations' names in firing order. An entry without an animation is logged as "(empty)".
struct Completion_Log {
    int count[Animation_State::TRACK_COUNT] = {};
    std::vector<std::string> names;
};

void Record_Completion(Animation_State&, const Track_Entry& entry, void* user_data) {
    auto* log = static_cast<Completion_Log*>(user_data);
    ++log->count[entry.track_index];
    log->names.push_back(entry.animation ? entry.animation->name : "(empty)");
}

// Each test gets a freshly read skeleton, with an Animation_State_Data built over its data and an
// Animation_State built over that. Completions go to `log`.
class Animation_State_Test : public ::testing::Test {
protected:
    // ASSERT failures here only leave SetUp, and gtest then skips the test body. The three
    // animations are looked up by name and must all exist.
    void SetUp() override {
        data = Read_Fixture(atlas);
        ASSERT_NE(data, nullptr);
        skeleton = std::make_unique<Skeleton>(*data);
        state_data = std::make_unique<Animation_State_Data>(*data);
        state = std::make_unique<Animation_State>(*state_data);
        pose_a = data->Find_Animation("pose_a");
        pose_b = data->Find_Animation("pose_b");
        one_shot = data->Find_Animation("one_shot");
        ASSERT_TRUE(pose_a && pose_b && one_shot);
        state->listener = Record_Completion;
        state->user_data = &log;
    }
    // Mirrors one frame. Update advances the track times and switches queued entries, Apply writes
    // the blended local values into the bones, and Update_World_Transform derives the world
    // values. A zero dt still applies the current pose.
    void Step(float dt) {
        state->Update(dt);
        state->Apply(*skeleton);
        skeleton->Update_World_Transform();
    }
    Bone& Upper() { return *skeleton->Find_Bone("upper"); }
    Bone& Lower() { return *skeleton->Find_Bone("lower"); }

    // The members are destroyed in reverse order: state, then state_data, skeleton and data, then
    // atlas. The attachments in data point at the atlas, and the states at the data, so this order
    // must be kept.
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<Animation_State_Data> state_data;
    std::unique_ptr<Animation_State> state;
    const Animation* pose_a = nullptr;
    const Animation* pose_b = nullptr;
    const Animation* one_shot = nullptr;
    Completion_Log log;
};

TEST_F(Animation_State_Test, Crossfade_Blends_Over_The_Mix_Time) {
    // Pairs without their own mix fall back to default_mix. So pose_a to pose_b takes 0.4, while
    // the unset reverse pair reports 1.0.
    state_data->default_mix = 1.0f;
    EXPECT_TRUE(state_data->Set_Mix(pose_a, pose_b, 0.4f));
    EXPECT_FLOAT_EQ(state_data->Get_Mix(pose_a, pose_b), 0.4f);
    EXPECT_FLOAT_EQ(state_data->Get_Mix(pose_b, pose_a), 1.0f);

    state->Set_Animation(0, pose_a, true);
    Step(0.0f);
    // Upper's setup rotation is 90 and pose_a adds 20, giving 110. pose_a also lifts lower from
    // its setup y of 0 to 4.
    EXPECT_NEAR(Upper().rotation, 110.0f, EPS);
    EXPECT_NEAR(Lower().y, 4.0f, EPS);

    const Track_Entry* entry = state->Set_Animation(0, pose_b, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(entry->mix_duration, 0.4f);
    // Both drive upper's rotation: 110 -> 150. Only pose_a lifts lower: its
    // lift returns to the setup pose over the mix.
    struct Point {
        // `dt` is the step taken, and the rest are the values expected after it. At mix_time 0.2
        // of 0.4, rotation is halfway from 110 to 150, giving 130, and the lift is halfway back
        // from 4, giving 2.
        float dt, rotation, lift;
    } const points[] = {{0.0f, 110.0f, 4.0f}, {0.2f, 130.0f, 2.0f}, {0.2f, 150.0f, 0.0f}, {0.3f, 150.0f, 0.0f}};
    for (const Point& p : points) {
        Step(p.dt);
        EXPECT_NEAR(Upper().rotation, p.rotation, EPS) << "after " << entry->mix_time;
        EXPECT_NEAR(Lower().y, p.lift, EPS) << "after " << entry->mix_time;
    }
    EXPECT_EQ(state->Get_Current(0)->mixing_from, nullptr) << "the fade is over";
    EXPECT_NEAR(Lower().scale_x, 4.0f, EPS) << "pose_b doubles the setup scale of 2";
}

TEST_F(Animation_State_Test, Queued_Animation_Starts_When_The_One_Shot_Ends) {
    state->Set_Animation(0, one_shot, false);
    state->Add_Animation(0, pose_b, true, 0.0f);
    // one_shot lasts 0.5, so at 0.3 it is still playing and has not completed.
    Step(0.3f);
    EXPECT_EQ(state->Get_Current(0)->animation, one_shot);
    EXPECT_EQ(log.count[0], 0);
    Step(0.3f);  // one_shot lasts 0.5
    const Track_Entry* current = state->Get_Current(0);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->animation, pose_b);
    // The step to 0.6 overshoots one_shot's end by 0.1, and that 0.1 carries into pose_b's track
    // time.
    EXPECT_NEAR(current->track_time, 0.1f, EPS);
    EXPECT_EQ(log.names, (std::vector<std::string>{"one_shot"}));
    EXPECT_NEAR(Upper().rotation, 150.0f, EPS) << "no mix time: pose_b at once";
}

TEST_F(Animation_State_Test, Queued_After_A_Loop_Starts_At_The_End_Of_The_Loop_In_Progress) {
    Track_Entry* entry = state->Set_Animation(0, pose_a, true);
    // This puts the loop halfway through its second second. A queued entry with no delay waits for
    // the end of the loop in progress, at 2.0, not for the end of the first loop.
    entry->track_time = 1.5f;
    state->Add_Animation(0, pose_b, true, 0.0f);
    Step(0.4f);
    EXPECT_EQ(state->Get_Current(0)->animation, pose_a);
    // The steps bring the time to 1.9, which is still pose_a, then to 2.1, which is pose_b with
    // 0.1 already played.
    Step(0.2f);
    EXPECT_EQ(state->Get_Current(0)->animation, pose_b);
    EXPECT_NEAR(state->Get_Current(0)->track_time, 0.1f, EPS);
}

TEST_F(Animation_State_Test, Queued_With_A_Delay_Starts_That_Far_Into_The_One_Before) {
    state->Set_Animation(0, pose_a, true);
    // The 0.25 delay is counted from pose_a's start: 0.2 is not yet reached, and 0.3 has passed
    // it.
    state->Add_Animation(0, pose_b, false, 0.25f);
    Step(0.2f);
    EXPECT_EQ(state->Get_Current(0)->animation, pose_a);
    Step(0.1f);
    EXPECT_EQ(state->Get_Current(0)->animation, pose_b);
}

TEST_F(Animation_State_Test, Complete_Fires_Once_Per_Loop_And_Once_For_A_One_Shot) {
    state->Set_Animation(0, pose_a, true);   // 1 s loop
    state->Set_Animation(1, one_shot, false);  // 0.5 s
    // Track 0's 1 s loop completes at 1, 2 and 3, giving three events. Track 1's 0.5 s one_shot
    // completes once, at 0.5, and then holds.
    for (int i = 0; i < 14; ++i) Step(0.25f);  // 3.5 s
    EXPECT_EQ(log.count[0], 3);
    EXPECT_EQ(log.count[1], 1);
    // The one-shot holds its last pose.
    EXPECT_NEAR(Upper().rotation, 0.0f, EPS);
    EXPECT_NEAR(skeleton->Find_Slot("box")->color.a, 0.0f, EPS);
}

TEST_F(Animation_State_Test, Listener_May_Change_Tracks_While_Notified) {
    struct Context {
        const Animation* next;
        int calls = 0;
    } context{pose_b};
    state->user_data = &context;
    // A captureless lambda converts to the listener's function pointer. It replaces track 0's
    // entry from inside the completion callback.
    state->listener = [](Animation_State& s, const Track_Entry& entry, void* user_data) {
        auto* c = static_cast<Context*>(user_data);
        ++c->calls;
        if (entry.track_index == 0) s.Set_Animation(0, c->next, true);
    };
    state->Set_Animation(0, one_shot, false);
    Step(0.6f);
    // one_shot completes once, at 0.5. The pose_b loop set by the listener has played only 0.1 of
    // its 1 s when the step ends, so it has not completed.
    EXPECT_EQ(context.calls, 1);
    EXPECT_EQ(state->Get_Current(0)->animation, pose_b);
}

TEST_F(Animation_State_Test, Empty_Animation_Returns_To_Setup_And_Clears_The_Track) {
    struct Case {
        float mix;
        float mid_rotation;  // after half the mix
    } const cases[] = {{0.0f, 90.0f}, {0.4f, 100.0f}};
    for (const Case& c : cases) {
        // Rebuilds the whole fixture so each case starts from the setup pose, an empty state and
        // an empty log.
        SetUp();
        state->Set_Animation(0, pose_a, true);
        Step(0.1f);
        ASSERT_NEAR(Upper().rotation, 110.0f, EPS);
        state->Set_Empty_Animation(0, c.mix);
        Step(c.mix * 0.5f);
        // With a 0.4 mix, at 0.2 the rotation is halfway from 110 back to the setup 90, giving
        // 100. With a zero mix, the first zero-length step already returns to the setup 90.
        EXPECT_NEAR(Upper().rotation, c.mid_rotation, EPS) << "mix " << c.mix;
        Step(c.mix * 0.5f);
        EXPECT_NEAR(Upper().rotation, 90.0f, EPS) << "mix " << c.mix;
        EXPECT_NEAR(Lower().y, 0.0f, EPS) << "mix " << c.mix;
        EXPECT_EQ(state->Get_Current(0), nullptr) << "mix " << c.mix;
    }
}

TEST_F(Animation_State_Test, Null_Animation_And_Queued_Empty_Clear_The_Track) {
    state->Set_Animation(0, pose_a, true);
    // A null animation clears the track. After one step no current entry remains.
    state->Set_Animation(0, nullptr, true);
    Step(0.0f);
    EXPECT_EQ(state->Get_Current(0), nullptr);

    state->Set_Animation(0, one_shot, false);
    // The empty animation is queued with zero mix and zero delay. It takes over when one_shot ends
    // at 0.5, then clears the track and returns upper to its setup 90. The test expects only
    // one_shot's completion to be logged.
    state->Add_Empty_Animation(0, 0.0f, 0.0f);
    Step(0.6f);
    EXPECT_EQ(state->Get_Current(0), nullptr);
    EXPECT_NEAR(Upper().rotation, 90.0f, EPS);
    EXPECT_EQ(log.count[0], 1);
}

TEST_F(Animation_State_Test, Attachment_Key_Switches_At_Its_Time) {
    state->Set_Animation(0, one_shot, false);
    // The swap key sits at 0.25, so the attachment is still there at 0.2 and cleared by 0.3.
    Step(0.2f);
    EXPECT_NE(skeleton->Find_Slot("cloth")->attachment, nullptr);
    Step(0.1f);
    EXPECT_EQ(skeleton->Find_Slot("cloth")->attachment, nullptr);
}

TEST_F(Animation_State_Test, Bad_Track_And_A_Full_Pool_Give_No_Entry) {
    // Track indices below 0 or at TRACK_COUNT and above give no entry.
    EXPECT_EQ(state->Set_Animation(-1, pose_a, true), nullptr);
    EXPECT_EQ(state->Add_Animation(Animation_State::TRACK_COUNT, pose_a, true, 0.0f), nullptr);
    int added = 0;
    while (state->Add_Animation(0, pose_a, false, 0.0f)) ++added;
    EXPECT_EQ(added, static_cast<int>(Animation_State::ENTRY_CAPACITY));
    // Set_Animation frees track 0's queued entries before taking one, so it succeeds on a full
    // pool. Those freed entries are what the add on track 1 then uses.
    EXPECT_NE(state->Set_Animation(0, pose_b, true), nullptr) << "a set frees the queue first";
    EXPECT_NE(state->Add_Animation(1, pose_a, false, 0.0f), nullptr);
}

}  // namespace
