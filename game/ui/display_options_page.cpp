/*
 * Builds and runs the display options page, plus the free helpers that decide which window sizes
 * and quality names it offers. The constructor gives the pending Engine_Settings copy its starting
 * values. Build loads the stored settings into that copy, computes Window_Resolution_List and the
 * selected entry, then creates three option lists whose getter and setter lambdas read and write
 * the copy and the list directly. Update only watches the two buttons: Apply saves the copy and
 * asks for a restart, and Back pops the page. The lambdas hold references into this page, so the
 * lists must not outlive it.
 */
#include "game/ui/display_options_page.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_services.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

// Orders by width, then by height: 800x600 comes before 1024x600, which comes before 1024x768.
bool Smaller_Size(const glm::ivec2& a, const glm::ivec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }

// Indexed by QUALITY_HIGH, QUALITY_MEDIUM and QUALITY_LOW. The high entry is written back as the
// detail text and reads back as high in Quality_Option_Index, because it matches neither name
// there.
const char* const QUALITY_DETAIL[3] = {"", "medium", "min"};
const int32_t QUALITY_TEXT[3] = {L10n::id_menu_display_quality_high, L10n::id_menu_display_quality_medium,
                                 L10n::id_menu_display_quality_low};

}  // namespace

// Only exact, case-sensitive matches count, so "Medium" or any unknown text gives QUALITY_HIGH.
int32_t Quality_Option_Index(const std::string& graphics_detail) {
    if (graphics_detail == "medium") return QUALITY_MEDIUM;
    if (graphics_detail == "min") return QUALITY_LOW;
    return QUALITY_HIGH;
}

bool Is_Usable_Window_Size(glm::ivec2 size) {
    // Both bounds are inclusive, so a size exactly at the minimum or at 16384 passes.
    return size.x >= MIN_WINDOW_WIDTH && size.y >= MIN_WINDOW_HEIGHT && size.x <= 16384 && size.y <= 16384;
}

std::vector<glm::ivec2> Offered_Window_Sizes(const glm::ivec2* configured, int32_t count,
                                             const std::vector<glm::ivec2>& monitors) {
    // Example: configured {2560x1440, 1280x720, 100x100} with one 1920x1080 monitor gives
    // {1280x720}. The small size is logged and skipped, and the large one fits no monitor.
    std::vector<glm::ivec2> sizes;
    for (int32_t i = 0; i < count; ++i) {
        const glm::ivec2 size = configured[i];
        if (!Is_Usable_Window_Size(size)) {
            Log_Message("Display_Options_Screen: window size %dx%d is not offered.", int(size.x), int(size.y));
            continue;
        }
        // A size fits a monitor only when both its width and its height fit. An empty monitor list
        // lets every usable size through.
        const bool shown = monitors.empty() || std::any_of(monitors.begin(), monitors.end(), [size](glm::ivec2 m) {
                               return size.x <= m.x && size.y <= m.y;
                           });
        if (shown) sizes.push_back(size);
    }
    // Sorting after filtering keeps the result in order whatever order the configured table uses;
    // duplicates are kept.
    std::sort(sizes.begin(), sizes.end(), Smaller_Size);
    return sizes;
}

Display_Options_Screen::Display_Options_Screen(const Menu_Services* services) : Menu_Page(services) {
    // Starting values for the pending copy; Build replaces them with the stored settings when a
    // loader service exists.
    Pending_Engine_Settings.dp.windowed_mode = false;
    Pending_Engine_Settings.dp.window_position = {50, 50};
    Pending_Engine_Settings.dp.window_resolution = {40, 40};
    Pending_Engine_Settings.dp.full_screen_monitor_index = -1;
}

int32_t Display_Options_Screen::Monitor_Count() const {
    const Menu_Services* services = Get_Services();
    // A missing service or callback counts as one monitor, and so does a count of 0 or below, so
    // the full-screen range is never empty.
    const int32_t count = services && services->monitor_count ? services->monitor_count() : 1;
    return count < 1 ? 1 : count;  // no monitor listed: the one the window is on
}

int32_t Display_Options_Screen::Current_Monitor() const {
    // A stored index of 0 or more is an explicit choice. A value of -1 means the primary monitor,
    // which is asked of the services on each call, or 0 without them.
    const int32_t stored = Pending_Engine_Settings.dp.full_screen_monitor_index;
    if (stored >= 0) return stored;
    const Menu_Services* services = Get_Services();
    return services && services->primary_monitor_index ? services->primary_monitor_index() : 0;
}

void Display_Options_Screen::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    // The loader fills the copy before any list reads it, so the lists start on the stored
    // choices.
    if (services && services->load_engine_settings) services->load_engine_settings(Pending_Engine_Settings);

    Window_Resolution_List.clear();
    selected_resolution = 0;
    const Tweak_DB* db = Get_Tweak_DB();
    const Menu_General_Config* general = db ? db->Get_Menu_General_Config(Menu_General_Config_Id(0)) : nullptr;
    if (general) {
        const std::vector<glm::ivec2> monitors =
            services && services->monitor_sizes ? services->monitor_sizes() : std::vector<glm::ivec2>();
        // At most 64 configured entries are considered; later ones are ignored.
        const int32_t count = std::min<int32_t>(general->supported_window_resolutions.count, 64);
        Window_Resolution_List = Offered_Window_Sizes(general->supported_window_resolutions.begin(), count, monitors);
    }
    // The current screen size is matched only in windowed mode. In full screen, or without
    // services, selected_resolution stays 0.
    if (Pending_Engine_Settings.dp.windowed_mode && services) {
        const glm::ivec2 now(int32_t(services->screen_size.x), int32_t(services->screen_size.y));
        auto found = std::find(Window_Resolution_List.begin(), Window_Resolution_List.end(), now);
        if (found == Window_Resolution_List.end()) {
            // The size in use is always offered, at its place in the order.
            Window_Resolution_List.push_back(now);
            std::sort(Window_Resolution_List.begin(), Window_Resolution_List.end(), Smaller_Size);
            found = std::find(Window_Resolution_List.begin(), Window_Resolution_List.end(), now);
        }
        // Example: with the list {1280x720, 1920x1080} and a 1600x900 window, the list becomes
        // {1280x720, 1600x900, 1920x1080} and the index is 1.
        selected_resolution = int32_t(found - Window_Resolution_List.begin());
    }

    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_display_title), 0);
    Display_Params& dp = Pending_Engine_Settings.dp;

    windowing_list = std::make_shared<Menu_Option_List>(
        this, "menu_general_line_1", L10n::id_menu_display_windowing, []() { return Option_Range{0, 1}; },
        [&dp]() { return dp.windowed_mode ? 1 : 0; },
        [&dp](Menu_Text& text, int32_t index) {
            dp.windowed_mode = index != 0;
            text.text = Text(dp.windowed_mode ? L10n::id_menu_display_windowed : L10n::id_menu_display_full_screen);
        });
    root.Add_Child(windowing_list);

    resolution_list = std::make_shared<Menu_Option_List>(
        this, "menu_general_line_2", L10n::id_menu_display_resolution,
        [this, &dp]() {
            // The range depends on the choice made in the windowing list. With windowed mode and
            // an empty size list, it becomes 0 to -1.
            return Option_Range{0, dp.windowed_mode ? int32_t(Window_Resolution_List.size()) - 1 : Monitor_Count() - 1};
        },
        [this, &dp]() { return dp.windowed_mode ? selected_resolution : Current_Monitor(); },
        [this, &dp](Menu_Text& text, int32_t index) {
            if (dp.windowed_mode) {
                if (index < 0 || index >= int32_t(Window_Resolution_List.size())) {
                    text.text.clear();  // nothing to offer: the stored size stays
                    return;
                }
                selected_resolution = index;
                // Picking an entry stores the index for the getter and also writes the size into
                // the copy, so Apply saves it.
                dp.window_resolution = Window_Resolution_List[size_t(index)];
                text.text = String_Fixed<256>("%dx%d", int(dp.window_resolution.x), int(dp.window_resolution.y)).C_Str();
                return;
            }
            // The primary monitor stays -1 until another is chosen, so it survives a new monitor order.
            if (index != Current_Monitor()) dp.full_screen_monitor_index = index;
            // The shown monitor number is one-based: index 0 reads as monitor 1.
            text.text = String_Fixed<256>("%s (%s %d)", Text(L10n::id_menu_display_native),
                                          Text(L10n::id_menu_display_monitor), int(index + 1))
                            .C_Str();
        });
    root.Add_Child(resolution_list);

    std::string& detail = Pending_Engine_Settings.graphics_detail;
    quality_list = std::make_shared<Menu_Option_List>(
        this, "menu_general_line_3", L10n::id_menu_display_quality, []() { return Option_Range{0, 2}; },
        [&detail]() { return Quality_Option_Index(detail); },
        [&detail](Menu_Text& text, int32_t index) {
            // An out-of-range index falls back to the highest quality rather than reading past the
            // two tables.
            if (index < 0 || index > 2) index = QUALITY_HIGH;
            detail = QUALITY_DETAIL[index];
            text.text = Text(QUALITY_TEXT[index]);
        });
    root.Add_Child(quality_list);

    apply_button = Add_Button("menu_general_line_4", Text(L10n::id_menu_display_apply), 1);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Display_Options_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    if (apply_button && apply_button->activated && services) {
        // A missing save callback counts as a failed write, so no restart is requested.
        const bool written = services->save_engine_settings && services->save_engine_settings(Pending_Engine_Settings);
        if (!written) {
            // A restart now would come back with the old settings and lose the choice.
            Log_Message("Display_Options_Screen: the settings could not be written; no restart.");
        } else if (services->request_restart) {
            Log_Message("Display_Options_Screen: settings written, restarting.");
            services->request_restart();
        }
    }
    // Back only pops this one page; the pending copy is not saved.
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Screen> Create_Display_Options_Screen() { return std::make_shared<Display_Options_Screen>(); }
