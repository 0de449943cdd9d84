// A dialogue walks its group's lines, fills their tags and, at its end, changes
// the game once: a shown flag, the taxman's share, Frogsy's button, the next
// default line.
#include "game/sim/dialogue.h"
#include "game/sim/persistent_status.h"
#include "story_strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only five groups carry lines; the rest of the 88 declared groups, group 0 among them, load
// empty. The tags are written as escaped angle brackets, so each loaded line holds literal <name>
// markers for Get_Line_Text to fill.
const char* const LINES_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<strings lang_count="1" free_str_count="0" group_count="88">
  <language name="english">
    <g id="meta_god_intro" size="2"><line>Hello, little bear.</line><line>Half of it is 100% yours.</line></g>
    <g id="meta_god_intro_repeat" size="1"><line>Only line.</line></g>
    <g id="taxman_tax_ok_1" size="1"><line>I take &lt;tax_percent&gt;%: &lt;tax_amount&gt;. &lt;mystery&gt;</line></g>
    <g id="frogsy_unlock_gifts_1" size="1"><line>[&lt;gift_ball&gt;|&lt;gift_speed&gt;|&lt;nothing&gt;]</line></g>
    <g id="shady_bird_intro" size="1"><line>Loot: &lt;current_loot&gt;, &lt;unknown_tag&gt;</line></g>
  </language>
</strings>)";

// Each constant is the group index the tests expect for the like-named group in LINES_XML.
constexpr int32_t META_GOD_INTRO = 2, META_GOD_INTRO_REPEAT = 3, FROGSY_GIFTS_1 = 10, SHADY_INTRO = 18,
                  TAXMAN_TAX_OK_1 = 63;

// Every test gets freshly parsed strings and a persistent record reset in SetUp. statistics is
// declared after persistent so that it binds to an already built member, and it aliases
// persistent.game_statistics, so a write seen through one is seen through the other.
struct Dialogue_Test : testing::Test {
    Story_Strings strings{LINES_XML};
    Game_Results_Persistent_Status persistent;
    Game_Statistics& statistics = persistent.game_statistics;

    void SetUp() override {
        ASSERT_TRUE(strings.Loaded());
        Game_Results_Persistent_Status::Init(persistent);
    }
    // The dialogue's context points at the fixture's own records, so whatever On_End writes lands
    // where the tests read it.
    Dialogue Make(Dialogue_Group_Id group) {
        Dialogue dialogue;
        dialogue.group = group;
        dialogue.context.statistics = &statistics;
        dialogue.context.persistent = &persistent;
        return dialogue;
    }
    std::string Text(const Dialogue& dialogue) {
        Dialogue_Text text;
        dialogue.Get_Line_Text(statistics, text);
        return text.C_Str();
    }
};

TEST_F(Dialogue_Test, LinesAdvanceToTheLastAndStayThere) {
    Dialogue two = Make(META_GOD_INTRO);
    EXPECT_EQ(two.Line_Count(), 2);
    EXPECT_FALSE(two.Is_Last_Line());
    EXPECT_EQ(Text(two), "Hello, little bear.");
    EXPECT_EQ(two.Next_Line(), 1);
    EXPECT_TRUE(two.Is_Last_Line());
    // A percent sign is text, never a format.
    EXPECT_EQ(Text(two), "Half of it is 100% yours.");
    EXPECT_EQ(two.Next_Line(), 1);

    // One line: already the last; the text is appended to what the caller holds.
    Dialogue one = Make(META_GOD_INTRO_REPEAT);
    EXPECT_TRUE(one.Is_Last_Line());
    // The buffer already holds "> ", and Get_Line_Text adds the line after it rather than
    // replacing it.
    Dialogue_Text text("%s", "> ");
    one.Get_Line_Text(statistics, text);
    EXPECT_STREQ(text.C_Str(), "> Only line.");
}

TEST_F(Dialogue_Test, NoGroupOrNoLinesSaysNothing) {
    // The ids tried are the none marker, 88 (one past the declared count), one far above, one
    // negative, and 0, which is in range but has no lines.
    const Dialogue_Group_Id groups[] = {DIALOGUE_GROUP_NONE, 88, 1000, -7, 0 /* loaded without lines */};
    for (const Dialogue_Group_Id group : groups) {
        SCOPED_TRACE(group);
        Dialogue dialogue = Make(group);
        dialogue.end = Dialogue_End::mark_shown;
        // The flag equals the group, so an out-of-range id would also be an out-of-range index
        // into the shown flags.
        dialogue.flag = group;
        EXPECT_EQ(dialogue.Line_Count(), 0);
        EXPECT_TRUE(dialogue.Is_Last_Line());
        EXPECT_EQ(dialogue.Next_Line(), 0);
        EXPECT_EQ(Text(dialogue), "");
        // A flag outside the 88 is never written.
        const Game_Statistics before = statistics;
        dialogue.On_End();
        // Only out-of-range ids are compared in full, because group 0 is a valid index whose shown
        // flag On_End may legitimately set.
        if (group < 0 || group >= DIALOGUE_GROUP_ID_COUNT) {
            EXPECT_TRUE(statistics == before);
        }
    }
}

TEST_F(Dialogue_Test, TagsComeFromTheGameOrTheSpeakersOwnCallback) {
    statistics.current_loot = 120;
    Dialogue taxman = Make(TAXMAN_TAX_OK_1);
    taxman.tags = Dialogue_Tags::taxman;
    // These fill <tax_percent> and <tax_amount>. The unknown <mystery> turns into the taxman's own
    // error text.
    taxman.tax_percent = 25;
    taxman.amount = 30;
    EXPECT_EQ(Text(taxman), "I take 25%: \xE2\x82\x80" "30. <TAXMAN-TAG-ERROR>");

    Dialogue frogsy = Make(FROGSY_GIFTS_1);
    frogsy.tags = Dialogue_Tags::frogsy_gift;
    // The frogsy callback replaces each gift tag with its fixed text, and <nothing> with nothing
    // at all.
    EXPECT_EQ(Text(frogsy), "[\xE2\x82\x81|\xE2\x82\x85|]");

    // Without a callback an unknown tag shows the error text.
    EXPECT_EQ(Text(Make(SHADY_INTRO)), "Loot: 120, ERROR ('unknown_tag')");
}

TEST_F(Dialogue_Test, TheEndChangesTheGameAsItsKindSays) {
    struct Case {
        const char* name;
        Dialogue_End end;
        int32_t flag, amount, loot_before;
        int32_t loot_after;
        bool taxman_button, frogsy_button, shown;
        int32_t default_index;
    };
    // Worked cases: a share of 25 from 100 leaves 75. A share of 25 from 10 takes only what is
    // there, leaving 0. A share of -40 takes nothing. A loot of -5 is left as it is. A flag of -1
    // marks nothing. The shady-bird end moves the default index from 0 to 1.
    const Case cases[] = {
        {"nothing", Dialogue_End::none, 5, 0, 100, 100, false, false, false, 0},
        {"shown flag", Dialogue_End::mark_shown, 5, 0, 100, 100, false, false, true, 0},
        {"taxman takes his share", Dialogue_End::taxman, 5, 25, 100, 75, true, false, true, 0},
        {"taxman without a flag", Dialogue_End::taxman, -1, 25, 100, 75, true, false, false, 0},
        // The loot fell since he named the price: never more than the hero has.
        {"taxman, loot spent meanwhile", Dialogue_End::taxman, 5, 25, 10, 0, true, false, true, 0},
        {"taxman, a negative share", Dialogue_End::taxman, 5, -40, 10, 10, true, false, true, 0},
        {"taxman, debt in a bad save", Dialogue_End::taxman, 5, 25, -5, -5, true, false, true, 0},
        {"frogsy's gift", Dialogue_End::frogsy_gift, -1, 0, 100, 100, false, true, true, 0},
        {"next default line", Dialogue_End::shady_bird_default, -1, 0, 100, 100, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset record; otherwise buttons, flags and the default index
        // left by earlier cases would leak in.
        Game_Results_Persistent_Status::Init(persistent);
        statistics.current_loot = c.loot_before;
        Dialogue dialogue = Make(5);
        dialogue.end = c.end;
        dialogue.flag = c.flag;
        dialogue.amount = c.amount;
        dialogue.On_End();
        EXPECT_EQ(statistics.current_loot, c.loot_after);
        EXPECT_EQ(statistics.taxman_button_available, c.taxman_button);
        EXPECT_EQ(statistics.frogsy_button_available, c.frogsy_button);
        EXPECT_EQ(statistics.Dialogue_Shown_Flags()[5], c.shown);
        EXPECT_EQ(statistics.shady_bird_default_dialogue_idx, c.default_index);
    }
}

TEST_F(Dialogue_Test, WithoutARecordToWriteTheEndChangesNothing) {
    // Built without Make, so the context is left at its defaults and has neither statistics nor a
    // simulation to write to.
    Dialogue dialogue;
    dialogue.group = META_GOD_INTRO;
    // The weaponsmith reward is included as well, though it is absent from the table test.
    for (const Dialogue_End end : {Dialogue_End::mark_shown, Dialogue_End::taxman, Dialogue_End::frogsy_gift,
                                   Dialogue_End::shady_bird_default, Dialogue_End::weaponsmith_reward}) {
        dialogue.end = end;
        dialogue.flag = META_GOD_INTRO;
        dialogue.On_End();  // no statistics, no simulation: no crash, no write
    }
    // The fixture's statistics were never linked to this dialogue, so the flag must stay unset.
    EXPECT_FALSE(statistics.Dialogue_Shown_Flags()[META_GOD_INTRO]);
}

}  // namespace
