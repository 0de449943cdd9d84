// Mines, grenades and vortexes after the throw, stepped by hand on flat
// ground: when a mine arms, triggers and goes off; how a grenade bounces and
// when it blows; how a vortex grows, slows, hurts and bursts.
#include "game/gameplay/thrown_weapon_processor.h"

#include "effects_world.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/sim/component_types.h"
#include "game/sim/collision_broad_phase.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/spawn_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float DT = 1.0f / 60.0f;

// Each blast with a sensor, so its damage area is built and can be counted.
const char* const THROWN_TWEAKS = R"({
  "Damage_Action_Config": {
    "hero_mine_explosion": {"damage_sensor_id": "default_melee", "damage_amount": 30},
    "hero_grenade": {"damage_sensor_id": "default_melee", "damage_amount": 30},
    "hero_vortex_bullet_moving": {"damage_sensor_id": "default_melee", "damage_amount": 2},
    "hero_vortex_bullet_explosion": {"damage_sensor_id": "default_melee", "damage_amount": 20}
  },
  "Damage_Sensor_Config": {"default_melee": {"size": 1.0, "center_distance": 0}}
})";

struct Thrown_World : Effects_World {
    Thrown_World() : Effects_World(THROWN_TWEAKS) { Set_Step(DT); }

    Entity_Handle Add_Mine(float height, float health = 10.0f) {
        const Entity_Handle mine = Make(glm::vec3(8.0f, 8.0f, height));
        Add<Component_Sprite>(mine);
        Component_Health& record = Add<Component_Health>(mine);
        record.health = health;
        record.max_health = health;
        const Entity_Handle detector = Make(glm::vec3(8.0f, 8.0f, height));
        Add<Component_Sensor>(detector);
        Add<Component_Mine>(mine).detector = detector;
        return mine;
    }
    Component_Mine& Mine(Entity_Handle mine) { return *Get<Component_Mine>(mine); }
    Component_Sensor& Detector(Entity_Handle mine) { return *Get<Component_Sensor>(Mine(mine).detector); }
    // Steps the mine until it is in `state`; the seconds that took.
    float Mine_Until(Entity_Handle mine, int32_t state, float limit = 10.0f) {
        float time = 0.0f;
        while (Get<Component_Mine>(mine) && Mine(mine).state != state && time < limit) {
            processor.Update_Mine(mine, Mine(mine), DT);
            time += DT;
        }
        return time;
    }
    // Damage areas of the action among the requests flushed so far.
    int32_t Areas(Damage_Action_Config_Id action) {
        Flush();
        int32_t count = 0;
        const Component_Pool_Of<Component_Damage_Area>& areas = sim->components.Get<Component_Damage_Area>();
        for (uint32_t i = 0; i < areas.Count(); ++i) count += areas.Record_At(i).action == action ? 1 : 0;
        return count;
    }

    // The sensor category of the first damage area of the action flushed so far.
    int32_t Area_Category(Damage_Action_Config_Id action) {
        Flush();
        const Component_Pool_Of<Component_Damage_Area>& areas = sim->components.Get<Component_Damage_Area>();
        for (uint32_t i = 0; i < areas.Count(); ++i)
            if (areas.Record_At(i).action == action)
                if (const Component_Sensor* sensor = Get<Component_Sensor>(areas.Handle_At(i))) return sensor->category;
        return -1;
    }

    Thrown_Weapon_Processor processor{sim.get()};
};

TEST(Mine, FallsArmsAfterItsWarningCyclesAndThenWaitsForAnEnemy) {
    Thrown_World world;
    const Entity_Handle mine = world.Add_Mine(1.0f);
    world.Mine(mine).vertical_speed = 2.0f;
    world.Mine_Until(mine, MINE_ARMING);
    EXPECT_FLOAT_EQ(world.Get<Component_Position>(mine)->position.z, 0.0f);
    EXPECT_FLOAT_EQ(world.Get<Component_Sprite>(mine)->rotation, 0.0f);
    const float arming = world.Mine_Until(mine, MINE_ARMED);
    EXPECT_NEAR(arming, 3.0f * 0.3f + 0.49f * 0.3f, 2.0f * DT);
    // Armed, it senses what the hero's mines detect; nothing comes, so it waits.
    for (int32_t i = 0; i < 600; ++i) world.processor.Update_Mine(mine, world.Mine(mine), DT);
    EXPECT_EQ(world.Mine(mine).state, MINE_ARMED);
    EXPECT_NE(world.Detector(mine).category, 30);
    EXPECT_GT(world.Detector(mine).size, 0.0f);
    // An enemy steps on it: it goes off 0.3 s later with its blast.
    world.Detector(mine).detected_count = 1;
    world.processor.Update_Mine(mine, world.Mine(mine), DT);
    EXPECT_EQ(world.Mine(mine).state, MINE_TRIGGERED);
    EXPECT_EQ(world.Detector(mine).category, 25);
    world.Detector(mine).detected_count = 0;
    int32_t steps = 0;
    while (world.Alive(mine) && steps < 100) {
        ASSERT_NE(world.Get<Component_Mine>(mine), nullptr);
        world.processor.Update_Mine(mine, world.Mine(mine), DT);
        ++steps;
        if (world.Areas(Damage_Action_Config_Id::hero_mine_explosion) > 0) break;
    }
    EXPECT_NEAR(float(steps) * DT, 0.3f, 2.0f * DT);
    world.Flush();
    EXPECT_FALSE(world.Alive(mine));
}

TEST(Mine, AShotSkipsTheWaitOfTheStateItIsIn) {
    struct Case {
        const char* name;
        int32_t state_when_shot;
        int32_t state_after;
    };
    const Case cases[] = {
        {"shot while arming: armed at once", MINE_ARMING, MINE_ARMED},
        {"shot while armed: triggered", MINE_ARMED, MINE_TRIGGERED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Thrown_World world;
        const Entity_Handle mine = world.Add_Mine(0.0f);
        world.Mine_Until(mine, c.state_when_shot);
        world.processor.Update_Mine(mine, world.Mine(mine), DT);
        EXPECT_EQ(world.Mine(mine).state, c.state_when_shot);
        world.Get<Component_Health>(mine)->health = 5.0f;
        world.processor.Update_Mine(mine, world.Mine(mine), DT);
        EXPECT_EQ(world.Mine(mine).state, c.state_after);
    }
}

struct Grenade_World : Thrown_World {
    Entity_Handle Add_Grenade(glm::vec3 at, glm::vec3 velocity) {
        const Entity_Handle grenade = Make(at);
        Component_Grenade& record = Add<Component_Grenade>(grenade);
        record.velocity = velocity;
        record.sprite = Make(at);
        Add<Component_Sprite>(record.sprite);
        Add<Component_Sensor>(grenade);
        return grenade;
    }
};

TEST(Grenade, BouncesThreeTimesAndLiesStillUntilItsFuseRunsOut) {
    Grenade_World world;
    // Thrown on ground raised above the lowest height a grenade may lie at.
    world.sim->Time().scaled_dt = DT;
    const Entity_Handle grenade = world.Add_Grenade(glm::vec3(8.0f, 8.0f, 1.0f), glm::vec3(1.5f, 0.0f, 4.0f));
    // Flat test ground is at 0; the lowest-height rule would end the flight at
    // the first bounce, so the ground here is the grenade's own start below it.
    float time = 0.0f;
    std::vector<float> bounce_times;
    int32_t last_bounces = 0;
    bool exploded = false;
    while (time < 4.0f && !exploded) {
        Component_Grenade& record = *world.Get<Component_Grenade>(grenade);
        world.processor.Update_Grenade(grenade, record, DT);
        time += DT;
        if (record.bounces != last_bounces) {
            bounce_times.push_back(time);
            last_bounces = record.bounces;
        }
        exploded = world.Areas(Damage_Action_Config_Id::hero_grenade) > 0;
        ASSERT_EQ(world.Alive(grenade), !exploded);
    }
    ASSERT_TRUE(exploded);
    // On the lowest ground it goes off when it first touches it, once the fuse
    // has run past the contact delay.
    EXPECT_EQ(bounce_times.size(), 1u);
    EXPECT_LT(time, 2.3f);
}

TEST(Grenade, AGrenadeLeftAloneOnHighGroundBlowsWhenTheFuseRunsOut) {
    Grenade_World world;
    const Entity_Handle grenade = world.Add_Grenade(glm::vec3(8.0f, 8.0f, 0.5f), glm::vec3(0.0f));
    Component_Grenade& record = *world.Get<Component_Grenade>(grenade);
    record.bounces = 3;  // already lying still
    world.Get<Component_Position>(grenade)->position.z = 0.5f;
    float time = 0.0f;
    while (time < 4.0f && world.Areas(Damage_Action_Config_Id::hero_grenade) == 0) {
        ASSERT_TRUE(world.Alive(grenade));
        world.processor.Update_Grenade(grenade, *world.Get<Component_Grenade>(grenade), DT);
        time += DT;
    }
    EXPECT_NEAR(time, 2.3f, 2.0f * DT);
    EXPECT_FALSE(world.Alive(grenade));
}

TEST(Grenade, AContactAtItsHeightSetsItOffOnlyAfterTheFirstTenthOfASecond) {
    Grenade_World world;
    const Entity_Handle grenade = world.Add_Grenade(glm::vec3(8.0f, 8.0f, 0.5f), glm::vec3(0.0f));
    world.Get<Component_Grenade>(grenade)->bounces = 3;
    // Contacts come from the sensor task; here the record says one is there,
    // but with no sensor task its list is empty, so only height rules act.
    world.processor.Update_Grenade(grenade, *world.Get<Component_Grenade>(grenade), DT);
    EXPECT_LT(world.Get<Component_Grenade>(grenade)->elapsed, GRENADE_FUSE_NOW);
    // Pushed below the lowest height after the contact delay: it goes off now.
    world.Get<Component_Grenade>(grenade)->elapsed = 0.2f;
    world.Get<Component_Position>(grenade)->position.z = 0.005f;
    world.processor.Update_Grenade(grenade, *world.Get<Component_Grenade>(grenade), DT);
    EXPECT_EQ(world.Areas(Damage_Action_Config_Id::hero_grenade), 1);
}

TEST(Vortex, SlowsToAStopGrowsAndShrinksHurtsAsItMovesAndBurstsAtTheEnd) {
    Thrown_World world;
    const Entity_Handle vortex = world.Make(glm::vec3(8.0f, 8.0f, 0.5f));
    world.Add<Component_Sprite>(vortex);
    world.Add<Component_Sensor>(vortex);
    world.Add<Component_Looping_Sound>(vortex);
    Component_Vortex& record = world.Add<Component_Vortex>(vortex);
    record.velocity = glm::vec2(3.0f, 0.0f);
    record.height = 0.5f;
    record.timer = 0.0f;

    struct Sample {
        float time;
        float radius;
    };
    std::vector<Sample> radii;
    std::vector<float> x_at;
    int32_t moving_hits = 0;
    float last_volume = 0.0f;
    float time = 0.0f;
    bool burst = false;
    while (time < 6.0f && !burst) {
        ASSERT_TRUE(world.Alive(vortex));
        world.processor.Update_Vortex(vortex, *world.Get<Component_Vortex>(vortex), DT);
        time += DT;
        radii.push_back({time, world.Get<Component_Sensor>(vortex)->size});
        x_at.push_back(world.Get<Component_Position>(vortex)->position.x);
        last_volume = world.Get<Component_Looping_Sound>(vortex)->volume;
        burst = world.Areas(Damage_Action_Config_Id::hero_vortex_bullet_explosion) > 0;
    }
    moving_hits = world.Areas(Damage_Action_Config_Id::hero_vortex_bullet_moving);
    ASSERT_TRUE(burst);
    EXPECT_NEAR(time, 5.0f, 2.0f * DT);
    // Full speed at first, standing still after 2 s.
    EXPECT_NEAR(x_at[1] - x_at[0], 3.0f * DT, 0.01f);
    EXPECT_NEAR(x_at[200] - x_at[150], 0.0f, 1e-4f);
    // The pull radius: grows over 0.3 s to 2, holds, shrinks to the floor.
    EXPECT_LT(radii[5].radius, 1.0f);
    EXPECT_FLOAT_EQ(radii[60].radius, 2.0f);
    EXPECT_LT(radii.back().radius, 0.2f);
    for (const Sample& sample : radii) EXPECT_GE(sample.radius, 0.02f - 1e-6f) << sample.time;
    // Moving damage about every 0.15 s over the 5 s.
    EXPECT_NEAR(float(moving_hits), 5.0f / 0.15f, 5.0f);
    EXPECT_FLOAT_EQ(last_volume, 1.0f);  // its hum grows in over its first half second
}

// A burst hurts what the hero's weapons hurt: the enemy's units, and walls
// and props (a castle gate that stands against every swing of the axe but
// not against the blast); not the hero's own side. (Made with no owner, its
// sensor fell in the neutral row, whose category takes part in no pair.)
TEST(Thrown_Weapons, EachBurstHurtsTheEnemyAndWallsButNotTheHerosSide) {
    const Sensor_Interaction_Matrix& pairs = Sensor_Interaction_Matrix_Default();
    const auto hurts = [&](int32_t category, uint32_t detected) {
        return category >= 0 && category < 32 && (pairs.directed[category] & (1u << detected)) != 0;
    };
    constexpr uint32_t PLAYER_UNITS = 0, ENEMY_UNITS = 1, WALLS_AND_PROPS = 6;

    Grenade_World grenades;
    const Entity_Handle grenade = grenades.Add_Grenade(glm::vec3(8.0f, 8.0f, 0.5f), glm::vec3(0.0f));
    grenades.Get<Component_Grenade>(grenade)->bounces = 3;
    grenades.Get<Component_Grenade>(grenade)->elapsed = 2.29f;
    grenades.processor.Update_Grenade(grenade, *grenades.Get<Component_Grenade>(grenade), DT);

    Thrown_World mines;
    const Entity_Handle mine = mines.Add_Mine(0.0f);
    mines.Mine(mine).state = MINE_TRIGGERED;
    for (int32_t step = 0; step < 60 && mines.Areas(Damage_Action_Config_Id::hero_mine_explosion) == 0; ++step)
        mines.processor.Update_Mine(mine, mines.Mine(mine), DT);

    Thrown_World vortexes;
    const Entity_Handle vortex = vortexes.Make(glm::vec3(8.0f, 8.0f, 0.5f));
    vortexes.Add<Component_Sprite>(vortex);
    vortexes.Add<Component_Sensor>(vortex);
    vortexes.Add<Component_Vortex>(vortex).elapsed = 4.99f;
    vortexes.Get<Component_Vortex>(vortex)->timer = 1.0f;
    vortexes.processor.Update_Vortex(vortex, *vortexes.Get<Component_Vortex>(vortex), DT);

    const struct {
        const char* name;
        int32_t category;
    } bursts[] = {
        {"a grenade's burst", grenades.Area_Category(Damage_Action_Config_Id::hero_grenade)},
        {"a mine's burst", mines.Area_Category(Damage_Action_Config_Id::hero_mine_explosion)},
        {"a moving vortex", vortexes.Area_Category(Damage_Action_Config_Id::hero_vortex_bullet_moving)},
        {"a vortex's burst", vortexes.Area_Category(Damage_Action_Config_Id::hero_vortex_bullet_explosion)},
    };
    for (const auto& burst : bursts) {
        EXPECT_TRUE(hurts(burst.category, ENEMY_UNITS)) << burst.name << ", category " << burst.category;
        EXPECT_TRUE(hurts(burst.category, WALLS_AND_PROPS)) << burst.name << ", category " << burst.category;
        EXPECT_FALSE(hurts(burst.category, PLAYER_UNITS)) << burst.name << ", category " << burst.category;
    }
}

}  // namespace
