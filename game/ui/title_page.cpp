/*
 * A title screen that holds its own resource load group, then shows the logo and a localised
 * prompt and, on a press, replaces itself with the main menu. Build creates the load-group holder
 * and installs root handlers that only set the pressed flag. Update runs a two-state machine:
 * while waiting it polls the bundle, through the services' bundle_ready hook when one is set and
 * otherwise through the bundle's own loaded flag, then builds the logo once and plays a sound;
 * once shown it acts on the flag. Release and the destructor drop the holder.
 */
#include "game/ui/title_page.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/resources/resource_bundle.h"
#include "engine/text/l10n.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/level_start_page.h"
#include "game/ui/load_group_holder.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_services.h"

namespace {

// Compared with L10n_Get_Current_Language to pick the logo text texture.
enum { LANGUAGE_SIMPLIFIED_CHINESE = 3 };
enum : int32_t { TITLE_WAITING = 0, TITLE_SHOWN = 1 };

// One logo texture with the item id it is given and its draw order.
struct Logo_Part {
    const char* name;
    int32_t texture;
    int32_t layer;
};

}  // namespace

Screen_Title::Screen_Title(const Menu_Services* services_) : Menu_Page(services_) {}

Screen_Title::~Screen_Title() { title_bundle.reset(); }

void Screen_Title::Build() {
    Menu_Page::Build();
    const Menu_Services* services = Get_Services();
    // Without services the holder gets a null resource manager.
    title_bundle = std::make_shared<Load_Group_Holder>(services ? services->resource_manager : nullptr, LOAD_GROUP_TITLE);
    // Anywhere on the page, a new press or a confirm opens the main menu.
    root.pointer_handler = [this](const Tracked_Pointer& pointer) {
        // Only a fresh press counts; every pointer is reported handled.
        if (pointer.state == POINTER_NEW) pressed = true;
        return true;
    };
    // Input that is not a confirm is ignored.
    root.input_handler = [this](bool confirm, int32_t) {
        if (confirm) pressed = true;
    };
}

void Screen_Title::Activate() {
    const Menu_Services* services = Get_Services();
    if (services && services->play_menu_music) services->play_menu_music();
}

void Screen_Title::Update(float dt) {
    Menu_Page::Update(dt);
    const Menu_Services* services = Get_Services();
    if (state == TITLE_WAITING) {
        // With no holder or no bundle yet, Update returns and keeps waiting.
        const std::shared_ptr<Resource_Bundle>& bundle = title_bundle ? title_bundle->Get_Bundle() : nullptr;
        if (!bundle) return;
        // The hook, when set, decides readiness and can report ready before every texture loaded;
        // without it only a fully loaded bundle counts.
        const bool ready = services && services->bundle_ready ? services->bundle_ready(*bundle) : bundle->Is_Loaded();
        if (!ready) return;
        // A logo that failed to load must not keep the title from ever showing.
        if (bundle->Is_Loaded()) Log_Message("Screen_Title: Bundle loading complete!");
        else Log_Message("Screen_Title: Bundle loading ended, some logo pictures are missing.");
        // Built only once, because the state leaves TITLE_WAITING right after.
        Build_Logo();
        Play_Sound(Assets::audio_generic_magic_activate_sfx);
        state = TITLE_SHOWN;
    } else if (state == TITLE_SHOWN) {
        // Called on every Update while shown, not just once.
        if (services && services->on_title_shown) services->on_title_shown();
        // pressed is never cleared, so the empty-request check keeps a second replace from being
        // queued while one is pending.
        if (pressed && request.Is_Empty()) {
            Request_Replace(Create_Main_Menu_Screen(), SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
            Play_Sound(Assets::audio_level_start_portal_sfx);
        }
    }
}

void Screen_Title::Release() {
    Menu_Page::Release();
    // The destructor resets the holder again, which covers a page that was never released.
    title_bundle.reset();
    Log_Message("Screen_Title: Done, resource removed.");
}

void Screen_Title::Build_Logo() {
    const bool chinese = L10n_Get_Current_Language() == LANGUAGE_SIMPLIFIED_CHINESE;
    // The three overlapping parts get distinct orders so they draw in a fixed order.
    const Logo_Part parts[] = {
        {"menu_title_logo_text",
         chinese ? Assets::gfx_ui_menu_title_logo_text_china_tex : Assets::gfx_ui_menu_title_logo_text_tex, 102},
        {"menu_title_logo_axe", Assets::gfx_ui_menu_title_logo_axe_tex, 101},
        {"menu_title_logo_glow_line", Assets::gfx_ui_menu_title_glow_title_tex, 100},
    };
    // Only reached after readiness was reported, so the holder and its bundle exist here.
    const std::shared_ptr<Resource_Bundle>& bundle = title_bundle->Get_Bundle();
    for (const Logo_Part& part : parts) {
        auto sprite = std::make_shared<Menu_Sprite>(
            Sprite_Frame::From_Texture(bundle->Get_Texture_Data(part.texture), glm::vec2(0.0f)), MENU_FIT_BY_HEIGHT);
        sprite->blend_mode = bm_menu_item_alpha_kludge;
        sprite->Set_Item_Id(part.name);
        sprite->order = part.layer;
        Add_Group(sprite);
    }
    std::shared_ptr<Menu_Text> text = Add_Text(0);
    // Localised once at build time, so a later language change does not update the prompt.
    text->text = L10n_Get_String(L10n::id_menu_title_press_button);
    text->Set_Item_Id("menu_title_press_button");
    Add_Group(text);
}

// Built without services, so the null-services fallbacks in Build, Activate and Update apply.
std::shared_ptr<Screen> Create_Screen_Title() { return std::make_shared<Screen_Title>(); }

Screen_Request Make_Level_Start_Request(int32_t save_slot) {
    Screen_Request request =
        Screen_Request::Make_Replace(Create_Level_Start_Screen(save_slot), SCREEN_TRANSITION_FADE_OUT_ONLY);
    // Make_Replace takes only the transition, so the visual is set afterwards.
    request.visual = SCREEN_VISUAL_BLACK_FADE;
    return request;
}
