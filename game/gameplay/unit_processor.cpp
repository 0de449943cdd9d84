/*
 * Steps every unit each simulation tick through a five-state life cycle kept in Unit_AI_State:
 * spawning, active, incapacitated, falling and dead. The hero runs the same cycle on its own path,
 * with pre-step and post-step hooks. Process waits for the game-control and path-finding tasks,
 * then Step runs all heroes first and then each AI kind's pool in a fixed order. Each kind uses
 * its behaviour callback from the behaviours table and a tally of attacks, losses and the longest
 * busy time. A dying unit is counted once through a kill bit, falls, plays its death animation,
 * and then Finish_Death drops loot and a corpse and sets the remove bit. Animal_Idler_Processor
 * culls surplus idlers, takes flagged units out of their groups and posts their destruction.
 */
#include "game/gameplay/unit_processor.h"

#include "engine/core/log.h"
#include "game/gameplay/hero_update.h"
#include "game/gameplay/unit_kinds.h"
#include "game/sim/loot_spawning.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/config_types_units.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/time_control.h"
#include "game/sim/unit_groups.h"
#include "game/tweaks/tweaks_units.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

constexpr float HALF_PI = 1.5707964f;
constexpr int32_t OWNER_PLAYER = 0;
constexpr int32_t OWNER_ENEMY = 1;

// The order of these states matters: Run_Kind counts a unit as lost when its state moves from
// below 3 to 3 or above, that is, into falling or dead.
enum : int32_t { STATE_SPAWNING = 0, STATE_ACTIVE = 1, STATE_INCAPACITATED = 2, STATE_FALLING = 3, STATE_DEAD = 4 };

template <typename Record>
Record* Find(Game_Simulation& simulation, Entity_Handle entity) {
    return simulation.components.Get<Record>().Find_Component(entity);
}

void Set_State(Unit_AI_State& state, int32_t next) {
    // Re-entering the current state keeps its timer. A real change resets the timer to 0, and the
    // closing timer += dt in the step makes it dt on the next step.
    if (state.state == next) return;
    state.state = next;
    state.timer = 0.0f;
}

const Unit_Config& Config_Of(const Game_Simulation& simulation, const Unit_AI_State& state) {
    // An invalid config id falls back to one default-built config shared by all callers, so a
    // reference is always returned.
    static const Unit_Config defaults{};
    if (!Is_Valid_Unit_Config_Id(Unit_Config_Id(state.unit_config))) return defaults;
    return *simulation.configuration->Get_Unit_Config(Unit_Config_Id(state.unit_config));
}

int32_t Owner_Of(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Owner* owner = Find<Component_Owner>(simulation, entity);
    // -1 stands for no owner record, and it compares below both owner constants.
    return owner ? owner->owner : -1;
}

float Health_Of(Game_Simulation& simulation, Entity_Handle entity) {
    const Component_Health* health = Find<Component_Health>(simulation, entity);
    // A missing health record reads as 1, so such a unit never counts as dead here.
    return health ? health->health : 1.0f;
}

void Request_Death_Animation(Game_Simulation& simulation, Entity_Handle unit) {
    if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit))
        machine->flags |= Anim_Flag_Dead;
}

bool Death_Animation_Finished(Game_Simulation& simulation, Entity_Handle unit, const Unit_AI_State& state) {
    const Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit);
    // The finished bit is checked first. The timeout counts from entering the dead state, because
    // Set_State reset the timer at that point.
    if (machine && (machine->flags & Anim_Flag_Death_Done)) return true;
    // Without a machine there is nothing to wait for; a machine that never
    // reports the end is not waited on for ever.
    return !machine || state.timer >= UNIT_DEATH_ANIMATION_TIMEOUT;
}

void Set_Velocity(Game_Simulation& simulation, Entity_Handle unit, glm::vec2 velocity) {
    // Only requested_velocity is written; a unit without a body is skipped.
    if (Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit)) body->requested_velocity = velocity;
}

void Write_Collider_Nibble(Game_Simulation& simulation, Entity_Handle unit, const Unit_Config& config, uint8_t nibble) {
    Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit);
    if (!body) return;
    // COLLIDER_NIBBLE_CONFIGURED stands for the unit config's collider type, and any other value
    // is used as given. Example: a byte of 0x35 with nibble 2 becomes 0x32.
    const uint8_t value = nibble == COLLIDER_NIBBLE_CONFIGURED ? uint8_t(config.collider_type) : nibble;
    body->kind_and_shape = uint8_t((body->kind_and_shape & 0xF0u) | (value & 0x0Fu));
}

void Count_Kill(Game_Simulation& simulation, Entity_Handle unit) {
    Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, unit);
    // The kill bit limits this to one count per unit. Hero_Unit_Step reuses the same bit to report
    // the hero's death only once.
    if (flags && (flags->flags & UNIT_FLAG_KILL_COUNTED)) return;
    const int32_t owner = Owner_Of(simulation, unit);
    // Stats change only when the game-status processor exists. An owner that is neither player nor
    // enemy counts nothing but is still marked.
    if (simulation.processors[SIM_PROCESSOR_GAME_STATUS]) {
        if (Game_Statistics* stats = simulation.Status().stats) {
            if (owner == OWNER_ENEMY) {
                ++stats->stat_enemy_kills;
                ++stats->gift_tracking_enemy_kills;
            } else if (owner == OWNER_PLAYER) {
                ++stats->stat_minion_deaths;
            }
        }
    }
    if (flags) flags->flags |= UNIT_FLAG_KILL_COUNTED;
}

void Play_Spawn_Effects(Game_Simulation& simulation, Entity_Handle unit, glm::vec3 at, const Unit_AI_State& state) {
    Light_Column_Config_Id column = Light_Column_Config_Id::friendly_unit_spawn;
    Light_Effect_Config_Id light = Light_Effect_Config_Id::friendly_unit_spawn;
    Particle_Emission_Config_Id particles = Particle_Emission_Config_Id::friendly_unit_spawn;
    // The enemy check comes first, so only a non-enemy rage soldier gets the rage effects.
    if (Owner_Of(simulation, unit) == OWNER_ENEMY) {
        column = Light_Column_Config_Id::enemy_unit_spawn;
        light = Light_Effect_Config_Id::enemy_unit_spawn;
        particles = Particle_Emission_Config_Id::enemy_unit_spawn;
    } else if (state.unit_config == int32_t(Unit_Config_Id::unit_soldier_melee_rage)) {
        column = Light_Column_Config_Id::rage_unit_spawn;
        light = Light_Effect_Config_Id::rage_unit_spawn;
        particles = Particle_Emission_Config_Id::rage_unit_spawn;
    }
    Spawn_Light_Column(simulation, at, column);
    Spawn_Light_Effect(simulation, at, light);
    Spawn_Particle_Emitter(simulation, at, particles);
    const Unit_Config& config = Config_Of(simulation, state);
    // A spawn sound is queued only when the config names one.
    if (config.dynamic_spawn_sound != Assets::Asset_Id::asset_id_NONE)
        Queue_Positional_Sound(simulation, int32_t(config.dynamic_spawn_sound), at, 1.0f);
}

// The hero has fallen, whether it stood or lay stunned: time slows, the light
// darkens, and the game status hears of it.
void Hero_Begin_Death(Game_Simulation& simulation, Entity_Handle hero, Unit_AI_State& state) {
    Request_Death_Animation(simulation, hero);
    Spawn_Time_Delay(simulation, Time_Delay_Config_Id::hero_dead);
    Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::hero_died);
    if (simulation.processors[SIM_PROCESSOR_GAME_STATUS]) simulation.Status().Post_Event(2);
    // Entering the dead state resets the timer, which starts the death-animation timeout.
    Set_State(state, STATE_DEAD);
}

void Enter_Incapacitation(Game_Simulation& simulation, Entity_Handle unit, Unit_AI_State& state) {
    if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit)) {
        // Action 1 is triggered with hold and stays held until Step_Incapacitated clears the hold
        // bit.
        Trigger_Animation_Action(*machine, 1, true);
        if (const Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit))
            if (body->push.x * body->push.x + body->push.y * body->push.y > 1e-8f)
                Update_Facing_With_Hysteresis(*machine, -body->push, true);
    }
    Set_State(state, STATE_INCAPACITATED);
}

// Returns true when the unit left incapacitation this step.
bool Step_Incapacitated(Game_Simulation& simulation, Entity_Handle unit, Unit_AI_State& state, bool shocked_effect) {
    // Incapacitated units stand still on every step, whatever their behaviour wanted.
    Set_Velocity(simulation, unit, glm::vec2(0.0f));
    // Dying here only flags the animation; the move to falling comes from Post_AI_Check, which
    // runs right after.
    if (Health_Of(simulation, unit) <= 0.0f) Request_Death_Animation(simulation, unit);
    const Component_Shock* shock = Find<Component_Shock>(simulation, unit);
    const Component_Position* position = Find<Component_Position>(simulation, unit);
    // The shocked particles spawn on every step the unit stays shocked, and only when the caller
    // asks for them.
    if (shock && shock->shocked && shocked_effect && position)
        Spawn_Particle_Emitter(simulation, position->position, Particle_Emission_Config_Id::unit_generic_shocked_status);
    // Leaving incapacitation clears the hold bit so the held action can end. It also returns true
    // so the hero can clear its stun and shock.
    if (!Unit_Is_Incapacitated(simulation, unit)) {
        if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit))
            machine->flags &= ~uint32_t(Anim_Flag_Hold_Action);
        Set_State(state, STATE_ACTIVE);
        return true;
    }
    return false;
}

void Drive_Group(Game_Simulation& simulation, Entity_Handle unit, const Unit_Group_Member& link, glm::vec3 unit_position) {
    Component_Position* group_position = Find<Component_Position>(simulation, link.group);
    const Unit_Group* group = Find<Unit_Group>(simulation, link.group);
    if (!group_position || !group) return;
    const Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit);
    const glm::vec2 velocity = body ? body->requested_velocity : glm::vec2(0.0f);
    // Rotation follows the requested velocity only when its squared speed is above 0.001; at lower
    // speeds the last rotation stays. Subtracting a quarter turn maps the velocity's angle onto
    // the rotation the group uses.
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.001f)
        group_position->rotation = std::atan2(velocity.y, velocity.x) - HALF_PI;
    const float angle = group_position->rotation;
    glm::vec2 offset(0.0f);
    // A slot outside the formation offsets uses a zero offset, which puts the group centre on the
    // unit.
    if (link.slot >= 0 && uint32_t(link.slot) < group->formation_offsets.count)
        offset = group->formation_offsets[uint32_t(link.slot)];
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec2 rotated(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
    // The group centre is solved back from the leader: subtracting the rotated slot offset places
    // the slot's point on the unit. Example: rotation 0, offset (1, 0) and a unit at (5, 5) give a
    // group at (4, 5, 0). The z value is always 0.
    group_position->position = glm::vec3(unit_position.x - rotated.x, unit_position.y - rotated.y, 0.0f);
}

void Post_AI_Check(Game_Simulation& simulation, Entity_Handle unit, Unit_AI_State& state, glm::vec3 at) {
    const float health = Health_Of(simulation, unit);
    const Component_Rage_State* transform = Find<Component_Rage_State>(simulation, unit);
    // A living unit whose rage state is not 255 is replaced: it is counted as a kill and marked
    // for removal, and the return keeps it from starting to fall.
    if (health > 0.0f && transform && transform->rage != 255) {
        Count_Kill(simulation, unit);
        if (Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, unit)) flags->flags |= UNIT_FLAG_REMOVE;
        // Rage 0 leaves wool particles and a neutral sheep at its spot. Rage 1 leaves a single
        // rage follower for the hero at this point, using mode 1. Any other value only removes the
        // unit.
        if (transform->rage == 0) {
            Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::wool_basic);
            Spawn_Request request;
            request.type = Entity_Type::et_unit_env_sheep;
            request.position = at;
            Unit_Spawn_Params params;
            params.owner = Owner_Type::neutral;
            request.Set_Unit_Params(params);
            simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        } else if (transform->rage == 1) {
            Spawn_Hero_Followers(simulation, Group_Spawn_Config_Id::player_soldier_melee_rage,
                                 Level_Manager::Get_Hero_Handle(simulation), 1, glm::vec2(at), 1);
        }
        return;
    }
    // A dead unit is counted once, stops being sensed as a fighter and starts falling;
    // Unit_AI_Step then runs Step_Falling for it.
    if (health <= 0.0f) {
        Count_Kill(simulation, unit);
        Set_Sensor_Type_25(simulation, unit);
        Set_State(state, STATE_FALLING);
    }
}

void Finish_Death(Game_Simulation& simulation, Random_Generator& random, Entity_Handle unit, const Unit_AI_State& state,
                  glm::vec3 at) {
    Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, unit);
    const uint8_t bits = flags ? flags->flags : 0;
    Game_Statistics* stats = simulation.processors[SIM_PROCESSOR_GAME_STATUS] ? simulation.Status().stats : nullptr;
    // The escaper quest count is tied to dropping loot, so an escaper with no loot does not raise
    // it. The sheep counts below run whatever the flags are.
    if (!(bits & UNIT_FLAG_NO_LOOT)) {
        if (state.unit_config == int32_t(Unit_Config_Id::unit_escaper) && stats) ++stats->quest_escaper_caught;
        Drop_Unit_Loot(simulation, random, state.unit_config, at);
    }
    if (state.unit_config == int32_t(Unit_Config_Id::unit_env_sheep) && stats) {
        ++stats->level_sheep_killed;
        ++stats->stat_sheep_killed;
    }
    const Component_Sprite* sprite = Find<Component_Sprite>(simulation, unit);
    // A corpse needs a sprite. The shadow and point-light shadow are copied when present, and a
    // negative horizontal scale mirrors the corpse.
    if (!(bits & UNIT_FLAG_NO_CORPSE) && sprite) {
        Spawn_Request request;
        request.type = Entity_Type::et_corpse;
        request.position = at;
        Corpse_Params params;
        params.sprite = sprite->sprite_id;
        if (const Component_Ambient_Shadow* shadow = Find<Component_Ambient_Shadow>(simulation, unit))
            params.shadow = Ambient_Shadow_Config_Id(shadow->shadow_id);
        if (const Component_Point_Light_Shadow* light_shadow = Find<Component_Point_Light_Shadow>(simulation, unit))
            params.point_light_shadow_size = light_shadow->size;
        params.mirror = sprite->horizontal_scale < 0.0f ? 1 : 0;
        request.Set_Corpse_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    }
    const Unit_Config& config = Config_Of(simulation, state);
    // The config's corpsification audiovisual and the corpse damage area play only when set. The
    // damage area has no source and no owner.
    if (config.damage_av_cfg != Damage_Audiovisual_Config_Id::NONE)
        Play_Damage_Audiovisual_Vs(simulation, at,
                                   simulation.configuration->Get_Damage_Audiovisual_Config(config.damage_av_cfg)->corpsification);
    if (config.corpse_damage != Damage_Action_Config_Id::NONE)
        Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, config.corpse_damage, glm::vec2(at), glm::vec2(0.0f));
    // The remove bit is set last. Unit_AI_Step tests it before calling Finish_Death again, and
    // Animal_Idler_Processor posts the destruction.
    if (flags) flags->flags |= UNIT_FLAG_REMOVE;
}

// The throw of a lethal hit: z is the ground plus the throw height, set anew
// every step so it never piles up.
void Step_Falling(Game_Simulation& simulation, Entity_Handle unit, Unit_AI_State& state, Component_Position& position,
                  float dt) {
    Component_Unit_Timers* thrown = Find<Component_Unit_Timers>(simulation, unit);
    float height = 0.0f;
    // Only a thrown unit, one with height above 0, moves vertically. Height advances with the old
    // vertical velocity first, and gravity then changes the velocity.
    if (thrown && thrown->height > 0.0f) {
        thrown->height += thrown->vertical_velocity * dt;
        thrown->vertical_velocity += units_generic__death__z_gravity * dt;
        // Landing clamps the height to exactly 0, which the settle test below relies on.
        if (thrown->height <= 0.0f) thrown->height = 0.0f;
        height = thrown->height;
    }
    // z is rebuilt from the ground height on every step, so the throw height is added to the
    // ground under the unit wherever it slides.
    position.position.z =
        Level_Manager::Get_Ground_Height(simulation, position.position.x, position.position.y) + height;
    const Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit);
    const float push_squared = body ? body->push.x * body->push.x + body->push.y * body->push.y : 0.0f;
    // The unit settles when it is on the ground and its push is under 0.3 (0.09 squared). A unit
    // without the timers record settles as soon as its push is slow enough. On settling, the low
    // nibble becomes 0x0C, the death animation starts and the state becomes dead.
    if (height == 0.0f && push_squared < 0.09f) {
        if (Component_Physics_Body* writable = Find<Component_Physics_Body>(simulation, unit))
            writable->kind_and_shape = uint8_t((writable->kind_and_shape & 0xF0u) | 0x0Cu);
        Request_Death_Animation(simulation, unit);
        Set_State(state, STATE_DEAD);
    }
}

void Update_Moving_And_Facing(Game_Simulation& simulation, Entity_Handle unit, Unit_AI_State& state, glm::vec2 moved,
                              float dt, bool use_timer) {
    Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit);
    const float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    // A unit counts as moving when distance/dt is above the tweak minimum; a dt of 0 never counts
    // as moving.
    const bool moving = dt > 0.0f && distance / dt > units_generic__animation__moving_animation_min_speed;
    if (machine) {
        if (moving)
            machine->flags |= Anim_Flag_Moving;
        else
            machine->flags &= ~uint32_t(Anim_Flag_Moving);
        // With use_timer, facing may change only after facing_timer passes the keep-facing time.
        // The timer resets only when Update_Facing_With_Hysteresis reports a change, and it grows
        // by dt on every call.
        if (moving && (!use_timer || state.facing_timer >= units_generic__animation__keep_facing_min_time))
            if (Update_Facing_With_Hysteresis(*machine, moved, false)) state.facing_timer = 0.0f;
    }
    state.facing_timer += dt;
}

}  // namespace

bool Unit_Is_Incapacitated(const Game_Simulation& simulation, Entity_Handle unit) {
    const Component_Stun* stun = simulation.components.Get<Component_Stun>().Find_Component(unit);
    const Component_Shock* shock = simulation.components.Get<Component_Shock>().Find_Component(unit);
    // Missing stun or shock records count as not stunned and not shocked.
    return (stun && stun->stunned) || (shock && shock->shocked);
}

void Unit_AI_Step(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle unit,
                  Unit_Behaviour behaviour) {
    Unit_AI_State* state = Find<Unit_AI_State>(simulation, unit);
    Component_Position* position = Find<Component_Position>(simulation, unit);
    // A unit without an AI state or a position is skipped entirely, including its timer.
    if (!state || !position) return;
    const Unit_Config& config = Config_Of(simulation, *state);
    switch (state->state) {
    case STATE_SPAWNING: {
        // Without ai_flag the spawn fade is skipped and the unit becomes active at once.
        if (!state->ai_flag) {
            Set_State(*state, STATE_ACTIVE);
            break;
        }
        // The timer is exactly 0 only on the first step, because nothing here re-enters the
        // spawning state. The held spawn action and the effects start then.
        if (state->timer == 0.0f) {
            if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit))
                Trigger_Animation_Action(*machine, 2, true);
            Play_Spawn_Effects(simulation, unit, position->position, *state);
        }
        const float total = units_generic__spawn_animation__total_time;
        // Fade is the share of the spawn time that has passed, clamped to [0, 1]: a total of 0.5
        // and a timer of 0.25 give 0.5. A total of 0 or less finishes at once.
        const float fade = total > 0.0f ? glm::clamp(state->timer / total, 0.0f, 1.0f) : 1.0f;
        // Sprite units fade their sprite; skeleton units their whole skeleton.
        if (Component_Sprite* sprite = Find<Component_Sprite>(simulation, unit))
            sprite->value_a = fade;
        else if (Component_Spine_Instance* spine = Find<Component_Spine_Instance>(simulation, unit);
                 spine && spine->instance)
            spine->instance->Set_Color(glm::vec4(1.0f, 1.0f, 1.0f, fade));
        // At full fade the hold bit is cleared and the unit becomes active.
        if (fade >= 1.0f) {
            if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit))
                machine->flags &= ~uint32_t(Anim_Flag_Hold_Action);
            Set_State(*state, STATE_ACTIVE);
        }
        break;
    }
    case STATE_ACTIVE: {
        // Incapacitation is checked before the behaviour runs, so a stunned unit's behaviour is
        // not called on that step.
        if (Unit_Is_Incapacitated(simulation, unit)) {
            Enter_Incapacitation(simulation, unit, *state);
            break;
        }
        // The output is fresh on each step, so a behaviour that writes nothing leaves the unit
        // standing with the configured collider nibble.
        Unit_AI_Output output;
        Unit_AI_Context context{&simulation, &random, dt, unit, position, state, &output};
        if (behaviour) behaviour(context);
        glm::vec2 velocity(0.0f);
        // Steering happens only while the weapon state is 0, so a unit stands still through an
        // attack. MOVE_VELOCITY uses move_point as the velocity itself, without the speed factor.
        if (output.move_mode == MOVE_STEER && state->weapon.state == 0)
            velocity = Steer_With_Catchup(simulation, dt, config.basic_move_speed, config.enable_move_catchup,
                                          glm::vec2(position->position), output.move_point) *
                       output.speed_factor;
        else if (output.move_mode == MOVE_VELOCITY)
            velocity = output.move_point;
        // The velocity is always written, so standing still clears the request left from the last
        // step.
        Set_Velocity(simulation, unit, velocity);
        const Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, unit);
        // The weapon gets the body's actual velocity. When Update returns true, the attack sound,
        // the attack action and a turn toward the target point follow, with (0, 1) as the facing
        // when the target point sits on the unit.
        if (state->weapon.Update(simulation, random, dt, unit, position->position, body ? body->velocity : glm::vec2(0.0f),
                                 output.attack_target)) {
            if (config.attack_sound != Assets::Asset_Id::asset_id_NONE)
                Queue_Positional_Sound(simulation, int32_t(config.attack_sound), position->position, 1.0f);
            if (Component_Animation_State_Machine* machine = Find<Component_Animation_State_Machine>(simulation, unit)) {
                Trigger_Animation_Action(*machine, uint8_t(state->attack_action), false);
                Update_Facing_With_Hysteresis(
                    *machine,
                    Normalize_Or_Default(glm::vec2(state->weapon.target_point - position->position), glm::vec2(0.0f, 1.0f)),
                    true);
            }
            // Resetting the facing timer holds the attack facing for the keep-facing time against
            // the movement turn below.
            state->facing_timer = 0.0f;
        }
        // home holds the position from the last step, so this is the distance moved since then.
        Update_Moving_And_Facing(simulation, unit, *state, glm::vec2(position->position) - state->home, dt, true);
        const Unit_Group_Member* link = Find<Unit_Group_Member>(simulation, unit);
        const bool grouped = link && Is_Entity_Alive(simulation, link->group);
        // For a group leader, an enemy leader's requested velocity is scaled after Set_Velocity,
        // collider nibble 2 is written, and the group centre is moved from the leader.
        if (grouped && link->leader) {
            if (Owner_Of(simulation, unit) == OWNER_ENEMY)
                if (Component_Physics_Body* writable = Find<Component_Physics_Body>(simulation, unit))
                    writable->requested_velocity *= units_generic__ai_formation__leader_speed_factor;
            Write_Collider_Nibble(simulation, unit, config, 2);
            Drive_Group(simulation, unit, *link, position->position);
        } else if (output.drive_group) {
            // Only a group member drives a group; without one the nibble is left alone.
            if (grouped) Drive_Group(simulation, unit, *link, position->position);
        } else {
            Write_Collider_Nibble(simulation, unit, config, output.collider_nibble);
        }
        // Runs after movement, so a unit killed this step has already moved and turned before it
        // starts falling.
        Post_AI_Check(simulation, unit, *state, position->position);
        break;
    }
    case STATE_INCAPACITATED:
        // Shocked particles show for owners up to enemy, which includes a unit without an owner
        // (-1).
        Step_Incapacitated(simulation, unit, *state, Owner_Of(simulation, unit) <= OWNER_ENEMY);
        Post_AI_Check(simulation, unit, *state, position->position);
        break;
    case STATE_FALLING:
        Step_Falling(simulation, unit, *state, *position, dt);
        break;
    // The dead state and any unknown state land here. The unit stands still, and Finish_Death runs
    // once the animation is done and the remove bit is not yet set.
    default:
        Set_Velocity(simulation, unit, glm::vec2(0.0f));
        if (Death_Animation_Finished(simulation, unit, *state)) {
            Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, unit);
            if (!flags || !(flags->flags & UNIT_FLAG_REMOVE)) Finish_Death(simulation, random, unit, *state, position->position);
        }
        break;
    }
    // Every state reaches this point, so the timer and home always advance; home feeds the next
    // step's moved distance.
    state->timer += dt;
    state->home = glm::vec2(position->position);
}

// The whole context is rebuilt first, so nothing from an earlier hero carries over. Records the
// hero lacks are left at their defaults, and config is set only for a valid id.
void Unit_Update_Context::Init(Game_Simulation& simulation_, Random_Generator& random_, float dt_, Entity_Handle hero_) {
    *this = Unit_Update_Context{&simulation_, dt_, hero_};
    Game_Simulation& s = simulation_;
    random = &random_;
    control = s.player_control;
    position = Find<Component_Position>(s, hero_);
    ai = Find<Unit_AI_State>(s, hero_);
    if (ai && s.configuration && Is_Valid_Unit_Config_Id(Unit_Config_Id(ai->unit_config)))
        config = s.configuration->Get_Unit_Config(Unit_Config_Id(ai->unit_config));
    record = Find<Component_Hero>(s, hero_);
    secondary = Find<Component_Hero_Secondary_Weapon>(s, hero_);
    animation = Find<Component_Animation_State_Machine>(s, hero_);
    spine = Find<Component_Spine_Instance>(s, hero_);
    stun = Find<Component_Stun>(s, hero_);
    shock = Find<Component_Shock>(s, hero_);
    power_up = Find<Component_Hero_Power_Up>(s, hero_);
    invulnerability = Find<Component_Damage_Resistance>(s, hero_);
    body = Find<Component_Physics_Body>(s, hero_);
}

void Hero_Unit_Step(Game_Simulation& simulation, Random_Generator& random, float dt, Entity_Handle hero,
                    Hero_Step pre_step, Hero_Step post_step) {
    Unit_AI_State* state = Find<Unit_AI_State>(simulation, hero);
    Component_Position* position = Find<Component_Position>(simulation, hero);
    if (!state || !position) return;
    Unit_Update_Context context;
    context.Init(simulation, random, dt, hero);
    // The debug kill switch clears itself when used, so each setting kills the hero once.
    if (units_generic__debug_kill_hero) {
        units_generic__debug_kill_hero = false;
        if (Component_Health* health = Find<Component_Health>(simulation, hero)) health->health = 0.0f;
    }
    // Death is read once before the switch, so a hook that changes health during this step is
    // acted on only in the next step.
    const bool dead = Health_Of(simulation, hero) <= 0.0f;
    switch (state->state) {
    case STATE_SPAWNING:
        // The hero has no spawn fade.
        Set_State(*state, STATE_ACTIVE);
        break;
    case STATE_ACTIVE: {
        // The pre-step hook runs when the hero is free to act, or when it is dead even if it is
        // also stunned. The context's velocity then becomes the request.
        if (!Unit_Is_Incapacitated(simulation, hero) || dead) {
            if (pre_step) pre_step(context);
            Set_Velocity(simulation, hero, context.velocity);
        }
        const Component_Physics_Body* body = Find<Component_Physics_Body>(simulation, hero);
        // The push's share of the step is removed, so knockback does not count as walking and does
        // not turn the hero.
        const glm::vec2 moved = glm::vec2(position->position) - state->home - (body ? body->push * dt : glm::vec2(0.0f));
        Update_Moving_And_Facing(simulation, hero, *state, moved, dt, false);
        if (const Unit_Group_Member* link = Find<Unit_Group_Member>(simulation, hero))
            if (Component_Position* group = Find<Component_Position>(simulation, link->group)) *group = *position;
        // Death takes priority over incapacitation, and both are checked after the hook has run.
        if (dead) {
            Hero_Begin_Death(simulation, hero, *state);
        } else if (Unit_Is_Incapacitated(simulation, hero)) {
            Enter_Incapacitation(simulation, hero, *state);
        }
        break;
    }
    case STATE_INCAPACITATED: {
        const float interval = units_generic__hero__state_incapacitated_effect_interval;
        // The effect fires when the timer crosses a multiple of the interval during this step.
        // Example: interval 0.5, timer 0.45 and dt 0.1 give floor(1.1) = 1, which is above
        // floor(0.9) = 0.
        if (interval > 0.0f && std::floor((state->timer + dt) / interval) > std::floor(state->timer / interval)) {
            Spawn_Lightning_Effect(simulation, position->position, Lightning_Effect_Config_Id::hero_shocked);
            Spawn_Light_Effect(simulation, position->position, Light_Effect_Config_Id::hero_shocked, hero);
        }
        // When the hero leaves incapacitation, stun and shock are cleared and their times are set
        // below zero.
        if (Step_Incapacitated(simulation, hero, *state, false)) {
            if (Component_Stun* stun = Find<Component_Stun>(simulation, hero)) {
                stun->time = -0.1f;
                stun->stunned = 0;
            }
            if (Component_Shock* shock = Find<Component_Shock>(simulation, hero)) {
                shock->time = -0.4f;
                shock->shocked = 0;
            }
        }
        // A hero that dies while incapacitated starts its death here, after the incapacitated step
        // has run.
        if (dead) Hero_Begin_Death(simulation, hero, *state);
        break;
    }
    default:
        Set_Velocity(simulation, hero, glm::vec2(0.0f));
        break;
    }
    // Checked after the switch, so a death begun this step is tested at once.
    if (state->state == STATE_DEAD) {
        const bool finished = Death_Animation_Finished(simulation, hero, *state);
        Component_Unit_Flags* flags = Find<Component_Unit_Flags>(simulation, hero);
        // The kill bit marks the death as reported, so it is reported once.
        if (finished && flags && !(flags->flags & UNIT_FLAG_KILL_COUNTED)) {
            flags->flags |= UNIT_FLAG_KILL_COUNTED;
            if (simulation.processors[SIM_PROCESSOR_GAME_STATUS]) simulation.Status().Post_Event(3);
        }
    }
    // The post-step hook runs in every state, including dead.
    if (post_step) post_step(context);
    state->timer += dt;
    state->home = glm::vec2(position->position);
}

// The processor keeps its own generator, seeded from one draw of the simulation's generator when
// there is one, and from 0 otherwise. The hero hooks default to Hero_Update and Hero_Post_Update,
// and Step pairs behaviours[k] with the k-th kind it runs.
Unit_Processor::Unit_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_),
      random(owner_->random ? owner_->random->Next() : 0u),
      hero_pre_step(&Hero_Update),
      hero_post_step(&Hero_Post_Update) {
    Set_Unit_Kind_Behaviours(behaviours);
}

void Unit_Processor::Process(Game_Task* task) {
    // Waits for this step's game-control task when one exists.
    if (task && owner->tasks[SIM_TASK_GAME_CONTROL]) owner->Wait(task, SIM_TASK_GAME_CONTROL);
    // Units steer by the flow fields: the fields of this step must be in before
    // the first unit asks, or a replay steers differently.
    if (task && owner->tasks[SIM_TASK_PATH_FINDING]) owner->Wait(task, SIM_TASK_PATH_FINDING);
    // Without configuration nothing steps.
    if (!owner->configuration) return;
    // Without a time-control task dt is 0, so the step still runs but timers do not advance and
    // steering yields no velocity.
    Step(owner->tasks[SIM_TASK_TIME_CONTROL] ? owner->Time().scaled_dt : 0.0f);
}

namespace {
// Seconds the unit has spent in one state other than the ones its kind rests
// in (seeking, waiting for a target); those last as long as nothing happens.
template <typename Kind>
float Busy_Time(const Kind& record) {
    // States 0 and 4 are the dog's resting states.
    if constexpr (std::is_same_v<Kind, Component_Unit_AI_Skellington_Dog>)
        return record.state != 0 && record.state != 4 ? record.timer : 0.0f;
    else if constexpr (std::is_same_v<Kind, Component_Unit_AI_Golem>)
        return record.state != 1 ? record.timer : 0.0f;  // 0 is the awakening, 1 the hunt
    else if constexpr (requires { record.state; record.timer; })
        return record.state != 0 ? record.timer : 0.0f;
    else if constexpr (requires { record.attack_state; record.attack_timer; })
        return record.attack_state != 0 ? record.attack_timer : 0.0f;
    else
        return 0.0f;
}

// Steps each unit of one AI kind and updates that kind's tally. Attacks are counted when the
// weapon state leaves 0, losses when the life state crosses into falling or dead, and the longest
// busy time seen is kept.
template <typename Kind>
void Run_Kind(Game_Simulation& simulation, Random_Generator& random, float dt, Unit_Behaviour behaviour,
              Unit_Kind_Tally& tally) {
    Component_Pool_Of<Kind>& pool = simulation.components.Get<Kind>();
    Component_Pool_Of<Unit_AI_State>& states = simulation.components.Get<Unit_AI_State>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle unit = pool.Handle_At(i);
        // The state is snapshotted before the step because Unit_AI_Step changes it in place; a
        // unit without one compares from 0.
        const Unit_AI_State* before = states.Find_Component(unit);
        const uint8_t weapon_before = before ? before->weapon.state : 0;
        const int32_t life_before = before ? before->state : 0;
        Unit_AI_Step(simulation, random, dt, unit, behaviour);
        if (const Unit_AI_State* after = states.Find_Component(unit)) {
            if (weapon_before == 0 && after->weapon.state != 0) ++tally.attacks_started;
            if (life_before < 3 && after->state >= 3) ++tally.units_lost;
        }
        if (const Kind* record = pool.Find_Component(unit))
            tally.longest_busy_state = std::max(tally.longest_busy_state, Busy_Time(*record));
    }
}
}  // namespace

void Unit_Processor::Step(float dt) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Hero>& heroes = simulation.components.Get<Component_Hero>();
    // Heroes step before any other unit.
    for (uint32_t i = 0; i < heroes.Count(); ++i)
        Hero_Unit_Step(simulation, random, dt, heroes.Handle_At(i), hero_pre_step, hero_post_step);
    // k walks the behaviour and tally tables in lockstep with this kind order, so adding, dropping
    // or reordering a kind must keep the tables in the same order.
    int32_t k = 0;
    Run_Kind<Component_Unit_AI_Basic_Melee>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Basic_Archer>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Captain_Melee>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Captain_Melee_Turbo>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Captain_Shooter>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Captain_Bomber>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Ninja>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Witch>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Bombshroom>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Rollerball>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Bulletorama>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Escaper>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Animal_Melee>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Animal_Idler>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Skellington_Dog>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Skellington_King>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Skellington_Emperor>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Skellington_Mage>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Berserker>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Soldier_Melee_Rage>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Robo_Electro>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Robo_Bomber>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Robo_Chaser>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    Run_Kind<Component_Unit_AI_Golem>(simulation, random, dt, behaviours[k], tallies[k]);
    ++k;
    // The debug spawns go to the level's hero handle, and each one is one-shot because its switch
    // clears itself.
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    if (units_generic__debug_spawn_hero_follower_minion_melee) {
        units_generic__debug_spawn_hero_follower_minion_melee = false;
        if (!Entity_Is_None(hero))
            Spawn_Hero_Follower_At_Entity(simulation, Group_Spawn_Config_Id::player_soldier_melee, hero);
    }
    if (units_generic__debug_spawn_hero_follower_minion_archer) {
        units_generic__debug_spawn_hero_follower_minion_archer = false;
        if (!Entity_Is_None(hero))
            Spawn_Hero_Follower_At_Entity(simulation, Group_Spawn_Config_Id::player_soldier_archer, hero);
    }
}

void Animal_Idler_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    Component_Pool_Of<Component_Unit_AI_Animal_Idler>& idlers = simulation.components.Get<Component_Unit_AI_Animal_Idler>();
    // At most one idler is killed per call: the first one in the pool, and only while it is alive,
    // so a dead one still in the pool stops any further cull on that call.
    if (int64_t(idlers.Count()) > int64_t(units_generic__max_animal_idlers) && idlers.Count() > 0) {
        if (Component_Health* health = Find<Component_Health>(simulation, idlers.Handle_At(0)); health && health->health > 0.0f) {
            health->health = 0.0f;
            health->time_since_hit = 0.0f;
        }
    }
    Component_Pool_Of<Component_Unit_Flags>& flags = simulation.components.Get<Component_Unit_Flags>();
    for (uint32_t i = 0; i < flags.Count(); ++i) {
        const uint8_t bits = flags.Record_At(i).flags;
        // Units with the kill bit or the remove bit leave their group here.
        if (!(bits & (UNIT_FLAG_KILL_COUNTED | UNIT_FLAG_REMOVE))) continue;
        const Entity_Handle unit = flags.Handle_At(i);
        if (const Unit_Group_Member* link = Find<Unit_Group_Member>(simulation, unit)) {
            const Entity_Handle group = link->group;
            const Unit_Group* record = Find<Unit_Group>(simulation, group);
            // The group's config is read before the removal, because the group record may be gone
            // after it.
            const int32_t config = record ? record->config : -1;
            Unit_Group_Remove_Member_And_Reform(simulation, unit);
            const Unit_Group* after = Find<Unit_Group>(simulation, group);
            // When the group is gone or left empty, its reward spirit spawns at this unit's
            // position, or at the origin if the unit has none.
            if (!after || after->members.count == 0) {
                const Component_Position* position = Find<Component_Position>(simulation, unit);
                Spawn_Group_Reward_Spirit(simulation, config, position ? glm::vec2(position->position) : glm::vec2(0.0f));
            }
        }
        // Only the remove bit leads to destruction, and that goes through the spawn queue.
        if (bits & UNIT_FLAG_REMOVE) simulation.spawn_queue->Post_Destroy(unit);
    }
}

std::unique_ptr<Game_Processor> Create_Unit_Processor(Game_Simulation& simulation) {
    return std::make_unique<Unit_Processor>(&simulation);
}

std::unique_ptr<Game_Processor> Create_Animal_Idler_Processor(Game_Simulation& simulation) {
    return std::make_unique<Animal_Idler_Processor>(&simulation);
}
