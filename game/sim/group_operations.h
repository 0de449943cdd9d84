#pragma once
// The group and army operations the group set-ups call. These are the least
// forms: the formations and trackers of the army code build on the same names
// and records (Unit_Group, Unit_Group_Member, Group_Tracker).
#include "game/schema/enums_gameplay.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>

class Game_Simulation;
struct Cell_Mask;

namespace Position_Generator {
// Where the members of a group of `count` stand round its centre (+y ahead),
// at most 32, and the slot of the leader (-1: none):
//  solo     everyone on the centre;
//  grid     rows of four, `parameter` apart (0.9 when not above 0), the leader
//           in the middle of the front row;
//  organic  a sunflower spiral, `parameter` apart (0.8 when not above 0), the
//           leader at its heart;
//  circle   a ring of radius `parameter` (enough for the count when not above
//           0), without a leader.
// Returns the number written. A count of 0 or less writes none (leader -1).
int32_t Generate(Generator_Id generator, int32_t count, float parameter, glm::vec2 offsets[32], int32_t* leader);
}  // namespace Position_Generator

// Adds the unit to the group's member list with its unrotated formation offset
// and gives it its membership {group, slot, leader 0}. False (logged) when the
// group has no record, is full, or the unit has a membership already.
bool Unit_Group_Add_Member(Game_Simulation& simulation, Entity_Handle group, Entity_Handle unit, glm::vec2 offset);
// New formation offsets for the group's current members, from its
// configuration's generator; each member's slot follows its place in the list.
void Unit_Group_Rebuild_Formation(Game_Simulation& simulation, Entity_Handle group);
// The tracker of the group the unit belongs to; none when the unit, its group or
// the tracker is gone.
Entity_Handle Get_Unit_Group_Tracker(const Game_Simulation& simulation, Entity_Handle unit);
// Appends the group to the tracker's list and makes the tracker the group's.
// False (logged) when the tracker's list is full or either record is missing.
bool Group_Tracker_Add_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group);
// The offset scaled by the first of 1, 0.75, 0.5 and 0.25 that puts origin +
// offset on a walkable cell; no offset when none does.
glm::vec2 Clamp_Offset_To_Walkable(const Cell_Mask& walkable, glm::vec2 origin, glm::vec2 offset);
