#include "game/levelgen/decoration.h"

#include "engine/core/random.h"

#include <algorithm>

Weighted_Entity_List::Weighted_Entity_List(const Fixed_Array<Level_Look_Config_Entity_Probability, 8>& list) {
    const int32_t count = std::clamp(list.count, 0, 8);
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i) sum += std::max(double(list.items[i].probability), 0.0);
    if (!(sum > 0.0)) return;
    double running = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        running += std::max(double(list.items[i].probability), 0.0);
        entries.Push({int32_t(list.items[i].entity_type), float(running / sum)});
    }
}

int32_t Weighted_Entity_List::Pick(Random_Generator& stream) const {
    const float u = stream.Next_Float();
    if (entries.count == 0) return -1;
    for (const Entry& entry : entries)
        if (entry.running_sum > u) return entry.kind;
    return entries.items[entries.count - 1].kind;
}
