// The small bars over captains, buildings, spawner crystals and the prisoner
// charger: one entry per bar on screen each step, coloured by a shield flash
// for shielded entities; a render pass draws them.
#include "engine/core/log.h"
#include "engine/tasks/game_task.h"
#include "game/render/render_manager.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/tweak_db.h"
#include "game/sim/camera_processor.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/hud_tasks.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// A simulation task that, on each run, appends to the frame output's health bar list from two
// kinds of entities. The first kind has health and a health bar component; the second has a value
// bar whose fill is given directly. Bars outside the camera view are culled.
class Processor_Health_Bar final : public Game_Task {
public:
    explicit Processor_Health_Bar(Game_Simulation& simulation_)
        : Game_Task("Processor_Health_Bar"), simulation(simulation_) {}

    void Execute() override {
        // Execute blocks here until SIM_TASK_RENDER_PREPARE has been reached, so everything below
        // runs after it.
        simulation.Wait(this, SIM_TASK_RENDER_PREPARE);
        // Without an output there is nowhere to write bars, and without a configuration there are
        // no bar kinds, so the run does nothing.
        if (!simulation.output || !simulation.configuration) return;
        const Camera_Processor* camera =
            dynamic_cast<const Camera_Processor*>(simulation.processors[SIM_PROCESSOR_CAMERA].get());
        // The camera processor's view is used when that slot holds a Camera_Processor; otherwise
        // the view stored in the output is used.
        view = camera ? &camera->Get_View() : &simulation.output->camera_view;
        Collect_Health_Bars();
        Collect_Value_Bars();
    }

private:
    // A bar id outside the four kinds is skipped, reported once.
    const Health_Bar_Config* Config(int32_t id) {
        if (!Is_Valid_Health_Bar_Config_Id(Health_Bar_Config_Id(id))) {
            // The atomic exchange lets only the first bad id log, even if several runs hit it. The
            // flag lasts as long as the processor.
            if (!reported_bad_config.exchange(true, std::memory_order_relaxed))
                Log_Message("Processor_Health_Bar: health bar kind %d does not exist; the bar is not drawn", int(id));
            return nullptr;
        }
        return simulation.configuration->Get_Health_Bar_Config(Health_Bar_Config_Id(id));
    }

    bool In_View(glm::vec3 raised) const {
        const glm::vec2 at = Project_To_Screen(*view, raised);
        // The cull radius is scaled by the square root of two and by the view's screen factors per
        // axis. x is bounded by the aspect and y by 1, each reduced by the debug shrink.
        const float r = health_bar__cull_radius_world * 1.4142135f;
        const float m = health_bar__is_in_view_debug_extent_shrink;
        return std::fabs(at.x) <= r * view->screen_factors[0] + view->aspect - m &&
               std::fabs(at.y) <= r * view->screen_factors[1] + 1.0f - m;
    }

    void Append(const Health_Bar_Config& c, glm::vec3 position, float fill, glm::vec3 colour) {
        Health_Bar_Instance bar{};
        bar.position = position;
        bar.size = c.size;
        // Clamped so that overfull or negative values draw a full or an empty bar: a fill of 1.3
        // draws as 1.
        bar.fill = std::clamp(fill, 0.0f, 1.0f);
        bar.bar_colour = colour;
        bar.border_size = c.border_size;
        bar.background_colour = c.bar_bg_color;
        simulation.output->health_bars.Push(bar);
    }

    void Collect_Health_Bars() {
        const auto& bars = simulation.components.Get<Component_Health_Bar>();
        const auto& healths = simulation.components.Get<Component_Health>();
        const auto& shields = simulation.components.Get<Component_Shield>();
        const auto& positions = simulation.components.Get<Component_Position>();
        auto& list = simulation.output->health_bars;
        // Each bar component is checked on its own. A full list skips the rest without stopping
        // the loop.
        for (uint32_t i = 0; i < bars.Count(); ++i) {
            const Component_Health_Bar& record = bars.Record_At(i);
            const Entity_Handle entity = bars.Handle_At(i);
            const Health_Bar_Config* c = Config(record.config);
            if (!c) continue;
            glm::vec3 colour = c->bar_color;
            if (const Component_Shield* shield = shields.Find_Component(entity); shield && shield->flash_countdown > 0.0f) {
                // Right after a hit the bar flashes, then settles on the shielded colour.
                const float flash = health_bar__flash_time;
                // Example: a flash time of 0.5 and 0.25 seconds since the hit give t = 0.5,
                // halfway between the flash and shielded colours. A flash time of 0 or less goes
                // straight to the shielded colour.
                const float t = flash > 0.0f ? std::clamp(shield->time_since_flash / flash, 0.0f, 1.0f) : 1.0f;
                colour = c->bar_color_flash + (c->bar_color_shielded - c->bar_color_flash) * t;
            }
            const Component_Health* health = healths.Find_Component(entity);
            // The negated comparison also skips a health that is NaN. Entities with 0 health get
            // no bar.
            if (!health_bar__enable_rendering || list.Full() || !record.visible || !health || !(health->health > 0.0f))
                continue;
            // A maximum of 0 has no fill to show.
            if (!(health->max_health > 0.0f)) continue;
            const Component_Position* position = positions.Find_Component(entity);
            if (!position) continue;
            // The bar is raised by the config's z offset before culling, so the test uses the
            // point where the bar is drawn.
            const glm::vec3 raised = position->position + glm::vec3(0.0f, 0.0f, c->z_offset);
            if (!In_View(raised)) continue;
            // Example: 30 health of 120 fills a quarter of the bar.
            Append(*c, raised, health->health / health->max_health, colour);
        }
    }

    void Collect_Value_Bars() {
        const auto& bars = simulation.components.Get<Component_Value_Bar>();
        const auto& positions = simulation.components.Get<Component_Position>();
        auto& list = simulation.output->health_bars;
        for (uint32_t i = 0; i < bars.Count(); ++i) {
            const Component_Value_Bar& record = bars.Record_At(i);
            const float fill = record.fill;
            // Empty value bars are dropped before the config lookup, so a bad kind on an empty bar
            // is never reported.
            if (!health_bar__enable_rendering || list.Full() || !(fill > 0.0f)) continue;
            const Health_Bar_Config* c = Config(record.config);
            if (!c) continue;
            const Component_Position* position = positions.Find_Component(bars.Handle_At(i));
            if (!position) continue;
            const glm::vec3 raised = position->position + glm::vec3(0.0f, 0.0f, c->z_offset);
            if (!In_View(raised)) continue;
            // Value bars never flash; they always use the plain bar colour.
            Append(*c, raised, fill, c->bar_color);
        }
    }

    Game_Simulation& simulation;
    // Set at the start of each Execute and read by In_View.
    const Camera_View* view = nullptr;
    std::atomic<bool> reported_bad_config{false};
};

}  // namespace

std::shared_ptr<Game_Task> Create_Processor_Health_Bar(Game_Simulation& simulation) {
    return std::make_shared<Processor_Health_Bar>(simulation);
}
