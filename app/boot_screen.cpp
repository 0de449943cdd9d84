/*
 * Runs the game's start-up as a small state machine on the screen stack: Build creates the
 * resource manager and starts watching the boot bundle, and each Update advances at most one
 * stage. Once the boot bundle is in, Late_Init runs, the sprite batch and the wave-in text effect
 * are made, and the main and script bundles are loaded and watched. When those are in, menu music
 * starts and Post_Load_Init runs the scripts. A missing file or a failed script ends the game
 * through Stop, which records BOOT_FAILED; otherwise the Update after BOOT_DONE asks for the next
 * screens. The loading text is laid out anew every frame once the batch exists, and Render draws
 * it.
 */
#include "app/boot_screen.h"

#include "app/app_interfaces.h"
#include "app/load_watch.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/test_hooks.h"
#include "engine/core/app_info.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resource_bundle.h"
#include "engine/text/l10n.h"
#include "engine/text/text_font.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/display_options_page.h"
#include "game/ui/options_pages.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/text_appear_effect.h"
#include "game/ui/title_page.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Position and height of the loading text in the view Render sets up, whose y runs from -1 to 1.
constexpr float LOADING_TEXT_Y = 0.82f;
constexpr float LOADING_TEXT_SIZE = 0.065f;

class Boot_Screen final : public Screen {
public:
    explicit Boot_Screen(bool restarted) : restarted(restarted) {}
    const char* Get_Name() const override { return "boot"; }

    // Free_Text must run while text_batch still exists, because it frees the node through the
    // batch's tree; the effect goes first.
    ~Boot_Screen() override {
        appear_effect.reset();
        Free_Text();
        text_batch.reset();
    }

    // Only the boot bundle is watched here; the main and script bundles are started later, in
    // Update, after Late_Init.
    void Build() override {
        context->Create_Resource_Manager();
        const Resource_Bundle* boot[] = {context->boot_bundle.get()};
        watch.Begin(boot, 1);
        state = BOOT_WAIT_BOOT_GROUP;
    }

    void Update(float dt) override {
        // There is nothing to draw with until the boot bundle has given the sprite shader, so the
        // text appears only after BOOT_WAIT_BOOT_GROUP has passed.
        if (text_batch) Lay_Out_Text(dt);
        switch (state) {
            case BOOT_WAIT_BOOT_GROUP:
                // While watch.Update returns false the screen keeps waiting; once it returns true
                // the bundle is either loaded or has failed files, and the failed case stops here.
                if (!watch.Update(dt)) break;
                if (!context->boot_bundle->Is_Loaded()) {
                    const Resource_Bundle* boot[] = {context->boot_bundle.get()};
                    Stop_Without_Files(boot, 1);
                    break;
                }
                // Late_Init runs before the batch is made, and the batch takes its sprite shader
                // from the boot bundle, which is loaded by now.
                context->Late_Init();
                text_batch = std::make_unique<Sprite_Batch_2D>(
                    context->boot_bundle->Get_Shader_Program(Assets::shaders_sprite_shader));
                appear_effect = Create_Item_Appear_Effect(TEXT_EFFECT_WAVE_IN);
                context->Load_Bundles();
                {
                    const Resource_Bundle* groups[] = {context->main_bundle.get(), context->script_bundle.get()};
                    watch.Begin(groups, 2);
                }
                state = BOOT_WAIT_MAIN_GROUPS;
                break;
            case BOOT_WAIT_MAIN_GROUPS: {
                // Both the watch and the context must report the bundles done; a null script
                // bundle is allowed, and then only the main bundle is checked and counted.
                if (!watch.Update(dt) || !context->Bundles_Loaded()) break;
                const Resource_Bundle* groups[] = {context->main_bundle.get(), context->script_bundle.get()};
                if (!context->main_bundle->Is_Loaded() || (groups[1] && !groups[1]->Is_Loaded())) {
                    Stop_Without_Files(groups, groups[1] ? 2 : 1);
                    break;
                }
                context->Play_Menu_Music();
                // Zero or more is the asset of the script that failed; a negative result means
                // every script ran.
                const int32_t failed_script = context->Post_Load_Init();
                if (failed_script >= 0) {
                    Stop_With_Failed_Script(failed_script);
                    break;
                }
                // Leave runs on the following Update, not in this one.
                state = BOOT_DONE;
                break;
            }
            case BOOT_DONE:
                Test_Hook_Start_Up_Done();
                Test_Hook_Level_Dump(*context);
                Leave();
                break;
            // The initial 0 and BOOT_FAILED land here, so nothing advances after Stop.
            default: break;
        }
    }

    void Render(Screen_Compositor*) override {
        if (!text_batch || !context->app || !context->app->graphics) return;
        const glm::vec2 resolution = context->app->graphics->Get_Resolution();
        // The view is as wide as the window's aspect: 1600 x 900 gives 1.78 and a view from
        // (-1.78, -1) to (1.78, 1); a zero height uses 1 instead of dividing by zero.
        const float aspect = resolution.y > 0.0f ? resolution.x / resolution.y : 1.0f;
        text_batch->Update_Transforms(nullptr, true);
        text_batch->Draw_View(Rect2D{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)});
    }

    int32_t Get_Background_Mode() const override { return SCREEN_BACKGROUND_OPAQUE; }

    int32_t state = 0;

private:
    // A file the game needs that is missing or damaged leaves it with a black
    // screen (the start-up group: fonts, strings, shaders) or with levels that
    // cannot be built (configuration, scripts, tiles): it says so and ends.
    void Stop_Without_Files(const Resource_Bundle* const* bundles, int32_t count) {
        // Failures and totals are summed over all bundles, but first names an asset only from the
        // first bundle with a failure: bundles failing 0 of 40 and 3 of 12 report 3 of 52, named
        // from the second.
        int32_t failed = 0, total = 0;
        const char* first = "?";
        for (int32_t i = 0; i < count; ++i) {
            const Bundle_Progress progress = Get_Bundle_Progress(*bundles[i]);
            if (failed == 0 && progress.first_failed >= 0) first = Bundle_Asset_Name(*bundles[i], progress.first_failed);
            failed += progress.failed;
            total += progress.total;
        }
        char folder[160];
        // When the working folder's path cannot be read or does not fit in 160 bytes, the message
        // shows '?' instead.
        if (!getcwd(folder, sizeof(folder))) snprintf(folder, sizeof(folder), "?");
        Stop(String_Fixed<256>("The game's data could not be loaded: %d of %d start-up files are missing or damaged in "
                               "'%s', first '%s'. Start the game from its folder, or install it again.",
                               int(failed), int(total), folder, first));
    }

    // A script that every level runs failed (the log says how): no level could be built.
    void Stop_With_Failed_Script(int32_t asset) {
        const char* path = Get_Asset_Path(asset);
        Stop(String_Fixed<256>("The game's data could not be loaded: the script '%s' that every level runs failed. "
                               "Start the game from its folder, or install it again.",
                               path ? path : "?"));
    }

    // Logs, asks Main_Game to exit with the message, and sets BOOT_FAILED so the switch in Update
    // does nothing further.
    void Stop(const String_Fixed<256>& message) {
        Log_Message("Boot_Screen: %s", message.C_Str());
        Main_Game::Request_Exit_With_Error(message.C_Str());
        state = BOOT_FAILED;
    }

    void Free_Text() {
        if (loading_text && text_batch) text_batch->tree.Free_Node(loading_text, true);
        loading_text = nullptr;
    }

    // Called every frame: the effect advances by dt, the old node is freed and a new one laid out,
    // so each frame shows the effect's next step. Without a font in the menu slot, or when layout
    // yields no node, nothing is shown that frame.
    void Lay_Out_Text(float dt) {
        if (appear_effect) appear_effect->Advance(dt);
        Free_Text();
        Text_Font* font = context->font_set ? context->font_set->active[font_slot_menu] : nullptr;
        if (!font) return;
        loading_text = Text_Layout(text_batch->tree, *font, L10n_Get_String(L10n::id_menu_loading), 0, 0,
                                   bm_alpha_premult, -1.0f, appear_effect.get());
        if (!loading_text) return;
        const float scale = font->Get_Scale(LOADING_TEXT_SIZE);
        loading_text->x = 0.0f;
        loading_text->y = LOADING_TEXT_Y;
        loading_text->scale_x = scale;
        loading_text->scale_y = scale;
    }

    // A restarted boot requests three screens with one pop; every branch then gets the black fade.
    void Leave() {
        Screen_Request next;
        if (restarted) {
            next.screens[0] = Create_Main_Menu_Screen();
            next.screens[1] = Create_Options_Screen();
            next.screens[2] = Create_Display_Options_Screen();
            next.count = 3;
            next.pop_count = 1;
            next.transition = SCREEN_TRANSITION_FADE_OUT_AND_IN;
        } else if (Command_Line_Has("-autostart")) {
            next = Make_Level_Start_Request(0);
        } else {
            next = Screen_Request::Make_Replace(Create_Screen_Title(), SCREEN_TRANSITION_FADE_OUT_AND_IN);
        }
        next.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(next);
    }

    bool restarted;
    Load_Watch watch{"Boot_Screen"};
    std::unique_ptr<Sprite_Batch_2D> text_batch;
    Node_2D* loading_text = nullptr;
    std::shared_ptr<Text_Appear_Effect> appear_effect;
};

}  // namespace

std::shared_ptr<Screen> Create_Boot_Screen(bool restarted) { return std::make_shared<Boot_Screen>(restarted); }

// Any screen may be passed: the dynamic_cast yields null for anything but a Boot_Screen, and that
// gives 0.
int32_t Get_Boot_State(const Screen& screen) {
    const Boot_Screen* boot = dynamic_cast<const Boot_Screen*>(&screen);
    return boot ? boot->state : 0;
}
