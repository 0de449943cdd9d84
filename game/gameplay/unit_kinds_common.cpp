/*
 * Shared helpers for the unit-kind behaviours. They look up a unit's configuration and health,
 * write steering and aiming into the context's output, and drive animation actions through the
 * unit's state machine. Waits on those actions are bounded by UNIT_KIND_ANIMATION_WAIT_LIMIT and
 * logged once per kind. The helpers also move markers onto victims, hide and show units, and keep
 * points within the level. Helpers that read another entity check first that it is alive, and the
 * bounded waits take their elapsed time from the caller's state timer.
 */
#include "game/gameplay/unit_kinds_common.h"

#include "engine/core/log.h"
#include "game/schema/tweak_db.h"
#include "game/sim/entity_manager.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"

#include <atomic>
#include <cmath>

namespace {

// Indexed by Unit_Kind_Index, so the names must keep that enum's order; the array size ties them
// to UNIT_AI_KIND_COUNT.
const char* const KIND_NAMES[UNIT_AI_KIND_COUNT] = {
    "basic melee", "basic archer", "captain melee", "captain melee turbo", "captain shooter", "captain bomber",
    "ninja",       "witch",        "bombshroom",    "rollerball",          "bulletorama",     "escaper",
    "animal melee", "animal idler", "skellington dog", "king",            "emperor",         "mage",
    "berserker",   "rage soldier", "robo electro",  "robo bomber",         "robo chaser",     "golem",
};

// One flag per kind. exchange(true) returns the old value, so only the first caller that finds it
// false logs, even if steps run on several threads.
std::atomic<bool> wait_reported[UNIT_AI_KIND_COUNT];

// False until waited reaches the limit, then true on every later call; the message is logged only
// the first time per valid kind. With a limit of 5, 4.9 s gives false and 5.0 s gives true.
bool Wait_Ran_Out(float waited, int32_t kind, const char* what) {
    if (waited < UNIT_KIND_ANIMATION_WAIT_LIMIT) return false;
    if (kind >= 0 && kind < UNIT_AI_KIND_COUNT && !wait_reported[kind].exchange(true))
        Log_Message("Unit_AI: the %s waited %.1f s for its animation to %s; its state machine lacks the action, so it "
                    "goes on without it",
                    KIND_NAMES[kind], double(UNIT_KIND_ANIMATION_WAIT_LIMIT), what);
    return true;
}

}  // namespace

const char* Unit_Kind_Name(int32_t kind) { return kind >= 0 && kind < UNIT_AI_KIND_COUNT ? KIND_NAMES[kind] : "?"; }

// Returns a function-local static default when there is no configuration or the id is invalid, so
// the returned reference stays valid.
const Unit_Config& Unit_Config_Of(const Game_Simulation& simulation, const Unit_AI_State& state) {
    static const Unit_Config defaults{};
    if (!simulation.configuration || !Is_Valid_Unit_Config_Id(Unit_Config_Id(state.unit_config))) return defaults;
    return *simulation.configuration->Get_Unit_Config(Unit_Config_Id(state.unit_config));
}

// With a full health of 200 and 50 left the ratio is 0.25. The negated test also treats a NaN full
// health as no health.
float Health_Ratio(const Game_Simulation& simulation, Entity_Handle unit, const Unit_AI_State& state) {
    const float full = Unit_Config_Of(simulation, state).full_health;
    const Component_Health* health = Find_Record<Component_Health>(simulation, unit);
    // Units made without health (a full health of 0) never lose any.
    if (!health || !(full > 0.0f)) return 1.0f;
    return health->health / full;
}

glm::vec2 Unit_Point(const Unit_AI_Context& context) { return glm::vec2(context.position->position); }

// *point is written only when true is returned.
bool Entity_Point(const Game_Simulation& simulation, Entity_Handle entity, glm::vec3* point) {
    if (!Is_Entity_Alive(simulation, entity)) return false;
    const Component_Position* place = Find_Record<Component_Position>(simulation, entity);
    if (!place) return false;
    *point = place->position;
    return true;
}

bool Weapon_Idle(const Unit_AI_Context& context) { return context.state->weapon.state == 0; }

void Steer_To(Unit_AI_Context& context, glm::vec2 point, float speed_factor) {
    context.output->move_point = point;
    context.output->move_mode = MOVE_STEER;
    context.output->speed_factor = speed_factor;
}

void Steer_To_Group_Target_Or_Follow(Unit_AI_Context& context) {
    const Group_Target_Info target = Group_Target(context);
    if (!Entity_Is_None(target.target))
        Steer_To(context, target.position);
    else
        Follow_Formation(context);
}

// A random contact from the unit's child sensor.
Entity_Handle Sense_Enemy(Unit_AI_Context& context) {
    return Random_Child_Sensor_Contact(*context.simulation, *context.random, context.unit);
}

Group_Target_Info Group_Target(const Unit_AI_Context& context) {
    return Get_Group_Target_Info(*context.simulation, context.unit, Unit_Point(context));
}

// An empty or negative size leaves the point as it is. For a 10 by 8 level, (-2, 9) becomes (0,
// 7.999).
glm::vec2 Clamp_To_Level(const Game_Simulation& simulation, glm::vec2 point) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    if (size.x <= 0 || size.y <= 0) return point;
    // Just inside the last cell, so the point's cell is a cell of the level.
    const float high_x = float(size.x) - 0.001f, high_y = float(size.y) - 0.001f;
    return glm::vec2(std::fmin(std::fmax(point.x, 0.0f), high_x), std::fmin(std::fmax(point.y, 0.0f), high_y));
}

// Upper bounds are exclusive, and a level of size zero holds no point, unlike Clamp_To_Level,
// which then passes points through.
bool Inside_Level(const Game_Simulation& simulation, glm::vec2 point) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    return point.x >= 0.0f && point.y >= 0.0f && point.x < float(size.x) && point.y < float(size.y);
}

Component_Animation_State_Machine* Unit_Animation(Game_Simulation& simulation, Entity_Handle unit) {
    return Find_Record<Component_Animation_State_Machine>(simulation, unit);
}

// The variant is written only when it is 0 or more, and it is narrowed to int8_t.
void Play_Action(Unit_AI_Context& context, uint8_t action, bool hold, int32_t variant) {
    Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit);
    if (!machine) return;
    Trigger_Animation_Action(*machine, action, hold);
    if (variant >= 0) machine->variant = int8_t(variant);
}

// Drops the hold flag, letting a held action run to its end.
void Clear_Hold(Unit_AI_Context& context) {
    if (Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit))
        machine->flags &= ~uint32_t(Anim_Flag_Hold_Action);
}

void Face_Forced(Unit_AI_Context& context, glm::vec2 direction) {
    if (Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit))
        Update_Facing_With_Hysteresis(*machine, direction, true);
}

void Raise_Trigger(Unit_AI_Context& context, uint32_t flag) {
    if (Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit))
        machine->flags |= flag;
}

// True at once without a machine or when its finished flag is set; otherwise it waits on the
// caller's timer.
bool Held_Action_At_End(Unit_AI_Context& context, float waited, int32_t kind) {
    const Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit);
    if (!machine || (machine->flags & Anim_Flag_Finished)) return true;
    return Wait_Ran_Out(waited, kind, "reach the end of its held action");
}

bool Action_Left(Unit_AI_Context& context, float waited, int32_t kind) {
    const Component_Animation_State_Machine* machine = Unit_Animation(*context.simulation, context.unit);
    if (!machine || machine->state != Animation_State::Action) return true;
    return Wait_Ran_Out(waited, kind, "leave its action");
}

// Copies the victim's entire position record over the marker's, so the marker stays where the
// victim was until moved again.
bool Move_Marker_Onto(Game_Simulation& simulation, Entity_Handle marker, Entity_Handle victim) {
    if (!Is_Entity_Alive(simulation, marker) || !Is_Entity_Alive(simulation, victim)) return false;
    Component_Position* to = Find_Record<Component_Position>(simulation, marker);
    const Component_Position* from = Find_Record<Component_Position>(simulation, victim);
    if (!to || !from) return false;
    *to = *from;
    return true;
}

Entity_Handle Place_Marker(Game_Simulation& simulation, Entity_Handle marker, Entity_Handle victim) {
    return Move_Marker_Onto(simulation, marker, victim) ? marker : victim;
}

glm::vec2 Direction_To(const Game_Simulation& simulation, const Unit_AI_Context& context, Entity_Handle target,
                       glm::vec2 fallback) {
    glm::vec3 at;
    if (!Entity_Point(simulation, target, &at)) return fallback;
    return Normalize_Or_Default(glm::vec2(at) - Unit_Point(context), fallback);
}

namespace {
// Each record is optional: hittability is always set, and the shadow, sprite and spine are changed
// only when the unit has them.
void Set_Shown(Unit_AI_Context& context, bool shown) {
    Game_Simulation& simulation = *context.simulation;
    Set_Unit_Hittable(simulation, context.unit, shown ? 1 : 0);
    if (Component_Ambient_Shadow* shadow = Find_Record<Component_Ambient_Shadow>(simulation, context.unit))
        shadow->scale = shown ? 1.0f : 0.0f;
    if (Component_Sprite* sprite = Find_Record<Component_Sprite>(simulation, context.unit))
        sprite->visible = shown ? 1 : 0;
    if (Component_Spine_Instance* spine = Find_Record<Component_Spine_Instance>(simulation, context.unit))
        spine->visible = shown;
}
}  // namespace

void Hide_Unit(Unit_AI_Context& context) {
    Set_Shown(context, false);
    context.output->collider_nibble = 12;
}

void Show_Unit(Unit_AI_Context& context) {
    Set_Shown(context, true);
    context.output->collider_nibble = 9;  // the body follows the unit to its new place
}

// The height comes from the level's ground at the new point.
void Jump_Unit_To(Unit_AI_Context& context, glm::vec2 point) {
    context.position->position =
        glm::vec3(point.x, point.y, Level_Manager::Get_Ground_Height(*context.simulation, point.x, point.y));
}

// Copies the unit's position to the rider on each call; a dead rider is left alone.
void Move_Onto_Unit(Unit_AI_Context& context, Entity_Handle rider) {
    if (!Is_Entity_Alive(*context.simulation, rider)) return;
    if (Component_Position* place = Find_Record<Component_Position>(*context.simulation, rider))
        place->position = context.position->position;
}

// The destruction is posted to the spawn queue, not done at once.
void Destroy_If_Alive(Game_Simulation& simulation, Entity_Handle entity) {
    if (Is_Entity_Alive(simulation, entity)) simulation.spawn_queue->Post_Destroy(entity);
}

// Clears the stunned flag and sets the stun time to timer; a unit without a stun record is left as
// it is.
void Make_Incapable_Of_Stun(Unit_AI_Context& context, float timer) {
    if (Component_Stun* stun = Find_Record<Component_Stun>(*context.simulation, context.unit)) {
        stun->stunned = 0;
        stun->time = timer;
    }
}

// *full is set before anything can return, so it reads false for a dead owner or one without a
// list. A list of 5 with 2 dead entries returns 3 and still reports the list's fullness.
int32_t Tracking_List_Count(const Game_Simulation& simulation, Entity_Handle owner, bool* full) {
    *full = false;
    if (!Is_Entity_Alive(simulation, owner)) return 0;
    const Component_Entity_List* list = Find_Record<Component_Entity_List>(simulation, owner);
    if (!list) return 0;
    *full = list->entities.Full();
    // What was raised and has died since no longer counts against the limit.
    int32_t live = 0;
    for (uint32_t i = 0; i < list->entities.count; ++i)
        if (Is_Entity_Alive(simulation, list->entities.items[i])) ++live;
    return live;
}
