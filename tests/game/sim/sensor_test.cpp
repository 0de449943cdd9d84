/*
 * Checks which overlapping colliders detect which, through a helper that wraps
 * Sensor_Collect_Detections. The helper makes one collider per category, with its index as id, and
 * a flat pair list, then runs them against the default interaction matrix. It unpacks each entry
 * as a detector id in the low 16 bits and a detected id in the high 16.
 */
#include "game/sim/sensor_categories.h"
#include "game/sim/sensor_detection.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Detection = std::pair<int, int>;  // (detector id, detected id)

std::vector<Detection> Detections(const std::vector<uint8_t>& categories, const std::vector<std::pair<int, int>>& pairs) {
    std::vector<Collider> colliders;
    // Only the category and the id, the collider's index, vary; every other field is the same for
    // all colliders.
    for (size_t i = 0; i < categories.size(); ++i) colliders.push_back({0, 0, 1, 0, categories[i], uint16_t(i)});
    auto list = std::make_unique<Collision_Pair_List>();
    for (const auto& [a, b] : pairs) {
        // The list is flat, and each pair takes two consecutive values.
        list->values[list->count++] = uint16_t(a);
        list->values[list->count++] = uint16_t(b);
    }
    // Both buffers are sized to the collector's full capacity, and only the returned count of
    // entries is read.
    std::vector<uint32_t> entries(SENSOR_DETECTION_CAPACITY), scratch(SENSOR_DETECTION_CAPACITY);
    const int32_t count = Sensor_Collect_Detections(Sensor_Interaction_Matrix_Default(), colliders.data(), *list,
                                                    entries.data(), scratch.data());
    std::vector<Detection> result;
    for (int32_t i = 0; i < count; ++i) result.push_back({int(entries[size_t(i)] & 0xFFFFu), int(entries[size_t(i)] >> 16)});
    return result;
}

// Both colliders share pair (0, 1), so the result shows whether neither, one or both sides name
// the other in their row. Swapping the categories flips the detector.
TEST(Sensor_Detection, EachSideDetectsOnlyWhatItsRowNames) {
    struct Case {
        const char* what;
        uint8_t a, b;
        std::vector<Detection> expected;
    };
    const Case cases[] = {
        {"hero weapon over an enemy", 15, 1, {{0, 1}}},
        {"enemy over a hero weapon", 1, 15, {{1, 0}}},
        {"player and enemy unit detectors", 10, 12, {}},
        {"player unit detector over an enemy", 10, 1, {{0, 1}}},
        {"player detector and enemy detector see each other's base", 20, 24, {}},
        {"area effect over a player", 20, 0, {{0, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Detections({c.a, c.b}, {{0, 1}}), c.expected) << c.what;
}

TEST(Sensor_Detection, DetectionsAreGroupedByDetectorInPairOrder) {
    // Collider 3 (a hero weapon) overlaps three enemies; collider 0, an enemy unit
    // detector, sees the player collider 5. The pairs arrive mixed.
    const std::vector<uint8_t> categories = {12, 1, 1, 15, 1, 0};
    const std::vector<Detection> result = Detections(categories, {{1, 3}, {0, 5}, {3, 4}, {2, 3}});
    // Detector 0 comes before 3, and 3's hits keep their pair order (1, 4, 2) whichever side of
    // the pair it stood on.
    EXPECT_EQ(result, (std::vector<Detection>{{0, 5}, {3, 1}, {3, 4}, {3, 2}}));
}

}  // namespace
