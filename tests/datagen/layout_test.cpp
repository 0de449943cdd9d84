// The menu layout against the item ids the menu pages use: each must exist,
// carry the name hash of its id, and have an "in" animation with a key in
// every property list (the pages never handle a missing item).
#include <gtest/gtest.h>
#include <json/json.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datagen/data_files.h"
#include "engine/core/hash.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"

namespace {

// Each button is two layout items, its label and its touch area: "menu_tip_ok" gives
// "menu_tip_ok_text" and "menu_tip_ok_touch_area".
void Add_Button(std::vector<std::string>& ids, const std::string& id) {
    ids.push_back(id + "_text");
    ids.push_back(id + "_touch_area");
}

// An option line is six items: its label, its value, and a left and a right arrow, each with its
// own touch area. "menu_page_select_line_1" yields _text, _option_value, _option_left,
// _option_left_touch_area, _option_right and _option_right_touch_area.
void Add_Option_Line(std::vector<std::string>& ids, const std::string& id) {
    ids.push_back(id + "_text");
    ids.push_back(id + "_option_value");
    for (const char* side : {"left", "right"}) {
        ids.push_back(id + "_option_" + side);
        ids.push_back(id + "_option_" + side + "_touch_area");
    }
}

// Builds the list from fixed names plus patterned groups. The list may hold repeats, since each
// entry is only looked up.
std::vector<std::string> Ids_The_Pages_Use() {
    std::vector<std::string> ids = {
        "menu_background", "menu_background_tip", "menu_active_selection", "memory_picture_active_selection",
        "menu_general_header", "menu_title_logo_text", "menu_title_logo_axe", "menu_title_logo_glow_line",
        "menu_title_press_button", "menu_main_logo", "menu_version_str", "menu_pause_current_level_1",
        "menu_pause_current_level_2", "menu_pause_game_completion", "menu_intro_quote_line_1",
        "menu_intro_quote_line_2", "menu_intro_quote_author", "menu_tip_title", "menu_tip_content",
        "memory_picture_title_highlight", "memory_picture_title", "menu_ending_picture", "menu_ending_line_1",
        "menu_credits_1_title", "menu_credits_1_name", "menu_credits_2_title", "menu_credits_2_name",
        "menu_credits_copyright", "menu_credits_thanks_title", "menu_credits_thanks_value",
        "menu_credits_os_title", "menu_credits_os_value", "menu_credits_full_license",
        "menu_controls_side_panel_bg", "menu_controls_side_panel_title", "menu_controls_layout_instructions",
        "menu_controls_layout_control_id", "menu_accessibility_note_main"};
    for (const char* button : {"menu_general_back", "menu_tip_ok", "memory_picture_back", "menu_credits_1_www",
                               "menu_credits_2_www", "menu_save_slot_line_4"})
        Add_Button(ids, button);
    for (int n = 1; n <= 5; ++n) {
        std::string line = "menu_general_line_" + std::to_string(n);
        Add_Button(ids, line);
        Add_Option_Line(ids, line);
    }
    Add_Option_Line(ids, "menu_page_select_line_1");
    // Save slots 1 to 3 also carry two extra info rows. Slot 4 appears above only as a plain
    // button.
    for (int n = 1; n <= 3; ++n) {
        std::string slot = "menu_save_slot_line_" + std::to_string(n);
        Add_Button(ids, slot);
        ids.push_back(slot + "_extra_info_1");
        ids.push_back(slot + "_extra_info_2");
    }
    for (int n = 1; n <= 9; ++n) ids.push_back("menu_controls_kb_movement_value_" + std::to_string(n));
    // Legends a to f each come with a "_color" item, twelve ids in all.
    for (const char* suffix : {"a", "b", "c", "d", "e", "f"}) {
        ids.push_back(std::string("menu_controls_legend_") + suffix);
        ids.push_back(std::string("menu_controls_legend_") + suffix + "_color");
    }
    return ids;
}

// The file is read and parsed anew for every test. A fatal failure in SetUp makes gtest skip the
// test body, so no check runs on an unparsed root.
class Menu_Layout_File : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text = Read_Data_File("menu\\main_menu.layout.json");
        ASSERT_FALSE(text.empty());
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        ASSERT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
        // Items are keyed by their "id". A repeated id overwrites the earlier item, which the hash
        // test detects by comparing the map size with the array size.
        for (const Json::Value& item : root["layout_items"]) items[item["id"].asString()] = item;
    }
    Json::Value root;
    std::map<std::string, Json::Value> items;
};

TEST_F(Menu_Layout_File, Designed_For_A_1920_By_1080_Canvas) {
    EXPECT_EQ(root["layout_size"]["x"].asFloat(), 1920.0f);
    EXPECT_EQ(root["layout_size"]["y"].asFloat(), 1080.0f);
}

TEST_F(Menu_Layout_File, Every_Id_The_Pages_Use_Has_An_In_Animation_With_Every_Property) {
    for (const std::string& id : Ids_The_Pages_Use()) {
        auto it = items.find(id);
        ASSERT_NE(it, items.end()) << "missing layout item " << id;
        // If an item has several "in" animations, the last one is the one checked.
        const Json::Value* in = nullptr;
        for (const Json::Value& animation : it->second["animations"])
            if (animation["id"].asString() == "in") in = &animation;
        ASSERT_NE(in, nullptr) << id << " has no \"in\" animation";
        // A zero-length "in" fails here, as does one without a "length" member, since jsoncpp
        // reads a missing member as null and asFloat of null gives 0.
        EXPECT_GT((*in)["length"].asFloat(), 0.0f) << id;
        // Indexing a const Value by a missing member yields null, whose size() is 0, so an absent
        // property list fails the same way as an empty one.
        for (const char* property : {"pos", "rot", "scale", "size", "opacity", "color"})
            EXPECT_GE((*in)["properties"][property].size(), 1u) << id << " \"in\" has no " << property << " key";
    }
}

TEST_F(Menu_Layout_File, Hashed_Ids_Are_The_Name_Hashes_And_Unique) {
    // insert().second is false when an earlier item already had this hash, so two distinct ids
    // with the same hash are reported.
    std::set<uint32_t> hashes;
    for (const auto& [id, item] : items) {
        EXPECT_EQ(item["hashed_id"].asUInt(), Djb2_Hash(id.c_str())) << id;
        EXPECT_TRUE(hashes.insert(item["hashed_id"].asUInt()).second) << "hash shared by " << id;
        for (const Json::Value& animation : item["animations"])
            EXPECT_EQ(animation["hashed_id"].asUInt(), Djb2_Hash(animation["id"].asCString())) << id;
    }
    // The map keeps one entry per id, so a map smaller than the array means some id occurs twice.
    EXPECT_EQ(items.size(), root["layout_items"].size()) << "an id appears twice";
}

// Keys are sampled by segment; keys out of time order would jump.
TEST_F(Menu_Layout_File, Keys_Run_Forward_Within_Their_Animation) {
    for (const auto& [id, item] : items)
        for (const Json::Value& animation : item["animations"]) {
            float length = animation["length"].asFloat();
            for (const std::string& property : animation["properties"].getMemberNames()) {
                // Starting at -1 lets the first key sit at time 0. Keys must then rise strictly
                // and stay within the length: times 0, 0.2, 0.2 fail at the third key, and a key
                // at 1.1 fails in an animation of length 1.0.
                float previous = -1.0f;
                for (const Json::Value& key : animation["properties"][property]) {
                    float time = key["time"].asFloat();
                    EXPECT_GT(time, previous) << id << " " << property;
                    EXPECT_LE(time, length) << id << " " << property;
                    previous = time;
                }
            }
        }
}

// The game reads the file with its reflected reader in strict mode; a member
// it does not know or a value it cannot take would make the menus blank.
TEST(Menu_Layout_Reader, The_Game_Reader_Takes_The_Whole_File) {
    // The registry is filled with the engine's data types, and the page type is found by the Djb2
    // hash of its name.
    Type_Registry registry;
    Register_Engine_Data_Types(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Menu_Layout::Page"));
    ASSERT_NE(type, nullptr);
    std::string text = Read_Data_File("menu\\main_menu.layout.json");
    Menu_Layout::Page page;
    // Because the flag starts true, the assertion passes only if the call itself clears it.
    bool parse_failed = true;
    Deserialize_Instance_Json(text.data(), text.size(), type, &page, true, &parse_failed);
    ASSERT_FALSE(parse_failed);
    EXPECT_EQ(page.layout_size.x, 1920.0f);
    // Requires more than 100 items, so a read that succeeds but yields a near-empty item list
    // still fails.
    ASSERT_GT(page.layout_items.size(), 100u);
    for (const Menu_Layout::Item& item : page.layout_items) {
        EXPECT_EQ(item.hashed_id, Djb2_Hash(item.id.c_str())) << item.id;
        ASSERT_FALSE(item.animations.empty()) << item.id;
        // The JSON test above accepts "in" anywhere in the list, but this check requires it to be
        // each item's first animation.
        const Menu_Layout::Item_Animation& in = item.animations[0];
        EXPECT_EQ(in.id, "in");
        EXPECT_FALSE(in.properties.pos.empty() || in.properties.rot.empty() || in.properties.scale.empty() ||
                     in.properties.size.empty() || in.properties.opacity.empty() || in.properties.color.empty())
            << item.id;
    }
}

}  // namespace
