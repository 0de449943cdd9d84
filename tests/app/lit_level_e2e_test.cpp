// The lit level in the running game, read back from its frames: the ground,
// water, cut-away walls and grass are on the screen (switching them off changes
// the picture), and the lightmap's debug view shows the 1024-texel target of the
// lowest detail over the left of the screen; blob shadows darken the ground
// under what stands on it, a deep lake takes the colours of its water setting,
// and arrows in flight draw their trails.
#include "app_test_support.h"
#include "game_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <vector>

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

// A level played with the hero standing still (the control script's fixed
// steps, every tip seen, no harm taken) at the lowest detail, the HUD off, with
// the tweaks given; a shot at each of the simulation `steps`, so that two runs
// shoot the same moments.
struct Level_Shots {
    Game_Run run;
    std::vector<Picture> pictures;
};

Level_Shots Play_Level(const std::string& level, const std::string& tweaks, const std::vector<int>& steps,
                       const std::vector<std::string>& more = {}) {
    Temp_Folder user;
    Use_Lowest_Detail(user.Path());
    const std::string script = user.File("script.txt"), controls = user.File("controls.txt");
    std::vector<std::string> shots;
    {
        std::ofstream out(script);
        out << Await_Line("game");
        for (size_t i = 0; i < steps.size(); ++i) {
            shots.push_back(user.File("shot_" + std::to_string(i) + ".ppm"));
            out << "step " << steps[i] << "\nshot " << shots.back() << "\n";
        }
        out << "quit\n";
    }
    std::ofstream(controls) << TIPS_SEEN << "steps 100000\n";
    std::vector<std::string> environment = {
        "HOLLOWMERE_TEST_LEVEL=" + level, "HOLLOWMERE_TEST_SEED=7", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
        "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls, std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
        "HOLLOWMERE_TEST_TWEAKS=hud__render_sprites=false,hero__debug__invulnerable=true" +
            (tweaks.empty() ? "" : "," + tweaks)};
    environment.insert(environment.end(), more.begin(), more.end());
    Level_Shots result;
    result.run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
    for (const std::string& shot : shots) {
        result.pictures.emplace_back();
        if (!Read_Ppm(shot, result.pictures.back())) result.pictures.pop_back();
    }
    return result;
}

void Expect_Played(const Level_Shots& shots, size_t pictures) {
    ASSERT_TRUE(shots.run.finished) << "killed at the time limit; log:\n" << shots.run.log;
    EXPECT_EQ(shots.run.exit_code, 0) << shots.run.log;
    ASSERT_EQ(shots.pictures.size(), pictures) << shots.run.log;
    for (const Picture& picture : shots.pictures) ASSERT_EQ(picture.width, 1280);
}

int Channel_Sum(const unsigned char* p) { return int(p[0]) + int(p[1]) + int(p[2]); }

// Pixels whose three channels add up to more than `by` less in `a` than in `b`.
int64_t Darker_Pixels(const Picture& a, const Picture& b, int by) {
    int64_t count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += Channel_Sum(a.At(x, y)) + by < Channel_Sum(b.At(x, y));
    return count;
}

// Pixels redder in `a` than in `b` the way a red glow adds to a picture: red up
// by more than 40, and by more than twice what green and blue gain.
int64_t Red_Glow_Pixels(const Picture& a, const Picture& b) {
    int64_t count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned char *p = a.At(x, y), *q = b.At(x, y);
            const int red = int(p[0]) - int(q[0]), green = int(p[1]) - int(q[1]), blue = int(p[2]) - int(q[2]);
            count += red > 40 && red > 2 * green && red > 2 * blue;
        }
    return count;
}

// The maze debug level: the hero starts on a yard by a deep lake of the "day"
// water (gradient row 0, pale cyan to deep blue), among walls, trees and props.
constexpr const char* MAZE_LEVEL = "debug:4";

TEST(Lit_Level_End_To_End, Blob_Shadows_Darken_The_Ground_Under_What_Stands_On_A_Maze_Level) {
    // As it plays; with every blob shrunk to nothing (a shadow picture of 100000
    // pixels a tile); and with the shadow target's debug view over the top left.
    auto plain = std::async(std::launch::async, [] { return Play_Level(MAZE_LEVEL, "", {180}); });
    auto bare = std::async(std::launch::async, [] {
        return Play_Level(MAZE_LEVEL, "lighting__ambient_shadow__input_pixels_per_tile=100000", {180});
    });
    auto view = std::async(std::launch::async, [] {
        return Play_Level(MAZE_LEVEL, "level_renderer__debug__render_ambient_shadows=true", {180});
    });
    const Level_Shots with = plain.get(), without = bare.get(), target = view.get();
    for (const Level_Shots* shots : {&with, &without, &target}) ASSERT_NO_FATAL_FAILURE(Expect_Played(*shots, 1));
    // The half-size target of the lowest detail, 512 texels, one pixel each.
    const int64_t blobs = Count_Lit_Pixels(target.pictures[0], {0, 0, 512, 512});
    EXPECT_GT(blobs, 2000) << "the ambient shadow target holds the blobs in view";
    // The runs shoot the same step, so the blobs are all that differs: they only darken.
    const int64_t darker = Darker_Pixels(with.pictures[0], without.pictures[0], 30);
    const int64_t lighter = Darker_Pixels(without.pictures[0], with.pictures[0], 30);
    const int64_t area = int64_t(with.pictures[0].width) * with.pictures[0].height;
    EXPECT_GT(darker, area / 50) << "darker under the blobs";
    EXPECT_GT(darker, 3 * lighter) << "and nowhere lighter: " << darker << " darker, " << lighter << " lighter";
    std::printf("[ figures ] blob target %lld lit pixels; frame %lld pixels darker, %lld lighter than without blobs\n",
                static_cast<long long>(blobs), static_cast<long long>(darker), static_cast<long long>(lighter));
}

TEST(Lit_Level_End_To_End, A_Deep_Lake_Takes_The_Colours_Of_Its_Water_Gradient) {
    // The same frame with and without the water pass: what changes is the lake.
    auto plain = std::async(std::launch::async, [] { return Play_Level(MAZE_LEVEL, "", {180}); });
    auto dry = std::async(std::launch::async, [] {
        return Play_Level(MAZE_LEVEL, "renderer__disable_water=true", {180});
    });
    const Level_Shots with = plain.get(), without = dry.get();
    for (const Level_Shots* shots : {&with, &without}) ASSERT_NO_FATAL_FAILURE(Expect_Played(*shots, 1));
    const Picture& wet = with.pictures[0];
    const Picture& bare = without.pictures[0];
    int64_t water = 0, foam = 0, sum[3] = {0, 0, 0};
    for (int y = 0; y < wet.height; ++y)
        for (int x = 0; x < wet.width; ++x) {
            const unsigned char* p = wet.At(x, y);
            if (std::abs(Channel_Sum(p) - Channel_Sum(bare.At(x, y))) <= 60) continue;
            ++water;
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
            foam += p[0] > 150 && p[1] > 150 && p[2] > 150;
        }
    ASSERT_GT(water, int64_t(wet.width) * wet.height / 20) << "the lake fills a good part of the frame";
    const double red = double(sum[0]) / double(water), green = double(sum[1]) / double(water),
                 blue = double(sum[2]) / double(water), foam_share = double(foam) / double(water);
    std::printf("[ figures ] lake %lld pixels, mean colour %.1f %.1f %.1f, foam share %.3f\n",
                static_cast<long long>(water), red, green, blue, foam_share);
    // Every colour of the gradient's row runs blue over green over red; the dark
    // ground under the lake runs the other way.
    EXPECT_GT(blue, red + 8.0) << red << " " << green << " " << blue;
    EXPECT_GT(green, red + 4.0) << red << " " << green << " " << blue;
    // Foam is the shore's band, not the whole lake.
    EXPECT_LT(foam_share, 0.05);
}

TEST(Lit_Level_End_To_End, An_Arrow_Volley_Draws_Its_Trails) {
    // On the fight level the hero stands beside the first skeleton archer, whose
    // yard fights the player's soldiers; three frames, a second apart, as it plays
    // and with the tiny trails faded out over all their points.
    const std::vector<std::string> beside_archers = {"HOLLOWMERE_TEST_HERO_AT=unit_skellington_archer@0@2"};
    auto plain = std::async(std::launch::async, [&] {
        return Play_Level("debug:10", "", {220, 280, 340}, beside_archers);
    });
    auto faded = std::async(std::launch::async, [&] {
        return Play_Level("debug:10", "trail__tiny__fade_points=100000", {220, 280, 340}, beside_archers);
    });
    const Level_Shots with = plain.get(), without = faded.get();
    for (const Level_Shots* shots : {&with, &without}) ASSERT_NO_FATAL_FAILURE(Expect_Played(*shots, 3));
    // The arrows' trails glow red (projectile_flying_enemy): pixels redder with
    // the trails than without, and few if any the other way.
    int64_t glow = 0, reverse = 0;
    for (size_t i = 0; i < 3; ++i) {
        glow += Red_Glow_Pixels(with.pictures[i], without.pictures[i]);
        reverse += Red_Glow_Pixels(without.pictures[i], with.pictures[i]);
    }
    std::printf("[ figures ] trails: %lld pixels redder with them, %lld the other way\n", static_cast<long long>(glow),
                static_cast<long long>(reverse));
    EXPECT_GT(glow, 1000);
    EXPECT_GT(glow, 3 * reverse + 300);
}

}  // namespace
