// Boss 1, the falling skull: it drops out of the sky near the hero, lies open to
// attack for a moment, rises and drops again. It escalates twice (at a landing
// below 80 % and 45 % health) with rings of meteorites; from stage 2 support
// buildings stand at the level's named spots, and in stage 3 each landing adds
// three small meteorite rings.
#include "game/bosses/boss_processor.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"

#include <engine/text/l10n.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.2831853f;
// Group passed to every Boss_Set_Hittable call in this file, so each toggle of hittability
// addresses the same group.
enum : int32_t { HIT_GROUP = 9 };
// Full turn in radians, used to space meteorites and lightning bolts evenly round a centre and to
// draw random angles.
enum : int32_t {
    STATE_WAITING = 0,
    STATE_INTRO_DROP = 1,
    STATE_INTRO_LINE_1 = 2,
    STATE_INTRO_LINE_2 = 3,
    STATE_ESCALATION = 4,
    STATE_RISING = 5,
    STATE_ATTACK_FALL = 6,
    STATE_ON_GROUND = 7,
    STATE_DYING = 8,
    STATE_REMOVAL = 9,
};

// Per-update bundle handed to the helpers. p refers to the position component itself, so helpers
// move the boss by writing p. ground and sky are measured once at the boss's x,y when the bundle
// is built; after Pick_Target moves p they stay stale until the next update rebuilds them.
struct Skull {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_1_Skull& record;
    glm::vec3& p;
    float ground;
    float sky;

    Game_Simulation& Sim() const { return context.simulation; }
    // May return null when the boss has no animation state machine; every caller checks.
    Component_Animation_State_Machine* Animation() const {
        return Sim().components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    }
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    // Does nothing when the boss has no animation state machine.
    void Action(uint8_t action, bool hold) const {
        if (Component_Animation_State_Machine* animation = Animation()) Trigger_Animation_Action(*animation, action, hold);
    }
};

// Gives 0 when the config is missing, which makes the waits timed against it end at once.
float Warning_Time(const Game_Simulation& simulation, Impact_Warning_Effect_Config_Id id) {
    const Impact_Warning_Effect_Config* config = simulation.configuration->Get_Impact_Warning_Effect_Config(id);
    return config ? config->show_total_time : 0.0f;
}

// Places the balloon at an offset above the boss and plays the speech sound at the boss itself.
void Shout(const Skull& s, L10n::Id id, float lifetime) {
    Boss_Post_Balloon(s.Sim(), s.p + boss__boss_1__shout__offset, L10n_Get_String(id),
                      int32_t(Speech_Balloon_Style_Config_Id::boss_1), lifetime,
                      int32_t(Assets::Asset_Id::audio_boss_speech_1_sfx), s.p);
}

// Shared landing: makes the boss hittable, paints the grass, and spawns effects plus two damage
// areas, one for environment and one for units, at its x,y.
void Hit_Ground(const Skull& s) {
    Game_Simulation& sim = s.Sim();
    Boss_Set_Hittable(sim, s.boss, HIT_GROUP, true);
    Level_Manager::Damage_Ground_In_Radius(sim, s.p.x, s.p.y, boss__boss_1__skull__hit_ground_grass_paint_radius);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_1_initial_drop);
    Spawn_Shockwave(sim, s.p, Particle_Shockwave_Config_Id::boss_1_skull_hit_ground);
    Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_1_skull_hit_ground);
    s.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
    // Eight bolts 45 degrees apart, 5 units out. For example, i = 2 gives a = pi/2, so the end
    // point is (p.x + 5, p.y).
    for (int32_t i = 0; i < 8; ++i) {
        const float a = float(i) * TWO_PI / 8.0f;
        Spawn_Lightning_Effect_Between(sim, s.p, glm::vec3(s.p.x + 5.0f * std::sin(a), s.p.y + 5.0f * std::cos(a), s.p.z),
                                       Lightning_Effect_Config_Id::boss_1_hit_ground);
    }
    const glm::vec2 at(s.p.x, s.p.y);
    Spawn_Damage_Area(sim, s.boss, Owner_Type::environment, Damage_Action_Config_Id::boss_1_skull_hit_ground_environment,
                      at, glm::vec2(0.0f));
    Spawn_Damage_Area(sim, s.boss, Owner_Type::environment, Damage_Action_Config_Id::boss_1_skull_hit_ground_units, at,
                      glm::vec2(0.0f));
}

// The reverse of Hit_Ground for hittability: a rising or airborne skull cannot be hit.
void Lift_Off(const Skull& s) {
    Game_Simulation& sim = s.Sim();
    Boss_Set_Hittable(sim, s.boss, HIT_GROUP, false);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_1_liftoff);
    Spawn_Shockwave(sim, s.p, Particle_Shockwave_Config_Id::boss_1_skull_liftoff);
    Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_1_skull_liftoff);
    Spawn_Light_Column(sim, s.p, Light_Column_Config_Id::boss_1_skull_liftoff);
    s.Sound(Assets::Asset_Id::audio_boss_rise_up_1_sfx);
}

// One ring per call; its radius grows with the ring index. For example, ring 2 is spawned at
// spawn_distance + 2 * distance_step.
void Escalation_Ring(const Skull& s, int32_t ring) {
    Boss_1_Spawn_Meteorite_Rings(s.context, glm::vec2(s.p),
                                 1, boss__boss_1__escalate__meteorite_spawn_distance +
                                        float(ring) * boss__boss_1__escalate__meteorite_distance_step,
                                 0.0f, boss__boss_1__escalate__meteorite_spawn_count);
}

// An escalation landing still does the full Hit_Ground, but hittability is switched off again
// afterwards. If it were switched off before Hit_Ground, Hit_Ground would turn it back on and the
// boss could be hit while escalating.
void Begin_Escalation(const Skull& s) {
    Hit_Ground(s);
    s.Action(1, true);
    s.record.sub_state = 0;
    s.record.sub_timer = 0.0f;
    Spawn_Light_Effect(s.Sim(), s.p, Light_Effect_Config_Id::boss_1_escalate);
    Boss_Set_Hittable(s.Sim(), s.boss, HIT_GROUP, false);
    s.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
    Boss_Enter_State(s.record.header, STATE_ESCALATION);
}

// Sub-state 0 waits, then shouts the line for the current stage. Sub-state 1 waits, then spawns
// ring 0. Sub-state 2 adds one ring every meteorite_state_time. The last sub-state waits, raises
// the stage and lifts off.
void Run_Escalation(const Skull& s) {
    Component_Boss_1_Skull& r = s.record;
    // sub_timer is reset only when the sub-state actually changes, and this is checked below the
    // switch.
    int32_t next = r.sub_state;
    switch (r.sub_state) {
        case 0:
            if (r.sub_timer > boss__boss_1__escalate__first_wait_time) {
                Shout(s, r.header.stage == 1 ? L10n::id_boss_1_stage_escalation_1 : L10n::id_boss_1_stage_escalation_2,
                      boss__boss_1__shout__lifetime);
                next = 1;
            }
            break;
        case 1:
            if (r.sub_timer >= boss__boss_1__escalate__shout_wait_time) {
                Escalation_Ring(s, 0);
                r.ring_counter = 1;
                next = 2;
            }
            break;
        case 2:
            if (r.sub_timer >= boss__boss_1__escalate__meteorite_state_time) {
                // Stage 1 gives three rings and stage 2 gives five. Tracing stage 1: ring_counter
                // is 1 after ring 0, rings 1 and 2 follow, and at counter 3 the sub-state moves
                // on.
                const int32_t rings = r.header.stage == 1 ? 3 : 5;
                if (r.ring_counter < rings) {
                    Escalation_Ring(s, r.ring_counter);
                    r.ring_counter += 1;
                    // Resets the timer by hand because the sub-state stays at 2 between rings.
                    r.sub_timer = 0.0f;
                } else {
                    next = 3;
                }
            }
            break;
        default:
            if (r.sub_timer > boss__boss_1__escalate__final_wait_time) {
                r.header.stage += 1;
                Lift_Off(s);
                Boss_Enter_State(r.header, STATE_RISING);
                // Returns before the timer update; the sub-state fields are reset by the next
                // Begin_Escalation.
                return;
            }
            break;
    }
    if (next != r.sub_state) {
        r.sub_state = next;
        r.sub_timer = 0.0f;
    }
    r.sub_timer += s.context.dt;
}

// Cancels the current animation action and moves the skull into the sky above a random point
// within 2 units of the hero. The radius is drawn uniformly, so points cluster towards the hero.
// It then shows the impact warning on the ground there, using the same damage action as the
// landing's unit area.
void Pick_Target(const Skull& s) {
    Game_Simulation& sim = s.Sim();
    if (Component_Animation_State_Machine* animation = s.Animation()) animation->flags |= Anim_Flag_Cancel_Action;
    const float r = 2.0f * s.context.random.Next_Float();
    const float a = TWO_PI * s.context.random.Next_Float();
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    glm::vec2 target(s.context.hero_x + r * std::cos(a), s.context.hero_y + r * std::sin(a));
    // The max keeps the clamp bounds ordered on tiny levels. For example, a size of 1 gives bounds
    // [1, 1] instead of [1, 0].
    target.x = std::clamp(target.x, 1.0f, std::max(1.0f, float(size.x) - 1.0f));
    target.y = std::clamp(target.y, 1.0f, std::max(1.0f, float(size.y) - 1.0f));
    const float ground = Level_Manager::Get_Ground_Height(sim, target.x, target.y);
    s.p = glm::vec3(target, ground + boss__boss_1__skull__sky_z_offset);
    Spawn_Impact_Warning(sim, glm::vec3(target, ground), Impact_Warning_Effect_Config_Id::boss_1_skull_attack, 0.0f,
                         Damage_Action_Config_Id::boss_1_skull_hit_ground_units);
}

void Landing_Decision(const Skull& s, float ratio) {
    Component_Boss_1_Skull& r = s.record;
    // -1 disables escalation for any stage other than 1 and 2, so a stage 3 skull only ever lands
    // normally.
    float limit = -1.0f;
    if (r.header.stage == 1) limit = boss__boss_1__escalate_health_limit_1_to_2;
    if (r.header.stage == 2) limit = boss__boss_1__escalate_health_limit_2_to_3;
    // A skull whose health is gone lands to die, never to escalate.
    if (limit >= 0.0f && ratio < limit && ratio > 0.0f) {
        Begin_Escalation(s);
        return;
    }
    Hit_Ground(s);
    // From stage 3 every normal landing also spawns the small meteorite rings round the skull.
    if (r.header.stage >= 3)
        Boss_1_Spawn_Meteorite_Rings(s.context, glm::vec2(s.p), boss__boss_1__stage_3__meteorite__repeat_count,
                                     boss__boss_1__stage_3__meteorite__spawn_distance,
                                     boss__boss_1__stage_3__meteorite__repeat_step_distance,
                                     boss__boss_1__stage_3__meteorite__spawn_count);
    // Death is decided in STATE_ON_GROUND, so a skull that lands with no health dies on its next
    // update.
    Boss_Enter_State(r.header, STATE_ON_GROUND);
}

// Switches hits off, kills every enemy and sets the dead animation flag before the death-moment
// effects.
void Die(const Skull& s) {
    Game_Simulation& sim = s.Sim();
    Boss_Set_Hittable(sim, s.boss, HIT_GROUP, false);
    Kill_All_Enemies(sim);
    if (Component_Animation_State_Machine* animation = s.Animation()) animation->flags |= Anim_Flag_Dead;
    Shout(s, L10n::id_boss_1_stage_death, boss__boss_1__shout__lifetime_final);
    Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_1_death);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_death_moment);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_death_moment);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
    s.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
}

void Final_Explosion(const Skull& s) {
    Game_Simulation& sim = s.Sim();
    // The explosion centre is the boss position plus the zoom-out offset.
    const glm::vec3 e = s.p + boss__boss_1__death__zoom_out_effect_offset;
    Boss_Final_Explosion(sim, e, Particle_Emission_Config_Id::boss_1_final_death, Light_Column_Config_Id::boss_1_final_death,
                         Light_Effect_Config_Id::boss_1_final_death, Camera_Shake_Config_Id::boss_1_initial_drop);
}

// Stages at or below 1 use the stage 1 time, and stages above 2 use the stage 3 time.
float Stay_Down_Time(int32_t stage) {
    if (stage <= 1) return boss__boss_1__stage_1__stay_down_time;
    if (stage == 2) return boss__boss_1__stage_2__stay_down_time;
    return boss__boss_1__stage_3__stay_down_time;
}

}  // namespace

// Spawns rings of et_boss_1_meteorite entities round a centre through the spawn queue. Every ring
// shares one random base angle, so meteorites line up radially. For example, per_ring = 4 puts
// them at base, base + pi/2, base + pi and base + 3pi/2. A rings value of 0 or less spawns
// nothing.
void Boss_1_Spawn_Meteorite_Rings(Boss_Update_Context& context, glm::vec2 centre, int32_t rings, float first_distance,
                                  float distance_step, int32_t per_ring) {
    Game_Simulation& sim = context.simulation;
    // The random draw happens before the per_ring check, so the random stream advances even when
    // nothing spawns.
    const float base = TWO_PI * context.random.Next_Float();
    if (per_ring <= 0) return;
    for (int32_t k = 0; k < rings; ++k) {
        const float d = first_distance + float(k) * distance_step;
        for (int32_t j = 0; j < per_ring; ++j) {
            const float a = float(j) / float(per_ring) * TWO_PI + base;
            Spawn_Request request;
            request.type = int32_t(Entity_Type::et_boss_1_meteorite);
            request.Place_On_Ground(sim, centre + d * glm::vec2(std::cos(a), std::sin(a)));
            sim.spawn_queue->Post_Spawn(*sim.entities, request);
        }
    }
}

void Boss_1_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_1_Skull& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    if (!position) return;
    glm::vec3& p = position->position;
    float h = 0.0f;
    // Raw health, left at 0 when the boss has no health component; STATE_ON_GROUND and the respawn
    // slots both read that 0 as dead.
    if (const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss)) h = health->health;
    // The ratio is taken before this update's state work and is only used when an attack fall
    // lands.
    const float ratio = Boss_Health_Ratio(sim, boss);
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Skull s{context, boss, record, p, ground, ground + boss__boss_1__skull__sky_z_offset};
    Boss_Header& header = record.header;

    // From stage 2, while the boss is alive, it keeps four spawner slots and two spirit slots
    // filled. Spawners respawn faster or slower by stage; spirits always use the stage 2 time.
    if (header.stage >= 2 && h > 0.0f) {
        Boss_Update_Respawn_Slots(context, record.spawners, 4, "Boss 1 Spawner %d",
                                  int32_t(Entity_Type::et_boss_crystal_skellington_melee_1),
                                  header.stage == 2 ? boss__boss_1__stage_2__respawn_time_spawner
                                                    : boss__boss_1__stage_3__respawn_time_spawner);
        Boss_Update_Respawn_Slots(context, record.spirits, 2, "Boss 1 Spirit %d",
                                  int32_t(Entity_Type::et_spirit_dispenser),
                                  boss__boss_1__stage_2__respawn_time_spirit_dispenser);
    }

    const float fall = boss__boss_1__skull__fall_time;
    switch (header.state) {
        case STATE_WAITING:
            Boss_Set_Hittable(sim, boss, HIT_GROUP, false);
            // Held in the sky and unhittable on every update until the hero enters the trigger
            // area.
            p.z = s.sky;
            if (Boss_Is_Hero_In_Area(context, "Boss 1 Start Trigger", glm::vec2(p))) {
                // The starting stage comes from a debug tweak, clamped to 1..3.
                header.stage = std::clamp(boss__boss_1__debug__first_stage, 1, 3);
                Boss_Focus_Camera(sim, boss, glm::vec3(p.x, p.y, ground + boss__boss_1__intro__camera_z_offset));
                Boss_Enter_State(header, STATE_INTRO_DROP);
            }
            break;
        case STATE_INTRO_DROP:
            // Interpolates from sky down to ground over fall.
            p.z = s.sky + Boss_Progress(header.timer, fall) * (ground - s.sky);
            if (header.timer >= fall) {
                Hit_Ground(s);
                // Hit_Ground made the boss hittable; during the intro it is switched straight back
                // off.
                Boss_Set_Hittable(sim, boss, HIT_GROUP, false);
                Spawn_Light_Effect(sim, p, Light_Effect_Config_Id::boss_1_intro);
                s.Action(0, false);
                Shout(s, L10n::id_boss_1_intro_shout_1, boss__boss_1__shout__lifetime);
                Boss_Enter_State(header, STATE_INTRO_LINE_1);
            }
            break;
        case STATE_INTRO_LINE_1:
            if (header.timer > boss__boss_1__shout__lifetime) {
                s.Action(0, false);
                Shout(s, L10n::id_boss_1_intro_shout_2, boss__boss_1__shout__lifetime);
                Boss_Enter_State(header, STATE_INTRO_LINE_2);
            }
            break;
        case STATE_INTRO_LINE_2:
            if (header.timer > boss__boss_1__shout__lifetime) {
                Boss_Release_Camera(sim);
                Lift_Off(s);
                Boss_Enter_State(header, STATE_RISING);
            }
            break;
        case STATE_ESCALATION: Run_Escalation(s); break;
        case STATE_RISING:
            // Interpolates from ground up to sky over the rise time.
            p.z = ground + Boss_Progress(header.timer, boss__boss_1__skull__rise_time) * (s.sky - ground);
            if (header.timer > boss__boss_1__skull__rise_time) {
                Pick_Target(s);
                Boss_Enter_State(header, STATE_ATTACK_FALL);
            }
            break;
        case STATE_ATTACK_FALL: {
            const float t = Warning_Time(sim, Impact_Warning_Effect_Config_Id::boss_1_skull_attack);
            // The fall is timed to end just as the warning does: it starts when the timer reaches
            // t - fall. For example, with t = 3 and fall = 1, the skull descends between timer
            // values 2 and 3 and lands on the first update past 3.
            p.z = s.sky + Boss_Progress(header.timer - (t - fall), fall) * (ground - s.sky);
            if (header.timer > t) Landing_Decision(s, ratio);
            break;
        }
        case STATE_ON_GROUND:
            // Only a grounded skull can die. The instadeath debug tweak forces death here.
            if (h <= 0.0f || boss__boss_1__debug__instadeath) {
                Die(s);
                Boss_Enter_State(header, STATE_DYING);
            } else if (header.timer > Stay_Down_Time(header.stage)) {
                Lift_Off(s);
                Boss_Enter_State(header, STATE_RISING);
            }
            break;
        case STATE_DYING:
            // Shakes on every update and fires a lightning bolt each time lightning_timer passes
            // the interval, until the animation time ends in the final explosion.
            Boss_Death_Shake(context, glm::vec2(p));
            record.lightning_timer += context.dt;
            if (record.lightning_timer >= boss__boss_1__death__lightning_interval) {
                record.lightning_timer = 0.0f;
                Spawn_Lightning_Effect(sim, p, Lightning_Effect_Config_Id::boss_1_death);
            }
            if (header.timer >= boss__boss_1__death__animation_fx_time) {
                Final_Explosion(s);
                Boss_Enter_State(header, STATE_REMOVAL);
            }
            break;
        case STATE_REMOVAL:
            // Removal is left entirely to the companion helper, which is given the state timer.
            Boss_Update_Companion(sim, boss, record.companion, header.timer,
                                  boss__boss_1__death__wait_after_final_explosion);
            break;
        default: break;
    }
    // Advanced once per update for whichever state is current after the switch.
    header.timer += context.dt;

    // Faces the hero at most every 0.5 s rather than on every update.
    if (record.facing_timer <= 0.0f) {
        if (Component_Animation_State_Machine* animation = s.Animation()) Boss_Face_Hero(context, p, *animation);
        record.facing_timer = 0.5f;
    }
    record.facing_timer -= context.dt;

    const float fade = boss__boss_1__skull__shadow_z_fadeout_height;
    // Full shadow on the ground, fading linearly to nothing at fade height. For example, fade = 4
    // and a height of 1 gives 0.75. A fade of 0 skips the division and keeps the shadow at full.
    const float strength = fade == 0.0f ? 1.0f : 1.0f - std::clamp((p.z - ground) / fade, 0.0f, 1.0f);
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(boss))
        shadow->scale = strength;
    Boss_Set_Minion_Damage_Multiplier(sim, boss, -1.0f);
}

// On the first update the meteorite takes its spawn position as target, picks a spin, jumps to the
// sky, hides, and shows a warning with a sound. It then waits until only the fall time of the
// warning remains, falls visibly with a ribbon trail, and on impact spawns effects and two damage
// areas before queueing its own destruction.
void Boss_1_Meteorite_Update(Boss_Update_Context& context, Entity_Handle meteorite, Component_Boss_1_Meteorite& m) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(meteorite);
    if (!position) return;
    glm::vec3& q = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, q.x, q.y);
    const float sky = ground + boss__boss_1__meteorite__sky_z_offset;
    const float fall = boss__boss_1__meteorite__fall_time;
    Component_Sprite* sprite = sim.components.Get<Component_Sprite>().Find_Component(meteorite);
    switch (m.state) {
        case 0: {
            m.target = q;
            // Spin speed is 10..20 radians per second, in either direction.
            const float speed = 10.0f + 10.0f * context.random.Next_Float();
            m.spin = speed * (context.random.Next_Float() > 0.5f ? 1.0f : -1.0f);
            q.z = sky;
            if (sprite) sprite->visible = 0;
            Spawn_Impact_Warning(sim, m.target, Impact_Warning_Effect_Config_Id::boss_1_meteorite_attack, 0.0f,
                                 Damage_Action_Config_Id::boss_1_meteorite_explosion);
            Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_meteorite_spawn_warning_sfx), m.target, 1.0f);
            Boss_Enter_State(m.state, m.timer, 1);
            break;
        }
        case 1:
            // For example, a 2 s warning and a 0.5 s fall start the fall at 1.5 s, so the
            // meteorite lands as the warning ends.
            if (m.timer >= Warning_Time(sim, Impact_Warning_Effect_Config_Id::boss_1_meteorite_attack) - fall)
                Boss_Enter_State(m.state, m.timer, 2);
            break;
        default: {
            q.z = sky + Boss_Progress(m.timer, fall) * (ground - sky);
            if (sprite) {
                sprite->visible = 1;
                const float turned = sprite->rotation + m.spin * context.dt;
                // Wraps rotation into [0, 2pi). For example, 7.0 becomes 7.0 - 6.283, which is
                // about 0.717.
                sprite->rotation = turned - std::floor(turned / TWO_PI) * TWO_PI;
            }
            // The ribbon is only touched while its entity is still alive.
            Component_Ribbon* ribbon = Boss_Entity_Alive(sim, m.ribbon)
                                           ? sim.components.Get<Component_Ribbon>().Find_Component(m.ribbon)
                                           : nullptr;
            if (ribbon)
                Meteorite_Ribbon_Add_Points(sim, context.random, *ribbon, glm::vec3(q.x, q.y, sky),
                                            glm::vec3(q.x, q.y, ground), q, m.ribbon_distance);
            // True only in the single update in which the timer crosses 0.2 s, so the woosh plays
            // once.
            if (m.timer - context.dt < 0.2f && 0.2f <= m.timer)
                Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_meteorite_woosh_1_sfx), q, 1.0f);
            if (m.timer >= fall) {
                // Fades the ribbon out and drops the handle so later updates of this meteorite
                // leave the ribbon alone.
                if (ribbon) ribbon->fade = 0.0f;
                m.ribbon = ENTITY_NONE;
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
                Spawn_Light_Effect(sim, q, Light_Effect_Config_Id::meteorite_explosion);
                Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::meteorite_explosion_1);
                Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::meteorite_explosion_2);
                Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_explosion_meteorite_1_sfx), q, 1.0f);
                Spawn_Damage_Area(sim, meteorite, Owner_Type::environment,
                                  Damage_Action_Config_Id::boss_1_meteorite_explosion, glm::vec2(q), glm::vec2(0.0f));
                // A second area with no owner, using the earthquake damage action.
                Spawn_Damage_Area(sim, meteorite, Owner_Type::none, Damage_Action_Config_Id::earthquake_damage,
                                  glm::vec2(q), glm::vec2(0.0f));
                sim.spawn_queue->Post_Destroy(meteorite);
            }
            break;
        }
    }
    m.timer += context.dt;
}
