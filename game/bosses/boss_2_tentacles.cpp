// Boss 2's tentacles: chains of 24 sprites laid every step along a pose. A pose
// is a smooth curve standing out of the ground (idle), a straight line on the
// ground (the slam), a curl round the boss (the twister) or a sagging curve
// (the death); changes between poses run from the root to the tip, and every
// pose swings, wobbles and is pulled together so no gap opens between parts.
#include "game/bosses/boss_2.h"

#include "engine/core/log.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/tweak_db.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_audio.h"
#include "game/tweaks/tweaks_bosses.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr float PI = 3.14159265f;
constexpr float TWO_PI = 6.2831853f;
constexpr float HALF_SECTOR = 0.62831855f;  // half the ring's share of one tentacle
// A part counts as landed on the ground line once its blended point lies closer than this to its
// matching point on the straight pose; Strike uses it, and a blend only reaches its target exactly
// at full weight.
constexpr float STRIKE_DISTANCE = 0.05f;
constexpr int32_t LAST_PART = BOSS_2_TENTACLE_PARTS - 1;

// Keeps a phase in [0, 1) for negative input too: Frac(1.25) gives 0.25 and Frac(-0.25) gives
// 0.75.
float Frac(float x) { return x - std::floor(x); }

// Cosine ease: 0 at t = 0, 0.5 at t = 0.5 and 1 at t = 1, slow at both ends. Past 1 it turns back
// down: t = 2 gives 0 again.
float Ease(float t) { return (1.0f - std::cos(PI * t)) * 0.5f; }

// Counter-clockwise turn by an angle in radians, so the twister's angle tweaks are radians.
glm::vec2 Rotate(glm::vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return glm::vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

float Length(glm::vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Uniform segment from p0 (t = 0) to p1 (t = 1); the neighbours a and b only shape the tangents.
// Setting t = 1, the a and b terms cancel and the p0 terms sum to zero, leaving exactly p1.
glm::vec2 Catmull_Rom(glm::vec2 a, glm::vec2 p0, glm::vec2 p1, glm::vec2 b, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p0 + (p1 - a) * t + (2.0f * a - 5.0f * p0 + 4.0f * p1 - b) * t2 +
                   (3.0f * p0 - a - 3.0f * p1 + b) * t3);
}

}  // namespace

// ---- Curves

void Build_Catmull_Rom_Polyline(const glm::vec2* points, int32_t count, float step, Catmull_Rom_Polyline& out) {
    // Cleared first, so a count of 0 or less leaves an empty polyline with total length 0.
    out.count = 0;
    out.total_length = 0.0f;
    if (count <= 0) return;
    // Every span adds one point at least: more spans than the buffer holds cannot be cut at all.
    count = std::min(count, int32_t(CATMULL_ROM_MAX_POINTS / 2));
    float straight = 0.0f;
    int32_t needed = 1;
    // Rejects 0, negative, NaN and infinite steps alike.
    const bool step_usable = step > 0.0f && std::isfinite(step);
    for (int32_t k = 0; k + 1 < count; ++k) {
        const glm::vec2 d = points[k + 1] - points[k];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        straight += length;
        // Each span needs floor(chord / step) + 1 points; a chord of 2.5 at step 1 needs 3. The
        // min caps the ratio before the int cast so a tiny step cannot overflow the count;
        // `needed` starts at 1 for the first point.
        if (step_usable) needed += int32_t(std::min(length / step, float(CATMULL_ROM_MAX_POINTS))) + 1;
    }
    if (!step_usable || needed > CATMULL_ROM_MAX_POINTS) {
        // The coarsest step that still fits every span into the buffer.
        const int32_t room = CATMULL_ROM_MAX_POINTS - 1 - (count - 1);
        // Chords are divided over the points left after one per span; the 1.001 factor and 1e-6
        // keep the floored sum under that room. With 7 points and a chord total of 1010, room is
        // 505 and the step becomes about 2.002.
        const float raised = straight / float(std::max(1, room)) * 1.001f + 1e-6f;
        // Static and atomic, so only the first caller in the process logs, whichever thread it
        // runs on.
        static std::atomic<bool> logged{false};
        if (!logged.exchange(true))
            Log_Message("Catmull_Rom_Polyline: a step of %g cannot cut the curve into %d points; it is raised to %g",
                        double(step), int(CATMULL_ROM_MAX_POINTS), double(raised));
        // A usable step is only ever raised; an unusable one is replaced outright.
        step = step_usable ? std::max(step, raised) : raised;
    }
    // Needs count of at least 1, which the early return ensures.
    out.points[0] = points[0];
    out.lengths[0] = 0.0f;
    out.count = 1;
    for (int32_t k = 0; k + 1 < count; ++k) {
        const glm::vec2 p0 = points[k], p1 = points[k + 1];
        // Neighbours clamp at the ends, so the first and last spans reuse their own endpoint.
        const glm::vec2 a = points[std::max(0, k - 1)], b = points[std::min(k + 2, count - 1)];
        const glm::vec2 d = p1 - p0;
        // A zero-length span still gets m = 1 and adds one point of length 0. Lengths are measured
        // between the curve points themselves, so total_length is the curve's polyline length, not
        // the chord sum.
        const int32_t m = int32_t(std::sqrt(d.x * d.x + d.y * d.y) / step) + 1;
        // Stops at the buffer's end even if rounding asks for more.
        for (int32_t j = 1; j <= m && out.count < CATMULL_ROM_MAX_POINTS; ++j) {
            const glm::vec2 q = Catmull_Rom(a, p0, p1, b, float(j) / float(m));
            const glm::vec2 e = q - out.points[out.count - 1];
            const float length = std::sqrt(e.x * e.x + e.y * e.y);
            out.points[out.count] = q;
            out.lengths[out.count] = length;
            out.total_length += length;
            ++out.count;
        }
    }
}

void Boss_2_Sample_Curve(glm::vec3 root, glm::vec2 direction, const glm::vec2* curve, float scale, Boss_2_Pose& out) {
    // Reads five points. The first and last are doubled, so the outer spans run from a point to
    // itself and add one zero-length piece each, while the inner four spans pass through all five
    // points.
    const glm::vec2 list[7] = {curve[0] * scale, curve[0] * scale, curve[1] * scale, curve[2] * scale,
                               curve[3] * scale, curve[4] * scale, curve[4] * scale};
    Catmull_Rom_Polyline line;
    Build_Catmull_Rom_Polyline(list, 7, boss__boss_2__tentacle__path_split_size, line);
    Boss_2_Sample_Polyline(line, root, direction, out);
}

void Boss_2_Sample_Polyline(const Catmull_Rom_Polyline& line, glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    // One cursor walks the pieces: each sample starts where the last one ended.
    const float spacing = line.total_length / float(BOSS_2_TENTACLE_PARTS);
    int32_t piece = 1;
    float walked = 0.0f;
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        const float s = float(i) * spacing;
        while (piece < line.count && walked + line.lengths[piece] < s) walked += line.lengths[piece++];
        // Used only once the cursor has passed every piece.
        glm::vec2 sample = line.points[line.count - 1];
        if (piece < line.count) {
            const float length = line.lengths[piece];
            // A zero-length piece gives t = 0 instead of dividing by zero; the clamp holds
            // rounding inside the piece.
            const float t = length > 0.0f ? std::clamp((s - walked) / length, 0.0f, 1.0f) : 0.0f;
            sample = line.points[piece - 1] + (line.points[piece] - line.points[piece - 1]) * t;
        }
        // The callers pass a unit direction from cos and sin, so curve x is a true ground
        // distance.
        out.points[i] = glm::vec3(root.x + direction.x * sample.x, root.y + direction.y * sample.x, root.z + sample.y);
    }
}

void Boss_2_Tentacle_Blend_Paths(const Boss_2_Pose& a, const Boss_2_Pose& b, float t, Boss_2_Pose& out) {
    const float f = Ease(t);
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        // Each part has its own window, its position along the tentacle ± 0.3, clipped to [0, 1];
        // its weight rises from 0 to 1 as the eased progress crosses it. The root (window [0,
        // 0.3]) has fully arrived at f = 0.3, the tip (window [0.7, 1]) only starts then. Part 11
        // (window about [0.178, 0.778]) is at about 0.54 when f = 0.5. The window is never
        // narrower than 0.3, so there is no division by zero.
        const float along = float(i) / float(LAST_PART);
        const float lo = std::max(0.0f, along - 0.3f), hi = std::min(1.0f, along + 0.3f);
        const float w = std::clamp((f - lo) / (hi - lo), 0.0f, 1.0f);
        out.points[i] = a.points[i] + (b.points[i] - a.points[i]) * w;
    }
}

void Boss_2_Tentacle_Wobble(Boss_2_Pose& pose, glm::vec2 direction, float phase, float period, float amount) {
    // The `!(> 0)` form also drops a NaN period.
    if (!(std::fabs(period) > 0.0f) || !std::isfinite(period)) return;
    const glm::vec3 d(direction.x, direction.y, 0.0f);
    // All normals are taken before any point moves, so the offsets never feed back into later
    // normals.
    glm::vec3 normals[LAST_PART];
    for (int32_t j = 0; j < LAST_PART; ++j) {
        glm::vec3 tangent = pose.points[j + 1] - pose.points[j];
        const float squared = tangent.x * tangent.x + tangent.y * tangent.y + tangent.z * tangent.z;
        tangent = squared < 0.001f ? d : tangent / std::sqrt(squared);
        // The cross of the tangent with the ground direction points sideways to the plane the
        // tentacle stands in.
        const glm::vec3 n(tangent.y * d.z - tangent.z * d.y, tangent.z * d.x - tangent.x * d.z,
                          tangent.x * d.y - tangent.y * d.x);
        const float n_squared = n.x * n.x + n.y * n.y + n.z * n.z;
        // A tangent parallel to the direction (a flat straight pose) or a segment shorter than
        // about 0.03 gives no usable cross, so the horizontal perpendicular is used instead.
        normals[j] = n_squared < 0.001f ? glm::vec3(-direction.y, direction.x, 0.0f) : n / std::sqrt(n_squared);
    }
    for (int32_t i = 1; i < BOSS_2_TENTACLE_PARTS; ++i)
        pose.points[i] += normals[i - 1] * (std::sin(float(i) / period * TWO_PI + phase) * amount);
}

// ---- Poses

void Boss_2_Tentacle_Path_Idle(const Game_Simulation&, const Boss_2_Config::Tentacle_Config& config,
                               const Boss_2_Tentacle& tentacle, glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    const glm::vec2* curves[3] = {config.idle_path, config.idle_path_option_a, config.idle_path_option_b};
    // The seed modulo 3 picks one of three configured curves, so a tentacle keeps the same idle
    // shape for as long as its seed stays the same.
    Boss_2_Sample_Curve(root, direction, curves[tentacle.seed % 3u], config.idle_path_scale, out);
}

void Boss_2_Tentacle_Path_Straight(const Game_Simulation& simulation, const Boss_2_Config::Tentacle_Config& config,
                                   glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    const float s = config.pull_parts_together_distance;
    // Parts are spaced exactly the pull distance along the direction, each set on the ground
    // height at its own x and y, so on flat ground the pull pass leaves this pose untouched.
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        const float x = root.x + direction.x * float(i) * s, y = root.y + direction.y * float(i) * s;
        out.points[i] = glm::vec3(x, y, Level_Manager::Get_Ground_Height(simulation, x, y));
    }
}

void Boss_2_Tentacle_Path_Twister(const Game_Simulation& simulation, const Boss_2_Config::Tentacle_Config& config,
                                  glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    const float s = config.pull_parts_together_distance;
    const float turn = boss__boss_2__tentacle__twister_total_angle / float(BOSS_2_TENTACLE_PARTS);
    out.points[0] = root;
    for (int32_t i = 1; i < BOSS_2_TENTACLE_PARTS; ++i) {
        // Segment i heads i turns plus the initial angle from the direction, and each point is
        // chained from the last, so the line curls steadily; the last segment has turned 23/24 of
        // the total angle plus the initial angle.
        const glm::vec2 way = Rotate(direction, float(i) * turn + boss__boss_2__tentacle__twister_initial_angle) * s;
        const float x = out.points[i - 1].x + way.x, y = out.points[i - 1].y + way.y;
        out.points[i] = glm::vec3(x, y, Level_Manager::Get_Ground_Height(simulation, x, y));
    }
}

void Boss_2_Tentacle_Path_Death(const Boss_2_Config::Tentacle_Config& config, const Boss_2_Tentacle& tentacle,
                                glm::vec3 root, glm::vec2 direction, Boss_2_Pose& out) {
    // The same seed every step: the dying tentacle sags into one curve and stays on it.
    Random_Generator random(tentacle.seed);
    glm::vec2 curve[5];
    for (int32_t k = 0; k < 5; ++k) {
        const float r = config.death_path_random_range[k];
        // min and max make a negative range behave like a positive one: -0.2 and 0.2 both draw
        // from [-0.2, 0.2].
        const float lo = std::min(-r, r), hi = std::max(-r, r);
        const float u1 = random.Next_Float();
        // Two draws per point, x then y, in order; changing the draw order changes every seed's
        // curve.
        const float u2 = random.Next_Float();
        curve[k] = config.death_path_base[k] + glm::vec2(lo + u1 * (hi - lo), lo + u2 * (hi - lo));
    }
    Boss_2_Sample_Curve(root, direction, curve, config.idle_path_scale, out);
}

// ---- The tentacle's states

namespace {

// The inputs of one tentacle step. It holds references, so it lives only inside one
// Boss_2_Tentacle_Update call, and every helper shares its root and swung direction.
struct Tentacle_Step {
    Boss_Update_Context& context;
    Entity_Handle boss;
    const Boss_2_Config::Tentacle_Config& config;
    Boss_2_Tentacle& t;
    glm::vec3 root;
    glm::vec2 direction;

    Game_Simulation& Sim() const { return context.simulation; }
    void Idle(Boss_2_Pose& out) const { Boss_2_Tentacle_Path_Idle(Sim(), config, t, root, direction, out); }
    void Straight(Boss_2_Pose& out) const { Boss_2_Tentacle_Path_Straight(Sim(), config, root, direction, out); }
    void Twister(Boss_2_Pose& out) const { Boss_2_Tentacle_Path_Twister(Sim(), config, root, direction, out); }
    // Only switches state and timer; Enter also starts the state's blends.
    void Set(int32_t state) const { Boss_Enter_State(t.state, t.timer, state); }
};

float Stomp_Warning_Time(const Game_Simulation& simulation) {
    const Impact_Warning_Effect_Config* config =
        simulation.configuration->Get_Impact_Warning_Effect_Config(Impact_Warning_Effect_Config_Id::boss_2_tentacle_stomp);
    // Without the effect config the warning time is 0, the slam threshold goes negative, and the
    // slam starts on the next step.
    return config ? config->show_total_time : 0.0f;
}

// Warnings along the line the tentacle is about to slam onto.
void Stomp_Warnings(const Tentacle_Step& s) {
    Boss_2_Pose line;
    s.Straight(line);
    // Warnings at parts 2, 4 … 22: eleven in all, none at the root.
    for (int32_t i = 2; i < BOSS_2_TENTACLE_PARTS; i += 2)
        Spawn_Impact_Warning(s.Sim(), line.points[i], Impact_Warning_Effect_Config_Id::boss_2_tentacle_stomp, 0.0f,
                             Damage_Action_Config_Id::boss_2_tentacle_stomp_units);
}

void Enter(const Tentacle_Step& s, int32_t state, const Boss_2_Pose* pose) {
    Boss_2_Tentacle& t = s.t;
    // States not listed switch without starting a blend. Several exits in Run_State repeat these
    // blend calls inline and call Set directly, so a change here has to be matched there.
    switch (state) {
        case BOSS_2_TENTACLE_GROWING: Boss_Blend_Set(t.swing, 1.0f, t.grow_time); break;
        case BOSS_2_TENTACLE_STOMP_WAIT: Boss_Blend_Set(t.activity, 0.0f, t.stomp_wait); break;
        case BOSS_2_TENTACLE_STOMP_WARNING: Stomp_Warnings(s); break;
        case BOSS_2_TENTACLE_RISE:
            Boss_Blend_Set(t.activity, 1.0f, 0.5f * boss__boss_2__stomp__up_animation_time);
            break;
        case BOSS_2_TENTACLE_TWISTER_IN:
            Boss_Blend_Set(t.swing, 0.0f, boss__boss_2__twister__enter_animation_time);
            break;
        case BOSS_2_TENTACLE_TWISTER_OUT:
            Boss_Blend_Set(t.swing, 1.0f, boss__boss_2__twister__exit_animation_time);
            break;
        case BOSS_2_TENTACLE_DYING:
            Boss_Blend_Set(t.activity, 0.0f, 0.25f * boss__boss_2__tentacle__death_animation_time);
            // The pose becomes the start of the death blend; with nullptr the stored pose stays as
            // it was.
            if (pose)
                for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) t.stored_pose[i] = pose->points[i];
            break;
        default: break;
    }
    s.Set(state);
}

// Parts lying on the ground line strike there, one after the other from the root.
void Strike(const Tentacle_Step& s, const Boss_2_Pose& blended) {
    Game_Simulation& sim = s.Sim();
    Boss_2_Pose line;
    s.Straight(line);
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        Boss_2_Tentacle_Part& part = s.t.parts[i];
        const glm::vec3 at = line.points[i];
        // `hit` lets each part strike once per slam; SLAM_DOWN clears it on leaving. Since the
        // blend reaches the root first, the strikes run root to tip.
        if (part.hit || !(Length(blended.points[i] - at) < STRIKE_DISTANCE)) continue;
        Spawn_Damage_Area(sim, s.boss, Owner_Type::environment, Damage_Action_Config_Id::boss_2_tentacle_stomp_units,
                          glm::vec2(at), glm::vec2(0.0f));
        Spawn_Damage_Area(sim, s.boss, Owner_Type::environment,
                          Damage_Action_Config_Id::boss_2_tentacle_stomp_environment, glm::vec2(at), glm::vec2(0.0f));
        Spawn_Particle_Emitter(sim, at, Particle_Emission_Config_Id::ground_hit_dust_large);
        // Shake and sound only at parts 0, 3 … 21, eight per slam.
        if (i % 3 == 0) {
            Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_mini);
            Queue_Positional_Sound(sim, int32_t(Assets::Asset_Id::audio_explosion_basic_1_sfx), at, 1.0f);
        }
        part.hit = 1;
    }
}

// The dying tentacle bursts part by part, the tip first.
void Explode_Parts(const Tentacle_Step& s) {
    Game_Simulation& sim = s.Sim();
    const float start = boss__boss_2__tentacle__death_state_explosions_start_time;
    const float span = boss__boss_2__tentacle__death_state_full_time - start;
    for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) {
        // Part i bursts once the timer reaches start + (23 − i)/24 × span. With start 1 and full
        // time 3, the tip bursts at 1.0, part 11 at 2.0 and the root at about 2.92.
        if (s.t.timer < float(LAST_PART - i) / float(BOSS_2_TENTACLE_PARTS) * span + start) continue;
        const Entity_Handle part = s.t.parts[i].entity;
        if (!Boss_Entity_Alive(sim, part)) continue;
        Component_Sprite* sprite = sim.components.Get<Component_Sprite>().Find_Component(part);
        const Component_Position* at = s.context.positions.Find_Component(part);
        if (!sprite || !sprite->visible || !at) continue;
        Spawn_Particle_Emitter(sim, at->position, Particle_Emission_Config_Id::boss_2_tentacle_part_explosion);
        Spawn_Light_Effect(sim, at->position, Light_Effect_Config_Id::boss_2_tentacle_part_explosion);
        Spawn_Camera_Shake(sim, Camera_Shake_Config_Id::default_small_thud);
        // A hidden sprite is skipped on later steps, so each part bursts once.
        sprite->visible = 0;
    }
}

// The state's pose and exits; false when the state has no pose (dead).
bool Run_State(const Tentacle_Step& s, Boss_2_Pose& pose) {
    Boss_2_Tentacle& t = s.t;
    Boss_2_Pose a, b;
    // Exits take effect from the next step; this step's pose has already been chosen.
    switch (t.state) {
        case BOSS_2_TENTACLE_BURIED:
            s.Idle(pose);
            if (t.grow_request) {
                // Requests are one-shot flags, cleared as they are taken.
                t.grow_request = 0;
                Enter(s, BOSS_2_TENTACLE_GROWING, nullptr);
            }
            return true;
        case BOSS_2_TENTACLE_GROWING:
            s.Idle(pose);
            if (t.timer >= t.grow_time) s.Set(BOSS_2_TENTACLE_IDLE);
            return true;
        case BOSS_2_TENTACLE_IDLE:
            s.Idle(pose);
            // Debug triggers come before requests, and twister before stomp; at most one starts
            // per step.
            if (boss__boss_2__tentacle__debug_trigger_twister) {
                Boss_Blend_Set(t.swing, 0.0f, boss__boss_2__twister__enter_animation_time);
                s.Set(BOSS_2_TENTACLE_TWISTER_IN);
            } else if (boss__boss_2__tentacle__debug_trigger_stomp) {
                boss__boss_2__tentacle__debug_trigger_stomp = false;
                Stomp_Warnings(s);
                s.Set(BOSS_2_TENTACLE_STOMP_WARNING);
            } else if (t.twister_request) {
                t.twister_request = 0;
                Boss_Blend_Set(t.swing, 0.0f, boss__boss_2__twister__enter_animation_time);
                s.Set(BOSS_2_TENTACLE_TWISTER_IN);
            } else if (t.stomp_request) {
                t.stomp_request = 0;
                t.stomp_count = 0;
                t.stomp_wait = t.first_stomp_wait;
                // Activity eases to 0 over the wait, which slows the swing to a stop before the
                // slam.
                Boss_Blend_Set(t.activity, 0.0f, t.stomp_wait);
                s.Set(BOSS_2_TENTACLE_STOMP_WAIT);
            }
            return true;
        case BOSS_2_TENTACLE_STOMP_WAIT:
            s.Idle(pose);
            if (t.timer >= t.stomp_wait) {
                Stomp_Warnings(s);
                s.Set(BOSS_2_TENTACLE_STOMP_WARNING);
            }
            return true;
        case BOSS_2_TENTACLE_STOMP_WARNING:
            s.Idle(pose);
            // The slam starts half a down animation before the warning ends. A 2 s warning with a
            // 0.6 s slam starts it at 1.7 s.
            if (t.timer >= Stomp_Warning_Time(s.Sim()) - 0.5f * boss__boss_2__stomp__down_animation_time)
                s.Set(BOSS_2_TENTACLE_SLAM_DOWN);
            return true;
        case BOSS_2_TENTACLE_SLAM_DOWN:
            s.Idle(a);
            s.Straight(b);
            Boss_2_Tentacle_Blend_Paths(a, b, Boss_Progress(t.timer, boss__boss_2__stomp__down_animation_time), pose);
            // Strikes test the blended pose, so parts land as the wave reaches them.
            Strike(s, pose);
            if (t.timer >= boss__boss_2__stomp__down_full_state_time) {
                for (Boss_2_Tentacle_Part& part : t.parts) part.hit = 0;
                Boss_Blend_Set(t.activity, 1.0f, 0.5f * boss__boss_2__stomp__up_animation_time);
                s.Set(BOSS_2_TENTACLE_RISE);
            }
            return true;
        case BOSS_2_TENTACLE_RISE:
            s.Straight(a);
            s.Idle(b);
            Boss_2_Tentacle_Blend_Paths(a, b, Boss_Progress(t.timer, boss__boss_2__stomp__up_animation_time), pose);
            if (t.timer >= boss__boss_2__stomp__up_animation_time) {
                t.stomp_count += 1;
                if (t.stomp_count < t.stomp_repeats) {
                    // Later waits are drawn between x and y of the range; the first wait uses
                    // first_stomp_wait.
                    t.stomp_wait = s.context.random.Range(t.stomp_wait_range.x, t.stomp_wait_range.y);
                    Boss_Blend_Set(t.activity, 0.0f, t.stomp_wait);
                    s.Set(BOSS_2_TENTACLE_STOMP_WAIT);
                } else {
                    Enter(s, BOSS_2_TENTACLE_IDLE, nullptr);
                }
            }
            return true;
        case BOSS_2_TENTACLE_TWISTER_IN:
            s.Idle(a);
            s.Twister(b);
            Boss_2_Tentacle_Blend_Paths(a, b, Boss_Progress(t.timer, boss__boss_2__twister__enter_animation_time), pose);
            if (t.timer >= boss__boss_2__twister__enter_animation_time) Enter(s, BOSS_2_TENTACLE_TWISTER, nullptr);
            return true;
        case BOSS_2_TENTACLE_TWISTER:
            s.Twister(pose);
            if (t.twister_exit_request) {
                t.twister_exit_request = 0;
                Enter(s, BOSS_2_TENTACLE_TWISTER_OUT, nullptr);
            }
            return true;
        case BOSS_2_TENTACLE_TWISTER_OUT:
            s.Twister(a);
            s.Idle(b);
            Boss_2_Tentacle_Blend_Paths(a, b, Boss_Progress(t.timer, boss__boss_2__twister__exit_animation_time), pose);
            if (t.timer >= boss__boss_2__twister__exit_animation_time) Enter(s, BOSS_2_TENTACLE_IDLE, nullptr);
            return true;
        case BOSS_2_TENTACLE_DYING:
            // Starts from the pose stored on entry; the target is rebuilt each step from the same
            // seed.
            for (int32_t i = 0; i < BOSS_2_TENTACLE_PARTS; ++i) a.points[i] = t.stored_pose[i];
            Boss_2_Tentacle_Path_Death(s.config, t, s.root, s.direction, b);
            Boss_2_Tentacle_Blend_Paths(a, b, Boss_Progress(t.timer, boss__boss_2__tentacle__death_animation_time),
                                        pose);
            Explode_Parts(s);
            // DEAD has no case, so from then on Run_State returns false.
            if (t.timer >= boss__boss_2__tentacle__death_state_full_time) Enter(s, BOSS_2_TENTACLE_DEAD, nullptr);
            return true;
        default: return false;
    }
}

}  // namespace

void Boss_2_Tentacle_Update(Boss_Update_Context& context, Entity_Handle boss,
                            const Boss_2_Config::Tentacle_Config& config, Boss_2_Tentacle& t, glm::vec3 p,
                            float root_angle) {
    const float dt = context.dt;
    Boss_Blend_Advance(t.activity, dt);
    Boss_Blend_Advance(t.swing, dt);
    // The swing phase moves at a speed scaled by activity, so the swing freezes in place while
    // activity is 0.
    t.swing_phase = Frac(t.swing_phase + t.swing_speed * Boss_Blend_Value(t.activity) * dt);
    const float swing = std::sin(TWO_PI * t.swing_phase) *
                        (HALF_SECTOR - boss__boss_2__tentacle__reserved_angle_per_tentacle * 0.5f) *
                        Boss_Blend_Value(t.swing);
    const glm::vec2 direction(std::cos(root_angle + swing), std::sin(root_angle + swing));
    const float from_base = boss__boss_2__tentacle__distance_from_base;
    // The root sits out from the boss along the swung direction, at the boss's height.
    const glm::vec3 root(p.x + direction.x * from_base, p.y + direction.y * from_base, p.z);

    const float min_pull = boss__boss_2__tentacle__min_pull_distance;
    float pull = config.pull_parts_together_distance;
    // Buried, parts are held within the minimum distance of each other.
    if (t.state == BOSS_2_TENTACLE_BURIED) pull = min_pull;
    if (t.state == BOSS_2_TENTACLE_GROWING) {
        const float f = Ease(Boss_Progress(t.timer, t.grow_time));
        // Growing eases the pull from the minimum to the full distance: halfway through the grow
        // time with minimum 0 and full 1, the pull is 0.5.
        pull = (1.0f - f) * min_pull + f * config.pull_parts_together_distance;
    }
    // A pull of 0 folds every part onto the root.
    pull = std::max(0.0f, pull);

    const Tentacle_Step s{context, boss, config, t, root, direction};
    Boss_2_Pose pose;
    const bool posed = Run_State(s, pose);
    // The timer advances after the state runs, so each state reads the timer from before this
    // step.
    t.timer += dt;
    if (t.death_request) {
        t.death_request = 0;
        // Only states before DYING accept death; a request while dying or dead is dropped.
        if (t.state < BOSS_2_TENTACLE_DYING) {
            if (!posed) s.Idle(pose);
            // The pose just computed becomes the start of the death blend.
            Enter(s, BOSS_2_TENTACLE_DYING, &pose);
        }
    }
    // A dead tentacle leaves its parts where they last were.
    if (!posed) return;

    t.wobble_phase = Frac(t.wobble_phase + t.wobble_speed * dt);
    Boss_2_Tentacle_Wobble(pose, direction, TWO_PI * t.wobble_phase, t.wobble_period, t.wobble_amount);
    for (int32_t j = 1; j < BOSS_2_TENTACLE_PARTS; ++j) {
        const glm::vec3 way = pose.points[j] - pose.points[j - 1];
        const float length = Length(way);
        // Runs from root to tip, each point measured from its already-moved predecessor, so no
        // segment is longer than pull. With pull 1, a segment of 2.5 is cut to 1 along the same
        // line.
        if (length > pull) pose.points[j] = pose.points[j - 1] + way * (pull / length);
    }
    Game_Simulation& sim = context.simulation;
    const float lift = boss__boss_2__tentacle__z_ground_offset;
    for (int32_t j = 0; j < BOSS_2_TENTACLE_PARTS; ++j) {
        if (!Boss_Entity_Alive(sim, t.parts[j].entity)) continue;  // a part removed elsewhere: its index may be reused
        if (Component_Position* at = context.positions.Find_Component(t.parts[j].entity))
            at->position = pose.points[j] + glm::vec3(0.0f, 0.0f, lift);
    }
}
