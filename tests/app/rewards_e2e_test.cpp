// The real program on the shopping level with the developer's reward switches:
// a grass fire starts at the hero and shows on the frame, loot is added and a
// piece flies in, and a weapon laid beside the hero is picked up; the
// simulation report's "[rewards]" section tells what was gained and what burns.
#include "app/game_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The numbers after `key` on the report line that starts with it.
std::vector<long> Report_Numbers(const std::string& report, const std::string& key) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + " ", 0) != 0) continue;
        std::vector<long> numbers;
        std::istringstream words(line.substr(key.size()));
        for (std::string word; words >> word;)
            if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'))
                numbers.push_back(std::strtol(word.c_str(), nullptr, 10));
        return numbers;
    }
    return {};
}

Game_Run Run_Shopping_Level(const Temp_Folder& user, const std::string& shot, const std::string& report,
                            const std::string& tweaks) {
    const std::string script = user.File("play_script.txt");
    std::ofstream(script) << "await game 240\nwait 600\nshot " << shot << "\nquit\n";
    std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=debug:1", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                            "HOLLOWMERE_TEST_SIM_REPORT=" + report,
                                            "HOLLOWMERE_TEST_MAX_FRAMES=20000"};
    if (!tweaks.empty()) environment.push_back("HOLLOWMERE_TEST_TWEAKS=" + tweaks);
    return Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
}

}  // namespace

TEST(Rewards_End_To_End, Fire_Loot_And_A_Picked_Weapon_On_The_Shopping_Level) {
    Temp_Folder user;
    const std::string shot = user.File("fire.ppm"), report_path = user.File("report.txt");
    // The hero stands still: the pick-up and collect reaches are widened so that
    // what the switches lay beside it comes to it.
    const Game_Run run = Run_Shopping_Level(
        user, shot, report_path,
        "fire__debug_start_fire=true,loot__debug_add=true,loot__debug_spawn=true,loot__collect__distance=3.5,"
        "weapon_pickup__debug_spawn_all=true,weapon_pickup__pickup_distance_without_weapon=2.5");
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Fire_Processor: memory taken at least"), 1) << run.log;
    EXPECT_GE(Count_Log_Lines(run.log, "Component_Hero_Secondary_Weapon::Notify_Weapon_Picked: "), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const std::vector<long> loot = Report_Numbers(report, "loot");
    ASSERT_EQ(loot.size(), 2u) << report;
    EXPECT_GT(loot[0], 10000) << "the debug amount and a collected piece\n" << report;
    EXPECT_GT(loot[1], 10000) << report;
    // The free hero takes a picked gun into its hand on its next step, so after
    // the run the gun is in hand (or, picked on the last step, still pending).
    const std::vector<long> weapon = Report_Numbers(report, "pending_weapon");
    ASSERT_EQ(weapon.size(), 2u) << report;
    const long held = weapon[0] >= 0 ? weapon[0] : weapon[1];
    EXPECT_GE(held, 0) << "a picked gun pending or in hand\n" << report;
    EXPECT_LT(held, 9) << "one of the nine guns laid out\n" << report;
    const std::vector<long> collected = Report_Numbers(report, "weapons_collected");
    ASSERT_EQ(collected.size(), 1u) << report;
    EXPECT_GE(collected[0], 1) << report;
    const std::vector<long> fires = Report_Numbers(report, "fires");
    ASSERT_EQ(fires.size(), 2u) << report;
    EXPECT_GT(fires[0] + fires[1], 0) << "fires burning or tiles burnt\n" << report;

    // The fire's frame was drawn and read back.
    Picture picture;
    ASSERT_TRUE(Read_Ppm(shot, picture)) << run.log;
    EXPECT_GT(Count_Lit_Pixels(picture), int64_t(picture.width) * picture.height / 4);
}
