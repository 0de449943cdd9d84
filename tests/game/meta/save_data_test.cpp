// The save record's types and their JSON form: what a new record writes, what a
// changed one writes, and how missing keys read back.
#include "game/sim/save_data.h"

#include "engine/core/hash.h"
#include "engine/reflection/reflected_json.h"
#include "support/json_text.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Every helper below writes and reads Save_Data through this descriptor.
const Type_Descriptor* Save_Type() { return Get_Save_Type_Registry().save_data; }

// Goes through text, so tests inspect the JSON exactly as it is written.
Json::Value Write(const Save_Data& data) { return Parse_Json_Text(Serialize_Instance_Json(Save_Type(), &data)); }

// Reads into the record it is given, when there is one, so a test can see which fields a read
// overwrites and which it leaves alone.
std::unique_ptr<Save_Data> Read(const std::string& text, std::unique_ptr<Save_Data> into = nullptr) {
    if (!into) into = std::make_unique<Save_Data>();
    Deserialize_Instance_Json(text.data(), text.size(), Save_Type(), into.get(), true);
    return into;
}

// JSON objects keep their members sorted by key, so the expected lists below are alphabetical.
std::vector<std::string> Keys(const Json::Value& object) { return object.getMemberNames(); }

TEST(Save_Type_Registry, RegistersTheSaveTypesAfterTheConfigurationInFieldOrder) {
    const Save_Type_Registry& save = Get_Save_Type_Registry();
    ASSERT_NE(save.save_data, nullptr);
    EXPECT_EQ(&Get_Save_Type_Registry(), &save);  // built once
    const char* const order[] = {"Touch_Control_Layout_Config", "Level_Id", "Game_Statistics",
                                 "Level_Persistent_Status", "Level_Sequence_Persistent_Status",
                                 "Game_Results_Persistent_Status", "Player_Save_Slot", "Controller_Button::Id",
                                 "Controller_Settings", "Key_Settings", "Control_Settings", "Global_Settings",
                                 "Save_Data"};
    // Each listed type must sit later in the registry's array than the one before it, with
    // Save_Data last.
    int previous = -1;
    for (const char* name : order) {
        const Type_Descriptor* type = save.registry->Find_Type(Djb2_Hash(name));
        ASSERT_NE(type, nullptr) << name;
        int position = 0;
        while (position < save.registry->count && save.registry->types[position] != type) ++position;
        EXPECT_GT(position, previous) << name;
        previous = position;
        // Every field of every listed type must resolve to a registered type.
        for (const Field_Descriptor& f : type->fields) EXPECT_NE(f.type, nullptr) << name << "." << f.name.C_Str();
    }
    EXPECT_EQ(save.save_data, save.registry->Find_Type(Djb2_Hash("Save_Data")));
}

TEST(Save_Data_Json, ANewRecordWritesOnlyWhatHasNoDefault) {
    auto data = std::make_unique<Save_Data>();
    // A nonzero version differs from the default of 0, so it gets written.
    data->m_version = 2106019619u;
    const Json::Value root = Write(*data);
    // At the top level only fields that differ from their defaults are written, yet each of the
    // three slots still writes its level and its four live counts.
    EXPECT_EQ(Keys(root), (std::vector<std::string>{"m_player_save_slot", "m_version"}));
    EXPECT_TRUE(root["m_version"].isUInt());
    ASSERT_EQ(root["m_player_save_slot"].size(), 3u);
    for (const Json::Value& slot : root["m_player_save_slot"]) {
        EXPECT_EQ(slot["m_level"]["m_sequence_id"].asString(), "meta");
        EXPECT_EQ(slot["m_level"]["m_level_idx"].asInt(), 0);
        EXPECT_EQ(Keys(slot["m_game_status"]),
                  (std::vector<std::string>{"live_archer", "live_knight", "live_peasant", "live_rogue"}));
    }
}

TEST(Save_Data_Json, ChangedValuesAreWrittenUnderTheirNames) {
    auto data = std::make_unique<Save_Data>();
    data->m_player_save_slot[1].m_game_status.game_statistics.stat_loot = 120;
    Control_Settings& controls = data->m_global_settings.m_control_settings;
    controls.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::preset_large_screen;
    controls.m_controller_settings.button_quick = Controller_Button::btn_lb;
    controls.m_key_settings.key_action_rage = 48;
    data->m_global_settings.m_music_volume = 0.25f;
    const Json::Value root = Write(*data);
    // Only the changed statistic appears under slot 1, and slot 0, left untouched, writes no
    // game_statistics at all.
    EXPECT_EQ(Keys(root["m_player_save_slot"][1]["m_game_status"]["game_statistics"]),
              (std::vector<std::string>{"stat_loot"}));
    EXPECT_FALSE(root["m_player_save_slot"][0]["m_game_status"].isMember("game_statistics"));
    const Json::Value& settings = root["m_global_settings"];
    EXPECT_EQ(Keys(settings), (std::vector<std::string>{"m_control_settings", "m_music_volume"}));
    // Enum values are written by their names, not by their numbers.
    EXPECT_EQ(settings["m_control_settings"]["m_touch_control_preset_in_use"].asString(), "preset_large_screen");
    EXPECT_EQ(settings["m_control_settings"]["m_controller_settings"]["button_quick"].asString(), "btn_lb");
    EXPECT_EQ(settings["m_control_settings"]["m_key_settings"]["key_action_rage"].asInt(), 48);
    EXPECT_TRUE(settings["m_music_volume"].isDouble());

    // Reading the same text back restores every changed value.
    auto back = Read(Serialize_Instance_Json(Save_Type(), data.get()));
    EXPECT_EQ(back->m_player_save_slot[1].m_game_status.game_statistics.stat_loot, 120);
    EXPECT_EQ(back->m_global_settings.m_control_settings.m_controller_settings.button_quick, Controller_Button::btn_lb);
    EXPECT_EQ(back->m_global_settings.m_music_volume, 0.25f);
}

TEST(Save_Data_Json, DefaultsAreTheOnesThePlayerStartsWith) {
    const Save_Data data;
    const Global_Settings& g = data.m_global_settings;
    EXPECT_EQ(g.m_music_volume, 0.7f);
    EXPECT_EQ(g.m_sfx_volume, 0.8f);
    EXPECT_EQ(g.m_language_setting, -1);
    EXPECT_EQ(g.m_control_settings.m_touch_control_preset_in_use, TOUCH_PRESET_NOT_CHOSEN);
    // Arrows to move; Z, X, C, V and A for quick attack, boost, weapon, minion and rage.
    const Key_Settings& k = g.m_control_settings.m_key_settings;
    const int32_t keys[] = {k.key_left,         k.key_right,        k.key_up,           k.key_down,     k.key_action_quick,
                            k.key_action_boost, k.key_action_weapon, k.key_action_minion, k.key_action_rage};
    const int32_t expected[] = {0, 1, 2, 3, 47 + ('Z' - 'A'), 47 + ('X' - 'A'), 47 + ('C' - 'A'), 47 + ('V' - 'A'), 47};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(keys[i], expected[i]) << i;
    const Controller_Settings& c = g.m_control_settings.m_controller_settings;
    EXPECT_EQ(c.button_rage, Controller_Button::btn_rb);
    // Each slot starts at level 0 of the meta sequence.
    EXPECT_EQ(data.m_player_save_slot[2].m_level, (Level_Id{Level_Sequence_Config_Id::meta, 0}));
    EXPECT_EQ(data.m_version, 0u);
}

TEST(Save_Data_Json, MissingKeysReadBackAsDefaultsAndShortSlotListsFillTheFirstSlots) {
    auto data = std::make_unique<Save_Data>();
    data->m_global_settings.m_sfx_volume = 0.1f;
    data->m_player_save_slot[0].m_game_status.game_statistics.stat_loot = 9;
    data->m_player_save_slot[2].m_game_status.live_archer = 5;
    // The read goes into a record that was already changed: a key whose object is present but
    // empty resets its fields to defaults, so sfx goes from 0.1 back to 0.8 and stat_loot from 9
    // back to 0, while the two-element slot list leaves slot 2 as it was.
    data = Read(R"({"m_global_settings": {},
                    "m_player_save_slot": [{"m_game_status": {"game_statistics": {"stat_spirit": 4}}}, {}]})",
                std::move(data));
    EXPECT_EQ(data->m_global_settings.m_sfx_volume, 0.8f);
    EXPECT_EQ(data->m_player_save_slot[0].m_game_status.game_statistics.stat_loot, 0);
    EXPECT_EQ(data->m_player_save_slot[0].m_game_status.game_statistics.stat_spirit, 4);
    EXPECT_EQ(data->m_player_save_slot[2].m_game_status.live_archer, 5);  // no element for slot 2: untouched
}

TEST(Save_Data_Json, APresetNeverChosenIsNotWritten) {
    auto data = std::make_unique<Save_Data>();
    // A default record writes no global settings because the never-chosen preset is the default,
    // whereas NONE is a different value and is written by name.
    EXPECT_FALSE(Write(*data).isMember("m_global_settings"));
    data->m_global_settings.m_control_settings.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::NONE;
    EXPECT_EQ(Write(*data)["m_global_settings"]["m_control_settings"]["m_touch_control_preset_in_use"].asString(),
              "NONE");
}

TEST(Save_Data_Copy, CopiesLiveListElementsThroughTheRegisteredCallbacks) {
    auto source = std::make_unique<Save_Data>();
    // Adds one level status to slot 2's list, with a visit count of 3.
    Find_Or_Add_Level_Status(source->m_player_save_slot[2].m_game_status, {Level_Sequence_Config_Id::boss_4, 1})
        .visit_count = 3;
    source->m_version = 7;
    auto copy = std::make_unique<Save_Data>();
    // The descriptor's copy callback carries over the live list's count and elements along with
    // the plain fields.
    Save_Type()->copy(source.get(), copy.get());
    EXPECT_EQ(copy->m_player_save_slot[2].m_game_status.level_statuses.count, 1);
    EXPECT_EQ(copy->m_player_save_slot[2].m_game_status.level_statuses[0].visit_count, 3);
    EXPECT_EQ(copy->m_version, 7u);
    // destroy empties the list in place, so the record, still allocated, shows a count of 0.
    Save_Type()->destroy(copy.get());
    EXPECT_EQ(copy->m_player_save_slot[2].m_game_status.level_statuses.count, 0);
}

}  // namespace
