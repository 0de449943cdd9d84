// The autopilot's choices on small hand-made situations: where the stick points
// (as the world direction the hero would walk) and which actions go down.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

namespace {

constexpr uint32_t ATTACK = 1u << CONTROL_ACTION_QUICK_ATTACK;
constexpr uint32_t BOOST = 1u << CONTROL_ACTION_BOOST;
constexpr uint32_t RAGE = 1u << CONTROL_ACTION_RAGE;
constexpr uint32_t MINION = 1u << CONTROL_ACTION_SPAWN_MINION;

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
        {"dashes out of a warning, away from its centre", With_Enemy(With_Warning(Hero_At({5, 5}), {4, 5}, 2.0f), {9, 5}),
         {1, 0}, 0.99f, BOOST},
        {"flees a warning even from an enemy in reach", With_Enemy(With_Warning(Hero_At({5, 5}), {4, 5}, 2.0f), {6, 5}),
         {1, 0}, 0.99f, BOOST},
        {"runs out of a warning between dashes", With_Warning(Hero_At({5, 5}, 1), {5, 4}, 2.0f), {0, 1}, 0.99f, 0},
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
        {"calls the minions back now and then", minions, {0, 0}, 0.0f, MINION},
        {"not on every step", minions_between, {0, 0}, 0.0f, 0},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        const Player_Control_State state = Decide_Autoplay(situation.view);
        EXPECT_EQ(state.pressed, situation.pressed);
        EXPECT_EQ(state.held & state.pressed, state.pressed);
        EXPECT_LE(glm::length(state.move), 1.0001f);
        if (situation.walk == glm::vec2(0.0f)) {
            EXPECT_EQ(state.move, glm::vec2(0.0f));
            continue;
        }
        EXPECT_GE(glm::length(state.move), situation.min_length);
        const glm::vec2 walk = glm::normalize(World_Direction(state));
        EXPECT_NEAR(walk.x, situation.walk.x, 1e-3f);
        EXPECT_NEAR(walk.y, situation.walk.y, 1e-3f);
    }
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
                                                   "play meta:0 via\n",
                                                   &Sequence_Of, &Button_Of, &Shop_Of);
    ASSERT_EQ(plan.levels.size(), 4u);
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
    // Without a way to name shops, no shop line is understood.
    const Autoplay_Plan bare = Parse_Autoplay_Plan("shop shop_healing\nplay meta:0\n", &Sequence_Of, &Button_Of);
    ASSERT_EQ(bare.levels.size(), 1u);
    EXPECT_TRUE(bare.levels[0].shops.empty());
    EXPECT_EQ(bare.levels[0].way, AUTOPLAY_WAY_JUMP);
}

}  // namespace
