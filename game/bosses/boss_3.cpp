// Boss 3, the generator crusher: it sleeps until the hero comes, wakes and
// talks, then hovers out of reach. Again and again it picks a living generator,
// teleports above it and crashes down on it; on the ground it can be hit while
// it sweeps a beam that turns slowly after the hero, then it rises again. Each
// of its three escalations adds generators and support buildings.
#include "game/bosses/boss_3.h"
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
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/level_script_runner.h"
#include "game/sim/level_start.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Only Ease uses this: the cosine there needs half a turn to sweep from one end of the curve to
// the other.
constexpr float PI = 3.14159265f;
// Label passed to Boss_Action_Finished on each action check.
constexpr const char* WHO = "Boss_3";
// HIT_GROUP is passed to every Boss_Set_Hittable call here. STAGES is the highest stage: it bounds
// stage config lookups, the generator area numbers 1 to 4, and escalation.
enum : int32_t { HIT_GROUP = 9, STAGES = 4 };
// These values are stored in record.header.state and dispatched by the switch in Run_State, so the
// literal numbers must stay distinct from those taken from the BOSS_3_STATE_ constants.
enum : int32_t {
    STATE_SLEEPING = 0,
    STATE_CAMERA_WAIT = 1,
    STATE_WAKING = 2,
    STATE_INTRO_LINES = 3,
    STATE_INTRO_END = 4,
    STATE_LEAVING = 5,
    STATE_TELEPORT_OUT = 6,
    STATE_CHOOSING = 7,
    STATE_CHARGING = BOSS_3_STATE_CHARGING,
    STATE_CRASHING = BOSS_3_STATE_CRASHING,
    STATE_BEAM_PREPARE = 10,
    STATE_BEAM_WARNING = BOSS_3_STATE_BEAM_WARNING,
    STATE_BEAM = BOSS_3_STATE_BEAM,
    STATE_RECOVER = 13,
    STATE_ESCALATION = 14,
    STATE_ESCALATION_LINE = 15,
    STATE_ESCALATION_END = 16,
    STATE_DYING = 17,
    STATE_REMOVAL = 18,
};

// Per-step view of one boss, built fresh by Boss_3_Update. p refers into the position component,
// so writing it moves the boss. ground and hover are sampled where the boss stood when the step
// began, so a teleport inside the step keeps the old ground height until the next step.
struct Boss_3 {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_3& record;
    glm::vec3& p;
    float ground;
    float hover;
    // Config of the stage the boss had at the start of the step; an escalation finishing in the
    // same step only takes effect from the next step.
    const Boss_3_Config::Stage_Config& stage;

    Game_Simulation& Sim() const { return context.simulation; }
    // Plays at p as it is at the moment of the call, so call order against position writes decides
    // where the sound is heard.
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    void Action(uint8_t action, int8_t variant) const { Boss_Play_Action(Sim(), boss, record.action, action, variant); }
    bool Action_Finished() const { return Boss_Action_Finished(Sim(), boss, record.action, record.header.timer, WHO); }
    // The rise light column, light and sound fire only on a change into leaving from another
    // state; re-entering leaving from leaving adds nothing.
    void Enter(int32_t state) const {
        if (state == STATE_LEAVING && record.header.state != STATE_LEAVING) {
            Spawn_Light_Column(Sim(), p, Light_Column_Config_Id::boss_3_fly_up);
            Spawn_Light_Effect(Sim(), p, Light_Effect_Config_Id::boss_3_fly_up);
            Sound(Assets::Asset_Id::audio_boss_rise_up_1_sfx);
        }
        Boss_Enter_State(record.header, state);
    }
};

// Cosine ease: progress 0, 0.5 and 1 from Boss_Progress give 0, 0.5 and 1, moving slowly at both
// ends. Waking and dying use it to blend heights.
float Ease(float timer, float duration) { return (1.0f - std::cos(PI * Boss_Progress(timer, duration))) * 0.5f; }

// The stage is clamped to 1..4 before indexing, so stage 0 reads the first entry and anything
// above 4 reads the last; the config with id 0 is always used.
const Boss_3_Config::Stage_Config& Stage_Of(const Game_Simulation& simulation, int32_t stage) {
    const Boss_3_Config& config = *simulation.configuration->Get_Boss_3_Config(Boss_3_Config_Id(0));
    return config.stage_config[std::clamp(stage, 1, int32_t(STAGES)) - 1];
}

// Effects go at the boss's current p. Callers run this before the boss is moved, so they mark the
// spot it leaves.
void Teleport_Effects(const Boss_3& b) {
    Spawn_Particle_Emitter(b.Sim(), b.p, Particle_Emission_Config_Id::boss_3_teleport_out);
    Spawn_Light_Effect(b.Sim(), b.p, Light_Effect_Config_Id::boss_3_teleport_out);
    b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
}

// Rebuilds the slot list from the named areas "Boss 3 Generator 1" to "4". Each area centre
// becomes a slot tagged with its number, which later decides the first stage that spawns it. With
// no generated level the count stays 0.
void Fill_Generator_Slots(const Boss_3& b) {
    const Generated_Level* level = b.Sim().parameters ? b.Sim().parameters->generated_level.get() : nullptr;
    Component_Boss_3& r = b.record;
    r.generator_count = 0;
    bool dropped = false;
    for (int32_t n = 1; n <= STAGES && level; ++n) {
        char name[32];
        std::snprintf(name, sizeof(name), "Boss 3 Generator %d", int(n));
        glm::vec2 centres[LEVEL_NAMED_AREA_CENTERS_CAPACITY];
        const int32_t count = level->Get_Named_Area_Centers(name, centres);
        for (int32_t i = 0; i < count; ++i) {
            // The break leaves only this name's loop; each later name then stops at its first
            // centre, so the earliest slots are kept.
            if (r.generator_count >= BOSS_3_GENERATOR_SLOTS) {
                dropped = true;
                break;
            }
            r.generators[r.generator_count++] = Boss_3_Generator_Slot{ENTITY_NONE, centres[i].x, centres[i].y, n};
        }
    }
    // Logged once per fill, however many centres were dropped.
    if (dropped) Log_Message("Boss_3: the level names more than %d generator spots; the first are kept", int(BOSS_3_GENERATOR_SLOTS));
}

// Spawns a generator in every slot whose number is at most the stage and which holds no entity. At
// stage 2, slots numbered 1 and 2 are refilled, while a slot still holding a generator is left
// alone.
void Respawn_Generators(const Boss_3& b, int32_t stage) {
    Game_Simulation& sim = b.Sim();
    for (int32_t i = 0; i < b.record.generator_count; ++i) {
        Boss_3_Generator_Slot& slot = b.record.generators[i];
        if (slot.number > stage || !Entity_Is_None(slot.entity)) continue;
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_boss_3_generator);
        // This sets request.position, which the effects and sound below reuse.
        request.Place_On_Ground(sim, glm::vec2(slot.x, slot.y));
        // The handle is stored at once, so later steps see the slot as taken even while the spawn
        // is still queued.
        slot.entity = sim.spawn_queue->Post_Spawn(*sim.entities, request);
        Spawn_Lightning_Effect(sim, request.position, Lightning_Effect_Config_Id::boss_3_generator_spawn);
        Spawn_Light_Effect(sim, request.position, Light_Effect_Config_Id::boss_3_generator_spawn);
        Spawn_Particle_Emitter(sim, request.position, Particle_Emission_Config_Id::boss_3_generator_sparks);
        Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_generic_respawn_sfx), request.position, 1.0f);
    }
}

// A generator with no health component counts as down, the same as one at zero health.
bool Generator_Standing(const Game_Simulation& simulation, Entity_Handle generator) {
    if (!Boss_Entity_Alive(simulation, generator)) return false;
    const Component_Health* health = simulation.components.Get<Component_Health>().Find_Component(generator);
    return health && health->health > 0.0f;
}

// Returns true when the boss escalated: the rest of its step is skipped.
bool Escalation_Test(const Boss_3& b) {
    Component_Boss_3& r = b.record;
    // Health is only tested below the last stage, against the current stage's threshold. With a
    // threshold of 0.5, a ratio of 0.49 escalates.
    const bool low = r.header.stage < STAGES && Boss_Health_Ratio(b.Sim(), b.boss) < b.stage.escalate_health;
    // The last stage has nothing to escalate to: the debug switch is ignored there.
    const bool forced = boss__boss_3__debug_trigger_escalate && r.header.stage < STAGES;
    if (!low && !forced) return false;
    // Cleared so the switch forces a single escalation per setting.
    if (forced) boss__boss_3__debug_trigger_escalate = false;
    // Drops any crash target picked before the escalation.
    r.chosen = -1;
    // Starts at the boss's own xy, which stays in use when there is no generated level.
    glm::vec2 centre(b.p);
    const Generated_Level* level = b.Sim().parameters ? b.Sim().parameters->generated_level.get() : nullptr;
    if (level) level->Get_Named_Area_Center("Boss 3 Escalate Position", &centre);
    // Uses the ground sampled at the boss's position before this move.
    b.p = glm::vec3(centre, b.ground + boss__boss_3__escalate_hover_height);
    b.Action(0, 0);
    b.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
    b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
    b.Enter(STATE_ESCALATION);
    return true;
}

// Runs each step in the choosing state. The boss respawns the generators once every slot is empty,
// then waits. When both timers have passed, it teleports above a random standing generator and
// starts charging. If no generator is standing, it stays in choosing.
void Choose(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_3& r = b.record;
    bool all_empty = true;
    // With no slots at all, all_empty stays true.
    for (int32_t i = 0; i < r.generator_count; ++i) all_empty &= Entity_Is_None(r.generators[i].entity);
    if (r.header.timer > boss__boss_3__choose__minimum_time_before_respawn && all_empty) {
        Respawn_Generators(b, r.header.stage);
        // Restarting choose_timer makes the pick wait minimum_wait_after_generators_respawned
        // after the new generators appear.
        r.choose_timer = 0.0f;
    }
    r.choose_timer += b.context.dt;
    if (r.header.timer > boss__boss_3__choose__minimum_choose_time &&
        r.choose_timer > boss__boss_3__choose__minimum_wait_after_generators_respawned) {
        int32_t standing[BOSS_3_GENERATOR_SLOTS];
        int32_t count = 0;
        for (int32_t i = 0; i < r.generator_count; ++i)
            if (Generator_Standing(sim, r.generators[i].entity)) standing[count++] = i;
        // Picks among the indices of standing slots. With 3 standing and Next() returning 10, 10 %
        // 3 = 1 picks the second of them.
        r.chosen = count == 0 ? -1 : standing[b.context.random.Next() % uint32_t(count)];
    }
    // Land and Escalation_Test clear chosen, so a pick from before those does not carry into this
    // check.
    if (r.chosen < 0) return;
    const Component_Position* generator = b.context.positions.Find_Component(r.generators[r.chosen].entity);
    // If the generator has no position, the slot's stored xy is used at the boss's ground height.
    r.chosen_position = generator ? generator->position
                                  : glm::vec3(r.generators[r.chosen].x, r.generators[r.chosen].y, b.ground);
    const glm::vec3 c = r.chosen_position;
    b.p = glm::vec3(c.x, c.y, b.hover);
    Spawn_Light_Column(sim, c, Light_Column_Config_Id::boss_3_generator_charge);
    Spawn_Light_Effect(sim, c, Light_Effect_Config_Id::boss_3_generator_charge);
    Spawn_Lightning_Effect(sim, c, Lightning_Effect_Config_Id::boss_3_generator_charge);
    // The warning uses the same damage action that Land later spawns at this point.
    Spawn_Impact_Warning(sim, c, Impact_Warning_Effect_Config_Id::boss_3_generator_charge, 0.0f,
                         Damage_Action_Config_Id::boss_3_generator_charge);
    Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_teleport_1_sfx), c, 1.0f);
    b.Action(0, 0);
    b.Enter(STATE_CHARGING);
}

// Ends the crash. The boss lands, damages the area around the target and becomes hittable for the
// beam phase. Zeroing the target generator's health lets the slot sweep in Boss_3_Update destroy
// it later in this same step.
void Land(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_3& r = b.record;
    const glm::vec3 c = r.chosen_position;
    b.p.z = b.ground;
    Spawn_Damage_Area(sim, b.boss, Owner_Type::enemy, Damage_Action_Config_Id::boss_3_generator_charge, glm::vec2(c),
                      glm::vec2(0.0f));
    Spawn_Shockwave(sim, c, Particle_Shockwave_Config_Id::boss_3_generator_landed_on);
    Spawn_Light_Effect(sim, c, Light_Effect_Config_Id::boss_3_generator_landed_on);
    Spawn_Lightning_Effect(sim, c, Lightning_Effect_Config_Id::boss_3_generator_landed_on);
    b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
    Boss_Set_Hittable(sim, b.boss, HIT_GROUP, true);
    // This guards against chosen being -1 or outside the filled slots.
    if (r.chosen >= 0 && r.chosen < r.generator_count) {
        const Entity_Handle generator = r.generators[r.chosen].entity;
        if (Boss_Entity_Alive(sim, generator))
            if (Component_Health* health = sim.components.Get<Component_Health>().Find_Component(generator)) {
                health->health = 0.0f;
                health->time_since_hit = 0.0f;
            }
    }
    r.chosen = -1;
    b.Enter(STATE_BEAM_PREPARE);
}

// Turns the beam target around the boss towards the hero, keeping it one unit from the boss. The
// allowed turn m ramps from 0 at turn_time_start up to rotation_speed_max at turn_time_at_max,
// scaled by dt. For example, with a max of 2, halfway through the ramp and dt 0.016, the target
// turns at most 0.016 radians this step.
void Aim_Beam(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Component_Position* target = b.context.positions.Find_Component(b.record.beam_target);
    if (!target) return;
    const glm::vec2 c = Normalize_Or_Default(glm::vec2(target->position) - glm::vec2(b.p), glm::vec2(1.0f, 0.0f));
    const glm::vec2 d = Normalize_Or_Default(glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p),
                                             glm::vec2(1.0f, 0.0f));
    const float m = Remap_Clamped(b.record.header.timer, b.stage.shoot_beam_turn_time_start,
                                  b.stage.shoot_beam_turn_time_at_max, 0.0f, b.stage.shoot_beam_rotation_speed_max) *
                    b.context.dt;
    // Clamping keeps rounding from pushing the dot product outside acos's domain, which would give
    // NaN.
    float angle = std::acos(std::clamp(c.x * d.x + c.y * d.y, -1.0f, 1.0f));
    // The 2D cross product gives the sign, positive when the hero is counter-clockwise from the
    // target. With c=(1,0) and d=(0,1), the angle is +π/2 before the clamp.
    if (c.x * d.y - c.y * d.x < 0.0f) angle = -angle;
    angle = std::clamp(angle, -m, m);
    // Rotates c by the clamped angle using the standard 2D rotation.
    const glm::vec2 turned(c.x * std::cos(angle) - c.y * std::sin(angle), c.x * std::sin(angle) + c.y * std::cos(angle));
    target->position = glm::vec3(b.p.x + turned.x, b.p.y + turned.y, 0.0f);
    (void)sim;
}

// Starts the death exactly once: the caller never calls this again from dying or removal. It marks
// the animation dead, makes the boss unhittable, stops any running level script and plays the
// death moment effects.
void Start_Death(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_3& r = b.record;
    if (Component_Animation_State_Machine* machine =
            sim.components.Get<Component_Animation_State_Machine>().Find_Component(b.boss))
        machine->flags |= Anim_Flag_Dead;
    Boss_Set_Hittable(sim, b.boss, HIT_GROUP, false);
    // A death during the intro must not leave the hero without control.
    if (r.camera_held) {
        Boss_Release_Camera(sim);
        r.camera_held = 0;
    }
    if (sim.script_runner) sim.script_runner->Stop(true);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_death_moment);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_death_moment);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
    b.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
    b.Enter(STATE_DYING);
}

// Runs once, as dying ends. Its sound is queued without a position, unlike the boss's other
// sounds.
void Final_Explosion(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_3_final_death);
    Spawn_Light_Column(sim, b.p, Light_Column_Config_Id::boss_3_final_death);
    Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_3_final_death);
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_3_final_death);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_final_death);
    Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_final_death);
    Queue_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_death_final_1_sfx), 1.0f);
}

// Runs the state's case; false when the step ends there (an escalation began).
bool Run_State(const Boss_3& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_3& r = b.record;
    Boss_Header& h = r.header;
    // Read once per step. In the intro states it cuts the camera and wake waits short and skips
    // the shout lines.
    const bool skip_intro = boss__boss_3__debug_skip_intro;
    switch (h.state) {
        case STATE_SLEEPING:
            // Kept unhittable and hovering at sleep height every step until the hero reaches the
            // start trigger.
            Boss_Set_Hittable(sim, b.boss, HIT_GROUP, false);
            if (Component_Animation_State_Machine* machine =
                    sim.components.Get<Component_Animation_State_Machine>().Find_Component(b.boss))
                machine->variant = 1;
            b.p.z = b.ground + boss__boss_3__intro_sleep_height;
            if (Boss_Is_Hero_In_Area(b.context, "Boss 3 Start Trigger", glm::vec2(b.p))) {
                // Slots are filled only here, so the generator layout is read once, when the fight
                // wakes.
                Fill_Generator_Slots(b);
                Boss_Focus_Camera(sim, b.boss, b.p + boss__boss_3__intro__camera_focus_offset);
                // Lets Start_Death release the camera if the boss dies before the intro ends.
                r.camera_held = 1;
                b.Enter(STATE_CAMERA_WAIT);
            }
            break;
        case STATE_CAMERA_WAIT:
            if (h.timer >= boss__boss_3__intro__camera_wait || skip_intro) {
                Spawn_Ground_Splat_Circle(sim, b.p, Ground_Splat_Circle_Effect_Config_Id::boss_3_escalate, 0.0f,
                                          ENTITY_NONE);
                b.Sound(Assets::Asset_Id::audio_boss_ping_1_sfx);
                b.Sound(Assets::Asset_Id::audio_boss_rise_up_1_sfx);
                b.Action(3, 0);
                b.Enter(STATE_WAKING);
            }
            break;
        case STATE_WAKING: {
            const float f = Ease(h.timer, boss__boss_3__intro_wake_up_time);
            // Blends from sleep height to talk height. At f = 0.5 the boss is halfway between
            // them.
            b.p.z = (b.ground + boss__boss_3__intro_sleep_height) * (1.0f - f) + (b.ground + boss__boss_3__intro_talk_height) * f;
            if (h.timer >= boss__boss_3__intro_wake_up_time || skip_intro) {
                const int32_t lines[] = {L10n::id_boss_3_intro_shout_1, L10n::id_boss_3_intro_shout_2};
                Boss_Shout_Set_Lines(r.shout, lines, 2, boss__boss_3__shout__offset, boss__boss_3__shout__lifetime_intro);
                b.Enter(STATE_INTRO_LINES);
            }
            break;
        }
        case STATE_INTRO_LINES:
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, skip_intro) == BOSS_SHOUT_FINISHED) {
                // The same action precedes every teleport out: here, after leaving, and after
                // escalation lines.
                b.Action(1, 2);
                b.Enter(STATE_INTRO_END);
            }
            break;
        case STATE_INTRO_END:
            if (b.Action_Finished()) {
                Teleport_Effects(b);
                // In normal play the camera is released only here.
                Boss_Release_Camera(sim);
                r.camera_held = 0;
                b.Enter(STATE_CHOOSING);
            }
            break;
        case STATE_LEAVING:
            // Rises from ground to hover over move_time; if move_state_time is shorter, the snap
            // below ends the rise early.
            b.p.z = Remap_Clamped(h.timer, 0.0f, boss__boss_3__leave__move_time, b.ground, b.hover);
            // This is needed because Land left the boss hittable.
            Boss_Set_Hittable(sim, b.boss, HIT_GROUP, false);
            if (h.timer > boss__boss_3__leave__move_state_time) {
                b.p.z = b.hover;
                b.Action(1, 2);
                b.Enter(STATE_TELEPORT_OUT);
            }
            break;
        case STATE_TELEPORT_OUT:
            if (b.Action_Finished()) {
                Teleport_Effects(b);
                b.Enter(STATE_CHOOSING);
            }
            break;
        case STATE_CHOOSING:
            Boss_Set_Hittable(sim, b.boss, HIT_GROUP, false);
            b.p.z = b.hover;
            // Escalation is only checked here, while the boss hovers unhittable. Health lost on
            // the ground is acted on when the boss next reaches choosing.
            if (Escalation_Test(b)) return false;
            Choose(b);
            break;
        case STATE_CHARGING:
            b.p.z = b.hover;
            if (h.timer > boss__boss_3__comeback__charging_time) b.Enter(STATE_CRASHING);
            break;
        case STATE_CRASHING:
            // Linear drop from hover to ground; Land runs on the first step after land_time.
            b.p.z = Remap_Clamped(h.timer, 0.0f, boss__boss_3__comeback__land_time, b.hover, b.ground);
            if (h.timer > boss__boss_3__comeback__land_time) Land(b);
            break;
        case STATE_BEAM_PREPARE:
            // The target is pinned to the hero while preparing, so the beam starts aimed at the
            // hero and Aim_Beam turns it from there.
            if (Component_Position* target = b.context.positions.Find_Component(r.beam_target))
                target->position = glm::vec3(b.context.hero_x, b.context.hero_y, 0.0f);
            if (h.timer > b.stage.shoot_prepare_time) {
                const glm::vec2 d = Normalize_Or_Default(glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p),
                                                         glm::vec2(1.0f, 0.0f));
                // The warning row starts start_distance from the boss along the line to the hero.
                Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_3_epic_beam,
                                            b.p + glm::vec3(d * boss__boss_3__direction_warning_effect_start_distance, 0.0f),
                                            d);
                b.Sound(Assets::Asset_Id::audio_boss_beam_prepare_1_sfx);
                b.Enter(STATE_BEAM_WARNING);
            }
            break;
        case STATE_BEAM_WARNING:
            if (h.timer > b.stage.shoot_warning_wait_time) b.Enter(STATE_BEAM);
            break;
        case STATE_BEAM:
            Aim_Beam(b);
            if (h.timer > b.stage.shoot_shooting_time) {
                b.Action(2, 1);
                b.Enter(STATE_RECOVER);
            }
            break;
        case STATE_RECOVER:
            // Entering leaving from here replays the rise effects in Enter.
            if (h.timer > b.stage.shoot_recover_time) b.Enter(STATE_LEAVING);
            break;
        case STATE_ESCALATION:
            if (b.Action_Finished()) {
                Spawn_Ground_Splat_Circle(sim, b.p, Ground_Splat_Circle_Effect_Config_Id::boss_3_escalate, 0.0f,
                                          ENTITY_NONE);
                b.Sound(Assets::Asset_Id::audio_boss_ping_1_sfx);
                const int32_t lines[] = {L10n::id_boss_3_stage_escalation_1, L10n::id_boss_3_stage_escalation_2,
                                         L10n::id_boss_3_stage_escalation_3};
                // The stage has not risen yet, so stage 1 gets the first line and stage 3 the
                // third. Stage 4 never escalates.
                Boss_Shout_Set_Lines(r.shout, &lines[std::clamp(h.stage, 1, 3) - 1], 1, boss__boss_3__shout__offset,
                                     boss__boss_3__shout__lifetime_escalate);
                b.Enter(STATE_ESCALATION_LINE);
            }
            break;
        case STATE_ESCALATION_LINE:
            // Uses the escalation skip switch, not the intro one.
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, boss__boss_3__debug_skip_escalate) ==
                BOSS_SHOUT_FINISHED) {
                b.Action(1, 2);
                b.Enter(STATE_ESCALATION_END);
            }
            break;
        case STATE_ESCALATION_END:
            if (b.Action_Finished()) {
                Teleport_Effects(b);
                // The new stage's generators appear at once. Its config and spawners apply from
                // the next step.
                h.stage = std::min(h.stage + 1, int32_t(STAGES));
                Respawn_Generators(b, h.stage);
                b.Enter(STATE_CHOOSING);
            }
            break;
        case STATE_DYING: {
            // Enemies are killed on every dying and removal step, so late spawns are cleared too.
            Kill_All_Enemies(sim);
            Boss_Death_Shake(b.context, glm::vec2(b.p));
            const float f = Ease(h.timer, boss__boss_3__death__raise_z_time);
            // Eased rise from the ground to death_z above it.
            b.p.z = b.ground * (1.0f - f) + (b.ground + boss__boss_3__death__death_z) * f;
            r.death_effect_timer += b.context.dt;
            // With an interval of 0.25 and dt of 0.1, the effects fire when the total reaches 0.3;
            // resetting to 0 drops the extra 0.05.
            if (r.death_effect_timer > boss__boss_3__death__in_progress_fx_interval) {
                Spawn_Lightning_Effect(sim, b.p, Lightning_Effect_Config_Id::boss_3_death_in_progress);
                Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_3_death_in_progress);
                r.death_effect_timer = 0.0f;
            }
            if (h.timer >= boss__boss_3__death__state_time) {
                Final_Explosion(b);
                b.Enter(STATE_REMOVAL);
            }
            break;
        }
        case STATE_REMOVAL:
            Kill_All_Enemies(sim);
            Boss_Update_Companion(sim, b.boss, r.companion, h.timer, boss__boss_3__death__wait_after_final_explosion);
            break;
        // An unknown state does nothing, but the timer still advances.
        default: break;
    }
    return true;
}

}  // namespace

// Per-step entry for one boss. After the state runs and its timer advances, it clears dead
// generator slots, updates the beam, runs the stage's spawners, checks for death and fades the
// ground shadow. A step where an escalation begins skips all of that.
void Boss_3_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_3& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    // A boss without a position is not updated at all.
    if (!position) return;
    glm::vec3& p = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Boss_3 b{context, boss, record, p, ground, ground + boss__boss_3__hover_height, Stage_Of(sim, record.header.stage)};
    Boss_Header& h = record.header;

    // Returning here leaves the escalation state's timer unadvanced for this step.
    if (!Run_State(b)) return;
    h.timer += context.dt;

    // Generators crushed, broken by the player or gone some other way leave their slots.
    for (int32_t i = 0; i < record.generator_count; ++i) {
        Boss_3_Generator_Slot& slot = record.generators[i];
        if (Entity_Is_None(slot.entity)) continue;
        if (!Boss_Entity_Alive(sim, slot.entity)) {
            slot.entity = ENTITY_NONE;
            continue;
        }
        const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(slot.entity);
        // The slot is cleared at once while the destroy is only queued, so Choose sees it empty
        // next step. This is also where a generator zeroed by Land is removed.
        if (health && health->health <= 0.0f) {
            sim.spawn_queue->Post_Destroy(slot.entity);
            slot.entity = ENTITY_NONE;
        }
    }

    const Component_Physics_Body* body = sim.components.Get<Component_Physics_Body>().Find_Component(boss);
    // The beam gets a target only in the beam state and only while that target entity is alive.
    const Entity_Handle beam_target = h.state == STATE_BEAM && Boss_Entity_Alive(sim, record.beam_target)
                                          ? record.beam_target
                                          : ENTITY_NONE;
    record.beam.Update(sim, context.random, context.dt, boss, p, body ? body->velocity : glm::vec2(0.0f), beam_target);

    const Boss_3_Config::Stage_Config& s = b.stage;
    // Stage 1 has no spawners. Stage 2 adds A melee spawners and A spirit dispensers, stage 3 adds
    // B melee spawners, and stage 4 adds C fire bombers and C dispensers; each call covers 2 named
    // slots.
    if (!boss__boss_3__spawners__debug_disable_respawn) {
        const int32_t melee = int32_t(Entity_Type::et_boss_crystal_skellington_melee_1);
        const int32_t spirit = int32_t(Entity_Type::et_spirit_dispenser);
        if (h.stage >= 2) {
            Boss_Update_Respawn_Slots(context, record.spawners_a, 2, "Boss 3 Spawner A%d", melee, s.spawner_respawn_interval);
            Boss_Update_Respawn_Slots(context, record.spirits_a, 2, "Boss 3 Spirit A%d", spirit, s.dispenser_respawn_interval);
        }
        if (h.stage >= 3)
            Boss_Update_Respawn_Slots(context, record.spawners_b, 2, "Boss 3 Spawner B%d", melee, s.spawner_respawn_interval);
        if (h.stage >= 4) {
            Boss_Update_Respawn_Slots(context, record.spawners_c, 2, "Boss 3 Spawner C%d",
                                      int32_t(Entity_Type::et_boss_crystal_skellington_fire_bomber_1),
                                      s.spawner_respawn_interval);
            Boss_Update_Respawn_Slots(context, record.spirits_c, 2, "Boss 3 Spirit C%d", spirit, s.dispenser_respawn_interval);
        }
    }

    // Dying and removal are excluded, so Start_Death runs once. The instadeath switch, which is
    // never cleared, also fires only once.
    const bool can_die = h.state != STATE_SLEEPING && h.state != STATE_CAMERA_WAIT && h.state != STATE_INTRO_LINES &&
                         h.state != STATE_DYING && h.state != STATE_REMOVAL;
    if (can_die) {
        const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss);
        if ((health && health->health <= 0.0f) || boss__boss_3__death__debug_instadeath) Start_Death(b);
    }

    Boss_Set_Minion_Damage_Multiplier(sim, boss, -1.0f);
    const float fade = boss__boss_3__ambient_shadow_fade_distance;
    // Full shadow on the ground, fading linearly to none at the fade height. With a fade of 4 and
    // the boss 1 above ground, the strength is 0.75. A fade of 0 avoids dividing by zero and keeps
    // the shadow full.
    const float strength = fade == 0.0f ? 1.0f : 1.0f - std::clamp((p.z - ground) / fade, 0.0f, 1.0f);
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(boss))
        shadow->scale = strength;
}
