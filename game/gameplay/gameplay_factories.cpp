/*
 * Fills a simulation's factory table with the gameplay creators: the game control task in its task
 * slot, each gameplay processor in the slot of its processor id, and the army operations the table
 * keeps. Slots not named here keep whatever the table held. Each entry is a function pointer, so
 * nothing is built until the simulation calls it.
 */
#include "game/gameplay/gameplay_factories.h"

#include "game/gameplay/area_damage_processor.h"
#include "game/gameplay/army_processors.h"
#include "game/gameplay/buildings_processor.h"
#include "game/gameplay/fire_processor.h"
#include "game/gameplay/formation_processors.h"
#include "game/gameplay/game_control.h"
#include "game/gameplay/loot_processors.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/portal_processors.h"
#include "game/gameplay/prisoner_processor.h"
#include "game/gameplay/projectile_processor.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/gameplay/shop_processor.h"
#include "game/gameplay/spawner_processor.h"
#include "game/gameplay/thrown_weapon_processor.h"
#include "game/gameplay/unit_processor.h"
#include "game/gameplay/weapon_tower_processor.h"

void Add_Gameplay_Processors(Simulation_Factories& factories) {
    // Game_Control::Create also points the simulation's player_control at the new task's record.
    factories.tasks[SIM_TASK_GAME_CONTROL] = &Game_Control::Create;
    factories.processors[SIM_PROCESSOR_FORMATION_POINTS] = &Create_Formation_Points_Processor;
    factories.processors[SIM_PROCESSOR_FORMATION_TARGET] = &Create_Formation_Target_Processor;
    factories.processors[SIM_PROCESSOR_ENTITY_PULL] = &Create_Entity_Pull_Processor;
    factories.processors[SIM_PROCESSOR_FIRE] = &Create_Fire_Processor;
    factories.processors[SIM_PROCESSOR_AREA_DAMAGE] = &Create_Area_Damage_Processor;
    factories.processors[SIM_PROCESSOR_DAMAGE_TIMERS] = &Create_Damage_Timers_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_COORDINATOR] = &Create_Army_Coordinator_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_PLAYER] = &Create_Army_Player_Processor;
    factories.processors[SIM_PROCESSOR_GROUP_MEMBER] = &Create_Group_Member_Processor;
    factories.processors[SIM_PROCESSOR_UNIT] = &Create_Unit_Processor;
    factories.processors[SIM_PROCESSOR_PROJECTILE] = &Create_Projectile_Processor;
    factories.processors[SIM_PROCESSOR_ANIMAL_IDLER] = &Create_Animal_Idler_Processor;
    factories.processors[SIM_PROCESSOR_ZERO_HEALTH_DESTROY] = &Create_Zero_Health_Destroy_Processor;
    // Buildings registers a static member as its creator; it must match the signature of the free
    // Create_ functions beside it.
    factories.processors[SIM_PROCESSOR_BUILDINGS] = &Buildings_Processor::Create;
    factories.processors[SIM_PROCESSOR_SHOP] = &Create_Shop_Processor;
    factories.processors[SIM_PROCESSOR_LOOT] = &Create_Loot_Processor;
    factories.processors[SIM_PROCESSOR_SPIRIT] = &Create_Spirit_Processor;
    factories.processors[SIM_PROCESSOR_GIFT] = &Create_Gift_Processor;
    factories.processors[SIM_PROCESSOR_WEAPON_PICKUP] = &Create_Weapon_Pickup_Processor;
    factories.processors[SIM_PROCESSOR_PROP_ENTITY] = &Create_Prop_Entity_Processor;
    factories.processors[SIM_PROCESSOR_THROWN_WEAPON] = &Create_Thrown_Weapon_Processor;
    factories.processors[SIM_PROCESSOR_SPAWNER] = &Create_Spawner_Processor;
    factories.processors[SIM_PROCESSOR_PORTAL_LEVEL_EXIT] = &Create_Portal_Level_Exit_Processor;
    factories.processors[SIM_PROCESSOR_QUEST_PORTAL] = &Create_Quest_Portal_Processor;
    factories.processors[SIM_PROCESSOR_WEAPON_TOWER] = &Create_Weapon_Tower_Processor;
    factories.processors[SIM_PROCESSOR_PRISONER] = &Create_Prisoner_Processor;
    // The army operations are stored by address as a shared table, not as a creator.
    factories.army = &GAMEPLAY_ARMY_OPERATIONS;
}
