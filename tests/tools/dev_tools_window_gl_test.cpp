// The developer tools window with a real back end on a GL context: its tools and
// keys, the pad's shoulder, the common style, transparent backgrounds, the demo
// window and what it tells the game about input.
#include "support/gl/gl_window_test.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include "engine/core/input.h"
#include "engine/reflection/tweaks_engine.h"
#include "tools/dev_tools_window.h"
#include "tools/imgui_backend.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Window size in pixels, shared by the window, the back end's display size and the buffer that
// Drawn_Share reads.
constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// Entry positions as the first test checks them: the engine's five tools, then the loot tool that
// SetUp adds sixth.
enum { GLOBAL_TWEAK, TWEAK_DB, LOG, PROFILER, MINI_FPS, LOOT_TOOL };

class Dev_Tools_Window_Test : public GL_Window_Test {
protected:
    // Builds the back end and the tools window on the fixture's own keyboard, mouse and pad
    // states, so tests drive input by setting those states and calling Frame. The temporary folder
    // is the working folder until TearDown.
    void SetUp() override {
        Open_Window(WIDTH, HEIGHT);
        previous_folder = std::filesystem::current_path().string();
        std::filesystem::current_path(folder.Path());
        Imgui_Backend_Inputs backend_inputs;
        backend_inputs.keyboard = &keyboard;
        backend_inputs.mouse = &mouse;
        backend = Create_Imgui_Backend(backend_inputs, glm::ivec2(WIDTH, HEIGHT));
        Dev_Tools_Inputs inputs;
        inputs.imgui = backend.get();
        inputs.keyboard = &keyboard;
        inputs.gamepads = &gamepads;
        tools = Create_Dev_Tools_Window(inputs);
        // The game adds its own tools after the engine's; one of them shares F9.
        tools->Add_Entry("Loot Tool", KEY_F1 + 8, [](Tweak_DB*) { ImGui::TextUnformatted("loot"); });
        mouse.x = mouse.y = 790.0f;  // away from every window
    }
    // The tools go before the back end they hold a pointer to, and the GL window goes last, after
    // the earlier working folder is back.
    void TearDown() override {
        tools.reset();
        backend.reset();
        std::filesystem::current_path(previous_folder);
        GL_Window_Test::TearDown();
    }

    // One engine frame, as the frame function and Main_Game run it.
    void Frame() {
        keyboard.Begin_Frame();
        mouse.Begin_Frame();
        gamepads.Apply_Readings(pads);
        backend->New_Frame(1.0f / 60.0f);
        // Sampled right after New_Frame and before Update can open or close a tool, so it tells
        // whether imgui ran in this frame.
        was_active = backend->Is_Active();
        tools->Update(nullptr);
        // Clears to opaque black so that Drawn_Share can count any pixel that is not black as
        // drawn by the tools.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        backend->Render();
        keyboard.End_Frame();
    }
    // Holds the key for one frame and releases it in the next, so a toggle bound to it sees a
    // single press. Tests that must check the frames in between set the key by hand instead.
    void Press(int32_t code) {
        keyboard.Set_Key(true, Key_Value_From_Key_Code(code));
        Frame();
        keyboard.Set_Key(false, Key_Value_From_Key_Code(code));
        Frame();
    }
    // Null both when imgui never made the window and when it exists but was not begun in the last
    // frame, as with a tool closed since.
    ImGuiWindow* Window(const char* name) const {
        ImGuiWindow* w = ImGui::GetCurrentContext() ? ImGui::FindWindowByName(name) : nullptr;
        return w && w->Active ? w : nullptr;  // begun in the last frame
    }
    // Share of the pixels in a box (window coordinates) that are not the clear colour.
    double Drawn_Share(int x0, int y0, int x1, int y1) const {
        std::vector<unsigned char> p(size_t(WIDTH) * HEIGHT * 4);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        int drawn = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total) {
                // glReadPixels returns rows from the bottom up, so window row y is buffer row
                // HEIGHT-1-y; for example, y = 0 reads row 599.
                const unsigned char* c = &p[(size_t(HEIGHT - 1 - y) * WIDTH + size_t(x)) * 4];
                // Alpha is ignored; a pixel counts as drawn when any colour channel is above zero.
                drawn += c[0] || c[1] || c[2];
            }
        // An empty box gives 0 rather than dividing by zero.
        return total ? double(drawn) / total : 0.0;
    }

    Temp_Folder folder;
    std::string previous_folder;
    Keyboard_State keyboard;
    Mouse_State mouse;
    Gamepad_State gamepads;
    // One reading per pad, fed in by Frame through Apply_Readings; tests set present and buttons
    // directly.
    Gamepad_Reading pads[GAMEPAD_COUNT];
    std::unique_ptr<Imgui_Backend> backend;
    std::unique_ptr<Dev_Tools_Window> tools;
    // Whether imgui ran in the most recent Frame.
    bool was_active = false;
};

// Five engine tools come before the game's loot tool, two of them share F9 (KEY_F1 + 8), and all
// start closed. Filling up to DEV_TOOLS_MAX_ENTRIES works, but one more is refused and logged.
TEST_F(Dev_Tools_Window_Test, The_Engine_Tools_Come_First_And_A_Seventeenth_Is_Refused) {
    struct Row {
        const char* name;
        int32_t key;
    };
    const Row rows[] = {{"Global Tweak", KEY_F1}, {"Tweak DB", KEY_F1 + 1}, {"Log", KEY_F1 + 2},
                        {"Task Profiler", KEY_F1 + 3}, {"Mini FPS", KEY_F1 + 8}, {"Loot Tool", KEY_F1 + 8}};
    ASSERT_EQ(tools->Entry_Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(tools->Entry(i).name, rows[i].name);
        EXPECT_EQ(tools->Entry(i).key, rows[i].key);
        EXPECT_FALSE(tools->Is_Open(i));
    }
    // Starts at 6 because the loot tool from SetUp already holds the sixth place.
    for (int i = 6; i < DEV_TOOLS_MAX_ENTRIES; ++i) EXPECT_TRUE(tools->Add_Entry("More", KEY_F1 + 11, nullptr));
    // Capture starts just before the refused add, so the check sees the line from that call.
    Log_Capture log;
    EXPECT_FALSE(tools->Add_Entry("One Too Many", KEY_F1 + 11, nullptr));
    EXPECT_EQ(tools->Entry_Count(), DEV_TOOLS_MAX_ENTRIES);
    EXPECT_TRUE(log.Contains("Dev_Tools_Window::Add_Entry: all 16 places are taken; 'One Too Many' is not added."));
}

TEST_F(Dev_Tools_Window_Test, Each_Key_Toggles_Its_Tools_And_F9_Both_Of_Its_Own) {
    struct Case {
        int32_t key;
        std::vector<int> opened;
    };
    // F9 opens both entries bound to it, the engine's Mini FPS and the loot tool; each other key
    // opens only its own tool.
    const Case cases[] = {{KEY_F1, {GLOBAL_TWEAK}}, {KEY_F1 + 1, {TWEAK_DB}},         {KEY_F1 + 2, {LOG}},
                          {KEY_F1 + 3, {PROFILER}}, {KEY_F1 + 8, {MINI_FPS, LOOT_TOOL}}};
    for (const Case& c : cases) {
        // Each key is pressed twice. The first press must open exactly the listed tools, and the
        // second must leave none open, so every case starts with all tools closed.
        Press(c.key);
        for (int i = 0; i < tools->Entry_Count(); ++i) {
            bool expected = false;
            for (int o : c.opened) expected |= o == i;
            EXPECT_EQ(tools->Is_Open(i), expected) << "key " << c.key << " tool " << i;
        }
        for (int o : c.opened) EXPECT_NE(Window(tools->Entry(o).name), nullptr) << tools->Entry(o).name;
        Press(c.key);
        EXPECT_FALSE(tools->Any_Open()) << "key " << c.key;
    }
}

TEST_F(Dev_Tools_Window_Test, Closing_The_Last_Tool_Stops_Imgui_From_The_Next_Frame) {
    EXPECT_FALSE(backend->Is_Active());
    // Held without Press, so that each frame between press and release can be checked on its own.
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_F1 + 2));
    Frame();  // opened: imgui starts with the next frame
    EXPECT_FALSE(was_active);
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_F1 + 2));
    Frame();
    EXPECT_TRUE(was_active);
    EXPECT_NE(Window("Log"), nullptr);
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_F1 + 2));
    Frame();  // closed in a frame imgui still runs
    EXPECT_TRUE(was_active);
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_F1 + 2));
    Frame();
    // The frame after the release is the first one without imgui, because was_active is sampled
    // before Update closed the log in the previous frame.
    EXPECT_FALSE(was_active);
}

TEST_F(Dev_Tools_Window_Test, The_Pads_Left_Shoulder_Toggles_The_Profiler_Once_Per_Press) {
    pads[0].present = true;
    const int shoulder = GLFW_GAMEPAD_BUTTON_LEFT_BUMPER;
    struct Step {
        bool held;
        bool profiler_open;
    };
    // Holding the shoulder toggles once per press. Step 1 opens the profiler, steps 2 and 3 keep
    // it open while the button is held, step 4 keeps it open after release, and step 5 closes it.
    const Step steps[] = {{false, false}, {true, true}, {true, true}, {true, true},
                          {false, true},  {true, false}, {false, false}};
    int n = 0;
    for (const Step& s : steps) {
        pads[0].buttons[shoulder] = s.held;
        Frame();
        EXPECT_EQ(tools->Is_Open(PROFILER), s.profiler_open) << "step " << n++;
        for (int i = 0; i < tools->Entry_Count(); ++i) {
            if (i != PROFILER) {
                EXPECT_FALSE(tools->Is_Open(i));
            }
        }
    }
    // Pad 1 does nothing.
    pads[1].present = true;
    pads[1].buttons[shoulder] = true;
    Frame();
    // The profiler is closed after step 6, so its staying closed shows that the shoulder of pad 1
    // does not toggle it.
    EXPECT_FALSE(tools->Is_Open(PROFILER));
}

TEST_F(Dev_Tools_Window_Test, Tools_Draw_In_The_Tools_Style_And_Are_Placed_On_First_Use) {
    ImGuiStyle seen;
    ImVec4 button;
    // The probe records the style in force while it draws. It also checks that the tools pass no
    // tweak database, since Frame calls Update with nullptr.
    tools->Add_Entry("Style Probe", KEY_F1 + 10, [&](Tweak_DB* db) {
        EXPECT_EQ(db, nullptr);
        seen = ImGui::GetStyle();
        button = ImGui::GetStyle().Colors[ImGuiCol_Button];
    });
    // F11 opens the probe, and F9 then opens Mini FPS for the placement checks below.
    Press(KEY_F1 + 10);
    Press(KEY_F1 + 8);
    EXPECT_EQ(seen.WindowPadding.x, float(tools__layout__window_padding.x));
    EXPECT_EQ(seen.FramePadding.y, float(tools__layout__frame_padding.y));
    EXPECT_EQ(seen.ItemSpacing.x, float(tools__layout__item_spacing.x));
    EXPECT_EQ(seen.ItemInnerSpacing.y, float(tools__layout__item_inner_spacing.y));
    EXPECT_EQ(button.x, tools__colors__button_color.x);
    EXPECT_EQ(seen.Colors[ImGuiCol_ButtonHovered].x, tools__colors__button_hovered_color.x);
    // Popped again after the tools.
    EXPECT_NE(ImGui::GetStyle().Colors[ImGuiCol_Button].x, tools__colors__button_color.x);

    const ImGuiWindow* probe = Window("Style Probe");
    ASSERT_NE(probe, nullptr);
    // A tool window on its first use sits at 10,10 with a size of 650 by 580 inside the 800 by 600
    // window. Mini FPS keeps the same left edge, but it has no title bar and sizes itself to its
    // content.
    EXPECT_EQ(probe->Pos.x, 10.0f);
    EXPECT_EQ(probe->Pos.y, 10.0f);
    EXPECT_EQ(probe->Size.x, 650.0f);
    EXPECT_EQ(probe->Size.y, 580.0f);
    const ImGuiWindow* fps = Window("Mini FPS");
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->Pos.x, 10.0f);
    EXPECT_TRUE(fps->Flags & ImGuiWindowFlags_NoTitleBar);
    EXPECT_TRUE(fps->Flags & ImGuiWindowFlags_AlwaysAutoResize);
    EXPECT_LT(fps->Size.x, 200.0f);
}

TEST_F(Dev_Tools_Window_Test, F10_Clears_Every_Tool_Windows_Background) {
    Press(KEY_F1 + 8);  // Mini FPS and the loot tool
    Frame();
    const ImGuiWindow* fps = Window("Mini FPS");
    ASSERT_NE(fps, nullptr);
    // An empty stretch of the loot tool and the whole small frame-rate window.
    const double loot_opaque = Drawn_Share(300, 300, 600, 500);
    // The box of the small window is inset one pixel on each side.
    const double fps_opaque = Drawn_Share(int(fps->Pos.x) + 1, int(fps->Pos.y) + 1, int(fps->Pos.x + fps->Size.x) - 1,
                                          int(fps->Pos.y + fps->Size.y) - 1);
    EXPECT_GT(loot_opaque, 0.99);
    EXPECT_GT(fps_opaque, 0.9);
    // F10 (KEY_F1 + 9) clears the backgrounds: the empty stretch reads as fully black, and under
    // half of the small window's box stays drawn.
    Press(KEY_F1 + 9);
    EXPECT_EQ(Drawn_Share(300, 300, 600, 500), 0.0);
    EXPECT_LT(Drawn_Share(int(fps->Pos.x) + 1, int(fps->Pos.y) + 1, int(fps->Pos.x + fps->Size.x) - 1,
                          int(fps->Pos.y + fps->Size.y) - 1),
              0.5);
    // A second F10 brings the backgrounds back.
    Press(KEY_F1 + 9);
    EXPECT_GT(Drawn_Share(300, 300, 600, 500), 0.99);
}

TEST_F(Dev_Tools_Window_Test, The_Demo_Window_Shows_Only_While_A_Tool_Is_Open) {
    // Set directly on the tweak variable. Even with the flag on, no frame runs imgui until a tool
    // opens.
    tools__show_imgui_example = true;
    Frame();
    EXPECT_FALSE(backend->Is_Active());
    Press(KEY_F1 + 2);
    EXPECT_NE(Window("Dear ImGui Demo"), nullptr);
    Press(KEY_F1 + 2);
    // The frame after the closing Press is the first one without imgui again.
    Frame();
    EXPECT_FALSE(backend->Is_Active());
    tools__show_imgui_example = false;
    // With the flag off, opening a tool no longer brings up the demo window.
    Press(KEY_F1 + 2);
    EXPECT_EQ(Window("Dear ImGui Demo"), nullptr);
}

TEST_F(Dev_Tools_Window_Test, The_Game_Keeps_Input_Imgui_Does_Not_Want) {
    Frame();
    EXPECT_FALSE(tools->Wants_Keyboard());
    EXPECT_FALSE(tools->Wants_Mouse());
    Press(KEY_F1 + 2);  // the log window appears and takes the keyboard focus
    Frame();
    EXPECT_TRUE(tools->Wants_Keyboard());
    EXPECT_FALSE(tools->Wants_Mouse());
    mouse.x = mouse.y = 100.0f;  // over the window
    Frame();
    Frame();
    // Checked only after two frames with the cursor at the new place over the log window.
    EXPECT_TRUE(tools->Wants_Mouse());
    // A click on the game outside every window gives both back.
    mouse.x = mouse.y = 790.0f;
    Frame();
    // Press and release over empty space at 790,790, with frames before and after, so imgui sees a
    // whole click outside its windows.
    mouse.Set_Button(0, true);
    Frame();
    mouse.Set_Button(0, false);
    Frame();
    Frame();
    EXPECT_FALSE(tools->Wants_Keyboard());
    EXPECT_FALSE(tools->Wants_Mouse());
    // Closed: nothing is wanted, whatever imgui last said.
    Press(KEY_F1 + 2);
    Frame();
    EXPECT_FALSE(tools->Wants_Keyboard());
}

}  // namespace

namespace {

// The application finishes the running simulation step in before_draw: it must
// come in every frame a tool draws, before the first draw, and in no other frame.
TEST_F(Dev_Tools_Window_Test, The_Running_Step_Is_Finished_Before_Any_Tool_Draws) {
    // finished counts the before_draw calls, and finished_at_last_draw copies that count inside
    // the probe's draw. Matching values at the end mean each draw came after its frame's call and
    // that no call followed the last draw.
    int finished = 0, draws = 0, finished_at_last_draw = -1;
    Dev_Tools_Inputs inputs;
    inputs.imgui = backend.get();
    inputs.keyboard = &keyboard;
    inputs.gamepads = &gamepads;
    inputs.before_draw = [&finished] { ++finished; };
    // Replaces the tools window from SetUp with one given before_draw. The loot tool is not added
    // here, so the probe on F6 is the only custom entry.
    tools = Create_Dev_Tools_Window(inputs);
    tools->Add_Entry("Probe", KEY_F1 + 5, [&](Tweak_DB*) {
        ++draws;
        finished_at_last_draw = finished;
    });
    Frame();
    Frame();
    // Frames with every tool closed must never call before_draw.
    EXPECT_EQ(finished, 0) << "no tool open, nothing waited for";
    Press(KEY_F1 + 5);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(draws, 0);
    // Each frame in which the probe draws must call before_draw exactly once.
    EXPECT_EQ(finished, draws);
    EXPECT_EQ(finished_at_last_draw, finished);
    Press(KEY_F1 + 5);
    // Taken after both frames of the closing Press, so only frames with the probe closed are
    // compared.
    const int after_close = finished;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(finished, after_close);
}

}  // namespace
