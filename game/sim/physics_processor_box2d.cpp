/*
 * Runs the physics engine once per simulation step as a task, after the prepare task. Bodies whose
 * entity died or lost its physics body component are dropped first. Every component is then
 * applied to its body, bodies that have gone non-finite are taken out both before and after the
 * world steps, and positions, velocities and ground heights are written back. The
 * Physics_Body_Table and the debug drawer belong to the processor. The drawer's vector list is set
 * only for the length of one Draw call.
 */
#include "game/sim/physics_processor_box2d.h"

#include "engine/graphics/vector_list.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/physics_bodies.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <box2d/box2d.h>

// Draws the world's shapes into a debug vector list: circles as circles, polygons
// as their outlines, every primitive in the shape's colour.
class Physics_Debug_Drawer final : public b2Draw {
public:
    // The centre-of-mass flag makes the engine call DrawTransform for every body, which marks its
    // centre with a yellow cross of size 0.1.
    Physics_Debug_Drawer() { SetFlags(e_shapeBit | e_jointBit | e_aabbBit | e_centerOfMassBit); }

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override {
        // The modulo closes the outline: with 3 vertices the segments run 0-1, 1-2 and 2-0.
        for (int32 i = 0; i < count; ++i) DrawSegment(vertices[i], vertices[(i + 1) % count], colour);
    }
    // Solid polygons are drawn as outlines, the same as hollow ones.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override {
        DrawPolygon(vertices, count, colour);
    }
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override {
        Add(VECTOR_CIRCLE, centre, centre, radius, colour);
    }
    // The axis the engine passes is ignored, so a solid circle looks the same as a hollow one.
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour) override {
        DrawCircle(centre, radius, colour);
    }
    void DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& colour) override {
        Add(VECTOR_LINE, a, b, 0.0f, colour);
    }
    void DrawTransform(const b2Transform& transform) override {
        Add(VECTOR_CROSS, transform.p, transform.p, 0.1f, b2Color(1.0f, 1.0f, 0.0f, 1.0f));
    }
    void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override {
        Add(VECTOR_CROSS, point, point, size, colour);
    }

    Vector_List* list = nullptr;

private:
    // Every primitive is sent through here, so a null list drops it; the list is null outside
    // Run_Step's draw window.
    void Add(Vector_Primitive_Kind kind, const b2Vec2& a, const b2Vec2& b, float radius, const b2Color& colour) {
        if (!list) return;
        // The primitive is drawn opaque, whatever alpha the engine passes; start and end use the
        // same colour.
        const glm::vec4 rgba(colour.r, colour.g, colour.b, 1.0f);
        list->Add_Locked({kind, a.x, a.y, b.x, b.y, rgba, rgba, radius, list->line_width, 0, {}});
    }
};

namespace {
// A body whose position or velocity is not finite would hand it on, through the
// solver, to every body it touches: it leaves the world and its entity ends.
void Take_Out_Bodies_Gone_Wrong(Game_Simulation& simulation, Physics_Body_Table& bodies) {
    // The search resumes at index + 1, so removing the current body does not disturb the walk.
    for (uint32_t index = bodies.Next_Body(0); index < ENTITY_CAPACITY; index = bodies.Next_Body(index + 1)) {
        if (bodies.Body_Is_Finite(index)) continue;
        const Entity_Handle owner = bodies.Take_Out(index);
        // Without a spawn queue the body still leaves the world, but nothing ends its entity.
        if (simulation.spawn_queue) simulation.spawn_queue->Post_Destroy(owner);
    }
}
}  // namespace

Physics_Processor_Box2D::Physics_Processor_Box2D(Game_Simulation* owner_)
    : Game_Task("Physics_Processor_Box2D"),
      owner(owner_),
      bodies(std::make_unique<Physics_Body_Table>()),
      drawer(std::make_unique<Physics_Debug_Drawer>()) {}

Physics_Processor_Box2D::~Physics_Processor_Box2D() = default;

void Physics_Processor_Box2D::Execute() {
    // Components must not be read before the prepare task has finished with them.
    owner->Wait(this, SIM_TASK_PREPARE);
    Run_Step();
}

void Physics_Processor_Box2D::Run_Step() {
    Game_Simulation& simulation = *owner;
    // The scaled step time drives both the world step and the decay of pushes in Read_Back.
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Physics_Body>& physics = simulation.components.Get<Component_Physics_Body>();
    Component_Pool_Of<Component_Position>& positions = simulation.components.Get<Component_Position>();
    Component_Pool_Of<Component_Physics_Polygons>& polygons = simulation.components.Get<Component_Physics_Polygons>();

    // Bodies belong to entities: a dead entity, a reused index or a removed
    // component takes the body with it.
    for (uint32_t index = bodies->Next_Body(0); index < ENTITY_CAPACITY; index = bodies->Next_Body(index + 1)) {
        const Entity_Handle owner_handle = bodies->Owner(index);
        // Is_Valid compares the whole handle, so an index reused by a new entity fails against the
        // old owner.
        if (!simulation.entities->Is_Valid(owner_handle) || !physics.Has_Component(owner_handle)) {
            bodies->Destroy_Body(index);
        }
    }

    // Each component gets a body here on the step it first appears, or has its requested motion
    // fed to an existing body.
    for (uint32_t p = 0; p < physics.Count(); ++p) {
        const Entity_Handle handle = physics.Handle_At(p);
        const Component_Physics_Polygons* shapes = polygons.Find_Component(handle);
        // Polygons are passed only when the entity has a collision polygon component; otherwise
        // null and 0 are passed.
        bodies->Apply(handle, physics.Record_At(p), positions.Find_Component(handle),
                      shapes ? shapes->polygons.begin() : nullptr, shapes ? shapes->polygons.Count() : 0);
    }

    // This first pass catches a body that is already non-finite before the solver can spread it.
    // The pass after the step catches what the step itself produced.
    Take_Out_Bodies_Gone_Wrong(simulation, *bodies);
    bodies->Step(dt, physics__box2d__velocity_iterations, physics__box2d__position_iterations);
    Take_Out_Bodies_Gone_Wrong(simulation, *bodies);

    for (uint32_t index = bodies->Next_Body(0); index < ENTITY_CAPACITY; index = bodies->Next_Body(index + 1)) {
        const Entity_Handle handle = bodies->Owner(index);
        Component_Physics_Body* component = physics.Find_Component(handle);
        if (!component) continue;
        glm::vec2 place;
        // Read_Back declines static bodies, so their entity positions are left as the game set
        // them.
        if (!bodies->Read_Back(index, *component, dt, physics__push_velocity_deacceleration, place)) continue;
        Component_Position* position = positions.Find_Component(handle);
        // An entity without a position still gets its velocity and push written back; only the
        // placement is skipped.
        if (!position) continue;
        position->position.x = place.x;
        position->position.y = place.y;
        const int32_t kind = Physics_Kind_Of(component->kind_and_shape);
        // A kind outside the table counts as not keeping its height, so the entity is put on the
        // ground.
        const bool keep_height = kind < PHYSICS_KIND_COUNT ? PHYSICS_KINDS[kind].keep_height : false;
        // Walkers follow the terrain under their new x and y; kinds with keep_height, such as
        // flyers, keep their own z.
        if (!keep_height) position->position.z = Level_Manager::Get_Terrain_Height(simulation, place.x, place.y);
    }

    // The debug list is lent to the drawer only for this call, which keeps Add from writing
    // anywhere after the step.
    if (physics__box2d__debug__visualize && simulation.output) {
        drawer->list = &simulation.output->debug_vectors;
        bodies->Draw(drawer.get());
        drawer->list = nullptr;
    }
}

std::shared_ptr<Game_Task> Physics_Processor_Box2D::Create(Game_Simulation& simulation) {
    return std::make_shared<Physics_Processor_Box2D>(&simulation);
}
