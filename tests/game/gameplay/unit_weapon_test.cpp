/*
 * Tests Unit_Weapon and the launch table behind it. The table test checks the launch kind and the
 * air and bullet indices of sample ids, and that ids without a row return null.
 * Clamp_Outside_Radius and Random_Disc_Offset are checked on fixed points. Weapon_Test loads
 * BURST_TWEAKS so that fire timings are known. Its Run helper steps Update by 0.05 s and records
 * each step on which Update returned true, meaning a shot started.
 */
#include "game/gameplay/unit_weapon.h"

#include "engine/core/random.h"
#include "fight_world.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/spawn_queue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Weapon_Launch_Table, KindsAndIdsOfRepresentativeRows) {
    struct Row {
        Weapon_Config_Id weapon;
        Weapon_Launch_Kind kind;
        int air, bullet;
    };
    // A -1 in the air or bullet column is the value the row must hold when that launch path is not
    // used.
    const Row rows[] = {
        {Weapon_Config_Id::hero_axe_basic_quick, LAUNCH_MELEE_AREA, -1, -1},
        {Weapon_Config_Id::hero_spirit_blast, LAUNCH_NONE, -1, -1},
        {Weapon_Config_Id::hero_machine_gun, LAUNCH_BULLET, -1, 0},
        {Weapon_Config_Id::soldier_archer, LAUNCH_AIR, 0, -1},
        {Weapon_Config_Id::skellington_archer, LAUNCH_AIR, 1, -1},
        {Weapon_Config_Id::skellington_knight, LAUNCH_MELEE_AREA, -1, -1},
        {Weapon_Config_Id::skellington_captain_shooter, LAUNCH_BULLET, -1, 1},
        {Weapon_Config_Id::shockblob, LAUNCH_HERO_SECONDARY, -1, -1},
        {Weapon_Config_Id::tower_monstery_cannon, LAUNCH_AIR, 6, -1},
        {Weapon_Config_Id::boss_2_bombard_a, LAUNCH_AIR, 10, -1},
        {Weapon_Config_Id::boss_6_cross_beam, LAUNCH_BEAM, -1, -1},
    };
    for (const Row& row : rows) {
        const Weapon_Launch_Row* found = Find_Weapon_Launch_Row(int32_t(row.weapon));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind, row.kind) << int(row.weapon);
        EXPECT_EQ(found->air, row.air) << int(row.weapon);
        EXPECT_EQ(found->bullet, row.bullet) << int(row.weapon);
    }
    // "No weapon" and ids past the table have no row, so they never launch.
    for (const int32_t none : {254, 255, -2, -1, 57, 127}) EXPECT_EQ(Find_Weapon_Launch_Row(none), nullptr) << none;
}

TEST(Clamp_Outside_Radius, PushesInsidePointsOutAlongTheirDirection) {
    const glm::vec3 origin(10.0f, 10.0f, 1.0f);
    struct Case {
        glm::vec3 point;
        float radius;
        glm::vec3 expected;
    };
    // In the first case the point lies 0.5 from the origin with radius 2, so it moves to x = 12
    // and takes the origin's z of 1. A point already outside keeps its own z of 0. A radius of
    // 0.005 leaves the point as it is. A point on the origin moves out along the shot direction
    // (0, 3), to y = 12.
    const Case cases[] = {
        {{10.5f, 10.0f, 0.0f}, 2.0f, {12.0f, 10.0f, 1.0f}},  // 0.5 out with a safety radius of 2
        {{13.0f, 10.0f, 0.0f}, 2.0f, {13.0f, 10.0f, 0.0f}},  // already outside
        {{10.5f, 10.0f, 0.0f}, 0.005f, {10.5f, 10.0f, 0.0f}},  // no radius to speak of
        {{10.0f, 10.0f, 0.0f}, 2.0f, {10.0f, 12.0f, 1.0f}},  // on the origin: out along the shot, never NaN
    };
    for (const Case& c : cases) {
        const glm::vec3 got = Clamp_Outside_Radius(origin, c.radius, c.point, glm::vec2(0.0f, 3.0f));
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5f);
    }
    // A zero radius gives no offset. With radius 1.5 the horizontal length must stay within 1.5.
    EXPECT_EQ(Random_Disc_Offset(77, 0.0f), glm::vec3(0.0f));
    const glm::vec3 offset = Random_Disc_Offset(77, 1.5f);
    EXPECT_LE(std::sqrt(offset.x * offset.x + offset.y * offset.y), 1.5f + 1e-5f);
}

// skellington_melee fires bursts of 3, with 0.25 s between shots and a fixed 1.0 s reload after
// each burst. skellington_knight has a burst count of 0 and a 0.5 s reload.
const char* const BURST_TWEAKS = R"({
  "Damage_Action_Config": {"skellington_melee": {"damage_sensor_id": "default_melee", "damage_amount": 10}},
  "Weapon_Config": {
    "skellington_melee": {"damage_config_id": "skellington_melee", "bullet_spawn_time": 0.1, "burst_firing_count": 3, "burst_reload_time": 0.25,
                          "reload_time": 1.0, "reload_random": 0.0},
    "skellington_knight": {"bullet_spawn_time": 0.1, "burst_firing_count": 0, "reload_time": 0.5}
  }
})";

struct Weapon_Test : testing::Test {
    Fight_World world{BURST_TWEAKS};
    Random_Generator random{5};
    Entity_Handle shooter = world.Add_Unit({5.0f, 5.0f, 0.0f});
    Entity_Handle target = world.Add_Unit({6.0f, 5.0f, 0.0f}, 2, 0);

    // Steps of 0.05 s until `seconds` have passed; the times at which shots started.
    std::vector<float> Run(Unit_Weapon& weapon, float seconds) {
        std::vector<float> starts;
        // lround keeps 2.5 / 0.05 at exactly 50 steps despite float error in the division.
        const int steps = int(std::lround(seconds / 0.05f));
        for (int i = 0; i < steps; ++i)
            if (weapon.Update(*world.sim, random, 0.05f, shooter, {5.0f, 5.0f, 0.0f}, {0.0f, 0.0f}, target))
                starts.push_back(float(i) * 0.05f);
        return starts;
    }
};

TEST_F(Weapon_Test, ABurstOfThreeThenTheLongReload) {
    Unit_Weapon weapon;
    weapon.weapon_id = uint8_t(Weapon_Config_Id::skellington_melee);
    const std::vector<float> starts = Run(weapon, 2.5f);
    ASSERT_GE(starts.size(), 4u);
    // Shots within a burst are 0.25 s apart, with one 0.05 s step of slack.
    EXPECT_NEAR(starts[1] - starts[0], 0.25f, 0.051f);
    EXPECT_NEAR(starts[2] - starts[1], 0.25f, 0.051f);
    // After the third shot: its reload, then one step to aim again.
    EXPECT_NEAR(starts[3] - starts[2], 1.05f, 0.051f);
    // The aimed point is the target's position from the fixture.
    EXPECT_EQ(weapon.target_point, glm::vec3(6.0f, 5.0f, 0.0f));
}

TEST_F(Weapon_Test, NoWeaponNeverFiresAndABadBurstCountCountsAsOne) {
    Unit_Weapon none;  // id 254
    EXPECT_TRUE(Run(none, 1.0f).empty());
    none.weapon_id = 255;
    EXPECT_TRUE(Run(none, 1.0f).empty());
    Unit_Weapon knight;
    knight.weapon_id = uint8_t(Weapon_Config_Id::skellington_knight);
    // 0.55 is the 0.5 s reload plus one 0.05 s step.
    const std::vector<float> starts = Run(knight, 1.5f);
    ASSERT_GE(starts.size(), 2u);
    EXPECT_NEAR(starts[1] - starts[0], 0.55f, 0.051f) << "a burst of 0 is one shot, then the reload";
}

TEST_F(Weapon_Test, ATargetThatDiesDuringTheWindUpIsStillShotAt) {
    Unit_Weapon weapon;
    weapon.weapon_id = uint8_t(Weapon_Config_Id::skellington_melee);
    // The first Update starts the swing, so the target is already chosen before it is destroyed.
    ASSERT_TRUE(weapon.Update(*world.sim, random, 0.05f, shooter, {5.0f, 5.0f, 0.0f}, {0.0f, 0.0f}, target));
    world.sim->spawn_queue->Post_Destroy(target);
    world.Flush();
    // Three more steps make 0.2 s in all, past the 0.1 s bullet_spawn_time, and no target is
    // given.
    for (int i = 0; i < 3; ++i)
        weapon.Update(*world.sim, random, 0.05f, shooter, {5.0f, 5.0f, 0.0f}, {0.0f, 0.0f}, ENTITY_NONE);
    EXPECT_EQ(weapon.state, 2);
    world.Flush();
    // Exactly one damage area must exist after the flush.
    EXPECT_EQ(world.Count_Type(Entity_Type::et_damage_area), 1) << "the swing still lands where the target stood";
}

}  // namespace
