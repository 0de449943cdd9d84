/*
 * Runs the hero as a state machine over Component_Hero.state, with state_time counting the time
 * spent in the current state. Hero_Update feeds the combo buffer, dispatches to one step function
 * per state, then hands the step's attack index and fire flag to the weapon updates and answers
 * rage and minion presses. Hero_Post_Update runs next, for visuals, power-ups, boost recharge,
 * skins, portal timing, walk statistics and debug switches. States change through Hero_Set_State,
 * which plays the new state's entry actions and then stores it, or through Enter_Directly, which
 * only stores it. The boost run owns two child entities, its push area and its ribbon, created on
 * entering Boost_Run and let go on entering Boost_Recover.
 */
#include "game/gameplay/hero_update.h"

#include "game/gameplay/hero_combo.h"
#include "game/gameplay/hero_power_ups.h"
#include "game/gameplay/hero_rage.h"
#include "game/gameplay/hero_visuals.h"
#include "game/gameplay/hero_weapons.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/portal_processors.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_start.h"
#include "game/sim/persistent_status.h"
#include "game/sim/player_control.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265358979f;
// The hero hangs this high above the level until its fall begins.
constexpr float WAIT_HEIGHT = 100.0f;
constexpr float HERO_LANDED_OCCLUDER_RADIUS = 0.1f;

// Null when the game-status processor is absent; the stat updates are then skipped, and so are the
// rage and minion steps.
Game_Statistics* Stats(Game_Simulation& simulation) {
    return simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
}

// Plays at the hero's current position at full volume.
void Sound_At(Unit_Update_Context& context, Assets::Asset_Id sound) {
    Queue_Positional_Sound(*context.simulation, int32_t(sound), context.position->position, 1.0f);
}

// Returned by reference, so entry actions can store and clear child handles in place.
Entity_Handle& Child(Component_Hero& hero, int32_t slot) { return hero.children[slot]; }

// Returns null for an unset or dead handle before any lookup, so callers can pass child handles
// that were never set or whose entity has gone.
template <typename Record>
Record* Find_Record(Game_Simulation& simulation, Entity_Handle entity) {
    if (Entity_Is_None(entity) || !Is_Entity_Alive(simulation, entity)) return nullptr;
    return simulation.components.Get<Record>().Find_Component(entity);
}

// Stores the state without its entry actions.
void Enter_Directly(Component_Hero& hero, Hero_State state) {
    if (hero.state == int32_t(state)) return;
    hero.state = int32_t(state);
    hero.state_time = 0.0f;
}

// A hero without an owner record counts as the player's.
Owner_Type Owner_Of_Hero(const Unit_Update_Context& context) {
    const Component_Owner* owner = context.simulation->components.Get<Component_Owner>().Find_Component(context.hero);
    return owner ? Owner_Type(owner->owner) : Owner_Type::player;
}

// A push area that rides along with the running hero and hits each target once.
Entity_Handle Spawn_Boost_Area(Unit_Update_Context& context, Damage_Action_Config_Id action) {
    Game_Simulation& simulation = *context.simulation;
    Spawn_Request request;
    request.type = Entity_Type::et_damage_area;
    request.position = context.position->position;
    Damage_Area_Payload params;
    params.source = context.hero;
    params.owner = Owner_Of_Hero(context);
    params.action = action;
    params.direction = context.record->facing;
    params.flag = 1;
    params.keep_hit_list = 1;
    request.Set_Damage_Area_Params(params);
    // Returns the queued handle, which Hero_Set_State stores as the boost-area child.
    return simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
}

// Ring buffer indexed with masks, so RIBBON_RING_SIZE must be a power of two. head is the next
// slot written, and when it catches tail the oldest point is dropped, keeping at most size−1
// points. Example with size 8: seven pushes from empty leave head 7 and tail 0; the eighth writes
// slot 7, head wraps to 0 and tail moves to 1.
void Push_Ribbon_Point(Component_Ribbon& ribbon, glm::vec3 point) {
    ribbon.points[ribbon.head & (RIBBON_RING_SIZE - 1)] = point;
    ribbon.head = (ribbon.head + 1) & (RIBBON_RING_SIZE - 1);
    if (ribbon.head == ribbon.tail) ribbon.tail = (ribbon.tail + 1) & (RIBBON_RING_SIZE - 1);
}

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The hero's shadow occluder: none while it waits high above the level (its
// shadow would fall on lights far below), a small one from its landing on.
void Set_Hero_Occluder(Unit_Update_Context& context, float radius) {
    if (Component_Point_Light_Shadow* shadow =
            context.simulation->components.Get<Component_Point_Light_Shadow>().Find_Component(context.hero))
        shadow->size = radius;
}

glm::vec3 Portal_Position(const Game_Simulation& simulation) { return Get_Portal_Level_Exit_Position(simulation); }

// Holds the hero at WAIT_HEIGHT with no occluder on every step until the wait ends; the meta-start
// level uses its first-intro wait time.
void Step_Level_Start_Wait(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    context.position->position.z = WAIT_HEIGHT;
    Set_Hero_Occluder(context, 0.0f);
    const bool meta_start = simulation.processors[SIM_PROCESSOR_GAME_STATUS] && simulation.Status().Is_Meta_Start_Level();
    const float wait = meta_start ? hero__bear__level_start__wait_time_on_first_intro
                                  : hero__bear__level_start__wait_time_default;
    // Stored directly, because Hero_Set_State has no entry actions for the fall and the fall's
    // clock must start at 0.
    if (hero.state_time >= wait) {
        Sound_At(context, Assets::Asset_Id::audio_level_start_portal_sfx);
        Enter_Directly(hero, Hero_State::Level_Start_Fall);
        // The fall animation plays once, from the first step of the fall.
        if (context.animation) Trigger_Animation_Action(*context.animation, 7, false);
    }
}

void Step_Level_Start_Fall(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    glm::vec3& at = context.position->position;
    // The ground is sampled under the hero's current x and y on every step.
    const float ground = Level_Manager::Get_Ground_Height(simulation, at.x, at.y);
    const float top = ground + hero__bear__level_start__start_z_offset;
    const float fall_time = hero__bear__level_start__fall_time;
    // u runs from 0 to 1 across fall_time; a fall time of 0 or less holds the hero at the top
    // until the next step ends the fall. Example: start offset 20, fall time 1 s, 0.25 s in gives
    // z = ground + 15.
    const float u = fall_time > 0.0f ? std::clamp(hero.state_time / fall_time, 0.0f, 1.0f) : 0.0f;
    at.z = top + u * (ground - top);
    if (Component_Ambient_Shadow* shadow =
            simulation.components.Get<Component_Ambient_Shadow>().Find_Component(context.hero))
        shadow->scale = 1.0f - std::clamp(at.z - ground, 0.0f, 1.0f);
    // Once the fall time is strictly passed, z is snapped to the ground so the landing starts
    // exactly there, and Hero_Set_State plays the impact.
    if (hero.state_time > fall_time) {
        at.z = ground;
        Hero_Set_State(context, Hero_State::Landing);
    }
}

// attack and fire are outputs for the weapon updates in Hero_Update; they keep their incoming
// values unless a combo result sets them.
void Step_Control(Unit_Update_Context& context, int32_t& attack, bool& fire) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec2 move = context.control ? context.control->move : glm::vec2(0.0f);
    Hero_Move(context, Screen_To_World_Direction(move), Hero_Power_Up_Factors_Of(context).movement, context.velocity);
    const glm::vec2 v = context.velocity;
    // The hold flag on the current action is dropped once the hero moves faster than 0.01, or when
    // no hits are buffered.
    if (context.animation && (v.x * v.x + v.y * v.y > 0.0001f || hero.combo.count == 0))
        context.animation->flags &= ~uint32_t(Anim_Flag_Hold_Action);
    // Checked before the combo, so a press made as the exit is reached is not taken and the hero
    // starts its flight.
    if (Hero_Portal_Exit_Reached(context)) {
        Hero_Set_State(context, Hero_State::Portal_Exit);
        return;
    }
    switch (Combo_Take_Result(hero.combo)) {
    case COMBO_HIT_1:
    case COMBO_HIT_2:
    case COMBO_HIT_3:
        // The attack index is the buffer's hit count less one, read after Combo_Take_Result has
        // taken the press.
        attack = hero.combo.count - 1;
        if (Game_Statistics* stats = Stats(simulation)) {
            stats->stat_primary_attack += 1;
            stats->gift_tracking_hero_quick_attacks += 1;
        }
        // Swinging the axe puts the gun away at once.
        if (context.secondary) context.secondary->time_since_shot = 99999.0f;
        break;
    // Fire only flags the shot; Hero_Secondary_Weapon_Update acts on it after the state step.
    case COMBO_FIRE: fire = true; break;
    case COMBO_BOOST:
        // A boost press that finds the boost still recharging only sounds the fail.
        if (Hero_Boost_Ready(hero))
            Hero_Set_State(context, Hero_State::Boost_Run);
        else
            Sound_At(context, Assets::Asset_Id::audio_hero_boost_fail_sfx);
        break;
    case COMBO_NOTHING: break;
    }
}

void Step_Quick_Attack(Unit_Update_Context& context) {
    Component_Hero& hero = *context.record;
    // The lunge happens only when the stick was pushed past the minimum. Its speed scales with the
    // push and fades linearly to 0 over jerk_lerp_time: with lerp 0.2 s and 0.05 s in, the fade is
    // 0.75. A lerp time of 0 or less gives no lunge.
    if (hero.control_amount > hero__bear__quick_attack__min_jerk_control_movement) {
        const float lerp = hero__bear__quick_attack__jerk_lerp_time;
        const float fade = lerp > 0.0f ? 1.0f - std::min(1.0f, hero.state_time / lerp) : 0.0f;
        context.velocity = hero.facing * hero.control_amount * hero__bear__quick_attack__jerk_vel_start * fade;
    }
    // Back to Control once the AI record's weapon state returns to 0.
    if (context.ai && context.ai->weapon.state == 0) Hero_Set_State(context, Hero_State::Control);
}

void Step_Boost_Run(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec3 at = context.position->position;
    // The push area follows the hero on every step; the move is skipped once its entity is gone.
    if (Component_Position* area = Find_Record<Component_Position>(simulation, Child(hero, HERO_CHILD_BOOST_AREA)))
        area->position = at;
    // Every run step rewrites stun and shock with the negative recover time, and holds
    // invulnerability at no less than the after-boost time.
    Hero_Clear_Status(context, -hero__general__boost__recover_time,
                      hero__general__boost__invulnerability_time_after_finished);
    const Hero_Power_Up_Factors factors = Hero_Power_Up_Factors_Of(context);
    // The speed ignores the stick: the hero runs along its facing at the run speed times the boost
    // power-up's factor.
    context.velocity = hero.facing * hero__general__boost__run_speed * factors.boost_speed;
    if (Component_Ribbon* ribbon = Find_Record<Component_Ribbon>(simulation, Child(hero, HERO_CHILD_BOOST_RIBBON)))
        Push_Ribbon_Point(*ribbon, glm::vec3(at.x, at.y, at.z + hero__general__boost__ribbon_fx_z_offset));
    if (factors.boost) Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_boost_run_with_powerup);
    // After run_time the hero stops, and Boost_Recover's entry actions let go of the area and the
    // ribbon.
    if (hero.state_time >= hero__general__boost__run_time) {
        context.velocity = glm::vec2(0.0f);
        Hero_Set_State(context, Hero_State::Boost_Recover);
    }
}

void Step_Spirit_Charge(Unit_Update_Context& context) {
    Component_Hero& hero = *context.record;
    const glm::vec2 w = Screen_To_World_Direction(context.control ? context.control->move : glm::vec2(0.0f));
    const float length = Length(w);
    // Facing follows the stick only past a length of 0.01, so a centred stick keeps the last
    // direction while charging.
    if (length > 0.01f) {
        hero.facing = w / length;
        if (context.animation) Update_Facing_From_Direction(*context.animation, hero.facing);
    }
    Spawn_Particle_Emitter(*context.simulation, context.position->position,
                           Particle_Emission_Config_Id::hero_spirit_attack_charging);
    if (hero.state_time >= hero__general__spirit__attack_trigger_time) Hero_Set_State(context, Hero_State::Spirit_Beam);
}

void Step_Spirit_Beam(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec2 w = Screen_To_World_Direction(context.control ? context.control->move : glm::vec2(0.0f));
    const float length = Length(w);
    if (length > 0.01f) {
        // The beam turns after the stick, but only so fast.
        const glm::vec2 wanted = w / length;
        // The unsigned angle comes from the dot product, clamped so that rounding cannot push acos
        // out of range. The cross-product sign then makes it positive when wanted lies
        // counter-clockwise of facing, which is the direction Rotate_Vec2 turns for a positive
        // angle.
        float angle = std::acos(std::clamp(wanted.x * hero.facing.x + wanted.y * hero.facing.y, -1.0f, 1.0f));
        if (wanted.x * hero.facing.y - wanted.y * hero.facing.x >= 0.0f) angle = -angle;
        // The turn per step is capped at dt times the maximum rate: 3 rad/s at dt 0.02 turns at
        // most 0.06 rad.
        const float limit = context.dt * hero__general__spirit__max_firing_turn_rate;
        hero.facing = Rotate_Vec2(hero.facing, std::clamp(angle, -limit, limit));
    }
    // While firing, the body is pushed back against the beam's direction.
    if (context.body) context.body->push = -hero.facing * hero__general__spirit__recoil_strength;
    hero.beam_time += context.dt;
    // beam_time starts from 0, so the first projectile leaves one interval after the beam begins;
    // a long step still fires only once.
    if (hero.beam_time >= hero__general__spirit__beam_fire_interval) {
        const glm::vec3 at = context.position->position;
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_beam;
        request.position = at;
        Projectile_Beam_Params params;
        params.config = Projectile_Beam_Config_Id::hero_bear_spirit_attack;
        params.shooter = context.hero;
        params.owner = Owner_Of_Hero(context);
        params.action = Damage_Action_Config_Id::hero_bear_spirit_attack;
        params.direction = hero.facing;
        request.Set_Projectile_Beam_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        Camera_Kick(simulation, Camera_Kick_Config_Id::hero_spirit_attack_projectile_spawn, hero.facing);
        Spawn_Particle_Emitter_Directed(simulation, at, glm::vec3(hero.facing, 0.0f),
                                        Particle_Emission_Config_Id::hero_spirit_attack_per_projectile);
        Sound_At(context, Assets::Asset_Id::audio_weapon_spirit_blast_shoot_sfx);
        hero.beam_time = 0.0f;
    }
    // beam_time is reset so the next beam also waits a full interval before its first shot.
    if (hero.state_time >= hero__general__spirit__beam_fire_time) {
        hero.beam_time = 0.0f;
        Hero_Set_State(context, Hero_State::Control);
    }
}

void Step_Repeating_Fire(Unit_Update_Context& context, bool& fire) {
    const glm::vec2 w = Screen_To_World_Direction(context.control ? context.control->move : glm::vec2(0.0f));
    // Walking is slowed by the gun's factor. The state ends when fire is released, when the gun is
    // missing or out of bullets, or when the portal exit is reached.
    Hero_Move(context, w, hero__repeating_gun__walk_speed_factor, context.velocity);
    const bool empty = !context.secondary || context.secondary->bullets < 1;
    if (!Combo_Fire_Held(context.record->combo) || empty || Hero_Portal_Exit_Reached(context))
        Hero_Set_State(context, Hero_State::Control);
    else
        fire = true;
}

void Step_Portal_Exit(Unit_Update_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const float flight = hero__bear__end_fly__time;
    // A flight time of 0 or less makes u 1, so the flight finishes in one step.
    const float u = flight > 0.0f ? std::clamp(hero.state_time / flight, 0.0f, 1.0f) : 1.0f;
    // Cosine ease, slow at both ends: u 0.5 gives 0.5, and u 0.25 gives about 0.146.
    const float v = (1.0f - std::cos(u * PI)) * 0.5f;
    // Moves from the point where Portal_Exit began toward the exit point, which is read again on
    // each step.
    context.position->position = hero.portal_start + (Portal_Position(simulation) - hero.portal_start) * v;
    // The scale holds at 1 for the first 30% of the flight, then shrinks linearly to 0.01 at the
    // end: u 0.65 gives 1 − 0.99·0.5 ≈ 0.505.
    const float k = 1.0f - 0.99f * std::clamp((u - 0.3f) / 0.7f, 0.0f, 1.0f);
    if (context.spine && context.spine->instance) context.spine->instance->Set_Scale(glm::vec2(k, k));
    if (context.animation) context.animation->flags &= ~uint32_t(Anim_Flag_Apply_Facing);
    if (u >= 1.0f) {
        Set_Portal_Level_Exit_Complete(simulation);
        if (Game_Statistics* stats = Stats(simulation)) stats->stat_portals_entered += 1;
        // Gone has no entry actions; from then on Hero_Update pins the hero to the exit.
        Enter_Directly(hero, Hero_State::Gone);
    }
}

}  // namespace

// Standard rotation, counter-clockwise for a positive angle in radians.
glm::vec2 Rotate_Vec2(glm::vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::vec2(v.x * c - v.y * s, v.y * c + v.x * s);
}

// Rotates the stick by the fixed angle t, then mirrors the result's y. Both operations keep the
// length, so a half-pushed stick still gives 0.5 as Hero_Move's control_amount.
glm::vec2 Screen_To_World_Direction(glm::vec2 m) {
    const float t = -2.356194496154785f;
    const float c = std::cos(t);
    const float s = std::sin(t);
    return glm::vec2(m.x * c - m.y * s, -(m.y * c + m.x * s));
}

// A context without a power-up record gets the struct's default factors.
Hero_Power_Up_Factors Hero_Power_Up_Factors_Of(const Unit_Update_Context& context) {
    Hero_Power_Up_Factors factors;
    if (!context.power_up) return factors;
    const Component_Hero_Power_Up& record = *context.power_up;
    factors.movement = Power_Up_Movement_Factor(record);
    factors.boost_speed = Power_Up_Boost_Run_Factor(record);
    factors.boost_recharge = Power_Up_Boost_Recharge_Factor(record);
    factors.attack_speed = Power_Up_Attack_Speed_Factor(record);
    factors.boost = record.active == int32_t(Power_Up_Config_Id::boost);
    return factors;
}

// 0 when the simulation has no parameters.
int32_t Hero_Level_Start_Mode(const Game_Simulation& simulation) {
    return simulation.parameters ? simulation.parameters->game_mode : 0;
}

float Hero_Boost_Recharge_Fraction(const Component_Hero& hero) {
    const float full = hero__general__boost__recharge_time;
    // A recharge time of 0 or less (a live edit) means the boost is always ready.
    if (!(full > 0.0f)) return 1.0f;
    // The timer over the recharge time, clamped to [0, 1]: a 4 s recharge with the timer at 3 s
    // gives 0.75.
    return std::clamp(hero.boost_recharge_timer / full, 0.0f, 1.0f);
}

bool Hero_Boost_Ready(const Component_Hero& hero) { return Hero_Boost_Recharge_Fraction(hero) >= 1.0f; }

// The stun and shock records are overwritten with `timer` and 0, while invulnerability is only
// ever raised to the minimum, never shortened.
void Hero_Clear_Status(Unit_Update_Context& context, float timer, float minimum_invulnerability) {
    if (context.stun) *context.stun = Component_Stun{timer, 0};
    if (context.shock) *context.shock = Component_Shock{timer, 0};
    if (context.invulnerability)
        context.invulnerability->countdown = std::max(context.invulnerability->countdown, minimum_invulnerability);
}

// Never true before the exit opens. Once the open time reaches
// gravitation_time_until_force_trigger_fly it is true anywhere; before that, only within the
// trigger distance, measured in x and y.
bool Hero_Portal_Exit_Reached(const Unit_Update_Context& context) {
    const Component_Hero& hero = *context.record;
    if (hero.portal_open_time <= 0.0f) return false;
    const Portal_Level_Exit_Config* portal = Get_Portal_Level_Exit_Config(*context.simulation);
    if (!portal) return false;
    if (hero.portal_open_time >= portal->gravitation_time_until_force_trigger_fly) return true;
    const glm::vec3 at = Portal_Position(*context.simulation);
    const glm::vec2 way(at.x - context.position->position.x, at.y - context.position->position.y);
    return Length(way) <= hero__bear__portal__portal_exit_trigger_distance;
}

// A direction shorter than 0.001 leaves velocity and facing as they were, while control_amount
// takes the raw length either way. A hero without a unit config moves at speed 0.
void Hero_Move(Unit_Update_Context& context, glm::vec2 direction, float factor, glm::vec2& velocity) {
    Component_Hero& hero = *context.record;
    const float length = Length(direction);
    if (length > 0.001f) {
        const float speed = context.config ? context.config->basic_move_speed : 0.0f;
        velocity = direction * speed * factor;
        hero.facing = direction / length;
    }
    hero.control_amount = length;
    if (hero.portal_open_time <= 0.0f) return;
    const Portal_Level_Exit_Config* portal = Get_Portal_Level_Exit_Config(*context.simulation);
    if (!portal) return;
    const float start = portal->gravitation_time_until_start_gravitating;
    const float full = portal->gravitation_time_until_full;
    // Equal start and full times would divide by zero, so no pull is added then.
    if (full == start) return;
    // The pull strength ramps linearly from the start time to the full time: start 2 s, full 4 s
    // and an open time of 3 s give half strength.
    const float strength = std::clamp((hero.portal_open_time - start) / (full - start), 0.0f, 1.0f);
    const glm::vec3 at = Portal_Position(*context.simulation);
    const glm::vec2 way(at.x - context.position->position.x, at.y - context.position->position.y);
    const float squared = way.x * way.x + way.y * way.y;
    // Within about 0.03 of the exit point the direction is undefined, so +x is used.
    const glm::vec2 pull = squared < 0.001f ? glm::vec2(1.0f, 0.0f) : way / std::sqrt(squared);
    velocity += pull * portal->gravitation_full_strength * strength;
}

// Entry actions for the listed states run first, using the hero's current position; any other
// state is only stored.
void Hero_Set_State(Unit_Update_Context& context, Hero_State state) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec3 at = context.position->position;
    switch (state) {
    case Hero_State::Landing:
        Set_Hero_Occluder(context, HERO_LANDED_OCCLUDER_RADIUS);
        Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::hero_start_drop_hit_ground);
        Spawn_Shockwave(simulation, at, Particle_Shockwave_Config_Id::hero_start_drop_hit_ground);
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_start_drop_hit_ground);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_start_drop_hit_ground);
        Sound_At(context, Assets::Asset_Id::audio_impact_generic_thump_1_sfx);
        if (context.animation) Trigger_Animation_Action(*context.animation, 8, false);
        break;
    case Hero_State::Boost_Run: {
        // Emptied so the boost must recharge fully again; Hero_Post_Update adds no recharge during
        // the run or the recover.
        hero.boost_recharge_timer = 0.0f;
        // The run animation's second variant is the boost; a swing still
        // showing is cut short so the run shows at once.
        if (context.animation) {
            context.animation->flags |= Anim_Flag_Cancel_Action;
            context.animation->variant = 1;
        }
        const bool powered = Hero_Power_Up_Factors_Of(context).boost;
        // A full spawn queue refuses the area or the ribbon: the boost runs without it.
        Child(hero, HERO_CHILD_BOOST_AREA) =
            Spawn_Boost_Area(context, powered ? Damage_Action_Config_Id::hero_bear_boost_push_power_up
                                              : Damage_Action_Config_Id::hero_bear_boost_push);
        Spawn_Request ribbon;
        ribbon.type = Entity_Type::et_ribbon;
        ribbon.Set_Ribbon_Params(Ribbon_Params{Ribbon_Config_Id::hero_bear_boost});
        Child(hero, HERO_CHILD_BOOST_RIBBON) = simulation.spawn_queue->Post_Spawn(*simulation.entities, ribbon);
        Sound_At(context, Assets::Asset_Id::audio_hero_boost_start_1_sfx);
        Camera_Kick(simulation, Camera_Kick_Config_Id::hero_boost_start, hero.facing);
        // A short stun and shock reset and a brief invulnerability as the run starts.
        Hero_Clear_Status(context, -0.1f, 0.1f);
        if (Game_Statistics* stats = Stats(simulation)) {
            stats->stat_hero_boosts += 1;
            stats->gift_tracking_hero_boosts += 1;
        }
        break;
    }
    case Hero_State::Boost_Recover: {
        Entity_Handle& area = Child(hero, HERO_CHILD_BOOST_AREA);
        // The area is queued for destruction only while it is alive; its handle is cleared either
        // way.
        if (!Entity_Is_None(area) && Is_Entity_Alive(simulation, area)) simulation.spawn_queue->Post_Destroy(area);
        area = ENTITY_NONE;
        Entity_Handle& trail = Child(hero, HERO_CHILD_BOOST_RIBBON);
        // The ribbon fades out by itself once it is let go.
        if (Component_Ribbon* ribbon = Find_Record<Component_Ribbon>(simulation, trail))
            if (ribbon->fade < 0.0f) ribbon->fade = 0.0f;
        // Only a negative fade is raised to 0, so a fade already under way goes on. The handle is
        // then dropped, which ends the ribbon pushes from Step_Boost_Run.
        trail = ENTITY_NONE;
        const bool powered = Hero_Power_Up_Factors_Of(context).boost;
        // The end hit is a single damage area at the hero's position along its facing, with the
        // power-up variant while boost is active.
        Spawn_Damage_Area(simulation, context.hero, Owner_Of_Hero(context),
                          powered ? Damage_Action_Config_Id::hero_bear_boost_end_power_up
                                  : Damage_Action_Config_Id::hero_bear_boost_end,
                          glm::vec2(at), hero.facing);
        Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::hero_bear_boost_end,
                              std::atan2(hero.facing.y, hero.facing.x), 0, ENTITY_NONE);
        Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::hero_boost_end);
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_boost_end);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_boost_end);
        Sound_At(context, Assets::Asset_Id::audio_hero_boost_end_1_sfx);
        if (context.animation) Trigger_Animation_Action(*context.animation, 6, false);
        break;
    }
    case Hero_State::Portal_Exit:
        // From here on nothing can hurt the hero.
        Hero_Clear_Status(context, -9999.0f, 9999.0f);
        if (context.animation) Trigger_Animation_Action(*context.animation, 9, true);
        // The start point for Step_Portal_Exit's interpolation.
        hero.portal_start = at;
        Set_Physics_Kind_12(simulation, context.hero);
        Set_Sensor_Type_25(simulation, context.hero);
        if (simulation.processors[SIM_PROCESSOR_GAME_STATUS])
            simulation.Status().Post_Event(GAME_EVENT_HERO_ENTERED_PORTAL);
        break;
    default: break;
    }
    Enter_Directly(hero, state);
}

void Hero_Update(Unit_Update_Context& context) {
    // A hero without its record or its position is skipped entirely.
    if (!context.record || !context.position) return;
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    // Used when the context has no control record, so every read below sees a default state with
    // no presses.
    static const Player_Control_State no_control;
    const Player_Control_State& control = context.control ? *context.control : no_control;
    // The combo uses raw step time, from the time-control task when it exists, so slowed time does
    // not stretch its windows.
    const float raw_dt = simulation.tasks[SIM_TASK_TIME_CONTROL] ? simulation.Time().raw_dt : context.dt;
    Combo_Update(hero.combo, raw_dt, Hero_Level_Start_Mode(simulation), control);

    // -1 means no attack this step; the state steps below may set it and fire.
    int32_t attack = -1;
    bool fire = false;
    switch (static_cast<Hero_State>(hero.state)) {
    case Hero_State::Level_Start_Wait: Step_Level_Start_Wait(context); break;
    case Hero_State::Level_Start_Fall: Step_Level_Start_Fall(context); break;
    case Hero_State::Landing: {
        const Component_Animation_State_Machine* machine = context.animation;
        // Landing lasts while the landing action plays or is still waiting to start; without an
        // animation machine the hero goes straight to Control.
        const bool landing = machine && (machine->state == Animation_State::Action ||
                                         (machine->flags & Anim_Flag_Trigger_Action));
        if (!landing) Enter_Directly(hero, Hero_State::Control);
        break;
    }
    case Hero_State::Control: Step_Control(context, attack, fire); break;
    case Hero_State::Quick_Attack: Step_Quick_Attack(context); break;
    case Hero_State::Boost_Run: Step_Boost_Run(context); break;
    case Hero_State::Boost_Recover:
        if (hero.state_time >= hero__general__boost__recover_time) {
            // Variant 0 takes the run animation back from the boost variant set on entry.
            if (context.animation) context.animation->variant = 0;
            Hero_Set_State(context, Hero_State::Control);
        }
        break;
    case Hero_State::Spirit_Charge: Step_Spirit_Charge(context); break;
    case Hero_State::Spirit_Beam: Step_Spirit_Beam(context); break;
    case Hero_State::Repeating_Fire: Step_Repeating_Fire(context, fire); break;
    case Hero_State::Portal_Exit: Step_Portal_Exit(context); break;
    // Gone pins the hero to the exit point on every step.
    case Hero_State::Gone: context.position->position = Portal_Position(simulation); break;
    }
    // Added after the state step, so a state entered this step begins its own first step with
    // state_time equal to one dt.
    hero.state_time += context.dt;

    Hero_Quick_Attack_Update(context, attack);
    // Weapons swap only from Control.
    if (hero.state == int32_t(Hero_State::Control)) Hero_Swap_Weapons(context);
    Hero_Secondary_Weapon_Update(context, fire);

    // Rage and minions answer the player's presses in any state; rage only once
    // the hero has landed and before it leaves, on a normal level.
    Game_Statistics* stats = Stats(simulation);
    // Without the game-status processor, rage and minions are skipped entirely.
    if (!stats) return;
    const Game_Status& status = simulation.Status();
    // Passive states, as Hero_State_Is_Passive decides, and levels that are not normal pass
    // allowed as false.
    const bool rage_allowed = !Hero_State_Is_Passive(hero.state) && status.Is_Normal_Level();
    Rage_Update(hero.rage, simulation, context.hero, context.dt, control, *stats, rage_allowed);
    // Minion presses are answered in any state unless the level entry forbids minions.
    if ((control.pressed & (1u << CONTROL_ACTION_SPAWN_MINION)) && !status.Get_Level_Entry().no_minions)
        Spawn_Minion(simulation, context.hero, *stats);
}

void Hero_Post_Update(Unit_Update_Context& context) {
    if (!context.record || !context.position) return;
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    // The position is read once, before the visuals and power-up steps, and everything below uses
    // this value.
    const glm::vec3 at = context.position->position;
    Hero_Update_Visuals(context);
    Hero_Power_Up_Step(simulation, context.hero, context.dt);

    // The boost recharges only outside the run and the recover, scaled by the power-up's recharge
    // factor.
    if (hero.state != int32_t(Hero_State::Boost_Run) && hero.state != int32_t(Hero_State::Boost_Recover)) {
        const float before = Hero_Boost_Recharge_Fraction(hero);
        hero.boost_recharge_timer += context.dt * Hero_Power_Up_Factors_Of(context).boost_recharge;
        // The ready effects fire once, on the step the fraction crosses to 1, and not in passive
        // states; with a recharge time of 0 or less they never fire, since before is already 1.
        if (before < 1.0f && Hero_Boost_Ready(hero) && !Hero_State_Is_Passive(hero.state)) {
            Spawn_Ground_Splat_Circle(simulation, at, Ground_Splat_Circle_Effect_Config_Id::hero_boost_available, 0.0f,
                                      context.hero);
            Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_boost_available);
            Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_boost_available, context.hero);
            Sound_At(context, Assets::Asset_Id::audio_hero_boost_reloaded_sfx);
        }
    }

    if (context.spine && context.spine->instance && simulation.configuration) {
        Spine_Skeleton_Instance& skeleton = *context.spine->instance;
        const Tweak_DB& configuration = *simulation.configuration;
        // Skin slot 2 shows the rage look only while rage is active and its blink is on.
        skeleton.Set_Skin_Slot(2, hero.rage.active && hero.rage.visible ? 1 : 0);
        const int32_t primary = Valid_Primary_Weapon(hero.primary_weapon);
        // Slot 0 carries the primary weapon's skin, and is empty (-1) in the weaponsmith
        // challenge.
        skeleton.Set_Skin_Slot(0, Hero_Level_Start_Mode(simulation) == GAME_MODE_WEAPONSMITH_CHALLENGE
                                      ? -1
                                      : int32_t(configuration.Get_Hero_Primary_Weapon_Config(
                                                    Hero_Primary_Weapon_Config_Id(primary))->weapon_skin));
        int32_t gun_skin = -1;
        if (context.secondary && Valid_Secondary_Weapon(context.secondary->current) >= 0) {
            const Hero_Secondary_Weapon_Config& gun = *configuration.Get_Hero_Secondary_Weapon_Config(
                Hero_Secondary_Weapon_Config_Id(context.secondary->current));
            // Slot 1 shows the loaded gun while its weapon state is 0, the empty gun otherwise,
            // and nothing without a valid gun.
            gun_skin = int32_t(context.secondary->weapon.state == 0 ? gun.skin_loaded : gun.skin_empty);
        }
        skeleton.Set_Skin_Slot(1, gun_skin);
    }

    // The open time feeds the portal pull in Hero_Move and the forced trigger in
    // Hero_Portal_Exit_Reached.
    if (Is_Portal_Level_Exit_Open(simulation)) hero.portal_open_time += context.dt;

    if (context.ai) {
        // The distance in the plane from the AI record's home point to the hero is added to both
        // walk statistics.
        const glm::vec2 step = glm::vec2(at) - context.ai->home;
        const float walked = Length(step);
        if (walked > 0.0f)
            if (Game_Statistics* stats = Stats(simulation)) {
                stats->stat_hero_walked += walked;
                stats->gift_tracking_hero_walked += walked;
            }
    }

    // Debug invulnerability is topped up to 0.2 s on every step, so it lapses shortly after the
    // switch is turned off.
    if (hero__debug__invulnerable && context.invulnerability)
        context.invulnerability->countdown = std::max(context.invulnerability->countdown, 0.2f);
    if (hero__debug__fire_directional_warning_fx) {
        // One-shot debug switches clear themselves as they act.
        hero__debug__fire_directional_warning_fx = false;
        Spawn_Basic_Melee_Attack_Warnings(simulation, at, hero.facing);
    }
    if (hero__debug__take_damage) {
        hero__debug__take_damage = false;
        if (Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(context.hero)) {
            // Debug damage takes 10 health, never going below 0.
            health->health = std::max(0.0f, health->health - 10.0f);
            health->time_since_hit = 0.0f;
        }
    }
}
