// The damage that belongs to no side, played in the whole simulation on the
// game's own data: the blasts of the bombshroom and the robo chaser, the fire
// spider's corpse and burning ground. Each hurts what stands in it, the hero and
// the units of every side alike, and nothing beyond its reach.
#include "game/gameplay/gameplay_factories.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr float DT = 1.0f / 60.0f;

const std::string& Data_Text() {
    static const std::string text = [] {
        std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json");
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

// A flat level of the game's own data with the hero landed on it.
struct Hazard_World {
    Hazard_World() : factories(Make_Factories()), driver(Data_Text().c_str(), &factories, Make_Level()) {
        for (int32_t i = 0; i < 240; ++i) driver.Step();  // the hero lands
        hero = Level_Manager::Get_Hero_Handle(Sim());
        at = Level_Manager::Get_Hero_Position(Sim());
    }
    static Simulation_Factories Make_Factories() {
        Simulation_Factories made = Default_Simulation_Factories();
        Add_Gameplay_Processors(made);
        return made;
    }
    static Level_Start_Params Make_Level() { return Make_Test_Level(11, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32); }

    Game_Simulation& Sim() { return *driver.simulation; }
    Entity_Handle Spawn_Unit(Entity_Type::Id type, glm::vec3 where, Owner_Type owner) {
        Spawn_Request request;
        request.type = type;
        request.position = where;
        Unit_Spawn_Params params;
        params.owner = owner;
        request.Set_Unit_Params(params);
        return Sim().spawn_queue->Post_Spawn(*Sim().entities, request);
    }
    bool Alive(Entity_Handle entity) { return Sim().entities->Is_Valid(entity); }
    float Health(Entity_Handle entity) {
        const Component_Health* record = Sim().components.Get<Component_Health>().Find_Component(entity);
        return record ? record->health : -1.0f;
    }
    void Set_Health(Entity_Handle entity, float health) {
        Sim().components.Get<Component_Health>().Get_Component(entity).health = health;
    }
    void Steps(int32_t count) {
        for (int32_t i = 0; i < count; ++i) driver.Step(DT);
    }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <typename Done>
    bool Run_Until(float seconds, Done done) {
        for (float t = 0.0f; t < seconds; t += DT) {
            driver.Step(DT);
            if (done()) return true;
        }
        return false;
    }

    Simulation_Factories factories;
    Sim_Driver driver;
    Entity_Handle hero = ENTITY_NONE;
    glm::vec3 at{0.0f};
};

TEST(Blasts_And_Fire, ABlastOfAnExplodingUnitHurtsTheHeroAndAMinionInItsReachAndNotOneBeyond) {
    struct Case {
        const char* name;
        Entity_Type::Id unit;
    };
    const Case cases[] = {{"bombshroom", Entity_Type::et_unit_bombshroom}, {"robo chaser", Entity_Type::et_unit_robo_chaser}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hazard_World world;
        // The unit stands against the hero, as it stands once it has walked up;
        // one minion beside it, one far to the west.
        const glm::vec3 blast_at = world.at + glm::vec3(0.45f, 0.0f, 0.0f);
        const Entity_Handle unit = world.Spawn_Unit(c.unit, blast_at, Owner_Type::enemy);
        const Entity_Handle near_minion =
            world.Spawn_Unit(Entity_Type::et_unit_soldier_melee, blast_at + glm::vec3(0.0f, 0.9f, 0.0f), Owner_Type::player);
        const Entity_Handle far_minion =
            world.Spawn_Unit(Entity_Type::et_unit_soldier_melee, world.at + glm::vec3(-6.0f, 0.0f, 0.0f), Owner_Type::player);
        world.Steps(1);
        ASSERT_TRUE(world.Alive(unit));
        const float hero_before = world.Health(world.hero);
        const float near_before = world.Health(near_minion);
        const float far_before = world.Health(far_minion);
        ASSERT_GT(hero_before, 0.0f);
        ASSERT_GT(near_before, 0.0f);
        // It senses the hero, fuses, pulses three times and blows.
        ASSERT_TRUE(world.Run_Until(10.0f, [&] { return world.Health(unit) <= 0.0f || !world.Alive(unit); }));
        world.Steps(10);
        EXPECT_LT(world.Health(world.hero), hero_before);
        EXPECT_LT(world.Health(near_minion), near_before);
        EXPECT_EQ(world.Health(far_minion), far_before);
    }
}

TEST(Blasts_And_Fire, AUnitStandingOnABurningCellLosesHealthAtTheSpamInterval) {
    Hazard_World world;
    const Fire_Config& fire = *world.Sim().configuration->Get_Fire_Config(Fire_Config_Id(0));
    const glm::vec3 spot = world.at + glm::vec3(-4.0f, 0.0f, 0.0f);
    const Entity_Handle unit = world.Spawn_Unit(Entity_Type::et_unit_soldier_melee, spot, Owner_Type::player);
    world.Steps(1);
    // A fire that neither spreads nor burns out while the test watches.
    Spawn_Request request;
    request.type = Entity_Type::et_grass_fire;
    request.position = world.Sim().components.Get<Component_Position>().Get_Component(unit).position;
    Grass_Fire_Params params;
    params.generation = fire.max_spread_generations;
    params.burn_time = 100.0f;
    params.spread_delay = 1000.0f;
    request.Set_Grass_Fire_Params(params);
    world.Sim().spawn_queue->Post_Spawn(*world.Sim().entities, request);

    std::vector<float> hits;  // the times its health dropped
    float health = world.Health(unit);
    for (float t = 0.0f; t < 2.0f; t += DT) {
        world.Steps(1);
        const float now = world.Health(unit);
        if (now < health) hits.push_back(t);
        health = now;
    }
    ASSERT_GE(hits.size(), 4u) << "health " << health;
    EXPECT_NEAR(hits[0], fire.damage_first_wait, 3.0f * DT);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], fire.damage_spawn_interval, 2.0f * DT) << i;
}

TEST(Blasts_And_Fire, AFireSpidersDeathHurtsWhatStandsBesideIt) {
    Hazard_World world;
    const glm::vec3 spider_at = world.at + glm::vec3(1.0f, 0.0f, 0.0f);
    const Entity_Handle spider = world.Spawn_Unit(Entity_Type::et_unit_spider_fire, spider_at, Owner_Type::enemy);
    const Entity_Handle beside =
        world.Spawn_Unit(Entity_Type::et_unit_soldier_melee, spider_at + glm::vec3(0.0f, 0.7f, 0.0f), Owner_Type::player);
    const Entity_Handle far_minion =
        world.Spawn_Unit(Entity_Type::et_unit_soldier_melee, world.at + glm::vec3(-6.0f, 0.0f, 0.0f), Owner_Type::player);
    world.Steps(1);
    const float hero_before = world.Health(world.hero);
    const float beside_before = world.Health(beside);
    const float far_before = world.Health(far_minion);
    world.Set_Health(spider, 0.0f);
    ASSERT_TRUE(world.Run_Until(10.0f, [&] { return !world.Alive(spider); }));
    world.Steps(10);
    EXPECT_LT(world.Health(world.hero), hero_before);
    EXPECT_LT(world.Health(beside), beside_before);
    EXPECT_EQ(world.Health(far_minion), far_before);
}

}  // namespace
