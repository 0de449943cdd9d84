// The fight level of every kind: the real program on the debug level whose
// walled yards each shut one or two enemy kinds in with the player's soldiers,
// with the hero left standing in the entry block. The simulation report says,
// per AI kind, what its units did.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Kind_Line {
    int standing = 0;
    int attacks = 0;
    int lost = 0;
    double longest_busy_state = 0.0;
};

std::map<std::string, Kind_Line> Read_Kinds(const std::string& report) {
    std::map<std::string, Kind_Line> kinds;
    const size_t section = report.find("[unit_kinds]");
    if (section == std::string::npos) return kinds;
    std::istringstream in(report.substr(section));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line) && line.rfind("kind ", 0) == 0) {
        const size_t name_end = line.find(" standing ");
        if (name_end == std::string::npos) continue;
        Kind_Line kind;
        if (std::sscanf(line.c_str() + name_end, " standing %d attacks %d lost %d longest_busy_state %lf", &kind.standing,
                        &kind.attacks, &kind.lost, &kind.longest_busy_state) == 4)
            kinds[line.substr(5, name_end - 5)] = kind;
    }
    return kinds;
}

TEST(Unit_Kinds_End_To_End, The_Fight_Level_Of_Every_Kind_Fights_And_None_Hangs_In_A_State) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string shot = user.File("fight.ppm");
    // The hero stands idle in the entry block, spared by the developers' cheat
    // (a yard's survivors may come for him); game time runs eight times faster,
    // so the fights have played out by the last frame.
    const std::string script = user.File("script.txt");
    std::ofstream(script) << Await_Line("game") << "wait 1200\nshot " << shot << "\nquit\n";
    Use_Lowest_Detail(user.Path());
    const Game_Run run =
        Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                 {"HOLLOWMERE_TEST_LEVEL=debug:10", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
                  "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script, "HOLLOWMERE_TEST_MAX_FRAMES=20000",
                  Quick_Fight_Tweaks()},
                 {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_GE(Count_Log_Lines(run.log, ":10 starts."), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const std::map<std::string, Kind_Line> kinds = Read_Kinds(report);
    ASSERT_GE(kinds.size(), 12u) << report;
    EXPECT_EQ(Count_Log_Lines(run.log, "top page is 'level start'"), 1) << "the level never restarts\n" << run.log;
    // Every yard holds its groups within a few steps of each other, so each
    // kind whose weapon strikes meets an enemy, whatever the order the level
    // deals the yard's places out in.
    const std::set<std::string> striking = {"basic melee",     "basic archer", "captain melee", "captain melee turbo",
                                            "captain shooter", "captain bomber", "witch",       "bulletorama",
                                            "skellington dog", "king",          "emperor",      "robo bomber",
                                            "golem"};
    int losing = 0;
    for (const std::string& name : striking) {
        ASSERT_EQ(kinds.count(name), 1u) << name << "\n" << report;
        EXPECT_GT(kinds.at(name).attacks, 0) << name << "\n" << report;
    }
    for (const auto& [name, kind] : kinds) {
        losing += kind.lost > 0 ? 1 : 0;
        // The longest designed state (the escaper's flight) is 6.5 s; waits on
        // an animation give up after 3 s.
        EXPECT_LE(kind.longest_busy_state, 10.0) << name << "\n" << report;
    }
    EXPECT_GE(losing * 2, int(kinds.size())) << "at least half the kinds lost units\n" << report;
    EXPECT_EQ(kinds.count("escaper"), 1u) << "the level's escaper runs and gets away\n" << report;

    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << run.log;
    EXPECT_GT(Count_Lit_Pixels(picture), int64_t(picture.width) * picture.height / 4);
}

}  // namespace
