// The autopilot's choices on small hand-made situations: where the stick points
// (as the world direction the hero would walk) and which actions go down.
#include "app/autoplay.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr uint32_t ATTACK = 1u << CONTROL_ACTION_QUICK_ATTACK;
constexpr uint32_t BOOST = 1u << CONTROL_ACTION_BOOST;
constexpr uint32_t RAGE = 1u << CONTROL_ACTION_RAGE;
constexpr uint32_t MINION = 1u << CONTROL_ACTION_SPAWN_MINION;
constexpr uint32_t WEAPON = 1u << CONTROL_ACTION_WEAPON;

// The world direction the stick asks for (the stick's turn is its own inverse).
glm::vec2 World_Direction(const Player_Control_State& state) { return Autoplay_Stick_For(state.move); }

Autoplay_View Hero_At(glm::vec2 at, int32_t step = 0) {
    Autoplay_View view;
    view.hero = at;
    view.hero_alive = true;
    view.step = step;
    return view;
}

struct Situation {
    const char* name;
    Autoplay_View view;
    glm::vec2 walk;      // expected world direction, (0, 0) for a still stick
    float min_length;    // the stick's length at least
    uint32_t pressed;    // exactly these actions go down
};

// The control the situation expects: the actions pressed, and the stick at rest
// or pointing the hero the expected way at least that far.
void Expect_Control(const Situation& situation, const Player_Control_State& state) {
    SCOPED_TRACE(situation.name);
    EXPECT_EQ(state.pressed, situation.pressed);
    if (situation.walk == glm::vec2(0.0f)) {
        EXPECT_EQ(state.move, glm::vec2(0.0f));
        return;
    }
    EXPECT_GE(glm::length(state.move), situation.min_length);
    const glm::vec2 walk = glm::normalize(World_Direction(state));
    EXPECT_NEAR(walk.x, situation.walk.x, 1e-3f);
    EXPECT_NEAR(walk.y, situation.walk.y, 1e-3f);
}

Autoplay_View With_Goal(Autoplay_View view, glm::vec2 goal, glm::vec2 step, bool target = false) {
    view.has_goal = true;
    view.goal = goal;
    view.goal_step = step;
    view.goal_is_target = target;
    return view;
}

Autoplay_View With_Enemy(Autoplay_View view, glm::vec2 enemy) {
    view.has_enemy = true;
    view.enemy = enemy;
    return view;
}

Autoplay_View With_Big_Enemy(Autoplay_View view, glm::vec2 enemy, float radius) {
    view = With_Enemy(view, enemy);
    view.enemy_radius = radius;
    return view;
}

// A shop at `at` the hero means to buy nothing from.
Autoplay_View With_Spare_Shop(Autoplay_View view, glm::vec2 at, float radius = 0.0f) {
    view.has_spare_shop = true;
    view.spare_shop = at;
    view.spare_shop_radius = radius;
    return view;
}

Autoplay_View With_Warning(Autoplay_View view, glm::vec2 at, float radius) {
    view.warnings[view.warning_count++] = {at, radius};
    return view;
}

TEST(Autoplay_Decisions, Each_Situation_Gives_Its_Control) {
    Autoplay_View dead = With_Enemy(Hero_At({5, 5}), {5.5f, 5});
    dead.hero_alive = false;
    Autoplay_View rage = With_Enemy(Hero_At({5, 5}, 1), {8, 5});
    rage.rage_ready = true;
    Autoplay_View rage_far = With_Enemy(Hero_At({5, 5}, 1), {20, 5});
    rage_far.rage_ready = true;
    Autoplay_View minions = Hero_At({5, 5}, AUTOPLAY_MINION_PERIOD * 2);
    minions.minions_missing = true;
    Autoplay_View minions_between = Hero_At({5, 5}, AUTOPLAY_MINION_PERIOD * 2 + 1);
    minions_between.minions_missing = true;
    Autoplay_View fresh_warning = With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f);
    fresh_warning.in_warning_before = false;
    Autoplay_View bomb_in_warning = With_Warning(Hero_At({5, 5}, AUTOPLAY_ATTACK_PERIOD), {4, 5}, 2.0f);
    bomb_in_warning.has_bomb_body = true;
    bomb_in_warning.bomb_body = {5, 6};
    Autoplay_View bomb_in_blast = With_Warning(Hero_At({5, 5}, 1), {5, 6}, 1.85f);
    bomb_in_blast.has_bomb_body = true;
    bomb_in_blast.bomb_body = {5, 6.2f};
    bomb_in_blast.in_blast_reach = true;
    Autoplay_View fuse_met = With_Warning(Hero_At({5, 5}, 1), {5, 5.5f}, 1.85f);
    fuse_met.fuse_met = fuse_met.in_blast_reach = true;
    Autoplay_View fresh_bullet = Hero_At({5, 5.5f}, 1);
    fresh_bullet.lanes[fresh_bullet.lane_count++] = {{2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF};
    fresh_bullet.in_warning_before = false;
    // A tree on the way two cells east of a shop; the hero north-west of it,
    // where a swing's side circle would reach the shop.
    const Autoplay_View tree_by_shop =
        With_Spare_Shop(With_Goal(Hero_At({23.5f, 16.6f}), {24.5f, 15.5f}, {24.5f, 15.5f}, true), {22.5f, 15.5f});
    static Cell_Mask hero_cell_only;
    hero_cell_only.Set(23, 16);
    Autoplay_View tree_walled_in = tree_by_shop;
    tree_walled_in.ground = &hero_cell_only;
    // A cage whose clock runs, at `cage` (its way through `step`), an enemy in reach beside the hero.
    const auto cage_on_clock = [](int32_t at_step, glm::vec2 cage, glm::vec2 way) {
        Autoplay_View view = With_Enemy(With_Goal(Hero_At({5, 5}, at_step), cage, way, true), {5, 4});
        view.goal_first = view.goal_on_clock = true;
        return view;
    };
    const Situation situations[] = {
        {"nothing to do: the stick rests", Hero_At({5, 5}), {0, 0}, 0.0f, 0},
        {"a dead hero presses nothing", dead, {0, 0}, 0.0f, 0},
        {"walks along the path, not straight at the goal", With_Goal(Hero_At({5, 5}), {5, 12}, {6, 5}), {1, 0}, 0.99f, 0},
        {"stops on the goal", With_Goal(Hero_At({5, 5}), {5.1f, 5}, {5.1f, 5}), {0, 0}, 0.0f, 0},
        {"swings at an enemy in reach", With_Enemy(Hero_At({5, 5}), {6, 5}), {1, 0}, 0.2f, ATTACK},
        {"between two swings only faces the enemy", With_Enemy(Hero_At({5, 5}, 1), {6, 5}), {1, 0}, 0.2f, 0},
        {"runs at an enemy near by before the goal", With_Goal(With_Enemy(Hero_At({5, 5}), {5, 9}), {20, 5}, {6, 5}),
         {0, 1}, 0.99f, 0},
        {"leaves a far enemy for the goal", With_Goal(With_Enemy(Hero_At({5, 5}), {5, 30}), {20, 5}, {6, 5}), {1, 0},
         0.99f, 0},
        {"breaks the cage it stands at", With_Goal(Hero_At({5, 5}), {5, 6}, {5, 6}, true), {0, 1}, 0.2f, ATTACK},
        // A cage seen shuts in a few seconds unless swings land one after another.
        {"swings at a cage on the clock at every step, an enemy in reach or not", cage_on_clock(1, {5, 6}, {5, 6}),
         {0, 1}, 0.2f, ATTACK},
        {"runs past the enemy to a far cage on the clock, dashing", cage_on_clock(AUTOPLAY_DODGE_PERIOD, {20, 5}, {6, 5}),
         {1, 0}, 0.99f, BOOST},
        {"between dashes runs on", cage_on_clock(AUTOPLAY_DODGE_PERIOD + 1, {20, 5}, {6, 5}), {1, 0}, 0.99f, 0},
        {"walks the last steps to a cage on the clock without a dash",
         cage_on_clock(AUTOPLAY_DODGE_PERIOD, {5 + AUTOPLAY_CAGE_DASH - 0.5f, 5}, {6, 5}), {1, 0}, 0.99f, 0},
        {"dashes out of a warning, away from its centre", With_Enemy(With_Warning(Hero_At({5, 5}), {4, 5}, 2.0f), {9, 5}),
         {1, 0}, 0.99f, BOOST},
        {"flees a warning even from an enemy in reach", With_Enemy(With_Warning(Hero_At({5, 5}), {4, 5}, 2.0f), {6, 5}),
         {1, 0}, 0.99f, BOOST},
        {"runs out of a warning between dashes", With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f), {0, 1}, 0.99f, 0},
        // A jump's landing comes sooner than the next dash of the period: a
        // warning just met is dashed out of at once.
        {"dashes at once out of a warning just met", fresh_warning, {0, 1}, 0.99f, BOOST},
        {"a bullet's line just met is no reason to dash", fresh_bullet, {0, 1}, 0.99f, 0},
        {"ignores a warning it stands clear of", With_Goal(With_Warning(Hero_At({5, 5}), {5, 0}, 2.0f), {9, 5}, {9, 5}),
         {1, 0}, 0.99f, 0},
        {"on a warning's centre still gets out", With_Warning(Hero_At({5, 5}), {5, 5}, 1.0f), {1, 0}, 0.99f, BOOST},
        // A boss's body is wide: the hero pressed against it swings, where it
        // would only walk on towards a small enemy at the same distance.
        {"swings at a wide body from its edge", With_Big_Enemy(Hero_At({5, 5}), {7.4f, 5}, 1.6f), {1, 0}, 0.2f, ATTACK},
        {"walks on to a small enemy as far off", With_Enemy(Hero_At({5, 5}), {7.4f, 5}), {1, 0}, 0.99f, 0},
        // A foe under a warning (a skull about to land there): wait at the edge.
        {"waits outside the warning its foe stands in",
         With_Enemy(With_Warning(Hero_At({5, 5}), {9, 5}, 3.0f), {9, 5}), {0, 0}, 0.0f, 0},
        {"walks in once the warning is gone", With_Big_Enemy(Hero_At({5, 5}), {9, 5}, 1.6f), {1, 0}, 0.99f, 0},
        {"rages with an enemy near", rage, {1, 0}, 0.99f, RAGE},
        {"keeps the rage while the enemies are far", rage_far, {0, 0}, 0.0f, 0},
        // A swing that meets a shop buys from it: beside the healing shop, once
        // cured, the hero steps off before it swings again (a second cure at
        // full health took the loot the next one needed).
        {"steps off a shop before swinging at an enemy beside it",
         With_Spare_Shop(With_Enemy(Hero_At({5, 5}), {6, 5}), {4, 5}), {1, 0}, 0.99f, 0},
        {"steps off a wide shop from farther off",
         With_Spare_Shop(With_Enemy(Hero_At({5, 5}), {5, 6}), {2.5f, 5}, 1.5f), {1, 0}, 0.99f, 0},
        // A still body does not follow the hero off the shop: it is struck
        // wherever the swing misses the shop (a dead tree on the way to a
        // captain, beside the healing shop, was left standing for good).
        {"breaks a cage with a shop behind the hero",
         With_Spare_Shop(With_Goal(Hero_At({5, 5}), {5, 6}, {5, 6}, true), {5, 4}), {0, 1}, 0.2f, ATTACK},
        {"walks round a tree beside a shop to strike it from a side clear of the shop", tree_by_shop,
         glm::normalize(glm::vec2(1.0f, 0.1f)), 0.99f, 0},
        {"with no stance clear of the shop, steps off it", tree_walled_in, glm::normalize(glm::vec2(1.0f, 1.1f)), 0.99f, 0},
        {"swings with the shop out of reach", With_Spare_Shop(With_Enemy(Hero_At({5, 5}), {6, 5}), {2, 5}), {1, 0}, 0.2f,
         ATTACK},
        {"walks past a shop on the way", With_Spare_Shop(With_Goal(Hero_At({5, 5}), {5, 12}, {6, 5}), {5, 4}), {1, 0},
         0.99f, 0},
        // A bombshroom in reach falls to one swing before it can touch the
        // hero and light its fuse: struck even in a warning; a lit fuse's
        // blast is fled first, dashing at once when it was lit beside the hero.
        {"strikes a bomb body in reach even in a warning", bomb_in_warning, {0, 1}, 0.2f, ATTACK},
        {"flees a lit fuse's blast before a bomb body", bomb_in_blast, {0, -1}, 0.99f, 0},
        {"dashes out of a fuse lit beside it", fuse_met, {0, -1}, 0.99f, BOOST},
        {"calls the minions back now and then", minions, {0, 0}, 0.0f, MINION},
        {"not on every step", minions_between, {0, 0}, 0.0f, 0},
    };
    for (const Situation& situation : situations) {
        const Player_Control_State state = Decide_Autoplay(situation.view);
        EXPECT_EQ(state.held & state.pressed, state.pressed) << situation.name;
        EXPECT_LE(glm::length(state.move), 1.0001f) << situation.name;
        Expect_Control(situation, state);
    }
}

Autoplay_View With_Lane(Autoplay_View view, glm::vec2 at, glm::vec2 direction, float keep_off = 0.0f) {
    view.lanes[view.lane_count++] = {at, direction, keep_off};
    return view;
}

// A loaded gun, a shield at `shot` to shoot and the post to shoot it from.
Autoplay_View With_Shot(Autoplay_View view, glm::vec2 shot, glm::vec2 post) {
    view = With_Goal(view, post, post);
    view.goal_first = true;
    view.gun_bullets = 20;
    view.has_shot = true;
    view.shot = shot;
    return view;
}

// A generator to strike at `goal` with the boss near it.
Autoplay_View Hurrying(Autoplay_View view, glm::vec2 goal) {
    view = With_Goal(view, goal, goal, true);
    view.goal_first = true;
    view.goal_hurries = true;
    return view;
}

// The later bosses: charges and beams along warned lanes, generators to strike
// and the last boss's pause.
TEST(Autoplay_Decisions, Boss_Situations_Give_Their_Control) {
    constexpr uint32_t PAUSE = 1u << CONTROL_ACTION_PAUSE;
    Autoplay_View pause = With_Enemy(Hero_At({5, 5}), {6, 5});
    pause.press_pause = true;
    Autoplay_View strike = With_Enemy(With_Goal(Hero_At({5, 5}), {5, 6.2f}, {5, 6.2f}, true), {6, 5});
    strike.goal_first = true;
    Autoplay_View strike_far = With_Enemy(With_Goal(Hero_At({5, 5}), {5, 9}, {5, 9}, true), {8, 5});
    strike_far.goal_first = true;
    Autoplay_View wide = With_Enemy(With_Goal(Hero_At({5, 5}), {5, 7.5f}, {5, 7.5f}, true), {6, 5});
    wide.goal_first = true;
    wide.goal_radius = 2.25f;
    Autoplay_View shut_boss = With_Enemy(Hero_At({5, 5}), {6, 5});
    shut_boss.rage_ready = shut_boss.rage_in_reach = true;
    Autoplay_View open_boss = wide;
    open_boss.rage_ready = open_boss.rage_in_reach = open_boss.goal_is_open_boss = true;
    Autoplay_View open_boss_far = open_boss;
    open_boss_far.goal = open_boss_far.goal_step = {5, 11};
    const Situation situations[] = {
        {"presses pause when the show waits for it, nothing else", pause, {0, 0}, 0.0f, PAUSE},
        // A charge warned from (2, 5) towards +x: running on along x it would
        // still be caught; the hero leaves the lane sideways.
        {"steps off a charge's lane sideways", With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}), {0, 1}, 0.99f, BOOST},
        {"on the lane's line itself takes its left", With_Lane(Hero_At({5, 5}, 1), {2, 5}, {1, 0}), {0, 1}, 0.99f, 0},
        {"behind the lane's start is safe", With_Goal(With_Lane(Hero_At({-2, 5}), {2, 5}, {1, 0}), {-2, 9}, {-2, 9}),
         {0, 1}, 0.99f, 0},
        {"beside the lane is safe", With_Goal(With_Lane(Hero_At({5, 8.5f}), {2, 5}, {1, 0}), {9, 8.5f}, {9, 8.5f}),
         {1, 0}, 0.99f, 0},
        // Bullets are thin: the hero steps off one's line, but swings on beside
        // it, and in the gap between two of a ring, where a charge's lane as
        // near would send it away.
        {"beside a beaming boss goes round behind it",
         [] {
             Autoplay_View v = With_Enemy(With_Lane(Hero_At({4.5f, 5.5f}), {2, 5}, {1, 0}), {2, 5});
             v.lanes[0].from_body = 1.4f;
             return v;
         }(),
         {-0.7071068f, 0.7071068f}, 0.99f, BOOST},
        // The crusher's beam streams shots of a small touch from its body: the
        // hero strikes the open boss from clear beside the line, where a
        // charge's breadth would send it off, and leaves only the line itself.
        {"strikes a beaming boss from beside its shots' line", [] {
             Autoplay_View v = With_Goal(Hero_At({2.6f, 6.6f}), {2, 5}, {2, 5}, true);
             v.goal_first = v.goal_is_open_boss = true;
             v.goal_radius = 0.7f;
             v = With_Lane(v, {2, 5}, {1, 0}, Autoplay_Beam_Keep_Off(0.55f, 0.35f));
             v.lanes[0].from_body = 0.7f;
             return v;
         }(), {-0.3511234f, -0.9363292f}, 0.29f, ATTACK},
        {"but leaves its line round behind the body", [] {
             Autoplay_View v = With_Goal(Hero_At({3.2f, 5.6f}), {2, 5}, {2, 5}, true);
             v.goal_first = v.goal_is_open_boss = true;
             v.goal_radius = 0.7f;
             v = With_Lane(v, {2, 5}, {1, 0}, Autoplay_Beam_Keep_Off(0.55f, 0.35f));
             v.lanes[0].from_body = 0.7f;
             return v;
         }(), {-0.7071068f, 0.7071068f}, 0.99f, BOOST},
        // Two beams back to back make one line through a body: the hero beside
        // it leaves the line sideways, on either side of the body.
        {"leaves two opposite beams sideways",
         With_Enemy(With_Lane(With_Lane(Hero_At({4.5f, 5.5f}), {2, 5}, {1, 0}), {2, 5}, {-1, 0}), {2, 5}), {0, 1},
         0.99f, BOOST},
        {"and so behind the body",
         With_Enemy(With_Lane(With_Lane(Hero_At({-0.5f, 5.5f}), {2, 5}, {1, 0}), {2, 5}, {-1, 0}), {2, 5}), {0, 1},
         0.99f, BOOST},
        {"steps off a bullet's line", With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {0, 1},
         0.99f, BOOST},
        // A beam's shot is wider: where a bullet's line leaves room to swing, its line does not.
        {"steps off a beam shot's wider line",
         With_Enemy(With_Lane(Hero_At({5, 6.5f}), {2, 5}, {1, 0}, AUTOPLAY_BEAM_SHOT_KEEP_OFF), {6, 6.5f}), {0, 1}, 0.99f,
         BOOST},
        {"swings on beside a bullet's line",
         With_Enemy(With_Lane(Hero_At({5, 6.3f}), {2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {6, 6.3f}), {1, 0}, 0.2f,
         ATTACK},
        {"but leaves a charge's lane as near", With_Enemy(With_Lane(Hero_At({5, 6.3f}), {2, 5}, {1, 0}), {6, 6.3f}),
         {0, 1}, 0.99f, BOOST},
        {"swings on in the gap between two bullets",
         With_Enemy(With_Lane(With_Lane(Hero_At({5, 5}), {2, 3.6f}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {2, 6.4f}, {1, 0},
                              AUTOPLAY_BULLET_KEEP_OFF),
                    {6, 5}),
         {1, 0}, 0.2f, ATTACK},
        {"a bullet that dies before it comes near is no matter",
         [] {
             Autoplay_View v = With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.lanes[0].reach = 1.5f;
             return v;
         }(),
         {0, 0}, 0.0f, 0},
        {"one that still reaches it is stepped off",
         [] {
             Autoplay_View v = With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.lanes[0].reach = 2.5f;
             return v;
         }(),
         {0, 1}, 0.99f, BOOST},
        {"a bullet gone by is no matter",
         With_Enemy(With_Lane(Hero_At({5, 5}), {6.5f, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {6, 5}), {1, 0}, 0.2f,
         ATTACK},
        {"strikes the generator before the enemy in reach", strike, {0, 1}, 0.2f, ATTACK},
        {"walks to a boss's landing spot past an enemy in reach",
         [] {
             Autoplay_View v = With_Enemy(With_Goal(Hero_At({5, 5}), {5, 9}, {5, 9}), {6, 5});
             v.goal_first = true;
             return v;
         }(),
         {0, 1}, 0.99f, 0},
        {"walks to the generator past an enemy near by", strike_far, {0, 1}, 0.99f, 0},
        {"and past one in reach: the boss's time is short",
         [] {
             Autoplay_View v = With_Enemy(With_Goal(Hero_At({5, 5}), {5, 9}, {5, 9}, true), {6, 5});
             v.goal_first = true;
             return v;
         }(),
         {0, 1}, 0.99f, 0},
        {"strikes a wide open boss from its edge", wide, {0, 1}, 0.2f, ATTACK},
        // A gun and a shield to break: the hero turns to it, barely stepping,
        // and holds the trigger; too near the shell or with no bullets it
        // walks to its post instead, and a lane is left before any shot.
        {"shoots a shield in the gun's range", With_Shot(Hero_At({5, 5}), {10, 5}, {1, 5}), {1, 0}, 0.04f, WEAPON},
        {"too near the shield walks out to its post", With_Shot(Hero_At({5, 5}), {6, 5}, {1, 5}), {-1, 0}, 0.99f, 0},
        {"a boss come nearer than the post is walked away from first",
         [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {10, 5}, {1, 5});
             v.shot_nearest = 7.0f;
             return v;
         }(),
         {-1, 0}, 0.99f, 0},
        {"out of the gun's range walks in to its post", With_Shot(Hero_At({5, 5}), {20, 5}, {14, 5}), {1, 0}, 0.99f, 0},
        // A boss fought from its post all along: the rage is spent there, with
        // the shot in the gun's range, unless its hardest stage is yet to come.
        {"rages at the post of a boss fought from it", [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {10, 5}, {1, 5});
             v.rage_ready = v.rage_on_post = v.rage_in_reach = v.boss_windows = true;
             return v;
         }(), {1, 0}, 0.04f, WEAPON | RAGE},
        {"keeps the rage at the post for the boss's hardest stage", [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {10, 5}, {1, 5});
             v.rage_ready = v.rage_on_post = v.rage_in_reach = v.boss_windows = v.rage_for_later = true;
             return v;
         }(), {1, 0}, 0.04f, WEAPON},
        {"keeps the rage with the shot beyond the gun's range", [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {20, 5}, {14, 5});
             v.rage_ready = v.rage_on_post = v.rage_in_reach = v.boss_windows = true;
             return v;
         }(), {1, 0}, 0.99f, 0},
        {"keeps the rage at a post when the boss is not fought from it", [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {10, 5}, {1, 5});
             v.rage_ready = v.rage_in_reach = v.boss_windows = true;
             return v;
         }(), {1, 0}, 0.04f, WEAPON},
        // Volleys aimed at the hero on its post: it runs round the shot (the
        // same way each time) while bullets pass near, and shoots between.
        {"runs round the shot while an aimed volley comes near", [] {
             Autoplay_View v = With_Lane(With_Shot(Hero_At({5, 5}), {10, 5}, {5, 5}), {9, 6.5f}, {-1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.strafe_round_shot = true;
             return v;
         }(), {0, -1}, 0.99f, BOOST},
        // Cross beams from the shot: the hero runs round the shot away from
        // the nearer one.
        {"runs round the shot away from a beam near its left", [] {
             Autoplay_View v = With_Lane(With_Shot(Hero_At({5, 5}), {10, 5}, {5, 5}), {9, 6.5f}, {-1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.strafe_round_shot = true;
             v.lanes[v.lane_count++] = {{10, 5}, {-0.7071068f, -0.7071068f}};  // 45 degrees left of the hero, seen from the shot
             v.lanes[v.lane_count++] = {{10, 5}, {0.7071068f, -0.7071068f}};   // 135 degrees
             return v;
         }(), {0, 1}, 0.99f, BOOST},
        {"and round it the usual way with the nearer beam on its right", [] {
             Autoplay_View v = With_Lane(With_Shot(Hero_At({5, 5}), {10, 5}, {5, 5}), {9, 6.5f}, {-1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.strafe_round_shot = true;
             v.lanes[v.lane_count++] = {{10, 5}, {-0.7071068f, 0.7071068f}};
             v.lanes[v.lane_count++] = {{10, 5}, {0.7071068f, 0.7071068f}};
             return v;
         }(), {0, -1}, 0.99f, BOOST},
        {"a volley passing beyond the band is shot through", [] {
             Autoplay_View v = With_Lane(With_Shot(Hero_At({5, 5}), {10, 5}, {5, 5}), {9, 8.0f}, {-1, 0}, AUTOPLAY_BULLET_KEEP_OFF);
             v.strafe_round_shot = true;
             return v;
         }(), {1, 0}, 0.04f, WEAPON},
        {"without aimed volleys a bullet passing as near is shot through",
         With_Lane(With_Shot(Hero_At({5, 5}), {10, 5}, {5, 5}), {9, 6.5f}, {-1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {1, 0}, 0.04f,
         WEAPON},
        {"an empty gun is not fired",
         [] {
             Autoplay_View v = With_Shot(Hero_At({5, 5}), {10, 5}, {5, 9});
             v.gun_bullets = 0;
             return v;
         }(),
         {0, 1}, 0.99f, 0},
        // A generator with the boss near it will not wait: a warning is left
        // on the generator's side, but never back through the danger.
        {"leaves a warning towards a goal that will not wait", Hurrying(With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f), {9, 5}),
         {0.7071068f, 0.7071068f}, 0.99f, 0},
        {"but not back through it", Hurrying(With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f), {5, 0}), {0, 1}, 0.99f, 0},
        {"a goal that waits leaves the warning straight", [] {
             Autoplay_View v = Hurrying(With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f), {9, 5});
             v.goal_hurries = false;
             return v;
         }(), {0, 1}, 0.99f, 0},
        // A gun to pick up in the boss's rings is worth a bullet: bullets' lines
        // are run through, a beam's lane is not.
        {"runs through a bullet's line to a gun", [] {
             Autoplay_View v = With_Goal(With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}, AUTOPLAY_BULLET_KEEP_OFF), {9, 5.5f}, {9, 5.5f});
             v.goal_first = true;
             v.goal_braves_bullets = true;
             return v;
         }(), {1, 0}, 0.99f, 0},
        {"but not through a beam's lane", [] {
             Autoplay_View v = With_Goal(With_Lane(Hero_At({5, 5.5f}), {2, 5}, {1, 0}), {9, 5.5f}, {9, 5.5f});
             v.goal_first = true;
             v.goal_braves_bullets = true;
             return v;
         }(), {0, 1}, 0.99f, BOOST},
        {"leaves a beam's lane before it shoots", With_Lane(With_Shot(Hero_At({5, 5.5f}), {10, 5}, {1, 5}), {2, 5}, {1, 0}),
         {0, 1}, 0.99f, BOOST},
        // A boss open only now and then: the rage waits for its open time and
        // the boss in reach, not for the small foes about it.
        {"swings at an open boss at every step, not on the period",
         [&] {
             Autoplay_View v = wide;
             v.step = 1;
             v.goal_is_open_boss = true;
             return v;
         }(),
         {0, 1}, 0.2f, ATTACK},
        {"a generator only on the period",
         [&] {
             Autoplay_View v = strike;
             v.step = 1;
             return v;
         }(),
         {0, 1}, 0.2f, 0},
        {"saves the rage while such a boss is shut", shut_boss, {1, 0}, 0.2f, ATTACK},
        {"rages at the open boss in reach", open_boss, {0, 1}, 0.2f, ATTACK | RAGE},
        {"not yet with the open boss out of reach", open_boss_far, {0, 1}, 0.99f, 0},
    };
    for (const Situation& situation : situations) Expect_Control(situation, Decide_Autoplay(situation.view));
}

// A boss open for a while, 4 units east of the hero at (5, 5) (its edge 2.3
// off), and a gun with `bullets` in hand.
Autoplay_View Open_Boss_With_Gun(float boss_x, int32_t bullets, int32_t step = 0) {
    Autoplay_View view = With_Goal(Hero_At({5, 5}, step), {boss_x, 5}, {boss_x, 5}, true);
    view.goal_first = true;
    view.goal_radius = 2.2f;
    view.goal_is_open_boss = true;
    view.gun_bullets = bullets;
    return view;
}

// The gun's bullets are few: they go to a boss open for a while, in the gun's
// range, held down for a gun that fires a stream. The rage waits for such a
// window too, in a fight that has them.
TEST(Autoplay_Decisions, The_Gun_And_The_Rage_Go_To_An_Open_Boss) {
    constexpr uint32_t WEAPON = 1u << CONTROL_ACTION_WEAPON;
    Autoplay_View generator = Open_Boss_With_Gun(6.2f, 60);
    generator.goal_is_open_boss = false;
    generator.goal_radius = 0.0f;
    Autoplay_View warned = With_Warning(Open_Boss_With_Gun(9, 60), {4, 5}, 2.0f);
    Autoplay_View raging = Open_Boss_With_Gun(9, 60);
    raging.boss_windows = raging.rage_ready = true;
    Autoplay_View rage_later = raging;
    rage_later.rage_for_later = true;
    Autoplay_View rage_waits = With_Enemy(Hero_At({5, 5}), {6, 5});
    rage_waits.boss_windows = rage_waits.rage_ready = true;
    // A gun kept for the boss's shell: the open boss is run to, dashing on
    // the period, and struck.
    Autoplay_View kept = Open_Boss_With_Gun(9, 60);
    kept.gun_for_shell = true;
    Autoplay_View kept_between = Open_Boss_With_Gun(9, 60, 1);
    kept_between.gun_for_shell = true;
    Autoplay_View kept_in_reach = Open_Boss_With_Gun(7, 60, 1);
    kept_in_reach.gun_for_shell = true;
    Autoplay_View kept_raging = Open_Boss_With_Gun(7, 60);
    kept_raging.gun_for_shell = kept_raging.boss_windows = kept_raging.rage_ready = kept_raging.rage_in_reach = true;
    Autoplay_View kept_rage_far = kept_raging;
    kept_rage_far.goal = kept_rage_far.goal_step = {9, 5};
    const struct {
        Situation situation;
        uint32_t held;  // the actions held down (the pressed ones among them)
    } rows[] = {
        {{"fires at an open boss in range, facing it", Open_Boss_With_Gun(9, 60), {1, 0}, 0.2f, WEAPON}, WEAPON},
        {{"holds the trigger between presses", Open_Boss_With_Gun(9, 60, 1), {1, 0}, 0.2f, 0}, WEAPON},
        {{"fires from the edge of its range", Open_Boss_With_Gun(5 + 1.7f + AUTOPLAY_GUN_OPEN_BOSS_RANGE - 0.1f, 60), {1, 0},
          0.2f, WEAPON},
         WEAPON},
        {{"walks on to an open boss out of range", Open_Boss_With_Gun(5 + 1.7f + AUTOPLAY_GUN_OPEN_BOSS_RANGE + 1.0f, 60),
          {1, 0}, 0.99f, 0},
         0},
        {{"swings at the open boss with the gun empty", Open_Boss_With_Gun(7, 0), {1, 0}, 0.2f, ATTACK}, ATTACK},
        {{"keeps the bullets from a generator", generator, {1, 0}, 0.2f, ATTACK}, ATTACK},
        {{"leaves a warning before it shoots", warned, {1, 0}, 0.99f, BOOST}, BOOST},
        {{"rages at the open boss in a fight of windows", raging, {1, 0}, 0.2f, WEAPON | RAGE}, WEAPON | RAGE},
        {{"keeps the rage while the boss is shut, soldiers or not", rage_waits, {1, 0}, 0.2f, ATTACK}, ATTACK},
        {{"keeps the rage at the open boss for its hardest stage to come", rage_later, {1, 0}, 0.2f, WEAPON}, WEAPON},
        {{"keeps a gun for the shell: dashes to the open boss", kept, {1, 0}, 0.99f, BOOST}, BOOST},
        {{"and runs on between the dashes", kept_between, {1, 0}, 0.99f, 0}, 0},
        {{"strikes it in reach at every step", kept_in_reach, {1, 0}, 0.2f, ATTACK}, ATTACK},
        {{"rages at it in a swing's reach", kept_raging, {1, 0}, 0.2f, ATTACK | RAGE}, ATTACK | RAGE},
        {{"not yet in the gun's range only", kept_rage_far, {1, 0}, 0.99f, BOOST}, BOOST},
    };
    for (const auto& row : rows) {
        const Player_Control_State state = Decide_Autoplay(row.situation.view);
        Expect_Control(row.situation, state);
        EXPECT_EQ(state.held, row.held) << row.situation.name;
    }
}

// The machine boss hovers out of reach; a generator struck while it is near
// brings it down. Generators at (10, 10) and (30, 10), the hero at (12, 12).
Autoplay_Boss_View Machine_At(glm::vec3 at) {
    Autoplay_Boss_View boss;
    boss.present = true;
    boss.vulnerable = false;
    boss.at = at;
    boss.stun_reach = 6.1f;
    boss.generators[boss.generator_count++] = {30, 10, 0};
    boss.generators[boss.generator_count++] = {10, 10, 0};
    return boss;
}

TEST(Autoplay_Healing, Goes_For_A_Cure_Badly_Hurt_Or_Half_Hurt_Between_Fights_With_Loot_To_Spare) {
    const struct {
        const char* name;
        float health, max_health;
        bool on_sale;
        int32_t loot, price;
        bool in_a_fight, going, due;
    } cases[] = {
        {"badly hurt, the shop selling, loot enough", 40, 168, true, 250, 250, true, false, true},
        {"just under the mark", 58, 168, true, 250, 250, true, false, true},
        {"at the mark or more waits", 59, 168, true, 250, 250, false, false, false},
        {"unhurt", 168, 168, true, 1000, 250, false, false, false},
        {"too little loot", 30, 168, true, 249, 250, false, false, false},
        {"the shop not selling", 30, 168, false, 1000, 250, false, false, false},
        {"fallen: no cure", 0, 168, true, 1000, 250, false, false, false},
        {"no maximum known", 10, 0, true, 1000, 250, false, false, false},
        // With loot for a second cure, half hurt between fights.
        {"half hurt between fights, loot for two cures", 95, 192, true, 1200, 600, false, false, true},
        {"half hurt between fights, loot for one cure only", 95, 192, true, 1199, 600, false, false, false},
        {"at half health between fights waits", 96, 192, true, 5000, 600, false, false, false},
        {"half hurt in a fight waits for the mark", 95, 192, true, 5000, 600, true, false, false},
        {"on its way already when a fight comes", 95, 192, true, 1200, 600, true, true, true},
        {"badly hurt in a fight, one cure's loot", 60, 192, true, 600, 600, true, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Heal_Due(c.health, c.max_health, c.on_sale, c.loot, c.price, c.in_a_fight, c.going), c.due)
            << c.name;
}

// Where the cures come late, every one waits for the low mark, in a fight or
// not, however much loot is left.
TEST(Autoplay_Healing, Cures_Coming_Late_Wait_For_The_Low_Mark) {
    const struct {
        const char* name;
        float health;
        bool in_a_fight, going, due;
    } cases[] = {
        {"half hurt between fights, loot for many cures", 95, false, false, false},
        {"half hurt, on its way already", 95, true, true, false},
        {"just under the low mark between fights", 67, false, false, true},
        {"just under the low mark in a fight", 67, true, false, true},
        {"at the low mark waits", 68, false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Heal_Due(c.health, 192, true, 5000, 600, c.in_a_fight, c.going, true), c.due) << c.name;
}

// A shop far off is gone to below half health with loot for two cures, in a
// fight or not, where cures come late too; near, the marks above hold.
TEST(Autoplay_Healing, A_Far_Shop_Is_Gone_To_Below_Half_Health) {
    const struct {
        const char* name;
        float health;
        int32_t loot;
        float shop_distance;
        bool cures_late, due;
    } cases[] = {
        {"far, half hurt in a fight", 95, 1200, AUTOPLAY_HEAL_FAR + 1, false, true},
        {"far, half hurt, cures coming late", 95, 1200, AUTOPLAY_HEAL_FAR + 1, true, true},
        {"far, loot for one cure only: the mark", 95, 1199, AUTOPLAY_HEAL_FAR + 1, true, false},
        {"far, at half health", 96, 5000, AUTOPLAY_HEAL_FAR + 1, true, false},
        {"near, half hurt in a fight waits", 95, 5000, AUTOPLAY_HEAL_FAR, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Heal_Due(c.health, 192, true, c.loot, 600, true, false, c.cures_late, c.shop_distance), c.due)
            << c.name;
}

// With the level's goal met, a hero half hurt buys a cure before it leaves
// for the next level, where one is sold and its loot pays.
TEST(Autoplay_Healing, Cures_Before_Leaving_A_Level_Half_Hurt) {
    const struct {
        const char* name;
        float health;
        bool on_sale;
        int32_t loot;
        bool cures;
    } cases[] = {
        {"half hurt, loot for one cure", 95, true, 800, true},
        {"at half health", 96, true, 5000, false},
        {"too little loot", 30, true, 799, false},
        {"the shop not selling", 30, false, 5000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Cures_Before_Leaving(c.health, 192, c.on_sale, c.loot, 800), c.cures) << c.name;
}

TEST(Autoplay_Healing, Gives_Up_A_Trip_To_The_Shop_Only_After_A_Long_Stall) {
    const struct {
        const char* name;
        int32_t stalled_steps;
        bool given_up;
    } cases[] = {
        {"coming nearer", 0, false},
        {"held up a while", AUTOPLAY_HEAL_STALL_STEPS - 1, false},
        {"held at the shop for good", AUTOPLAY_HEAL_STALL_STEPS, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Heal_Trip_Given_Up(c.stalled_steps), c.given_up) << c.name;
}

// On the way to a cure one or two enemies on the hero's heels are felled
// first; a crowd is run through, and so is anything once the hero is nearly
// gone.
TEST(Autoplay_Healing, Fights_On_The_Way_To_A_Cure_Only_A_Few_Followers) {
    const struct {
        const char* name;
        int32_t enemies_near;
        float health;
        bool fights;
    } cases[] = {
        {"nobody near", 0, 64, false},
        {"one dog on its heels", 1, 64, true},
        {"two", 2, 64, true},
        {"a crowd", 3, 64, false},
        {"one, the hero nearly gone", 1, 0.19f * 192, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Cure_Trip_Fights(c.enemies_near, c.health, 192), c.fights) << c.name;
}

TEST(Autoplay_Loot, Steps_Aside_Only_For_Loot_Near_And_In_Sight) {
    const struct {
        const char* name;
        float distance;
        bool in_sight, worth;
    } cases[] = {
        {"beside the hero", 1.0f, true, true},
        {"at the edge of the detour", AUTOPLAY_LOOT_DETOUR, true, true},
        {"farther off", AUTOPLAY_LOOT_DETOUR + 0.5f, true, false},
        {"near but behind a wall or across water", 2.0f, false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Loot_Worth_A_Detour(c.distance, c.in_sight), c.worth) << c.name;
}

// On a world map the hero walks straight on to its errands and the next
// portal, except for a quest's reward, which is its pay.
TEST(Autoplay_Loot, Gathers_Only_A_Quests_Reward_On_The_Map) {
    const struct {
        const char* name;
        bool quest_reward, given_up, gathered;
    } cases[] = {
        {"the reward of the quest just done", true, false, true},
        {"a reward piece sought too long", true, true, false},
        {"other loot (a pot's coins)", false, false, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Gathers_On_The_Map(c.quest_reward, c.given_up), c.gathered) << c.name;
}

// A swing strikes through a fan of three circles; a shop they touch sells.
TEST(Autoplay_Cage, Rushes_A_Cage_On_The_Clock_And_Leaves_One_Sought_Too_Long) {
    const struct {
        const char* name;
        int32_t state;
        int32_t steps_spent;
        Autoplay_Cage_Call call;
    } cases[] = {
        {"a waiting cage is the goal after loot", 0, 0, AUTOPLAY_CAGE_GO},
        {"still on the last step of the budget", 0, AUTOPLAY_CAGE_STEPS - 1, AUTOPLAY_CAGE_GO},
        {"a waiting cage sought too long is left", 0, AUTOPLAY_CAGE_STEPS, AUTOPLAY_CAGE_LEAVE},
        {"a cage on the clock comes first", 1, 0, AUTOPLAY_CAGE_RUSH},
        // Its clock bounds it: some five seconds, whatever went before.
        {"even after the budget", 1, AUTOPLAY_CAGE_STEPS + 100, AUTOPLAY_CAGE_RUSH},
        {"a broken or shut cage is no goal", 2, 0, AUTOPLAY_CAGE_LEAVE},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Cage_Call_For(c.state, c.steps_spent), c.call) << c.name;
}

TEST(Autoplay_Stuck, Only_Swings_At_A_Body_That_Never_Breaks_Count_As_Stuck) {
    const struct {
        const char* name;
        int32_t still_steps;
        bool striking;
        bool stuck;
    } cases[] = {
        {"pressed against a prop for a moment", AUTOPLAY_STUCK_STEPS - 1, false, false},
        {"pressed against a prop for long", AUTOPLAY_STUCK_STEPS, false, true},
        // A gate takes more swings than that: its cell was closed as it broke.
        {"swinging at a gate for as long", AUTOPLAY_STUCK_STEPS, true, false},
        {"swinging a while longer", AUTOPLAY_STRIKE_STEPS - 1, true, false},
        {"swinging at a body that never breaks", AUTOPLAY_STRIKE_STEPS, true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Stuck(c.still_steps, c.striking), c.stuck) << c.name;
}

TEST(Autoplay_Heal, Goes_Round_The_Walls_To_Break_On_The_Way_To_A_Cure_Unless_Far_Longer) {
    const struct {
        const char* name;
        int32_t through, round;
        bool goes_round;
    } cases[] = {
        {"the same way: nothing stands on it", 12, 12, true},
        {"round by the fort's gate, a little longer", 8, 8 + AUTOPLAY_CURE_ROUND_CELLS, true},
        {"round the whole level: through the wall", 8, 9 + AUTOPLAY_CURE_ROUND_CELLS, false},
        {"no way round: through", 8, -1, false},
        {"no way through the props either: round", -1, 20, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Cure_Goes_Round(c.through, c.round), c.goes_round) << c.name;
}

TEST(Autoplay_Stuck, A_Hero_Walking_Without_Headway_For_Long_Is_Stuck) {
    EXPECT_FALSE(Autoplay_No_Headway(AUTOPLAY_NO_HEADWAY_STEPS - 1)) << "a crowd in the way for a while";
    EXPECT_TRUE(Autoplay_No_Headway(AUTOPLAY_NO_HEADWAY_STEPS)) << "ten seconds at one corner";
}

TEST(Autoplay_Stuck, Only_Headway_A_Swing_Or_A_Stop_Starts_The_Headway_Clock_Again) {
    const struct {
        const char* name;
        float moved;
        bool moving, enemy_in_reach, striking, boss_fight;
        bool restarts;
    } cases[] = {
        {"walked on a unit", AUTOPLAY_HEADWAY + 0.1f, true, false, false, false, true},
        {"jiggling on one spot", 0.1f, true, false, false, false, false},
        {"stands by choice", 0.1f, false, false, false, false, true},
        {"swings at an enemy in reach", 0.1f, true, true, false, false, true},
        {"strikes a cage", 0.1f, true, false, true, false, true},
        {"a boss's arena", 0.1f, true, false, false, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Headway_Restarts(c.moved, c.moving, c.enemy_in_reach, c.striking, c.boss_fight), c.restarts)
            << c.name;
}

TEST(Autoplay_Stuck, Forgets_The_Cells_Found_Blocked_Only_When_They_Shut_The_Hero_In) {
    const struct {
        const char* name;
        bool with_them, without_them, forgets;
    } cases[] = {
        {"a way round them: they stay closed", true, true, false},
        {"they shut the hero in", false, true, true},
        {"no way over the ground either: nothing to gain", false, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Forgets_Blocked_Cells(c.with_them, c.without_them), c.forgets) << c.name;
}

// Standing still while pushing counts towards being stuck, but not among
// enemies in reach: the bodies that hold the hero there walk away.
TEST(Autoplay_Stuck, Enemies_In_Reach_Do_Not_Count_As_A_Prop_In_The_Way) {
    const struct {
        const char* name;
        int32_t before;
        bool pushing_still, enemy_in_reach;
        int32_t after;
    } cases[] = {
        {"pressed against a prop", 10, true, false, 11},
        {"walking on", 10, false, false, 0},
        {"pressed against an enemy it swings at", 10, true, true, 0},
        {"held in a crowd for long", AUTOPLAY_STUCK_STEPS - 1, true, true, 0},
        {"the crowd gone, against a prop again", 0, true, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Still_Steps(c.before, c.pushing_still, c.enemy_in_reach), c.after) << c.name;
}

TEST(Autoplay_Shop, A_Swing_Meets_A_Shop_Only_Where_Its_Fan_Reaches) {
    const struct {
        const char* name;
        glm::vec2 hero, at, shop;
        bool meets;
    } cases[] = {
        {"the shop behind the hero", {5, 5}, {6, 5}, {4, 5}, false},
        {"the shop just beyond the body struck", {5, 5}, {6, 5}, {7, 5}, true},
        {"a hair beyond the fan's own reach: the hero moves as it swings", {5, 5}, {6, 5}, {7.1f, 5}, true},
        {"far beyond the body", {5, 5}, {6, 5}, {8, 5}, false},
        {"at the hero's side, out of the fan", {5, 5}, {6, 5}, {5, 7}, false},
        {"beside the body, under the fan's side circle", {23.5f, 16.6f}, {24.5f, 15.5f}, {22.5f, 15.5f}, true},
        {"the same body struck from its far side", {25.7f, 15.5f}, {24.5f, 15.5f}, {22.5f, 15.5f}, false},
        {"no way to face: a shop within a swing of the hero", {5, 5}, {5, 5}, {5.8f, 5}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Swing_Meets_Shop(c.hero, c.at, c.shop), c.meets) << c.name;
}

// The fan the autopilot keeps off a shop is the widest of the hero's swings
// as the data lays them out: a wider one would buy from the shop after all.
TEST(Autoplay_Shop, The_Fan_Kept_Off_A_Shop_Covers_Every_Swing_Of_The_Axe) {
    std::ifstream file(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json");
    std::stringstream text;
    text << file.rdbuf();
    const Json::Value data = Parse_Json_Text(text.str());
    const Json::Value& sensors = data["Damage_Sensor_Config"];
    for (const char* swing : {"hero_bear_quick_attack_1", "hero_bear_quick_attack_last"}) {
        SCOPED_TRACE(swing);
        const Json::Value& sensor = sensors[swing];
        ASSERT_TRUE(sensor.isObject());
        EXPECT_LE(sensor["center_distance"].asFloat(), AUTOPLAY_SWING_CENTRE + 1e-4f);
        EXPECT_LE(sensor["size"].asFloat() * 0.5f, AUTOPLAY_SWING_RADIUS + 1e-4f);
        EXPECT_LE(sensor["angle_spacing"].asFloat() * float(sensor["count"].asInt() - 1) * 0.5f,
                  AUTOPLAY_SWING_SPREAD + 1e-4f);
    }
}

TEST(Autoplay_Shop, Strikes_A_Body_Beside_A_Shop_From_The_Nearest_Side_Clear_Of_It) {
    // A tree two cells east of a shop, on open ground unless walls are named.
    const glm::vec2 tree{24.5f, 15.5f}, shop{22.5f, 15.5f};
    Cell_Mask open, north_walled, walled_in;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            open.Set(x, y);
            north_walled.Put(x, y, y < 16 || (x == 23 && y == 16));
        }
    walled_in.Set(23, 16);
    const struct {
        const char* name;
        const Cell_Mask* ground;
        glm::vec2 hero;
        bool found;
        glm::vec2 stance;
    } cases[] = {
        {"north-west of it: round to its north", &open, {23.5f, 16.6f}, true, {24.5f, 16.7f}},
        {"south-west of it: round to its south", &open, {23.5f, 14.4f}, true, {24.5f, 14.3f}},
        {"any ground without a mask", nullptr, {23.5f, 16.6f}, true, {24.5f, 16.7f}},
        {"its north walled: between it and the shop, facing away", &north_walled, {23.5f, 16.6f}, true, {23.3f, 15.5f}},
        {"pressed against it: never through it", &open, {23.7f, 15.9f}, true, {23.3f, 15.5f}},
        {"beyond it already", &open, {26.0f, 15.5f}, true, {25.7f, 15.5f}},
        {"walled in: none", &walled_in, {23.5f, 16.6f}, false, {0, 0}},
    };
    for (const auto& c : cases) {
        glm::vec2 stance{-1.0f, -1.0f};
        ASSERT_EQ(Autoplay_Stance_Off_Shop(c.ground, c.hero, tree, shop, &stance), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_NEAR(stance.x, c.stance.x, 1e-3f) << c.name;
        EXPECT_NEAR(stance.y, c.stance.y, 1e-3f) << c.name;
        EXPECT_FALSE(Autoplay_Swing_Meets_Shop(stance, tree, shop)) << c.name;
    }
}

TEST(Autoplay_Gate, Breaks_The_Nearest_Gate_Ahead) {
    // A row of gates along x = 24.5 (rows 16 to 19); the hero west of it,
    // pressed between the gates of rows 17 and 18.
    const glm::vec2 gates[] = {{24.5f, 16.5f}, {24.5f, 17.5f}, {24.5f, 18.5f}, {24.5f, 19.5f}};
    const glm::vec2 up_right = glm::normalize(glm::vec2(0.47f, -0.88f));
    const struct {
        const char* name;
        glm::vec2 hero, way;
        int32_t gate;
    } cases[] = {
        {"between two gates, the way to a farther one: the nearer one ahead", {23.7f, 18.0f}, up_right, 1},
        {"straight at the row: the one in front", {23.5f, 19.5f}, {1.0f, 0.0f}, 3},
        {"walking away from the row: none", {23.0f, 18.0f}, {-1.0f, 0.0f}, -1},
        {"too far off: none", {20.0f, 18.0f}, {1.0f, 0.0f}, -1},
        {"passing beside the row, the gates aside: none", {22.6f, 18.0f}, {0.0f, -1.0f}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Gate_On_The_Way(gates, 4, c.hero, c.way), c.gate) << c.name;
    EXPECT_EQ(Autoplay_Gate_On_The_Way(gates, 0, {23.5f, 19.5f}, {1.0f, 0.0f}), -1) << "no gates";
}

// A castle wall along row 9 with a gate pair in cells (19, 9) and (20, 9);
// the way comes down column 19 from the north and passes the left gate.
TEST(Autoplay_Gate, Blows_Open_Only_The_Gate_On_The_Way_From_A_Post_A_Throw_Off) {
    const glm::vec2 gates[] = {{20.5f, 9.5f}, {19.5f, 9.5f}};
    const glm::ivec2 down[] = {{19, 4}, {19, 5}, {19, 6}, {19, 7}, {19, 8}, {19, 9}, {19, 10}, {19, 11}};
    const glm::ivec2 beside[] = {{18, 6}, {18, 7}, {18, 8}, {18, 9}, {18, 10}};
    const struct {
        const char* name;
        const glm::ivec2* way;
        int32_t cells;
        int32_t gate, at;
    } cases[] = {
        {"the gate whose cell the way passes, not its neighbour", down, 8, 1, 5},
        {"the way ends before the gate: none yet", down, 5, -1, -1},
        {"a way beside the gates (through a breach): none", beside, 5, -1, -1},
        {"no way: none", down, 0, -1, -1},
    };
    for (const auto& c : cases) {
        int32_t at = -1;
        EXPECT_EQ(Autoplay_Gate_To_Blast(gates, 2, c.way, c.cells, &at), c.gate) << c.name;
        if (c.gate >= 0) {
            EXPECT_EQ(at, c.at) << c.name;
        }
    }
    EXPECT_EQ(Autoplay_Gate_To_Blast(gates, 0, down, 8, nullptr), -1) << "no gates";

    // The post: a throw off the gate towards the way's last cell that far
    // out, or, with none, towards the hero. A diagonal way coming in from the
    // north-east: its cells (22, 6) and (21, 7) lie 4.2 and 2.8 off the gate.
    const glm::vec2 gate = gates[1];
    const glm::ivec2 aslant[] = {{23, 5}, {22, 6}, {21, 7}, {20, 8}, {19, 9}};
    const glm::vec2 north_east = glm::normalize(glm::vec2(3.0f, -3.0f));
    const struct {
        const char* name;
        const glm::ivec2* way;
        int32_t at;
        glm::vec2 hero;
        glm::vec2 post;
    } posts[] = {
        {"far up the way", down, 5, {19.5f, 0.5f}, {19.5f, 9.5f - AUTOPLAY_THROW_POST}},
        {"far up a diagonal way: towards its cell a throw off, not at that cell", aslant, 4, {26.5f, 2.5f},
         gate + north_east * AUTOPLAY_THROW_POST},
        {"nearer than a throw: back out through the hero", down, 5, {19.5f, 7.5f}, {19.5f, 9.5f - AUTOPLAY_THROW_POST}},
        {"beyond the post, the way turning just before the gate: towards the hero", down + 3, 2, {23.5f, 9.5f},
         {19.5f + AUTOPLAY_THROW_POST, 9.5f}},
        {"pressed against the gate aslant: out along that line", down, 5, {19.5f + 0.6f, 9.5f - 0.8f},
         gate + glm::vec2(0.6f, -0.8f) * AUTOPLAY_THROW_POST},
    };
    for (const auto& c : posts) {
        const glm::vec2 post = Autoplay_Throw_Post(c.way, c.at, gate, c.hero);
        EXPECT_NEAR(post.x, c.post.x, 1e-4f) << c.name;
        EXPECT_NEAR(post.y, c.post.y, 1e-4f) << c.name;
        EXPECT_GE(glm::length(post - gate), AUTOPLAY_THROW_NEAREST) << c.name;
        EXPECT_LE(glm::length(post - gate), AUTOPLAY_THROW_FARTHEST) << c.name;
    }
}

// The hero with grenades in hand before a gate at (5, 9): it throws only a
// throw off the gate, where the grenade lands on it.
TEST(Autoplay_Gate, Throws_At_The_Gate_Only_From_A_Throw_Off) {
    const auto throwing = [](float distance, int32_t bullets, int32_t step = 0) {
        Autoplay_View view = With_Goal(Hero_At({5, 9 - distance}, step), {5, 9 - AUTOPLAY_THROW_POST}, {5, 10 - distance});
        view.has_shot = true;
        view.shot = {5, 9};
        view.shot_nearest = AUTOPLAY_THROW_NEAREST;
        view.shot_farthest = AUTOPLAY_THROW_FARTHEST;
        view.gun_bullets = bullets;
        return view;
    };
    const struct {
        Situation situation;
        uint32_t held;
    } rows[] = {
        {{"at the post: faces the gate and throws", throwing(AUTOPLAY_THROW_POST, 10), {0, 1}, 0.01f, WEAPON}, WEAPON},
        {{"at the near end of the throw", throwing(AUTOPLAY_THROW_NEAREST + 0.05f, 3), {0, 1}, 0.01f, WEAPON}, WEAPON},
        {{"at the far end of the throw", throwing(AUTOPLAY_THROW_FARTHEST - 0.05f, 3), {0, 1}, 0.01f, WEAPON}, WEAPON},
        {{"holds the trigger between presses", throwing(AUTOPLAY_THROW_POST, 10, 1), {0, 1}, 0.01f, 0}, WEAPON},
        {{"farther: walks on towards it", throwing(AUTOPLAY_THROW_FARTHEST + 1.0f, 10), {0, 1}, 0.99f, 0}, 0},
        {{"nearer (the grenade would fly past): steps back to the post", throwing(2.0f, 10), {0, -1}, 0.99f, 0}, 0},
        {{"no grenade left: no throw", throwing(AUTOPLAY_THROW_POST, 0), {0, 0}, 0.0f, 0}, 0},
    };
    for (const auto& row : rows) {
        Autoplay_View view = row.situation.view;
        // Nearer than the post, the way leads back to it.
        if (glm::length(view.hero - view.shot) < AUTOPLAY_THROW_POST) view.goal_step = view.goal;
        const Player_Control_State state = Decide_Autoplay(view);
        Expect_Control(row.situation, state);
        EXPECT_EQ(state.held, row.held) << row.situation.name;
    }
}

TEST(Autoplay_Gate, Fetches_A_Gun_Of_Grenades_Only_Where_A_Gate_Waits_For_It) {
    const struct {
        const char* name;
        float distance;
        bool in_sight, gate;
        int32_t bullets;
        bool worth;
    } cases[] = {
        {"a gate waits, the hand not full", 3.0f, true, true, 4, true},
        {"none in hand", 3.0f, true, true, 0, true},
        {"the hand full", 3.0f, true, true, 10, false},
        {"no gate to blast in the level", 3.0f, true, false, 0, false},
        {"as far as loot is left", AUTOPLAY_LOOT_DETOUR + 0.5f, true, true, 0, false},
        {"behind a wall", 3.0f, false, true, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Gun_Worth_A_Detour(c.distance, c.in_sight, c.gate, c.bullets, 10), c.worth) << c.name;
}

TEST(Autoplay_Enemy, Walks_Straight_Only_At_An_Enemy_Over_Open_Ground) {
    // Open ground with a fort: walls along x = 10 (rows 8 to 10) and along
    // row 8 (x 6 to 10), open below; a rock cell at (20, 5).
    Cell_Mask ground;
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x) ground.Set(x, y);
    for (int32_t y = 8; y <= 10; ++y) ground.Clear(10, y);
    for (int32_t x = 6; x <= 10; ++x) ground.Clear(x, 8);
    ground.Clear(20, 5);
    const struct {
        const char* name;
        glm::vec2 hero, enemy;
        float radius;
        bool straight;
    } cases[] = {
        {"over open ground", {15.5f, 20.5f}, {20.5f, 20.5f}, 0.3f, true},
        {"in the fort, seen past its wall's corner", {13.1f, 12.0f}, {8.0f, 10.0f}, 0.3f, false},
        {"in the fort, from its open side", {8.5f, 14.5f}, {8.0f, 10.0f}, 0.3f, true},
        {"behind a rock", {20.5f, 1.5f}, {20.5f, 8.5f}, 0.3f, false},
        {"a rock within a swing of it does not matter", {20.5f, 1.5f}, {20.5f, 6.5f}, 0.3f, true},
        {"a wide body is struck from its edge", {20.5f, 1.5f}, {20.5f, 7.5f}, 1.5f, true},
        {"the hero's own cell closed (brushing a rock)", {20.5f, 5.5f}, {20.5f, 10.5f}, 0.3f, true},
        {"in reach already", {11.5f, 10.5f}, {9.5f, 10.5f}, 0.3f, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Walks_Straight_To(ground, c.hero, c.enemy, c.radius), c.straight) << c.name;
}

// Walls resist the swings up to their level (a bit per damage type, the
// hero's three swing levels first, then the other side's three).
TEST(Autoplay_Walls, A_Wall_Breaks_Only_Under_A_Swing_It_Does_Not_Resist) {
    constexpr uint32_t LEVEL_1 = 0x09, LEVEL_2 = 0x09 | 0x12, LEVEL_3 = 0x09 | 0x12 | 0x24;
    constexpr int32_t AXE = 1, CLUB = 2, UNKNOWN = -1;  // the plain axe's last swing, the crystal club's
    const struct {
        const char* name;
        uint32_t flags;
        int32_t swing;
        bool breaks;
    } cases[] = {
        {"a hedge resists nothing", 0, AXE, true},
        {"a wooden gate under the axe's last swing", LEVEL_1, AXE, true},
        {"a castle wall stands against the axe", LEVEL_2, AXE, false},
        {"a castle wall breaks under the crystal club", LEVEL_2, CLUB, true},
        {"a metal wall stands against the club too", LEVEL_3, CLUB, false},
        {"weapon unknown: a castle wall may break", LEVEL_2, UNKNOWN, true},
        {"weapon unknown: a metal wall never does", LEVEL_3, UNKNOWN, false},
        {"the other side's resistance alone does not count", 0x38, AXE, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Swing_Breaks(c.flags, c.swing), c.breaks) << c.name;
}

// An enemy kept in reach that the swings never harm (shut in behind a fort's
// wall, met across it) is given up after a while; one that is being hurt, or
// only just come, is fought on.
TEST(Autoplay_Enemy, Gives_Up_An_Enemy_The_Swings_Never_Harm) {
    const struct {
        const char* name;
        int32_t steps;
        float then, now;
        bool given_up;
    } cases[] = {
        {"unharmed all the while", AUTOPLAY_SWING_IN_VAIN_STEPS, 70, 70, true},
        {"unharmed long past the mark", AUTOPLAY_SWING_IN_VAIN_STEPS * 10, 70, 70, true},
        {"unharmed, but only just in reach", AUTOPLAY_SWING_IN_VAIN_STEPS - 1, 70, 70, false},
        {"hurt a little: the swings land", AUTOPLAY_SWING_IN_VAIN_STEPS, 70, 69, false},
        {"hurt, however long it takes", AUTOPLAY_SWING_IN_VAIN_STEPS * 10, 270, 10, false},
        {"healed past its health then: no harm done", AUTOPLAY_SWING_IN_VAIN_STEPS, 60, 70, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Swings_In_Vain(c.steps, c.then, c.now), c.given_up) << c.name;
}

// A rollerball's lane reaches as far as its roll still carries its damage:
// the whole roll while it prepares, the rest of it while it rolls, none
// before it aims or once the damage is gone. (Speed 5, a roll of 2 s whose
// damage goes 0.2 s before its end: 9 units of harm.)
TEST(Autoplay_Enemy, A_Rollerball_Lane_Reaches_As_Far_As_Its_Roll_Still_Harms) {
    const struct {
        const char* name;
        int32_t state;
        float timer, reach;
    } cases[] = {
        {"coming on, no aim taken", 0, 0.5f, -1.0f},
        {"preparing: the whole roll ahead", 1, 0.3f, 9.0f},
        {"just set off", 2, 0.0f, 9.0f},
        {"half-way", 2, 0.9f, 4.5f},
        {"its damage gone before the roll's end", 2, 1.85f, -1.0f},
        {"stopped after the roll", 3, 0.1f, -1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Autoplay_Roll_Reach(c.state, c.timer, 5.0f, 2.0f, 0.2f), c.reach, 1e-4f) << c.name;
}

// A ninja's lane reaches as far as its dash still runs: the whole run while
// it winds up, the rest of it while it runs, none while it stalks, vanishes
// or has stopped. (A dash at 15 for half a second: 7.5 units.)
TEST(Autoplay_Enemy, A_Ninja_Lane_Reaches_As_Far_As_Its_Dash_Still_Runs) {
    const struct {
        const char* name;
        int32_t state;
        float timer, reach;
    } cases[] = {
        {"stalking", 0, 0.3f, -1.0f},
        {"vanished, not yet turned to the hero", 1, 1.0f, -1.0f},
        {"just reappeared", 2, 0.1f, -1.0f},
        {"winding up: the whole run ahead", 3, 0.5f, 7.5f},
        {"just set off", 4, 0.0f, 7.5f},
        {"most of the way", 4, 0.4f, 1.5f},
        {"the run over", 4, 0.5f, -1.0f},
        {"stopped after the dash", 5, 0.1f, -1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Autoplay_Dash_Reach(c.state, c.timer, 15.0f, 0.5f), c.reach, 1e-4f) << c.name;
}

// A lobbed shell comes down where its flight meets the ground: on its way up,
// at its top or on its way down, wherever it was shot from; one that cannot
// come so low (no pull, or the ground above its top) has no landing.
TEST(Autoplay_Enemy, A_Lobbed_Shell_Comes_Down_Where_Its_Flight_Meets_The_Ground) {
    const struct {
        const char* name;
        glm::vec3 at;
        glm::vec2 velocity;
        float vertical_speed, gravity, ground;
        bool lands;
        glm::vec2 landing;
    } cases[] = {
        // z = 0 + 8t - 8t^2: down again after 1 s.
        {"just shot upwards", {2.0f, 3.0f, 0.0f}, {5.0f, 0.0f}, 8.0f, -16.0f, 0.0f, true, {7.0f, 3.0f}},
        // At its top, 1 up: 1 = 8t^2, t = 0.354. Raised ground 0.75: t = 0.895.
        {"at the top of its flight", {0.0f, 0.0f, 1.0f}, {0.0f, 4.0f}, 0.0f, -16.0f, 0.0f, true, {0.0f, 1.41421f}},
        {"falling, nearly down", {1.0f, 1.0f, 0.1f}, {-2.0f, 0.0f}, -4.0f, -16.0f, 0.0f, true, {0.95228f, 1.0f}},
        {"onto raised ground: down sooner", {2.0f, 3.0f, 0.0f}, {5.0f, 0.0f}, 8.0f, -16.0f, 0.75f, true, {6.47642f, 3.0f}},
        {"ground above its top", {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f}, 4.0f, -16.0f, 1.0f, false, {0.0f, 0.0f}},
        {"no pull: never down", {0.0f, 0.0f, 1.0f}, {5.0f, 0.0f}, 1.0f, 0.0f, 0.0f, false, {0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        glm::vec2 landing(-99.0f);
        EXPECT_EQ(Autoplay_Lob_Landing(c.at, c.velocity, c.vertical_speed, c.gravity, c.ground, &landing), c.lands) << c.name;
        if (!c.lands) continue;
        EXPECT_NEAR(landing.x, c.landing.x, 1e-3f) << c.name;
        EXPECT_NEAR(landing.y, c.landing.y, 1e-3f) << c.name;
    }
}

// A rollerball among the robots is struck in reach, never walked at; any
// other enemy is gone for as before (how near it must be is the caller's).
TEST(Autoplay_Enemy, Goes_For_A_Rollerball_Only_In_Reach) {
    const struct {
        const char* name;
        float distance;
        bool rolls, goes;
    } cases[] = {
        {"a rollerball in reach", 1.0f, true, true},
        {"a rollerball at the reach's edge", AUTOPLAY_ATTACK_REACH, true, true},
        {"a rollerball a step off", AUTOPLAY_ATTACK_REACH + 0.5f, true, false},
        {"a rollerball in the engaging range", AUTOPLAY_ENGAGE_RANGE - 1.0f, true, false},
        {"any other enemy a step off", AUTOPLAY_ATTACK_REACH + 0.5f, false, true},
        {"any other enemy far off", 20.0f, false, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Goes_For(c.distance, c.rolls), c.goes) << c.name;
}

// Among the robots a rollerball is struck only in reach whatever it does; in
// the master asteroids only while it aims or rolls.
TEST(Autoplay_Enemy, A_Rollerball_Is_Left_To_Come_While_It_Aims_Or_Rolls) {
    const struct {
        const char* name;
        int32_t state;
        bool among_robots, only_in_reach;
    } cases[] = {
        {"among the robots, coming on", 0, true, true},
        {"among the robots, stopped after a roll", 3, true, true},
        {"in the asteroids, coming on or waiting to roll", 0, false, false},
        {"in the asteroids, taking aim", 1, false, true},
        {"in the asteroids, rolling", 2, false, true},
        {"in the asteroids, stopped after a roll", 3, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Autoplay_Struck_Only_In_Reach(c.state, c.among_robots), c.only_in_reach) << c.name;
}

// Hunting the enemies down, one struck only in reach is hunted last.
TEST(Autoplay_Enemy, Hunts_An_Enemy_Struck_Only_In_Reach_When_No_Other_Is_Left) {
    const struct {
        const char* name;
        bool kept_off, others_left, hunts;
    } cases[] = {
        {"a rolling ball among other enemies", true, true, false},
        {"a rolling ball, the last kind left", true, false, true},
        {"any other enemy", false, true, true},
        {"any other enemy, the last kind left", false, false, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Hunts(c.kept_off, c.others_left), c.hunts) << c.name;
}

// A level ends the run once it has taken its steps; one won by its script
// lasts as long as its enemies take to fell, and is given longer.
TEST(Autoplay_Run, A_Level_Won_By_Its_Script_Is_Given_Longer) {
    EXPECT_EQ(Autoplay_Level_Step_Limit(false), 36000) << "ten minutes of game time";
    EXPECT_GT(Autoplay_Level_Step_Limit(true), Autoplay_Level_Step_Limit(false));
}

// A lane that a roll reaches the end of before it comes near the hero is
// no matter; one whose end lies past the hero is left sideways.
TEST(Autoplay_Decisions, A_Roll_Is_Left_Only_Where_It_Still_Reaches) {
    const auto roll_at_hero = [](float reach) {
        Autoplay_View view = With_Goal(Hero_At({10, 10}, 1), {20, 10}, {11, 10});
        Autoplay_Lane lane{{4, 10}, {1, 0}};
        lane.reach = reach;
        view.lanes[view.lane_count++] = lane;
        return Decide_Autoplay(view);
    };
    const Player_Control_State near = roll_at_hero(9.0f);
    EXPECT_NEAR(std::abs(World_Direction(near).y), glm::length(World_Direction(near)), 1e-3f) << "stepped off sideways";
    const Player_Control_State far = roll_at_hero(3.0f);
    EXPECT_GT(World_Direction(far).x, 0.9f) << "the roll ends 6 units short: on to the goal";
}

// Out of a roll's lane the hero walks sideways and dashes at the dodge's
// period; where the rolls come by the dozen it dashes as soon as it can.
TEST(Autoplay_Decisions, Dashes_Out_Of_A_Lane_At_Once_Only_Where_Asked) {
    const auto in_lane = [](bool dash_out) {
        Autoplay_View view = With_Goal(Hero_At({10, 10}, 7), {20, 10}, {11, 10});
        Autoplay_Lane lane{{4, 10}, {1, 0}};
        lane.reach = 9.0f;
        view.lanes[view.lane_count++] = lane;
        view.dash_out_of_lanes = dash_out;
        return Decide_Autoplay(view);
    };
    EXPECT_FALSE(in_lane(false).pressed & BOOST) << "between two dodges' periods: walked out of";
    EXPECT_TRUE(in_lane(true).pressed & BOOST) << "dashed out of at once";
    EXPECT_NEAR(std::abs(World_Direction(in_lane(true)).y), glm::length(World_Direction(in_lane(true))), 1e-3f)
        << "sideways, as before";
}

// The lanes and warnings a point stands in, each with the room kept from it.
TEST(Autoplay_Decisions, Counts_The_Lanes_And_Warnings_A_Point_Stands_In) {
    Autoplay_View view = Hero_At({10, 10}, 1);
    Autoplay_Lane roll{{4, 10}, {1, 0}};
    roll.reach = 9.0f;
    view.lanes[view.lane_count++] = roll;
    view.lanes[view.lane_count++] = Autoplay_Lane{{10, 4}, {0, 1}};
    view.warnings[view.warning_count++] = {{12, 12}, 1.0f};
    const struct {
        const char* name;
        glm::vec2 at;
        int32_t dangers;
    } cases[] = {
        {"on the roll's line", {6, 10}, 1},
        {"beside it, within the room kept", {6, 12.1f}, 1},
        {"beside it, past the room kept", {6, 12.3f}, 0},
        {"behind the ball", {2, 10}, 0},
        {"past the roll's end", {13.5f, 8}, 0},
        {"where the roll crosses the charge", {10, 10}, 2},
        {"in the charge and the warning's margin", {11.5f, 13.5f}, 2},
        {"in the warning alone", {13, 13}, 1},
        {"clear of all", {16, 16}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Dangers_At(view, c.at), c.dangers) << c.name;
}

// Among many lanes the hero looks round for the way out: the plain way out of
// one lane is kept, but not into the next one beside it, nor over the void.
TEST(Autoplay_Decisions, Leaves_Many_Lanes_By_The_Way_With_The_Fewest) {
    // Two rolls side by side, three apart, the hero on the first one's line.
    Cell_Mask strip;  // open ground only from row 20 to row 23
    for (int32_t y = 20; y <= 23; ++y)
        for (int32_t x = 0; x < CELL_MASK_SIDE; ++x) strip.Set(x, y);
    const float side = 0.38268343f, ahead = 0.92387953f;  // a sixteenth of a turn off the rolls' way
    const struct {
        const char* name;
        int32_t lanes;
        float reach;
        const Cell_Mask* ground;
        glm::vec2 way;
    } cases[] = {
        {"one roll: its left side, as before", 1, 0.0f, nullptr, {0, 1}},
        {"a second roll on its left: the right side, a little back", 2, 0.0f, nullptr, {-side, -ahead}},
        {"the right side over the void: on past the rolls' end", 2, 7.0f, &strip, {ahead, side}},
    };
    for (const auto& c : cases) {
        Autoplay_View view = Hero_At({20.5f, 20.5f}, 1);
        view.ground = c.ground;
        for (int32_t i = 0; i < c.lanes; ++i) {
            Autoplay_Lane lane{{15.5f, 20.5f + 3.0f * float(i)}, {1, 0}};
            lane.reach = c.reach;
            view.lanes[view.lane_count++] = lane;
        }
        const glm::vec2 way = Autoplay_Escape_Way(view, {0, 1});
        EXPECT_NEAR(way.x, c.way.x, 1e-3f) << c.name;
        EXPECT_NEAR(way.y, c.way.y, 1e-3f) << c.name;
    }
}

// A warning that walks after the hero (boss 2 whirling) backs it against the
// level's edge: straight away from it runs into the wall, where its arms
// reach the hero at every step. The hero runs along the wall instead, and
// out in the open it still leaves the circle straight away from its centre.
TEST(Autoplay_Decisions, Leaves_A_Warning_Along_A_Wall_Not_Into_It) {
    Cell_Mask ground;  // the level's outermost row (y 0) is wall
    for (int32_t y = 1; y < CELL_MASK_SIDE; ++y)
        for (int32_t x = 0; x < CELL_MASK_SIDE; ++x) ground.Set(x, y);
    const struct {
        const char* name;
        glm::vec2 hero;
    } cases[] = {
        {"against the wall", {21.5f, 1.3f}},
        {"in the open", {21.5f, 11.3f}},
    };
    for (const auto& c : cases) {
        // The circle's centre straight above the hero, a little to its right.
        Autoplay_View view = With_Warning(Hero_At(c.hero, 1), c.hero + glm::vec2(0.5f, 2.8f), 3.2f);
        view.ground = &ground;
        view.in_warning_before = true;
        const glm::vec2 walk = glm::normalize(World_Direction(Decide_Autoplay(view)));
        const glm::vec2 ahead = c.hero + walk * AUTOPLAY_ESCAPE_DISTANCE;
        EXPECT_TRUE(ground.Test(int32_t(std::floor(ahead.x)), int32_t(std::floor(ahead.y)))) << c.name;
        EXPECT_GE(glm::length(ahead - (c.hero + glm::vec2(0.5f, 2.8f))), 3.2f) << c.name << ": still in the circle";
    }
}

// A ball aiming at the hero from a swing's reach stands still while it aims:
// the hero strikes it there until a lane it stands in can bring its damage
// too soon, then leaves like any lane. Where the lanes never cease, any enemy
// in reach is struck alike.
TEST(Autoplay_Decisions, Strikes_Among_Lanes_Until_A_Roll_Is_Due) {
    const struct {
        const char* name;
        float ball_off;     // the aiming ball, this far east of the hero, aims west at it (0: none)
        float armed_in;     // its damage can come in this many seconds
        bool rolling_too;   // and another ball already rolls along the hero's row
        bool warning;       // and the hero stands in a warning
        bool blob;          // and a shockblob stands in reach north of the hero
        bool lanes_never_cease;
        bool strikes;
        glm::vec2 target;
    } cases[] = {
        {"the ball in reach, its roll far off", 1.2f, 0.6f, false, false, false, true, true, {11.2f, 10}},
        {"the ball in reach, its roll about to set off", 1.2f, AUTOPLAY_LANE_LEAVE_TIME - 0.05f, false, false, false,
         true, false, {}},
        {"the ball in reach, another already rolling at the hero", 1.2f, 0.6f, true, false, false, true, false, {}},
        {"the ball in reach, a warning round the hero", 1.2f, 0.6f, false, true, false, true, false, {}},
        {"the ball out of reach", 3.0f, 0.6f, false, false, false, true, false, {}},
        {"a blob in reach, a far ball's roll not due", 5.0f, 0.9f, false, false, true, true, true, {10, 11}},
        {"a blob in reach, elsewhere: the lane is left", 5.0f, 0.9f, false, false, true, false, false, {}},
        {"a blob in reach, the far ball's roll due", 5.0f, 0.2f, false, false, true, true, false, {}},
    };
    for (const auto& c : cases) {
        Autoplay_View view = Hero_At({10, 10}, 1);
        view.dash_out_of_lanes = c.lanes_never_cease;
        const glm::vec2 ball(10.0f + c.ball_off, 10.0f);
        Autoplay_Lane aim{ball, {-1, 0}};
        aim.reach = 8.0f;
        aim.armed_in = c.armed_in;
        view.lanes[view.lane_count++] = aim;
        if (c.ball_off <= AUTOPLAY_ATTACK_REACH) {
            view.has_aiming_body = true;
            view.aiming_body = ball;
        }
        if (c.rolling_too) {
            Autoplay_Lane roll{{4, 10}, {1, 0}};
            roll.reach = 8.0f;
            view.lanes[view.lane_count++] = roll;
        }
        if (c.warning) view = With_Warning(view, {10, 11}, 2.0f);
        if (c.blob) view = With_Enemy(view, {10, 11});
        glm::vec2 target{0.0f, 0.0f};
        EXPECT_EQ(Autoplay_Strikes_Among_Lanes(view, &target), c.strikes) << c.name;
        if (c.strikes) EXPECT_EQ(target, c.target) << c.name;
        const bool swings = Decide_Autoplay(view).pressed & ATTACK;
        EXPECT_EQ(swings, c.strikes) << c.name;
    }
}

// Minions are called back at their period whether the hero fights, walks or
// runs out of a lane.
TEST(Autoplay_Decisions, Calls_Minions_Back_Also_While_Leaving_A_Lane) {
    const auto decide = [](bool in_lane, int32_t step) {
        Autoplay_View view = With_Goal(Hero_At({10, 10}, step), {20, 10}, {11, 10});
        view.minions_missing = true;
        if (in_lane) {
            Autoplay_Lane lane{{4, 10}, {1, 0}};
            lane.reach = 9.0f;
            view.lanes[view.lane_count++] = lane;
        }
        return Decide_Autoplay(view).pressed & (1u << CONTROL_ACTION_SPAWN_MINION);
    };
    EXPECT_TRUE(decide(false, AUTOPLAY_MINION_PERIOD)) << "on the way to the goal";
    EXPECT_TRUE(decide(true, AUTOPLAY_MINION_PERIOD)) << "leaving a lane";
    EXPECT_FALSE(decide(true, AUTOPLAY_MINION_PERIOD + 1)) << "between two calls";
}

TEST(Autoplay_Captain, Goes_Through_The_Soldiers_To_A_Captain_Near_By_Or_Where_They_Keep_Coming) {
    const struct {
        const char* name;
        float distance;
        bool keep_coming, first;
    } cases[] = {
        {"beside it", 1.0f, false, true},
        {"at the edge", AUTOPLAY_CAPTAIN_FIRST, false, true},
        {"farther: the soldiers in the way first", AUTOPLAY_CAPTAIN_FIRST + 1.0f, false, false},
        {"far, soldiers called without end", 30.0f, true, true},
        {"near, soldiers called without end", 1.0f, true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Captain_First(c.distance, c.keep_coming), c.first) << c.name;
}

// A mage backs off from the hero: the light touch that turns the hero on its
// spot left it just beyond the swings, for good; it is struck at a run.
TEST(Autoplay_Summoner, A_Mage_In_Reach_Is_Struck_At_A_Run_And_A_Still_Target_From_The_Spot) {
    const auto target_in_reach = [](bool flees) {
        Autoplay_View view = With_Goal(Hero_At({10, 10}, 1), {11.5f, 10}, {11.5f, 10}, true);
        view.goal_first = view.goal_on_clock = true;
        view.goal_flees = flees;
        return view;
    };
    const Situation situations[] = {
        {"a mage: a swing at every step, running at it", target_in_reach(true), {1, 0}, 0.99f, ATTACK},
        {"a cage: a swing at every step, with a light touch", target_in_reach(false), {1, 0}, 0.29f, ATTACK},
    };
    for (const Situation& situation : situations) Expect_Control(situation, Decide_Autoplay(situation.view));
    EXPECT_LT(glm::length(Decide_Autoplay(target_in_reach(false)).move), 0.31f) << "the cage's hero stays on its spot";
}

TEST(Autoplay_Summoner, Goes_Through_The_Crowd_To_A_Mage_In_Sight_Within_Its_Raising_Distance) {
    const struct {
        float distance;
        bool in_sight;
        bool first;
        const char* why;
    } rows[] = {
        {1.0f, true, true, "beside it"},
        {8.0f, true, true, "where it backs off from the hero"},
        {AUTOPLAY_SUMMONER_FIRST, true, true, "at the edge: it raises its skeletons from there"},
        {AUTOPLAY_SUMMONER_FIRST + 0.5f, true, false, "farther: it raises none yet"},
        {4.0f, false, false, "behind a wall: the way round is left to the level's goal"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Autoplay_Summoner_First(row.distance, row.in_sight), row.first) << row.why;
}

TEST(Autoplay_Summoner, Mages_Come_Before_Their_Bands_Only_Where_They_Raise_Them_Without_End) {
    const struct {
        World_Config_Id world;
        bool asteroids, last_field, first;
        const char* why;
    } rows[] = {
        {World_Config_Id::world_2, false, false, true, "mages in every quest of the second world"},
        {World_Config_Id::world_3, false, false, true, "the third world's crypts"},
        {World_Config_Id::world_master, true, false, true, "the master asteroids"},
        {World_Config_Id::world_master, false, true, true, "the battlefields' last level"},
        {World_Config_Id::world_master, false, false, false,
         "the rest of the master quests (the castle): met on the way to the captains"},
        {World_Config_Id::world_1, false, false, false, "no mages in the first world"},
        {World_Config_Id::world_4, false, false, false, "nor among the robots"},
        {World_Config_Id::meta, false, false, false, "the maps and hubs"},
        {World_Config_Id::NONE, false, false, false, "no world known"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Autoplay_Mages_Before_Their_Bands(row.world, row.asteroids, row.last_field), row.first) << row.why;
}

TEST(Autoplay_Boss_Goal, Strikes_A_Generator_Only_With_The_Boss_Near_It) {
    const glm::vec2 hero(12, 12);
    // Far off: the hero waits beside the generator nearest to it, on its own side.
    Autoplay_Boss_Goal goal = Decide_Boss_Goal(Machine_At({20, 30, 3}), hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_POST);
    EXPECT_TRUE(goal.leave_boss);
    EXPECT_NEAR(glm::length(goal.at - glm::vec2(10, 10)), AUTOPLAY_POST_DISTANCE, 1e-4f);
    EXPECT_GT(goal.at.x, 10.0f);
    // Near it the hero fights the soldiers there; far off it walks past them
    // (the soldiers would hold it far from the generators).
    EXPECT_FALSE(goal.first);
    EXPECT_TRUE(Decide_Boss_Goal(Machine_At({20, 30, 3}), {22, 12}).first);
    // Near that generator, its height counted: strike.
    goal = Decide_Boss_Goal(Machine_At({12, 12, 3}), hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(10, 10));
    EXPECT_TRUE(goal.hurry);
    // Near it, but the boss shrugs a zap off now (rising, escalating): the
    // generator would be spent for nothing; the hero waits at its post.
    Autoplay_Boss_View rising = Machine_At({12, 12, 3});
    rising.stun_ready = false;
    goal = Decide_Boss_Goal(rising, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_POST);
    // Just inside the reach on the ground but too high up: not yet.
    goal = Decide_Boss_Goal(Machine_At({14, 10, 5}), hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_POST);
    // Near the other generator: that one, though the hero is far from it.
    goal = Decide_Boss_Goal(Machine_At({29, 12, 2}), hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(30, 10));
    // Stunned on the ground: open for a moment, it is struck before its guards.
    Autoplay_Boss_View stunned = Machine_At({14, 12, 0});
    stunned.vulnerable = true;
    stunned.radius = 1.1f;
    goal = Decide_Boss_Goal(stunned, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_FIGHT);
    EXPECT_EQ(goal.at, glm::vec2(14, 12));
    EXPECT_EQ(goal.radius, 1.1f);
    EXPECT_FALSE(goal.leave_boss);
    // No generator left: it is left alone until one comes back.
    Autoplay_Boss_View bare = Machine_At({12, 12, 3});
    bare.generator_count = 0;
    goal = Decide_Boss_Goal(bare, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_NONE);
    EXPECT_TRUE(goal.leave_boss);
    // Meanwhile the buildings that send its soldiers are broken, the nearest
    // first, however far.
    bare.spawners[bare.spawner_count++] = {30, 30};
    bare.spawners[bare.spawner_count++] = {2, 25};
    bare.spawner_radius = 1.2f;
    goal = Decide_Boss_Goal(bare, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(2, 25));
    EXPECT_FLOAT_EQ(goal.radius, 1.2f);
    // With a generator standing, only one near the hero, on the way to its post.
    Autoplay_Boss_View far = Machine_At({20, 30, 3});
    far.spawners[far.spawner_count++] = {2, 25};
    EXPECT_EQ(Decide_Boss_Goal(far, hero).kind, AUTOPLAY_BOSS_GOAL_POST);
    far.spawners[far.spawner_count++] = {14, 18};
    goal = Decide_Boss_Goal(far, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(14, 18));
    // An archers' building comes first, however far, before a nearer one.
    far.spawner_archers[far.spawner_count] = true;
    far.spawners[far.spawner_count++] = {30, 2};
    goal = Decide_Boss_Goal(far, hero);
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(30, 2));
    // Hurt, the hero keeps out of the crowd round a spawner.
    far.hero_hale = false;
    EXPECT_EQ(Decide_Boss_Goal(far, hero).kind, AUTOPLAY_BOSS_GOAL_POST);
    // A generator the boss is near comes first.
    Autoplay_Boss_View near_one = Machine_At({12, 12, 3});
    near_one.spawners[near_one.spawner_count++] = {13, 13};
    goal = Decide_Boss_Goal(near_one, hero);
    EXPECT_EQ(goal.at, glm::vec2(10, 10));
}

TEST(Autoplay_Boss_Goal, Wakes_A_Waiting_Boss_And_Leaves_A_Shielded_One) {
    Autoplay_Boss_View waiting;
    waiting.present = true;
    waiting.waiting = true;
    waiting.has_trigger = true;
    waiting.trigger = {16, 15};
    Autoplay_Boss_Goal goal = Decide_Boss_Goal(waiting, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_TRIGGER);
    EXPECT_EQ(goal.at, glm::vec2(16, 15));
    // Its shield up (a generator stands): the hero leaves the boss and fights
    // what is left, the generators among it.
    Autoplay_Boss_View shielded;
    shielded.present = true;
    shielded.vulnerable = false;
    shielded.generators_shield = true;
    shielded.generators[shielded.generator_count++] = {20, 3, 0};
    shielded.generators[shielded.generator_count++] = {5, 4, 0};
    goal = Decide_Boss_Goal(shielded, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_STRIKE);
    EXPECT_EQ(goal.at, glm::vec2(5, 4));
    EXPECT_TRUE(goal.leave_boss);
    // The last generator broken, the shield down: the boss itself.
    shielded.generator_count = 0;
    shielded.vulnerable = true;
    shielded.at = {16, 16, 0};
    goal = Decide_Boss_Goal(shielded, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_FIGHT);
    EXPECT_FALSE(goal.leave_boss);
    // A boss with no window (always open) is fought as any foe.
    Autoplay_Boss_View plain;
    plain.present = true;
    goal = Decide_Boss_Goal(plain, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_NONE);
    EXPECT_FALSE(goal.leave_boss);
    EXPECT_EQ(Decide_Boss_Goal(Autoplay_Boss_View(), {3, 3}).kind, AUTOPLAY_BOSS_GOAL_NONE);
}

// A boss open only now and then (between its jumps, landed from its hover) is
// struck then before the weak soldiers round it, and left to its jumps else.
// The half width kept from a beam of shots: their touch and the hero's, and a
// little room; a beam whose shots have no touch still keeps the room.
TEST(Autoplay_Boss_Goal, Keeps_Off_A_Beam_Of_Shots_By_Their_Touch_And_A_Little_Room) {
    static const struct {
        const char* name;
        float shot_radius, hero_radius, keep_off;
    } ROWS[] = {
        {"the crusher's shots and the hero", 0.55f, 0.35f, 0.55f + 0.35f + AUTOPLAY_BEAM_ROOM},
        {"wider shots keep it farther", 1.1f, 0.35f, 1.1f + 0.35f + AUTOPLAY_BEAM_ROOM},
        {"a touchless shot keeps the room", 0.0f, 0.0f, AUTOPLAY_BEAM_ROOM},
        {"a radius below nothing counts as none", -1.0f, 0.35f, 0.35f + AUTOPLAY_BEAM_ROOM},
    };
    for (const auto& row : ROWS) EXPECT_FLOAT_EQ(Autoplay_Beam_Keep_Off(row.shot_radius, row.hero_radius), row.keep_off) << row.name;
    // Narrower than a charge's lane, which kept the hero out of a swing's reach of the body.
    EXPECT_LT(Autoplay_Beam_Keep_Off(0.55f, 0.35f), AUTOPLAY_LANE_HALF_WIDTH + AUTOPLAY_WARNING_MARGIN);
}

TEST(Autoplay_Boss_Goal, Strikes_A_Boss_In_Its_Window_And_Leaves_It_Between) {
    Autoplay_Boss_View boss;
    boss.present = true;
    boss.open_briefly = true;
    boss.at = {16, 16, 0};
    boss.radius = 2.2f;
    boss.vulnerable = true;
    Autoplay_Boss_Goal goal = Decide_Boss_Goal(boss, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_FIGHT);
    EXPECT_EQ(goal.at, glm::vec2(16, 16));
    EXPECT_FLOAT_EQ(goal.radius, 2.2f);
    EXPECT_FALSE(goal.leave_boss);
    boss.vulnerable = false;
    goal = Decide_Boss_Goal(boss, {3, 3});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_NONE);
    EXPECT_TRUE(goal.leave_boss);
    // About to crash down where it hovers: the hero waits out of the blow, on
    // its own side, and heads there before the soldiers.
    boss.vulnerable = true;
    boss.stand_off = 4.5f;
    goal = Decide_Boss_Goal(boss, {16, 18});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_POST);
    EXPECT_NEAR(goal.at.x, 16.0f, 1e-4f);
    EXPECT_NEAR(goal.at.y, 20.5f, 1e-4f);
    EXPECT_TRUE(goal.leave_boss);
    EXPECT_TRUE(goal.first);
}

// A boss best shot (boss 6, in its shell): with a loaded gun the hero shoots it
// from a post on its own side; without one it fetches the gun lying about,
// before anything else; with neither it waits at the post for one.
TEST(Autoplay_Boss_Goal, Breaks_A_Shell_With_A_Gun_From_Afar) {
    Autoplay_Boss_View boss;
    boss.present = true;
    boss.open_briefly = true;
    boss.vulnerable = false;
    boss.fought_with_gun = true;
    boss.at = {16, 16, 3};
    boss.hero_armed = true;
    Autoplay_Boss_Goal goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_SHOOT);
    EXPECT_NEAR(goal.at.x, 16.0f, 1e-4f);
    EXPECT_NEAR(goal.at.y, 16.0f + AUTOPLAY_GUN_POST, 1e-4f);
    EXPECT_EQ(goal.shot, glm::vec2(16, 16));
    EXPECT_TRUE(goal.leave_boss);
    EXPECT_TRUE(goal.first);
    EXPECT_NEAR(goal.shot_nearest, AUTOPLAY_GUN_POST - AUTOPLAY_GUN_SLACK, 1e-4f);
    EXPECT_TRUE(goal.hurry);
    // Its own distance when it has one (beyond its bullets).
    boss.gun_post = 9.0f;
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_NEAR(goal.at.y, 25.0f, 1e-4f);
    EXPECT_NEAR(goal.shot_nearest, 9.0f - AUTOPLAY_GUN_SLACK, 1e-4f);
    boss.gun_post = 0.0f;
    boss.hero_armed = false;
    boss.has_pickup = true;
    boss.pickup = {10, 20};
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_PICK_UP);
    EXPECT_EQ(goal.at, glm::vec2(10, 20));
    EXPECT_TRUE(goal.first);
    EXPECT_TRUE(goal.brave_bullets);
    // Hurt, the hero dodges on the way to it.
    boss.hero_hale = false;
    EXPECT_FALSE(Decide_Boss_Goal(boss, {16, 26}).brave_bullets);
    boss.hero_hale = true;
    // No gun to fetch yet: the hero waits at the post, off its shell.
    boss.has_pickup = false;
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_POST);
    EXPECT_NEAR(goal.at.y, 16.0f + AUTOPLAY_GUN_POST, 1e-4f);
    EXPECT_TRUE(goal.leave_boss);
    // The shell down: the sphere is struck without a gun (no time to fetch
    // one), and shot on from the post with one.
    boss.has_pickup = true;
    boss.vulnerable = true;
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_FIGHT);
    EXPECT_FALSE(goal.leave_boss);
    boss.hero_armed = true;
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_SHOOT);
    EXPECT_EQ(goal.shot, glm::vec2(16, 16));
    EXPECT_FALSE(goal.leave_boss);
    // A boss struck when open is struck with the gun in hand too, before
    // anything else; shut again, it is shot from the post.
    boss.strike_when_open = true;
    goal = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_FIGHT);
    EXPECT_EQ(goal.at, glm::vec2(16, 16));
    EXPECT_FALSE(goal.leave_boss);
    boss.vulnerable = false;
    EXPECT_EQ(Decide_Boss_Goal(boss, {16, 26}).kind, AUTOPLAY_BOSS_GOAL_SHOOT);
}

// A post that would lie off the open ground (out of the level, behind the
// arena's wall) is turned round the boss, first to the left: backing away from
// a boss that follows it the hero circles, not into a corner.
TEST(Autoplay_Boss_Goal, Keeps_Its_Gun_Post_On_Open_Ground_In_Sight_Of_The_Boss) {
    Cell_Mask ground;  // open: the 10 x 10 square
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) ground.Set(x, y);
    Autoplay_Boss_View boss;
    boss.present = true;
    boss.vulnerable = false;
    boss.fought_with_gun = true;
    boss.hero_armed = true;
    boss.at = {5, 5, 2};
    boss.ground = &ground;
    // Straight out (+x) lies off the square; turned left by 45 degrees it fits.
    Autoplay_Boss_Goal goal = Decide_Boss_Goal(boss, {8, 5});
    EXPECT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_SHOOT);
    EXPECT_NEAR(goal.at.x, 5.0f + AUTOPLAY_GUN_POST * 0.7071068f, 1e-3f);
    EXPECT_NEAR(goal.at.y, 5.0f + AUTOPLAY_GUN_POST * 0.7071068f, 1e-3f);
    // A post that fits stays straight out.
    boss.gun_post = 3.0f;
    goal = Decide_Boss_Goal(boss, {8, 5});
    EXPECT_NEAR(goal.at.x, 8.0f, 1e-4f);
    EXPECT_NEAR(goal.at.y, 5.0f, 1e-4f);
    // A wall across the way out: over it, though open beyond, is no post.
    for (int32_t y = 0; y < 10; ++y) ground.Clear(7, y);
    goal = Decide_Boss_Goal(boss, {8.5f, 5});
    EXPECT_LT(goal.at.x, 7.0f);
}

// A boss that follows the hero (boss 6 at the last): the post lies round it
// where the way there keeps off it and the post off the level's edge, the
// nearest such for the hero; the hero never runs past it.
TEST(Autoplay_Boss_Goal, Shoots_A_Following_Boss_From_Round_It_Never_Past_It) {
    Cell_Mask ground;  // open: the 32 x 32 square
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) ground.Set(x, y);
    Autoplay_Boss_View boss;
    boss.present = boss.fought_with_gun = boss.hero_armed = boss.chases = true;
    boss.vulnerable = false;
    boss.gun_post = 9.0f;
    boss.ground = &ground;
    const struct {
        const char* name;
        glm::vec3 boss;
        glm::vec2 hero;
        float keep_off;  // the way to the post passes the boss no nearer
    } cases[] = {
        {"out in the open: straight out", {16, 16, 3}, {16, 26}, 6.0f},
        {"between the boss and the edge: round it along the edge", {16, 8, 3}, {16, 2}, 5.5f},
        // No way out keeps 5 off: the one that passes it farthest, along a wall.
        {"pressed into a corner: out along a wall", {6, 6, 3}, {2, 2}, 3.7f},
        {"close by: away, not past it", {16, 16, 3}, {17, 16}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boss.at = c.boss;
        const Autoplay_Boss_Goal goal = Decide_Boss_Goal(boss, c.hero);
        ASSERT_EQ(goal.kind, AUTOPLAY_BOSS_GOAL_SHOOT);
        const glm::vec2 centre(c.boss);
        EXPECT_NEAR(glm::length(goal.at - centre), 9.0f, 1e-3f);
        for (const glm::vec2 side : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
            const glm::vec2 p = goal.at + side * AUTOPLAY_EDGE_KEEP_OFF;
            EXPECT_TRUE(p.x >= 0.0f && p.y >= 0.0f && p.x < 32.0f && p.y < 32.0f) << p.x << ", " << p.y;
        }
        // The way there, sampled, keeps off the boss.
        for (int32_t i = 0; i <= 20; ++i) {
            const glm::vec2 on = c.hero + (goal.at - c.hero) * (float(i) / 20.0f);
            EXPECT_GE(glm::length(on - centre), c.keep_off - 1e-3f) << i;
        }
    }
    // Without a gun: one lying on its own side is fetched (dodging the
    // bullets), one beyond the boss is not, the hero waits at the post.
    boss.hero_armed = false;
    boss.has_pickup = true;
    boss.at = {16, 16, 3};
    boss.pickup = {20, 25};
    Autoplay_Boss_Goal fetch = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(fetch.kind, AUTOPLAY_BOSS_GOAL_PICK_UP);
    EXPECT_EQ(fetch.at, glm::vec2(20, 25));
    EXPECT_FALSE(fetch.brave_bullets);
    boss.pickup = {16, 8};
    fetch = Decide_Boss_Goal(boss, {16, 26});
    EXPECT_EQ(fetch.kind, AUTOPLAY_BOSS_GOAL_POST);
    EXPECT_NEAR(glm::length(fetch.at - glm::vec2(16, 16)), 9.0f, 1e-3f);
    boss.hero_armed = true;
    boss.has_pickup = false;
    // Out in the open the nearest post is the nearest of the ways round the
    // boss, and so with the cells round the boss closed by its own bodies.
    boss.at = {16, 16, 3};
    for (int32_t pass = 0; pass < 2; ++pass) {
        const Autoplay_Boss_Goal straight = Decide_Boss_Goal(boss, {17, 26});
        EXPECT_NEAR(straight.at.x, 16.0f, 1e-3f) << pass;
        EXPECT_NEAR(straight.at.y, 25.0f, 1e-3f) << pass;
        for (int32_t y = 12; y <= 19; ++y)
            for (int32_t x = 12; x <= 19; ++x) ground.Clear(x, y);
    }
}

// The warning of a jump's landing is spent once the boss stands on it, open;
// any other warning, or the boss still in the air or shut, counts.
TEST(Autoplay_Boss_Goal, A_Landing_Warning_Under_The_Open_Boss_Is_Spent) {
    Autoplay_Boss_View landed;
    landed.present = landed.open_briefly = landed.vulnerable = true;
    landed.at = {16, 16, 0};
    Autoplay_Boss_View shut = landed;
    shut.vulnerable = false;
    Autoplay_Boss_View steady = landed;  // a boss open for good (no jumps to land from)
    steady.open_briefly = false;
    const struct {
        const char* name;
        Autoplay_Boss_View boss;
        glm::vec2 warning;
        bool spent;
    } cases[] = {
        {"under the landed, open boss", landed, {16.2f, 16}, true},
        {"a warning beside it", landed, {19, 16}, false},
        {"under a boss still shut (jumping on)", shut, {16, 16}, false},
        {"under a boss without jumps", steady, {16, 16}, false},
        {"no boss at all", Autoplay_Boss_View(), {0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Autoplay_Landing_Spent(c.boss, c.warning), c.spent) << c.name;
}

// A spirit dispenser is broken in a boss's arena only while the army is short
// and the spirit held cannot call a minion back (a call costs 12 here).
TEST(Autoplay_Boss_Goal, Breaks_A_Spirit_Dispenser_Only_For_A_Minion_It_Cannot_Call) {
    const struct {
        const char* name;
        int32_t owned, standing, spirit;
        bool wanted;
    } rows[] = {
        {"short of minions, short of spirit", 16, 10, 4, true},
        {"short of minions, but spirit for a call", 16, 10, 12, false},
        {"the whole army stands", 16, 16, 0, false},
        {"no army at all", 0, 0, 0, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Autoplay_Wants_Spirit(row.owned, row.standing, row.spirit, 12), row.wanted) << row.name;
}

// In a boss's arena any dispenser is worth the way; elsewhere only one near by.
TEST(Autoplay_Boss_Goal, Goes_To_A_Spirit_Dispenser_Out_Of_An_Arena_Only_Near_By) {
    const struct {
        const char* name;
        float distance;
        bool in_boss_arena, worth;
    } rows[] = {
        {"across a boss's arena", 30.0f, true, true},
        {"a master castle's, near by", 5.0f, false, true},
        {"a master castle's, at the edge of the detour", AUTOPLAY_DISPENSER_DETOUR, false, true},
        {"a master castle's, across the level", AUTOPLAY_DISPENSER_DETOUR + 8.0f, false, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Autoplay_Dispenser_Worth_The_Way(row.distance, row.in_boss_arena), row.worth) << row.name;
}

// Between the crusher's windows the hero stays put and meets the soldiers that
// come; it hunts them through the arena only in a fight without windows.
TEST(Autoplay_Boss_Goal, Waits_For_The_Crushers_Next_Window_Amid_Its_Generators) {
    // The pit's generators: two on the west side, then one on the east too.
    const glm::vec3 west_and_east[] = {{5.5f, 4.5f, 0}, {6.5f, 14.5f, 0}, {26.5f, 4.5f, 0}, {25.5f, 14.5f, 0}};
    const struct {
        const char* name;
        int32_t count;
        glm::vec2 post;
    } cases[] = {
        {"the west's two standing: between them", 2, {6.0f, 9.5f}},
        {"both sides': in the middle of the pit", 4, {16.0f, 9.5f}},
        {"none standing: where the hero is", 0, {20.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        const glm::vec2 post = Autoplay_Window_Post(west_and_east, c.count, {20.0f, 2.0f});
        EXPECT_NEAR(post.x, c.post.x, 1e-4f) << c.name;
        EXPECT_NEAR(post.y, c.post.y, 1e-4f) << c.name;
    }
}

TEST(Autoplay_Boss_Goal, Waits_For_The_Next_Window_Where_It_Stands) {
    Autoplay_Boss_View shut;
    shut.present = true;
    shut.open_briefly = shut.wait_between_windows = true;
    shut.vulnerable = false;
    Autoplay_Boss_View open = shut;
    open.vulnerable = true;
    Autoplay_Boss_View landing = shut;
    landing.stand_off = 4.5f;
    Autoplay_Boss_View asleep = shut;
    asleep.waiting = true;
    Autoplay_Boss_View plain;
    plain.present = true;
    const struct {
        const char* name;
        Autoplay_Boss_View boss;
        bool waits;
    } rows[] = {
        {"shut between its windows", shut, true},
        {"open: it is struck", open, false},
        {"about to land: the hero takes its post", landing, false},
        {"not yet woken", asleep, false},
        {"a boss without windows", plain, false},
        {"one whose soldiers are hunted between its windows",
         [] {
             Autoplay_Boss_View sheep;
             sheep.present = sheep.open_briefly = true;
             sheep.vulnerable = false;
             return sheep;
         }(),
         false},
        {"no boss", Autoplay_Boss_View(), false},
    };
    for (const auto& row : rows) EXPECT_EQ(Autoplay_Waits_For_Window(row.boss), row.waits) << row.name;
}

// A wall with one gap: row y = 3 is closed except at x = 6.
Cell_Mask Wall_With_Gap() {
    Cell_Mask open;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if (y != 3 || x == 6) open.Set(x, y);
    return open;
}

TEST(Autoplay_Path, Leads_Through_The_Gap_In_A_Wall) {
    Autoplay_Path path;
    path.Build(Wall_With_Gap(), {8, 8}, {1, 6});
    EXPECT_EQ(path.Distance_At({1, 6}), 0);
    EXPECT_EQ(path.Distance_At({3, 3}), -1);  // the wall
    // From (1, 1) the way goes east along the wall towards the gap, not south into it.
    glm::vec2 at(1.5f, 1.5f);
    int32_t moves = 0;
    for (; moves < 20 && glm::length(at - glm::vec2(1.5f, 6.5f)) > 0.01f; ++moves) {
        const glm::vec2 next = path.Next_Point(at, {1.5f, 6.5f});
        const glm::ivec2 cell(int32_t(next.x), int32_t(next.y));
        ASSERT_GE(path.Distance_At(cell), 0) << "stepped into a wall at " << cell.x << "," << cell.y;
        if (int32_t(at.y) < 3 && int32_t(next.y) >= 3) {
            EXPECT_EQ(cell.x, 6);  // crosses only at the gap
        }
        at = next;
    }
    EXPECT_LT(moves, 20);
}

TEST(Autoplay_Path, Without_A_Way_Heads_Straight_For_The_Goal) {
    Cell_Mask open;
    for (int32_t x = 0; x < 8; ++x) open.Set(x, 0);  // one row; the goal is off it
    Autoplay_Path path;
    path.Build(open, {8, 8}, {3, 5});
    EXPECT_EQ(path.Next_Point({0.5f, 0.5f}, {3.5f, 5.5f}), glm::vec2(3.5f, 5.5f));
    // A goal off the level gives no field at all.
    path.Build(open, {8, 8}, {-1, 2});
    EXPECT_EQ(path.Distance_At({0, 0}), -1);
}

int32_t Sequence_Of(const std::string& name) { return name == "meta" ? 9 : name == "boss_1" ? 0 : -1; }
int32_t Button_Of(const std::string& name) { return name == "intro_exit_button" ? 5 : -1; }

TEST(Autoplay_Plan, Reads_Levels_Menus_And_Flags_And_Skips_What_It_Cannot_Read) {
    const Autoplay_Plan plan = Parse_Autoplay_Plan("# a plan\n"
                                                   "menu await title\n"
                                                   "menu key enter\n"
                                                   "\n"
                                                   "play meta:0\n"
                                                   "play boss_1:0 via intro_exit_button\n"
                                                   "play nowhere:0\n"
                                                   "play meta:x\n"
                                                   "play meta:1 via no_button\n"
                                                   "repeat\n"
                                                   "dance\n",
                                                   &Sequence_Of, &Button_Of);
    ASSERT_EQ(plan.levels.size(), 2u);
    EXPECT_EQ(plan.levels[0].sequence, 9);
    EXPECT_EQ(plan.levels[0].via_button_id, -1);
    EXPECT_EQ(plan.levels[1].sequence, 0);
    EXPECT_EQ(plan.levels[1].via_button_id, 5);
    ASSERT_EQ(plan.menu_lines.size(), 2u);
    EXPECT_EQ(plan.menu_lines[1], "key enter");
    EXPECT_TRUE(plan.repeat);
    EXPECT_FALSE(plan.pause_to_title);
}

int32_t Shop_Of(const std::string& name) { return name == "shop_healing" ? 7 : -1; }

// Errands belong to the play line after them; the ways a portal is named.
TEST(Autoplay_Plan, Reads_The_Ways_Out_Of_A_Hub_And_The_Errands_On_The_Way) {
    const Autoplay_Plan plan = Parse_Autoplay_Plan("shop shop_healing\n"
                                                   "shop shop_nowhere\n"
                                                   "minions\n"
                                                   "play meta:1 via intro_exit_button\n"
                                                   "play boss_1:0 via quest\n"
                                                   "shop shop_healing\n"
                                                   "shop shop_healing\n"
                                                   "play boss_1:0 via boss\n"
                                                   "play meta:0 via final\n"
                                                   "play boss_1:0 via sheep\n"
                                                   "play meta:0 via\n",
                                                   &Sequence_Of, &Button_Of, &Shop_Of);
    ASSERT_EQ(plan.levels.size(), 5u);
    EXPECT_EQ(plan.levels[0].way, AUTOPLAY_WAY_BUTTON);
    EXPECT_EQ(plan.levels[0].via_button_id, 5);
    EXPECT_EQ(plan.levels[0].shops, std::vector<int32_t>{7});
    EXPECT_TRUE(plan.levels[0].call_minions);
    EXPECT_EQ(plan.levels[1].way, AUTOPLAY_WAY_QUEST);
    EXPECT_TRUE(plan.levels[1].shops.empty());
    EXPECT_FALSE(plan.levels[1].call_minions);
    EXPECT_EQ(plan.levels[2].way, AUTOPLAY_WAY_BOSS);
    EXPECT_EQ(plan.levels[2].shops, (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(plan.levels[3].way, AUTOPLAY_WAY_FINAL);
    EXPECT_EQ(plan.levels[4].way, AUTOPLAY_WAY_SHEEP);
    // Without a way to name shops, no shop line is understood.
    const Autoplay_Plan bare = Parse_Autoplay_Plan("shop shop_healing\nplay meta:0\n", &Sequence_Of, &Button_Of);
    ASSERT_EQ(bare.levels.size(), 1u);
    EXPECT_TRUE(bare.levels[0].shops.empty());
    EXPECT_EQ(bare.levels[0].way, AUTOPLAY_WAY_JUMP);
}


int32_t Storyteller_Of(const std::string& name) { return name == "story_frogsy" ? 3 : -1; }

// A talk errand belongs to the next play line only; a storyteller nobody
// knows, or a plan read without a way to name them, is no errand.
TEST(Autoplay_Plan, Reads_Whom_To_Talk_To_On_The_Way) {
    const Autoplay_Plan plan = Parse_Autoplay_Plan("play meta:8 via final\n"
                                                   "talk story_frogsy\n"
                                                   "play meta:5 via intro_exit_button\n"
                                                   "talk story_nobody\n"
                                                   "play boss_1:0 via quest\n",
                                                   &Sequence_Of, &Button_Of, &Shop_Of, &Storyteller_Of);
    ASSERT_EQ(plan.levels.size(), 3u);
    EXPECT_EQ(plan.levels[0].talk_to, -1);
    EXPECT_EQ(plan.levels[1].talk_to, 3);
    EXPECT_EQ(plan.levels[2].talk_to, -1);
    const Autoplay_Plan bare =
        Parse_Autoplay_Plan("talk story_frogsy\nplay meta:5 via final\n", &Sequence_Of, &Button_Of, &Shop_Of);
    ASSERT_EQ(bare.levels.size(), 1u);
    EXPECT_EQ(bare.levels[0].talk_to, -1);
}

// Plan entries as in the last stage before the final boss: the quests, the
// chamber's final portal to the lair, the boss behind Frogsy's button.
TEST(Autoplay_Plan, A_Fallen_Hero_Goes_Back_Along_The_Plan_To_A_Stop_Whose_Way_Stands_Here) {
    struct Case {
        const char* what;
        std::vector<bool> stops, ways_here;
        size_t next, expected;
    };
    const Case cases[] = {
        {"the final portal stands here: back to the lair's stop", {false, true, false}, {false, true, false}, 2, 1},
        {"two hubs on the way, the nearer's way here", {false, true, true, false}, {false, false, true, false}, 3, 2},
        {"two hubs on the way, only the farther's way here", {false, true, true, false}, {false, true, false, false}, 3, 1},
        {"no stop's way stands here: the level's own entry", {false, true, false}, {false, false, false}, 2, 2},
        {"a level played between: nothing before it is a way on", {true, false, false}, {true, false, false}, 2, 2},
        {"the first entry", {}, {}, 0, 0},
        {"lists shorter than the plan", {true}, {true}, 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplay_Way_Back(c.stops, c.ways_here, c.next), c.expected) << c.what;
}

TEST(Autoplay_Plan, A_Way_Past_The_Stops_Before_A_Level_Lost_Goes_On_From_That_Level) {
    struct Case {
        const char* what;
        std::vector<bool> stops, reached;
        size_t next, expected;
    };
    const Case cases[] = {
        {"the final portal led straight to the boss: past the lair", {true, false}, {false, true}, 0, 1},
        {"past two stops", {true, true, false}, {false, false, true}, 0, 2},
        {"the stop itself reached: nothing to pass", {true, false}, {true, false}, 0, 0},
        {"a level played lies between", {true, false, false}, {false, false, true}, 0, 0},
        {"the level is not in the plan after the stops", {true, false}, {false, false}, 0, 0},
        {"the plan's end", {true}, {false}, 0, 0},
        {"next beyond the lists", {true}, {false}, 4, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplay_Way_Past_Stops(c.stops, c.reached, c.next), c.expected) << c.what;
}

}  // namespace
