// Screen requests hold their screens by shared reference and copy exactly what
// each operation promises; the fade timeline of every transition.
#include <gtest/gtest.h>

#include <memory>

#include "game/ui/screen.h"
#include "game/ui/screen_fade.h"

namespace {

// The smallest concrete Screen, since Update is its one required override; it lets the tests watch
// reference counts and requests.
class Test_Screen : public Screen {
public:
    void Update(float) override {}
};

// Make_Pop takes a pop count and a transition and holds no screen. Make_Push holds one screen and
// pops none. Make_Replace pops one and pushes one. All three default to the strips visual.
TEST(Screen_Request_Test, Builders_Fill_Their_Fields) {
    auto a = std::make_shared<Test_Screen>();
    struct Case {
        Screen_Request request;
        int32_t count, pop_count, transition;
    };
    const Case cases[] = {
        {Screen_Request::Make_Pop(1, 0), 0, 1, 0},
        {Screen_Request::Make_Pop(3, 2), 0, 3, 2},
        {Screen_Request::Make_Push(a, 1), 1, 0, 1},
        {Screen_Request::Make_Replace(a, 3), 1, 1, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.count, c.count);
        EXPECT_EQ(c.request.pop_count, c.pop_count);
        EXPECT_EQ(c.request.transition, c.transition);
        EXPECT_EQ(c.request.visual, SCREEN_VISUAL_STRIPS);
        EXPECT_FALSE(c.request.Is_Empty());
        if (c.count) {
            EXPECT_EQ(c.request.screens[0], a);
        }
    }
    EXPECT_TRUE(Screen_Request().Is_Empty());
    // A pop of zero with no screens counts as empty, while Make_Pop(1, 0) with no screens does
    // not, so emptiness needs both counts at zero.
    EXPECT_TRUE(Screen_Request::Make_Pop(0, 0).Is_Empty());
}

TEST(Screen_Request_Test, Clear_Drops_References_And_Keeps_The_Rest) {
    auto a = std::make_shared<Test_Screen>();
    Screen_Request request = Screen_Request::Make_Replace(a, 2);
    request.visual = SCREEN_VISUAL_BLACK_FADE;
    // Two owners: the local pointer and the request.
    EXPECT_EQ(a.use_count(), 2);
    request.Clear();
    EXPECT_EQ(a.use_count(), 1);
    EXPECT_EQ(request.count, 0);
    // Clear releases only the screen references and the count; the pop count, transition and
    // visual stay as built.
    EXPECT_EQ(request.pop_count, 1);
    EXPECT_EQ(request.transition, 2);
    EXPECT_EQ(request.visual, SCREEN_VISUAL_BLACK_FADE);
}

TEST(Screen_Request_Test, Assign_Copies_Screens_Only) {
    auto a = std::make_shared<Test_Screen>();
    auto b = std::make_shared<Test_Screen>();
    Screen_Request source = Screen_Request::Make_Replace(a, 2);
    source.Add_Screen(b);
    source.visual = SCREEN_VISUAL_BLACK_FADE;
    Screen_Request target = Screen_Request::Make_Pop(4, 3);
    // Assign takes the source's screens and count only. The target keeps its own pop count 4,
    // transition 3 and strips visual, not the source's black fade. Screen a is then held three
    // times: locally, by source and by target.
    target.Assign(source);
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(target.screens[0], a);
    EXPECT_EQ(target.screens[1], b);
    EXPECT_EQ(a.use_count(), 3);
    EXPECT_EQ(target.pop_count, 4);
    EXPECT_EQ(target.transition, 3);
    EXPECT_EQ(target.visual, SCREEN_VISUAL_STRIPS);
}

TEST(Screen_Request_Test, At_Most_Four_Screens) {
    Screen_Request request;
    for (int i = 0; i < SCREEN_REQUEST_CAPACITY; ++i) EXPECT_TRUE(request.Add_Screen(std::make_shared<Test_Screen>()));
    auto extra = std::make_shared<Test_Screen>();
    // A refused Add_Screen returns false and keeps no reference, so extra's count stays at 1 and
    // the request stays full at capacity.
    EXPECT_FALSE(request.Add_Screen(extra));
    EXPECT_EQ(request.count, SCREEN_REQUEST_CAPACITY);
    EXPECT_EQ(extra.use_count(), 1);
}

TEST(Screen_Test, A_Later_Request_Replaces_An_Earlier_One) {
    auto first = std::make_shared<Test_Screen>();
    auto second = std::make_shared<Test_Screen>();
    Test_Screen page;
    // A fresh screen has no context, an empty request and no pointers.
    EXPECT_EQ(page.context, nullptr);
    EXPECT_TRUE(page.request.Is_Empty());
    EXPECT_EQ(page.pointer_count, 0);

    Screen_Request push = Screen_Request::Make_Push(first, 0);
    push.visual = SCREEN_VISUAL_BLACK_FADE;
    page.Set_Request(push);
    EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
    // Set_Request replaces the whole request, so the visual returns to the strips default of the
    // new request instead of keeping the black fade.
    page.Set_Request(Screen_Request::Make_Replace(second, 2));
    EXPECT_EQ(page.request.count, 1);
    EXPECT_EQ(page.request.screens[0], second);
    EXPECT_EQ(page.request.pop_count, 1);
    EXPECT_EQ(page.request.transition, 2);
    EXPECT_EQ(page.request.visual, SCREEN_VISUAL_STRIPS);
    EXPECT_EQ(first.use_count(), 2);  // `push` still holds it; the page let it go
}

TEST(Screen_Test, A_Screen_Lets_Its_Pending_Screens_Go) {
    auto next = std::make_shared<Test_Screen>();
    {
        Test_Screen page;
        // The pending request holds next until the screen is destroyed, and its destructor drops
        // that reference.
        page.Set_Request(Screen_Request::Make_Push(next, 0));
        EXPECT_EQ(next.use_count(), 2);
    }
    EXPECT_EQ(next.use_count(), 1);
}

// Frames of 0.1 s against fades of 0.28 s.
struct Frame {
    // apply marks the frame on which the request takes effect, and visuals whether the overlay is
    // drawn. fade is the overlay amount, and phase_after is the phase once the frame is done.
    bool apply, visuals;
    float fade;
    int32_t phase_after;
};

struct Timeline {
    int32_t transition;
    // Seven slots fit the longest timeline; frame_count says how many are used.
    Frame frames[7];
    int32_t frame_count;
};

// Traced for fade out and in with T = 0.28: at 0.1 s fade is 0.357 and at 0.2 s it is 0.714. At
// 0.3 s the fade-out overruns T, so it clamps to 1, applies, and turns to phase 1. The fade back
// runs 0.643, then 0.286, then finishes in phase 2 with no overlay. Switch-fade-in applies at
// once. Fade-out-only applies at the overrun without drawing. None applies on its first frame.
TEST(Screen_Fade_Test, Each_Transition_Follows_Its_Timeline) {
    const float T = 0.28f;
    const Timeline timelines[] = {
        {SCREEN_TRANSITION_FADE_OUT_AND_IN,
         {{false, true, 0.1f / T, 0},
          {false, true, 0.2f / T, 0},
          {true, true, 1.0f, 1},
          {false, true, 1.0f - 0.1f / T, 1},
          {false, true, 1.0f - 0.2f / T, 1},
          {false, false, 0.0f, 2},
          {false, false, 0.0f, 2}},
         7},
        {SCREEN_TRANSITION_SWITCH_FADE_IN,
         {{true, true, 1.0f, 1},
          {false, true, 1.0f - 0.1f / T, 1},
          {false, true, 1.0f - 0.2f / T, 1},
          {false, false, 0.0f, 2}},
         4},
        {SCREEN_TRANSITION_FADE_OUT_ONLY,
         {{false, true, 0.1f / T, 0}, {false, true, 0.2f / T, 0}, {true, false, 0.0f, 2}, {false, false, 0.0f, 2}},
         4},
        {SCREEN_TRANSITION_NONE, {{true, false, 0.0f, 2}, {false, false, 0.0f, 2}}, 2},
    };
    for (const Timeline& timeline : timelines) {
        Screen_Fade fade;
        fade.Start();
        for (int32_t i = 0; i < timeline.frame_count; ++i) {
            const Frame& expected = timeline.frames[i];
            const Screen_Fade_Step step = fade.Advance(0.1f, timeline.transition, T);
            SCOPED_TRACE(testing::Message() << "transition " << timeline.transition << " frame " << i);
            EXPECT_EQ(step.apply, expected.apply);
            EXPECT_EQ(step.visuals, expected.visuals);
            // The fade value is compared only on frames that draw the overlay.
            if (expected.visuals) {
                EXPECT_NEAR(step.fade, expected.fade, 1e-5f);
            }
            EXPECT_EQ(fade.phase, expected.phase_after);
        }
    }
}

TEST(Screen_Fade_Test, A_Request_During_A_Fade_In_Restarts_The_Fade_Out) {
    Screen_Fade fade;
    fade.Start();
    // One 0.3 s step already overruns the 0.28 s fade-out, so the request applies and the fade-in
    // begins within a single call.
    fade.Advance(0.3f, SCREEN_TRANSITION_FADE_OUT_AND_IN, 0.28f);  // applied, now fading in
    ASSERT_EQ(fade.phase, SCREEN_FADE_IN);
    const Screen_Fade_Step in = fade.Advance(0.1f, SCREEN_TRANSITION_FADE_OUT_AND_IN, 0.28f);
    EXPECT_GT(in.fade, 0.5f);
    // Start again in mid fade-in begins a new fade-out from zero rather than from the current
    // value.
    fade.Start();
    const Screen_Fade_Step out = fade.Advance(0.05f, SCREEN_TRANSITION_FADE_OUT_AND_IN, 0.28f);
    EXPECT_FALSE(out.apply);
    EXPECT_NEAR(out.fade, 0.05f / 0.28f, 1e-5f);  // the fade value jumps back down
}

TEST(Screen_Fade_Test, Idle_Does_Nothing) {
    Screen_Fade fade;
    // Without Start, Advance neither applies nor draws and stays idle, however long the step.
    const Screen_Fade_Step step = fade.Advance(1.0f, SCREEN_TRANSITION_FADE_OUT_AND_IN, 0.28f);
    EXPECT_FALSE(step.apply);
    EXPECT_FALSE(step.visuals);
    EXPECT_EQ(fade.phase, SCREEN_FADE_IDLE);
}

}  // namespace
