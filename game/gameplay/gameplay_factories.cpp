#include "game/gameplay/gameplay_factories.h"

#include "game/gameplay/area_damage_processor.h"
#include "game/gameplay/army_processors.h"
#include "game/gameplay/formation_processors.h"
#include "game/gameplay/game_control.h"
#include "game/gameplay/projectile_processor.h"
#include "game/gameplay/prop_entity_processor.h"
#include "game/gameplay/unit_processor.h"

void Add_Gameplay_Processors(Simulation_Factories& factories) {
    factories.tasks[SIM_TASK_GAME_CONTROL] = &Game_Control::Create;
    factories.processors[SIM_PROCESSOR_FORMATION_POINTS] = &Create_Formation_Points_Processor;
    factories.processors[SIM_PROCESSOR_FORMATION_TARGET] = &Create_Formation_Target_Processor;
    factories.processors[SIM_PROCESSOR_ENTITY_PULL] = &Create_Entity_Pull_Processor;
    factories.processors[SIM_PROCESSOR_AREA_DAMAGE] = &Create_Area_Damage_Processor;
    factories.processors[SIM_PROCESSOR_DAMAGE_TIMERS] = &Create_Damage_Timers_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_COORDINATOR] = &Create_Army_Coordinator_Processor;
    factories.processors[SIM_PROCESSOR_ARMY_PLAYER] = &Create_Army_Player_Processor;
    factories.processors[SIM_PROCESSOR_GROUP_MEMBER] = &Create_Group_Member_Processor;
    factories.processors[SIM_PROCESSOR_UNIT] = &Create_Unit_Processor;
    factories.processors[SIM_PROCESSOR_PROJECTILE] = &Create_Projectile_Processor;
    factories.processors[SIM_PROCESSOR_ANIMAL_IDLER] = &Create_Animal_Idler_Processor;
    factories.processors[SIM_PROCESSOR_PROP_ENTITY] = &Create_Prop_Entity_Processor;
}
