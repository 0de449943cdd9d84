// The pages that run on time or on a single press: the intro, the memory
// gallery, the endings, the licence page, the button tips and the credits, and
// what the developer tools' capture of the input hides from a page.
#include "page_test_fixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>

#include "engine/text/l10n.h"
#include "engine/text/text_layout.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_world.h"
#include "game/sim/global_settings.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/button_tip_page.h"
#include "game/ui/credits_page.h"
#include "game/ui/ending_pages.h"
#include "game/ui/intro_page.h"
#include "game/ui/license_page.h"
#include "game/ui/memory_stone_page.h"
#include "game/ui/menu_option_list.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using page_test::Page_Test;

constexpr float DT = 1.0f / 60.0f;

// Tweaks a test changes go back to their defaults afterwards.
class Timed_Page_Test : public Page_Test {
protected:
    // The tweaks are process-wide globals, so without this reset a changed fade, wait, debug
    // index, clamp or touch flag would carry into later tests; the intro timings below assume 1.7
    // s fade and 2.0 s wait.
    void TearDown() override {
        menu__screen_intro__line_fade_in_time = 1.7f;
        menu__screen_intro__line_wait_time = 2.0f;
        menu__screen_memory_stone__debug_show_image_index = -1;
        menu__screen_memory_stone__scroll_clamp_y = 0.55f;
        menu__screen_button_tutorial__force_touch_tips = false;
        Page_Test::TearDown();
    }
    // Position, previous and start are all the same point, so the pointer has not moved; the
    // default point is at y 0.9.
    Tracked_Pointer Pointer(int32_t state, int32_t id, glm::vec2 at = glm::vec2(0.0f, 0.9f)) {
        Tracked_Pointer pointer;
        pointer.state = state;
        pointer.id = id;
        pointer.position = pointer.previous = pointer.start = at;
        return pointer;
    }
};

using Intro_Test = Timed_Page_Test;

TEST_F(Intro_Test, The_Lines_Fade_In_One_After_Another_And_The_Page_Hands_Over) {
    ASSERT_FLOAT_EQ(menu__screen_intro__wait_begin, 1.0f);
    Intro_Screen page(1, &services);
    Open(page);
    ASSERT_EQ(page.quote_count, 3);
    // Each line starts at 1.0, 4.7 and 8.4 s and is whole 1.7 s later.
    struct Case {
        float at;
        float alpha[3];
    };
    // Each half value lies 0.85 s, half the 1.7 s fade, after its line's start: 1.85 = 1.0 + 0.85,
    // 5.55 = 4.7 + 0.85, 9.25 = 8.4 + 0.85.
    const Case cases[] = {
        {0.9f, {0.0f, 0.0f, 0.0f}}, {1.85f, {0.5f, 0.0f, 0.0f}}, {2.8f, {1.0f, 0.0f, 0.0f}},
        {5.55f, {1.0f, 0.5f, 0.0f}}, {9.25f, {1.0f, 1.0f, 0.5f}}, {12.0f, {1.0f, 1.0f, 1.0f}},
        {18.0f, {1.0f, 1.0f, 1.0f}},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        // Steps of 0.01 s keep the sampled time within the 0.05 tolerance of each case time.
        Run(page, c.at - now, 0.01f);
        now = c.at;
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(page.quote_texts[i]->a, c.alpha[i], 0.05f) << c.at << " line " << i;
        // No screen is requested at any point while the lines are fading in.
        EXPECT_TRUE(page.request.Is_Empty()) << c.at;
    }
    EXPECT_EQ(page.state, INTRO_WAIT_END);
    // Gives the page up to 0.6 s more, one 0.01 s frame at a time, until it asks for the next
    // screen.
    for (int i = 0; i < 60 && page.request.Is_Empty(); ++i) Frame(page, 0.01f);
    EXPECT_EQ(Top_Name(page.request), "level start");
    EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_ONLY);
    EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
    // The hand-over comes about 18.3 s after opening.
    EXPECT_NEAR(page.total_time, 18.3f, 0.05f);
}

TEST_F(Intro_Test, A_Press_Skips_Only_After_The_No_Skip_Time) {
    // Both input kinds go through the same check; the second press uses another key or pointer id,
    // so it counts as a new press.
    for (bool by_key : {false, true}) {
        SCOPED_TRACE(by_key ? "key" : "pointer");
        Intro_Screen page(0, &services);
        Open(page);
        Run(page, 3.9f);
        if (by_key) Press_Key(page, KEY_ENTER);
        else Press_Pointer(page, Pointer(POINTER_NEW, 3));
        // A press at 3.9 s is still inside the no-skip time, while one at 4.1 s is past it.
        EXPECT_TRUE(page.request.Is_Empty());
        Run(page, 0.2f);
        if (by_key) Press_Key(page, KEY_SPACE);
        else Press_Pointer(page, Pointer(POINTER_NEW, 4));
        EXPECT_EQ(Top_Name(page.request), "level start");
    }
}

TEST_F(Intro_Test, Without_Fade_Time_The_Lines_Stay_Dark_And_Without_Wait_They_Follow_At_Once) {
    menu__screen_intro__line_fade_in_time = 0.0f;
    Intro_Screen dark(0, &services);
    Open(dark);
    // With no fade time the lines stay at alpha 0, not jumping to 1, yet the page still hands over
    // by 19.5 s.
    Run(dark, 12.0f, 0.05f);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(dark.quote_texts[i]->a, 0.0f);
    Run(dark, 7.5f, 0.05f);
    EXPECT_EQ(Top_Name(dark.request), "level start");

    menu__screen_intro__line_fade_in_time = 1.7f;
    menu__screen_intro__line_wait_time = 0.0f;
    Intro_Screen quick(0, &services);
    Open(quick);
    // With no wait, line two starts as soon as line one is whole: 1.0 + 1.7 = 2.7 s, then 0.85 s
    // in gives half.
    Run(quick, 1.0f + 1.7f + 0.85f, 0.05f);  // the second line half way in
    EXPECT_NEAR(quick.quote_texts[0]->a, 1.0f, 1e-5f);
    EXPECT_NEAR(quick.quote_texts[1]->a, 0.5f, 0.05f);
}

using Memory_Test = Timed_Page_Test;

TEST_F(Memory_Test, The_Picture_Zooms_Fades_And_Scrolls_With_A_Slow_Down_At_The_Limit) {
    // Half of the zoom time gives the sine of a quarter turn: 0.65 + 0.35 × 0.7071 ≈ 0.897; at or
    // past the full time the scale is 1.
    EXPECT_NEAR(Memory_Zoom_Scale(10.0f, 20.0f, 0.65f), 0.65f + 0.35f * std::sin(0.78539816f), 1e-5f);
    EXPECT_NEAR(Memory_Zoom_Scale(10.0f, 20.0f, 0.65f), 0.897f, 1e-3f);
    EXPECT_FLOAT_EQ(Memory_Zoom_Scale(20.0f, 20.0f, 0.65f), 1.0f);
    EXPECT_FLOAT_EQ(Memory_Zoom_Scale(45.0f, 20.0f, 0.65f), 1.0f);
    EXPECT_FLOAT_EQ(Memory_Fade_Alpha(0.35f, 0.7f), 0.5f);
    // No time configured: already complete, also at the very start.
    EXPECT_FLOAT_EQ(Memory_Zoom_Scale(0.0f, 0.0f, 0.65f), 1.0f);
    // A negative zoom time counts as complete, the same as zero.
    EXPECT_FLOAT_EQ(Memory_Zoom_Scale(0.0f, -1.0f, 0.65f), 1.0f);
    EXPECT_FLOAT_EQ(Memory_Fade_Alpha(0.0f, 0.0f), 1.0f);

    struct Case {
        const char* name;
        float scroll, input, drag, clamp, expected;
    };
    // Scroll speed 0.5 times the 0.1 s step gives 0.05 at full speed.
    const float step = 0.5f * 0.1f;  // full speed, a tenth of a second
    // Arguments are scroll, input, step, drag, speed, limit and slow zone; 0.05 from a 0.55 limit
    // is half the 0.1 zone, and the step shrinks to about 0.707 of full; moving away from the
    // limit is never slowed.
    const Case cases[] = {
        {"free", 0.0f, 1.0f, 0.0f, 0.55f, step},
        {"down near the limit slows", 0.5f, 1.0f, 0.0f, 0.55f, 0.5f + 0.70710678f * step},
        {"at the limit stays", 0.55f, 1.0f, 0.0f, 0.55f, 0.55f},
        {"away from the limit at full speed", 0.55f, -1.0f, 0.0f, 0.55f, 0.55f - step},
        {"drag beyond the slow zone stops at the limit", 0.5f, 0.0f, 0.1f, 0.55f, 0.55f},
        {"drag upwards", 0.0f, 0.0f, -0.1f, 0.55f, -0.1f},
        {"a negative limit holds the picture still", 0.0f, 1.0f, 0.0f, -0.3f, 0.0f},
    };
    // Each case calls the pure step function with no page involved.
    for (const Case& c : cases)
        EXPECT_NEAR(Memory_Scroll_Step(c.scroll, c.input, 0.1f, c.drag, 0.5f, c.clamp, 0.1f), c.expected, 1e-5f) << c.name;
}

TEST_F(Memory_Test, Sticks_Beat_Keys_And_A_Drag_Moves_The_Picture_With_The_Finger) {
    Memory_Stone_Screen page(0, &services);
    Open(page);
    page.Show_Picture_From(texture, texture);
    ASSERT_EQ(page.state, MEMORY_SHOWING);
    gamepads.pads[gamepads.current][0].connected = true;
    // A stick value of 0.15 counts as resting, so the held Up key drives the scroll: -0.05 at full
    // speed.
    gamepads.pads[gamepads.current][0].left_stick_y = 0.15f;  // inside the dead zone
    menu_test::Press(keyboard, KEY_UP);
    // The held state is a bit array in 32-bit words: word KEY_UP / 32, bit KEY_UP % 32.
    keyboard.down[KEY_UP / 32] |= 1u << (KEY_UP % 32);
    Frame(page, 0.1f);
    EXPECT_NEAR(page.scroll, -0.05f, 1e-5f);  // the key, at full speed
    keyboard.down[KEY_UP / 32] = 0;
    gamepads.pads[gamepads.current][0].left_stick_y = 0.3f;
    keyboard.down[KEY_UP / 32] |= 1u << (KEY_UP % 32);
    Frame(page, 0.1f);
    // Once the stick leaves the dead zone it wins over the key: -0.05 + 0.3 × 0.05 = -0.035.
    EXPECT_NEAR(page.scroll, -0.05f + 0.3f * 0.05f, 1e-5f);  // the stick, the key ignored
    keyboard.down[KEY_UP / 32] = 0;
    gamepads.pads[gamepads.current][0].left_stick_y = 0.0f;
    // Both pad buffers are cleared, so no stick value leaks into the drag below.
    gamepads.pads[1 - gamepads.current][0].left_stick_y = 0.0f;
    // The picture is drawn at minus the scroll.
    EXPECT_FLOAT_EQ(page.picture->y, -page.scroll);

    // A finger goes down away from the back button, then moves up by 0.1.
    const float before = page.scroll;
    // The finger starts at y 0.2, away from the back button, so the press does not hit it.
    Press_Pointer(page, Pointer(POINTER_NEW, 21, glm::vec2(0.0f, 0.2f)));
    Tracked_Pointer held = Pointer(POINTER_HELD, 21, glm::vec2(0.0f, 0.1f));
    held.previous = glm::vec2(0.0f, 0.2f);
    Press_Pointer(page, held);
    // Moving 0.1 toward smaller y adds 0.1 to the scroll, one for one with the finger.
    EXPECT_NEAR(page.scroll, before + 0.1f, 1e-4f);
    EXPECT_NEAR(page.picture->y, -(before + 0.1f), 1e-4f);
    // The frame follows the picture, tinted.
    EXPECT_FLOAT_EQ(page.frame->y, page.picture->y);
    // The frame is drawn 2.8 times the picture's scale and at 0.9 of its red.
    EXPECT_NEAR(page.frame->scale_x, page.picture->scale_x * 2.8f, 1e-5f);
    EXPECT_NEAR(page.frame->r, 0.9f * page.picture->r, 1e-5f);
}

TEST_F(Memory_Test, The_Title_Leaves_Ten_Seconds_After_The_Picture_Came) {
    Memory_Stone_Screen page(0, &services);
    Open(page);
    // Loading time before the picture does not count toward the title's ten seconds.
    Run(page, 5.0f);  // still loading: no group can load without a resource manager
    EXPECT_EQ(page.state, MEMORY_LOADING);
    ASSERT_NE(page.title_text, nullptr);
    page.Show_Picture_From(texture, texture);
    Run(page, 9.9f);
    EXPECT_NE(page.title_text, nullptr);
    Run(page, 0.2f);
    EXPECT_EQ(page.title_text, nullptr);
    EXPECT_EQ(page.title_highlight, nullptr);
    // Opening starts the memory music; releasing the page goes back to the overworld track.
    EXPECT_EQ(music.front(), int32_t(Music_Track::ambient_memory));
    page.Release();
    EXPECT_EQ(music.back(), int32_t(Music_Track::music_overworld));
}

TEST_F(Memory_Test, Pictures_That_Do_Not_Exist_Close_The_Page_And_Back_Works_While_Loading) {
    struct Case {
        int32_t picture, debug_index;
        bool closes;
        int32_t shown;
    };
    // With these cases a debug index replaces the asked picture and is brought into 0..4 (7 shows
    // 4, -5 shows 0), while -1 keeps the asked picture; picture 5 and -1 have no image, so the
    // page closes and logs.
    const Case cases[] = {{2, 7, false, 4}, {2, -5, false, 0}, {5, -1, true, 5}, {-1, -1, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture << " debug " << c.debug_index);
        menu__screen_memory_stone__debug_show_image_index = c.debug_index;
        Log_Capture log;
        Memory_Stone_Screen page(c.picture, &services);
        Open(page);
        EXPECT_EQ(page.picture_index, c.shown);
        EXPECT_EQ(page.request.pop_count, c.closes ? 1 : 0);
        EXPECT_EQ(log.Contains("does not exist, the page closes"), c.closes);
        if (!c.closes) {
            // A group that never loads must not trap the player.
            Run(page, 1.0f);
            Click(page, *page.back_button);
            EXPECT_EQ(page.request.pop_count, 1);
            EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
        }
    }
    // A frame of no width cannot be scaled: nothing is drawn.
    Texture_Data empty;
    empty.name = 3;
    Resource_Handle empty_handle = menu_test::Handle_Of(&empty);
    Memory_Stone_Screen page(1, &services);
    Open(page);
    // A texture record with no width must leave the picture bounds a number, not NaN.
    page.Show_Picture_From(empty_handle, texture);
    Frame(page);
    EXPECT_FALSE(std::isnan(page.picture->bounds.min.x));
    // The handle refers to the local record, so its data is cleared before the record goes out of
    // scope.
    empty_handle->data = nullptr;
}

using Ending_Test = Timed_Page_Test;

TEST_F(Ending_Test, A_Press_Counts_Only_After_The_Forced_Look_Time) {
    ASSERT_FLOAT_EQ(menu__screen_the_end__forced_look_time, 6.0f);
    struct Case {
        int32_t mode;
        float press_at;
        const char* next;  // "" nothing yet
    };
    const Case cases[] = {
        {0, 5.9f, ""}, {0, 6.1f, "ending picture"}, {1, 6.1f, "ending picture"}, {2, 6.1f, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " at " << c.press_at);
        Ending_Screen page(c.mode, &services);
        Open(page);
        ASSERT_NE(page.text, nullptr);
        Run(page, c.press_at, 0.1f);
        Press_Key(page, KEY_ENTER, 0.05f);
        EXPECT_EQ(Top_Name(page.request), c.next);
        // An empty name means no request is expected, and then there is no fade to check.
        if (*c.next) {
            EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
        }
    }
    // A press before the time is forgotten, not kept for later.
    Ending_Screen page(2, &services);
    Open(page);
    Run(page, 3.0f);
    Press_Key(page, KEY_ENTER);
    // After 7 s in all the early press has still not been acted on, so it was dropped rather than
    // kept.
    Run(page, 4.0f);
    EXPECT_TRUE(page.request.Is_Empty());

    Log_Capture log;
    // An unknown ending mode sends the player to the title after one frame and logs it.
    Ending_Screen odd(9, &services);
    Open(odd);
    Frame(odd);
    EXPECT_EQ(Top_Name(odd.request), "title");
    EXPECT_TRUE(log.Contains("ending 9 does not exist"));
}

TEST_F(Ending_Test, A_Picture_That_Never_Loads_Still_Lets_A_New_Press_Reach_The_Title) {
    Log_Capture log;
    Ending_Picture_Screen page(0, &services);
    Open(page);
    Press_Key(page, KEY_ENTER);  // during loading: forgotten
    // Even 6.5 s after the press, which came during loading, nothing is requested.
    Run(page, 6.5f);
    EXPECT_TRUE(page.request.Is_Empty());
    // Held and released pointers do not go on; a new press does.
    Press_Pointer(page, Pointer(POINTER_HELD, 5));
    Press_Pointer(page, Pointer(POINTER_RELEASED, 5));
    EXPECT_TRUE(page.request.Is_Empty());
    Press_Pointer(page, Pointer(POINTER_NEW, 6));
    EXPECT_EQ(Top_Name(page.request), "title");
    EXPECT_TRUE(log.Contains("cannot load"));
}

class License_Test : public Timed_Page_Test {
protected:
    std::string Write(const std::string& text) {
        const std::string path = folder.Path() + "/open_source_licenses.txt";
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    Temp_Folder folder;
};

TEST_F(License_Test, The_File_Is_Cut_Into_Pages_At_Separator_Lines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> pages;
    };
    // A separator is a line starting with ten hyphens, with anything after them; pages lose blank
    // space at their ends, blank pages are dropped, and carriage returns inside a page stay.
    const Case cases[] = {
        {"empty middle page dropped", "----------\nA\n\n----------\n\n----------\nB\n", {"A", "B"}},
        {"order kept around an empty page", "----------\nA\n----------\n  \n----------\nB\n----------\nC\n", {"A", "B", "C"}},
        {"a word after the hyphens still separates", "---------- MIT\nA\n---------- zlib\nB", {"A", "B"}},
        {"nine hyphens do not", "----------\nA\n---------\nB\n", {"A\n---------\nB"}},
        {"lines before the first separator form a page", "Intro\n----------\nA\n", {"Intro", "A"}},
        {"carriage returns stay in their lines", "----------\r\nA\r\nB\r\n", {"A\r\nB"}},
        {"nothing", "", {}},
        {"only separators", "----------\n----------\n", {}},
    };
    // The length is passed separately, so the text need not end where a terminator would.
    for (const Case& c : cases) EXPECT_EQ(Split_License_Pages(c.text, strlen(c.text)), c.pages) << c.name;

    // A page too long for the node tree is cut at line ends, logged.
    std::string longest = "----------\n";
    // Sixty lines of 59 letters plus a newline, 60 bytes each, 3600 in all: more than one page
    // holds.
    for (int i = 0; i < 60; ++i) longest += std::string(59, char('a' + i % 26)) + "\n";
    Log_Capture log;
    const std::vector<std::string> cut = Split_License_Pages(longest.c_str(), longest.size());
    ASSERT_EQ(cut.size(), 2u);
    // A size of 59 modulo 60 means the page ends on a whole line, without its final newline.
    EXPECT_EQ(cut[0].size() % 60, 59u);  // whole lines
    EXPECT_LE(cut[0].size(), size_t(LICENSE_PAGE_MAX_GLYPHS) + 60);
    EXPECT_TRUE(log.Contains("too long for one screen"));
}

TEST_F(License_Test, The_Text_Comes_At_The_Third_Update_And_The_Selector_Lags_One_Frame) {
    Log_Capture log;
    License_Screen page(&services, Write("----------\nFirst\n----------\nSecond\n----------\nThird\n"));
    Open(page);
    // Three pages give three length lines in the log.
    EXPECT_EQ(log.Count("License length: "), 3);
    ASSERT_EQ(page.pages.size(), 3u);
    // Page text appears only on the third frame after opening; the first two leave it empty.
    Frame(page);
    Frame(page);
    EXPECT_TRUE(page.page_texts.empty());
    Frame(page);
    ASSERT_EQ(page.page_texts.size(), 1u);
    EXPECT_EQ(page.page_texts[0]->text, "First");
    EXPECT_EQ(page.selector->value_text->text, "1/3");

    Run(page, 1.0f);
    Press_Key(page, KEY_RIGHT);  // the selector is the only selectable line but back
    EXPECT_EQ(page.current_page, 1);
    // Turning the page removes the old text in the same press, the counter changes on the next
    // frame and the new text comes on the frame after that.
    EXPECT_TRUE(page.page_texts.empty());  // the old text leaves at once
    Frame(page);
    EXPECT_EQ(page.selector->value_text->text, "2/3");
    EXPECT_TRUE(page.page_texts.empty());
    Frame(page);
    ASSERT_EQ(page.page_texts.size(), 1u);
    EXPECT_EQ(page.page_texts[0]->text, "Second");
}

TEST_F(License_Test, A_Missing_Or_Empty_File_Shows_An_Empty_Page) {
    // A missing file and an empty file are handled the same: no pages, a 0/0 counter, Right does
    // nothing harmful and Back still pops.
    for (const std::string& path : {folder.Path() + "/missing.txt", Write("")}) {
        SCOPED_TRACE(path);
        License_Screen page(&services, path);
        Open(page);
        Run(page, 0.2f);
        EXPECT_TRUE(page.pages.empty());
        EXPECT_TRUE(page.page_texts.empty());
        EXPECT_EQ(page.selector->value_text->text, "0/0");
        Press_Key(page, KEY_RIGHT);
        Click(page, *page.back_button);
        EXPECT_EQ(page.request.pop_count, 1);
    }
}

using Tip_Test = Timed_Page_Test;

TEST_F(Tip_Test, The_Wording_Follows_The_Device_Last_Used) {
    struct Case {
        float keys, gamepad;
        bool force_touch;
        int32_t variant;
    };
    // The values are idle times, so the smaller one is the device used last: keys idle 5 s against
    // the pad's 1 s gives the controller wording; the touch flag overrides both.
    const Case cases[] = {
        {0.0f, 0.0f, false, TIP_KEYBOARD},  // neither touched: the keyboard
        {5.0f, 1.0f, false, TIP_CONTROLLER},
        {1.0f, 5.0f, false, TIP_KEYBOARD},
        {1.0f, 5.0f, true, TIP_TOUCH},
    };
    for (const Case& c : cases) {
        idle.keys = c.keys;
        idle.gamepad = c.gamepad;
        idle.pointer = 0.0f;
        menu__screen_button_tutorial__force_touch_tips = c.force_touch;
        Button_Tip_Screen page(1, &services);
        Open(page);
        EXPECT_EQ(page.variant, c.variant) << c.keys << " " << c.gamepad;
        // Every variant opens as an overlay.
        EXPECT_EQ(page.Get_Background_Mode(), SCREEN_BACKGROUND_OVERLAY);
    }
}

TEST_F(Tip_Test, Control_Tags_Write_The_Players_Own_Bindings) {
    Global_Settings settings;
    Key_Settings& keys = settings.m_control_settings.m_key_settings;
    Control_Tag_Text arrows;
    // This tag names the keyboard, so the arrow-key wording comes even with the controller
    // variant.
    Format_Control_Tag("basic_controls_keyboard", TIP_CONTROLLER, settings, arrows);
    const std::string arrow_text = std::string("(") + L10n_Get_String(L10n::id_menu_tip_keyboard_arrow_keys) + ") + ('";
    EXPECT_EQ(std::string(arrows.C_Str()).rfind(arrow_text, 0), 0u) << arrows.C_Str();

    // Swapped arrows are not the arrow keys any more: the four names, the last
    // one from a hand-edited save outside the key codes.
    keys.key_left = KEY_RIGHT;
    keys.key_right = KEY_LEFT;
    keys.key_up = KEY_UP;
    // 900 is outside the key codes, so that key's name comes out as a question mark.
    keys.key_down = 900;
    Control_Tag_Text names[3];
    Text_Tag_Key_Name(KEY_RIGHT, &Get_Key_Name, names[0]);
    Text_Tag_Key_Name(KEY_LEFT, &Get_Key_Name, names[1]);
    Text_Tag_Key_Name(KEY_UP, &Get_Key_Name, names[2]);
    Control_Tag_Text custom;
    Format_Control_Tag("basic_controls_keyboard", TIP_KEYBOARD, settings, custom);
    const std::string expected = std::string("(") + names[0].C_Str() + "/" + names[1].C_Str() + "/" + names[2].C_Str() + "/?) + ('";
    EXPECT_EQ(std::string(custom.C_Str()).rfind(expected, 0), 0u) << custom.C_Str();
    // A negative binding also prints as a question mark, in the key quotes.
    keys.key_action_boost = -4;
    Control_Tag_Text odd;
    Format_Control_Tag("control_boost", TIP_KEYBOARD, settings, odd);
    EXPECT_STREQ(odd.C_Str(), "('?')");
    // A real key again, so the cases below get a proper name.
    keys.key_action_boost = KEY_LEFT;

    struct Case {
        const char* tag;
        int32_t variant;
        const char* starts;
    };
    const Case cases[] = {
        {"control_boost", TIP_KEYBOARD, "('"},
        {"control_boost", TIP_CONTROLLER, "("},
        {"control_rage", TIP_TOUCH, "("},
        {"control_boost ", TIP_KEYBOARD, "<UNKNOWN-CONTROL-TAG-ERROR>"},
        {"nothing", TIP_KEYBOARD, "<UNKNOWN-CONTROL-TAG-ERROR>"},
    };
    for (const Case& c : cases) {
        Control_Tag_Text out;
        Format_Control_Tag(c.tag, c.variant, settings, out);
        EXPECT_EQ(std::string(out.C_Str()).rfind(c.starts, 0), 0u) << c.tag << ": " << out.C_Str();
    }
    Control_Tag_Text glyph;
    Format_Control_Tag("control_boost", TIP_CONTROLLER, settings, glyph);
    Control_Tag_Text boost_key;
    Format_Control_Tag("control_boost", TIP_KEYBOARD, settings, boost_key);
    EXPECT_NE(std::string(glyph.C_Str()), std::string(boost_key.C_Str()));
    // Format_Control_Tags swaps each <tag> for its formatted text and leaves the rest as it
    // stands.
    EXPECT_EQ(Format_Control_Tags("Press <control_boost> now", TIP_KEYBOARD, settings),
              std::string("Press ") + boost_key.C_Str() + " now");
    // A lone '<' with no tag after it passes through unchanged.
    EXPECT_EQ(Format_Control_Tags("a < b", TIP_KEYBOARD, settings), "a < b");
}

TEST_F(Tip_Test, Ok_Closes_Only_After_One_Second_And_Unknown_Tips_Close_At_Once) {
    Button_Tip_Screen page(2, &services);
    Open(page);
    // Opening plays the select sound exactly once.
    EXPECT_EQ(Count(sounds, Assets::audio_menu_select_sfx), 1);
    Run(page, 0.5f);
    Click(page, *page.back_button);
    // Back at 0.5 s is ignored; at 1.0 s it pops the page with fade-out only.
    EXPECT_TRUE(page.request.Is_Empty());
    Run(page, 0.5f);
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.pop_count, 1);
    EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_ONLY);

    // Tip numbers -1 and 5 have no tip, so the page pops itself on open and logs.
    for (int32_t tip : {-1, 5}) {
        Log_Capture log;
        Button_Tip_Screen odd(tip, &services);
        Open(odd);
        EXPECT_EQ(odd.request.pop_count, 1);
        EXPECT_TRUE(log.Contains("does not exist")) << tip;
    }
}

std::vector<std::string> opened;
// Records each address the page asks to open and reports success.
bool Record_Open(const char* address) {
    opened.push_back(address);
    return true;
}

using Credits_Test = Timed_Page_Test;

TEST_F(Credits_Test, Web_Buttons_Live_On_The_First_Page_And_The_Licence_Button_On_The_Last) {
    opened.clear();
    Credits_Screen page(&services);
    page.open_address = &Record_Open;
    Open(page);
    Run(page, 1.0f);
    ASSERT_NE(page.web_button_1, nullptr);
    Click(page, *page.web_button_1);
    Run(page, 0.5f);
    Click(page, *page.web_button_2);
    ASSERT_EQ(opened.size(), 2u);
    // Both web buttons open secure web addresses and leave the page where it is.
    for (const std::string& address : opened) EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_TRUE(page.request.Is_Empty());

    // Left from the first page does nothing; right steps, removing the web buttons.
    Press_Key(page, KEY_LEFT);
    Frame(page);
    EXPECT_EQ(page.page_index, 0);
    // Five presses from page 0 reach the last page, 4, and stay there; web buttons exist only on
    // page 0 and the licence button only on page 4.
    const int32_t expected_pages[] = {1, 2, 3, 4, 4};
    for (int32_t expected : expected_pages) {
        Press_Key(page, KEY_RIGHT);  // the selector is the first selectable line
        Frame(page);
        EXPECT_EQ(page.page_index, expected);
        EXPECT_EQ(page.web_button_1, nullptr);
        EXPECT_EQ(page.license_button != nullptr, expected == 4);
    }
    Run(page, 1.0f);
    Click(page, *page.license_button);
    EXPECT_EQ(Top_Name(page.request), "licence");
    EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_AND_IN);
    EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
    // Five Lefts bring the page back to 0, where the web buttons return and the licence button
    // goes.
    for (int i = 0; i < 5; ++i) {
        Press_Key(page, KEY_LEFT);
        Frame(page);
    }
    EXPECT_EQ(page.page_index, 0);
    EXPECT_NE(page.web_button_1, nullptr);
    EXPECT_EQ(page.license_button, nullptr);
}

// Down from the page selector reaches the page's own buttons before Back: the
// web links on the first page, the licence button on the last.
TEST_F(Credits_Test, Down_From_The_Selector_Reaches_The_Pages_Buttons_Before_Back) {
    Credits_Screen page(&services);
    page.open_address = &Record_Open;
    Open(page);
    Run(page, 1.0f);
    struct Step {
        int32_t page_index;
        int32_t downs;
        const char* expected;  // what the highlight is on
    };
    const Step steps[] = {{0, 1, "web 1"}, {0, 2, "web 2"}, {0, 3, "back"}, {4, 1, "licence"}, {4, 2, "back"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "page " << step.page_index << ", " << step.downs << " x Down");
        // Applying the selector jumps straight to the given page.
        page.selector->apply(*page.selector->value_text, step.page_index);
        Run(page, 0.5f);
        // Back to the selector: it is the first selectable line.
        while (page.Get_Navigation()->selected_index != 0) Press_Key(page, KEY_DOWN);
        for (int32_t i = 0; i < step.downs; ++i) Press_Key(page, KEY_DOWN);
        const std::pair<const char*, const Menu_Button*> buttons[] = {{"web 1", page.web_button_1.get()},
                                                                      {"web 2", page.web_button_2.get()},
                                                                      {"licence", page.license_button.get()},
                                                                      {"back", page.back_button.get()}};
        const Menu_Element* selected = nullptr;
        int32_t candidate = 0;
        // Counts only selectable children in root order, the same order the navigation indexes, to
        // find which element is highlighted.
        for (int32_t i = 0; i < page.root.child_count; ++i) {
            if (!page.root.children[i]->Is_Selectable()) continue;
            if (candidate++ == page.Get_Navigation()->selected_index) selected = page.root.children[i].get();
        }
        std::string on = "nothing";
        for (const auto& button : buttons)
            if (button.second && button.second == selected) on = button.first;
        EXPECT_EQ(on, step.expected);
    }
    // Enter on the licence button opens the licence page.
    page.selector->apply(*page.selector->value_text, 4);
    Run(page, 0.5f);
    while (page.Get_Navigation()->selected_index != 0) Press_Key(page, KEY_DOWN);
    Press_Key(page, KEY_DOWN);
    Press_Key(page, KEY_ENTER);
    EXPECT_EQ(Top_Name(page.request), "licence");
}

// The open-source page names every library the program's libraries link (read
// from the build's own CMake files), and the licence file carries each one's
// licence. A library linked anew must be added to both, and to this table.
TEST_F(Credits_Test, Every_Library_The_Program_Links_Has_Its_Credit_Line_And_Its_Licence) {
    namespace fs = std::filesystem;
    // HM_SOURCE_DIR_PATH is given by the build, so the test reads the live CMake files.
    const std::string source = HM_SOURCE_DIR_PATH;
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The pkg-config modules by their CMake names, wherever they are looked for.
    std::map<std::string, std::string> modules;
    // Captures the CMake prefix and the pkg-config module name from each required imported-target
    // lookup.
    const std::regex lookup(R"(pkg_check_modules\((\w+) REQUIRED IMPORTED_TARGET ([\w.+-]+)\))");
    // Every imported target a target links, whatever package named it.
    const std::regex linked(R"((\w+::\w+))");
    std::set<std::string> links;
    std::vector<fs::path> lists = {fs::path(source) / "cmake" / "dependencies.cmake"};
    // Module lookups come from dependencies.cmake and from every CMakeLists.txt in the four
    // folders; links come from the CMakeLists.txt files only.
    for (const char* folder : {"engine", "game", "tools", "app"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(source) / folder))
            if (entry.path().filename() == "CMakeLists.txt") lists.push_back(entry.path());
    for (const fs::path& list : lists) {
        const std::string text = read(list);
        for (std::sregex_iterator it(text.begin(), text.end(), lookup), end; it != end; ++it)
            modules[(*it)[1]] = (*it)[2];
        if (list.filename() != "CMakeLists.txt") continue;
        for (std::sregex_iterator it(text.begin(), text.end(), linked), end; it != end; ++it) links.insert((*it)[1]);
    }
    // At least ten links guards against the patterns silently matching nothing.
    ASSERT_GE(links.size(), 10u);

    // What the credits and the licence file call each one.
    const std::map<std::string, std::string> names = {
        {"jsoncpp", "JsonCpp"}, {"tinyxml2", "TinyXML-2"}, {"libzip", "libzip"},   {"glfw3", "GLFW"},
        {"glew", "GLEW"},       {"gl", "libglvnd"},        {"lua5.3", "Lua"},       {"sdl2", "SDL2"},
        {"libmpg123", "mpg123"}, {"box2d", "Box2D"},        {"imgui", "Dear ImGui"}, {"stb", "stb"},
        {"Boost::context", "Boost"}, {"X11::X11", "libX11"}};
    // Parts of the system's C library: nothing to credit.
    const std::set<std::string> system = {"Threads::Threads"};

    Credits_Screen page(&services);
    Open(page);
    page.selector->apply(*page.selector->value_text, 4);
    Run(page, 0.5f);
    std::string credits;
    for (const std::shared_ptr<Menu_Text>& text : page.content) credits += text->text + "\n";
    const std::string licences = read(fs::path(HM_BUILD_DIR_PATH) / "open_source_licenses.txt");
    ASSERT_FALSE(licences.empty());

    for (const std::string& link : links) {
        if (system.count(link)) continue;
        // "PkgConfig::" is eleven characters; the rest is the CMake prefix, turned into its module
        // name, while other targets are looked up as they stand; an unknown prefix gives no name
        // and fails the lookup below.
        const std::string module = link.rfind("PkgConfig::", 0) == 0 ? modules[link.substr(11)] : link;
        SCOPED_TRACE(link + " (" + module + ")");
        const auto name = names.find(module);
        ASSERT_NE(name, names.end()) << "a library the program links that the credits do not know";
        EXPECT_NE(credits.find(name->second), std::string::npos) << credits;
        // The licence file must have a separator line carrying the library's name.
        EXPECT_NE(licences.find("---------- " + name->second), std::string::npos);
    }
}

using Capture_Test = Timed_Page_Test;

TEST_F(Capture_Test, While_The_Tools_Take_The_Input_Keys_Mouse_And_Pointers_Do_Not_Reach_The_Page_But_Pads_Do) {
    bool captured = true;
    // The tools report that they hold the input for the whole test.
    services.input_captured = [&captured]() { return captured; };
    Ending_Screen page(2, &services);
    Open(page);
    // 6.5 s is past the 6 s look time, so only the capture can keep the key and the pointer from
    // counting.
    Run(page, 6.5f);
    Press_Key(page, KEY_ENTER);
    Press_Pointer(page, Pointer(POINTER_NEW, 8));
    EXPECT_TRUE(page.request.Is_Empty());
    // Pad input is not held back by the capture and reaches the title.
    Press_Pad(page, GAMEPAD_A);
    EXPECT_EQ(Top_Name(page.request), "title");
}

}  // namespace

namespace {

// The file the game ships: every library it links and every font its letters
// are drawn from has its licence, on pages a screen can hold.
TEST(Shipped_Licences, Every_Linked_Library_Has_Its_Licence_On_Short_Pages) {
    const std::string path = std::string(HM_BUILD_DIR_PATH) + "/open_source_licenses.txt";
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The shipped file is cut with the same splitter the licence page uses.
    const std::vector<std::string> pages = Split_License_Pages(text.c_str(), text.size());
    ASSERT_GE(pages.size(), 14u);
    std::string all;
    for (const std::string& page : pages) {
        // No page may exceed 1200 characters, so each fits on one screen.
        EXPECT_LE(page.size(), 1200u) << page.substr(0, 40);
        all += page;
    }
    // A name only has to appear somewhere in the joined text, not on a separator line.
    for (const char* library : {"Box2D", "Dear ImGui", "GLM", "JsonCpp", "Lua", "stb", "TinyXML-2", "GLFW", "GLEW",
                                "libzip", "mpg123", "SDL2", "libX11", "Boost", "DejaVu", "WenQuanYi"})
        EXPECT_NE(all.find(library), std::string::npos) << library;
}

}  // namespace
