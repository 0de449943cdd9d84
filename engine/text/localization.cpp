#include "engine/text/localization.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"

const char* const L10N_GROUP_NAMES[L10N_GROUP_COUNT] = {
    "shop_looto_boxo_open", "shop_looto_boxo_wait_box", "meta_god_intro", "meta_god_intro_repeat",
    "meta_god_intro_fail", "meta_god_boss_1_completed", "meta_god_boss_2_completed", "meta_god_boss_3_completed",
    "meta_god_boss_4_completed", "meta_god_default_1", "frogsy_unlock_gifts_1", "frogsy_unlock_gifts_2",
    "frogsy_unlock_gifts_3", "frogsy_unlock_storage_room", "frogsy_final_boss", "frogsy_default_1", "frogsy_end",
    "frogsy_default_end", "shady_bird_intro", "shady_bird_world_1_unlock_hub", "shady_bird_world_1_all",
    "shady_bird_world_2_intro", "shady_bird_world_2_all", "shady_bird_world_3_intro", "shady_bird_world_3_all",
    "shady_bird_world_4_intro", "shady_bird_world_4_all", "shady_bird_master_quest_intro",
    "shady_bird_master_quest_done", "shady_bird_hub_1_intro", "shady_bird_hub_2_intro", "shady_bird_hub_3_intro",
    "shady_bird_weaponsmith_unlock", "shady_bird_player_death_1", "shady_bird_minions_1", "shady_bird_minions_2",
    "shady_bird_spirit_tutorial", "shady_bird_weapon_first", "shady_bird_weapon_flamethrower",
    "shady_bird_weapon_spirit_blast", "shady_bird_weapon_candy_gun", "shady_bird_default_1", "shady_bird_default_2",
    "shady_bird_default_3", "shady_bird_default_4", "shady_bird_default_5", "shady_bird_default_6",
    "shady_bird_default_7", "shady_bird_default_8", "shady_bird_default_9", "shady_bird_default_10",
    "shady_bird_default_11", "shady_bird_default_12", "shady_bird_end", "shady_bird_default_end", "moolama_step_1",
    "moolama_step_2", "moolama_step_3", "moolama_step_4", "moolama_default", "moolama_end", "moolama_default_end",
    "taxman_intro", "taxman_tax_ok_1", "taxman_tax_ok_2", "taxman_tax_ok_3", "taxman_tax_ok_repeat",
    "taxman_tax_fail_1", "taxman_default_1", "taxman_done", "taxman_done_repeat", "weaponsmith_intro",
    "weaponsmith_one_done", "weaponsmith_more_done", "weaponsmith_all_done", "weaponsmith_all_done_unlock",
    "weaponsmith_default_1", "prisoner_shout_1", "crow_no_egg", "crow_egg_boss_entry", "boss_sheep_intro_shout",
    "boss_5_intro_shout", "boss_5_escalate_1", "boss_5_escalate_2", "boss_5_fake_death", "boss_6_intro",
    "boss_director_intro", "boss_director_death",
};

const L10n_Language_Row L10N_LANGUAGE_TABLE[L10N_LANGUAGE_ROW_COUNT] = {
    {"english", 0, 0, 0}, {"finnish", 7, 1, 0},   {"german", 3, 2, 1},    {"french", 1, 5, 0},    {"spanish", 4, 6, 0},
    {"italian", 2, 7, 0}, {"schinese", 12, 3, 2}, {"japanese", 13, 4, 3}, {"koreana", 14, 9, 4},
};

void Localization_Name_Tables::Set(const char* const* string_names, int string_count, const char* const* group_names,
                                   int group_count) {
    string_ids.clear();
    group_ids.clear();
    for (int i = 0; i < string_count; ++i) string_ids[Djb2_Hash(string_names[i])] = i;
    for (int i = 0; i < group_count; ++i) group_ids[Djb2_Hash(group_names[i])] = i;
}

namespace {

// Slot of the element's "id"; -1 when it has none, is not in the table or lies
// past what the language allocated.
int32_t Find_Slot(const tinyxml2::XMLElement& element, const std::map<uint32_t, int32_t>& ids, size_t slot_count) {
    const char* id = element.Attribute("id");
    if (!id) return -1;
    const auto found = ids.find(Djb2_Hash(id));
    if (found == ids.end() || found->second < 0 || size_t(found->second) >= slot_count) return -1;
    return found->second;
}

std::string Text_Of(const tinyxml2::XMLElement& element) {
    const char* text = element.GetText();
    return text ? std::string(text) : std::string();
}

// Each count sizes an array before anything is read, so a count is held to what
// the file could fill: no slot is written by fewer than four bytes ("<a/>"),
// and a language, a string or a group line the file announces but leaves out is
// allowed within a fixed allowance (the game's own file announces about 5600).
struct Slot_Budget {
    uint64_t left = 0;
    bool Take(uint64_t slots) {
        if (slots > left) return false;
        left -= slots;
        return true;
    }
};

constexpr uint64_t L10N_SLOTS_ALLOWED_EMPTY = 65536;
constexpr uint64_t L10N_BYTES_PER_SLOT = 4;

// A count is a plain decimal number: "360000000x42" or "-1" is no count.
// Missing, it counts 0.
bool Read_Count(const tinyxml2::XMLElement& element, const char* name, uint64_t* count) {
    const char* text = element.Attribute(name);
    *count = 0;
    if (!text) return true;
    const size_t length = strlen(text);
    if (length == 0 || length > 10) return false;
    uint64_t value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + uint64_t(text[i] - '0');
    }
    if (value > uint64_t(INT32_MAX)) return false;
    *count = value;
    return true;
}

void Refuse(const tinyxml2::XMLElement& element, const char* name) {
    const char* text = element.Attribute(name);
    Log_Message("Localization_Data: the strings file's %s \"%.40s\" (in <%.40s>) is more than the file can hold or "
                "no count; the file is refused.",
                name, text ? text : "", element.Name());
}

// False when a group's size is refused.
bool Read_Language(const tinyxml2::XMLElement& element, const Localization_Name_Tables& names,
                   Localization_Language& language, Slot_Budget& budget) {
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (std::string(child->Name()) == "s") {
            const int32_t slot = Find_Slot(*child, names.string_ids, language.strings.size());
            if (slot >= 0) language.strings[slot] = Text_Of(*child);
            continue;
        }
        const int32_t slot = Find_Slot(*child, names.group_ids, language.groups.size());
        if (slot < 0) continue;
        uint64_t size = 0;
        if (!Read_Count(*child, "size", &size) || !budget.Take(size)) {
            Refuse(*child, "size");
            return false;
        }
        std::vector<std::string>& group = language.groups[slot];
        group.assign(size_t(size), std::string());
        size_t k = 0;
        for (const tinyxml2::XMLElement* line = child->FirstChildElement(); line && k < size;
             line = line->NextSiblingElement(), ++k)
            group[k] = Text_Of(*line);
    }
    return true;
}

}  // namespace

// The parser reads each level of elements one call deeper and refuses a document
// nested deeper than its limit, so 200,000 nested elements fail to parse instead
// of running the loader thread out of stack. The game's own file is 4 deep.
static_assert(TINYXML2_MAX_ELEMENT_DEPTH >= 4 && TINYXML2_MAX_ELEMENT_DEPTH <= 1000,
              "the XML parser must refuse deep nesting");

Localization_Data* Parse_Localization_Data(const char* text, size_t size, const Localization_Name_Tables& names) {
    // A file that is no XML document would start the game without a word of
    // text: it is damaged, as one with a refused count is.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!text) {
        Log_Message("Localization_Data: the strings file has no bytes; the file is refused.");
        return nullptr;
    }
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        Log_Message("Localization_Data: the strings file does not parse (%s); the file is refused.",
                    document.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) {
        Log_Message("Localization_Data: the strings file holds no element; the file is refused.");
        return nullptr;
    }
    uint64_t language_count = 0, string_count = 0, group_count = 0;
    Slot_Budget budget{size / L10N_BYTES_PER_SLOT + L10N_SLOTS_ALLOWED_EMPTY};
    for (const auto& [name, count] : {std::pair<const char*, uint64_t*>{"lang_count", &language_count},
                                      {"free_str_count", &string_count},
                                      {"group_count", &group_count}}) {
        if (!Read_Count(*root, name, count) || !budget.Take(*count)) {
            Refuse(*root, name);
            return nullptr;
        }
    }
    // Every language holds all the string and group slots; counts are below 2^31,
    // so the product cannot overflow.
    if (!budget.Take(language_count * (string_count + group_count))) {
        Log_Message("Localization_Data: the strings file's %llu languages of %llu strings and %llu groups are more than "
                    "the file can hold; the file is refused.",
                    (unsigned long long)language_count, (unsigned long long)string_count,
                    (unsigned long long)group_count);
        return nullptr;
    }
    std::unique_ptr<Localization_Data> data = std::make_unique<Localization_Data>();
    data->languages.resize(size_t(language_count));
    for (Localization_Language& language : data->languages) {
        // Languages the file announced but did not hold still answer "" for every slot.
        language.strings.assign(size_t(string_count), std::string());
        language.groups.assign(size_t(group_count), std::vector<std::string>());
    }
    size_t i = 0;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element && i < language_count;
         element = element->NextSiblingElement(), ++i)
        if (!Read_Language(*element, names, data->languages[i], budget)) return nullptr;
    return data.release();
}

int32_t L10n_Language_From_System_Code(int32_t system_code) {
    for (const L10n_Language_Row& row : L10N_LANGUAGE_TABLE)
        if (row.system_code == system_code) return row.language;
    return 0;
}

int32_t L10n_Font_Group_Of_Language(int32_t language) {
    for (const L10n_Language_Row& row : L10N_LANGUAGE_TABLE)
        if (row.language == language) return row.font_group;
    return 0;
}

int32_t L10n_Effective_Language(int32_t current, int32_t loaded_language_count) {
    const int32_t override_language = localization__language_override;
    const int32_t language = override_language < 0 ? current : override_language;
    // A language the file does not hold (Korean chosen, fewer languages loaded)
    // would find no texts at all; the last loaded language answers instead.
    return std::clamp(language, 0, std::max(0, loaded_language_count - 1));
}

namespace {

const Localization_Language* Language_Of(const Localization_Data* data, int32_t language) {
    if (!data || language < 0 || size_t(language) >= data->languages.size()) return nullptr;
    return &data->languages[language];
}

const std::vector<std::string>* Group_Of(const Localization_Data* data, int32_t language, int32_t group) {
    const Localization_Language* lang = Language_Of(data, language);
    if (!lang || group < 0 || size_t(group) >= lang->groups.size()) return nullptr;
    return &lang->groups[group];
}

}  // namespace

const char* L10n_Lookup_String(const Localization_Data* data, int32_t language, int32_t id) {
    const Localization_Language* lang = Language_Of(data, language);
    if (!lang || id < 0 || size_t(id) >= lang->strings.size()) return "";
    return lang->strings[id].c_str();
}

const char* L10n_Lookup_Group_String(const Localization_Data* data, int32_t language, int32_t group, int32_t index) {
    const std::vector<std::string>* texts = Group_Of(data, language, group);
    if (!texts || index < 0 || size_t(index) >= texts->size()) return "";
    return (*texts)[index].c_str();
}

int32_t L10n_Lookup_Group_Size(const Localization_Data* data, int32_t language, int32_t group) {
    const std::vector<std::string>* texts = Group_Of(data, language, group);
    return texts ? int32_t(texts->size()) : 0;
}
