/*
 * Runs one unit's animation state machine over the Idle, Random_Idle, Move, Action and Death
 * states. Animation_SM_Step reads the record's flags, facing and variant, may change state through
 * Animation_SM_Set_State, and fills the Animation_Request with the table's animation for the
 * resulting state and how to loop and mirror it. Set_State fixes each entry's random pick and
 * facing_at_change and zeroes time_in_state. The facing helpers turn a direction into facing 1 or
 * 0.
 */
#include "game/sim/animation_state_machine.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/tweaks/tweaks_units.h"

namespace {

constexpr float PI = 3.14159265358979323846f;
// Facing is 1 for angles in [-3π/4, π/4), the side where y < x. So (1, 0) gives 1, (0, 1) and (-1,
// 0) give 0, and (1, 1), exactly on π/4, gives 0.
constexpr float FACING_BOUNDARY_A = PI / 4.0f;
constexpr float FACING_BOUNDARY_B = -3.0f * PI / 4.0f;
constexpr float FACING_HYSTERESIS = 0.025f;
// A death with nothing to show counts as shown after this long.
constexpr float DEATH_MINIMUM_TIME = 0.1f;
constexpr uint32_t RANDOM_PICK_RANGE = 235;

// Entry i when the list has it, else entry 0 (0 for an empty list).
int32_t Indexed(const Animation_List& list, int32_t i) {
    // A variant past the list, such as 3 in a two-entry list, or a negative one falls back to
    // entry 0.
    return i >= 0 && uint32_t(i) < list.count ? list.ids[i] : list.ids[0];
}

// The pick's entry; -1 for an empty list (nothing to pick from).
int32_t Picked(const Animation_List& list, uint8_t pick) {
    // Pick 7 in a three-entry list gives entry 1. The pick is fixed on entering the state, so the
    // choice holds until the state changes.
    return list.count > 0 ? list.ids[pick % list.count] : -1;
}

void Action_Check(Component_Animation_State_Machine& record, Random_Generator& generator) {
    if (record.flags & Anim_Flag_Trigger_Action) Animation_SM_Set_State(record, Animation_State::Action, false, generator);
}

// The angle of a usable direction; false for a zero or non-finite one, whose
// angle would turn the unit for no reason.
bool Direction_Angle(glm::vec2 direction, float& angle) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return false;
    // Checked because atan2(0, 0) is 0, which would turn the unit to facing 1.
    if (direction.x == 0.0f && direction.y == 0.0f) return false;
    angle = std::atan2(direction.y, direction.x);
    return true;
}

int8_t Facing_Of(float angle) { return angle >= FACING_BOUNDARY_B && angle < FACING_BOUNDARY_A ? 1 : 0; }

}  // namespace

Component_Animation_State_Machine Make_Animation_State_Machine(Animation_SM machine) {
    Component_Animation_State_Machine record;
    record.table = Get_Animation_SM_Entry(machine).table;
    return record;
}

void Animation_SM_Set_State(Component_Animation_State_Machine& record, Animation_State state, bool force,
                            Random_Generator& generator) {
    // Re-entering the current state without force changes nothing, so time_in_state keeps counting
    // and the pick holds. With force the state restarts as if new.
    if (!force && record.state == state) return;
    record.random_pick = uint8_t(generator.Next() % RANDOM_PICK_RANGE);
    // Latched so that Action, Death and non-following Idle keep their starting mirror while the
    // unit turns.
    record.facing_at_change = record.facing;
    record.state = state;
    record.time_in_state = 0.0f;
}

void Animation_SM_Step(const Animation_State_Table& table, Component_Animation_State_Machine& record,
                       Random_Generator& generator, Animation_Request& request) {
    // These are read before any transition in this step, so the request uses the facing and
    // variant from the step's start. A next_variant applied in Action shows on the following step.
    const bool facing = record.facing == 1;
    const bool facing_at_change = record.facing_at_change == 1;
    const int32_t variant = record.variant;
    const uint32_t flags = record.flags;

    // Not forced, so Death is entered only once. No case leaves Death, and the switch below
    // already answers with the death animation in this step.
    if (flags & Anim_Flag_Dead) Animation_SM_Set_State(record, Animation_State::Death, false, generator);

    switch (record.state) {
        case Animation_State::Idle: {
            request.animation = Indexed(table.idle, variant);
            request.loop = true;
            request.random_start = table.idle_random_start;
            request.mirror = table.idle_mirror_follows_facing ? facing : facing_at_change;
            if (table.random_idle.count > 0) {
                if (record.random_idle_timer <= 0.0f) {
                    const float a = units__animation__state_machine__idle_random_period_min;
                    const float b = units__animation__state_machine__idle_random_period_max;
                    const float lo = a < b ? a : b, hi = a < b ? b : a;
                    // The period is drawn between the two tweaks, taken in either order: with 3
                    // and 7 and Next_Float 0.5, the timer is 5.
                    record.random_idle_timer = lo + (hi - lo) * generator.Next_Float();
                }
                if (record.time_in_state >= record.random_idle_timer) {
                    // Zeroed whether or not the roll succeeds, so the next step draws a fresh
                    // period. Only variant 0 may play a random idle.
                    record.random_idle_timer = 0.0f;
                    const float r = generator.Next_Float();
                    if (units__animation__state_machine__idle_random_period_probability > r && variant == 0)
                        Animation_SM_Set_State(record, Animation_State::Random_Idle, false, generator);
                }
            }
            const float minimum = table.minimum_idle_time >= 0.0f
                                      ? table.minimum_idle_time
                                      : units__animation__state_machine__minimum_idle_state_time;
            if (record.time_in_state >= minimum && (flags & Anim_Flag_Moving))
                Animation_SM_Set_State(record, Animation_State::Move, false, generator);
            Action_Check(record, generator);
            break;
        }
        case Animation_State::Random_Idle:
            request.animation = Picked(table.random_idle, record.random_pick);
            request.loop = false;
            request.mirror = facing;
            if (flags & Anim_Flag_Finished) Animation_SM_Set_State(record, Animation_State::Idle, false, generator);
            Action_Check(record, generator);
            break;
        case Animation_State::Move:
            request.animation = Indexed(table.move, variant);
            request.loop = true;
            request.random_start = true;
            request.mirror = facing;
            if (!(flags & Anim_Flag_Moving)) Animation_SM_Set_State(record, Animation_State::Idle, false, generator);
            Action_Check(record, generator);
            break;
        case Animation_State::Action:
            request.animation = Indexed(table.action, record.action);
            request.mirror = facing_at_change;
            request.loop = false;
            request.restart = (flags & Anim_Flag_Restart) != 0;
            if (record.next_variant >= 0) {
                record.variant = record.next_variant;
                record.next_variant = -1;
            }
            // Order matters. Finished returns to Idle, then a trigger forces a fresh Action with a
            // new pick, then Cancel returns to Idle, so Cancel wins when both arrive in one step.
            // Hold_Action keeps the finished action showing.
            if (!(flags & Anim_Flag_Hold_Action) && (flags & Anim_Flag_Finished))
                Animation_SM_Set_State(record, Animation_State::Idle, false, generator);
            if (flags & Anim_Flag_Trigger_Action) Animation_SM_Set_State(record, Animation_State::Action, true, generator);
            if (flags & Anim_Flag_Cancel_Action) Animation_SM_Set_State(record, Animation_State::Idle, false, generator);
            break;
        case Animation_State::Death:
            request.animation = Picked(table.death, record.random_pick);
            request.loop = false;
            request.mirror = facing_at_change;
            // Units without a death animation (the storytellers) would wait for
            // an end that never comes: theirs is done after the minimum time.
            if (record.time_in_state > DEATH_MINIMUM_TIME && (table.death.count == 0 || (flags & Anim_Flag_Finished)))
                record.flags |= Anim_Flag_Death_Done;
            break;
    }
}

void Update_Facing_From_Direction(Component_Animation_State_Machine& record, glm::vec2 direction) {
    float angle;
    if (!Direction_Angle(direction, angle)) return;
    record.facing = Facing_Of(angle);
    record.facing_at_change = record.facing;
}

bool Update_Facing_With_Hysteresis(Component_Animation_State_Machine& record, glm::vec2 direction, bool force) {
    float angle;
    if (!Direction_Angle(direction, angle)) return false;
    if (!force) {
        // Distance to the nearer boundary, with no wrapping at ±π because neither boundary is near
        // it. A direction within 0.025 of either boundary is ignored unless forced.
        const float distance =
            std::fmin(std::fabs(angle - FACING_BOUNDARY_A), std::fabs(angle - FACING_BOUNDARY_B));
        if (distance <= FACING_HYSTERESIS) return false;
    }
    const int8_t facing = Facing_Of(angle);
    // True only when facing flips. facing_at_change is left alone, so a running Action or Death
    // keeps its mirror.
    if (record.facing == facing) return false;
    record.facing = facing;
    return true;
}
