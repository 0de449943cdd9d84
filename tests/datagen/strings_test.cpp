// The strings file against the ids the code looks up: every string and every
// dialogue group in every language, in the shape the loader reads; and the
// translations against the English: the same group sizes and tags, nothing
// left untranslated, and CJK lines that a balloon can wrap.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "datagen/dialogue_groups.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

#include "game/schema/enums_l10n.h"
#define HM_L10N_NAME(name, value) #name,
static const char* const ID_NAMES[] = {HM_L10N_ID_LIST(HM_L10N_NAME)};
static std::vector<std::string> String_Names() {
    std::vector<std::string> names;
    for (const char* name : ID_NAMES)
        if (std::strcmp(name, "id_NONE") != 0) names.push_back(name + 3);  // without "id_"
    return names;
}

namespace {

constexpr int LANGUAGE_COUNT = 10;

struct Language_Data {
    std::map<std::string, std::string> strings;
    std::map<std::string, std::vector<std::string>> groups;
    std::map<std::string, int> group_sizes;
};

class Strings_File : public ::testing::Test {
protected:
    void SetUp() override {
        text = Read_Data_File("strings.l10n.xml");
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
        root = document.RootElement();
        ASSERT_NE(root, nullptr);
        for (const auto* lang = root->FirstChildElement(); lang; lang = lang->NextSiblingElement()) {
            Language_Data data;
            for (const auto* e = lang->FirstChildElement(); e; e = e->NextSiblingElement()) {
                const char* id = e->Attribute("id");
                ASSERT_NE(id, nullptr);
                if (std::strcmp(e->Name(), "s") == 0) {
                    data.strings[id] = e->GetText() ? e->GetText() : "";
                    continue;
                }
                data.group_sizes[id] = e->IntAttribute("size");
                auto& lines = data.groups[id];
                for (const auto* line = e->FirstChildElement(); line; line = line->NextSiblingElement())
                    lines.push_back(line->GetText() ? line->GetText() : "");
            }
            languages.push_back(std::move(data));
        }
    }

    std::string text;
    tinyxml2::XMLDocument document;
    const tinyxml2::XMLElement* root = nullptr;
    std::vector<Language_Data> languages;
};

TEST_F(Strings_File, Root_Counts_Match_The_Name_Tables) {
    EXPECT_EQ(root->IntAttribute("lang_count"), LANGUAGE_COUNT);
    EXPECT_EQ(root->IntAttribute("free_str_count"), int(String_Names().size()));
    EXPECT_EQ(root->IntAttribute("group_count"), int(std::size(DIALOGUE_GROUP_NAMES)));
    EXPECT_EQ(int(languages.size()), LANGUAGE_COUNT);
}

TEST_F(Strings_File, Every_String_Id_Has_Text_In_Every_Language) {
    std::vector<std::string> names = String_Names();
    std::set<std::string> known(names.begin(), names.end());
    for (size_t l = 0; l < languages.size(); ++l) {
        for (const std::string& name : names) {
            auto it = languages[l].strings.find(name);
            ASSERT_NE(it, languages[l].strings.end()) << "language " << l << " lacks " << name;
            EXPECT_FALSE(it->second.empty()) << "language " << l << ": " << name;
        }
        for (const auto& [name, value] : languages[l].strings)
            EXPECT_TRUE(known.count(name)) << "language " << l << " has unknown string " << name;
    }
}

TEST_F(Strings_File, Every_Dialogue_Group_Has_Its_Lines_In_Every_Language) {
    std::set<std::string> known(std::begin(DIALOGUE_GROUP_NAMES), std::end(DIALOGUE_GROUP_NAMES));
    for (size_t l = 0; l < languages.size(); ++l) {
        for (const char* name : DIALOGUE_GROUP_NAMES) {
            auto it = languages[l].groups.find(name);
            ASSERT_NE(it, languages[l].groups.end()) << "language " << l << " lacks group " << name;
            EXPECT_GE(it->second.size(), 1u) << name;
            // The loader makes "size" slots; extra lines would be dropped, missing ones empty.
            EXPECT_EQ(languages[l].group_sizes[name], int(it->second.size())) << name;
            for (const std::string& line : it->second) EXPECT_FALSE(line.empty()) << name;
        }
        for (const auto& [name, lines] : languages[l].groups)
            EXPECT_TRUE(known.count(name)) << "unknown group " << name;
    }
}

TEST_F(Strings_File, Groups_Timed_Line_By_Line_Hold_Their_Lines_In_Every_Language) {
    ASSERT_EQ(int(languages.size()), LANGUAGE_COUNT);
    for (const Dialogue_Group_Size& group : DIALOGUE_GROUP_SIZES)
        for (size_t l = 0; l < languages.size(); ++l) {
            EXPECT_EQ(languages[l].group_sizes[group.name], group.lines) << "language " << l << ": " << group.name;
            const std::vector<std::string>& lines = languages[l].groups[group.name];
            EXPECT_EQ(int(std::set<std::string>(lines.begin(), lines.end()).size()), group.lines)
                << "language " << l << ": " << group.name << " repeats a line";
        }
}

TEST_F(Strings_File, Each_Language_Names_Itself_In_Its_Own_Language) {
    static const char* const OWN_NAMES[LANGUAGE_COUNT] = {
        "English", "Suomi", "Deutsch", "简体中文", "日本語", "Français", "Español", "Italiano", "Português", "한국어"};
    ASSERT_EQ(int(languages.size()), LANGUAGE_COUNT);
    for (int l = 0; l < LANGUAGE_COUNT; ++l) EXPECT_EQ(languages[size_t(l)].strings["language_name"], OWN_NAMES[l]);
}

// Texts end up in 256-character buffers after their tags are filled in, and a
// tag the game does not know shows an error text.
TEST_F(Strings_File, Texts_Fit_Their_Buffers_And_Use_Known_Tags) {
    static const std::set<std::string> TAGS = {
        "basic_controls_keyboard", "control_quick", "control_boost", "control_weapon", "control_minion",
        "control_rage", "icon_rage", "tax_percent", "tax_amount", "gift_ball", "gift_boost", "gift_ghost",
        "gift_shield", "gift_speed"};
    auto check = [&](const std::string& where, const std::string& value) {
        EXPECT_LT(value.size(), 200u) << where;
        for (size_t open = value.find('<'); open != std::string::npos; open = value.find('<', open + 1)) {
            size_t close = value.find('>', open);
            ASSERT_NE(close, std::string::npos) << where;
            EXPECT_TRUE(TAGS.count(value.substr(open + 1, close - open - 1))) << where << ": " << value;
        }
    };
    for (const Language_Data& language : languages) {
        for (const auto& [name, value] : language.strings) check(name, value);
        for (const auto& [name, lines] : language.groups)
            for (const std::string& line : lines) check(name, line);
    }
}

// Every text of a language with its place: a string id, or a group id and line.
std::vector<std::pair<std::string, std::string>> Texts_Of(const Language_Data& language) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [name, value] : language.strings) texts.emplace_back(name, value);
    for (const auto& [name, lines] : language.groups)
        for (size_t i = 0; i < lines.size(); ++i) texts.emplace_back(name + "[" + std::to_string(i) + "]", lines[i]);
    return texts;
}

std::multiset<std::string> Tags_Of(const std::string& text) {
    std::multiset<std::string> tags;
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        tags.insert(text.substr(open, close - open + 1));
    }
    return tags;
}

// Callers address group lines by index, and a tag that a translation drops or
// renames shows the player a raw name instead of a key or an amount.
TEST_F(Strings_File, Translations_Keep_The_Group_Sizes_And_Tags_Of_English) {
    ASSERT_EQ(int(languages.size()), LANGUAGE_COUNT);
    const Language_Data& english = languages[0];
    std::map<std::string, std::string> english_texts;
    for (const auto& [where, text] : Texts_Of(english)) english_texts[where] = text;
    for (size_t l = 1; l < languages.size(); ++l) {
        for (const auto& [name, size] : english.group_sizes)
            EXPECT_EQ(languages[l].group_sizes[name], size) << "language " << l << ": " << name;
        for (const auto& [where, text] : Texts_Of(languages[l])) {
            auto it = english_texts.find(where);
            ASSERT_NE(it, english_texts.end()) << "language " << l << ": " << where;
            EXPECT_EQ(Tags_Of(text), Tags_Of(it->second)) << "language " << l << ": " << where << ": " << text;
        }
    }
}

// A text equal to the English one is a line nobody translated, unless the
// language shares the word with English.
TEST_F(Strings_File, No_Translation_Is_Left_In_English) {
    struct Shared_Word {
        const char* id;
        std::set<int> languages;  // 1 Finnish, 2 German, 5 French, 6 Spanish, 7 Italian, 8 Portuguese
    };
    const Shared_Word SHARED[] = {
        {"menu_ok", {2, 5}},
        {"menu_page", {5}},
        {"menu_main_options", {5}},
        {"menu_options_title", {5}},
        {"menu_save_slot_save_slot", {7}},
        {"menu_save_cloud_date", {5}},
        {"menu_save_cloud_cancel", {6, 7}},
        {"menu_display_native", {5}},
        {"menu_display_monitor", {6, 7, 8}},
        {"menu_acc_visual_aim_arrow_default", {2, 6, 8}},
        {"control_rage", {5}},
        {"menu_options_controls_controller", {2, 7}},
        {"menu_controls_controller_title", {2, 7}},
        {"menu_credits_full_license", {5}},
    };
    ASSERT_EQ(int(languages.size()), LANGUAGE_COUNT);
    std::map<std::string, std::string> english_texts;
    for (const auto& [where, text] : Texts_Of(languages[0])) english_texts[where] = text;
    for (int l = 1; l < LANGUAGE_COUNT; ++l)
        for (const auto& [where, text] : Texts_Of(languages[size_t(l)])) {
            if (text != english_texts[where]) continue;
            bool shared = false;
            for (const Shared_Word& word : SHARED) shared |= where == word.id && word.languages.count(l) > 0;
            EXPECT_TRUE(shared) << "language " << l << " leaves " << where << " in English: " << text;
        }
}

// The layout wraps only at spaces and CJK punctuation; a longer run than a
// balloon holds would stick out of it. Twelve full-width characters is about
// the narrowest balloon's line.
TEST_F(Strings_File, CJK_Texts_Offer_A_Break_Before_A_Balloon_Line_Fills) {
    constexpr int LONGEST_RUN = 12;
    ASSERT_EQ(int(languages.size()), LANGUAGE_COUNT);
    for (int l : {3, 4, 9}) {  // simplified Chinese, Japanese, Korean
        for (const auto& [where, text] : Texts_Of(languages[size_t(l)])) {
            int run = 0, longest = 0;
            const char* cursor = text.c_str();
            for (uint32_t c = Utf8_Next(&cursor); c != 0; c = Utf8_Next(&cursor)) {
                if (c == '<') {  // a tag becomes one key name or amount
                    while (*cursor && *cursor != '>') ++cursor;
                    if (*cursor) ++cursor;
                }
                run = Text_Is_Break_Character(c, nullptr) ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            EXPECT_LE(longest, LONGEST_RUN) << "language " << l << ": " << where << ": " << text;
        }
    }
}

}  // namespace
