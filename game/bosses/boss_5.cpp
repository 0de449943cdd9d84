// Boss 5, the flying machine. It cannot be hurt while it flies: it hunts the
// hero with lines of missiles, rings the arena with meteorite lines and drops
// beam shooters. Generators stand in the arena; one struck while the boss is
// near zaps it to the ground, where it can be hurt for a while. Three stages;
// when its health first runs out it fakes its death, sinks into the middle of
// a levelled arena and comes back as an eye sweeping three beams, and only the
// eye's end ends the fight.
#include "game/bosses/boss_5.h"

#include "engine/core/log.h"
#include "game/gameplay/unit_operations.h"
#include "game/render/level_look.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/config_types_projectiles.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Half turn and full turn in radians; TWO_PI spreads spokes, beams and random angles, and PI
// drives Ease_Cosine's half cosine wave.
constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
// Passed to Boss_Action_Finished as the name for this boss.
constexpr const char* WHO = "Boss_5";
// HIT_GROUP goes both to Boss_Set_Hittable and into the collider's low four bits,
// NO_COLLISION_GROUP parks the collider before the fight, and STAGES is the last stage, where
// Turbo() turns true and escalation stops.
enum : int32_t { HIT_GROUP = 9, NO_COLLISION_GROUP = 12, STAGES = 3 };
// The dialogue groups of its lines.
enum : int32_t { GROUP_INTRO = 81, GROUP_ESCALATE_1 = 82, GROUP_ESCALATE_2 = 83, GROUP_FAKE_DEATH = 84 };
// Its animation set: idle variants and actions.
enum : int32_t {
    // Variants are the idle looks an action settles into; VARIANT_KEEP, being negative, tells
    // Boss_5_Play_Action to reuse whatever variant the animation machine already shows.
    VARIANT_BASIC_FLY = 1,
    VARIANT_BASIC_STUNNED = 2,
    VARIANT_TURBO_FLY = 3,
    VARIANT_TURBO_STUNNED = 4,
    VARIANT_DEATH_FLY = 5,
    VARIANT_DEATH_GROUND = 6,
    VARIANT_KEEP = -1,
    ACTION_BASIC_ACTIVATE = 0,
    ACTION_BASIC_SHOT = 1,
    ACTION_TURBO_ACTIVATE = 2,
    ACTION_TURBO_SHOT = 3,
    ACTION_ESCALATE = 4,
    ACTION_FAKE_DEATH = 5,
    ACTION_DEATH_LAND = 6,
};
// The arena's heights: levelled to two steps for the fight, three for the eye.
enum : int32_t { ARENA_LEVEL = 2, EYE_LEVEL = 3 };
// The level manager keeps corner heights within these steps.
enum : int32_t { LOWEST_STEP = LEVEL_QUEUED_HEIGHT_LOWEST, HIGHEST_STEP = LEVEL_QUEUED_HEIGHT_HIGHEST };
// Corners per second to reshape when the intro is skipped; Boss_5_Shape_Terrain caps each step's
// count at its list capacity, so this means as many as a step can take.
constexpr float SKIPPED_INTRO_RATE = 10000.0f;
// Half the spawn queue's request capacity: the earthquake's show stops once this many spawns are
// pending, leaving the other half for the step's other spawns.
constexpr int32_t QUAKE_SPAWN_SHARE = SPAWN_QUEUE_REQUEST_CAPACITY / 2;
// Seconds between the escalation sound and the stage rising with its shout.
constexpr float ESCALATION_PAUSE = 1.0f;
// Top sinking speed in level units per second; the sink ramps up to it during its second second in
// the state.
constexpr float EYE_SINK_SPEED = 4.0f;
// Added to the generator's stun range when testing how near the boss is, so a boss just outside
// the drawn ring still counts.
constexpr float GENERATOR_STUN_MARGIN = 1.5f;
// Seconds over which a falling shooter's sprite scales from 0 to full size.
constexpr float SHOOTER_GROW_TIME = 0.2f;
// Shooters are kept at least this far, in the ground plane, from every generator.
constexpr float SHOOTER_GENERATOR_CLEARANCE = 1.0f;
constexpr float SHOOTER_LAND_DAMAGE_RADIUS = 1.1f;
// Meteorite lines wait while the entity table has this few free places.
constexpr int32_t METEORITE_FREE_ENTITY_RESERVE = 1500;
// Mean rate of explosion sounds during the fake death: at dt 1/60 each frame rolls a one-in-three
// chance.
constexpr float FAKE_DEATH_SOUNDS_PER_SECOND = 20.0f;
constexpr float INTRO_LIFETIME_SHORT_LONG[5] = {0, 1, 1, 0, 0};  // 0 short, 1 long

// Reads the single boss 5 config, id 0, and dereferences it unchecked, so that config must exist.
const Boss_5_Config& Config_Of(const Game_Simulation& simulation) {
    return *simulation.configuration->Get_Boss_5_Config(Boss_5_Config_Id(0));
}

// Stages run 1 to 3; the stage is clamped before indexing, so stage 0 reads the first entry and
// anything above 3 the last.
const Boss_5_Config::Stage_Config& Stage_Of(const Boss_5_Config& config, int32_t stage) {
    return config.stage_config[std::clamp(stage, 1, int32_t(STAGES)) - 1];
}

// The one boss 5 of the level, its record and where it is; false when there is none.
bool Find_Boss(Game_Simulation& simulation, Entity_Handle* boss, Component_Boss_5** record, glm::vec3* position) {
    // Only the pool's first record is used; any further boss 5 records are never seen by the
    // generators or shooters.
    Component_Pool_Of<Component_Boss_5>& pool = simulation.components.Get<Component_Boss_5>();
    if (pool.Count() == 0) return false;
    *boss = pool.Handle_At(0);
    *record = &pool.Record_At(0);
    // A boss without a position counts as absent, although the handle and record were already
    // written out.
    const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(*boss);
    if (!at) return false;
    *position = at->position;
    return true;
}

// The body's low four bits hold the collision group and the high four are kept as they are, so the
// group must fit in 0 to 15.
void Set_Collision_Group(Game_Simulation& simulation, Entity_Handle entity, uint8_t group) {
    if (Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Find_Component(entity))
        body->kind_and_shape = uint8_t((body->kind_and_shape & 0xF0) | (group & 0x0F));
}

void Sound_At(Game_Simulation& simulation, Assets::Asset_Id id, glm::vec3 at) {
    Queue_Positional_Sound(simulation, int32_t(id), at, 1.0f);
}

// Music goes out only when the step has a frame output; without one the request is dropped.
void Request_Music(Game_Simulation& simulation, int32_t track) {
    if (simulation.output) simulation.output->audio.Request_Music(track);
}

// Lighting changes need a level look processor; without one nothing happens.
void Set_Lighting(Game_Simulation& simulation, Ambient_Lighting_Config_Id id, float time) {
    if (Level_Look_Processor* look = Find_Level_Look(simulation)) look->Set_Lighting(int32_t(id), time);
}

// Bundles what one boss update needs so every helper takes a single argument; it lives for one
// Boss_5_Update call.
struct Boss_5 {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_5& record;
    // A reference into the boss's position component, so writing p moves the boss itself.
    glm::vec3& p;
    // Ground height where the boss stood when the update began; it is not refreshed when
    // Fly_After_Hero or the sinking moves p later in the same update.
    float ground;
    const Boss_5_Config& config;

    Game_Simulation& Sim() const { return context.simulation; }
    const Boss_5_Config::Stage_Config& Stage() const { return Stage_Of(config, record.header.stage); }
    Component_Animation_State_Machine* Animation() const {
        return Sim().components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    }
    Component_Health* Health() const { return Sim().components.Get<Component_Health>().Find_Component(boss); }
    void Sound(Assets::Asset_Id id) const { Sound_At(Sim(), id, p); }
    // Plays an action through Boss_5_Play_Action, tracked in the record's action wait, which
    // Action_Finished later asks about.
    void Action(int32_t action, int32_t variant, bool hold = false) const {
        Boss_5_Play_Action(Sim(), boss, record.action, uint8_t(action), variant, hold);
    }
    bool Action_Finished() const { return Boss_Action_Finished(Sim(), boss, record.action, record.header.timer, WHO); }
    void Face_Hero() const {
        if (Component_Animation_State_Machine* animation = Animation()) Boss_Face_Hero(context, p, *animation);
    }
    // Every state change goes through Boss_5_Enter_State, which plays the entry effects and zeroes
    // shape_steps.
    void Enter(int32_t state) const { Boss_5_Enter_State(context, boss, record, state); }
    // The third stage is the turbo form: turbo animations, and shooters follow each round of
    // meteorites.
    bool Turbo() const { return record.header.stage >= STAGES; }
};

// The debug switch that forces an escalation: the hunt flies up for it, the
// flight up takes it. The last stage has nothing to escalate to, so there it
// is switched off unheard.
bool Forced_Escalation(const Boss_5& b) {
    // Reading the switch does not clear it: the hunt only peeks, so the flight up it leads to can
    // still see the switch and take it.
    if (!boss__boss_5__debug_trigger_escalate) return false;
    if (b.record.header.stage < STAGES) return true;
    // Cleared here so the message is logged once for each forcing rather than on every frame.
    boss__boss_5__debug_trigger_escalate = false;
    Log_Message("Boss_5: an escalation was forced in the last stage; there is none past it");
    return false;
}
// Peeks like Forced_Escalation and clears the switch only when an escalation is really taken, so
// one forcing yields exactly one escalation.
bool Take_Forced_Escalation(const Boss_5& b) {
    if (!Forced_Escalation(b)) return false;
    boss__boss_5__debug_trigger_escalate = false;
    return true;
}

// The boss's lines of a dialogue group, each with the same offset and lifetime.
void Shout_Group(const Boss_5& b, int32_t group, glm::vec3 offset, float lifetime) {
    // Loads the record's shout sequence; the state that then waits on Boss_Shout_Update plays it
    // out.
    Boss_Shout_Set_From_Group(b.record.shout, group, offset, lifetime);
}

void Shout_Intro(const Boss_5& b) {
    // The whole group is loaded with the short lifetime first, then each line's lifetime is
    // rewritten from the table.
    Boss_Shout_Sequence& shout = b.record.shout;
    Boss_Shout_Set_From_Group(shout, GROUP_INTRO, boss__boss_5__shout__offset_intro,
                              boss__boss_5__shout__lifetime_intro_short);
    // Five lines short, long, long, short, short; any more keep the last one's.
    for (uint32_t i = 0; i < shout.count; ++i) {
        const bool longer = INTRO_LIFETIME_SHORT_LONG[std::min(i, 4u)] > 0.0f;
        shout.lines[i].lifetime =
            longer ? boss__boss_5__shout__lifetime_intro_long : boss__boss_5__shout__lifetime_intro_short;
    }
}

// The special shot's show: the shot action, a small shake, its flash.
void Special_Shot(const Boss_5& b) {
    // VARIANT_KEEP leaves the flying look as it is and only the shot action plays.
    b.Action(b.Turbo() ? ACTION_TURBO_SHOT : ACTION_BASIC_SHOT, VARIANT_KEEP);
    Spawn_Camera_Shake(b.Sim(), Camera_Shake_Config_Id::default_small_mini);
    Spawn_Particle_Emitter(b.Sim(), b.p, Particle_Emission_Config_Id::boss_5_main_special_shot);
    Spawn_Light_Effect(b.Sim(), b.p, Light_Effect_Config_Id::boss_5_main_special_shot);
}

// A line of missiles across the hero's place, launched in a fan about the side axis.
void Missile_Line(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    Random_Generator& random = b.context.random;
    const Missile_Barrage_Config* barrage = sim.configuration->Get_Missile_Barrage_Config(Missile_Barrage_Config_Id::boss_5);
    // Only the barrage's first spawn group is ever fired, so it must exist and hold at least one
    // missile.
    const bool has_group = barrage && barrage->spawn_groups.count > 0 && barrage->spawn_groups[0].missile_count > 0;
    Component_Boss_5& r = b.record;
    // The side axis alternates between x and y on every call and is flipped before the barrage
    // check, so even an empty barrage turns it.
    const glm::vec3 axis = r.missile_side == 0 ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    r.missile_side = 1 - r.missile_side;
    if (!has_group) {
        // The exchange lets only the first empty barrage of the process log.
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true)) Log_Message("Boss_5: its missile barrage has no missiles; no missile line");
        return;
    }
    const Missile_Barrage_Config_Spawn_Group& group = barrage->spawn_groups[0];
    const int32_t n = group.missile_count;
    const float delta = group.per_missile_offset_angle;
    const float length = b.Stage().missile_line_length;
    // The line runs along u, a random angle's unit vector turned a quarter turn, and starts half
    // its length before the hero.
    const float a = random.Next_Float() * TWO_PI;
    const glm::vec2 u(-std::sin(a), std::cos(a));
    const glm::vec2 start = glm::vec2(b.context.hero_x, b.context.hero_y) - u * (length * 0.5f);
    const float range = b.Stage().missile_line_random_offset_range;
    // The whole line is then shifted by up to range in a second random direction, so it need not
    // pass through the hero.
    const float offset = random.Range(-range, range);
    const float c = random.Next_Float() * TWO_PI;
    const glm::vec2 shift = glm::vec2(-std::sin(c), std::cos(c)) * offset;
    // Missiles are spread evenly along the line: with n 5 and length 10, along is 0, 2.5, 5, 7.5
    // and 10, so the third lands at the hero's spot plus the shift.
    for (int32_t i = 0; i < n; ++i) {
        // One missile lands in the line's middle.
        const float along = n > 1 ? float(i) * length / float(n - 1) : length * 0.5f;
        const glm::vec2 target = start + u * along + shift;
        // Each target sits at the terrain's height under its point.
        const float ground = Level_Manager::Get_Ground_Height(sim, target.x, target.y);
        // The launch turn steps by delta per missile from minus half of n deltas: with n 4 and
        // delta 0.1 the turns are -0.2, -0.1, 0 and 0.1.
        const float turn = float(i) * delta - float(n) * delta * 0.5f;
        // The up vector turned about the side axis.
        const glm::vec3 launch = axis.x > 0.0f ? glm::vec3(0.0f, -std::sin(turn), std::cos(turn))
                                               : glm::vec3(std::sin(turn), 0.0f, std::cos(turn));
        // All missiles leave from one point, the boss plus the group's launch offset, each with
        // its own launch vector and ground target.
        Spawn_Missile(sim, Missile_Barrage_Config_Id::boss_5, Damage_Action_Config_Id::boss_5_missile_line, b.boss,
                      Owner_Type::enemy, b.p + group.launch_offset, launch, glm::vec3(target, ground));
    }
    b.Sound(Assets::Asset_Id::audio_boss_shoot_epic_1_sfx);
}

int32_t Free_Entity_Places(const Game_Simulation& simulation) {
    // With no entity table this is 0, which holds the meteorites back.
    return simulation.entities ? int32_t(ENTITY_CAPACITY) - simulation.entities->Alive_Count() : 0;
}

// Lines of meteorites running out from the boss like spokes. Nothing at all
// while the live meteorites would pass the stage's limit.
void Meteorite_Lines(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    const Boss_5_Config::Stage_Config& s = b.Stage();
    // Negative counts in the config act as none.
    const int32_t lines = std::max(0, s.meteorite_line_count);
    const int32_t per_line = std::max(0, s.meteorite_per_line_count);
    const int32_t live = int32_t(sim.components.Get<Component_Meteorite>().Count());
    // The product is taken in 64 bits so large counts cannot overflow; going over the limit
    // returns before Special_Shot, so the shot's show is skipped too.
    if (int64_t(lines) * per_line + live > int64_t(s.max_live_meteorites)) return;
    // Disabled meteorites, a nearly full entity table or zero lines skip only the spawns; the
    // special shot still plays below.
    if (!boss__boss_5__debug_disable_meteorites && Free_Entity_Places(sim) > METEORITE_FREE_ENTITY_RESERVE &&
        lines > 0) {
        const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
        const float a0 = b.context.random.Next_Float() * TWO_PI;
        for (int32_t i = 0; i < lines; ++i) {
            // Spokes are spread evenly from a random start: with 4 lines they lie a quarter turn
            // apart.
            const float angle = a0 + float(i) * TWO_PI / float(lines);
            const glm::vec2 v(std::cos(angle), std::sin(angle));
            // Each spoke starts meteorite_line_start_distance out from the boss, leaving a gap
            // around it.
            const glm::vec2 start = glm::vec2(b.p) + v * s.meteorite_line_start_distance;
            for (int32_t j = 0; j < per_line; ++j) {
                // Meteorites step outward by the spacing and each one's delay grows by
                // delay_interval per step, so a spoke falls outward in turn.
                const glm::vec2 at = start + v * (s.meteorite_meteorite_spacing * float(j));
                // Points off the level are skipped one by one; the rest of the spoke still spawns.
                if (!(at.x >= 0.0f && at.y >= 0.0f && at.x < float(size.x) && at.y < float(size.y))) continue;
                Spawn_Meteorite(sim, at, Group_Spawn_Config_Id::boss_5_radial_meteorite_attack,
                                float(j) * s.meteorite_delay_interval);
            }
        }
    }
    Special_Shot(b);
}

// Beam shooters thrown out evenly round the boss. None while the live ones
// would pass the stage's limit (never more than the records they live in).
void Shooter_Drop(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    const Boss_5_Config::Stage_Config& s = b.Stage();
    const int32_t n = std::max(0, s.shooters_per_attack);
    // The stage's limit never exceeds BOSS_5_SHOOTER_CAPACITY.
    const int32_t limit = std::min(s.max_live_shooters, int32_t(BOSS_5_SHOOTER_CAPACITY));
    const int32_t live = int32_t(sim.components.Get<Component_Boss_5_Shooter>().Count());
    // A drop that would overshoot spawns none rather than some, and skips its sound and show.
    if (live + n > limit) return;
    const float a0 = b.context.random.Next_Float() * TWO_PI;
    for (int32_t i = 0; i < n; ++i) {
        // Throws are even around a random start; with n zero the loop never runs and the division
        // is never reached, though the sound and show still play.
        const float angle = a0 + float(i) * TWO_PI / float(n);
        Spawn_Request request;
        request.type = int32_t(Entity_Type::et_boss_5_shooter);
        // Shooters start at the boss raised by shooter_spawn_z_offset and carry their outward
        // direction in their spawn parameters.
        request.position = b.p + glm::vec3(0.0f, 0.0f, b.config.shooter_spawn_z_offset);
        request.Set_Boss_5_Shooter_Params({glm::vec2(std::cos(angle), std::sin(angle))});
        // Spawns are posted to the queue, not created at once.
        sim.spawn_queue->Post_Spawn(*sim.entities, request);
    }
    b.Sound(Assets::Asset_Id::audio_attack_throw_1_sfx);
    Special_Shot(b);
}

// Towards the hero, slowing to a stop close by, kept inside the level, flying.
void Fly_After_Hero(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    const Boss_5_Config::Stage_Config& s = b.Stage();
    const glm::vec2 d = glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p);
    // Standing right on the hero falls back to +x instead of a zero-length direction.
    const glm::vec2 direction = Normalize_Or_Default(d, glm::vec2(1.0f, 0.0f));
    // Speed grows with distance: 0 at move_stop_distance or nearer, move_speed_max at
    // move_max_speed_distance or farther; with 2, 10 and 6, a hero 6 away gives 3.
    const float speed = Remap_Clamped(std::sqrt(d.x * d.x + d.y * d.y), s.move_stop_distance, s.move_max_speed_distance,
                                      0.0f, s.move_speed_max);
    glm::vec2 next = glm::vec2(b.p) + direction * speed * b.context.dt;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    // Half the collider keeps the boss's body inside the level; the std::max keeps each clamp's
    // bounds ordered on a level narrower than the collider.
    const float m = b.config.move_collider_size * 0.5f;
    next.x = std::clamp(next.x, m, std::max(m, float(size.x) - m));
    next.y = std::clamp(next.y, m, std::max(m, float(size.y) - m));
    // The flying height follows the ground under the new spot, so the boss rides over the
    // terrain's steps.
    b.p = glm::vec3(next, Level_Manager::Get_Ground_Height(sim, next.x, next.y) + boss__boss_5__flying__fly_height);
    b.Face_Hero();
}

void Update_Missiles(const Boss_5& b) {
    Component_Boss_5& r = b.record;
    r.missile_timer += b.context.dt;
    // The timer restarts at zero rather than keeping the overshoot, and it restarts even while
    // missiles are switched off.
    if (r.missile_timer < b.Stage().missile_shoot_interval) return;
    r.missile_timer = 0.0f;
    if (!boss__boss_5__debug_disable_missiles) Missile_Line(b);
}

// Levels the arena with bounded patience: an arena that cannot reach the
// height (corners outside the range the level kept, changes that keep being
// dropped) lets the fight go on after the limit, logged.
bool Shape_Arena(const Boss_5& b, int32_t level) {
    Component_Boss_5& r = b.record;
    if (Boss_5_Shape_Terrain(b.context, level)) return true;
    // shape_steps counts calls in the current state; Boss_5_Enter_State zeroes it on every change,
    // so each levelling gets its own BOSS_5_SHAPE_STEP_LIMIT calls.
    if (++r.shape_steps < BOSS_5_SHAPE_STEP_LIMIT) return false;
    Log_Message("Boss_5: the arena did not reach height %d in %d steps; the fight goes on", int(level),
                int(BOSS_5_SHAPE_STEP_LIMIT));
    // Here true means the patience ran out, not that the arena is level; the caller moves on just
    // the same.
    return true;
}

void Stun_Check(const Boss_5& b) {
    // The request is cleared in Step_Tail after each Run_State, so only states that check it in
    // that update act on it: the hunt, both attack states and the wait after them.
    if (b.record.stun_request) b.Enter(BOSS_5_STATE_STUNNED);
}

// An attack state: a stun cuts it short; after the wait the attack goes off,
// the support spawners wake and the boss moves on.
void Projectile_Attack(const Boss_5& b, void (*attack)(const Boss_5&), int32_t next) {
    // The state is noted first so a stun taken by Stun_Check is seen and the attack does not also
    // fire in that update.
    const int32_t state = b.record.header.state;
    Stun_Check(b);
    if (b.record.header.state != state || b.record.header.timer < b.Stage().state_wait_before_proj_attack) return;
    attack(b);
    // Once any attack has gone off, Respawn_Support starts keeping the stage's skeleton spawners.
    b.record.spawners_active = 1;
    b.Enter(next);
}

// Every enemy goes, but not the boss itself: it stands aside as environment for the call.
void Kill_All_Enemies_But_Boss(const Boss_5& b) {
    // Posing as environment keeps the boss out of Kill_All_Enemies, and its owner is put back
    // straight after; a boss with no owner component gets no such cover.
    Component_Owner* owner = b.Sim().components.Get<Component_Owner>().Find_Component(b.boss);
    const int32_t own = owner ? owner->owner : 0;
    if (owner) owner->owner = int32_t(Owner_Type::environment);
    Kill_All_Enemies(b.Sim());
    if (owner) owner->owner = own;
}

void Update_Eye_Beams(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_5& r = b.record;
    const bool shooting = r.header.state == BOSS_5_STATE_EYE_SHOOTS;
    // Three beams 120 degrees apart, turned together by beam_angle.
    for (int32_t i = 0; i < 3; ++i) {
        Boss_Weapon_Slot& beam = r.beams[i];
        const float angle = float(i) * TWO_PI / 3.0f + r.beam_angle;
        // Each muzzle is kept one unit out from the boss along its beam, the point its weapon aims
        // at.
        if (Component_Position* emitter = b.context.positions.Find_Component(beam.muzzle))
            emitter->position = b.p + glm::vec3(std::cos(angle), std::sin(angle), 0.0f);
        // The weapons update every frame but get a target only while the eye shoots and the muzzle
        // lives; otherwise they get ENTITY_NONE.
        const Entity_Handle target = shooting && Boss_Entity_Alive(sim, beam.muzzle) ? beam.muzzle : ENTITY_NONE;
        beam.weapon.Update(sim, b.context.random, b.context.dt, b.boss, b.p, glm::vec2(0.0f), target);
    }
}

// In flight the loop runs fly up, meteorites, shooters in the last stage, a wait, then the hunt,
// which times out back to meteorites; a stun drops the boss from the hunt or an attack, and its
// end flies up again, the only place low health escalates.
void Run_State(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_5& r = b.record;
    Boss_Header& h = r.header;
    const Boss_5_Config::Stage_Config& s = b.Stage();
    const float fly_height = boss__boss_5__flying__fly_height;
    const bool skip_intro = boss__boss_5__debug_skip_intro;
    switch (h.state) {
        case BOSS_5_STATE_WAITING:
            // Until the trigger the boss cannot be hit and its collider sits in the no-collision
            // group; the collider joins the hit group only when the eye lands.
            Boss_Set_Hittable(sim, b.boss, HIT_GROUP, false);
            Set_Collision_Group(sim, r.collider, NO_COLLISION_GROUP);
            b.Face_Hero();
            // The named area marks where the hero must step to begin the fight.
            if (Boss_Is_Hero_In_Area(b.context, "Boss 5 Start Trigger", glm::vec2(b.p))) {
                Boss_Focus_Camera(sim, b.boss, b.p + boss__boss_5__intro__camera_focus_offset);
                b.Enter(BOSS_5_STATE_CAMERA_WAIT);
            }
            break;
        case BOSS_5_STATE_CAMERA_WAIT:
            // Skipping the intro ends the camera wait at once, hurries the shout and leaves out
            // the quake's shake and lighting effect.
            if (h.timer >= boss__boss_5__intro__camera_wait || skip_intro) {
                Shout_Intro(b);
                b.Enter(BOSS_5_STATE_INTRO_LINES);
            }
            break;
        case BOSS_5_STATE_INTRO_LINES:
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, skip_intro) == BOSS_SHOUT_FINISHED) {
                // Music stops for the quake while the main lighting fades in over the configured
                // time.
                Request_Music(sim, int32_t(Music_Track::NONE));
                if (!skip_intro) {
                    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_5_earthquake);
                    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_5_earthquake);
                }
                Set_Lighting(sim, Ambient_Lighting_Config_Id::boss_5_main, boss__boss_5__intro__end_atmosphere_change_time);
                b.Enter(BOSS_5_STATE_ARENA_RISES);
            }
            break;
        case BOSS_5_STATE_ARENA_RISES:
            // Shape_Arena returns true once the arena stands at two steps or once its patience has
            // run out.
            if (Shape_Arena(b, ARENA_LEVEL)) b.Enter(BOSS_5_STATE_EXTRA_WAIT);
            break;
        case BOSS_5_STATE_EXTRA_WAIT:
            // After the wait the fight music starts and the camera is let go.
            if (h.timer >= boss__boss_5__intro__extra_end_wait_time) {
                Request_Music(sim, int32_t(Music_Track::music_boss_level_final));
                Boss_Release_Camera(sim);
                Boss_Set_Hittable(sim, b.boss, HIT_GROUP, true);
                b.Enter(BOSS_5_STATE_FLY_UP);
            }
            break;
        case BOSS_5_STATE_FLY_UP: {
            // The boss rises on a cosine ease from the ground to fly height over fly_up_time.
            const float t = Boss_Progress(h.timer, boss__boss_5__flying__fly_up_time);
            b.p.z = Ease_Cosine(b.ground, b.ground + fly_height, t);
            // It moves on only when fully up and the activate action has finished.
            if (t >= 1.0f && b.Action_Finished()) {
                // Low health escalates only below the last stage: with escalate_health 0.5 the
                // boss escalates at the first flight up after dropping under half health.
                const bool low = h.stage < STAGES && Boss_Health_Ratio(sim, b.boss) < s.escalate_health;
                if (Take_Forced_Escalation(b) || low) {
                    b.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
                    b.Enter(BOSS_5_STATE_ESCALATION_PAUSE);
                } else {
                    b.Enter(BOSS_5_STATE_METEORITES);
                }
            }
            break;
        }
        case BOSS_5_STATE_HUNT:
            Fly_After_Hero(b);
            Update_Missiles(b);
            if (Forced_Escalation(b))
                b.Enter(BOSS_5_STATE_FLY_UP);
            else if (r.stun_request)
                b.Enter(BOSS_5_STATE_STUNNED);
            else if (h.timer >= s.max_missile_state_time)
                b.Enter(BOSS_5_STATE_METEORITES);
            break;
        case BOSS_5_STATE_METEORITES:
            // Only the turbo stage follows the meteorites with shooters.
            Projectile_Attack(b, Meteorite_Lines, b.Turbo() ? BOSS_5_STATE_SHOOTERS : BOSS_5_STATE_AFTER_ATTACK);
            break;
        case BOSS_5_STATE_SHOOTERS: Projectile_Attack(b, Shooter_Drop, BOSS_5_STATE_AFTER_ATTACK); break;
        case BOSS_5_STATE_AFTER_ATTACK:
            Stun_Check(b);
            // The state is checked again because Stun_Check may already have moved on.
            if (h.state == BOSS_5_STATE_AFTER_ATTACK && h.timer >= s.state_wait_after_proj_attack)
                b.Enter(BOSS_5_STATE_HUNT);
            break;
        case BOSS_5_STATE_STUNNED:
            // While stunned it eases from fly height down to the ground over drop_time, sparking
            // at random heights up to pfx_z_range.
            b.p.z = Ease_Cosine(b.ground + fly_height, b.ground, Boss_Progress(h.timer, boss__boss_5__stunned__drop_time));
            Spawn_Particle_Emitter(
                sim, b.p + glm::vec3(0.0f, 0.0f, b.context.random.Range(0.0f, boss__boss_5__stunned__pfx_z_range)),
                Particle_Emission_Config_Id::boss_5_stunned);
            // At the end of the stun it flies up again, where escalation is judged.
            if (h.timer >= s.stun_state_time) b.Enter(BOSS_5_STATE_FLY_UP);
            break;
        case BOSS_5_STATE_ESCALATION_PAUSE:
            if (h.timer >= ESCALATION_PAUSE) {
                // The stage is capped at STAGES; stage 2 shouts the first escalation group and
                // stage 3 the second.
                h.stage = std::min(h.stage + 1, int32_t(STAGES));
                Shout_Group(b, h.stage == 2 ? GROUP_ESCALATE_1 : GROUP_ESCALATE_2, boss__boss_5__shout__offset_escalate,
                            boss__boss_5__shout__lifetime_escalate);
                b.Enter(BOSS_5_STATE_ESCALATION_LINES);
            }
            break;
        case BOSS_5_STATE_ESCALATION_LINES:
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, false) == BOSS_SHOUT_FINISHED) {
                // Below the last stage the attacks resume; reaching it plays the transformation
                // first, switching to the turbo fly look.
                if (h.stage < STAGES) {
                    b.Enter(BOSS_5_STATE_METEORITES);
                } else {
                    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_5_escalate_transformation);
                    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_5_escalate_transformation);
                    b.Action(ACTION_ESCALATE, VARIANT_TURBO_FLY);
                    b.Enter(BOSS_5_STATE_TRANSFORMATION);
                }
            }
            break;
        case BOSS_5_STATE_TRANSFORMATION:
            Spawn_Particle_Emitter(
                sim, b.p + glm::vec3(0.0f, 0.0f, b.context.random.Range(0.0f, boss__boss_5__stunned__pfx_z_range)),
                Particle_Emission_Config_Id::boss_5_escalate_transformation);
            // Sparks every frame until the escalate action ends, then the turbo attacks begin.
            if (b.Action_Finished()) b.Enter(BOSS_5_STATE_METEORITES);
            break;
        case BOSS_5_STATE_FAKE_DEATH: {
            // Held on the ground throughout the fake death.
            b.p.z = b.ground;
            // Every enemy but the boss is killed each frame, so late spawns go too.
            Kill_All_Enemies_But_Boss(b);
            // For the first initialize_sound_play_time seconds each frame rolls for an explosion
            // sound, about 20 a second.
            if (h.timer < boss__boss_5__eye__initialize_sound_play_time &&
                b.context.random.Next_Float() < FAKE_DEATH_SOUNDS_PER_SECOND * b.context.dt)
                b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
            Component_Health* health = b.Health();
            // Health stays at 1 until health_up_begin_time, then climbs to max_health at
            // state_time; staying above zero keeps Step_Tail from counting this as a death.
            if (health)
                health->health = Remap_Clamped(h.timer, boss__boss_5__eye__initialize_health_up_begin_time,
                                               boss__boss_5__eye__initialize_state_time, 1.0f, health->max_health);
            // The debug switch ends the wait at once.
            if (h.timer >= boss__boss_5__eye__initialize_state_time || boss__boss_5__debug_fast_eye_transform) {
                if (health) health->health = health->max_health;
                Shout_Group(b, GROUP_FAKE_DEATH, boss__boss_5__shout__offset_fake_death,
                            boss__boss_5__shout__lifetime_fake_death);
                b.Enter(BOSS_5_STATE_FAKE_DEATH_LINES);
            }
            break;
        }
        case BOSS_5_STATE_FAKE_DEATH_LINES:
            // The debug switch also hurries the shout; when it ends the eye lighting fades in with
            // a quake.
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, boss__boss_5__debug_fast_eye_transform) ==
                BOSS_SHOUT_FINISHED) {
                Set_Lighting(sim, Ambient_Lighting_Config_Id::boss_5_eye, boss__boss_5__eye__atmosphere_change_time);
                Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_5_earthquake);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_5_earthquake);
                b.Enter(BOSS_5_STATE_SINKING);
            }
            break;
        case BOSS_5_STATE_SINKING: {
            // The arena is levelled to three steps while the boss drifts to the level's centre; it
            // lands only when both are done.
            const bool levelled = Shape_Arena(b, EYE_LEVEL);
            const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
            const glm::vec2 centre(float(size.x) * 0.5f, float(size.y) * 0.5f);
            const glm::vec2 rest = centre - glm::vec2(b.p);
            const float distance = std::sqrt(rest.x * rest.x + rest.y * rest.y);
            // The drift is held still for the first second, then ramps to EYE_SINK_SPEED over the
            // next: at timer 1.5 and dt 1/60 the step is 1/60 times 4 times 0.5, about 0.033.
            const float step = b.context.dt * EYE_SINK_SPEED * std::clamp(h.timer - 1.0f, 0.0f, 1.0f);
            // A step that reaches the centre snaps to it exactly, so the equality below can pass;
            // at distance 0 this branch is taken and the division is never reached.
            const glm::vec2 next = step >= distance ? centre : glm::vec2(b.p) + rest * (step / distance);
            // The height follows the ground under the new spot as the arena moves.
            b.p = glm::vec3(next, Level_Manager::Get_Ground_Height(sim, next.x, next.y));
            if (levelled && next == centre) {
                b.Action(ACTION_DEATH_LAND, VARIANT_DEATH_GROUND);
                b.Enter(BOSS_5_STATE_EYE_LANDS);
            }
            break;
        }
        case BOSS_5_STATE_EYE_LANDS:
            if (b.Action_Finished()) {
                // The eye becomes hittable: the sensor takes half the eye collider size, and the
                // collider moves onto the eye and into the hit group.
                Boss_Set_Hittable(sim, b.boss, HIT_GROUP, true);
                if (Component_Sensor* sensor = sim.components.Get<Component_Sensor>().Find_Component(b.boss))
                    sensor->size = b.config.eye_collider_size * 0.5f;
                if (Component_Position* collider = b.context.positions.Find_Component(r.collider))
                    collider->position = b.p;
                Set_Collision_Group(sim, r.collider, HIT_GROUP);
                Spawn_Shockwave(sim, b.p, Particle_Shockwave_Config_Id::boss_1_skull_hit_ground);
                b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
                // The landing hurts whatever stands around it.
                Spawn_Damage_Area(sim, b.boss, Owner_Type::enemy, Damage_Action_Config_Id::boss_5_eye_land, glm::vec2(b.p),
                                  glm::vec2(0.0f));
                // A random start for the beams, shared by the warnings and Update_Eye_Beams.
                r.beam_angle = b.context.random.Range(0.0f, TWO_PI);
                Log_Message("Boss_5: the eye opens at (%.1f, %.1f) with health %g.", double(b.p.x), double(b.p.y),
                            double(b.Health() ? b.Health()->health : 0.0f));
                b.Enter(BOSS_5_STATE_EYE_WAITS);
            }
            break;
        case BOSS_5_STATE_EYE_WAITS:
            b.Face_Hero();
            // The warning rows use the same three angles as Update_Eye_Beams, so they mark where
            // the beams begin when shooting starts.
            if (h.timer >= b.config.eye_beam_wait_time) {
                for (int32_t i = 0; i < 3; ++i) {
                    const float angle = float(i) * TWO_PI / 3.0f + r.beam_angle;
                    Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_5_shooter_beam, b.p,
                                                glm::vec2(std::cos(angle), std::sin(angle)));
                }
                b.Sound(Assets::Asset_Id::audio_boss_warning_1_sfx);
                b.Enter(BOSS_5_STATE_EYE_WARNS);
            }
            break;
        case BOSS_5_STATE_EYE_WARNS:
            b.Face_Hero();
            if (h.timer >= b.config.eye_beam_warn_time) b.Enter(BOSS_5_STATE_EYE_SHOOTS);
            break;
        case BOSS_5_STATE_EYE_SHOOTS:
            b.Face_Hero();
            // The beams turn only while shooting, wrapped into 0 to two pi; fmod keeps a negative
            // speed's sign, hence the add.
            r.beam_angle = std::fmod(r.beam_angle + b.config.eye_beam_rotation_speed * b.context.dt, TWO_PI);
            if (r.beam_angle < 0.0f) r.beam_angle += TWO_PI;
            // After shoot_time it waits again, and the next warnings start from the angle where
            // the beams stopped.
            if (h.timer >= b.config.eye_beam_shoot_time) b.Enter(BOSS_5_STATE_EYE_WAITS);
            break;
        case BOSS_5_STATE_DEATH:
            // Enemies are killed every frame until the final explosion.
            Kill_All_Enemies(sim);
            Boss_Death_Shake(b.context, glm::vec2(b.p));
            if (h.timer >= boss__boss_5__death__state_time) {
                const glm::vec3 e = b.p + glm::vec3(0.0f, 0.0f, boss__boss_5__death__final_explosion_z);
                Spawn_Particle_Emitter(sim, e, Particle_Emission_Config_Id::boss_5_final_death);
                Spawn_Light_Column(sim, e, Light_Column_Config_Id::boss_5_final_death);
                Spawn_Light_Effect(sim, e, Light_Effect_Config_Id::boss_5_final_death);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_5_final_death);
                Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_final_death);
                Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_final_death);
                Queue_Sound(sim, int32_t(Assets::Asset_Id::audio_boss_death_final_1_sfx), 1.0f);
                b.Enter(BOSS_5_STATE_REMOVAL);
            }
            break;
        case BOSS_5_STATE_REMOVAL:
            Kill_All_Enemies(sim);
            // Runs every frame after the final explosion, with the timer and the configured wait.
            Boss_Update_Companion(sim, b.boss, r.companion, h.timer, boss__boss_5__death__wait_after_final_explosion);
            break;
        // An unknown state falls back to the hunt.
        default: b.Enter(BOSS_5_STATE_HUNT); break;
    }
}

// Relies on the state numbering: everything after the extra wait except the two death states, so
// the fake death and eye states count too.
bool Fighting(int32_t state) {
    return state > BOSS_5_STATE_EXTRA_WAIT && state != BOSS_5_STATE_DEATH && state != BOSS_5_STATE_REMOVAL;
}

void Respawn_Support(const Boss_5& b) {
    Boss_Update_Context& context = b.context;
    Component_Boss_5& r = b.record;
    const Boss_5_Config::Stage_Config& s = b.Stage();
    const int32_t spirit = int32_t(Entity_Type::et_spirit_dispenser);
    // A kind whose interval is 0 or below is left alone, so a stage can turn it off.
    const auto keep = [&](Boss_Respawn_Slot* slots, int32_t count, const char* format, int32_t type, float interval) {
        if (interval > 0.0f) Boss_Update_Respawn_Slots(context, slots, count, format, type, interval);
    };
    // Generators and spirits are kept in every fighting state in flight.
    keep(r.generators, 4, "Boss 5 Generator %d", int32_t(Entity_Type::et_boss_5_generator), s.generator_respawn_interval);
    keep(r.spirits_s1, 4, "Boss 5 Spirit S1 %d", spirit, s.s1_spirit_respawn_interval);
    keep(r.spirits_s2, 4, "Boss 5 Spirit S2 %d", spirit, s.s2_spirit_respawn_interval);
    const int32_t state = r.header.state;
    // Skeleton spawners wait for the first attack and pause through the escalation and
    // transformation.
    if (!r.spawners_active || state == BOSS_5_STATE_ESCALATION_PAUSE || state == BOSS_5_STATE_ESCALATION_LINES ||
        state == BOSS_5_STATE_TRANSFORMATION)
        return;
    keep(r.spawners_s1, 2, "Boss 5 Spawner S1 %d", int32_t(Entity_Type::et_boss_crystal_skellington_archer_1),
         s.s1_spawner_respawn_interval);
    keep(r.spawners_s2, 4, "Boss 5 Spawner S2 %d", int32_t(Entity_Type::et_boss_crystal_skellington_melee_1),
         s.s2_spawner_respawn_interval);
    keep(r.spawners_s3, 2, "Boss 5 Spawner S3 %d", int32_t(Entity_Type::et_boss_crystal_skellington_knight_1),
         s.s3_spawner_respawn_interval);
}

void Step_Tail(const Boss_5& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_5& r = b.record;
    Boss_Header& h = r.header;
    // The state timer advances after Run_State, so a state's first update sees the timer as
    // Boss_Enter_State left it.
    h.timer += b.context.dt;
    // A stun request lives only until the next Run_State has seen it; a state that ignores it,
    // such as the flight up, drops it, and a generator waiting on that stun explodes once it sees
    // the boss not stunned.
    r.stun_request = 0;
    const bool fighting = Fighting(h.state);
    const bool eye = Boss_5_Is_Eye_State(h.state);
    // Support is kept only while fighting in flight; the fake death and eye states skip it.
    if (fighting && !eye) Respawn_Support(b);

    Component_Health* health = b.Health();
    // The instakill switch zeroes health each update until a death is taken, which clears it.
    if (boss__boss_5__debug_instakill && health) health->health = 0.0f;
    // Zero health in flight starts the fake death, in the eye states the real one; outside the
    // fight it is ignored.
    if (fighting && health && health->health <= 0.0f) {
        boss__boss_5__debug_instakill = false;
        b.Enter(eye ? BOSS_5_STATE_DEATH : BOSS_5_STATE_FAKE_DEATH);
    }

    // The light under it shows where a flying boss will come down.
    float intensity = boss__boss_5__eye__ground_highlight_brightness;
    // The eye keeps the configured brightness; a flying boss's light scales with its height.
    if (!eye) {
        const float height = boss__boss_5__flying__fly_height;
        // Intensity is the share of fly height above the ground: with fly height 4 and the boss 2
        // up it is 0.5; a zero fly height gives 0 instead of dividing.
        intensity = height == 0.0f ? 0.0f : std::clamp((b.p.z - b.ground) / height, 0.0f, 1.0f);
        // Above a tenth of the height both markers spawn, one at the boss and one on the ground
        // below it.
        if (intensity > 0.1f) {
            Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_5_position_highlight_air);
            Spawn_Particle_Emitter(sim, glm::vec3(b.p.x, b.p.y, b.ground),
                                   Particle_Emission_Config_Id::boss_5_position_highlight_ground);
        }
    }
    // The highlight light takes the new intensity and is moved onto the boss.
    if (Component_Prop_Light_Behaviour* light =
            sim.components.Get<Component_Prop_Light_Behaviour>().Find_Component(r.highlight))
        light->intensity.Retarget(intensity, 0.0f);
    if (Component_Position* at = b.context.positions.Find_Component(r.highlight)) at->position = b.p;

    // The shocked crackle sounds while it lies stunned.
    if (Component_Looping_Sound* crackle = sim.components.Get<Component_Looping_Sound>().Find_Component(b.boss))
        crackle->volume = h.state == BOSS_5_STATE_STUNNED ? 1.0f : 0.0f;
    // 0.01 in the eye states, -1 otherwise.
    Boss_Set_Minion_Damage_Multiplier(sim, b.boss, eye ? 0.01f : -1.0f);
    // The shadow shrinks as the boss rises: full on the ground, 0.75 a quarter unit up, gone from
    // one unit up.
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(b.boss))
        shadow->scale = 1.0f - std::clamp(b.p.z - b.ground, 0.0f, 1.0f);
}

}  // namespace

// Cosine ease from a to b: t 0 gives a, t 1 gives b, t 0.5 the midpoint, slow at both ends; t is
// not clamped here.
float Ease_Cosine(float a, float b, float t) {
    const float s = (1.0f - std::cos(PI * t)) * 0.5f;
    return (1.0f - s) * a + s * b;
}

// Relies on the state numbering: fake death through the eye's shooting form one block.
bool Boss_5_Is_Eye_State(int32_t state) { return state >= BOSS_5_STATE_FAKE_DEATH && state <= BOSS_5_STATE_EYE_SHOOTS; }

// A negative variant keeps the machine's current variant, or 0 when the boss has no animation
// machine.
void Boss_5_Play_Action(Game_Simulation& simulation, Entity_Handle boss, Boss_Action_Wait& wait, uint8_t action,
                        int32_t variant, bool hold) {
    int8_t keep = 0;
    if (const Component_Animation_State_Machine* machine =
            simulation.components.Get<Component_Animation_State_Machine>().Find_Component(boss))
        keep = machine->variant;
    Boss_Play_Action(simulation, boss, wait, action, variant < 0 ? keep : int8_t(variant), hold);
}

void Boss_5_Enter_State(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_5& record, int32_t state) {
    Game_Simulation& sim = context.simulation;
    Boss_Header& h = record.header;
    // Entering the current state again does nothing: no effects, and neither shape_steps nor the
    // header is reset.
    if (h.state == state) return;
    Component_Position* position = context.positions.Find_Component(boss);
    // Effects play at the boss's position, or at the origin if it has none.
    const glm::vec3 p = position ? position->position : glm::vec3(0.0f);
    const bool turbo = h.stage >= STAGES;
    Component_Animation_State_Machine* animation =
        sim.components.Get<Component_Animation_State_Machine>().Find_Component(boss);
    switch (state) {
        // Flying up makes the boss unhittable, turns it to the hero and plays the activate action
        // in the basic or turbo look, with the liftoff show.
        case BOSS_5_STATE_FLY_UP:
            Boss_Set_Hittable(sim, boss, HIT_GROUP, false);
            if (animation) Boss_Face_Hero(context, p, *animation);
            Boss_5_Play_Action(sim, boss, record.action, turbo ? ACTION_TURBO_ACTIVATE : ACTION_BASIC_ACTIVATE,
                               turbo ? VARIANT_TURBO_FLY : VARIANT_BASIC_FLY, false);
            Spawn_Particle_Emitter(sim, p, Particle_Emission_Config_Id::boss_5_main_liftoff);
            Spawn_Light_Column(sim, p, Light_Column_Config_Id::boss_5_main_liftoff);
            Spawn_Light_Effect(sim, p, Light_Effect_Config_Id::boss_5_main_liftoff);
            Sound_At(sim, Assets::Asset_Id::audio_boss_rise_up_1_sfx, p);
            break;
        case BOSS_5_STATE_STUNNED:
            // In flight only a stunned boss can be hit; the look switches to the stunned variant
            // without an action.
            Boss_Set_Hittable(sim, boss, HIT_GROUP, true);
            if (animation) animation->variant = int8_t(turbo ? VARIANT_TURBO_STUNNED : VARIANT_BASIC_STUNNED);
            Log_Message("Boss_5: stunned by a generator in stage %d.", int(h.stage));
            break;
        case BOSS_5_STATE_FAKE_DEATH: {
            Boss_Set_Hittable(sim, boss, HIT_GROUP, false);
            Boss_5_Play_Action(sim, boss, record.action, ACTION_FAKE_DEATH, VARIANT_DEATH_FLY, false);
            // The eye's health is the config's, starting at 1 and filled during the fake death.
            const float eye_health = Config_Of(sim).eye_stage_health;
            if (Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss)) {
                health->max_health = eye_health;
                health->health = 1.0f;
            }
            if (Component_Damage_Audiovisual* look =
                    sim.components.Get<Component_Damage_Audiovisual>().Find_Component(boss))
                look->config = int32_t(Damage_Audiovisual_Config_Id::boss_5_eye_mode);
            Log_Message("Boss_5: fakes its death in stage %d; the eye comes with health %g.", int(h.stage),
                        double(eye_health));
            break;
        }
        case BOSS_5_STATE_DEATH:
            // The final death sets the dead flag on the animation.
            Boss_Set_Hittable(sim, boss, HIT_GROUP, false);
            if (animation) animation->flags |= Anim_Flag_Dead;
            break;
        default: break;
    }
    if (state == BOSS_5_STATE_FAKE_DEATH || state == BOSS_5_STATE_DEATH) {
        // The moment both deaths share.
        Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_5_fake_death);
        Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_5_fake_death);
        Spawn_Light_Effect(sim, p, Light_Effect_Config_Id::boss_5_fake_death);
        Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_5_fake_death);
        Spawn_Ground_Splat_Circle(sim, p, Ground_Splat_Circle_Effect_Config_Id::boss_5_fake_death, 0.0f, ENTITY_NONE);
        Spawn_Particle_Emitter(sim, p, Particle_Emission_Config_Id::boss_5_fake_death);
        Sound_At(sim, Assets::Asset_Id::audio_boss_death_moment_1_sfx, p);
    }
    // Each state change grants a fresh levelling allowance.
    record.shape_steps = 0;
    Boss_Enter_State(h, state);
}

// Queues one step's worth of height changes towards level and reports whether nothing was left to
// change.
bool Boss_5_Shape_Terrain(Boss_Update_Context& context, int32_t level) {
    Game_Simulation& sim = context.simulation;
    Level_Manager* manager = sim.level_manager;
    // No level manager or an empty corner grid counts as already level.
    if (!manager || manager->corner_heights.Empty()) return true;
    const Corner_Height_Grid& heights = manager->corner_heights;
    // The terrain's heights are whole steps: the target is `level` steps, within
    // the range the level manager keeps.
    const float target = float(std::clamp(level, int32_t(LOWEST_STEP), int32_t(HIGHEST_STEP)));
    // The 1% band turns into whole bounds: for level 2, low 1.98 and high 2.02 give raise_end 2
    // and lower_start 3, so corners below 2 rise and those of 3 or more sink.
    const float low = target * 0.99f, high = target * 1.01f;
    // Heights are whole steps, so the bounds are whole too: a corner is raised
    // below raise_end and lowered from lower_start on.
    const int32_t raise_end = int32_t(std::ceil(low));
    const int32_t lower_start = int32_t(std::floor(high)) + 1;
    // One height is right (the target is whole): eight corners at a time are
    // read as a word, and a word of corners all at that height costs one test.
    const bool by_words = std::endian::native == std::endian::little && lower_start == raise_end + 1;
    // The target height copied into all eight bytes.
    const uint64_t level_word = uint64_t(uint8_t(int8_t(raise_end))) * 0x0101010101010101ull;
    struct Point {
        int16_t x, y;
    };
    // Lists of corners to raise and to lower, on the stack, each holding at most
    // BOSS_5_SHAPE_LIST_CAPACITY.
    Point raise[BOSS_5_SHAPE_LIST_CAPACITY];
    Point lower[BOSS_5_SHAPE_LIST_CAPACITY];
    int32_t raise_count = 0, lower_count = 0;
    const int32_t w = heights.width, hgt = heights.height;
    const int8_t* row = heights.Data();
    for (int32_t y = 0; y < hgt; ++y, row += w) {
        int32_t x = 0;
        // Only while neither list can fill within this row; the corner-by-corner
        // loop below stops at the corner that fills one.
        if (by_words && raise_count + w < BOSS_5_SHAPE_LIST_CAPACITY && lower_count + w < BOSS_5_SHAPE_LIST_CAPACITY) {
            // Only whole words are read; the row's tail falls to the corner loop.
            for (; x + 8 <= w; x += 8) {
                uint64_t off;
                std::memcpy(&off, row + x, sizeof(off));
                off ^= level_word;  // a byte of zero is a corner at the height
                // Each non-zero byte is a corner off the height; the loop takes them lowest first
                // and clears the whole byte each time.
                while (off) {
                    const int32_t at = std::countr_zero(off) >> 3;  // lowest address first
                    off &= ~(uint64_t(0xFF) << (at * 8));
                    const Point point{int16_t(x + at), int16_t(y)};
                    // With one height left alone, a corner not at it is either below raise_end or
                    // at lower_start or above.
                    if (row[x + at] < raise_end)
                        raise[raise_count++] = point;
                    else
                        lower[lower_count++] = point;
                }
            }
        }
        for (; x < w; ++x) {
            const int32_t h = row[x];
            if (h < raise_end)
                raise[raise_count++] = Point{int16_t(x), int16_t(y)};
            else if (h >= lower_start)
                lower[lower_count++] = Point{int16_t(x), int16_t(y)};
            else
                continue;
            // Stops the scan as soon as a list fills, so neither overflows.
            if (raise_count == BOSS_5_SHAPE_LIST_CAPACITY || lower_count == BOSS_5_SHAPE_LIST_CAPACITY) {
                y = hgt;  // full: the rest are found in later steps
                break;
            }
        }
    }

    const float rate = boss__boss_5__debug_skip_intro ? SKIPPED_INTRO_RATE : boss__boss_5__intro__vertices_to_change_per_second;
    // A non-finite or negative product counts as zero.
    const float wanted = std::isfinite(context.dt * rate) ? std::max(0.0f, context.dt * rate) : 0.0f;
    // k is capped by the list capacity and is always at least 1: at 120 a second and dt 1/60,
    // wanted is 2 and k 3.
    const int32_t k = int32_t(std::min(wanted, float(BOSS_5_SHAPE_LIST_CAPACITY))) + 1;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    Random_Generator& random = context.random;
    // The quake's show at the fast rate would fill the spawn queue and crowd
    // out the step's other spawns: it keeps to half the queue. Nothing here
    // takes from the queue, so once that half is used it stays used.
    bool show_room = true;
    // Takes up to k random corners from one list, queues delta for each and removes it from the
    // list.
    const auto work = [&](Point* list, int32_t& count, int32_t delta) {
        for (int32_t n = 0; n < k && count > 0; ++n) {
            // A change the level manager would drop would leave the corner waiting: stop at its room.
            if (manager->height_updates.count >= LEVEL_HEIGHT_UPDATE_CAPACITY) return;
            // Random picks spread the changes over the arena instead of sweeping it row by row.
            const int32_t pick = int32_t(random.Next() % uint32_t(count));
            const Point point = list[pick];
            // A corner on the level costs one store; one off it still goes
            // through Queue_Cell_Update to be dropped and logged.
            if (manager->Holds_Corner(point.x, point.y))
                manager->height_updates.Push(Height_Update{delta, point.x, point.y});
            else
                manager->Queue_Cell_Update(point.x, point.y, delta);
            show_room = show_room && sim.spawn_queue->Pending_Spawns() < QUAKE_SPAWN_SHARE;
            // Only corners inside the level's cells get the show; corners on the far edges get
            // none.
            if (show_room && point.x < size.x && point.y < size.y) {
                // The show is jittered up to half a cell from the corner.
                const float qy = float(point.y) + 0.5f * random.Next_Float();
                const float qx = float(point.x) + 0.5f * random.Next_Float();
                const glm::vec3 q(qx, qy, Level_Manager::Get_Terrain_Height(sim, qx, qy));
                Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::boss_5_earthquake);
                // The cell is marked with the damaged overlay terrain type.
                manager->Queue_Terrain_Type_Update(point.x, point.y, TERRAIN_TYPE_DAMAGED_OVERLAY);
                Sound_At(sim, Assets::Asset_Id::audio_explosion_basic_1_sfx, q);
                Spawn_Damage_Area(sim, ENTITY_NONE, Owner_Type::environment, Damage_Action_Config_Id::earthquake_damage,
                                  glm::vec2(q), glm::vec2(0.0f));
            }
            // Swap with the last and shrink, so the picked corner is not picked again this step.
            list[pick] = list[--count];
        }
    };
    work(raise, raise_count, +1);
    work(lower, lower_count, -1);
    // Done only when both lists emptied this step; a list cut off at capacity, or by the update
    // queue's room, leaves work for later calls, which rescan the grid.
    return raise_count == 0 && lower_count == 0;
}

// One boss step: the state machine, then the eye beams, then the shared tail.
void Boss_5_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_5& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    // A boss without a position is not updated at all, not even its timer.
    if (!position) return;
    glm::vec3& p = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Boss_5 b{context, boss, record, p, ground, Config_Of(sim)};
    // Physics gets no velocity; the boss moves only by writes to its position.
    if (Component_Physics_Body* body = sim.components.Get<Component_Physics_Body>().Find_Component(boss))
        body->requested_velocity = glm::vec2(0.0f);

    Run_State(b);
    // Beams update only in the three eye firing states, relying on their numbering.
    if (record.header.state >= BOSS_5_STATE_EYE_WAITS && record.header.state <= BOSS_5_STATE_EYE_SHOOTS)
        Update_Eye_Beams(b);
    Step_Tail(b);
}

// ---- Generators

void Boss_5_Generator_Update(Boss_Update_Context& context, Entity_Handle generator, Component_Boss_5_Generator& record) {
    Game_Simulation& sim = context.simulation;
    Entity_Handle boss = ENTITY_NONE;
    Component_Boss_5* boss_record = nullptr;
    glm::vec3 b(0.0f);
    // Without a boss the generator is not updated, not even its timer.
    if (!Find_Boss(sim, &boss, &boss_record, &b)) return;
    const Component_Position* at = context.positions.Find_Component(generator);
    if (!at) return;
    const glm::vec3 q = at->position;
    const Boss_5_Config& config = Config_Of(sim);
    const auto strike_effects = [&] {
        Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
        Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::boss_5_generator_strike);
        Spawn_Light_Effect(sim, q, Light_Effect_Config_Id::boss_5_generator_strike);
        Spawn_Lightning_Effect(sim, q, Lightning_Effect_Config_Id::boss_5_generator_strike);
    };
    switch (record.state) {
        case BOSS_5_GENERATOR_IDLE: {
            record.pulse_timer += context.dt;
            // Every pulse interval a ring of generator_stun_range marks the generator's reach.
            if (record.pulse_timer >= boss__boss_5__generator__range_pulse_interval) {
                Spawn_Ground_Splat_Circle(sim, q, Ground_Splat_Circle_Effect_Config_Id::boss_5_generator_idle_pulse,
                                          config.generator_stun_range, ENTITY_NONE);
                record.pulse_timer = 0.0f;
            }
            const Component_Hit_Flag* hit = sim.components.Get<Component_Hit_Flag>().Find_Component(generator);
            if (hit && hit->hit) {
                strike_effects();
                Spawn_Ground_Splat_Circle(sim, q, Ground_Splat_Circle_Effect_Config_Id::boss_5_generator_strike,
                                          config.generator_stun_range, ENTITY_NONE);
                // A player-owned push goes off at every strike, near or far.
                Spawn_Damage_Area(sim, ENTITY_NONE, Owner_Type::player,
                                  Damage_Action_Config_Id::boss_5_generator_push_impulse, glm::vec2(q), glm::vec2(0.0f));
                const glm::vec3 d = q - b;
                const float reach = config.generator_stun_range + GENERATOR_STUN_MARGIN;
                // Full 3D distance against range plus margin: with range 4 the boss must be nearer
                // than 5.5, squared 30.25.
                if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach) {
                    // The boss reads the request in its next Run_State.
                    boss_record->stun_request = 1;
                    Boss_Enter_State(record.state, record.timer, BOSS_5_GENERATOR_STUNNING);
                } else {
                    Boss_Enter_State(record.state, record.timer, BOSS_5_GENERATOR_EXPLODING);
                }
            }
            // In any eye state, the fake death included, every generator explodes; this runs after
            // the strike test and overrides it.
            if (Boss_5_Is_Eye_State(boss_record->header.state))
                Boss_Enter_State(record.state, record.timer, BOSS_5_GENERATOR_EXPLODING);
            break;
        }
        case BOSS_5_GENERATOR_STUNNING:
            record.lightning_timer += context.dt;
            // Lightning arcs to the boss each interval while it stays stunned.
            if (record.lightning_timer >= boss__boss_5__generator__stun_lightning_interval) {
                Spawn_Lightning_Effect_Between(sim, q, b, Lightning_Effect_Config_Id::boss_5_generator_stun_boss);
                record.lightning_timer = 0.0f;
            }
            // When the stun ends, or if the boss never entered it, the generator bursts and
            // explodes.
            if (boss_record->header.state != BOSS_5_STATE_STUNNED) {
                strike_effects();
                Boss_Enter_State(record.state, record.timer, BOSS_5_GENERATOR_EXPLODING);
            }
            break;
        case BOSS_5_GENERATOR_EXPLODING:
            Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::ground_hit_dust_large);
            Spawn_Generic_Explosion_Small(sim, q);
            Spawn_Particle_Emitter(sim, q, Particle_Emission_Config_Id::boss_5_generator_explode);
            // Removal is posted; GONE keeps the record idle meanwhile.
            sim.spawn_queue->Post_Destroy(generator);
            Boss_Enter_State(record.state, record.timer, BOSS_5_GENERATOR_GONE);
            break;
        default: break;
    }
    // The timer advances in every state, after the switch.
    record.timer += context.dt;
}

// ---- Shooters

void Boss_5_Shooter_Update(Boss_Update_Context& context, Entity_Handle shooter, Component_Boss_5_Shooter& record) {
    Game_Simulation& sim = context.simulation;
    Entity_Handle boss = ENTITY_NONE;
    Component_Boss_5* boss_record = nullptr;
    glm::vec3 boss_position(0.0f);
    if (!Find_Boss(sim, &boss, &boss_record, &boss_position)) return;
    Component_Position* at = context.positions.Find_Component(shooter);
    if (!at) return;
    glm::vec3& x = at->position;
    const Boss_5_Config& config = Config_Of(sim);
    // Shooter timings follow the boss's current stage, so they change when the boss escalates.
    const Boss_5_Config::Stage_Config& s = Stage_Of(config, boss_record->header.stage);
    Component_Sensor* sensor = sim.components.Get<Component_Sensor>().Find_Component(shooter);
    const auto enter = [&](int32_t state) { Boss_Enter_State(record.state, record.timer, state); };
    switch (record.state) {
        case BOSS_5_SHOOTER_FALLING: {
            // While falling it cannot be hit and its sensor is off.
            Boss_Set_Hittable(sim, shooter, HIT_GROUP, false);
            if (sensor) sensor->enabled = 0;
            // Gravity goes into the velocity's z, then the velocity into the position.
            record.velocity.z += config.shooter_gravity * context.dt;
            x += record.velocity * context.dt;
            const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
            const float w = float(size.x) - 0.01f, h = float(size.y) - 0.01f;
            // The edge margin is 1 but under half the smaller side: 1 on a 40 by 30 level, about
            // 0.495 on a 1 by 1 level, keeping the clamp's bounds ordered.
            const float m = std::max(0.0f, std::min(1.0f, 0.4999f * std::min(w, h)));
            x.x = std::clamp(x.x, m, std::max(m, w - m));
            x.y = std::clamp(x.y, m, std::max(m, h - m));
            const float floor = Level_Manager::Get_Ground_Height(sim, x.x, x.y);
            // It never sinks below the ground, so reaching it ends the fall below.
            x.z = std::max(x.z, floor);
            // Grows from nothing over SHOOTER_GROW_TIME, keeping any horizontal flip.
            const float scale = std::clamp(record.timer / SHOOTER_GROW_TIME, 0.0f, 1.0f);
            if (Component_Sprite* sprite = sim.components.Get<Component_Sprite>().Find_Component(shooter)) {
                sprite->horizontal_scale = sprite->horizontal_scale < 0.0f ? -scale : scale;
                sprite->value_c = scale;
            }
            // Landing makes it hittable and sensing, picks a random beam angle, clears the spot
            // and damages ground within SHOOTER_LAND_DAMAGE_RADIUS.
            if (x.z <= floor) {
                Boss_Set_Hittable(sim, shooter, HIT_GROUP, true);
                if (sensor) sensor->enabled = 1;
                record.beam_angle = context.random.Next_Float() * TWO_PI;
                Spawn_Damage_Area(sim, ENTITY_NONE, Owner_Type::environment,
                                  Damage_Action_Config_Id::boss_5_shooter_land_environment_clear, glm::vec2(x),
                                  glm::vec2(0.0f));
                Level_Manager::Damage_Ground_In_Radius(sim, x.x, x.y, SHOOTER_LAND_DAMAGE_RADIUS);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
                Spawn_Particle_Emitter(sim, x, Particle_Emission_Config_Id::ground_hit_dust_large);
                Spawn_Generic_Explosion_Small(sim, x);
                Spawn_Light_Effect(sim, x, Light_Effect_Config_Id::boss_5_generator_strike);
                Sound_At(sim, Assets::Asset_Id::audio_impact_generic_tiny_thud_1_sfx, x);
                enter(BOSS_5_SHOOTER_WAITING);
            }
            break;
        }
        case BOSS_5_SHOOTER_WAITING:
            // After the wait it warns along the beam and moves the muzzle one unit out along it,
            // where it stays through the shot.
            if (record.timer >= s.shooter_wait_state_time) {
                const glm::vec2 v(std::cos(record.beam_angle), std::sin(record.beam_angle));
                Spawn_Light_Effect(sim, x, Light_Effect_Config_Id::boss_5_shooter_prepare);
                Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id::boss_5_shooter_beam, x, v);
                Sound_At(sim, Assets::Asset_Id::audio_boss_beam_prepare_1_sfx, x);
                if (Component_Position* emitter = context.positions.Find_Component(record.weapon.muzzle))
                    emitter->position = x + glm::vec3(v, 0.0f);
                enter(BOSS_5_SHOOTER_WARNING);
            }
            break;
        case BOSS_5_SHOOTER_WARNING:
            if (record.timer >= s.shooter_warn_state_time) enter(BOSS_5_SHOOTER_SHOOTING);
            break;
        case BOSS_5_SHOOTER_SHOOTING:
            if (record.timer >= s.shooter_shoot_state_time) {
                // Each shot turns the next beam by rotation_per_shot.
                record.beam_angle += s.shooter_rotation_per_shot;
                enter(BOSS_5_SHOOTER_WAITING);
            }
            break;
        // Dying posts its removal once and goes to GONE.
        case BOSS_5_SHOOTER_DYING:
            Spawn_Generic_Explosion_Small(sim, x);
            sim.spawn_queue->Post_Destroy(shooter);
            enter(BOSS_5_SHOOTER_GONE);
            break;
        default: break;
    }
    record.timer += context.dt;
    // The weapon updates every frame but is aimed only while shooting and while its muzzle lives.
    const Entity_Handle target = record.state == BOSS_5_SHOOTER_SHOOTING && Boss_Entity_Alive(sim, record.weapon.muzzle)
                                     ? record.weapon.muzzle
                                     : ENTITY_NONE;
    record.weapon.weapon.Update(sim, context.random, context.dt, shooter, x, glm::vec2(0.0f), target);

    // Generators keep their ground: a shooter that lands on one is pushed off to a cell away.
    Component_Pool_Of<Component_Boss_5_Generator>& generators = sim.components.Get<Component_Boss_5_Generator>();
    // A shooter within the clearance of a generator is set at exactly the clearance along the line
    // from the generator's centre; one on the centre goes to +x.
    for (uint32_t i = 0; i < generators.Count(); ++i) {
        const Component_Position* g = context.positions.Find_Component(generators.Handle_At(i));
        if (!g) continue;
        const glm::vec2 d = glm::vec2(x) - glm::vec2(g->position);
        const float squared = d.x * d.x + d.y * d.y;
        if (squared >= SHOOTER_GENERATOR_CLEARANCE * SHOOTER_GENERATOR_CLEARANCE) continue;
        const glm::vec2 out = squared < 0.001f ? glm::vec2(1.0f, 0.0f) : d / std::sqrt(squared);
        x.x = g->position.x + out.x * SHOOTER_GENERATOR_CLEARANCE;
        x.y = g->position.y + out.y * SHOOTER_GENERATOR_CLEARANCE;
    }
    // Relies on the state numbering: any state before dying turns to dying at zero health.
    if (record.state < BOSS_5_SHOOTER_DYING)
        if (const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(shooter))
            if (health->health <= 0.0f) enter(BOSS_5_SHOOTER_DYING);
}
