// Developer mode end to end: the real program in a fresh folder, its keys pressed
// through the input script, its frames read back. The tools open on their keys
// in the tools' style, F10 clears their backgrounds, a window moved in one run
// opens there in the next, and without "-developermode" the same keys open
// nothing and leave no imgui settings behind.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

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

// Share of the box's pixels that differ clearly between two frames.
double Changed_Share(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int changed = 0, total = 0;
    for (int y = y0; y < y1 && y < a.height; ++y) {
        for (int x = x0; x < x1 && x < a.width; ++x, ++total) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            for (int k = 0; k < 3; ++k) {
                if (std::abs(int(p[k]) - int(q[k])) > 4) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return total ? double(changed) / total : 0.0;
}

class Dev_Tools_End_To_End : public ::testing::Test {
protected:
    void SetUp() override {
        // The build folder's data set, in a folder of the test's own.
        Link_Build_Data(work.Path());
        work.Write("script.txt", SCRIPT);
    }

    Game_Run Run(const std::string& shots, bool developer_mode) {
        std::vector<std::string> arguments;
        if (developer_mode) arguments.push_back("-developermode");
        return Run_Game(work.Path(), user.Path(),
                        {"HOLLOWMERE_TEST_INPUT_SCRIPT=" + work.File("script.txt"), "HOLLOWMERE_TEST_FRAME_SHOT=" + shots,
                         "HOLLOWMERE_TEST_MAX_FRAMES=100000"},
                        arguments, 300.0);
    }

    void Expect_Clean_Exit(const Game_Run& run) {
        ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
        EXPECT_EQ(run.exit_code, 0) << run.log;
        EXPECT_EQ(run.log.find("Test hook: frame limit reached."), std::string::npos);
    }

    Picture Shot(const std::string& name) {
        Picture p;
        EXPECT_TRUE(Read_Ppm(work.File(name), p)) << name;
        return p;
    }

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
        EXPECT_GT(Changed_Share(before, open, b.x + 2, b.y + 2, b.x + w - 2, b.y + h - 2), 0.8);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Count_Colour(open, WINDOWS[i].x, WINDOWS[i].y, WINDOWS[i].x + WINDOWS[i].w,
                               WINDOWS[i].y + WINDOWS[i].h, BUTTON),
                  20)
            << WINDOWS[i].name;

    // F10: the window backgrounds go, what the tools write stays: the empty loot
    // tool changes almost everywhere, the others wherever they have no text.
    for (const Box& b : WINDOWS) {
        if (b.w == 0) continue;
        SCOPED_TRACE(b.name);
        const double share = Changed_Share(open, clear, b.x + 2, b.y + 30, b.x + b.w - 20, b.y + b.h - 20);
        EXPECT_GT(share, std::string(b.name) == "Loot Tool" ? 0.9 : 0.3);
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

}  // namespace
