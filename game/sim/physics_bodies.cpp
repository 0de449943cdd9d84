#include "game/sim/physics_bodies.h"

#include "engine/core/log.h"
#include "game/tweaks/tweaks_simulation.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {
bool Is_Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
b2Vec2 To_B2(glm::vec2 v) { return {v.x, v.y}; }
void Reserve_Engine_Chunks();  // below, with the engine's allocation hooks
}  // namespace

Physics_Body_Table::Physics_Body_Table() : world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    Reserve_Engine_Chunks();
    world->SetContinuousPhysics(false);
    for (uint32_t i = 0; i < ENTITY_CAPACITY; ++i) {
        owners[i] = ENTITY_NONE;
        bodies[i] = nullptr;
        reported_for[i] = ENTITY_NONE;
        reported[i] = 0;
    }
    for (uint64_t& word : body_bits) word = 0;
}

// The world frees its bodies with itself.
Physics_Body_Table::~Physics_Body_Table() = default;

void Physics_Body_Table::Destroy_Body(uint32_t index) {
    if (!Has_Body(index)) return;
    world->DestroyBody(bodies[index]);
    bodies[index] = nullptr;
    body_bits[index >> 6] &= ~(uint64_t(1) << (index & 63));
    owners[index] = ENTITY_NONE;
    --body_count;
}

uint32_t Physics_Body_Table::Next_Body(uint32_t from) const {
    if (from >= ENTITY_CAPACITY) return ENTITY_CAPACITY;
    uint32_t word = from >> 6;
    uint64_t bits = body_bits[word] & (~uint64_t(0) << (from & 63));
    while (bits == 0) {
        if (++word >= ENTITY_CAPACITY / 64) return ENTITY_CAPACITY;
        bits = body_bits[word];
    }
    return (word << 6) | uint32_t(__builtin_ctzll(bits));
}

void Physics_Body_Table::Place_Body(uint32_t index, glm::vec2 position) {
    if (!Has_Body(index)) return;
    b2Body* body = bodies[index];
    body->SetTransform(b2Vec2(position.x, position.y), body->GetAngle());
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

bool Physics_Body_Table::Body_Is_Finite(uint32_t index) const {
    const b2Body* body = Body(index);
    if (body == nullptr) return true;
    const b2Vec2 place = body->GetPosition(), velocity = body->GetLinearVelocity();
    return std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(velocity.x) && std::isfinite(velocity.y);
}

Entity_Handle Physics_Body_Table::Take_Out(uint32_t index) {
    if (!Has_Body(index)) return ENTITY_NONE;
    const Entity_Handle handle = owners[index];
    if (taken_out_log.Report()) {
        Log_Message("Physics_Processor_Box2D: entity %08x has a body whose position or velocity is not finite; taken "
                    "out of the world and the entity ended (%u so far)",
                    handle, taken_out_log.Count());
    }
    Report_Once(handle, REPORT_TAKEN_OUT);
    Destroy_Body(index);
    return handle;
}

bool Physics_Body_Table::Report_Once(Entity_Handle handle, Report what) {
    const uint32_t index = Entity_Index(handle);
    if (reported_for[index] != handle) {
        reported_for[index] = handle;
        reported[index] = 0;
    }
    if (reported[index] & what) return false;
    reported[index] |= what;
    return true;
}

bool Physics_Body_Table::Finite_Or_Cleared(Entity_Handle handle, glm::vec2& value, Report what,
                                           const char* name) {
    if (Is_Finite(value)) return true;
    if (Report_Once(handle, what)) {
        Log_Message("Physics_Processor_Box2D: entity %08x has a %s that is not finite; taken as (0, 0)", handle, name);
    }
    value = {0.0f, 0.0f};
    return false;
}

b2Body* Physics_Body_Table::Create_Body(Entity_Handle handle, int32_t kind,
                                        const Component_Physics_Body& component, const Physics_Polygon* polygons,
                                        int32_t polygon_count) {
    const Physics_Kind& row = PHYSICS_KINDS[kind];
    const int32_t shape = Physics_Shape_Of(component.kind_and_shape);
    if (shape != PHYSICS_SHAPE_CIRCLE && shape != PHYSICS_SHAPE_SQUARE && shape != PHYSICS_SHAPE_POLYGONS) {
        if (Report_Once(handle, REPORT_SHAPE)) {
            Log_Message("Physics_Processor_Box2D: entity %08x has body shape %d, not a circle, square or polygons; no body",
                        handle, shape);
        }
        return nullptr;
    }
    if (shape != PHYSICS_SHAPE_POLYGONS && !(component.size > 0.0f && std::isfinite(component.size))) {
        if (Report_Once(handle, REPORT_SIZE)) {
            Log_Message("Physics_Processor_Box2D: entity %08x has body size %g; a body needs a size above 0; no body",
                        handle, double(component.size));
        }
        return nullptr;
    }
    if (shape == PHYSICS_SHAPE_POLYGONS && (polygons == nullptr || polygon_count <= 0)) {
        if (Report_Once(handle, REPORT_POLYGON)) {
            Log_Message("Physics_Processor_Box2D: entity %08x has a polygon body but no collision polygons; no body",
                        handle);
        }
        return nullptr;
    }

    b2BodyDef definition;
    definition.type = (row.flags & PHYSICS_STATIC)      ? b2_staticBody
                      : (row.flags & PHYSICS_KINEMATIC) ? b2_kinematicBody
                                                        : b2_dynamicBody;
    if (row.flags & PHYSICS_DAMPED) {
        definition.linearDamping = Physics_Linear_Damping(kind);
        definition.angularDamping = 5.0f;
    }
    definition.allowSleep = !(row.flags & PHYSICS_SENSOR);
    definition.awake = definition.type != b2_staticBody;
    definition.fixedRotation = true;
    definition.bullet = false;
    definition.enabled = true;
    definition.gravityScale = 1.0f;

    b2FixtureDef fixture;
    fixture.density = (row.flags & (PHYSICS_STATIC | PHYSICS_SENSOR)) ? 0.0f : row.density;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.isSensor = (row.flags & PHYSICS_SENSOR) != 0;
    fixture.filter.categoryBits = row.category_bits;
    fixture.filter.maskBits = row.mask_bits;
    fixture.filter.groupIndex = 0;

    b2Body* body = world->CreateBody(&definition);
    if (shape == PHYSICS_SHAPE_CIRCLE) {
        b2CircleShape circle;
        circle.m_radius = component.size;
        fixture.shape = &circle;
        body->CreateFixture(&fixture);
    } else if (shape == PHYSICS_SHAPE_SQUARE) {
        b2PolygonShape box;
        box.SetAsBox(component.size, component.size);
        fixture.shape = &box;
        body->CreateFixture(&fixture);
    } else {
        for (int32_t i = 0; i < polygon_count; ++i) {
            const Physics_Polygon& polygon = polygons[i];
            if (!Physics_Polygon_Is_Usable(polygon.vertices, polygon.vertex_count)) {
                if (Report_Once(handle, REPORT_POLYGON)) {
                    Log_Message("Physics_Processor_Box2D: entity %08x: collision polygon %d of %d points is not 3 to "
                                "8 finite points around an area; left out",
                                handle, i, polygon.vertex_count);
                }
                continue;
            }
            b2Vec2 points[b2_maxPolygonVertices];
            for (int32_t p = 0; p < polygon.vertex_count; ++p) points[p] = To_B2(polygon.vertices[p]);
            b2PolygonShape shape_of_polygon;
            shape_of_polygon.Set(points, polygon.vertex_count);
            fixture.shape = &shape_of_polygon;
            body->CreateFixture(&fixture);
        }
        if (body->GetFixtureList() == nullptr) {
            world->DestroyBody(body);
            return nullptr;
        }
    }
    // The engine leaves a dynamic body whose fixtures carry no density without
    // weight, and a push divided by that weight is not a number: it weighs 1.
    if (body->GetType() == b2_dynamicBody && !(body->GetMass() > 0.0f)) {
        b2MassData mass;
        mass.mass = 1.0f;
        mass.center = b2Vec2(0.0f, 0.0f);
        mass.I = 0.0f;
        body->SetMassData(&mass);
    }
    return body;
}

void Physics_Body_Table::Apply(Entity_Handle handle, Component_Physics_Body& component,
                               const Component_Position* place, const Physics_Polygon* polygons, int32_t polygon_count) {
    const uint32_t index = Entity_Index(handle);
    if (index >= ENTITY_CAPACITY) return;
    int32_t kind = Physics_Kind_Of(component.kind_and_shape);
    if (kind >= PHYSICS_KIND_COUNT) {
        if (Report_Once(handle, REPORT_KIND)) {
            Log_Message("Physics_Processor_Box2D: entity %08x has physics kind %d, outside 0 to 13; its body stays "
                        "inactive",
                        handle, kind);
        }
        kind = PHYSICS_KIND_INACTIVE;
    }
    if (reported_for[index] == handle && (reported[index] & REPORT_TAKEN_OUT)) return;
    const Physics_Kind& row = PHYSICS_KINDS[kind];
    Finite_Or_Cleared(handle, component.requested_velocity, REPORT_VELOCITY, "requested velocity");
    Finite_Or_Cleared(handle, component.push, REPORT_PUSH, "push");
    const bool place_known = place && std::isfinite(place->position.x) && std::isfinite(place->position.y) &&
                             std::isfinite(place->rotation);
    if (!place_known && Report_Once(handle, REPORT_POSITION)) {
        Log_Message("Physics_Processor_Box2D: entity %08x has no position, or one that is not finite; its body is "
                    "not moved there",
                    handle);
    }
    const b2Vec2 position = place_known ? b2Vec2(place->position.x, place->position.y) : b2Vec2(0.0f, 0.0f);
    const float angle = place_known ? place->rotation : 0.0f;

    b2Body* body = bodies[index];
    if (body == nullptr) {
        if (!place_known) return;
        body = Create_Body(handle, kind, component, polygons, polygon_count);
        if (body == nullptr) return;
        bodies[index] = body;
        body_bits[index >> 6] |= uint64_t(1) << (index & 63);
        owners[index] = handle;
        ++body_count;
        body->SetTransform(position, angle);
        body->SetEnabled(kind != PHYSICS_KIND_INACTIVE);
        if (!row.add_push) {
            // Thrown and flying things get their velocity once, as they are made.
            if (body->GetType() != b2_staticBody) body->SetLinearVelocity(To_B2(component.requested_velocity));
            component.requested_velocity = {0.0f, 0.0f};
        }
        return;
    }
    if (!row.drive) return;

    if (row.follow_entity) {
        if (place_known) body->SetTransform(position, angle);
    } else if (row.add_push) {
        if (body->GetType() != b2_staticBody) {
            body->SetLinearVelocity(To_B2(component.requested_velocity + component.push));
        }
    } else {
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
            const float mass = body->GetMass();
            const float impulse = mass > 0.0f ? physics__dynamic_obj_push_impulse_factor / mass : 0.0f;
            body->SetLinearVelocity(body->GetLinearVelocity() + impulse * To_B2(component.push));
            component.push = {0.0f, 0.0f};
            body->SetLinearDamping(Physics_Linear_Damping(kind));
        }
    }
    body->SetEnabled(kind != PHYSICS_KIND_INACTIVE);
    // Only the fixture's density follows the kind; the mass stays as it was made.
    if (kind != PHYSICS_KIND_INACTIVE) body->GetFixtureList()->SetDensity(row.density);
}

void Physics_Body_Table::Step(float dt, int32_t velocity_iterations, int32_t position_iterations) {
    world->Step(dt, velocity_iterations, position_iterations);
}

bool Physics_Body_Table::Read_Back(uint32_t index, Component_Physics_Body& component, float dt, float deceleration,
                                   glm::vec2& position) const {
    const b2Body* body = Body(index);
    if (body == nullptr || body->GetType() == b2_staticBody) return false;
    const b2Vec2 place = body->GetPosition();
    const b2Vec2 velocity = body->GetLinearVelocity();
    position = {place.x, place.y};
    component.velocity = {velocity.x, velocity.y};
    const float push_squared = component.push.x * component.push.x + component.push.y * component.push.y;
    if (push_squared > 0.001f) {
        const float length = std::sqrt(push_squared);
        const float left = std::fmax(0.0f, length - deceleration * dt);
        component.push *= left / length;
    } else {
        component.push = {0.0f, 0.0f};
    }
    return true;
}

void Physics_Body_Table::Draw(b2Draw* drawer) {
    if (drawer == nullptr) return;
    world->SetDebugDraw(drawer);
    world->DebugDraw();
    world->SetDebugDraw(nullptr);
}

// ---- The physics engine's heap
//
// The engine's allocation hooks, replaced. Its solver takes per-step
// scratch memory from a fixed 100 KB stack and asks the heap for the rest, so a
// level with thousands of touching bodies would call malloc and free many times
// every step. Freed blocks are kept here by size class and handed out again, so
// a warm world steps without touching the heap. The hooks are the engine's own
// customisation point; as the engine comes as a shared library, ours take their
// place when the program is linked (they live in this file so that every
// program with a body table links them).

namespace {

enum : size_t {
    SMALLEST_CLASS_SHIFT = 6,  // 64 bytes
    CLASS_COUNT = 24,          // up to 512 MB
    HEADER = 16,               // keeps the block 16-byte aligned
    CACHE_LIMIT = 24u << 20,   // bytes kept for reuse at most
};

struct Free_Block {
    Free_Block* next;
};

struct Block_Cache {
    std::mutex mutex;
    Free_Block* free_lists[CLASS_COUNT] = {};
    size_t cached_bytes = 0;
};

Block_Cache& Cache() {
    static Block_Cache* cache = new Block_Cache;  // never destroyed: worlds may outlive static destruction order
    return *cache;
}

size_t Size_Class(size_t bytes) {
    size_t size_class = 0;
    while ((size_t(1) << (size_class + SMALLEST_CLASS_SHIFT)) < bytes) ++size_class;
    return size_class;
}

// Blocks set aside once, when the first world is made, so that a busier moment
// later in a level takes them from the cache, not from the heap. The engine keeps
// its contacts, fixtures and proxies in 16 KB chunks it never gives back while
// the world lives and takes a new one whenever it needs more (armies closing in
// make thousands of new contacts over many steps); and a large touching island
// outgrows the solver's stack, so its arrays, several at once, come from the
// hooks, in larger classes as the island grows. The blocks' pages stay untouched
// until the engine writes them, so what is set aside costs address space, not
// memory.
struct Reserved_Blocks {
    size_t bytes;
    size_t count;
};
constexpr Reserved_Blocks RESERVED_BLOCKS[] = {
    {16u << 10, 640},  // 10 MB of chunks: armies of 4000 touching bodies with the hero's army among them
    {32u << 10, 8},
    {64u << 10, 8},
    {128u << 10, 8},
    {256u << 10, 8},
    {512u << 10, 4},
    {1u << 20, 2},
};

void Reserve_Engine_Chunks() {
    static std::once_flag once;
    std::call_once(once, [] {
        Block_Cache& cache = Cache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        for (const Reserved_Blocks& reserved : RESERVED_BLOCKS) {
            const size_t size_class = Size_Class(reserved.bytes);
            const size_t bytes = size_t(1) << (size_class + SMALLEST_CLASS_SHIFT);
            for (size_t i = 0; i < reserved.count && cache.cached_bytes + bytes <= CACHE_LIMIT; ++i) {
                unsigned char* memory = static_cast<unsigned char*>(std::malloc(HEADER + bytes));
                if (!memory) return;
                *reinterpret_cast<size_t*>(memory) = size_class;
                Free_Block* block = reinterpret_cast<Free_Block*>(memory + HEADER);
                block->next = cache.free_lists[size_class];
                cache.free_lists[size_class] = block;
                cache.cached_bytes += bytes;
            }
        }
    });
}

}  // namespace

void* b2Alloc_Default(int32 size) {
    const size_t bytes = size > 0 ? size_t(size) : 1;
    const size_t size_class = Size_Class(bytes);
    if (size_class >= CLASS_COUNT) return nullptr;
    Block_Cache& cache = Cache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (Free_Block* block = cache.free_lists[size_class]) {
            cache.free_lists[size_class] = block->next;
            cache.cached_bytes -= size_t(1) << (size_class + SMALLEST_CLASS_SHIFT);
            return block;
        }
    }
    unsigned char* memory =
        static_cast<unsigned char*>(std::malloc(HEADER + (size_t(1) << (size_class + SMALLEST_CLASS_SHIFT))));
    if (!memory) return nullptr;
    *reinterpret_cast<size_t*>(memory) = size_class;
    return memory + HEADER;
}

void b2Free_Default(void* memory) {
    if (!memory) return;
    unsigned char* start = static_cast<unsigned char*>(memory) - HEADER;
    const size_t size_class = *reinterpret_cast<size_t*>(start);
    const size_t bytes = size_t(1) << (size_class + SMALLEST_CLASS_SHIFT);
    Block_Cache& cache = Cache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        if (cache.cached_bytes + bytes <= CACHE_LIMIT) {
            Free_Block* block = static_cast<Free_Block*>(memory);
            block->next = cache.free_lists[size_class];
            cache.free_lists[size_class] = block;
            cache.cached_bytes += bytes;
            return;
        }
    }
    std::free(start);
}
