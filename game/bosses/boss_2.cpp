// Boss 2, the tentacle base: a slow creature with five tentacles grown out of
// the ground round it. It walks after the hero, lobs cannon shots from its
// turret (whole circles of them in a bombard), slams its tentacles flat in rows
// of impacts, and from 80 % health on spins as a twister that chases the hero.
// It escalates at 80 % and 35 % health, each time with a bombard.
#include "game/bosses/boss_2.h"

#include "engine/text/l10n.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;
// Cannon shots leave room in the projectile storage for everyone else's.
constexpr int32_t PROJECTILE_GROUP_ROOM = 128;
// Aim_Cannon refuses once live groups + 10 reaches 128, that is from 118 live groups on.
constexpr int32_t PROJECTILE_GROUP_RESERVE = 10;
constexpr uint8_t SENSOR_NOT_HIT = 25;
constexpr int32_t SPINE_FIRE_ANIMATION = 2;

// Per-update bundle. Unlike boss 1, p is a copy of the position, so Boss_2_Update builds a second
// Base after movement to see where the boss ended up.
struct Base {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_2& record;
    glm::vec3 p;
    const Boss_2_Config& config;

    Game_Simulation& Sim() const { return context.simulation; }
    // Stage 1..3 maps to index 0..2. Out-of-range stages use the nearest end: 0 reads index 0 and
    // 4 reads index 2.
    const Boss_2_Config::Stage_Config& Stage() const {
        return config.stage_config[std::clamp(record.header.stage, 1, 3) - 1];
    }
    Component_Physics_Body* Body() const {
        return Sim().components.Get<Component_Physics_Body>().Find_Component(boss);
    }
    // Only requests zero velocity; Boss_Move_On_Ground applies movement later in the update.
    void Stand() const {
        if (Component_Physics_Body* body = Body()) body->requested_velocity = glm::vec2(0.0f);
    }
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    void Shout(L10n::Id id, float lifetime) const {
        Boss_Post_Balloon(Sim(), p + boss__boss_2__shout__offset, L10n_Get_String(id),
                          int32_t(Speech_Balloon_Style_Config_Id::boss_2), lifetime,
                          int32_t(Assets::Asset_Id::audio_boss_speech_2_sfx), p);
    }
    // Overwrites the whole flags byte with 1 or 0.
    void Army_Target(bool on) const {
        if (Component_Status_Byte* target = Sim().components.Get<Component_Status_Byte>().Find_Component(boss))
            target->flags = on ? 1 : 0;
    }
    // Every tentacle must be in the state; an empty tentacle array counts as true.
    bool All_Tentacles_In(int32_t state) const {
        for (const Boss_2_Tentacle& t : record.tentacles)
            if (t.state != state) return false;
        return true;
    }
    float Hero_Distance() const {
        const float dx = context.hero_x - p.x, dy = context.hero_y - p.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    void Steer(float speed) const {
        if (Component_Physics_Body* body = Body())
            body->requested_velocity = Steer_With_Catchup(Sim(), context.dt, speed, false, glm::vec2(p),
                                                          glm::vec2(context.hero_x, context.hero_y));
    }
};

const Boss_2_Config& Config_Of(const Game_Simulation& simulation) {
    return *simulation.configuration->Get_Boss_2_Config(Boss_2_Config_Id(0));
}

// Runs the side effects of the new state, then always records it through Boss_Enter_State. States
// without a case only get the record.
void Enter(const Base& b, int32_t state) {
    Component_Boss_2& r = b.record;
    Game_Simulation& sim = b.Sim();
    const Boss_2_Config::Stage_Config& s = b.Stage();
    switch (state) {
        case BOSS_2_WALK:
            Boss_Blend_Set(r.master_rotation, boss__boss_2__idle_walk__rotation_speed,
                              boss__boss_2__master_rotation_start_lerp_time);
            break;
        case BOSS_2_STOMP: {
            Boss_Blend_Set(r.master_rotation, 0.0f, boss__boss_2__master_rotation_stop_lerp_time);
            // First stomp waits are drawn from [lo, hi], with hi at least 0.2 and lo at most 0.2.
            // For example, a max of 1.0 gives [0.2, 1.0], and a max of 0.1 gives 0.2 for every
            // tentacle.
            const float hi = std::max(0.2f, s.stomp_max_initial_wait), lo = std::min(0.2f, hi);
            for (Boss_2_Tentacle& t : r.tentacles) {
                t.stomp_request = 1;
                t.first_stomp_wait = b.context.random.Range(lo, hi);
                t.stomp_wait_range = s.stomp_in_between_wait_range;
                t.stomp_repeats = s.stomp_repeats;
            }
            break;
        }
        case BOSS_2_BOMBARD:
            Unit_Weapon::Init(r.cannon.weapon, Weapon_Config_Id::boss_2_bombard_a);
            // A fresh bombard starts from shot 0 at a random angle with the weapon re-initialised.
            r.bombard_count = 0;
            r.bombard_angle = TWO_PI * b.context.random.Next_Float();
            break;
        case BOSS_2_TWISTER_WARNING:
            Boss_Blend_Set(r.master_rotation, boss__boss_2__twister__rotation_speed,
                              boss__boss_2__twister__enter_animation_time);
            Unit_Weapon::Init(r.cannon.weapon,
                              r.header.stage >= 3 ? Weapon_Config_Id::boss_2_cannon_b : Weapon_Config_Id::boss_2_cannon_a);
            break;
        case BOSS_2_TWISTER_ENTER:
            b.Army_Target(false);
            b.Sound(Assets::Asset_Id::audio_boss_speech_2_sfx);
            // Damage areas grow over 1.5 times the enter time and shrink over a third of the exit
            // time.
            Boss_Blend_Set(r.twister_damage, 1.0f, 1.5f * boss__boss_2__twister__enter_animation_time);
            for (Boss_2_Tentacle& t : r.tentacles) t.twister_request = 1;
            break;
        case BOSS_2_TWISTER_EXIT:
            b.Army_Target(true);
            Boss_Blend_Set(r.master_rotation, 0.0f, boss__boss_2__twister__exit_animation_time);
            Boss_Blend_Set(r.twister_damage, 0.0f, 0.333f * boss__boss_2__twister__exit_animation_time);
            for (Boss_2_Tentacle& t : r.tentacles) t.twister_exit_request = 1;
            break;
        case BOSS_2_DYING:
            b.Shout(L10n::id_boss_2_stage_death, boss__boss_2__shout__lifetime_long);
            Boss_Blend_Set(r.master_rotation, 0.0f, boss__boss_2__tentacle__death_animation_time);
            b.Army_Target(false);
            if (Component_Sensor* sensor = sim.components.Get<Component_Sensor>().Find_Component(b.boss))
                sensor->category = SENSOR_NOT_HIT;
            Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_2_death);
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_death_moment);
            Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_death_moment);
            Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
            b.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
            for (Boss_2_Tentacle& t : r.tentacles) t.death_request = 1;
            break;
        default: break;
    }
    Boss_Enter_State(r.header, state);
}

void Next_Attack(const Base& b, const Boss_2_Attack* table, int32_t count) {
    Enter(b, Boss_2_Next_Attack(b.record.attack_index, table, count));
}

// Aims the cannon at a point no farther than its reach; a shot is asked for in
// this step. Dropped while the projectile groups nearly fill their storage.
void Aim_Cannon(const Base& b, glm::vec2 target) {
    Game_Simulation& sim = b.Sim();
    if (Boss_2_Live_Groups(sim, b.record) + PROJECTILE_GROUP_RESERVE >= PROJECTILE_GROUP_ROOM) return;
    const glm::vec2 way = target - glm::vec2(b.p);
    const float squared = way.x * way.x + way.y * way.y;
    const float reach = boss__boss_2__shoot__max_distance;
    // Shots beyond reach are pulled in along the same line. For example, reach 10 and way (30, 40)
    // give (6, 8). Near-zero vectors are left alone so the scale never divides by about zero.
    if (squared >= 0.001f && squared > reach * reach) target = glm::vec2(b.p) + way * (reach / std::sqrt(squared));
    if (!Boss_Entity_Alive(sim, b.record.cannon.muzzle)) return;
    // The muzzle entity is moved to the target on the ground, and that is the point the weapon is
    // pointed at.
    if (Component_Position* marker = b.context.positions.Find_Component(b.record.cannon.muzzle))
        marker->position = glm::vec3(target, Level_Manager::Get_Ground_Height(sim, target.x, target.y));
    // The request is consumed by Update_Cannon later in the same update, so a shot must be asked
    // for on each update that wants one.
    b.record.shot_requested = 1;
}

// Weapon state 0 is what Bombard and the twister walk wait for before asking for another shot.
bool Cannon_Aiming(const Base& b) { return b.record.cannon.weapon.state == 0; }

// Stops the boss, then either escalates or picks the next attack in round-robin order. Bombard is
// skipped while live groups reach the stage's limit. Health is checked only here, so damage taken
// during an attack escalates at the next choice. Stage 3 never escalates.
void Choose_Attack(const Base& b, float ratio) {
    Component_Boss_2& r = b.record;
    b.Stand();
    const bool bombard = Boss_2_Live_Groups(b.Sim(), r) < b.Stage().bombard_max_live_groups;
    const auto escalate = [&](L10n::Id line) {
        b.Shout(line, boss__boss_2__shout__lifetime_long);
        b.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
        Enter(b, BOSS_2_ESCALATION);
    };
    if (r.header.stage <= 1) {
        if (ratio < boss__boss_2__escalate__health_limit_1_to_2) return escalate(L10n::id_boss_2_stage_escalation_1);
        const Boss_2_Attack table[3] = {{BOSS_2_BOMBARD, bombard}, {BOSS_2_STOMP, true}, {BOSS_2_WALK, true}};
        return Next_Attack(b, table, 3);
    }
    if (r.header.stage == 2 && ratio < boss__boss_2__escalate__health_limit_2_to_3)
        return escalate(L10n::id_boss_2_stage_escalation_2);
    const Boss_2_Attack table[3] = {{BOSS_2_TWISTER_WARNING, true}, {BOSS_2_BOMBARD, bombard}, {BOSS_2_STOMP, true}};
    Next_Attack(b, table, 3);
}

// One shot per update while the cannon is in state 0. n = projectiles * circles, spread so the
// shots go round circles full turns. For example, 8 projectiles and 2 circles give n = 16 at count
// * pi/4. When n is 0 it returns to choosing at once.
void Bombard(const Base& b) {
    Component_Boss_2& r = b.record;
    b.Stand();
    if (!Cannon_Aiming(b)) return;
    const Boss_2_Config::Stage_Config& s = b.Stage();
    const int32_t circles = std::max(0, s.bombard_full_circle_count);
    const int32_t n = std::max(0, s.bombard_projectile_count) * circles;
    if (r.bombard_count >= n) return Enter(b, BOSS_2_CHOOSE);
    const float a = float(r.bombard_count) / float(n) * float(circles) * TWO_PI + r.bombard_angle;
    Aim_Cannon(b, glm::vec2(b.p) + s.bombard_shoot_distance * glm::vec2(std::cos(a), std::sin(a)));
    // Counts the shot even when Aim_Cannon dropped it for lack of room.
    r.bombard_count += 1;
}

void Final_Explosion(const Base& b) {
    Game_Simulation& sim = b.Sim();
    const glm::vec3 e = b.p + boss__boss_2__death__fx_offset;
    Spawn_Particle_Emitter(sim, e, Particle_Emission_Config_Id::boss_2_final_death);
    Spawn_Light_Column(sim, e, Light_Column_Config_Id::boss_2_final_death);
    Spawn_Light_Effect(sim, e, Light_Effect_Config_Id::boss_2_final_death);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_2_final_death);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_final_death);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_final_death);
    Queue_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_death_final_1_sfx), 1.0f);
    // Hides the skeleton; the tentacle parts are destroyed later in removal.
    if (Component_Spine_Instance* spine = sim.components.Get<Component_Spine_Instance>().Find_Component(b.boss))
        spine->visible = false;
}

void Slime(const Base& b) {
    Random_Generator& random = b.context.random;
    // The chance per update is dt * rate. For example, dt = 1/60 and a rate of 6 give 10 % per
    // update, about six emitters a second.
    if (!(random.Next_Float() < b.context.dt * boss__boss_2__death__slime_spawns_per_second)) return;
    const float d = random.Range(boss__boss_2__death__slime_distance_range.x, boss__boss_2__death__slime_distance_range.y);
    const float h = random.Range(boss__boss_2__death__slime_height_range.x, boss__boss_2__death__slime_height_range.y);
    const float a = random.Range(0.0f, TWO_PI);
    Spawn_Particle_Emitter(b.Sim(), glm::vec3(b.p.x + d * std::cos(a), b.p.y + d * std::sin(a), b.p.z + h),
                           Particle_Emission_Config_Id::slime_basic);
}

void Run_State(const Base& b, float ratio) {
    Component_Boss_2& r = b.record;
    Boss_Header& h = r.header;
    Game_Simulation& sim = b.Sim();
    const bool skip = boss__boss_2__debug_skip_intro;
    switch (h.state) {
        case BOSS_2_WAITING:
            b.Stand();
            if (Boss_Is_Hero_In_Area(b.context, "Boss 2 Start Trigger", glm::vec2(b.p))) {
                Boss_Focus_Camera(sim, b.boss, b.p + boss__boss_2__intro__camera_focus_offset);
                Enter(b, BOSS_2_CAMERA_WAIT);
            }
            break;
        case BOSS_2_CAMERA_WAIT:
            // The debug skip tweak cuts each intro wait short.
            if (h.timer >= boss__boss_2__intro__camera_wait || skip) {
                for (Boss_2_Tentacle& t : r.tentacles) {
                    t.grow_request = 1;
                    t.grow_time = b.context.random.Range(boss__boss_2__intro__tentacle_grow_time_range.x,
                                                         boss__boss_2__intro__tentacle_grow_time_range.y);
                }
                b.Shout(L10n::id_boss_2_intro_shout_1, boss__boss_2__shout__lifetime);
                Enter(b, BOSS_2_INTRO_LINE_1);
            }
            break;
        case BOSS_2_INTRO_LINE_1:
            if (h.timer >= boss__boss_2__shout__lifetime || skip) {
                b.Shout(L10n::id_boss_2_intro_shout_2, boss__boss_2__shout__lifetime);
                Enter(b, BOSS_2_INTRO_LINE_2);
            }
            break;
        case BOSS_2_INTRO_LINE_2:
            // Also waits for every tentacle to finish growing into idle.
            if (b.All_Tentacles_In(BOSS_2_TENTACLE_IDLE) && (h.timer >= boss__boss_2__shout__lifetime || skip)) {
                Boss_Release_Camera(sim);
                b.Army_Target(true);
                Enter(b, BOSS_2_CHOOSE);
            }
            break;
        case BOSS_2_CHOOSE: Choose_Attack(b, ratio); break;
        case BOSS_2_WALK: {
            const float top = boss__boss_2__idle_walk__movement_speed;
            const float stop = boss__boss_2__idle_walk__walk_stop_distance;
            // Speed is 0 within the stop distance and reaches top speed 0.25 units beyond it. The
            // walk ends once the boss has slowed below half speed after the minimum time, or at
            // the maximum time.
            const float speed = Remap_Clamped(b.Hero_Distance(), stop, stop + 0.25f, 0.0f, top);
            b.Steer(speed);
            const auto& s = b.Stage();
            if ((speed < 0.5f * top && h.timer >= s.idle_walk_time_min) || h.timer >= s.idle_walk_time_max)
                Enter(b, BOSS_2_CHOOSE);
            break;
        }
        case BOSS_2_ESCALATION:
            b.Stand();
            if (h.timer >= boss__boss_2__escalate__state_time) {
                // Index -1 makes the next choice start at table entry 0. The stage is capped at 3,
                // and every escalation goes on to a bombard.
                r.attack_index = -1;
                h.stage = std::min(h.stage + 1, 3);
                Enter(b, BOSS_2_BOMBARD);
            }
            break;
        case BOSS_2_STOMP:
            b.Stand();
            if (b.All_Tentacles_In(BOSS_2_TENTACLE_IDLE)) Enter(b, BOSS_2_CHOOSE);
            break;
        case BOSS_2_BOMBARD: Bombard(b); break;
        case BOSS_2_TWISTER_WARNING:
            b.Stand();
            if (h.timer >= boss__boss_2__twister__warning_state_wait) Enter(b, BOSS_2_TWISTER_ENTER);
            break;
        case BOSS_2_TWISTER_ENTER:
            b.Stand();
            if (b.All_Tentacles_In(BOSS_2_TENTACLE_TWISTER)) Enter(b, BOSS_2_TWISTER_WALK);
            break;
        case BOSS_2_TWISTER_WALK: {
            const float stop = boss__boss_2__twister__walk_stop_distance;
            // Top speed ramps in over the lerp time, and distance slows the boss to 0 at the stop
            // distance.
            const float top =
                Boss_Progress(h.timer, boss__boss_2__twister__walk_speed_lerp_in_time) * b.Stage().twister_walk_movement_speed;
            b.Steer(Remap_Clamped(b.Hero_Distance(), stop, stop + 1.0f, 0.0f, top));
            if (Cannon_Aiming(b)) {
                const glm::vec2 hero(b.context.hero_x, b.context.hero_y);
                if (h.stage >= 2) Aim_Cannon(b, hero);
                // The debug tweak fires one extra aimed shot and clears itself.
                if (boss__boss_2__debug_trigger_shoot) {
                    boss__boss_2__debug_trigger_shoot = false;
                    Aim_Cannon(b, hero);
                }
            }
            if (h.timer >= b.Stage().twister_state_time) Enter(b, BOSS_2_TWISTER_EXIT);
            break;
        }
        case BOSS_2_TWISTER_EXIT:
            b.Stand();
            if (b.All_Tentacles_In(BOSS_2_TENTACLE_IDLE)) Enter(b, BOSS_2_CHOOSE);
            break;
        case BOSS_2_DYING:
            b.Stand();
            Kill_All_Enemies(sim);
            Boss_Death_Shake(b.context, glm::vec2(b.p));
            Slime(b);
            if (b.All_Tentacles_In(BOSS_2_TENTACLE_DEAD)) {
                Final_Explosion(b);
                Enter(b, BOSS_2_REMOVAL);
            }
            break;
        case BOSS_2_REMOVAL:
            b.Stand();
            Kill_All_Enemies(sim);
            // Once the companion helper reports true, every tentacle part still held is queued for
            // destruction.
            if (Boss_Update_Companion(sim, b.boss, r.companion, h.timer, boss__boss_2__death__wait_after_final_explosion))
                for (Boss_2_Tentacle& t : r.tentacles)
                    for (Boss_2_Tentacle_Part& part : t.parts)
                        if (!Entity_Is_None(part.entity)) sim.spawn_queue->Post_Destroy(part.entity);
            break;
        // Any unknown state goes back to choosing.
        default: Enter(b, BOSS_2_CHOOSE); break;
    }
}

bool Fighting(int32_t state) {
    // Relies on every fighting state having a value above BOSS_2_INTRO_LINE_2.
    return state > BOSS_2_INTRO_LINE_2 && state != BOSS_2_DYING && state != BOSS_2_REMOVAL;
}

// The cannon, and its show when a shot starts and when it leaves.
void Update_Cannon(const Base& b, Component_Physics_Body* body) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_2& r = b.record;
    // The muzzle is passed as target only on an update where a shot was requested, and the request
    // is cleared right after.
    const Entity_Handle target = r.shot_requested ? r.cannon.muzzle : ENTITY_NONE;
    const bool started = r.cannon.weapon.Update(sim, b.context.random, b.context.dt, r.bombard_group, b.p,
                                                body ? body->requested_velocity : glm::vec2(0.0f), target);
    r.shot_requested = 0;
    if (started) {
        if (const Component_Spine_Instance* spine = sim.components.Get<Component_Spine_Instance>().Find_Component(b.boss))
            if (spine->instance) spine->instance->Set_Animation_On_Track(SPINE_FIRE_ANIMATION, false, 1, nullptr);
        Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_2_fire_bomb_weapon);
        Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_2_fire_bomb_weapon);
    }
    // fired is read straight after Update, so the shake comes on the update the weapon reports it.
    if (r.cannon.weapon.fired) Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
}

// The two damage areas ride with the boss: at rest the environment one covers
// its body and the unit one is off; in the twister both take their full size.
void Update_Twister_Damage(const Base& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_2& r = b.record;
    Boss_Blend_Advance(r.twister_damage, b.context.dt);
    const float blend = Boss_Blend_Value(r.twister_damage);
    const Damage_Action_Config_Id actions[2] = {Damage_Action_Config_Id::boss_2_base_twister_units,
                                                Damage_Action_Config_Id::boss_2_base_twister_environment};
    // At rest the unit area is nearly nothing and the environment area is half the collider size
    // plus 0.1. Each is interpolated towards half its sensor config size. For example, blend 0.5,
    // rest 0.01 and full 2 give 1.005.
    const float rest[2] = {0.01f, b.config.move_collider_size * 0.5f + 0.1f};
    for (int32_t i = 0; i < 2; ++i) {
        const Entity_Handle area = r.twister_damage_entities[i];
        if (!Boss_Entity_Alive(sim, area)) continue;
        if (Component_Position* at = b.context.positions.Find_Component(area)) at->position = b.p;
        const Damage_Action_Config* action = sim.configuration->Get_Damage_Action_Config(actions[i]);
        float full = 0.0f;
        if (action && action->damage_sensor_id != Damage_Sensor_Config_Id::NONE)
            full = sim.configuration->Get_Damage_Sensor_Config(action->damage_sensor_id)->size * 0.5f;
        if (Component_Sensor* sensor = sim.components.Get<Component_Sensor>().Find_Component(area))
            sensor->size = rest[i] + (full - rest[i]) * blend;
    }
}

}  // namespace

// Round robin starting after the last index, skipping disabled entries; the index is saved even
// when the entry is disabled. For example, index -1 with [bombard disabled, stomp, walk] returns
// stomp with index 1. If every entry is disabled, or count is 0, it returns BOSS_2_WALK.
int32_t Boss_2_Next_Attack(int32_t& attack_index, const Boss_2_Attack* table, int32_t count) {
    for (int32_t tries = 0; tries < count; ++tries) {
        attack_index = (std::max(attack_index, -1) + 1) % count;
        if (table[attack_index].enabled) return table[attack_index].state;
    }
    return BOSS_2_WALK;
}

// Counts the alive entities in the bombard group's entity list; 0 when the group or its list is
// gone.
int32_t Boss_2_Live_Groups(const Game_Simulation& simulation, const Component_Boss_2& record) {
    if (!Boss_Entity_Alive(simulation, record.bombard_group)) return 0;
    const Component_Entity_List* list =
        simulation.components.Get<Component_Entity_List>().Find_Component(record.bombard_group);
    if (!list) return 0;
    int32_t alive = 0;
    for (uint32_t i = 0; i < list->entities.count; ++i) alive += Boss_Entity_Alive(simulation, list->entities[i]) ? 1 : 0;
    return alive;
}

void Boss_2_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_2& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    if (!position) return;
    const Boss_2_Config& config = Config_Of(sim);
    const Base b{context, boss, record, position->position, config};
    Boss_Header& h = record.header;
    float health = 0.0f;
    if (const Component_Health* record_health = sim.components.Get<Component_Health>().Find_Component(boss))
        health = record_health->health;

    // State logic runs before the timer advances and before the death check, so death is entered
    // one state step after health hits 0.
    Run_State(b, Boss_Health_Ratio(sim, boss));
    h.timer += context.dt;
    // Only fighting states can switch to dying, so the intro, dying and removal are never
    // restarted.
    if (Fighting(h.state) && (health <= 0.0f || boss__boss_2__debug_instadeath)) Enter(b, BOSS_2_DYING);

    Boss_Move_On_Ground(sim, context.dt, boss);
    // Looked up again after the move, and Base rebuilt, so the cannon, rotation, tentacles and
    // damage areas use the moved position.
    position = context.positions.Find_Component(boss);
    if (!position) return;
    const Base moved{context, boss, record, position->position, config};
    Component_Physics_Body* body = sim.components.Get<Component_Physics_Body>().Find_Component(boss);
    if (Component_Animation_State_Machine* animation =
            sim.components.Get<Component_Animation_State_Machine>().Find_Component(boss)) {
        const glm::vec2 v = body ? body->requested_velocity : glm::vec2(0.0f);
        // Counts as moving above a requested speed of 0.1.
        if (v.x * v.x + v.y * v.y > 0.1f * 0.1f)
            animation->flags |= Anim_Flag_Moving;
        else
            animation->flags &= ~uint32_t(Anim_Flag_Moving);
    }
    Update_Cannon(moved, body);

    Boss_Blend_Advance(record.master_rotation, context.dt);
    const float turned = position->rotation + context.dt * Boss_Blend_Value(record.master_rotation);
    // Rotation advances at the blended master rotation speed and is wrapped into [0, 2pi). A
    // non-finite result resets it to 0.
    position->rotation = std::isfinite(turned) ? turned - std::floor(turned / TWO_PI) * TWO_PI : 0.0f;
    const glm::vec3 p = position->position;
    const float rotation = position->rotation;
    // Tentacles are spaced evenly round the body and turn with it; a count of 5 puts them 72
    // degrees apart.
    for (int32_t i = 0; i < BOSS_2_TENTACLE_COUNT; ++i)
        Boss_2_Tentacle_Update(context, boss, config.tentacle_config, record.tentacles[i], p,
                               float(i) * TWO_PI / float(BOSS_2_TENTACLE_COUNT) + rotation);

    // Clears the grass under the boss on every update, whatever its state.
    Level_Manager::Damage_Ground_In_Radius(sim, p.x, p.y, boss__boss_2__grass_removal_radius);
    Update_Twister_Damage(moved);
    // The six spirit slots are only refilled while the boss is fighting.
    if (Fighting(h.state))
        Boss_Update_Respawn_Slots(context, record.spirits, 6, "Boss 2 Spirit %d", int32_t(Entity_Type::et_spirit_dispenser),
                                  boss__boss_2__respawn_time_spirit_dispenser);
    Boss_Set_Minion_Damage_Multiplier(sim, boss, -1.0f);
}
