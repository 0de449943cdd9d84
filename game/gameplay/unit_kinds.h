#pragma once
// The behaviour of every AI kind of unit, one callback per kind, each a small
// state machine over the kind's own record. The unit processor runs them in its
// kind order; this file also holds the few operations other code shares with
// them (the generator shield of the skeleton lords, the robo electro's state
// change and the king's attack start).
#include "game/gameplay/unit_processor.h"

#include <cstdint>

// Fills `behaviours` (UNIT_AI_KIND_COUNT entries) in the processor's kind order.
void Set_Unit_Kind_Behaviours(Unit_Behaviour* behaviours);

// Melee, archer, ally and animal units.
void Basic_Melee_Behaviour(Unit_AI_Context& context);
void Basic_Archer_Behaviour(Unit_AI_Context& context);
void Soldier_Melee_Rage_Behaviour(Unit_AI_Context& context);
void Berserker_Behaviour(Unit_AI_Context& context);
void Golem_Behaviour(Unit_AI_Context& context);
void Animal_Melee_Behaviour(Unit_AI_Context& context);
void Animal_Idler_Behaviour(Unit_AI_Context& context);
// Captains.
void Captain_Melee_Behaviour(Unit_AI_Context& context);
void Captain_Melee_Turbo_Behaviour(Unit_AI_Context& context);
void Captain_Shooter_Behaviour(Unit_AI_Context& context);
void Captain_Bomber_Behaviour(Unit_AI_Context& context);
// Units that vanish and reappear.
void Ninja_Behaviour(Unit_AI_Context& context);
void Witch_Behaviour(Unit_AI_Context& context);
void Escaper_Behaviour(Unit_AI_Context& context);
// Units whose body is the attack.
void Bombshroom_Behaviour(Unit_AI_Context& context);
void Robo_Chaser_Behaviour(Unit_AI_Context& context);
void Rollerball_Behaviour(Unit_AI_Context& context);
void Bulletorama_Behaviour(Unit_AI_Context& context);
// Robots.
void Robo_Electro_Behaviour(Unit_AI_Context& context);
void Robo_Bomber_Behaviour(Unit_AI_Context& context);
// Skeleton specialists.
void Skellington_Dog_Behaviour(Unit_AI_Context& context);
void Skellington_King_Behaviour(Unit_AI_Context& context);
void Skellington_Emperor_Behaviour(Unit_AI_Context& context);
void Skellington_Mage_Behaviour(Unit_AI_Context& context);

// Keeps a unit's shield up while any generator linked to it lives, and for a
// moment after the last one died; the unit is hittable only while the shield is
// down. While the shield shows, `shield_skin` (a Spine skin id, -1 for none)
// dresses the unit's skeleton and its animation `shield_index` (an index into
// the skeleton's animation list) loops over what the unit does.
void Update_Generator_Shield(Game_Simulation& simulation, Entity_Handle unit, int32_t shield_skin, int32_t shield_index);

struct Component_Unit_AI_Robo_Electro;
void Robo_Electro_Set_State(Unit_AI_Context& context, Component_Unit_AI_Robo_Electro& record, int32_t state);

struct Component_Unit_AI_Skellington_King;
enum class Weapon_Config_Id : int32_t;
void King_Start_Attack(Unit_AI_Context& context, Component_Unit_AI_Skellington_King& record, Weapon_Config_Id weapon,
                       Entity_Handle victim);

// How long a kind waits on an animation that should end an action before it
// goes on without it (a state machine without that action never reports).
constexpr float UNIT_KIND_ANIMATION_WAIT_LIMIT = 3.0f;
