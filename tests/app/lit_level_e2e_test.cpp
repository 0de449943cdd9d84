// The lit level in the running game, read back from its frames: the ground,
// water, cut-away walls and grass are on the screen (switching them off changes
// the picture), and the lightmap's debug view shows the 1024-texel target of the
// lowest detail over the left of the screen.
#include "app_test_support.h"
#include "game_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>

namespace {

constexpr const char* FRAME_LIMIT = "3000";

struct Shot {
    Game_Run run;
    Picture picture;
    bool read = false;
};

// The menu background level at the lowest detail, shot 120 frames after the
// game page is up, with the tweaks given; the HUD is off, so the frame holds
// only what the level passes draw.
Shot Play_And_Shoot(const std::string& tweaks) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());
    const std::string shot = user.File("shot.ppm");
    const std::string script = user.File("script.txt");
    std::ofstream(script) << Await_Line("game") << "wait 120\nshot " << shot << "\nquit\n";
    std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=menu:0", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                            std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT};
    environment.push_back("HOLLOWMERE_TEST_TWEAKS=hud__render_sprites=false" + (tweaks.empty() ? "" : "," + tweaks));
    Shot result;
    result.run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
    result.read = Read_Ppm(shot, result.picture);
    return result;
}

TEST(Lit_Level_End_To_End, The_Level_Passes_Draw_And_The_Lightmap_View_Covers_1024_Pixels) {
    // Three games side by side: as it plays, with the level's own passes off, and
    // with the lightmap shown.
    auto plain = std::async(std::launch::async, [] { return Play_And_Shoot(""); });
    auto bare = std::async(std::launch::async, [] {
        return Play_And_Shoot("level_renderer__render_to_screen=false,renderer__disable_water=true,"
                              "renderer__disable_cutaway_ground=true,renderer__disable_cutaway_water=true,"
                              "grass_generator__debug__no_grass=true");
    });
    auto lightmap = std::async(std::launch::async,
                               [] { return Play_And_Shoot("level_renderer__debug__render_lightmap_rt=true"); });
    const Shot with = plain.get(), without = bare.get(), view = lightmap.get();
    for (const Shot* shot : {&with, &without, &view}) {
        ASSERT_TRUE(shot->run.finished) << "killed at the time limit; log:\n" << shot->run.log;
        EXPECT_EQ(shot->run.exit_code, 0) << shot->run.log;
        ASSERT_TRUE(shot->read) << shot->run.log;
        EXPECT_EQ(Count_Log_Lines(shot->run.log, "Graphics quality '2' selected."), 1) << shot->run.log;
        EXPECT_EQ(Count_Log_Lines(shot->run.log, "Grass_Generator: sizeof(*this) == "), 1) << shot->run.log;
    }
    const int64_t area = int64_t(with.picture.width) * with.picture.height;
    ASSERT_EQ(with.picture.width, 1280);
    // The water, the walls and the grass were somewhere on the screen.
    EXPECT_GT(Changed_Pixels(with.picture, without.picture, {Pixel_Change::channel_sum, 60}), area / 100);
    // The lightmap is drawn opaque at one pixel a texel from the top-left corner:
    // the 1024 columns there show it in place of the level, while the frame
    // right of them is the level as it plays.
    EXPECT_GT(Count_Lit_Pixels(with.picture, {0, 0, 150, 40}), 500) << "the backdrop's corner";
    // (The level right of the lightmap is not compared with the plain run: the
    // camera of two runs need not rest on the same spot when their shots are taken.)
    EXPECT_GT(Changed_Share(view.picture, with.picture, {Pixel_Change::channel_sum, 60}, {0, 0, 1020, 720}), 0.3)
        << "the lightmap over the level";
    EXPECT_GT(Count_Lit_Pixels(view.picture, {1030, 0, 1280, 40}), 500);
    EXPECT_GT(Count_Lit_Pixels(view.picture, {0, 0, 512, 720}), 1000) << "the lake's shore tiles in the view";
}

}  // namespace
