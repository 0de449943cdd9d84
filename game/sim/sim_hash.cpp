/*
 * Folds a simulation frame's output and the component storages into one 64-bit hash. Each helper
 * takes the running hash, mixes in its part and returns it, so the order of calls is part of the
 * result. Lists hash their count and then only their used elements, with counts clamped to
 * capacity where the code clamps them. Some lists are hashed order-free, with per-element hashes
 * sorted before they are mixed in. Records with padding or stale spare room are hashed field by
 * field, or only up to their used length.
 */
#include "game/sim/sim_hash.h"

#include "game/sim/component_manager.h"
#include "game/sim/frame_output.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

template <typename List>
uint64_t Hash_List(uint64_t hash, const List& list) {
    // The count is hashed first, so the same bytes split into lists differently still give
    // different hashes. Only count elements are read, never the spare capacity.
    const uint32_t count = uint32_t(list.count);
    hash = Hash_Bytes(hash, &count, sizeof(count));
    return Hash_Bytes(hash, list.items, sizeof(list.items[0]) * count);
}

// The elements in any order give one value.
template <typename T>
uint64_t Hash_Multiset(uint64_t hash, const T* items, uint32_t count) {
    std::vector<uint64_t> element_hashes(count);
    // Each element is hashed alone from SIM_HASH_SEED and the results are sorted, so any order of
    // the same elements gives one value, while duplicates still count. [A, B] and [B, A] both give
    // the sorted sequence (h(A), h(B)) when h(A) < h(B).
    for (uint32_t i = 0; i < count; ++i) element_hashes[i] = Hash_Bytes(SIM_HASH_SEED, &items[i], sizeof(T));
    std::sort(element_hashes.begin(), element_hashes.end());
    hash = Hash_Bytes(hash, &count, sizeof(count));
    return Hash_Bytes(hash, element_hashes.data(), element_hashes.size() * sizeof(uint64_t));
}

// A light's room for shadow edges past its own count holds what the buffer held
// before: only the edges it has are hashed, in order.
uint64_t Hash_Lights(uint64_t hash, const Fixed_Array<Light_Instance, FRAME_OUTPUT_LIGHT_CAPACITY>& lights) {
    // A count outside 0 to FRAME_OUTPUT_LIGHT_CAPACITY is clamped, so the loop never reads past
    // the array.
    const uint32_t count = uint32_t(std::clamp(lights.count, 0, int32_t(FRAME_OUTPUT_LIGHT_CAPACITY)));
    hash = Hash_Bytes(hash, &count, sizeof(count));
    for (uint32_t i = 0; i < count; ++i) {
        const Light_Instance& light = lights.items[i];
        // Only the bytes before occluders are hashed here, then the clamped edge count and just
        // that many edges. A light with occluder_count 3 adds three Light_Occluder records.
        hash = Hash_Bytes(hash, &light, offsetof(Light_Instance, occluders));
        const int32_t edges = std::clamp(light.occluder_count, 0, int32_t(LIGHT_OCCLUDER_CAPACITY));
        hash = Hash_Bytes(hash, &edges, sizeof(edges));
        hash = Hash_Bytes(hash, light.occluders, sizeof(Light_Occluder) * size_t(edges));
    }
    return hash;
}

uint64_t Hash_Trails(uint64_t hash, const Atomic_List<Trail_Instance, FRAME_OUTPUT_TRAIL_CAPACITY>& trails) {
    const uint32_t count = trails.Size();
    std::vector<uint64_t> element_hashes(count);
    for (uint32_t i = 0; i < count; ++i) {
        const Trail_Instance& trail = trails.items[i];
        // Each trail hashes its sprite id, its clamped point count and only its used points, so
        // leftover points never enter the hash. The trail hashes are then sorted as in
        // Hash_Multiset.
        uint64_t h = Hash_Bytes(SIM_HASH_SEED, &trail.sprite_id, sizeof(trail.sprite_id));
        const int32_t points = std::clamp(trail.point_count, 0, int32_t(TRAIL_POINT_CAPACITY));
        h = Hash_Bytes(h, &points, sizeof(points));
        element_hashes[i] = Hash_Bytes(h, trail.points, sizeof(Trail_Point) * size_t(points));
    }
    std::sort(element_hashes.begin(), element_hashes.end());
    hash = Hash_Bytes(hash, &count, sizeof(count));
    return Hash_Bytes(hash, element_hashes.data(), element_hashes.size() * sizeof(uint64_t));
}

// The used part of each record: the rest of its arrays is left from earlier steps.
uint64_t Hash_Spine_Records(uint64_t hash, const Fixed_Array<Spine_Output_Record, FRAME_OUTPUT_SPINE_CAPACITY>& list) {
    const int32_t count = std::clamp(list.count, 0, int32_t(FRAME_OUTPUT_SPINE_CAPACITY));
    hash = Hash_Bytes(hash, &count, sizeof(count));
    for (int32_t i = 0; i < count; ++i) {
        const Spine_Output_Record& record = list[i];
        const int32_t indices = std::clamp(record.index_count, 0, int32_t(SPINE_OUTPUT_INDEX_CAPACITY));
        const int32_t vertices = std::clamp(record.vertex_count, 0, int32_t(SPINE_OUTPUT_VERTEX_CAPACITY));
        // The texture fields are copied into a float array so the record's padding is never
        // hashed.
        const float texture[] = {float(record.texture_name), record.texture_width, record.texture_height,
                                 float(record.texture_channels)};
        hash = Hash_Bytes(hash, texture, sizeof(texture));
        hash = Hash_Bytes(hash, &indices, sizeof(indices));
        hash = Hash_Bytes(hash, record.indices, sizeof(uint16_t) * size_t(indices));
        hash = Hash_Bytes(hash, &vertices, sizeof(vertices));
        hash = Hash_Bytes(hash, record.vertices, sizeof(Spine_Vertex) * size_t(vertices));
        hash = Hash_Bytes(hash, &record.position, sizeof(record.position));
        hash = Hash_Bytes(hash, &record.colour, sizeof(record.colour));
    }
    return hash;
}

uint64_t Hash_Draw_List(uint64_t hash, const Quad_Batch& batch) {
    hash = Hash_Bytes(hash, &batch.command_count, sizeof(batch.command_count));
    // A negative count hashes no elements, though the count itself is still mixed in.
    hash = Hash_Bytes(hash, batch.commands, sizeof(Quad_Draw_Command) * size_t(std::max(batch.command_count, 0)));
    hash = Hash_Bytes(hash, &batch.vertex_count, sizeof(batch.vertex_count));
    return Hash_Bytes(hash, batch.vertices, sizeof(Quad_Vertex) * size_t(std::max(batch.vertex_count, 0)));
}

uint64_t Hash_Level_Block(uint64_t hash, const Level_Frame_Block& level) {
    hash = Hash_Bytes(hash, &level.generation, sizeof(level.generation));
    // Each grid is hashed only when allocated. corner_heights is hashed as corner_width times
    // corner_height bytes, and the other grids as whole Tile_Stack and Terrain_Cell records.
    if (level.corner_heights)
        hash = Hash_Bytes(hash, level.corner_heights.get(), size_t(level.corner_width) * size_t(level.corner_height));
    if (level.tile_stacks)
        hash = Hash_Bytes(hash, level.tile_stacks.get(),
                          sizeof(Tile_Stack) * size_t(level.tile_width) * size_t(level.tile_height));
    if (level.terrain_cells)
        hash = Hash_Bytes(hash, level.terrain_cells.get(),
                          sizeof(Terrain_Cell) * size_t(level.cell_width) * size_t(level.cell_height));
    hash = Hash_List(hash, level.height_dirty_cells);
    hash = Hash_List(hash, level.tile_dirty_cells);
    return Hash_List(hash, level.dirty_cells);
}

template <typename T>
uint64_t Hash_Value(uint64_t hash, const T& value) {
    // Every byte of the value is hashed, padding included; the callers below pass single fields.
    return Hash_Bytes(hash, &value, sizeof(value));
}

// Field by field: the records hold padding, and the lists' spare capacity is
// never written.
uint64_t Hash_Persistent_Status(uint64_t hash, const Game_Results_Persistent_Status& status) {
    const Game_Statistics& statistics = status.game_statistics;
// Each HM_GAME_STATISTICS_ list expands the macro once per statistic, so every field it lists is
// hashed by name, in list order.
#define HM_STAT_HASH(type, name, value) hash = Hash_Value(hash, statistics.name);
    HM_GAME_STATISTICS_HERO(HM_STAT_HASH)
    HM_GAME_STATISTICS_LIFETIME(HM_STAT_HASH)
    HM_GAME_STATISTICS_WEAPONSMITH(HM_STAT_HASH)
    HM_GAME_STATISTICS_SHOP(HM_STAT_HASH)
    HM_GAME_STATISTICS_MEMORY(HM_STAT_HASH)
#undef HM_STAT_HASH
    hash = Hash_Bytes(hash, statistics.Dialogue_Shown_Flags(), sizeof(bool) * DIALOGUE_GROUP_COUNT);
    // Quest and level records are hashed through their listed fields, and only up to count.
    hash = Hash_Value(hash, status.quest_statuses.count);
    for (int32_t i = 0; i < status.quest_statuses.count; ++i) {
        const Level_Sequence_Persistent_Status& quest = status.quest_statuses.items[i];
        hash = Hash_Value(hash, quest.sequence_id);
        hash = Hash_Value(hash, quest.completion_count);
        hash = Hash_Value(hash, quest.reward_given);
    }
    hash = Hash_Value(hash, status.level_statuses.count);
    for (int32_t i = 0; i < status.level_statuses.count; ++i) {
        const Level_Persistent_Status& level = status.level_statuses.items[i];
        hash = Hash_Value(hash, level.level_id.m_sequence_id);
        hash = Hash_Value(hash, level.level_id.m_level_idx);
        hash = Hash_Value(hash, level.visit_count);
        hash = Hash_Value(hash, level.prisoner_saved);
    }
    hash = Hash_Value(hash, status.live_peasant);
    hash = Hash_Value(hash, status.live_knight);
    hash = Hash_Value(hash, status.live_archer);
    return Hash_Value(hash, status.live_rogue);
}

}  // namespace

uint64_t Hash_Frame_Output(const Simulator_Frame_Output& output, uint64_t hash) {
    // The order of these steps is part of the value, so moving or adding one changes every frame's
    // hash. Sprites, lightning and both debug vector lists are hashed order-free.
    hash = Hash_Bytes(hash, &output.outcome, sizeof(output.outcome));
    hash = Hash_Persistent_Status(hash, output.persistent_status);
    hash = Hash_Bytes(hash, &output.camera_view, sizeof(output.camera_view));
    hash = Hash_Level_Block(hash, output.level);
    hash = Hash_Bytes(hash, &output.ambient_light, sizeof(output.ambient_light));
    hash = Hash_Lights(hash, output.lights);
    hash = Hash_List(hash, output.flares);
    hash = Hash_Bytes(hash, &output.level_look, sizeof(output.level_look));
    hash = Hash_Draw_List(hash, output.hud_draw_list);
    hash = Hash_List(hash, output.floating_texts);
    hash = Hash_Draw_List(hash, output.speech_balloon_draw_list);
    hash = Hash_List(hash, output.health_bars);
    hash = Hash_Multiset(hash, output.sprites.items, output.sprites.Size());
    hash = Hash_Spine_Records(hash, output.spine_instances);
    hash = Hash_List(hash, output.overlay_sprites);
    hash = Hash_List(hash, output.ambient_shadows);
    hash = Hash_List(hash, output.ground_sprites);
    hash = Hash_List(hash, output.splat_circles);
    hash = Hash_List(hash, output.circle_meshes);
    hash = Hash_Trails(hash, output.trails);
    hash = Hash_List(hash, output.tiny_trail_points);
    hash = Hash_Bytes(hash, &output.step_dt, sizeof(output.step_dt));
    hash = Hash_Multiset(hash, output.lightning.items, output.lightning.Size());
    hash = Hash_List(hash, output.audio.one_shot_sounds);
    hash = Hash_List(hash, output.audio.looping_sounds);
    hash = Hash_List(hash, output.audio.music_requests);
    hash = Hash_Multiset(hash, output.debug_vectors.primitives, output.debug_vectors.count);
    return Hash_Multiset(hash, output.fine_debug_vectors.primitives, output.fine_debug_vectors.count);
}

uint64_t Hash_Storages(const Component_Manager& components, uint64_t hash) {
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type)
        hash = COMPONENT_TYPES[type].hash_records(components.Storage(type), hash);
    return hash;
}
