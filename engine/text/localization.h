#pragma once
// Every text the player reads, all languages side by side, loaded from
// "strings.l10n.xml". Lookups are plain indexing: language, then slot.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Localization_Language {
    std::vector<std::string> strings;              // slot i: L10n::Id value i
    std::vector<std::vector<std::string>> groups;  // slot g: the group's texts in file order
};

struct Localization_Data {
    std::vector<Localization_Language> languages;
};

// djb2 of each name -> its slot. A name hashed twice keeps the later slot.
struct Localization_Name_Tables {
    std::map<uint32_t, int32_t> string_ids;
    std::map<uint32_t, int32_t> group_ids;

    void Set(const char* const* string_names, int string_count, const char* const* group_names, int group_count);
};

// Parses the strings file. Whatever the file does not supply stays empty. Null
// (logged) for a damaged file: one that does not parse as XML or holds no
// element, or whose count (lang_count, free_str_count, group_count, a group's
// size) is no plain decimal number or asks for more slots than it could fill.
Localization_Data* Parse_Localization_Data(const char* text, size_t size, const Localization_Name_Tables& names);

// The dialogue and shout groups, in slot order.
enum { L10N_GROUP_COUNT = 88 };
extern const char* const L10N_GROUP_NAMES[L10N_GROUP_COUNT];

// Languages offered to the player, in menu order, with the platform's language
// code and the font group each one uses.
struct L10n_Language_Row {
    const char* platform_name;
    int32_t system_code;
    int32_t language;
    int32_t font_group;
};
enum { L10N_LANGUAGE_ROW_COUNT = 9, L10N_MAX_LANGUAGE = 9, L10N_NO_LANGUAGE = 10 };
extern const L10n_Language_Row L10N_LANGUAGE_TABLE[L10N_LANGUAGE_ROW_COUNT];

// Language of a platform language code; 0 for a code no row has.
int32_t L10n_Language_From_System_Code(int32_t system_code);
// Font group of a language; 0 for a language without a row.
int32_t L10n_Font_Group_Of_Language(int32_t language);
// The language lookups answer in: the override tweak when it is 0 or more,
// else `current`; either held to the loaded languages.
int32_t L10n_Effective_Language(int32_t current, int32_t loaded_language_count);

// Texts of one loaded data set in one language. Anything outside what was
// loaded (language, slot, group, index) answers "" or 0, never reads past.
const char* L10n_Lookup_String(const Localization_Data* data, int32_t language, int32_t id);
const char* L10n_Lookup_Group_String(const Localization_Data* data, int32_t language, int32_t group, int32_t index);
int32_t L10n_Lookup_Group_Size(const Localization_Data* data, int32_t language, int32_t group);
