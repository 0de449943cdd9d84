#include "engine/text/localization.h"

#include <tinyxml2.h>

#include <algorithm>

#include "engine/core/hash.h"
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

void Read_Language(const tinyxml2::XMLElement& element, const Localization_Name_Tables& names,
                   Localization_Language& language) {
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (std::string(child->Name()) == "s") {
            const int32_t slot = Find_Slot(*child, names.string_ids, language.strings.size());
            if (slot >= 0) language.strings[slot] = Text_Of(*child);
            continue;
        }
        const int32_t slot = Find_Slot(*child, names.group_ids, language.groups.size());
        if (slot < 0) continue;
        const int size = std::max(0, child->IntAttribute("size", 0));
        std::vector<std::string>& group = language.groups[slot];
        group.assign(size_t(size), std::string());
        int k = 0;
        for (const tinyxml2::XMLElement* line = child->FirstChildElement(); line && k < size;
             line = line->NextSiblingElement(), ++k)
            group[k] = Text_Of(*line);
    }
}

}  // namespace

Localization_Data* Parse_Localization_Data(const char* text, size_t size, const Localization_Name_Tables& names) {
    Localization_Data* data = new Localization_Data();
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!text || document.Parse(text, size) != tinyxml2::XML_SUCCESS) return data;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) return data;
    const int language_count = std::max(0, root->IntAttribute("lang_count", 0));
    const int string_count = std::max(0, root->IntAttribute("free_str_count", 0));
    const int group_count = std::max(0, root->IntAttribute("group_count", 0));
    data->languages.resize(size_t(language_count));
    int i = 0;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element && i < language_count;
         element = element->NextSiblingElement(), ++i) {
        Localization_Language& language = data->languages[i];
        language.strings.assign(size_t(string_count), std::string());
        language.groups.assign(size_t(group_count), std::vector<std::string>());
        Read_Language(*element, names, language);
    }
    // Languages the file announced but did not hold still answer "" for every slot.
    for (; i < language_count; ++i) {
        data->languages[i].strings.assign(size_t(string_count), std::string());
        data->languages[i].groups.assign(size_t(group_count), std::vector<std::string>());
    }
    return data;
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
