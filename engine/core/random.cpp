/*
 * Builds the shared random table once and draws disc points from it. The constructor takes
 * consecutive table pairs from a start index, maps each pair to [-1, 1] squared and keeps only the
 * points inside the unit circle, so count points may use more than 2 * count values, wrapping
 * round the table. Next_Direction hands the points out cyclically as unit vectors.
 */
#include "engine/core/random.h"

#include <cmath>

Random_Table_View Get_Random_Table() {
    // Drawn once from a fixed seed; 24-bit midpoints keep every value inside (0, 1).
    static const float* table = [] {
        static float values[RANDOM_TABLE_SIZE];
        Random_Generator gen(0x5EEDu);
        for (float& v : values) v = (float(gen.Next() >> 8) + 0.5f) * (1.0f / 16777216.0f);
        return values;
    }();
    return {table, RANDOM_TABLE_SIZE};
}

Random_Disc_Points::Random_Disc_Points(unsigned count_, int32_t start) : points(nullptr), count(0), cursor(0) {
    // At least one point, so Next_Direction never reads an empty array.
    if (count_ == 0) count_ = 1;
    points = new glm::vec2[count_];
    const Random_Table_View table = Get_Random_Table();
    // The mask works because 8192 is a power of two: a start of -1 gives index 8191.
    int i = start & (RANDOM_TABLE_SIZE - 1);
    auto next = [](int k) { return k + 1 == RANDOM_TABLE_SIZE ? 0 : k + 1; };
    while (count < count_) {
        const float a = table.values[i];
        i = next(i);
        const float b = table.values[i];
        i = next(i);
        const float x = 2.0f * a - 1.0f, y = 2.0f * b - 1.0f;
        if (x * x + y * y > 1.0f) continue;
        points[count++] = glm::vec2(x, y);
    }
}

Random_Disc_Points::~Random_Disc_Points() {
    delete[] points;
}

glm::vec2 Random_Disc_Points::Next_Direction() {
    // The table never yields an exact zero, but guard one full cycle anyway.
    for (unsigned tries = 0; tries <= count; ++tries) {
        if (cursor == int32_t(count)) cursor = 0;
        const glm::vec2 p = points[cursor++];
        const float length = std::sqrt(p.x * p.x + p.y * p.y);
        if (length > 0.0f) return p / length;
    }
    return glm::vec2(1.0f, 0.0f);
}
