// The skeleton lords and the mage. The king and the emperor stand behind a
// shield while any of their generators lives and announce their big attacks
// on the ground; the mage keeps its distance and raises skeleton groups.
#include "engine/core/random.h"
#include "game/gameplay/unit_kinds_common.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/tweak_db.h"
#include "game/schema/value_enums.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/level_manager.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/unit_groups.h"
#include "game/sim/unit_weapon.h"
#include "game/tweaks/tweaks_units.h"

#include <cmath>

namespace {

// The shield's own animation plays on this track, over what the unit does.
constexpr int32_t SHIELD_ANIMATION_TRACK = 1;

// Gives the damage action of the weapon's config, or NONE when the simulation has no configuration
// or the weapon id is invalid. The king's directed attack passes this to its ground warnings, so
// they carry the weapon's own damage action.
Damage_Action_Config_Id Weapon_Damage_Action(const Game_Simulation& simulation, Weapon_Config_Id weapon) {
    if (!simulation.configuration || !Is_Valid_Weapon_Config_Id(weapon)) return Damage_Action_Config_Id::NONE;
    return simulation.configuration->Get_Weapon_Config(weapon)->damage_config_id;
}

// Called when an attack starts and on every tick of the king's prepare and attack states, so
// whatever Make_Incapable_Of_Stun applies is applied again for the whole attack.
void Keep_Unstunned(Unit_AI_Context& context) { Make_Incapable_Of_Stun(context, -0.1f); }

}  // namespace

// Uses flash_countdown as the shield's value: a positive value means the shield is up. While any
// linked generator lives, the value is held at 0.1. Once none live, a value still above zero makes
// lightning and a sound on every tick. A change of the shown state swaps the skin and the shield
// track, and the status byte mirrors whether the value has reached zero. A unit without a
// Component_Shield is left alone.
void Update_Generator_Shield(Game_Simulation& simulation, Entity_Handle unit, int32_t shield_skin, int32_t shield_index) {
    Component_Shield* shield = Find_Record<Component_Shield>(simulation, unit);
    if (!shield) return;
    Component_Shield_Links* links = Find_Record<Component_Shield_Links>(simulation, unit);
    // Without a Component_Shield_Links record no generator counts as alive, so the shield is never
    // raised and the skin is never switched.
    bool generator_alive = false;
    if (links)
        for (uint32_t i = 0; i < links->links.count && !generator_alive; ++i)
            generator_alive = Is_Entity_Alive(simulation, links->links.items[i]);
    // Taken by reference so the writes below land in the component itself.
    float& value = shield->flash_countdown;
    if (value > 0.0f) {
        if (generator_alive) {
            // Held at a small positive value only while a generator lives. Once the last one dies,
            // nothing here raises it again.
            value = 0.1f;
        } else if (const Component_Position* place = Find_Record<Component_Position>(simulation, unit)) {
            // The shield breaks: it crackles until its last moment runs out.
            Spawn_Lightning_Effect(simulation, place->position, Lightning_Effect_Config_Id::electric_discharge_large);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_impact_magic_shield_1_sfx),
                                   place->position, 1.0f);
        }
    } else if (generator_alive) {
        // A lowered shield comes back up on any tick where a linked generator is alive again.
        value = 0.1f;
    }
    const uint8_t shown = value > 0.0f ? 1 : 0;
    // The skin and track are touched only when the shown state flips, so the animation is not
    // restarted on every tick. The previous state lives in links->shown, so a unit without links
    // never gets the visuals.
    if (links && shown != links->shown) {
        // Raised, the skeleton wears the shield and plays the shield's animation
        // (the unit's `shield_index`); lowered, both go.
        if (shield_skin != -1)
            if (Component_Spine_Instance* spine = Find_Record<Component_Spine_Instance>(simulation, unit);
                spine && spine->instance) {
                // Skin -1 clears the shield skin when the shield is lowered.
                spine->instance->Set_Skin(shown ? shield_skin : -1);
                // The shield animation loops only while it is shown; index -1 with no loop clears
                // the track.
                spine->instance->Set_Animation_On_Track(shown ? shield_index : -1, shown != 0, SHIELD_ANIMATION_TRACK,
                                                        nullptr);
            }
        // Recorded even when the spine instance is missing or shield_skin is -1, so the swap is
        // not tried again until the next flip.
        links->shown = shown;
    }
    // flags becomes 1 when the value is zero or below and 0 while it is positive, and is written
    // on every tick whether or not the shown state changed.
    if (Component_Status_Byte* hittable = Find_Record<Component_Status_Byte>(simulation, unit))
        hittable->flags = value <= 0.0f ? 1 : 0;
}

// Arms the chosen weapon, pins the king's marker onto the victim and turns the king toward it. It
// then plays the wind-up effects and sets the action and ground warnings for the weapon before
// entering state 1. Only the two king weapons are expected: any other weapon takes the area
// branch.
void King_Start_Attack(Unit_AI_Context& context, Component_Unit_AI_Skellington_King& record, Weapon_Config_Id weapon,
                       Entity_Handle victim) {
    Game_Simulation& simulation = *context.simulation;
    Unit_Weapon::Init(context.state->weapon, weapon);
    context.state->weapon.target_point = glm::vec3(0.0f);
    // State 1 later hands this marker, not the victim, to the weapon as its attack target.
    Move_Marker_Onto(simulation, record.marker, victim);
    // If no direction can be taken toward the victim, +x is used, and the directed warnings are
    // laid along that axis.
    const glm::vec2 direction = Direction_To(simulation, context, victim, glm::vec2(1.0f, 0.0f));
    Face_Forced(context, direction);
    const glm::vec3 at = context.position->position;
    Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::skellington_king_charge_magic);
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::skellington_king_charge, context.unit);
    Keep_Unstunned(context);
    // Directed attack: one warning per index along the facing direction, each placed farther out
    // and shown later. With start distance 2, spacing 1.5 and time spacing 0.2, the warnings land
    // at 2, 3.5 and 5 units with delays 0, 0.2 and 0.4.
    if (weapon == Weapon_Config_Id::skellington_king_directed) {
        Play_Action(context, 3, true);
        context.state->attack_action = 0;
        const Damage_Action_Config_Id action = Weapon_Damage_Action(simulation, weapon);
        for (int32_t i = 0; i < units__skellington_king__directed_warning__fx_count; ++i) {
            const float reach = units__skellington_king__directed_warning__fx_start_distance +
                                float(i) * units__skellington_king__directed_warning__fx_distance_spacing;
            const glm::vec2 point = glm::vec2(at) + direction * reach;
            // The height is sampled from the terrain so each warning sits on the ground rather
            // than at the king's height.
            const glm::vec3 spot(point.x, point.y, Level_Manager::Get_Terrain_Height(simulation, point.x, point.y));
            Spawn_Impact_Warning(simulation, spot, Impact_Warning_Effect_Config_Id::skellington_king_directed_attack,
                                 float(i) * units__skellington_king__directed_warning__fx_time_spacing, action);
        }
    } else {
        // Area attack: a single undelayed warning at the king's own position, using the fixed area
        // damage action rather than the weapon's.
        Play_Action(context, 4, true);
        context.state->attack_action = 5;
        Spawn_Impact_Warning(simulation, at, Impact_Warning_Effect_Config_Id::skellington_king_aoe_attack, 0.0f,
                             Damage_Action_Config_Id::skellington_king_aoe);
    }
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_warning_subtle_1_sfx), at, 1.0f);
    // From here the prepare time counts from the timer, which is advanced at the end of each
    // behaviour tick.
    Set_Kind_State(record, 1);
}

// Runs the king through three states: 0 looks for a victim or follows or steers, 1 winds up, and 2
// waits for the weapon to finish. The shield is updated first, even when the AI record is missing.
void Skellington_King_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Update_Generator_Shield(simulation, context.unit, int32_t(Spine_Assets::skin_id_skellington_king_shield_visible), 8);
    auto* record = Find_Record<Component_Unit_AI_Skellington_King>(simulation, context.unit);
    if (!record) return;
    // Read from the weapon armed by King_Start_Attack. It picks the prepare time in state 1 and
    // decides whether state 2 plays the explosion.
    const bool area_weapon = Unit_Weapon_Config(context.state->weapon) == Weapon_Config_Id::skellington_king_aoe;
    switch (record->state) {
        case 0: {
            // A sensed enemy always gets the area attack, whatever its distance, before the group
            // target is considered.
            const Entity_Handle victim = Sense_Enemy(context);
            if (!Entity_Is_None(victim)) {
                King_Start_Attack(context, *record, Weapon_Config_Id::skellington_king_aoe, victim);
                break;
            }
            const Group_Target_Info target = Group_Target(context);
            const float area = units__skellington_king__aoe_attack_distance;
            const float directed = units__skellington_king__directed_attack_distance;
            // Chosen by squared distance. With area distance 5 and directed distance 12, a target
            // 4 away (16 < 25) gets the area attack, one 10 away (100 < 144) gets the directed
            // attack, and one 15 away is steered toward. If the area distance is not the smaller
            // of the two, the directed attack is never chosen.
            if (Entity_Is_None(target.target))
                Follow_Formation(context);
            else if (target.distance_squared < area * area)
                King_Start_Attack(context, *record, Weapon_Config_Id::skellington_king_aoe, target.target);
            else if (target.distance_squared < directed * directed)
                King_Start_Attack(context, *record, Weapon_Config_Id::skellington_king_directed, target.target);
            else
                Steer_To(context, target.position);
            break;
        }
        case 1: {
            Keep_Unstunned(context);
            const float prepare = area_weapon ? units__skellington_king__aoe_attack_prepare_time
                                              : units__skellington_king__directed_attack_prepare_time;
            if (record->timer >= prepare) {
                Clear_Hold(context);
                // If the marker has died, no target is given, but the state still advances to 2
                // and waits for the weapon to go idle.
                if (Is_Entity_Alive(simulation, record->marker)) context.output->attack_target = record->marker;
                Set_Kind_State(*record, 2);
            }
            break;
        }
        case 2: {
            Keep_Unstunned(context);
            const glm::vec3 at = context.position->position;
            // The explosion effects fire on each tick the weapon reports fired, and only for the
            // area weapon.
            if (area_weapon && context.state->weapon.fired) {
                Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::skellington_king_aoe_explosion_a);
                Spawn_Shockwave(simulation, at, Particle_Shockwave_Config_Id::skellington_king_aoe);
                Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::skellington_king_aoe_explosion);
                Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::default_small_thud);
            }
            if (Weapon_Idle(context)) Set_Kind_State(*record, 0);
            break;
        }
        // An unknown state falls back to 0.
        default: Set_Kind_State(*record, 0); break;
    }
    // Advanced after the switch, so a state entered this tick first sees the timer plus this
    // tick's dt.
    record->timer += context.dt;
}

// Runs the emperor through the same three-state cycle as the king, with shield track 3. The weapon
// is not re-armed here: the attack starts when state 1 hands the marker over as attack_target.
void Skellington_Emperor_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    Update_Generator_Shield(simulation, context.unit, int32_t(Spine_Assets::skin_id_skellington_emperor_shield_visible),
                            3);
    auto* record = Find_Record<Component_Unit_AI_Skellington_Emperor>(simulation, context.unit);
    if (!record) return;
    auto start_attack = [&](Entity_Handle victim) {
        Move_Marker_Onto(simulation, record->marker, victim);
        const glm::vec2 direction = Direction_To(simulation, context, victim, glm::vec2(1.0f, 0.0f));
        // Facing is turned only if the unit has an animation state machine.
        if (Component_Animation_State_Machine* machine = Unit_Animation(simulation, context.unit))
            Update_Facing_From_Direction(*machine, direction);
        const glm::vec3 at = context.position->position;
        Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::skellington_emperor_shoot_prepare);
        Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::skellington_emperor_shoot_prepare);
        // The warning row starts a fixed distance ahead along the direction, at the emperor's own
        // height and not the terrain's.
        const glm::vec2 start = glm::vec2(at) + direction * units__skellington_emperor__warning_effect_start_distance;
        Spawn_Direction_Warning_Row(simulation, Direction_Warning_Effect_Config_Id::skellington_emperor_beam,
                                    glm::vec3(start.x, start.y, at.z), direction);
        Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_warning_generic_1_sfx), at, 1.0f);
        Set_Kind_State(*record, 1);
    };
    switch (record->state) {
        case 0: {
            const Entity_Handle victim = Sense_Enemy(context);
            if (!Entity_Is_None(victim)) {
                start_attack(victim);
                break;
            }
            const Group_Target_Info target = Group_Target(context);
            const float range = units__skellington_emperor__shoot_distance;
            // With no group target the emperor follows its formation. At or beyond shoot distance
            // it steers closer, and inside that distance it starts the attack.
            if (Entity_Is_None(target.target))
                Follow_Formation(context);
            else if (target.distance_squared >= range * range)
                Steer_To(context, target.position);
            else
                start_attack(target.target);
            break;
        }
        case 1:
            // This is a strict comparison, unlike the king's prepare check, so the attack starts
            // one tick after the timer equals the prepare time.
            if (record->timer > units__skellington_emperor__prepare_attack_state_time) {
                if (Is_Entity_Alive(simulation, record->marker)) context.output->attack_target = record->marker;
                Set_Kind_State(*record, 2);
            }
            break;
        case 2:
            if (Weapon_Idle(context)) Set_Kind_State(*record, 0);
            break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

// Runs the mage through four states: 0 decides to approach, raise or retreat, 1 backs away, 2
// casts after a delay, and 3 waits out the cast. The raise cooldown (time_since_raise) grows on
// every tick in every state, before the switch.
void Skellington_Mage_Behaviour(Unit_AI_Context& context) {
    Game_Simulation& simulation = *context.simulation;
    auto* record = Find_Record<Component_Unit_AI_Skellington_Mage>(simulation, context.unit);
    if (!record) return;
    record->time_since_raise += context.dt;
    const glm::vec3 at = context.position->position;
    switch (record->state) {
        case 0: {
            const Group_Target_Info target = Group_Target(context);
            const float start = units__skellington_mage__necromancing_start_distance;
            if (Entity_Is_None(target.target)) {
                Follow_Formation(context);
                break;
            }
            if (target.distance_squared >= start * start) {
                Steer_To(context, target.position);
                break;
            }
            // Raising needs a live tracking list that is not full, fewer raised groups than the
            // maximum, and a cooldown that has passed. All four must hold.
            bool full = false;
            const int32_t raised = Tracking_List_Count(simulation, record->list, &full);
            const bool may_raise = Is_Entity_Alive(simulation, record->list) && !full &&
                                   raised < units__skellington_mage__max_spawned_formations &&
                                   record->time_since_raise > units__skellington_mage__min_time_between_spawns;
            if (may_raise) {
                Play_Action(context, 0, false);
                Set_Kind_State(*record, 2);
                break;
            }
            // The 0.1 lower bound keeps the division from blowing up when the target sits on the
            // mage. For a delta of (3,4) the distance is 5, and the retreat direction becomes
            // (-0.6,-0.8).
            const float distance = std::sqrt(target.distance_squared);
            if (distance > 0.1f && distance < units__skellington_mage__move_away_distance) {
                record->move_away = -target.delta / distance;
                Set_Kind_State(*record, 1);
            }
            break;
        }
        case 1: {
            // Probes a point 0.75 units along the retreat direction. If it isn't walkable the mage
            // does not steer this tick, but the state still ends on its timer.
            const glm::vec2 step = glm::vec2(at) + record->move_away * 0.75f;
            if (Is_Walkable_Point(simulation, step)) Steer_To(context, step);
            if (record->timer >= units__skellington_mage__move_away_state_time) Set_Kind_State(*record, 0);
            break;
        }
        case 2:
            // Nothing happens until the spawn delay has passed since entering state 2.
            if (record->timer < units__skellington_mage__necromancing_spawn_delay) break;
            // next_group alternates between the two spawn configs: 0 spawns the first group and
            // flips to 1, then 1 spawns the second and flips back.
            Spawn_Tracked_Group_Spawn(simulation,
                                      record->next_group == 0 ? Group_Spawn_Config_Id::tier_1_skellington_mage_spawn_1
                                                              : Group_Spawn_Config_Id::tier_1_skellington_mage_spawn_2,
                                      record->list, glm::vec2(at), 0.0f, true, true);
            // Resets the cooldown that state 0 checks before the next raise.
            record->time_since_raise = 0.0f;
            record->next_group = record->next_group == 0 ? 1 : 0;
            Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::skellington_mage_cast);
            Spawn_Swipe_Animation(simulation, at, Swipe_Animation_Config_Id::skellington_mage_cast, 0.0f, 0, ENTITY_NONE);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_skellington_mage_cast_sfx), at, 1.0f);
            Set_Kind_State(*record, 3);
            break;
        case 3:
            // Both the post-spawn wait and Action_Left must hold before the mage decides again.
            if (record->timer > units__skellington_mage__necromancing_after_spawn_wait_time &&
                Action_Left(context, record->timer, KIND_SKELLINGTON_MAGE))
                Set_Kind_State(*record, 0);
            break;
        default: Set_Kind_State(*record, 0); break;
    }
    record->timer += context.dt;
}

// Copies the behaviour of each AI kind into the caller's table, indexed by kind number. The
// position of each entry in ORDER is its kind, so this list must follow the kind numbering. The
// caller's array must hold UNIT_AI_KIND_COUNT entries. If the count exceeds the listed entries,
// the rest of ORDER is null; if the list is longer than the count, it fails to compile.
void Set_Unit_Kind_Behaviours(Unit_Behaviour* behaviours) {
    static constexpr Unit_Behaviour ORDER[UNIT_AI_KIND_COUNT] = {
        &Basic_Melee_Behaviour,        &Basic_Archer_Behaviour,    &Captain_Melee_Behaviour,
        &Captain_Melee_Turbo_Behaviour, &Captain_Shooter_Behaviour, &Captain_Bomber_Behaviour,
        &Ninja_Behaviour,              &Witch_Behaviour,           &Bombshroom_Behaviour,
        &Rollerball_Behaviour,         &Bulletorama_Behaviour,     &Escaper_Behaviour,
        &Animal_Melee_Behaviour,       &Animal_Idler_Behaviour,    &Skellington_Dog_Behaviour,
        &Skellington_King_Behaviour,   &Skellington_Emperor_Behaviour, &Skellington_Mage_Behaviour,
        &Berserker_Behaviour,          &Soldier_Melee_Rage_Behaviour, &Robo_Electro_Behaviour,
        &Robo_Bomber_Behaviour,        &Robo_Chaser_Behaviour,     &Golem_Behaviour,
    };
    for (int32_t k = 0; k < UNIT_AI_KIND_COUNT; ++k) behaviours[k] = ORDER[k];
}
