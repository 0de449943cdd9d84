// The settings hub and its simple pages: which lines the options and controls
// pages show and where they lead, the language page's steps and its one save,
// the sound page's volume index and log, and the accessibility tables.
#include "settings_test_fixture.h"

#include "engine/core/hash.h"
#include "engine/core/input.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/accessibility_pages.h"
#include "game/ui/options_pages.h"

namespace {

using settings_test::Settings_Test;

// The layout items of the page's button texts, in the order they were added.
std::vector<uint32_t> Button_Lines(const Menu_Page& page) {
    // Walks only the root's direct children; a child counts when it is a Menu_Button whose bound
    // drawable is a Menu_Draw_List, and every Menu_Text in that list adds its item_id, so icons or
    // other drawables in a button are ignored.
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < page.root.child_count; ++i) {
        const auto* button = dynamic_cast<const Menu_Button*>(page.root.children[i].get());
        const auto* list = button ? dynamic_cast<const Menu_Draw_List*>(button->bound.get()) : nullptr;
        // Non-buttons and buttons without a draw list add nothing, so the result holds only text
        // lines, one or more per button.
        if (!list) continue;
        for (const std::shared_ptr<Menu_Drawable>& entry : list->entries)
            if (const auto* text = dynamic_cast<const Menu_Text*>(entry.get())) ids.push_back(text->item_id);
    }
    return ids;
}

// Hashes each name with Djb2_Hash so the expected list can be compared with the item_id values
// Button_Lines collects; order matters because the vectors are compared element by element.
std::vector<uint32_t> Ids(std::initializer_list<const char*> names) {
    std::vector<uint32_t> ids;
    for (const char* name : names) ids.push_back(Djb2_Hash(name));
    return ids;
}

using Options_Test = Settings_Test;

// The line ids are positional: the in-game form has no display or language button, so its three
// lines plus back reuse line_1 to line_3 while the menu form uses line_1 to line_5.
TEST_F(Options_Test, The_Menu_Form_Has_Five_Lines_And_The_In_Game_Form_Three) {
    Options_Screen menus(OPTIONS_FROM_MENUS, &services);
    Open(menus);
    EXPECT_EQ(Button_Lines(menus),
              Ids({"menu_general_line_1_text", "menu_general_line_2_text", "menu_general_line_3_text",
                   "menu_general_line_4_text", "menu_general_line_5_text", "menu_general_back_text"}));
    Options_Screen in_game(OPTIONS_IN_GAME, &services);
    Open(in_game);
    EXPECT_EQ(in_game.display_button, nullptr);
    EXPECT_EQ(in_game.language_button, nullptr);
    EXPECT_EQ(Button_Lines(in_game), Ids({"menu_general_line_1_text", "menu_general_line_2_text", "menu_general_line_3_text",
                                       "menu_general_back_text"}));
}

// A pointer to member lets one loop click each hub button in turn and check which page it pushes.
TEST_F(Options_Test, Each_Line_Pushes_Its_Page_And_Back_Pops) {
    struct Case {
        std::shared_ptr<Menu_Button> Options_Screen::*button;
        const char* page;
    };
    const Case cases[] = {{&Options_Screen::display_button, "display options"},
                          {&Options_Screen::controls_button, "controls"},
                          {&Options_Screen::sound_button, "sound"},
                          {&Options_Screen::accessibility_button, "accessibility"},
                          {&Options_Screen::language_button, "language"}};
    for (const Case& c : cases) {
        // A fresh page per case keeps each click's request apart, since nothing here clears the
        // request between cases.
        Options_Screen page(OPTIONS_FROM_MENUS, &services);
        Open(page);
        Frame(page);
        Click(page, *(page.*c.button));
        EXPECT_EQ(Top_Name(page.request), c.page);
        // A line only pushes its page; nothing below is popped, and the change fades out and back
        // in.
        EXPECT_EQ(page.request.pop_count, 0);
        EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_AND_IN);
    }
    Options_Screen page(OPTIONS_IN_GAME, &services);
    Open(page);
    Frame(page);
    // Back is checked on the in-game form: it pushes no screen and pops exactly the hub.
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.count, 0);
    EXPECT_EQ(page.request.pop_count, 1);
    EXPECT_EQ(saves, 0);  // the hub writes nothing
}

// The touch line depends on the global debug__touch_controls_enabled, so each case sets it before
// building the page.
TEST_F(Options_Test, The_Controls_Page_Shows_The_Touch_Line_Only_With_Touch_Controls_On) {
    struct Case {
        bool touch;
        std::vector<uint32_t> lines;
    };
    const Case cases[] = {
        {false, Ids({"menu_general_line_1_text", "menu_general_line_2_text", "menu_general_back_text"})},
        {true, Ids({"menu_general_line_1_text", "menu_general_line_2_text", "menu_general_line_3_text",
                    "menu_general_back_text"})},
    };
    for (const Case& c : cases) {
        debug__touch_controls_enabled = c.touch;
        Controls_Screen page(&services);
        Open(page);
        EXPECT_EQ(Button_Lines(page), c.lines) << c.touch;
        // Without touch controls the button itself is absent, not just hidden.
        EXPECT_EQ(page.touch_button != nullptr, c.touch);
        const struct {
            std::shared_ptr<Menu_Button> Controls_Screen::*button;
            const char* page;
        } targets[] = {{&Controls_Screen::touch_button, "touch controls"},
                       {&Controls_Screen::controller_button, "controller bindings"},
                       {&Controls_Screen::keyboard_button, "keyboard bindings"}};
        for (const auto& target : targets) {
            // Skips the touch target when its button is null, so the false case checks only the
            // two binding pages.
            if (!(page.*target.button)) continue;
            Frame(page);
            Click(page, *(page.*target.button));
            EXPECT_EQ(Top_Name(page.request), target.page);
            // Clearing the request makes each click's pushed page the only one on top.
            page.request.Clear();
        }
    }
    // Restores the global so later tests see touch controls off.
    debug__touch_controls_enabled = false;
}

using Language_Test = Settings_Test;

// The first choice, -1, is the platform language, followed by the menu order; 8 is not offered at
// all.
TEST_F(Language_Test, The_List_Starts_With_The_Platform_Language_Then_The_Menu_Order) {
    int32_t choices[LANGUAGE_LIST_LENGTH];
    Get_Language_Choices(choices);
    const int32_t expected[LANGUAGE_LIST_LENGTH] = {-1, 0, 1, 2, 5, 6, 7, 3, 4, 9};
    for (int32_t i = 0; i < LANGUAGE_LIST_LENGTH; ++i) EXPECT_EQ(choices[i], expected[i]) << i;
}

// A stored 8 has no entry, so the list shows the platform-default text at position 0 while the
// save keeps 8 and no switch happens; one step right moves to position 1, value 0, which writes
// the setting and switches once.
TEST_F(Language_Test, A_Language_Not_Offered_Shows_As_The_Platforms_And_Stays_Until_Stepped) {
    save.m_global_settings.m_language_setting = 8;
    Language_Screen page(&services);
    Show(page);
    EXPECT_EQ(save.m_global_settings.m_language_setting, 8);
    EXPECT_EQ(language_switches, 0);
    EXPECT_EQ(Value(*page.language_list), L10n_Get_String(L10n::id_menu_language_default));
    ASSERT_TRUE(Step(page, *page.language_list, 1));
    EXPECT_EQ(save.m_global_settings.m_language_setting, 0);
    EXPECT_EQ(language_switches, 1);
}

TEST_F(Language_Test, A_Step_Switches_At_Once_Rebuilds_Header_And_Back_And_Leaving_Rebuilds_The_Pages_Below) {
    Language_Screen page(&services);
    Show(page);
    // The old pointers are kept only to prove the header and back button are built anew after the
    // switch.
    const Menu_Text* old_header = page.header.get();
    const Menu_Button* old_back = page.back_button.get();
    ASSERT_TRUE(Step(page, *page.language_list, 1));
    EXPECT_EQ(save.m_global_settings.m_language_setting, 0);  // English
    EXPECT_EQ(language_switches, 1);
    EXPECT_NE(page.header.get(), old_header);
    EXPECT_NE(page.back_button.get(), old_back);
    // The rebuilt list takes its label and value fonts from the active set, so the new language's
    // fonts apply.
    EXPECT_EQ(page.language_list->label_text->font, services.fonts->active[0]);
    EXPECT_EQ(page.language_list->value_text->font, services.fonts->active[1]);
    // One more step: simplified Chinese is entry 7, not next.
    ASSERT_TRUE(Step(page, *page.language_list, 1));
    EXPECT_EQ(save.m_global_settings.m_language_setting, 1);
    EXPECT_EQ(language_switches, 2);
    Frame(page);
    EXPECT_EQ(language_switches, 2);  // applied every frame, switched only on a change

    // Leaving pops three screens and pushes main menu then options, so the pages below are rebuilt
    // in the new language.
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.pop_count, 3);
    ASSERT_EQ(page.request.count, 2);
    EXPECT_STREQ(page.request.screens[0]->Get_Name(), "main menu");
    EXPECT_STREQ(page.request.screens[1]->Get_Name(), "options");
    // The click alone writes nothing; the save happens in Deactivate.
    EXPECT_EQ(saves, 0);
    page.Deactivate();
    EXPECT_EQ(saves, 1);
}

// Deactivate saves even when the language never changed and no switch took place.
TEST_F(Language_Test, Leaving_Writes_The_Save_Once_Even_Without_A_Change) {
    Language_Screen page(&services);
    Show(page);
    Click(page, *page.back_button);
    page.Deactivate();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(language_switches, 0);
}

using Sound_Test = Settings_Test;

// Each stored music volume is rounded to the nearest tenth and written back: 0.74 shows 7 / 10 and
// becomes 0.7, logging one change and setting one submix; exact tenths log nothing; NaN shows 7 /
// 10, and values below 0 or above 1 are clamped, each logging the bad value and then the change.
TEST_F(Sound_Test, Stored_Volumes_Show_As_Tenths_And_Bad_Ones_Are_Held_First) {
    struct Case {
        float stored;
        const char* shown;
        float after;
        int change_logs;
        int bad_logs;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {0.7f, "7 / 10", 0.7f, 0, 0},          {0.74f, "7 / 10", 0.7f, 1, 0},    {0.76f, "8 / 10", 0.8f, 1, 0},
        {0.0f, "0 / 10", 0.0f, 0, 0},          {1.0f, "10 / 10", 1.0f, 0, 0},    {nan, "7 / 10", 0.7f, 1, 1},
        {-3.0f, "0 / 10", 0.0f, 1, 1},         {1e30f, "10 / 10", 1.0f, 1, 1},   {INFINITY, "10 / 10", 1.0f, 1, 1},
    };
    for (const Case& c : cases) {
        save.m_global_settings.m_music_volume = c.stored;
        save.m_global_settings.m_sfx_volume = 0.8f;
        // Submix calls and the log are collected per case, so counts from one stored value do not
        // carry into the next.
        submixes.clear();
        Log_Capture log;
        Audio_Options_Screen page(&services);
        Show(page);
        Frame(page);
        EXPECT_EQ(Value(*page.music_list), c.shown) << c.stored;
        EXPECT_FLOAT_EQ(save.m_global_settings.m_music_volume, c.after) << c.stored;
        EXPECT_EQ(log.Count("Volume changed to"), c.change_logs) << c.stored;
        EXPECT_EQ(log.Count("stored volume"), c.bad_logs) << c.stored;
        // Each change log matches one submix call; in these pairs music uses submix 1 and sfx uses
        // 2.
        EXPECT_EQ(submixes.size(), size_t(c.change_logs)) << c.stored;
        if (!submixes.empty()) {
            EXPECT_EQ(submixes[0], std::make_pair(1, c.after)) << c.stored;
        }
    }
}

TEST_F(Sound_Test, Stepping_Sets_The_Setting_The_Submix_And_Logs_And_Stops_At_The_Ends) {
    Log_Capture log;
    Audio_Options_Screen page(&services);
    Show(page);
    // One step right from 0.7 stores 0.8, sets the music submix and logs the value with six
    // decimals.
    ASSERT_TRUE(Step(page, *page.music_list, 1));
    EXPECT_FLOAT_EQ(save.m_global_settings.m_music_volume, 0.8f);
    ASSERT_EQ(submixes.size(), 1u);
    EXPECT_EQ(submixes[0], std::make_pair(1, 0.8f));
    EXPECT_EQ(log.Count("Volume changed to 0.800000"), 1);
    EXPECT_EQ(Value(*page.music_list), "8 / 10");

    ASSERT_TRUE(Step(page, *page.sfx_list, 1));
    // Two steps take sfx from 0.8 through 0.9 to 1.0.
    ASSERT_TRUE(Step(page, *page.sfx_list, 1));
    EXPECT_FLOAT_EQ(save.m_global_settings.m_sfx_volume, 1.0f);
    EXPECT_EQ(submixes.back(), std::make_pair(2, 1.0f));
    // At 10 / 10 a further step returns false and changes nothing.
    EXPECT_FALSE(Step(page, *page.sfx_list, 1));  // no arrow past the end
    // Steps never save; only Deactivate writes the save, once.
    EXPECT_EQ(saves, 0);
    Click(page, *page.back_button);
    EXPECT_EQ(page.request.pop_count, 1);
    page.Deactivate();
    EXPECT_EQ(saves, 1);
}

TEST(Volume_Index, Tenths_Round_To_The_Nearest_And_Never_Leave_The_Range) {
    struct Case {
        float volume;
        int32_t index;
    };
    const Case cases[] = {{0.7f, 7}, {0.8f, 8}, {0.74f, 7}, {0.75f, 8}, {0.04f, 0}, {-1.0f, 0}, {5.0f, 10}, {std::nanf(""), 6}};
    for (const Case& c : cases) EXPECT_EQ(Volume_Option_Index(c.volume, 0.6f), c.index) << c.volume;
}

using Accessibility_Test = Settings_Test;

TEST_F(Accessibility_Test, Stored_Values_Take_The_Nearest_Entry_And_Only_The_Defaults_Say_So) {
    struct Case {
        float Global_Settings::*field;
        int32_t kind;
        int32_t line;
        float stored;
        float after;
        const char* shown;  // before the bracket
        bool is_default;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {&Global_Settings::m_game_speed, ACCESSIBILITY_DIFFICULTY, 0, 0.93f, 0.9f, "90%", false},
        {&Global_Settings::m_game_speed, ACCESSIBILITY_DIFFICULTY, 0, 1.0f, 1.0f, "100%", true},
        {&Global_Settings::m_game_speed, ACCESSIBILITY_DIFFICULTY, 0, nan, 1.0f, "100%", true},
        {&Global_Settings::m_damage_received, ACCESSIBILITY_DIFFICULTY, 1, 0.2f, 0.25f, "25%", false},
        {&Global_Settings::m_damage_received, ACCESSIBILITY_DIFFICULTY, 1, -INFINITY, 1.0f, "100%", true},
        {&Global_Settings::m_loot_received, ACCESSIBILITY_DIFFICULTY, 2, 9.0f, 2.0f, "200%", false},
        {&Global_Settings::m_camera_zoom, ACCESSIBILITY_VISUAL, 0, 0.9f, 0.9f, "110%", false},
        {&Global_Settings::m_camera_zoom, ACCESSIBILITY_VISUAL, 0, 0.0f, 0.7f, "130%", false},
        {&Global_Settings::m_speech_balloon_zoom, ACCESSIBILITY_VISUAL, 1, 1.26f, 1.3f, "130%", false},
        {&Global_Settings::m_screenshake_strength, ACCESSIBILITY_VISUAL, 2, 0.2f, 0.0f, "0%", false},
    };
    for (const Case& c : cases) {
        // The save is reset per case so a value written back by one case does not leak into
        // another.
        save = Save_Data();
        save.m_global_settings.*c.field = c.stored;
        Log_Capture log;
        Accessibility_Sub_Screen page(c.kind, &services);
        Show(page);
        ASSERT_NE(page.lines[c.line], nullptr);
        EXPECT_FLOAT_EQ(save.m_global_settings.*c.field, c.after) << c.stored;
        const std::string shown = Value(*page.lines[c.line]);
        // Only the text before the first space is compared, which drops any default suffix.
        EXPECT_EQ(shown.substr(0, shown.find(' ')), c.shown) << c.stored;
        EXPECT_EQ(shown.find(" (") != std::string::npos, c.is_default) << shown;
        // Both NaN and infinities count as not finite, so each logs "is not a number" exactly
        // once.
        EXPECT_EQ(log.Count("is not a number"), std::isfinite(c.stored) ? 0 : 1) << c.stored;
    }
}

TEST_F(Accessibility_Test, Tap_Or_Hold_And_The_Aim_Arrow_Are_Written_Back_In_Range) {
    // With tap_for_spawn_minion false the minion line shows the hold text while the quick-attack
    // line shows tap.
    save.m_global_settings.m_control_settings.m_tap_for_spawn_minion = false;
    Accessibility_Sub_Screen control(ACCESSIBILITY_CONTROL, &services);
    Show(control);
    EXPECT_EQ(Value(*control.lines[0]), L10n_Get_String(L10n::id_menu_acc_control_quick_tap));
    EXPECT_EQ(Value(*control.lines[1]), L10n_Get_String(L10n::id_menu_acc_control_minion_hold));
    // One step on the quick-attack line turns tap off, writing false straight into the save.
    ASSERT_TRUE(Step(control, *control.lines[0], 1));
    EXPECT_FALSE(save.m_global_settings.m_control_settings.m_tap_for_quick_attack);

    // Any positive arrow mode is written back as 1 and anything else as 0, as soon as the visual
    // page is shown.
    for (int32_t stored : {5, -2}) {
        save.m_global_settings.m_direction_arrow_mode = stored;
        Accessibility_Sub_Screen visual(ACCESSIBILITY_VISUAL, &services);
        Show(visual);
        EXPECT_EQ(save.m_global_settings.m_direction_arrow_mode, stored > 0 ? 1 : 0) << stored;
    }
}

TEST_F(Accessibility_Test, Sub_Pages_Write_Once_On_Leaving_The_Hub_Never) {
    Accessibility_Screen hub(&services);
    Open(hub);
    Frame(hub);
    const struct {
        std::shared_ptr<Menu_Button> Accessibility_Screen::*button;
        const char* page;
    } lines[] = {{&Accessibility_Screen::control_button, "accessibility control"},
                 {&Accessibility_Screen::difficulty_button, "accessibility difficulty"},
                 {&Accessibility_Screen::visual_button, "accessibility visual"}};
    // Each hub line pushes its sub page; clearing the request keeps each check to one push.
    for (const auto& line : lines) {
        Click(hub, *(hub.*line.button));
        EXPECT_EQ(Top_Name(hub.request), line.page);
        hub.request.Clear();
    }
    Click(hub, *hub.back_button);
    EXPECT_EQ(hub.request.pop_count, 1);
    // Leaving the hub saves nothing, since the hub itself holds no settings.
    hub.Deactivate();
    EXPECT_EQ(saves, 0);

    Accessibility_Sub_Screen visual(ACCESSIBILITY_VISUAL, &services);
    Show(visual);
    Click(visual, *visual.back_button);
    EXPECT_EQ(visual.request.pop_count, 1);
    // A sub page writes the save once when it is deactivated, even with nothing changed.
    visual.Deactivate();
    EXPECT_EQ(saves, 1);
}

}  // namespace
