/*
 * Finds every overlapping pair of interacting colliders and writes their ids into a fixed-size
 * pair list, using only caller-owned buffers. Each active collider becomes a key holding its list
 * index over its quantised left edge. A byte-wise counting sort orders the keys by left edge. A
 * sweep then walks forward from each key while later left edges stay within its quantised right
 * edge, filtering first by category row and then by exact shape. The sliced variant buckets keys
 * by the cell rows they cover, sweeps each bucket, and then sorts the pairs and drops those found
 * in more than one slice.
 */
#include "game/sim/collision_broad_phase.h"

#include "engine/core/log.h"
#include "game/tweaks/tweaks_simulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

uint16_t Collision_Quantise_X(float x) {
    // Past +-128 the 16-bit value would wrap and send a far collider to the other
    // end of the sweep; held at the ends, it only ever meets colliders there too.
    const float clamped = std::clamp(x, -128.0f, 128.0f);
    // The map is linear and truncates: x = 0 gives 128 / 256 * 65535 = 32767.5, stored as 32767.
    // Truncation keeps the map non-decreasing, so intervals that overlap in x still meet after
    // quantising.
    return uint16_t(int32_t((clamped + 128.0f) * (1.0f / 256.0f) * 65535.0f));
}

bool Collider_Is_Active(const Sensor_Interaction_Matrix& matrix, const Collider& collider) {
    if (collider.category >= COLLISION_CATEGORY_COUNT) return false;
    if (!((matrix.active_mask >> collider.category) & 1u)) return false;
    // Non-finite values stop here, so quantising and the slice casts further on only see finite
    // floats.
    return std::isfinite(collider.x) && std::isfinite(collider.y) && std::isfinite(collider.size);
}

static bool Square_Overlaps_Circle(const Collider& square, const Collider& circle) {
    // Clamping the circle's centre to the square gives the square's nearest point. Square at (0,0)
    // with size 1 and circle at (2,0) with radius 1 give nearest point (1,0) at distance 1, which
    // is not below 1, so they only touch and do not pair.
    const float nearest_x = std::clamp(circle.x, square.x - square.size, square.x + square.size);
    const float nearest_y = std::clamp(circle.y, square.y - square.size, square.y + square.size);
    const float dx = circle.x - nearest_x;
    const float dy = circle.y - nearest_y;
    return circle.size * circle.size > dx * dx + dy * dy;
}

bool Colliders_Overlap(const Collider& a, const Collider& b) {
    // As first argument only a square is tested, and only against a circle. Two squares, or any
    // other shape in a, give false, while a non-circle b facing a circle a is tested as a square.
    if (a.shape != COLLIDER_CIRCLE) {
        if (a.shape != COLLIDER_SQUARE || b.shape != COLLIDER_CIRCLE) return false;
        return Square_Overlaps_Circle(a, b);
    }
    if (b.shape != COLLIDER_CIRCLE) return Square_Overlaps_Circle(b, a);
    const float reach = a.size + b.size;
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return reach * reach > dx * dx + dy * dy;
}

void Sort_Keys_By_Byte(const uint32_t* from, uint32_t* to, int32_t count, int32_t shift) {
    int32_t starts[256] = {};
    // The histogram of the chosen byte becomes exclusive prefix sums, that is, first output slots.
    // Bytes 3, 1, 3 give starts[1] = 0 and starts[3] = 1, so the output is 1, 3, 3 with both 3s in
    // input order; the later radix passes rely on that stability.
    for (int32_t i = 0; i < count; ++i) ++starts[(from[i] >> shift) & 0xFFu];
    int32_t total = 0;
    for (int32_t& start : starts) {
        const int32_t n = start;
        start = total;
        total += n;
    }
    for (int32_t i = 0; i < count; ++i) to[starts[(from[i] >> shift) & 0xFFu]++] = from[i];
}

static uint32_t Collider_Key(const Collider& collider, int32_t index) {
    // At most 8192 colliders are keyed, so the index fits the top 16 bits; the low 16 bits, the
    // quantised left edge, are what gets sorted.
    return (uint32_t(index) << 16) | Collision_Quantise_X(collider.x - collider.size);
}

void Sweep_Sorted_Colliders(Broad_Phase_Buffers& buffers, Collider_List list, const Sensor_Interaction_Matrix& matrix,
                            uint32_t* keys, int32_t key_count, bool exact_test, Collision_Pair_List& pairs) {
    if (key_count <= 0 || pairs.Full()) return;
    key_count = std::min<int32_t>(key_count, COLLIDER_CAPACITY);
    // Two stable passes sort by the low 16 bits only, so equal left edges keep the order in which
    // the keys were gathered.
    Sort_Keys_By_Byte(keys, buffers.sort_scratch, key_count, 0);
    Sort_Keys_By_Byte(buffers.sort_scratch, keys, key_count, 8);

    const Collider* colliders = list.colliders;
    for (int32_t k = 0; k < key_count; ++k) {
        const Collider& collider = colliders[keys[k] >> 16];
        buffers.key_max[k] = Collision_Quantise_X(collider.x + collider.size);
        buffers.key_category[k] = collider.category;
    }

    for (int32_t k = 0; k < key_count; ++k) {
        const uint32_t reach = buffers.key_max[k];
        const uint32_t row = matrix.symmetric[buffers.key_category[k]];
        const Collider& a = colliders[keys[k] >> 16];
        // Sorted order puts every later key further right, so the scan stops at the first left
        // edge past this right edge. Equal quantised edges still reach the exact test, which
        // rejects touching.
        for (int32_t l = k + 1; l < key_count && reach >= (keys[l] & 0xFFFFu); ++l) {
            if (!((row >> buffers.key_category[l]) & 1u)) continue;
            const Collider& b = colliders[keys[l] >> 16];
            if (exact_test && !Colliders_Overlap(a, b)) continue;
            pairs.values[pairs.count++] = a.id;
            pairs.values[pairs.count++] = b.id;
            if (pairs.Full()) {
                pairs.filled = true;
                return;
            }
        }
    }
}

void Sort_And_Sweep(Broad_Phase_Buffers& buffers, Collider_List list, const Sensor_Interaction_Matrix& matrix,
                    Collision_Pair_List& pairs) {
    int32_t key_count = 0;
    const int32_t count = std::min<int32_t>(list.count, COLLIDER_CAPACITY);
    for (int32_t i = 0; i < count; ++i) {
        if (Collider_Is_Active(matrix, list.colliders[i])) buffers.keys[key_count++] = Collider_Key(list.colliders[i], i);
    }
    Sweep_Sorted_Colliders(buffers, list, matrix, buffers.keys, key_count, true, pairs);
}

void Slice_Sort_And_Sweep(Broad_Phase_Buffers& buffers, Collider_List list, const Sensor_Interaction_Matrix& matrix,
                          Collision_Pair_List& pairs) {
    for (int32_t& slice_count : buffers.slice_counts) slice_count = 0;
    bool reported_full_slice = false;
    const int32_t count = std::min<int32_t>(list.count, COLLIDER_CAPACITY);
    for (int32_t i = 0; i < count; ++i) {
        const Collider& collider = list.colliders[i];
        if (!Collider_Is_Active(matrix, collider)) continue;
        // Clamped as floats first, so a far-off collider cannot overflow the cast.
        const int32_t first = int32_t(std::clamp(collider.y - collider.size, 0.0f, float(COLLISION_SLICE_COUNT - 1)));
        // A collider covers slices floor(y - size) up to ceil(y + size), exclusive, clamped so
        // far-off colliders land in the edge slices. y = 10.5 with size 0.7 gives slices 9, 10 and
        // 11; y = -5 with size 1 gives slice 0 only.
        const int32_t end = int32_t(std::clamp(std::ceil(collider.y + collider.size), 1.0f, float(COLLISION_SLICE_COUNT)));
        const uint32_t key = Collider_Key(collider, i);
        for (int32_t slice = first; slice < end; ++slice) {
            int32_t& slice_count = buffers.slice_counts[slice];
            // A full slice drops only this collider's key from that slice; the collider's other
            // slices still take it. The message is logged once per call.
            if (slice_count >= COLLISION_SLICE_KEY_CAPACITY) {
                if (!reported_full_slice) {
                    Log_Message("Slice_Sort_And_Sweep: slice %d holds %d colliders, the rest of it is ignored this step",
                                slice, int32_t(COLLISION_SLICE_KEY_CAPACITY));
                    reported_full_slice = true;
                }
                continue;
            }
            buffers.slice_keys[slice][slice_count++] = key;
        }
    }

    for (int32_t slice = 0; slice < COLLISION_SLICE_COUNT; ++slice) {
        // A pair whose colliders share several slices is found in each of them, and the dedup at
        // the end removes the copies.
        Sweep_Sorted_Colliders(buffers, list, matrix, buffers.slice_keys[slice], buffers.slice_counts[slice], true,
                               pairs);
        if (pairs.Full()) {
            // In a big fight this happens every step: the first is told, the rest counted.
            if (buffers.full_pair_list.Refuse())
                Log_Message("Slice_Sort_And_Sweep: Collision pair vector full, ignoring some collisions!");
            break;
        }
    }
    Sort_Unique_Pairs(pairs, buffers.sort_scratch);
}

void Sort_Unique_Pairs(Collision_Pair_List& pairs, uint32_t* scratch) {
    const int32_t pair_count = pairs.count / 2;
    uint32_t* keys = scratch;
    uint32_t* sorted = scratch + COLLISION_PAIR_VALUE_CAPACITY / 2;
    for (int32_t i = 0; i < pair_count; ++i) {
        const uint32_t a = pairs.values[2 * i];
        const uint32_t b = pairs.values[2 * i + 1];
        // Putting max in the high half and min in the low half makes (7, 3) and (3, 7) the same
        // key, 7 << 16 | 3 = 458755, so repeats become equal neighbours after sorting.
        keys[i] = (std::max(a, b) << 16) | std::min(a, b);
    }
    Sort_Keys_By_Byte(keys, sorted, pair_count, 0);
    Sort_Keys_By_Byte(sorted, keys, pair_count, 8);
    Sort_Keys_By_Byte(keys, sorted, pair_count, 16);
    Sort_Keys_By_Byte(sorted, keys, pair_count, 24);

    int32_t written = 0;
    for (int32_t i = 0; i < pair_count; ++i) {
        // After the full 32-bit sort, comparing with the previous key drops every copy after the
        // first.
        if (i > 0 && keys[i] == keys[i - 1]) continue;
        pairs.values[written++] = uint16_t(keys[i] & 0xFFFFu);
        pairs.values[written++] = uint16_t(keys[i] >> 16);
    }
    pairs.count = written;
}

void Collision_Find_Pairs(Broad_Phase_Buffers& buffers, const Sensor_Interaction_Matrix& matrix,
                          Collider_List colliders, Collision_Pair_List& pairs) {
    pairs.count = 0;
    pairs.filled = false;
    if (collision__detection__sliced_sort_and_sweep) {
        Slice_Sort_And_Sweep(buffers, colliders, matrix, pairs);
    } else {
        Sort_And_Sweep(buffers, colliders, matrix, pairs);
    }
    // The counter advances with either variant, though only the sliced one records refusals.
    if (++buffers.searches_since_report >= COLLISION_FULL_REPORT_SEARCHES) {
        buffers.searches_since_report = 0;
        if (const uint32_t n = buffers.full_pair_list.Take_Count())
            Log_Message("Slice_Sort_And_Sweep: Collision pair vector full %u more times since the last report, "
                        "ignoring some collisions",
                        n);
    }
}
