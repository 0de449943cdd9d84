// The game's words on screen in German and Japanese: a world-1 level (its
// prisoner calling out), the first boss (its intro shout, its name on the boss
// bar) and the hub (the god's balloon), each played in English, German and
// Japanese with the language stored in the save, and once more in English with
// the HUD and the balloons switched off. That plain frame shows where the HUD
// and the balloons draw; there, each language's frame must carry text, and the
// German and Japanese frames must differ from the English one. No font may lack
// a character the translations use (the text layout logs each one it lacks).
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum { ENGLISH = 0, GERMAN = 2, JAPANESE = 4, TILE = 8 };

struct Shot_Case {
    const char* name;
    const char* level;
    // Tweaks of the case; every run keeps the level's name up and the hero alive.
    const char* tweaks;
    const char* extra;  // one more switch, or ""
    int frames;         // frames of play before the shot
};

void PrintTo(const Shot_Case& c, std::ostream* out) { *out << c.name; }

struct Shot_Run {
    Game_Run run;
    std::string report;
    Picture picture;
};

// One run of the case in `language` (the save's language setting); `plain`
// turns the HUD and the balloons off.
Shot_Run Play(const Shot_Case& c, int language, bool plain) {
    Temp_Folder user;
    std::filesystem::create_directories(user.Path() + "/Hollowmere");
    user.Write("Hollowmere/savegame.dat",
               "{\"m_global_settings\": {\"m_language_setting\": " + std::to_string(language) + "}}\n");
    user.Write("Hollowmere/engine_settings.json",
               R"({"graphics_detail": "min", "dp": {"windowed_mode": true, "window_resolution": {"x": 1280, "y": 720}}})");
    const std::string shot = user.File("shot.ppm");
    user.Write("script.txt", Await_Line("game") + "wait " + std::to_string(c.frames) + "\nshot " + shot + "\nquit\n");
    std::string tweaks = std::string("HOLLOWMERE_TEST_TWEAKS=hud__level_intro_text__show_time_total=60,") +
                         "hero__debug__invulnerable=true" + (c.tweaks[0] ? "," : "") + c.tweaks;
    if (plain) tweaks += ",hud__render_sprites=false,renderer__disable_speech_balloons=true";
    std::vector<std::string> environment = {std::string("HOLLOWMERE_TEST_LEVEL=") + c.level,
                                            "HOLLOWMERE_TEST_INPUT_SCRIPT=" + user.File("script.txt"),
                                            "HOLLOWMERE_TEST_SIM_REPORT=" + user.File("report.txt"),
                                            "HOLLOWMERE_TEST_SEED=7",
                                            "HOLLOWMERE_TEST_MAX_FRAMES=6000",
                                            // only the shot's frame is looked at
                                            "HOLLOWMERE_TEST_DRAW_EVERY=10",
                                            "HOLLOWMERE_PLATFORM_SERVICE=off",
                                            tweaks};
    if (c.extra[0]) environment.push_back(c.extra);
    Shot_Run result;
    result.run = Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
    result.report = user.Read("report.txt");
    Read_Ppm(shot, result.picture);
    return result;
}

bool Differs(const unsigned char* p, const unsigned char* q) {
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
}

// Where the HUD and the balloons drew: the tiles of TILE x TILE pixels in which
// at least a quarter of the pixels differ from the plain frame.
struct Tile_Mask {
    int columns = 0, rows = 0;
    std::vector<char> set;
    bool At(int x, int y) const { return set[size_t(y / TILE) * size_t(columns) + size_t(x / TILE)] != 0; }
};

Tile_Mask Drawn_Over(const Picture& shown, const Picture& plain) {
    Tile_Mask mask;
    mask.columns = shown.width / TILE;
    mask.rows = shown.height / TILE;
    mask.set.assign(size_t(mask.columns) * size_t(mask.rows), 0);
    for (int ty = 0; ty < mask.rows; ++ty)
        for (int tx = 0; tx < mask.columns; ++tx) {
            int differing = 0;
            for (int y = ty * TILE; y < (ty + 1) * TILE; ++y)
                for (int x = tx * TILE; x < (tx + 1) * TILE; ++x) differing += Differs(shown.At(x, y), plain.At(x, y));
            mask.set[size_t(ty) * size_t(mask.columns) + size_t(tx)] = differing * 4 >= TILE * TILE;
        }
    return mask;
}

// A screen area as fractions of the picture.
struct Area {
    float x0, y0, x1, y1;
    bool Holds(const Picture& p, int x, int y) const {
        return x >= int(x0 * p.width) && x < int(x1 * p.width) && y >= int(y0 * p.height) && y < int(y1 * p.height);
    }
};

// The level's name over the bottom of the screen, and the boss bar's name below it.
const Area HUD_TEXT = {0.3f, 0.68f, 0.7f, 0.98f};
// The bars and counters along the top edge: HUD, but no text of a language.
const Area HUD_TOP = {0.0f, 0.0f, 1.0f, 0.12f};

enum Area_Kind { HUD_AREA, BALLOON_AREA };

bool In_Area(const Picture& p, int x, int y, Area_Kind kind) {
    if (kind == HUD_AREA) return HUD_TEXT.Holds(p, x, y);
    return !HUD_TEXT.Holds(p, x, y) && !HUD_TOP.Holds(p, x, y);
}

// Text in the area: pixels far from the plain frame with a strong contrast to a
// neighbour four pixels on (letters are strokes; a plain plate or balloon
// frame is not, apart from its edges).
int Text_Pixels(const Picture& shown, const Picture& plain, const Tile_Mask& mask, Area_Kind kind) {
    int count = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x + 4 < shown.width; ++x) {
            if (!mask.At(x, y) || !In_Area(shown, x, y, kind) || !Differs(shown.At(x, y), plain.At(x, y))) continue;
            const unsigned char* p = shown.At(x, y);
            const unsigned char* q = shown.At(x + 4, y);
            count += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 240;
        }
    return count;
}

// Balloon paper: light, whatever the style's tint.
bool Paper(const unsigned char* p) { return p[0] >= 240 && p[1] >= 200 && p[2] >= 200; }

// Words written on a balloon: dark pixels with the balloon's paper three or
// four pixels away on either side, anywhere in the frame. (White letters on
// the light paper would not count: they cannot be read.)
int Ink_Pixels(const Picture& p) {
    int count = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 4; x + 4 < p.width; ++x) {
            const unsigned char* c = p.At(x, y);
            if (std::max(c[0], std::max(c[1], c[2])) >= 110) continue;
            count += (Paper(p.At(x - 3, y)) || Paper(p.At(x - 4, y))) && (Paper(p.At(x + 3, y)) || Paper(p.At(x + 4, y)));
        }
    return count;
}

// Pixels of the area that differ between two languages' frames.
int Differing_Pixels(const Picture& a, const Picture& b, const Tile_Mask& mask, Area_Kind kind) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            count += mask.At(x, y) && In_Area(a, x, y, kind) && Differs(a.At(x, y), b.At(x, y));
    return count;
}

class Language_Shots : public ::testing::TestWithParam<Shot_Case> {};

TEST_P(Language_Shots, German_And_Japanese_Show_Their_Own_Words_In_The_HUD_And_The_Balloons) {
    const Shot_Case& c = GetParam();
    const Shot_Run plain = Play(c, ENGLISH, true);
    ASSERT_TRUE(plain.run.finished && plain.run.exit_code == 0) << plain.run.log;
    ASSERT_GT(plain.picture.width, 0) << plain.run.log;

    const struct {
        const char* name;
        int language;
    } languages[] = {{"english", ENGLISH}, {"german", GERMAN}, {"japanese", JAPANESE}};
    Shot_Run runs[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(languages[i].name);
        runs[i] = Play(c, languages[i].language, false);
        const Shot_Run& r = runs[i];
        ASSERT_TRUE(r.run.finished) << "killed at the time limit; log:\n" << r.run.log;
        EXPECT_EQ(r.run.exit_code, 0) << r.run.log;
        EXPECT_EQ(Count_Log_Lines(r.run.log, "has no glyph for"), 0) << r.run.log;
        EXPECT_EQ(Count_Log_Lines(r.run.log, "did not come within"), 0) << r.run.log;
        // A balloon is open: its nine-slice frame and the glyphs of its text.
        EXPECT_GE(Report_Value(r.report, "balloon_quads"), 10.0) << r.report;
        ASSERT_EQ(r.picture.width, plain.picture.width) << r.run.log;
        ASSERT_EQ(r.picture.height, plain.picture.height);
    }

    const Tile_Mask mask = Drawn_Over(runs[0].picture, plain.picture);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(languages[i].name);
        EXPECT_GT(Text_Pixels(runs[i].picture, plain.picture, mask, HUD_AREA), 150);
        EXPECT_GT(Text_Pixels(runs[i].picture, plain.picture, mask, BALLOON_AREA), 150);
        // A frame without inked words finds some fifty such pixels (dark
        // outlines in white light); the prisoner's short call makes over a hundred.
        EXPECT_GT(Ink_Pixels(runs[i].picture), 100);
        if (i == 0) continue;
        EXPECT_GT(Differing_Pixels(runs[i].picture, runs[0].picture, mask, HUD_AREA), 600);
        EXPECT_GT(Differing_Pixels(runs[i].picture, runs[0].picture, mask, BALLOON_AREA), 600);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Game_End_To_End, Language_Shots,
    testing::Values(
        // The quest's last level holds its prisoner; heard from afar, it calls
        // out at once, and its balloon stays.
        Shot_Case{"world_1", "quest_easy_skeleton_1:2",
                  "buildings__prisoner__trigger_distances=40,buildings__prisoner__speech_balloon_lifetime=60", "", 300},
        // The intro (five seconds) is over and the boss bar up; the second intro
        // shout is still open.
        Shot_Case{"boss_1", "boss_1:0", "boss__boss_1__shout__lifetime=30",
                  "HOLLOWMERE_TEST_HERO_AT=Boss 1 Start Trigger", 420},
        // Three swings at the god: its introduction's last line stays open.
        Shot_Case{"meta", "meta:0", "", "HOLLOWMERE_TEST_TALK_TO=story_meta_god:0.2:3", 200}),
    [](const testing::TestParamInfo<Shot_Case>& info) { return std::string(info.param.name); });

}  // namespace
