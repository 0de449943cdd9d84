/*
 * Each step, Process walks every spawner record and Update_Spawner runs it through a three-state
 * machine: idle until triggered, active while waiting for its interval and room under the
 * living-unit cap, then spawning, where after an extra delay it sends one group or a volley of
 * meteorites and returns to active. A spawner is triggered by its config's always-triggered flag,
 * a recent hit, or a detected entity in line of sight. Its detector is switched between two sensor
 * categories by distance to the hero. Once it has sent its maximum number of groups, its health is
 * set to zero. A dead spawner drops a reward scaled by how much of its stock it used and is posted
 * for destruction.
 */
#include "game/gameplay/spawner_processor.h"

#include "engine/core/log.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_simulation.h"

#include <cmath>

namespace {

// A full circle in radians, used for random spawn headings and for spacing meteorites around the
// spawner.
constexpr float TWO_PI = 6.2831855f;
// The two categories written into the detector: the first while the hero is within range, the
// second otherwise.
constexpr uint8_t SENSOR_CATEGORY_NEAR_HERO = 13;
constexpr uint8_t SENSOR_CATEGORY_OFF = 25;
// A hit this recent wakes the spawner.
constexpr float SPAWNER_HIT_MEMORY = 0.1f;

// Members still standing in the groups the spawner has sent.
int32_t Alive_In_Listed_Groups(const Game_Simulation& simulation, const Component_Entity_List& list) {
    int32_t alive = 0;
    const Component_Pool_Of<Unit_Group>& groups = simulation.components.Get<Unit_Group>();
    // Handles no longer valid, or without a Unit_Group record, are skipped, so vanished groups add
    // nothing; every member of each remaining group is tested on its own.
    for (uint32_t i = 0; i < list.entities.count; ++i) {
        const Entity_Handle group = list.entities[i];
        if (!simulation.entities->Is_Valid(group)) continue;
        const Unit_Group* record = groups.Find_Component(group);
        if (!record) continue;
        for (uint32_t m = 0; m < record->members.count; ++m) alive += Is_Unit_Alive(simulation, record->members[m]) ? 1 : 0;
    }
    return alive;
}

}  // namespace

float Spawner_Reward_Ratio(int32_t spawned, int32_t max_count) {
    // A non-positive max_count returns 1 before the division is reached; otherwise, for example, 3
    // of 4 gives 0.75.
    if (max_count <= 0) return 1.0f;
    return float(spawned) / float(max_count);
}

Spawner_Processor::Spawner_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), random(owner_->random ? owner_->random->Next() : 0u) {}

void Spawner_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    // Without a game status processor, or before the enemy start delay ends, no spawner is updated
    // and none of their timers advance.
    if (!simulation.Processor(SIM_PROCESSOR_GAME_STATUS) || !simulation.Status().Is_Enemy_Start_Delay_Over()) return;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Spawner>& spawners = simulation.components.Get<Component_Spawner>();
    for (uint32_t i = 0; i < spawners.Count(); ++i) Update_Spawner(spawners.Handle_At(i), spawners.Record_At(i), dt);
}

bool Spawner_Processor::Is_Spawner_Triggered(Entity_Handle entity, const Component_Spawner& spawner) {
    Game_Simulation& simulation = *owner;
    // The config is dereferenced unchecked; Update_Spawner has already validated this id before
    // calling.
    const Spawner_Config& config = *simulation.configuration->Get_Spawner_Config(Spawner_Config_Id(spawner.config));
    if (config.always_triggered) return true;
    if (const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity))
        if (health->time_since_hit < SPAWNER_HIT_MEMORY) return true;
    const Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(spawner.detector);
    if (!sensor || sensor->detected_count <= 0) return false;
    const Entity_Handle* detected = Sensor_Detected(simulation, *sensor);
    if (!detected) return false;
    // One detected entity is picked at random on each call and only that one is tested, so with
    // several detected the result can change from step to step.
    const Entity_Handle picked = detected[random.Next_Below(uint32_t(sensor->detected_count))];
    const Component_Position* there = simulation.components.Get<Component_Position>().Find_Component(picked);
    const Component_Position* here = simulation.components.Get<Component_Position>().Find_Component(entity);
    return there && here && Line_Of_Sight(simulation, glm::vec2(there->position), glm::vec2(here->position));
}

void Spawner_Processor::Update_Spawner(Entity_Handle entity, Component_Spawner& spawner, float dt) {
    Game_Simulation& simulation = *owner;
    const Spawner_Config_Id id = Spawner_Config_Id(spawner.config);
    // A spawner with an invalid config id is skipped whole: no state change, no timers, no
    // crumbling.
    if (!Is_Valid_Spawner_Config_Id(id)) return;
    const Spawner_Config& config = *simulation.configuration->Get_Spawner_Config(id);
    const Component_Position* position = simulation.components.Get<Component_Position>().Find_Component(entity);
    if (!position) return;
    const glm::vec3 s = position->position;

    // The trigger only senses while the hero is close enough to matter.
    if (Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Find_Component(spawner.detector)) {
        const glm::vec3 hero = Level_Manager::Get_Hero_Position(simulation);
        const glm::vec2 apart(hero.x - s.x, hero.y - s.y);
        const float range = spawner__sensor_enabled_distance_to_hero;
        // Squared distances avoid a square root: with a range of 10 and the hero 6 and 8 away on
        // the two axes, 100 is not below 100, so the sensor is switched off.
        sensor->category = apart.x * apart.x + apart.y * apart.y < range * range ? SENSOR_CATEGORY_NEAR_HERO
                                                                                  : SENSOR_CATEGORY_OFF;
    }
    const bool triggered = Is_Spawner_Triggered(entity, spawner);
    // A spawner that names no group has nothing to send.
    const bool has_group = Is_Valid_Group_Spawn_Config_Id(config.spawn_group);

    switch (spawner.state) {
    case SPAWNER_IDLE:
        if (triggered) {
            spawner.state = SPAWNER_ACTIVE;
            spawner.timer = 0.0f;
        }
        break;
    case SPAWNER_ACTIVE: {
        Spawn_Particle_Emitter(simulation, s, config.active_spam_pfx);
        const Component_Entity_List* list = simulation.components.Get<Component_Entity_List>().Find_Component(spawner.list);
        // Spawning needs a named group, a spawn timer past the interval, a list with free capacity
        // and the debug switch on.
        bool may_spawn = has_group && spawner.spawn_timer > config.spawn_interval && list &&
                         list->entities.count < list->entities.Capacity() && spawner__debug__spawning_enabled;
        if (may_spawn) {
            const int32_t units = simulation.configuration->Get_Group_Spawn_Config(config.spawn_group)->unit_count;
            // The whole group must fit under the cap: 3 alive plus a group of 4 passes a cap of 8
            // (7 ≤ 8) but fails a cap of 6.
            may_spawn = Alive_In_Listed_Groups(simulation, *list) + units <= config.max_alive_spawned_units;
        }
        if (may_spawn) {
            spawner.state = SPAWNER_SPAWNING;
            spawner.timer = 0.0f;
        } else if (spawner.timer > config.deactivation_delay && !triggered) {
            spawner.state = SPAWNER_IDLE;
            spawner.timer = 0.0f;
        }
        break;
    }
    case SPAWNER_SPAWNING:
        Spawn_Particle_Emitter(simulation, s, config.active_spam_pfx);
        if (spawner.timer >= config.extra_spawn_delay) {
            Spawn_Particle_Emitter(simulation, s, config.spawn_pfx);
            Spawn_Light_Effect(simulation, s, config.spawn_light);
            const glm::vec2 at(s.x, s.y);
            if (!config.spawn_as_meteorite) {
                Spawn_Tracked_Group_Spawn(simulation, config.spawn_group, spawner.list, at, random.Range(0.0f, TWO_PI),
                                          true, true);
            } else {
                // Meteorites are spread evenly from one random start angle: with 4 per spawn they
                // fall a quarter turn apart, and the i-th is delayed by i times
                // meteorite_delay_each.
                const float a = random.Range(0.0f, TWO_PI);
                const int32_t count = config.meteorites_per_spawn;
                for (int32_t i = 0; i < count; ++i) {
                    const float angle = a + float(i) * TWO_PI / float(count);
                    const glm::vec2 point = at + config.meteorite_spawn_distance * glm::vec2(std::cos(angle), std::sin(angle));
                    // A blocked cell gets no meteorite; the volley still counts.
                    if (!Is_Walkable_Point(simulation, point)) continue;
                    Spawn_Meteorite(simulation, point, config.spawn_group, config.meteorite_delay_each * float(i));
                }
            }
            spawner.spawn_timer = 0.0f;
            // The counter rises even when every meteorite point was blocked.
            ++spawner.spawned;
            spawner.state = SPAWNER_ACTIVE;
            spawner.timer = 0.0f;
            // The state timer starts this step at 0 in the new state.
            spawner.timer -= dt;
        }
        break;
    // Any unknown state is reset to idle.
    default: spawner.state = SPAWNER_IDLE; break;
    }
    // Both timers advance every step, in every state, after the switch has read them.
    spawner.timer += dt;
    spawner.spawn_timer += dt;

    Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(entity);
    if (!health) return;
    // Everything sent: it crumbles by itself.
    if (health->health > 0.0f && spawner.spawned >= config.spawn_group_max_count) {
        // Because health drops to zero here, the check below also runs in this same step, so the
        // reward and destruction follow at once.
        Play_Generic_Death_Audiovisual(simulation, s, config.damage_av_cfg);
        health->health = 0.0f;
        health->time_since_hit = 0.0f;
    }
    if (health->health <= 0.0f) {
        // The reward ratio is spawned over the max count: a spawner killed early pays more than
        // one that crumbled after sending everything.
        Drop_Spawner_Reward(simulation, random, s, Spawner_Reward_Ratio(spawner.spawned, config.spawn_group_max_count),
                            config.spirit_reward);
        simulation.spawn_queue->Post_Destroy(entity);
    }
}

std::unique_ptr<Game_Processor> Create_Spawner_Processor(Game_Simulation& simulation) {
    // The simulation's address becomes the owner that the processor dereferences on every step.
    return std::make_unique<Spawner_Processor>(&simulation);
}
