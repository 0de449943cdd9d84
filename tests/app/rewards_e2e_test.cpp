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
    std::ofstream(script) << Await_Line("game") << "wait 600\nshot " << shot << "\nquit\n";
    // Ten seconds of play; only the last frame is looked at, and that at the lowest detail.
    Use_Lowest_Detail(user.Path());
    std::vector<std::string> environment = {"HOLLOWMERE_TEST_LEVEL=debug:1", "HOLLOWMERE_TEST_INPUT_SCRIPT=" + script,
                                            "HOLLOWMERE_TEST_SIM_REPORT=" + report,
                                            "HOLLOWMERE_TEST_MAX_FRAMES=20000", "HOLLOWMERE_TEST_DRAW_EVERY=6"};
    if (!tweaks.empty()) environment.push_back("HOLLOWMERE_TEST_TWEAKS=" + tweaks);
    return Run_Game(HM_BUILD_DIR_PATH, user.Path(), environment, {"-autostart"});
}

}  // namespace

TEST(Rewards_End_To_End, Fire_Loot_And_A_Picked_Weapon_On_The_Shopping_Level) {
    Temp_Folder user;
    const std::string shot = user.File("fire.ppm"), report_path = user.File("report.txt");
    // The hero stands still: the pick-up and collect reaches are widened so that
    // what the switches lay beside it comes to it. The fire starts under it and
    // burns it as it burns anyone; kept unhurt, it stands there the whole ten
    // seconds instead of falling and starting the level again.
    const Game_Run run = Run_Shopping_Level(
        user, shot, report_path,
        "fire__debug_start_fire=true,loot__debug_add=true,loot__debug_spawn=true,loot__collect__distance=3.5,"
        "weapon_pickup__debug_spawn_all=true,weapon_pickup__pickup_distance_without_weapon=2.5,"
        "hero__debug__invulnerable=true");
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

namespace {

// Bright warm pixels, as the flames and their light draw them.
int64_t Count_Fire_Pixels(const Picture& picture) {
    int64_t count = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            count += p[0] > 230 && p[1] > 150 && p[2] < 150 ? 1 : 0;
        }
    return count;
}

}  // namespace

// The debug level where the world answers, played with the hero's own moves:
// it smashes the pots one after another, passes the farm sign, swings at the
// caged peasant until the cage breaks, breaks the spawning crystal, and back
// at the sign sets the grass alight with the flamethrower. Two frames from the
// same place, before and while it burns.
TEST(Rewards_End_To_End, The_World_Answers_On_The_Debug_Level) {
    Temp_Folder user;
    const std::string before = user.File("before.ppm"), burning = user.File("burning.ppm");
    const std::string report_path = user.File("report.txt"), controls = user.File("controls.txt");
    {
        std::ofstream script(controls);
        script << TIPS_SEEN
               << "# room for the spirits, and the flamethrower in hand\n"
                  "stat hero_max_spirit 100\nstat hero_secondary_weapon_type 5\n";
        // The stick turns the hero towards what it stands beside (-x in the world).
        const char* swing = "steps 15 move 0.5 -0.5 press quick_attack\n";
        for (int i = 0; i < 20; ++i) script << swing;  // 0-5 s the pots
        script << "steps 90\n";                         // 5-6.5 s the sign
        for (int i = 0; i < 20; ++i) script << swing;  // 6.5-11.5 s the cage
        for (int i = 0; i < 18; ++i) script << swing;  // 11.5-16 s the crystal
        script << "steps 180\n"                         // 16-19 s back at the sign
                  "steps 180 move 0.5 -0.5 press weapon\n"  // 19-22 s flames
                  "steps 360\n";                        // the grass burns
    }
    const Game_Run run = Run_Game(
        HM_BUILD_DIR_PATH, user.Path(),
        {"HOLLOWMERE_TEST_LEVEL=debug:11", "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + controls,
         "HOLLOWMERE_TEST_HERO_AT=loot_pot@0@1,sign@5,prisoner@6.5@1.3,skeleton_crystal@11.5@1.3,sign@16",
         "HOLLOWMERE_TEST_DRAW_EVERY=6", "HOLLOWMERE_TEST_SIM_REPORT=" + report_path,
         // the level starts some 80 frames after start-up: about 18 s and 27 s into it
         "HOLLOWMERE_TEST_FRAME_SHOT=1160:" + before + ",1700:" + burning, "HOLLOWMERE_TEST_MAX_FRAMES=2200"},
        {"-autostart"});
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Fire_Processor: memory taken at least"), 1) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: the hero goes to sign"), 2) << run.log;

    const std::string report = Read_File_Text(report_path);
    const std::vector<long> loot = Report_Numbers(report, "loot");
    ASSERT_EQ(loot.size(), 2u) << report;
    EXPECT_GT(loot[1], 0) << "loot from the pots collected\n" << report;
    const std::vector<long> spirit = Report_Numbers(report, "spirit");
    ASSERT_GE(spirit.size(), 2u) << report;
    EXPECT_GT(spirit[1], 0) << "spirit from the crystal and the pots\n" << report;
    // hero_got_hit, boosts, quick_attacks, walked, minion_respawns, enemy_kills
    const std::vector<long> counters = Report_Numbers(report, "gift_counters");
    ASSERT_EQ(counters.size(), 6u) << report;
    EXPECT_GE(counters[2], 20) << "the hero's swings counted\n" << report;
    const std::vector<long> fires = Report_Numbers(report, "fires");
    ASSERT_EQ(fires.size(), 2u) << report;
    EXPECT_GT(fires[0], 0) << report;
    EXPECT_GT(fires[1], 0) << "tiles burnt out\n" << report;
    // signs, balloons, props, spawners, towers, prisoners, saved
    const std::vector<long> things = Report_Numbers(report, "signs");
    ASSERT_EQ(things.size(), 7u) << report;
    EXPECT_EQ(things[0], 0) << "the sign burnt in the grass set alight beside it\n" << report;
    EXPECT_GE(things[1], 1) << "the sign spoke\n" << report;
    EXPECT_EQ(things[3], 0) << "the crystal is broken\n" << report;
    EXPECT_EQ(things[4], 1) << "the tower stands\n" << report;
    EXPECT_EQ(things[6], 1) << "the prisoner is saved\n" << report;
    const std::vector<long> owned = Report_Numbers(report, "minions_owned");
    ASSERT_EQ(owned.size(), 4u) << report;
    EXPECT_EQ(owned[0], 1) << "the freed peasant joined\n" << report;
    const std::vector<long> shots = Report_Numbers(report, "hero_shots");
    ASSERT_EQ(shots.size(), 1u) << report;
    EXPECT_GT(shots[0], 0) << report;

    Picture first, second;
    ASSERT_TRUE(Read_Ppm(before, first)) << run.log;
    ASSERT_TRUE(Read_Ppm(burning, second)) << run.log;
    EXPECT_GT(Count_Fire_Pixels(second), Count_Fire_Pixels(first)) << "more fire colour once the grass burns";
    EXPECT_GT(Changed_Pixels(first, second, {Pixel_Change::channel_sum, 48}), int64_t(first.width) * first.height / 100);
}

namespace {

// One swing of the hero's axe at the shop it stands beside (-x in the world).
const char* const SWING_AT_SHOP = "steps 15 move 0.5 -0.5 press quick_attack\n";

// The shopping level played with the hero's own moves: `controls` is the control
// script after the tips, `tour` where the hero is put (as HOLLOWMERE_TEST_HERO_AT).
Game_Run Shop_By_Hand(const Temp_Folder& user, const std::string& controls, const std::string& tour, int frames,
                      const std::string& report) {
    const std::string script = user.File("controls.txt");
    std::ofstream(script) << TIPS_SEEN << controls;
    return Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                    {"HOLLOWMERE_TEST_LEVEL=debug:1", "HOLLOWMERE_TEST_CONTROL_SCRIPT=" + script,
                     "HOLLOWMERE_TEST_HERO_AT=" + tour, "HOLLOWMERE_TEST_DRAW_EVERY=6",
                     "HOLLOWMERE_TEST_SIM_REPORT=" + report,
                     "HOLLOWMERE_TEST_MAX_FRAMES=" + std::to_string(frames)},
                    {"-autostart"});
}

}  // namespace

// Shopping with the player's own hits: the hero, hurt to half its health and
// carrying 5000 loot, swings at the healing shop, then at the machine gun's.
// The healing costs the debug world's price (10) and fills the health; the gun
// costs the first of its prices (400), counts as bought, shows its purchase
// animation by the shop and then goes to the hero's hand.
TEST(Rewards_End_To_End, Healing_And_A_Gun_Bought_On_The_Shopping_Level) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    std::string controls = "stat current_loot 5000\nstat hero_health_pct 0.5\n"
                           "steps 150\n";  // the hero lands by the healing shop
    for (int i = 0; i < 4; ++i) controls += SWING_AT_SHOP;  // 2.5-3.5 s
    controls += "steps 30\n";                               // to the gun shop
    for (int i = 0; i < 2; ++i) controls += SWING_AT_SHOP;  // 4-4.5 s
    controls += "steps 120\n";
    // the shops in map order: healing first, the machine gun tenth
    const Game_Run run = Shop_By_Hand(user, controls, "shop@0@1,shop#9@3.5@1,none@4.5", 700, report_path);
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: the hero goes to shop#9"), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const std::vector<long> loot = Report_Numbers(report, "loot");
    ASSERT_EQ(loot.size(), 2u) << report;
    // the debug levels' world ("test") heals for 10; the machine gun sells for 400
    EXPECT_EQ(loot[0], 5000 - 10 - 400) << "healing and the gun paid\n" << report;
    const std::vector<long> purchases = Report_Numbers(report, "shop_purchases");
    ASSERT_EQ(purchases.size(), 2u) << report;
    EXPECT_EQ(purchases[0], 1) << "the gun counted, healing not\n" << report;
    EXPECT_EQ(purchases[1], 1) << "one healing\n" << report;
    const std::vector<long> health = Report_Numbers(report, "hero_health");
    ASSERT_EQ(health.size(), 2u) << report;
    EXPECT_GT(health[1], 0) << report;
    EXPECT_EQ(health[0], health[1]) << "healed to full from half\n" << report;
    // The gun showed by the shop, then went to the hero's hand, and the show ended.
    EXPECT_EQ(Count_Log_Lines(run.log, "Component_Hero_Secondary_Weapon::Notify_Weapon_Picked: machine_gun"), 1)
        << run.log;
    EXPECT_TRUE(Report_Numbers(report, "entity_type et_weapon_pickup_purchase_anim").empty()) << report;
    const std::vector<long> weapon = Report_Numbers(report, "pending_weapon");
    ASSERT_EQ(weapon.size(), 2u) << report;
    EXPECT_EQ(weapon[0] >= 0 ? weapon[0] : weapon[1], 1) << "the machine gun pending or in hand\n" << report;
}

// Hiring with the player's own hits: the hero, carrying the price of one
// rogue, swings at the first mercenary shop. The rogue joins the army in this
// level, beside the hero, not only in the next one.
TEST(Rewards_End_To_End, A_Hired_Mercenary_Joins_The_Hero_On_The_Shopping_Level) {
    Temp_Folder user;
    const std::string report_path = user.File("report.txt");
    std::string controls = "stat current_loot 600\n"  // one rogue (500), not two (500 + 800)
                           "steps 150\n";             // the hero lands by the shop
    for (int i = 0; i < 2; ++i) controls += SWING_AT_SHOP;  // 2.5-3 s
    controls += "steps 240\n";  // the rogue fades in and falls in beside the hero
    // the shops in map order: the first mercenary is the 27th
    const Game_Run run = Shop_By_Hand(user, controls, "shop#26@0@1,none@3.5", 600, report_path);
    ASSERT_TRUE(run.finished) << run.log;
    EXPECT_EQ(run.exit_code, 0) << run.log;
    EXPECT_EQ(Count_Log_Lines(run.log, "Test hook: the hero goes to shop#26"), 1) << run.log;

    const std::string report = Read_File_Text(report_path);
    const std::vector<long> loot = Report_Numbers(report, "loot");
    ASSERT_EQ(loot.size(), 2u) << report;
    EXPECT_EQ(loot[0], 600 - 500) << "the rogue paid\n" << report;
    const std::vector<long> owned = Report_Numbers(report, "minions_owned");
    ASSERT_EQ(owned.size(), 4u) << report;
    EXPECT_EQ(owned[3], 1) << "one rogue owned\n" << report;
    const std::vector<long> live = Report_Numbers(report, "minions_live");
    ASSERT_EQ(live.size(), 4u) << report;
    EXPECT_EQ(live[3], 1) << "and it stands in the army in this level\n" << report;
    const std::vector<long> nearest = Report_Numbers(report, "minions_nearest_hero");
    ASSERT_EQ(nearest.size(), 4u) << report;
    EXPECT_GE(nearest[3], 0) << report;
    EXPECT_LE(nearest[3], 3) << "beside the hero\n" << report;
}
