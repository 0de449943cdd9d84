// The support robots: the robo electro links itself by lightning to an ally
// near it and shields it; the robo bomber lobs bombs from a distance while few
// of them are alive and backs away from enemies that come close.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

namespace {

// The two category values the detector switches between: the search value in state 2, the other
// otherwise.
enum : uint8_t { SENSOR_SHIELD_SEARCH = 22, SENSOR_SEES_NOTHING = 25 };
// Candidates past this many are not gathered, so the pick is uniform only over the first 16.
enum { SHIELD_CANDIDATE_LIMIT = 16 };

// The detector is the first child's sensor; null when the unit has no children or that child has
// no sensor.
Component_Sensor* Detector(Unit_AI_Context& context) {
    const Entity_Children& children = context.simulation->entities->Get_Children(context.unit);
    if (children.count == 0) return nullptr;
    return Find_Record<Component_Sensor>(*context.simulation, Entity_Handle(children.children[0]));
}

// Resets the size along with the category on each call.
void Set_Detector(Unit_AI_Context& context, int32_t state) {
    if (Component_Sensor* sensor = Detector(context)) {
        sensor->category = state == 2 ? SENSOR_SHIELD_SEARCH : SENSOR_SEES_NOTHING;
        sensor->size = units__robo_electro__shield_sensor_radius;
    }
}

void Robo_Move(Unit_AI_Context& context) {
    const Group_Target_Info target = Group_Target(context);
    if (Entity_Is_None(target.target)) {
        Follow_Formation(context);
        return;
    }
    // Stops steering once within the stop distance of the group target, so the robo holds its
    // place there.
    const float stop = units__robo_electro__stop_distance;
    if (target.distance_squared > stop * stop) Steer_To(context, target.position);
}

void Set_Shield_Time(Game_Simulation& simulation, Entity_Handle unit, float seconds) {
    if (Component_Shield* shield = Find_Record<Component_Shield>(simulation, unit)) shield->flash_countdown = seconds;
}

// An ally the robo may shield: a unit (with its AI and shield records) whose
// configuration allows a shield, alive, and not shielded already. Anything
// else the sensor sees (a prop, a building) is passed over unread.
bool Is_Shield_Candidate(Game_Simulation& simulation, Entity_Handle entity) {
    const Unit_AI_State* state = Find_Record<Unit_AI_State>(simulation, entity);
    const Component_Shield* shield = Find_Record<Component_Shield>(simulation, entity);
    if (!state || !shield) return false;
    if (!Unit_Config_Of(simulation, *state).allow_shield) return false;
    // A positive flash_countdown counts as already shielded; the 0.1 s set on picking stops a
    // second robo from taking the same ally.
    return Is_Unit_Alive(simulation, entity) && !(shield->flash_countdown > 0.0f);
}

Entity_Handle Pick_Shield_Target(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    const Component_Sensor* sensor = Detector(context);
    if (!sensor || sensor->detected_count <= 0) return ENTITY_NONE;
    const Entity_Handle* detected = Sensor_Detected(simulation, *sensor);
    if (!detected) return ENTITY_NONE;
    Entity_Handle candidates[SHIELD_CANDIDATE_LIMIT];
    uint32_t count = 0;
    // Skips the robo itself and stops gathering at the limit.
    for (int32_t i = 0; i < sensor->detected_count && count < SHIELD_CANDIDATE_LIMIT; ++i)
        if (detected[i] != context.unit && Is_Shield_Candidate(simulation, detected[i])) candidates[count++] = detected[i];
    if (count == 0) return ENTITY_NONE;
    return candidates[context.random->Next_Below(count)];
}

}  // namespace

// Retunes the detector to the new state and rolls a random move time on entering 1. On entering 3,
// lightning_timer is set high so the first step zaps at once. Leaving 3 drops the shield target;
// this reads record.state before Set_Kind_State changes it. Re-entering the same state re-rolls
// the move time but keeps the timer.
void Robo_Electro_Set_State(Unit_AI_Context& context, Component_Unit_AI_Robo_Electro& record, int32_t state) {
    Set_Detector(context, state);
    if (state == 1) {
        const glm::vec2 range = units__robo_electro__random_move_time_range;
        record.move_time = context.random->Range(range.x, range.y);
    }
    if (state == 3) record.lightning_timer = 999.0f;
    if (record.state == 3 && state != 3) record.shield_target = ENTITY_NONE;
    Set_Kind_State(record, state);
}

void Robo_Electro_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Robo_Electro>(simulation, context.unit);
    if (!record) return;
    switch (record->state) {
        case 0:
            // Keeps the detector off while there is no group target.
            Set_Detector(context, 0);
            if (!Entity_Is_None(Group_Target(context).target)) Robo_Electro_Set_State(context, *record, 1);
            break;
        case 1:
            Robo_Move(context);
            if (record->timer >= record->move_time) Robo_Electro_Set_State(context, *record, 2);
            break;
        case 2: {
            Robo_Move(context);
            const Entity_Handle target = Pick_Shield_Target(context);
            if (!Entity_Is_None(target)) {
                record->shield_target = target;
                // A short shield right away claims the ally; state 3 keeps refreshing it.
                Set_Shield_Time(simulation, target, 0.1f);
                Robo_Electro_Set_State(context, *record, 3);
            } else if (record->timer >= 0.1f) {
                Robo_Electro_Set_State(context, *record, 1);
            }
            break;
        }
        case 3: {
            const Component_Health* health = Find_Record<Component_Health>(simulation, context.unit);
            glm::vec3 target_at;
            const glm::vec3 at = context.position->position;
            const float hold = units__robo_electro__shield_max_hold_distance;
            // The link holds while the robo hasn't been hit for 0.1 s and the target is alive, has
            // a position and is within the hold distance, compared squared.
            bool holds = (!health || health->time_since_hit >= 0.1f) && Is_Unit_Alive(simulation, record->shield_target) &&
                         Entity_Point(simulation, record->shield_target, &target_at);
            if (holds) {
                const glm::vec2 gap = glm::vec2(target_at) - glm::vec2(at);
                holds = gap.x * gap.x + gap.y * gap.y <= hold * hold;
            }
            if (!holds) {
                Robo_Electro_Set_State(context, *record, 1);
                break;
            }
            // Refreshed each step, so the shield lapses soon after the link breaks.
            Set_Shield_Time(simulation, record->shield_target, 0.2f);
            record->lightning_timer += context.dt;
            // With an interval of 0.5 the zap plays on entry and then every 0.5 s.
            if (record->lightning_timer >= units__robo_electro__shield_lightning_fx_interval) {
                record->lightning_timer = 0.0f;
                Play_Action(context, 0, false);
                Spawn_Lightning_Effect_Between(simulation, at, target_at, Lightning_Effect_Config_Id::robo_electro_shielding);
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_zap_tiny_1_sfx), at, 1.0f);
            }
            break;
        }
        default: Robo_Electro_Set_State(context, *record, 1); break;
    }
    record->timer += context.dt;
}

// State 0 chases or follows until the target is within the start distance, fewer bombs than the
// max are alive and the list isn't full. A countdown then aims a bomb, records a retreat direction
// away from the target and enters state 1. State 1 steps back from a close target and returns once
// the wait time passes and the weapon is idle.
void Robo_Bomber_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Robo_Bomber>(simulation, context.unit);
    if (!record) return;
    const Group_Target_Info target = Group_Target(context);
    if (record->state == 0) {
        const float start = units__robo_bomber__bombing_start_distance;
        const Component_Entity_List_Link* link = Find_Record<Component_Entity_List_Link>(simulation, context.unit);
        bool full = false;
        // Without a list link there are no bombs and the list is never full.
        const int32_t live_bombs = link ? Tracking_List_Count(simulation, link->list, &full) : 0;
        if (Entity_Is_None(target.target) || target.distance_squared >= start * start ||
            live_bombs >= units__robo_bomber__max_live_bombs || full) {
            Chase_Group_Target_Or_Follow(context);
        } else {
            if (record->targeting_delay > 0.0f) record->targeting_delay -= context.dt;
            if (record->targeting_delay <= 0.0f) {
                context.output->attack_target = target.target;
                // The unit vector from the target toward the robo, or (-1,0) when they coincide.
                record->retreat = Normalize_Or_Default(-target.delta, glm::vec2(-1.0f, 0.0f));
                Set_Kind_State(*record, 1);
            }
        }
        // Re-rolled whenever it has run out, including just after aiming, so each bomb waits out a
        // fresh delay.
        if (record->targeting_delay <= 0.0f) {
            const glm::vec2 range = units__robo_bomber__targetting_delay_range;
            record->targeting_delay = context.random->Range(range.x, range.y);
        }
    } else {
        const float close = units__robo_bomber__too_close_distance;
        // Steps 0.75 units along the retreat, and only onto a walkable point.
        const glm::vec2 back = Unit_Point(context) + record->retreat * 0.75f;
        if (!Entity_Is_None(target.target) && target.distance_squared < close * close && Is_Walkable_Point(simulation, back))
            Steer_To(context, back);
        if (record->timer > units__robo_bomber__wait_state_time && Weapon_Idle(context)) Set_Kind_State(*record, 0);
    }
    record->timer += context.dt;
}
