#include "sim_test_support.h"

#include "engine/reflection/engine_data_types.h"
#include "engine/tasks/task_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/sim/generated_level.h"

#include <cstring>

Test_Tweak_DB::Test_Tweak_DB(const char* json) : loader(Create_Tweak_DB_Loader()) {
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    db = loader->Load(json, std::strlen(json), "test.tweak.json");
}

Test_Tweak_DB::~Test_Tweak_DB() { db.reset(); }

Level_Start_Params Make_Test_Level(int32_t seed, Level_Sequence_Config_Id sequence, int32_t index, int32_t mode,
                                   int32_t size) {
    Level_Start_Params params;
    params.mode = mode;
    params.level = Level_Id{sequence, index};
    auto level = std::make_shared<Generated_Level>();
    level->level = params.level;
    level->seed = seed;
    level->width = size;
    level->height = size;
    params.generated_level = level;
    params.status.Init();
    return params;
}

namespace {
class Counting_Pass final : public Game_Task {
public:
    explicit Counting_Pass(Counting_Render_Manager& manager_) : Game_Task("Counting_Pass", true), manager(manager_) {}
    void Execute() override { ++manager.pass_runs; }
    Counting_Render_Manager& manager;
};
}  // namespace

Counting_Render_Manager* Counting_Render_Manager::last_made = nullptr;

Counting_Render_Manager::Counting_Render_Manager(Task_Manager& task_manager_, Game_Host&) : task_manager(task_manager_) {
    const std::shared_ptr<Game_Task> pass = std::make_shared<Counting_Pass>(*this);
    group = task_manager.Create_Task_Group(&pass, 1, false);
    last_made = this;
}

Counting_Render_Manager::~Counting_Render_Manager() {
    if (last_made == this) last_made = nullptr;
}

void Counting_Render_Manager::Begin_Frame(const Simulator_Frame_Output* output) {
    ++begin_count;
    drawn = output;
    task_manager.Run_Until_Done_And_Restart(group);
}

std::unique_ptr<Render_Manager> Make_Counting_Render_Manager(Task_Manager& task_manager, Game_Host& host) {
    return std::make_unique<Counting_Render_Manager>(task_manager, host);
}
