// Boss 4, the shielded cube: it drops into its arena, talks and raises a shield
// that holds while any of its shield generators stands. It fights by boosting
// across the arena at the hero, bouncing off the level border; after a number
// of boosts it stomps down in the centre, and in its last stage two opposite
// beams sweep a full turn round it. It escalates twice by flying up, speaking
// and stomping down in the centre.
#include "game/bosses/boss_processor.h"
#include "engine/core/log.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_bosses.h"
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
#include "game/sim/entity_manager.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/level_script_runner.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
// Label handed to Boss_Action_Finished with every action check made through
// Boss_4::Action_Finished.
constexpr const char* WHO = "Boss_4";
// STAGES is both the count of stage configs that Stage() can index and the cap that escalation
// raises the stage to; SPINE_TALK is set whenever a shout line is posted and SPINE_BOOST on
// entering a boost, while HIT_GROUP goes to every Boss_Set_Hittable call.
enum : int32_t { HIT_GROUP = 9, STAGES = 3, SPINE_TALK = 14, SPINE_BOOST = 2 };
// The numeric order matters: Fighting treats every state above STATE_LAST_INTRO_LINE, except dying
// and removal, as the fight, so a new state must be placed with that test in mind.
enum : int32_t {
    STATE_WAITING = 0,
    STATE_CAMERA_WAIT = 1,
    STATE_INTRO_LINES = 2,
    STATE_DROP = 3,
    STATE_LAST_INTRO_LINE = 4,
    STATE_SETTLE = 5,
    STATE_DECISION = 6,
    STATE_ESCALATION_RISE = 7,
    STATE_ESCALATION_LINE = 8,
    STATE_ESCALATION_END = 9,
    STATE_BOOST_PREPARE = 10,
    STATE_BOOST = 11,
    STATE_BOOST_END = 12,
    STATE_BEAM_ATTACK_START = 13,
    STATE_HOVER_CENTRE = 14,
    STATE_STOMP = 15,
    STATE_BEAM_PREPARE = 16,
    STATE_BEAM_SWEEP = 17,
    STATE_COOLDOWN = 18,
    STATE_DYING = 19,
    STATE_REMOVAL = 20,
};

// Every update reads the single config with id 0; the reference is held in Boss_4 for that update
// only.
const Boss_4_Config& Config_Of(const Game_Simulation& simulation) {
    return *simulation.configuration->Get_Boss_4_Config(Boss_4_Config_Id(0));
}

// Built fresh in each Boss_4_Update; p aliases the position component, so writes to p move the
// boss, while ground is sampled once at the start-of-update position and is not resampled when a
// state moves p.
struct Boss_4 {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_4& record;
    glm::vec3& p;
    float ground;
    const Boss_4_Config& config;

    Game_Simulation& Sim() const { return context.simulation; }
    // The stage is clamped to 1..STAGES before the index is taken, so stage 0 reads entry 0 and
    // stage 5 reads entry 2.
    const Boss_4_Config::Stage_Config& Stage() const {
        return config.stage_config[std::clamp(record.header.stage, 1, int32_t(STAGES)) - 1];
    }
    Component_Animation_State_Machine* Animation() const {
        return Sim().components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    }
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    void Action(uint8_t action, int8_t variant, bool hold = false) const {
        Boss_Play_Action(Sim(), boss, record.action, action, variant, hold);
    }
    bool Action_Finished() const { return Boss_Action_Finished(Sim(), boss, record.action, record.header.timer, WHO); }
    // record.hittable mirrors the hit group, because the death check in Boss_4_Update only runs
    // while that field is set.
    void Set_Hittable(bool on) const {
        Boss_Set_Hittable(Sim(), boss, HIT_GROUP, on);
        record.hittable = on ? 1 : 0;
    }
    // Does nothing when the boss has no animation state machine component.
    void Face_Hero() const {
        if (Component_Animation_State_Machine* animation = Animation()) Boss_Face_Hero(context, p, *animation);
    }
    // A missing spine component or instance makes this a no-op; callers pass -1 to leave the talk
    // or boost animation.
    void Spine(int32_t animation) const {
        if (const Component_Spine_Instance* spine =
                Sim().components.Get<Component_Spine_Instance>().Find_Component(boss))
            if (spine->instance) spine->instance->Set_Animation_On_Track(animation, true, 1, nullptr);
    }
};

// The damage area's sensors (its own, or its fan's) switched on or off.
void Switch_Damage(Game_Simulation& simulation, Entity_Handle area, bool on) {
    // A dead or missing area is skipped, which lets death and waiting code switch the boost damage
    // off without checking it first.
    if (!Boss_Entity_Alive(simulation, area)) return;
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    if (Component_Sensor* sensor = sensors.Find_Component(area)) sensor->enabled = on ? 1 : 0;
    // The fan's sensors sit on child entities, so each direct child is switched to the same value
    // as the area itself.
    const Entity_Children& children = simulation.entities->Get_Children(area);
    for (int32_t i = 0; i < children.count; ++i)
        if (Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i])))
            sensor->enabled = on ? 1 : 0;
}

// Shared by the intro drop and the centre stomp: the stomp damage area is placed at the boss's
// ground position, with light, shockwave, debris, shake and sound at the same point.
void Stomp_Impact(const Boss_4& b) {
    Game_Simulation& sim = b.Sim();
    Spawn_Damage_Area(sim, b.boss, Owner_Type::environment, Damage_Action_Config_Id::boss_4_stomp, glm::vec2(b.p),
                      glm::vec2(0.0f));
    Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_4_land);
    Spawn_Shockwave(sim, b.p, Particle_Shockwave_Config_Id::boss_4_land);
    Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::rock_chunks_big);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
    b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
}

// The muzzle is set one direction length from the boss at the boss's height; during the sweep the
// beam weapons aim at these muzzles, so the emitter positions steer the beams.
void Place_Emitter(const Boss_4& b, int32_t i, glm::vec2 direction) {
    if (Component_Position* emitter = b.context.positions.Find_Component(b.record.beams[i].muzzle))
        emitter->position = glm::vec3(b.p.x + direction.x, b.p.y + direction.y, b.p.z);
}

void Enter(const Boss_4& b, int32_t state);

// Escalation, a beam attack after enough boosts, or the next boost.
int32_t Decide(const Boss_4& b) {
    // Health only triggers escalation in stages 1 and 2. For example, in stage 1 with
    // escalate_health 0.66 and a health ratio of 0.6, the boss leaves for STATE_ESCALATION_RISE
    // and the boost count restarts.
    Component_Boss_4& r = b.record;
    const bool low = (r.header.stage == 1 || r.header.stage == 2) &&
                     Boss_Health_Ratio(b.Sim(), b.boss) < b.Stage().escalate_health;
    // The last stage has nothing to escalate to: the debug switch is ignored there.
    const bool forced = boss__boss_4__debug_trigger_escalate && r.header.stage < STAGES;
    if (low || forced) {
        // The debug switch is cleared once it is consumed, so it forces a single escalation.
        if (forced) boss__boss_4__debug_trigger_escalate = false;
        r.boost_count = 0;
        return STATE_ESCALATION_RISE;
    }
    const int32_t per_beam = b.Stage().boost_per_beam;
    // r.header.state still holds the state being left, because Enter records the new one only
    // after Decide returns. A beam attack is therefore chosen only right after a boost ends. With
    // boost_per_beam 3 the third BOOST_PREPARE brings the count to 3 and the following decision
    // starts the beam attack. A value below 1 never starts one.
    if (r.header.state == STATE_BOOST_END && per_beam >= 1 && r.boost_count >= per_beam) {
        r.boost_count = 0;
        return STATE_BEAM_ATTACK_START;
    }
    return STATE_BOOST_PREPARE;
}

void Enter(const Boss_4& b, int32_t state) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_4& r = b.record;
    // STATE_DECISION is never stored; it is replaced by the chosen state before the entry actions
    // and before the header is written.
    if (state == STATE_DECISION) state = Decide(b);
    switch (state) {
        // Unhittable for the whole rise, line and return; animation variant 4 is set straight on
        // the state machine rather than through Action.
        case STATE_ESCALATION_RISE:
            b.Set_Hittable(false);
            b.Face_Hero();
            Spawn_Light_Column(sim, b.p, Light_Column_Config_Id::boss_4_fly_up);
            Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_4_fly_up);
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
            Spawn_Shockwave(sim, b.p, Particle_Shockwave_Config_Id::boss_4_land);
            b.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
            if (Component_Animation_State_Machine* animation = b.Animation()) animation->variant = 4;
            break;
        case STATE_BOOST_PREPARE: {
            b.Face_Hero();
            b.Set_Hittable(true);
            // Each prepared boost counts toward boost_per_beam, and the direction is fixed here
            // toward the hero, falling back to (0, 1) when the hero stands on the boss's point.
            r.boost_count += 1;
            r.boost_direction = Normalize_Or_Default(glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p),
                                                     glm::vec2(0.0f, 1.0f));
            Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_4_boost, b.p, r.boost_direction);
            b.Sound(Assets::Asset_Id::audio_boss_warning_1_sfx);
            b.Action(3, 2);
            break;
        }
        case STATE_BOOST:
            // The contact damage is live only from here until it is switched off near the end of
            // Boost or on boost end.
            Switch_Damage(sim, r.boost_damage, true);
            Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_4_boost_start);
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
            b.Sound(Assets::Asset_Id::audio_boss_rise_up_1_sfx);
            b.Spine(SPINE_BOOST);
            break;
        case STATE_BOOST_END:
            Switch_Damage(sim, r.boost_damage, false);
            b.Spine(-1);
            b.Action(1, 0);
            break;
        case STATE_BEAM_ATTACK_START:
            b.Set_Hittable(false);
            // The final argument asks Boss_Play_Action to hold the action, and
            // STATE_BEAM_ATTACK_START waits for it to finish.
            b.Action(7, 0, true);
            b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
            break;
        case STATE_HOVER_CENTRE: {
            // The boss jumps to the level centre at hover height above that point's ground; a 64
            // by 32 level gives the centre (32, 16). The warning marks where Stomp_Impact will
            // land.
            const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
            const glm::vec2 centre(float(size.x) * 0.5f, float(size.y) * 0.5f);
            const float ground = Level_Manager::Get_Ground_Height(sim, centre.x, centre.y);
            b.p = glm::vec3(centre, ground + b.config.fly_up_hover_height);
            b.Action(8, 0);
            Spawn_Light_Effect(sim, glm::vec3(centre, ground), Light_Effect_Config_Id::boss_4_teleport_in);
            Spawn_Impact_Warning(sim, glm::vec3(centre, ground), Impact_Warning_Effect_Config_Id::boss_4_stomp, 0.0f,
                                 Damage_Action_Config_Id::boss_4_stomp);
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
            b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
            break;
        }
        case STATE_BEAM_PREPARE:
            b.Set_Hittable(true);
            b.Face_Hero();
            // Flipping the sign on each beam attack makes successive sweeps turn in opposite
            // directions.
            r.beam_sign = -r.beam_sign;
            // Both emitters start on the x axis, matching the two warning rows, so the sweep
            // begins from angle 0 and its opposite.
            Place_Emitter(b, 0, glm::vec2(1.0f, 0.0f));
            Place_Emitter(b, 1, glm::vec2(-1.0f, 0.0f));
            Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_4_epic_beam, b.p, glm::vec2(1.0f, 0.0f));
            Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_4_epic_beam, b.p, glm::vec2(-1.0f, 0.0f));
            b.Action(4, 3);
            b.Sound(Assets::Asset_Id::audio_boss_beam_prepare_1_sfx);
            break;
        case STATE_BEAM_SWEEP: Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud); break;
        case STATE_COOLDOWN: b.Action(2, 0); break;
        default: break;
    }
    // Runs after the switch so Decide and the entry actions still see the previous state in
    // r.header.state.
    Boss_Enter_State(r.header, state);
}

// The sweep angle: easing in over A seconds, then even to R whole turns at T.
float Sweep_Angle(float timer, float T, float A, float R) {
    // Worked example: T 4, A 1, R 1 gives full 2π and theta_a π/4, which is reached at timer 1. At
    // timer 2.5 the linear part adds half of the remaining 7π/4, giving 9π/8, and from timer 4 on
    // the angle stays at 2π.
    const float full = R * TWO_PI;
    // A non-positive T makes the ease-in alone cover the full angle.
    const float theta_a = T > 0.0f ? (A * 0.5f / T) * full : full;
    if (timer < A) {
        const float t = Boss_Progress(timer, A);
        return t * t * theta_a;
    }
    // A non-positive or NaN T minus A leaves the angle at the end of the ease-in.
    if (!(T - A > 0.0f)) return theta_a;
    return theta_a + std::clamp((timer - A) / (T - A), 0.0f, 1.0f) * (full - theta_a);
}

void Boost(const Boss_4& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_4& r = b.record;
    const Boss_4_Config::Stage_Config& s = b.Stage();
    // Speed is reduced by Boss_Progress over boost_move_time; a non-positive move time keeps full
    // speed for the whole boost.
    const float speed = s.boost_move_speed * (1.0f - (s.boost_move_time > 0.0f ? Boss_Progress(r.header.timer, s.boost_move_time) : 0.0f));
    if (Component_Physics_Body* body = sim.components.Get<Component_Physics_Body>().Find_Component(b.boss))
        body->requested_velocity = r.boost_direction * speed;
    Boss_Move_On_Ground(sim, b.context.dt, b.boss);
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    const float m = b.config.move_collider_size * 0.5f;
    const glm::vec2 before(b.p);
    glm::vec2 after = before;
    // A collider wider than the level has no room to clamp into: it keeps to the centre.
    after.x = float(size.x) - m > m ? std::clamp(before.x, m, float(size.x) - m) : float(size.x) * 0.5f;
    after.y = float(size.y) - m > m ? std::clamp(before.y, m, float(size.y) - m) : float(size.y) * 0.5f;
    // A change means the boss was pushed back inside; n points inward. For a right-wall hit,
    // before.x 39 becomes 38, n is (-1, 0), and the direction (0.6, 0.8) reflects to (-0.6, 0.8).
    // At a corner both axes move, so n is diagonal.
    if (after != before) {
        // The height is re-snapped to the ground at the clamped point.
        b.p = glm::vec3(after, Level_Manager::Get_Ground_Height(sim, after.x, after.y));
        const glm::vec2 n = Normalize_Or_Default(after - before, glm::vec2(0.0f));
        r.boost_direction = r.boost_direction - 2.0f * (r.boost_direction.x * n.x + r.boost_direction.y * n.y) * n;
        Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
        b.Sound(Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx);
    }
    Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_4_boosting_ground);
    // Damage stops before the move does. With a move time of 1.5 and 0.3 disabled at the end,
    // contact damage switches off once the timer passes 1.2.
    if (r.header.timer > s.boost_move_time - s.boost_move_time_damage_disabled_at_end) Switch_Damage(sim, r.boost_damage, false);
    if (r.header.timer > s.boost_move_time) Enter(b, STATE_BOOST_END);
}

void Sweep(const Boss_4& b) {
    const Boss_4_Config::Stage_Config& s = b.Stage();
    // beam_sign sets the turn direction.
    const float phi = b.record.beam_sign * Sweep_Angle(b.record.header.timer, s.beam_attack_full_time,
                                                        s.beam_attack_acceleration_time, s.beam_attack_full_revolutions);
    const glm::vec2 d(std::cos(phi), std::sin(phi));
    Place_Emitter(b, 0, d);
    // The second emitter is always opposite the first, so the two beams stay in a straight line
    // through the boss.
    Place_Emitter(b, 1, -d);
    if (b.record.header.timer > s.beam_attack_full_time) Enter(b, STATE_COOLDOWN);
}

void Shout_Step(const Boss_4& b, bool skip) {
    // The talk animation starts only on the update where Boss_Shout_Update reports a newly posted
    // line.
    if (Boss_Shout_Update(b.record.shout, b.Sim(), b.context.dt, b.p, skip) == BOSS_SHOUT_POSTED) b.Spine(SPINE_TALK);
}

void Start_Death(const Boss_4& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_4& r = b.record;
    Spawn_Light_Column(sim, b.p, Light_Column_Config_Id::boss_4_fly_up);
    Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_4_death_moment);
    Spawn_Shockwave(sim, b.p, Particle_Shockwave_Config_Id::boss_4_land);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_death_moment);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_death_moment);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
    b.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
    // The dead flag, unhittable state, lowered shield and damage switch-off all come before the
    // state change, so nothing in the dying states can hurt or be hurt.
    if (Component_Animation_State_Machine* animation = b.Animation()) animation->flags |= Anim_Flag_Dead;
    b.Set_Hittable(false);
    r.shield_active = 0;
    Switch_Damage(sim, r.boost_damage, false);
    // The camera is released only if the intro still held it, keeping the release paired with the
    // focus.
    if (r.camera_held) {
        Boss_Release_Camera(sim);
        r.camera_held = 0;
    }
    // Passing true stops the level script, when one is running, so it does not act during the
    // death sequence.
    if (sim.script_runner) sim.script_runner->Stop(true);
    Enter(b, STATE_DYING);
}

void Run_State(const Boss_4& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_4& r = b.record;
    Boss_Header& h = r.header;
    // The debug skip shortens each intro wait to a single update.
    const bool skip = boss__boss_4__debug_skip_intro;
    const Boss_4_Config::Stage_Config& s = b.Stage();
    switch (h.state) {
        case STATE_WAITING:
            // Re-applied on every waiting update until the hero enters the trigger area.
            b.Set_Hittable(false);
            Switch_Damage(sim, r.boost_damage, false);
            b.Face_Hero();
            if (Boss_Is_Hero_In_Area(b.context, "Boss 4 Start Trigger", glm::vec2(b.p))) {
                // Camera focus and camera_held are set together, so that Start_Death and the last
                // intro line can release the camera exactly once.
                Boss_Focus_Camera(sim, b.boss, b.p + boss__boss_4__intro__camera_focus_offset);
                r.camera_held = 1;
                Enter(b, STATE_CAMERA_WAIT);
            }
            break;
        case STATE_CAMERA_WAIT:
            if (h.timer >= boss__boss_4__intro__camera_wait || skip) {
                const int32_t lines[] = {L10n::id_boss_4_intro_shout_1, L10n::id_boss_4_intro_shout_2};
                Boss_Shout_Set_Lines(r.shout, lines, 2, boss__boss_4__shout__offset_intro, boss__boss_4__shout__lifetime_intro);
                Enter(b, STATE_INTRO_LINES);
            }
            break;
        case STATE_INTRO_LINES:
            Shout_Step(b, skip);
            // The state advances once the shout index has passed the last queued line.
            if (r.shout.current >= r.shout.count) {
                b.Spine(-1);
                b.Action(0, 0);
                b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
                Enter(b, STATE_DROP);
            }
            break;
        case STATE_DROP: {
            const float hit = boss__boss_4__intro__animation_hit_ground;
            // The stomp fires on the one update whose span, from timer to timer plus dt, crosses
            // the hit time. For example, with a hit time of 0.8 and dt 0.1, it fires at timer
            // 0.75. The timer is advanced only after Run_State returns.
            if ((h.timer < hit && hit <= h.timer + b.context.dt) || skip) Stomp_Impact(b);
            // Lift falls from 2 to 0 over the first second, for example 0.5 at timer 0.75;
            // Boss_4_Update adds it to the height to shrink the shadow.
            r.shadow_lift = 2.0f - 2.0f * std::clamp(h.timer, 0.0f, 1.0f);
            if (skip || b.Action_Finished()) {
                Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_4_shield_enabled_initial);
                Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_4_shield_enabled_initial);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
                // The shield comes up here, which also starts the shield generator respawns in
                // Boss_4_Update.
                r.shield_active = 1;
                r.shadow_lift = 0.0f;
                const int32_t line = L10n::id_boss_4_intro_shout_3;
                Boss_Shout_Set_Lines(r.shout, &line, 1, boss__boss_4__shout__offset_intro, boss__boss_4__shout__lifetime_intro);
                Enter(b, STATE_LAST_INTRO_LINE);
            }
            break;
        }
        case STATE_LAST_INTRO_LINE:
            Shout_Step(b, skip);
            if (r.shout.current >= r.shout.count) {
                b.Spine(-1);
                Boss_Release_Camera(sim);
                r.camera_held = 0;
                b.Set_Hittable(true);
                Enter(b, STATE_SETTLE);
            }
            break;
        case STATE_SETTLE:
            // After one second the boss decides; this is also where intro and stage 1 and 2 stomps
            // lead.
            if (h.timer > 1.0f) Enter(b, STATE_DECISION);
            break;
        case STATE_ESCALATION_RISE: {
            const float t = Boss_Progress(h.timer, b.config.fly_up_time);
            // Height follows sin(t·π/2), rising fastest at first and reaching fly_up_hover_height
            // when t is 1.
            b.p.z = b.ground + std::sin(t * PI * 0.5f) * b.config.fly_up_hover_height;
            if (t >= 1.0f) {
                // Only stages 1 and 2 can escalate, so any stage other than 1 here is stage 2.
                const int32_t line = h.stage == 1 ? L10n::id_boss_4_stage_escalation_1 : L10n::id_boss_4_stage_escalation_2;
                Boss_Shout_Set_Lines(r.shout, &line, 1, boss__boss_4__shout__offset_escalate,
                                     boss__boss_4__shout__lifetime_escalate);
                Enter(b, STATE_ESCALATION_LINE);
            }
            break;
        }
        case STATE_ESCALATION_LINE:
            Shout_Step(b, false);
            if (r.shout.current >= r.shout.count) {
                b.Spine(-1);
                b.Action(7, 0, true);
                b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
                Enter(b, STATE_ESCALATION_END);
            }
            break;
        case STATE_ESCALATION_END:
            if (b.Action_Finished()) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
                // The raise is capped at STAGES; escalating from 2 to 3 makes the following stomp
                // lead into the beam attack.
                h.stage = std::min(h.stage + 1, int32_t(STAGES));
                Enter(b, STATE_HOVER_CENTRE);
            }
            break;
        case STATE_BOOST_PREPARE:
            if (h.timer > s.boost_prepare_time) Enter(b, STATE_BOOST);
            break;
        case STATE_BOOST: Boost(b); break;
        case STATE_BOOST_END:
            if (h.timer > s.boost_end_wait_time) Enter(b, STATE_DECISION);
            break;
        case STATE_BEAM_ATTACK_START:
            if (b.Action_Finished()) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
                Enter(b, STATE_HOVER_CENTRE);
            }
            break;
        case STATE_HOVER_CENTRE:
            if (h.timer > s.beam_stomp_hover_wait) Enter(b, STATE_STOMP);
            break;
        case STATE_STOMP: {
            const float t = Boss_Progress(h.timer, b.config.fly_down_time);
            // sin(t·π/2 + π/2) equals cos(t·π/2), so the height falls from hover to ground, slowly
            // at first.
            b.p.z = b.ground + std::sin(t * PI * 0.5f + PI * 0.5f) * b.config.fly_up_hover_height;
            if (h.timer > b.config.fly_down_time) {
                b.p.z = b.ground;
                Stomp_Impact(b);
                // Before stage 3 a beam attack start only ends in a stomp and a settle; the beams
                // sweep only in the last stage.
                Enter(b, h.stage < STAGES ? STATE_SETTLE : STATE_BEAM_PREPARE);
            }
            break;
        }
        case STATE_BEAM_PREPARE:
            if (h.timer > s.beam_attack_prepare_wait) Enter(b, STATE_BEAM_SWEEP);
            break;
        case STATE_BEAM_SWEEP: Sweep(b); break;
        case STATE_COOLDOWN:
            if (h.timer > s.beam_attack_cooldown_wait) Enter(b, STATE_DECISION);
            break;
        case STATE_DYING:
            // Repeated on each dying update so that no enemy outlasts the boss.
            Kill_All_Enemies(sim);
            Boss_Death_Shake(b.context, glm::vec2(b.p));
            // death_line_shown makes the line queue only once, however long the state runs.
            if (h.timer > boss__boss_4__death__shout_trigger_time && !r.death_line_shown) {
                const int32_t line = L10n::id_boss_4_stage_death;
                Boss_Shout_Set_Lines(r.shout, &line, 1, boss__boss_4__shout__offset_death, boss__boss_4__shout__lifetime_death);
                r.death_line_shown = 1;
            }
            Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, false);
            if (h.timer >= boss__boss_4__death__state_time) {
                const glm::vec3 e = b.p + glm::vec3(0.0f, 0.0f, boss__boss_4__death__final_explosion_z);
                Boss_Final_Explosion(sim, e, Particle_Emission_Config_Id::boss_4_final_death, Light_Column_Config_Id::boss_4_final_death,
                                     Light_Effect_Config_Id::boss_4_final_death, Camera_Shake_Config_Id::boss_4_final_death);
                Enter(b, STATE_REMOVAL);
            }
            break;
        case STATE_REMOVAL:
            Kill_All_Enemies(sim);
            Boss_Update_Companion(sim, b.boss, r.companion, h.timer, boss__boss_4__death__wait_after_final_explosion);
            break;
        // Any unknown state falls back to a fresh decision.
        default: Enter(b, STATE_DECISION); break;
    }
}

bool Fighting(int32_t state) {
    // States 5 to 18 count as fighting.
    return state > STATE_LAST_INTRO_LINE && state != STATE_DYING && state != STATE_REMOVAL;
}

}  // namespace

// Exposes the sweep curve outside this file with the same argument order.
float Boss_4_Sweep_Angle(float timer, float full_time, float acceleration_time, float revolutions) {
    return Sweep_Angle(timer, full_time, acceleration_time, revolutions);
}

void Boss_4_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_4& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    if (!position) return;
    glm::vec3& p = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Boss_4 b{context, boss, record, p, ground, Config_Of(sim)};
    Boss_Header& h = record.header;
    // Cleared before the state runs so that the boss stands still in every state but a boost.
    if (Component_Physics_Body* body = sim.components.Get<Component_Physics_Body>().Find_Component(boss))
        body->requested_velocity = glm::vec2(0.0f);

    Run_State(b);
    // The timer advances after the state code, so every duration check sees the time spent before
    // this update.
    h.timer += context.dt;

    const Boss_4_Config::Stage_Config& s = b.Stage();
    // The two shield generator slots refill only after the shield is raised and while the stage's
    // interval is positive; the generators are then linked to the boss again.
    if (record.shield_active && s.shield_generator_respawn_interval > 0.0f) {
        Boss_Update_Respawn_Slots(context, record.shields, 2, "Boss 4 Shield %d",
                                  int32_t(Entity_Type::et_shield_generator), s.shield_generator_respawn_interval);
        Boss_Link_Shield_Generators(sim, boss, record.shields, 2);
    }
    if (Fighting(h.state)) {
        if (s.spirit_dispenser_respawn_interval > 0.0f)
            Boss_Update_Respawn_Slots(context, record.spirits, 2, "Boss 4 Spirit %d",
                                      int32_t(Entity_Type::et_spirit_dispenser), s.spirit_dispenser_respawn_interval);
        if (s.spawner_respawn_interval > 0.0f)
            Boss_Update_Respawn_Slots(context, record.spawners, 4, "Boss 4 Spawner %d",
                                      int32_t(Entity_Type::et_boss_crystal_skellington_melee_1),
                                      s.spawner_respawn_interval);
        const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss);
        // Death is checked only while hittable, so health at or below zero during an unhittable
        // state takes effect once the boss can be hit again.
        if (record.hittable && ((health && health->health <= 0.0f) || boss__boss_4__debug_instadeath)) Start_Death(b);
    }

    for (Boss_Weapon_Slot& beam : record.beams) {
        // A beam gets its muzzle as a target only during the sweep and only while that muzzle is
        // alive; otherwise it is updated with ENTITY_NONE.
        const Entity_Handle target = h.state == STATE_BEAM_SWEEP && Boss_Entity_Alive(sim, beam.muzzle) ? beam.muzzle
                                                                                                         : ENTITY_NONE;
        beam.weapon.Update(sim, context.random, context.dt, boss, p, glm::vec2(0.0f), target);
    }
    // The environment clearer and boost damage area follow the boss's final position for this
    // update.
    for (Entity_Handle area : {record.environment_clearer, record.boost_damage})
        if (Boss_Entity_Alive(sim, area))
            if (Component_Position* at = context.positions.Find_Component(area)) at->position = p;

    Boss_Update_Generator_Shield(sim, boss, record.shield_up);
    Level_Manager::Damage_Ground_In_Radius(sim, p.x, p.y, boss__boss_4__grass_removal_radius);
    Boss_Set_Minion_Damage_Multiplier(sim, boss, -1.0f);
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(boss))
        shadow->scale = 1.0f - std::clamp(record.shadow_lift + p.z - ground, 0.0f, 1.0f);
}
