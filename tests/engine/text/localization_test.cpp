// The strings file, the language choice and the look-ups that follow it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/files.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "engine/text/text_font.h"
#include "engine/text/text_layout.h"
#include "game/assets/asset_manifest.h"
#include "support/damaged_strings_files.h"
#include "support/log_capture.h"

namespace {

// Each <s id> is matched against this table and the text lands at the name's index, so
// L10n_Get_String(1) reads "menu_back" and an id not in the table, such as "not_a_name", has no
// slot to fill.
const char* const STRING_NAMES[] = {"language_name", "menu_back", "menu_ok"};
// Group elements are matched by their id attribute, not their tag, so "intro" is group 0 and
// "outro" group 1 whatever the element is called.
const char* const GROUP_NAMES[] = {"intro", "outro"};

// Three languages; the third announces fewer texts than the others.
const char* const STRINGS_XML = R"(<?xml version="1.0" encoding="utf-8"?>
<root lang_count="3" free_str_count="3" group_count="2">
  <lang name="en">
    <s id="language_name">English</s>
    <s id="menu_back">Back</s>
    <s id="menu_ok">OK</s>
    <s id="not_a_name">skipped</s>
    <intro id="intro" size="3"><t>One</t><t>Two</t></intro>
    <outro id="outro" size="1"><t>Bye &amp; farewell</t><t>beyond the size</t></outro>
  </lang>
  <lang name="fi">
    <s id="language_name">Suomi</s>
    <s id="menu_back">Takaisin</s>
    <s id="menu_back">Palaa</s>
    <intro id="intro" size="1"><t>Yksi</t></intro>
  </lang>
  <lang name="de">
    <s id="language_name">  Deutsch  </s>
    <s id="menu_ok">Gut</s>
  </lang>
  <lang name="beyond"><s id="language_name">never read</s></lang>
</root>)";

// Every test gets a fresh handler and a freshly parsed strings file; the font set sits over
// FONT_COUNT empty font pointers, so L10n_Init can still pick a font group and set its scales
// without loading any font.
struct L10n_Test : ::testing::Test {
    std::unique_ptr<Localization_Data_Handler> handler = std::make_unique<Localization_Data_Handler>();
    Resource_Handle strings = std::make_shared<Resource_Entry>();
    std::shared_ptr<Text_Font> no_fonts[FONT_COUNT];
    std::unique_ptr<Font_Set> font_set = std::make_unique<Font_Set>(no_fonts);

    void SetUp() override {
        // The name tables must be set before Load, because parsing turns each id into an index
        // through them.
        handler->Set_Name_Tables(STRING_NAMES, 3, GROUP_NAMES, 2);
        const size_t size = std::strlen(STRINGS_XML);
        // The buffer is sized to the text alone, with no terminator copied; the parse is given the
        // size.
        Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(size));
        std::memcpy(buffer.data, STRINGS_XML, size);
        // L10n_Init reads whatever Prepare returns from the resource entry, so the entry must hold
        // Prepare's result, not the raw Load result.
        strings->data = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
    }
    void TearDown() override {
        // Shutdown comes before Free so the module no longer points at the data being freed; the
        // override goes back to -1 so the test at 288 cannot hold later tests to its language.
        L10n_Shutdown();
        handler->Free(strings->data);
        strings->data = nullptr;
        localization__language_override = -1;
    }
};

TEST_F(L10n_Test, Strings_And_Groups_Per_Language) {
    struct Case {
        int32_t language;
        const char* name;
        const char* back;
        const char* ok;
        int32_t intro_size;
        const char* intro_last;
    };
    const Case cases[] = {
        {0, "English", "Back", "OK", 3, ""},       // size 3, two children: the third is empty
        {1, "Suomi", "Palaa", "", 1, "Yksi"},      // a repeated id keeps the later text
        {2, "  Deutsch  ", "", "Gut", 0, ""},      // whitespace kept; missing texts empty
        {9, "  Deutsch  ", "", "Gut", 0, ""},      // beyond the loaded languages: the last one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Init is called again for each case with no Shutdown in between, so a repeated Init must
        // replace the previous language choice.
        L10n_Init(strings, font_set.get(), c.language, 0);
        EXPECT_STREQ(L10n_Get_String(0), c.name);
        EXPECT_STREQ(L10n_Get_String(1), c.back);
        EXPECT_STREQ(L10n_Get_String(2), c.ok);
        EXPECT_EQ(L10n_Get_Group_Size(0), c.intro_size);
        // The guard keeps a size-0 group from being read at index -1.
        if (c.intro_size > 0) {
            EXPECT_STREQ(L10n_Get_Group_String(0, c.intro_size - 1), c.intro_last);
        }
    }
    L10n_Init(strings, font_set.get(), 0, 0);
    EXPECT_EQ(L10n_Get_Group_Size(1), 1);
    EXPECT_STREQ(L10n_Get_Group_String(1, 0), "Bye & farewell");
    // Outside the tables: empty, never a crash.
    EXPECT_STREQ(L10n_Get_String(3), "");
    EXPECT_STREQ(L10n_Get_String(-1), "");
    EXPECT_STREQ(L10n_Get_Group_String(5, 0), "");
    EXPECT_STREQ(L10n_Get_Group_String(0, 7), "");
    // After Shutdown, lookups fall back to the empty string, just as out-of-range indexes do.
    L10n_Shutdown();
    EXPECT_STREQ(L10n_Get_String(0), "");
}

TEST_F(L10n_Test, Language_Choice_And_Font_Group) {
    struct Case {
        int32_t setting;
        int32_t system_code;
        int32_t language;
        float menu_scale;  // tells the font group
        bool logs_system_language;
    };
    const Case cases[] = {
        {-1, 3, 2, font_assets__de__font_menu_extra_scale, true},     // german
        {-1, 5, 0, 1.0f, true},                                       // portuguese: not offered
        {-1, 13, 4, font_assets__jp__font_menu_extra_scale, true},    // japanese
        {12, 0, 9, font_assets__ko__font_menu_extra_scale, false},    // held to 9
        {8, 0, 8, 1.0f, false},                                       // no row: group 0
    };
    for (const Case& c : cases) {
        // The trace packs both inputs into one number: setting 12 with code 0 gives 1200, and -1
        // with code 3 gives -97.
        SCOPED_TRACE(c.setting * 100 + c.system_code);
        Log_Capture log;
        // Enough languages loaded that the choice itself shows.
        auto* data = static_cast<Localization_Data*>(strings->data);
        // Ten language slots let a setting up to 9 stand as given; with only the three parsed
        // ones, setting 8 would be held to 2. The resize adds nothing after the first case.
        data->languages.resize(10);
        L10n_Init(strings, font_set.get(), c.setting, c.system_code);
        EXPECT_EQ(L10n_Get_Current_Language(), c.language);
        // Only the menu slot's scale is checked, because that is enough to tell which font group
        // the language chose.
        EXPECT_FLOAT_EQ(font_set->scales[font_slot_menu], c.menu_scale);
        // The system code is logged only when the setting is -1, which hands the choice to the
        // system.
        EXPECT_EQ(log.Contains("System language: " + std::to_string(c.system_code)), c.logs_system_language);
    }
    const std::unique_ptr<int32_t[]> list = L10n_Get_Language_List();
    // The list follows its own display order, not the order of the indexes.
    const int32_t expected[] = {0, 1, 2, 5, 6, 7, 3, 4, 9};
    for (int i = 0; i < L10N_LANGUAGE_LIST_COUNT; ++i) EXPECT_EQ(list[i], expected[i]);
}

TEST_F(L10n_Test, Override_Tweak_Held_To_Loaded_Languages) {
    L10n_Init(strings, font_set.get(), 0, 0);
    // The override is set after Init and still changes the next lookup, so it is read at lookup
    // time.
    localization__language_override = 1;
    EXPECT_STREQ(L10n_Get_String(0), "Suomi");
    // No resize happens in this test, so 50 is held to 2, the last of the three parsed languages.
    localization__language_override = 50;
    EXPECT_EQ(L10n_Get_Current_Language(), 2);
    EXPECT_STREQ(L10n_Get_String(0), "  Deutsch  ");
}

// A strings file that is no XML document would start the game without a word of
// text: it is refused as a damaged file is, with the parser's reason logged.
TEST(L10n_Load, A_File_That_Does_Not_Parse_Is_Refused) {
    File_Buffer file = Read_Whole_File(HM_SOURCE_DIR_PATH "/data/strings.l10n.xml", false);
    ASSERT_NE(file.begin, nullptr);
    const std::string game_file(reinterpret_cast<const char*>(file.begin), file.Size());
    Free_File_Buffer(file);
    // 102400 is 100 × 1024: the damaged variants are cut from a file of full game size, not from a
    // small sample.
    ASSERT_GT(game_file.size(), 102400u);
    std::vector<Damaged_Strings_File> cases = Damaged_Strings_Files(game_file);
    cases.push_back({"an element left open", "<root", "XML_ERROR_PARSING_ELEMENT"});
    cases.push_back({"no element at all", "<?xml version=\"1.0\"?>\n<!-- nothing -->\n", "holds no element"});
    Localization_Name_Tables names;
    // No string names are given, only group names, so the parse matches no free string by id; a
    // refusal does not depend on them.
    names.Set(nullptr, 0, L10N_GROUP_NAMES, L10N_GROUP_COUNT);
    for (const Damaged_Strings_File& c : cases) {
        SCOPED_TRACE(c.name);
        Log_Capture log;
        std::unique_ptr<Localization_Data> data(Parse_Localization_Data(c.bytes.data(), c.bytes.size(), names));
        EXPECT_EQ(data, nullptr);
        // Each phrase is counted exactly once, so a refused file must give one refusal and not a
        // line per failure.
        EXPECT_EQ(log.Count("Localization_Data: the strings file "), 1) << testing::PrintToString(log.Lines());
        EXPECT_EQ(log.Count(c.parser_error), 1) << testing::PrintToString(log.Lines());
        EXPECT_EQ(log.Count("the file is refused."), 1) << testing::PrintToString(log.Lines());
    }
}

// A count sizes arrays before anything is read: one that is no plain number or
// asks for more than the file could fill refuses the file, as a damaged one.
TEST_F(L10n_Test, Counts_Beyond_What_The_File_Holds_Refuse_It) {
    struct Case {
        const char* root_counts;
        const char* group_size;
        const char* refused;  // the count the log names; null when the file is taken
        size_t languages;
    };
    const Case cases[] = {
        {R"(lang_count="2" free_str_count="3" group_count="2")", "2", nullptr, 2},
        // Announced and left out, within the allowance: empty slots, as before.
        {R"(lang_count="10" free_str_count="342" group_count="88")", "300", nullptr, 10},
        {R"(lang_count="2000000000" free_str_count="3" group_count="2")", "2", "lang_count \"2000000000\"", 0},
        {R"(lang_count="2" free_str_count="2000000000" group_count="2")", "2", "free_str_count \"2000000000\"", 0},
        {R"(lang_count="2" free_str_count="3" group_count="2000000000")", "2", "group_count \"2000000000\"", 0},
        {R"(lang_count="2" free_str_count="3" group_count="2")", "2000000000", "size \"2000000000\"", 0},
        {R"(lang_count="2" free_str_count="3" group_count="2")", "99999999999", "size \"99999999999\"", 0},
        {R"(lang_count="360000000x42" free_str_count="3" group_count="2")", "2", "lang_count \"360000000x42\"", 0},
        {R"(lang_count="2" free_str_count=" 3" group_count="2")", "2", "free_str_count \" 3\"", 0},
        {R"(lang_count="2" free_str_count="3" group_count="-1")", "2", "group_count \"-1\"", 0},
        {R"(lang_count="2" free_str_count="3" group_count="2")", "1e3", "size \"1e3\"", 0},
        // Each below the limit, together more slots than the file could fill.
        {R"(lang_count="300" free_str_count="300" group_count="2")", "2", "300 languages of 300 strings", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root_counts + std::string(" size=") + c.group_size);
        // The first language holds menu_back and one intro text under the given size; the second
        // holds only menu_back. In the accepted cases, that is all the lookups below read.
        const std::string xml = std::string("<root ") + c.root_counts + R"(>
  <lang><s id="menu_back">Back</s><g id="intro" size=")" + c.group_size + R"("><t>One</t></g></lang>
  <lang><s id="menu_back">Takaisin</s></lang>
</root>)";
        Log_Capture log;
        Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(xml.size()));
        std::memcpy(buffer.data, xml.data(), xml.size());
        std::unique_ptr<Localization_Data> data(
            static_cast<Localization_Data*>(handler->Load(Resource_Description(), buffer)));
        if (c.refused) {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(log.Count("Localization_Data: the strings file's "), 1) << testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count(c.refused), 1) << testing::PrintToString(log.Lines());
            EXPECT_EQ(log.Count("the file is refused."), 1);
        } else {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->languages.size(), c.languages);
            // String 1 of language 1 is menu_back in the second language; it shows that the second
            // language was parsed after the counts were checked.
            EXPECT_STREQ(L10n_Lookup_String(data.get(), 1, 1), "Takaisin");
            EXPECT_STREQ(L10n_Lookup_Group_String(data.get(), 0, 0, 0), "One");
            // An accepted file logs nothing, even when it announces far more slots than it fills,
            // as in the second case.
            EXPECT_EQ(log.Lines().size(), 0u);
        }
    }
}

// The limits leave room to spare for the game's own file.
TEST(L10n_Load, The_Game_s_Own_Strings_File_Is_Within_Its_Limits) {
    File_Buffer file = Read_Whole_File(HM_SOURCE_DIR_PATH "/data/strings.l10n.xml", false);
    ASSERT_NE(file.begin, nullptr);
    Localization_Name_Tables names;
    names.Set(nullptr, 0, L10N_GROUP_NAMES, L10N_GROUP_COUNT);
    Log_Capture log;
    std::unique_ptr<Localization_Data> data(
        Parse_Localization_Data(reinterpret_cast<const char*>(file.begin), file.Size(), names));
    Free_File_Buffer(file);
    ASSERT_NE(data, nullptr);
    // Ten languages are expected from the game's file, matching the ten-slot resize used in the
    // language-choice test.
    EXPECT_EQ(data->languages.size(), 10u);
    // Group index 2 is named meta_god_intro in the trailing comment; a size above 0 shows its
    // texts were read.
    EXPECT_GT(L10n_Lookup_Group_Size(data.get(), 0, 2), 0);  // meta_god_intro
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(L10n_Test, Key_Name_Of_Arrow_Keys_Is_Localised) {
    auto* data = static_cast<Localization_Data*>(strings->data);
    // The strings are grown to 130 so index L10N_ID_KEYBOARD_KEY_UP has a slot; Init runs after
    // the edit and reads the edited data.
    data->languages[0].strings.resize(130);
    data->languages[0].strings[L10N_ID_KEYBOARD_KEY_UP] = "Up arrow";
    L10n_Init(strings, font_set.get(), 0, 0);
    Text_Tag_String s;
    // Key 2 is expected to yield the current language's string at L10N_ID_KEYBOARD_KEY_UP.
    Text_Tag_Key_Name(2, nullptr, s);
    EXPECT_STREQ(s.C_Str(), "Up arrow");
}

TEST(Font_Set_Test, Language_Groups) {
    std::shared_ptr<Text_Font> fonts[FONT_COUNT];
    // Empty font pointers are enough here, since only the slot table and the scales are checked.
    std::unique_ptr<Font_Set> set = std::make_unique<Font_Set>(fonts);
    EXPECT_EQ(FONT_SLOT_TABLE[0][font_slot_menu], 7);
    set->Set_Language_Group(3);
    // Group 3 scales the menu slot by the jp extra; the hud_small check shows that other slots
    // stay at 1.
    EXPECT_FLOAT_EQ(set->scales[font_slot_menu], font_assets__jp__font_menu_extra_scale);
    EXPECT_FLOAT_EQ(set->scales[font_slot_hud_small], 1.0f);
    EXPECT_EQ(FONT_SLOT_TABLE[3][font_slot_hud_bar_numbers], 0);
    EXPECT_EQ(FONT_SLOT_TABLE[3][font_slot_speech_boss], 21);
    EXPECT_EQ(FONT_SLOT_TABLE[2][font_slot_hud_small], 5);
    // Every font row must name a texture asset and a description asset that the manifest can find;
    // Find_Asset_Index gives a negative value when one is missing.
    for (const Font_Table_Row& row : FONT_TABLE) {
        EXPECT_GE(Find_Asset_Index(row.texture_asset_name), 0) << row.texture_asset_name;
        EXPECT_GE(Find_Asset_Index(row.description_asset_name), 0) << row.description_asset_name;
    }
}

}  // namespace
