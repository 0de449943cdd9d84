/*
 * Connects a running level to the application through Main_Game_Context. App_Game_Host answers the
 * simulation's questions from the context's bundles, save data, screen stack and dev tools, and
 * forwards the rest to Main_Game. Make_Game_Services gathers the context's managers and input
 * objects into Game_Services, creating the host once and keeping it in the context. When a window
 * with graphics exists it also supplies a render-manager factory that builds Render_Services from
 * the same context; their lookup functions read the bundles at the moment they are called.
 */
#include "app/game_host.h"

#include "app/app_interfaces.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/screen_compositor.h"
#include "app/screen_stack.h"
#include "app/simulation_factories.h"
#include "app/test_hooks.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_types.h"
#include "engine/tasks/task_profiler.h"
#include "game/meta/save_manager.h"
#include "game/render/render_manager.h"
#include "game/render/render_services.h"
#include "game/schema/enums_assets.h"
#include "tools/dev_tools_window.h"

void App_Game_Host::Set_In_Game(bool in_game) { Main_Game::Set_In_Game(in_game); }

void App_Game_Host::Update_Resources() { Main_Game::Update_Resources(); }

Simulation_Resources App_Game_Host::Read_Resources() {
    // The handles go at once: the bundle keeps the resources loaded, and the
    // simulation keeps only the data pointers until the next step.
    Simulation_Resources resources;
    const Resource_Bundle* bundle = context->main_bundle.get();
    // Before the main bundle exists every field keeps its default; likewise each asset the bundle
    // lacks leaves its own field at the default.
    if (!bundle) return resources;
    if (const Resource_Handle db = bundle->Get_Tweak_DB(Assets::master_tweak_db))
        resources.tweak_db = static_cast<Tweak_DB*>(db->data);
    if (const Resource_Handle tiles = bundle->Get(Type_Id_Terrain_Tile_Set(), Assets::terrain_tiles_default_terrain))
        resources.tile_set = static_cast<const Terrain_Tile_Set*>(tiles->data);
    if (const Resource_Handle meta = bundle->Get_Image(Assets::gfx_tiles_tiles_default_meta_image))
        resources.tile_meta_image = static_cast<const Image*>(meta->data);
    return resources;
}

bool App_Game_Host::Is_App_Active() { return Main_Game::Is_App_Active(); }

const Global_Settings* App_Game_Host::Get_Global_Settings() {
    return context->save_manager ? &context->save_manager->Get_Save_Data().m_global_settings : nullptr;
}

// ages is left untouched when there is no screen stack, so the caller's values stand; the order is
// keys, pointer, gamepad.
void App_Game_Host::Get_Input_Ages(float ages[3]) {
    if (!context->screen_stack) return;
    const Input_Idle_Times idle = context->screen_stack->Get_Input_Idle_Times();
    ages[0] = idle.keys;
    ages[1] = idle.pointer;
    ages[2] = idle.gamepad;
}

Dev_Tools_Focus App_Game_Host::Get_Dev_Tools_Focus() {
    Dev_Tools_Focus focus;
    if (!context->dev_tools) return focus;
    focus.exists = true;
    focus.wants_keyboard = context->dev_tools->Wants_Keyboard();
    focus.wants_mouse = context->dev_tools->Wants_Mouse();
    return focus;
}

void App_Game_Host::Capture_Task_Profile(Task_Manager* manager) { Task_Profiler::Capture_Frame(manager); }

glm::vec2 App_Game_Host::Get_Resolution() {
    return context->app && context->app->graphics ? context->app->graphics->Get_Resolution() : glm::vec2(0.0f);
}

Game_Services Make_Game_Services(Main_Game_Context& context, int32_t level_target_size) {
    // The host is made on the first call and reused afterwards, so every game instance of this
    // context shares one.
    if (!context.game_host) context.game_host = std::make_unique<App_Game_Host>(context);
    Game_Services services;
    services.host = context.game_host.get();
    services.audio_manager = context.audio_manager.get();
    services.music_player = context.music_player.get();
    services.audio_assets = context.audio_assets.get();
    services.sprite_database = context.sprite_database.get();
    services.font_set = context.font_set.get();
    services.skeletons = context.spine_skeletons.get();
    if (context.app) {
        services.pointer_tracker = context.app->pointer_tracker;
        services.gamepads = context.app->gamepads;
        services.keyboard = context.app->keyboard;
        services.mouse = context.app->mouse;
    }
    services.factories = &Get_Simulation_Factories();
    // Without a window there is no GL context to draw with: nothing is drawn.
    if (context.app && context.app->graphics) {
        // The factory keeps a raw pointer to the context, so the context must outlive any render
        // manager made from it.
        Main_Game_Context* owner = &context;
        services.make_render_manager = [owner, level_target_size](Task_Manager& task_manager, Game_Host&) {
            Render_Services render = Make_Render_Services(*owner);
            render.level_target_size = level_target_size;
            return Create_Render_Manager(render, task_manager);
        };
        Test_Hook_Render_Fixture(context, services.make_render_manager);
    }
    return services;
}

Render_Services Make_Render_Services(Main_Game_Context& context) {
    Render_Services services;
    Main_Game_Context* owner = &context;
    services.resolution = context.app && context.app->graphics ? context.app->graphics->Get_Resolution() : glm::vec2(0.0f);
    services.sprite_database = context.sprite_database.get();
    // Shader programs are looked up only in the boot bundle, images only in the main bundle, and
    // textures in the main bundle first, then the boot bundle.
    services.find_program = [owner](int32_t asset_id) {
        return owner->boot_bundle ? owner->boot_bundle->Get_Shader_Program(asset_id) : Resource_Handle();
    };
    services.find_texture = [owner](int32_t asset_id) {
        Resource_Handle texture = owner->main_bundle ? owner->main_bundle->Get_Texture_Data(asset_id) : Resource_Handle();
        if (!texture && owner->boot_bundle) texture = owner->boot_bundle->Get_Texture_Data(asset_id);
        return texture;
    };
    services.find_image = [owner](int32_t asset_id) {
        return owner->main_bundle ? owner->main_bundle->Get_Image(asset_id) : Resource_Handle();
    };
    // The tweak DB and tile set are fetched once, here, while the lookup functions above run anew
    // on each call.
    if (const Resource_Bundle* bundle = context.main_bundle.get()) {
        services.tweak_db = bundle->Get_Tweak_DB(Assets::master_tweak_db);
        services.tile_set = bundle->Get(Type_Id_Terrain_Tile_Set(), Assets::terrain_tiles_default_terrain);
    }
    // The compositor's scene target wins when there is one; otherwise the window resolution is
    // truncated to integers, 1280.0 x 720.0 giving 1280 x 720, or 0 x 0 without graphics.
    services.screen_target = [owner]() {
        Render_Screen_Target target;
        if (owner->compositor) return owner->compositor->Get_Scene_Target();
        target.width = int32_t(owner->app && owner->app->graphics ? owner->app->graphics->Get_Resolution().x : 0.0f);
        target.height = int32_t(owner->app && owner->app->graphics ? owner->app->graphics->Get_Resolution().y : 0.0f);
        return target;
    };
    return services;
}
