// What a menu frame costs, without drawing: Update and Animate of the main menu
// and of the licence page showing the longest page of the shipped licence
// texts, each against the menu's share of a 60 Hz frame (MENU_FRAME_BUDGET_NS;
// an empty page over the same layout and font is timed for scale, not divided
// by: it costs next to nothing), and of the touch layout editor with its grid
// on against the main menu (goal: at most 2x). Heap calls per frame once the
// page has settled are counted too, malloc family included (goal for the main
// menu and the editor: 0). Run from the build folder, which holds the layout
// and the licence texts.
#include "menu_test_support.h"
#include "bench/harness/heap_count.h"
#include "ratio_reporter.h"

#include "engine/graphics/vector_list.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/license_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/touch_control_pages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr float DT = 1.0f / 60.0f;
// A menu's Update and Animate may take a sixteenth of a 60 Hz frame: the
// drawing, the sound and the rest of the frame need the remainder.
constexpr double MENU_FRAME_BUDGET_NS = 1e9 / 60.0 / 16.0;

struct Menu_Bench_Services {
    menu_test::Menu_Test_Assets assets;
    Keyboard_State keyboard;
    Menu_Services services;
    bool ok = false;

    Menu_Bench_Services() {
        ok = assets.layout_loaded;
        assets.Fill(services);
        services.keyboard = &keyboard;
        services.style.selector_anim_speed = 3.0f;
    }
};

Menu_Bench_Services& Services() {
    static Menu_Bench_Services services;
    return services;
}

// The editor's database: the large-screen preset and the control colours.
const char* const EDITOR_DATABASE = R"({
 "Touch_Control_Layout_Config": {"preset_large_screen": {
  "stick_move": {"x_coord_mode": "xmode_offset_left", "mode_pos": {"x": 0.3, "y": 0.62}, "touch_radius": 0.25},
  "button_action_quick": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.2, "y": 0.76}, "touch_radius": 0.12},
  "button_action_weapon": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.44, "y": 0.84}, "touch_radius": 0.1},
  "button_action_minion": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.18, "y": 0.52}, "touch_radius": 0.1},
  "button_action_boost": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.42, "y": 0.6}, "touch_radius": 0.11},
  "button_action_rage": {"x_coord_mode": "xmode_offset_right", "mode_pos": {"x": -0.34, "y": 0.36}, "touch_radius": 0.09}}},
 "HUD_Control_Circle_Config": {"stick_move": {"color": {"x": 0.35, "y": 0.8, "z": 1.0, "w": 0.6}}}
})";

void Run_Page(benchmark::State& state, Menu_Page& page, void (*after_build)(Menu_Page&) = nullptr,
              void (*after_frame)(Menu_Page&) = nullptr) {
    if (!Services().ok) {
        state.SkipWithError("no layout: run from the build folder");
        return;
    }
    page.Build();
    if (after_build) after_build(page);
    page.Activate();
    for (int i = 0; i < 120; ++i) {  // the "in" animations have run, the texts are in
        page.Update(DT);
        page.Animate(DT, false);
        if (after_frame) after_frame(page);
    }
    const long long before = (long long)Heap_Allocation_Count();
    long long frames = 0;
    for (auto _ : state) {
        page.Update(DT);
        page.Animate(DT, false);
        if (after_frame) after_frame(page);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double((long long)Heap_Allocation_Count() - before) / double(frames ? frames : 1);
    page.Release();
}

void BM_Empty_Menu_Page(benchmark::State& state) {
    Menu_Page page(&Services().services);
    Run_Page(state, page);
}

void BM_Main_Menu(benchmark::State& state) {
    Main_Menu_Screen page(&Services().services);
    Run_Page(state, page);
}

void BM_Longest_License_Page(benchmark::State& state) {
    License_Screen page(&Services().services, "open_source_licenses.txt");
    // The longest page, chosen as the selector would.
    Run_Page(state, page, [](Menu_Page& built) {
        License_Screen& licence = static_cast<License_Screen&>(built);
        size_t longest = 0;
        for (size_t i = 0; i < licence.pages.size(); ++i)
            if (licence.pages[i].size() > licence.pages[longest].size()) longest = i;
        licence.current_page = int32_t(longest);
        licence.Clear_Page_Text();
    });
}

void BM_Touch_Layout_Editor_Grid(benchmark::State& state) {
    const std::unique_ptr<Tweak_DB_Loader> loader = Create_Game_Tweak_DB_Loader();
    const std::unique_ptr<Tweak_DB> database = loader->Load(EDITOR_DATABASE, strlen(EDITOR_DATABASE), "editor.tweak.json");
    Save_Data save;
    save.m_global_settings.m_control_settings.m_custom_touch_control_layout =
        *database->Get_Touch_Control_Layout_Config(Touch_Control_Layout_Config_Id::preset_large_screen);
    Menu_Services services = Services().services;
    services.save_data = &save;
    const Tweak_DB* db = database.get();
    services.tweak_db = [db]() { return db; };
    menu__screen_controls_layout__grid_spacing = 0.1f;
    Touch_Layout_Editor_Screen page(&services);
    Run_Page(
        state, page, [](Menu_Page& built) { static_cast<Touch_Layout_Editor_Screen&>(built).Snap_To_Grid = 1; },
        // What Render does once drawn: the frame's grid and controls are gone.
        [](Menu_Page& built) { static_cast<Touch_Layout_Editor_Screen&>(built).editor_list->Clear(); });
}

BENCHMARK(BM_Empty_Menu_Page);
BENCHMARK(BM_Main_Menu);
BENCHMARK(BM_Longest_License_Page);
BENCHMARK(BM_Touch_Layout_Editor_Grid);

}  // namespace

int main(int argc, char** argv) {
    return Run_Benchmarks_With_Ratios(
        argc, argv, {{"Layout editor frame, grid on / main menu frame", "BM_Touch_Layout_Editor_Grid", "BM_Main_Menu", 1, 2.0}},
        {{"Main menu frame", "BM_Main_Menu", MENU_FRAME_BUDGET_NS},
         {"Longest licence page frame", "BM_Longest_License_Page", MENU_FRAME_BUDGET_NS},
         {"Empty menu page frame (for scale)", "BM_Empty_Menu_Page", MENU_FRAME_BUDGET_NS}});
}
