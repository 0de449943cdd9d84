// What a new player first sees, shot from the real program in a fresh user
// folder: the level behind the title shows tinted and dimmed, not burnt out,
// and the intro's quotation stays whole inside the screen.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Share of the box's pixels with a channel at full brightness.
double Clipped_Share(const Picture& picture, const Pixel_Box& box) {
    int64_t clipped = 0, total = 0;
    for (int y = box.y0; y < box.y1 && y < picture.height; ++y)
        for (int x = box.x0; x < box.x1 && x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            ++total;
            if (p[0] == 255 || p[1] == 255 || p[2] == 255) ++clipped;
        }
    return total ? double(clipped) / double(total) : 1.0;
}

// The first and last columns with a lit pixel in the rows [y0, y1); -1 without any.
std::pair<int, int> Lit_Columns(const Picture& picture, int y0, int y1) {
    int first = -1, last = -1;
    for (int x = 0; x < picture.width; ++x)
        if (Count_Lit_Pixels(picture, Pixel_Box{x, y0, x + 1, y1}) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

class Menu_Look_End_To_End : public ::testing::Test {
protected:
    void SetUp() override { Link_Build_Data(work.Path()); }
    Temp_Folder work;
    Temp_Folder user;
};

TEST_F(Menu_Look_End_To_End, The_Level_Behind_The_Title_Is_Tinted_Without_Burning_Out) {
    const std::string shot = work.File("title.ppm");
    const Game_Run run = Run_Game(work.Path(), user.Path(),
                                  {"HOLLOWMERE_TEST_TITLE_SHOT=" + shot, "HOLLOWMERE_PLATFORM_SERVICE=off"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    ASSERT_EQ(run.exit_code, 0) << run.log;
    const Picture picture = Read_Shot(shot);
    ASSERT_GT(picture.width, 0);
    // The backdrop between the logo and the press line, edge to edge.
    const Pixel_Box backdrop = Fraction_Box(picture, 0.0f, 0.55f, 1.0f, 0.8f);
    const double clipped = Clipped_Share(picture, backdrop);
    std::printf("Title backdrop: %.2f%% of its pixels have a channel at 255.\n", clipped * 100.0);
    EXPECT_LE(clipped, 0.01);
    // Still the level, not a flat fill: the backdrop has light and dark parts.
    EXPECT_GT(Count_Lit_Pixels(picture, backdrop), 0);
    int darkest = 255, brightest = 0;
    for (int y = backdrop.y0; y < backdrop.y1; ++y)
        for (int x = backdrop.x0; x < backdrop.x1; ++x) {
            const int green = picture.At(x, y)[1];
            darkest = std::min(darkest, green);
            brightest = std::max(brightest, green);
        }
    EXPECT_GT(brightest - darkest, 40);
}

TEST_F(Menu_Look_End_To_End, The_Intro_Shows_Its_Whole_Second_Line_Inside_The_Screen) {
    // The lines come at once: with no wait and a fade of a thousandth of a
    // second, every line is whole from the third update on, however quick the
    // frames; the shot comes ten frames after the page is on top, long before
    // it hands over (its last wait is seconds of page time).
    work.Write("script.txt", "await title\nopen intro 0\nawait intro\nwait 10\nshot " + work.File("intro.ppm") +
                                 "\nquit\n");
    const Game_Run run = Run_Game(
        work.Path(), user.Path(),
        {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"), "HOLLOWMERE_PLATFORM_SERVICE=off",
         "HOLLOWMERE_TEST_TWEAKS=menu__screen_intro__wait_begin=0,menu__screen_intro__line_fade_in_time=0.001,"
         "menu__screen_intro__line_wait_time=0"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    ASSERT_EQ(run.exit_code, 0) << run.log;
    const Picture picture = Read_Shot(work.File("intro.ppm"));
    ASSERT_GT(picture.width, 0);
    // The second line sits across the screen's middle row, between the first
    // line above and the author below.
    const int y0 = int(picture.height * 0.46f), y1 = int(picture.height * 0.54f);
    const std::pair<int, int> columns = Lit_Columns(picture, y0, y1);
    std::printf("Intro line 2 spans columns %d to %d of %d.\n", columns.first, columns.second, picture.width);
    ASSERT_GE(columns.first, 0) << "the second line is not drawn";
    // A line cut at an edge has ink in the screen's edge columns.
    EXPECT_GT(columns.first, picture.width / 100);
    EXPECT_LT(columns.second, picture.width - 1 - picture.width / 100);
    EXPECT_GT(columns.second - columns.first, picture.width / 3);
}

}  // namespace
