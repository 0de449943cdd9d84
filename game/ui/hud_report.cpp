/*
 * Writes the HUD's lines of the simulation report. It first writes the HUD model's mode, disabled
 * flag and node count, then the fields of its HUD_State, then, if the simulation has a frame
 * output, the counts and values this step put there for drawing. With no HUD model it writes the
 * single line "hud none", and with no output it stops after the state lines. Each line starts with
 * a fixed keyword, so the layout depends only on the counts.
 */
#include "game/ui/hud_report.h"

#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/hud_mode.h"
#include "game/sim/sim_report.h"
#include "game/ui/hud_model.h"

void Report_HUD(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // Get_HUD_Model takes a non-const simulation; the cast serves only that call, and the model is
    // then read through a const pointer.
    Game_Simulation& sim = const_cast<Game_Simulation&>(simulation);
    const HUD_Model* model = Get_HUD_Model(sim);
    if (!model) {
        writer.Line("hud none");
        return;
    }
    const HUD_State& s = model->state;
    writer.Line("hud_mode %d disabled %d nodes %d", int(Get_HUD_Mode(simulation)), model->disabled ? 1 : 0,
                int(model->tree.Get_Node_Count()));
    writer.Line("hud_loot %d chain %d locked %d time_left %.2f", int(s.loot), int(s.chain_count), int(s.chain_locked),
                double(s.chain_time_left));
    writer.Line("hud_health %.1f fill %.3f size %.3f boost %.2f", double(s.health), double(s.health_fill),
                double(s.health_size), double(s.boost_charge));
    writer.Line("hud_spirit %.1f fill %.3f size %.3f", double(s.spirit), double(s.spirit_fill), double(s.spirit_size));
    writer.Line("hud_power_up %d time %.2f weapon %d bullets %d", int(s.power_up), double(s.power_up_time),
                int(s.weapon), int(s.bullets));
    writer.Line("hud_minions %d slots %d normal_level %d rage %.2f active %d left %.2f", int(s.minions),
                int(s.minion_slots), int(s.normal_level), double(s.rage_charge), int(s.rage_active), double(s.rage_left));
    writer.Line("hud_boss_bar %d name %d health %.3f", int(s.boss_bar_shown), int(s.boss_name), double(s.boss_health));
    writer.Line("hud_touch %d stick_mode %d", int(s.touch_hud_shown), int(s.touch_layout.stick_move.x_coord_mode));
    const Simulator_Frame_Output* output = simulation.output;
    if (!output) return;
    // Each quad is four vertices, so 40 vertices report 10 quads; a count not divisible by four is
    // rounded down.
    writer.Line("hud_quads %d commands %d", int(output->hud_draw_list.vertex_count / 4),
                int(output->hud_draw_list.command_count));
    writer.Line("balloon_quads %d", int(output->speech_balloon_draw_list.vertex_count / 4));
    writer.Line("health_bars %d", int(output->health_bars.count));
    // Only the first four bars get a line of their own, though the line above gives the full
    // count.
    for (int32_t i = 0; i < output->health_bars.count && i < 4; ++i) {
        const Health_Bar_Instance& bar = output->health_bars.items[i];
        writer.Line("health_bar %.2f %.2f %.2f fill %.3f", double(bar.position.x), double(bar.position.y),
                    double(bar.position.z), double(bar.fill));
    }
    writer.Line("rings %d", int(output->circle_meshes.count));
    // Every ring is listed, with no limit, and so is every floating text below.
    for (int32_t i = 0; i < output->circle_meshes.count; ++i) {
        const Splat_Circle_Instance& ring = output->circle_meshes.items[i];
        // Centre, the four radii and the colour's alpha of one ring.
        writer.Line("ring %.3f %.3f radii %.4f %.4f %.4f %.4f alpha %.3f", double(ring.x), double(ring.y),
                    double(ring.radii[0]), double(ring.radii[1]), double(ring.radii[2]), double(ring.radii[3]),
                    double(ring.colour.a));
    }
    writer.Line("floating_texts %d", int(output->floating_texts.count));
    for (int32_t i = 0; i < output->floating_texts.count; ++i)
        writer.Line("floating_text \"%s\"", output->floating_texts.items[i].text);
}
