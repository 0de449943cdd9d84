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

// A light keeps room for 64 shadow edges and fills as many as it has; the rest
// hold whatever the buffer held before (a buffer is reused every other step).
TEST(Sim_Hash, A_Light_Hashes_Its_Own_Shadow_Edges_Not_The_Free_Room_After_Them) {
    auto a = std::make_unique<Simulator_Frame_Output>();
    auto b = std::make_unique<Simulator_Frame_Output>();
    std::memset(static_cast<void*>(&a->lights.items[0]), 0x00, sizeof(Light_Instance));
    std::memset(static_cast<void*>(&b->lights.items[0]), 0xa5, sizeof(Light_Instance));
    std::memcpy(static_cast<void*>(&b->camera_view), &a->camera_view, sizeof(Camera_View));
    for (Simulator_Frame_Output* output : {a.get(), b.get()}) {
        output->lights.Clear();
        Light_Instance& light = output->lights.items[output->lights.count++];
        light.position = glm::vec3(3.0f, 4.0f, 0.5f);
        light.w = 0.0f;
        light.radius = 2.0f;
        light.colour = glm::vec3(1.0f, 0.5f, 0.25f);
        light.light_sprite_id = 7;
        light.pad = 0;
        light.occluder_count = 2;
        light.occluders[0] = Light_Occluder{{0.1f, 0.2f, 0.3f, 0.4f}};
        light.occluders[1] = Light_Occluder{{0.5f, 0.6f, 0.7f, 0.8f}};
    }
    EXPECT_EQ(Hash_Frame_Output(*a), Hash_Frame_Output(*b));
    b->lights.items[0].occluders[1].values[3] = 0.9f;
    EXPECT_NE(Hash_Frame_Output(*a), Hash_Frame_Output(*b));
    b->lights.items[0].occluders[1].values[3] = 0.8f;
    b->lights.items[0].occluder_count = 1;
    EXPECT_NE(Hash_Frame_Output(*a), Hash_Frame_Output(*b));
}

}  // namespace
