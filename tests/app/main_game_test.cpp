// The game object's process-wide flags, exit requests, focus handling and the
// pointer mapping into the menus' view space.
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/screen_stack.h"
#include "engine/core/app_info.h"
#include "engine/core/pointer_tracker.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The process flags are static and outlive any Main_Game, so each test clears them both before and
// after it runs.
class Main_Game_Fixture : public ::testing::Test {
protected:
    void SetUp() override { Main_Game::Reset_Process_Flags(); }
    void TearDown() override {
        // Afterwards the next test starts with no game, an empty command line and cleared flags.
        game.reset();
        Set_Command_Line("");
        Main_Game::Reset_Process_Flags();
    }
    // The command line is set before construction because the game reads it then; the focus test
    // shows that "-developermode" changes its behaviour.
    void Make_Game(const char* command_line) {
        Set_Command_Line(command_line);
        app.pointer_tracker = &tracker;
        game = std::make_unique<Main_Game>(&app);
    }

    App_Interfaces app;
    Pointer_Tracker tracker;
    std::unique_ptr<Main_Game> game;
};

}  // namespace

// Get returns the live game and nothing before or after it.
TEST_F(Main_Game_Fixture, The_Singleton_Lives_With_The_Game_And_Starts_On_The_Boot_Screen) {
    EXPECT_EQ(Main_Game::Get(), nullptr);
    Make_Game("");
    EXPECT_EQ(Main_Game::Get(), game.get());
    Main_Game_Context& context = game->Get_Context();
    EXPECT_EQ(context.screen_stack->Get_Screen_Count(), 1);
    // Stage 1 ran when the boot screen was built: the manager and the boot group exist.
    EXPECT_NE(context.resource_manager, nullptr);
    EXPECT_NE(context.boot_bundle, nullptr);
    // Only the boot stage has run, so the main group does not exist yet.
    EXPECT_EQ(context.main_bundle, nullptr);
    EXPECT_EQ(game->Get_Exit_Request(), EXIT_REQUEST_NONE);
    game.reset();
    EXPECT_EQ(Main_Game::Get(), nullptr);
}

// A report of 0 means nothing pending, 1 a restart and 2 a quit. A restart is reported once and
// then cleared, and any number of restarts before a report counts as one. A quit outranks a
// restart and is reported again every time. Was_Restarted stays true after its report is used up.
TEST_F(Main_Game_Fixture, Exit_Requests) {
    struct Case {
        const char* name;
        int restarts;
        bool quit;
        int expected[3];  // three reports in a row
    };
    const Case cases[] = {
        {"nothing", 0, false, {0, 0, 0}},
        {"one restart is reported once", 1, false, {1, 0, 0}},
        {"two restarts in a frame are one", 2, false, {1, 0, 0}},
        {"quit wins over a pending restart and stays", 1, true, {2, 2, 2}},
        {"quit alone", 0, true, {2, 2, 2}},
    };
    Make_Game("");
    for (const Case& c : cases) {
        // The same game serves every case, so the flags are cleared between them.
        Main_Game::Reset_Process_Flags();
        for (int i = 0; i < c.restarts; ++i) Main_Game::Request_Restart();
        if (c.quit) Main_Game::Request_Quit();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(game->Get_Exit_Request(), c.expected[i]) << c.name << ", report " << i;
        EXPECT_EQ(Main_Game::Was_Restarted(), c.restarts > 0) << c.name;
    }
}

// The restarted flag survives the game being destroyed and built again, but the new game has no
// pending request.
TEST_F(Main_Game_Fixture, The_Restarted_Flag_Outlives_The_Game) {
    Make_Game("");
    Main_Game::Request_Restart();
    EXPECT_EQ(game->Get_Exit_Request(), EXIT_REQUEST_RESTART);
    game.reset();
    Make_Game("");
    EXPECT_TRUE(Main_Game::Was_Restarted());
    EXPECT_EQ(game->Get_Exit_Request(), EXIT_REQUEST_NONE);
}

// Losing focus makes the app inactive only without "-developermode"; gaining it always makes the
// app active. Every message is logged with its number.
TEST_F(Main_Game_Fixture, Focus_Follows_The_Window_Outside_Developer_Mode) {
    struct Case {
        const char* command_line;
        bool active_after_loss;
    };
    const Case cases[] = {{"", false}, {"-developermode", true}};
    for (const Case& c : cases) {
        Main_Game::Reset_Process_Flags();
        Make_Game(c.command_line);
        Log_Capture log;
        game->On_App_Message(APP_MESSAGE_FOCUS_LOST);
        EXPECT_EQ(Main_Game::Is_App_Active(), c.active_after_loss) << c.command_line;
        game->On_App_Message(7);  // not a focus message: nothing changes
        EXPECT_EQ(Main_Game::Is_App_Active(), c.active_after_loss) << c.command_line;
        game->On_App_Message(APP_MESSAGE_FOCUS_GAINED);
        EXPECT_TRUE(Main_Game::Is_App_Active()) << c.command_line;
        EXPECT_TRUE(log.Contains("Main_Game::On_App_Message: 1"));
        EXPECT_TRUE(log.Contains("Main_Game::On_App_Message: 7"));
        game.reset();
    }
}

// Window pixels map to a view whose height spans -1 to 1 and whose width follows the aspect ratio.
// For example, 1920 by 1080 gives x from -16/9 (about -1.77778) to 16/9, and 1280 by 1024 gives
// ±1.25. Window y 0 maps to -1, so y keeps its direction.
TEST(Pointer_Mapping, Window_Pixels_Reach_The_Menu_View) {
    struct Case {
        float x, y, w, h, expected_x, expected_y;
    };
    const Case cases[] = {
        {0, 0, 1920, 1080, -1.77778f, -1.0f},
        {1920, 1080, 1920, 1080, 1.77778f, 1.0f},
        {960, 540, 1920, 1080, 0.0f, 0.0f},
        {0, 1024, 1280, 1024, -1.25f, 1.0f},
    };
    for (const Case& c : cases) {
        const glm::vec2 p = Map_Window_To_View(glm::vec2(c.x, c.y), glm::vec2(c.w, c.h));
        EXPECT_NEAR(p.x, c.expected_x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected_y, 1e-4f);
    }
    // No framebuffer yet: nothing to divide by.
    EXPECT_EQ(Map_Window_To_View(glm::vec2(10, 10), glm::vec2(0, 0)), glm::vec2(0.0f));
}
