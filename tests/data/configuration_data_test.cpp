// The shipped configuration file as the game loads it, checked value by value
// against what each value names: enumeration values, configuration instances,
// sprites and animations with frames in the generated atlases, assets of the
// kind their field plays, strings, map templates with room for their groups,
// and the levels portals lead to. The checks go by field type and by tables of
// field names, so a new record type is checked the day it is registered.
#include "data_walk.h"
#include "shipped_data.h"

#include "engine/graphics/texture.h"
#include "engine/reflection/reflected_json.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "game/sim/shop_queries.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

using Sequence = Level_Sequence_Config_Id;

std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An int-sized field's value (an enumeration or an id); fields of records need
// not be aligned for a plain load.
int32_t Int_At(const Data_Place& place) {
    int32_t value;
    memcpy(&value, place.value, sizeof value);
    return value;
}
const char* Type_Name(const Data_Place& place) { return place.field->type->name.C_Str(); }
bool Is_List_Itself(const Data_Place& place) { return place.field->adaptor && place.element < 0; }
bool Ends_With(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The table of a configuration id enumeration ("Unit_Config_Id"); -1 for any other type.
int Table_Of_Id_Enum(const char* type_name) {
    for (int k = 0; k < CONFIG_TABLE_COUNT; ++k)
        if (strcmp(CONFIG_TABLES[k].id_enum_name, type_name) == 0) return k;
    return -1;
}

class Configuration_Data : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Get_Shipped_Data(); }
    const Shipped_Data& data = Get_Shipped_Data();
    const Tweak_DB& db = *data.db;
};

// Whatever the loader had to say about the file is a fault in it: a table or
// instance or field it does not know, text it cannot parse, a value it replaced.
TEST_F(Configuration_Data, LoadsWithoutALineOfComplaint) {
    ASSERT_FALSE(data.text.empty());
    ASSERT_EQ(db.table_count, CONFIG_TABLE_COUNT);
    for (const std::string& line : data.load_log) ADD_FAILURE() << line;
}

// Every instance of every id table stands in the file under its own name, so
// the file is the whole configuration and not a part resting on defaults.
TEST_F(Configuration_Data, NamesEveryInstanceOfEveryIdTable) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    ASSERT_TRUE(reader->parse(data.text.data(), data.text.data() + data.text.size(), &root, &errors)) << errors;
    int instances = 0;
    for (const Config_Table_Info& table : CONFIG_TABLES) {
        const Json::Value& entry = root[table.type_name];
        EXPECT_TRUE(entry.isObject()) << table.type_name;
        for (int32_t i = 0; i < table.count; ++i) {
            EXPECT_TRUE(entry.isMember(table.entries[i].name)) << table.type_name << "." << table.entries[i].name;
            ++instances;
        }
    }
    EXPECT_EQ(instances, 1470);
}

// The tools save the file with Write_Text; a file in that form merges cleanly and
// shows no difference when it is saved unchanged.
TEST_F(Configuration_Data, IsInTheFormItsWriterWrites) {
    const std::string written = db.Write_Text();
    if (written == data.text) return;
    size_t at = 0;
    while (at < written.size() && at < data.text.size() && written[at] == data.text[at]) ++at;
    const size_t line_start = data.text.rfind('\n', at) == std::string::npos ? 0 : data.text.rfind('\n', at) + 1;
    const int line = int(std::count(data.text.begin(), data.text.begin() + std::ptrdiff_t(at), '\n')) + 1;
    ADD_FAILURE() << "load and Write_Text change the file from line " << line << ": the file has\n"
                  << data.text.substr(line_start, 200) << "\nthe writer writes\n" << written.substr(line_start, 200);
}

// An enumeration value without a name is what a failed read leaves (2147483647)
// or a stray number: nothing that reads it knows what it means.
TEST_F(Configuration_Data, EveryEnumerationHoldsANamedValue) {
    int values = 0;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place) || !place.field->type->Is_Enum()) return;
        ++values;
        const int32_t value = Int_At(place);
        EXPECT_NE(value, ENUM_NOT_FOUND) << place.Where();
        EXPECT_NE(place.field->type->Find_Enum_Entry(value), nullptr) << place.Where() << " = " << value;
    });
    EXPECT_GT(values, 5000);
}

// Fields whose reader has nothing to do without an instance: the record is
// useless or the reader logs the missing one every time it meets it.
const char* const MUST_NAME_AN_INSTANCE[] = {
    "Group_Spawn_Config.unit_type",
    "Spawner_Config.spawn_group",
    "Weapon_Tower_Config.weapon",
    "Hero_Primary_Weapon_Config::Quick_Attack.weapon_id",
    "Hero_Secondary_Weapon_Config.generic_weapon_id",
    "Projectile_Bullet_Config.bullet_spawn_cfg_id",
    "Lightning_Effect_Config.lightning_config",
    "Electricity_Attack_Config.fx_lighting",
    "Level_Sequence_Config.world_config_id",
    "Level_Look_Config.lighting_cfg",
    "Level_Look_Config.background_cfg",
    "Level_Look_Config.deco_cfg",
    "Level_Look_Config.water_cfg",
    "Level_Look_Config.wind_cfg",
    "Storyteller_Config.speech_balloon_style",
};

TEST_F(Configuration_Data, EveryConfigurationIdNamesAnInstanceOrNoneWhereAllowed) {
    const std::set<std::string> required(std::begin(MUST_NAME_AN_INSTANCE), std::end(MUST_NAME_AN_INSTANCE));
    std::set<std::string> seen;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place)) return;
        const int table = Table_Of_Id_Enum(Type_Name(place));
        if (table < 0) return;
        seen.insert(place.Key());
        const int32_t id = Int_At(place);
        if (id == -1) {
            // A list names only what it holds; a field may name nothing where its reader allows.
            EXPECT_LT(place.element, 0) << place.Where() << " lists NONE";
            EXPECT_FALSE(required.count(place.Key())) << place.Where() << " must name a " << CONFIG_TABLES[table].type_name;
            return;
        }
        EXPECT_TRUE(id >= 0 && id < CONFIG_TABLES[table].count) << place.Where() << " = " << id;
    });
    for (const std::string& key : required) EXPECT_TRUE(seen.count(key)) << key << " is no configuration id field";
}

// A list that a new record starts with elements in cannot be stored empty
// through the file's defaults rule; the data never asks it to.
TEST_F(Configuration_Data, NoListThatStartsFilledIsEmpty) {
    int lists = 0;
    Walk_Database(db, [&](const Data_Place& place) {
        if (!Is_List_Itself(place) || !place.field->starts_filled) return;
        ++lists;
        EXPECT_GT(place.field->adaptor->Count(place.value), 0) << place.Where();
    });
    EXPECT_GT(lists, 0);
}

// --- Sprites ---------------------------------------------------------------------------------

// The atlases the datagen program wrote, as the sprite database reads them; the
// textures are never uploaded here.
class Generated_Atlases : public Sprite_Atlas_Source {
public:
    Generated_Atlases() {
        Type_Registry registry;
        Register_Engine_Data_Types(registry);
        const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("TexturePacker::Sprite_Layout"));
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
            const std::string text = Read_File(Data_File(Get_Asset_Path(SPRITE_ATLAS_TABLE[a].layout_asset_id)));
            bool failed = true;
            if (type) Deserialize_Instance_Json(text.data(), text.size(), type, &layouts[a], true, &failed);
            read[a] = !failed;
            textures[a] = std::make_shared<Resource_Entry>();
            textures[a]->data = &texture_data[a];
            layout_handles[a] = std::make_shared<Resource_Entry>();
            layout_handles[a]->data = &layouts[a];
        }
    }
    ~Generated_Atlases() override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) textures[a]->data = layout_handles[a]->data = nullptr;
    }
    Resource_Handle Get_Texture_Data(int32_t asset_id) const override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if (SPRITE_ATLAS_TABLE[a].texture_asset_id == asset_id) return textures[a];
        return {};
    }
    Resource_Handle Get_Sprite_Layout(int32_t asset_id) const override {
        for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a)
            if (SPRITE_ATLAS_TABLE[a].layout_asset_id == asset_id) return layout_handles[a];
        return {};
    }
    static std::string Data_File(const char* manifest_path) {
        std::string path = manifest_path ? manifest_path : "";
        for (char& c : path)
            if (c == '\\') c = '/';
        return std::string(HM_BUILD_DIR_PATH) + "/" + path;
    }

    bool read[SPRITE_ATLAS_COUNT] = {};

private:
    Texture_Data texture_data[SPRITE_ATLAS_COUNT];
    TexturePacker::Sprite_Layout layouts[SPRITE_ATLAS_COUNT];
    Resource_Handle textures[SPRITE_ATLAS_COUNT];
    Resource_Handle layout_handles[SPRITE_ATLAS_COUNT];
};

TEST_F(Configuration_Data, EverySpriteAndAnimationItNamesHasFrames) {
    Generated_Atlases atlases;
    for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) ASSERT_TRUE(atlases.read[a]) << SPRITE_ATLAS_TABLE[a].layout_asset_name;
    const Sprite_Database sprites(GAME_SPRITE_CATALOGUE, atlases);
    int named = 0;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place)) return;
        const std::string type = Type_Name(place);
        if (type != "Sprite_Assets::Sprite_Id" && type != "Sprite_Assets::Sprite_List_Id") return;
        const int32_t id = Int_At(place);
        if (id < 0) return;
        if (type == "Sprite_Assets::Sprite_Id") {
            ++named;
            const Sprite_Frame* frame = sprites.Get_Frame(id);
            EXPECT_TRUE(frame && frame->width > 0.0f && frame->height > 0.0f) << place.Where();
        } else if (type == "Sprite_Assets::Sprite_List_Id") {
            ++named;
            const Sprite_Animation* animation = sprites.Get_Animation(id);
            EXPECT_TRUE(animation && animation->count > 0) << place.Where();
        }
    });
    EXPECT_GT(named, 0);
}

// --- Assets ----------------------------------------------------------------------------------

// What an asset id field must name, by the field's name: the first rule whose
// part the name holds decides.
struct Asset_Rule {
    const char* name_part;
    const char* path_start;  // "" for any
    const char* path_end;
};
const Asset_Rule ASSET_RULES[] = {
    {"level_script", "scripts\\level_scripts\\", ".lua"},
    {"sound", "audio\\", ".wav"},
    {"sfx", "audio\\", ".wav"},
    {"audio", "audio\\", ".wav"},
    {"", "", ""},
};

TEST_F(Configuration_Data, EveryAssetItNamesIsOfTheKindItsFieldPlays) {
    std::map<std::string, int> by_rule;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place) || strcmp(Type_Name(place), "Assets::Asset_Id") != 0) return;
        const int32_t id = Int_At(place);
        if (id < 0) return;
        const std::string field = place.field->name.C_Str();
        const Asset_Rule* rule = ASSET_RULES;
        while (field.find(rule->name_part) == std::string::npos) ++rule;
        ++by_rule[rule->name_part];
        ASSERT_LT(id, int32_t(ASSET_COUNT)) << place.Where();
        const char* path = Get_Asset_Path(id);
        ASSERT_NE(path, nullptr) << place.Where();
        const std::string text = path;
        EXPECT_EQ(text.rfind(rule->path_start, 0), 0u) << place.Where() << " names " << text;
        EXPECT_TRUE(Ends_With(text, rule->path_end)) << place.Where() << " names " << text;
    });
    EXPECT_GT(by_rule["sound"], 0);
    EXPECT_GT(by_rule["level_script"], 0);
}

// --- Particles -------------------------------------------------------------------------------

// Every particle emission record is played somewhere: named by a field of another
// record, set by a map or level script, or spawned by the game's code. Two records
// are kept that nothing plays (no rule of the game spawns them).
TEST_F(Configuration_Data, EveryParticleEmissionIsPlayedSomewhere) {
    std::set<std::string> played;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place) || strcmp(Type_Name(place), "Particle_Emission_Config_Id") != 0) return;
        if (const Enum_Value* value = place.field->type->Find_Enum_Entry(Int_At(place)); value && Int_At(place) >= 0)
            played.insert(value->name.C_Str());
    });
    const std::regex quoted("\"([a-z0-9_]+)\""), in_code("Particle_Emission_Config_Id::([a-z0-9_]+)");
    const auto collect = [&played](const std::string& folder, const std::regex& pattern) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(HM_SOURCE_DIR_PATH) + folder)) {
            if (!entry.is_regular_file()) continue;
            const std::string text = Read_File(entry.path().string());
            for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) played.insert((*it)[1]);
        }
    };
    collect("/data/scripts", quoted);
    collect("/game", in_code);
    const std::set<std::string> unplayed = {"corrupt_bullet_hit_big", "hero_start_drop_dust"};
    const auto& table = db.tables[CONFIG_TABLE_Particle_Emission_Config];
    ASSERT_GT(table.size(), 0u);
    for (const auto& instance : table) {
        const std::string name = instance.name;
        EXPECT_TRUE(played.count(name) || unplayed.count(name)) << name << " is played nowhere";
    }
}

// --- Strings ---------------------------------------------------------------------------------

TEST_F(Configuration_Data, EveryStringItNamesHasEnglishText) {
    tinyxml2::XMLDocument strings;
    const std::string text = Read_File(std::string(HM_SOURCE_DIR_PATH) + "/data/strings.l10n.xml");
    ASSERT_EQ(strings.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    std::set<std::string> english;
    const tinyxml2::XMLElement* root = strings.RootElement();
    // English comes first.
    if (const tinyxml2::XMLElement* lang = root ? root->FirstChildElement() : nullptr) {
        for (const tinyxml2::XMLElement* s = lang->FirstChildElement("s"); s; s = s->NextSiblingElement("s"))
            if (s->Attribute("id") && s->GetText() && *s->GetText()) english.insert(s->Attribute("id"));
    }
    ASSERT_FALSE(english.empty());
    int named = 0;
    Walk_Database(db, [&](const Data_Place& place) {
        if (Is_List_Itself(place) || strcmp(Type_Name(place), "L10n::Id") != 0) return;
        const Enum_Value* value = place.field->type->Find_Enum_Entry(Int_At(place));
        if (!value || Int_At(place) < 0) return;
        ++named;
        const std::string name = value->name.C_Str();
        EXPECT_TRUE(name.rfind("id_", 0) == 0 && english.count(name.substr(3))) << place.Where() << " = " << name;
    });
    EXPECT_GT(named, 0);
}

// --- Levels ----------------------------------------------------------------------------------

class Configuration_Levels : public Configuration_Data {
protected:
    static void SetUpTestSuite() {
        Get_Shipped_Data();
        Prepare_All_Level_Meta_Data(nullptr);
    }
};

// A map command names a template the game has, asks no more groups and spawners
// than the template has places for, and its groups fight the hero.
TEST_F(Configuration_Levels, EveryMapCommandFitsItsTemplate) {
    int commands = 0;
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(Sequence(s));
        const char* sequence_name = db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name;
        for (size_t l = 0; l < sequence.levels.size(); ++l) {
            const Level_Config& level = sequence.levels[l];
            for (int32_t c = 0; c < level.tiled_maps.count; ++c) {
                const Tiled_Map_Command& command = level.tiled_maps.items[c];
                const std::string where = std::string(sequence_name) + " level " + std::to_string(l) + " map " +
                                          std::to_string(c) + " '" + command.map_editor_id + "'";
                ++commands;
                const Level_Meta_Data* map = Find_Level_Meta_Data(command.map_editor_id.c_str());
                ASSERT_NE(map, nullptr) << where << " names no template";
                EXPECT_GT(map->map_width, 0) << where << ": its script builds no map";
                EXPECT_GE(command.map_spawn_count, 1) << where;
                EXPECT_LE(int32_t(command.spawn_groups.size()), map->enemy_spawn_area_count) << where;
                EXPECT_LE(int32_t(command.spawner_ids.size()), map->spawner_count) << where;
                for (const Group_Spawn_Config_Id group : command.spawn_groups) {
                    ASSERT_TRUE(Is_Valid_Group_Spawn_Config_Id(group)) << where;
                    // The developer's levels may stage the player's soldiers against enemies.
                    if (level.is_debug_only) continue;
                    EXPECT_EQ(db.Get_Group_Spawn_Config(group)->default_owner, Owner_Type::enemy)
                        << where << " sends " << db.tables[CONFIG_TABLE_Group_Spawn_Config][size_t(group)].name;
                }
            }
            // A maze stamps each map into one of its blocks; a bigger map spills over the
            // maze's walls and can leave its groups where the hero cannot reach them.
            if (level.method == Level_Generation_Method::gen_maze) {
                for (int32_t c = 0; c < level.tiled_maps.count; ++c) {
                    const Level_Meta_Data* map = Find_Level_Meta_Data(level.tiled_maps.items[c].map_editor_id.c_str());
                    if (!map) continue;
                    EXPECT_LE(map->map_width, int32_t(MAZE_BLOCK_CELLS)) << sequence_name << " level " << l << " map " << c;
                    EXPECT_LE(map->map_height, int32_t(MAZE_BLOCK_CELLS)) << sequence_name << " level " << l << " map " << c;
                }
            }
            // A single map level is built from its one command.
            if (level.method == Level_Generation_Method::gen_single_map) {
                EXPECT_GE(level.tiled_maps.count, 1) << sequence_name << " level " << l;
            }
        }
    }
    EXPECT_GT(commands, 0);
}

// Each quest of the four worlds is three or four levels long and cages one
// prisoner, so every world adds to the army; an escaper may run on any of its
// levels, so the quest's bonus for catching one can be earned.
TEST_F(Configuration_Levels, EveryWorldQuestHasThreeOrFourLevelsAndOnePrisoner) {
    const World_Config_Id worlds[] = {World_Config_Id::world_1, World_Config_Id::world_2, World_Config_Id::world_3,
                                      World_Config_Id::world_4};
    int quests = 0;
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(Sequence(s));
        if (std::find(std::begin(worlds), std::end(worlds), sequence.world_config_id) == std::end(worlds)) continue;
        const char* name = db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name;
        ++quests;
        EXPECT_GE(sequence.levels.size(), 3u) << name;
        EXPECT_LE(sequence.levels.size(), 4u) << name;
        EXPECT_GT(sequence.completion_reward, 0) << name;
        EXPECT_NE(sequence.display_name, L10n::Id::id_placeholder) << name;
        const auto caged = std::count_if(sequence.levels.begin(), sequence.levels.end(),
                                         [](const Level_Config& level) { return level.prisoner_id != Minion_Id::NONE; });
        EXPECT_EQ(caged, 1) << name;
        for (size_t l = 0; l < sequence.levels.size(); ++l)
            EXPECT_TRUE(sequence.levels[l].spawn_escaper) << name << " level " << l;
    }
    EXPECT_EQ(quests, 20);
}

// Every meta level has its own map, so every room of the hub can be entered.
TEST_F(Configuration_Levels, EveryMetaLevelHasAMap) {
    const Level_Sequence_Config& meta = *db.Get_Level_Sequence_Config(Sequence::meta);
    ASSERT_EQ(meta.levels.size(), size_t(Meta_Level_Id::COUNT));
    std::set<std::string> maps;
    for (size_t l = 0; l < meta.levels.size(); ++l) {
        const Level_Config& level = meta.levels[l];
        EXPECT_EQ(level.method, Level_Generation_Method::gen_single_map) << "meta level " << l;
        ASSERT_GE(level.tiled_maps.count, 1) << "meta level " << l;
        maps.insert(level.tiled_maps.items[0].map_editor_id);
    }
    EXPECT_EQ(maps.size(), meta.levels.size()) << "two meta levels share a map";
}

// Each room of the hub shows a name of its own as the player enters, never
// the missing-text line.
TEST_F(Configuration_Levels, EveryMetaLevelHasANameOfItsOwn) {
    const Level_Sequence_Config& meta = *db.Get_Level_Sequence_Config(Sequence::meta);
    std::set<int32_t> names;
    for (int32_t l = 0; l < int32_t(meta.levels.size()); ++l) {
        const Level_Display_Name name = Get_Level_Display_Name(db, Sequence::meta, l);
        EXPECT_NE(name.title, L10n::Id::id_placeholder) << "meta level " << l;
        EXPECT_NE(name.title, L10n::Id::id_NONE) << "meta level " << l;
        names.insert(int32_t(name.title));
    }
    EXPECT_EQ(names.size(), meta.levels.size()) << "two meta levels share a name";
}

// A minion upgrade trains a peasant of the army standing beside the shop: the
// rooms that sell upgrades let the hero's army come, or their upgrade shops
// could never sell.
TEST_F(Configuration_Levels, TheRoomsThatTrainMinionsLetTheArmyCome) {
    const Level_Sequence_Config& meta = *db.Get_Level_Sequence_Config(Sequence::meta);
    for (const Meta_Level_Id room : {Meta_Level_Id::hub_1, Meta_Level_Id::hub_2, Meta_Level_Id::hub_3,
                                     Meta_Level_Id::cosmos_chamber}) {
        ASSERT_LT(size_t(room), meta.levels.size());
        EXPECT_FALSE(meta.levels[size_t(room)].no_minions) << "meta level " << int(room);
    }
}

// A portal button leads to a meta level or a sequence that holds levels.
TEST_F(Configuration_Levels, EveryPortalLeadsToALevelThatExists) {
    const Level_Sequence_Config& meta = *db.Get_Level_Sequence_Config(Sequence::meta);
    const std::vector<Tweak_DB_Instance>& buttons = db.tables[CONFIG_TABLE_Portal_Button_Config];
    for (size_t b = 0; b < buttons.size(); ++b) {
        const Portal_Button_Config& button = *db.Get_Portal_Button_Config(Portal_Button_Config_Id(b));
        if (button.target_meta_level != Meta_Level_Id::COUNT) {
            EXPECT_LT(size_t(button.target_meta_level), meta.levels.size()) << buttons[b].name;
        }
        if (button.target_quest != Sequence::NONE) {
            ASSERT_TRUE(Is_Valid_Level_Sequence_Config_Id(button.target_quest)) << buttons[b].name;
            EXPECT_FALSE(db.Get_Level_Sequence_Config(button.target_quest)->levels.empty())
                << buttons[b].name << " leads to "
                << db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(button.target_quest)].name << ", which has no level";
        }
    }
}

// --- Shops -----------------------------------------------------------------------------------

// The hero's health rises by the range over the prices of both health shops, and
// the loot box is sold out only after its prices: each needs prices to sell at all.
TEST_F(Configuration_Data, ShopsThatCountTheirPricesHavePrices) {
    const Shop_Config_Id priced[] = {Shop_Config_Id::shop_max_health_1, Shop_Config_Id::shop_max_health_2,
                                     Shop_Config_Id::shop_looto_boxo};
    for (const Shop_Config_Id shop : priced)
        EXPECT_GT(db.Get_Shop_Config(shop)->item_costs.count, 0) << db.tables[CONFIG_TABLE_Shop_Config][size_t(shop)].name;
}

// The loot box is sold until it runs out, and by then the memory stone that
// waits for the fourth box can be found; each box costs more than the last.
TEST_F(Configuration_Data, TheLootBoxSellsUntilItsMemoryStoneWakes) {
    const Shop_Config& box = *db.Get_Shop_Config(Shop_Config_Id::shop_looto_boxo);
    for (int32_t i = 1; i < box.item_costs.count; ++i)
        EXPECT_GT(box.item_costs.items[i], box.item_costs.items[i - 1]) << "price " << i;
    Game_Results_Persistent_Status status;
    Game_Results_Persistent_Status::Init(status);
    int32_t bought = 0;
    while (!Is_Loot_Box_Sold_Out(db, status.game_statistics) && bought < 100) {
        status.game_statistics.shop_looto_boxo += 1;
        ++bought;
    }
    EXPECT_TRUE(Is_Memory_Trigger_Available(status, 2)) << "the box is sold out after " << bought;
    Game_Results_Persistent_Status::Clear_Lists(status);
}

// A gate is a way through a wall for the hero's axe: the last swing of the
// plain axe's chain hurts every gate, so no quest waits behind a gate for a
// weapon the player may never have bought. The master castle's gates once
// stood against everything but the crystal club (sold only once every
// weaponsmith's trial is won) and explosives, and a gun goes with the hero
// only until the next hub: the castle's own thief and captains drop about
// ten grenades where its rows of gates ask for some thirty.
TEST_F(Configuration_Data, EveryGateBreaksUnderTheLastSwingOfThePlainAxe) {
    const Damage_Type swing = db.Get_Damage_Action_Config(Damage_Action_Config_Id::hero_axe_basic_quick_last)->damage_type;
    ASSERT_LE(int32_t(swing), int32_t(Damage_Type::hero_attack_level_3));
    // A wall's resistance level n stands against the hero's swing levels 1 to n.
    for (const Wall_Config_Id gate : {Wall_Config_Id::wall_gate, Wall_Config_Id::wall_castle_gate}) {
        const Wall_Config& wall = *db.Get_Wall_Config(gate);
        EXPECT_GT(wall.full_health, 0.0f) << db.tables[CONFIG_TABLE_Wall_Config][size_t(gate)].name;
        EXPECT_LE(wall.damage_resist_level, int32_t(swing)) << db.tables[CONFIG_TABLE_Wall_Config][size_t(gate)].name;
    }
}

// A quest's reward is paid in whole reward pieces: a reward that is no whole
// number of them shows the player more than the portal pays.
TEST_F(Configuration_Data, EveryQuestRewardIsPaidInWholePieces) {
    const int32_t piece = db.Get_Loot_Config(Loot_Config_Id::loot_quest_complete_meta_reward)->value;
    ASSERT_GT(piece, 0);
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(Sequence(s));
        EXPECT_EQ(sequence.completion_reward % piece, 0)
            << db.tables[CONFIG_TABLE_Level_Sequence_Config][size_t(s)].name << " pays " << sequence.completion_reward;
    }
}

// --- Worlds ----------------------------------------------------------------------------------

// Each world costs and pays more than the one before: healing, chests, the
// escaper's purse, the quest bonus, and the rewards of its quests together.
TEST_F(Configuration_Data, PricesAndRewardsRiseWorldByWorld) {
    const World_Config_Id worlds[] = {World_Config_Id::intro,   World_Config_Id::world_1, World_Config_Id::world_2,
                                      World_Config_Id::world_3, World_Config_Id::world_4, World_Config_Id::world_master};
    struct Price {
        const char* name;
        int32_t World_Config::* field;
    };
    const Price prices[] = {{"healing_cost", &World_Config::healing_cost},
                            {"loot_amount_treasure_chest", &World_Config::loot_amount_treasure_chest},
                            {"loot_amount_escaper", &World_Config::loot_amount_escaper},
                            {"quest_bonus_guaranteed", &World_Config::quest_bonus_guaranteed},
                            {"quest_bonus_per_task", &World_Config::quest_bonus_per_task}};
    int32_t rewards[std::size(worlds)] = {};
    for (int32_t s = 0; s < int32_t(db.tables[CONFIG_TABLE_Level_Sequence_Config].size()); ++s) {
        const Level_Sequence_Config& sequence = *db.Get_Level_Sequence_Config(Sequence(s));
        for (size_t w = 0; w < std::size(worlds); ++w)
            if (sequence.world_config_id == worlds[w]) rewards[w] += sequence.completion_reward;
    }
    for (size_t w = 1; w < std::size(worlds); ++w) {
        const World_Config& before = *db.Get_World_Config(worlds[w - 1]);
        const World_Config& world = *db.Get_World_Config(worlds[w]);
        const char* name = db.tables[CONFIG_TABLE_World_Config][size_t(worlds[w])].name;
        EXPECT_TRUE(world.quest_bonus_enabled) << name;
        for (const Price& price : prices) EXPECT_GT(world.*price.field, before.*price.field) << name << " " << price.name;
        // The tutorial's single quest pays nothing at its portal; the worlds do, more each time.
        if (w > 1) {
            EXPECT_GT(rewards[w], rewards[w - 1]) << name;
        }
    }
}

}  // namespace
