// The physics, sensor and path finding tasks inside a simulation stepped by hand.
#include "engine/graphics/vector_list.h"
#include "game/sim/entity_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/path_finding.h"
#include "game/sim/physics_bodies.h"
#include "game/sim/physics_processor_box2d.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/sensor_processor.h"
#include "game/tweaks/tweaks_simulation.h"
#include "sim_test_support.h"
#include "support/log_capture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <set>
#include <vector>

namespace {

// Test harness over Sim_Driver. Add_Body and Add_Sensor create an entity with a physics body or a
// sensor component, and the other helpers read back sensor hits, positions, the physics task's
// body table and the debug primitives of the last step.
struct World : Sim_Driver {
    World() : Sim_Driver() {}
    Game_Simulation& Sim() { return *simulation; }

    // Physics_Kind_And_Shape packs kind and shape together; z sets the height the body starts at,
    // which the height test checks after a step.
    Entity_Handle Add_Body(glm::vec2 at, int kind, int shape = PHYSICS_SHAPE_CIRCLE, float size = 0.3f, float z = 0.0f) {
        const Entity_Handle entity = Sim().entities->Create();
        Sim().components.Get<Component_Position>().Add_Component(entity)->position = {at.x, at.y, z};
        Component_Physics_Body* body = Sim().components.Get<Component_Physics_Body>().Add_Component(entity);
        body->kind_and_shape = Physics_Kind_And_Shape(kind, shape);
        body->size = size;
        return entity;
    }
    // Passing with_position as false leaves the entity without Component_Position, for sensors
    // that must take their place from a parent.
    Entity_Handle Add_Sensor(glm::vec2 at, uint8_t category, float size = 1.0f, uint8_t shape = COLLIDER_CIRCLE,
                             bool with_position = true) {
        const Entity_Handle entity = Sim().entities->Create();
        if (with_position) Sim().components.Get<Component_Position>().Add_Component(entity)->position = {at.x, at.y, 0};
        Component_Sensor* sensor = Sim().components.Get<Component_Sensor>().Add_Component(entity);
        sensor->category = category;
        sensor->size = size;
        sensor->shape = shape;
        return entity;
    }
    Component_Sensor& Sensor(Entity_Handle entity) { return Sim().components.Get<Component_Sensor>().Get_Component(entity); }
    // Copies detected_count handles from the list Sensor_Detected returns into a set, so tests
    // compare hits without depending on their order.
    std::set<Entity_Handle> Detected(Entity_Handle entity) {
        const Component_Sensor& sensor = Sensor(entity);
        const Entity_Handle* list = Sensor_Detected(Sim(), sensor);
        std::set<Entity_Handle> result;
        for (int32_t i = 0; i < sensor.detected_count; ++i) result.insert(list[i]);
        return result;
    }
    glm::vec3 Position(Entity_Handle entity) {
        return Sim().components.Get<Component_Position>().Get_Component(entity).position;
    }
    const Physics_Body_Table& Bodies() {
        // The cast relies on the physics task slot holding a Physics_Processor_Box2D.
        return static_cast<const Physics_Processor_Box2D*>(Sim().Task(SIM_TASK_PHYSICS))->Bodies();
    }
    int Count_Debug(Vector_Primitive_Kind kind) const {
        int count = 0;
        // Counts the debug primitives of one kind in the frame output, which only gets primitives
        // while a visualize tweak is on.
        for (uint32_t i = 0; i < output->debug_vectors.count; ++i) count += output->debug_vectors.primitives[i].kind == kind;
        return count;
    }
};

TEST(Physics_Task, AnIndexReusedInOneStepGetsAFreshBody) {
    World world;
    Game_Simulation& sim = world.Sim();
    const Entity_Handle first = world.Add_Body({4, 4}, 8);
    sim.components.Get<Component_Physics_Body>().Get_Component(first).requested_velocity = {5, 0};
    world.Step();
    // The requested velocity is applied during the step, so x moving past 4 shows the first entity
    // had a live body.
    EXPECT_GT(world.Position(first).x, 4.0f);

    // Every other index taken, so the next entity reuses the freed one.
    while (sim.entities->Alive_Count() < int32_t(ENTITY_CAPACITY)) sim.entities->Create();
    sim.components.Remove_Entity(first);
    sim.entities->Destroy(first);
    const Entity_Handle second = world.Add_Body({12, 9}, 8);
    // Same slot but a different handle: the handle carries more than the index, so the body table
    // must notice that the owner changed.
    ASSERT_EQ(Entity_Index(second), Entity_Index(first));
    ASSERT_NE(second, first);
    world.Step();
    // Had the old body been kept for the reused index, the entity would take the old body's place
    // and speed instead of (12, 9) and zero.
    EXPECT_EQ(world.Bodies().Owner(Entity_Index(second)), second);
    EXPECT_EQ(glm::vec2(world.Position(second)), glm::vec2(12, 9));
    EXPECT_EQ(sim.components.Get<Component_Physics_Body>().Get_Component(second).velocity, glm::vec2(0, 0));
}

TEST(Physics_Task, ALiveEntityThatLosesItsComponentLosesItsBody) {
    World world;
    world.Step();
    const int32_t level_bodies = world.Bodies().Body_Count();  // the fence round the level
    const Entity_Handle unit = world.Add_Body({4, 4}, 0);
    world.Step();
    EXPECT_TRUE(world.Bodies().Has_Body(Entity_Index(unit)));
    // The entity stays alive and only its component goes, yet the next step must still drop the
    // body.
    world.Sim().components.Get<Component_Physics_Body>().Remove_Component(unit);
    world.Step();
    EXPECT_FALSE(world.Bodies().Has_Body(Entity_Index(unit)));
    // The body count is back to the level's own bodies, so nothing was left behind.
    EXPECT_EQ(world.Bodies().Body_Count(), level_bodies);
}

TEST(Physics_Task, WalkersFollowTheGroundFlyersKeepTheirHeight) {
    World world;
    Level_Manager::Queue_Cell_Update_2x2(world.Sim(), 4, 4);  // a bump of one step under the walker
    const Entity_Handle walker = world.Add_Body({4, 4}, 0, PHYSICS_SHAPE_CIRCLE, 0.3f, 3.0f);
    const Entity_Handle flyer = world.Add_Body({8, 4}, PHYSICS_KIND_AIR, PHYSICS_SHAPE_CIRCLE, 0.3f, 3.0f);
    const Entity_Handle fence = world.Add_Body({12, 4}, PHYSICS_KIND_FENCE, PHYSICS_SHAPE_SQUARE, 1.0f, 3.0f);
    world.Step();
    const glm::vec3 at = world.Position(walker);
    // The walker's height is set from the terrain under it, which is above 0 because of the raised
    // cells, instead of staying at the 3 it started with.
    EXPECT_EQ(at.z, Level_Manager::Get_Terrain_Height(world.Sim(), at.x, at.y));
    EXPECT_GT(at.z, 0.0f);
    EXPECT_EQ(world.Position(flyer).z, 3.0f);
    EXPECT_EQ(world.Position(fence).z, 3.0f) << "static bodies are not written back";
}

TEST(Physics_Task, AnEntityWithoutAPositionGetsNoBody) {
    World world;
    const Entity_Handle loose = world.Sim().entities->Create();
    world.Sim().components.Get<Component_Physics_Body>().Add_Component(loose);
    Log_Capture log;
    for (int i = 0; i < 3; ++i) world.Step();
    // There are three steps but only one message, so the missing position is reported once rather
    // than on every step.
    EXPECT_EQ(log.Count("has no position, or one that is not finite"), 1);
    EXPECT_FALSE(world.Bodies().Has_Body(Entity_Index(loose)));
}

// A body the engine left with a position or velocity that is not a number would
// spread it, through the contacts it is in, to every body it touches: it leaves
// the world before the next step, its entity ends, and it never gets a body again.
TEST(Physics_Task, ABodyGoneNonFiniteLeavesTheWorldAndItsEntityEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        bool position;  // else the velocity
    } cases[] = {{"position", true}, {"velocity", false}};
    for (const auto& c : cases) {
        World world;
        Game_Simulation& sim = world.Sim();
        const Entity_Handle victim = world.Add_Body({6.0f, 6.0f}, 0);
        const Entity_Handle neighbour = world.Add_Body({6.4f, 6.0f}, 0);  // overlapping: in contact with it
        const Entity_Handle far_away = world.Add_Body({20.0f, 12.0f}, 5);
        world.Step();
        Physics_Body_Table& table = static_cast<Physics_Processor_Box2D*>(sim.Task(SIM_TASK_PHYSICS))->Bodies();
        b2Body* body = table.World().GetBodyList();
        while (body && body != table.Body(Entity_Index(victim))) body = body->GetNext();
        ASSERT_NE(body, nullptr) << c.name;
        if (c.position)
            body->SetTransform(b2Vec2(nan, 6.0f), 0.0f);
        else
            body->SetLinearVelocity(b2Vec2(nan, nan));

        Log_Capture log;
        for (int i = 0; i < 4; ++i) {
            // Pushing the neighbour toward the victim keeps the two in contact, so a NaN leaking
            // through the contact would show up in the neighbour's values.
            sim.components.Get<Component_Physics_Body>().Get_Component(neighbour).requested_velocity = {-1.0f, 0.0f};
            world.Step();
        }
        // One log line for the one bad body across all four steps.
        EXPECT_EQ(log.Count("has a body whose position or velocity is not finite; taken out of the world"), 1) << c.name;
        EXPECT_FALSE(sim.entities->Is_Valid(victim)) << c.name;
        EXPECT_FALSE(table.Has_Body(Entity_Index(victim))) << c.name;
        // Both the touching body and the one far away must keep finite positions and velocities.
        for (const Entity_Handle other : {neighbour, far_away}) {
            ASSERT_TRUE(table.Has_Body(Entity_Index(other))) << c.name;
            const glm::vec3 at = world.Position(other);
            const glm::vec2 velocity = sim.components.Get<Component_Physics_Body>().Get_Component(other).velocity;
            EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << c.name;
            EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << c.name;
        }
    }
}

TEST(Physics_Task, TheDebugViewDrawsCirclesAndOutlines) {
    World world;
    world.Add_Body({4, 4}, 0);
    world.Add_Body({8, 4}, PHYSICS_KIND_FENCE, PHYSICS_SHAPE_SQUARE, 1.0f);
    world.Step();
    // Nothing is drawn while the visualize tweak is off.
    EXPECT_EQ(world.output->debug_vectors.count, 0u);
    Tweak_Scope<bool> view(physics__box2d__debug__visualize, true);
    world.Step();
    EXPECT_GE(world.Count_Debug(VECTOR_CIRCLE), 1);
    // At least one circle for the round body and at least four lines for the outline of the square
    // fence.
    EXPECT_GE(world.Count_Debug(VECTOR_LINE), 4);
}

TEST(Sensor_Task, CategoriesDecideWhoListsWhom) {
    World world;
    const Entity_Handle weapon = world.Add_Sensor({5, 5}, Sensor_Type::st_detector_WEAPON_HERO);
    const Entity_Handle enemy = world.Add_Sensor({5.5f, 5}, SENSOR_CATEGORY_ENEMY);
    const Entity_Handle far_enemy = world.Add_Sensor({9, 5}, SENSOR_CATEGORY_ENEMY);
    world.Step();
    // Only the enemy half a unit away overlaps the weapon's detector; the one 4 units off is out
    // of reach.
    EXPECT_EQ(world.Detected(weapon), std::set<Entity_Handle>{enemy});
    // An enemy sensor is only something to be found, so it lists nothing itself.
    EXPECT_EQ(world.Sensor(enemy).detected_count, 0);
    EXPECT_EQ(world.Sensor(far_enemy).detected_count, 0);
}

TEST(Sensor_Task, ADetectorListsEveryDetectableItOverlaps) {
    World world;
    const Entity_Handle weapon = world.Add_Sensor({5, 5}, Sensor_Type::st_detector_WEAPON_HERO, 2.0f);
    std::set<Entity_Handle> expected;
    expected.insert(world.Add_Sensor({4, 5}, SENSOR_CATEGORY_ENEMY, 0.5f));
    expected.insert(world.Add_Sensor({6, 5}, Sensor_Type::st_base_prop, 0.5f, COLLIDER_SQUARE));
    expected.insert(world.Add_Sensor({5, 6.5f}, SENSOR_CATEGORY_ENVIRONMENT, 0.5f));
    world.Add_Sensor({5, 5}, SENSOR_CATEGORY_PLAYER, 0.5f);  // the hero's own side: not hit
    // This sensor sits within the weapon's reach but is not among the three the weapon lists; what
    // it lists itself is the one player sensor.
    const Entity_Handle other = world.Add_Sensor({5.2f, 5}, SENSOR_CATEGORY_ENEMY_DETECT_UNITS, 0.5f);
    world.Step();
    // The weapon lists three of the overlapping sensors: the enemy, the square prop and the
    // environment sensor.
    EXPECT_EQ(world.Sensor(weapon).detected_count, 3);
    EXPECT_EQ(world.Detected(weapon), expected);
    EXPECT_EQ(world.Sensor(other).detected_count, 1) << "the enemy's unit detector sees the player";
}

TEST(Sensor_Task, SensorsOutOfPlayDetectNothing) {
    World world;
    const Entity_Handle weapon = world.Add_Sensor({5, 5}, Sensor_Type::st_detector_WEAPON_HERO);
    world.Add_Sensor({5.5f, 5}, SENSOR_CATEGORY_ENEMY);
    world.Step();
    ASSERT_EQ(world.Sensor(weapon).detected_count, 1);

    struct Case {
        const char* what;
        void (*apply)(Component_Sensor& sensor);
    };
    const Case cases[] = {
        {"disabled", [](Component_Sensor& s) { s.enabled = 0; }},
        {"never collected", [](Component_Sensor& s) { s.category = SENSOR_CATEGORY_NEVER_COLLECTED; }},
        {"an enemy asking for opponent buildings",
         [](Component_Sensor& s) { s.category = Sensor_Resolve_Category(Owner_Type::enemy, Sensor_Type::st_DETECT_OPPONENT_BUILDINGS); }},
    };
    // Each case starts from a working detector and checks that it still finds the enemy before
    // applying the change, so a 0 afterwards can only come from that change.
    for (const Case& c : cases) {
        Component_Sensor& sensor = world.Sensor(weapon);
        sensor.enabled = 1;
        sensor.category = Sensor_Type::st_detector_WEAPON_HERO;
        world.Step();
        ASSERT_EQ(world.Sensor(weapon).detected_count, 1) << c.what;
        c.apply(world.Sensor(weapon));
        world.Step();
        EXPECT_EQ(world.Sensor(weapon).detected_count, 0) << c.what;
    }
    {
        Tweak_Scope<bool> skip(sensor__debug__skip_detection, true);
        // The whole component is rebuilt rather than patched, so with detection skipped the count
        // must come out 0 whatever it held before.
        world.Sensor(weapon) = Component_Sensor{0, 0, 0, Sensor_Type::st_detector_WEAPON_HERO, 1, 1.0f};
        world.Step();
        EXPECT_EQ(world.Sensor(weapon).detected_count, 0) << "detection skipped";
    }
}

TEST(Sensor_Task, ASensorWithoutPositionUsesItsParents) {
    World world;
    Game_Simulation& sim = world.Sim();
    const Entity_Handle weapon = world.Add_Sensor({5, 5}, Sensor_Type::st_detector_WEAPON_HERO);
    const Entity_Handle body = sim.entities->Create();
    sim.components.Get<Component_Position>().Add_Component(body)->position = {5.5f, 5.0f, 0.0f};
    const Entity_Handle child = world.Add_Sensor({}, SENSOR_CATEGORY_ENEMY, 1.0f, COLLIDER_CIRCLE, false);
    // The child has no position of its own, so its sensor uses the body's (5.5, 5), which is
    // within the weapon's reach.
    ASSERT_TRUE(sim.entities->Set_Parent(body, child));
    world.Add_Sensor({}, SENSOR_CATEGORY_ENEMY, 1.0f, COLLIDER_CIRCLE, false);  // no position, no parent
    Log_Capture log;
    for (int i = 0; i < 3; ++i) world.Step();
    EXPECT_EQ(world.Detected(weapon), std::set<Entity_Handle>{child});
    // The orphan, with neither a position nor a parent, is reported once over three steps and is
    // never detected.
    EXPECT_EQ(log.Count("Sensor_Processor: sensor of entity"), 1);
}

TEST(Sensor_Task, TheDebugViewDrawsCirclesAndSquares) {
    World world;
    world.Add_Sensor({5, 5}, SENSOR_CATEGORY_ENEMY);
    world.Add_Sensor({9, 5}, SENSOR_CATEGORY_PLAYER, 1.0f, COLLIDER_SQUARE);
    Tweak_Scope<bool> view(sensor__debug__visualize, true);
    world.Step();
    // Each sensor is drawn once, in its own shape.
    EXPECT_EQ(world.Count_Debug(VECTOR_CIRCLE), 1);
    EXPECT_EQ(world.Count_Debug(VECTOR_RECTANGLE), 1);
}

TEST(Path_Finding_Task, FieldsFillInStepByStepAndAreDrawnOnRequest) {
    Log_Capture log;
    World world;
    EXPECT_EQ(log.Count("Path_Finding: using 512kb of memory for path finding data"), 1);  // 16 x 16
    EXPECT_EQ(log.Count("Path_Finding: using 2048kb of memory for long path data"), 1);
    for (int i = 0; i < 5; ++i) world.Step();
    // Path data is invalidated once at the start, and then one field is computed per step, so five
    // steps give five fields.
    EXPECT_EQ(log.Count("Path_Finding: path data invalidated, recalculating all paths"), 1);
    EXPECT_EQ(world.Sim().path_finding->Computed_Count(), 5);

    // Steer through the simulation: over open ground it goes straight.
    EXPECT_EQ(Path_Finding::Steer(world.Sim(), {1.5f, 1.5f}, {10.5f, 1.5f}), glm::vec2(1, 0));

    // Both views stay on for the rest of the test, so the two steps below draw the path data and
    // the cache spots.
    Tweak_Scope<bool> path_view(pathing__debug__visualize_path_data, true);
    Tweak_Scope<bool> cache_view(pathing__debug__visualize_cache_spots, true);
    world.Step();  // asks for the field of the debug cell, clamped into the level
    world.Step();
    EXPECT_EQ(world.Count_Debug(VECTOR_LINE), 16 * 16 - 1) << "every cell but the target has a direction";
    EXPECT_GE(world.Count_Debug(VECTOR_RECTANGLE), 6);
}

}  // namespace
