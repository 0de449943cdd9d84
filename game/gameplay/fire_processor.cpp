/*
 * Runs grass fires on a grid of fire spots built once from the level size. Each tile gives four
 * spots, filed under the tile corner nearest each one. A spread-fire area lights the burnable
 * spots in its circle by posting fire spawns, and each spot is spent as it is lit. Each fire then
 * runs its own timers for damage, sparks, light and a single spread, which posts a new area one
 * generation higher. When its burn time is reached, the fire is destroyed and scorches its tile
 * once. Per step, the areas run first, then the fires.
 */
#include "game/gameplay/fire_processor.h"

#include "engine/core/log.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_manager.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"
#include "game/sim/meta_image_visitor.h"
#include "game/sim/simulation_audio.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Set as a fire's spread delay once it has spread, so the spread condition cannot hold again until
// that many seconds of scaled time have passed.
constexpr float NEVER_AGAIN = 1000000.0f;

// Orders the two ends first, so a range given as (3, 1) still gives a value from 1 up to just
// under 3.
float Random_In(Random_Generator& random, glm::vec2 range) {
    const float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return lo + random.Next_Float() * (hi - lo);
}

const Fire_Config& Fire_Config_Of(const Game_Simulation& simulation) {
    return *simulation.configuration->Get_Fire_Config(Fire_Config_Id::basic);
}

// Leaves FIRE_QUEUE_RESERVE request slots free for other spawns. Ignition stops as soon as pending
// spawns reach capacity minus that reserve.
bool Queue_Has_Room(const Game_Simulation& simulation) {
    return simulation.spawn_queue->Pending_Spawns() < int32_t(SPAWN_QUEUE_REQUEST_CAPACITY) - int32_t(FIRE_QUEUE_RESERVE);
}

}  // namespace

// The fire random stream is seeded from the simulation's generator when one exists, otherwise from
// 0.
Fire_Processor::Fire_Processor(Game_Simulation& simulation)
    : Game_Processor(&simulation), random(simulation.random ? simulation.random->Next() : 0u) {
    const glm::ivec2 size = Level_Manager::Get_Level_Size(simulation);
    // Both sizes are clamped to 0..64, so the spot tables stay bounded whatever level size is
    // reported.
    width = std::clamp(size.x, 0, 64);
    height = std::clamp(size.y, 0, 64);
    const size_t corners = size_t(2 * width) * size_t(2 * height);
    corner_counts.assign(corners, 0);
    corner_spots.assign(corners * FIRE_SPOTS_PER_CORNER, Fire_Spot());
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            for (int32_t k = 0; k < 4; ++k) {
                // Bit 0 of k picks the x quarter and bit 1 picks the y quarter. For example, tile
                // (2,3) with k=3 gives spot (2.75,3.75), which rounds to corner (3,4); with width
                // 10 that is index 3 + 20*4 = 83. In this way each grid corner collects one spot
                // from each of the up to four tiles around it.
                const glm::vec2 spot(float(x) + ((k & 1) ? 0.75f : 0.25f), float(y) + ((k & 2) ? 0.75f : 0.25f));
                // Filed under the nearest corner of the tile.
                const int32_t c = int32_t(std::lround(spot.x)), r = int32_t(std::lround(spot.y));
                const size_t corner = size_t(c) + size_t(2 * width) * size_t(r);
                uint8_t& count = corner_counts[corner];
                // A corner never holds more than FIRE_SPOTS_PER_CORNER spots; any spot beyond that
                // is dropped.
                if (count >= FIRE_SPOTS_PER_CORNER) continue;
                corner_spots[corner * FIRE_SPOTS_PER_CORNER + count] = Fire_Spot{spot, 1};
                ++count;
            }
    Log_Message("Fire_Processor: memory taken at least %dkb", int(width * height * 48 / 1024));
}

bool Fire_Processor::Spot_Accepts_Fire(glm::vec2 spot) const {
    const Game_Simulation& simulation = *owner;
    // Without the tile set's meta image every spot may burn.
    if (!simulation.level_manager || !simulation.tile_set || !simulation.tile_meta_image) return true;
    Meta_Image_Visitor visitor(*simulation.tile_meta_image);
    return Tile_Stack_Visit_All(*simulation.tile_set, visitor, simulation.level_manager->tile_stacks, spot);
}

bool Fire_Processor::Ignite_Spots_In_Circle(glm::vec2 centre, float radius, int32_t generation) {
    Game_Simulation& simulation = *owner;
    const Fire_Config& config = Fire_Config_Of(simulation);
    // The corner range runs from the truncated low edge to the ceiling of the high edge, clamped
    // to the grid. For example, centre (5.5,5.5) with radius 2 visits rows and columns 3 to 8 when
    // the level is wider than 8.
    const int32_t c0 = std::max(0, int32_t(centre.x - radius)), r0 = std::max(0, int32_t(centre.y - radius));
    const int32_t c1 = std::min(width - 1, int32_t(std::ceil(centre.x + radius)));
    const int32_t r1 = std::min(height - 1, int32_t(std::ceil(centre.y + radius)));
    const float r2 = radius * radius;
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c) {
            const size_t corner = size_t(c) + size_t(2 * width) * size_t(r);
            for (uint8_t k = 0; k < corner_counts[corner]; ++k) {
                Fire_Spot& spot = corner_spots[corner * FIRE_SPOTS_PER_CORNER + k];
                if (!spot.burnable) continue;
                const glm::vec2 d = spot.position - centre;
                if (d.x * d.x + d.y * d.y > r2) continue;
                // A wide area may reach thousands of spots: what the spawn queue
                // cannot take this step stays burnable for the next.
                if (!Queue_Has_Room(simulation)) return false;
                // The spot is spent before the meta image is asked. A spot the meta image refuses
                // is never lit and is never checked again.
                spot.burnable = 0;
                if (!Spot_Accepts_Fire(spot.position)) continue;
                Spawn_Request request;
                request.type = int32_t(Entity_Type::et_grass_fire);
                request.Place_On_Ground(simulation, spot.position);
                Grass_Fire_Params params;
                params.generation = generation;
                params.burn_time = Random_In(random, config.burn_time_range);
                params.spread_delay = Random_In(random, config.spread_message_delay_range);
                request.Set_Grass_Fire_Params(params);
                simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
                // Each lit spot plays its own start sound at the fire's ground position.
                Queue_Positional_Sound(simulation, int32_t(Assets::Asset_Id::audio_fire_start_1_sfx), request.position,
                                       1.0f);
            }
        }
    return true;
}

void Fire_Processor::Update_Fires(float dt) {
    Game_Simulation& simulation = *owner;
    const Fire_Config& config = Fire_Config_Of(simulation);
    Component_Pool_Of<Component_Grass_Fire>& pool = simulation.components.Get<Component_Grass_Fire>();
    for (uint32_t i = 0; i < pool.Count(); ++i) {
        const Entity_Handle entity = pool.Handle_At(i);
        // value: the spread generation; spread_delay: the time until it spreads;
        // elapsed: its age.
        Component_Grass_Fire& fire = pool.Record_At(i);
        const Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        if (!place) continue;
        const glm::vec3 f = place->position;
        fire.spread_delay -= dt;
        // Spreading needs both an expired delay and a generation below the configured maximum, so
        // a chain of spreads ends after that many generations.
        if (fire.spread_delay <= 0.0f && fire.generation < config.max_spread_generations) {
            Spawn_Request request;
            request.type = int32_t(Entity_Type::et_spread_fire_area);
            request.position = f;
            Spread_Fire_Area_Params params;
            params.generation = fire.generation + 1;
            const float radius = config.spread_spawn_radius;
            // The radius travels through the spawn parameters as the raw bits of the float.
            // Process copies it back the same way.
            std::memcpy(&params.radius_bits, &radius, sizeof(radius));
            request.Set_Spread_Fire_Area_Params(params);
            simulation.spawn_queue->Post_Spawn(*simulation.entities, request);
            fire.spread_delay = NEVER_AGAIN;
        }
        fire.damage_timer -= dt;
        if (fire.damage_timer <= 0.0f) {
            Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none, Damage_Action_Config_Id::environment_fire_damage_spam,
                              glm::vec2(f), glm::vec2(0.0f));
            fire.damage_timer = config.damage_spawn_interval;
        }
        fire.spark_timer -= dt;
        if (fire.spark_timer <= 0.0f) {
            Spawn_Particle_Emitter(simulation, f, Particle_Emission_Config_Id::grass_fire_sparks);
            fire.spark_timer = Random_In(random, config.spark_spawn_time_range);
        }
        fire.light_timer -= dt;
        if (fire.light_timer <= 0.0f) {
            Spawn_Light_Effect(simulation, f, Light_Effect_Config_Id::grass_fire);
            fire.light_timer = Random_In(random, config.light_spawn_time_range);
        }
        // The spawn particles appear only on the fire's first update, while its age is still zero
        // or below.
        if (fire.elapsed <= 0.0f) Spawn_Particle_Emitter(simulation, f, Particle_Emission_Config_Id::grass_fire_spawn);
        fire.elapsed += dt;
        if (fire.elapsed >= fire.burn_time) {
            // The scorched tile is the truncated fire position. The burnt mask makes sure the
            // terrain update is queued only once per tile, however many fires burn out on it.
            const int32_t tx = int32_t(f.x), ty = int32_t(f.y);
            if (Cell_Mask::Inside(tx, ty) && !burnt.Test(tx, ty)) {
                if (simulation.level_manager)
                    simulation.level_manager->Queue_Terrain_Type_Update(tx, ty, TERRAIN_TYPE_DAMAGED_OVERLAY);
                burnt.Set(tx, ty);
            }
            // The fire is destroyed whether or not its tile was already scorched or falls outside
            // the mask.
            simulation.spawn_queue->Post_Destroy(entity);
        }
    }
}

void Fire_Processor::Process(Game_Task*) {
    Game_Simulation& simulation = *owner;
    if (!simulation.configuration) return;
    const float dt = simulation.Time().scaled_dt;
    Component_Pool_Of<Component_Spread_Fire_Area>& areas = simulation.components.Get<Component_Spread_Fire_Area>();
    for (uint32_t i = 0; i < areas.Count(); ++i) {
        const Entity_Handle entity = areas.Handle_At(i);
        const Component_Spread_Fire_Area& area = areas.Record_At(i);
        const Component_Position* place = simulation.components.Get<Component_Position>().Find_Component(entity);
        float radius = 0.0f;  // the record keeps it as a float's bits
        std::memcpy(&radius, &area.radius_bits, sizeof(radius));
        // A non-finite or negative radius becomes 0. With radius 0, only a spot exactly at the
        // centre can be lit.
        if (!std::isfinite(radius) || radius < 0.0f) radius = 0.0f;
        // An area whose ignition ran out of queue room is kept and tried again next step. An area
        // with no position, or one that finished, is destroyed.
        if (place && !Ignite_Spots_In_Circle(glm::vec2(place->position), radius, area.generation)) continue;
        simulation.spawn_queue->Post_Destroy(entity);
    }
    Update_Fires(dt);
    // The debug switch fires a single start-fire damage area at the hero and then resets itself.
    if (fire__debug_start_fire) {
        fire__debug_start_fire = false;
        Spawn_Damage_Area(simulation, ENTITY_NONE, Owner_Type::none,
                          Damage_Action_Config_Id::environment_fire_start_fire_default,
                          glm::vec2(Level_Manager::Get_Hero_Position(simulation)), glm::vec2(0.0f));
    }
}

std::unique_ptr<Game_Processor> Create_Fire_Processor(Game_Simulation& simulation) {
    return std::make_unique<Fire_Processor>(simulation);
}
