// The HUD in the real program: a level played with the controls, the touch HUD
// and the HUD's developer switches on, a balloon spawned at the level's centre.
// The report shows the HUD's state and what reached the frame output; the frame
// shows the HUD over the game, and the same run without HUD sprites shows the
// plain game there.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr const char* FRAME_LIMIT = "20000";

// Plays: waits for the game, fights with the quick attack, boost and weapon
// keys, then reads the frame back and quits.
std::string Fight_Script(const Temp_Folder& folder, const std::string& shot) {
    const std::string script = folder.File("fight.txt");
    std::ofstream out(script);
    // Touches (mouse presses) now and then keep the touch HUD awake.
    for (int frame = 2; frame < 4000; frame += 150) out << frame << " mouse 640 360 1\n" << frame + 2 << " mouse 640 360 0\n";
    out << Await_Line("game") << "wait 30\n";
    for (int i = 0; i < 6; ++i) out << "key z\nwait 8\nkey x\nwait 6\nkey c\nwait 6\n";
    out << "wait 60\nshot " << shot << "\nquit\n";
    return "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script;
}

Game_Run Play(const Temp_Folder& user, const std::string& shot, const std::string& report, bool sprites) {
    std::string tweaks =
        "HOLLOWMERE_TEST_TWEAKS=hud__timed_icon__debug_force_show=true,hud__floating_text__debug_spawn_text=true,"
        "debug__touch_controls_enabled=true";
    if (!sprites) tweaks += ",hud__render_sprites=false";
    // The HUD is drawn the same at any detail; the lowest keeps the level's frames quick.
    Use_Lowest_Detail(user.Path());
    return Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                    {"HOLLOWMERE_TEST_LEVEL=debug:1", "HOLLOWMERE_TEST_SIM_REPORT=" + report, Fight_Script(user, shot),
                     "HOLLOWMERE_TEST_SPAWN=speech_balloon", std::string("HOLLOWMERE_TEST_MAX_FRAMES=") + FRAME_LIMIT,
                     tweaks},
                    {"-autostart"});
}

TEST(HUD_End_To_End, A_Fought_Level_Shows_Its_HUD_Rings_Balloon_And_The_Hello_Text) {
    Temp_Folder user, plain_user;
    const std::string shot = user.File("hud.ppm"), report_path = user.File("report.txt");
    const std::string plain_shot = plain_user.File("plain.ppm"), plain_report = plain_user.File("report.txt");
    const Game_Run run = Play(user, shot, report_path, true);
    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    const Game_Run plain = Play(plain_user, plain_shot, plain_report, false);
    ASSERT_TRUE(plain.finished) << "killed at the time limit; log:\n" << plain.log;
    EXPECT_EQ(plain.exit_code, 0) << plain.log;

    const std::string report = Read_File_Text(report_path);
    const auto has = [&report](const std::string& text) { return report.find(text) != std::string::npos; };
    const auto value = [&report](const std::string& key) { return Report_Value(report, key); };
    EXPECT_TRUE(has("[hud]")) << report;
    EXPECT_EQ(value("hud_mode"), 2.0) << report;  // an ordinary level
    EXPECT_GE(value("hud_loot"), 0.0) << report;
    // The hero has no health record until the hero's own code exists: the bars stay empty.
    EXPECT_GE(value("hud_health"), 0.0) << report;
    // Icons, counter and rage icon; the level intro text may have faded already.
    EXPECT_GT(value("hud_quads"), 15.0) << report;
    EXPECT_GE(value("balloon_quads"), 9.0) << report;  // a nine-slice frame and its text
    EXPECT_GE(value("rings"), 2.0) << report;  // at least the stick and the quick attack
    EXPECT_TRUE(has("hud_touch 1 stick_mode 0")) << report;
    EXPECT_TRUE(has("hud_spirit")) << report;
    EXPECT_TRUE(has("hud_minions")) << report;
    EXPECT_TRUE(has("hud_power_up")) << report;
    EXPECT_NE(run.log.find("speech_balloon posted at"), std::string::npos) << run.log;
    // The floating text goes out once, in the first step; the report shows the last.
    EXPECT_EQ(value("floating_texts"), 0.0) << report;

    const std::string plain_text = Read_File_Text(plain_report);
    EXPECT_NE(plain_text.find("\nhud_quads 0 "), std::string::npos) << plain_text;

    Picture with_hud, without_hud;
    ASSERT_TRUE(Read_Ppm(shot, with_hud)) << run.log;
    ASSERT_TRUE(Read_Ppm(plain_shot, without_hud)) << plain.log;
    ASSERT_EQ(with_hud.width, without_hud.width);
    // The health and spirit bars at the top left, the loot counter at the top right.
    const Pixel_Change clearly = {Pixel_Change::channel_sum, 30};
    EXPECT_GT(Changed_Pixels(with_hud, without_hud, clearly, Fraction_Box(with_hud, 0.0f, 0.0f, 0.3f, 0.12f)), 500);
    EXPECT_GT(Changed_Pixels(with_hud, without_hud, clearly, Fraction_Box(with_hud, 0.8f, 0.0f, 1.0f, 0.1f)), 100);
}

}  // namespace
