// Which group each storyteller says for a given progress, whether it counts as
// news, and what finishing it changes.
#include "game/bosses/dialogue_selection.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_world.h"
#include "game/sim/persistent_status.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using Seq = Level_Sequence_Config_Id;
using Teller = Storyteller_Config_Id;
using Meta = Meta_Level_Id;

// Holds one save's progress and the master config and builds contexts that point into it.
// `statistics` refers into `persistent`, so it must be declared after it; a Dialogue whose On_End
// runs writes back here, so it must not outlive this Progress.
struct Progress {
    Game_Results_Persistent_Status persistent;
    Game_Statistics& statistics = persistent.game_statistics;
    Master_Game_Config master;

    Progress() {
        // Init gives a fresh save; the master values below feed the taxman and weaponsmith rules.
        Game_Results_Persistent_Status::Init(persistent);
        // With a factor of 0.25 and 100 loot the tax is 25 at 25 percent; loot under the minimum
        // of 50, such as 40, gets the too-poor line instead.
        master.taxman_tax_factor = 0.25f;
        master.taxman_minimum_loot = 50;
        // Three owned weapons open the weaponsmith in the bird's rules; two do not.
        master.weapons_needed_for_weaponsmith_unlock = 3;
    }
    // One completion with its reward given; returning *this lets setups chain
    // p.Complete(a).Complete(b).
    Progress& Complete(Seq sequence) {
        Level_Sequence_Persistent_Status& status = Find_Or_Add_Sequence_Status(persistent, sequence);
        status.completion_count = 1;
        status.reward_given = true;
        return *this;
    }
    // Sets the same flag that On_End sets, without running a dialogue.
    Progress& Shown(int32_t group) {
        statistics.Dialogue_Shown_Flags()[group] = true;
        return *this;
    }
    Progress& Visit(Level_Id level, int32_t times) {
        Find_Or_Add_Level_Status(persistent, level).visit_count = times;
        return *this;
    }
    Dialogue_Context Context(Teller teller, Level_Id level) {
        Dialogue_Context context;
        context.storyteller = teller;
        context.level = level;
        context.master = &master;
        context.persistent = &persistent;
        context.statistics = &statistics;
        return context;
    }
    Dialogue Select(Teller teller, Level_Id level) { return Select_Dialogue(Context(teller, level)); }
};

// Meta places are levels of the meta sequence, indexed by the place's enum value.
Level_Id At_Meta(Meta place) { return Level_Id{Seq::meta, int32_t(place)}; }
const Level_Id INTRO = At_Meta(Meta::intro);
const Level_Id COSMOS = At_Meta(Meta::cosmos_chamber);
const Level_Id ENDING = At_Meta(Meta::game_ending);
const Level_Id LAIR = At_Meta(Meta::frogsys_lair);
const Level_Id HUB_1 = At_Meta(Meta::hub_1);
const Level_Id WORLD_2 = At_Meta(Meta::world_2);
// Visiting the first level of the boss 5 sequence is what moves the taxman to 69.
const Level_Id BOSS_5 = Level_Id{Seq::boss_5, 0};

// The shady bird past its intro, with nothing else to tell.
void Shady_Told(Progress& p) { p.Shown(18); }
void All_Bosses_1_To_4(Progress& p) { p.Complete(Seq::boss_1).Complete(Seq::boss_2).Complete(Seq::boss_3).Complete(Seq::boss_4); }
// The six quest sequences the bird's "world 1 all done" case completes.
void World_1_Done(Progress& p) {
    for (Seq s : {Seq::quest_tutorial_1, Seq::quest_easy_skeleton_1, Seq::quest_easy_skeleton_2,
                  Seq::quest_easy_skeleton_3, Seq::quest_easy_skeleton_4, Seq::quest_easy_skeleton_5})
        p.Complete(s);
}
// Marks the first `count` of the five shop counters as owned, so `count` runs from 0 to 5 and this
// order decides which weapons those are.
void Owns_Weapons(Progress& p, int32_t count) {
    int32_t* counters[] = {&p.statistics.shop_machine_gun, &p.statistics.shop_orbital, &p.statistics.shop_grenade,
                           &p.statistics.shop_vortex, &p.statistics.shop_mines};
    for (int32_t i = 0; i < count; ++i) *counters[i] = 1;
}

// `setup` takes captureless lambdas converted to plain function pointers; `news` is what Has_News
// must report.
struct Selection_Case {
    const char* name;
    Teller teller;
    Level_Id level;
    void (*setup)(Progress&);
    int32_t group;
    bool news;
};

TEST(Select_Dialogue, EachStorytellerSaysWhatItsRulesGive) {
    // Each row applies its setup to a fresh save and names the expected group and news flag. Rows
    // within a teller move from a bare save to more progress, showing what each added condition
    // changes: the bird reaches 33 with only 18 and 62 shown, and on a debug level numbered like
    // hub 1 it falls back to its default 41 because the level is not in the meta sequence.
    const Selection_Case cases[] = {
        // The meta god.
        {"god: fresh save", Teller::story_meta_god, INTRO, [](Progress&) {}, 2, true},
        {"god: intro heard", Teller::story_meta_god, INTRO, [](Progress& p) { p.Shown(2); }, 3, false},
        {"god: a quest started", Teller::story_meta_god, INTRO, [](Progress& p) { p.statistics.stat_quests_started = 1; }, 4, false},
        {"god: chamber, nothing new", Teller::story_meta_god, COSMOS, [](Progress&) {}, 9, false},
        {"god: boss 1 fell", Teller::story_meta_god, COSMOS, [](Progress& p) { p.Complete(Seq::boss_1); }, 5, true},
        {"god: boss 1 thanked, boss 3 fell", Teller::story_meta_god, COSMOS,
         [](Progress& p) { p.Complete(Seq::boss_1).Complete(Seq::boss_3).Shown(5); }, 7, true},
        {"god: all four thanked", Teller::story_meta_god, COSMOS,
         [](Progress& p) { All_Bosses_1_To_4(p); p.Shown(5).Shown(6).Shown(7).Shown(8); }, 9, false},
        // Moolama.
        {"moolama: ending", Teller::story_moolama, ENDING, [](Progress&) {}, 60, true},
        {"moolama: ending heard", Teller::story_moolama, ENDING, [](Progress& p) { p.Shown(60); }, 61, false},
        {"moolama: hub 1", Teller::story_moolama, HUB_1, [](Progress&) {}, 55, true},
        {"moolama: hub 1 heard", Teller::story_moolama, HUB_1, [](Progress& p) { p.Shown(55); }, 59, false},
        {"moolama: world 4", Teller::story_moolama, At_Meta(Meta::world_4), [](Progress&) {}, 58, true},
        {"moolama: elsewhere", Teller::story_moolama, INTRO, [](Progress&) {}, 59, false},
        // The shady bird, rule by rule.
        {"bird: fresh save", Teller::story_shady_bird, ENDING, [](Progress&) {}, 18, true},
        {"bird: ending", Teller::story_shady_bird, ENDING, Shady_Told, 53, true},
        {"bird: ending heard", Teller::story_shady_bird, ENDING, [](Progress& p) { p.Shown(18).Shown(53); }, 54, false},
        {"bird: hub unlocked", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); p.Complete(Seq::quest_easy_skeleton_3); }, 19, true},
        {"bird: world 1 all done", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); World_1_Done(p); p.Shown(19); }, 20, true},
        {"bird: boss 4 down", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); All_Bosses_1_To_4(p); }, 27, true},
        {"bird: world 2 visit", Teller::story_shady_bird, WORLD_2, Shady_Told, 21, true},
        {"bird: hub 3 visit", Teller::story_shady_bird, At_Meta(Meta::hub_3), Shady_Told, 31, true},
        {"bird: hub 1 outside the meta sequence", Teller::story_shady_bird, Level_Id{Seq::debug, 5}, Shady_Told, 41, false},
        {"bird: after the taxman", Teller::story_shady_bird, INTRO, [](Progress& p) { p.Shown(18).Shown(62); }, 33, true},
        {"bird: weaponsmith opens", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); p.Complete(Seq::quest_world_2_2).Shown(19); Owns_Weapons(p, 3); }, 32, true},
        {"bird: too few weapons", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); p.Complete(Seq::quest_world_2_2).Shown(19); Owns_Weapons(p, 2); }, 37, true},
        {"bird: four minions", Teller::story_shady_bird, INTRO,
         [](Progress& p) { Shady_Told(p); p.statistics.minion_count_archer = 2; p.statistics.minion_count_rogue = 2; }, 34, true},
        {"bird: twenty minions", Teller::story_shady_bird, INTRO,
         [](Progress& p) { p.Shown(18).Shown(34); p.statistics.minion_count_peasant = 20; }, 35, true},
        {"bird: spirit", Teller::story_shady_bird, INTRO, [](Progress& p) { Shady_Told(p); p.statistics.hero_max_spirit = 1; }, 36, true},
        {"bird: candy gun first", Teller::story_shady_bird, INTRO,
         [](Progress& p) { p.Shown(18).Shown(37); p.statistics.shop_candy_gun = 1; p.statistics.shop_flamethrower = 1; }, 40, true},
        {"bird: flamethrower", Teller::story_shady_bird, INTRO,
         [](Progress& p) { p.Shown(18).Shown(37).Shown(40); p.statistics.shop_candy_gun = 1; p.statistics.shop_flamethrower = 1; }, 38, true},
        {"bird: default line", Teller::story_shady_bird, INTRO, Shady_Told, 41, false},
        // Frogsy.
        {"frogsy: ending", Teller::story_frogsy, ENDING, [](Progress&) {}, 16, true},
        {"frogsy: first visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 1); }, 10, true},
        {"frogsy: third visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 3); }, 13, true},
        {"frogsy: fourth visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 4); }, 12, true},
        {"frogsy: fifth visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 5); }, 14, true},
        {"frogsy: gift told", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 2).Shown(11); }, 15, false},
        {"frogsy: elsewhere", Teller::story_frogsy, HUB_1, [](Progress&) {}, 15, false},
        // The taxman.
        {"taxman: first talk", Teller::story_taxman, HUB_1, [](Progress&) {}, 62, true},
        {"taxman: poor hero", Teller::story_taxman, HUB_1, [](Progress& p) { p.Shown(62); p.statistics.current_loot = 40; }, 67, true},
        {"taxman: first tax", Teller::story_taxman, HUB_1, [](Progress& p) { p.Shown(62); p.statistics.current_loot = 100; }, 63, true},
        {"taxman: third tax", Teller::story_taxman, HUB_1,
         [](Progress& p) { p.Shown(62).Shown(63).Shown(64); p.statistics.current_loot = 100; }, 65, true},
        {"taxman: taxes as usual", Teller::story_taxman, HUB_1,
         [](Progress& p) { p.Shown(62).Shown(63).Shown(64).Shown(65); p.statistics.current_loot = 100; }, 66, true},
        {"taxman: button open", Teller::story_taxman, HUB_1, [](Progress& p) { p.statistics.taxman_button_available = true; }, 68, false},
        {"taxman: boss 5 reached", Teller::story_taxman, HUB_1, [](Progress& p) { p.Visit(BOSS_5, 1); }, 69, true},
        {"taxman: boss 5 told", Teller::story_taxman, HUB_1, [](Progress& p) { p.Visit(BOSS_5, 1).Shown(69); }, 70, false},
        // The weaponsmith.
        {"smith: fresh save", Teller::story_weaponsmith, HUB_1, [](Progress&) {}, 71, true},
        {"smith: a trial won", Teller::story_weaponsmith, HUB_1,
         [](Progress& p) { p.Shown(71).Complete(Seq::weaponsmith_mines); }, 72, true},
        {"smith: nothing to reward", Teller::story_weaponsmith, HUB_1, [](Progress& p) { p.Shown(71); }, 76, false},
        {"smith: all rewarded", Teller::story_weaponsmith, HUB_1,
         [](Progress& p) { p.Shown(71); for (int i = 0; i < 9; ++i) p.statistics.Weaponsmith_Rewards()[i] = true; }, 75, true},
        {"smith: all rewarded, told", Teller::story_weaponsmith, HUB_1,
         [](Progress& p) { p.Shown(71).Shown(75); for (int i = 0; i < 9; ++i) p.statistics.Weaponsmith_Rewards()[i] = true; }, 76, false},
    };
    // A new Progress per row keeps one row's flags and counters out of the next.
    for (const Selection_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress progress;
        c.setup(progress);
        const Dialogue dialogue = progress.Select(c.teller, c.level);
        EXPECT_EQ(dialogue.group, c.group);
        EXPECT_EQ(dialogue.Has_News(), c.news);
    }
}

TEST(Select_Dialogue, AnIdOutsideTheSixGivesTheEmptyDialogue) {
    // NONE, one past the last id and a negative id all fall outside the six storytellers.
    for (const Teller teller : {Teller::NONE, Teller(6), Teller(-20)}) {
        Progress progress;
        const Dialogue dialogue = progress.Select(teller, INTRO);
        EXPECT_EQ(dialogue.group, DIALOGUE_GROUP_NONE);
        EXPECT_FALSE(dialogue.Has_News());
        EXPECT_EQ(dialogue.end, Dialogue_End::none);
    }
}

TEST(Select_Dialogue, MarkedGroupsAreShownOnceTheirEndRuns) {
    // The meta god in the intro: intro, then the repeat; a started quest: fail.
    Progress progress;
    Dialogue first = progress.Select(Teller::story_meta_god, INTRO);
    EXPECT_EQ(first.group, 2);
    // On_End marks group 2 shown, which moves the next selection on to 3.
    first.On_End();
    EXPECT_TRUE(progress.statistics.Dialogue_Shown_Flags()[2]);
    EXPECT_EQ(progress.Select(Teller::story_meta_god, INTRO).group, 3);
    progress.statistics.stat_quests_started = 1;
    // A started quest takes the god to 4 even with the repeat available.
    EXPECT_EQ(progress.Select(Teller::story_meta_god, INTRO).group, 4);
}

TEST(Select_Dialogue, TheTaxmanTakesHisShareWhenHeIsDone) {
    Progress progress;
    progress.Shown(62);
    progress.statistics.current_loot = 100;
    Dialogue tax = progress.Select(Teller::story_taxman, HUB_1);
    ASSERT_EQ(tax.group, 63);
    // The amount is worked out at selection time: 0.25 of 100 is 25, and tax_percent is the factor
    // as a whole percent.
    EXPECT_EQ(tax.amount, 25);
    EXPECT_EQ(tax.tax_percent, 25);
    EXPECT_EQ(progress.statistics.current_loot, 100);  // choosing takes nothing
    // Only On_End takes the 25, opens the taxman button and marks 63 shown.
    tax.On_End();
    EXPECT_EQ(progress.statistics.current_loot, 75);
    EXPECT_TRUE(progress.statistics.taxman_button_available);
    EXPECT_TRUE(progress.statistics.Dialogue_Shown_Flags()[63]);

    // Too poor: he says so and takes nothing.
    Progress poor;
    poor.Shown(62);
    poor.statistics.current_loot = 40;
    // 40 is below the minimum loot of 50.
    Dialogue fail = poor.Select(Teller::story_taxman, HUB_1);
    EXPECT_EQ(fail.group, 67);
    fail.On_End();
    EXPECT_EQ(poor.statistics.current_loot, 40);
    // The too-poor line is not marked shown, so it can come again, yet the button still opens.
    EXPECT_FALSE(poor.statistics.Dialogue_Shown_Flags()[67]);
    EXPECT_TRUE(poor.statistics.taxman_button_available);

    // The intro names no amount and takes nothing.
    Progress fresh;
    fresh.statistics.current_loot = 500;
    // Even with 500 loot the first talk, group 62, names no amount.
    Dialogue intro = fresh.Select(Teller::story_taxman, HUB_1);
    EXPECT_EQ(intro.amount, 0);
    intro.On_End();
    EXPECT_EQ(fresh.statistics.current_loot, 500);
}

TEST(Select_Dialogue, OnlyTwoCasesChangeAButtonWhileChoosing) {
    struct Case {
        const char* name;
        Teller teller;
        Level_Id level;
        void (*setup)(Progress&);
        bool frogsy_button, taxman_button;
    };
    // Frogsy's sixth lair visit opens his button and a told boss 5 opens the taxman's, both during
    // selection without On_End; a first visit or an untold boss 5 changes neither.
    const Case cases[] = {
        {"frogsy, sixth visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 6); }, true, false},
        {"frogsy, first visit", Teller::story_frogsy, LAIR, [](Progress& p) { p.Visit(LAIR, 1); }, false, false},
        {"taxman, boss 5 told", Teller::story_taxman, HUB_1, [](Progress& p) { p.Visit(BOSS_5, 2).Shown(69); }, false, true},
        {"taxman, boss 5 untold", Teller::story_taxman, HUB_1, [](Progress& p) { p.Visit(BOSS_5, 2); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress progress;
        c.setup(progress);
        // The result is dropped: only the side effects of choosing are checked.
        progress.Select(c.teller, c.level);
        EXPECT_EQ(progress.statistics.frogsy_button_available, c.frogsy_button);
        EXPECT_EQ(progress.statistics.taxman_button_available, c.taxman_button);
    }
}

TEST(Select_Dialogue, TheShadyBirdsDefaultLinesTakeTurns) {
    Progress progress;
    // With the intro and hub-unlock lines shown, only the default lines remain.
    progress.Shown(18).Complete(Seq::quest_easy_skeleton_1).Complete(Seq::quest_easy_skeleton_3).Shown(19);
    // Defaults cycle through 41, 42 and 43 by the stored index; each On_End advances it by one, so
    // five ends leave it at 5.
    const int32_t expected[] = {41, 42, 43, 41, 42};
    for (const int32_t group : expected) {
        Dialogue line = progress.Select(Teller::story_shady_bird, INTRO);
        EXPECT_EQ(line.group, group);
        EXPECT_FALSE(line.Has_News());
        line.On_End();
    }
    EXPECT_EQ(progress.statistics.shady_bird_default_dialogue_idx, 5);
    // A save edited by hand to a negative position still picks a line.
    const int32_t negative[][2] = {{-1, 43}, {-3, 41}, {-4, 43}, {-2147483647 - 1, 42}};
    for (const auto& c : negative) {
        progress.statistics.shady_bird_default_dialogue_idx = c[0];
        EXPECT_EQ(progress.Select(Teller::story_shady_bird, INTRO).group, c[1]) << c[0];
    }
}

TEST(Select_Dialogue, TheWeaponsmithRewardsEachTrialOnceAndTheLastTwice) {
    Progress progress;
    progress.Shown(71);
    const Seq trials[9] = {Seq::weaponsmith_spirit_blast, Seq::weaponsmith_machine_gun, Seq::weaponsmith_mines,
                           Seq::weaponsmith_grenade,      Seq::weaponsmith_vortex,      Seq::weaponsmith_flamethrower,
                           Seq::weaponsmith_orbital,      Seq::weaponsmith_candy_gun,   Seq::weaponsmith_sheepinator};
    // All nine trials are done at once, so rewards come one per selection, entry 0 first, each
    // moved on by On_End setting its flag.
    for (const Seq trial : trials) progress.Complete(trial);
    for (int32_t k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        Dialogue reward = progress.Select(Teller::story_weaponsmith, HUB_1);
        // The first reward is 72, the middle seven 73, and the ninth 74 with a count of 2.
        EXPECT_EQ(reward.group, k == 0 ? 72 : k < 8 ? 73 : 74);
        EXPECT_EQ(reward.count, k == 8 ? 2 : 1);
        EXPECT_EQ(reward.entry, k);
        EXPECT_TRUE(reward.Has_News());
        reward.On_End();  // no world to drop bananas in: the flag is still given
        EXPECT_TRUE(progress.statistics.Weaponsmith_Rewards()[k]);
    }
    // With all nine flags set, the weaponsmith moves on to 75.
    EXPECT_EQ(progress.Select(Teller::story_weaponsmith, HUB_1).group, 75);
}

TEST(Select_Dialogue, TheMetaGodElsewhereWarnsAndSaysItsDefault) {
    Progress progress;
    Log_Capture log;
    // HUB_1 is not a place the god's rules name, so selection warns and falls back to 9.
    EXPECT_EQ(progress.Select(Teller::story_meta_god, HUB_1).group, 9);
    EXPECT_TRUE(log.Contains("WARNING: Unknown level for meta god dialogue selection."));
    // The per-step look for the marker stays quiet.
    Log_Capture quiet;
    Dialogue_Context context = progress.Context(Teller::story_meta_god, HUB_1);
    // Turning log_warnings off gives the same 9 without a warning.
    context.log_warnings = false;
    EXPECT_EQ(Select_Dialogue(context).group, 9);
    EXPECT_FALSE(quiet.Contains("WARNING"));
}

TEST(Select_Dialogue, ARunningDialogueKeepsItsGroupWhenTheRulesMoveOn) {
    Progress progress;
    // The Dialogue is returned by value, so marking 18 shown afterwards leaves `intro` at 18 while
    // a new selection moves on to 41.
    Dialogue intro = progress.Select(Teller::story_shady_bird, INTRO);
    progress.Shown(18);
    EXPECT_EQ(intro.group, 18);
    EXPECT_EQ(progress.Select(Teller::story_shady_bird, INTRO).group, 41);
}

}  // namespace
