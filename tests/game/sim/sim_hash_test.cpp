// The determinism hash sees values, not the memory between them.
#include "game/sim/sim_hash.h"

#include "game/sim/frame_output.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(Sim_Hash, Persistent_Status_Hashes_By_Value_Not_By_Padding) {
    auto a = std::make_unique<Simulator_Frame_Output>();
    auto b = std::make_unique<Simulator_Frame_Output>();
    // Different leftovers in the bytes of the records, then the same values.
    std::memset(static_cast<void*>(&a->persistent_status), 0x00, sizeof(a->persistent_status));
    std::memset(static_cast<void*>(&b->persistent_status), 0xa5, sizeof(b->persistent_status));
    for (Simulator_Frame_Output* output : {a.get(), b.get()}) {
        Game_Results_Persistent_Status::Init(output->persistent_status);
        output->persistent_status.quest_statuses.Push({Level_Sequence_Config_Id::boss_1, 1, true});
        output->persistent_status.level_statuses.Push({{Level_Sequence_Config_Id::meta, 3}, 2, 0});
    }
    // The camera's matrices are left as the memory held them until its first view.
    std::memcpy(static_cast<void*>(&b->camera_view), &a->camera_view, sizeof(Camera_View));
    EXPECT_EQ(Hash_Frame_Output(*a), Hash_Frame_Output(*b));
    b->persistent_status.level_statuses[0].visit_count = 3;
    EXPECT_NE(Hash_Frame_Output(*a), Hash_Frame_Output(*b));
}

}  // namespace
