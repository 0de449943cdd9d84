// The campaign played by the autopilot in the real program, from the title:
// main menu, a new game in slot 0, the intro, the first hub, the tutorial, world
// 1's quests, the first boss and back to the hub. Every level's end is checked
// in the log (its outcome and the slot's counters), and the run's end in the
// save file and the game platform's store. The default suite plays the
// tutorial and the first quest; the `campaign` label plays all five quests and
// the first boss, twice, and a maze of the third world (HM_CAMPAIGN=full).
#include "app/game_process.h"
#include "support/json_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned VERSION_HASH = 2106019619u;  // the name hash of "1.0.10"
constexpr const char* GAME_ID = "724509";

// The levels of each sequence, as the data lays them out.
struct Sequence_Levels {
    const char* name;
    int levels;
};
const Sequence_Levels TUTORIAL = {"quest_tutorial_1", 2};
const Sequence_Levels WORLD_1[] = {{"quest_easy_skeleton_1", 3}, {"quest_easy_skeleton_2", 3}, {"quest_easy_skeleton_3", 3},
                                   {"quest_easy_skeleton_4", 4}, {"quest_easy_skeleton_5", 4}};
const Sequence_Levels BOSS_1 = {"boss_1", 1};

std::vector<std::string> Plan_Levels(int quests, bool boss) {
    std::vector<std::string> levels;
    const auto add = [&levels](const Sequence_Levels& sequence) {
        for (int i = 0; i < sequence.levels; ++i) levels.push_back(std::string(sequence.name) + ":" + std::to_string(i));
    };
    add(TUTORIAL);
    for (int q = 0; q < quests; ++q) add(WORLD_1[q]);
    if (boss) add(BOSS_1);
    return levels;
}

// The first level is reached through the intro's exit, as a player reaches it,
// or, without `via_intro`, by the level tools' jump.
std::string Plan_Text(const std::vector<std::string>& levels, bool via_intro) {
    std::string text =
        "menu " + Await_Line("title") + "menu key enter\n"
        "menu await main menu\nmenu key enter\n"
        "menu await save slots\nmenu key enter\n"
        "menu await intro\nmenu wait 300\nmenu key enter\n";
    for (size_t i = 0; i < levels.size(); ++i)
        text += "play " + levels[i] + (i == 0 && via_intro ? " via intro_exit_button" : "") + "\n";
    return text;
}

struct Campaign {
    Game_Run run;
    std::string save;
    std::string store;
};

Campaign Play_Campaign(const Temp_Folder& user, const std::vector<std::string>& levels, const std::string& seed,
                       bool via_intro = true) {
    user.Write("plan.txt", Plan_Text(levels, via_intro));
    // A small window keeps the software renderer's share of the run small.
    Use_Small_Window(user.Path());
    Campaign campaign;
    campaign.run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                            {"HOLLOWMERE_TEST_AUTOPLAY=" + user.File("plan.txt"), "HOLLOWMERE_TEST_SEED=" + seed,
                             "HOLLOWMERE_TEST_DRAW_EVERY=8"},
                            {}, TEST_PATIENCE_SECONDS * 6);
    campaign.save = user.Read("Hollowmere/savegame.dat");
    campaign.store = user.Read("Hollowmere/platform_store.json");
    return campaign;
}

// The values of one achievement the tracker handed over, in order.
std::vector<std::string> Achievement_Values(const std::string& log, const std::string& id) {
    std::vector<std::string> values;
    const std::regex line("Achievement completion value for '" + id + "': ([0-9.]+)");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) values.push_back((*it)[1]);
    return values;
}

struct Slot_Line {
    std::string level;
    int quests = 0, levels = 0, kills = 0, attacks = 0;
};

std::vector<Slot_Line> Slot_Lines(const std::string& log) {
    std::vector<Slot_Line> lines;
    const std::regex pattern(
        "autoplay slot 0 after the level: level (\\S+) quests (\\d+) levels (\\d+) kills (\\d+) attacks (\\d+)");
    for (std::sregex_iterator it(log.begin(), log.end(), pattern), end; it != end; ++it) {
        Slot_Line line{(*it)[1], std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
        lines.push_back(line);
    }
    return lines;
}

int Completion_Count(const Json::Value& slot, const std::string& sequence) {
    for (const Json::Value& status : slot["m_game_status"]["quest_statuses"])
        if (status["sequence_id"].asString() == sequence) return status.get("completion_count", 0).asInt();
    return 0;
}

void Check_Campaign(const Campaign& campaign, const std::vector<std::string>& levels, int quests, bool boss) {
    const std::string& log = campaign.run.log;
    ASSERT_TRUE(campaign.run.finished) << "killed at the time limit; log:\n" << log;
    ASSERT_EQ(campaign.run.exit_code, 0) << log;

    // Every level of the plan ended won; lost fights were played again, never a third time.
    for (const std::string& level : levels)
        EXPECT_GE(Count_Log_Lines(log, "autoplay level " + level + " ended: outcome 6 won"), 1) << level << "\n" << log;
    EXPECT_EQ(Count_Log_Lines(log, "times; the run fails"), 0) << log;
    EXPECT_GE(Count_Log_Lines(log, "Test hook: autoplay plan done; the game quits."), 1) << log;

    // The slot after each level: it never forgets, and the fights count up.
    const std::vector<Slot_Line> slots = Slot_Lines(log);
    ASSERT_GE(slots.size(), levels.size()) << log;
    for (size_t i = 1; i < slots.size(); ++i) {
        EXPECT_GE(slots[i].quests, slots[i - 1].quests) << i;
        EXPECT_GE(slots[i].levels, slots[i - 1].levels) << i;
        EXPECT_GE(slots[i].kills, slots[i - 1].kills) << i;
        EXPECT_GE(slots[i].attacks, slots[i - 1].attacks) << i;
    }
    EXPECT_GT(slots.back().kills, slots.front().kills);
    EXPECT_EQ(slots.back().level.rfind("meta:", 0), 0u) << "the campaign ends back on the map: " << slots.back().level;

    // The save file holds the run.
    const Json::Value save = Parse_Json_Text(campaign.save);
    ASSERT_TRUE(save.isObject()) << campaign.save;
    EXPECT_EQ(save["m_version"].asUInt(), VERSION_HASH);
    const Json::Value& slot = save["m_player_save_slot"][0];
    EXPECT_EQ(slot["m_level"]["m_sequence_id"].asString(), "meta") << campaign.save;
    EXPECT_GE(Completion_Count(slot, TUTORIAL.name), 1) << campaign.save;
    for (int q = 0; q < quests; ++q) EXPECT_GE(Completion_Count(slot, WORLD_1[q].name), 1) << WORLD_1[q].name;
    EXPECT_EQ(Completion_Count(slot, BOSS_1.name) >= 1, boss) << campaign.save;
    EXPECT_GE(slot["m_game_status"]["level_statuses"].size(), levels.size()) << campaign.save;
    const Json::Value& statistics = slot["m_game_status"]["game_statistics"];
    EXPECT_GT(statistics["stat_enemy_kills"].asInt(), 0);
    EXPECT_GT(statistics["stat_primary_attack"].asInt(), 0);
    // The tutorial, entered through the intro's exit as a player enters it,
    // counts as a quest started from the map; the plan's later levels are
    // reached by the level tools' jump from the level before, which that
    // count leaves out.
    EXPECT_GE(statistics["stat_quests_started"].asInt(), 1) << campaign.save;
    EXPECT_TRUE(save["m_player_save_slot"][1]["m_game_status"]["quest_statuses"].isNull()) << "slot 1 untouched";

    // The achievements the run earned, handed over and unlocked; the rest at 0.
    // The first minion comes from a freed prisoner: a whole world holds a
    // prisoner in every quest, so that run has freed one; a shorter run may not.
    const bool world_done = quests == 5;
    std::set<std::string> earned = {"ach_vask_quests_step_1"};
    if (boss) earned.insert("ach_vask_boss_1");
    if (world_done) earned.insert("ach_vask_world_1_complete");
    const std::vector<std::string> minion = Achievement_Values(log, "ach_vask_minion_step_1");
    if (world_done || (!minion.empty() && minion.back() == "1.000000")) earned.insert("ach_vask_minion_step_1");
    // The counting achievements follow the slot's statistics: a boss fight thick
    // with adds can carry the chain past 500, a long run the swings past 1000.
    static const struct {
        const char* id;
        const char* stat;
        double mark;
    } COUNTED[] = {{"ach_vask_loot_step_1", "stat_loot", 25000},
                   {"ach_vask_walk_step_1", "stat_hero_walked", 10000},
                   {"ach_vask_kills_step_1", "stat_enemy_kills", 50000},
                   {"ach_vask_axe_step_1", "stat_primary_attack", 1000},
                   {"ach_vask_secondary_wpn_step_1", "stat_secondary_weapon_fired", 1000},
                   {"ach_vask_chain_500", "stat_max_chain_all_time", 500},
                   {"ach_vask_chain_max", "stat_max_chain_all_time", 999}};
    for (const auto& row : COUNTED)
        if (statistics[row.stat].asDouble() >= row.mark) earned.insert(row.id);
    for (const std::string& id : earned) {
        const std::vector<std::string> values = Achievement_Values(log, id);
        ASSERT_FALSE(values.empty()) << id;
        EXPECT_EQ(values.front(), "0.000000") << id << ": a new slot starts at 0";
        EXPECT_EQ(values.back(), "1.000000") << id;
    }
    const Json::Value store = Parse_Json_Text(campaign.store);
    const Json::Value& unlocked = store["games"][GAME_ID]["achievements"];
    std::set<std::string> stored;
    for (const std::string& id : unlocked.getMemberNames())
        if (unlocked[id]["unlocked"].asBool()) stored.insert(id);
    EXPECT_EQ(stored, earned) << campaign.store;
    EXPECT_TRUE(unlocked.isMember("ach_vask_world_1_complete") == world_done) << campaign.store;
}

TEST(Campaign_End_To_End, Tutorial_And_First_Quest_From_The_Title) {
    if (std::getenv("HM_CAMPAIGN") && std::string(std::getenv("HM_CAMPAIGN")) == "full")
        GTEST_SKIP() << "the whole campaign runs instead";
    Temp_Folder user;
    const std::vector<std::string> levels = Plan_Levels(1, false);
    const Campaign campaign = Play_Campaign(user, levels, "4242");
    Check_Campaign(campaign, levels, 1, false);
}

TEST(Campaign_End_To_End, The_Whole_First_World_Twice_With_One_Seed_Writes_One_Save) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    const std::vector<std::string> levels = Plan_Levels(5, true);
    Temp_Folder first, second;
    const Campaign a = Play_Campaign(first, levels, "2718");
    Check_Campaign(a, levels, 5, true);
    const Campaign b = Play_Campaign(second, levels, "2718");
    ASSERT_TRUE(b.run.finished) << b.run.log;
    EXPECT_EQ(a.save, b.save);
}

// A maze of the third world, played straight from a new game with one seed: the
// autopilot once swung at a wall there that no swing can break (the metal walls
// of the iron look) for the rest of the run, instead of walking round it.
TEST(Campaign_End_To_End, A_Third_World_Maze_Is_Won_From_A_New_Game) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Temp_Folder user;
    const Campaign campaign = Play_Campaign(user, {"quest_world_3_1:0"}, "7", false);
    const std::string& log = campaign.run.log;
    ASSERT_TRUE(campaign.run.finished) << "killed at the time limit; log:\n" << log;
    EXPECT_EQ(campaign.run.exit_code, 0) << log;
    EXPECT_GE(Count_Log_Lines(log, "autoplay level quest_world_3_1:0 ended: outcome 6 won"), 1) << log;
    EXPECT_EQ(Count_Log_Lines(log, "times; the run fails"), 0) << log;
}

// The whole game in stages, each one program run with one seed that starts
// from the save the stage before it wrote (the ctest fixtures order them; the
// saves wait in HM_CAMPAIGN_STAGES). Each stage has two seeds: the first set is
// the one the autopilot was worked out on; HM_CAMPAIGN_SEED_SET=2 plays the
// second, seeds it never saw, as a chain of its own (its saves beside the
// first set's, in a folder of their own). The hero goes on as a player does: every
// level through the portal a player strikes (quest stones, the boss portal,
// portal buttons, talking to the shady bird where a button waits for its
// word), rewards collected at the stones, loot spent in the shops and spirit
// on the minions on the way. No level tools' jump, no debug tweak.
struct Campaign_Stage {
    const char* name;
    const char* seeds[2];       // the first and the second seed set
    const char* plan;           // the play lines; a stage after the first continues slot 0
    const char* completed[8];   // sequences the slot holds completed afterwards
    // The save the stage starts from: null for the one the stage before it
    // wrote; else the stage writes its own, a slot that meets its conditions.
    std::string (*own_save)() = nullptr;
    const char* shown[4] = {};  // further log lines the stage must show
    const char* counted[2] = {};  // statistics of the slot above 0 afterwards
};

// A world's five quests by their stones, each quest's levels in turn.
std::string Quest_Lines(const char* sequence, int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "play " + std::string(sequence) + ":" + std::to_string(i) + (i == 0 ? " via quest" : "") + "\n";
    return text;
}

std::string Read_File(const std::string& path);

const Json::Value& Master_Data() {
    static const Json::Value data = Parse_Json_Text(Read_File(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json"));
    return data;
}

// A slot standing on the given meta level with the given sequences done (each
// with its reward taken) and the given statistics, as a save file's text.
// `prisoners` frees the caged minion of every level that holds one.
std::string Slot_Save(int meta_level, const std::vector<std::string>& done, const Json::Value& statistics,
                      bool prisoners, const std::vector<std::pair<std::string, int>>& visited = {}) {
    Json::Value slot;
    slot["m_level"]["m_sequence_id"] = "meta";
    slot["m_level"]["m_level_idx"] = meta_level;
    Json::Value& status = slot["m_game_status"];
    status["game_statistics"] = statistics;
    status["quest_statuses"] = Json::Value(Json::arrayValue);
    for (const std::string& sequence : done) {
        Json::Value entry;
        entry["sequence_id"] = sequence;
        entry["completion_count"] = 1;
        entry["reward_given"] = true;
        status["quest_statuses"].append(entry);
    }
    status["level_statuses"] = Json::Value(Json::arrayValue);
    const auto level = [&status](const std::string& sequence, int index) -> Json::Value& {
        Json::Value entry;
        entry["level_id"]["m_sequence_id"] = sequence;
        entry["level_id"]["m_level_idx"] = index;
        entry["visit_count"] = 1;
        return status["level_statuses"].append(entry);
    };
    for (const auto& [sequence, index] : visited) level(sequence, index);
    if (prisoners) {
        const Json::Value& sequences = Master_Data()["Level_Sequence_Config"];
        for (const std::string& sequence : sequences.getMemberNames()) {
            const Json::Value& levels = sequences[sequence]["levels"];
            for (Json::ArrayIndex i = 0; i < levels.size(); ++i)
                if (levels[i].isMember("prisoner_id") && !levels[i].get("is_debug_only", false).asBool())
                    level(sequence, int(i))["prisoner_saved"] = 1;
        }
    }
    Json::Value save;
    save["m_player_save_slot"].append(slot);
    Json::StreamWriterBuilder writer;
    return Json::writeString(writer, save);
}

// The sequences of worlds 1 to `last_world`, each followed by its boss.
std::vector<std::string> Worlds_Done(int last_world) {
    std::vector<std::string> done = {"quest_tutorial_1"};
    for (int world = 1; world <= last_world; ++world) {
        for (int quest = 1; quest <= 5; ++quest)
            done.push_back(world == 1 ? "quest_easy_skeleton_" + std::to_string(quest)
                                      : "quest_world_" + std::to_string(world) + "_" + std::to_string(quest));
        done.push_back("boss_" + std::to_string(world));
    }
    return done;
}

// Boss 6 waits behind the button beside the Director's frame for a player who
// has done everything the game counts: worlds 1 to 4 with their bosses, the
// master quests and boss 5 (whose fall leads to the Director's level, where
// this slot stands), every caged minion freed, the loot box bought out (its
// five sales), the crystal club bought (the hero's weapon) and the five memory
// stones woken. The hero is the later bosses' player (the health shops'
// whole maximum, six knights, six archers, four rogues, the spirit of the
// spirit shops of worlds 1 to 4); the rage meter comes full from boss 5.
std::string Everything_Done_Save() {
    std::vector<std::string> done = Worlds_Done(4);
    for (const char* sequence : {"quest_master_1", "quest_master_2", "quest_master_3", "boss_5"}) done.push_back(sequence);
    Json::Value statistics;
    statistics["hero_max_health"] = 240;
    statistics["hero_primary_weapon_type"] = 2;  // the crystal club
    statistics["minion_count_knight"] = 6;
    statistics["minion_count_archer"] = 6;
    statistics["minion_count_rogue"] = 4;
    statistics["hero_max_spirit"] = 70;
    statistics["current_spirit"] = 70;
    statistics["current_rage"] = 1.0;
    statistics["shop_looto_boxo"] = 5;
    statistics["shop_club_crystal"] = 1;
    for (int stone = 1; stone <= 5; ++stone) statistics["memory_" + std::to_string(stone)] = 1;
    statistics["frogsy_button_available"] = true;
    statistics["stat_time_played_seconds"] = 100;
    return Slot_Save(14, done, statistics, true, {{"boss_5", 0}, {"meta", 8}, {"meta", 11}});
}

// The great sheep comes down for a player who has beaten the second boss,
// slain 36 sheep on the worlds' meadows and stands in the third hub, where
// four more call it. The hero is the one the Sheep's fight by play meets:
// both health shops, the golden axe, six knights, the spirit of the first
// three hubs' spirit shops, and the rage meter filled on the way.
std::string Sheep_Hunt_Save() {
    const std::vector<std::string> done = Worlds_Done(2);
    Json::Value statistics;
    statistics["hero_max_health"] = 240;
    statistics["hero_primary_weapon_type"] = 1;  // the golden axe
    statistics["minion_count_knight"] = 6;
    statistics["hero_max_spirit"] = 50;
    statistics["current_spirit"] = 50;
    statistics["current_rage"] = 1.0;
    statistics["stat_sheep_killed"] = 36;
    statistics["stat_time_played_seconds"] = 100;
    return Slot_Save(7, done, statistics, false);
}

const Campaign_Stage STAGES[] = {
    {"stage_1_first_world", {"2718", "7331"},
     // The tutorial ends on world 1's map. The second quest's first end leads
     // to the frog's lair; its way out passes the first hub's shops.
     "play quest_tutorial_1:0 via intro_exit_button\n"
     "play quest_tutorial_1:1\n"
     "QUESTS quest_easy_skeleton_1\n"
     "QUESTS quest_easy_skeleton_2\n"
     "play meta:5 via to_hub_1\n"
     "shop shop_max_health_1\n"
     "shop shop_upgrade_knight_1\n"
     "shop shop_upgrade_archer_1\n"
     "play meta:1 via to_world_1\n"
     "QUESTS quest_easy_skeleton_3\n"
     "QUESTS quest_easy_skeleton_4\n"
     "QUESTS quest_easy_skeleton_5\n"
     // The boss portal opens with a world whose last reward was collected
     // before the hero came: out to the first hub's shops and back.
     "play meta:5 via to_hub_1\n"
     "shop shop_healing\n"
     "shop shop_max_health_1\n"
     "play meta:1 via to_world_1\n"
     "minions\n"
     "play boss_1:0 via boss\n"
     "play meta:1 via boss_mystery_button\n",
     {"quest_tutorial_1", "quest_easy_skeleton_1", "quest_easy_skeleton_2", "quest_easy_skeleton_3",
      "quest_easy_skeleton_4", "quest_easy_skeleton_5", "boss_1"}},
    {"stage_2_second_world", {"202", "8442"},
     // The loot goes to cures in the quests' healing shops: world 2's crowds
     // wear the hero down faster than anything a hub sells would hold off.
     // Before the boss, where no cure is sold, it buys health and spirit (one
     // call of a minion costs more than one hub's spirit: both hubs' are
     // bought). The second hub leads only to the first hub and the third
     // world: the way back to world 2 passes the first hub.
     "play meta:5 via to_hub_1\n"
     "play meta:2 via to_world_2\n"
     "QUESTS quest_world_2_1\n"
     "QUESTS quest_world_2_2\n"
     "QUESTS quest_world_2_3\n"
     // The third quest's end leads to the frog's lair, whose way out passes
     // the first hub.
     "play meta:5 via to_hub_1\n"
     "play meta:2 via to_world_2\n"
     "QUESTS quest_world_2_4\n"
     "QUESTS quest_world_2_5\n"
     "play meta:6 via to_hub_2\n"
     "shop shop_max_health_2\n"
     "shop shop_max_spirit_2\n"
     "play meta:5 via to_hub_1\n"
     "shop shop_max_spirit_1\n"
     "play meta:2 via to_world_2\n"
     "minions\n"
     "play boss_2:0 via boss\n"
     "play meta:2 via boss_mystery_button\n",
     {"quest_world_2_1", "quest_world_2_2", "quest_world_2_3", "quest_world_2_4", "quest_world_2_5", "boss_2"}},
    {"stage_3_third_world", {"303", "9553"},
     // As in world 2, the loot pays the cures in the quests (each quest's
     // reward is picked up in the world's hub). A call of a minion costs 12
     // spirit: the 10 the second world left (the first hub's spirit is sold
     // out) call none, and no spirit picked up in a level can raise it to
     // 12. After the third quest, on the way back through the second hub,
     // its spirit is bought, for the fourth quest's crowds. Before the boss
     // what is left goes to the mercenaries (a rogue costs less than a step
     // of health, and the crusher's soldiers wear down a hero with a small
     // army), then health, in the second hub, and the spirit and mercenaries
     // of the third. The third world leads to the second and third hubs
     // only; the third hub leads back through the second.
     "play meta:6 via to_hub_2\n"
     "play meta:3 via to_world_3\n"
     "QUESTS quest_world_3_1\n"
     "QUESTS quest_world_3_2\n"
     "QUESTS quest_world_3_3\n"
     // The third quest's end leads to the frog's lair; its way out passes
     // the first hub, world 2 and the second hub.
     "play meta:5 via to_hub_1\n"
     "play meta:2 via to_world_2\n"
     "play meta:6 via to_hub_2\n"
     "shop shop_max_spirit_2\n"
     "shop shop_max_spirit_2\n"
     "play meta:3 via to_world_3\n"
     "QUESTS quest_world_3_4\n"
     "QUESTS quest_world_3_5\n"
     "play meta:6 via to_hub_2\n"
     "shop shop_hire_mercenary_1\n"
     "shop shop_hire_mercenary_1\n"
     "shop shop_max_health_2\n"
     "play meta:3 via to_world_3\n"
     "play meta:7 via to_hub_3\n"
     "shop shop_max_spirit_3\n"
     "shop shop_hire_mercenary_2\n"
     "play meta:6 via to_hub_2\n"
     "play meta:3 via to_world_3\n"
     "minions\n"
     "play boss_3:0 via boss\n"
     "play meta:3 via boss_mystery_button\n",
     {"quest_world_3_1", "quest_world_3_2", "quest_world_3_3", "quest_world_3_4", "quest_world_3_5", "boss_3"}},
    {"stage_4_fourth_world", {"404", "1664"},
     // The fourth world leads to the third hub and the cosmos chamber only.
     "play meta:7 via to_hub_3\n"
     "play meta:4 via to_world_4\n"
     "QUESTS quest_world_4_1\n"
     // The first quest's end leads to the frog's lair: back through every
     // hub and world on the way. The first quest's reward buys the second
     // hub's next step of health there.
     "play meta:5 via to_hub_1\n"
     "play meta:2 via to_world_2\n"
     "play meta:6 via to_hub_2\n"
     "shop shop_max_health_2\n"
     "play meta:3 via to_world_3\n"
     "play meta:7 via to_hub_3\n"
     "play meta:4 via to_world_4\n"
     "QUESTS quest_world_4_2\n"
     "QUESTS quest_world_4_3\n"
     "QUESTS quest_world_4_4\n"
     "QUESTS quest_world_4_5\n"
     "play meta:7 via to_hub_3\n"
     "shop shop_max_spirit_3\n"
     "shop shop_hire_mercenary_2\n"
     "play meta:4 via to_world_4\n"
     "minions\n"
     "play boss_4:0 via boss\n"
     "play meta:4 via boss_mystery_button\n",
     {"quest_world_4_1", "quest_world_4_2", "quest_world_4_3", "quest_world_4_4", "quest_world_4_5", "boss_4"}},
    {"stage_5_master_quests_and_boss_5", {"505", "2775"},
     // The fourth boss's fall opened the master quests in the cosmos
     // chamber, which the fourth world leads to; each quest's end leads back
     // there. Once all three are done the final portal opens there; its first
     // way leads to the frog's lair, where Frogsy's word opens his button to
     // boss 5. The loot is kept for the cures of the quests' healing shops
     // (with the chamber's spirit shop bought first, the castle's second
     // level was lost three times out of three; without, it was won at its
     // second try). The asteroids come first, while the loot is whole: a
     // fall there starts their showers again from the first, where a fall in
     // the castle only starts it again from its gatehouse, at full health.
     "play meta:11 via to_cosmos_chamber\n"
     "QUESTS quest_master_2\n"
     "QUESTS quest_master_1\n"
     "QUESTS quest_master_3\n"
     "minions\n"
     "play meta:8 via final\n"
     "talk story_frogsy\n"
     "play boss_5:0 via frogsy_room_button\n",
     {"quest_master_1", "quest_master_2", "quest_master_3", "boss_5"}},
    {"stage_6_the_directors_show", {"606", "3886"},
     // Boss 5's fall leads to the Director's stage: the hero steps into his
     // frame, hears him out, presses pause, and the game ends on its page.
     "play meta:14\n",
     {},
     nullptr,
     {"Test hook: autoplay presses pause to end the show", "Boss_Director: the show is over; the Director dies.",
      "autoplay level meta:14 ended: outcome 9 won", "Screen_Stack: top page is 'ending'"},
     {"director_death_count"}},
    {"stage_boss_6_and_the_secret_ending", {"6060", "4997"},
     // Everything done: the button beside the Director's frame leads to boss
     // 6; its fall to the secret garden, where the Director's last show ends
     // the game on the full ending's page.
     "play boss_6:0 via ending_button\n"
     "play meta:15\n",
     {"boss_6"},
     &Everything_Done_Save,
     {"autoplay level meta:15 ended: outcome 10 won", "Screen_Stack: top page is 'ending'"},
     {"director_death_count"}},
    {"stage_the_sheep_after_the_hunt", {"7070", "5353"},
     // The hero fells the third hub's sheep until the way to the great sheep
     // opens, walks through it and wins the fight.
     "play boss_sheep:0 via sheep\n",
     {"boss_sheep"},
     &Sheep_Hunt_Save,
     {"Test hook: game on level 30:0"}},
};

std::string Read_File(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The plan's play lines with each "QUESTS <sequence>" written out, as many
// levels as the data gives the quest.
std::string Expand_Plan(const std::string& text) {
    const Json::Value& data = Master_Data();
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("QUESTS ", 0) == 0) {
            const std::string sequence = line.substr(7);
            const int levels = int(data["Level_Sequence_Config"][sequence]["levels"].size());
            EXPECT_GT(levels, 0) << sequence;
            out += Quest_Lines(sequence.c_str(), levels);
        } else {
            out += line + "\n";
        }
    }
    return out;
}

// 0 for the first seed set, 1 for the second (HM_CAMPAIGN_SEED_SET=2).
int Seed_Set() {
    const char* set = std::getenv("HM_CAMPAIGN_SEED_SET");
    return set && std::string(set) == "2" ? 1 : 0;
}

std::string Stage_Folder() {
    const char* folder = std::getenv("HM_CAMPAIGN_STAGES");
    const std::string base = folder ? folder : std::string(HM_BUILD_DIR_PATH) + "/campaign_stages";
    return Seed_Set() == 0 ? base : base + "_seed_set_2";
}

// The stage's seed: HM_CAMPAIGN_SEED when set (a seed of neither set, for a
// run on seeds the autopilot never saw), else the set's own.
std::string Stage_Seed(const Campaign_Stage& stage) {
    const char* seed = std::getenv("HM_CAMPAIGN_SEED");
    return seed && *seed ? std::string(seed) : std::string(stage.seeds[Seed_Set()]);
}

void Play_Stage(size_t index) {
    const Campaign_Stage& stage = STAGES[index];
    const std::string seed = Stage_Seed(stage);
    namespace fs = std::filesystem;
    const std::string folder = Stage_Folder();
    Temp_Folder user;
    Use_Small_Window(user.Path());
    std::string menus = "menu " + Await_Line("title") + "menu key enter\nmenu await main menu\nmenu key enter\n"
                        "menu await save slots\nmenu key enter\n";
    if (index == 0) {
        menus += "menu await intro\nmenu wait 300\nmenu key enter\n";
    } else if (stage.own_save) {
        user.Write("Hollowmere/savegame.dat", stage.own_save());
    } else {
        // Slot 0 as the stage before left it.
        const std::string previous = folder + "/" + STAGES[index - 1].name;
        const std::string save = Read_File(previous + "/savegame.dat");
        ASSERT_FALSE(save.empty()) << "no save of " << STAGES[index - 1].name << " in " << previous;
        user.Write("Hollowmere/savegame.dat", save);
        user.Write("Hollowmere/platform_store.json", Read_File(previous + "/platform_store.json"));
    }
    const std::string plan = menus + Expand_Plan(stage.plan);
    user.Write("plan.txt", plan);

    // A stage is a long game: world 4 with the hero the campaign brings ran
    // past half an hour on a machine shared with other games (the ctest
    // timeout of a stage is two hours).
    const auto start = std::chrono::steady_clock::now();
    const Game_Run run = Run_Game(HM_BUILD_DIR_PATH, user.Path(),
                                  {"HOLLOWMERE_TEST_AUTOPLAY=" + user.File("plan.txt"),
                                   "HOLLOWMERE_TEST_SEED=" + seed, "HOLLOWMERE_TEST_DRAW_EVERY=8"},
                                  {}, TEST_PATIENCE_SECONDS * 20);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string& log = run.log;

    // The figures of the stage, kept beside its save.
    const std::regex won_line("autoplay level ([a-z_0-9]+):(\\d+) ended: outcome 6 won");
    int won = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), won_line), end; it != end; ++it) won += (*it)[1] != "meta";
    const int lost = Count_Log_Lines(log, "autoplay retries level") + Count_Log_Lines(log, "the run fails");
    std::ostringstream figures;
    figures << stage.name << ": seed " << seed << ", " << int(seconds) << " s, levels won " << won
            << ", lost " << lost << "\n";
    std::cout << figures.str();
    ::testing::Test::RecordProperty("figures", figures.str());
    const std::string own = folder + "/" + stage.name;
    fs::remove_all(own);
    fs::create_directories(own);
    std::ofstream(own + "/figures.txt") << figures.str();
    std::ofstream(own + "/log.txt") << log;

    ASSERT_TRUE(run.finished) << "killed at the time limit; log:\n" << log;
    ASSERT_EQ(run.exit_code, 0) << log;
    EXPECT_EQ(Count_Log_Lines(log, "the run fails"), 0) << log;
    EXPECT_EQ(Count_Log_Lines(log, "autoplay jumps to level"), 0) << "every level is reached through its portal";
    EXPECT_EQ(Count_Log_Lines(log, "plan line"), 0) << "every plan line is understood";
    EXPECT_GE(Count_Log_Lines(log, "Test hook: autoplay plan done; the game quits."), 1) << log;
    std::istringstream lines(plan);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, level;
        if (!(words >> word >> level) || word != "play" || level.rfind("meta:", 0) == 0) continue;
        EXPECT_GE(Count_Log_Lines(log, "autoplay level " + level + " ended: outcome 6 won"), 1) << level;
    }

    const std::string save = user.Read("Hollowmere/savegame.dat");
    const Json::Value parsed = Parse_Json_Text(save);
    ASSERT_TRUE(parsed.isObject()) << save;
    const Json::Value& slot = parsed["m_player_save_slot"][0];
    for (const char* sequence : stage.completed) {
        if (!sequence) continue;
        EXPECT_GE(Completion_Count(slot, sequence), 1) << sequence;
    }
    for (const char* line : stage.shown) {
        if (!line) continue;
        EXPECT_GE(Count_Log_Lines(log, line), 1) << line;
    }
    for (const char* statistic : stage.counted) {
        if (!statistic) continue;
        EXPECT_GT(slot["m_game_status"]["game_statistics"][statistic].asInt(), 0) << statistic;
    }
    // Only a stage that did its whole part hands its save on.
    if (!::testing::Test::HasFailure()) {
        std::ofstream(own + "/savegame.dat", std::ios::binary) << save;
        std::ofstream(own + "/platform_store.json", std::ios::binary) << user.Read("Hollowmere/platform_store.json");
    }
}

TEST(Campaign_Stages, Stage_1_New_Game_Through_The_First_World_And_Boss_1) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(0);
}

TEST(Campaign_Stages, Stage_2_The_Second_World_And_Boss_2) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(1);
}

TEST(Campaign_Stages, Stage_3_The_Third_World_And_Boss_3) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(2);
}

TEST(Campaign_Stages, Stage_4_The_Fourth_World_And_Boss_4) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(3);
}

TEST(Campaign_Stages, Stage_5_The_Master_Quests_And_Boss_5) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(4);
}

TEST(Campaign_Stages, Stage_6_The_Directors_Show_And_The_Ending_Page) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(5);
}

// The two stages that start from saves the test writes itself.
TEST(Campaign_Stages, Boss_6_And_The_Secret_Ending_From_A_Slot_With_Everything_Done) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(6);
}

TEST(Campaign_Stages, The_Sheep_From_The_Third_Hubs_Hunt) {
    if (!std::getenv("HM_CAMPAIGN") || std::string(std::getenv("HM_CAMPAIGN")) != "full")
        GTEST_SKIP() << "runs under the campaign label (HM_CAMPAIGN=full)";
    Play_Stage(7);
}

}  // namespace
