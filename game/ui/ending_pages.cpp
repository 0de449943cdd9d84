/*
 * Runs the two ending pages. Ending_Screen shows the ending's text. Once a press arrives after the
 * forced look time, it replaces itself with Ending_Picture_Screen for endings that have a load
 * group, or with the title otherwise. Ending_Picture_Screen requests its load group in Build and
 * waits in state 0 until the bundle is ready or known to be missing. It then shows the picture,
 * and in state 1 it waits out the forced time and takes a press to the title. Both pages share
 * Take_Presses, which sets done from pointer and confirm input, and Checked_Mode, which turns an
 * unknown mode into -1 so that Update goes straight to the title.
 */
#include "game/ui/ending_pages.h"

#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/resources/resource_bundle.h"
#include "engine/text/l10n.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/load_group_holder.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"
#include "game/ui/title_page.h"

// Indexed by mode, so the row order must match the ending modes. A load group of -1 sends
// Ending_Screen straight to the title.
const Ending_Row Ending_Table[ENDING_MODE_COUNT] = {
    {L10n::id_ending_normal, Assets::gfx_memories_ending_1_tex, LOAD_GROUP_ENDING},
    {L10n::id_ending_full, Assets::gfx_memories_ending_1_tex, LOAD_GROUP_ENDING},
    {L10n::id_ending_pacifist, -1, -1},
};

namespace {

// Only a new press or a confirm goes on; held and released pointers do not.
void Take_Presses(Menu_Root_Group& root, bool& done) {
    root.pointer_handler = [&done](const Tracked_Pointer& pointer) {
        // Only pointers in the new state count, so a pointer still held down from the previous
        // page does not skip this one.
        if (pointer.state == POINTER_NEW) done = true;
        return true;
    };
    root.input_handler = [&done](bool confirm, int32_t) {
        if (confirm) done = true;
    };
}

// Example: mode 3 is logged and becomes -1, while modes 0 to 2 pass unchanged.
int32_t Checked_Mode(int32_t mode, const char* page) {
    if (mode >= 0 && mode < ENDING_MODE_COUNT) return mode;
    Log_Message("%s: ending %d does not exist, the page leads to the title.", page, int(mode));
    return -1;
}

}  // namespace

Ending_Screen::Ending_Screen(int32_t mode_, const Menu_Services* services_)
    : Menu_Page(services_), mode(Checked_Mode(mode_, "Ending_Screen")) {}

void Ending_Screen::Build() {
    Menu_Page::Build();
    Take_Presses(root, done);
}

void Ending_Screen::Activate() {
    Play_Music(int32_t(Music_Track::ambient_memory));
    // The text is added only once, even if the page is activated again. An unknown mode shows no
    // text.
    if (mode >= 0 && !text) text = Add_Text_Element("menu_ending_line_1", L10n_Get_String(Ending_Table[mode].text), 6);
}

void Ending_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    // The check uses the time before this step, so presses count only on steps that begin at or
    // after the forced time. With a forced time of 2 and steps of 0.5, the steps beginning at 0 to
    // 1.5 clear done, and the step beginning at 2 may go on.
    const float before = time;
    time += dt;
    if (mode < 0) {
        // An unknown mode asks for the title on every Update until the replacement happens.
        Request_Replace(Create_Screen_Title(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
        return;
    }
    if (before < menu__screen_the_end__forced_look_time) {
        done = false;  // pressed before the forced time: forgotten
        return;
    }
    if (!done) return;
    std::shared_ptr<Screen> next =
        Ending_Table[mode].load_group < 0 ? Create_Screen_Title() : Create_Ending_Picture_Screen(mode);
    Request_Replace(next, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
}

Ending_Picture_Screen::Ending_Picture_Screen(int32_t mode_, const Menu_Services* services_)
    : Menu_Page(services_), mode(Checked_Mode(mode_, "Ending_Picture_Screen")) {}

// The holder is dropped here as well as in Release, so a page destroyed without being released
// still lets go of it.
Ending_Picture_Screen::~Ending_Picture_Screen() { load_group.reset(); }

void Ending_Picture_Screen::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    // An unknown mode gets no holder; Update never needs one, because it leaves for the title
    // first.
    if (mode >= 0)
        load_group = std::make_shared<Load_Group_Holder>(services ? services->resource_manager : nullptr,
                                                         Ending_Table[mode].load_group);
    Take_Presses(root, done);
}

void Ending_Picture_Screen::Release() {
    Menu_Page::Release();
    // Drops this page's hold on the load group when the page is released.
    load_group.reset();
}

void Ending_Picture_Screen::Activate() { Play_Music(int32_t(Music_Track::ambient_memory)); }

void Ending_Picture_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    if (mode < 0) {
        Request_Replace(Create_Screen_Title(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
        return;
    }
    if (state == 0) {
        // Presses made while loading are forgotten, so they do not carry over into the shown
        // picture.
        done = false;
        const Menu_Services* services = Get_Services();
        const std::shared_ptr<Resource_Bundle> bundle = load_group ? load_group->Get_Bundle() : nullptr;
        // The services' readiness check is used when present; otherwise the bundle reports its own
        // state.
        const bool ready = bundle && (services && services->bundle_ready ? services->bundle_ready(*bundle) : bundle->Is_Loaded());
        // picture_missing limits this message to a single log line, even though state 0 runs every
        // step.
        if (!bundle && !picture_missing) {
            Log_Message("Ending_Picture_Screen: load group %d cannot load, the picture is left out.",
                        int(Ending_Table[mode].load_group));
            picture_missing = true;
        }
        if (ready) {
            const Resource_Handle texture = bundle->Get_Texture_Data(Ending_Table[mode].texture);
            // A bundle that is ready but lacks the texture still moves on to state 1, without a
            // picture.
            if (texture && texture->data) {
                auto sprite = std::make_shared<Menu_Sprite>(Sprite_Frame::From_Texture(texture, glm::vec2(0.0f)),
                                                            MENU_FIT_BY_HEIGHT);
                sprite->blend_mode = bm_menu_item_alpha_kludge;
                sprite->Set_Item_Id("menu_ending_picture");
                Add_Group(sprite);
            } else {
                Log_Message("Ending_Picture_Screen: the picture of ending %d did not load, it is left out.", int(mode));
            }
            state = 1;
            state_time = 0.0f;  // the forced time starts with the picture
        } else if (picture_missing || state_time >= menu__screen_the_end__forced_look_time) {
            // A picture that does not come must not keep the player here: once
            // the forced time has passed, a new press goes to the title.
            if (!picture_missing)
                Log_Message("Ending_Picture_Screen: the picture of ending %d is still loading, a press goes on.",
                            int(mode));
            // Setting state_time to the forced time means the first step in state 1 takes a press
            // at once. A missing bundle reaches this branch on the same step it is found missing.
            picture_missing = true;
            state = 1;
            state_time = menu__screen_the_end__forced_look_time;
        }
    } else if (state == 1) {
        // While the picture has been shown for less than the forced time, presses are cleared.
        if (menu__screen_the_end__forced_look_time > state_time) done = false;
        else if (done) Request_Replace(Create_Screen_Title(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
    }
    // Time advances after the checks, so a freshly shown picture starts its forced time at 0 on
    // its first step in state 1.
    state_time += dt;
}

std::shared_ptr<Screen> Create_Ending_Screen(int32_t mode) { return std::make_shared<Ending_Screen>(mode); }
std::shared_ptr<Screen> Create_Ending_Picture_Screen(int32_t mode) {
    return std::make_shared<Ending_Picture_Screen>(mode);
}
