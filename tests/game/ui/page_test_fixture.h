#pragma once
// The menu pages over fake services: the game's own layout file, a font made
// in the test, one small texture for every asset, a configuration database of
// the test's own, a save record in memory, and recorders for music, sounds,
// quitting, generation and the game screen. No drawing: Update and Animate.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/text/font_fixture.h"
#include "engine/text/text_font.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_start.h"
#include "game/sim/save_data.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_element.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/menu_test_support.h"

namespace page_test {

// Sequences by their number: 0 has two levels, 5 three (its world plays the
// weaponsmith challenge, its last level has a script goal), 6 none, 40 (meta)
// four, 42 (debug) three.
inline const char* Test_Database_Json() {
    return R"({
 "Level_Sequence_Config": {
  "quest_tutorial_1": {"levels": [{}, {}]},
  "quest_easy_skeleton_5": {"world_config_id": "weaponsmith_challenge", "levels": [{}, {}, {"level_goal": "script_done"}]},
  "meta": {"levels": [{}, {}, {}, {}]},
  "debug": {"levels": [{}, {}, {}]}
 },
 "World_Config": {"weaponsmith_challenge": {"game_mode": "weaponsmith_challenge"}},
 "Memory_Stone_Config": {
  "memory_1": {"asset_bundle_id": 200, "bg_color": {"x": 0.9, "y": 0.7, "z": 0.5, "w": 1.0}},
  "memory_2": {"asset_bundle_id": 201}, "memory_3": {"asset_bundle_id": 202},
  "memory_4": {"asset_bundle_id": 203}, "memory_5": {"asset_bundle_id": 204}
 }
})";
}

struct Recorded_Start {
    Level_Id level;
    int32_t game_mode;
    int32_t level_goal;
    int32_t save_slot_index;
    std::shared_ptr<Generated_Level> generated_level;
    int32_t played_seconds;
};

// A screen that stands for the game screen and keeps its start record.
class Recording_Screen final : public Screen {
public:
    explicit Recording_Screen(const Level_Start_Params& params_) : params(params_) {}
    void Update(float) override {}
    const char* Get_Name() const override { return "game"; }
    Level_Start_Params params;
};

class Page_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(assets.layout_loaded);
        loader = Create_Tweak_DB_Loader();
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        const char* json = Test_Database_Json();
        database = loader->Load(json, std::strlen(json), "pages.tweak.json");
        ASSERT_NE(database, nullptr);

        assets.Fill(services);
        services.play_ui_sound = [this](int32_t asset) { sounds.push_back(asset); };
        services.keyboard = &keyboard;
        services.gamepads = &gamepads;
        services.save_data = &save;
        services.get_slot = [this](int32_t slot) -> Player_Save_Slot& {
            return slot >= 0 && slot < SAVE_SLOT_COUNT ? save.m_player_save_slot[slot] : scratch_slot;
        };
        services.reset_slot = [this](int32_t slot) {
            resets.push_back(slot);
            if (slot >= 0 && slot < SAVE_SLOT_COUNT) Assign_Save_Slot(save.m_player_save_slot[slot], Player_Save_Slot());
        };
        services.save = [this]() { ++saves; };
        services.tweak_db = [this]() -> const Tweak_DB* { return database.get(); };
        services.play_music = [this](int32_t track) { music.push_back(track); };
        services.play_menu_music = [this]() { ++menu_music; };
        services.request_quit = [this]() { ++quits; };
        services.input_idle_times = [this]() { return idle; };
        services.generate_level = [this](const Level_Id& level, const Game_Results_Persistent_Status&) {
            generated.push_back(level);
            if (!generate) return std::shared_ptr<Generated_Level>();
            auto result = std::make_shared<Generated_Level>();
            result->level = level;
            return result;
        };
        services.create_game_screen = [this](const Level_Start_Params& params) {
            auto screen = std::make_shared<Recording_Screen>(params);
            game_screens.push_back(screen);
            return screen;
        };
    }
    // Builds the page as the stack would, and shows it for one frame.
    template <typename Page>
    void Open(Page& page) {
        page.Build();
        page.Activate();
        page.Animate(0.0f, false);
    }
    void Frame(Menu_Page& page, float dt = 1.0f / 60.0f) {
        page.Update(dt);
        page.Animate(dt, false);
        menu_test::Release_Keys(keyboard);
        gamepads.current = 1 - gamepads.current;
        gamepads.pads[gamepads.current][0] = gamepads.pads[1 - gamepads.current][0];
    }
    // Runs frames until `seconds` have passed (the last frame may be shorter).
    void Run(Menu_Page& page, float seconds, float dt = 1.0f / 60.0f) {
        while (seconds > 1e-6f) {
            const float step = seconds < dt ? seconds : dt;
            Frame(page, step);
            seconds -= step;
        }
    }
    // A new press on the middle of the element, in this frame.
    void Click(Menu_Page& page, const Menu_Element& element, float dt = 1.0f / 60.0f) {
        const Rect2D bounds = element.Get_Bounds();
        Tracked_Pointer pointer;
        pointer.state = POINTER_NEW;
        pointer.id = ++pointer_ids;  // each press a new finger: a released one may still be captured
        pointer.position = pointer.previous = pointer.start = (bounds.min + bounds.max) * 0.5f;
        Press_Pointer(page, pointer, dt);
    }
    void Press_Pointer(Menu_Page& page, const Tracked_Pointer& pointer, float dt = 1.0f / 60.0f) {
        page.pointers = &pointer;
        page.pointer_count = 1;
        Frame(page, dt);
        page.pointers = nullptr;
        page.pointer_count = 0;
    }
    void Press_Key(Menu_Page& page, int32_t key, float dt = 1.0f / 60.0f) {
        menu_test::Press(keyboard, key);
        Frame(page, dt);
    }
    // Pad 0's button goes down in the next frame.
    void Press_Pad(Menu_Page& page, int32_t button, float dt = 1.0f / 60.0f) {
        gamepads.pads[gamepads.current][0].connected = true;
        gamepads.pads[gamepads.current][0].buttons[button] = true;
        page.Update(dt);
        page.Animate(dt, false);
        gamepads.pads[gamepads.current][0].buttons[button] = false;
        gamepads.current = 1 - gamepads.current;
        gamepads.pads[gamepads.current][0] = gamepads.pads[1 - gamepads.current][0];
    }
    int Count(const std::vector<int32_t>& list, int32_t value) const {
        int n = 0;
        for (int32_t v : list) n += v == value ? 1 : 0;
        return n;
    }
    static std::string Top_Name(const Screen_Request& request) {
        return request.count > 0 && request.screens[request.count - 1] ? request.screens[request.count - 1]->Get_Name()
                                                                       : std::string();
    }

    menu_test::Menu_Test_Assets assets;
    const Resource_Handle& texture = assets.texture;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> database;
    Keyboard_State keyboard;
    Gamepad_State gamepads;
    Menu_Services services;
    Save_Data save;
    Player_Save_Slot scratch_slot;
    Menu_Input_Idle_Times idle;
    bool generate = true;

    std::vector<int32_t> sounds;
    std::vector<int32_t> music;
    std::vector<int32_t> resets;
    std::vector<Level_Id> generated;
    std::vector<std::shared_ptr<Recording_Screen>> game_screens;
    int32_t pointer_ids = 0;
    int menu_music = 0;
    int quits = 0;
    int saves = 0;
};

}  // namespace page_test
