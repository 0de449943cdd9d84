#pragma once
// The settings pages over the page fixture's fake services, with a database of
// window sizes, touch presets and control colours, and recorders for what the
// settings pages ask of the game: language switches, submix volumes, the
// engine settings file, restarts, monitors and pointer clears.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/engine_settings.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "page_test_fixture.h"
#include "support/log_capture.h"

namespace settings_test {

inline const char* Settings_Database_Json() {
    return R"({
 "Menu_General_Config": {"basic": {"supported_window_resolutions": [
   {"x": 1920, "y": 1080}, {"x": 1280, "y": 720}, {"x": 1600, "y": 900}, {"x": 100, "y": 100}, {"x": 1280, "y": 800},
   {"x": 20000, "y": 1080}]}},
 "Touch_Control_Layout_Config": {
  "preset_small_screen": {"preset_name": "id_menu_controls_touch_preset_small_screen",
   "stick_move": {"x_coord_mode": "xmode_offset_left", "mode_pos": {"x": 0.4, "y": 0.5}, "touch_radius": 0.3}},
  "preset_large_screen": {"preset_name": "id_menu_controls_touch_preset_large_screen",
   "stick_move": {"x_coord_mode": "xmode_offset_left", "mode_pos": {"x": 0.3, "y": 0.6}, "touch_radius": 0.2},
   "button_action_quick": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.3, "y": 0.6}, "touch_radius": 0.15}}
 },
 "HUD_Control_Circle_Config": {
  "stick_move": {"color": {"x": 0.2, "y": 0.4, "z": 0.1, "w": 0.5}},
  "button_action_quick": {"color": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0}}
 }
})";
}

class Settings_Test : public page_test::Page_Test {
protected:
    void SetUp() override {
        Page_Test::SetUp();
        const char* json = Settings_Database_Json();
        database = loader->Load(json, std::strlen(json), "settings.tweak.json");
        ASSERT_NE(database, nullptr);
        services.apply_language = [this]() { ++language_switches; };
        services.set_submix_volume = [this](int32_t submix, float volume) { submixes.push_back({submix, volume}); };
        services.load_engine_settings = [this](Engine_Settings& settings) { settings = settings_file; };
        services.save_engine_settings = [this](const Engine_Settings& settings) {
            ++settings_writes;
            if (!settings_write_works) return false;
            settings_file = settings;
            return true;
        };
        services.request_restart = [this]() { ++restarts; };
        services.monitor_count = [this]() { return monitors; };
        services.primary_monitor_index = [this]() { return primary_monitor; };
        services.clear_pointers = [this]() { ++pointer_clears; };
    }
    // Two frames: the arrows are drawn and their bounds known.
    template <typename Page>
    void Show(Page& page) {
        Open(page);
        Frame(page);
        Frame(page);
    }
    // Clicks the list's arrow that way (-1 left, 1 right); false when it is not shown.
    bool Step(Menu_Page& page, Menu_Option_List& list, int32_t direction) {
        const std::shared_ptr<Menu_Button>& arrow = list.arrows[direction < 0 ? OPTION_ARROW_LEFT : OPTION_ARROW_RIGHT];
        if (!arrow) return false;
        const std::shared_ptr<Menu_Button> keep = arrow;
        Click(page, *keep);
        Frame(page);  // the arrow that appeared gets its bounds
        return true;
    }
    static std::string Value(const Menu_Option_List& list) { return list.value_text ? list.value_text->text : ""; }

    int language_switches = 0;
    std::vector<std::pair<int32_t, float>> submixes;
    Engine_Settings settings_file;
    bool settings_write_works = true;
    int settings_writes = 0;
    int restarts = 0;
    int32_t monitors = 2;
    int32_t primary_monitor = 0;
    int pointer_clears = 0;
};

}  // namespace settings_test
