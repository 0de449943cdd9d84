// The pages between the title and play: the level start and its record, the
// main menu, the save slots with their reset and management pages, and the
// pause page. Each page runs over fake services and is judged by the request
// it leaves, what it asks of the services and what it shows.
#include "page_test_fixture.h"

#include "engine/core/app_info.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_world.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/level_start_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/pause_page.h"
#include "game/ui/save_slot_pages.h"
#include "game/ui/title_page.h"
#include "support/log_capture.h"

namespace {

using page_test::Page_Test;
using page_test::Recording_Screen;

// Builds a level id from a sequence number and an index within that sequence.
Level_Id Level(int32_t sequence, int32_t index) { return Level_Id{Level_Sequence_Config_Id(sequence), index}; }

class Level_Start_Test : public Page_Test {
protected:
    // The jump tweaks are globals; putting both back to -1 keeps a jump set here from moving the
    // start of later tests.
    void TearDown() override {
        debug__jump_to_this_level_idx = -1;
        debug__jump_to_this_level_seq = -1;
        Page_Test::TearDown();
    }
    // One level start of the slot; the request it leaves.
    Screen_Request Start(int32_t slot) {
        Level_Start_Screen page(slot, &services);
        Open(page);
        Frame(page);
        Screen_Request result;
        result.Assign(page.request);
        result.pop_count = page.request.pop_count;
        result.transition = page.request.transition;
        result.visual = page.request.visual;
        return result;
    }
};

// A default record has game mode 3, goal 3, no slot (-1), no generated level and a live peasant of
// -1. A copy shares generated_level, as the use count of 2 shows, while the status and statistics
// travel with the copy.
TEST_F(Level_Start_Test, A_Default_Record_Belongs_To_Nothing_And_Copies_Share_The_Level) {
    const Level_Start_Params empty;
    EXPECT_EQ(empty.game_mode, 3);
    EXPECT_EQ(empty.level.m_sequence_id, Level_Sequence_Config_Id::NONE);
    EXPECT_EQ(empty.level.m_level_idx, 0);
    EXPECT_EQ(empty.level_goal, 3);
    EXPECT_EQ(empty.generated_level, nullptr);
    EXPECT_EQ(empty.save_slot_index, -1);
    EXPECT_EQ(empty.game_status.live_peasant, -1);

    Level_Start_Params original;
    original.generated_level = std::make_shared<Generated_Level>();
    original.game_status.game_statistics.stat_time_played_seconds = 77;
    original.game_status.level_statuses.Push(Level_Persistent_Status{});
    const Level_Start_Params copy = original;
    EXPECT_EQ(copy.generated_level, original.generated_level);
    EXPECT_EQ(original.generated_level.use_count(), 2);
    EXPECT_EQ(copy.game_status.game_statistics.stat_time_played_seconds, 77);
    EXPECT_EQ(copy.game_status.level_statuses.count, 1);
}

// Slot 1 on level 5:2 must start that level as a weaponsmith challenge with the script-done goal,
// carrying its 300 played seconds. The game screen replaces the level start page (pop 1) with a
// black fade, after one music change and one generation of the level.
TEST_F(Level_Start_Test, The_Game_Starts_On_The_Slots_Level_With_Its_Progress) {
    save.m_player_save_slot[1].m_level = Level(5, 2);
    save.m_player_save_slot[1].m_game_status.game_statistics.stat_time_played_seconds = 300;
    const Screen_Request request = Start(1);
    EXPECT_EQ(Top_Name(request), "game");
    EXPECT_EQ(request.pop_count, 1);
    EXPECT_EQ(request.transition, SCREEN_TRANSITION_SWITCH_FADE_IN);
    EXPECT_EQ(request.visual, SCREEN_VISUAL_BLACK_FADE);
    ASSERT_EQ(game_screens.size(), 1u);
    const Level_Start_Params& params = game_screens[0]->params;
    EXPECT_EQ(params.level, Level(5, 2));
    EXPECT_EQ(params.game_mode, int32_t(Game_Mode::weaponsmith_challenge));
    EXPECT_EQ(params.level_goal, int32_t(Level_Goal::script_done));
    EXPECT_EQ(params.save_slot_index, 1);
    EXPECT_EQ(params.game_status.game_statistics.stat_time_played_seconds, 300);
    // The level's music plays before generation starts.
    EXPECT_EQ(music.size(), 1u);
    ASSERT_EQ(generated.size(), 1u);
    EXPECT_EQ(generated[0], Level(5, 2));
    // The page is gone; the game screen's copy keeps the level alive.
    EXPECT_EQ(params.generated_level.use_count(), 1);
    EXPECT_NE(params.generated_level, nullptr);
}

// The index tweak decides whether a jump happens: an index of -1 means no jump, even with a
// sequence set. A jump clamps the sequence into 0..42 and the index to the sequence's last level
// (sequence 42 ends at index 2). It writes the result into the slot, clears the index tweak and
// puts the sequence tweak back to -1.
TEST_F(Level_Start_Test, The_Level_Jump_Moves_The_Slot_And_Is_Used_Once) {
    struct Case {
        int32_t seq, idx;
        Level_Id expected;  // {NONE, 0}: no jump
        int32_t seq_after;
    };
    const Case cases[] = {
        {5, 2, Level(5, 2), -1},
        {-1, 0, Level(0, 0), -1},       // the sequence clamps to the first
        {99, 0, Level(42, 0), -1},      // and to the last
        {42, 1000, Level(42, 2), -1},   // the index to the sequence's last level
        {5, -1, Level(40, 3), 5},       // no jump: the seq tweak keeps its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seq << ":" << c.idx);
        save.m_player_save_slot[0].m_level = Level(40, 3);
        debug__jump_to_this_level_seq = c.seq;
        debug__jump_to_this_level_idx = c.idx;
        game_screens.clear();
        Start(0);
        ASSERT_EQ(game_screens.size(), 1u);
        EXPECT_EQ(game_screens[0]->params.level, c.expected);
        EXPECT_EQ(save.m_player_save_slot[0].m_level, c.expected);
        EXPECT_EQ(debug__jump_to_this_level_idx, -1);
        EXPECT_EQ(debug__jump_to_this_level_seq, c.seq_after);
        // The next start uses the slot's level again.
        game_screens.clear();
        debug__jump_to_this_level_seq = -1;
        Start(0);
        EXPECT_EQ(game_screens[0]->params.level, c.expected);
    }
}

// If no level is generated or the slot is outside 0..2, the start gives up and returns to the
// title. A stored level outside its tables starts level 40:0 instead. A jump into sequence 6,
// which has no levels, is ignored and the stored level starts. Each case must log a line naming
// its problem.
TEST_F(Level_Start_Test, Levels_That_Cannot_Start_Are_Logged_Never_Read_Past_A_Table) {
    struct Case {
        const char* name;
        int32_t slot;
        Level_Id stored;
        int32_t jump_seq, jump_idx;
        bool generates;
        const char* title_or_game;
        Level_Id started;
        const char* log;
    };
    const Case cases[] = {
        {"no level generated", 0, Level(5, 1), -1, -1, false, "title", {}, "level 5:1 was not generated"},
        {"slot outside the three", 3, Level(5, 1), -1, -1, true, "title", {}, "save slot 3 does not exist"},
        {"negative slot", -1, Level(5, 1), -1, -1, true, "title", {}, "save slot -1 does not exist"},
        {"sequence past the table", 0, Level(57, 0), -1, -1, true, "game", Level(40, 0), "level 57:0 of save slot 0"},
        {"index past the levels", 0, Level(5, 9), -1, -1, true, "game", Level(40, 0), "level 5:9 of save slot 0"},
        {"negative index", 0, Level(5, -2), -1, -1, true, "game", Level(40, 0), "level 5:-2 of save slot 0"},
        {"jump into a sequence without levels", 0, Level(5, 1), 6, 0, true, "game", Level(5, 1),
         "level jump to sequence 6 ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log_Capture log;
        generate = c.generates;
        // Every slot gets the stored level, so whichever slot the start reads sees it.
        for (Player_Save_Slot& slot : save.m_player_save_slot) slot.m_level = c.stored;
        debug__jump_to_this_level_seq = c.jump_seq;
        debug__jump_to_this_level_idx = c.jump_idx;
        game_screens.clear();
        const Screen_Request request = Start(c.slot);
        EXPECT_EQ(Top_Name(request), c.title_or_game);
        EXPECT_TRUE(log.Contains(c.log)) << (log.Lines().empty() ? "" : log.Lines().back());
        if (std::string(c.title_or_game) == "title") {
            EXPECT_EQ(request.transition, SCREEN_TRANSITION_FADE_OUT_AND_IN);
            EXPECT_EQ(request.visual, SCREEN_VISUAL_STRIPS);
        } else {
            ASSERT_EQ(game_screens.size(), 1u);
            EXPECT_EQ(game_screens[0]->params.level, c.started);
        }
        // The index tweak ends at -1 in every case, the ignored jump included.
        EXPECT_EQ(debug__jump_to_this_level_idx, -1);
    }
}

// The request replaces the current page with one opaque level start page for slot 2. It only fades
// out, to black.
TEST_F(Level_Start_Test, The_Request_To_The_Level_Start_Fades_To_Black_Before_The_Stall) {
    const Screen_Request request = Make_Level_Start_Request(2);
    EXPECT_EQ(Top_Name(request), "level start");
    EXPECT_EQ(request.count, 1);
    EXPECT_EQ(request.pop_count, 1);
    EXPECT_EQ(request.transition, SCREEN_TRANSITION_FADE_OUT_ONLY);
    EXPECT_EQ(request.visual, SCREEN_VISUAL_BLACK_FADE);
    EXPECT_EQ(static_cast<Level_Start_Screen*>(request.screens[0].get())->save_slot_index, 2);
    EXPECT_EQ(request.screens[0]->Get_Background_Mode(), SCREEN_BACKGROUND_OPAQUE);
}

using Main_Menu_Test = Page_Test;

// The buttons are reached through member pointers. Each opens its page on top of the menu (pop 0)
// with strips. Quit leaves no request and counts one quit with the services.
TEST_F(Main_Menu_Test, Each_Button_Opens_Its_Page_And_Quit_Asks_The_Game_To_End) {
    struct Case {
        std::shared_ptr<Menu_Button> Main_Menu_Screen::*button;
        const char* page;
    };
    const Case cases[] = {
        {&Main_Menu_Screen::play_button, "save slots"},
        {&Main_Menu_Screen::options_button, "options"},
        {&Main_Menu_Screen::credits_button, "credits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Main_Menu_Screen page(&services);
        Open(page);
        Click(page, *(page.*c.button));
        EXPECT_EQ(Top_Name(page.request), c.page);
        EXPECT_EQ(page.request.pop_count, 0);
        EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_AND_IN);
        EXPECT_EQ(page.request.visual, SCREEN_VISUAL_STRIPS);
    }
    Main_Menu_Screen page(&services);
    Open(page);
    Click(page, *page.quit_button);
    EXPECT_TRUE(page.request.Is_Empty());
    EXPECT_EQ(quits, 1);
}

// Without developer mode the line holds only the version; developer mode adds the build tag and a
// DEVMODE mark. Activate, run when the page returns to the top, must start the menu music once
// more.
TEST_F(Main_Menu_Test, The_Version_Line_Names_The_Build_Only_In_Developer_Mode_And_Music_Restarts_On_Return) {
    for (bool developer : {false, true}) {
        services.developer_mode = developer;
        Main_Menu_Screen page(&services);
        Open(page);
        std::string expected = std::string("Version ") + Get_Version_String();
        if (developer) expected += std::string(" (") + Get_Build_Tag() + ") (DEVMODE)";
        EXPECT_EQ(page.version_text->text, expected);
    }
    Main_Menu_Screen page(&services);
    Open(page);
    const int before = menu_music;
    page.Activate();  // a page above it was popped
    EXPECT_EQ(menu_music, before + 1);
}

class Save_Slot_Test : public Page_Test {
protected:
    void Set_Played(int32_t slot, int32_t seconds) {
        save.m_player_save_slot[slot].m_game_status.game_statistics.stat_time_played_seconds = seconds;
    }
};

// Hours do not wrap at 24, so 360000 seconds reads 100:00:00, and a negative time reads as zero.
// The page shows three time lines and must refresh them on Activate.
TEST_F(Save_Slot_Test, Play_Times_Read_As_Hours_Minutes_And_Seconds) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0:00:00"}, {125, "0:02:05"}, {3599, "0:59:59"}, {360000, "100:00:00"}, {-40, "0:00:00"}};
    for (const Case& c : cases) {
        char text[32];
        Format_Play_Time(c.seconds, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    Set_Played(1, 125);
    Save_Slot_Screen page(SAVE_SLOT_MODE_PLAY, &services);
    Open(page);
    ASSERT_EQ(page.time_text_count, 3);
    EXPECT_NE(page.time_texts[1]->text.find("0:02:05"), std::string::npos) << page.time_texts[1]->text;
    EXPECT_NE(page.completion_texts[1]->text.find("%"), std::string::npos);
    // Another page changed the slot: the lines follow when the page is on top again.
    Set_Played(1, 3600);
    page.Activate();
    EXPECT_NE(page.time_texts[1]->text.find("1:00:00"), std::string::npos) << page.time_texts[1]->text;
}

// Only a positive play time counts as played: 0 and -3 both go to the intro, while 1 goes straight
// to the level start. Either way the slot page is replaced (pop 1) by a fade to black.
TEST_F(Save_Slot_Test, A_Never_Played_Slot_Goes_Through_The_Intro_Any_Other_Straight_To_The_Level) {
    struct Case {
        int32_t played;
        const char* next;
    };
    const Case cases[] = {{0, "intro"}, {-3, "intro"}, {1, "level start"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        Set_Played(2, c.played);
        music.clear();
        Save_Slot_Screen page(SAVE_SLOT_MODE_PLAY, &services);
        Open(page);
        Click(page, *page.slot_buttons[2]);
        EXPECT_EQ(Top_Name(page.request), c.next);
        EXPECT_EQ(page.request.pop_count, 1);
        EXPECT_EQ(page.request.transition, SCREEN_TRANSITION_FADE_OUT_ONLY);
        EXPECT_EQ(page.request.visual, SCREEN_VISUAL_BLACK_FADE);
        // The menu music fades out as the page changes.
        ASSERT_EQ(music.size(), 1u);
        EXPECT_EQ(music[0], -1);
    }
}

// The manage button opens the deep management page when its tweak is on, and the reset list
// otherwise, both over the slot page. The reset list has no manage button and asks through a
// confirm page without touching music. Its back button pops itself and pushes nothing. Confirming
// pops both the confirm page and the reset list, zeroes slot 1's play time and puts it back on
// level 40:0.
TEST_F(Save_Slot_Test, Resetting_A_Slot_Asks_First_And_Writes_Nothing) {
    Save_Slot_Screen play(SAVE_SLOT_MODE_PLAY, &services);
    Open(play);
    ASSERT_NE(play.manage_button, nullptr);
    for (bool deep : {false, true}) {
        menu__screen_save_slot__enable_deep_save_manage = deep;
        Click(play, *play.manage_button);
        EXPECT_EQ(Top_Name(play.request), deep ? "save manage" : "save slots reset");
        EXPECT_EQ(play.request.pop_count, 0);
    }
    // The tweak is global, so it is put back before the rest of the test.
    menu__screen_save_slot__enable_deep_save_manage = false;

    Save_Slot_Screen reset(SAVE_SLOT_MODE_RESET, &services);
    Open(reset);
    EXPECT_EQ(reset.manage_button, nullptr);
    Click(reset, *reset.slot_buttons[1]);
    EXPECT_EQ(Top_Name(reset.request), "reset confirm");
    EXPECT_TRUE(music.empty());
    Click(reset, *reset.back_button);
    EXPECT_EQ(reset.request.pop_count, 1);
    EXPECT_EQ(reset.request.count, 0);

    Set_Played(1, 999);
    save.m_player_save_slot[1].m_level = Level(5, 2);
    Slot_Reset_Confirm_Screen confirm(1, &services);
    Open(confirm);
    Run(confirm, 1.0f);  // the buttons have moved in
    Click(confirm, *confirm.confirm_button);
    EXPECT_EQ(confirm.request.pop_count, 2);
    EXPECT_EQ(resets, std::vector<int32_t>{1});
    EXPECT_EQ(save.m_player_save_slot[1].m_game_status.game_statistics.stat_time_played_seconds, 0);
    EXPECT_EQ(save.m_player_save_slot[1].m_level, Level(40, 0));
    EXPECT_EQ(saves, 0);  // the reset reaches the file with the next save

    Save_Manage_Screen manage(&services);
    Open(manage);
    Run(manage, 1.0f);
    // The cloud button leaves no request behind, while the reset button opens the reset list.
    Click(manage, *manage.cloud_button);
    EXPECT_TRUE(manage.request.Is_Empty());
    Click(manage, *manage.reset_button);
    EXPECT_EQ(Top_Name(manage.request), "save slots reset");
}

class Pause_Test : public Page_Test {
protected:
    // Each pause page starts from level 5:1 with freshly initialised progress and is handed the
    // test's quit_flag.
    std::unique_ptr<Pause_Screen> Make(int32_t variant) {
        Level_Start_Params start;
        start.level = Level(5, 1);
        start.generated_level = std::make_shared<Generated_Level>();
        Game_Results_Persistent_Status progress;
        Game_Results_Persistent_Status::Init(progress);
        auto page = std::make_unique<Pause_Screen>(variant, start, progress, quit_flag, &services);
        Open(*page);
        return page;
    }
    std::shared_ptr<bool> quit_flag = std::make_shared<bool>(false);
};

TEST_F(Pause_Test, The_Variants_Differ_In_The_Third_Button_And_The_Completion_Line) {
    for (int32_t variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        std::unique_ptr<Pause_Screen> page = Make(variant);
        EXPECT_EQ(page->Get_Background_Mode(), SCREEN_BACKGROUND_OVERLAY);
        EXPECT_EQ(page->completion != nullptr, variant != 2);
        EXPECT_EQ(page->back_button != nullptr, variant != 2);
        EXPECT_EQ(page->variant_buttons[0] != nullptr, variant == 2);
        // The level has no name of its own: the number line reads index + 1 of the sequence's levels.
        EXPECT_EQ(page->level_number->text, "2/3");
        EXPECT_EQ(Count(sounds, Assets::audio_menu_select_sfx), 1);
        sounds.clear();
    }
    Log_Capture log;
    std::unique_ptr<Pause_Screen> odd = Make(7);
    EXPECT_EQ(odd->variant, 0);
    EXPECT_TRUE(log.Contains("variant 7 does not exist"));
}

// The start button closes variants 0 and 1 with strips and leaves variant 2 open. Quitting sets
// the shared flag and closes the page with a black fade. After the test lets go of its flag
// pointer, quitting still closes the page.
TEST_F(Pause_Test, The_Start_Button_Closes_Variants_0_And_1_And_Quitting_Sets_The_Flag) {
    for (int32_t variant : {0, 1, 2}) {
        SCOPED_TRACE(variant);
        std::unique_ptr<Pause_Screen> page = Make(variant);
        Press_Pad(*page, GAMEPAD_START);
        EXPECT_EQ(page->request.pop_count, variant == 2 ? 0 : 1);
        if (variant != 2) {
            EXPECT_EQ(page->request.transition, SCREEN_TRANSITION_FADE_OUT_ONLY);
            EXPECT_EQ(page->request.visual, SCREEN_VISUAL_STRIPS);
        }
    }
    std::unique_ptr<Pause_Screen> page = Make(1);
    Click(*page, *page->quit_button);
    EXPECT_TRUE(*quit_flag);
    EXPECT_EQ(page->request.pop_count, 1);
    EXPECT_EQ(page->request.visual, SCREEN_VISUAL_BLACK_FADE);
    // The game screen is gone before the page: quitting changes nothing but the page.
    *quit_flag = false;
    std::unique_ptr<Pause_Screen> orphan = Make(0);
    quit_flag.reset();
    Click(*orphan, *orphan->quit_button);
    EXPECT_EQ(orphan->request.pop_count, 1);

    std::unique_ptr<Pause_Screen> odd = Make(2);
    Press_Key(*odd, KEY_ESCAPE);  // no base back button: the back input closes nothing
    EXPECT_TRUE(odd->request.Is_Empty());
    // Variant 2's second extra button closes the page with one pop.
    Click(*odd, *odd->variant_buttons[1]);
    EXPECT_EQ(odd->request.pop_count, 1);
}

// Options opens on top of the pause page (pop 0), which stays underneath.
TEST_F(Pause_Test, Options_Open_The_In_Game_Options) {
    std::unique_ptr<Pause_Screen> page = Make(0);
    Click(*page, *page->options_button);
    EXPECT_EQ(Top_Name(page->request), "options");
    EXPECT_EQ(page->request.pop_count, 0);
}

}  // namespace
