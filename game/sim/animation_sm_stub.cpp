#include "game/sim/animation_sm_stub.h"

namespace {
// The machines drawn by skeletons: the hero and the bosses, rows 0 and 2 to 8.
constexpr int32_t SKELETON_ROWS[9] = {-1, 0, 2, 3, 4, 5, 6, 7, 8};
}  // namespace

Animation_SM_Entry Get_Animation_SM_Entry(Animation_SM machine) {
    const uint32_t index = uint32_t(machine);
    if (index >= uint32_t(ANIMATION_SM_COUNT)) return {nullptr, -1};
    return {nullptr, index < 9 ? SKELETON_ROWS[index] : -1};
}

Component_Animation_State_Machine Make_Animation_State_Machine(Animation_SM) {
    Component_Animation_State_Machine record{};
    record.placeholder[0] = 0x100u;
    return record;
}
