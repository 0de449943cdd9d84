#pragma once
// What the kind behaviours share: their record's state change, looking things
// up for the unit, sensing and steering, animation actions and the bounded
// waits on them, markers, hiding and showing, and the level's bounds.
#include "game/gameplay/unit_kinds.h"
#include "game/schema/config_types_units.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/component_catalogue.h"
#include "game/schema/enums_assets.h"
#include "game/sim/game_simulation.h"
#include "game/sim/simulation_audio.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

// The kinds in the processor's order; the index of the bounded-wait reports.
enum Unit_Kind_Index : int32_t {
    KIND_BASIC_MELEE, KIND_BASIC_ARCHER, KIND_CAPTAIN_MELEE, KIND_CAPTAIN_MELEE_TURBO, KIND_CAPTAIN_SHOOTER,
    KIND_CAPTAIN_BOMBER, KIND_NINJA, KIND_WITCH, KIND_BOMBSHROOM, KIND_ROLLERBALL, KIND_BULLETORAMA, KIND_ESCAPER,
    KIND_ANIMAL_MELEE, KIND_ANIMAL_IDLER, KIND_SKELLINGTON_DOG, KIND_SKELLINGTON_KING, KIND_SKELLINGTON_EMPEROR,
    KIND_SKELLINGTON_MAGE, KIND_BERSERKER, KIND_SOLDIER_MELEE_RAGE, KIND_ROBO_ELECTRO, KIND_ROBO_BOMBER,
    KIND_ROBO_CHASER, KIND_GOLEM,
};
static_assert(KIND_GOLEM + 1 == UNIT_AI_KIND_COUNT);
// The kind's name as the logs give it.
const char* Unit_Kind_Name(int32_t kind);

// A state change resets the time in the state, and only a change does.
template <typename Record>
void Set_Kind_State(Record& record, int32_t state) {
    if (record.state == state) return;
    record.state = state;
    record.timer = 0.0f;
}

template <typename Record>
Record* Find_Record(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}
template <typename Record>
const Record* Find_Record(const Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}

const Unit_Config& Unit_Config_Of(const Game_Simulation& simulation, const Unit_AI_State& state);
// health / full health; 1 for a unit without health or with a full health of 0.
float Health_Ratio(const Game_Simulation& simulation, Entity_Handle unit, const Unit_AI_State& state);
glm::vec2 Unit_Point(const Unit_AI_Context& context);
// A live entity's place; false for none, dead or without a position.
bool Entity_Point(const Game_Simulation& simulation, Entity_Handle entity, glm::vec3* point);
bool Weapon_Idle(const Unit_AI_Context& context);

// Movement and group.
void Steer_To(Unit_AI_Context& context, glm::vec2 point, float speed_factor = 1.0f);
void Steer_To_Group_Target_Or_Follow(Unit_AI_Context& context);
Entity_Handle Sense_Enemy(Unit_AI_Context& context);
Group_Target_Info Group_Target(const Unit_AI_Context& context);
glm::vec2 Clamp_To_Level(const Game_Simulation& simulation, glm::vec2 point);
bool Inside_Level(const Game_Simulation& simulation, glm::vec2 point);

// Animation. Without a state machine nothing plays, and the waits below pass.
Component_Animation_State_Machine* Unit_Animation(Game_Simulation& simulation, Entity_Handle unit);
// variant -1 leaves the reset variant (255).
void Play_Action(Unit_AI_Context& context, uint8_t action, bool hold, int32_t variant = -1);
void Clear_Hold(Unit_AI_Context& context);
void Face_Forced(Unit_AI_Context& context, glm::vec2 direction);
void Raise_Trigger(Unit_AI_Context& context, uint32_t flag);
// The held action has reached its last frame; after `waited` passes the limit
// it counts as reached (logged once per kind).
bool Held_Action_At_End(Unit_AI_Context& context, float waited, int32_t kind);
// The machine no longer plays an action; bounded the same way.
bool Action_Left(Unit_AI_Context& context, float waited, int32_t kind);

// Markers: the marker takes the victim's whole position record. False (and
// nothing moved) when either is gone; the caller then aims at the victim.
bool Move_Marker_Onto(Game_Simulation& simulation, Entity_Handle marker, Entity_Handle victim);
// The marker when it could be placed, else the victim itself.
Entity_Handle Place_Marker(Game_Simulation& simulation, Entity_Handle marker, Entity_Handle victim);
glm::vec2 Direction_To(const Game_Simulation& simulation, const Unit_AI_Context& context, Entity_Handle target,
                       glm::vec2 fallback);

// Vanishing units.
void Hide_Unit(Unit_AI_Context& context);
void Show_Unit(Unit_AI_Context& context);
void Jump_Unit_To(Unit_AI_Context& context, glm::vec2 point);

// An entity that rides on the unit: moved onto it each step when alive.
void Move_Onto_Unit(Unit_AI_Context& context, Entity_Handle rider);
void Destroy_If_Alive(Game_Simulation& simulation, Entity_Handle entity);
void Make_Incapable_Of_Stun(Unit_AI_Context& context, float timer);
int32_t Tracking_List_Count(const Game_Simulation& simulation, Entity_Handle owner, bool* full);
