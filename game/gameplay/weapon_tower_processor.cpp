/*
 * Runs every weapon tower once per simulation step after the enemy start delay: it finds what the
 * tower aims at, steps it through idle, activating and attacking, eases its light, runs its weapon
 * and removes it once its health is gone. A tower with a Component_Tower_Target keeps one target
 * and redraws it at random from its detect sensor only when that target becomes invalid. An
 * electric tower instead pulls everything in its magnet sensor in timed pulses and draws a fresh
 * target from its shoot sensor each attacking step. The processor's own random generator feeds
 * target draws, weapon updates and loot drops.
 */
#include "game/gameplay/weapon_tower_processor.h"

#include "game/gameplay/unit_operations.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_buildings.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>

namespace {

// The electric tower's sensor carriers, in the order its set-up attaches them.
enum : int32_t { TOWER_CHILD_DETECT = 0, TOWER_CHILD_MAGNET = 2, TOWER_CHILD_SHOOT = 3 };
// Draws are with replacement, so a valid entity in the detected list can still be missed and the
// draw returns no target.
constexpr int32_t TOWER_TARGET_DRAWS = 5;

// Gives ENTITY_NONE when the entity has fewer children than the index, so the caller gets a null
// sensor instead of reading past the list.
Entity_Handle Child(const Game_Simulation& simulation, Entity_Handle entity, int32_t index) {
    const Entity_Children& children = simulation.entities->Get_Children(entity);
    return index < children.count ? Entity_Handle(children.children[index]) : ENTITY_NONE;
}

// Null both for no carrier and for a carrier without a sensor component.
Component_Sensor* Sensor_Of(Game_Simulation& simulation, Entity_Handle carrier) {
    return Entity_Is_None(carrier) ? nullptr : simulation.components.Get<Component_Sensor>().Find_Component(carrier);
}

}  // namespace

// Seeded once from the simulation's generator, or 0 when it has none.
Weapon_Tower_Processor::Weapon_Tower_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

// Without the game status processor no tower runs at all. Towers are updated in pool order with
// scaled time.
void Weapon_Tower_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.Processor(SIM_PROCESSOR_GAME_STATUS) || !simulation.Status().Is_Enemy_Start_Delay_Over()) return;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Weapon_Tower>& towers = simulation.components.Get<Component_Weapon_Tower>();
    for (uint32_t i = 0; i < towers.Count(); ++i) Update_Weapon_Tower(towers.Handle_At(i), towers.Record_At(i), dt);
}

// Distance is measured on x and y only, so height never puts a target out of reach. The negated
// test also rejects a NaN health.
bool Weapon_Tower_Processor::Is_Valid_Tower_Target(Entity_Handle target, glm::vec3 from, float reach) const {
    const Game_Simulation& simulation = *owner;
    if (Entity_Is_None(target) || !simulation.entities->Is_Valid(target)) return false;
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(target);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(target);
    if (!health || !(health->health > 0.0f) || !position) return false;
    const float dx = position->position.x - from.x, dy = position->position.y - from.y;
    return dx * dx + dy * dy <= reach * reach;
}

// Example: with 3 detected entities and only 1 valid, all 5 draws miss it with chance (2/3)^5,
// about 0.13.
Entity_Handle Weapon_Tower_Processor::Pick_Random_Tower_Target(const Component_Sensor* sensor, glm::vec3 from,
                                                               float reach) {
    if (!sensor || sensor->detected_count <= 0) return ENTITY_NONE;
    const Entity_Handle* detected = Sensor_Detected(*owner, *sensor);
    if (!detected) return ENTITY_NONE;
    for (int32_t draw = 0; draw < TOWER_TARGET_DRAWS; ++draw) {
        const Entity_Handle candidate = detected[random.Next_Below(uint32_t(sensor->detected_count))];
        if (Is_Valid_Tower_Target(candidate, from, reach)) return candidate;
    }
    return ENTITY_NONE;
}

void Weapon_Tower_Processor::Update_Weapon_Tower(Entity_Handle entity, Component_Weapon_Tower& tower, float dt) {
    Game_Simulation& simulation = *owner;
    const Weapon_Tower_Config_Id id = Weapon_Tower_Config_Id(tower.config);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!Is_Valid_Weapon_Tower_Config_Id(id) || !position) return;
    const Weapon_Tower_Config& config = *simulation.configuration->Get_Weapon_Tower_Config(id);
    const glm::vec3 t = position->position;
    // Half of enemy_detect_sensor_size; e.g. a size of 20 gives a reach of 10 around the tower.
    const float reach = config.enemy_detect_sensor_size * 0.5f;

    // 1. What the kind aims at.
    bool has_target = false;
    Entity_Handle target = ENTITY_NONE;
    if (Component_Tower_Target* cannon = simulation.components.Get<Component_Tower_Target>().Find_Component(entity)) {
        // The stored target survives as long as it stays valid, so the tower does not switch
        // between equally good targets each step.
        if (!Is_Valid_Tower_Target(cannon->target, t, reach))
            cannon->target = Pick_Random_Tower_Target(Sensor_Of(simulation, Child(simulation, entity, TOWER_CHILD_DETECT)),
                                                      t, reach);
        target = cannon->target;
        has_target = !Entity_Is_None(target);
    } else if (Component_Electricity_Tower* electric =
                   simulation.components.Get<Component_Electricity_Tower>().Find_Component(entity)) {
        float& pulse = electric->pulse_timer;
        float& ground_fx = electric->ground_fx_timer;
        const Component_Sensor* detect = Sensor_Of(simulation, Child(simulation, entity, TOWER_CHILD_DETECT));
        Component_Sensor* magnet = Sensor_Of(simulation, Child(simulation, entity, TOWER_CHILD_MAGNET));
        Component_Sensor* shoot = Sensor_Of(simulation, Child(simulation, entity, TOWER_CHILD_SHOOT));
        // Refreshed every step, so the shoot sensor tracks the detect sensor's size times the
        // tweak factor.
        if (shoot && detect) shoot->size = detect->size * weapon_tower__electric__shoot_sensor_factor_from_main;
        // For the electric kind, having a target only means some detected entity is valid; the
        // actual shot target is drawn later and only while attacking.
        if (detect && detect->detected_count > 0)
            if (const Entity_Handle* detected = Sensor_Detected(simulation, *detect))
                for (int32_t i = 0; i < detect->detected_count && !has_target; ++i)
                    has_target = Is_Valid_Tower_Target(detected[i], t, reach);
        // Outside the attack state the pulse restarts, so the next attack opens with the magnetism
        // light.
        if (tower.state != TOWER_ATTACKING) {
            pulse = 0.0f;
        } else {
            // The pulse is exactly 0 only right after a reset, so the light spawns once per cycle.
            if (pulse == 0.0f) Spawn_Light_Effect(simulation, t, Light_Effect_Config_Id::tower_magnetism);
            const float before = pulse;
            pulse += dt;
            const float length = weapon_tower__electric__magnetic_pulse_length;
            if (pulse < length) {
                ground_fx += dt;
                if (ground_fx > weapon_tower__electric__ground_fx_interval) {
                    Spawn_Ground_Splat_Circle(simulation, t, Ground_Splat_Circle_Effect_Config_Id::tower_magnetism,
                                              magnet ? magnet->size : 0.0f, ENTITY_NONE);
                    ground_fx = 0.0f;
                }
                const float low = weapon_tower__electric__magnetic_pulse_strength_min;
                const float high = weapon_tower__electric__magnetic_pulse_strength_max;
                // Strength ramps from min to max over the first 0.2 of the pulse, using the time
                // before this step's dt; e.g. before = 0.1 gives halfway.
                const float strength = low + (high - low) * std::clamp(before / 0.2f, 0.0f, 1.0f);
                if (magnet && magnet->detected_count > 0)
                    if (const Entity_Handle* pulled = Sensor_Detected(simulation, *magnet))
                        for (int32_t i = 0; i < magnet->detected_count; ++i)
                            Apply_Magnetic_Force(simulation, pulled[i], glm::vec2(t), strength);
            } else {
                ground_fx = 0.0f;
            }
            // One cycle is the pulse length plus the rest interval; the reset to 0 makes the next
            // step start a new pulse.
            if (pulse >= weapon_tower__electric__magnetic_pulse_interval + length) pulse = 0.0f;
            // The shoot sensor's full size serves as reach here, not half of it. This can yield no
            // target even while has_target is true.
            target = Pick_Random_Tower_Target(shoot, t, shoot ? shoot->size : 0.0f);
        }
    }

    // 2-4. Wake, arm, fight, calm down.
    float& deactivation = tower.deactivation_timer;
    float& highlight_target = tower.highlight_target;
    float& highlight = tower.highlight;
    Entity_Handle weapon_target = ENTITY_NONE;
    switch (tower.state) {
    case TOWER_IDLE:
        if (has_target) {
            if (config.show_activation_area_fx)
                Spawn_Ground_Splat_Circle(simulation, t, Ground_Splat_Circle_Effect_Config_Id::tower_area_warning, reach,
                                          ENTITY_NONE);
            highlight_target = 1.0f;
            Queue_Positional_Sound(simulation, int32_t(config.activation_sound), t, 1.0f);
            tower.state = TOWER_ACTIVATING;
            tower.timer = 0.0f;
        }
        break;
    case TOWER_ACTIVATING:
        // The timer is checked before it is advanced below, so activation lasts at least the
        // delay.
        if (tower.timer >= weapon_tower__attack_activation_delay) {
            tower.state = TOWER_ATTACKING;
            tower.timer = 0.0f;
        }
        break;
    case TOWER_ATTACKING:
        if (has_target) {
            // Only a weapon in state 0 gets a new aim: the muzzle entity is moved onto the target
            // and passed in. Otherwise weapon_target stays ENTITY_NONE.
            if (tower.weapon.state == 0 && !Entity_Is_None(target)) {
                const Component_Position* aim = simulation.components.Get<Component_Position>().Find_Component(target);
                if (Component_Position* muzzle = simulation.components.Get<Component_Position>().Find_Component(tower.muzzle))
                    if (aim) muzzle->position = aim->position;
                weapon_target = tower.muzzle;
            }
            deactivation = 0.0f;
        } else {
            // Any step with a target resets this timer, so the tower calms down only after the
            // delay passes without a target in a row.
            deactivation += dt;
            if (deactivation > weapon_tower__attack_deactivation_delay) {
                deactivation = 0.0f;
                highlight_target = 0.0f;
                tower.state = TOWER_IDLE;
                tower.timer = 0.0f;
            }
        }
        break;
    // Any unknown state falls back to idle.
    default: tower.state = TOWER_IDLE; break;
    }
    // Advances in every state, including the step that just reset it to 0.
    tower.timer += dt;

    // 6. The glow follows its target at a limited pace.
    if (Component_Light* light = simulation.components.Get<Component_Light>().Find_Component(entity)) {
        const float step = weapon_tower__highlight_activation_speed * dt;
        // Moves at most speed * dt per step; e.g. speed 2 and dt 0.1 take the glow from 0 to 1 in
        // 5 steps.
        highlight = std::clamp(highlight + std::clamp(highlight_target - highlight, -step, step), 0.0f, 1.0f);
        light->radius = highlight * weapon_tower__highlight_max_radius;
        light->colour = highlight * weapon_tower__highlight_light_color;
    }

    // 7. The weapon runs every step; a shot already begun keeps its aim point.
    tower.weapon.Update(simulation, random, dt, entity, t, glm::vec2(0.0f), weapon_target);
    // Muzzle particles only on a step where the weapon reports it fired.
    if (tower.weapon.fired && config.shoot_pfx.count > 0)
        Spawn_Particle_Emitter_Multi(simulation, t, config.shoot_pfx.items, int32_t(config.shoot_pfx.count));

    // 8. Broken: it pays out and goes.
    if (const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity))
        if (health->health <= 0.0f) {
            // The rest of this step has already run; the destroy is queued, not immediate.
            Drop_Weapon_Tower_Loot(simulation, random, t);
            simulation.spawn_queue->Post_Destroy(entity);
        }
}

std::unique_ptr<Game_Processor> Create_Weapon_Tower_Processor(Game_Simulation& simulation) {
    return std::make_unique<Weapon_Tower_Processor>(&simulation);
}
