/*
 * Provides a render manager whose task group holds one main-thread pass, which binds the host's
 * scene output and clears it to LEVEL_CLEAR_COLOUR. Begin_Frame stores the frame output and
 * relaunches that group, and the destructor waits for a launched run to finish.
 */
#include "game/render/render_manager_stub.h"

#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/tasks/task_manager.h"

namespace {

class Clear_Scene_Pass final : public Game_Task {
public:
    // The true flag asks for a main-thread task, which the GL calls in Execute need.
    explicit Clear_Scene_Pass(Game_Host& host_) : Game_Task("Render_Clear_Scene", true), host(host_) {}
    void Execute() override {
        host.Bind_Scene_Output();
        // 8-bit channels are scaled to 0..1: 32 becomes about 0.125 and 56 about 0.22.
        glClearColor(LEVEL_CLEAR_COLOUR[0] / 255.0f, LEVEL_CLEAR_COLOUR[1] / 255.0f, LEVEL_CLEAR_COLOUR[2] / 255.0f,
                     1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

private:
    Game_Host& host;
};

class Render_Manager_Stub final : public Render_Manager {
public:
    Render_Manager_Stub(Task_Manager& task_manager_, Game_Host& host) : task_manager(task_manager_) {
        const std::shared_ptr<Game_Task> pass = std::make_shared<Clear_Scene_Pass>(host);
        group = task_manager.Create_Task_Group(&pass, 1, false);
        // A failed group leaves group at -1; Begin_Frame and the destructor then skip the task
        // manager.
        if (group < 0) Log_Message("Render_Manager: no render group; nothing will be drawn");
    }
    ~Render_Manager_Stub() override {
        if (group >= 0) task_manager.Run_Until_Done(group);
    }

    void Begin_Frame(const Simulator_Frame_Output* output_) override {
        output = output_;
        if (group >= 0) task_manager.Run_Until_Done_And_Restart(group);
    }
    int Get_Task_Group() const override { return group; }

private:
    Task_Manager& task_manager;
    int group = -1;
    const Simulator_Frame_Output* output = nullptr;
};

}  // namespace

std::unique_ptr<Render_Manager> Create_Render_Manager(Task_Manager& task_manager, Game_Host& host) {
    return std::make_unique<Render_Manager_Stub>(task_manager, host);
}
