/*
 * Builds the save slot pages: the slot list in play or reset mode, the confirmation before a slot
 * is wiped, and the save management page. Each page creates its widgets in Build. In Update it
 * reads the buttons activated this frame and leaves a push, pop or replace request for the screen
 * stack. The slot list keeps its time and completion texts in step with the slots through
 * Refresh_Info, called from Build and Activate. Slots are read and reset only through the page's
 * Menu_Services, and any callback that is missing is skipped.
 */
#include "game/ui/save_slot_pages.h"

#include <cstdio>

#include "engine/core/string_fixed.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/sim/progress_queries.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/intro_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/title_page.h"

namespace {

const char* Text(int32_t id) { return L10n_Get_String(id); }

}  // namespace

// Worked: 3725 seconds gives 1:02:05 (3725 / 3600 = 1 hour, 3725 / 60 = 62, 62 % 60 = 2 minutes, 5
// seconds), and 40000 gives 11:06:40. snprintf cuts the text to capacity.
void Format_Play_Time(int32_t seconds, char* out, int32_t capacity) {
    const int32_t t = seconds < 0 ? 0 : seconds;
    snprintf(out, size_t(capacity), "%01d:%02d:%02d", int(t / 3600), int((t / 60) % 60), int(t % 60));
}

Save_Slot_Screen::Save_Slot_Screen(int32_t mode_, const Menu_Services* services_) : Menu_Page(services_), mode(mode_) {}

void Save_Slot_Screen::Build() {
    Menu_Page::Build();
    // The counters are reset before the loop fills the arrays again, so the indices start at 0 and
    // Refresh_Info only touches texts made in this Build.
    time_text_count = 0;
    completion_text_count = 0;
    const bool reset = mode == SAVE_SLOT_MODE_RESET;
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(reset ? L10n::id_menu_save_slot_reset_title : L10n::id_menu_save_slot_title), 0);
    for (int32_t i = 0; i < SAVE_SLOT_PAGE_SLOTS; ++i) {
        const int32_t n = i + 1;
        // Shown slot numbers are 1-based: index 0 is labelled with n = 1, and the widget names use
        // the same n.
        String_Fixed<64> label("%s %d", Text(reset ? L10n::id_menu_save_slot_reset_slot : L10n::id_menu_save_slot_save_slot), n);
        slot_buttons[i] = Add_Button(String_Fixed<64>("menu_save_slot_line_%d", n).C_Str(), label.C_Str(), 1);
        time_texts[time_text_count++] =
            Add_Text_Element(String_Fixed<64>("menu_save_slot_line_%d_extra_info_1", n).C_Str(), "", 2);
        completion_texts[completion_text_count++] =
            Add_Text_Element(String_Fixed<64>("menu_save_slot_line_%d_extra_info_2", n).C_Str(), "", 2);
    }
    // Runs once the texts exist; the manage and back buttons are added after it because
    // Refresh_Info does not need them.
    Refresh_Info();
    // Only play mode gets the manage entry; in reset mode manage_button stays empty, so Update
    // skips it.
    if (!reset) manage_button = Add_Button("menu_save_slot_line_4", Text(L10n::id_menu_save_slot_manage), 1);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Save_Slot_Screen::Activate() { Refresh_Info(); }

void Save_Slot_Screen::Refresh_Info() {
    const Menu_Services* services = Get_Services();
    // Returns early before Build has made the texts (counts still 0) or when there is no slot
    // callback, and the texts stay as they were.
    if (time_text_count == 0 || !services || !services->get_slot) return;
    const Tweak_DB* db = Get_Tweak_DB();
    for (int32_t i = 0; i < SAVE_SLOT_PAGE_SLOTS && i < time_text_count && i < completion_text_count; ++i) {
        const Player_Save_Slot& slot = services->get_slot(i);
        char duration[32];
        Format_Play_Time(slot.m_game_status.game_statistics.stat_time_played_seconds, duration, sizeof(duration));
        time_texts[i]->text = String_Fixed<64>("%s: %s", Text(L10n::id_menu_save_slot_time_played), duration).C_Str();
        // Without a tweak database the completion reads 0%.
        const int32_t percent = db ? Get_Completion_Percent(*db, slot.m_game_status) : 0;
        completion_texts[i]->text = String_Fixed<64>("%s: %d%%", Text(L10n::id_menu_game_completion), int(percent)).C_Str();
    }
}

void Save_Slot_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    for (int32_t i = 0; i < SAVE_SLOT_PAGE_SLOTS; ++i) {
        if (!slot_buttons[i] || !slot_buttons[i]->activated) continue;
        if (mode == SAVE_SLOT_MODE_RESET) {
            Request_Push(Create_Slot_Reset_Confirm_Screen(i), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
            continue;
        }
        // Without a slot callback the slot counts as never played and goes through the intro.
        const int32_t played = services && services->get_slot
                                   ? services->get_slot(i).m_game_status.game_statistics.stat_time_played_seconds
                                   : 0;
        Play_Music(-1);  // the menu music fades out before the page changes
        // A slot with no play time puts the intro in place of this page; any other slot gets the
        // level start request for that slot. Both are then forced to a fade-out only with a black
        // fade, whatever their makers set.
        Screen_Request next = played <= 0
                                  ? Screen_Request::Make_Replace(Create_Intro_Screen(i), SCREEN_TRANSITION_FADE_OUT_ONLY)
                                  : Make_Level_Start_Request(i);
        next.transition = SCREEN_TRANSITION_FADE_OUT_ONLY;
        next.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(next);
    }
    if (manage_button && manage_button->activated) {
        // The tweak decides whether the manage page comes in between or the reset-mode slot list
        // opens directly.
        Request_Push(menu__screen_save_slot__enable_deep_save_manage ? Create_Save_Manage_Screen()
                                                                      : Create_Save_Slot_Screen(SAVE_SLOT_MODE_RESET),
                     SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    }
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

void Slot_Reset_Confirm_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_save_slot_confirm_title), 0);
    back_button = Add_Button("menu_general_line_1", Text(L10n::id_menu_save_slot_reset_cancel), 1);
    confirm_button = Add_Button("menu_general_line_2",
                                String_Fixed<64>("%s %d", Text(L10n::id_menu_save_slot_reset_ok), int(slot_index + 1)).C_Str(), 1);
}

void Slot_Reset_Confirm_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    if (confirm_button && confirm_button->activated) {
        // Written with the next save, not here.
        if (services && services->reset_slot) services->reset_slot(slot_index);
        // Pops this page and the reset-mode list under it, so the player lands on the page that
        // opened the reset list.
        Request_Pop(2, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    }
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

void Save_Manage_Screen::Build() {
    Menu_Page::Build();
    Add_Background(nullptr);
    Add_Text_Element("menu_general_header", Text(L10n::id_menu_save_manage_title), 0);
    cloud_button = Add_Button("menu_general_line_1", Text(L10n::id_menu_save_manage_cloud), 1);
    reset_button = Add_Button("menu_general_line_2", Text(L10n::id_menu_save_manage_reset), 1);
    back_button = Add_Button("menu_general_back", Text(L10n::id_menu_back), 1);
}

void Save_Manage_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // The cloud button has no page on this platform: it opens nothing.
    if (reset_button && reset_button->activated)
        Request_Push(Create_Save_Slot_Screen(SAVE_SLOT_MODE_RESET), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_STRIPS);
}

std::shared_ptr<Screen> Create_Save_Slot_Screen(int32_t mode) { return std::make_shared<Save_Slot_Screen>(mode); }
std::shared_ptr<Screen> Create_Slot_Reset_Confirm_Screen(int32_t slot) {
    return std::make_shared<Slot_Reset_Confirm_Screen>(slot);
}
std::shared_ptr<Screen> Create_Save_Manage_Screen() { return std::make_shared<Save_Manage_Screen>(); }
