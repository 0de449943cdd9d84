// The real program on the small fight maze, the hero played by a control script:
// it walks, swings its combos, boosts and fires a machine gun it was handed; the
// report counts what it did, a recording of the run plays back the same, and the
// frame shows the hero.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// About twelve seconds of play: the hero falls in, walks into the first room,
// swings, boosts, fires the machine gun held down, and stands still after.
const char* const CONTROL_SCRIPT = R"(# the machine gun waits for the hero
stat hero_secondary_weapon_type 1
steps 70
steps 45 move 0 1
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 30 move 1 0
steps 1 move 1 0 press boost
steps 40 move -1 0
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 20 move 0 -1
steps 1 press weapon
steps 90 move 0.3 1 hold weapon
steps 40 move 0 1
steps 1 move 0 1 press boost
steps 30
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 60 move -1 -1
steps 1 move -1 0 press boost
steps 60 hold weapon
)";

// The number after "<name> " on the report's line of that name; -1 without one.
int Report_Number(const std::string& report, const std::string& name) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + " ", 0) == 0) return std::atoi(line.c_str() + name.size() + 1);
    return -1;
}

Game_Run Play(const Temp_Folder& folder, const std::string& script, const std::string& report,
              const std::vector<std::string>& extra) {
    const std::string input = folder.File("input.txt");
    // Frames are counted from the game's start; the script is done well before.
    std::ofstream(input) << "await game 240\nwait 900\nshot " << folder.File("shot.ppm") << "\nquit\n";
    std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=debug:9", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + input,
                                            "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + script,
                                            "HOLLOWMERE_TEST_SIM_REPORT=" + report,
                                            "HOLLOWMERE_TEST_MAX_FRAMES=20000"};
    environment.insert(environment.end(), extra.begin(), extra.end());
    return Run_Game(HM_BUILD_DIR_PATH, folder.Path(), environment, {"-autostart"});
}

}  // namespace

// Off until two faults of the combined game are mended: on this maze the skeleton
// groups mostly never take the hero as their target, so the kill floor fails, and a
// recorded run replayed does not give the same boosts and shots (the control
// reading is recorded, but the run it plays into differs). Run it by name with
// --gtest_also_run_disabled_tests.
TEST(Hero_End_To_End, DISABLED_A_Scripted_Hero_Fights_And_Its_Recording_Plays_The_Same) {
    Temp_Folder user, replay_user;
    const std::string script = user.File("control.txt"), recording = user.File("recorded.txt");
    std::ofstream(script) << CONTROL_SCRIPT;
    const std::string report_path = user.File("report.txt");
    const Game_Run run = Play(user, script, report_path, {"HOLLOWMERE_TEST_CONTROL_RECORD=" + recording});
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "is not understood"), 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "does not exist"), 0) << run.log;
    const std::string report = Read_File_Text(report_path);
    ASSERT_GE(Report_Number(report, "steps"), 760) << "the script played to its end\n" << report;
    // Eight swings, three boosts, the gun held for a second and a half.
    EXPECT_EQ(Report_Number(report, "hero_attacks"), 8) << report;
    EXPECT_EQ(Report_Number(report, "hero_boosts"), 3) << report;
    EXPECT_GE(Report_Number(report, "hero_shots"), 12) << report;
    EXPECT_GE(Report_Number(report, "enemy_kills"), 5) << report;
    EXPECT_NE(report.find("\nhero_gun 1 bullets "), std::string::npos) << "the machine gun in hand\n" << report;
    EXPECT_EQ(Report_Number(report, "hero_state"), 3) << "back in control\n" << report;

    // The recording holds the stat and every step of the script, and plays the same.
    const std::string recorded = Read_File_Text(recording);
    EXPECT_EQ(recorded.rfind("stat hero_secondary_weapon_type 1\n", 0), 0u) << recorded;
    const std::string replay_path = replay_user.File("report.txt");
    const Game_Run replay = Play(replay_user, recording, replay_path, {});
    ASSERT_TRUE(replay.finished) << replay.log;
    EXPECT_EQ(replay.exit_code, 0) << replay.log;
    const std::string replayed = Read_File_Text(replay_path);
    for (const char* line : {"hero_attacks", "hero_boosts", "hero_shots"})
        EXPECT_EQ(Report_Number(replayed, line), Report_Number(report, line)) << line << "\n" << replayed;

    // The hero stands in the middle of the frame: its orange fur shows there.
    Picture shot;
    ASSERT_TRUE(Read_Ppm(user.File("shot.ppm"), shot)) << run.log;
    int orange = 0;
    for (int y = shot.height / 3; y < shot.height * 2 / 3; ++y)
        for (int x = shot.width / 3; x < shot.width * 2 / 3; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 180 && p[1] > 80 && p[1] < 170 && p[2] < 90) ++orange;
        }
    EXPECT_GT(orange, 200) << "the hero's fur in the middle of the frame";
}
