#pragma once
// The hero's minion army: four kinds of minion (peasants, knights, archers,
// rogues), each fighting in groups of its own spawn configuration inside the
// hero's group tracker. The statistics keep how many of each kind the player
// owns (the capacity); spirit pays for bringing a fallen one back, up to that
// capacity. The live count of each kind goes into the save at the level change
// and comes back at the next level's start.
#include "game/assets/sprite_tables.h"
#include "game/schema/enums_world.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Game_Simulation;
class Sim_Report_Writer;
struct Army_Operations;
struct Game_Results_Persistent_Status;
struct Game_Statistics;
enum class Group_Spawn_Config_Id : int32_t;

enum { MINION_KIND_COUNT = 4 };

// One row per kind, in Minion_Id order (the row number is the kind).
struct Minion_Kind {
    Minion_Id id;
    Group_Spawn_Config_Id group;                           // the groups this kind fights in
    int32_t Game_Statistics::*capacity;                    // how many the player owns
    int32_t Game_Results_Persistent_Status::*live;         // alive at the last level change; < 0 none stored
    Sprite_Assets::Sprite_List_Id prisoner_animation;      // the kind standing stunned in a cage
    const char* name;
};
extern const Minion_Kind MINION_KIND_TABLE[MINION_KIND_COUNT];

struct Minion_Counts {
    int32_t kinds[MINION_KIND_COUNT] = {};
};

// The capacity of a kind; a negative one (a hand-edited save) reads as 0. A kind
// outside 0..3 has none.
int32_t Minion_Kind_Get_Capacity(const Game_Statistics& statistics, int32_t kind);
void Minion_Kind_Add_Capacity(Game_Statistics& statistics, int32_t kind);
// Never below 0.
void Minion_Kind_Remove_Capacity(Game_Statistics& statistics, int32_t kind);
// The kind whose groups are of `group`; -1 for any other group (the hero's own,
// rage soldiers, enemies).
int32_t Minion_Kind_Of_Group(Group_Spawn_Config_Id group);

// The tracker of the army the unit fights in; none without one.
Entity_Handle Minion_Army_Of(const Game_Simulation& simulation, Entity_Handle unit);
// The members of the army's groups, by kind.
Minion_Counts Count_Army_Minions_By_Kind(const Game_Simulation& simulation, Entity_Handle unit);
int32_t Count_Army_Minions_Of_Kind(const Game_Simulation& simulation, Entity_Handle unit, int32_t kind);
int32_t Count_Player_Minions(const Game_Simulation& simulation, Entity_Handle unit);
// Some group of a minion kind in the unit's army has a member.
bool Army_Has_Minions(const Game_Simulation& simulation, Entity_Handle unit);

// The hero's spawn-minion action: the emptiest kind below its capacity comes
// back beside the hero for spirit. Without any capacity nothing happens; short
// of spirit, or with every kind full, the fail sound plays and nothing is spent.
void Spawn_Minion(Game_Simulation& simulation, Entity_Handle hero, Game_Statistics& statistics);
// At level start: each kind's stored live count, or its capacity where none was
// stored, in a ring round the hero. A stored count is held to [0, capacity], and
// the whole army to what the tracker's 64 groups of at most 32 and the spawn
// queue's room hold (logged).
void Spawn_Player_Army(Game_Simulation& simulation, Entity_Handle hero, const Game_Results_Persistent_Status& start,
                       const Game_Statistics& statistics);
// At the level change: the live count of each kind into the status.
void Save_Player_Army_Counts(const Game_Simulation& simulation, Entity_Handle hero,
                             Game_Results_Persistent_Status& status);

// The player gains a minion (a freed prisoner, a shop item): one more of the
// kind owned, and it joins the owner's army at `position`. A kind outside 0..3
// does nothing (logged).
void Add_Minion_Of_Kind(Game_Simulation& simulation, Game_Statistics& statistics, Entity_Handle owner, int32_t kind,
                        glm::vec3 position);
// The shop turns a minion into another kind: the last member of the army's
// first group of that kind with members leaves the army (removed at its next
// step), the kind's capacity drops by one, and `*position` is where it stood.
// False, with nothing changed (logged), when the army has no such minion.
bool Take_Minion_Of_Kind(Game_Simulation& simulation, Game_Statistics& statistics, Entity_Handle unit, int32_t kind,
                         glm::vec3* position);

// The first frame of the kind's prisoner animation; -1 for a kind outside 0..3
// or without sprites.
int32_t Minion_Kind_Lookup(const Game_Simulation& simulation, int32_t kind);

// The "[army]" section of the simulation report: the hero's minions alive and
// owned by kind, how near the hero the nearest of each kind stands, the spirit
// and respawns, the rage meter, rages used and running, and the active power-up.
void Report_Army(const Game_Simulation& simulation, Sim_Report_Writer& writer);

// What the game status and the prisoner's cage reach through the simulation.
extern const Army_Operations GAMEPLAY_ARMY_OPERATIONS;
