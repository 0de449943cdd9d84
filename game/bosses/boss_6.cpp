// Boss 6: a hovering sphere inside a turning shell of 1024 shield pieces. While
// the shell stands the sphere cannot be hurt; the player breaks the shell (its
// core takes the hits and holds the shield's health), the sphere drops to the
// ground and is open for a while, then rises and raises the shell again. Its
// four stages each bring an attack: bullet circles, turning cross beams with
// bullet bursts, aimed volleys with a beam and meteorite rings, and a chase
// with bullet circles. While the hero carries no gun it drops a machine gun
// near the hero.
#include "game/bosses/boss_6.h"

#include "game/gameplay/unit_operations.h"
#include "game/schema/config_types_bosses.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/enums_world.h"
#include "game/schema/tweak_db.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/level_rules.h"
#include "game/sim/loot_spawning.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
// Time between checks of which way the sprite faces; the check in Boss_6_Update runs once each
// time facing_timer passes this, not every step.
constexpr float FACING_INTERVAL = 0.5f;
// During the first two escalation states the shell core's resistance countdown is raised to at
// least this every step. It can only run down once the END state stops raising it.
constexpr float ESCALATION_SHIELD_HOLD = 0.2f;
// Shout group for the intro lines, passed to Boss_Shout_Set_From_Group when the fly-up ends.
constexpr int32_t GROUP_BOSS_6_INTRO = 85;
// Its bullets leave from inside its own shell: as the environment's they would
// strike the shell's core at once and break the shield the boss stands behind.
// As the boss's own side's they pass through it and hurt the hero's side.
constexpr Owner_Type BULLET_OWNER = Owner_Type::enemy;
// Stage() clamps the header's stage into 1..STAGES, and escalation raises the stage by one up to
// this cap.
enum : int32_t { STAGES = 4 };
// The order is relied on: Boss_6_Update treats every state from STATE_ATTACK_1 to STATE_ATTACK_4
// (10..16) as a fighting state. That range includes both warm-ups and the attack 2 break, so
// breaking the shell during any of them also drops the sphere.
enum : int32_t {
    STATE_WAITING = 0,
    STATE_CAMERA_WAIT = 1,
    STATE_FLY_UP = 2,
    STATE_INTRO_LINES = 3,
    STATE_SHIELD_RISING = 4,
    STATE_INTRO_END = 5,
    STATE_CHOOSE = 6,
    STATE_SHIELD_BROKEN = 7,
    STATE_RISING_AGAIN = 8,
    STATE_SHIELD_WARNING = 9,
    STATE_ATTACK_1 = 10,
    STATE_ATTACK_2_WARM_UP = 11,
    STATE_ATTACK_2 = 12,
    STATE_ATTACK_2_BREAK = 13,
    STATE_ATTACK_3_WARM_UP = 14,
    STATE_ATTACK_3 = 15,
    STATE_ATTACK_4 = 16,
    STATE_ESCALATION_START = 17,
    STATE_ESCALATION_LINES = 18,
    STATE_ESCALATION_END = 19,
    STATE_DEATH = 20,
    STATE_REMOVAL = 21,
};
// Indices into record.angles: one angle turns the cross beams, the other turns the bullet circles.
// Boss_6_Advance_Angle advances each one independently.
enum : int32_t { ANGLE_BEAM = 0, ANGLE_BULLETS = 1 };

// Where each piece sits on the unit sphere: an even spiral from pole to pole,
// worked out once.
const std::array<glm::vec3, BOSS_6_SHIELD_PIECES>& Piece_Directions() {
    // Built once, on the first call, by a static initialiser. Piece i gets y stepping evenly from
    // just under 1 to just above -1 (for i = 0, y = 1 - 1/1024 = 0.99902). Each piece also turns
    // π(3−√5), about 2.4 radians, further round the y axis than the last.
    static const std::array<glm::vec3, BOSS_6_SHIELD_PIECES> directions = [] {
        std::array<glm::vec3, BOSS_6_SHIELD_PIECES> out{};
        const float golden = PI * (3.0f - std::sqrt(5.0f));
        for (int32_t i = 0; i < BOSS_6_SHIELD_PIECES; ++i) {
            const float y = 1.0f - 2.0f * (float(i) + 0.5f) / float(BOSS_6_SHIELD_PIECES);
            // The max keeps rounding at the poles from giving a square root of a slightly negative
            // number.
            const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
            const float a = golden * float(i);
            out[size_t(i)] = glm::vec3(std::cos(a) * r, y, std::sin(a) * r);
        }
        return out;
    }();
    return directions;
}

// Non-negative remainder; 0 for a period of 0 or less (the callers skip then).
int32_t Wrap(int32_t k, int32_t n) { return n > 0 ? ((k % n) + n) % n : 0; }

// Folds an angle into [0, 2π); NaN or infinity becomes 0. fmod keeps the sign of its input, so -1
// becomes 5.283 after adding 2π. A tiny negative such as -1e-8 plus 2π rounds to exactly 2π in
// float, which the last check turns into 0.
float Keep_Angle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    angle = std::fmod(angle, TWO_PI);
    if (angle < 0.0f) angle += TWO_PI;
    return angle >= TWO_PI ? 0.0f : angle;
}

// Per-step bundle of references, built anew in each Boss_6_Update call and valid only within it. p
// refers to the boss's position component, so any write to p moves the boss. ground is the height
// sampled under the position the boss had when the step began.
struct Boss_6 {
    Boss_Update_Context& context;
    Entity_Handle boss;
    Component_Boss_6& record;
    glm::vec3& p;
    float ground;
    const Boss_6_Config& config;

    Game_Simulation& Sim() const { return context.simulation; }
    // A stage of 0 or below uses the first stage's config, and one above STAGES uses the last.
    const Boss_6_Config::Stage_Config& Stage() const {
        return config.stage_config[std::clamp(record.header.stage, 1, int32_t(STAGES)) - 1];
    }
    // The shell's configured radius doubles as the sphere's hover height above the ground. With
    // the swing at 0 and the shell at full scale, its lowest pieces sit at ground level.
    float Hover_Height() const { return config.shield_config[0].radius; }
    void Sound(Assets::Asset_Id id) const { Queue_Positional_Sound(Sim(), int32_t(id), p, 1.0f); }
    // Null when the shell core has no health component; every caller checks for null before
    // reading.
    Component_Health* Shield_Health() const {
        return Sim().components.Get<Component_Health>().Find_Component(record.shield_core);
    }
};

// The sphere's height: its base above the ground plus the hover's swing.
void Hover(const Boss_6& b) {
    // hover_phase counts swing cycles. Only its fractional part is kept, so 0.9 plus a step of 0.2
    // becomes 0.1. A non-finite speed setting freezes the swing rather than spreading NaN into the
    // height.
    Component_Boss_6& r = b.record;
    const float speed = boss__boss_6__misc__z_hover_speed;
    r.hover_phase += b.context.dt * (std::isfinite(speed) ? speed : 0.0f);
    r.hover_phase -= std::floor(r.hover_phase);
    // Catches a NaN phase, for example from a non-finite dt, which the floor subtraction cannot
    // clear.
    if (!(r.hover_phase >= 0.0f && r.hover_phase < 1.0f)) r.hover_phase = 0.0f;
    b.p.z = b.ground + r.hover_base + std::sin(TWO_PI * r.hover_phase) * r.hover_amount;
}

// Beam i points at angle + i·π/2, so with angle 0 the first points along +x and the second along
// +y. Each muzzle is moved one unit out from the sphere's centre at its height. The beam weapons
// fire toward their muzzles in Boss_6_Update, so the beam aims where the muzzle is placed.
void Place_Cross_Beams(const Boss_6& b, float angle) {
    for (int32_t i = 0; i < BOSS_6_WEAPONS; ++i) {
        Boss_6_Weapon& beam = b.record.weapons[i];
        const float a = angle + float(i) * PI * 0.5f;
        beam.direction = glm::vec2(std::cos(a), std::sin(a));
        if (Component_Position* emitter = b.context.positions.Find_Component(beam.slot.muzzle))
            emitter->position = glm::vec3(b.p.x + beam.direction.x, b.p.y + beam.direction.y, b.p.z);
    }
}

// Only sets flags. The beams actually fire when Boss_6_Update gives each weapon its muzzle as a
// target, which it does only while the flag is set.
void Set_Beams_Firing(const Boss_6& b, bool on) {
    for (Boss_6_Weapon& beam : b.record.weapons) beam.firing = on ? 1 : 0;
}

// Shared by the end of the camera wait and the rise after the shield comes back.
void Wake_Up_Effects(const Boss_6& b) {
    Game_Simulation& sim = b.Sim();
    Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_6_wake_up);
    Spawn_Shockwave(sim, b.p, Particle_Shockwave_Config_Id::boss_sheep_land);
    Spawn_Light_Column(sim, b.p, Light_Column_Config_Id::boss_6_fly_up);
    Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_6_fly_up);
    Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_6_fly_up);
    Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_6_pulse);
    b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
}

// Chooses a random starting angle for the cross, places the beams there and lays a warning row
// along each direction. The warm-up states then hold the beams at this angle, so the attack starts
// turning from exactly where the warnings pointed.
void Warm_Up_Beams(const Boss_6& b) {
    b.record.angles[ANGLE_BEAM] = b.context.random.Range(0.0f, TWO_PI);
    b.record.angles[ANGLE_BEAM] = Keep_Angle(b.record.angles[ANGLE_BEAM]);
    Place_Cross_Beams(b, b.record.angles[ANGLE_BEAM]);
    for (const Boss_6_Weapon& beam : b.record.weapons)
        Spawn_Direction_Warning_Row(b.Sim(), Direction_Warning_Effect_Config_Id::boss_6_cross_beam, b.p, beam.direction);
    b.Sound(Assets::Asset_Id::audio_boss_beam_prepare_1_sfx);
}

// camera_held makes this idempotent. It is called both at the end of the intro and on death, and
// only the first call releases the camera.
void Release_Camera(const Boss_6& b) {
    if (!b.record.camera_held) return;
    Boss_Release_Camera(b.Sim());
    b.record.camera_held = 0;
}

// Runs entry actions that only happen when a state begins; the state change itself is recorded
// last by Boss_Enter_State.
void Enter(const Boss_6& b, int32_t state) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_6& r = b.record;
    switch (state) {
        case STATE_CHOOSE:
            // Every attack starts from zeroed timers, counters and angles. The beam angle is then
            // set randomly by a warm-up if one follows.
            r.shot_timer = r.meteorite_timer = r.beam_phase = 0.0f;
            r.shot_counter = r.ring_counter = 0;
            for (float& angle : r.angles) angle = 0.0f;
            // Boss_6_Advance_Angle multiplies every turn by rotation_factor, so flipping its sign
            // here makes each attack turn the opposite way from the previous one.
            r.rotation_factor = -r.rotation_factor;
            Set_Beams_Firing(b, false);
            break;
        case STATE_SHIELD_BROKEN:
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_6_shield_break);
            Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_6_shield_break);
            Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_6_shield_break);
            b.Sound(Assets::Asset_Id::audio_explosion_basic_1_sfx);
            // As shield_blend falls to 0, shield_scale follows it in Update_Shield. Once the scale
            // drops below 0.1, the boss's own sensor is enabled and the sphere can be hit.
            Boss_Blend_Set(r.shield_blend, 0.0f, boss__boss_6__misc__shield_deactivation_time);
            Set_Beams_Firing(b, false);
            break;
        case STATE_RISING_AGAIN:
            Wake_Up_Effects(b);
            b.Sound(Assets::Asset_Id::audio_boss_ping_1_sfx);
            // Regrows the shell over the same time the intro used. The health refill waits until
            // the rise completes in Run_State.
            Boss_Blend_Set(r.shield_blend, 1.0f, boss__boss_6__intro__shield_activation_time);
            break;
        case STATE_ATTACK_2_WARM_UP:
        case STATE_ATTACK_3_WARM_UP: Warm_Up_Beams(b); break;
        case STATE_ATTACK_2_BREAK: Set_Beams_Firing(b, false); break;
        case STATE_ESCALATION_START:
            Boss_Blend_Set(r.escalation_blend, 1.0f, boss__boss_6__escalate__init_time);
            b.Sound(Assets::Asset_Id::audio_boss_escalate_1_sfx);
            break;
        case STATE_DEATH:
            Boss_Blend_Set(r.shield_blend, 0.0f, boss__boss_6__misc__shield_deactivation_time);
            // The machine gun stops dropping once the boss is dying.
            r.weapon_drop_active = 0;
            Set_Beams_Firing(b, false);
            Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_6_death_moment);
            Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_6_death_moment);
            Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_6_death_moment);
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::boss_death_moment);
            Spawn_Time_Delay(sim, Time_Delay_Config_Id::boss_death_moment);
            b.Sound(Assets::Asset_Id::audio_boss_death_moment_1_sfx);
            // A death before the intro ended must not leave the player without control.
            Release_Camera(b);
            break;
        default: break;
    }
    Boss_Enter_State(r.header, state);
}

// Escalation in stages 1 to 3 when the health is low (or the debug switch,
// which stage 4 leaves alone); otherwise the stage's attack.
void Choose(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const int32_t stage = r.header.stage;
    // The stage's escalate_health is compared with Boss_Health_Ratio. Stage 4 never escalates,
    // because escalation would raise the stage past STAGES.
    const bool low = stage <= 3 && Boss_Health_Ratio(b.Sim(), b.boss) < b.Stage().escalate_health;
    const bool forced = stage <= 3 && boss__boss_6__debug_trigger_escalate;
    if (low || forced) {
        if (forced) boss__boss_6__debug_trigger_escalate = false;
        Enter(b, STATE_ESCALATION_START);
        return;
    }
    switch (stage) {
        case 1: Enter(b, STATE_ATTACK_1); break;
        case 2: Enter(b, STATE_ATTACK_2_WARM_UP); break;
        case 3: Enter(b, STATE_ATTACK_3_WARM_UP); break;
        default: Enter(b, STATE_ATTACK_4); break;
    }
}

// Fires one bullet circle each time shot_timer reaches the interval. The timer is reset to 0, so
// any overshoot past the interval is dropped.
void Attack_1(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    r.shot_timer += b.context.dt;
    if (r.shot_timer < c.attack_1_interval) return;
    r.shot_timer = 0.0f;
    // The circle turns by one step's worth of rotation (dt × speed × rotation_factor) per volley,
    // not per second of the interval.
    const float angle = Boss_6_Advance_Angle(r, ANGLE_BULLETS, c.attack_1_rotation_speed, b.context.dt);
    Boss_6_Bullet_Circle(b.Sim(), b.boss, b.p, c.attack_1_bullets_circle_n_bullets, c.attack_1_bullets_circle_n_skip,
                         c.attack_1_bullets_circle_n_repeat, angle, false);
}

// The beams turn and fire on every step of this state; bullets follow a cycle counted in shot
// ticks. Example: per_flip 3 and flip_interval 2 give cycle 5, so ticks 0–2 fire and ticks 3–4 are
// silent. Silent ticks still advance shot_counter.
void Attack_2(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    Place_Cross_Beams(b, Boss_6_Advance_Angle(r, ANGLE_BEAM, c.attack_2_rotation_speed_beams, b.context.dt));
    Set_Beams_Firing(b, true);
    r.shot_timer += b.context.dt;
    if (r.shot_timer < c.attack_2_shoot_interval) return;
    r.shot_timer = 0.0f;
    // A cycle of no shots (both counts 0) fires nothing and ends the attack.
    const int32_t cycle = c.attack_2_bullet_attacks_per_flip + c.attack_2_bullet_attacks_flip_interval;
    const int32_t k = r.shot_counter++;
    // The cycle > 0 check also guards the k / cycle division. The inversion flips each cycle: k
    // 0–4 gives k/5 = 0 (inverted), and k 5–9 gives 1 (not inverted).
    if (cycle > 0 && Wrap(k, cycle) < c.attack_2_bullet_attacks_per_flip) {
        const float angle = Boss_6_Advance_Angle(r, ANGLE_BULLETS, c.attack_2_rotation_speed_bullets, b.context.dt);
        Boss_6_Bullet_Circle(b.Sim(), b.boss, b.p, c.attack_2_bullet_count_on, c.attack_2_bullet_count_off,
                             c.attack_2_bullet_count_repeat, angle, (k / cycle) % 2 == 0);
    }
    // Computed in 64 bits so the product cannot overflow, with negative settings counted as 0.
    // Example: 4 cycles of 5 send the boss to the break after 20 ticks; a product of 0 sends it
    // after the first tick.
    const int64_t shots = int64_t(std::max(0, c.attack_2_attack_cycles_per_break)) * int64_t(std::max(0, cycle));
    if (int64_t(r.shot_counter) >= shots) Enter(b, STATE_ATTACK_2_BREAK);
}

// Fires `wide` bullets side by side, all flying parallel along the aim. The aim falls back to +x
// when the hero is at the boss's x, y.
void Attack_3_Volley(const Boss_6& b) {
    const Boss_6_Config& c = b.config;
    const glm::vec2 aim = Normalize_Or_Default(glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p),
                                               glm::vec2(1.0f, 0.0f));
    const glm::vec2 across(-aim.y, aim.x);
    const int32_t wide = std::max(0, c.attack_3_shoot_targetted_wide);
    const float spacing = c.attack_3_shoot_targetted_wide_spacing;
    // Caps the bullets at the spawn queue's free slots. With no room the loop posts nothing, but
    // the firing sound still plays.
    const int32_t room = SPAWN_QUEUE_REQUEST_CAPACITY - b.Sim().spawn_queue->Pending_Spawns();
    for (int32_t e = 0; e < wide && e < room; ++e) {
        // Offsets run from -wide·spacing/2 in steps of spacing. With wide 3 and spacing 1 they are
        // -1.5, -0.5 and 0.5.
        const float offset = -float(wide) * spacing * 0.5f + float(e) * spacing;
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_bullet;
        request.position = b.p + glm::vec3(across * offset, 0.0f);
        Projectile_Bullet_Params params;
        params.config = Projectile_Bullet_Config_Id::boss_6_bullet_basic;
        params.shooter = b.boss;
        params.owner = BULLET_OWNER;
        params.action = Damage_Action_Config_Id::boss_6_bullet_basic;
        params.direction = aim;
        request.Set_Projectile_Bullet_Params(params);
        b.Sim().spawn_queue->Post_Spawn(*b.Sim().entities, request);
    }
    b.Sound(Assets::Asset_Id::audio_bullet_fire_1_sfx);
}

// Each ring uses the next radius from the four-component radius_steps, in order x, y, z, w, then
// repeating. Meteorites sit evenly round the ring from a random start; for example, a count of 8
// places them 45° apart.
void Attack_3_Meteorite_Ring(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    const glm::ivec2 size = Level_Manager::Get_Level_Size(b.Sim());
    const glm::vec4& steps = c.attack_3_meteorite_radius_steps;
    const float radii[4] = {steps.x, steps.y, steps.z, steps.w};
    const float radius = radii[Wrap(r.ring_counter, 4)];
    const int32_t count = std::max(0, c.attack_3_meteorite_count);
    const float start = b.context.random.Range(0.0f, TWO_PI);
    for (int32_t i = 0; i < count; ++i) {
        const float a = start + TWO_PI * float(i) / float(count);
        const glm::vec2 at = glm::vec2(b.p) + radius * glm::vec2(std::cos(a), std::sin(a));
        // Points outside the level's [0, size) bounds are skipped, so rings near an edge come out
        // partial.
        if (at.x < 0.0f || at.y < 0.0f || at.x >= float(size.x) || at.y >= float(size.y)) continue;
        Spawn_Meteorite(b.Sim(), at, Group_Spawn_Config_Id::NONE, 0.0f);
    }
    r.ring_counter += 1;
}

// Three timers run side by side: the beam on/off phase, the aimed volleys and the meteorite rings.
void Attack_3(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    const float dt = b.context.dt;
    Place_Cross_Beams(b, Boss_6_Advance_Angle(r, ANGLE_BEAM, c.attack_3_beam_rot_speed, dt));
    r.beam_phase += dt;
    const float period = c.attack_3_beam_shoot_time + c.attack_3_beam_silent_time;
    // Example: shoot 2 and silent 1 give period 3, so the beams fire while the phase mod 3 is
    // below 2. A period of 0 or less keeps the beams off.
    Set_Beams_Firing(b, period > 0.0f ? std::fmod(r.beam_phase, period) < c.attack_3_beam_shoot_time : false);
    r.shot_timer += dt;
    if (r.shot_timer >= c.attack_3_shoot_targetted_interval) {
        r.shot_timer = 0.0f;
        const int32_t n = c.attack_3_shoot_targetted_count + c.attack_3_shoot_targetted_break;
        // Volleys follow a count/break pattern. shot_counter advances on every tick, whether or
        // not a volley fires.
        if (n > 0 && Wrap(r.shot_counter, n) < c.attack_3_shoot_targetted_count) Attack_3_Volley(b);
        r.shot_counter += 1;
    }
    r.meteorite_timer += dt;
    if (r.meteorite_timer >= c.attack_3_meteorite_interval) {
        r.meteorite_timer = 0.0f;
        Attack_3_Meteorite_Ring(b);
    }
}

// Chases the hero at move_speed, staying at least `margin` inside the level. The margin is 1, or
// just under half the smaller side on a small level (0.4999 for a level one cell wide), so the
// clamp's bounds never cross.
void Attack_4(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    const float dt = b.context.dt;
    const glm::vec2 direction = Normalize_Or_Default(glm::vec2(b.context.hero_x, b.context.hero_y) - glm::vec2(b.p),
                                                     glm::vec2(1.0f, 0.0f));
    const glm::ivec2 size = Level_Manager::Get_Level_Size(b.Sim());
    const float margin = std::min(1.0f, 0.4999f * float(std::min(size.x, size.y)));
    glm::vec2 at = glm::vec2(b.p) + direction * c.move_speed * dt;
    at.x = std::clamp(at.x, margin, std::max(margin, float(size.x) - margin));
    at.y = std::clamp(at.y, margin, std::max(margin, float(size.y) - margin));
    b.p.x = at.x;
    b.p.y = at.y;
    r.shot_timer += dt;
    if (r.shot_timer < c.attack_4_bullets_interval) return;
    r.shot_timer = 0.0f;
    const int32_t n = c.attack_4_bullets_attack_count + c.attack_4_bullets_attack_break;
    const int32_t k = r.shot_counter++;
    // Ticks in the break part of the cycle, or any tick when the cycle is 0 or less, advance the
    // counter but fire nothing.
    if (n <= 0 || Wrap(k, n) >= c.attack_4_bullets_attack_count) return;
    const float angle = Boss_6_Advance_Angle(r, ANGLE_BULLETS, c.attack_4_bullets_rotation_speed, dt);
    // In halves: the first half of a burst fires the gaps of the second.
    const bool invert = float(Wrap(k, n)) < float(c.attack_4_bullets_attack_count) * 0.5f;
    Boss_6_Bullet_Circle(b.Sim(), b.boss, b.p, c.attack_4_bullets_circle_n_bullets, c.attack_4_bullets_circle_n_skip,
                         c.attack_4_bullets_circle_n_repeat, angle, invert);
}

// Refills the shell core to the current stage's shield health and sets its maximum to the same
// value. Syncing shield_health_seen makes Update_Shield's damage check start from the refilled
// value.
void Shield_Up(const Boss_6& b) {
    Component_Boss_6& r = b.record;
    if (Component_Health* shield = b.Shield_Health()) {
        const float health = b.Stage().shield_health;
        shield->health = shield->max_health = health;
        r.shield_health_seen = health;
    }
}

// Advances the current state by one step. With the debug skip switch set, each intro state leaves
// on its first step, except the shield warning, which has no skip.
void Run_State(const Boss_6& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_6& r = b.record;
    Boss_Header& h = r.header;
    const bool skip = boss__boss_6__debug_skip_intro;
    const float R = b.Hover_Height();
    switch (h.state) {
        case STATE_WAITING:
            // 0.5 is the low resting height above the ground, used before the fly-up and while the
            // shell is broken.
            r.hover_base = 0.5f;
            r.hover_amount = boss__boss_6__misc__z_hover_amount;
            Hover(b);
            // The fight begins only when the hero steps into the named trigger area at the boss's
            // position.
            if (Boss_Is_Hero_In_Area(b.context, "Boss 6 Start Trigger", glm::vec2(b.p))) {
                Boss_Focus_Camera(sim, b.boss, b.p + boss__boss_6__intro__camera_focus_offset);
                r.camera_held = 1;
                Enter(b, STATE_CAMERA_WAIT);
            }
            break;
        case STATE_CAMERA_WAIT:
            Hover(b);
            if (h.timer >= boss__boss_6__intro__camera_wait || skip) {
                if (sim.output) sim.output->audio.Request_Music(int32_t(Music_Track::music_boss_level_final_secret));
                Wake_Up_Effects(b);
                Enter(b, STATE_FLY_UP);
            }
            break;
        case STATE_FLY_UP: {
            const float t = Boss_Progress(h.timer, boss__boss_6__intro__fly_up_time);
            // Example: with R = 2, t = 0.5 puts the base at 1.25, halfway, while t = 0.25 gives
            // about 0.72, since the eased move starts slowly.
            r.hover_base = Boss_Ease_Cosine(0.5f, R, t);
            Hover(b);
            if (t >= 1.0f || skip) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
                r.hover_base = R;
                Boss_Shout_Set_From_Group(r.shout, GROUP_BOSS_6_INTRO, boss__boss_6__shout__offset_intro,
                                          boss__boss_6__shout__lifetime_intro);
                Enter(b, STATE_INTRO_LINES);
            }
            break;
        }
        case STATE_INTRO_LINES:
            Hover(b);
            // Passing skip lets the shout finish at once when the intro is skipped.
            if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, skip) == BOSS_SHOUT_FINISHED) {
                Boss_Blend_Set(r.shield_blend, 1.0f, boss__boss_6__intro__shield_activation_time);
                b.Sound(Assets::Asset_Id::audio_boss_ping_1_sfx);
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
                Enter(b, STATE_SHIELD_RISING);
            }
            break;
        case STATE_SHIELD_RISING: {
            const float t = Boss_Progress(h.timer, boss__boss_6__intro__shield_activation_time);
            // The swing fades to nothing as the shield grows; at t = 0.25 it is 75% of the
            // configured amount.
            r.hover_amount = boss__boss_6__misc__z_hover_amount * (1.0f - t);
            Hover(b);
            if (t >= 1.0f || skip) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
                Enter(b, STATE_INTRO_END);
            }
            break;
        }
        case STATE_INTRO_END:
            Hover(b);
            if (h.timer >= boss__boss_6__intro__wait_finish || skip) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
                Release_Camera(b);
                // The machine-gun drop starts only once the intro ends, not while the camera is
                // held.
                r.weapon_drop_active = 1;
                Enter(b, STATE_CHOOSE);
            }
            break;
        case STATE_CHOOSE:
            Hover(b);
            Choose(b);
            break;
        case STATE_SHIELD_BROKEN: {
            // vulnerable_time counts from when the shell broke and includes the drop-down time. A
            // vulnerable_time shorter than the drop cuts the fall short.
            const float t = Boss_Progress(h.timer, boss__boss_6__misc__drop_down_time);
            r.hover_base = Boss_Ease_Cosine(R, 0.5f, t);
            r.hover_amount = boss__boss_6__misc__z_hover_amount_disabled;
            Hover(b);
            if (h.timer >= b.Stage().vulnerable_time) {
                const glm::vec3 at(b.p.x, b.p.y, b.ground);
                // The warning is drawn at ground level under the sphere, not at its hover height.
                Spawn_Impact_Warning_Ex(sim, at, Impact_Warning_Effect_Config_Id::boss_6_shield_activate, 0.0f,
                                        boss__boss_6__misc__shield_warning_effect_radius);
                Spawn_Light_Effect(sim, b.p, Light_Effect_Config_Id::boss_6_shield_activate_warning);
                b.Sound(Assets::Asset_Id::audio_boss_warning_1_sfx);
                Enter(b, STATE_SHIELD_WARNING);
            }
            break;
        }
        case STATE_SHIELD_WARNING:
            Hover(b);
            if (h.timer >= boss__boss_6__misc__shield_warning_wait_time) Enter(b, STATE_RISING_AGAIN);
            break;
        case STATE_RISING_AGAIN: {
            const float t = Boss_Progress(h.timer, boss__boss_6__intro__shield_activation_time);
            r.hover_base = Boss_Ease_Cosine(0.5f, R, t);
            r.hover_amount = boss__boss_6__misc__z_hover_amount_disabled * (1.0f - t);
            Hover(b);
            // Only the finished rise refills the shield and settles the sphere at R with no swing.
            // The stage is left unchanged, so the same attack comes again.
            if (t >= 1.0f) {
                Shield_Up(b);
                r.hover_base = R;
                r.hover_amount = 0.0f;
                Enter(b, STATE_CHOOSE);
            }
            break;
        }
        case STATE_ATTACK_1:
            Hover(b);
            Attack_1(b);
            break;
        case STATE_ATTACK_2_WARM_UP:
        case STATE_ATTACK_3_WARM_UP:
            Hover(b);
            // The warm-up holds the beams at the angle chosen by Warm_Up_Beams without advancing
            // it. They are not firing, since entering STATE_CHOOSE cleared the flags.
            Place_Cross_Beams(b, r.angles[ANGLE_BEAM]);
            if (h.timer >= boss__boss_6__attack__warning_state_time)
                Enter(b, h.state == STATE_ATTACK_2_WARM_UP ? STATE_ATTACK_2 : STATE_ATTACK_3);
            break;
        case STATE_ATTACK_2:
            Hover(b);
            Attack_2(b);
            break;
        case STATE_ATTACK_2_BREAK:
            Hover(b);
            // After the break the boss picks again, which flips the rotation direction.
            if (h.timer >= b.config.attack_2_break_time) Enter(b, STATE_CHOOSE);
            break;
        case STATE_ATTACK_3:
            Hover(b);
            Attack_3(b);
            break;
        case STATE_ATTACK_4:
            // Attack_4 moves x and y before Hover sets z, but ground was sampled before the move,
            // so this step's height uses the previous spot's ground.
            Attack_4(b);
            Hover(b);
            break;
        case STATE_ESCALATION_START:
        case STATE_ESCALATION_LINES:
        case STATE_ESCALATION_END: {
            Hover(b);
            // The shell cannot be broken while the boss escalates.
            if (h.state != STATE_ESCALATION_END)
                if (Component_Damage_Resistance* resist =
                        sim.components.Get<Component_Damage_Resistance>().Find_Component(r.shield_core))
                    resist->countdown = std::max(resist->countdown, ESCALATION_SHIELD_HOLD);
            // escalation_blend is advanced in Update_Shield: START waits for it to reach 1, and
            // END waits for it to return to 0.
            const float blend = Boss_Blend_Value(r.escalation_blend);
            if (h.state == STATE_ESCALATION_START && blend >= 1.0f) {
                Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_explo);
                // Escalation only starts in stages 1 to 3, so the third line covers stage 3.
                const int32_t line = h.stage == 1   ? L10n::id_boss_6_escalate_1
                                     : h.stage == 2 ? L10n::id_boss_6_escalate_2
                                                    : L10n::id_boss_6_escalate_3;
                Boss_Shout_Set_Single_Line(r.shout, line, boss__boss_6__shout__offset_intro,
                                           boss__boss_6__shout__lifetime_intro);
                Enter(b, STATE_ESCALATION_LINES);
            } else if (h.state == STATE_ESCALATION_LINES) {
                Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_6_escalate_spam);
                if (Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, false) == BOSS_SHOUT_FINISHED) {
                    Boss_Blend_Set(r.escalation_blend, 0.0f, boss__boss_6__escalate__end_time);
                    Enter(b, STATE_ESCALATION_END);
                }
            } else if (h.state == STATE_ESCALATION_END && blend <= 0.0f) {
                b.Sound(Assets::Asset_Id::audio_boss_teleport_1_sfx);
                // The stage rises only once the blend is back at 0; the next Choose then runs the
                // new stage's attack.
                h.stage = std::min(h.stage + 1, int32_t(STAGES));
                Enter(b, STATE_CHOOSE);
            }
            break;
        }
        case STATE_DEATH: {
            // Runs on every step of the death, so anything that spawns during it is cleared as
            // well.
            Kill_All_Enemies(sim);
            Hover(b);
            Boss_Death_Shake(b.context, glm::vec2(b.p));
            Spawn_Particle_Emitter(sim, b.p, Particle_Emission_Config_Id::boss_6_escalate_spam);
            // death_line_shown makes the death line start only once, after the trigger time.
            if (h.timer > boss__boss_6__death__shout_trigger_time && !r.death_line_shown) {
                Boss_Shout_Set_Single_Line(r.shout, L10n::id_boss_6_death, boss__boss_6__shout__offset_death,
                                           boss__boss_6__shout__lifetime_death);
                r.death_line_shown = 1;
            }
            Boss_Shout_Update(r.shout, sim, b.context.dt, b.p, false);
            const float state_time = boss__boss_6__death__state_time;
            Component_Sprite* sprite = sim.components.Get<Component_Sprite>().Find_Component(b.boss);
            if (sprite) {
                // The sprite shrinks linearly over the last 0.2 of the state time; with a state
                // time of 3, the scale is 0.5 at 2.9. The facing's sign is kept, and value_c
                // carries the magnitude that the facing update in Boss_6_Update reads back.
                const float scale = Remap_Clamped(h.timer, state_time - 0.2f, state_time, 1.0f, 0.0f);
                sprite->horizontal_scale = sprite->horizontal_scale < 0.0f ? -scale : scale;
                sprite->value_c = scale;
            }
            if (h.timer >= state_time) {
                if (sprite) sprite->visible = 0;
                Boss_Final_Explosion(sim, b.p, Particle_Emission_Config_Id::boss_6_final_death,
                                     Light_Column_Config_Id::boss_6_final_death, Light_Effect_Config_Id::boss_6_final_death,
                                     Camera_Shake_Config_Id::boss_6_final_death);
                Enter(b, STATE_REMOVAL);
            }
            break;
        }
        case STATE_REMOVAL:
            Kill_All_Enemies(sim);
            // Kept every step after the explosion; the companion call is given the state timer and
            // the configured wait.
            Boss_Update_Companion(sim, b.boss, r.companion, h.timer, boss__boss_6__death__wait_after_final_explosion);
            break;
        // Any unknown state falls back to choosing an attack.
        default: Enter(b, STATE_CHOOSE); break;
    }
}

// A damage entity's sensors (its own, or its fan's) at a radius, on while it
// is above 0.01.
void Size_Sensors(Game_Simulation& simulation, Entity_Handle entity, float radius) {
    // Sizes the entity's own sensor and its direct children's. A radius of 0.01 or less switches
    // them off, and a negative radius becomes size 0.
    if (!Boss_Entity_Alive(simulation, entity)) return;
    Component_Pool_Of<Component_Sensor>& sensors = simulation.components.Get<Component_Sensor>();
    const auto size = [radius](Component_Sensor& sensor) {
        sensor.size = std::max(radius, 0.0f);
        sensor.enabled = radius > 0.01f ? 1 : 0;
    };
    if (Component_Sensor* sensor = sensors.Find_Component(entity)) size(*sensor);
    const Entity_Children& children = simulation.entities->Get_Children(entity);
    for (int32_t i = 0; i < children.count; ++i)
        if (Component_Sensor* sensor = sensors.Find_Component(Entity_Handle(children.children[i]))) size(*sensor);
}

// The shell's scale, its sensors, and its 1024 pieces round the sphere.
void Update_Shield(const Boss_6& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_6& r = b.record;
    const Boss_6_Config& c = b.config;
    const float dt = b.context.dt;
    // The blends advance here, after Run_State, so a target set by Enter this step already moves
    // this step.
    Boss_Blend_Advance(r.shield_blend, dt);
    Boss_Blend_Advance(r.escalation_blend, dt);

    // Damage swells the shell for a moment, the more the weaker it is.
    const Component_Health* shield = b.Shield_Health();
    if (shield) {
        // A drop in health since the last step counts as damage and restarts the swell and flash
        // timer. A refill or no change does not, and a negative seen value means no comparison is
        // made.
        if (r.shield_health_seen >= 0.0f && shield->health < r.shield_health_seen) r.damaged_timer = 0.0f;
        r.shield_health_seen = shield->health;
    }
    r.damaged_timer += dt;
    float swell = 1.0f;
    if (shield && c.shield_damaged_time > 0.0f && r.damaged_timer < c.shield_damaged_time) {
        const float ratio = shield->max_health > 0.0f ? std::clamp(shield->health / shield->max_health, 0.0f, 1.0f) : 1.0f;
        const float fresh = 1.0f - r.damaged_timer / c.shield_damaged_time;
        // Example: a max scale of 1.5, fresh 1 (just hit) and ratio 0.25 give 1 + 0.5·1·0.75 =
        // 1.375; a full-health shell does not swell at all.
        swell = 1.0f + (c.shield_damaged_scale_max - 1.0f) * fresh * (1.0f - ratio);
    }
    r.pulse_timer += dt;
    // For the first pulse_time of each interval the shell takes shield_pulse_scale. With an
    // interval of 0 or less the timer never wraps, so the pulse appears only once.
    if (c.shield_pulse_interval > 0.0f && r.pulse_timer >= c.shield_pulse_interval) r.pulse_timer = 0.0f;
    const float pulse = r.pulse_timer < c.shield_pulse_time ? c.shield_pulse_scale : 1.0f;
    const float scale = Boss_Blend_Value(r.shield_blend) * pulse * swell;
    // A non-finite product (from a config value or blend) leaves the shell at scale 0 rather than
    // spreading NaN into the sensors and piece positions.
    r.shield_scale = std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f;

    for (Entity_Handle part : {r.shield_core, r.shield_damage_area})
        if (Component_Position* at = b.context.positions.Find_Component(part)) at->position = b.p;
    // Both sensors get half the configured size scaled by the shell. At scale 0 both switch off
    // through Size_Sensors.
    Size_Sensors(sim, r.shield_core, r.shield_scale * c.shield_enabled_damage_receive_size * 0.5f);
    Size_Sensors(sim, r.shield_damage_area, r.shield_scale * c.shield_enabled_damage_give_size * 0.5f);
    if (Component_Sensor* own = sim.components.Get<Component_Sensor>().Find_Component(b.boss)) {
        // The sphere's own hit sensor grows as the shell shrinks and is enabled only below scale
        // 0.1. Example: scale 0.05 gives 0.95 of half of base_collider_size.
        own->size = std::clamp(1.0f - r.shield_scale, 0.01f, 1.0f) * c.base_collider_size * 0.5f;
        own->enabled = r.shield_scale < 0.1f ? 1 : 0;
    }

    // Each axis turns at its own speed; the angles are folded by Keep_Angle so they never grow
    // without bound.
    for (int32_t k = 0; k < 3; ++k) r.shield_turn[k] = Keep_Angle(r.shield_turn[k] + dt * c.shield_main_rot_speed[k]);
    r.sprite_turn = Keep_Angle(r.sprite_turn + dt * c.shield_sprite_rot_speed);
    const float cx = std::cos(r.shield_turn[0]), sx = std::sin(r.shield_turn[0]);
    const float cy = std::cos(r.shield_turn[1]), sy = std::sin(r.shield_turn[1]);
    const float cz = std::cos(r.shield_turn[2]), sz = std::sin(r.shield_turn[2]);
    const float radius = c.shield_config[0].radius * r.shield_scale;
    const bool shown = r.shield_scale > 0.01f;
    // The flash and the swell share damaged_timer: full damage colour right after a hit, fading
    // back to the base colour by shield_damaged_time.
    const float flash = shield && c.shield_damaged_time > 0.0f && r.damaged_timer < c.shield_damaged_time
                            ? 1.0f - r.damaged_timer / c.shield_damaged_time
                            : 0.0f;
    const glm::vec4 colour = c.shield_config[0].color_base + (c.shield_damaged_color - c.shield_config[0].color_base) * flash;
    // Pulse and swell can push the scale above 1, so the alpha is capped at 1.
    const float alpha = std::min(1.0f, r.shield_scale);
    const std::array<glm::vec3, BOSS_6_SHIELD_PIECES>& directions = Piece_Directions();
    Component_Pool_Of<Component_Shield_Piece>& pieces = sim.components.Get<Component_Shield_Piece>();
    for (int32_t i = 0; i < BOSS_6_SHIELD_PIECES; ++i) {
        const Boss_6_Shield_Piece& entry = r.pieces[i];
        Component_Position* at = b.context.positions.Find_Component(entry.entity);
        Component_Shield_Piece* piece = pieces.Find_Component(entry.entity);
        // Pieces whose entity has lost either component are skipped; the others still update.
        if (!at || !piece) continue;
        // Turned about x, then y, then z.
        glm::vec3 d = directions[size_t(i)];
        d = glm::vec3(d.x, cx * d.y - sx * d.z, sx * d.y + cx * d.z);
        d = glm::vec3(cy * d.x + sy * d.z, d.y, -sy * d.x + cy * d.z);
        d = glm::vec3(cz * d.x - sz * d.y, sz * d.x + cz * d.y, d.z);
        at->position = b.p + radius * d;
        // The far side of the shell shows darker.
        const float shade = 0.55f + 0.45f * (d.y * 0.5f + 0.5f);
        piece->flag = shown ? 1 : 0;
        piece->values[0] = colour.r * shade;
        piece->values[1] = colour.g * shade;
        piece->values[2] = colour.b * shade;
        piece->values[3] = colour.a * alpha;
        // Each piece's own angle plus the shared sprite turn, so all the sprites spin together.
        piece->extra = entry.angle + r.sprite_turn;
    }
}

// The timer runs only while the hero exists, carries no current or pending secondary weapon, and
// no weapon pickup of any kind lies in the level; any of these resets it. Once the timer passes
// the drop time, a machine gun is placed in a random unblocked cell near the hero, kept away from
// the boss.
void Update_Weapon_Drop(const Boss_6& b) {
    Game_Simulation& sim = b.Sim();
    Component_Boss_6& r = b.record;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(sim);
    const bool pickup_lies = sim.components.Get<Component_Weapon_Pickup>().Count() > 0;
    bool armed = false;
    if (!Entity_Is_None(hero)) {
        const Hero_Secondary_Weapon_State weapon = Hero_Secondary_Weapon(sim, hero);
        // A current or pending secondary weapon at 0 or above counts as armed, whether held now or
        // about to be.
        armed = weapon.current >= 0 || weapon.pending >= 0;
    }
    if (Entity_Is_None(hero) || armed || pickup_lies) {
        r.weapon_drop_timer = 0.0f;
        return;
    }
    r.weapon_drop_timer += b.context.dt;
    // Written as a negated greater-than, so a NaN drop time keeps the drop from ever happening.
    if (!(r.weapon_drop_timer > boss__boss_6__weapon_drop__time)) return;
    const glm::ivec2 cell = Level_Manager::Random_Cell_Around_Hero(sim, b.context.random, LEVEL_CELL_UNBLOCKED,
                                                                   boss__boss_6__weapon_drop__distance_min,
                                                                   boss__boss_6__weapon_drop__distance_max);
    if (cell.x < 0) return;  // no room now: the next step tries again
    const glm::ivec2 size = Level_Manager::Get_Level_Size(sim);
    // The cell's centre is half a cell in from its corner.
    const glm::vec2 point = Boss_6_Weapon_Drop_Point(glm::vec2(float(cell.x) + 0.5f, float(cell.y) + 0.5f),
                                                     glm::vec2(b.p), boss__boss_6__weapon_drop__min_distance_from_boss,
                                                     float(size.x), float(size.y));
    Spawn_Weapon_Pickup(sim, point, Hero_Secondary_Weapon_Config_Id::machine_gun);
    r.weapon_drop_timer = 0.0f;
}

}  // namespace

// t is clamped to [0, 1]. Example: a = 0.5, b = 2, t = 0.25 gives 0.5 + 1.5·(1 − cos 45°)/2 ≈
// 0.72.
float Boss_Ease_Cosine(float a, float b, float t) {
    return a + (b - a) * (1.0f - std::cos(PI * std::clamp(t, 0.0f, 1.0f))) * 0.5f;
}

// The index is clamped to 0..2, and the turn is scaled by rotation_factor, whose sign flips with
// each attack. Returns the new folded angle so callers can aim with it directly.
float Boss_6_Advance_Angle(Component_Boss_6& record, int32_t which, float rate, float dt) {
    float& angle = record.angles[std::clamp(which, 0, 2)];
    angle = Keep_Angle(angle + dt * rate * record.rotation_factor);
    return angle;
}

// True in both beam warm-ups and both beam attacks, the states in which the beams are placed every
// step.
bool Boss_6_Beams_Out(const Component_Boss_6& record) {
    const int32_t state = record.header.state;
    return state == STATE_ATTACK_2_WARM_UP || state == STATE_ATTACK_2 || state == STATE_ATTACK_3_WARM_UP ||
           state == STATE_ATTACK_3;
}

bool Boss_6_Shield_Warned(const Component_Boss_6& record) { return record.header.state == STATE_SHIELD_WARNING; }

// Lays (on+off)·repeats evenly spaced places; place i fires when i mod period is below on, or the
// opposite when inverted. Example: on 3, off 1, repeats 4 give 16 places 22.5° apart with 12
// bullets, and inverted gives places 3, 7, 11 and 15. Bullets stop when the spawn queue fills.
// Returns how many were posted and plays the sound only if at least one was.
int32_t Boss_6_Bullet_Circle(Game_Simulation& simulation, Entity_Handle boss, glm::vec3 from, int32_t on, int32_t off,
                             int32_t repeats, float start_angle, bool invert) {
    const int64_t period = int64_t(on) + int64_t(off);
    // Settings in 64 bits cannot overflow the sum; negative counts, a zero period or no repeats
    // fire nothing.
    if (period <= 0 || repeats <= 0 || on < 0 || off < 0) return 0;
    const int64_t places = period * int64_t(repeats);
    int32_t room = SPAWN_QUEUE_REQUEST_CAPACITY - simulation.spawn_queue->Pending_Spawns();
    int32_t posted = 0;
    for (int64_t i = 0; i < places && room > 0; ++i) {
        if (((i % period) >= on) != invert) continue;
        const float a = start_angle + TWO_PI * float(i) / float(places);
        Spawn_Request request;
        request.type = Entity_Type::et_projectile_bullet;
        request.position = from;
        Projectile_Bullet_Params params;
        params.config = Projectile_Bullet_Config_Id::boss_6_bullet_basic;
        params.shooter = boss;
        params.owner = BULLET_OWNER;
        params.action = Damage_Action_Config_Id::boss_6_bullet_basic;
        params.direction = glm::vec2(std::cos(a), std::sin(a));
        request.Set_Projectile_Bullet_Params(params);
        simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
        --room;
        ++posted;
    }
    if (posted > 0) Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_bullet_fire_1_sfx), from, 1.0f);
    return posted;
}

// A cell centre closer than min_distance to the boss is pushed out along the line from the boss,
// or along +x when nearly on top. Example: boss (10, 10), cell (11, 10), min 4 gives (14, 10). The
// margin clamp runs last, so near an edge it can pull the point back within min_distance.
glm::vec2 Boss_6_Weapon_Drop_Point(glm::vec2 cell_centre, glm::vec2 boss, float min_distance, float width,
                                   float height) {
    glm::vec2 point = cell_centre;
    const glm::vec2 away = point - boss;
    const float squared = away.x * away.x + away.y * away.y;
    if (squared < min_distance * min_distance) {
        const glm::vec2 direction = squared < 0.001f ? glm::vec2(1.0f, 0.0f) : away / std::sqrt(squared);
        point = boss + direction * min_distance;
    }
    const float margin = std::min(0.5f, 0.4999f * std::min(width, height));
    point.x = std::clamp(point.x, margin, std::max(margin, width - margin));
    point.y = std::clamp(point.y, margin, std::max(margin, height - margin));
    return point;
}

// One step of the fight, in order: state step, timer, shield-break check, death check, shell,
// ambient pulses, facing, shadow, beam weapons, gun drop. Nothing runs while the boss has no
// position. The ground is sampled before Run_State can move the boss.
void Boss_6_Update(Boss_Update_Context& context, Entity_Handle boss, Component_Boss_6& record) {
    Game_Simulation& sim = context.simulation;
    Component_Position* position = context.positions.Find_Component(boss);
    if (!position) return;
    glm::vec3& p = position->position;
    const float ground = Level_Manager::Get_Ground_Height(sim, p.x, p.y);
    const Boss_6 b{context, boss, record, p, ground, *sim.configuration->Get_Boss_6_Config(Boss_6_Config_Id(0))};
    Boss_Header& h = record.header;

    Run_State(b);
    h.timer += context.dt;

    // Breaking the shell in any fighting state, warm-ups and the attack 2 break included, ends the
    // attack at once.
    if (h.state >= STATE_ATTACK_1 && h.state <= STATE_ATTACK_4) {
        const Component_Health* shield = b.Shield_Health();
        const bool broken = shield && shield->health <= 0.0f;
        // With the debug switch set, any damage to the shell breaks it.
        const bool easy = boss__boss_6__debug_easy_shield_break && shield && shield->health < shield->max_health;
        if (broken || easy) Enter(b, STATE_SHIELD_BROKEN);
    }
    const Component_Health* health = sim.components.Get<Component_Health>().Find_Component(boss);
    // Checked after the shield break, so death on the same step overrides it; once dying, the
    // death is never re-entered.
    if (h.state != STATE_DEATH && h.state != STATE_REMOVAL &&
        ((health && health->health <= 0.0f) || boss__boss_6__debug_instadeath)) {
        boss__boss_6__debug_instadeath = false;
        Enter(b, STATE_DEATH);
    }

    // Updated after every state change this step, so new blend targets and the death's shell
    // collapse start at once.
    Update_Shield(b);

    record.ambient_pulse_timer += context.dt;
    // An interval of 0 or less fires the pulse on every step, as does the ground splat below.
    if (record.ambient_pulse_timer >= b.config.ambient_lighting_pulse_interval) {
        record.ambient_pulse_timer = 0.0f;
        Spawn_Ambient_Lighting_Effect(sim, Ambient_Lighting_Effect_Config_Id::boss_6_pulse);
    }
    record.splat_pulse_timer += context.dt;
    if (record.splat_pulse_timer >= b.config.ground_splat_pulse_interval) {
        record.splat_pulse_timer = 0.0f;
        Spawn_Ground_Splat_Circle(sim, p, Ground_Splat_Circle_Effect_Config_Id::boss_6_pos_indicator, 0.0f, ENTITY_NONE);
    }
    record.facing_timer += context.dt;
    if (record.facing_timer >= FACING_INTERVAL) {
        record.facing_timer = 0.0f;
        if (Component_Sprite* sprite = sim.components.Get<Component_Sprite>().Find_Component(boss)) {
            // Faces one way while the hero lies at an angle from -3π/4 up to π/4, and the other
            // way otherwise. The magnitude comes from value_c so it keeps the death shrink.
            const float angle = std::atan2(context.hero_y - p.y, context.hero_x - p.x);
            const float size = std::fabs(sprite->value_c);
            sprite->horizontal_scale = (angle >= -0.75f * PI && angle < 0.25f * PI) ? size : -size;
        }
    }
    if (Component_Ambient_Shadow* shadow = sim.components.Get<Component_Ambient_Shadow>().Find_Component(boss))
        shadow->scale = 1.0f - std::clamp(p.z - ground, 0.0f, 1.0f);

    for (Boss_6_Weapon& beam : record.weapons) {
        // Every beam weapon is updated each step. It gets its muzzle as a target only while firing
        // with a live muzzle, and ENTITY_NONE otherwise.
        const Entity_Handle target = beam.firing && Boss_Entity_Alive(sim, beam.slot.muzzle) ? beam.slot.muzzle
                                                                                               : ENTITY_NONE;
        beam.slot.weapon.Update(sim, context.random, context.dt, boss, p, glm::vec2(0.0f), target);
    }
    // Gated by weapon_drop_active, which is set at the end of the intro and cleared on death.
    if (record.weapon_drop_active) Update_Weapon_Drop(b);
}
