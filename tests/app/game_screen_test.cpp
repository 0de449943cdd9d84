// The game screen turns each outcome of its level into screen changes; a fake
// instance hands it the outcomes a test chooses. The save manager is the real one,
// writing into a private user data folder, so a stored result is read back from
// the save file as the next start would read it.
#include "app/app_interfaces.h"
#include "app/game_screen.h"
#include "app/main_game_context.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/music_player.h"
#include "engine/core/input.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/meta/save_manager.h"
#include "game/sim/frame_output.h"
#include "game/ui/pause_page.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Owned by the fixture, not the instance, so counts and `destroyed` can still be read after the
// screen has let go of the instance.
struct Instance_Calls {
    int steps = 0;
    int renders = 0;
    int skips = 0;
    int quits = 0;
    bool paused = false;
    int pause_calls = 0;
    bool destroyed = false;
};

// Stands in for the running level. Step hands back its own output, or null when returns_null is
// set, and Get_Step_Count reports how many steps were taken.
class Fake_Instance final : public Game_Instance {
public:
    Fake_Instance(Instance_Calls& calls_, const Level_Start_Params& params_) : calls(calls_), params(params_) {}
    ~Fake_Instance() override { calls.destroyed = true; }
    // The time step is ignored; each call counts as one step.
    const Simulator_Frame_Output* Step(float) override {
        ++calls.steps;
        return returns_null ? nullptr : output.get();
    }
    void Render() override { ++calls.renders; }
    void Set_Paused(bool paused) override {
        calls.paused = paused;
        ++calls.pause_calls;
    }
    void Request_Quit() override { ++calls.quits; }
    void Skip_Next_Render() override { ++calls.skips; }
    const Level_Start_Params& Get_Params() const override { return params; }
    Game_Simulation* Get_Simulation() const override { return nullptr; }
    int32_t Get_Step_Count() const override { return calls.steps; }

    Instance_Calls& calls;
    Level_Start_Params params;
    // Frame writes the outcome into this output before Update, and the screen reads it through
    // Step's return value.
    std::unique_ptr<Simulator_Frame_Output> output = std::make_unique<Simulator_Frame_Output>();
    bool returns_null = false;
};

// The fixture saves the level-jump and restart debug globals on construction and restores them on
// destruction, so a test that sets them does not leak into the next one.
struct Game_Screen_Test : testing::Test {
    Temp_Folder user{true};
    std::unique_ptr<Main_Game_Context> context;
    App_Interfaces app;
    Keyboard_State keyboard;
    Instance_Calls calls;
    Fake_Instance* fake = nullptr;
    std::shared_ptr<Game_Screen> screen;
    int32_t saved_jump = debug__jump_to_this_level_idx;
    bool saved_restart = debug__restart_level;

    Game_Screen_Test() {
        context = std::make_unique<Main_Game_Context>(nullptr, 1, Audio_Manager::Create_Manual());
        context->save_manager = Read_Save();
        context->music_player = std::make_unique<Music_Player>(*context->audio_manager);
        // The screen reads keys through app.keyboard, so a test sets key bits directly in
        // `keyboard`.
        app.keyboard = &keyboard;
        context->app = &app;
    }
    ~Game_Screen_Test() override {
        // Tests that already called Release leave no instance; releasing again is skipped. The
        // screen goes before the context because it points at it.
        if (screen && screen->Get_Instance()) screen->Release();
        screen.reset();
        context->app = nullptr;
        context.reset();
        debug__jump_to_this_level_idx = saved_jump;
        debug__restart_level = saved_restart;
    }
    // Waits for a save in flight and reads the file back into a new manager, as
    // the next start would. True when there is a save file.
    bool Reload_Save() {
        context->save_manager.reset();
        context->save_manager = Read_Save();
        return user.Exists("Hollowmere/savegame.dat");
    }
    void Forget_Save() {
        // The old manager is dropped before the files are removed, so a save still in flight
        // cannot write them back. Removing the .bak copy too means the next read finds no save at
        // all.
        context->save_manager.reset();
        std::filesystem::remove(user.File("Hollowmere/savegame.dat"));
        std::filesystem::remove(user.File("Hollowmere/savegame.dat.bak"));
        context->save_manager = Read_Save();
    }
    void Open(int32_t save_slot = 1) {
        Level_Start_Params params;
        params.level = Level_Id{Level_Sequence_Config_Id::quest_world_2_3, 4};
        params.save_slot_index = save_slot;
        // Each Open builds a new screen whose factory records the newly made instance in `fake`,
        // so Frame always drives the latest one.
        screen = std::make_shared<Game_Screen>(params, [this](Main_Game_Context&, const Level_Start_Params& p) {
            auto instance = std::make_unique<Fake_Instance>(calls, p);
            fake = instance.get();
            return std::unique_ptr<Game_Instance>(std::move(instance));
        });
        screen->context = context.get();
        screen->Build();
        screen->Activate();
    }
    // One frame whose step reports `code` with `parameter`.
    void Frame(int32_t code, int32_t parameter = -1) {
        // The outcome names the next level, index 5 of the same sequence. The peasant count of 17
        // marks the status, so a stored slot can be recognised.
        fake->output->outcome = Simulation_Outcome{code, {Level_Sequence_Config_Id::quest_world_2_3, 5}, parameter};
        fake->output->persistent_status.live_peasant = 17;
        // The request is cleared first, so each check sees only what this frame asked for.
        screen->request = Screen_Request();
        screen->Update(1.0f / 60.0f);
    }
};

// The rows with pop_count 1 are the ones that store a save, and only code 6 finishes the screen.
TEST_F(Game_Screen_Test, EachOutcomeOpensItsPageOrStoresAndMovesOn) {
    const struct {
        int32_t code, parameter;
        int32_t count, pop_count, transition, visual;
        int32_t background;  // of the screen opened
        bool stores;
    } cases[] = {
        {1, -1, 1, 0, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_STRIPS, SCREEN_BACKGROUND_OVERLAY, false},
        {3, -1, 1, 0, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_STRIPS, SCREEN_BACKGROUND_OVERLAY, false},
        {4, 2, 1, 0, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_STRIPS, SCREEN_BACKGROUND_OVERLAY, false},
        {5, 4, 1, 0, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_BLACK_FADE, SCREEN_BACKGROUND_OPAQUE, false},
        {6, -1, 1, 1, SCREEN_TRANSITION_FADE_OUT_ONLY, SCREEN_VISUAL_BLACK_FADE, SCREEN_BACKGROUND_OPAQUE, true},
        {7, -1, 1, 1, SCREEN_TRANSITION_SWITCH_FADE_IN, SCREEN_VISUAL_BLACK_FADE, SCREEN_BACKGROUND_MENU_WORLD, true},
        {8, -1, 1, 1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE, SCREEN_BACKGROUND_OPAQUE, true},
        {10, -1, 1, 1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE, SCREEN_BACKGROUND_OPAQUE, true},
    };
    // Each row opens a fresh screen and ends with Release and Forget_Save. Release itself writes a
    // save, so without Forget_Save the next row's Reload_Save would find a file.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        Open();
        Frame(c.code, c.parameter);
        ASSERT_EQ(screen->request.count, c.count);
        EXPECT_EQ(screen->request.pop_count, c.pop_count);
        EXPECT_EQ(screen->request.transition, c.transition);
        EXPECT_EQ(screen->request.visual, c.visual);
        EXPECT_EQ(screen->request.screens[0]->Get_Background_Mode(), c.background);
        // Checked before Release, so a save file exists only if the outcome itself stored one.
        EXPECT_EQ(Reload_Save(), c.stores);
        if (c.stores) {
            const Player_Save_Slot& slot = context->save_manager->Get_Slot(1);
            EXPECT_EQ(slot.m_level.m_sequence_id, Level_Sequence_Config_Id::quest_world_2_3);
            EXPECT_EQ(slot.m_level.m_level_idx, 5);
            EXPECT_EQ(slot.m_game_status.live_peasant, 17);
        }
        EXPECT_EQ(screen->Is_Finished(), c.code == 6);
        screen->Release();
        Forget_Save();
    }
}

TEST_F(Game_Screen_Test, LeavingPlayFadesTheMusicOut) {
    Open();
    context->music_player->Play(3);
    ASSERT_EQ(context->music_player->Next_Track(), 3);
    Frame(OUTCOME_LEAVE_TO_TITLE);
    // -1: leaving play cleared the track that was queued to follow.
    EXPECT_EQ(context->music_player->Next_Track(), -1);
}

TEST_F(Game_Screen_Test, PicturesThatDoNotExistOpenNothing) {
    Open();
    // Code 4 with parameter 2 and code 5 with parameter 4 open a page in the table above; these
    // parameters open nothing and log the outcome instead.
    for (const auto& [code, parameter] : {std::pair{4, 5}, std::pair{4, -1}, std::pair{5, 9}}) {
        Log_Capture log;
        Frame(code, parameter);
        EXPECT_EQ(screen->request.count, 0);
        EXPECT_TRUE(log.Contains("Game_Screen: outcome"));
    }
}

TEST_F(Game_Screen_Test, ASlotOutsideTheThreeStoresNothing) {
    Open(5);
    Log_Capture log;
    Frame(OUTCOME_LEVEL_END);
    EXPECT_TRUE(log.Contains("save slot 5 does not exist"));
    EXPECT_FALSE(Reload_Save());
    // Storing fails, but the restart request is still made.
    EXPECT_EQ(screen->request.count, 1);  // the level still restarts
}

// Each trigger below is cleared by the screen once it acts, except the jump index, which is left
// for the level start. It is reset by hand so the next frame does not jump again.
TEST_F(Game_Screen_Test, ReloadsRestartsAndLevelJumpsRestartTheLevel) {
    Open();
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 0);
    EXPECT_FALSE(screen->Is_Finished());

    context->level_reload_requested = true;
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 1);
    EXPECT_FALSE(context->level_reload_requested);

    debug__restart_level = true;
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 1);
    EXPECT_FALSE(debug__restart_level);

    debug__jump_to_this_level_idx = 2;
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 1);
    EXPECT_EQ(debug__jump_to_this_level_idx, 2);  // the level start applies it
    debug__jump_to_this_level_idx = -1;

    // Once restarting, each render pauses the instance.
    screen->Render(nullptr);
    EXPECT_TRUE(calls.paused);
}

TEST_F(Game_Screen_Test, ShiftEscapeRestartsOnlyInDeveloperMode) {
    // Key bits are packed 32 to a word: a key numbered 41 would be bit 9 of word 1. Both keys stay
    // held for both frames, so only developer_mode differs between them.
    keyboard.pressed[KEY_ESCAPE / 32] |= 1u << (KEY_ESCAPE % 32);
    keyboard.down[KEY_LEFT_SHIFT / 32] |= 1u << (KEY_LEFT_SHIFT % 32);
    Open();
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 0);
    context->developer_mode = true;
    Frame(OUTCOME_NONE);
    EXPECT_EQ(screen->request.count, 1);
}

TEST_F(Game_Screen_Test, AStepWithoutOutputDoesNothing) {
    Open();
    // Even with a reload pending, a step without output makes no request and stores nothing.
    fake->returns_null = true;
    context->level_reload_requested = true;
    Frame(OUTCOME_LEVEL_END);
    EXPECT_EQ(screen->request.count, 0);
    EXPECT_FALSE(Reload_Save());
}

TEST_F(Game_Screen_Test, AbandoningFromThePausePageEndsTheLevelWithoutItsNextFrame) {
    Open();
    Frame(OUTCOME_PAUSE);
    const std::shared_ptr<Screen> pause = screen->request.screens[0];
    // The order of the calls matters. Deactivate pauses the instance; Leave_Level only pops the
    // page. The screen's next Activate unpauses, asks the instance to quit once and skips one
    // render, and the level ends on the simulation's own next outcome.
    screen->Deactivate();
    EXPECT_TRUE(calls.paused);
    static_cast<Pause_Screen&>(*pause).Leave_Level();
    EXPECT_EQ(pause->request.pop_count, 1);
    screen->Activate();
    EXPECT_FALSE(calls.paused);
    EXPECT_EQ(calls.quits, 1);
    EXPECT_EQ(calls.skips, 1);
    Frame(OUTCOME_LEVEL_END);  // the simulation ends the level
    EXPECT_EQ(screen->request.transition, SCREEN_TRANSITION_SWITCH_FADE_IN);
}

TEST_F(Game_Screen_Test, APausePageThatOutlivesTheGameScreenAbandonsNothing) {
    Open();
    Frame(OUTCOME_PAUSE);
    const std::shared_ptr<Screen> pause = screen->request.screens[0];
    // The screen and its instance are gone before the page acts.
    screen->Release();
    screen.reset();
    static_cast<Pause_Screen&>(*pause).Leave_Level();  // the flag went with the screen; only the page pops
    EXPECT_EQ(pause->request.pop_count, 1);
}

TEST_F(Game_Screen_Test, ReleaseSavesAndLetsGoOfTheInstance) {
    Open();
    screen->Release();
    EXPECT_TRUE(calls.destroyed);
    // Release writes the save as well as destroying the instance.
    EXPECT_TRUE(Reload_Save());
}

}  // namespace
