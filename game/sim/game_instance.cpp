/*
 * Implements the game instance behind its interface. The constructor makes a task manager and the
 * simulation, makes a render manager and gameplay audio only when the services allow, then builds
 * the simulation's task group. Each Step waits for the step launched in the previous call,
 * refreshes resources, swaps the two buffers, fills the input, clears the back buffer and
 * relaunches the group, then hands the front buffer to the renderer and audio. Render waits on the
 * render group and begins the last frame again while paused. Destruction finishes both groups
 * before releasing what they use.
 */
#include "game/sim/game_instance.h"

#include "engine/audio/gameplay_audio_manager.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/tweaks/tweaks_simulation.h"
#include "engine/tasks/task_manager_impl.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/render_manager.h"
#include "game/sim/simulation_input.h"

#include <algorithm>
#include <utility>

void Play_Frame_Output_Audio(float dt, const Game_Services& services, Gameplay_Audio_Manager& loops,
                             const Simulator_Frame_Output& output) {
    // With any of the three audio services missing nothing plays, looping sounds included.
    if (!services.audio_manager || !services.audio_assets || !services.music_player) return;
    Play_Frame_Output_Audio(dt, *services.audio_manager, *services.audio_assets, *services.music_player, loops,
                            output.audio);
}

namespace {

// Only these outcomes are carried across a skipped frame; Step holds no other code.
bool Is_Held_Outcome(int32_t code) { return code == OUTCOME_BUTTON_TIP || code == OUTCOME_MEMORY_STONE; }

class Game_Instance_Impl final : public Game_Instance {
public:
    Game_Instance_Impl(const Game_Services& services, const Level_Start_Params& params);
    ~Game_Instance_Impl() override;

    const Simulator_Frame_Output* Step(float dt) override;
    void Render() override;
    void Set_Paused(bool paused) override;
    void Request_Quit() override { quit_requested = true; }
    void Skip_Next_Render() override { skip_next_render = true; }
    void Set_Drawing(bool drawing_) override { drawing = drawing_; }
    void Finish_Step() override {
        // Pausing has already waited for the running step, so a paused instance skips the wait.
        if (stepping && !paused) task_manager->Run_Until_Done(simulation->group);
    }
    const Level_Start_Params& Get_Params() const override { return parameters; }
    Game_Simulation* Get_Simulation() const override { return simulation.get(); }
    int32_t Get_Step_Count() const override { return step_count; }

private:
    void Refresh_Resources();
    void Fill_Input(float dt);
    void Finish_Groups();

    // front is the buffer the last Step handed out; back is the one the running step writes. Both
    // point into outputs and trade places on each Step.
    Simulator_Frame_Output* front;
    Simulator_Frame_Output* back;
    Simulator_Frame_Output outputs[2];
    std::shared_ptr<Task_Manager> task_manager;
    std::unique_ptr<Game_Simulation> simulation;
    std::unique_ptr<Render_Manager> render_manager;
    std::unique_ptr<Gameplay_Audio_Manager> audio;
    Game_Services services;
    Level_Start_Params parameters;
    bool first_step = true;
    bool paused = false;
    bool quit_requested = false;
    bool skip_next_render = false;
    bool drawing = true;
    bool frame_returned = false;  // some step has handed a finished buffer back
    bool stepping = false;        // the simulation's task group exists
    Simulation_Outcome held_outcome;  // a tip or picture that a skipped frame did not show
    int32_t step_count = 0;
};

Game_Instance_Impl::Game_Instance_Impl(const Game_Services& services_, const Level_Start_Params& params)
    : front(&outputs[0]), back(&outputs[1]), services(services_), parameters(params) {
    debug__last_level_seq = int32_t(parameters.level.m_sequence_id);
    debug__last_level_idx = parameters.level.m_level_idx;
    task_manager = Task_Manager_Impl::Create(Task_Manager_Config());
    simulation = std::make_unique<Game_Simulation>(services, task_manager.get(), parameters);
    // Without a maker or a host no render manager exists, and Step and Render then skip every
    // drawing call.
    if (services.make_render_manager && services.host)
        render_manager = services.make_render_manager(*task_manager, *services.host);
    if (services.audio_manager && services.audio_assets)
        audio = Gameplay_Audio_Manager_Impl::Create(*services.audio_assets, *services.audio_manager);
    // Sets the configuration before Build, and the level lookup below reads that configuration
    // too.
    Refresh_Resources();
    // When Build fails, stepping stays false, so Step returns null on every call and nothing waits
    // on the simulation group.
    stepping = simulation->Build(services);
    if (render_manager) {
        const Level_Config* level = Find_Level_Config(simulation->configuration, parameters.level, "Game_Instance");
        // A level missing from the configuration leaves multiple sprite batches off.
        render_manager->allow_multiple_sprite_batches = level && level->allow_multiple_sprite_batches;
    }
    if (services.host) services.host->Set_In_Game(true);
}

void Game_Instance_Impl::Finish_Groups() {
    if (stepping) task_manager->Run_Until_Done(simulation->group);
    if (render_manager && render_manager->Get_Task_Group() >= 0)
        task_manager->Run_Until_Done(render_manager->Get_Task_Group());
}

Game_Instance_Impl::~Game_Instance_Impl() {
    if (services.host) services.host->Set_In_Game(false);
    // Both groups finish their launched work before anything they touch goes. The
    // render manager goes first, so its own clean-up may still use the task manager.
    Finish_Groups();
    render_manager.reset();
    task_manager.reset();
    simulation.reset();
    audio.reset();
}

void Game_Instance_Impl::Refresh_Resources() {
    // Without a host every resource is a default; without a tweak db the master configuration is
    // null.
    const Simulation_Resources resources = services.host ? services.host->Read_Resources() : Simulation_Resources();
    simulation->configuration = resources.tweak_db;
    simulation->tile_set = resources.tile_set;
    simulation->tile_meta_image = resources.tile_meta_image;
    simulation->master_configuration =
        resources.tweak_db ? resources.tweak_db->Get_Master_Game_Config(Master_Game_Config_Id(0)) : nullptr;
}

void Game_Instance_Impl::Fill_Input(float dt) {
    Simulation_Input& input = *simulation->input;
    Game_Host* host = services.host;
    const Global_Settings* settings = host ? host->Get_Global_Settings() : nullptr;
    input.settings = settings ? *settings : Global_Settings();
    // The delta is scaled by the tweak factor: dt 1/60 with a factor of 0.5 gives the simulation
    // 1/120.
    input.dt = dt * game__stepping__delta_t_factor;
    input.quit_requested = quit_requested;
    input.active = host && host->Is_App_Active();
    if (parameters.game_mode == GAME_MODE_MENU_BG) return;  // a menu background hears no devices

    input.pointer_count = 0;
    if (debug__touch_controls_enabled && services.pointer_tracker) {
        const Tracked_Pointer_List pointers = services.pointer_tracker->Get_Entries();
        // Pointers beyond the input's capacity are dropped, in the tracker's order.
        for (int32_t i = 0; i < pointers.count && input.pointer_count < SIMULATION_INPUT_POINTER_CAPACITY; ++i)
            input.pointers[input.pointer_count++] = pointers.entries[i];
    }
    input.typed_count = 0;
    if (const Keyboard_State* keyboard = services.keyboard) {
        // Clamping the typed count keeps the copy inside the keyboard's own array.
        const int32_t typed = std::min<int32_t>(keyboard->typed_count, KEYBOARD_TYPED_CAPACITY);
        for (int32_t i = 0; i < typed; ++i) input.typed_characters[input.typed_count++] = keyboard->typed_characters[i];
        std::copy(std::begin(keyboard->down), std::end(keyboard->down), input.keys_down);
        std::copy(std::begin(keyboard->live), std::end(keyboard->live), input.keys_live);
        std::copy(std::begin(keyboard->pressed), std::end(keyboard->pressed), input.keys_pressed);
    }
    if (services.gamepads) input.gamepads = *services.gamepads;
    if (services.mouse) {
        input.mouse = *services.mouse;
        // Both the current and the previous mouse positions are mapped into view coordinates, so
        // any movement the simulation derives compares points in one space. Without a host the
        // resolution is zero.
        const glm::vec2 size = host ? host->Get_Resolution() : glm::vec2(0.0f);
        const glm::vec2 at = Window_To_View(input.mouse.x, input.mouse.y, size.x, size.y);
        const glm::vec2 before = Window_To_View(input.mouse.previous_x, input.mouse.previous_y, size.x, size.y);
        input.mouse.x = at.x;
        input.mouse.y = at.y;
        input.mouse.previous_x = before.x;
        input.mouse.previous_y = before.y;
    }
    if (host) host->Get_Input_Ages(input.input_ages);

    // When the developer tools have focus they take the devices they ask for. Keyboard focus
    // empties the typed characters and every key state, and mouse focus drops every pointer and
    // releases the buttons, so the simulation sees none of that input. The mouse position is still
    // copied.
    const Dev_Tools_Focus tools = host ? host->Get_Dev_Tools_Focus() : Dev_Tools_Focus();
    if (!tools.exists) return;
    if (tools.wants_keyboard) {
        input.typed_count = 0;
        std::fill(std::begin(input.keys_down), std::end(input.keys_down), 0u);
        std::fill(std::begin(input.keys_live), std::end(input.keys_live), 0u);
        std::fill(std::begin(input.keys_pressed), std::end(input.keys_pressed), 0u);
    }
    if (tools.wants_mouse) {
        input.pointer_count = 0;
        for (Mouse_Button& button : input.mouse.buttons) button = Mouse_Button();
    }
}

const Simulator_Frame_Output* Game_Instance_Impl::Step(float dt) {
    if (!stepping) return nullptr;
    Game_Host* host = services.host;
    // Waits for the step launched by the previous call, so the buffer it wrote is complete and the
    // host's resource update below runs with no step in progress.
    task_manager->Run_Until_Done(simulation->group);
    if (host) host->Capture_Task_Profile(task_manager.get());
    if (host) host->Update_Resources();
    Refresh_Resources();
    // After the swap, front holds the buffer the finished step wrote, and the buffer handed out
    // last time becomes back, ready for reuse.
    std::swap(front, back);
    Fill_Input(dt);
    simulation->output = back;
    // Cleared after the swap and before the relaunch, while no task appends, which the lists'
    // plain count stores need.
    back->Clear();
    // The new step fills back on the workers while the caller uses front.
    task_manager->Run_Until_Done_And_Restart(simulation->group);
    ++step_count;

    // On the first call the buffer swapped to front was never written by a step, so nothing is
    // handed out.
    if (first_step) {
        first_step = false;
        return nullptr;
    }
    // A held tip or memory stone shows on this frame unless the frame has an outcome of its own.
    // For example, a tip held from a skipped step 5 reaches the caller with step 6's buffer when
    // step 6's outcome is none.
    if (held_outcome.code != OUTCOME_NONE && front->outcome.code == OUTCOME_NONE) front->outcome = held_outcome;
    held_outcome = Simulation_Outcome();
    if (skip_next_render) {
        skip_next_render = false;
        // Holding again here lets a tip survive several skips in a row. Other outcomes of a
        // skipped frame are not carried.
        if (Is_Held_Outcome(front->outcome.code)) held_outcome = front->outcome;
        return nullptr;
    }
    // From now on Render may redraw front while paused.
    frame_returned = true;
    if (render_manager && drawing) render_manager->Begin_Frame(front);
    // A menu background plays no sound.
    if (parameters.game_mode != GAME_MODE_MENU_BG && audio) Play_Frame_Output_Audio(dt, services, *audio, *front);
    return front;
}

void Game_Instance_Impl::Render() {
    if (!render_manager || !drawing) return;
    if (paused) {
        if (!frame_returned) return;  // nothing was ever simulated to show
        // While paused no Step hands over a new frame, so the last front is begun again to draw
        // the same picture.
        render_manager->Begin_Frame(front);
    }
    // Waits for the render group launched by Begin_Frame, so the frame is drawn before Render
    // returns.
    if (render_manager->Get_Task_Group() >= 0) task_manager->Run_Until_Done(render_manager->Get_Task_Group());
}

void Game_Instance_Impl::Set_Paused(bool paused_) {
    // Calls that do not change the state do nothing, so the host is not told twice.
    if (paused == paused_) return;
    Game_Host* host = services.host;
    if (paused_) {
        // The step launched last frame finishes before resource updates may run
        // again outside the instance; a hot reload must not land mid-step.
        if (stepping) task_manager->Run_Until_Done(simulation->group);
        if (host) host->Set_In_Game(false);
        if (host) host->Capture_Task_Profile(nullptr);
    } else if (host) {
        // Resuming only tells the host; the next Step does the waiting and relaunching.
        host->Set_In_Game(true);
    }
    paused = paused_;
}

}  // namespace

std::unique_ptr<Game_Instance> Game_Instance::Create(const Game_Services& services, const Level_Start_Params& params) {
    return std::make_unique<Game_Instance_Impl>(services, params);
}
