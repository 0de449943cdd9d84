#pragma once
// STAND-IN for the unit group set-up and the army records until the unit and
// group archetypes are written: a group spawn request builds its group entity
// (position with the facing, Unit_Group, the target of a group that keeps
// formation) and its members, each a unit entity of the group's unit kind with
// its type, position, facing and owner, placed in a plain grid formation round
// the group. The real set-up replaces these calls behind the same names.
#include "game/sim/component_types.h"

class Game_Simulation;
struct Spawn_Request;

// Builds the group and its members for `group`, an entity made from an
// et_group_spawn request. An unknown group configuration builds nothing more (logged).
void Setup_Group_Spawn(Game_Simulation& simulation, Entity_Handle group, const Spawn_Request& request);
// Appends the group to the tracker's list and makes the tracker the group's.
// False (logged) when the tracker's list is full or either record is missing.
bool Group_Tracker_Add_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group);
