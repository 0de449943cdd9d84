/*
 * Builds the accessibility menu: a top page with three buttons that open the control, difficulty
 * and visual sub-pages, and one sub-page class whose kind picks which settings it shows. Sub-pages
 * bind option lists to fields of the save data's global settings through pointers captured in
 * lambdas. The flag and arrow lists write their field from the apply callback. Choice tables pair
 * each shown label with its stored float, and Count takes each table's length from its type. The
 * factory functions at the end create each page, and the top page's Update opens sub-pages through
 * them.
 */
#include "game/ui/accessibility_pages.h"

#include "engine/core/log.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/save_data.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_services.h"

namespace {

// Resolves a localization id to its string.
const char* Text(int32_t id) { return L10n_Get_String(id); }

// Labels match their factors directly, so "70%" stores 0.7 and "130%" stores 1.3.
const Option_Value_Entry GAME_SPEED[] = {{"70%", 0.7f},   {"80%", 0.8f},   {"90%", 0.9f},  {"100%", 1.0f},
                                         {"110%", 1.1f}, {"120%", 1.2f}, {"130%", 1.3f}};
// Six steps, from "10%" (0.1) up to "200%" (2.0).
const Option_Value_Entry DAMAGE_RECEIVED[] = {{"10%", 0.1f},  {"25%", 0.25f},  {"50%", 0.5f},
                                              {"75%", 0.75f}, {"100%", 1.0f}, {"200%", 2.0f}};
const Option_Value_Entry LOOT_RECEIVED[] = {{"50%", 0.5f}, {"100%", 1.0f}, {"200%", 2.0f}};
// A closer camera shows less of the level: the larger zoom stores the smaller view factor.
const Option_Value_Entry CAMERA_ZOOM[] = {{"100%", 1.0f}, {"110%", 0.9f}, {"120%", 0.8f}, {"130%", 0.7f}};
// Unlike CAMERA_ZOOM, the label and the factor grow together, so "140%" stores 1.4.
const Option_Value_Entry BALLOON_ZOOM[] = {{"100%", 1.0f}, {"110%", 1.1f}, {"120%", 1.2f}, {"130%", 1.3f}, {"140%", 1.4f}};
// "0%" stores 0.0.
const Option_Value_Entry SCREEN_SHAKE[] = {{"0%", 0.0f}, {"50%", 0.5f}, {"100%", 1.0f}};

// Deduces N from the array reference, so each count stays tied to its table.
template <int N>
constexpr int32_t Count(const Option_Value_Entry (&)[N]) {
    return N;
}

// A two-way choice stored as a flag: index 0 when the flag is set.
std::shared_ptr<Menu_Option_List> Add_Flag_Option_List(Menu_Page* page, const char* id, int32_t label, bool* flag,
                                                       int32_t text_set, int32_t text_clear) {
    // The range 0 to 1 gives two choices.
    auto range = []() { return Option_Range{0, 1}; };
    // With a null flag, current reports index 0.
    auto current = [flag]() { return flag && !*flag ? 1 : 0; };
    // Sets the text from the index even when flag is null, so the label still follows the choice.
    auto apply = [flag, text_set, text_clear](Menu_Text& text, int32_t index) {
        if (flag) *flag = index == 0;
        text.text = Text(index == 0 ? text_set : text_clear);
    };
    // The list is added to the page root and also returned, so callers can keep it in lines.
    auto list = std::make_shared<Menu_Option_List>(page, id, label, range, current, apply);
    page->root.Add_Child(list);
    return list;
}

}  // namespace

// Buttons keep their handles in members so that Update can check them.
void Accessibility_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_accessibility_title), 0);
    control_button = Add_Button("menu_general_line_1", Text(L10n::id_menu_accessibility_control), 1);
    difficulty_button = Add_Button("menu_general_line_2", Text(L10n::id_menu_accessibility_difficulty), 1);
    visual_button = Add_Button("menu_general_line_3", Text(L10n::id_menu_accessibility_visual), 1);
    Add_Text_Element("menu_accessibility_note_main", Text(L10n::id_menu_accessibility_message), 10);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

// The link table is rebuilt on each update from the addresses of the button members.
void Accessibility_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Page_Link links[] = {{&control_button, &Create_Accessibility_Control_Screen},
                               {&difficulty_button, &Create_Accessibility_Difficulty_Screen},
                               {&visual_button, &Create_Accessibility_Visual_Screen}};
    // The 3 matches the number of entries in links.
    Open_Pressed_Links(*this, links, 3);
}

const char* Accessibility_Sub_Screen::Get_Name() const {
    switch (kind) {
        case ACCESSIBILITY_CONTROL: return "accessibility control";
        case ACCESSIBILITY_DIFFICULTY: return "accessibility difficulty";
        // Any kind other than control or difficulty falls through to the visual name.
        default: return "accessibility visual";
    }
}

void Accessibility_Sub_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    const Menu_Services* services = Get_Services();
    // settings stays null when there are no services or no save data.
    Global_Settings* settings = services && services->save_data ? &services->save_data->m_global_settings : nullptr;
    const int32_t headers[3] = {L10n::id_menu_acc_control_title, L10n::id_menu_acc_difficulty_title,
                                L10n::id_menu_acc_visual_title};
    // A kind outside 0..2 picks index 2, the visual title, matching Get_Name's default; kind 5
    // gives headers[2].
    Add_Text_Element("menu_general_header", Text(headers[kind >= 0 && kind < 3 ? kind : 2]), 0);
    // Each call stores its list in lines[line].
    auto values = [this](int32_t line, const char* id, int32_t label, const Option_Value_Entry* entries, int32_t count,
                         float* setting) {
        lines[line] = Add_Value_Option_List(this, id, label, entries, count, setting, 1.0f);
    };
    // The page still adds a back button before returning, so it can be left even with no settings.
    if (!settings) {
        Log_Message("Accessibility_Sub_Screen: no save data, the page shows no settings.");
        back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
        return;
    }
    Global_Settings& s = *settings;
    if (kind == ACCESSIBILITY_CONTROL) {
        Control_Settings& controls = s.m_control_settings;
        lines[0] = Add_Flag_Option_List(this, "menu_general_line_1", L10n::id_menu_acc_control_quick,
                                        &controls.m_tap_for_quick_attack, L10n::id_menu_acc_control_quick_tap,
                                        L10n::id_menu_acc_control_quick_hold);
        lines[1] = Add_Flag_Option_List(this, "menu_general_line_2", L10n::id_menu_acc_control_minion,
                                        &controls.m_tap_for_spawn_minion, L10n::id_menu_acc_control_minion_tap,
                                        L10n::id_menu_acc_control_minion_hold);
    } else if (kind == ACCESSIBILITY_DIFFICULTY) {
        values(0, "menu_general_line_1", L10n::id_menu_acc_difficulty_speed, GAME_SPEED, Count(GAME_SPEED), &s.m_game_speed);
        values(1, "menu_general_line_2", L10n::id_menu_acc_difficulty_damage, DAMAGE_RECEIVED, Count(DAMAGE_RECEIVED),
               &s.m_damage_received);
        values(2, "menu_general_line_3", L10n::id_menu_acc_difficulty_loot, LOOT_RECEIVED, Count(LOOT_RECEIVED),
               &s.m_loot_received);
    } else {
        values(0, "menu_general_line_1", L10n::id_menu_acc_visual_camera_zoom, CAMERA_ZOOM, Count(CAMERA_ZOOM),
               &s.m_camera_zoom);
        values(1, "menu_general_line_2", L10n::id_menu_acc_visual_bubble_zoom, BALLOON_ZOOM, Count(BALLOON_ZOOM),
               &s.m_speech_balloon_zoom);
        values(2, "menu_general_line_3", L10n::id_menu_acc_visual_screenshake, SCREEN_SHAKE, Count(SCREEN_SHAKE),
               &s.m_screenshake_strength);
        // A two-choice list bound to an integer: current returns the stored value as is, and apply
        // stores the chosen index.
        int32_t* arrow = &s.m_direction_arrow_mode;
        auto range = []() { return Option_Range{0, 1}; };
        auto current = [arrow]() { return *arrow; };
        auto apply = [arrow](Menu_Text& text, int32_t index) {
            *arrow = index;
            // Index 0 shows the default arrow text; any other index shows the large one.
            text.text = Text(index == 0 ? L10n::id_menu_acc_visual_aim_arrow_default : L10n::id_menu_acc_visual_aim_arrow_large);
        };
        lines[3] = std::make_shared<Menu_Option_List>(this, "menu_general_line_4", L10n::id_menu_acc_visual_aim_arrow,
                                                      range, current, apply);
        // Added to the root by hand, as Add_Flag_Option_List does for its lists.
        root.Add_Child(lines[3]);
    }
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

// Each factory makes a new page; the three sub-page factories differ only in the kind they pass.
std::shared_ptr<Screen> Create_Accessibility_Screen() { return std::make_shared<Accessibility_Screen>(); }
std::shared_ptr<Screen> Create_Accessibility_Control_Screen() {
    return std::make_shared<Accessibility_Sub_Screen>(ACCESSIBILITY_CONTROL);
}
std::shared_ptr<Screen> Create_Accessibility_Difficulty_Screen() {
    return std::make_shared<Accessibility_Sub_Screen>(ACCESSIBILITY_DIFFICULTY);
}
std::shared_ptr<Screen> Create_Accessibility_Visual_Screen() {
    return std::make_shared<Accessibility_Sub_Screen>(ACCESSIBILITY_VISUAL);
}
