/*
 * Shows the title screen: it loads the title asset group when built, then waits on each update
 * until that group has finished loading. Once loading ends, even with some pictures missing, it
 * builds the logo sprites and the prompt text, plays a sound and switches to the shown state. A
 * pointer press or a confirm sets pressed at any time, so a press made during loading is acted on
 * as soon as the title shows. In the shown state, a press asks for the main menu with a fade out
 * and back in.
 */
#include "app/title_screen.h"

#include "app/load_watch.h"
#include "app/main_game_context.h"
#include "app/test_hooks.h"
#include "engine/audio/audio_assets.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/resources/resource_bundle.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"

namespace {

// The language index that selects the Chinese logo text texture.
enum { LANGUAGE_SIMPLIFIED_CHINESE = 3 };
enum : int32_t { TITLE_WAITING = 0, TITLE_SHOWN = 1 };
enum : int32_t { FIT_INSIDE = 1 };

struct Logo_Part {
    const char* name;
    int32_t texture;
    int32_t layer;
};

void Play_Sound(Main_Game_Context& context, int32_t asset_id) {
    if (context.audio_manager && context.audio_assets) Play_UI_Sound(*context.audio_manager, *context.audio_assets, asset_id);
}

}  // namespace

Screen_Title::Screen_Title() = default;

// Drops the bundle explicitly when the screen is destroyed without Release having run.
Screen_Title::~Screen_Title() { title_bundle.reset(); }

void Screen_Title::Build() {
    Placeholder_Page::Build();
    title_bundle = std::make_shared<Title_Bundle>();
    // Without a resource manager no bundle is loaded, so the screen stays in the waiting state.
    title_bundle->manager = context->resource_manager.get();
    if (title_bundle->manager)
        title_bundle->bundle = Load_Asset_Group(*title_bundle->manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_TITLE);
}

void Screen_Title::Activate() { context->Play_Menu_Music(); }

void Screen_Title::Update(float dt) {
    Placeholder_Page::Update(dt);
    // Bundle_Is_Ready is polled every update. Build_Logo runs only once, because the state moves
    // to shown in the same branch.
    if (state == TITLE_WAITING) {
        // A logo that failed to load must not keep the title from ever showing.
        if (title_bundle && title_bundle->bundle && Bundle_Is_Ready(*title_bundle->bundle)) {
            if (title_bundle->bundle->Is_Loaded()) Log_Message("Screen_Title: Bundle loading complete!");
            else Log_Message("Screen_Title: Bundle loading ended, some logo pictures are missing.");
            Build_Logo();
            Play_Sound(*context, Assets::audio_generic_magic_activate_sfx);
            state = TITLE_SHOWN;
        }
    } else if (state == TITLE_SHOWN) {
        // This is called on every update while the title is shown, not just once.
        Test_Hook_Title_Shown();
        // Is_Empty stops a press from queuing a second main menu request while the first
        // transition is still pending.
        if (pressed && request.Is_Empty()) {
            Screen_Request next = Screen_Request::Make_Replace(Create_Main_Menu_Screen(), SCREEN_TRANSITION_FADE_OUT_AND_IN);
            next.visual = SCREEN_VISUAL_BLACK_FADE;
            Set_Request(next);
            Play_Sound(*context, Assets::audio_level_start_portal_sfx);
        }
    }
}

bool Screen_Title::On_Pointer(const Tracked_Pointer& pointer) {
    // Only a pointer that has just appeared counts as a press, so a held or moving pointer does
    // not trigger again.
    if (pointer.state != POINTER_NEW) return false;
    pressed = true;
    return true;
}

void Screen_Title::On_Confirm(bool pressed_now) {
    if (pressed_now) pressed = true;
}

void Screen_Title::Release() {
    Placeholder_Page::Release();
    title_bundle.reset();
    Log_Message("Screen_Title: Done, resource removed.");
}

void Screen_Title::Build_Logo() {
    const bool chinese = L10n_Get_Current_Language() == LANGUAGE_SIMPLIFIED_CHINESE;
    // Each part gets its own layer: 102 for the text, 101 for the axe and 100 for the glow line.
    // Only the text texture changes with the language.
    const Logo_Part parts[] = {
        {"menu_title_logo_text",
         chinese ? Assets::gfx_ui_menu_title_logo_text_china_tex : Assets::gfx_ui_menu_title_logo_text_tex, 102},
        {"menu_title_logo_axe", Assets::gfx_ui_menu_title_logo_axe_tex, 101},
        {"menu_title_logo_glow_line", Assets::gfx_ui_menu_title_glow_title_tex, 100},
    };
    for (const Logo_Part& part : parts) {
        Placeholder_Sprite sprite(Sprite_Frame::From_Texture(title_bundle->bundle->Get_Texture_Data(part.texture),
                                                      glm::vec2(0.0f, 0.0f)),
                           FIT_INSIDE);
        sprite.blend_mode = bm_menu_item_alpha_kludge;
        // The element id is a hash of the part's name, which gives each sprite and the prompt text
        // a fixed, name-derived identifier.
        sprite.element_id = Djb2_Hash(part.name);
        sprite.layer = part.layer;
        Add_Sprite(sprite);
    }
    Placeholder_Text& text = Add_Text(0);
    text.text = L10n_Get_String(L10n::id_menu_title_press_button);
    text.element_id = Djb2_Hash("menu_title_press_button");
}

std::shared_ptr<Screen> Create_Screen_Title() { return std::make_shared<Screen_Title>(); }

Screen_Request Make_Level_Start_Request(int32_t save_slot) {
    // A level start fades out only, while the title's move to the main menu fades out and in.
    Screen_Request request = Screen_Request::Make_Replace(Create_Level_Start_Screen(save_slot), SCREEN_TRANSITION_FADE_OUT_ONLY);
    request.visual = SCREEN_VISUAL_BLACK_FADE;
    return request;
}
