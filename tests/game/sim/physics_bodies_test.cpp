#include "game/sim/physics_bodies.h"

#include "support/log_capture.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// This is one sixtieth of a second, the default step length for World::Step.
constexpr float STEP = 1.0f / 60.0f;

// The generation is stored in the high 16 bits and the index in the low 16. For example, Handle(3,
// 2) is 0x00020003. Read_Back is passed only the index part, through the mask 0xFFFF.
uint32_t Handle(uint32_t index, uint32_t generation = 1) { return (generation << 16) | index; }

Component_Physics_Body Body_Of(int kind, int shape = PHYSICS_SHAPE_CIRCLE, float size = 0.3f) {
    Component_Physics_Body body;
    body.kind_and_shape = Physics_Kind_And_Shape(kind, shape);
    body.size = size;
    return body;
}

// The square's corners run counterclockwise around the origin, so a half size of 1 gives a square
// with sides of length 2.
Physics_Polygon Square_Polygon(float half) {
    Physics_Polygon polygon;
    const glm::vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    for (int i = 0; i < 4; ++i) polygon.vertices[i] = corners[i];
    polygon.vertex_count = 4;
    return polygon;
}

// A small world: the table, and the bodies' components and places by entity index.
struct World {
    std::unique_ptr<Physics_Body_Table> table = std::make_unique<Physics_Body_Table>();
    struct Entity {
        uint32_t handle;
        Component_Physics_Body body;
        Component_Position position;
        std::vector<Physics_Polygon> polygons;
    };
    std::vector<Entity> entities;

    // Entities get handle generation 1, and each entity's index is its position in the vector. The
    // tests use this index to reach both the entity and its body.
    int Add(Component_Physics_Body body, glm::vec2 at, std::vector<Physics_Polygon> polygons = {}) {
        const uint32_t index = uint32_t(entities.size());
        entities.push_back({Handle(index), body, {{at.x, at.y, 0.0f}, 0.0f}, std::move(polygons)});
        return int(index);
    }
    // One physics step as the task runs it, without the ground.
    void Step(float dt = STEP) {
        for (Entity& e : entities) {
            table->Apply(e.handle, e.body, &e.position, e.polygons.data(), int32_t(e.polygons.size()));
        }
        table->Step(dt, 1, 1);
        for (Entity& e : entities) {
            glm::vec2 place;
            // The position is written only when Read_Back returns true. A static body or an index
            // with no body leaves the component's place as it is.
            if (table->Read_Back(e.handle & 0xFFFFu, e.body, dt, 30.0f, place)) {
                e.position.position.x = place.x;
                e.position.position.y = place.y;
            }
        }
    }
    glm::vec2 Place(int i) const { return entities[size_t(i)].position.position; }
};

// Kinds 0 to 8 are dynamic, 9 to 11 static, 12 dynamic but disabled, and 13 dynamic with zero
// density. Kinds 7 and 8 use mask 13 (binary 1101), which is missing bit 2. Bit 2 is the category
// of kind 11, so those two kinds pass through kind-11 bodies.
TEST(Physics_Bodies, BodiesTakeTheirKindsTypeFilterAndDamping) {
    struct Case {
        int kind;
        b2BodyType type;
        float density, damping;
        uint16_t category, mask;
        bool enabled;
    };
    const Case cases[] = {
        {0, b2_dynamicBody, 50.0f, 5.0f, 1, 15, true},  {3, b2_dynamicBody, 150.0f, 5.0f, 1, 15, true},
        {6, b2_dynamicBody, 0.2f, 5.0f, 1, 15, true},   {7, b2_dynamicBody, 1.0f, 5.0f, 1, 13, true},
        {8, b2_dynamicBody, 1.0f, 0.5f, 1, 13, true},   {9, b2_staticBody, 0.0f, 0.0f, 1, 15, true},
        {10, b2_staticBody, 0.0f, 0.0f, 1, 15, true},   {11, b2_staticBody, 0.0f, 0.0f, 2, 15, true},
        {12, b2_dynamicBody, 0.0f, 0.0f, 1, 15, false}, {13, b2_dynamicBody, 0.0f, 0.0f, 1, 15, true},
    };
    for (const Case& c : cases) {
        World world;
        world.Add(Body_Of(c.kind), {4, 4});
        world.Step();
        const b2Body* body = world.table->Body(0);
        ASSERT_NE(body, nullptr) << "kind " << c.kind;
        EXPECT_EQ(body->GetType(), c.type) << "kind " << c.kind;
        EXPECT_EQ(body->IsEnabled(), c.enabled) << "kind " << c.kind;
        EXPECT_TRUE(body->IsFixedRotation());
        EXPECT_FLOAT_EQ(body->GetLinearDamping(), c.damping) << "kind " << c.kind;
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_FLOAT_EQ(fixture->GetDensity(), c.density) << "kind " << c.kind;
        EXPECT_EQ(fixture->GetFilterData().categoryBits, c.category);
        EXPECT_EQ(fixture->GetFilterData().maskBits, c.mask);
        EXPECT_EQ(fixture->GetFriction(), 0.0f);
        EXPECT_EQ(fixture->GetRestitution(), 0.0f);
    }
}

// Kinds 0, 5 and 6 keep the request in the component and apply it on every Apply call. Kinds 7, 8,
// 12 and 13 take the request once, when the body is made, and then clear it. Static kinds clear
// the request without moving.
TEST(Physics_Bodies, RequestedVelocityReachesTheBodyOnceOrEveryStepByKind) {
    struct Case {
        int kind;
        bool kept;          // the component's requested velocity survives the first step
        float first_speed;  // right after the step that made the body, before damping
        bool every_step;    // a velocity requested later still reaches the body
    };
    const Case cases[] = {
        {0, true, 0.0f, true},   {5, true, 0.0f, true},    {6, true, 0.0f, true},
        {7, false, 2.0f, false}, {8, false, 2.0f, false},  {9, false, 0.0f, false},
        {10, false, 0.0f, false}, {11, false, 0.0f, false}, {12, false, 2.0f, false},  // an inactive body keeps it unused
        {13, false, 2.0f, false},
    };
    for (const Case& c : cases) {
        World world;
        Component_Physics_Body body = Body_Of(c.kind);
        body.requested_velocity = {2.0f, 0.0f};
        world.Add(body, {4, 4});
        world.table->Apply(Handle(0), world.entities[0].body, &world.entities[0].position, nullptr, 0);
        const b2Body* made = world.table->Body(0);
        ASSERT_NE(made, nullptr);
        EXPECT_FLOAT_EQ(made->GetLinearVelocity().x, c.first_speed) << "kind " << c.kind;
        EXPECT_EQ(world.entities[0].body.requested_velocity.x, c.kept ? 2.0f : 0.0f) << "kind " << c.kind;

        world.table->Step(STEP, 1, 1);
        world.entities[0].body.requested_velocity = {3.0f, 0.0f};
        world.table->Apply(Handle(0), world.entities[0].body, &world.entities[0].position, nullptr, 0);
        EXPECT_EQ(made->GetLinearVelocity().x == 3.0f, c.every_step) << "kind " << c.kind;
        // Apply on a body that already exists leaves the component's request alone. The request is
        // cleared only on the Apply call that creates the body.
        EXPECT_EQ(world.entities[0].body.requested_velocity.x, 3.0f) << "kind " << c.kind << ": only made bodies clear it";
    }
}

TEST(Physics_Bodies, APushShrinksByTheDecelerationEachStep) {
    World world;
    Component_Physics_Body body = Body_Of(0);
    body.push = {0.0f, 15.0f};
    world.Add(body, {4, 4});
    // In the first step, the push shrinks by 30 × 0.25 = 7.5, from 15 to 7.5. It does not reach
    // the body yet, so the velocity read back is 0.
    world.Step(0.25f);  // makes the body; the push is not applied yet, only decays
    EXPECT_FLOAT_EQ(world.entities[0].body.push.y, 7.5f);
    EXPECT_FLOAT_EQ(world.entities[0].body.velocity.y, 0.0f);
    // In the second step, the 7.5 of push is applied, and then the push shrinks by another 7.5 to
    // 0. Damping keeps the velocity read back above 0 but below 7.5.
    world.Step(0.25f);  // velocity = requested + push, then damped while stepping
    EXPECT_FLOAT_EQ(world.entities[0].body.push.y, 0.0f);
    EXPECT_GT(world.entities[0].body.velocity.y, 0.0f);
    EXPECT_LT(world.entities[0].body.velocity.y, 7.5f);
    EXPECT_GT(world.Place(0).y, 4.0f);
}

TEST(Physics_Bodies, APushOnAThrownObjectIsOneImpulseByItsMass) {
    World world;
    // A size of 0.5 is the half extent, so the square is 1 × 1. At density 1, its mass is 1.
    Component_Physics_Body body = Body_Of(7, PHYSICS_SHAPE_SQUARE, 0.5f);  // 1 x 1 at density 1: mass 1
    world.Add(body, {4, 4});
    world.Step();
    world.entities[0].body.push = {2.0f, 0.0f};
    world.table->Apply(Handle(0), world.entities[0].body, &world.entities[0].position, nullptr, 0);
    // With mass 1, a push of 2 gives a speed of 1. The velocity change is half the push divided by
    // the mass. The push is cleared once it has been applied.
    EXPECT_NEAR(world.table->Body(0)->GetLinearVelocity().x, 2.0f * 0.5f, 1e-5f);
    EXPECT_EQ(world.entities[0].body.push, glm::vec2(0.0f, 0.0f));
}

// The engine leaves a dynamic body without density weightless; a push divided by
// no weight would give a velocity that is not a number.
TEST(Physics_Bodies, ABodyOfAKindWithoutDensityWeighsOneAndTakesAPushAsSuch) {
    for (const int kind : {int(PHYSICS_KIND_INACTIVE), 13}) {
        World world;
        world.Add(Body_Of(kind), {4, 4});
        world.Step();
        ASSERT_NE(world.table->Body(0), nullptr) << "kind " << kind;
        // Both kinds get a mass of 1 even with zero density. So the push of (2, -4) becomes a
        // velocity of (1, -2), the same as for a body of mass 1.
        EXPECT_FLOAT_EQ(world.table->Body(0)->GetMass(), 1.0f) << "kind " << kind;
        world.entities[0].body.push = {2.0f, -4.0f};
        world.table->Apply(Handle(0), world.entities[0].body, &world.entities[0].position, nullptr, 0);
        const b2Vec2 velocity = world.table->Body(0)->GetLinearVelocity();
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << "kind " << kind;
        EXPECT_NEAR(velocity.x, 2.0f * 0.5f, 1e-5f) << "kind " << kind;
        EXPECT_NEAR(velocity.y, -4.0f * 0.5f, 1e-5f) << "kind " << kind;
        world.Step();
        EXPECT_TRUE(std::isfinite(world.Place(0).x) && std::isfinite(world.Place(0).y)) << "kind " << kind;
    }
}

TEST(Physics_Bodies, AnInactiveBodyNeitherMovesNorCollides) {
    World world;
    Component_Physics_Body still = Body_Of(PHYSICS_KIND_INACTIVE, PHYSICS_SHAPE_SQUARE, 1.0f);
    still.requested_velocity = {5.0f, 0.0f};
    const int block = world.Add(still, {8, 4});
    Component_Physics_Body walker = Body_Of(0);
    const int unit = world.Add(walker, {5, 4});
    // Over 120 steps (2 seconds) at a speed of 3, the walker moves past x = 10. To get there, it
    // must pass through the block's square at x = 8, so going beyond 10 means the two did not
    // collide.
    for (int i = 0; i < 120; ++i) {
        world.entities[size_t(unit)].body.requested_velocity = {3.0f, 0.0f};
        world.Step();
    }
    // The block was given a requested velocity of 5, but it never leaves (8, 4).
    EXPECT_EQ(world.Place(block), glm::vec2(8, 4));
    EXPECT_GT(world.Place(unit).x, 10.0f) << "walked through the inactive body";
}

TEST(Physics_Bodies, ThrownAndFlyingThingsCrossLakesWalkersStop) {
    for (int kind = 0; kind <= 8; ++kind) {
        World world;
        // The lake is a square with sides of 2 centred at x = 10, so it spans x = 9 to 11. The
        // movers start at x = 7.
        world.Add(Body_Of(PHYSICS_KIND_LAKE, PHYSICS_SHAPE_POLYGONS, 1.0f), {10, 4}, {Square_Polygon(1.0f)});
        Component_Physics_Body mover = Body_Of(kind);
        mover.requested_velocity = {40.0f, 0.0f};  // taken once by kinds 7 and 8
        const int unit = world.Add(mover, {7, 4});
        for (int i = 0; i < 180; ++i) {
            if (kind <= 6) world.entities[size_t(unit)].body.requested_velocity = {3.0f, 0.0f};
            world.Step();
        }
        if (kind <= 6) {
            // A walker with radius 0.3 stops at about 9 - 0.3 = 8.7, which is under the 8.8 limit.
            EXPECT_LT(world.Place(unit).x, 8.8f) << "kind " << kind << " waded into the lake";
        } else {
            // Kinds 7 and 8 are thrown once at a speed of 40 and then coast. They must pass the
            // lake's far edge at 11 with their whole radius, which puts them past 11.5.
            EXPECT_GT(world.Place(unit).x, 11.5f) << "kind " << kind << " did not cross the lake";
        }
    }
}

TEST(Physics_Bodies, TheFenceHoldsUnitsPushingOutwards) {
    World world;
    const float width = 16, height = 12, m = 16;
    // Each fence square has a half size of 16 and is centred 16 outside an edge. For example, the
    // left square spans x = -32 to 0, so its inner face lies exactly on the field's border.
    const glm::vec2 centres[4] = {{-m, height / 2}, {width + m, height / 2}, {width / 2, -m}, {width / 2, height + m}};
    for (const glm::vec2 centre : centres) world.Add(Body_Of(PHYSICS_KIND_FENCE, PHYSICS_SHAPE_SQUARE, m), centre);
    const glm::vec2 pushes[4] = {{-6, 0}, {6, 0}, {0, -6}, {0, 6}};
    int units[4];
    for (int i = 0; i < 4; ++i) units[i] = world.Add(Body_Of(i), glm::vec2(width / 2, height / 2) + 0.1f * pushes[i]);
    // For 240 steps (4 seconds), units of kinds 0 to 3 each push outward at a speed of 6. None of
    // them may end up outside the field from 0 to 16 by 0 to 12.
    for (int step = 0; step < 240; ++step) {
        for (int i = 0; i < 4; ++i) world.entities[size_t(units[i])].body.requested_velocity = pushes[i];
        world.Step();
    }
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = world.Place(units[i]);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, width);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, height);
    }
}

TEST(Physics_Bodies, AReusedIndexGetsAFreshBody) {
    World world;
    Component_Physics_Body body = Body_Of(8);
    body.requested_velocity = {5.0f, 0.0f};
    world.Add(body, {4, 4});
    world.Step();
    EXPECT_EQ(world.table->Owner(0), Handle(0, 1));
    // Destroying the body frees index 0 and leaves the table with no bodies.
    world.table->Destroy_Body(0);
    EXPECT_FALSE(world.table->Has_Body(0));
    EXPECT_EQ(world.table->Body_Count(), 0);

    // Index 0 now belongs to an entity of generation 2. Apply gives it a new body at the new
    // component's place, (20, 9), with zero velocity, instead of keeping the old body's position
    // and motion.
    world.entities[0] = {Handle(0, 2), Body_Of(8), {{20, 9, 0}, 0.0f}, {}};
    world.Step();
    EXPECT_EQ(world.table->Owner(0), Handle(0, 2));
    EXPECT_EQ(world.Place(0), glm::vec2(20, 9));
    EXPECT_EQ(world.entities[0].body.velocity, glm::vec2(0, 0));
}

// The physics task walks the bodies by index in this order, its own and the
// read-back both: every body once, lowest index first, none that is gone.
TEST(Physics_Bodies, TheWalkOverBodiesVisitsEachLiveBodyInIndexOrder) {
    const uint32_t indices[] = {0, 1, 63, 64, 65, 127, 4000, ENTITY_CAPACITY - 1};
    auto table = std::make_unique<Physics_Body_Table>();
    // An empty table's walk ends at once: Next_Body returns ENTITY_CAPACITY when no live index is
    // at or above its argument.
    EXPECT_EQ(table->Next_Body(0), uint32_t(ENTITY_CAPACITY));
    for (const uint32_t index : indices) {
        Component_Physics_Body body = Body_Of(8);
        // Each body is given its own x position, taken from the index modulo 64, plus 1.
        const Component_Position at{{float(index % 64) + 1.0f, 1.0f, 0.0f}, 0.0f};
        table->Apply(Handle(index), body, &at, nullptr, 0);
    }
    auto walk = [&] {
        std::vector<uint32_t> seen;
        // Next_Body(i) returns the lowest live index that is at least i, so starting the next
        // search at i + 1 visits each body once, in index order.
        for (uint32_t i = table->Next_Body(0); i < ENTITY_CAPACITY; i = table->Next_Body(i + 1)) seen.push_back(i);
        return seen;
    };
    EXPECT_EQ(walk(), std::vector<uint32_t>(std::begin(indices), std::end(indices)));
    // Indices 66 to 126 have no body, so the search from 66 jumps to 127.
    EXPECT_EQ(table->Next_Body(66), 127u);
    EXPECT_EQ(table->Next_Body(ENTITY_CAPACITY), uint32_t(ENTITY_CAPACITY));
    table->Destroy_Body(63);
    table->Destroy_Body(ENTITY_CAPACITY - 1);
    table->Destroy_Body(0);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{1, 64, 65, 127, 4000}));
}

TEST(Physics_Bodies, BadComponentsAreLoggedOnceAndKeptFromTheWorld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Physics_Polygon two_points = Square_Polygon(1.0f);
    two_points.vertex_count = 2;
    Physics_Polygon nine_points = Square_Polygon(1.0f);
    nine_points.vertex_count = 9;
    Physics_Polygon flat = Square_Polygon(1.0f);
    flat.vertex_count = 3;
    flat.vertices[0] = {0, 0};
    flat.vertices[1] = {1, 1};
    flat.vertices[2] = {2, 2};
    Physics_Polygon one_spot;
    // These four points lie within 0.001 of each other.
    one_spot.vertex_count = 4;  // four points closer than the engine's welding distance
    one_spot.vertices[0] = {0.0f, 0.0f};
    one_spot.vertices[1] = {0.001f, 0.0f};
    one_spot.vertices[2] = {0.0f, 0.001f};
    one_spot.vertices[3] = {0.001f, 0.001f};
    Physics_Polygon not_finite = Square_Polygon(1.0f);
    not_finite.vertices[2].x = nan;

    struct Case {
        const char* what;
        Component_Physics_Body body;
        glm::vec2 at;
        std::vector<Physics_Polygon> polygons;
        const char* log;
        bool has_body;
        int fixtures;
    };
    Component_Physics_Body kind_14 = Body_Of(0);
    kind_14.kind_and_shape = uint8_t(0x0E);
    Component_Physics_Body kind_15 = Body_Of(0);
    kind_15.kind_and_shape = uint8_t(0x0F);  // an unknown collider type name reads as 2147483647
    const Case cases[] = {
        {"kind 14", kind_14, {4, 4}, {}, "has physics kind 14, outside 0 to 13", true, 1},
        {"kind 15", kind_15, {4, 4}, {}, "has physics kind 15, outside 0 to 13", true, 1},
        {"shape 3", Body_Of(0, 3), {4, 4}, {}, "has body shape 3", false, 0},
        {"shape 15", Body_Of(0, 15), {4, 4}, {}, "has body shape 15", false, 0},
        {"size 0", Body_Of(0, PHYSICS_SHAPE_CIRCLE, 0.0f), {4, 4}, {}, "needs a size above 0", false, 0},
        {"negative square", Body_Of(0, PHYSICS_SHAPE_SQUARE, -1.0f), {4, 4}, {}, "needs a size above 0", false, 0},
        {"size NaN", Body_Of(0, PHYSICS_SHAPE_CIRCLE, nan), {4, 4}, {}, "needs a size above 0", false, 0},
        {"polygons missing", Body_Of(11, PHYSICS_SHAPE_POLYGONS, 1.0f), {4, 4}, {}, "but no collision polygons", false, 0},
        {"only bad polygons", Body_Of(11, PHYSICS_SHAPE_POLYGONS, 1.0f), {4, 4},
         {two_points, nine_points, flat, one_spot, not_finite}, "collision polygon 0 of 2 points", false, 0},
        {"one good polygon among bad", Body_Of(11, PHYSICS_SHAPE_POLYGONS, 1.0f), {4, 4},
         {flat, Square_Polygon(1.0f), two_points}, "collision polygon 0 of 3 points", true, 1},
        {"position not finite", Body_Of(0), {nan, 4}, {}, "or one that is not finite", false, 0},
        {"position infinite", Body_Of(0), {4, -inf}, {}, "or one that is not finite", false, 0},
    };
    for (const Case& c : cases) {
        World world;
        world.Add(c.body, c.at, c.polygons);
        Log_Capture log;
        // Three steps are run, but each case must log its message only once, in a single line that
        // names Physics_Processor_Box2D. A broken component that never becomes a body must not log
        // again on every step.
        for (int i = 0; i < 3; ++i) world.Step();
        EXPECT_EQ(log.Count(c.log), 1) << c.what;
        EXPECT_EQ(log.Count("Physics_Processor_Box2D"), 1) << c.what;
        EXPECT_EQ(world.table->Has_Body(0), c.has_body) << c.what;
        if (c.has_body) {
            int fixtures = 0;
            for (const b2Fixture* f = world.table->Body(0)->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
            EXPECT_EQ(fixtures, c.fixtures) << c.what;
        }
    }

    // An unknown kind behaves as an inactive body: it never moves.
    World world;
    // Even with a requested velocity of 3, the unknown kind's body stays disabled and at (4, 4)
    // for ten steps.
    kind_15.requested_velocity = {3, 0};
    world.Add(kind_15, {4, 4});
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_FALSE(world.table->Body(0)->IsEnabled());
    EXPECT_EQ(world.Place(0), glm::vec2(4, 4));
}

TEST(Physics_Bodies, VelocitiesAndPushesThatAreNotFiniteAreDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    World world;
    const int unit = world.Add(Body_Of(0), {4, 4});
    world.Step();
    Log_Capture log;
    // The bad velocity and push are set again on each of the five steps. Each problem is logged
    // only once, and both values are dropped.
    for (int i = 0; i < 5; ++i) {
        world.entities[size_t(unit)].body.requested_velocity = {nan, 1.0f};
        world.entities[size_t(unit)].body.push = {std::numeric_limits<float>::infinity(), 0.0f};
        world.Step();
    }
    EXPECT_EQ(log.Count("requested velocity that is not finite"), 1);
    EXPECT_EQ(log.Count("push that is not finite"), 1);
    const glm::vec2 at = world.Place(unit);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    // Nothing else moves the unit, so it stays exactly at its starting place.
    EXPECT_EQ(at, glm::vec2(4, 4));
}

TEST(Physics_Bodies, StaticBodiesReportNothingBack) {
    World world;
    world.Add(Body_Of(PHYSICS_KIND_FENCE, PHYSICS_SHAPE_SQUARE, 2.0f), {4, 4});
    world.Step();
    Component_Physics_Body body = world.entities[0].body;
    glm::vec2 place{-1, -1};
    // Read_Back returns false for a static body at index 0 and for index 1, which has no body. In
    // both cases it leaves place unchanged at (-1, -1).
    EXPECT_FALSE(world.table->Read_Back(0, body, STEP, 30.0f, place));
    EXPECT_FALSE(world.table->Read_Back(1, body, STEP, 30.0f, place));
    EXPECT_EQ(place, glm::vec2(-1, -1));
}

}  // namespace
