#pragma once
// Unit animation state machines. Gameplay never names an animation: it sets
// flags and indices on a unit's machine (moving, dead, play action n, use
// variant m) and turns the unit; once per step an animator runs the machine,
// which picks the animation to show, whether it loops, whether it is mirrored
// and whether it starts at a random point.
//
// There is one constant table per kind of unit (52, one per Animation_SM
// value); the step is shared. For sprite units an animation id is a
// Sprite_Assets::Sprite_List_Id, for skeleton units the index of a name in the
// unit's skeleton row (spine_skeleton_table.h); -1 is no animation.
#include <cstdint>

#include <glm/vec2.hpp>

#include "game/schema/enums_gameplay.h"

struct Random_Generator;

enum { ANIMATION_LIST_CAPACITY = 12, ANIMATION_SM_COUNT = 52 };

// Slots beyond the count hold 0.
struct Animation_List {
    int32_t ids[ANIMATION_LIST_CAPACITY] = {};
    uint32_t count = 0;
};

struct Animation_State_Table {
    Animation_List idle;         // by the unit's variant
    Animation_List move;         // by the unit's variant
    Animation_List random_idle;  // one picked at random
    Animation_List action;       // by the action index
    Animation_List death;        // one picked at random
    // Seconds a unit stays idle before it may move; negative: the tweak value.
    float minimum_idle_time = -1.0f;
    // While idle, the mirror follows the unit's facing (true) or the facing it
    // had when it became idle (false).
    bool idle_mirror_follows_facing = false;
    bool idle_random_start = true;
};

enum class Animation_State : int8_t { Idle = 0, Random_Idle = 1, Move = 2, Action = 3, Death = 4 };

enum : uint32_t {
    Anim_Flag_Moving = 1u << 0,        // gameplay: the unit moves
    Anim_Flag_Dead = 1u << 1,          // gameplay: enter Death and stay there
    Anim_Flag_Hold_Action = 1u << 2,   // the action lasts until cancelled or replaced
    Anim_Flag_Death_Done = 1u << 3,    // the machine: the death has been shown
    Anim_Flag_Apply_Facing = 1u << 8,  // the animator mirrors the drawing by the facing
    // One-step signals, cleared by the animator after every step.
    Anim_Flag_Trigger_Action = 1u << 16,
    Anim_Flag_Cancel_Action = 1u << 17,
    Anim_Flag_Restart = 1u << 18,
    Anim_Flag_Finished = 1u << 24,  // the animators: the one-shot has reached its end
    ANIM_FLAG_ONE_STEP_MASK = 0xFFFF0000u,
};

// A unit's machine (component type 14). A new record: flags =
// Anim_Flag_Apply_Facing, every other field 0, table from the machine's entry.
struct Component_Animation_State_Machine {
    uint32_t flags = Anim_Flag_Apply_Facing;
    int8_t facing = 0;            // 1: drawn mirrored
    int8_t variant = 0;           // index into the idle and move lists
    int8_t action = 0;            // index into the action list
    int8_t next_variant = 0;      // adopted when the running action shows; -1: none
    int8_t facing_at_change = 0;  // the facing at the last state change
    uint8_t random_pick = 0;      // 0 .. 234, drawn at each state change
    float random_idle_timer = 0.0f;  // idle seconds before a random idle may start; 0 until drawn
    const Animation_State_Table* table = nullptr;
    Animation_State state = Animation_State::Idle;
    float time_in_state = 0.0f;
};

// What a step asks the drawing to show. Callers start from the defaults
// before every step; a state sets only what it needs.
struct Animation_Request {
    int32_t animation = -1;
    bool restart = false;
    bool loop = true;
    bool mirror = false;
    bool random_start = false;
};

struct Animation_SM_Entry {
    const Animation_State_Table* table;
    int32_t skeleton_index;  // row of the skeleton set; -1 for a sprite machine
};

// Tables are built on first use, once, safely from any thread. A machine value
// outside the table gives the placeholder machine.
Animation_SM_Entry Get_Animation_SM_Entry(Animation_SM machine);
// A new record for the machine, as the entity factory makes it.
Component_Animation_State_Machine Make_Animation_State_Machine(Animation_SM machine);

// Changes the state (unless already in it and not forced): draws a new random
// pick, records the facing, restarts the time in state.
void Animation_SM_Set_State(Component_Animation_State_Machine& record, Animation_State state, bool force,
                            Random_Generator& generator);
// Advances the machine by one step and fills the request. Does not advance
// the time in state: the caller adds the step's time afterwards.
void Animation_SM_Step(const Animation_State_Table& table, Component_Animation_State_Machine& record,
                       Random_Generator& generator, Animation_Request& request);

// Both facing rules turn the unit to mirrored (1) for directions from -135 to
// 45 degrees and to unmirrored (0) otherwise. A zero or non-finite direction
// keeps the facing.
//
// Turns at once, and a running action or death turns with the unit.
void Update_Facing_From_Direction(Component_Animation_State_Machine& record, glm::vec2 direction);
// Turns only clear of the two boundaries (unless forced); action and death
// animations keep the facing they started with. True when the facing changed.
bool Update_Facing_With_Hysteresis(Component_Animation_State_Machine& record, glm::vec2 direction, bool force);
