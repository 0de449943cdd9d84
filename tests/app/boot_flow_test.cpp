// The whole start-up inside the test program: a hidden window with the game's
// GL context, the real data set in the build folder, and the game updated and
// drawn frame by frame until its first real screen is on top.
#include "app/boot_screen.h"
#include "app/game_process.h"
#include "app/load_watch.h"
#include "app/main_game.h"
#include "app/main_game_context.h"
#include "app/resource_setup.h"
#include "app/screen_compositor.h"
#include "app/screen_stack.h"
#include "engine/core/app_info.h"
#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/graphics.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_config.h"
#include "engine/audio/audio_manager.h"
#include "engine/platform/gl_driver.h"
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_types_menus.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/spine_skeleton_set.h"
#include "engine/scene2d/sprite_database.h"
#include "engine/reflection/engine_data_types.h"
#include "game/assets/sprite_tables.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/title_page.h"
#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <thread>

namespace {

// The compositor's render target is expected at half of this size, so 320 by 180 gives the 160 by
// 90 checked in the first test.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 180;
// Wall-clock bound for every Run_Until and Run_Until_Frame loop, so a start-up that never settles
// fails the test instead of hanging it.
constexpr double BOOT_SECONDS_LIMIT = TEST_PATIENCE_SECONDS;

// Each test gets a fresh temporary folder, a hidden GLFW window with its own GL context, a
// Graphics object on that window, and input states wired into `app`; each test creates the
// Main_Game itself, and TearDown removes it again.
class Boot_Flow_Fixture : public ::testing::Test {
protected:
    // The steps depend on their order: the driver is prepared before glfwInit, the context is made
    // current before glewInit, the entry points are resolved after GLEW, and Graphics is created
    // only once all of that stands.
    void SetUp() override {
        temp = std::make_unique<Temp_Folder>(true);
        Platform_Prepare_GL_Driver();
        // A failed glfwInit here almost always means there is no X display, hence the hint in the
        // message.
        ASSERT_TRUE(glfwInit()) << "no display: run GL tests under xvfb-run";
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        // The context asks for GL 2.1, the version the game's renderer is built against here.
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
        window = glfwCreateWindow(WIDTH, HEIGHT, "hollowmere test", nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        glfwMakeContextCurrent(window);
        // With glewExperimental set, glewInit loads every entry point the driver offers, not only
        // those of the extensions it lists.
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), GLenum(GLEW_OK));
        // Discards any GL error left pending by glewInit, so the error checks made later start
        // from a clear state.
        glGetError();
        ASSERT_TRUE(GL_Resolve_Entry_Points());
        Platform_Keep_GL_Driver_Loaded();
        graphics = Graphics::Create({WIDTH, HEIGHT}, window);
        app.graphics = graphics.get();
        app.pointer_tracker = &tracker;
        app.keyboard = &keyboard;
        app.mouse = &mouse;
        app.gamepads = &gamepads;
        // Process-wide flags such as the restart request survive between tests in one process, so
        // they are cleared before every test and again in TearDown.
        Main_Game::Reset_Process_Flags();
    }

    // Objects are released in the reverse order of their creation: the game before Graphics, both
    // while the window and its context still exist, and glfwTerminate last.
    void TearDown() override {
        game.reset();
        graphics.reset();
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
        // Tests set a command line for the game, so it is emptied here to keep it from reaching
        // the next test.
        Set_Command_Line("");
        Main_Game::Reset_Process_Flags();
        temp.reset();
    }

    // One frame at a fixed DT: input frames open, then the game updates, Graphics starts its
    // frame, and the game renders; the input frames close only after Render, so a key set before
    // Frame is seen by the Update of that frame.
    void Frame() {
        tracker.Begin_Frame(DT);
        keyboard.Begin_Frame();
        game->Update(DT);
        graphics->Begin_Frame();
        game->Render();
        keyboard.End_Frame();
        tracker.End_Frame(DT);
    }

    // Runs frames until `done`; false when the time limit passes first.
    template <typename F>
    bool Run_Until(F done) {
        // `done` is checked before each frame, so a condition that already holds runs no frame at
        // all; the 1 ms sleep gives the loader thread time between frames.
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > BOOT_SECONDS_LIMIT)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Like Run_Until, without a game: `step` runs once per loop until it says done.
    template <typename F>
    bool Run_Until_Frame(F step) {
        const auto start = std::chrono::steady_clock::now();
        while (!step()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > BOOT_SECONDS_LIMIT)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Only valid while `game` exists.
    Screen_Stack& Stack() { return *game->Get_Context().screen_stack; }

    // Every frame advances by the same 1/60 s, whatever the wall clock does.
    static constexpr float DT = 1.0f / 60.0f;
    std::unique_ptr<Temp_Folder> temp;
    GLFWwindow* window = nullptr;
    std::unique_ptr<Graphics> graphics;
    App_Interfaces app;
    Pointer_Tracker tracker;
    Keyboard_State keyboard;
    Mouse_State mouse;
    Gamepad_State gamepads;
    std::unique_ptr<Main_Game> game;
};

}  // namespace

TEST_F(Boot_Flow_Fixture, Start_Up_Opens_The_First_Screen_Of_Each_Kind_Of_Pass) {
    struct Case {
        const char* command_line;
        bool restarted;
        const char* first_top;           // the first page on top after the boot screen
        std::vector<std::string> stack;  // the stack's pages once settled, bottom first (empty: not checked)
    };
    // Without arguments the title comes first. With -autostart a level starts. With -autostart
    // after a restart request the display options open on top of the main menu and the options
    // page.
    const Case cases[] = {
        {"", false, "title", {"title"}},
        {"-autostart", false, "level start", {}},
        {"-autostart", true, "display options", {"main menu", "options", "display options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command_line) + (c.restarted ? " restarted" : ""));
        // Request_Restart sets a process flag, so the flags are reset for each case before the
        // next case can inherit one.
        Main_Game::Reset_Process_Flags();
        if (c.restarted) {
            Main_Game::Request_Restart();
        }
        Set_Command_Line(c.command_line);
        // The capture is created before the game so that it records the boot screen's own "top
        // page" line.
        Log_Capture log;
        game = std::make_unique<Main_Game>(&app);
        Screen* boot = Stack().Get_Top();
        // The boot screen is on top as soon as the game is constructed, and it starts by waiting
        // for its boot asset group.
        ASSERT_EQ(Get_Boot_State(*boot), BOOT_WAIT_BOOT_GROUP);
        // Start-up counts as finished once another page has replaced the boot screen and no fade
        // is running.
        ASSERT_TRUE(Run_Until([&] { return Stack().Get_Top() != boot && Stack().Get_Phase() == SCREEN_FADE_IDLE; }))
            << "start-up did not finish";

        Main_Game_Context& context = game->Get_Context();
        // Every stage ran.
        EXPECT_NE(context.compositor, nullptr);
        EXPECT_NE(context.font_set, nullptr);
        EXPECT_NE(context.sprite_database, nullptr);
        EXPECT_NE(context.audio_assets, nullptr);
        EXPECT_NE(context.achievement_tracker, nullptr);
        // These tests expect no dev tools to be set up in the context.
        EXPECT_EQ(context.dev_tools, nullptr);
        EXPECT_EQ(context.compositor->render_target.Get_Target()->width, WIDTH / 2);
        EXPECT_EQ(context.compositor->render_target.Get_Target()->height, HEIGHT / 2);

        std::vector<std::string> tops;
        for (const std::string& line : log.Lines()) {
            const size_t at = line.find("Screen_Stack: top page is '");
            // 27 is the length of "Screen_Stack: top page is '". From the line "Screen_Stack: top
            // page is 'title'." the name between the quotes, "title", is taken.
            if (at != std::string::npos) tops.push_back(line.substr(at + 27, line.find('\'', at + 27) - at - 27));
        }
        // The first two entries are needed: the boot screen, then the first page that follows it.
        ASSERT_GE(tops.size(), 2u);
        EXPECT_EQ(tops[0], "boot");
        EXPECT_EQ(tops[1], c.first_top);
        if (!c.stack.empty()) {
            std::vector<std::string> names;
            for (int32_t i = 0; i < Stack().Get_Screen_Count(); ++i) names.push_back(Stack().Get_Screen(i)->Get_Name());
            EXPECT_EQ(names, c.stack);
        }
        // Each case builds its game from scratch, so the previous one is removed before the flags
        // are reset.
        game.reset();
    }
}

TEST_F(Boot_Flow_Fixture, The_Title_Shows_Its_Logo_Then_A_Key_Leaves_For_The_Main_Menu) {
    Log_Capture log;
    game = std::make_unique<Main_Game>(&app);
    // Waits for the title in state 1 with no fade running, the point at which the test takes its
    // look at the title.
    ASSERT_TRUE(Run_Until([&] {
        auto* title = dynamic_cast<Screen_Title*>(Stack().Get_Top());
        return title && title->Get_State() == 1 && Stack().Get_Phase() == SCREEN_FADE_IDLE;
    }));
    auto* title = dynamic_cast<Screen_Title*>(Stack().Get_Top());
    EXPECT_TRUE(log.Contains("Screen_Title: Bundle loading complete!"));
    // Three logo pictures and the press text, by their layout ids.
    EXPECT_EQ(title->root.child_count, 4);
    // The menus want the background world behind the title.
    EXPECT_TRUE(Stack().Has_Background_World());
    // One more frame fills the title's sprite batch for that frame; the quads of all its commands
    // are then added up and must not be zero.
    Frame();
    int32_t quads = 0;
    const Quad_Batch& batch = title->Get_Sprite_Batch()->batch;
    for (int32_t i = 0; i < batch.command_count; ++i) quads += batch.commands[i].quad_count;
    EXPECT_GT(quads, 0);

    // The compositor's effect takes its parameters from the configuration.
    const Tweak_DB* db = game->Get_Context().Get_Tweak_DB();
    ASSERT_NE(db, nullptr);
    const Menu_General_Config* general = db->Get_Menu_General_Config(Menu_General_Config_Id(0));
    // Both effect kinds are read back through Read_Background_Effect_Params and compared with the
    // matching parameter set of the first general menu config.
    for (int32_t kind : {BACKGROUND_EFFECT_MENU, BACKGROUND_EFFECT_INGAME}) {
        const auto& expected = kind == BACKGROUND_EFFECT_MENU ? general->bg_fx_params_menu : general->bg_fx_params_ingame;
        // The -1 starting values are impossible results, so a read that leaves them unchanged
        // fails the comparison.
        glm::vec3 colour(-1.0f);
        float brightness = -1.0f;
        ASSERT_TRUE(Read_Background_Effect_Params(game->Get_Context(), kind, colour, brightness));
        EXPECT_EQ(colour, expected.colorize_color);
        EXPECT_EQ(brightness, expected.extra_brightness);
    }

    // The key stays down across the frames that follow until the main menu is the top page.
    keyboard.Set_Key(true, GLFW_KEY_SPACE);
    ASSERT_TRUE(Run_Until([&] { return log.Contains("Screen_Stack: top page is 'main menu'."); }));
    // The title releases its resource as it leaves the stack.
    EXPECT_TRUE(log.Contains("Screen_Title: Done, resource removed."));

    // The menu page reaches the game's services, the menu colours included.
    EXPECT_FALSE(log.Contains("Menu_Page: No menu services"));
    const auto* page = dynamic_cast<const Menu_Page*>(Stack().Get_Top());
    ASSERT_NE(page, nullptr);
    const Menu_Services* services = page->Get_Services();
    ASSERT_NE(services, nullptr);
    EXPECT_NE(services->fonts, nullptr);
    EXPECT_TRUE(services->sprite_shader);
    EXPECT_TRUE(services->layout);
    // The texture lookup must find the black texture through the services, not only exist as a
    // callable.
    EXPECT_TRUE(services->find_texture(Assets::gfx_black_tex));
    EXPECT_EQ(services->keyboard, &keyboard);
    EXPECT_GT(services->screen_size.x, 0.0f);
    EXPECT_EQ(services->style.selector_color, general->selector_color);
}

TEST_F(Boot_Flow_Fixture, A_Saved_Lua_Script_Asks_For_A_Level_Reload_And_Nothing_Else_Does) {
    game = std::make_unique<Main_Game>(&app);
    // A top page whose boot state is 0 is the condition these tests use for start-up having
    // finished.
    ASSERT_TRUE(Run_Until([&] { return Get_Boot_State(*Stack().Get_Top()) == 0; }));
    Main_Game_Context& context = game->Get_Context();
    int32_t lua_asset = -1;
    // Takes the first id below 600 that the script bundle holds; if there is none, `lua_asset`
    // stays -1 and the assertion below fails.
    for (int32_t id = 0; id < 600 && lua_asset < 0; ++id)
        if (context.script_bundle->Contains(id)) lua_asset = id;
    ASSERT_GE(lua_asset, 0);
    const int32_t outside = 1;  // the configuration database, of group 0
    ASSERT_FALSE(context.script_bundle->Contains(outside));

    Log_Capture log;
    // An asset outside the script bundle must leave the reload flag unset.
    context.On_Asset_Reloaded(outside);
    EXPECT_FALSE(context.level_reload_requested);
    // A script asset sets the flag and rebuilds the level templates exactly once, which the log
    // counts below confirm.
    context.On_Asset_Reloaded(lua_asset);
    EXPECT_TRUE(context.level_reload_requested);
    EXPECT_TRUE(log.Contains("Lua update detected!"));
    // The templates are rebuilt from the reloaded scripts of the bundle, every one of them.
    EXPECT_EQ(log.Count("Prepare_All_Level_Meta_Data: Done."), 1);
    EXPECT_EQ(log.Count("Script error"), 0);
    EXPECT_EQ(log.Count("Level generator"), 0);
    EXPECT_EQ(log.Count("gave no map"), 0);
}

TEST_F(Boot_Flow_Fixture, The_Game_Manager_Has_A_Handler_For_Every_Asset_Of_Every_Group) {
    Log_Capture log;
    // A fresh manager holds nothing until the groups below are requested.
    std::unique_ptr<Resource_Manager> manager = Setup_Resource_Manager();
    EXPECT_EQ(manager->Count(), 0);
    std::vector<std::shared_ptr<Resource_Bundle>> bundles;
    for (int32_t group : {0, 100, 200, 201, 202, 203, 204, 250, 300, 400})
        bundles.push_back(Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, group));
    // The manager is updated on each pass until every bundle reports ready, all within the time
    // limit.
    ASSERT_TRUE(Run_Until_Frame([&] {
        manager->Update();
        for (const auto& bundle : bundles)
            if (!Bundle_Is_Ready(*bundle)) return false;
        return true;
    }));
    // A resource type without a handler shows up in the log as "No handler".
    EXPECT_FALSE(log.Contains("No handler")) << "a resource type has no handler";
    EXPECT_GT(manager->Count(), 400);
    // The bundles are dropped before the manager that loaded them.
    bundles.clear();
    manager.reset();
}

TEST_F(Boot_Flow_Fixture, The_Boot_Reads_Every_Skeleton_And_Animation_From_The_Archive) {
    Log_Capture log;
    game = std::make_unique<Main_Game>(&app);
    ASSERT_TRUE(Run_Until([&] { return Get_Boot_State(*Stack().Get_Top()) == 0; }));
    Main_Game_Context& context = game->Get_Context();
    ASSERT_NE(context.spine_skeletons, nullptr);
    EXPECT_FALSE(log.Contains("ERROR loading skeleton"));
    EXPECT_FALSE(log.Contains("Spine_Skeleton_Set: ")) << "no row lacks an animation";
    EXPECT_FALSE(log.Contains("Animation_State_Table: "));

    // Both atlas lines, each counting the frames of its layout with its prefix.
    struct Atlas_Case {
        int32_t layout_asset;
        const char* prefix;
    } const atlases[] = {{Assets::gfx_game_game_sprites_uniques_full_res_sprite_layout, "images_uniques/"},
                         {Assets::gfx_game_game_sprites_full_res_sprite_layout, "images_main/"}};
    std::vector<std::string> atlas_lines;
    for (const std::string& line : log.Lines())
        if (line.find("Spine_Atlas::Prepare: Atlas converted") != std::string::npos) atlas_lines.push_back(line);
    // Exactly two conversion lines are expected, in the same order as the `atlases` table.
    ASSERT_EQ(atlas_lines.size(), 2u);
    for (int a = 0; a < 2; ++a) {
        const Resource_Handle handle = context.main_bundle->Get_Sprite_Layout(atlases[a].layout_asset);
        ASSERT_TRUE(handle && handle->data);
        const auto& layout = *static_cast<const TexturePacker::Sprite_Layout*>(handle->data);
        int added = 0;
        // An rfind at position 0 matches only when the name starts with the prefix. A layout of
        // 150 frames, 120 of them with the prefix, must give the line "(120 added, 30 filtered)".
        for (const auto& frame : layout.frames) added += frame.filename.rfind(atlases[a].prefix, 0) == 0;
        EXPECT_GT(added, 100);
        const std::string counts = "(" + std::to_string(added) + " added, " +
                                   std::to_string(int(layout.frames.size()) - added) + " filtered)";
        EXPECT_NE(atlas_lines[size_t(a)].find(counts), std::string::npos) << atlas_lines[size_t(a)] << " vs " << counts;
    }

    // Every animation a machine names exists: in its skeleton, or as sprite frames.
    for (int m = 0; m < ANIMATION_SM_COUNT; ++m) {
        const Animation_SM_Entry entry = Get_Animation_SM_Entry(Animation_SM(m));
        const Animation_State_Table& t = *entry.table;
        const Spine_Skeleton_Record* record =
            entry.skeleton_index >= 0 ? context.spine_skeletons->Get_Record(entry.skeleton_index) : nullptr;
        if (entry.skeleton_index >= 0) {
            ASSERT_NE(record, nullptr);
            ASSERT_NE(record->data, nullptr) << m;
            // Each skeleton that a machine uses must also give a working instance, not only loaded
            // data.
            EXPECT_NE(context.spine_skeletons->Create_Instance(entry.skeleton_index), nullptr) << m;
        }
        for (const Animation_List* list : {&t.idle, &t.move, &t.random_idle, &t.action, &t.death})
            for (uint32_t i = 0; i < list->count; ++i) {
                const int32_t id = list->ids[i];
                if (id < 0) continue;  // the hero's empty actions
                if (record) {
                    EXPECT_NE(record->animations[id], nullptr) << "machine " << m << " animation " << id;
                } else {
                    const Sprite_Animation* frames = context.sprite_database->Get_Animation(id);
                    ASSERT_NE(frames, nullptr);
                    EXPECT_GT(frames->count, 0) << "machine " << m << " sprite list " << id;
                }
            }
    }
    // Some free loops close on a repeat of their first frame.
    int closing = 0;
    // Counts the sprite animations whose last frame repeats their first.
    for (const Sprite_Animation& animation : context.sprite_database->animations)
        closing += animation.last_repeats_first ? 1 : 0;
    EXPECT_GE(closing, 3);
    EXPECT_TRUE(context.sprite_database->Get_Animation(Sprite_Assets::list_id_fire_loop_1)->last_repeats_first);
    EXPECT_FALSE(context.sprite_database->Get_Animation(Sprite_Assets::list_id_bear_run_right)->last_repeats_first);
}

TEST_F(Boot_Flow_Fixture, Touching_A_Loose_Sound_And_A_Loose_Layout_While_The_Game_Runs_Frees_Nothing_In_Use) {
    // A working folder with the build's archive and music. Once the game runs,
    // a sound and a sprite layout are saved there as loose files (the same bytes):
    // newer than the archive, they are what the hot reload reads.
    namespace fs = std::filesystem;
    // The current folder is kept so it can be restored at the end, because the game reads its data
    // from the working folder.
    const fs::path previous = fs::current_path();
    const fs::path data = HM_BUILD_DIR_PATH;
    // Only the archive and the music are linked in, so no loose data file exists until the test
    // writes one.
    fs::create_symlink(data / "data.zip", fs::path(temp->Path()) / "data.zip");
    fs::create_directory_symlink(data / "music", fs::path(temp->Path()) / "music");
    // From here on the game resolves its data relative to the temporary folder.
    fs::current_path(temp->Path());

    Log_Capture log;
    game = std::make_unique<Main_Game>(&app);
    ASSERT_TRUE(Run_Until([&] { return Get_Boot_State(*Stack().Get_Top()) == 0; }));
    Main_Game_Context& context = game->Get_Context();
    ASSERT_NE(context.sprite_database, nullptr);
    // The first configured sound is the one played and then reloaded, so the reload hits a sound
    // that is in use.
    const int32_t sound = context.audio_assets->Get_Config()->configured_assets[0];
    const Sound_Instance_Handle playing =
        context.audio_manager->Play_Sound_Instance(context.audio_assets->sound_index[sound], 0.1f, 0.0f, 1.0f, -1);
    // A slot of 0 or more means the sound really started playing.
    ASSERT_GE(playing.slot, 0);

    const std::string sound_path = Loose_File_Path(Get_Asset_Path(sound));
    const std::string layout_path = Loose_File_Path(Get_Asset_Path(SPRITE_ATLAS_TABLE[0].layout_asset_id));
    for (const std::string& path : {sound_path, layout_path}) {
        // The same bytes are read from the build folder and written as loose files; only their
        // modification times make them count as newer.
        const std::string bytes = Read_File_Text((data / path).string());
        ASSERT_FALSE(bytes.empty()) << path;
        temp->Write(path, bytes);
    }
    const std::string sound_line = std::string("Audio_Assets: sound '") + Get_Asset_Id_String(sound) + "' reloaded.";
    const std::string layout_line = std::string("Sprite_Database: Atlas ") + SPRITE_ATLAS_TABLE[0].layout_asset_name;
    int frames = 0;
    ASSERT_TRUE(Run_Until([&] {
        // Both files are touched on frame 0 and then on every 30th frame after it, so they keep
        // getting newer times until both reload lines appear in the log.
        if (frames++ % 30 == 0) {
            temp->Touch(sound_path);
            temp->Touch(layout_path);
        }
        return log.Contains(sound_line) && log.Contains(layout_line);
    }));

    // The looping sound goes on from the bytes it started on while the game
    // keeps running, and the sprites read their layout records.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // The game runs for another 300 ms after the reloads, to show that playing and drawing go on
    // afterwards.
    ASSERT_TRUE(Run_Until([&] { return std::chrono::steady_clock::now() > until; }));
    // A slot still in use means the playing sound was not freed by the reload.
    EXPECT_GT(context.audio_manager->Get_Used_Slot_Count(), 0);
    const Sprite_Database& sprites = *context.sprite_database;
    for (int i = 0; i < SPRITE_ID_COUNT; ++i) {
        // Only sprites that have a frame source are checked; each must still name the same frame
        // as the sprite catalogue.
        if (!sprites.frame_sources[i]) continue;
        EXPECT_EQ(sprites.frame_sources[i]->filename, GAME_SPRITE_CATALOGUE.sprites[i].frame_name);
    }
    // The sound is stopped and the game removed before the working folder is restored.
    context.audio_manager->Stop_Sound_Instance(playing);
    game.reset();
    fs::current_path(previous);
}

