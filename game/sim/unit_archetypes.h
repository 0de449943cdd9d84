#pragma once
// The set-ups of the living things of a level: units (the hero, its minions,
// enemies, the two animals), unit groups and the hero's followers, and the story
// characters. Each runs inside the entity factory (entity_factory.h) on an entity
// that holds only its type component.
//
// Before adding anything a set-up checks that every small storage the entity
// needs has room and that enough entities are free for its children; when one
// has not, the entity is refused whole (logged, posted for destruction), so no
// half-built unit ever walks the level.
#include "game/schema/enums_world.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Game_Simulation;
struct Group_Spawn_Config;
struct Spawn_Request;

enum { UNIT_CONFIG_COUNT = 38, UNIT_FLAG_NO_DEATH_DROP = 4 };

// Builds the unit of `unit_config` (0..37) on `entity`. False (logged, the entity
// posted for destruction) for an id outside the table or a storage without room.
bool Setup_Unit(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position, glm::vec2 direction,
                Owner_Type owner, Unit_Config_Id unit_config, uint8_t ai_flag, uint8_t drop_flag);

// Small pieces of the unit set-up, also used by the bosses and structures.
void Add_Basic_Melee_AI(Game_Simulation& simulation, Entity_Handle entity);
void Add_Shield(Game_Simulation& simulation, Entity_Handle entity);
void Add_Shield_Links(Game_Simulation& simulation, Entity_Handle entity);
// A new child of the hero at its position, stored in child slot `slot`.
Entity_Handle Add_Hero_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record, int32_t slot,
                             glm::vec3 position);
// The same, with the direction marker drawn on the ground.
Entity_Handle Add_Hero_Marker_Child(Game_Simulation& simulation, Entity_Handle hero, Component_Hero& record,
                                    int32_t slot, glm::vec3 position);

// ---- Groups (unit_groups.cpp)

// The group entity's own records: position, Unit_Group, targeting (with up to
// two sensor carriers) and the target of a group that keeps formation.
void Create_Unit_Group_Entity(Game_Simulation& simulation, Group_Spawn_Config_Id config, Owner_Type owner,
                              Entity_Handle group, glm::vec2 point, float facing);
// The members, built at once in formation round the group.
void Spawn_Group_Members(Game_Simulation& simulation, const Group_Spawn_Config& config, Owner_Type owner,
                         Entity_Handle group, uint8_t ai_flag, uint8_t fit_to_walkable);
// A whole group from an et_group_spawn request.
void Setup_Group_Spawn(Game_Simulation& simulation, Entity_Handle group, const Spawn_Request& request);
// One minion of the hero, slotted into a group of its kind in the army of the
// payload's unit, or into a new group there.
void Setup_Hero_Follower(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);

// ---- Story characters (story_archetypes.cpp), types 121..126

void Setup_Story_Character(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request,
                           Storyteller_Config_Id id);
