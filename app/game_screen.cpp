/*
 * Hosts the play of one level as a menu page. Build makes the game instance through the given
 * maker, or the real one when none is given, and Update steps it each frame and passes any frame
 * output to Act_On, which turns the outcome code into one screen request or a restart. Activate
 * and Deactivate unpause and pause the instance and switch the cursor kind, and Release saves,
 * pauses and drops it. The shared abandon flag, set from the pause page, makes the next Activate
 * ask the simulation to quit and changes Restart's transition.
 */
#include "app/game_screen.h"

#include "app/app_interfaces.h"
#include "app/game_host.h"
#include "app/main_game_context.h"
#include "app/screen_stack.h"
#include "app/test_hooks.h"
#include "engine/audio/music_player.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/meta/save_manager.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/ui/button_tip_page.h"
#include "game/ui/ending_pages.h"
#include "game/ui/memory_stone_page.h"
#include "game/ui/pause_page.h"
#include "game/ui/title_page.h"

namespace {

// Valid picture indices for tips and memory stones run from 0 to 4; Act_On logs and ignores any
// other value.
enum { PICTURE_COUNT = 5 };  // tips and memory-stone pictures alike

// The default maker: builds the instance from the services made for this context.
std::unique_ptr<Game_Instance> Make_Real_Instance(Main_Game_Context& context, const Level_Start_Params& params) {
    return Game_Instance::Create(Make_Game_Services(context), params);
}

}  // namespace

Game_Screen::Game_Screen(const Level_Start_Params& params_, Game_Instance_Maker make_instance_)
    : params(params_), save_slot(params_.save_slot_index), make_instance(std::move(make_instance_)) {
    // A null maker, the default argument, falls back to the real instance, so only callers that
    // bring their own pass one.
    if (!make_instance) make_instance = &Make_Real_Instance;
}

// The instance is destroyed first, while the abandon flag and the other members still exist.
Game_Screen::~Game_Screen() { instance.reset(); }

void Game_Screen::Build() {
    Menu_Page::Build();
    // The maker may return null; every method below checks the instance before it uses it.
    instance = make_instance(*context, params);
    if (instance) Test_Hook_Game_Started(*instance);
}

void Game_Screen::Release() {
    // Saves first, while the instance still exists.
    context->Save(true);
    if (instance) {
        instance->Set_Paused(true);  // the last launched step finishes first
        Test_Hook_Game_Released(*instance, last_output);
    }
    instance.reset();
    // last_output came from the instance's Step, so it is cleared along with the instance.
    last_output = nullptr;
    Menu_Page::Release();
}

void Game_Screen::Activate() {
    if (instance) {
        instance->Set_Paused(false);
        if (*abandon_requested) {
            // The player left the level from the pause page: the simulation ends
            // it, and the frame in between is not drawn.
            instance->Request_Quit();
            instance->Skip_Next_Render();
        }
    }
    // Both Activate and Deactivate clear the pointer tracker, so no pointer state carries across
    // the switch between game and menu.
    if (context->screen_stack) context->screen_stack->Set_Cursor_Kind(CURSOR_KIND_GAME);
    if (context->app && context->app->pointer_tracker) context->app->pointer_tracker->Clear();
}

void Game_Screen::Deactivate() {
    if (instance) instance->Set_Paused(true);
    if (context->screen_stack) context->screen_stack->Set_Cursor_Kind(CURSOR_KIND_MENU);
    if (context->app && context->app->pointer_tracker) context->app->pointer_tracker->Clear();
}

void Game_Screen::Render(Screen_Compositor*) {
    if (!instance) return;
    instance->Render();
    // Once a restart has been requested, every render pauses the instance again while the
    // level-start request is pending.
    if (finished) instance->Set_Paused(true);
}

void Game_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    if (!instance) return;
    // Test hooks can suppress drawing and substitute the step time.
    instance->Set_Drawing(!Test_Hook_Frame_Undrawn());
    const Simulator_Frame_Output* output = instance->Step(Test_Hook_Game_Step_Time(dt));
    // A null output means no frame output this step; last_output then keeps the previous one.
    if (!output) return;
    last_output = output;
    Act_On(*output);
}

void Game_Screen::Act_On(const Simulator_Frame_Output& output) {
    const Simulation_Outcome& outcome = output.outcome;
    // Outcome codes that are not listed below only check for a restart request or a debug level
    // jump.
    switch (outcome.code) {
    case OUTCOME_PAUSE:
    case OUTCOME_PAUSE + 1:
    // The three pause codes pick the pause page variant by their offset from OUTCOME_PAUSE, 0 to
    // 2.
    case OUTCOME_PAUSE + 2: {
        // The status comes from the save slot when a save manager exists, and otherwise from the
        // level's start parameters.
        const Game_Results_Persistent_Status& status =
            context->save_manager ? context->save_manager->Get_Slot(save_slot).m_game_status : params.game_status;
        Set_Request(Screen_Request::Make_Push(
            Create_Pause_Screen(outcome.code - OUTCOME_PAUSE, params, status, abandon_requested),
            SCREEN_TRANSITION_SWITCH_FADE_IN));
        return;
    }
    case OUTCOME_BUTTON_TIP:
    case OUTCOME_MEMORY_STONE: {
        // For example, a parameter of 5 or -1 is logged and no page opens.
        if (outcome.parameter < 0 || outcome.parameter >= PICTURE_COUNT) {
            Log_Message("Game_Screen: outcome %d asks for picture %d, which does not exist; nothing opens",
                        int(outcome.code), int(outcome.parameter));
            return;
        }
        const bool tip = outcome.code == OUTCOME_BUTTON_TIP;
        Screen_Request request = Screen_Request::Make_Push(
            tip ? Create_Button_Tip_Screen(outcome.parameter) : Create_Memory_Stone_Screen(outcome.parameter),
            SCREEN_TRANSITION_SWITCH_FADE_IN);
        // Tips open with the strips visual and memory stones with a black fade.
        request.visual = tip ? SCREEN_VISUAL_STRIPS : SCREEN_VISUAL_BLACK_FADE;
        Set_Request(request);
        return;
    }
    case OUTCOME_LEVEL_END:
        // Stores first; Restart then builds the level-start request from the same save slot.
        Store_Result(output);
        Restart();
        return;
    case OUTCOME_LEAVE_TO_TITLE: {
        if (context->music_player) context->music_player->Play(-1);
        Store_Result(output);
        Screen_Request request = Screen_Request::Make_Replace(Create_Screen_Title(), SCREEN_TRANSITION_SWITCH_FADE_IN);
        request.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(request);
        return;
    }
    case OUTCOME_ENDING:
    case OUTCOME_ENDING + 1:
    case OUTCOME_ENDING + 2: {
        // Maps the offset to an ending variant: OUTCOME_ENDING gives variant 2, +1 gives 0 and +2
        // gives 1.
        static const int32_t ENDING_VARIANTS[3] = {2, 0, 1};
        if (context->music_player) context->music_player->Play(-1);
        Store_Result(output);
        Screen_Request request = Screen_Request::Make_Replace(
            Create_Ending_Screen(ENDING_VARIANTS[outcome.code - OUTCOME_ENDING]), SCREEN_TRANSITION_FADE_OUT_AND_IN);
        request.visual = SCREEN_VISUAL_BLACK_FADE;
        Set_Request(request);
        return;
    }
    default:
        if (Restart_Asked()) {
            // Both restart flags are cleared before restarting, so one request restarts the level
            // once.
            context->level_reload_requested = false;
            debug__restart_level = false;
            Restart();
        } else if (debug__jump_to_this_level_idx >= 0) {
            Restart();  // the level start applies the jump
        }
        return;
    }
}

// True for a pending reload or the debug restart flag, or in developer mode when Escape is pressed
// while either Shift key is held.
bool Game_Screen::Restart_Asked() {
    if (context->level_reload_requested || debug__restart_level) return true;
    const Keyboard_State* keys = context->app ? context->app->keyboard : nullptr;
    return context->developer_mode && keys && keys->Is_Pressed(KEY_ESCAPE) &&
           (keys->Is_Down(KEY_LEFT_SHIFT) || keys->Is_Down(KEY_RIGHT_SHIFT));
}

void Game_Screen::Store_Result(const Simulator_Frame_Output& output) {
    // Slots outside 0 to SAVE_SLOT_COUNT-1 are logged and skipped; a missing save manager skips
    // without a log.
    if (save_slot < 0 || save_slot >= SAVE_SLOT_COUNT) {
        Log_Message("Game_Screen: save slot %d does not exist; the result of level %d:%d is not stored",
                    int(save_slot), int(params.level.m_sequence_id), int(params.level.m_level_idx));
        return;
    }
    if (!context->save_manager) return;
    Player_Save_Slot& slot = context->save_manager->Get_Slot(save_slot);
    // The slot takes the next level and the status from this frame's output, and is then saved.
    slot.m_level = output.outcome.next_level;
    slot.m_game_status = output.persistent_status;
    context->Save(true);
}

void Game_Screen::Restart() {
    // Marks the screen finished, so every later Render pauses the instance.
    finished = true;
    Screen_Request request = Make_Level_Start_Request(save_slot);
    // After an abandon, the level start switches with a fade in; otherwise it only fades out.
    request.transition = *abandon_requested ? SCREEN_TRANSITION_SWITCH_FADE_IN : SCREEN_TRANSITION_FADE_OUT_ONLY;
    request.visual = SCREEN_VISUAL_BLACK_FADE;
    Set_Request(request);
}

std::shared_ptr<Screen> Create_Game_Screen(const Level_Start_Params& params) {
    // Uses the real instance maker.
    return std::make_shared<Game_Screen>(params);
}
