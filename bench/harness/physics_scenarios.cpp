/*
 * Fills a level with bare physics bodies and sensors and no gameplay records. It adds four fence
 * squares beyond the edges, three polygon lakes, `units` moving circles alternating player and
 * enemy, and `projectiles` air bodies with weapon sensors. Every random draw comes from the
 * simulation's generator in a fixed order, so reordering the draws moves every body for the same
 * seed.
 */
#include "bench/harness/physics_scenarios.h"

#include "bench/harness/sim_harness.h"
#include "game/sim/entity_manager.h"
#include "game/sim/generated_level.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/sensor_categories.h"

#include <cmath>

namespace {

Entity_Handle Add_Body(Game_Simulation& simulation, glm::vec3 at, int32_t kind, int32_t shape, float size) {
    const Entity_Handle entity = simulation.entities->Create();
    simulation.components.Get<Component_Position>().Add_Component(entity)->position = at;
    Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Add_Component(entity);
    body->kind_and_shape = Physics_Kind_And_Shape(kind, shape);
    body->size = size;
    return entity;
}

void Add_Sensor(Game_Simulation& simulation, Entity_Handle entity, uint8_t category, float size) {
    Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Add_Component(entity);
    sensor->category = category;
    sensor->size = size;
}

// A round lake: one polygon of eight points about its centre.
void Add_Lake(Game_Simulation& simulation, glm::vec2 centre, float radius) {
    const Entity_Handle lake =
        Add_Body(simulation, glm::vec3(centre, 0.0f), PHYSICS_KIND_LAKE, PHYSICS_SHAPE_POLYGONS, 1.0f);
    Component_Physics_Polygons* shapes = simulation.components.Get<Component_Physics_Polygons>().Add_Component(lake);
    shapes->polygons.Reset(1);
    Physics_Polygon& polygon = *shapes->polygons.begin();
    polygon.vertex_count = 8;
    for (int32_t i = 0; i < 8; ++i) {
        // Eight points pi/4 apart close the circle, stored relative to the centre rather than
        // added to it.
        const float angle = float(i) * 0.78539816f;
        polygon.vertices[i] = radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
}

}  // namespace

void Populate_Bodies_And_Sensors(Sim_Harness& harness, int32_t units, int32_t projectiles) {
    Game_Simulation& simulation = harness.Simulation();
    Random_Generator& random = *simulation.random;
    const float width = float(simulation.parameters->generated_level->width);
    const float height = float(simulation.parameters->generated_level->height);

    // Each fence square has size m = max(width, height) and stands m beyond the middle of one
    // edge: on a 64 x 48 level the left one is centred at (-64, 24).
    const float m = std::fmax(width, height);
    const glm::vec2 fence[4] = {{-m, height / 2}, {width + m, height / 2}, {width / 2, -m}, {width / 2, height + m}};
    for (const glm::vec2 centre : fence) Add_Body(simulation, glm::vec3(centre, 0.0f), PHYSICS_KIND_FENCE, PHYSICS_SHAPE_SQUARE, m);
    const glm::vec3 lakes[3] = {{0.3f, 0.3f, 0.07f}, {0.7f, 0.6f, 0.05f}, {0.25f, 0.75f, 0.045f}};
    // Lakes are placed by fractions of the level and sized by its width alone: on a 64 x 48 level
    // the first is centred at (19.2, 14.4) with radius 4.48.
    for (const glm::vec3 lake : lakes) Add_Lake(simulation, {lake.x * width, lake.y * height}, lake.z * width);

    for (int32_t i = 0; i < units; ++i) {
        const bool player = (i & 1) == 0;
        const glm::vec3 at(random.Range(0.5f, width - 0.5f), random.Range(0.5f, height - 0.5f), 0.0f);
        const float size = random.Range(0.25f, 0.45f);
        // Kinds cycle 0 to 6 by index, and the body's own sensor takes the body's size.
        const Entity_Handle unit = Add_Body(simulation, at, int32_t(i % 7), PHYSICS_SHAPE_CIRCLE, size);
        const float angle = random.Range(0.0f, 6.2831853f);
        const float speed = random.Range(0.5f, 2.0f);
        simulation.components.Get<Component_Physics_Body>().Get_Component(unit).requested_velocity =
            speed * glm::vec2(std::cos(angle), std::sin(angle));
        const Owner_Type owner = player ? Owner_Type::player : Owner_Type::enemy;
        Add_Sensor(simulation, unit, Sensor_Kind_Table_Get(owner), size);
        // Every enemy (odd i) and every player unit with i a multiple of 4 gets a detection sensor
        // of reach 2.5 on a separate entity, three units in four.
        if (i % 2 == 1 || i % 4 == 0) {
            const Entity_Handle eyes = simulation.entities->Create();
            simulation.entities->Set_Parent(unit, eyes);
            Add_Sensor(simulation, eyes, Sensor_Resolve_Category(owner, Sensor_Type::st_DETECT_OPPONENT_UNITS), 2.5f);
        }
    }
    for (int32_t i = 0; i < projectiles; ++i) {
        // Shots alternate player and enemy from i = 0, start 1 up and fly at speeds of 6 to 10.
        const Owner_Type owner = (i & 1) ? Owner_Type::enemy : Owner_Type::player;
        const glm::vec3 at(random.Range(1.0f, width - 1.0f), random.Range(1.0f, height - 1.0f), 1.0f);
        const Entity_Handle shot = Add_Body(simulation, at, PHYSICS_KIND_AIR, PHYSICS_SHAPE_CIRCLE, 0.15f);
        const float angle = random.Range(0.0f, 6.2831853f);
        simulation.components.Get<Component_Physics_Body>().Get_Component(shot).requested_velocity =
            random.Range(6.0f, 10.0f) * glm::vec2(std::cos(angle), std::sin(angle));
        Add_Sensor(simulation, shot, Sensor_Resolve_Category(owner, Sensor_Type::st_WEAPON), 0.3f);
    }
}
