// The real program on the small skeleton maze, the hero played by a control
// script at the game's fixed step: it lands, calls back fallen knights, walks
// into the first room, boosts, swings its combos, fires a machine gun it was
// handed, rages and calls more minions. The report shows what the hero did and
// what the fight cost both sides; the recording of the run plays back to the
// same report; the frames show the fight going on and, at the end, the hero
// among its army.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// About twenty seconds of play at 60 steps a second.
const char* const CONTROL_SCRIPT = R"(# What the player hands the hero: tips already seen, a knight and archer
# army, spirit to call minions back, a full rage meter, a machine gun and the
# golden axe from the weaponsmith.
stat tutorial_shown_basic_controls 1
stat tutorial_shown_dash 1
stat tutorial_shown_weapon 1
stat tutorial_shown_respawn_minion 1
stat tutorial_shown_rage 1
stat minion_count_knight 4
stat minion_count_archer 2
stat hero_max_spirit 100
stat current_spirit 60
stat current_rage 1
stat hero_secondary_weapon_type 1
stat hero_primary_weapon_type 1
# The hero lands, calls back the three knights that fell in the last level,
# and walks east into the first room, boosting on the way.
steps 150
steps 1 press spawn_minion
steps 20
steps 1 press spawn_minion
steps 20
steps 1 press spawn_minion
steps 20
steps 100 move -0.707 0.707
steps 1 move -0.707 0.707 press boost
steps 40 move -0.707 0.707
# A combo at the skeletons, then the machine gun held down while advancing.
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 45
steps 1 press weapon
steps 100 move -0.6 0.8 hold weapon
steps 30
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 20
steps 40 move 0 1
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 30
# The rage turns the army into rage soldiers; the fight goes on.
steps 1 press rage
steps 60 move -0.707 0.707
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 14
steps 1 press quick_attack
steps 45
steps 1 move 0.707 -0.707 press boost
steps 60 move 0.707 -0.707
steps 30
steps 1 press weapon
steps 120 hold weapon
# Two knights called to stand beside the rage soldiers, then the hero waits.
steps 1 press spawn_minion
steps 20
steps 1 press spawn_minion
steps 150
)";

// Frames from the game page's first: the level as the hero waits above it, the
// fight with the gun out, and the end, when the script is done.
constexpr int MID_FIGHT_FRAME = 560, END_FRAME = 1300;

// The number after "<name> " on the report's line of that name; -1 without one.
double Report_Number(const std::string& report, const std::string& name) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + " ", 0) == 0) return std::atof(line.c_str() + name.size() + 1);
    return -1.0;
}

// The report's line that starts with `name`, without its end of line.
std::string Report_Line(const std::string& report, const std::string& name) {
    const size_t at = report.find("\n" + name + " ");
    return at == std::string::npos ? std::string() : report.substr(at + 1, report.find('\n', at + 1) - at - 1);
}

// The attacks of an AI kind's units from its "[unit_kinds]" line; -1 without one.
int Kind_Attacks(const std::string& report, const std::string& kind) {
    const std::string line = Report_Line(report, "kind " + kind);
    const size_t at = line.find(" attacks ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 9);
}

// A save whose last level left one of four knights and none of two archers standing.
const char* const SAVE = R"({"m_player_save_slot": [{"m_game_status": {"live_knight": 1, "live_archer": 0}}]})";

// One frame in `draw_every` is drawn (the shots among them): a software renderer
// draws this level's frames slowly, and the fight runs the same undrawn.
Game_Run Play(const Temp_Folder& folder, const std::string& script, int draw_every,
              const std::vector<std::string>& extra) {
    folder.Write("Hollowmere/savegame.dat", SAVE);
    const std::string input = folder.File("input.txt");
    std::ofstream(input) << Await_Line("game") << "shot " << folder.File("first.ppm") << "\nwait " << MID_FIGHT_FRAME
                         << "\nshot " << folder.File("fight.ppm") << "\nwait " << END_FRAME - MID_FIGHT_FRAME
                         << "\nshot " << folder.File("end.ppm") << "\nquit\n";
    std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=debug:9", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + input,
                                            "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + script,
                                            "HOLLOWMERE_TEST_SIM_REPORT=" + folder.File("report.txt"),
                                            "HOLLOWMERE_TEST_MAX_FRAMES=20000",
                                            "HOLLOWMERE_TEST_DRAW_EVERY=" + std::to_string(draw_every)};
    environment.insert(environment.end(), extra.begin(), extra.end());
    return Run_Game(HM_BUILD_DIR_PATH, folder.Path(), environment, {"-autostart"});
}

}  // namespace

TEST(Hero_End_To_End, A_Scripted_Hero_Fights_With_Its_Army_And_Its_Recording_Plays_The_Same) {
    Temp_Folder user, replay_user;
    const std::string script = user.File("control.txt"), recording = user.File("recorded.txt");
    std::ofstream(script) << CONTROL_SCRIPT;
    const Game_Run run = Play(user, script, 4, {"HOLLOWMERE_TEST_CONTROL_RECORD=" + recording});
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "is not understood"), 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "is no game statistic"), 0) << run.log;
    const std::string report = Read_File_Text(user.File("report.txt"));
    ASSERT_GE(Report_Number(report, "steps"), 1234) << "the script played to its end\n" << report;

    // What the player made the hero do: four combos, two boosts, the gun held,
    // one rage, minions called back for spirit.
    EXPECT_GE(Report_Number(report, "hero_attacks"), 10) << report;
    EXPECT_EQ(Report_Number(report, "hero_boosts"), 2) << report;
    EXPECT_GE(Report_Number(report, "hero_shots"), 12) << report;
    EXPECT_EQ(Report_Number(report, "rage_used"), 1) << report;
    EXPECT_GE(Report_Number(report, "minion_respawns"), 3) << report;
    EXPECT_NE(Report_Line(report, "hero_gun").rfind("hero_gun 1 ", 0), std::string::npos) << "the machine gun in hand\n"
                                                                                             << report;
    EXPECT_EQ(Report_Number(report, "hero_axe"), 1) << "the golden axe in hand\n" << report;
    EXPECT_EQ(Report_Number(report, "hero_state"), 3) << "back in control\n" << report;
    // The army still stands at the end: rage soldiers and the knights called after the rage.
    EXPECT_GE(Report_Number(report, "rage_soldiers"), 1) << report;
    EXPECT_GE(Report_Number(report, "units_standing player"), 3) << report;

    // The fight itself: the hero walked into it, the skeletons took it for
    // their target and hit it, and fell to it and its army.
    EXPECT_GE(Report_Number(report, "hero_walked"), 5.0) << report;
    EXPECT_GE(Report_Number(report, "enemy_kills"), 5) << report;
    EXPECT_GE(Report_Number(report, "hero_got_hit"), 1) << report;
    const double health = Report_Number(report, "hero_health");
    EXPECT_GT(health, 0.0) << report;
    EXPECT_LT(health, 120.0) << report;
    EXPECT_GT(Kind_Attacks(report, "basic melee"), 0) << "the skeletons struck back\n" << report;

    // The recording holds the stat lines and every step, and plays the same game.
    const std::string recorded = Read_File_Text(recording);
    EXPECT_EQ(recorded.rfind("stat tutorial_shown_basic_controls 1\n", 0), 0u) << recorded;
    // The replay's frames are not looked at: it draws few of them.
    const Game_Run replay = Play(replay_user, recording, 60, {});
    ASSERT_TRUE(replay.finished) << replay.log;
    EXPECT_EQ(replay.exit_code, 0) << replay.log;
    const std::string replayed = Read_File_Text(replay_user.File("report.txt"));
    // The quit comes a few steps apart (the pages before the game count frames,
    // not steps), so only what the player's presses decide is compared.
    for (const char* line : {"hero_attacks", "hero_boosts", "hero_shots", "rage_used", "minion_respawns", "enemy_kills"})
        EXPECT_EQ(Report_Line(replayed, line), Report_Line(report, line)) << replayed;

    // The fight changes the picture; at the end the hero stands in the middle
    // of the frame (its orange fur) with its army about it.
    Picture first, fight, end;
    ASSERT_TRUE(Read_Ppm(user.File("first.ppm"), first)) << run.log;
    ASSERT_TRUE(Read_Ppm(user.File("fight.ppm"), fight)) << run.log;
    ASSERT_TRUE(Read_Ppm(user.File("end.ppm"), end)) << run.log;
    EXPECT_GT(Changed_Share(first, fight, {Pixel_Change::channel_sum, 60}), 0.05) << "the mid-fight frame differs from the level's first";
    int orange = 0;
    for (int y = end.height / 3; y < end.height * 2 / 3; ++y)
        for (int x = end.width / 3; x < end.width * 2 / 3; ++x) {
            const unsigned char* p = end.At(x, y);
            if (p[0] > 180 && p[1] > 80 && p[1] < 170 && p[2] < 90) ++orange;
        }
    EXPECT_GT(orange, 200) << "the hero's fur in the middle of the frame";
}
