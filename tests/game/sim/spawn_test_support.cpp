/*
 * Builds the Spawn_World fixture. The constructor points the services at the test host and makes a
 * Game_Simulation over a test level from the seed. It then installs the tweak database, a fresh
 * entity manager, a spawn queue and a camera processor. The query helpers read the simulation's
 * storages and entity manager.
 */
#include "spawn_test_support.h"

#include "engine/resources/resource_types.h"
#include "game/assets/sprite_tables.h"
#include "game/sim/camera_processor.h"

namespace {
// No atlas at all: every sprite and animation keeps its slot, without frames.
class No_Atlases final : public Sprite_Atlas_Source {
public:
    // Both methods return default handles, so the sprite database gets no texture or layout data.
    Resource_Handle Get_Texture_Data(int32_t) const override { return Resource_Handle(); }
    Resource_Handle Get_Sprite_Layout(int32_t) const override { return Resource_Handle(); }
};
}  // namespace

Spawn_World::Spawn_World(const char* tweak_json, int32_t seed) : tweaks(tweak_json) {
    services.host = &host;
    sim = std::make_unique<Game_Simulation>(services, nullptr, Make_Test_Level(seed));
    sim->configuration = tweaks.db.get();
    sim->entities = std::make_unique<Entity_Manager>();
    sim->spawn_queue = Spawn_Queue::Create();
    sim->processors[SIM_PROCESSOR_CAMERA] = Create_Camera_Processor(*sim);
}

// Resetting sim here destroys the simulation before the sprites member, which it may point to and
// which would otherwise be destroyed first.
Spawn_World::~Spawn_World() { sim.reset(); }

std::vector<int32_t> Spawn_World::Types_Of(Entity_Handle entity) const {
    std::vector<int32_t> types;
    // Types are scanned in catalogue order, so the result is ascending. A type is included when
    // its sparse entry for the entity's index is not COMPONENT_NO_POSITION.
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type)
        if (COMPONENT_TYPES[type].sparse_entry(sim->components.Storage(type), Entity_Index(entity)) !=
            COMPONENT_NO_POSITION)
            types.push_back(type);
    return types;
}

std::set<std::string> Spawn_World::Names_Of(Entity_Handle entity) const {
    std::set<std::string> names;
    for (const int32_t type : Types_Of(entity)) names.insert(COMPONENT_TYPES[type].name);
    return names;
}

std::vector<Entity_Handle> Spawn_World::Children(Entity_Handle entity) const {
    const Entity_Children& children = sim->entities->Get_Children(entity);
    return std::vector<Entity_Handle>(children.children, children.children + children.count);
}

void Spawn_World::Give_Animations_Frames(int32_t frames) {
    // The database is made only on the first call; later calls reuse it and overwrite the frame
    // counts.
    if (!sprites) sprites = std::make_unique<Sprite_Database>(GAME_SPRITE_CATALOGUE, No_Atlases());
    for (Sprite_Animation& animation : sprites->animations) animation.count = frames;
    sim->sprites = sprites.get();
}

Spawn_Request Make_Request(int32_t type, glm::vec3 position) {
    // Only type and position are set; every other field stays as Spawn_Request's constructor
    // leaves it.
    Spawn_Request request;
    request.type = type;
    request.position = position;
    return request;
}
