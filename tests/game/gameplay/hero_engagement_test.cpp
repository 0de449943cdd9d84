// The skeletons of the game's own data against the hero, in the whole
// simulation: a group takes the hero as its members' target once the hero
// stands within its sensor's reach (half the targeting's sensor size from the
// group's place) with a clear line, and then strikes it; a hero beyond that
// reach is left alone.
#include "game/gameplay/gameplay_factories.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/level_manager.h"
#include "game/sim/persistent_status.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Read_Data_File() {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Engagement {
    int32_t members_on_hero = 0;  // the most at once
    int32_t hero_hit = 0;
};

// A group of `config` posted `distance` east of the landed hero on a flat
// level; ten seconds of fighting.
Engagement Fight(Group_Spawn_Config_Id config, float distance) {
    Simulation_Factories factories = Default_Simulation_Factories();
    Add_Gameplay_Processors(factories);
    const std::string text = Read_Data_File();
    Sim_Driver driver(text.c_str(), &factories,
                      Make_Test_Level(11, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32));
    Game_Simulation& simulation = *driver.simulation;
    for (int32_t i = 0; i < 240; ++i) driver.Step();  // the hero lands, the enemies' start delay runs out
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    Spawn_Request request;
    request.type = Entity_Type::et_group_spawn;
    request.position = Level_Manager::Get_Hero_Position(simulation) + glm::vec3(distance, 0.0f, 0.0f);
    Group_Spawn_Params params;
    params.group = config;
    request.Set_Group_Spawn_Params(params);
    simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
    Engagement seen;
    for (int32_t i = 0; i < 600; ++i) {
        driver.Step();
        const Component_Pool_Of<Unit_Group_Targeting>& records = simulation.components.Get<Unit_Group_Targeting>();
        for (uint32_t r = 0; r < records.Count(); ++r) {
            int32_t on_hero = 0;
            for (const Entity_Handle target : records.Record_At(r).targets) on_hero += target == hero ? 1 : 0;
            seen.members_on_hero = std::max(seen.members_on_hero, on_hero);
        }
    }
    seen.hero_hit = simulation.Status().stats ? simulation.Status().stats->stat_hero_got_hit : -1;
    return seen;
}

TEST(Hero_Engagement, SkeletonsTakeTheHeroWithinTheirSensorsReachAndLeaveItBeyond) {
    struct Case {
        const char* name;
        Group_Spawn_Config_Id group;
        float distance;
        bool engaged;
    };
    // Melee groups see 3.5 units about their place, archers 5.5.
    const Case cases[] = {
        {"melee group 2.5 away", Group_Spawn_Config_Id::tier_1_skellington_melee, 2.5f, true},
        {"archer group 5 away", Group_Spawn_Config_Id::tier_1_skellington_archer, 5.0f, true},
        {"melee group 7 away", Group_Spawn_Config_Id::tier_1_skellington_melee, 7.0f, false},
    };
    for (const Case& c : cases) {
        const Engagement seen = Fight(c.group, c.distance);
        if (c.engaged) {
            EXPECT_GE(seen.members_on_hero, 2) << c.name;
            EXPECT_GE(seen.hero_hit, 1) << c.name;
        } else {
            EXPECT_EQ(seen.members_on_hero, 0) << c.name;
            EXPECT_EQ(seen.hero_hit, 0) << c.name;
        }
    }
}

}  // namespace
