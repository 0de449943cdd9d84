/*
 * Runs the hero's two weapons each step: the melee combo through the unit AI's weapon, and the gun
 * in Component_Hero_Secondary_Weapon with its bullets, skeleton track and put-away timer. Both
 * update paths place a child point one unit ahead along facing and pass it to Unit_Weapon::Update
 * as the target, or none when no attack is wanted. A true return starts the swing or shot effects
 * and sets the hero's state directly. Hero_Swap_Weapons drops an empty gun and takes a pending
 * one, and the pickup and throw-away functions play their effects.
 */
#include "game/gameplay/hero_weapons.h"

#include "game/gameplay/hero_update.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_units.h"
#include "game/schema/config_types_weapons.h"
#include "game/schema/enums_assets.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/component_types.h"
#include "engine/core/log.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_hero.h"

#include <algorithm>
#include <cmath>

namespace {

// The hero skeleton's gun animations on track 1.
enum : int32_t { GUN_HOLD_ANIMATION = 3, GUN_PUT_AWAY_ANIMATION = 4, GUN_SHOOT_ANIMATION_FIRST = 5 };
enum : int32_t { GUN_TRACK = 1 };
// The damage boost a rage swing hands its damage areas.
constexpr uint8_t NO_DAMAGE_BOOST = 255;

// Moves a child only if it is alive and has a position record; otherwise nothing happens.
void Place_Child(Game_Simulation& simulation, Entity_Handle child, glm::vec3 position) {
    if (Entity_Is_None(child) || !Is_Entity_Alive(simulation, child)) return;
    if (Component_Position* record = simulation.components.Get<Component_Position>().Find_Component(child))
        record->position = position;
}

glm::vec2 Body_Velocity(const Unit_Update_Context& context) {
    return context.body ? context.body->velocity : glm::vec2(0.0f);
}

// An invalid id or a missing configuration gives null, which callers treat as no gun in hand.
const Hero_Secondary_Weapon_Config* Gun_Config(const Game_Simulation& simulation, int32_t weapon) {
    if (Valid_Secondary_Weapon(weapon) < 0 || !simulation.configuration) return nullptr;
    return simulation.configuration->Get_Hero_Secondary_Weapon_Config(Hero_Secondary_Weapon_Config_Id(weapon));
}

// Plays one combo swing. It turns the animation to face, then triggers action 3 + index (3, 4 or 5
// for hits 0..2). Next come the swipe, sound, shake, kick and the effects at fx_offset_dist ahead.
// The state is written directly to Quick_Attack, so Hero_Set_State's entry actions do not run.
void Start_Swing(Unit_Update_Context& context, const Hero_Primary_Weapon_Config::Quick_Attack& hit, int32_t index) {
    Game_Simulation& simulation = *context.simulation;
    Component_Hero& hero = *context.record;
    const glm::vec3 at = context.position->position;
    if (context.animation) {
        Update_Facing_With_Hysteresis(*context.animation, hero.facing, true);
        Trigger_Animation_Action(*context.animation, uint8_t(3 + index), true);
    }
    Spawn_Swipe_Animation_Facing(simulation, at, hero.facing, hit.swipe_fx_id_down, hit.swipe_fx_id_left);
    if (context.config && context.config->attack_sound != Assets::Asset_Id::asset_id_NONE)
        Queue_Positional_Sound(simulation, int32_t(context.config->attack_sound), at, 1.0f);
    Spawn_Camera_Shake(simulation, hit.camera_shake_id);
    Camera_Kick(simulation, hit.camera_kick_id, hero.facing);
    const glm::vec3 fx(at.x + hero.facing.x * hit.fx_offset_dist, at.y + hero.facing.y * hit.fx_offset_dist, at.z);
    Spawn_Particle_Emitter(simulation, fx, hit.dust_pfx_id);
    Spawn_Shockwave(simulation, fx, hit.shockwave_id);
    if (hit.splat_fx != Ground_Splat_Circle_Effect_Config_Id::NONE)
        Spawn_Ground_Splat_Circle(simulation, fx, hit.splat_fx, 0.0f, ENTITY_NONE);
    if (hit.light_fx != Light_Effect_Config_Id::NONE) Spawn_Light_Effect(simulation, fx, hit.light_fx);
    hero.state = int32_t(Hero_State::Quick_Attack);
    hero.state_time = 0.0f;
}

}  // namespace

void Hero_Quick_Attack_Update(Unit_Update_Context& context, int32_t hit) {
    Game_Simulation& simulation = *context.simulation;
    if (!context.ai || !context.record || !simulation.configuration) return;
    Component_Hero& hero = *context.record;
    Unit_Weapon& weapon = context.ai->weapon;
    const Hero_Primary_Weapon_Config& primary = *simulation.configuration->Get_Hero_Primary_Weapon_Config(
        Hero_Primary_Weapon_Config_Id(Valid_Primary_Weapon(hero.primary_weapon)));
    // Only hits 0..2 are swings, and each such call re-initialises the weapon from that hit's
    // config with zero reload and no target. Other values just advance the weapon with no target.
    const bool swing = hit >= 0 && hit < 3;
    if (swing) {
        const Weapon_Config_Id id = primary.quick_attack_combo[hit].weapon_id;
        Unit_Weapon::Init(weapon, id);
        weapon.reload_time = 0.0f;
        weapon.target = ENTITY_NONE;
    }
    // The damage boost id is written every step, 255 when rage is off.
    weapon.reset_marker = hero.rage.active ? uint8_t(Damage_Boost_Config_Id::hero_melee_rage) : NO_DAMAGE_BOOST;
    const glm::vec3 at = context.position->position;
    const Entity_Handle point = hero.children[HERO_CHILD_ATTACK_POINT];
    Place_Child(simulation, point, glm::vec3(at.x + hero.facing.x, at.y + hero.facing.y, at.z));
    // Attack speed scales dt, so a factor of 1.5 advances the weapon 1.5 times as fast.
    const float speed = Hero_Power_Up_Factors_Of(context).attack_speed;
    const bool started = weapon.Update(simulation, *context.random, context.dt * speed, context.hero, at,
                                       Body_Velocity(context), swing ? point : Entity_Handle(ENTITY_NONE));
    if (started && swing) Start_Swing(context, primary.quick_attack_combo[hit], hit);
}

void Hero_Secondary_Weapon_Update(Unit_Update_Context& context, bool fire) {
    Game_Simulation& simulation = *context.simulation;
    if (!context.secondary || !context.record) return;
    Component_Hero& hero = *context.record;
    Component_Hero_Secondary_Weapon& gun = *context.secondary;
    const Hero_Secondary_Weapon_Config* config = Gun_Config(simulation, gun.current);
    if (gun.current >= 0 && !config) gun.current = -1;  // a bad id was dropped; nothing is in the hand
    // A shot may be asked for only with a valid gun and at least one bullet.
    const bool can_fire = fire && config && gun.bullets >= 1;
    const glm::vec3 at = context.position->position;
    const Entity_Handle muzzle = hero.children[HERO_CHILD_MUZZLE_POINT];
    Place_Child(simulation, muzzle, glm::vec3(at.x + hero.facing.x, at.y + hero.facing.y, at.z));
    Spine_Skeleton_Instance* skeleton = context.spine ? context.spine->instance.get() : nullptr;
    // The muzzle is the target only when a shot is allowed. Without a config the gun's weapon is
    // not advanced at all.
    const bool started = config && gun.weapon.Update(simulation, *context.random, context.dt, context.hero, at,
                                                     Body_Velocity(context),
                                                     can_fire ? muzzle : Entity_Handle(ENTITY_NONE));
    if (started) {
        if (skeleton) {
            // The option is clamped to 0..2, so animation 5, 6 or 7 plays once on the gun track,
            // followed by the looping hold animation.
            const int32_t option = std::clamp(config->shoot_animation_option_idx, 0, 2);
            skeleton->Set_Animation_On_Track(GUN_SHOOT_ANIMATION_FIRST + option, false, GUN_TRACK, nullptr);
            skeleton->Add_Animation(GUN_HOLD_ANIMATION, true, GUN_TRACK);
        }
        gun.time_since_shot = 0.0f;
        gun.weapon_out = 1;
        if (!hero__debug__infinite_weapon_bullets) gun.bullets -= 1;
        Camera_Kick(simulation, config->camera_kick, hero.facing);
        // Statistics are counted only when the game status processor exists.
        if (simulation.processors[SIM_PROCESSOR_GAME_STATUS])
            if (Game_Statistics* stats = simulation.Status().stats) stats->stat_secondary_weapon_fired += 1;
        // The spirit blast enters Spirit_Charge on every shot. Other repeating guns enter
        // Repeating_Fire only if not already in it, so its time is not restarted.
        if (gun.current == int32_t(Hero_Secondary_Weapon_Config_Id::spirit_blast)) {
            Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::hero_spirit_attack_initialize);
            Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::hero_spirit_attack_initialize);
            Spawn_Ambient_Lighting_Effect(simulation, Ambient_Lighting_Effect_Config_Id::hero_shoot_spirit_gun);
            Spawn_Camera_Shake(simulation, Camera_Shake_Config_Id::hero_spirit_attack_initialize);
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_weapon_spirit_blast_prepare_sfx), at,
                                   1.0f);
            hero.state = int32_t(Hero_State::Spirit_Charge);
            hero.state_time = 0.0f;
        } else if (config->repeating_fire && hero.state != int32_t(Hero_State::Repeating_Fire)) {
            hero.state = int32_t(Hero_State::Repeating_Fire);
            hero.state_time = 0.0f;
        }
    } else if (can_fire) {
        if (config->repeating_fire) {
            if (hero.state != int32_t(Hero_State::Repeating_Fire)) {
                hero.state = int32_t(Hero_State::Repeating_Fire);
                hero.state_time = 0.0f;
            }
        } else {
            // Still reloading.
            Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_hero_shoot_fail_sfx), at, 1.0f);
        }
    }
    // Once the put-away delay passes or no gun is held, the gun track is cleared. This happens at
    // once when the gun is gone or the timer is already parked above 1000, and after the put-away
    // animation otherwise. Parking the timer at 1000 marks the gun as put away.
    if (gun.weapon_out &&
        (gun.current < 0 || gun.time_since_shot > hero__general__weapon_skin_put_away_time_delay)) {
        if (skeleton) {
            if (gun.time_since_shot > 1000.0f || gun.current < 0) {
                skeleton->Set_Animation_On_Track(-1, false, GUN_TRACK, nullptr);
            } else {
                skeleton->Set_Animation_On_Track(GUN_PUT_AWAY_ANIMATION, false, GUN_TRACK, nullptr);
                skeleton->Add_Animation(-1, false, GUN_TRACK);
            }
        }
        gun.weapon_out = 0;
        gun.time_since_shot = 1000.0f;
    }
    gun.time_since_shot += context.dt;
    // Whenever the weapon reports fired, recoil pushes the body back along facing: strength 2 with
    // facing (1, 0) adds (-2, 0).
    if (gun.weapon.fired && config && config->recoil_strength != 0.0f && context.body)
        context.body->push -= hero.facing * config->recoil_strength;
}

// The empty gun is dropped first, so a pending gun that follows finds nothing left to throw away.
void Hero_Swap_Weapons(Unit_Update_Context& context) {
    if (!context.secondary || !context.simulation->configuration) return;
    Component_Hero_Secondary_Weapon& gun = *context.secondary;
    // An empty gun goes once its last shot has left the barrel.
    if (gun.current >= 0 && gun.bullets < 1 && gun.weapon.state != 1) {
        Hero_Throw_Away_Weapon(context, gun.current);
        gun.current = -1;
    }
    if (gun.pending >= 0) {
        // The current gun is thrown away only when the pending id is valid.
        if (gun.current >= 0 && Valid_Secondary_Weapon(gun.pending) >= 0) Hero_Throw_Away_Weapon(context, gun.current);
        Take_Pending_Weapon(gun, *context.simulation->configuration);
        gun.time_since_shot = 0.0f;
    } else {
        // Any negative pending value is normalised to -1.
        gun.pending = -1;
    }
}

// An invalid id is logged and ignored. With no hero or no gun record nothing happens and no
// effects play. The effects sit at the pickup point, raised to the ground height there.
void Hero_Weapon_Picked(Game_Simulation& simulation, int32_t weapon, glm::vec2 position) {
    if (Valid_Secondary_Weapon(weapon) < 0) {
        Log_Message("Hero_Weapon_Picked: gun %d does not exist; nothing picked", int(weapon));
        return;
    }
    const Entity_Handle hero = Find_Hero(simulation);
    if (Entity_Is_None(hero)) return;
    Component_Hero_Secondary_Weapon* gun =
        simulation.components.Get<Component_Hero_Secondary_Weapon>().Find_Component(hero);
    if (!gun) return;
    Notify_Weapon_Picked(*gun, weapon);
    const glm::vec3 at(position.x, position.y, Level_Manager::Get_Ground_Height(simulation, position.x, position.y));
    Spawn_Particle_Emitter(simulation, at, Particle_Emission_Config_Id::weapon_pickup_collect);
    Spawn_Light_Effect(simulation, at, Light_Effect_Config_Id::weapon_pickup_collect, hero);
    Spawn_Light_Column(simulation, at, Light_Column_Config_Id::weapon_pickup_collect);
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_weapon_generic_pickup_sfx), at, 1.0f);
}

// An unknown gun plays nothing. The gun record is left unchanged; callers clear current
// themselves.
void Hero_Throw_Away_Weapon(Unit_Update_Context& context, int32_t weapon) {
    Game_Simulation& simulation = *context.simulation;
    const Hero_Secondary_Weapon_Config* config = Gun_Config(simulation, weapon);
    if (!config) return;
    const glm::vec3 at = context.position->position;
    Spawn_Particle_Emitter_Ex(simulation, at, Particle_Emission_Config_Id::hero_weapon_throw_away,
                              int32_t(config->throw_away_sprite));
    Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_weapon_generic_drop_sfx), at, 1.0f);
}
