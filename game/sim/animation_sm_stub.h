#pragma once
// Stand-in for the unit animation state machines until they exist: the entry of
// each of the 52 machines (its table, and the skeleton row that draws its units,
// -1 for a sprite machine) and a new machine record as the entity factory adds
// it. The state machine code replaces this file; the names stay.
#include "game/schema/enums_gameplay.h"
#include "game/sim/component_types.h"

#include <cstdint>

enum { ANIMATION_SM_COUNT = 52 };

struct Animation_State_Table;

struct Animation_SM_Entry {
    const Animation_State_Table* table;
    int32_t skeleton_index;  // row of the skeleton set; -1: a sprite machine
};

// A machine value outside the table gives the placeholder machine.
Animation_SM_Entry Get_Animation_SM_Entry(Animation_SM machine);
// Flags Anim_Flag_Apply_Facing (0x100), everything else 0.
Component_Animation_State_Machine Make_Animation_State_Machine(Animation_SM machine);
