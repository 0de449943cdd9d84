// The level's exit portal in a whole running simulation: the quake before it
// opens, its chunk rings, its queries, and the level's end once the hero has
// gone through.
#include "game/gameplay/gameplay_factories.h"
#include "game/gameplay/portal_processors.h"
#include "game/schema/config_types_portals.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_types.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/game_status.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/spawn_request.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

constexpr float DT = 1.0f / 60.0f;

// Earthquake damage of 6 through a sensor of size 1.1; Quake_Areas counts the damage areas that
// carry this action.
const char* const QUAKE_TWEAKS = R"({
  "Damage_Action_Config": {
    "earthquake_damage": {"damage_sensor_id": "default_environment_detector_1_tile", "damage_amount": 6}
  },
  "Damage_Sensor_Config": {
    "default_environment_detector_1_tile": {"size": 1.1, "center_distance": 0, "type": "st_detector_EARTHQUAKE_DAMAGE"}
  }
})";

// The default factories plus Add_Gameplay_Processors, which brings in the portal processor these
// tests step.
Simulation_Factories Portal_Factories() {
    Simulation_Factories factories = Default_Simulation_Factories();
    Add_Gameplay_Processors(factories);
    return factories;
}

// One running simulation on a test level; the constructor edits portal exit config 0 in place, and
// Open_Portal's spawn then uses that config.
struct Portal_World {
    explicit Portal_World(bool clear_area = true)
        : factories(Portal_Factories()),
          driver(QUAKE_TWEAKS, &factories, Make_Test_Level(5, Level_Sequence_Config_Id::debug, 0, GAME_MODE_BASIC, 32)) {
        config = Sim().configuration->Get_Portal_Level_Exit_Config(Portal_Level_Exit_Config_Id(0));
        // clear_surrounding_area decides whether the quake raises mounds; the 1 s open delay is
        // the span the quake test times.
        config->clear_surrounding_area = clear_area;
        config->portal_open_delay_time = 1.0f;
        driver.Step(DT);
    }
    Game_Simulation& Sim() { return *driver.simulation; }
    Entity_Handle Open_Portal(glm::vec2 at) {
        Spawn_Request request;
        request.type = Entity_Type::et_portal_level_exit;
        request.Place_On_Ground(Sim(), at);
        request.Set_Portal_Level_Exit_Params({Portal_Level_Exit_Config_Id(0)});
        // Post_Spawn only queues the request; the step after it builds the entity, and portal
        // keeps the handle that Record looks up.
        portal = Sim().spawn_queue->Post_Spawn(*Sim().entities, request);
        driver.Step(DT);
        return portal;
    }
    Component_Portal_Level_Exit& Record() { return Sim().components.Get<Component_Portal_Level_Exit>().Get_Component(portal); }
    // Counts the earthquake damage areas alive at this moment; Step_Until adds this count after
    // every step, so an area that lasts several steps is counted once for each of them.
    int32_t Quake_Areas() {
        int32_t count = 0;
        const Component_Pool_Of<Component_Damage_Area>& areas = Sim().components.Get<Component_Damage_Area>();
        for (uint32_t i = 0; i < areas.Count(); ++i)
            count += areas.Record_At(i).action == Damage_Action_Config_Id::earthquake_damage ? 1 : 0;
        return count;
    }
    // Steps until the portal is in `state`; the earthquake blows dealt meanwhile.
    int32_t Step_Until(int32_t state, int32_t limit = 900) {
        int32_t blows = 0;
        // Stops after limit steps (900 is 15 s) even if the state is never reached, so a portal
        // that never gets there cannot stall the test.
        for (int32_t i = 0; i < limit && Record().state != state; ++i) {
            driver.Step(DT);
            blows += Quake_Areas();
        }
        return blows;
    }

    Simulation_Factories factories;
    Sim_Driver driver;
    // Points into the simulation's own configuration, so changes made through it take effect on
    // later steps.
    Portal_Level_Exit_Config* config = nullptr;
    Entity_Handle portal = ENTITY_NONE;
};

// With no portal entity, every query returns its empty value and completing does nothing.
TEST(Portal_Level_Exit, NothingAnswersBeforeThereIsAPortal) {
    Portal_World world;
    EXPECT_FALSE(Portal_Level_Exit_Exists(world.Sim()));
    EXPECT_FALSE(Is_Portal_Level_Exit_Open(world.Sim()));
    EXPECT_EQ(Get_Portal_Level_Exit_Config(world.Sim()), nullptr);
    EXPECT_EQ(Get_Portal_Level_Exit_Position(world.Sim()), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(Get_Portal_Level_Exit_Age(world.Sim()), 0.0f);
    Set_Portal_Level_Exit_Complete(world.Sim());  // nothing to complete
}

TEST(Portal_Level_Exit, TheQuakeRaisesOneMoundPerIntervalAndWithoutClearingNone) {
    struct Case {
        const char* name;
        bool clear_area;
        int32_t least_blows;
        int32_t most_blows;
    };
    // 1 s of quake, the first mound after 0.2 s, then one every 0.2 s.
    const Case cases[] = {{"clearing", true, 3, 5}, {"no clearing", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Portal_World world(c.clear_area);
        world.Open_Portal({16.0f, 16.0f});
        ASSERT_TRUE(Portal_Level_Exit_Exists(world.Sim()));
        const int32_t blows = world.Step_Until(PORTAL_EXIT_OPENING);
        EXPECT_GE(blows, c.least_blows);
        EXPECT_LE(blows, c.most_blows);
        // The quake runs for the 1 s open delay, within three steps.
        EXPECT_NEAR(world.Record().earthquake_timer, 1.0f, 3.0f * DT);
    }
}

TEST(Portal_Level_Exit, OpensWithItsChunkRingsAndClosesBehindTheHeroToEndTheLevel) {
    Portal_World world;
    world.Open_Portal({16.0f, 16.0f});
    world.Step_Until(PORTAL_EXIT_OPENING);
    world.driver.Step(DT);  // the chunks are built
    const glm::vec3 centre = Get_Portal_Level_Exit_Position(world.Sim());
    // The portal's centre stands spawn_z above the entity's own position.
    EXPECT_NEAR(centre.z - world.Sim().components.Get<Component_Position>().Get_Component(world.portal).position.z,
                world.config->spawn_z, 1e-4f);
    world.Step_Until(PORTAL_EXIT_OPEN);
    EXPECT_TRUE(Is_Portal_Level_Exit_Open(world.Sim()));
    world.driver.Step(DT);
    // Two rings of PORTAL_MARKER_GROUP_SIZE chunks; once the portal is open, each chunk is a valid
    // entity 0.7 from the centre.
    for (int32_t ring = 0; ring < 2; ++ring)
        for (int32_t j = 0; j < PORTAL_MARKER_GROUP_SIZE; ++j) {
            const Entity_Handle chunk = world.Record().markers[ring][j];
            ASSERT_TRUE(world.Sim().entities->Is_Valid(chunk));
            const glm::vec3 at = world.Sim().components.Get<Component_Position>().Get_Component(chunk).position;
            EXPECT_NEAR(glm::distance(at, centre), 0.7f, 1e-3f);
            // value_c is checked only on chunks that have a sprite.
            if (const Component_Sprite* sprite = world.Sim().components.Get<Component_Sprite>().Find_Component(chunk)) {
                EXPECT_FLOAT_EQ(sprite->value_c, 1.0f);
            }
        }
    EXPECT_GT(Get_Portal_Level_Exit_Age(world.Sim()), 1.5f);

    // Marks the hero as through; the next step puts the portal in its closing state.
    Set_Portal_Level_Exit_Complete(world.Sim());
    world.driver.Step(DT);
    EXPECT_EQ(world.Record().state, PORTAL_EXIT_CLOSING);
    EXPECT_FALSE(Is_Portal_Level_Exit_Open(world.Sim()));
    // After 51 steps in all (0.85 s) the level is not yet finished; after 71 (about 1.18 s) it is.
    for (int32_t i = 0; i < 50; ++i) world.driver.Step(DT);
    EXPECT_FALSE(world.Sim().Status().level_finished);  // closing takes its second
    for (int32_t i = 0; i < 20; ++i) world.driver.Step(DT);
    EXPECT_TRUE(world.Sim().Status().level_finished);
}

TEST(Portal_Level_Exit, ChunksGrowFromTheCentreAsThePortalOpens) {
    Portal_World world;
    world.Open_Portal({16.0f, 16.0f});
    world.Step_Until(PORTAL_EXIT_OPENING);
    world.driver.Step(DT);
    // Fetches the processor from the simulation so Place_Portal_Chunks can be called directly with
    // any opening fraction.
    Portal_Level_Exit_Processor& processor =
        *static_cast<Portal_Level_Exit_Processor*>(world.Sim().Processor(SIM_PROCESSOR_PORTAL_LEVEL_EXIT));
    // A centre away from the portal's own, so the distances measure only where Place_Portal_Chunks
    // puts the chunks.
    const glm::vec3 centre(10.0f, 10.0f, 2.0f);
    struct Case {
        float f;
        float distance;
        float scale;
    };
    // At f = 0.75 a chunk sits 0.75 × 0.7 = 0.525 from the centre; the expected scale is 0, 0.5
    // and 1 at f = 0, 0.75 and 1.
    const Case cases[] = {{0.0f, 0.0f, 0.0f}, {0.75f, 0.525f, 0.5f}, {1.0f, 0.7f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        processor.Place_Portal_Chunks(world.Record(), centre, c.f, 0.0f);
        // Checks a single chunk, index 3 of the second ring.
        const Entity_Handle chunk = world.Record().markers[1][3];
        const glm::vec3 at = world.Sim().components.Get<Component_Position>().Get_Component(chunk).position;
        EXPECT_NEAR(glm::distance(at, centre), c.distance, 1e-4f);
        if (const Component_Sprite* sprite = world.Sim().components.Get<Component_Sprite>().Find_Component(chunk)) {
            EXPECT_NEAR(sprite->horizontal_scale, c.scale, 1e-5f);
        }
    }
}

}  // namespace
