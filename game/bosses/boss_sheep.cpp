// The Sheep: a giant that falls from the sky into its arena, sings to its own
// music and fights by jumping at the hero and firing bullet rings. It can be
// hurt only while it catches its breath after a run of jumps and while it
// shoots. Three stages, with spoken lines and a transformation between them;
// meteorites rain sheep on the arena and spirit dispensers come back at their
// spots.
#include "game/bosses/boss_processor.h"

#include "game/gameplay/unit_operations.h"
#include "game/render/level_look.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/frame_output.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/level_script_runner.h"
#include "game/sim/level_start.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
// The name that Boss_Action_Finished logs, once, when an action wait of this boss gives up on the
// animation machine.
constexpr const char* WHO = "Boss_Sheep";
// The dialogue group spoken after the fall-in; Boss_Shout_Set_From_Group takes at most its first
// 16 lines.
constexpr int32_t GROUP_SHEEP_INTRO = 80;
// Meteorites bring more sheep only while the world has room for more walkers.
constexpr uint32_t METEORITE_UNIT_LIMIT = 2001;
// HIT_GROUP is the collision group given while hittable; STAGES caps the stage; SPINE_TALK plays
// as each line is posted; METEORITE_SPOTS sizes the area centre buffer in Rain_Sheep.
enum : int32_t { HIT_GROUP = 9, STAGES = 3, SPINE_TALK = 5, METEORITE_SPOTS = 16 };
// The intro runs WAITING, CAMERA_WAIT, FALLING_IN, INTRO_LINES, then the fight loops jump run,
// breath and shots. STATE_CHOOSE is never stored by Enter: it turns at once into escalation,
// shooting or jumping.
enum : int32_t {
    STATE_WAITING = 0,
    STATE_CAMERA_WAIT = 1,
    STATE_FALLING_IN = 2,
    STATE_INTRO_LINES = 3,
    STATE_CHOOSE = 4,
    STATE_JUMPING = 5,
    STATE_BREATHING = 6,
    STATE_SHOOTING = 7,
    STATE_ESCALATION_START = 8,
    STATE_ESCALATION_LINES = 9,
    STATE_TRANSFORMATION = 10,
    STATE_DEATH = 11,
    STATE_REMOVAL = 12,
};

// Built afresh in each Boss_Sheep_Update and passed by const reference. Its members are
// references, so the helpers still change the record, the boss's position and the step's random
// generator through it.
struct Sheep {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_Sheep& record;
    // Refers to the boss's own position component, so writing it, as Jump does, moves the boss.
    glm::vec3& p;
    // Ground height under the boss at the start of the step, before Run_State moves it; only the
    // shadow uses it.
    float ground;
    const Boss_Sheep_Config& config;

    Game_Simulation& Sim() const { return context.simulation; }
    // The stage is clamped to 1..3 before indexing, so stage 0 reads the first config and any
    // stage above 3 reads the third.
    const Boss_Sheep_Config::Stage_Config& Stage() const {
        return config.stage_config[std::clamp(record.header.stage, 1, int32_t(STAGES)) - 1];
    }
    // Null when the boss has no animation machine; every caller checks.
    Component_Animation_State_Machine* Animation() const {
        return Sim().components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    }
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    // Keeps the record's hittable flag in step with the collision setup, which is group 9 when on.
    void Set_Hittable(bool on) const {
        Boss_Set_Hittable(Sim(), boss, HIT_GROUP, on);
        record.hittable = on ? 1 : 0;
    }
    // Starts an action and restarts the record's action wait, which Action_Finished then measures
    // against the state timer.
    void Action(uint8_t action, int8_t variant) const { Boss_Play_Action(Sim(), boss, record.action, action, variant); }
    bool Action_Finished() const { return Boss_Action_Finished(Sim(), boss, record.action, record.header.timer, WHO); }
    void Idle_Variant(int8_t variant) const {
        if (Component_Animation_State_Machine* animation = Animation()) animation->variant = variant;
    }
    // Talk is started with SPINE_TALK as each line is posted and stopped with -1 once the lines
    // end; a missing skeleton does nothing.
    void Spine(int32_t animation) const {
        if (const Component_Spine_Instance* spine =
                Sim().components.Get<Component_Spine_Instance>().Find_Component(boss))
            if (spine->instance) spine->instance->Set_Animation_On_Track(animation, true, 1, nullptr);
    }
    // Hidden in WAITING and CAMERA_WAIT, then shown from FALLING_IN on.
    void Show(bool shown) const {
        if (Component_Spine_Instance* spine = Sim().components.Get<Component_Spine_Instance>().Find_Component(boss))
            spine->visible = shown;
    }
};

// Both the intro fall and every jump end here. Two damage areas, one for the environment and one
// for units, are placed at the boss's ground position.
void Land(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    for (Damage_Action_Config_Id action : {Damage_Action_Config_Id::boss_sheep_jump_land_environment,
                                           Damage_Action_Config_Id::boss_sheep_jump_land_units})
        Spawn_Damage_Area(sim, s.boss, Owner_Type::environment, action, glm::vec2(s.p), glm::vec2(0.0f));
    Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_sheep_land);
    Spawn_Shockwave(sim, s.p, Particle_Shockwave_Config_Id::boss_sheep_land);
    Spawn_Particle_Emitter(sim, s.p, Particle_Emission_Config_Id::rock_chunks_big);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
    s.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
}

// The target is the hero plus a random offset of up to the stage's range, clamped inside the
// level, with its height taken from the ground there.
void Prepare_Jump(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Component_Boss_Sheep& r = s.record;
    r.jump_start = s.p;
    const float a = s.context.random.Range(0.0f, TWO_PI);
    // A negative offset range becomes 0, so Range always gets ordered bounds.
    const float d = s.context.random.Range(0.0f, std::max(0.0f, s.Stage().jump_target_offset_range));
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    const float w = float(size.x), h = float(size.y);
    // For a 40 by 20 level the margin is 0.5 and x is clamped to [0.5, 39.5]. For a 0.6 by 0.6
    // level the margin drops to 0.29994, so the bounds stay ordered.
    const float margin = std::min(0.5f, 0.4999f * std::min(w, h));
    glm::vec2 target = glm::vec2(s.context.hero_x, s.context.hero_y) + d * glm::vec2(std::cos(a), std::sin(a));
    // The max keeps the upper bound at or above the lower one, which std::clamp requires.
    target.x = std::clamp(target.x, margin, std::max(margin, w - margin));
    target.y = std::clamp(target.y, margin, std::max(margin, h - margin));
    r.jump_target = glm::vec3(target, Level_Manager::Get_Ground_Height(sim, target.x, target.y));
    if (Component_Animation_State_Machine* animation = s.Animation())
        Update_Facing_From_Direction(*animation, Normalize_Or_Default(target - glm::vec2(r.jump_start), glm::vec2(1.0f, 0.0f)));
    s.Action(2, -1);
    // The warning uses the same unit damage action that Land spawns, at the point where the jump
    // will land.
    Spawn_Impact_Warning(sim, r.jump_target, Impact_Warning_Effect_Config_Id::boss_sheep_jump_land, 0.0f,
                         Damage_Action_Config_Id::boss_sheep_jump_land_units);
}

void Enter(const Sheep& s, int32_t state);

// The next action: escalation, shooting after a breath, or a run of jumps.
void Choose(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Component_Boss_Sheep& r = s.record;
    const int32_t stage = r.header.stage;
    // Only stages 1 and 2 escalate on health. For example, at escalate_health 0.6 and 50 of 100
    // health the ratio is 0.5, so the boss escalates. A boss whose full health is not above 0
    // reads as 1.
    const bool low = (stage == 1 || stage == 2) && Boss_Health_Ratio(sim, s.boss) < s.Stage().escalate_health;
    // The last stage has nothing to escalate to: the debug switch waits there.
    const bool forced = stage < STAGES && boss__boss_sheep__debug_trigger_escalate;
    if (low || forced) {
        // Clearing the switch makes one setting force exactly one escalation.
        if (forced) boss__boss_sheep__debug_trigger_escalate = false;
        Spawn_Light_Column(sim, s.p, Light_Column_Config_Id::boss_sheep_escalate_begin);
        Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_sheep_escalate_begin);
        s.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
        s.Set_Hittable(false);
        s.Action(3, 3);
        Boss_Enter_State(r.header, STATE_ESCALATION_START);
        return;
    }
    // The header still holds the previous state here, so shooting follows only a breath. After
    // shooting, or after the intro or a transformation, a new jump run starts. The loop is jumps,
    // breath, shots.
    if (r.header.state == STATE_BREATHING && s.Stage().bullet_count > 0) {
        // Zeroed so the first volley waits a full interval after the start wait.
        r.bullet_timer = 0.0f;
        s.Set_Hittable(true);
        s.Idle_Variant(2);
        Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_sheep_bullet_state_prepare);
        Boss_Enter_State(r.header, STATE_SHOOTING);
        return;
    }
    s.Set_Hittable(false);
    Prepare_Jump(s);
    // A run of no jumps would never end: it is one jump at least.
    r.jumps_left = std::max(1, s.Stage().jump_count);
    s.Sound(Assets::Asset_Id::audio_boss_rise_up_1_sfx);
    s.Idle_Variant(1);
    Boss_Enter_State(r.header, STATE_JUMPING);
}

// Other states go through Boss_Enter_State, which restarts the timer only on a real change.
void Enter(const Sheep& s, int32_t state) {
    if (state == STATE_CHOOSE) {
        Choose(s);
        return;
    }
    Boss_Enter_State(s.record.header, state);
}

void Jump(const Sheep& s) {
    Component_Boss_Sheep& r = s.record;
    // With a jump_time of 0 or less, t is 1 at once and the jump lands in the same step.
    const float t = Boss_Progress(r.header.timer, s.Stage().jump_time);
    s.p = r.jump_start + (r.jump_target - r.jump_start) * t;
    // The arc rises by sin(PI t). At t = 0.5 the boss is halfway across and a full jump_height up,
    // and at t = 1 it sits on the target's ground height.
    s.p.z += s.config.jump_height * std::sin(PI * t);
    if (t < 1.0f) return;
    Land(s);
    r.jumps_left -= 1;
    if (r.jumps_left <= 0) {
        // The boss can be hurt only from the last landing until the end of its shots.
        s.Set_Hittable(true);
        Enter(s, STATE_BREATHING);
        return;
    }
    Prepare_Jump(s);
    // Set by hand because the state stays JUMPING, and Enter would keep the old timer for the same
    // state.
    r.header.timer = 0.0f;
}

void Shoot(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Component_Boss_Sheep& r = s.record;
    const Boss_Sheep_Config::Stage_Config& stage = s.Stage();
    // The start wait and the whole state time are measured on the state timer.
    // bullet_state_time_total therefore includes the wait.
    if (r.header.timer >= boss__boss_sheep__shoot__wait_before_start) {
        r.bullet_timer += s.context.dt;
        if (r.bullet_timer > stage.bullet_interval && stage.bullet_count > 0) {
            // Volleys never overfill the spawn queue. With no room, count is 0 or below and no
            // bullet is posted.
            const int32_t room = SPAWN_QUEUE_REQUEST_CAPACITY - sim.spawn_queue->Pending_Spawns();
            const int32_t count = std::min(stage.bullet_count, room);
            for (int32_t i = 0; i < count; ++i) {
                // Angles divide by the full bullet_count, so a cut volley leaves a gap rather than
                // respreading. With 8 bullets, i = 2 sits at PI/2 plus the pattern rotation.
                const float a = TWO_PI * float(i) / float(stage.bullet_count) +
                                stage.bullet_pattern_rotation_speed * r.header.timer;
                Spawn_Request request;
                request.type = Entity_Type::et_projectile_bullet;
                request.position = s.p;
                Projectile_Bullet_Params params;
                params.config = Projectile_Bullet_Config_Id::boss_sheep_bullet;
                params.shooter = s.boss;
                params.owner = Owner_Type::enemy;
                params.action = Damage_Action_Config_Id::boss_sheep_bullet;
                params.direction = glm::vec2(std::cos(a), std::sin(a));
                request.Set_Projectile_Bullet_Params(params);
                sim.spawn_queue->Post_Spawn(*sim.entities, request);
            }
            // The sound and the reset happen even when the queue let no bullet through.
            s.Sound(Assets::Asset_Id::audio_bullet_fire_1_sfx);
            r.bullet_timer = 0.0f;
        }
    }
    if (r.header.timer >= stage.bullet_state_time_total) Enter(s, STATE_CHOOSE);
}

void Release_Camera(const Sheep& s) {
    // The flag makes the release run once, whether the intro lines end first or the death does.
    if (!s.record.camera_held) return;
    Boss_Release_Camera(s.Sim());
    s.record.camera_held = 0;
}

void Shout_Step(const Sheep& s, bool skip) {
    // The talk animation starts only on the step a new line is posted.
    if (Boss_Shout_Update(s.record.shout, s.Sim(), s.context.dt, s.p, skip) == BOSS_SHOUT_POSTED) s.Spine(SPINE_TALK);
}

void Run_State(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Component_Boss_Sheep& r = s.record;
    Boss_Header& h = r.header;
    // The intro skip switch shortens the camera wait, the fall-in and the intro lines. The
    // escalation lines ignore it.
    const bool skip = boss__boss_sheep__debug_skip_intro;
    switch (h.state) {
        case STATE_WAITING:
            // Re-applied every step until the hero reaches the trigger. Without that area, being
            // within 6 units of the boss counts.
            s.Set_Hittable(false);
            s.Show(false);
            if (Boss_Is_Hero_In_Area(s.context, "Boss Sheep Start Trigger", glm::vec2(s.p))) {
                Boss_Focus_Camera(sim, s.boss, s.p + boss__boss_sheep__intro__camera_focus_offset);
                r.camera_held = 1;
                if (Component_Animation_State_Machine* animation = s.Animation())
                    Boss_Face_Hero(s.context, s.p, *animation);
                Enter(s, STATE_CAMERA_WAIT);
            }
            break;
        case STATE_CAMERA_WAIT:
            s.Show(false);
            if (h.timer >= boss__boss_sheep__intro__camera_wait || skip) {
                if (sim.output) sim.output->audio.Request_Music(int32_t(Music_Track::music_boss_level_lambsta));
                if (Level_Look_Processor* look = Find_Level_Look(sim))
                    look->Set_Lighting(int32_t(Ambient_Lighting_Config_Id::boss_sheep_music),
                                       boss__boss_sheep__intro__atmosphere_change_time);
                // The pulse timer starts at 0, so the first pulse comes a full interval after the
                // music.
                r.music_pulse_on = 1;
                r.music_pulse_timer = 0.0f;
                s.Action(0, 0);
                const glm::vec3 at = s.p + boss__boss_sheep__intro__fx_spawn_offset;
                Spawn_Light_Effect(sim, at, Light_Effect_Config_Id::boss_sheep_spawn);
                Spawn_Particle_Emitter(sim, at, Particle_Emission_Config_Id::boss_sheep_spawn);
                s.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
                Enter(s, STATE_FALLING_IN);
            }
            break;
        case STATE_FALLING_IN: {
            s.Show(true);
            const float hit = boss__boss_sheep__intro__animation_hit_ground;
            // This lands once, on the step whose interval [timer, timer + dt] reaches the hit
            // time. For example, with the hit at 1.0, a timer of 0.95 and a dt of 0.1, the boss
            // lands.
            if ((h.timer < hit && hit <= h.timer + s.context.dt) || skip) Land(s);
            if (h.timer >= boss__boss_sheep__intro__animation_time || skip) {
                Boss_Shout_Set_From_Group(r.shout, GROUP_SHEEP_INTRO, boss__boss_sheep__shout__offset_intro,
                                          boss__boss_sheep__shout__lifetime_intro);
                Enter(s, STATE_INTRO_LINES);
            }
            break;
        }
        case STATE_INTRO_LINES:
            Shout_Step(s, skip);
            // The intro ends when the shout's current line index reaches its count.
            if (r.shout.current >= r.shout.count) {
                s.Spine(-1);
                Release_Camera(s);
                Enter(s, STATE_CHOOSE);
            }
            break;
        case STATE_JUMPING: Jump(s); break;
        case STATE_BREATHING:
            // The boss is already hittable from the last landing. Choose then shoots if the stage
            // has bullets, else starts jumping again.
            if (h.timer >= s.Stage().breathe_time) Enter(s, STATE_CHOOSE);
            break;
        case STATE_SHOOTING: Shoot(s); break;
        case STATE_ESCALATION_START:
            if (s.Action_Finished()) {
                const int32_t line =
                    h.stage == 1 ? L10n::id_boss_sheep_stage_escalation_1 : L10n::id_boss_sheep_stage_escalation_2;
                Boss_Shout_Set_Single_Line(r.shout, line, boss__boss_sheep__shout__offset_escalate,
                                           boss__boss_sheep__shout__lifetime_escalate);
                Enter(s, STATE_ESCALATION_LINES);
            }
            break;
        case STATE_ESCALATION_LINES:
            Shout_Step(s, false);
            if (r.shout.current >= r.shout.count) {
                s.Spine(-1);
                s.Action(4, 0);
                Enter(s, STATE_TRANSFORMATION);
            }
            break;
        case STATE_TRANSFORMATION:
            if (s.Action_Finished()) {
                // Capped at STAGES. The next Choose already reads the new stage's thresholds,
                // jumps and bullets.
                h.stage = std::min(h.stage + 1, int32_t(STAGES));
                Enter(s, STATE_CHOOSE);
            }
            break;
        case STATE_DEATH:
            // Kill_All_Enemies runs every step of the death and the removal.
            Kill_All_Enemies(sim);
            Boss_Death_Shake(s.context, glm::vec2(s.p));
            // The flag lets the death line be set once, after the trigger time.
            if (h.timer > boss__boss_sheep__death__shout_trigger_time && !r.death_line_shown) {
                Boss_Shout_Set_Single_Line(r.shout, L10n::id_boss_sheep_stage_death, boss__boss_sheep__shout__offset_death,
                                           boss__boss_sheep__shout__lifetime_death);
                r.death_line_shown = 1;
            }
            // Updated every step of the death. Its result is ignored, so no talk animation plays
            // here.
            Boss_Shout_Update(r.shout, sim, s.context.dt, s.p, false);
            if (h.timer >= boss__boss_sheep__death__state_time) {
                const glm::vec3 e = s.p + glm::vec3(0.0f, 0.0f, boss__boss_sheep__death__final_explosion_z);
                Boss_Final_Explosion(sim, e, Particle_Emission_Config_Id::boss_sheep_final_death, Light_Column_Config_Id::boss_sheep_final_death,
                                     Light_Effect_Config_Id::boss_sheep_final_death, Camera_Shake_Config_Id::boss_sheep_final_death);
                Enter(s, STATE_REMOVAL);
            }
            break;
        case STATE_REMOVAL:
            Kill_All_Enemies(sim);
            // Once the timer passes the wait, the boss and its companion are removed. The answer
            // is not used.
            Boss_Update_Companion(sim, s.boss, r.companion, h.timer, boss__boss_sheep__death__wait_after_final_explosion);
            break;
        // Any state value outside the list restarts the fight's choice.
        default: Enter(s, STATE_CHOOSE); break;
    }
}

// Reached only from BREATHING or SHOOTING. It marks the animation dead, ends hittability, releases
// a held camera and stops the level script before the death state restarts its timer.
void Start_Death(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Spawn_Light_Column(sim, s.p, Light_Column_Config_Id::boss_sheep_escalate_begin);
    Spawn_Light_Effect(sim, s.p, Light_Effect_Config_Id::boss_sheep_escalate_begin);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_sheep_death_triggered);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_death_moment);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
    s.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
    if (Component_Animation_State_Machine* animation = s.Animation()) animation->flags |= Anim_Flag_Dead;
    s.Set_Hittable(false);
    Release_Camera(s);
    if (sim.script_runner) sim.script_runner->Stop(true);
    Enter(s, STATE_DEATH);
}

void Rain_Sheep(const Sheep& s) {
    Game_Simulation& sim = s.Sim();
    Component_Boss_Sheep& r = s.record;
    const float interval = s.Stage().sheep_spam_interval;
    // An interval of 0 or below, or one that is not a number, turns the rain off; the negated test
    // catches the not-a-number case.
    if (!(interval > 0.0f)) return;
    r.meteorite_timer += s.context.dt;
    if (r.meteorite_timer <= interval) return;
    // The timer must exceed the interval: with 5 s and 1/60 s steps, a round comes every 301
    // steps. It is reset even when the limit or a missing level skips the round.
    r.meteorite_timer = 0.0f;
    if (sim.components.Get<Component_Unit_AI_Basic_Melee>().Count() >= METEORITE_UNIT_LIMIT) return;
    const Generated_Level* level = sim.parameters ? sim.parameters->generated_level.get() : nullptr;
    if (!level) return;
    glm::vec2 spots[METEORITE_SPOTS];
    // One meteorite falls at each centre found, into a buffer of METEORITE_SPOTS centres.
    const int32_t count = level->Get_Named_Area_Centers("Boss Sheep Meteorite", spots);
    for (int32_t i = 0; i < count; ++i)
        Spawn_Meteorite(sim, spots[i], Group_Spawn_Config_Id::boss_sheep_meteorite_spawn, 0.0f);
}

}  // namespace

void Boss_Sheep_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_Sheep& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    // A boss without a position does nothing this step, and its timer does not advance.
    if (!position) return;
    glm::vec3& p = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Sheep s{context, boss, record, p, ground,
                  *sim.configuration->Get_Boss_Sheep_Config(Boss_Sheep_Config_Id(0))};
    Boss_Header& h = record.header;

    // States read the timer before this step's dt is added. A state entered now has a timer equal
    // to dt on its first own step.
    Run_State(s);
    h.timer += context.dt;

    // The rain and the spirit slots run in every state, the intro and the death included, whenever
    // their intervals are above 0.
    Rain_Sheep(s);
    const float spirits = s.Stage().spirit_dispenser_respawn_interval;
    if (spirits > 0.0f)
        Boss_Update_Respawn_Slots(context, record.spirits, 4, "Boss Sheep Spirit %d",
                                  int32_t(Entity_Type::et_spirit_dispenser), spirits);
    // Only a breathing or shooting sheep can fall: a jump or an escalation ends first.
    if (h.state == STATE_BREATHING || h.state == STATE_SHOOTING) {
        const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss);
        // The debug instadeath too acts only in those two states.
        if ((health && health->health <= 0.0f) || boss__boss_sheep__death__debug_instadeath) Start_Death(s);
    }
    if (record.music_pulse_on) {
        record.music_pulse_timer += context.dt;
        // While the music is on, one ambient pulse is spawned per interval.
        if (record.music_pulse_timer >= boss__boss_sheep__music_pulse_time_interval) {
            record.music_pulse_timer = 0.0f;
            Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_sheep_pulse);
        }
    } else {
        // Off, the timer is parked high. The camera wait sets it to 0 as it turns the pulse on.
        record.music_pulse_timer = 999999.0f;
    }
    // A value of -1 makes the minions' damage follow the hero's rage, re-applied every step.
    Boss_Set_Minion_Damage_Multiplier(sim, boss, -1.0f);
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(boss))
        shadow->scale = 1.0f - std::clamp(p.z - ground, 0.0f, 1.0f);
}
