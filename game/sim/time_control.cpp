/*
 * Time_Control::Execute runs at the start of each step. It ends side-by-side posting on the spawn
 * queue, turns a bad input step into 0, multiplies the step by the time factor, game speed and
 * debug factor, and adds the result to game_time. Time_Delay_Processor::Process walks every
 * Component_Time_Delay and stores the smallest finite envelope value as time_factor, which the
 * next Execute multiplies in.
 */
#include "game/sim/time_control.h"

#include "engine/core/log.h"
#include "game/tweaks/tweaks_simulation.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_input.h"
#include "game/sim/spawn_queue.h"

#include <algorithm>
#include <cmath>

Time_Control::Time_Control(Game_Simulation* owner_) : Game_Task("Time_Control"), owner(owner_) {}

void Time_Control::Execute() {
    // Every task of the last step is done: no one posts side by side any more.
    if (owner->spawn_queue) owner->spawn_queue->End_Side_By_Side_Posts();
    const Simulation_Input& input = *owner->input;
    float dt = input.dt;
    // NaN, infinite and negative steps all become 0. The message is logged only once per
    // Time_Control, because the flag is shared with the scaled-step check below.
    if (!std::isfinite(dt) || dt < 0.0f) {
        if (!reported_bad_dt) Log_Message("Time_Control: step time %f is no time; the step stands still", double(dt));
        reported_bad_dt = true;
        dt = 0.0f;
    }
    raw_dt = dt;
    // For example, time factor 0.5, raw dt 0.016, game speed 2 and debug factor 1 give a scaled
    // step of 0.016 seconds.
    float scaled = time_factor * raw_dt * input.settings.m_game_speed * time_control__debug_time_factor;
    if (!std::isfinite(scaled) || scaled < 0.0f) {
        if (!reported_bad_dt)
            Log_Message("Time_Control: game speed %f and debug factor %f give no time; the step stands still",
                        double(input.settings.m_game_speed), double(time_control__debug_time_factor));
        reported_bad_dt = true;
        scaled = 0.0f;
    }
    scaled_dt = scaled;
    game_time += scaled_dt;
}

void Time_Delay_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    Time_Control& time = simulation.Time();
    const Tweak_DB* configuration = simulation.configuration;
    Component_Pool_Of<Component_Time_Delay>& delays = simulation.components.Get<Component_Time_Delay>();
    float factor = 1.0f;
    for (uint32_t p = 0; p < delays.Count(); ++p) {
        Component_Time_Delay& delay = delays.Record_At(p);
        const Entity_Handle entity = delays.Handle_At(p);
        // Without a configuration the loop stops before touching any effect, so time_factor falls
        // back to 1 for the next step.
        if (!configuration) break;  // nothing to evaluate them with until the database is back
        if (!Is_Valid_Time_Delay_Config_Id(delay.config)) {
            Log_Message("Time_Delay_Processor: effect %08x has no configuration (%d); ended", entity,
                        int(delay.config));
            simulation.spawn_queue->Post_Destroy(entity);
            continue;
        }
        const Time_Delay_Config& config = *configuration->Get_Time_Delay_Config(delay.config);
        // Written as a negated comparison so that a NaN time also ends the effect.
        if (!(config.time > 0.0f)) {
            Log_Message("Time_Delay_Processor: effect %08x lasts %f seconds; ended", entity, double(config.time));
            simulation.spawn_queue->Post_Destroy(entity);
            continue;
        }
        // Progress is sampled before elapsed advances, so an effect's first step reads the
        // envelope at 0. For example, elapsed 0.5 of a 2-second time gives t = 0.25.
        const float t = std::clamp(delay.elapsed / config.time, 0.0f, 1.0f);
        const float value = config.factor_envelope.Evaluate(t);
        // Real seconds: a slow-motion effect lasts its time however slow it makes the game.
        delay.elapsed += time.raw_dt;
        // An effect whose time runs out still counts toward this step's factor; its destruction is
        // only posted.
        if (delay.elapsed > config.time) simulation.spawn_queue->Post_Destroy(entity);
        if (std::isfinite(value)) factor = std::min(factor, value);
    }
    // The factor starts at 1, so effects can only slow the game. A negative envelope value is
    // floored at 0, which makes the scaled step 0.
    time.time_factor = std::max(factor, 0.0f);
}

std::unique_ptr<Game_Processor> Create_Time_Delay_Processor(Game_Simulation& simulation) {
    return std::make_unique<Time_Delay_Processor>(&simulation);
}
