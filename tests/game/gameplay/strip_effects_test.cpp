// Ribbons, swipes, light columns and tiny-trail points: the strips they write
// for the trail pass, how they fade and end, and the values that would divide
// by zero or overrun a record.
#include "game/gameplay/strip_effects.h"

#include "effects_world.h"
#include "game/schema/config_types_effects.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

// Tweaks chosen for edge cases: the bear ribbon has an end factor of 0 and a fade distance of 0,
// the candy swipe a time_in of 0, and the captain swipe asks for 200 slices.
const char* const STRIP_TWEAKS = R"({
  "Ribbon_Config": {
    "hero_bear_boost": {"death_fade_time": 0.5, "thickness": 0.4, "end_thickness_factor": 0, "fade_distance": 0},
    "meteorite": {"thickness": 0.4, "fade_distance": 1}
  },
  "Swipe_Animation_Config": {
    "candy_gun_shoot": {"sprite_id": "id_trail_glowy_ribbon", "slice_count": 32, "time_in": 0, "time_hold": 0.5,
                        "time_out": 0.5},
    "captain_melee_down": {"sprite_id": "id_trail_glowy_ribbon", "slice_count": 200,
                           "edge_a": {"angle_offset": {"x": 0.5, "y": 0.5}}, "edge_b": {"angle_offset": {"x": 1.5, "y": 1.5}}}
  }
})";

// Config ids as plain ints, so table rows and the Ribbon helper can take them.
constexpr int32_t BEAR = int32_t(Ribbon_Config_Id::hero_bear_boost);
constexpr int32_t METEORITE = int32_t(Ribbon_Config_Id::meteorite);
constexpr int32_t CANDY = int32_t(Swipe_Animation_Config_Id::candy_gun_shoot);
constexpr int32_t CAPTAIN = int32_t(Swipe_Animation_Config_Id::captain_melee_down);

struct Strip_Test : testing::Test {
    Effects_World world{STRIP_TWEAKS};
    // The database and camera view every update call takes; they are references into the world, so
    // they live as long as the fixture.
    const Tweak_DB& db = *world.tweaks.db;
    const Camera_View& view = world.output->camera_view;

    // Adds a ribbon record and writes the points oldest first at head, wrapping at
    // RIBBON_RING_SIZE.
    Component_Ribbon& Ribbon(Entity_Handle entity, int32_t config, std::initializer_list<glm::vec3> points) {
        Component_Ribbon& ribbon = world.Add<Component_Ribbon>(entity);
        ribbon.config = Ribbon_Config_Id(config);
        for (const glm::vec3& p : points) {
            ribbon.points[ribbon.head] = p;
            ribbon.head = (ribbon.head + 1) % RIBBON_RING_SIZE;
        }
        return ribbon;
    }
    // Trail instances written to this frame's output so far; each update that draws appends one.
    uint32_t Trails() const { return world.output->trails.Size(); }
    const Trail_Instance& Trail(uint32_t i) const { return world.output->trails.items[i]; }
};

TEST_F(Strip_Test, ARibbonDrawsTwoVerticesAPointAndNothingWithOnePoint) {
    Ribbon_Processor ribbons(*world.sim);
    const Entity_Handle one = world.Make(glm::vec3(0.0f));
    // One point forms no segment, so no trail is written.
    ribbons.Update_Ribbon(db, view, 0.1f, one, Ribbon(one, METEORITE, {{10.0f, 10.0f, 0.0f}}));
    EXPECT_EQ(Trails(), 0u);
    const Entity_Handle two = world.Make(glm::vec3(0.0f));
    ribbons.Update_Ribbon(db, view, 0.1f, two, Ribbon(two, METEORITE, {{10.0f, 10.0f, 0.0f}, {12.0f, 10.0f, 0.0f}}));
    ASSERT_EQ(Trails(), 1u);
    // Two vertices per point, one on each side of the line.
    EXPECT_EQ(Trail(0).point_count, 4);
    // Both ends fade to nothing over the fade distance.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(Trail(0).points[k].colour.a, 0.0f);
    EXPECT_EQ(Trail(0).points[0].uv, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(Trail(0).points[1].uv, glm::vec2(0.5f, 1.0f));
}

TEST_F(Strip_Test, ARibbonOfNoLengthNeitherTapersNorFadesAndAZeroFactorTapersToAPoint) {
    Ribbon_Processor ribbons(*world.sim);
    // The bear boost ribbon: end factor 0, fade distance 0.
    const Entity_Handle still = world.Make(glm::vec3(0.0f));
    // Three equal points give length 0, and the fade distance is 0 too; neither may lead to a NaN.
    ribbons.Update_Ribbon(db, view, 0.0f, still, Ribbon(still, BEAR, {{5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}}));
    ASSERT_EQ(Trails(), 1u);
    for (int k = 0; k < Trail(0).point_count; ++k) {
        EXPECT_FALSE(std::isnan(Trail(0).points[k].position.z));
        // Red stays full on every vertex, so nothing fades.
        EXPECT_FLOAT_EQ(Trail(0).points[k].colour.r, 1.0f);
    }
    const Entity_Handle moving = world.Make(glm::vec3(0.0f));
    ribbons.Update_Ribbon(db, view, 0.0f, moving,
                          Ribbon(moving, BEAR, {{5.0f, 5.0f, 0.0f}, {6.0f, 6.0f, 0.0f}, {7.0f, 7.0f, 0.0f}}));
    ASSERT_EQ(Trails(), 2u);
    // The oldest point has no width; the newest the full half thickness.
    const Trail_Instance& trail = Trail(1);
    // Vertices 0 and 1 sit on the oldest point; with an end factor of 0 they meet.
    EXPECT_NEAR(glm::length(trail.points[0].position - trail.points[1].position), 0.0f, 1e-5f);
    // The middle pair keeps width; 0.1 is well under the 0.4 thickness.
    EXPECT_GT(glm::length(trail.points[2].position - trail.points[3].position), 0.1f);
}

TEST_F(Strip_Test, ADyingRibbonFadesOverItsFadeTimeThenEnds) {
    Ribbon_Processor ribbons(*world.sim);
    const Entity_Handle entity = world.Make(glm::vec3(0.0f));
    Component_Ribbon& ribbon = Ribbon(entity, BEAR, {{5.0f, 5.0f, 0.0f}, {6.0f, 6.0f, 0.0f}});
    // A fade of 0 puts the ribbon in its dying phase, timed against death_fade_time 0.5.
    ribbon.fade = 0.0f;
    // 0.25 s of the 0.5 s halves red at vertex 2.
    ribbons.Update_Ribbon(db, view, 0.25f, entity, ribbon);  // half way
    ASSERT_EQ(Trails(), 1u);
    EXPECT_FLOAT_EQ(Trail(0).points[2].colour.r, 0.5f);
    world.Flush_Queue();
    // Halfway through the fade, no destroy has been posted.
    EXPECT_TRUE(world.Alive(entity));
    // Another 0.25 s reaches the end of the fade: red drops to 0 and the destroy is posted.
    ribbons.Update_Ribbon(db, view, 0.25f, entity, ribbon);
    ASSERT_EQ(Trails(), 2u);  // still drawn in its last step
    EXPECT_FLOAT_EQ(Trail(1).points[2].colour.r, 0.0f);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
}

TEST_F(Strip_Test, SwipesFillTheirRecordHoldTheirSliceCountAndMirrorTheirArc) {
    Sword_Swipe_Processor swipes(*world.sim);
    struct Row {
        int32_t config;
        uint8_t mirror;
        int32_t vertices;
    };
    // A time_in of 0 must not divide; 200 slices are held to 32.
    const Row rows[] = {{CANDY, 0, 64}, {CAPTAIN, 0, 64}, {CAPTAIN, 1, 64}};
    for (const Row& row : rows) {
        // Rotation 0.25 at (10,10); the mirror check reflects about this angle.
        const Entity_Handle entity = world.Make(glm::vec3(10.0f, 10.0f, 0.0f), 0.25f);
        Component_Swipe_Animation& swipe = world.Add<Component_Swipe_Animation>(entity);
        swipe.config = Swipe_Animation_Config_Id(row.config);
        swipe.mirror = row.mirror;
        // Trails are written in row order, so Trail(i) belongs to rows[i].
        swipes.Update_Swipe(db, 0.005f, entity, swipe);
    }
    ASSERT_EQ(Trails(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Trail(i).point_count, rows[i].vertices);
        // No NaN even with the candy swipe's time_in of 0.
        for (int k = 0; k < Trail(i).point_count; ++k) EXPECT_FALSE(std::isnan(Trail(i).points[k].colour.r));
    }
    // The mirrored arc is the plain one reflected about the rotation (0.25).
    const glm::vec3 centre(10.0f, 10.0f, 0.0f);
    for (int k = 0; k < 64; ++k) {
        // Rows 1 and 2 differ only in the mirror flag, so vertex k of one can be compared with
        // vertex k of the other.
        const glm::vec3 plain = Trail(1).points[k].position - centre, mirrored = Trail(2).points[k].position - centre;
        const float plain_angle = std::atan2(plain.y, plain.x), mirrored_angle = std::atan2(mirrored.y, mirrored.x);
        // Reflected about 0.25, a plain angle of 0.5 pairs with a mirrored angle of 0.0.
        EXPECT_NEAR(plain_angle - 0.25f, -(mirrored_angle - 0.25f), 1e-4f) << k;
    }
}

TEST_F(Strip_Test, ASwipeFollowsItsEntityUntilItDiesThenFinishesWhereItWas) {
    Sword_Swipe_Processor swipes(*world.sim);
    const Entity_Handle carrier = world.Make(glm::vec3(3.0f, 4.0f, 0.0f), 1.0f);
    const Entity_Handle entity = world.Make(glm::vec3(0.0f));
    Component_Swipe_Animation& swipe = world.Add<Component_Swipe_Animation>(entity);
    swipe.config = Swipe_Animation_Config_Id(CANDY);
    // While the carrier lives, the swipe copies its position and rotation on each update.
    swipe.follow = carrier;
    swipes.Update_Swipe(db, 0.1f, entity, swipe);
    const Component_Position& place = *world.Get<Component_Position>(entity);
    EXPECT_EQ(place.position, glm::vec3(3.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(place.rotation, 1.0f);
    // Moved and then destroyed before the next update, so the swipe never sees the new place.
    world.sim->components.Get<Component_Position>().Find_Component(carrier)->position = glm::vec3(8.0f);
    world.sim->spawn_queue->Post_Destroy(carrier);
    world.Flush_Queue();
    swipes.Update_Swipe(db, 0.1f, entity, swipe);
    // With the carrier gone, the swipe keeps its last copied place.
    EXPECT_EQ(place.position, glm::vec3(3.0f, 4.0f, 0.0f));
    // Ten more 0.1 s updates make 1.2 s, past the candy swipe's 0.5 s hold plus 0.5 s out, so it
    // posts its own destroy.
    for (int i = 0; i < 10; ++i) swipes.Update_Swipe(db, 0.1f, entity, swipe);
    world.Flush_Queue();
    EXPECT_FALSE(world.Alive(entity));
}

TEST_F(Strip_Test, TheFiveHundredAndThirteenthWriterDrawsNothing) {
    Ribbon_Processor ribbons(*world.sim);
    const Entity_Handle entity = world.Make(glm::vec3(0.0f));
    Component_Ribbon& ribbon = Ribbon(entity, METEORITE, {{5.0f, 5.0f, 0.0f}, {6.0f, 6.0f, 0.0f}});
    // One write more than FRAME_OUTPUT_TRAIL_CAPACITY; the extra one is dropped and the list stays
    // full.
    for (int i = 0; i < FRAME_OUTPUT_TRAIL_CAPACITY + 1; ++i) ribbons.Update_Ribbon(db, view, 0.0f, entity, ribbon);
    EXPECT_EQ(Trails(), uint32_t(FRAME_OUTPUT_TRAIL_CAPACITY));
}

TEST_F(Strip_Test, LightColumnsStandFanOutAndSurviveZeroTimesAndHeights) {
    Light_Column_Config& config = *db.Get_Light_Column_Config(Light_Column_Config_Id(0));
    // Config 0 is edited in place for each row; this copy lets it be put back at the end.
    const Light_Column_Config saved = config;
    Light_Column_Processor columns(*world.sim);
    struct Row {
        const char* what;
        int32_t count;
        float angle_spacing;
        float time;
        float height;
        int32_t trails;
    };
    const Row rows[] = {
        {"one upright column", 1, 0.25f, 1.0f, 4.0f, 1},
        {"three fanned", 3, 0.25f, 1.0f, 4.0f, 3},
        {"no time: at its end", 1, 0.0f, 0.0f, 4.0f, 1},
        {"no height: 0.01 high", 1, 0.0f, 1.0f, 0.0f, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts with an empty list, so Trail(0) is this row's first column.
        world.output->trails.Clear();
        config.column_count = row.count;
        // Every key holds the same value, so the envelope gives that value at any age.
        config.angle_spacing = Envelope_Simple{0.0f, 1.0f, row.angle_spacing, row.angle_spacing, row.angle_spacing, row.angle_spacing};
        config.pos_spacing = Envelope_Simple{0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        config.height = Envelope_Simple{0.0f, 1.0f, row.height, row.height, row.height, row.height};
        // A time of 0 must not divide; the column is then read at its end.
        config.time = row.time;
        const Entity_Handle entity = world.Make(glm::vec3(10.0f, 10.0f, 0.0f));
        Component_Light_Column& column = world.Add<Component_Light_Column>(entity);
        column.config = 0;
        // Halfway through a 1 s life, for the rows that have one.
        column.age = 0.5f;
        columns.Update(db, view, 1.0f / 60.0f, entity, column);
        ASSERT_EQ(Trails(), uint32_t(row.trails));
        for (uint32_t i = 0; i < Trails(); ++i) {
            const Trail_Instance& trail = Trail(i);
            ASSERT_EQ(trail.point_count, 8);
            // The foot is the midpoint of the first vertex pair and the top is the midpoint of the
            // last pair of 8.
            const glm::vec3 foot = (trail.points[0].position + trail.points[1].position) * 0.5f;
            const glm::vec3 top = (trail.points[6].position + trail.points[7].position) * 0.5f;
            EXPECT_NEAR(glm::length(foot - glm::vec3(10.0f, 10.0f, 0.0f)), 0.0f, 1e-4f);  // one base point
            // A height of 0 is raised to 0.01, so the column still has length.
            const float expected_height = std::max(0.01f, row.height);
            EXPECT_NEAR(glm::length(top - foot), expected_height, 1e-4f);
            const float lean = std::acos(std::clamp((top - foot).z / glm::length(top - foot), -1.0f, 1.0f));
            // Columns fan evenly about upright: with 3 columns and a spacing of 0.25, the leans
            // are 0.25, 0 and 0.25 radians.
            EXPECT_NEAR(lean, std::abs(float(i) - float(row.count - 1) * 0.5f) * row.angle_spacing, 1e-3f);
            EXPECT_EQ(trail.points[0].colour, glm::vec4(0.0f));  // the foot and the top carry no light
            EXPECT_EQ(trail.points[7].colour, glm::vec4(0.0f));
            EXPECT_FLOAT_EQ(trail.points[2].colour.a, 0.0f);  // adds light
        }
    }
    // Puts config 0 back to its tweak values.
    config = saved;
}

TEST_F(Strip_Test, AFullTrailListIsLoggedByTheColumns) {
    Light_Column_Processor columns(*world.sim);
    // Fills the list so the column cannot get a trail.
    for (int i = 0; i < FRAME_OUTPUT_TRAIL_CAPACITY; ++i) world.output->Append_Trail();
    const Entity_Handle entity = world.Make(glm::vec3(10.0f, 10.0f, 0.0f));
    Component_Light_Column& column = world.Add<Component_Light_Column>(entity);
    column.config = 0;
    Log_Capture log;
    columns.Update(db, view, 0.1f, entity, column);
    // Running out of room is logged by name, and the update returns normally.
    EXPECT_TRUE(log.Contains("Light_Column_Processor::Update: Could not allocate Simulator_Frame_Output::Trail"));
}

TEST_F(Strip_Test, TinyTrailPointsGoOutOnceAndMultiCountsAreHeld) {
    Tiny_Trail_Processor trails(*world.sim);
    const Entity_Handle single = world.Make(glm::vec3(0.0f));
    Component_Tiny_Trail& one = world.Add<Component_Tiny_Trail>(single);
    one.config = 2;
    // A set previous point means one point to send this step.
    one.previous = glm::vec3(1.0f, 2.0f, 3.0f);
    const Entity_Handle beam = world.Make(glm::vec3(0.0f));
    Component_Beam_Trail& many = world.Add<Component_Beam_Trail>(beam);
    many.config = 3;
    for (int i = 0; i < 5; ++i) many.points.Push(glm::vec3(float(i)));
    many.points.count = 40;  // a count past its 32 points reads only those
    // Stores the step's dt and gathers the points of both records into the output.
    trails.Collect_Points(0.02f);
    EXPECT_FLOAT_EQ(world.output->step_dt, 0.02f);
    // One point from the single trail plus 32 from the beam, whose count of 40 is held to 32, make
    // 33.
    ASSERT_EQ(world.output->tiny_trail_points.count, 33);
    EXPECT_EQ(world.output->tiny_trail_points.items[0].entity, single);
    EXPECT_EQ(world.output->tiny_trail_points.items[0].position, glm::vec3(1.0f, 2.0f, 3.0f));
    // Beam points follow from index 1, so index 3 holds its third point, vec3(2).
    EXPECT_EQ(world.output->tiny_trail_points.items[3].position, glm::vec3(2.0f));
    // Reset to FLT_MAX once sent, so the point goes out only once.
    EXPECT_EQ(one.previous.x, FLT_MAX);
    // The beam's list is emptied once collected.
    EXPECT_EQ(many.points.count, 0u);
    world.output->tiny_trail_points.Clear();
    trails.Collect_Points(0.02f);
    // With nothing new, a second collection adds no points.
    EXPECT_EQ(world.output->tiny_trail_points.count, 0);
}

}  // namespace
