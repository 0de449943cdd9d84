// Developer mode end to end: the real program in a fresh folder, its keys pressed
// through the input script, its frames read back. The tools open on their keys
// in the tools' style, F10 clears their backgrounds, a window moved in one run
// opens there in the next, and without "-developermode" the same keys open
// nothing and leave no imgui settings behind. In play, the tools are worked by
// keyboard navigation: a filtered, ticked restart restarts the level; the jump
// tool starts another level; the level tool adds a level and saves it, and the
// next run plays it.
#include "app/game_process.h"
#include "game/schema/config_registration.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Box {
    const char* name;
    int x, y, w, h;
};

// The tool windows laid out in a grid on the 1280 x 720 screen, by a settings
// file written before the first run.
const Box WINDOWS[] = {
    {"Global Tweak", 0, 0, 420, 340}, {"Tweak DB", 430, 0, 420, 340},     {"Log", 860, 0, 420, 340},
    {"Task Profiler", 0, 350, 420, 340}, {"Loot Tool", 430, 350, 420, 340}, {"Mini FPS", 860, 350, 0, 0},
};

// F1 to F4 and F9, one key a frame pair; F10; a drag of Global Tweak's title bar by (100, 100).
const char SCRIPT[] =
    "# the engine's tools and the game's F9 tool\n"
    "10 key 83 down\n11 key 83 up\n"
    "12 key 84 down\n13 key 84 up\n"
    "14 key 85 down\n15 key 85 up\n"
    "16 key 86 down\n17 key 86 up\n"
    "18 key 91 down\n19 key 91 up\n"
    "42 key 92 down\n43 key 92 up\n"
    "62 key 92 down\n63 key 92 up\n"
    "70 mouse 200 6 0\n72 mouse 200 6 1\n74 mouse 250 56 1\n76 mouse 300 106 1\n78 mouse 300 106 0\n";

const unsigned char BUTTON[3] = {129, 62, 62};          // tools__colors__button_color
const unsigned char ACTIVE_TITLE[3] = {41, 74, 122};    // imgui's focused title bar

// Keyboard navigation: `key` pressed `times` times, a few frames apart.
std::string Keys(const char* key, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += std::string("key ") + key + "\nwait 2\n";
    return lines;
}

// The levels of the "debug" sequence in a configuration file; -1 when it does not read.
int Debug_Level_Count(const std::string& path) {
    const std::string text = Read_File_Text(path);
    if (text.empty()) return -1;
    const std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    const std::unique_ptr<Tweak_DB> db = loader->Load(text.data(), text.size(), path.c_str());
    return int(db->Get_Level_Sequence_Config(Level_Sequence_Config_Id::debug)->levels.size());
}

const float UNIT_HEADER[3] = {0.5f, 1.0f, 0.5f};  // the Unit Tool's column headers
const float STATS_OK[3] = {0.26f, 1.0f, 0.0f};     // tools__stats__ok_color
const float STATS_NOT_DEFAULT[3] = {1.0f, 0.1f, 0.1f};  // tools__stats__non_default_color

// Pixels of text drawn in `colour`: small glyphs are blended with the background,
// so a pixel counts when it is bright and its channels keep the colour's proportions.
int Count_Text_In(const Picture& p, int x1, int y1, const float* colour, int y0 = 0) {
    int n = 0;
    for (int y = y0; y < y1 && y < p.height; ++y) {
        for (int x = 0; x < x1 && x < p.width; ++x) {
            const unsigned char* c = p.At(x, y);
            const int top = std::max({int(c[0]), int(c[1]), int(c[2])});
            if (top < 150) continue;
            bool same = true;
            for (int k = 0; k < 3; ++k) same = same && std::abs(float(c[k]) / float(top) - colour[k]) < 0.08f;
            n += same;
        }
    }
    return n;
}

// The Level Tool's section headers are bands of the header blue from the window's
// left edge (x 15) to its right (x 640); a selected table row is as blue but
// stops short of both edges.
bool Is_Section_Header(const Picture& p, int y) {
    const auto blue = [&p, y](int x) {
        const unsigned char* c = p.At(x, y);
        return c[2] > 70 && c[2] > c[0] + 40;
    };
    return blue(15) && blue(640);
}

// Lines of text in the Level Tool's "Levels" section, read from the left column
// (the level numbers, the buttons' row and the column titles) between its header
// and the "Level Edit" one: the tallest section between two headers (the level
// edit below it is cut by the window's edge); -1 when the frame shows no two headers.
int Count_Level_Table_Lines(const Picture& p) {
    std::vector<int> header_ends;  // the first line below each header band
    for (int y = 1; y < p.height; ++y)
        if (Is_Section_Header(p, y - 1) && !Is_Section_Header(p, y)) header_ends.push_back(y);
    if (header_ends.size() < 2) return -1;
    size_t tallest = 0;
    for (size_t i = 1; i + 1 < header_ends.size(); ++i)
        if (header_ends[i + 1] - header_ends[i] > header_ends[tallest + 1] - header_ends[tallest]) tallest = i;
    int lines = 0, blank = 3;
    for (int y = header_ends[tallest]; y < p.height && !Is_Section_Header(p, y); ++y) {
        bool text = false;
        for (int x = 16; x < 34 && !text; ++x) {
            const unsigned char* c = p.At(x, y);
            // The glyphs' thin strokes blend well below full white.
            text = c[0] > 100 && c[1] > 100 && c[2] > 100;
        }
        if (text && blank >= 3) ++lines;
        blank = text ? 0 : blank + 1;
    }
    return lines;
}

bool Near(const unsigned char* c, const unsigned char* wanted, int tolerance) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(int(c[k]) - int(wanted[k])) > tolerance) return false;
    return true;
}

int Count_Colour(const Picture& p, int x0, int y0, int x1, int y1, const unsigned char* colour) {
    int n = 0;
    for (int y = y0; y < y1 && y < p.height; ++y)
        for (int x = x0; x < x1 && x < p.width; ++x) n += Near(p.At(x, y), colour, 3);
    return n;
}

// A pixel changed clearly when one of its channels moved by more than 4.
const Pixel_Change CLEARLY = {Pixel_Change::any_channel, 4};

class Dev_Tools_End_To_End : public ::testing::Test {
protected:
    void SetUp() override {
        // The build folder's data set, in a folder of the test's own.
        // The configuration file is copied: the level tool's "Save" writes it.
        for (const fs::directory_entry& entry : fs::directory_iterator(HM_BUILD_DIR_PATH)) {
            const std::string name = entry.path().filename().string();
            if (name == "hollowmere" || name == "debug_log.txt" || name == "imgui.ini" || name == "imgui_log.txt")
                continue;
            if (name == "master.tweak.json") fs::copy_file(entry.path(), fs::path(work.Path()) / name);
            else fs::create_symlink(entry.path(), fs::path(work.Path()) / name);
        }
        work.Write("script.txt", SCRIPT);
    }

    // A page-driven script in play, with "-autostart".
    Game_Run Play(const std::string& script, bool developer_mode = true) {
        work.Write("play.txt", script);
        std::vector<std::string> arguments = {"-autostart"};
        if (developer_mode) arguments.push_back("-developermode");
        return Run_Game(work.Path(), user.Path(),
                        {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("play.txt"), "HOLLOWMERE_TEST_MAX_FRAMES=100000"},
                        arguments);
    }

    Game_Run Run(const std::string& shots, bool developer_mode) {
        std::vector<std::string> arguments;
        if (developer_mode) arguments.push_back("-developermode");
        return Run_Game(work.Path(), user.Path(),
                        {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"), "HOLLOWMERE_TEST_FRAME_SHOT=" + shots,
                         "HOLLOWMERE_TEST_MAX_FRAMES=100000"},
                        arguments);
    }

    void Expect_Clean_Exit(const Game_Run& run) {
        ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos);
    }

    Picture Shot(const std::string& name) { return Read_Shot(work.File(name)); }

    Temp_Folder work;
    Temp_Folder user;
};

TEST_F(Dev_Tools_End_To_End, Keys_Open_The_Tools_F10_Clears_Them_And_A_Moved_Window_Stays_Moved) {
    std::string ini;
    for (const Box& b : WINDOWS) {
        ini += std::string("[Window][") + b.name + "]\nPos=" + std::to_string(b.x) + "," + std::to_string(b.y) + "\n";
        if (b.w > 0) ini += "Size=" + std::to_string(b.w) + "," + std::to_string(b.h) + "\n";
        ini += "Collapsed=0\n\n";
    }
    work.Write("imgui.ini", ini);

    const Game_Run first = Run("8:" + work.File("before.ppm") + ",40:" + work.File("open.ppm") + ",60:" +
                                   work.File("clear.ppm") + ",90:" + work.File("moved.ppm"),
                               true);
    Expect_Clean_Exit(first);
    const Picture before = Shot("before.ppm");
    const Picture open = Shot("open.ppm");
    const Picture clear = Shot("clear.ppm");
    ASSERT_EQ(before.width, 1280) << "the tests expect a 1280 x 720 screen";
    ASSERT_EQ(before.height, 720);

    // Six windows: each covers its box, those with buttons show them in the tools' colour.
    EXPECT_EQ(Count_Colour(before, 0, 0, 1280, 720, BUTTON), 0);
    for (const Box& b : WINDOWS) {
        SCOPED_TRACE(b.name);
        const int w = b.w > 0 ? b.w : 60, h = b.h > 0 ? b.h : 12;
        EXPECT_GT(Changed_Share(before, open, CLEARLY, {b.x + 2, b.y + 2, b.x + w - 2, b.y + h - 2}), 0.8);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Count_Colour(open, WINDOWS[i].x, WINDOWS[i].y, WINDOWS[i].x + WINDOWS[i].w,
                               WINDOWS[i].y + WINDOWS[i].h, BUTTON),
                  20)
            << WINDOWS[i].name;

    // F10: the window backgrounds go, what the tools write stays: each window
    // changes wherever it has no text.
    for (const Box& b : WINDOWS) {
        if (b.w == 0) continue;
        SCOPED_TRACE(b.name);
        const double share = Changed_Share(open, clear, CLEARLY, {b.x + 2, b.y + 30, b.x + b.w - 20, b.y + b.h - 20});
        EXPECT_GT(share, 0.3);
    }

    // Dragged by its title bar, Global Tweak is where it was left, in the settings
    // file and in the next run, where it opens alone and focused.
    EXPECT_NE(Read_File_Text(work.File("imgui.ini")).find("[Window][Global Tweak]\nPos=100,100"), std::string::npos)
        << Read_File_Text(work.File("imgui.ini"));
    work.Write("script.txt", "10 key 83 down\n11 key 83 up\n");
    const Game_Run second = Run("30:" + work.File("second.ppm"), true);
    Expect_Clean_Exit(second);
    const Picture again = Shot("second.ppm");
    EXPECT_GT(Count_Colour(again, 110, 100, 500, 110, ACTIVE_TITLE), 200);
    EXPECT_EQ(Count_Colour(again, 0, 0, 90, 90, ACTIVE_TITLE), 0);
}

TEST_F(Dev_Tools_End_To_End, Without_Developer_Mode_The_Keys_Open_Nothing) {
    const Game_Run run = Run("40:" + work.File("plain.ppm"), false);
    Expect_Clean_Exit(run);
    const Picture plain = Shot("plain.ppm");
    EXPECT_EQ(Count_Colour(plain, 0, 0, plain.width, plain.height, BUTTON), 0);
    EXPECT_EQ(Count_Colour(plain, 0, 0, plain.width, plain.height, ACTIVE_TITLE), 0);
    EXPECT_FALSE(work.Exists("imgui.ini"));
}

TEST_F(Dev_Tools_End_To_End, Without_Developer_Mode_A_Still_Page_Looks_As_Without_The_Keys) {
    // The licence page holds still but for its pulsing header (rows 110 to 180).
    auto still_page = [this](const std::string& keys, const std::string& shot) {
        work.Write("still.txt", Await_Line("title") + "open licence\nwait 200\n" + keys + "wait 30\nshot " +
                                    work.File(shot) + "\nquit\n");
        const Game_Run run = Run_Game(work.Path(), user.Path(),
                                      {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("still.txt"),
                                       "HOLLOWMERE_TEST_MAX_FRAMES=100000"},
                                      {});
        EXPECT_TRUE(run.finished) << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        return Shot(shot);
    };
    std::string keys;
    for (const char* key : {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"}) keys += Keys(key, 1);
    const Picture pressed = still_page(keys, "pressed.ppm");
    const Picture quiet = still_page("", "quiet.ppm");
    ASSERT_EQ(pressed.width, quiet.width);
    EXPECT_LT(Changed_Share(pressed, quiet, CLEARLY, {0, 0, quiet.width, 110}), 0.001);
    EXPECT_LT(Changed_Share(pressed, quiet, CLEARLY, {0, 180, quiet.width, quiet.height}), 0.001);
    EXPECT_FALSE(work.Exists("imgui.ini"));
}

TEST_F(Dev_Tools_End_To_End, A_Filtered_And_Ticked_Restart_Restarts_The_Level_And_The_Profiler_Shows_Its_Tasks) {
    // Global Tweak: down to the filter, type, leave it, down to the one value's box, tick it.
    const Game_Run run = Play(Await_Line("game") + "wait 30\nkey f1\nwait 5\n" + Keys("down", 4) +
                              "key space\nwait 2\ntext restart_level\nwait 2\nkey enter\nwait 2\n" + Keys("down", 1) +
                              "key space\nwait 5\n" + Await_Line("game") + "wait 10\nkey f1\nwait 3\nkey f4\nwait 20\nshot " +
                              work.File("profiler.ppm") + "\nquit\n");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: game on level"), 2) << run.log;

    // The profiler shows the running game's tasks: coloured blocks in its block view.
    const Picture profiler = Shot("profiler.ppm");
    int blocks = 0;
    for (int y = 214; y < 392 && y < profiler.height; ++y) {
        for (int x = 14; x < 640 && x < profiler.width; ++x) {
            const unsigned char* c = profiler.At(x, y);
            blocks += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 80;
        }
    }
    EXPECT_GT(blocks, 100);
}

TEST_F(Dev_Tools_End_To_End, Jump_Add_A_Level_Save_And_The_Next_Run_Plays_It) {
    const std::string config = work.File("master.tweak.json");
    const int levels = Debug_Level_Count(config);
    ASSERT_GT(levels, 1);
    // The jump tool: first world "test", its sequence "debug", button "Level 1".
    // The level tool: "Select current level" picks debug 1, "Add New Level", "Save".
    // Then the unit and stats tools, one at a time, into frames.
    const Game_Run first = Play(
        Await_Line("game") + "wait 30\nkey f7\nwait 5\n" + Keys("down", 1) + Keys("right", 1) + "key space\nwait 5\n" +
        Await_Line("game") + "wait 20\nkey f7\nwait 3\nkey f6\nwait 5\n" + Keys("down", 3) + "key space\nwait 3\n" +
        "shot " + work.File("levels_before.ppm") + "\n" + Keys("down", 5) + "key space\nwait 3\n" + Keys("up", 7) + "key space\nwait 10\nkey f6\nwait 5\n"
        "shot " + work.File("none.ppm") + "\nkey f5\nwait 5\nshot " + work.File("unit.ppm") +
        "\nkey f5\nwait 3\nkey f8\nwait 5\nshot " + work.File("stats.ppm") + "\nquit\n");
    ASSERT_TRUE(first.finished) << first.log;
    EXPECT_EQ(first.exit_code, 0) << first.log;
    EXPECT_EQ(Count_Log_Lines(first.log, "Test hook: game on level 42:1; level jump tweaks -1:-1."), 1) << first.log;
    EXPECT_EQ(Debug_Level_Count(config), levels + 1);

    const Picture none = Shot("none.ppm");
    const Picture unit = Shot("unit.ppm");
    const Picture stats = Shot("stats.ppm");
    // The lit level and the HUD hold a few pixels of these colours of their own:
    // the tables add theirs to what the plain frame shows.
    // The quests' checks show in the ok or the not-default colour, as the data stands.
    const auto checks = [](const Picture& p) {
        return Count_Text_In(p, 700, 600, STATS_OK) + Count_Text_In(p, 700, 600, STATS_NOT_DEFAULT);
    };
    const int64_t plain_checks = checks(none);
    // The unit table's header row stands on the tool's opaque window, where a
    // sunlit lawn of the same green behind it cannot count.
    EXPECT_GT(Count_Text_In(unit, 650, 82, UNIT_HEADER, 66), 50) << "the unit table's headers";
    EXPECT_GT(checks(stats), plain_checks + 50) << "the quests' checks";

    // The next run reads the saved file and jumps to the new last level: the
    // sequence's buttons stand five to a row, below the world list.
    // Its Level Tool, on the sequence of the level it plays, lists one level more.
    const Game_Run second = Play(Await_Line("game") + "wait 30\nkey f7\nwait 5\n" + Keys("down", 1 + levels / 5) +
                                 Keys("right", levels % 5) +
                                 "key space\nwait 5\n" + Await_Line("game") + "wait 20\nkey f7\nwait 3\nkey f6\nwait 5\n" +
                                 Keys("down", 3) + "key space\nwait 3\nshot " + work.File("levels_after.ppm") +
                                 "\nquit\n");
    ASSERT_TRUE(second.finished) << second.log;
    EXPECT_EQ(second.exit_code, 0) << second.log;
    EXPECT_NE(second.log.find("master.tweak.json' is newer than the archive"), std::string::npos) << second.log;
    EXPECT_EQ(Count_Log_Lines(second.log, "Test hook: game on level 42:" + std::to_string(levels) + ";"), 1)
        << second.log;
    const int before = Count_Level_Table_Lines(Shot("levels_before.ppm"));
    ASSERT_GT(before, levels) << "the first run's Level Tool shows the debug sequence's levels";
    EXPECT_EQ(Count_Level_Table_Lines(Shot("levels_after.ppm")), before + 1);
}

}  // namespace
