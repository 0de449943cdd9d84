#pragma once
// The physics world of one level: one rigid body per entity with a physics body
// component, found by entity index through two fixed tables. The physics task
// drives it each step: stale bodies go, components hand their requested velocity
// and pushes to the bodies, the world steps, and positions and velocities come
// back. The physics engine's types stay inside the physics task's own files.
//
// Bad component data never reaches the engine: an unknown kind, an unknown shape,
// a size not above 0, a polygon that cannot be one, a non-finite position,
// velocity or push is logged once per entity and left out. A body that turns
// non-finite all the same is taken out of the world (Take_Out) and never made
// again for its entity.
#include "game/sim/component_types.h"
#include "game/sim/entity_handle.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/repeat_log.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

class b2Body;
class b2Draw;
class b2World;

class Physics_Body_Table {
public:
    // A world without gravity (the level is seen from above) and without
    // continuous collision; no bodies.
    Physics_Body_Table();
    ~Physics_Body_Table();
    Physics_Body_Table(const Physics_Body_Table&) = delete;
    Physics_Body_Table& operator=(const Physics_Body_Table&) = delete;

    bool Has_Body(uint32_t index) const { return index < ENTITY_CAPACITY && bodies[index] != nullptr; }
    // The handle the body at `index` was made for; ENTITY_NONE for none.
    Entity_Handle Owner(uint32_t index) const { return owners[index]; }
    int32_t Body_Count() const { return body_count; }
    // The lowest index at or after `from` that has a body; ENTITY_CAPACITY when
    // none does. Walks a bit set, so a step over few bodies skips the empty table.
    uint32_t Next_Body(uint32_t from) const;
    void Destroy_Body(uint32_t index);
    // False when the body at `index` has a position or velocity that is not finite.
    bool Body_Is_Finite(uint32_t index) const;
    // Destroys the body at `index` for good: its entity gets no body again, since
    // a number gone wrong spreads through the solver to every body it touches.
    // Logged for the 1st, 2nd, 4th, ... body. Returns the entity the body was
    // made for, which the caller ends.
    Entity_Handle Take_Out(uint32_t index);
    // Sets the body at `index` down at `position`, at rest; nothing without a body.
    // Only while the world is not stepping.
    void Place_Body(uint32_t index, glm::vec2 position);

    // One physics component's part of the step: makes the entity's body when it
    // has none (at the entity's place and angle), else hands the component's
    // requested velocity, push and kind to the body as the kind says.
    // `position` is null for an entity without one; `polygons` are the entity's
    // collision polygons (shape 2 only).
    void Apply(Entity_Handle handle, Component_Physics_Body& component, const Component_Position* position,
               const Physics_Polygon* polygons, int32_t polygon_count);

    void Step(float dt, int32_t velocity_iterations, int32_t position_iterations);

    // After the step: the body's position into `position`, its velocity into the
    // component, and the push decayed by `deceleration` * dt. False (nothing
    // written) for no body or a static one.
    bool Read_Back(uint32_t index, Component_Physics_Body& component, float dt, float deceleration,
                   glm::vec2& position) const;

    // Lets the world draw every body through `drawer` (null: nothing).
    void Draw(b2Draw* drawer);

    // For tests and the debug view: the body at `index`, or null.
    const b2Body* Body(uint32_t index) const { return index < ENTITY_CAPACITY ? bodies[index] : nullptr; }
    b2World& World() { return *world; }

private:
    enum Report : uint8_t {
        REPORT_KIND = 1,
        REPORT_SHAPE = 2,
        REPORT_SIZE = 4,
        REPORT_POLYGON = 8,
        REPORT_POSITION = 16,
        REPORT_VELOCITY = 32,
        REPORT_PUSH = 64,
        REPORT_TAKEN_OUT = 128,  // not a report: the entity gets no body again
    };
    // True the first time `what` goes wrong for this entity (one log line each).
    bool Report_Once(Entity_Handle handle, Report what);
    bool Finite_Or_Cleared(Entity_Handle handle, glm::vec2& value, Report what, const char* name);
    b2Body* Create_Body(Entity_Handle handle, int32_t kind, const Component_Physics_Body& component,
                        const Physics_Polygon* polygons, int32_t polygon_count);

    std::unique_ptr<b2World> world;
    int32_t body_count = 0;
    Repeat_Log taken_out_log;
    Entity_Handle owners[ENTITY_CAPACITY];
    b2Body* bodies[ENTITY_CAPACITY];
    uint64_t body_bits[ENTITY_CAPACITY / 64];  // bit i: bodies[i] is set
    Entity_Handle reported_for[ENTITY_CAPACITY];
    uint8_t reported[ENTITY_CAPACITY];
};
