/*
 * Game_Instance::Create returns an instance that simulates and draws nothing: every Step hands
 * back the same default outcome, code 0, except the one Step after Skip_Next_Render, which returns
 * null.
 */
#include "game/sim/game_instance_stub.h"

namespace {

class Game_Instance_Stub final : public Game_Instance {
public:
    explicit Game_Instance_Stub(const Level_Start_Params& params) : params(params) {}

    const Frame_Outcome* Step(float) override {
        // The flag is one-shot and cleared here, so a second Step returns the outcome again.
        if (skip_next) {
            skip_next = false;
            return nullptr;
        }
        return &outcome;
    }
    void Render() override {}
    void Set_Paused(bool paused_) override { paused = paused_; }
    void Skip_Next_Render() override { skip_next = true; }
    const Level_Start_Params& Get_Params() const override { return params; }

private:
    Level_Start_Params params;
    Frame_Outcome outcome;
    bool paused = false;
    bool skip_next = false;
};

}  // namespace

std::unique_ptr<Game_Instance> Game_Instance::Create(Main_Game_Context&, const Level_Start_Params& params) {
    return std::make_unique<Game_Instance_Stub>(params);
}
