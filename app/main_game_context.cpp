/*
 * Builds the running game's engine services in stages and releases them in a fixed order. The
 * constructor makes audio and music. Create_Resource_Manager loads the boot group. Late_Init reads
 * the save and sets up fonts, language, compositor and developer tools. Load_Bundles requests the
 * main and script groups, which Bundles_Loaded polls. Post_Load_Init then builds everything that
 * reads the main bundle, and hooks On_Asset_Reloaded to the resource manager so later reloads
 * reach those objects. Get_Menu_Services hands the menu pages one Menu_Services object whose
 * fields and lambdas read this context, so pages call back into it without seeing its types.
 */
#include "app/main_game_context.h"

#include "app/app_interfaces.h"
#include "app/game_main.h"
#include "app/game_screen.h"
#include "app/load_watch.h"
#include "app/main_game.h"
#include "app/resource_setup.h"
#include "app/screen_compositor.h"
#include "app/screen_stack.h"
#include "app/test_hooks.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "engine/core/app_info.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/pointer_tracker.h"
#include "engine/core/random.h"
#include "engine/graphics/engine_settings.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/image.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_manager.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/text/l10n.h"
#include "engine/text/text_font.h"
#include "game/assets/sprite_tables.h"
#include "game/levelgen/level_generation.h"
#include "game/levelgen/level_meta_data.h"
#include "game/levelgen/level_script.h"
#include "game/meta/achievement_tracker.h"
#include "game/meta/online_platform_steam.h"
#include "game/meta/save_manager.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_services.h"
#include "game/sim/generated_level.h"
#include "game/sim/spine_skeleton_set.h"
#include "game/sim/terrain_tile_set.h"
#include "game/ui/menu_services.h"
#include "game/ui/options_pages.h"
#include "tools/dev_tools_window.h"
#include "tools/health_damage_editor.h"
#include "tools/level_editor.h"
#include "tools/level_overview_tools.h"

#include <GL/glew.h>

#include <cstring>

namespace {

// One developer tool entry: its window name, the key code handed to Add_Entry with it, and the
// function that draws it from the configuration database.
struct Dev_Tool_Row {
    const char* name;
    int32_t key_code;
    void (*draw)(Tweak_DB* db);
};
// The game's own tools, F5 to F9, after the five engine tools.
const Dev_Tool_Row DEV_TOOL_ROWS[] = {
    {"Unit Tool", KEY_F1 + 4, Draw_Health_Damage_Editor},   {"Level Tool", KEY_F1 + 5, Draw_Level_Sequence_Editor},
    {"Level Jump Tool", KEY_F1 + 6, Draw_Level_Jump_Tool}, {"Stats Tool", KEY_F1 + 7, Draw_Stats_Tool},
    {"Loot Tool", KEY_F1 + 8, Draw_Loot_Tool},
};

// True only when the text from the path's last dot is exactly ".lua": "levels/a.lua" passes, while
// "a.LUA" (strcmp is case-sensitive), "a.lua.bak", "dir.lua/file" and a null path fail.
bool Has_Lua_Extension(const char* path) {
    if (!path) return false;
    const char* dot = strrchr(path, '.');
    return dot && strcmp(dot, ".lua") == 0;
}

}  // namespace

// The seed goes straight to the random generator, so equal seeds give equal sequences. A null
// `audio` makes a new manager; the music player is built afterwards because it is constructed from
// the manager.
Main_Game_Context::Main_Game_Context(App_Interfaces* app_, uint32_t seed, std::unique_ptr<Audio_Manager> audio)
    : app(app_), random(seed) {
    // Read once here; it decides whether Late_Init makes the developer tools, and it is copied
    // into the menu services.
    developer_mode = Command_Line_Has("-developermode");
    audio_manager = audio ? std::move(audio) : Audio_Manager::Create();
    // The destructor drops this player before the audio manager it was built from.
    music_player = std::make_unique<Music_Player>(*audio_manager);
    // Menu pages sit below this layer and find the services through this hook.
    Set_Menu_Services_Source([](Main_Game_Context* context) { return context->Get_Menu_Services(); });
}

Main_Game_Context::~Main_Game_Context() {
    // First: the tools' clipboard may hold a record whose type lives in the
    // configuration loader the resource manager owns.
    dev_tools.reset();
    // The pages still open are left first: a settings page on top has the save
    // written, and the save manager's end below waits for that write.
    if (screen_stack) screen_stack->Clear();
    // The stack goes only after Clear has left its pages, and before the compositor and every
    // service its pages use.
    screen_stack.reset();
    compositor.reset();
    achievement_tracker.reset();  // reads the save manager
    save_manager.reset();
    // L10n_Init was handed font_set's pointer, so localization shuts down here, before font_set is
    // released below.
    L10n_Shutdown();
    music_player.reset();
    audio_manager.reset();
    spine_skeletons.reset();
    audio_assets.reset();
    font_set.reset();
    sprite_database.reset();
    // The bundles go after everything built from them and before the resource manager they were
    // loaded through, which goes last.
    boot_bundle.reset();
    main_bundle.reset();
    script_bundle.reset();
    resource_manager.reset();
}

// The music player exists from construction, so this works at any stage.
void Main_Game_Context::Play_Menu_Music() { music_player->Play(int32_t(Music_Track::music_main_menu)); }

// Stage 1: the boot bundle comes from the manager made on the line before, so the manager must
// exist first.
void Main_Game_Context::Create_Resource_Manager() {
    resource_manager = Setup_Resource_Manager();
    boot_bundle = Load_Asset_Group(*resource_manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_BOOT);
}

// Order matters: the save must be read before Apply_Language, which takes the language from it,
// and font_set must exist before Apply_Language, which passes it to L10n_Init.
void Main_Game_Context::Late_Init() {
    save_manager = Read_Save();
    font_set = std::make_unique<Font_Set>(*boot_bundle, GAME_ASSET_CATALOGUE);
    Apply_Language();

    // Needs a current GL context; the compositor takes whatever framebuffer is bound now as its
    // target.
    GLint bound_framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound_framebuffer);
    // Without a graphics layer the compositor is made with a 0 by 0 size.
    const glm::vec2 resolution = app && app->graphics ? app->graphics->Get_Resolution() : glm::vec2(0.0f);
    compositor = std::make_unique<Screen_Compositor>(*this, uint32_t(bound_framebuffer), int32_t(resolution.x),
                                                     int32_t(resolution.y));
    // The stack is initialised here only if one was attached before this stage.
    if (screen_stack) screen_stack->Init();

    if (developer_mode) {
        Dev_Tools_Inputs inputs;
        inputs.imgui = app ? app->imgui : nullptr;
        inputs.keyboard = app ? app->keyboard : nullptr;
        inputs.gamepads = app ? app->gamepads : nullptr;
        // The tools call this before drawing, so every running game instance finishes its step
        // before the tools edit anything.
        inputs.before_draw = [this]() { Finish_Simulation_Steps(); };
        dev_tools = Create_Dev_Tools_Window(inputs);
        // Each row of DEV_TOOL_ROWS is added, in table order.
        for (const Dev_Tool_Row& row : DEV_TOOL_ROWS) dev_tools->Add_Entry(row.name, row.key_code, row.draw);
    }
}

// Stage 2b: both groups are only requested here; Bundles_Loaded tells when they are ready.
void Main_Game_Context::Load_Bundles() {
    main_bundle = Load_Asset_Group(*resource_manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_MAIN);
    script_bundle = Load_Asset_Group(*resource_manager, GAME_ASSET_CATALOGUE, LOAD_GROUP_SCRIPTS);
}

// A null main bundle or one not ready yet gives false. A missing script bundle counts as ready,
// but one that exists must be ready: main ready with no script bundle gives true.
bool Main_Game_Context::Bundles_Loaded() const {
    if (!main_bundle || !Bundle_Is_Ready(*main_bundle)) return false;
    return !script_bundle || Bundle_Is_Ready(*script_bundle);
}

// Stage 3. The achievement tracker gets the configuration through a lambda, so it reads the
// database when asked rather than holding a copy. Touch-control defaults come after the main
// bundle is loaded because they are taken from its database.
int32_t Main_Game_Context::Post_Load_Init() {
    resource_manager->Set_On_Reloaded([this](int32_t asset_id) { On_Asset_Reloaded(asset_id); });
    spine_skeletons = Spine_Skeleton_Set::Create(*main_bundle);
    Achievement_Sources sources;
    sources.save_manager = save_manager.get();
    sources.platform = app ? app->online_platform : nullptr;
    sources.tweak_db = [this]() -> const Tweak_DB* { return Get_Tweak_DB(); };
    achievement_tracker = std::make_unique<Achievement_Tracker>(sources);
    achievement_tracker->Update();
    audio_assets = std::make_unique<Audio_Assets>(*audio_manager, *main_bundle);
    sprite_database = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, *main_bundle);
    // Returned unchanged to the caller; -1 means every shared script prepared.
    const int32_t failed_shared_script = Prepare_All_Level_Meta_Data(script_bundle.get());
    save_manager->Apply_Touch_Control_Default(Get_Tweak_DB());

    const Global_Settings& settings = save_manager->Get_Save_Data().m_global_settings;
    const Global_Settings defaults;
    audio_manager->Update(0.001f);
    // A hand-edited save may hold anything: the mixer gets a level it can play.
    audio_manager->Set_Mix_Volume(AUDIO_MIX_EFFECTS, Usable_Volume(settings.m_sfx_volume, defaults.m_sfx_volume));
    // Each volume falls back to its Global_Settings default when Usable_Volume rejects the saved
    // one.
    audio_manager->Set_Mix_Volume(AUDIO_MIX_MUSIC, Usable_Volume(settings.m_music_volume, defaults.m_music_volume));
    return failed_shared_script;
}

void Main_Game_Context::On_Asset_Reloaded(int32_t asset_id) {
    // The reload has just freed the old data: whatever kept something of it
    // takes the new data now, before anything reads it again.
    if (font_set) font_set->On_Asset_Reloaded(asset_id);
    if (audio_assets && main_bundle) audio_assets->On_Asset_Reloaded(*audio_manager, *main_bundle, asset_id);
    if (sprite_database && main_bundle) sprite_database->On_Asset_Reloaded(*main_bundle, asset_id);

    // Only a Lua file of the script bundle goes further. A reloaded texture of the main bundle
    // stops here, after the three holders above have refreshed.
    if (!script_bundle || !script_bundle->Contains(asset_id)) return;
    if (!Has_Lua_Extension(script_bundle->Get_Path(asset_id))) return;
    Log_Message("Lua update detected!");
    // Its result is not looked at here, unlike in Post_Load_Init.
    Prepare_All_Level_Meta_Data(script_bundle.get());
    // Left set for the code that rebuilds the level; nothing here clears it.
    level_reload_requested = true;
}

void Main_Game_Context::Apply_Language() {
    // -1 when no save is read yet; -1 also means the player follows the platform's language.
    const int32_t language = save_manager ? save_manager->Get_Save_Data().m_global_settings.m_language_setting : -1;
    const Resource_Handle strings = boot_bundle ? boot_bundle->Get_Localization_Data(Assets::strings_l10n)
                                                : Resource_Handle();
    // Asked only when the player follows the platform's language.
    const int32_t system_language = language == -1 ? Get_Steam_Language_Index() : 0;
    // Without a boot bundle the strings handle is empty.
    L10n_Init(strings, font_set.get(), language, system_language);
}

// Each part is skipped when its service does not exist yet; the menus' save passes true.
void Main_Game_Context::Save(bool refresh_achievements) {
    if (save_manager) save_manager->Save();
    if (refresh_achievements && achievement_tracker) achievement_tracker->Update();
}

// Walks every screen on the stack, acting only on game screens that hold an instance, then the
// menu background's instance; without a stack it does nothing.
void Main_Game_Context::Finish_Simulation_Steps() {
    if (!screen_stack) return;
    for (int32_t i = 0; i < screen_stack->Get_Screen_Count(); ++i)
        if (const Game_Screen* game = dynamic_cast<const Game_Screen*>(screen_stack->Get_Screen(i)))
            if (Game_Instance* instance = game->Get_Instance()) instance->Finish_Step();
    if (Menu_Background_World* world = screen_stack->Get_Background_World())
        if (world->instance) world->instance->Finish_Step();
}

// Null when the main bundle is missing or its handle for the master database is empty.
Tweak_DB* Main_Game_Context::Get_Tweak_DB() const {
    if (!main_bundle) return nullptr;
    const Resource_Handle handle = main_bundle->Get_Tweak_DB(Assets::master_tweak_db);
    return handle ? static_cast<Tweak_DB*>(handle->data) : nullptr;
}

// When the main bundle or one of its handles is missing, that input stays at its default.
std::shared_ptr<Generated_Level> Main_Game_Context::Generate_Level(const Level_Id& level,
                                                                  const Game_Results_Persistent_Status& status) {
    // The handles go at once: the bundles keep their resources loaded.
    Level_Generation_Inputs inputs;
    inputs.db = Get_Tweak_DB();
    inputs.scripts = script_bundle.get();
    if (const Resource_Bundle* bundle = main_bundle.get()) {
        if (const Resource_Handle tiles = bundle->Get(Type_Id_Terrain_Tile_Set(), Assets::terrain_tiles_default_terrain))
            inputs.tile_set = static_cast<const Terrain_Tile_Set*>(tiles->data);
        if (const Resource_Handle meta = bundle->Get_Image(Assets::gfx_tiles_tiles_default_meta_image))
            inputs.tile_meta_image = static_cast<const Image*>(meta->data);
    }
    return Level_Config_Util::Generate_Level(inputs, level, status);
}

// The object is made on the first call and then kept, so its pointer stays the same across calls.
// Every field is rewritten on each call from the stage reached. Before Post_Load_Init, for
// example, main_bundle is null, so the layout handle is empty and the style is the default
// Menu_Style.
const Menu_Services* Main_Game_Context::Get_Menu_Services() {
    if (!menu_services) menu_services = std::make_unique<Menu_Services>();
    Menu_Services& services = *menu_services;
    services.fonts = font_set.get();
    services.sprite_shader = boot_bundle ? boot_bundle->Get_Shader_Program(Assets::shaders_sprite_shader) : Resource_Handle();
    services.flat_shader = boot_bundle ? boot_bundle->Get_Shader_Program(Assets::shaders_flat_shader) : Resource_Handle();
    services.layout = main_bundle ? main_bundle->Get_Menu_Layout_Page(Assets::menu_main_menu_menu_layout) : Resource_Handle();
    // Looks in the main bundle first and falls back to the boot bundle, so boot textures are found
    // before the main group arrives.
    services.find_texture = [this](int32_t asset_id) {
        Resource_Handle texture = main_bundle ? main_bundle->Get_Texture_Data(asset_id) : Resource_Handle();
        if (!texture && boot_bundle) texture = boot_bundle->Get_Texture_Data(asset_id);
        return texture;
    };
    services.play_ui_sound = [this](int32_t asset_id) {
        if (audio_manager && audio_assets) Play_UI_Sound(*audio_manager, *audio_assets, asset_id);
    };
    services.keyboard = app ? app->keyboard : nullptr;
    services.gamepads = app ? app->gamepads : nullptr;
    services.mouse = app ? app->mouse : nullptr;
    services.screen_size = app && app->graphics ? app->graphics->Get_Resolution() : glm::vec2(0.0f);
    Tweak_DB* db = Get_Tweak_DB();
    // The menus' general settings are the record with id 0.
    const Menu_General_Config* general = db ? db->Get_Menu_General_Config(Menu_General_Config_Id(0)) : nullptr;
    services.style = general ? Menu_Style_From_Config(*general) : Menu_Style();
    services.developer_mode = developer_mode;
    // False when there are no developer tools; otherwise true while they want keyboard or mouse
    // input.
    services.input_captured = [this]() { return dev_tools && (dev_tools->Wants_Keyboard() || dev_tools->Wants_Mouse()); };

    services.save_data = save_manager ? &save_manager->Get_Save_Data() : nullptr;
    services.get_slot = [this](int32_t slot) -> Player_Save_Slot& { return save_manager->Get_Slot(slot); };
    // The lambda dereferences save_manager, so it is offered only while a save manager exists;
    // callers test it before calling.
    if (!save_manager) services.get_slot = nullptr;
    services.reset_slot = [this](int32_t slot) {
        if (save_manager) save_manager->Reset_Slot(slot);
    };
    // Saving from a menu always refreshes the achievements too.
    services.save = [this]() { Save(true); };
    services.tweak_db = [this]() -> const Tweak_DB* { return Get_Tweak_DB(); };
    services.play_music = [this](int32_t track) { music_player->Play(track); };
    services.play_menu_music = [this]() { Play_Menu_Music(); };
    services.request_quit = []() { Main_Game::Request_Quit(); };
    // Without a screen stack the idle times keep Menu_Input_Idle_Times' defaults.
    services.input_idle_times = [this]() {
        Menu_Input_Idle_Times idle;
        if (screen_stack) {
            const Input_Idle_Times times = screen_stack->Get_Input_Idle_Times();
            idle.keys = times.keys;
            idle.pointer = times.pointer;
            idle.gamepad = times.gamepad;
        }
        return idle;
    };
    services.resource_manager = resource_manager.get();
    services.bundle_ready = [](const Resource_Bundle& bundle) { return Bundle_Is_Ready(bundle); };
    services.generate_level = [this](const Level_Id& level, const Game_Results_Persistent_Status& status) {
        return Generate_Level(level, status);
    };
    services.create_game_screen = [](const Level_Start_Params& params) { return Create_Game_Screen(params); };
    services.override_level = [](Level_Id* level) { Test_Hook_Level(level); };
    services.on_title_shown = []() { Test_Hook_Title_Shown(); };

    services.apply_language = [this]() { Apply_Language(); };
    services.set_submix_volume = [this](int32_t submix, float volume) {
        if (audio_manager) audio_manager->Set_Mix_Volume(submix, volume);
    };
    services.load_engine_settings = [](Engine_Settings& settings) { Engine_Settings::Load(settings); };
    services.save_engine_settings = [](const Engine_Settings& settings) { return Engine_Settings::Save(settings); };
    services.request_restart = []() { Main_Game::Request_Restart(); };
    services.monitor_count = []() { return int32_t(Get_Monitor_Count()); };
    services.primary_monitor_index = []() { return int32_t(Get_Primary_Monitor_Index()); };
    services.monitor_sizes = []() { return Get_Monitor_Sizes(); };
    services.clear_pointers = [this]() {
        if (app && app->pointer_tracker) app->pointer_tracker->Clear();
    };
    return menu_services.get();
}
