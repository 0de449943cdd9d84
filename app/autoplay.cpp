#include "app/autoplay.h"

#include "engine/core/log.h"
#include "game/gameplay/hero_update.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

bool Toward(glm::vec2 from, glm::vec2 to, glm::vec2* direction) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    if (!(length > 1e-4f)) return false;
    *direction = d / length;
    return true;
}

void Press(Player_Control_State& state, int32_t action) {
    state.pressed |= 1u << action;
    state.held |= 1u << action;
}

}  // namespace

glm::vec2 Autoplay_Stick_For(glm::vec2 world_direction) {
    // The hero turns the stick by a fixed diagonal rotation with a flip, which is
    // its own inverse: the same turn takes a world direction back to the stick.
    return Screen_To_World_Direction(world_direction);
}

bool Autoplay_Heal_Due(float health, float max_health, bool on_sale, int32_t loot, int32_t price, bool in_a_fight,
                       bool going, bool cures_late, float shop_distance) {
    if (!on_sale || loot < price || !(max_health > 0.0f) || !(health > 0.0f)) return false;
    if (health < AUTOPLAY_HEAL_BELOW * max_health) return true;
    const bool spare_cure = int64_t(loot) >= 2 * int64_t(price);
    if (spare_cure && shop_distance > AUTOPLAY_HEAL_FAR && health < AUTOPLAY_HEAL_SPARE_BELOW * max_health) return true;
    if (cures_late) return false;
    return spare_cure && health < AUTOPLAY_HEAL_SPARE_BELOW * max_health && (going || !in_a_fight);
}

bool Autoplay_Cures_Before_Leaving(float health, float max_health, bool on_sale, int32_t loot, int32_t price) {
    return on_sale && loot >= price && max_health > 0.0f && health > 0.0f &&
           health < AUTOPLAY_HEAL_SPARE_BELOW * max_health;
}

bool Autoplay_Heal_Trip_Given_Up(int32_t stalled_steps) {
    return stalled_steps >= AUTOPLAY_HEAL_STALL_STEPS;
}

bool Autoplay_Cure_Trip_Fights(int32_t enemies_near, float health, float max_health) {
    return enemies_near > 0 && enemies_near <= AUTOPLAY_CURE_FIGHT_MOST && max_health > 0.0f &&
           health >= AUTOPLAY_CURE_FIGHT_ABOVE * max_health;
}

bool Autoplay_Loot_Worth_A_Detour(float distance, bool in_sight) {
    return in_sight && distance <= AUTOPLAY_LOOT_DETOUR;
}

bool Autoplay_Gathers_On_The_Map(bool quest_reward, bool given_up) {
    return quest_reward && !given_up;
}

Autoplay_Cage_Call Autoplay_Cage_Call_For(int32_t state, int32_t steps_spent) {
    if (state == 1) return AUTOPLAY_CAGE_RUSH;
    if (state == 0 && steps_spent < AUTOPLAY_CAGE_STEPS) return AUTOPLAY_CAGE_GO;
    return AUTOPLAY_CAGE_LEAVE;
}

bool Autoplay_Stuck(int32_t still_steps, bool striking) {
    return still_steps >= (striking ? AUTOPLAY_STRIKE_STEPS : AUTOPLAY_STUCK_STEPS);
}

int32_t Autoplay_Still_Steps(int32_t before, bool pushing_still, bool enemy_in_reach) {
    return pushing_still && !enemy_in_reach ? before + 1 : 0;
}

bool Autoplay_Swing_Breaks(uint32_t resistance_flags, int32_t strongest_swing) {
    // The hero's swings are the first three damage types, weakest first.
    constexpr int32_t SWING_LEVELS = 3;
    if (strongest_swing >= 0 && strongest_swing < SWING_LEVELS) return !(resistance_flags & (1u << strongest_swing));
    return (resistance_flags & ((1u << SWING_LEVELS) - 1u)) != (1u << SWING_LEVELS) - 1u;
}

bool Autoplay_Swings_In_Vain(int32_t steps_in_reach, float health_then, float health_now) {
    return steps_in_reach >= AUTOPLAY_SWING_IN_VAIN_STEPS && !(health_now < health_then);
}

float Autoplay_Roll_Reach(int32_t state, float timer, float speed, float roll_time, float damage_off) {
    const float damage_time = roll_time - damage_off;
    if (state == 1) return speed * damage_time;
    if (state == 2 && timer < damage_time) return speed * (damage_time - timer);
    return -1.0f;
}

float Autoplay_Dash_Reach(int32_t state, float timer, float speed, float run_time) {
    if (state == 3) return speed * run_time;
    if (state == 4 && timer < run_time) return speed * (run_time - timer);
    return -1.0f;
}

bool Autoplay_Lob_Landing(glm::vec3 at, glm::vec2 velocity, float vertical_speed, float gravity, float ground,
                          glm::vec2* landing) {
    // at.z + v t + g t^2 / 2 = ground: the later root, the shell on its way down.
    const float drop = at.z - ground;
    if (!(gravity < 0.0f)) return false;
    const float discriminant = vertical_speed * vertical_speed + 2.0f * (-gravity) * drop;
    if (discriminant < 0.0f) return false;
    const float t = (vertical_speed + std::sqrt(discriminant)) / (-gravity);
    if (t < 0.0f) return false;
    *landing = glm::vec2(at) + velocity * t;
    return true;
}

bool Autoplay_Goes_For(float distance, bool rolls) { return !rolls || distance <= AUTOPLAY_ATTACK_REACH; }

int32_t Autoplay_Level_Step_Limit(bool won_by_script) {
    return won_by_script ? AUTOPLAY_SCRIPTED_LEVEL_STEPS : AUTOPLAY_LEVEL_STEPS;
}

bool Autoplay_Struck_Only_In_Reach(int32_t state, bool among_robots) {
    return among_robots || state == 1 || state == 2;
}

bool Autoplay_Hunts(bool kept_off, bool others_left) { return !kept_off || !others_left; }

bool Autoplay_Captain_First(float distance, bool soldiers_keep_coming) {
    return soldiers_keep_coming || distance <= AUTOPLAY_CAPTAIN_FIRST;
}

bool Autoplay_No_Headway(int32_t steps) { return steps >= AUTOPLAY_NO_HEADWAY_STEPS; }

bool Autoplay_Headway_Restarts(float moved, bool moving, bool enemy_in_reach, bool striking, bool boss_fight) {
    return moved > AUTOPLAY_HEADWAY || !moving || enemy_in_reach || striking || boss_fight;
}

bool Autoplay_Cure_Goes_Round(int32_t through, int32_t round) {
    return round >= 0 && (through < 0 || round <= through + AUTOPLAY_CURE_ROUND_CELLS);
}

bool Autoplay_Forgets_Blocked_Cells(bool way_with_them, bool way_without_them) {
    return !way_with_them && way_without_them;
}

bool Autoplay_Summoner_First(float distance, bool in_sight) { return in_sight && distance <= AUTOPLAY_SUMMONER_FIRST; }

bool Autoplay_Mages_Before_Their_Bands(World_Config_Id world, bool master_asteroids, bool battlefields_last_level) {
    return world == World_Config_Id::world_2 || world == World_Config_Id::world_3 || master_asteroids ||
           battlefields_last_level;
}

float Autoplay_Body_Margin(float enemy_radius) { return std::max(0.0f, enemy_radius - AUTOPLAY_SMALL_BODY); }

int32_t Autoplay_Gate_On_The_Way(const glm::vec2* at, int32_t count, glm::vec2 hero, glm::vec2 way) {
    int32_t best = -1;
    float best_distance = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        const glm::vec2 d = at[i] - hero;
        const float distance = glm::length(d);
        if (distance > AUTOPLAY_ATTACK_REACH + 0.3f || glm::dot(d, way) < 0.3f * distance) continue;
        if (best < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

int32_t Autoplay_Gate_To_Blast(const glm::vec2* gates, int32_t count, const glm::ivec2* way, int32_t cells, int32_t* at) {
    for (int32_t i = 0; i < cells; ++i)
        for (int32_t g = 0; g < count; ++g)
            if (glm::ivec2(int32_t(std::floor(gates[g].x)), int32_t(std::floor(gates[g].y))) == way[i]) {
                *at = i;
                return g;
            }
    return -1;
}

glm::vec2 Autoplay_Throw_Post(const glm::ivec2* way, int32_t at, glm::vec2 gate, glm::vec2 hero) {
    // The post lies a throw off the gate towards the way's last cell that
    // far out (a cell's centre may lie beyond the farthest throw), or
    // towards the hero when none is (the hero near already, or the way
    // turning just before the gate).
    glm::vec2 from = hero;
    if (glm::length(hero - gate) >= AUTOPLAY_THROW_POST)
        for (int32_t i = at - 1; i >= 0; --i) {
            const glm::vec2 centre(float(way[i].x) + 0.5f, float(way[i].y) + 0.5f);
            if (glm::length(centre - gate) >= AUTOPLAY_THROW_POST) {
                from = centre;
                break;
            }
        }
    glm::vec2 out(1.0f, 0.0f);
    Toward(gate, from, &out);
    return gate + out * AUTOPLAY_THROW_POST;
}

bool Autoplay_Gun_Worth_A_Detour(float distance, bool in_sight, bool gate_to_blast, int32_t bullets, int32_t full) {
    return gate_to_blast && bullets < full && Autoplay_Loot_Worth_A_Detour(distance, in_sight);
}

bool Autoplay_Walks_Straight_To(const Cell_Mask& ground, glm::vec2 hero, glm::vec2 enemy, float enemy_radius) {
    glm::vec2 way{0.0f, 0.0f};
    if (!Toward(hero, enemy, &way)) return true;
    const float walk = glm::length(enemy - hero) - AUTOPLAY_ATTACK_REACH - Autoplay_Body_Margin(enemy_radius);
    const glm::ivec2 own(int32_t(std::floor(hero.x)), int32_t(std::floor(hero.y)));
    constexpr float STRIDE = 0.25f;
    for (float along = STRIDE; along < walk; along += STRIDE) {
        const glm::vec2 at = hero + way * along;
        const glm::ivec2 cell(int32_t(std::floor(at.x)), int32_t(std::floor(at.y)));
        if (cell != own && !ground.Test(cell.x, cell.y)) return false;
    }
    return true;
}

static bool Inside_A_Warning(const Autoplay_View& view, glm::vec2 at) {
    for (int32_t i = 0; i < view.warning_count && i < AUTOPLAY_WARNING_CAPACITY; ++i)
        if (glm::length(at - view.warnings[i].at) < view.warnings[i].radius) return true;
    return false;
}

// The way out of danger (`away`, unit length) for a goal that will not wait:
// whatever of the way to the goal does not lead back into the danger is added.
static glm::vec2 Leave_Towards_Goal(const Autoplay_View& view, glm::vec2 away) {
    glm::vec2 to_goal{0.0f, 0.0f}, out{0.0f, 0.0f};
    if (!view.goal_hurries || !view.has_goal || !Toward(view.hero, view.goal_step, &to_goal)) return away;
    const float back = glm::dot(to_goal, away);
    if (back < 0.0f) to_goal -= back * away;
    return Toward(glm::vec2(0.0f), away + to_goal, &out) ? out : away;
}

bool Autoplay_Gun_Aim(const Autoplay_View& view, glm::vec2* direction) {
    if (view.gun_bullets <= 0) return false;
    if (view.has_shot) {
        const float distance = glm::length(view.shot - view.hero);
        const float farthest = view.shot_farthest > 0.0f ? view.shot_farthest : AUTOPLAY_GUN_POST_RANGE;
        return distance >= std::max(view.shot_nearest, AUTOPLAY_GUN_CLOSEST) && distance <= farthest &&
               Toward(view.hero, view.shot, direction);
    }
    if (!view.has_goal || !view.goal_is_open_boss || view.gun_for_shell) return false;
    const float edge = glm::length(view.goal - view.hero) - Autoplay_Body_Margin(view.goal_radius);
    return edge <= AUTOPLAY_GUN_OPEN_BOSS_RANGE && Toward(view.hero, view.goal, direction);
}

// The gun held on its mark: the stick turns the hero (and a stream of
// bullets) its way, a gun that fires shot by shot is pressed again and again.
// On a post the touch is so light the hero stays there; at an open boss it is
// a swing's.
static void Fire_Gun(Player_Control_State& state, const Autoplay_View& view, glm::vec2 direction) {
    state.move = (view.has_shot ? AUTOPLAY_AIM_TOUCH : 0.3f) * Autoplay_Stick_For(direction);
    state.held |= 1u << CONTROL_ACTION_WEAPON;
    if (view.step % AUTOPLAY_ATTACK_PERIOD == 0) Press(state, CONTROL_ACTION_WEAPON);
}

bool Autoplay_Rage_Now(const Autoplay_View& view) {
    if (!view.rage_ready || view.rage_for_later) return false;
    if (view.rage_on_post && view.has_shot)
        return glm::length(view.shot - view.hero) <= AUTOPLAY_GUN_POST_RANGE;
    if (view.boss_windows || view.rage_in_reach) {
        const float edge = glm::length(view.goal - view.hero) - Autoplay_Body_Margin(view.goal_radius);
        return view.has_goal && view.goal_is_open_boss &&
               edge <= (view.rage_in_reach ? AUTOPLAY_ATTACK_REACH : AUTOPLAY_GUN_OPEN_BOSS_RANGE);
    }
    const float margin = Autoplay_Body_Margin(view.enemy_radius);
    return view.has_enemy && glm::length(view.enemy - view.hero) <= AUTOPLAY_ENGAGE_RANGE + margin;
}

// The way out of the warnings the hero stands in (with the margin kept), the
// sum of the ways straight out of each; `inside` tells whether it stands in any.
static glm::vec2 Away_From_Warnings(const Autoplay_View& view, bool* inside) {
    glm::vec2 away{0.0f, 0.0f};
    *inside = false;
    for (int32_t i = 0; i < view.warning_count && i < AUTOPLAY_WARNING_CAPACITY; ++i) {
        const Autoplay_Warning& warning = view.warnings[i];
        const glm::vec2 d = view.hero - warning.at;
        const float distance = glm::length(d);
        if (distance >= warning.radius + AUTOPLAY_WARNING_MARGIN) continue;
        *inside = true;
        // Standing on the centre: any way out will do, the same one every time.
        away += distance > 1e-3f ? d / distance : glm::vec2(1.0f, 0.0f);
    }
    return away;
}

bool Autoplay_In_A_Warning(const Autoplay_View& view) {
    bool inside = false;
    Away_From_Warnings(view, &inside);
    return inside;
}

// The way round the shot for a hero out from it along `round` (unit length):
// counterclockwise, unless the nearest beam from the shot that way is nearer
// than the nearest the other way (the beams stand still, nearly: running
// into one is a hit each time).
static glm::vec2 Strafe_Way(const Autoplay_View& view, glm::vec2 round) {
    constexpr float PI = 3.14159265f;
    float left = PI, right = PI;  // the angle to the nearest beam each way
    for (int32_t i = 0; i < view.lane_count && i < AUTOPLAY_LANE_CAPACITY; ++i) {
        const Autoplay_Lane& lane = view.lanes[i];
        if (lane.keep_off > 0.0f || glm::length(lane.at - view.shot) > 0.5f) continue;
        const float angle = std::atan2(round.x * lane.direction.y - round.y * lane.direction.x, glm::dot(round, lane.direction));
        if (angle >= 0.0f) left = std::min(left, angle);
        else right = std::min(right, -angle);
    }
    return right > left ? glm::vec2(round.y, -round.x) : glm::vec2(-round.y, round.x);
}

// Whether a hero at `at` stands in the lane (with the room it keeps from one;
// the strafing round a shot aside).
static bool In_The_Lane(const Autoplay_View& view, const Autoplay_Lane& lane, glm::vec2 at) {
    const glm::vec2 r = at - lane.at;
    const float along = glm::dot(r, lane.direction);
    if (lane.keep_off > 0.0f && view.goal_braves_bullets) return false;
    if (lane.reach > 0.0f && along > lane.reach + lane.keep_off) return false;
    const float keep_off = lane.keep_off > 0.0f ? lane.keep_off : AUTOPLAY_LANE_HALF_WIDTH + AUTOPLAY_WARNING_MARGIN;
    if (along < -std::min(keep_off, AUTOPLAY_LANE_HALF_WIDTH)) return false;
    return glm::length(r - along * lane.direction) < keep_off;
}

bool Autoplay_Strikes_Among_Lanes(const Autoplay_View& view, glm::vec2* target) {
    if (view.has_aiming_body && glm::length(view.aiming_body - view.hero) <= AUTOPLAY_ATTACK_REACH) {
        *target = view.aiming_body;
    } else if (view.dash_out_of_lanes && view.has_enemy && !view.goal_first &&
               glm::length(view.enemy - view.hero) <= AUTOPLAY_ATTACK_REACH + Autoplay_Body_Margin(view.enemy_radius)) {
        *target = view.enemy;
    } else {
        return false;
    }
    if (Autoplay_In_A_Warning(view)) return false;
    for (int32_t i = 0; i < view.lane_count && i < AUTOPLAY_LANE_CAPACITY; ++i)
        if (view.lanes[i].armed_in < AUTOPLAY_LANE_LEAVE_TIME && In_The_Lane(view, view.lanes[i], view.hero))
            return false;
    return true;
}

int32_t Autoplay_Dangers_At(const Autoplay_View& view, glm::vec2 at) {
    int32_t count = 0;
    for (int32_t i = 0; i < view.lane_count && i < AUTOPLAY_LANE_CAPACITY; ++i)
        if (In_The_Lane(view, view.lanes[i], at)) ++count;
    for (int32_t i = 0; i < view.warning_count && i < AUTOPLAY_WARNING_CAPACITY; ++i)
        if (glm::length(at - view.warnings[i].at) < view.warnings[i].radius + AUTOPLAY_WARNING_MARGIN) ++count;
    return count;
}

bool Autoplay_Way_Open(const Cell_Mask* ground, glm::vec2 from, glm::vec2 way, float distance) {
    if (!ground) return true;
    for (float d = 0.5f; d <= distance + 1e-3f; d += 0.5f) {
        const glm::vec2 at = from + way * d;
        if (!ground->Test(int32_t(std::floor(at.x)), int32_t(std::floor(at.y)))) return false;
    }
    return true;
}

glm::vec2 Autoplay_Escape_Way(const Autoplay_View& view, glm::vec2 away) {
    constexpr float TWO_PI = 6.2831853f;
    const auto open_way = [&](glm::vec2 way) {
        return Autoplay_Way_Open(view.ground, view.hero, way, AUTOPLAY_ESCAPE_DISTANCE);
    };
    const auto score = [&](glm::vec2 way) {
        return 2 * Autoplay_Dangers_At(view, view.hero + way * AUTOPLAY_ESCAPE_DISTANCE) +
               Autoplay_Dangers_At(view, view.hero + way * (0.5f * AUTOPLAY_ESCAPE_DISTANCE));
    };
    const int32_t plain = open_way(away) ? score(away) : INT_MAX;
    glm::vec2 best = away;
    int32_t best_score = plain;
    float best_along = -2.0f;
    for (int32_t i = 0; i < AUTOPLAY_ESCAPE_WAYS; ++i) {
        const float angle = TWO_PI * float(i) / float(AUTOPLAY_ESCAPE_WAYS);
        const glm::vec2 way(std::cos(angle), std::sin(angle));
        if (!open_way(way)) continue;
        const int32_t s = score(way);
        const float along = glm::dot(way, away);
        if (s < best_score || (s == best_score && s < plain && along > best_along + 1e-4f)) {
            best = way;
            best_score = s;
            best_along = along;
        }
    }
    return best;
}

Player_Control_State Decide_Autoplay(const Autoplay_View& view) {
    Player_Control_State state;
    if (!view.hero_alive) return state;

    // The last boss's show ends on a press of pause: nothing else matters then.
    if (view.press_pause) {
        Press(state, CONTROL_ACTION_PAUSE);
        return state;
    }

    // Out of every warning first: the hero runs straight away from the circles it
    // stands in and dashes now and then.
    bool in_danger = false;
    glm::vec2 away = Away_From_Warnings(view, &in_danger);
    const bool in_warning = in_danger;
    glm::vec2 strafe_way{0.0f, 0.0f};
    // A warned lane (a charge, a beam) is left sideways: running along it the
    // charge would still catch the hero. Behind the lane's first mark is safe.
    for (int32_t i = 0; i < view.lane_count && i < AUTOPLAY_LANE_CAPACITY; ++i) {
        const Autoplay_Lane& lane = view.lanes[i];
        const glm::vec2 r = view.hero - lane.at;
        const float along = glm::dot(r, lane.direction);
        if (lane.keep_off > 0.0f && view.goal_braves_bullets) continue;
        // A bullet that dies before it comes near is no matter.
        if (lane.reach > 0.0f && along > lane.reach + lane.keep_off) continue;
        const bool strafe = lane.keep_off > 0.0f && view.strafe_round_shot && view.has_shot;
        const float keep_off = strafe                 ? AUTOPLAY_STRAFE_BAND
                               : lane.keep_off > 0.0f ? lane.keep_off
                                                      : AUTOPLAY_LANE_HALF_WIDTH + AUTOPLAY_WARNING_MARGIN;
        if (along < -std::min(keep_off, AUTOPLAY_LANE_HALF_WIDTH)) continue;
        const glm::vec2 side = r - along * lane.direction;
        const float distance = glm::length(side);
        if (distance >= keep_off) continue;
        in_danger = true;
        glm::vec2 round{0.0f, 0.0f};
        if (strafe && Toward(view.shot, view.hero, &round)) {
            // Round the shot: each volley aimed at the hero comes where it was.
            strafe_way += Strafe_Way(view, round);
            continue;
        }
        // On the line itself: always the same side, the lane's left.
        away += distance > 1e-3f ? side / distance : glm::vec2(-lane.direction.y, lane.direction.x);
        // Beside the body it starts from (a beaming boss struck from its edge),
        // round behind the body is nearer than the side, and safe for as long
        // as the beam takes to turn there.
        if (lane.from_body > 0.0f && along < lane.from_body + AUTOPLAY_ATTACK_REACH + AUTOPLAY_WARNING_MARGIN)
            away -= lane.direction;
    }
    // However many bullets pass, the way round weighs as one lane: a beam's
    // lane beside the hero is left as surely.
    glm::vec2 round_way{0.0f, 0.0f};
    if (Toward(glm::vec2(0.0f), strafe_way, &round_way)) away += round_way;
    glm::vec2 direction{0.0f, 0.0f};
    if (in_danger && view.has_bomb_body && !view.in_blast_reach &&
        glm::length(view.bomb_body - view.hero) <= AUTOPLAY_ATTACK_REACH) {
        if (Toward(view.hero, view.bomb_body, &direction)) state.move = 0.3f * Autoplay_Stick_For(direction);
        if (view.step % AUTOPLAY_ATTACK_PERIOD == 0) Press(state, CONTROL_ACTION_QUICK_ATTACK);
        return state;
    }
    glm::vec2 lane_target{0.0f, 0.0f};
    if (in_danger && Autoplay_Strikes_Among_Lanes(view, &lane_target)) {
        if (Toward(view.hero, lane_target, &direction)) state.move = 0.3f * Autoplay_Stick_For(direction);
        Press(state, CONTROL_ACTION_QUICK_ATTACK);
        if (view.minions_missing && view.step % AUTOPLAY_MINION_PERIOD == 0) Press(state, CONTROL_ACTION_SPAWN_MINION);
        return state;
    }
    if (in_danger && Toward(glm::vec2(0.0f), away, &direction)) {
        // Straight away is not always a way out: a hero backed against the
        // level's edge by a boss that walks after it (boss 2 whirling) ran
        // into the wall and stood there in its arms, and among a crowd of
        // circles (its tentacles' stomps) the sum of the ways out led into
        // the next. There, as where the rolls never cease, it looks round.
        if (view.dash_out_of_lanes || (in_warning && strafe_way == glm::vec2(0.0f)) ||
            !Autoplay_Way_Open(view.ground, view.hero, direction, AUTOPLAY_ESCAPE_DISTANCE))
            direction = Autoplay_Escape_Way(view, direction);
        state.move = Autoplay_Stick_For(Leave_Towards_Goal(view, direction));
        // A warning just met is dashed out of at once: a jump's landing comes
        // sooner than the next dash of the period would.
        if (view.step % AUTOPLAY_DODGE_PERIOD == 0 || (in_warning && !view.in_warning_before) ||
            (view.dash_out_of_lanes && !in_warning) || (in_warning && view.fuse_met))
            Press(state, CONTROL_ACTION_BOOST);
        // The army is called back on the run too: where lanes and warnings
        // never cease (the master asteroids' rolls) a hero that called only
        // between them kept its spirit while its minions fell.
        if (view.minions_missing && view.step % AUTOPLAY_MINION_PERIOD == 0) Press(state, CONTROL_ACTION_SPAWN_MINION);
        return state;
    }
    // A swing here would reach the shop: the hero steps off before it swings.
    const bool beside_shop = view.has_spare_shop && glm::length(view.hero - view.spare_shop) <
                                                        AUTOPLAY_ATTACK_REACH + Autoplay_Body_Margin(view.spare_shop_radius) +
                                                            AUTOPLAY_SHOP_KEEP_OFF;
    const auto swing = [&](glm::vec2 at) {
        if (beside_shop) {
            if (Toward(view.spare_shop, view.hero, &direction)) state.move = Autoplay_Stick_For(direction);
            return;
        }
        if (Toward(view.hero, at, &direction)) state.move = 0.3f * Autoplay_Stick_For(direction);
        if (view.step % AUTOPLAY_ATTACK_PERIOD == 0) Press(state, CONTROL_ACTION_QUICK_ATTACK);
    };
    // A still body (a tree in the way, a cage) does not follow the hero off a
    // shop as an enemy does: the hero swings at it wherever the swing misses
    // the shop, else walks round it to where the swing would.
    const auto strike_still = [&](glm::vec2 at) {
        glm::vec2 stance{0.0f, 0.0f};
        if (!view.has_spare_shop || !Autoplay_Swing_Meets_Shop(view.hero, at, view.spare_shop)) {
            if (Toward(view.hero, at, &direction)) state.move = 0.3f * Autoplay_Stick_For(direction);
            if (view.step % AUTOPLAY_ATTACK_PERIOD == 0) Press(state, CONTROL_ACTION_QUICK_ATTACK);
        } else if (Autoplay_Stance_Off_Shop(view.ground, view.hero, at, view.spare_shop, &stance) &&
                   Toward(view.hero, stance, &direction)) {
            state.move = Autoplay_Stick_For(direction);
        } else {
            swing(at);
        }
    };

    const float enemy_distance = view.has_enemy ? glm::length(view.enemy - view.hero) : 1e9f;
    // A wide body is struck and engaged from farther off by the same margin.
    const float margin = Autoplay_Body_Margin(view.enemy_radius);
    const float reach = AUTOPLAY_ATTACK_REACH + margin;
    const float engage = AUTOPLAY_ENGAGE_RANGE + margin;
    const float goal_distance = view.has_goal ? glm::length(view.goal - view.hero) : 1e9f;
    if (Autoplay_Gun_Aim(view, &direction)) {
        Fire_Gun(state, view, direction);
    } else if (view.goal_is_target && view.goal_first &&
        goal_distance <= AUTOPLAY_ATTACK_REACH + Autoplay_Body_Margin(view.goal_radius)) {
        // A generator to strike while the boss is near it: before any enemy.
        // An open boss's time is short: the next swing is asked for at every
        // step, so that it follows the last one without a wait.
        if (Toward(view.hero, view.goal, &direction))
            state.move = (view.goal_flees ? 1.0f : 0.3f) * Autoplay_Stick_For(direction);
        if (view.goal_is_open_boss || view.goal_on_clock || view.step % AUTOPLAY_ATTACK_PERIOD == 0)
            Press(state, CONTROL_ACTION_QUICK_ATTACK);
    } else if (view.has_enemy && enemy_distance <= reach && !view.goal_first) {
        // In reach: face the enemy with a light touch of the stick and swing.
        swing(view.enemy);
    } else if (view.has_enemy && enemy_distance <= engage && !view.goal_first &&
               Inside_A_Warning(view, view.enemy)) {
        // The enemy stands where an attack will land (or falls there itself): the
        // hero waits at the edge until the ground is safe again.
    } else if (view.has_enemy && enemy_distance <= engage && !view.goal_first) {
        if (Toward(view.hero, view.enemy, &direction)) state.move = Autoplay_Stick_For(direction);
    } else if (view.goal_is_target && goal_distance <= AUTOPLAY_ATTACK_REACH) {
        strike_still(view.goal);
    } else if (view.has_goal && goal_distance > AUTOPLAY_ARRIVED) {
        if (Toward(view.hero, view.goal_step, &direction) || Toward(view.hero, view.goal, &direction))
            state.move = Autoplay_Stick_For(direction);
        // The open time of a boss whose gun is kept for its shell is short, and
        // the post far: the hero dashes there.
        if (((view.goal_is_open_boss && view.gun_for_shell) || (view.goal_on_clock && goal_distance > AUTOPLAY_CAGE_DASH)) &&
            view.step % AUTOPLAY_DODGE_PERIOD == 0)
            Press(state, CONTROL_ACTION_BOOST);
    }
    if (Autoplay_Rage_Now(view)) Press(state, CONTROL_ACTION_RAGE);
    if (view.minions_missing && view.step % AUTOPLAY_MINION_PERIOD == 0) Press(state, CONTROL_ACTION_SPAWN_MINION);
    return state;
}

// Whether the way from `from` to `to` runs over open ground all along (any
// ground without a mask).
static bool Open_Line(const Cell_Mask* ground, glm::vec2 from, glm::vec2 to) {
    if (!ground) return true;
    const float length = glm::length(to - from);
    const int32_t samples = int32_t(std::ceil(length / 0.4f));
    for (int32_t i = 0; i <= samples; ++i) {
        const glm::vec2 at = from + (to - from) * (samples > 0 ? float(i) / float(samples) : 1.0f);
        if (!ground->Test(int32_t(std::floor(at.x)), int32_t(std::floor(at.y)))) return false;
    }
    return true;
}

// The post `distance` out from the boss on the hero's side, or turned round
// the boss by the least of 45, 90 and 135 degrees (first to the left) that keeps
// it on open ground in sight of the boss: a hero backing away from a boss that
// follows it circles round it instead of into a corner.
static glm::vec2 Post_Round_Boss(const Autoplay_Boss_View& boss, glm::vec2 hero, float distance) {
    const glm::vec2 centre(boss.at);
    glm::vec2 out(1.0f, 0.0f);
    Toward(centre, hero, &out);
    static const float TURNS[] = {0.0f, 0.785398f, -0.785398f, 1.570796f, -1.570796f, 2.356194f, -2.356194f};
    for (const float turn : TURNS) {
        const float c = std::cos(turn), s = std::sin(turn);
        const glm::vec2 way(out.x * c - out.y * s, out.x * s + out.y * c);
        // From the boss's edge: its own cell may be closed by its body.
        if (Open_Line(boss.ground, centre + way * std::min(1.0f, distance), centre + way * distance))
            return centre + way * distance;
    }
    return centre + out * distance;
}

// Whether `at` stands on open ground with `margin` of it on every side.
static bool Open_Around(const Cell_Mask* ground, glm::vec2 at, float margin) {
    if (!ground) return true;
    static const glm::vec2 SIDES[] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const glm::vec2& side : SIDES) {
        const glm::vec2 p = at + side * margin;
        if (!ground->Test(int32_t(std::floor(p.x)), int32_t(std::floor(p.y)))) return false;
    }
    return true;
}

// How near the straight way from `from` to `to` passes `point`.
static float Way_Distance(glm::vec2 from, glm::vec2 to, glm::vec2 point) {
    const glm::vec2 d = to - from;
    const float length2 = glm::dot(d, d);
    const float t = length2 > 1e-6f ? std::clamp(glm::dot(point - from, d) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(from + d * t - point);
}

bool Autoplay_Swing_Meets_Shop(glm::vec2 hero, glm::vec2 at, glm::vec2 shop) {
    glm::vec2 way{0.0f, 0.0f};
    if (!Toward(hero, at, &way)) return glm::length(shop - hero) < AUTOPLAY_SHOP_SQUARE + AUTOPLAY_SWING_RADIUS;
    const float reach = AUTOPLAY_SWING_RADIUS + AUTOPLAY_SWING_SLACK;
    for (const float turn : {-AUTOPLAY_SWING_SPREAD, 0.0f, AUTOPLAY_SWING_SPREAD}) {
        const float c = std::cos(turn), s = std::sin(turn);
        const glm::vec2 centre = hero + AUTOPLAY_SWING_CENTRE * glm::vec2(way.x * c - way.y * s, way.y * c + way.x * s);
        const glm::vec2 nearest = glm::clamp(centre, shop - AUTOPLAY_SHOP_SQUARE, shop + AUTOPLAY_SHOP_SQUARE);
        if (glm::length(centre - nearest) < reach) return true;
    }
    return false;
}

bool Autoplay_Stance_Off_Shop(const Cell_Mask* ground, glm::vec2 hero, glm::vec2 target, glm::vec2 shop,
                              glm::vec2* stance) {
    constexpr float HERO_BODY = 0.3f;  // kept open round the stance
    // A hero pressed against the body already passes it no nearer than it stands.
    const float pass = std::min(AUTOPLAY_STANCE_PASS, glm::length(hero - target) - 0.05f);
    bool found = false;
    float best = 0.0f;
    for (int32_t k = 0; k < 16; ++k) {
        const float a = 6.2831853f * float(k) / 16.0f;
        const glm::vec2 at = target + AUTOPLAY_STANCE * glm::vec2(std::cos(a), std::sin(a));
        if (Autoplay_Swing_Meets_Shop(at, target, shop) || !Open_Around(ground, at, HERO_BODY) ||
            !Open_Line(ground, hero, at) || Way_Distance(hero, at, target) < pass)
            continue;
        const float length = glm::length(at - hero);
        if (found && length >= best) continue;
        found = true;
        best = length;
        *stance = at;
    }
    return found;
}

// How far a way of the hero keeps off a boss that follows it:
// AUTOPLAY_CHASER_KEEP_OFF, or as far as the hero stands now, less a little,
// when that is nearer.
static float Chaser_Keep_Off(const Autoplay_Boss_View& boss, glm::vec2 hero) {
    return std::min(AUTOPLAY_CHASER_KEEP_OFF, glm::length(hero - glm::vec2(boss.at)) - 0.5f);
}

// Whether the straight way from `hero` to `to` keeps off a boss that follows the hero.
static bool Way_Keeps_Off_Chaser(const Autoplay_Boss_View& boss, glm::vec2 hero, glm::vec2 to) {
    return Way_Distance(hero, to, glm::vec2(boss.at)) >= Chaser_Keep_Off(boss, hero);
}

// The post `distance` out from a boss that follows the hero: of sixteen ways
// round it, among the posts clear of the open ground's edge and in open sight
// of the boss, the nearest for the hero whose way keeps off the boss; with no
// such way (the hero caught in a corner), the one whose way passes it
// farthest. Post_Round_Boss's when no post stands clear of the edge.
static glm::vec2 Post_Off_Chaser(const Autoplay_Boss_View& boss, glm::vec2 hero, float distance) {
    const glm::vec2 centre(boss.at);
    const float keep_off = Chaser_Keep_Off(boss, hero);
    bool found = false, kept_off = false;
    float best = 0.0f;  // the nearest way kept off, or the farthest passing
    glm::vec2 post(0.0f);
    for (int32_t k = 0; k < 16; ++k) {
        const float a = 6.2831853f * float(k) / 16.0f;
        const glm::vec2 way(std::cos(a), std::sin(a));
        const glm::vec2 at = centre + way * distance;
        // In sight from half-way out: the boss's own bodies close the cells round it.
        if (!Open_Around(boss.ground, at, AUTOPLAY_EDGE_KEEP_OFF) ||
            !Open_Line(boss.ground, centre + way * (distance * 0.5f), at))
            continue;
        const float passing = Way_Distance(hero, at, centre);
        const float length = glm::length(at - hero);
        const bool keeps = passing >= keep_off;
        const bool better =
            !found || (keeps && (!kept_off || length < best)) || (!keeps && !kept_off && passing > best);
        if (!better) continue;
        found = true;
        kept_off = keeps;
        best = keeps ? length : passing;
        post = at;
    }
    return found ? post : Post_Round_Boss(boss, hero, distance);
}

// A boss best shot: with a loaded gun the hero shoots it (its shield, or itself
// while open, unless it is struck then) from a post out on its own side;
// without one, while the boss is shut, it fetches the gun lying in the arena
// (through the bullets while it is hale), or waits at the post for one to
// come; open, the boss is struck meanwhile.
static bool Gun_Goal(const Autoplay_Boss_View& boss, glm::vec2 hero, Autoplay_Boss_Goal* goal) {
    if (!boss.fought_with_gun) return false;
    const float post_distance = boss.gun_post > 0.0f ? boss.gun_post : AUTOPLAY_GUN_POST;
    const glm::vec2 post =
        boss.chases ? Post_Off_Chaser(boss, hero, post_distance) : Post_Round_Boss(boss, hero, post_distance);
    if (boss.hero_armed && !(boss.vulnerable && boss.strike_when_open)) {
        goal->kind = AUTOPLAY_BOSS_GOAL_SHOOT;
        goal->at = post;
        goal->shot = glm::vec2(boss.at);
        goal->shot_nearest = std::max(AUTOPLAY_GUN_CLOSEST, post_distance - AUTOPLAY_GUN_SLACK);
    } else if (boss.vulnerable) {
        return false;
    } else if (boss.has_pickup && !(boss.chases && !Way_Keeps_Off_Chaser(boss, hero, boss.pickup))) {
        goal->kind = AUTOPLAY_BOSS_GOAL_PICK_UP;
        goal->at = boss.pickup;
        // Not past a boss that follows the hero: its bullets are thick there.
        goal->brave_bullets = boss.hero_hale && !boss.chases;
    } else {
        // No gun, or one beyond a boss that follows the hero: the hero waits
        // at its post (the boss, following, leaves the gun behind).
        goal->kind = AUTOPLAY_BOSS_GOAL_POST;
        goal->at = post;
    }
    goal->leave_boss = !boss.vulnerable;
    goal->first = true;
    // Bullets are left towards the post: sideways alone, a hero never gets out
    // of the reach of a boss that shoots ring after ring.
    goal->hurry = true;
    return true;
}

// The soldiers' building nearest the hero is broken while no generator can
// bring the boss down now: any of them when no generator stands (the wait for
// one is long), else one near the hero on its way; never by a hurt hero. Its
// soldiers come no more until it is built again. The archers' buildings come
// first, however far: their arrows, shot from beyond the hero's reach at the
// post and at the open boss, took more than half of a fallen hero's health
// (in the first stage they are not built again).
static bool Break_Spawner(const Autoplay_Boss_View& boss, glm::vec2 hero, bool generator_stands,
                          Autoplay_Boss_Goal* goal) {
    // Hurt, the hero keeps out of the soldiers' crowd round their building.
    if (!boss.hero_hale) return false;
    const int32_t count = std::min<int32_t>(boss.spawner_count, AUTOPLAY_BOSS_SPAWNER_CAPACITY);
    bool archers = false;
    for (int32_t i = 0; i < count; ++i) archers |= boss.spawner_archers[i];
    int32_t nearest = -1;
    float nearest_distance = generator_stands && !archers ? AUTOPLAY_SPAWNER_DETOUR : 1e9f;
    for (int32_t i = 0; i < count; ++i) {
        const float distance = glm::length(boss.spawners[i] - hero);
        if (distance >= nearest_distance || (archers && !boss.spawner_archers[i])) continue;
        nearest = i;
        nearest_distance = distance;
    }
    if (nearest < 0) return false;
    goal->kind = AUTOPLAY_BOSS_GOAL_STRIKE;
    goal->at = boss.spawners[nearest];
    goal->radius = boss.spawner_radius;
    return true;
}

float Autoplay_Beam_Keep_Off(float shot_radius, float hero_radius) {
    return std::max(0.0f, shot_radius) + std::max(0.0f, hero_radius) + AUTOPLAY_BEAM_ROOM;
}

bool Autoplay_Waits_For_Window(const Autoplay_Boss_View& boss) {
    return boss.present && !boss.waiting && boss.wait_between_windows && !boss.vulnerable && !(boss.stand_off > 0.0f);
}

bool Autoplay_Wants_Spirit(int32_t owned, int32_t standing, int32_t spirit, int32_t cost) {
    return standing < owned && spirit < cost;
}

bool Autoplay_Dispenser_Worth_The_Way(float distance, bool in_boss_arena) {
    return in_boss_arena || distance <= AUTOPLAY_DISPENSER_DETOUR;
}

size_t Autoplay_Way_Back(const std::vector<bool>& stops, const std::vector<bool>& ways_here, size_t next) {
    if (next > stops.size() || next > ways_here.size()) return next;  // entries not looked at: no way back known
    for (size_t i = next; i > 0 && stops[i - 1]; --i)
        if (ways_here[i - 1]) return i - 1;
    return next;
}

size_t Autoplay_Way_Past_Stops(const std::vector<bool>& stops, const std::vector<bool>& reached, size_t next) {
    const size_t count = std::min(stops.size(), reached.size());
    size_t i = next;
    while (i < count && stops[i] && !reached[i]) ++i;
    return i > next && i < count && reached[i] ? i : next;
}

Autoplay_Boss_Goal Decide_Boss_Goal(const Autoplay_Boss_View& boss, glm::vec2 hero) {
    Autoplay_Boss_Goal goal;
    if (!boss.present) return goal;
    if (boss.waiting) {
        // It wakes when the hero steps into its area; until then it is left alone.
        if (boss.has_trigger) {
            goal.kind = AUTOPLAY_BOSS_GOAL_TRIGGER;
            goal.at = boss.trigger;
            goal.leave_boss = true;
        }
        return goal;
    }
    goal.leave_boss = !boss.vulnerable;
    if (boss.stand_off > 0.0f) {
        // Out from the boss on the hero's own side (any side from its centre).
        glm::vec2 out(1.0f, 0.0f);
        Toward(glm::vec2(boss.at), hero, &out);
        goal.kind = AUTOPLAY_BOSS_GOAL_POST;
        goal.at = glm::vec2(boss.at) + out * boss.stand_off;
        goal.leave_boss = true;
        goal.first = true;
        return goal;
    }
    if (Gun_Goal(boss, hero, &goal)) return goal;
    const int32_t count = std::min<int32_t>(boss.generator_count, AUTOPLAY_BOSS_GENERATOR_CAPACITY);
    if (boss.generators_shield && count > 0) {
        // The nearest shield generator first, before the boss's guards.
        int32_t nearest = 0;
        for (int32_t i = 1; i < count; ++i)
            if (glm::length(glm::vec2(boss.generators[i]) - hero) < glm::length(glm::vec2(boss.generators[nearest]) - hero))
                nearest = i;
        goal.kind = AUTOPLAY_BOSS_GOAL_STRIKE;
        goal.at = glm::vec2(boss.generators[nearest]);
        goal.leave_boss = true;
        return goal;
    }
    if (boss.vulnerable && (boss.stun_reach > 0.0f || boss.generators_shield || boss.open_briefly)) {
        // Open only for a while (stunned, its shield down): every swing goes to
        // the boss then, not to the soldiers it calls.
        goal.kind = AUTOPLAY_BOSS_GOAL_FIGHT;
        goal.at = glm::vec2(boss.at);
        goal.radius = boss.radius;
        return goal;
    }
    if (boss.vulnerable || !(boss.stun_reach > 0.0f)) return goal;
    // A generator struck with the boss out of its reach is spent for nothing: the
    // hero strikes only one the boss is near, else waits beside the nearest one
    // for the boss, which follows the hero, to come.
    int32_t strike = -1, post = -1;
    float strike_distance = 1e9f, post_distance = 1e9f;
    for (int32_t i = 0; i < count; ++i) {
        const glm::vec3& g = boss.generators[i];
        const float to_hero = glm::length(glm::vec2(g) - hero);
        if (boss.stun_ready && glm::length(g - boss.at) < boss.stun_reach - AUTOPLAY_STUN_SAFETY &&
            to_hero < strike_distance) {
            strike = i;
            strike_distance = to_hero;
        }
        if (to_hero < post_distance) {
            post = i;
            post_distance = to_hero;
        }
    }
    if (strike >= 0) {
        goal.kind = AUTOPLAY_BOSS_GOAL_STRIKE;
        goal.at = glm::vec2(boss.generators[strike]);
        goal.hurry = true;
    } else if (Break_Spawner(boss, hero, post >= 0, &goal)) {
        // A spawner on the way first (the goal is filled in).
    } else if (post >= 0) {
        const glm::vec2 g(boss.generators[post]);
        glm::vec2 out(1.0f, 0.0f);
        Toward(g, hero, &out);
        goal.kind = AUTOPLAY_BOSS_GOAL_POST;
        goal.at = g + out * AUTOPLAY_POST_DISTANCE;
        goal.first = glm::length(goal.at - hero) > AUTOPLAY_POST_FAR;
    }
    return goal;
}

glm::vec2 Autoplay_Window_Post(const glm::vec3* generators, int32_t count, glm::vec2 hero) {
    count = std::min<int32_t>(count, AUTOPLAY_BOSS_GENERATOR_CAPACITY);
    if (count <= 0) return hero;
    glm::vec2 sum{0.0f, 0.0f};
    for (int32_t i = 0; i < count; ++i) sum += glm::vec2(generators[i]);
    return sum / float(count);
}

bool Autoplay_Landing_Spent(const Autoplay_Boss_View& boss, glm::vec2 warning) {
    constexpr float LANDED = 0.5f;  // the warning's centre and the boss's this close
    return boss.present && boss.open_briefly && boss.vulnerable && glm::length(glm::vec2(boss.at) - warning) < LANDED;
}

int32_t Autoplay_Path::Distance_At(glm::ivec2 cell) const {
    if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) return -1;
    return distance[size_t(cell.x + size.x * cell.y)];
}

void Autoplay_Path::Build(const Cell_Mask& walkable, glm::ivec2 level_size, glm::ivec2 goal) {
    size = glm::clamp(level_size, glm::ivec2(0), glm::ivec2(CELL_MASK_SIDE));
    goal_cell = goal;
    distance.assign(size_t(size.x * size.y), -1);
    if (goal.x < 0 || goal.y < 0 || goal.x >= size.x || goal.y >= size.y) return;
    // The goal's own cell counts even when something stands on it (a portal, a
    // cage): the hero has to walk up to it.
    std::vector<glm::ivec2> queue;
    queue.reserve(distance.size());
    distance[size_t(goal.x + size.x * goal.y)] = 0;
    queue.push_back(goal);
    static const glm::ivec2 SIDES[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (size_t head = 0; head < queue.size(); ++head) {
        const glm::ivec2 cell = queue[head];
        const int32_t next = distance[size_t(cell.x + size.x * cell.y)] + 1;
        for (const glm::ivec2& side : SIDES) {
            const glm::ivec2 n = cell + side;
            if (n.x < 0 || n.y < 0 || n.x >= size.x || n.y >= size.y || !walkable.Test(n.x, n.y)) continue;
            int32_t& d = distance[size_t(n.x + size.x * n.y)];
            if (d >= 0) continue;
            d = next;
            queue.push_back(n);
        }
    }
}

glm::vec2 Autoplay_Path::Next_Point(glm::vec2 from, glm::vec2 goal) const {
    const glm::ivec2 cell(int32_t(std::floor(from.x)), int32_t(std::floor(from.y)));
    const int32_t here = Distance_At(cell);
    if (here == 0) return goal;
    // Off the open cells (pressed against a wall): any open neighbour leads back.
    glm::ivec2 best = cell;
    int32_t best_distance = here < 0 ? INT32_MAX : here;
    static const glm::ivec2 AROUND[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const glm::ivec2& step : AROUND) {
        const glm::ivec2 n = cell + step;
        const int32_t d = Distance_At(n);
        if (d < 0) continue;
        // A diagonal step only where both cells beside it are open.
        if (step.x != 0 && step.y != 0 &&
            (Distance_At({cell.x + step.x, cell.y}) < 0 || Distance_At({cell.x, cell.y + step.y}) < 0))
            continue;
        if (d < best_distance) {
            best = n;
            best_distance = d;
        }
    }
    if (best == cell) return goal;
    return glm::vec2(float(best.x) + 0.5f, float(best.y) + 0.5f);
}

Autoplay_Plan Parse_Autoplay_Plan(const std::string& text, int32_t (*sequence_of)(const std::string&),
                                  int32_t (*button_of)(const std::string&),
                                  int32_t (*shop_of)(const std::string&),
                                  int32_t (*storyteller_of)(const std::string&)) {
    Autoplay_Plan plan;
    // Errands wait for the play line they lead up to.
    std::vector<int32_t> shops;
    bool call_minions = false;
    int32_t talk_to = -1;
    std::istringstream lines(text);
    int32_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line.substr(first));
        std::string word;
        words >> word;
        bool understood = false;
        if (word == "menu") {
            std::string rest;
            std::getline(words >> std::ws, rest);
            understood = !rest.empty();
            if (understood) plan.menu_lines.push_back(rest);
        } else if (word == "pause_to_title" || word == "repeat") {
            (word == "repeat" ? plan.repeat : plan.pause_to_title) = true;
            understood = true;
        } else if (word == "shop" && words >> word) {
            const int32_t shop = shop_of ? shop_of(word) : -1;
            understood = shop >= 0;
            if (understood) shops.push_back(shop);
        } else if (word == "minions") {
            call_minions = understood = true;
        } else if (word == "talk" && words >> word) {
            const int32_t teller = storyteller_of ? storyteller_of(word) : -1;
            understood = teller >= 0;
            if (understood) talk_to = teller;
        } else if (word == "play" && words >> word) {
            Autoplay_Plan_Entry entry;
            entry.line = number;
            const size_t colon = word.rfind(':');
            char* end = nullptr;
            const long index = colon == std::string::npos ? -1 : strtol(word.c_str() + colon + 1, &end, 10);
            entry.sequence = colon == std::string::npos ? -1 : sequence_of(word.substr(0, colon));
            entry.level_index = int32_t(index);
            understood = entry.sequence >= 0 && index >= 0 && end && *end == 0;
            std::string via;
            if (understood && words >> via) {
                understood = via == "via" && words >> entry.via_button;
                if (understood) {
                    static const struct {
                        const char* name;
                        int32_t way;
                    } WAYS[] = {{"quest", AUTOPLAY_WAY_QUEST},
                               {"boss", AUTOPLAY_WAY_BOSS},
                               {"final", AUTOPLAY_WAY_FINAL},
                               {"sheep", AUTOPLAY_WAY_SHEEP}};
                    entry.way = AUTOPLAY_WAY_BUTTON;
                    for (const auto& way : WAYS)
                        if (entry.via_button == way.name) entry.way = way.way;
                    if (entry.way == AUTOPLAY_WAY_BUTTON)
                        understood = (entry.via_button_id = button_of(entry.via_button)) >= 0;
                }
            }
            if (understood) {
                entry.shops.swap(shops);
                entry.call_minions = call_minions;
                call_minions = false;
                entry.talk_to = talk_to;
                talk_to = -1;
                plan.levels.push_back(entry);
            }
        }
        if (!understood)
            Log_Message("Test hook: autoplay plan line %d is not understood: '%s'", int(number), line.c_str());
    }
    return plan;
}
