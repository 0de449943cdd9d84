// The game variables: the name table against the statistics record, the reset
// passes, and the text tags that tips, dialogues and shop texts embed.
#include "game/sim/game_variables.h"

#include "engine/core/hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Init gives the values of a new slot. The tests compare against it and start from it.
std::unique_ptr<Game_Results_Persistent_Status> Fresh_Status() {
    auto status = std::make_unique<Game_Results_Persistent_Status>();
    Game_Results_Persistent_Status::Init(*status);
    return status;
}

// Each name's hash must find its own row. The row's field must lie inside Game_Statistics, and
// field addresses must rise strictly, so the table follows the record's declaration order.
TEST(Game_Variables, Every_Name_Finds_Its_Own_Row_And_Field) {
    auto status = Fresh_Status();
    Game_Statistics& statistics = status->game_statistics;
    const char* record = reinterpret_cast<const char*>(&statistics);
    const void* previous = nullptr;
    for (int32_t i = 0; i < GAME_VARIABLE_COUNT; ++i) {
        const Game_Variable_Row& row = GAME_VARIABLE_TABLE[i];
        EXPECT_EQ(Find_Game_Variable(Djb2_Hash(row.name)), i) << row.name;
        const void* field = row.field(statistics);
        EXPECT_GE(static_cast<const char*>(field), record);
        EXPECT_LT(static_cast<const char*>(field), record + sizeof(Game_Statistics));
        // previous starts as nullptr, so the first field always passes and each later one must sit
        // past the last.
        EXPECT_GT(field, previous) << row.name << " is out of record order";
        previous = field;
    }
    EXPECT_STREQ(GAME_VARIABLE_TABLE[0].name, "hero_health_pct");
    EXPECT_EQ(GAME_VARIABLE_TABLE[0].kind, GAME_VARIABLE_FLOAT);
    EXPECT_STREQ(GAME_VARIABLE_TABLE[62].name, "weaponsmith_reward_sheepinator");
    EXPECT_EQ(GAME_VARIABLE_TABLE[62].kind, GAME_VARIABLE_BOOL);
    // A name absent from the table gives -1.
    EXPECT_EQ(Find_Game_Variable(Djb2_Hash("shop_healing")), -1);
}

TEST(Game_Variables, Reset_Values_Equal_A_New_Slot) {
    auto fresh = Fresh_Status();
    auto played = Fresh_Status();
    // Every byte is set to 0x5a, so any field that no reset pass covers still differs from the
    // fresh slot.
    std::memset(static_cast<void*>(&played->game_statistics), 0x5a, sizeof(Game_Statistics));
    // All scopes from 0 to 3 run in turn, and together they must restore every row.
    for (int32_t scope = 0; scope <= 3; ++scope) Reset_Variables_Of_Scope(scope, played->game_statistics);
    for (int32_t i = 0; i < GAME_VARIABLE_COUNT; ++i) {
        const Game_Variable_Row& row = GAME_VARIABLE_TABLE[i];
        // Only the field's own bytes are compared, one for bool rows and four for every other
        // kind. Padding bytes, left at 0x5a, are never compared.
        const size_t size = row.kind == GAME_VARIABLE_BOOL ? 1 : 4;
        EXPECT_EQ(std::memcmp(row.field(played->game_statistics), row.field(fresh->game_statistics), size), 0)
            << row.name;
    }
}

TEST(Game_Variables, Scopes_Of_The_Carried_State) {
    struct Case {
        const char* name;
        int32_t scope;
    };
    const Case cases[] = {
        {"hero_health_pct", 2},         {"hero_primary_weapon_type", 0}, {"hero_secondary_weapon_type", 2},
        {"hero_locked_chain_counter", 2}, {"current_spirit", 2},          {"current_rage", 0},
        {"weapon_drop_previous", 2},    {"quest_max_chain", 2},          {"level_sheep_killed", 3},
        {"taxman_button_available", 2}, {"frogsy_button_available", 2},  {"stat_loot", 0},
    };
    for (const Case& c : cases) {
        const int32_t row = Find_Game_Variable(Djb2_Hash(c.name));
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(int32_t(GAME_VARIABLE_RESET_TABLE[row].scope), c.scope) << c.name;
    }
    // No row in the reset table uses the not-completed scope.
    int32_t scope_one = 0;
    for (const Game_Variable_Reset_Row& row : GAME_VARIABLE_RESET_TABLE)
        if (row.scope == VARIABLE_SCOPE_NOT_COMPLETED) ++scope_one;
    EXPECT_EQ(scope_one, 0);
}

// quest_max_chain (scope 2 above) is reset by the meta-change pass. level_sheep_killed (scope 3)
// waits for the every-transition pass, and stat_loot (scope 0) survives both.
TEST(Game_Variables, Meta_Change_Pass_Resets_The_Quest_And_Keeps_Lifetime_Statistics) {
    auto status = Fresh_Status();
    status->game_statistics.quest_max_chain = 250;
    status->game_statistics.stat_loot = 900;
    status->game_statistics.level_sheep_killed = 3;
    Reset_Variables_Of_Scope(VARIABLE_SCOPE_META_CHANGE, status->game_statistics);
    EXPECT_EQ(status->game_statistics.quest_max_chain, 0);
    EXPECT_EQ(status->game_statistics.stat_loot, 900);
    EXPECT_EQ(status->game_statistics.level_sheep_killed, 3);
    Reset_Variables_Of_Scope(VARIABLE_SCOPE_EVERY_TRANSITION, status->game_statistics);
    EXPECT_EQ(status->game_statistics.level_sheep_killed, 0);
}

TEST(Format_Text_Tags, Replaces_Tags_Without_Fallback) {
    auto status = Fresh_Status();
    status->game_statistics.stat_loot = 123;
    // A zero integer still renders as "0", as the multi-tag case shows.
    status->game_statistics.stat_spirit = 0;
    status->game_statistics.hero_health_pct = -1.0f;
    status->game_statistics.tutorial_shown_dash = true;
    struct Case {
        const char* text;
        const char* expected;
    };
    // An unclosed tag replaces the rest of the text with the error, and an unknown or empty name
    // is reported in quotes. A float renders with two decimals, a bool tag renders as nothing even
    // when true, and a lone '>' is kept as text.
    const Case cases[] = {
        {"no tags", "no tags"},
        {"", ""},
        {"<stat_loot>", "123"},
        {"<stat_loot> asdf", "123 asdf"},
        {"asdf <stat_loot>", "asdf 123"},
        {"asdf <stat_loot> fdsa", "asdf 123 fdsa"},
        {"<stat_spirit> asdf <stat_loot> fdsa <stat_loot>", "0 asdf 123 fdsa 123"},
        {"<", "ERROR (unclosed tag)"},
        {"as<df", "asERROR (unclosed tag)"},
        {"asdf<", "asdfERROR (unclosed tag)"},
        {"<stat_loot> then <stat_loot", "123 then ERROR (unclosed tag)"},
        {"a<stat_boot>b", "aERROR ('stat_boot')b"},
        {"a<>", "aERROR ('')"},
        {"<hero_health_pct>", "-1.00"},
        {"[<tutorial_shown_dash>]", "[]"},
        {"a > b", "a > b"},
    };
    for (const Case& c : cases) EXPECT_EQ(Format_Text_Tags(status->game_statistics, nullptr, c.text), c.expected) << c.text;
}

// The fallback runs only for names the table lacks, here "coin" and the empty name, hence two
// calls. current_loot is still read from the record.
TEST(Format_Text_Tags, Fallback_Fills_Unknown_Tags_Only) {
    auto status = Fresh_Status();
    status->game_statistics.current_loot = 40;
    Text_Tag_Fallback fallback;
    int calls = 0;
    fallback.context = &calls;
    // The lambda captures nothing and reaches its counter only through context.
    fallback.fill = [](void* context, const char* name, String_Fixed<256>& output) {
        ++*static_cast<int*>(context);
        output.Format("[%s]", name);
    };
    EXPECT_EQ(Format_Text_Tags(status->game_statistics, &fallback, "pay <coin> x<current_loot> <>"),
              "pay [coin] x40 []");
    EXPECT_EQ(calls, 2);
    // A replacement is held to 255 characters.
    fallback.fill = [](void*, const char*, String_Fixed<256>& output) {
        output.Format("%s", std::string(400, 'z').c_str());
    };
    // The tag is the whole text, so the result's size is the clipped replacement's size: 400
    // characters in, 255 out.
    EXPECT_EQ(Format_Text_Tags(status->game_statistics, &fallback, "<long>").size(), 255u);
}

}  // namespace
