#pragma once
// The static things of a level (walls, buildings, spawners, towers, the shop,
// portals, memory stones and triggers, completion markers, the prisoner, star
// systems and god holograms) and the bosses with their parts. Each set-up runs
// inside the entity factory on an entity that holds only its type component.
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"

#include <glm/vec3.hpp>

class Game_Simulation;
struct Random_Generator;
struct Spawn_Request;

// ---- Building blocks (structure_archetypes.cpp)

// Position, a still body of radius 0.5 in the cell it stands on, its cell for
// paths (only on the grid), ground snapping, and the damage look unless -1.
void Setup_Static_Structure(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                            Ground_Snap_Config_Id snap, Damage_Audiovisual_Config_Id damage_av);
// The same with a sprite (point-light shadow 0.5).
void Setup_Static_Sprite_Structure(Game_Simulation& simulation, Entity_Handle entity, glm::vec3 position,
                                   int32_t sprite, bool highlight, Ambient_Shadow_Config_Id shadow,
                                   Ground_Snap_Config_Id snap, Damage_Audiovisual_Config_Id damage_av);
// What makes a structure a target: a square sensor (only with health, unless
// `target` asks for one anyway), health above 0, and a bar when one is named.
void Add_Structure_Target(Game_Simulation& simulation, Entity_Handle entity, int32_t category, float health,
                          bool target, Health_Bar_Config_Id bar);
// One step of the generator picks an entry of the n (n >= 1).
int32_t Pick_Random_Entry(Random_Generator& generator, const int32_t* entries, int32_t n);

// Types 127..157, 174..179, 182..185, 187..192 and 195; other types do nothing.
void Setup_Structure(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);
bool Is_Structure_Type(int32_t type);

// The sprite of a wall piece, drawn from the main generator as the kind asks.
int32_t Pick_Wall_Sprite(Random_Generator& generator, Wall_Config_Id wall, int32_t piece, uint8_t first_byte,
                         uint8_t second_byte, uint8_t third_byte);

// ---- Bosses (boss_archetypes.cpp), types 162..173

void Setup_Boss(Game_Simulation& simulation, Entity_Handle entity, const Spawn_Request& request);
// A stand-in for the boss in the live-captain count: not a child of anything.
Entity_Handle Create_Boss_Companion_Entity(Game_Simulation& simulation);
void Reset_Boss_2_Record(Component_Boss_2& record);
void Reset_Boss_3_Record(Component_Boss_3& record);
void Reset_Boss_4_Record(Component_Boss_4& record);
void Reset_Boss_5_Record(Component_Boss_5& record);
void Reset_Boss_6_Record(Component_Boss_6& record);
