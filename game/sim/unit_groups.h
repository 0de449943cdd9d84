#pragma once
// Unit groups and the armies that hold them: formation shapes, membership,
// trackers, and the moves that steer a group or a loose entity. The set-ups
// that build groups and the gameplay processors that move them share these.
#include "game/schema/enums_gameplay.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>

#include <cfloat>
#include <cstdint>

class Game_Simulation;
struct Random_Generator;

enum { FORMATION_SLOT_CAPACITY = 32 };

namespace Position_Generator {
struct Formation {
    glm::vec2 offsets[FORMATION_SLOT_CAPACITY];
    int32_t count = 0;
    int32_t leader = -1;
};
// `count` offsets (at most 32) round the group's centre in slot order, and the
// leader's slot. `jitter` shakes the organic shape; each simulation keeps its own,
// so a seed replays. An unknown generator gives the grid (logged once).
Formation Generate(Generator_Id generator, int32_t count, float parameter, Random_Generator& jitter);
}  // namespace Position_Generator

// Appends the group to the tracker's list (no follow target yet) and makes the
// tracker the group's. False (logged) when the tracker's list is full or either
// record is missing.
bool Group_Tracker_Add_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group);
// The tracker of the army the unit's group belongs to; none when the unit, its
// group or the tracker is gone.
Entity_Handle Get_Unit_Group_Tracker(const Game_Simulation& simulation, Entity_Handle unit);
// Removes the group's entry (the last entry takes its place); a tracker left
// empty is destroyed. A group not in the tracker changes nothing.
void Group_Tracker_Remove_Group(Game_Simulation& simulation, Entity_Handle tracker, Entity_Handle group);

// Appends the unit with its offset; -1 (nothing changed) when the group is full
// or missing. Gives the unit its membership link and the group's targeting a slot.
int32_t Unit_Group_Add_Member(Game_Simulation& simulation, Entity_Handle group, glm::vec2 offset, Entity_Handle unit);
// Takes the unit's slot out (the last slot moves in); a removed leader passes
// the flag to the member now in slot 0. A unit without a link changes nothing.
void Unit_Group_Remove_Member(Game_Simulation& simulation, Entity_Handle unit);
// The same, then an emptied group is destroyed and leaves its tracker, and a
// group with members left rebuilds its formation. Returns the leader.
Entity_Handle Unit_Group_Remove_Member_And_Reform(Game_Simulation& simulation, Entity_Handle unit);
// New offsets for the current members; unless the group moves loosely, the
// member in the generator's leader slot becomes the only leader. Returns it.
Entity_Handle Unit_Group_Rebuild_Formation(Game_Simulation& simulation, Entity_Handle group);
void Unit_Group_Swap_Members(Game_Simulation& simulation, Entity_Handle group, int32_t slot_a, int32_t slot_b);

// An entity with a movement target is sent there; any other is placed there,
// turned along the way it went (or by `angle` unless that is FLT_MAX).
void Move_Entity_To(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point);
void Move_Entity_To_With_Angle(Game_Simulation& simulation, Entity_Handle entity, glm::vec2 point, float angle);
glm::vec2 Get_Move_Target(const Game_Simulation& simulation, Entity_Handle entity);
// Sends the group after a living target group; else to the fallback point when
// one is given (x below FLT_MAX); else nothing.
void Group_Follow_Target(Game_Simulation& simulation, Entity_Handle group, Entity_Handle target,
                         glm::vec2 fallback_point = glm::vec2(FLT_MAX, FLT_MAX), float fallback_angle = FLT_MAX);

// Walkability on the level's blocked cells: inside the level and not blocked.
bool Is_Walkable_Point(const Game_Simulation& simulation, glm::vec2 point);
// The offset shortened by 1, 0.66 or 0.33 until origin + offset is walkable;
// 0.01 of it when none is.
glm::vec2 Clamp_Offset_To_Walkable(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 offset);
glm::vec2 Spawn_Point_Around(const Game_Simulation& simulation, glm::vec2 origin, glm::vec2 direction, float distance);
// The member's formation point clamped into the level; on a blocked cell its
// offset from the group is halved up to three times, else the group's position.
glm::vec2 Clamp_Formation_Point_To_Walkable(const Game_Simulation& simulation, Entity_Handle group, int32_t slot);
