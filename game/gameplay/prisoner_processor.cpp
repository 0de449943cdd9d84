/*
 * Runs every prisoner cage each frame. While waiting, the captive minion bobs in its container
 * until a living hero comes within trigger distance with line of sight; then it shouts for help
 * and the warning phase begins. During the warning the cage flashes and beeps, and hits fill a
 * charge that drains over time. A full charge breaks the cage, frees the minion to the hero's army
 * and posts a saved event, while running out of time shuts it; both endings lead to the done
 * state. Cages without a position are skipped.
 */
#include "game/gameplay/prisoner_processor.h"

#include "game/assets/sprite_tables.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/speech_balloons.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

// Factor on the sideways sway: with range.x of 1 and a phase of 0, d is about 1.414, so x drops
// and y rises by that much.
constexpr float SQRT_2 = 1.4142135f;
// The localised dialogue group of the prisoner's calls for help.
constexpr int32_t PRISONER_SHOUT_GROUP = 77;
// Number of lightning bolts spawned together when a cage breaks.
constexpr int32_t PRISONER_BREAK_BOLTS = 3;

// Only the sprite's visibility changes; a part without a sprite is left untouched.
void Hide(Game_Simulation& simulation, Entity_Handle part) {
    if (Component_Sprite* sprite = simulation.components.Get<Component_Sprite>().Find_Component(part)) sprite->visible = 0;
}

// The minion bobs inside its container.
void Float_Prisoner_Figure(Game_Simulation& simulation, Component_Prisoner& prisoner, glm::vec3 p, float dt) {
    // The phases live in the prisoner so the motion carries on smoothly between frames, and they
    // are wrapped to one turn so they never grow without bound.
    float& phase_x = prisoner.phase_x;
    float& phase_z = prisoner.phase_z;
    phase_x = Wrap_To_Two_Pi(phase_x + dt * buildings__prisoner__prisoner_float_speed.x);
    phase_z = Wrap_To_Two_Pi(phase_z + dt * buildings__prisoner__prisoner_float_speed.y);
    // The figure sits prisoner_z_offset above the cage, sways diagonally by d (opposite signs on x
    // and y) and bobs in z with its own sine.
    const float d = std::cos(phase_x) * SQRT_2 * buildings__prisoner__prisoner_float_range.x;
    glm::vec3 figure = p + glm::vec3(0.0f, 0.0f, buildings__prisoner__prisoner_z_offset);
    figure.x -= d;
    figure.y += d;
    figure.z += std::sin(phase_z) * buildings__prisoner__prisoner_float_range.y;
    if (Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(prisoner.figure))
        place->position = figure;
}

// The container shows `sprite`, the minion and the glass front vanish, and it
// can no longer be hit.
void Close_Prisoner_Container(Game_Simulation& simulation, Entity_Handle entity, Component_Prisoner& prisoner,
                              Sprite_Assets::Sprite_Id sprite) {
    // The caller picks the closed or broken sprite; the rest of the shutdown is the same for both
    // endings.
    if (Component_Sprite* container = simulation.components.Get<Component_Sprite>().Find_Component(entity))
        container->sprite_id = uint16_t(sprite);
    Hide(simulation, prisoner.figure);
    Hide(simulation, prisoner.front);
    if (Component_Value_Bar* bar = simulation.components.Get<Component_Value_Bar>().Find_Component(entity)) bar->fill = 0.0f;
    // With the hit flag gone, the warning case can read no further hits, and the fill bar is
    // already emptied above.
    if (simulation.components.Get<Component_Hit_Flag>().Has_Component(entity))
        simulation.components.Get<Component_Hit_Flag>().Remove_Component(entity);
    if (Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(entity)) sensor->enabled = 0;
}

}  // namespace

// The processor's own generator is seeded from the simulation's, or with 0 when the simulation has
// none.
Prisoner_Processor::Prisoner_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Prisoner_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // The scaled step means slowed time also slows the bobbing, the warning countdown and the
    // charge drain.
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Prisoner>& prisoners = simulation.components.Get<Component_Prisoner>();
    for (uint32_t i = 0; i < prisoners.Count(); ++i) Update_Prisoner(prisoners.Handle_At(i), prisoners.Record_At(i), dt);
}

void Prisoner_Processor::Update_Prisoner(Entity_Handle entity, Component_Prisoner& prisoner, float dt) {
    Game_Simulation& simulation = *owner;
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    const glm::vec3 p = position->position;
    // Only waiting and warning act; done and any other state fall to default, yet the timer still
    // counts on at the end.
    switch (prisoner.state) {
    case PRISONER_WAITING: {
        Float_Prisoner_Figure(simulation, prisoner, p, dt);
        const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
        // Without a living hero the cage just keeps bobbing and cannot be triggered.
        if (!Is_Entity_Alive(simulation, hero)) break;
        const glm::vec3 h = Level_Manager::Get_Hero_Position(simulation);
        const float reach = buildings__prisoner__trigger_distances;
        // Distance is checked in the ground plane and squared, so no root is taken: with reach 5,
        // being 4 apart in x and 2 in y triggers, since 16 + 4 = 20 < 25.
        const glm::vec2 apart(h.x - p.x, h.y - p.y);
        if (apart.x * apart.x + apart.y * apart.y < reach * reach &&
            Line_Of_Sight_To_Blocker(simulation, glm::vec2(h), glm::vec2(p))) {
            Spawn_Speech_Balloon_Random_Line(simulation, random, p + buildings__prisoner__speech_balloon_offset,
                                             Speech_Balloon_Style_Config_Id(0), PRISONER_SHOUT_GROUP,
                                             buildings__prisoner__speech_balloon_lifetime);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_prisoner_help_shout_1_sfx), p, 1.0f);
            prisoner.state = PRISONER_WARNING;
            prisoner.timer = 0.0f;
        }
        break;
    }
    case PRISONER_WARNING: {
        Float_Prisoner_Figure(simulation, prisoner, p, dt);
        const float full = buildings__prisoner__warning_full_state_time;
        // The quick phase is the last warning_quick_time seconds: with full 10 and quick 3, the
        // faster light shows from timer 7 on.
        const float quick_from = full - buildings__prisoner__warning_quick_time;
        const bool quick = prisoner.timer >= quick_from;
        const Light_Effect_Config_Id light =
            quick ? Light_Effect_Config_Id::prisoner_warning_quick : Light_Effect_Config_Id::prisoner_warning;
        float& warning = prisoner.warning_timer;
        // A warning_timer of zero starts a flash with both lights and a beep; the timer then runs
        // until the light's lifetime passes and drops back to zero, repeating the flash. Without a
        // light config it resets every frame.
        if (warning == 0.0f) {
            Spawn_Light_Effect(simulation, p + buildings__prisoner__warning__pos_offset_a, light);
            Spawn_Light_Effect(simulation, p + buildings__prisoner__warning__pos_offset_b, light);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_prisoner_warning_beep_sfx), p, 1.0f);
        }
        warning += dt;
        const Light_Effect_Config* look = simulation.configuration->Get_Light_Effect_Config(light);
        if (!look || warning > look->lifetime) warning = 0.0f;

        float& charge = prisoner.hit_charge;
        const Component_Hit_Flag* hit = simulation.components.Get<Component_Hit_Flag>().Find_Component(entity);
        if (hit && hit->hit) {
            Spawn_Lightning_Effect(simulation, p, Lightning_Effect_Config_Id::prisoner_pod_hit);
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_thud);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_prisoner_hit_impact_1_sfx), p, 1.0f);
            // A hit adds charge, and in the quick phase it shrinks the time spent there by a
            // fifth: with quick_from 7 and timer 9, the timer becomes 8.6.
            charge += buildings__prisoner__hit_charge_per_hit;
            // In the last moments every hit wins back a little time.
            if (quick) prisoner.timer = quick_from + (prisoner.timer - quick_from) * 0.8f;
        }
        // The charge drains every frame, hit or not, and is held to 0..1; the bar shows it
        // directly.
        charge = std::clamp(charge - buildings__prisoner__hit_charge_drop_per_sec * dt, 0.0f, 1.0f);
        if (Component_Value_Bar* bar = simulation.components.Get<Component_Value_Bar>().Find_Component(entity))
            bar->fill = charge;
        // Running out of time is checked first, so a cage that reaches both in the same frame
        // shuts rather than breaks.
        if (prisoner.timer >= full) {
            Close_Prisoner_Container(simulation, entity, prisoner, Sprite_Assets::id_objects_prisoner_container_closed);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::prisoner_tube_closed);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_prisoner_shutdown_sfx), p, 1.0f);
            prisoner.state = PRISONER_DONE;
            prisoner.timer = 0.0f;
        } else if (charge >= 1.0f) {
            Close_Prisoner_Container(simulation, entity, prisoner, Sprite_Assets::id_objects_prisoner_container_broken);
            Spawn_Particle_Emitter(simulation, p, Particle_Emission_Config_Id::prisoner_tube_broken);
            for (int32_t i = 0; i < PRISONER_BREAK_BOLTS; ++i)
                Spawn_Lightning_Effect(simulation, p, Lightning_Effect_Config_Id::prisoner_pod_hit);
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_explo);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_prisoner_pod_break_sfx), p, 1.0f);
            // The reward and the event need the game status processor, but the cage breaks either
            // way; the minion also needs stats, while the event does not.
            if (simulation.Processor(SIM_PROCESSOR_GAME_STATUS)) {
                Game_Status& status = simulation.Status();
                // The freed minion joins the hero's army where the cage stood.
                if (status.stats)
                    Add_Minion_Of_Kind(simulation, *status.stats, Level_Manager::Get_Hero_Handle(simulation),
                                       prisoner.kind, p);
                status.Post_Event(GAME_EVENT_PRISONER_SAVED);
            }
            // Both endings zero the timer, which then only keeps counting in the done state.
            prisoner.state = PRISONER_DONE;
            prisoner.timer = 0.0f;
        }
        break;
    }
    default: break;
    }
    // Every state adds dt here, so a timer reset to zero this frame ends the frame at dt.
    prisoner.timer += dt;
}

std::unique_ptr<Game_Processor> Create_Prisoner_Processor(Game_Simulation& simulation) {
    return std::make_unique<Prisoner_Processor>(&simulation);
}
