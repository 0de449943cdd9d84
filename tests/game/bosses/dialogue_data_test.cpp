// The dialogue lines the game ships: every group has something to say, each its
// own words, and every tag in them is one the speaker can fill.
#include "engine/core/files.h"
#include "engine/text/l10n.h"
#include "game/sim/game_variables.h"
#include "story_strings.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Each language in the strings file must hold exactly this many groups, and the first test walks
// group ids 0 through 87.
constexpr int32_t GROUP_COUNT = 88;
// A group with more lines than this fails the first test.
constexpr int32_t MAX_LINES = 16;

std::string Read_Strings_File() {
    // Read from the source tree; a missing file gives an empty string, which the second test
    // asserts against.
    File_Buffer file = Read_Whole_File(HM_SOURCE_DIR_PATH "/data/strings.l10n.xml", false);
    std::string text;
    if (file.begin) text.assign(reinterpret_cast<const char*>(file.begin), file.Size());
    Free_File_Buffer(file);
    return text;
}

uint32_t Name_Hash(const std::string& name) {
    // Multiply-by-33 string hash seeded with 5381, wrapping as unsigned; for "ab": 5381*33+97 =
    // 177670, then 177670*33+98 = 5863208. Tags are looked up among the game variables by this
    // value.
    uint32_t hash = 5381u;
    for (const char c : name) hash = hash * 33u + uint32_t(uint8_t(c));
    return hash;
}

// The tags a group's speaker fills beyond the game variables.
std::set<std::string> Own_Tags(int32_t group) {
    // The same group numbers the selection test expects from the taxman, who may also name his
    // share.
    if (group >= 62 && group <= 70) return {"tax_percent", "tax_amount"};  // the taxman names his share
    // Groups outside both ranges may use only game variables.
    if (group >= 10 && group <= 14) return {"gift_ball", "gift_boost", "gift_ghost", "gift_shield", "gift_speed"};
    return {};
}

TEST(Dialogue_Data, EveryGroupSaysSomethingOfItsOwn) {
    Story_Strings strings;
    ASSERT_TRUE(strings.Loaded());
    // Maps each group's joined text to the first group that had it, so a later group with
    // identical lines is reported by name.
    std::map<std::string, int32_t> seen;
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        SCOPED_TRACE(L10N_GROUP_NAMES[group]);
        const int32_t lines = L10n_Get_Group_Size(group);
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, MAX_LINES);
        std::string whole;
        for (int32_t line = 0; line < lines; ++line) {
            const std::string text = L10n_Get_Group_String(group, line);
            EXPECT_FALSE(text.empty()) << "line " << line;
            // Joining with newlines keeps "a","bc" and "ab","c" apart, so groups match only when
            // every line matches.
            whole += text + "\n";
            // Every tag is a game variable or one the speaker fills.
            static const std::regex TAG("<([^<>]*)>");
            for (std::sregex_iterator it(text.begin(), text.end(), TAG), done; it != done; ++it) {
                const std::string name = (*it)[1];
                EXPECT_TRUE(Find_Game_Variable(Name_Hash(name)) >= 0 || Own_Tags(group).count(name))
                    << "tag <" << name << "> in line " << line;
            }
            // Once every well-formed tag is removed, any '<' left is an opener with no close;
            // "<<x>" leaves "<".
            EXPECT_EQ(std::regex_replace(text, TAG, "").find('<'), std::string::npos)
                << "an unclosed tag in line " << line;
        }
        // emplace keeps the first group's entry on a duplicate, so `other` names the earlier
        // group.
        const auto [other, fresh] = seen.emplace(whole, group);
        EXPECT_TRUE(fresh) << "the same lines as " << L10N_GROUP_NAMES[other->second];
    }
}

// Scanned with plain searches: a lazy regular expression over a whole language
// recurses once per character and overflows the stack on a file this size.
TEST(Dialogue_Data, EveryLanguageDeclaresTheLinesItHolds) {
    const std::string text = Read_Strings_File();
    ASSERT_FALSE(text.empty());
    constexpr size_t NONE = std::string::npos;
    const std::string language_open = "<language name=\"", group_open = "<g id=\"", size_open = " size=\"";
    int32_t languages = 0;
    // Each language runs from its opener to the first closing tag after it.
    for (size_t l = text.find(language_open); l != NONE; l = text.find(language_open, l + 1)) {
        ++languages;
        const size_t name_begin = l + language_open.size();
        const std::string name = text.substr(name_begin, text.find('"', name_begin) - name_begin);
        const size_t language_end = text.find("</language>", l);
        ASSERT_NE(language_end, NONE) << name;
        int32_t groups = 0;
        // Groups are searched only up to this language's close; npos also ends the loop since it
        // exceeds every position.
        for (size_t g = text.find(group_open, l); g < language_end; g = text.find(group_open, g + 1)) {
            ++groups;
            const size_t id_begin = g + group_open.size(), id_end = text.find('"', id_begin);
            const std::string id = text.substr(id_begin, id_end - id_begin);
            // The size attribute must follow the id's closing quote directly, as in id="x"
            // size="3".
            ASSERT_EQ(text.compare(id_end + 1, size_open.size(), size_open), 0) << name << " " << id;
            // stol reads the leading digits of the next eight characters and stops at the closing
            // quote.
            const long declared = std::stol(text.substr(id_end + 1 + size_open.size(), 8));
            const size_t group_end = text.find("</g>", g);
            ASSERT_LT(group_end, language_end) << name << " " << id;
            long count = 0;
            // Counts line openers between the group's start and its closing tag.
            for (size_t line = text.find("<line>", g); line < group_end; line = text.find("<line>", line + 1)) ++count;
            EXPECT_EQ(count, declared) << name << " " << id;
        }
        EXPECT_EQ(groups, GROUP_COUNT) << name;
    }
    // The file must hold exactly ten languages.
    EXPECT_EQ(languages, 10);
}

}  // namespace
