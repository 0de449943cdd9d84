// The screen stack: requests, fades, the background world rule, overlays and
// idle times, with screens that record what the stack does to them.
#include "app/app_interfaces.h"
#include "app/main_game_context.h"
#include "app/screen_compositor.h"
#include "app/screen_stack.h"
#include "engine/core/input.h"
#include "engine/audio/audio_manager.h"
#include "game/tweaks/tweaks_hud.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::string> events;
    void Add(const std::string& name, const char* what) { events.push_back(name + ":" + what); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event;
        return n;
    }
};

class Test_Screen final : public Screen {
public:
    Test_Screen(Recorder& recorder, std::string name, int32_t mode, bool composited = false)
        : recorder(recorder), name(std::move(name)), mode(mode), composited(composited) {}
    ~Test_Screen() override { recorder.Add(name, "destroyed"); }
    void Build() override { recorder.Add(name, "build"); }
    void Release() override { recorder.Add(name, "release"); }
    void Activate() override { recorder.Add(name, "activate"); }
    void Deactivate() override { recorder.Add(name, "deactivate"); }
    void Update(float) override {
        recorder.Add(name, "update");
        if (!next.Is_Empty()) {
            Set_Request(next);
            next = Screen_Request();
        }
    }
    void Animate(float, bool frozen) override { recorder.Add(name, frozen ? "frozen" : "animate"); }
    void Render(Screen_Compositor*) override { recorder.Add(name, "render"); }
    int32_t Get_Background_Mode() const override { return mode; }
    bool Is_Composited() const override { return composited; }

    Screen_Request next;  // left as the request at the next update

private:
    Recorder& recorder;
    std::string name;
    int32_t mode;
    bool composited;
};

class Screen_Stack_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_time = menu__transition_effect__time;
        menu__transition_effect__time = 0.28f;
        context = std::make_unique<Main_Game_Context>(nullptr, 1, Audio_Manager::Create_Manual());
        stack = std::make_unique<Screen_Stack>(context.get());
    }
    void TearDown() override {
        stack.reset();
        context.reset();
        menu__transition_effect__time = saved_time;
    }

    std::shared_ptr<Test_Screen> Make(const char* name, int32_t mode, bool composited = false) {
        return std::make_shared<Test_Screen>(recorder, name, mode, composited);
    }
    // Pushes the first screen and runs until its fade-in is over.
    void Start_With(const std::shared_ptr<Screen>& screen) {
        stack->Push(screen);
        Run_Until_Idle();
    }
    void Run_Until_Idle() {
        for (int i = 0; i < 100 && stack->Get_Phase() != SCREEN_FADE_IDLE; ++i) stack->Update(DT);
        ASSERT_EQ(stack->Get_Phase(), SCREEN_FADE_IDLE);
    }
    // Leaves `request` on the top screen and runs the frame that takes it.
    void Request(Test_Screen& top, const Screen_Request& request) {
        top.next = request;
        stack->Update(DT);
    }

    static constexpr float DT = 0.1f;
    float saved_time = 0.0f;
    Recorder recorder;
    std::unique_ptr<Main_Game_Context> context;
    std::unique_ptr<Screen_Stack> stack;
};

}  // namespace

TEST_F(Screen_Stack_Fixture, Transitions_Switch_And_Fade_On_Their_Own_Schedules) {
    struct Case {
        int32_t transition;
        int switch_frame;         // frames after the request was taken
        float fade_after_switch;  // fade value in the switch frame
        bool fades_in;
    };
    const Case cases[] = {
        {SCREEN_TRANSITION_NONE, 1, 0.0f, false},
        {SCREEN_TRANSITION_SWITCH_FADE_IN, 1, 1.0f, true},
        {SCREEN_TRANSITION_FADE_OUT_AND_IN, 3, 1.0f, true},
        {SCREEN_TRANSITION_FADE_OUT_ONLY, 3, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        TearDown();
        SetUp();
        recorder.events.clear();
        auto a = Make("a", SCREEN_BACKGROUND_OPAQUE);
        auto b = Make("b", SCREEN_BACKGROUND_OPAQUE);
        Start_With(a);
        Request(*a, Screen_Request::Make_Replace(b, c.transition));
        EXPECT_EQ(stack->Get_Phase(), SCREEN_FADE_OUT);
        const int a_updates = recorder.Count("a:update");
        int frame = 0;
        float last_fade = -1.0f;
        while (stack->Get_Top() != b.get() && frame < 20) {
            if (frame > 0 && c.switch_frame > 1) {
                EXPECT_GT(stack->Get_Fade_Value(), last_fade);
            }
            last_fade = stack->Get_Fade_Value();
            stack->Update(DT);
            ++frame;
        }
        EXPECT_EQ(frame, c.switch_frame);
        EXPECT_NEAR(stack->Get_Fade_Value(), c.fade_after_switch, 1e-5f);
        EXPECT_EQ(stack->Get_Phase(), c.fades_in ? SCREEN_FADE_IN : SCREEN_FADE_IDLE);
        // The old screen is frozen during the fade-out, never updated again.
        EXPECT_EQ(recorder.Count("a:update"), a_updates);
        EXPECT_EQ(recorder.Count("a:release"), 1);
        EXPECT_EQ(recorder.Count("b:update"), 0);  // first updated in the next frame
        stack->Update(DT);
        EXPECT_EQ(recorder.Count("b:update"), 1);
        Run_Until_Idle();
        EXPECT_EQ(stack->Get_Fade_Value(), 0.0f);
    }
}

TEST_F(Screen_Stack_Fixture, A_Request_Runs_Deactivate_Release_Build_Activate_In_Order) {
    auto a = Make("a", SCREEN_BACKGROUND_OPAQUE);
    auto b = Make("b", SCREEN_BACKGROUND_OPAQUE);
    auto c = Make("c", SCREEN_BACKGROUND_OPAQUE);
    Start_With(a);
    Screen_Request request = Screen_Request::Make_Replace(b, SCREEN_TRANSITION_NONE);
    request.screens[1] = c;
    request.count = 2;
    Request(*a, request);
    recorder.events.clear();
    a.reset();  // the stack holds the last reference
    stack->Update(DT);
    const std::vector<std::string> expected = {"a:deactivate", "a:release", "a:destroyed", "b:build", "c:build",
                                               "c:activate", "b:frozen", "c:frozen"};
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(stack->Get_Screen_Count(), 2);

    // The end of the game leaves the top screen as a change would (b was never
    // the top one), then releases them all.
    recorder.events.clear();
    stack->Clear();
    const std::vector<std::string> cleared = {"c:deactivate", "c:release", "b:release"};
    EXPECT_EQ(recorder.events, cleared);
    EXPECT_EQ(stack->Get_Screen_Count(), 0);
}

// The game may end in the middle of a change. While the fade-out runs, the page
// that asked for it has not been left yet; once the change is applied it has
// been left and released, and only the page now on top is left at the end.
TEST_F(Screen_Stack_Fixture, Clearing_During_A_Change_Leaves_Only_The_Page_Not_Left_Yet) {
    struct Case {
        int frames;  // after the pop was asked for
        int32_t phase;
        std::vector<std::string> cleared;
    };
    const Case cases[] = {
        {0, SCREEN_FADE_OUT, {"b:deactivate", "b:release", "a:release"}},
        {3, SCREEN_FADE_IN, {"a:deactivate", "a:release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        TearDown();
        SetUp();
        auto a = Make("a", SCREEN_BACKGROUND_OPAQUE);
        auto b = Make("b", SCREEN_BACKGROUND_OPAQUE);
        Start_With(a);
        stack->Push(b);
        Run_Until_Idle();
        Request(*b, Screen_Request::Make_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN));
        for (int i = 0; i < c.frames; ++i) stack->Update(DT);
        ASSERT_EQ(stack->Get_Phase(), c.phase);
        recorder.events.clear();
        stack->Clear();
        EXPECT_EQ(recorder.events, c.cleared);
    }
}

// Sixteen screens at most: a push beyond them is dropped, and the log says so.
TEST_F(Screen_Stack_Fixture, A_Push_Onto_A_Full_Stack_Is_Dropped_With_A_Log_Line) {
    std::vector<std::shared_ptr<Test_Screen>> screens;
    for (int i = 0; i <= SCREEN_STACK_CAPACITY; ++i)
        screens.push_back(Make(("s" + std::to_string(i)).c_str(), SCREEN_BACKGROUND_OPAQUE));
    Start_With(screens[0]);
    Log_Capture log;
    for (int i = 1; i <= SCREEN_STACK_CAPACITY; ++i) {
        Request(*screens[size_t(std::min(i - 1, SCREEN_STACK_CAPACITY - 1))],
                Screen_Request::Make_Push(screens[size_t(i)], SCREEN_TRANSITION_NONE));
        stack->Update(DT);
    }
    EXPECT_EQ(stack->Get_Screen_Count(), SCREEN_STACK_CAPACITY);
    EXPECT_EQ(recorder.Count("s16:build"), 0);
    EXPECT_EQ(recorder.Count("s15:activate"), 2);  // stays the top: back after the request, as always
    EXPECT_EQ(log.Count("Screen_Stack: 16 screens are open already; a pushed screen is dropped."), 1);
}

TEST_F(Screen_Stack_Fixture, The_Background_World_Follows_The_Top_Screen_And_Overlays) {
    auto menu = Make("menu", SCREEN_BACKGROUND_MENU_WORLD);
    auto game = Make("game", SCREEN_BACKGROUND_OPAQUE, true);
    auto pause = Make("pause", SCREEN_BACKGROUND_OVERLAY);
    auto options = Make("options", SCREEN_BACKGROUND_MENU_WORLD);
    Start_With(menu);
    EXPECT_TRUE(stack->Has_Background_World());

    struct Step {
        Test_Screen* top;
        Screen_Request request;
        bool world;
    };
    const Step steps[] = {
        {menu.get(), Screen_Request::Make_Replace(game, SCREEN_TRANSITION_NONE), false},
        {game.get(), Screen_Request::Make_Push(pause, SCREEN_TRANSITION_NONE), false},
        // A menu that wants the world, over the pause page: the game is still there.
        {pause.get(), Screen_Request::Make_Push(options, SCREEN_TRANSITION_NONE), false},
        {options.get(), Screen_Request::Make_Pop(2, SCREEN_TRANSITION_NONE), false},
        {game.get(), Screen_Request::Make_Replace(menu, SCREEN_TRANSITION_NONE), true},
    };
    for (const Step& step : steps) {
        ASSERT_EQ(stack->Get_Top(), step.top);
        Request(*step.top, step.request);
        stack->Update(DT);
        EXPECT_EQ(stack->Has_Background_World(), step.world);
    }
    EXPECT_EQ(stack->Get_Background_World()->build_count, 1);
}

TEST_F(Screen_Stack_Fixture, An_Overlay_Shows_The_Game_Below_With_A_Rising_Effect_Weight) {
    auto game = Make("game", SCREEN_BACKGROUND_OPAQUE, true);
    auto pause = Make("pause", SCREEN_BACKGROUND_OVERLAY);
    auto tips = Make("tips", SCREEN_BACKGROUND_OPAQUE);
    Start_With(game);
    Request(*game, Screen_Request::Make_Push(pause, SCREEN_TRANSITION_SWITCH_FADE_IN));
    stack->Update(DT);  // pushed; the fade-in starts
    ASSERT_EQ(stack->Get_Top(), pause.get());
    float weight = stack->Get_Composite_Weight(0);
    EXPECT_EQ(stack->Get_Composite_Weight(1), 0.0f);
    for (int i = 0; i < 2; ++i) {
        stack->Update(DT);
        EXPECT_GT(stack->Get_Composite_Weight(0), weight);
        weight = stack->Get_Composite_Weight(0);
    }
    Run_Until_Idle();
    EXPECT_EQ(stack->Get_Composite_Weight(0), 1.0f);

    recorder.events.clear();
    stack->Render();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"game:render", "pause:render"}));

    // Below the top, a screen is drawn only when the one above it is an overlay.
    Request(*pause, Screen_Request::Make_Push(tips, SCREEN_TRANSITION_NONE));
    stack->Update(DT);
    recorder.events.clear();
    stack->Render();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"game:render", "tips:render"}));
}

TEST_F(Screen_Stack_Fixture, A_Key_Tapped_Between_Two_Frames_Is_Keyboard_Activity) {
    Keyboard_State keyboard;
    App_Interfaces app;
    app.keyboard = &keyboard;
    context->app = &app;
    stack->Update(DT);
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_SPACE));
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_SPACE));
    keyboard.Begin_Frame();
    stack->Update(DT);
    EXPECT_NEAR(stack->Get_Input_Idle_Times().keys, DT, 1e-5f);
    keyboard.Begin_Frame();
    stack->Update(DT);
    EXPECT_NEAR(stack->Get_Input_Idle_Times().keys, 2.0f * DT, 1e-5f);
    context->app = nullptr;
}

TEST_F(Screen_Stack_Fixture, Idle_Times_Start_High_And_Grow) {
    Input_Idle_Times idle = stack->Get_Input_Idle_Times();
    EXPECT_EQ(idle.keys, 9999.0f);
    stack->Update(DT);
    stack->Update(DT);
    idle = stack->Get_Input_Idle_Times();
    EXPECT_NEAR(idle.keys, 9999.2f, 1e-2f);
    EXPECT_NEAR(idle.pointer, 9999.2f, 1e-2f);
    EXPECT_NEAR(idle.gamepad, 9999.2f, 1e-2f);
}
