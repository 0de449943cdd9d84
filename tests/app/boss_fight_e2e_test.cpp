// Whole boss fights in the real program: the hero is put on the boss's start
// trigger, hero-owned hits land on the boss (and on what shields it) until it
// dies, and the game quits a little after the level's goal is met. The log and
// the simulation report tell the fight's course.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Boss_Fight_Case {
    const char* name;
    const char* level;
    const char* trigger;
    const char* hit_types;
    int boss;
    int stages;
    const char* tweak_script;  // lines "<seconds> <name>=<value>"
    const char* hit_every = "0.2";          // seconds of game time between hits
    const char* history_line = nullptr;     // a state change the report must show
    const char* more_lines = "";  // further log lines the fight shows, one per line
};

class Boss_Fight_Run : public testing::TestWithParam<Boss_Fight_Case> {};

TEST_P(Boss_Fight_Run, The_Boss_Introduces_Itself_Escalates_Dies_Goes_And_The_Goal_Is_Met) {
    const Boss_Fight_Case& c = GetParam();
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string script = user.File("script.txt");
    const std::string pre = user.File("pre.ppm"), mid = user.File("mid.ppm");
    const std::string tweaks = user.File("tweaks.txt");
    const std::string controls = user.File("controls.txt");
    // The second shot comes early in the fight: at eight times the game speed a
    // quick machine can finish a fight in a few hundred frames, and the game
    // quits a second after the goal.
    std::ofstream(script) << Await_Line("game") << "shot " << pre << "\nwait 60\nshot " << mid << "\n";
    std::ofstream(tweaks) << c.tweak_script;
    // A player who has seen the control tips: the hero here never dashes, and a
    // tip page waits for a button that no one presses, holding the game.
    std::ofstream(controls) << TIPS_SEEN;
    // The lowest detail and eight times the game speed keep a whole fight within
    // a few hundred frames on a software renderer. The run ends on the game's
    // own goal, not after a number of frames: each frame steps the game time it
    // took, so a loaded machine needs fewer of its slow frames for the fight.
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {std::string("HOLLOWMERE_TEST_LEVEL=") + c.level, "HOLLOWMERE_TEST_FIXED_STEP=0",
         Quick_Fight_Tweaks(),
         std::string("HOLLOWMERE_TEST_HERO_AT=") + c.trigger,
         std::string("HOLLOWMERE_TEST_AUTO_HIT=") + c.hit_types + ":hero_axe_basic_quick_last:" + c.hit_every,
         "HOLLOWMERE_TEST_QUIT_AFTER_GOAL=1", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script, "HOLLOWMERE_TEST_TWEAK_SCRIPT=" + tweaks,
         "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const std::string boss = "Boss_Processor: boss " + std::to_string(c.boss);
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count(boss + " intro at step "), 1) << run.log;
    for (int stage = 2; stage <= c.stages; ++stage)
        EXPECT_EQ(count(boss + " stage " + std::to_string(stage) + " at step "), 1) << stage << "\n" << run.log;
    EXPECT_EQ(count(boss + " dies at step "), 1) << run.log;
    EXPECT_EQ(count(boss + " removed at step "), 1) << run.log;
    EXPECT_EQ(count("Test hook: level goal met at step "), 1) << run.log;
    EXPECT_EQ(count("Test hook: quitting after the goal."), 1) << run.log;
    std::istringstream more(c.more_lines);
    for (std::string line; std::getline(more, line);) {
        if (!line.empty()) {
            EXPECT_GE(count(line), 1) << line << "\n" << run.log;
        }
    }
    if (std::string(c.tweak_script).find('=') != std::string::npos) {
        EXPECT_GE(count("Test hook: tweak 'boss__"), 1) << "the tweak script ran\n" << run.log;
    }
    // In that order.
    const size_t intro = run.log.find(boss + " intro"), death = run.log.find(boss + " dies"),
                 removal = run.log.find(boss + " removed"), goal = run.log.find("level goal met");
    EXPECT_LT(intro, death);
    EXPECT_LT(death, removal);
    EXPECT_LT(death, goal);  // the goal is met in the step the companion went

    // The report's history: the last stage reached, and the health falling to the death.
    const std::string report = Read_File_Text(report_path);
    const std::string last_stage = "stage " + std::to_string(c.stages) + " health";
    EXPECT_NE(report.find("\nboss " + std::to_string(c.boss) + " step "), std::string::npos) << report;
    EXPECT_NE(report.find(last_stage), std::string::npos) << report;
    if (c.history_line) {
        EXPECT_NE(report.find(c.history_line), std::string::npos) << report;
    }

    Picture before, during;
    ASSERT_TRUE(Read_Ppm(pre, before)) << run.log;
    ASSERT_TRUE(Read_Ppm(mid, during)) << run.log;
    EXPECT_GT(Changed_Share(before, during, {Pixel_Change::channel_sum, 24}), 0.02) << "the fight shows on screen";
}

// Once the skull's intro is over the HUD carries its bar, full, with its name,
// and the camera and the controls are the player's again. No hits land: the
// run quits at its one screenshot, well after the intro, the boss alive.
TEST(Game_End_To_End, The_Boss_Bar_And_Name_Show_Once_The_Intro_Is_Over) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string script = user.File("script.txt");
    const std::string tweaks = user.File("tweaks.txt");
    const std::string controls = user.File("controls.txt");
    // 150 steps are twenty seconds of play at eight times the game speed: the
    // intro takes five.
    std::ofstream(script) << Await_Line("game") << "wait 150\nshot " << user.File("fight.ppm") << "\nquit\n";
    std::ofstream(tweaks) << "0.2 boss__boss_1__shout__lifetime=1.5\n";
    std::ofstream(controls) << TIPS_SEEN;
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=boss_1:0",
         Quick_Fight_Tweaks(),
         "HOLLOWMERE_TEST_HERO_AT=Boss 1 Start Trigger", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script, "HOLLOWMERE_TEST_TWEAK_SCRIPT=" + tweaks,
         "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Boss_Processor: boss 1 intro at step "), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Boss_Processor: boss 1 dies"), 0) << run.log;
    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("\nboss 1 step "), std::string::npos) << report;
    EXPECT_NE(report.find(" state 5 stage 1 "), std::string::npos) << "the skull rose after its intro\n" << report;
    EXPECT_NE(report.find("hud_mode 2 "), std::string::npos) << report;
    EXPECT_NE(report.find("hud_boss_bar 1 name 295 health 1.000"), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(Game_End_To_End, Boss_Fight_Run,
                         testing::Values(
                             // The skull's intro lines shortened once it has dropped.
                             Boss_Fight_Case{"skull", "boss_1:0", "Boss 1 Start Trigger", "boss_1_skull", 1, 3,
                                             "0.2 boss__boss_1__shout__lifetime=1.5\n"},
                             // Slower hits let the tentacle base turn into its twister
                             // in stage 2 before the last escalation.
                             Boss_Fight_Case{"tentacles", "boss_2:0", "Boss 2 Start Trigger", "boss_2_main", 2, 3,
                                             "0.1 boss__boss_2__shout__lifetime=1.5\n", "0.6", "state 11 stage 2"},
                             Boss_Fight_Case{"crusher", "boss_3:0", "Boss 3 Start Trigger", "boss_3_main", 3, 4, ""},
                             Boss_Fight_Case{"cube", "boss_4:0", "Boss 4 Start Trigger", "boss_4_cube+shield_generator",
                                             4, 3,
                                             "# shorter lines and a shorter death keep the run within its time\n"
                                             "0.1 boss__boss_4__shout__lifetime_intro=1.5\n"
                                             "0.1 boss__boss_4__shout__lifetime_escalate=1.5\n"
                                             "0.1 boss__boss_4__death__state_time=3\n"},
                             // The machine: struck down by its generators, forced through its
                             // stages, made to fake its death; the eye falls to the hits.
                             Boss_Fight_Case{"machine", "boss_5:0", "Boss 5 Generator 1", "boss_5_main+boss_5_generator",
                                             5, 3,
                                             "0.1 boss__boss_5__debug_skip_intro=true\n"
                                             "0.1 boss__boss_5__shout__lifetime_escalate=1.5\n"
                                             "0.1 boss__boss_5__shout__lifetime_fake_death=1.5\n"
                                             "12 boss__boss_5__debug_trigger_escalate=true\n"
                                             "24 boss__boss_5__debug_trigger_escalate=true\n"
                                             "100 boss__boss_5__debug_instakill=true\n",
                                             "0.2", nullptr, "Boss_5: stunned by a generator\nBoss_5: fakes its death\n"
                                             "Boss_5: the eye opens\n"},
                             // Its shell breaks (state 7) in every stage; the sphere dies in the chase of
                             // stage 4. Slower hits: the open sphere takes them through its whole intro.
                             Boss_Fight_Case{"sixth", "boss_6:0", "Boss 6 Start Trigger", "boss_6_main", 6, 4,
                                             "0.1 boss__boss_6__shout__lifetime_intro=1.5\n"
                                             "0.1 boss__boss_6__death__state_time=3\n",
                                             "0.5", "state 7 stage 4"},
                             // It falls only while it breathes (6) or shoots (7), here after its third stage.
                             Boss_Fight_Case{"sheep", "boss_sheep:0", "Boss Sheep Start Trigger", "boss_sheep", 7, 3,
                                             "0.1 boss__boss_sheep__shout__lifetime_intro=1.5\n"
                                             "0.1 boss__boss_sheep__shout__lifetime_escalate=1.5\n"
                                             "0.1 boss__boss_sheep__death__state_time=3\n",
                                             "0.2", "state 11 stage 3"}),
                         [](const testing::TestParamInfo<Boss_Fight_Case>& info) { return std::string(info.param.name); });

// The Director's show in the real program: the hero steps into its frame, and a
// press of pause after its intro ends the show. It dies slowly while the arena
// explodes, then asks once for the game's end, and the ending page opens.
TEST(Game_End_To_End, The_Pause_After_The_Directors_Intro_Ends_The_Game_Once) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    const std::string script = user.File("script.txt");
    const std::string controls = user.File("controls.txt");
    // The pause page of the show has three buttons that all return to it.
    std::ofstream(script) << Await_Line("game") << Await_Line("pause") << "wait 20\nkey enter\n" << Await_Line("ending")
                          << "wait 10\nquit\n";
    // The intro is skipped, so the press some steps later comes after it.
    std::ofstream(controls) << TIPS_SEEN << "steps 40\nsteps 1 press pause\n";
    Use_Lowest_Detail(user.Path());
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=meta:14",
         Quick_Fight_Tweaks("boss__boss_director__debug_skip_intro=true,boss__boss_director__shout__lifetime_basic=1.5"),
         "HOLLOWMERE_TEST_HERO_AT=Boss Director Start Trigger", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script, "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const auto count = [&run](const std::string& text) { return Count_Log_Lines(run.log, text); };
    EXPECT_EQ(count("Boss_Processor: boss 8 intro at step "), 1) << run.log;
    EXPECT_EQ(count("Boss_Director: the show is over; the Director dies."), 1) << run.log;
    EXPECT_EQ(count("Boss_Processor: boss 8 dies at step "), 1) << run.log;
    EXPECT_EQ(count("Boss_Director: the game's end is asked for; the Director has died 1 time(s)."), 1) << run.log;
    EXPECT_EQ(count("Boss_Director: the game's end is asked for"), 1) << "once, not once a step\n" << run.log;
    EXPECT_LT(run.log.find("Director dies"), run.log.find("game's end is asked for"));
    EXPECT_GE(count("Screen_Stack: top page is 'ending'"), 1) << run.log;
    const std::string report = Read_File_Text(report_path);
    EXPECT_NE(report.find("\nboss 8 step "), std::string::npos) << report;
    EXPECT_NE(report.find("state 5 stage 1"), std::string::npos) << "the final wait\n" << report;
    EXPECT_NE(report.find("director_death_count 1"), std::string::npos) << report;
}

}  // namespace
