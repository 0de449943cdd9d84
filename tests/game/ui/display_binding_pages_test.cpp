// The display options (the offered sizes and monitors, the quality text, Apply
// and Back against the settings file) and the key-binding pages (remapping with
// keys and pads, cancelling, resetting, bindings the program cannot name).
#include "settings_test_fixture.h"

#include "engine/core/input.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/binding_pages.h"
#include "game/ui/display_options_page.h"
#include "game/ui/touch_controls.h"

namespace {

using settings_test::Settings_Test;

// Adds a helper that builds settings for a window of a given size. The tests then set
// windowed_mode as each case needs.
class Display_Test : public Settings_Test {
protected:
    // Only windowed_mode and window_resolution are set; everything else keeps the Engine_Settings
    // defaults.
    Engine_Settings Windowed(int w, int h) {
        Engine_Settings s;
        s.dp.windowed_mode = true;
        s.dp.window_resolution = {w, h};
        return s;
    }
};

// The list comes out sorted. A windowed size from the list is selected where it sits, and 1600x900
// lands at index 2. An unlisted windowed size such as 1366x768 is inserted in order between
// 1280x800 and 1600x900, which also gives index 2.
TEST_F(Display_Test, The_Offered_Sizes_Follow_The_Mode_The_Page_Was_Built_In) {
    struct Case {
        const char* name;
        bool windowed;
        glm::vec2 screen;
        std::vector<glm::ivec2> list;
        int32_t selected;
    };
    // The configuration lists 1920x1080, 1280x720, 1600x900, 100x100, 1280x800, 20000x1080.
    const Case cases[] = {
        {"full screen: sorted", false, {1920, 1080}, {{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}}, 0},
        {"windowed at a listed size: sorted", true, {1600, 900}, {{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}}, 2},
        {"windowed at another size: added in order", true, {1366, 768},
         {{1280, 720}, {1280, 800}, {1366, 768}, {1600, 900}, {1920, 1080}}, 2},
    };
    for (const Case& c : cases) {
        // In every case, the screen size and the settings file agree on the size in use.
        services.screen_size = c.screen;
        settings_file = Windowed(int(c.screen.x), int(c.screen.y));
        settings_file.dp.windowed_mode = c.windowed;
        // The log capture is made inside the loop, so each case counts only the lines from its own
        // page build.
        Log_Capture log;
        Display_Options_Screen page(&services);
        Show(page);
        EXPECT_EQ(page.Window_Resolution_List, c.list) << c.name;
        EXPECT_EQ(page.selected_resolution, c.selected) << c.name;
        // 100x100 is below the 320x200 minimum and 20000 is above the 16384 maximum, the bounds
        // tested further down.
        EXPECT_EQ(log.Count("is not offered"), 2) << c.name;  // 100x100 and 20000x1080
    }
}

// The stored size, 640x480, is not in the list. Switching to windowed therefore takes the first
// offered size, 1280x720, at once.
TEST_F(Display_Test, Switching_To_Windowed_Takes_The_First_Size_At_Once) {
    settings_file.dp.windowed_mode = false;
    settings_file.dp.window_resolution = {640, 480};
    Display_Options_Screen page(&services);
    Show(page);
    // In full screen, the size list shows the native entry with the monitor number, here 1.
    EXPECT_EQ(Value(*page.resolution_list),
              std::string(L10n_Get_String(L10n::id_menu_display_native)) + " (" +
                  L10n_Get_String(L10n::id_menu_display_monitor) + " 1)");
    ASSERT_TRUE(Step(page, *page.windowing_list, 1));
    EXPECT_TRUE(page.Pending_Engine_Settings.dp.windowed_mode);
    EXPECT_EQ(page.Pending_Engine_Settings.dp.window_resolution, glm::ivec2(1280, 720));
    EXPECT_EQ(Value(*page.resolution_list), "1280x720");
    // One step on from 1280x720 in the sorted list gives 1280x800.
    ASSERT_TRUE(Step(page, *page.resolution_list, 1));
    EXPECT_EQ(page.Pending_Engine_Settings.dp.window_resolution, glm::ivec2(1280, 800));
    EXPECT_EQ(settings_writes, 0);  // nothing reaches the file before Apply
}

// A size is offered only when both its width and height fit a single monitor. With 1366x768 and
// 1280x1024, 1280x800 is too tall for the first and fits the second, while 1600x900 is wider than
// both. A 1080-wide upright monitor fits none of the listed widths.
TEST_F(Display_Test, Only_Sizes_A_Monitor_Can_Show_Are_Offered_And_The_Size_In_Use_Stays) {
    struct Case {
        const char* name;
        std::vector<glm::ivec2> monitors;
        glm::ivec2 in_use;  // (0, 0): built in full screen
        std::vector<glm::ivec2> list;
        int32_t selected;
    };
    // The configuration lists 1920x1080, 1280x720, 1600x900, 100x100, 1280x800, 20000x1080.
    const Case cases[] = {
        {"no monitor known: every usable size", {}, {0, 0}, {{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}}, 0},
        {"one 1280 x 720 monitor", {{1280, 720}}, {0, 0}, {{1280, 720}}, 0},
        {"one 1600 x 900 monitor", {{1600, 900}}, {0, 0}, {{1280, 720}, {1280, 800}, {1600, 900}}, 0},
        {"each size fits one of two monitors", {{1280, 1024}, {1920, 1080}}, {0, 0},
         {{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}}, 0},
        {"a size as wide as one monitor and as tall as the other fits neither", {{1366, 768}, {1280, 1024}}, {0, 0},
         {{1280, 720}, {1280, 800}}, 0},
        {"a monitor standing upright shows none", {{1080, 1920}}, {0, 0}, {}, 0},
        {"windowed larger than the monitor: the size in use is offered", {{1280, 720}}, {1600, 900},
         {{1280, 720}, {1600, 900}}, 1},
        {"windowed at a size that fits: selected in place", {{1920, 1080}}, {1280, 800},
         {{1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}}, 1},
    };
    for (const Case& c : cases) {
        // The lambda captures the current case by reference and is replaced on each pass, before
        // that case's page is built.
        services.monitor_sizes = [&c]() { return c.monitors; };
        // An in_use of (0, 0) marks a full-screen case.
        const bool windowed = c.in_use != glm::ivec2(0, 0);
        settings_file = Windowed(c.in_use.x, c.in_use.y);
        settings_file.dp.windowed_mode = windowed;
        services.screen_size = glm::vec2(c.in_use);
        Display_Options_Screen page(&services);
        Show(page);
        EXPECT_EQ(page.Window_Resolution_List, c.list) << c.name;
        EXPECT_EQ(page.selected_resolution, c.selected) << c.name;
        // In windowed mode, the pending size is the selected entry. A windowed size larger than
        // the monitor, such as 1600x900, is added to the list and selected at index 1. In full
        // screen, the stored (0, 0) is kept.
        if (!c.list.empty()) {
            const glm::ivec2 chosen = c.list[size_t(c.selected)];
            EXPECT_EQ(page.Pending_Engine_Settings.dp.window_resolution, windowed ? chosen : c.in_use) << c.name;
        }
    }
}

TEST_F(Display_Test, Monitors_The_Primary_Stays_Unnamed_Until_Another_Is_Chosen) {
    struct Case {
        int32_t count;
        int32_t stored;
        int32_t primary;
        int32_t last;  // the range's end
        int32_t shown;
    };
    // The range ends at the monitor count minus 1, or at 0 when the count is 0. With the stored
    // -1, the shown number is the primary plus 1, so primary 2 shows 3. A stored index of 1 shows
    // 2.
    const Case cases[] = {{1, -1, 0, 0, 1}, {0, -1, 0, 0, 1}, {3, -1, 2, 2, 3}, {3, 1, 0, 2, 2}};
    for (const Case& c : cases) {
        monitors = c.count;
        primary_monitor = c.primary;
        settings_file = Engine_Settings();
        settings_file.dp.full_screen_monitor_index = c.stored;
        Display_Options_Screen page(&services);
        Show(page);
        EXPECT_EQ(page.resolution_list->range().last, c.last) << c.count;
        EXPECT_EQ(page.Pending_Engine_Settings.dp.full_screen_monitor_index, c.stored) << c.count;
        const std::string value = Value(*page.resolution_list);
        // The check reads the last two characters, such as "3)", so it covers single-digit numbers
        // only.
        EXPECT_EQ(value.substr(value.size() - 2), std::to_string(c.shown) + ")") << value;
    }
    // primary_monitor is still 0 from the last case. With three monitors, one step from the
    // unnamed entry stores index 1.
    monitors = 3;
    settings_file = Engine_Settings();
    Display_Options_Screen page(&services);
    Show(page);
    ASSERT_TRUE(Step(page, *page.resolution_list, 1));
    EXPECT_EQ(page.Pending_Engine_Settings.dp.full_screen_monitor_index, 1);
}

// The fixture's database is replaced by one whose size list is empty, so the page has nothing to
// offer.
TEST_F(Display_Test, An_Empty_Size_List_In_Windowed_Mode_Shows_Nothing_And_Keeps_The_Size) {
    const char* json = R"({"Menu_General_Config": {"basic": {"supported_window_resolutions": []}}})";
    database = loader->Load(json, std::strlen(json), "empty.tweak.json");
    ASSERT_NE(database, nullptr);
    settings_file.dp.window_resolution = {1111, 777};
    Display_Options_Screen page(&services);
    Show(page);
    ASSERT_TRUE(page.Window_Resolution_List.empty());
    ASSERT_TRUE(Step(page, *page.windowing_list, 1));
    // After the step, a frame lets the page update the list's text for the windowed mode.
    Frame(page);
    EXPECT_EQ(Value(*page.resolution_list), "");
    // Switching to windowed with no sizes keeps the stored 1111x777 instead of picking a first
    // size.
    EXPECT_EQ(page.Pending_Engine_Settings.dp.window_resolution, glm::ivec2(1111, 777));
    EXPECT_FALSE(page.resolution_list->Is_Selectable());
}

TEST_F(Display_Test, Quality_Reads_Two_Names_And_Writes_Any_Other_Back_As_The_Highest) {
    struct Case {
        const char* stored;
        int32_t index;
        const char* after;
    };
    // Only "medium" and "min" have their own index; the comparison is case-sensitive. Anything
    // else, including "ultra" and "MIN", becomes index 0 and is written back as "".
    const Case cases[] = {{"", 0, ""}, {"medium", 1, "medium"}, {"min", 2, "min"}, {"ultra", 0, ""}, {"MIN", 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(Quality_Option_Index(c.stored), c.index) << c.stored;
        settings_file = Engine_Settings();
        settings_file.graphics_detail = c.stored;
        Display_Options_Screen page(&services);
        Show(page);
        EXPECT_EQ(page.Pending_Engine_Settings.graphics_detail, c.after) << c.stored;
    }
}

// Apply with nothing changed still writes the file once and restarts once. Once writing fails, the
// write is still attempted, bringing the count to 2, but the restart count stays at 1.
TEST_F(Display_Test, Apply_Writes_And_Restarts_Even_Unchanged_But_Never_After_A_Failed_Write) {
    settings_file = Windowed(1280, 720);
    services.screen_size = {1280.0f, 720.0f};
    {
        Display_Options_Screen page(&services);
        Show(page);
        Click(page, *page.apply_button);
        EXPECT_EQ(settings_writes, 1);
        EXPECT_EQ(restarts, 1);
        EXPECT_EQ(settings_file.dp.window_resolution, glm::ivec2(1280, 720));
    }
    // From here on, the fixture's writer reports failure.
    settings_write_works = false;
    {
        Log_Capture log;
        Display_Options_Screen page(&services);
        Show(page);
        ASSERT_TRUE(Step(page, *page.resolution_list, 1));
        Click(page, *page.apply_button);
        EXPECT_EQ(settings_writes, 2);
        EXPECT_EQ(restarts, 1);
        EXPECT_TRUE(page.request.Is_Empty());  // the page stays, the choice with it
        EXPECT_EQ(log.Count("could not be written"), 1);
    }
}

// Back asks for one pop of the page. Neither Back nor Deactivate writes the settings file or the
// save, although two lists were changed.
TEST_F(Display_Test, Back_Leaves_The_File_Alone_Even_After_Changes) {
    Display_Options_Screen page(&services);
    Show(page);
    ASSERT_TRUE(Step(page, *page.quality_list, 1));
    ASSERT_TRUE(Step(page, *page.windowing_list, 1));
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.pop_count, 1);
    EXPECT_EQ(settings_writes, 0);
    EXPECT_EQ(restarts, 0);
    page.Deactivate();
    EXPECT_EQ(saves, 0);
}

TEST(Window_Sizes, Too_Small_Or_Too_Large_Are_Not_Usable) {
    const struct {
        glm::ivec2 size;
        bool usable;
    } cases[] = {{{320, 200}, true},   {{319, 200}, false},   {{320, 199}, false},  {{16384, 16384}, true},
                 {{16385, 900}, false}, {{1280, 16385}, false}, {{-1280, 720}, false}, {{0, 0}, false}};
    // Both bounds are inclusive: 320x200 at the low end and 16384 on each side at the high end.
    // One pixel past either fails, and so do negative and zero sizes.
    for (const auto& c : cases) EXPECT_EQ(Is_Usable_Window_Size(c.size), c.usable) << c.size.x << "x" << c.size.y;
}

// Key bindings ----------------------------------------------------------

class Binding_Test : public Settings_Test {
protected:
    // Keys and Pads are references into the fixture's save, which the binding pages edit directly.
    Key_Settings& Keys() { return save.m_global_settings.m_control_settings.m_key_settings; }
    Controller_Settings& Pads() { return save.m_global_settings.m_control_settings.m_controller_settings; }
    // Reads the page's current binding for each row through Get_Binding.
    std::vector<int32_t> Bindings(const Binding_Screen& page) {
        std::vector<int32_t> values;
        for (int32_t row = 0; row < page.row_count; ++row) values.push_back(page.Get_Binding(row));
        return values;
    }
    // All codes are pressed before a single frame, so the page sees them together; the lowest-code
    // rule depends on this.
    void Press_Keys(Menu_Page& page, std::initializer_list<int32_t> codes) {
        for (int32_t code : codes) menu_test::Press(keyboard, code);
        Frame(page);
    }
    // Sets the connection of the current pad's first slot; the page notices on its next Frame.
    void Plug(bool connected) {
        gamepads.pads[gamepads.current][0].connected = connected;
    }
};

TEST_F(Binding_Test, Remapping_Nine_Keys_Confirms_Them_And_Escape_Restores_What_Was_Confirmed) {
    Keyboard_Bindings_Screen page(&services);
    Show(page);
    EXPECT_EQ(page.lines.size(), 9u);
    Click(page, *page.remap_button);
    EXPECT_EQ(page.state, BINDINGS_REMAP);
    EXPECT_EQ(page.back_button, nullptr);  // nothing to select: Escape is the cancel key
    EXPECT_EQ(page.lines.size(), 1u);
    // Nine rows each get a distinct key. Each of the first eight adds a line, reaching 9, and the
    // ninth ends the remap.
    const int32_t keys[9] = {KEY_A, KEY_A + 3, KEY_A + 22, KEY_A + 18, KEY_A + 9, KEY_A + 10, KEY_A + 11, KEY_A + 20,
                             KEY_SPACE};
    for (int32_t i = 0; i < 9; ++i) {
        Press_Key(page, keys[i]);
        if (i < 8) {
            EXPECT_EQ(page.lines.size(), size_t(i + 2));
        }
    }
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_EQ(Bindings(page), std::vector<int32_t>(keys, keys + 9));
    EXPECT_EQ(std::vector<int32_t>(page.Confirmed_Bindings, page.Confirmed_Bindings + 9), std::vector<int32_t>(keys, keys + 9));
    EXPECT_EQ(Count(sounds, Assets::audio_menu_select_sfx), 1 + 9);  // the remap button, then each key

    // The second remap changes two rows, and the save shows them while it runs. Escape then brings
    // back the bindings confirmed by the first remap.
    Click(page, *page.remap_button);
    Press_Key(page, KEY_0);
    Press_Key(page, KEY_0 + 1);
    EXPECT_EQ(Keys().key_right, KEY_0 + 1);  // the save holds the remap as it runs
    Press_Key(page, KEY_ESCAPE);
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_EQ(Bindings(page), std::vector<int32_t>(keys, keys + 9));
    EXPECT_NE(page.back_button, nullptr);
    page.Deactivate();
    // Leaving the page writes the save once.
    EXPECT_EQ(saves, 1);
}

// Left in the middle of a remap (the game ending with the page on top): the
// rows chosen so far, one of which may now share its key with a later row, are
// dropped before the save is written.
TEST_F(Binding_Test, A_Remap_Running_When_The_Page_Is_Left_Saves_What_Was_Confirmed) {
    Keyboard_Bindings_Screen page(&services);
    Show(page);
    Key_Settings saved;
    saved.key_left = -1;
    // The callback copies the key settings at save time, so the test sees exactly what was saved.
    // key_left starts at -1 so that a missing save would show.
    services.save = [&]() {
        saved = Keys();
        ++saves;
    };
    Click(page, *page.remap_button);
    // After this press, row 0 and row 1 hold the same key.
    Press_Key(page, KEY_RIGHT);  // row 1's key, now row 0's too
    ASSERT_EQ(Keys().key_left, KEY_RIGHT);
    page.Deactivate();
    EXPECT_EQ(saves, 1);
    const Key_Settings defaults;
    EXPECT_EQ(saved.key_left, defaults.key_left);
    EXPECT_EQ(saved.key_right, defaults.key_right);
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_NE(page.back_button, nullptr);  // covered, not ended: the page comes back whole
}

TEST_F(Binding_Test, A_Key_Of_An_Earlier_Row_Waits_A_Later_Rows_Key_Is_Taken_And_The_Lowest_Of_Two_Wins) {
    Keyboard_Bindings_Screen page(&services);
    Show(page);
    Click(page, *page.remap_button);
    // Row 0 accepts Z, so row 1's turn comes next. Row 1 ignores Z because row 0 now holds it.
    Press_Key(page, KEY_A + 25);  // Z, row 4's key, taken by row 0
    EXPECT_EQ(Keys().key_left, KEY_A + 25);
    EXPECT_EQ(page.Remap_Row, 1);
    Press_Key(page, KEY_A + 25);  // again: row 0 has it, row 1 keeps waiting
    EXPECT_EQ(page.Remap_Row, 1);
    EXPECT_EQ(Keys().key_right, KEY_RIGHT);
    Press_Keys(page, {KEY_A + 7, KEY_A + 2});  // H and C together: C has the lower code
    EXPECT_EQ(Keys().key_right, KEY_A + 2);
    EXPECT_EQ(page.Remap_Row, 2);
    // C now belongs to row 1, and Z to row 0.
    Press_Keys(page, {KEY_A + 25, KEY_A + 2});  // both taken: the lower, C, is refused and Z is not tried
    EXPECT_EQ(page.Remap_Row, 2);
    EXPECT_EQ(Keys().key_up, KEY_UP);
    // The expected result shows that KEY_ENTER has a lower code than Z.
    Press_Keys(page, {KEY_A + 25, KEY_ENTER});  // Enter is the lower and free
    EXPECT_EQ(Keys().key_up, KEY_ENTER);
}

TEST_F(Binding_Test, Reset_Restores_Defaults_In_The_Save_And_For_A_Later_Cancel) {
    Keys().key_left = KEY_A;
    Keys().key_action_rage = KEY_A + 1;
    Keyboard_Bindings_Screen page(&services);
    Show(page);
    Click(page, *page.reset_button);
    // The expected KEY_A for key_action_rage is its default, not the KEY_A + 1 set above.
    const Key_Settings defaults;
    EXPECT_EQ(Keys().key_left, defaults.key_left);
    EXPECT_EQ(Keys().key_action_rage, KEY_A);
    Click(page, *page.remap_button);
    Press_Key(page, KEY_A + 4);
    // Escape brings back the defaults that the reset wrote, not the KEY_A stored before the reset.
    Press_Key(page, KEY_ESCAPE);
    EXPECT_EQ(Keys().key_left, defaults.key_left);
}

TEST_F(Binding_Test, Bindings_The_Program_Cannot_Name_Show_As_Unknown_And_Are_Never_An_Index) {
    // -7, 512 and 2000000000 are key codes the page cannot name, and pad ids 6 and -1 are buttons
    // it cannot name. The untouched key_right still shows its name.
    Keys().key_left = -7;
    Keys().key_up = 512;
    Keys().key_down = 2000000000;
    Pads().button_boost = Controller_Button::Id(6);
    Pads().button_minion = Controller_Button::Id(-1);
    Keyboard_Bindings_Screen keys(&services);
    Show(keys);
    EXPECT_EQ(keys.lines[0]->text, std::string(L10n_Get_String(L10n::id_menu_controls_kb_left)) + ": ?\n");
    EXPECT_NE(keys.lines[2]->text.find(": ?"), std::string::npos);
    EXPECT_NE(keys.lines[3]->text.find(": ?"), std::string::npos);
    EXPECT_NE(keys.lines[1]->text.find(L10n_Get_String(L10n::id_keyboard_key_right)), std::string::npos);
    Controller_Bindings_Screen pads(&services);
    Show(pads);
    EXPECT_NE(pads.lines[1]->text.find("<UNKNOWN BUTTON>"), std::string::npos);
    EXPECT_NE(pads.lines[3]->text.find("<UNKNOWN BUTTON>"), std::string::npos);
}

TEST_F(Binding_Test, The_Pad_Page_Offers_Remap_Only_With_A_Pad_And_A_Pad_Coming_Or_Going_Cancels) {
    Controller_Bindings_Screen page(&services);
    Show(page);
    // With no pad connected, there is no remap button and the "none" text is shown.
    EXPECT_EQ(page.remap_button, nullptr);
    EXPECT_EQ(page.connection_line->text, L10n_Get_String(L10n::id_menu_controls_controller_connected_none));
    EXPECT_EQ(Gamepad_Button_Pressed(gamepads), GAMEPAD_BUTTON_PRESSED_NONE);

    // After plugging in, the remap button and the "connected" text appear on the next frame.
    Plug(true);
    Frame(page);
    ASSERT_NE(page.remap_button, nullptr);
    EXPECT_EQ(page.connection_line->text, L10n_Get_String(L10n::id_menu_controls_controller_connected));
    Frame(page);
    Click(page, *page.remap_button);
    EXPECT_EQ(page.state, BINDINGS_REMAP);
    Press_Pad(page, GAMEPAD_LEFT_BUMPER);
    EXPECT_EQ(Pads().button_quick, Controller_Button::btn_lb);
    Press_Pad(page, GAMEPAD_LEFT_BUMPER);  // row 0 has it: row 1 waits
    EXPECT_EQ(page.Remap_Row, 1);
    // Unplugging during a remap cancels it and puts button_quick back to the btn_a it held before
    // the remap began.
    Plug(false);
    Frame(page);
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_EQ(Pads().button_quick, Controller_Button::btn_a);  // restored
    EXPECT_EQ(page.remap_button, nullptr);
}

TEST_F(Binding_Test, Five_Pad_Buttons_Confirm_And_A_Remap_Cancelled_At_Once_Changes_Nothing) {
    // rage starts at LB. Escape right after the remap begins leaves it there.
    Pads().button_rage = Controller_Button::btn_lb;
    Plug(true);
    Controller_Bindings_Screen page(&services);
    Show(page);
    ASSERT_NE(page.remap_button, nullptr);
    Click(page, *page.remap_button);
    Press_Key(page, KEY_ESCAPE);
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_EQ(Pads().button_rage, Controller_Button::btn_lb);
    Frame(page);
    Click(page, *page.remap_button);
    // Five presses fill the five rows in order: row 0, button_quick, takes Y and row 4,
    // button_rage, takes RB. Confirmed_Bindings keeps RB as an int.
    const int32_t buttons[5] = {GAMEPAD_Y, GAMEPAD_X, GAMEPAD_B, GAMEPAD_A, GAMEPAD_RIGHT_BUMPER};
    for (int32_t button : buttons) Press_Pad(page, button);
    EXPECT_EQ(page.state, BINDINGS_IDLE);
    EXPECT_EQ(Pads().button_quick, Controller_Button::btn_y);
    EXPECT_EQ(Pads().button_rage, Controller_Button::btn_rb);
    EXPECT_EQ(page.Confirmed_Bindings[4], int32_t(Controller_Button::btn_rb));
}

}  // namespace
