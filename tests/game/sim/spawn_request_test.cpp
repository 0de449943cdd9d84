// Spawn requests: payload bytes the layout does not use are zero, a type without
// payload ignores whatever its bytes hold, and a request placed on the ground
// never sinks below the water line.
#include "game/schema/enums_entity_type.h"
#include "game/sim/spawn_request.h"
#include "game/sim/terrain_types.h"
#include "spawn_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The payload is first filled with 0xAB, so any byte the light-effect setter failed to overwrite
// would still read 0xAB; every byte from the end of Light_Effect_Params to the end of the payload
// must read 0 instead.
TEST(Spawn_Request, ASetterZeroesEveryPayloadByteItsLayoutLeavesOut) {
    Spawn_Request request;
    std::memset(request.payload, 0xAB, sizeof(request.payload));
    request.Set_Light_Effect_Params({Light_Effect_Config_Id(3), 9});
    for (size_t i = sizeof(Light_Effect_Params); i < sizeof(request.payload); ++i)
        EXPECT_EQ(request.payload[i], 0) << i;
    EXPECT_EQ(request.Get_Light_Effect_Params().value, 9);
    // The balloon's text is an offset into the queue's store, not a pointer.
    request.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(1), 40, 2.5f});
    const Speech_Balloon_Params balloon = request.Get_Speech_Balloon_Params();
    EXPECT_EQ(balloon.text, 40);
    EXPECT_FLOAT_EQ(balloon.lifetime, 2.5f);
}

// Each type is built twice in separate worlds: once as Make_Request leaves the request, and once
// after every payload byte is set to 0xFF. The component types, position and sprite must match.
TEST(Spawn_Request, ATypeWithoutPayloadIsBuiltAlikeWhateverItsBytesHold) {
    for (const int32_t type : {int32_t(Entity_Type::et_butterfly), int32_t(Entity_Type::et_loot_box),
                               int32_t(Entity_Type::et_grid_calibrator_base)}) {
        SCOPED_TRACE(type);
        Spawn_World clean, dirty;
        // Both worlds give every animation 4 frames, so any set-up that picks a frame sees the
        // same table in each.
        clean.Give_Animations_Frames(4);
        dirty.Give_Animations_Frames(4);
        Spawn_Request request = Make_Request(type);
        const Entity_Handle a = clean.Build(request);
        std::memset(request.payload, 0xFF, sizeof(request.payload));
        const Entity_Handle b = dirty.Build(request);
        EXPECT_EQ(clean.Types_Of(a), dirty.Types_Of(b));
        EXPECT_EQ(clean.Get<Component_Position>(a)->position, dirty.Get<Component_Position>(b)->position);
        EXPECT_EQ(clean.Get<Component_Sprite>(a)->sprite_id, dirty.Get<Component_Sprite>(b)->sprite_id);
    }
}

TEST(Spawn_Request, AnEmitterSetOfFourEmptySlotsHoldsNoEmitters) {
    Spawn_World world;
    Spawn_Request request = Make_Request(Entity_Type::et_particle_emitter_multi);
    // Default-constructed multi params stand for four empty slots. The entity must still get an
    // emitter set, but one with a count of 0.
    request.Set_Particle_Emitter_Multi_Params(Particle_Emitter_Multi_Params());
    const Entity_Handle entity = world.Build(request);
    ASSERT_NE(world.Get<Component_Particle_Emitter_Set>(entity), nullptr);
    EXPECT_EQ(world.Get<Component_Particle_Emitter_Set>(entity)->emitters.count, 0);
}

TEST(Spawn_Request, PlacedOnTerrainBelowTheWaterLineItStandsAtZero) {
    // Two cells side by side: cell (0,0) has every corner at -0.75 and cell (1,0) at 0.5, both
    // flagged flat. A point at x 0.5 falls in the first cell, where -0.75 is raised to 0. A point
    // at x 1.5 falls in the second, where 0.5 is kept. In both cases x and y are copied unchanged.
    Terrain_Cell_Grid grid(2, 1, Terrain_Cell{});
    for (float& h : grid.At(0, 0).corner_heights) h = -0.75f;
    for (float& h : grid.At(1, 0).corner_heights) h = 0.5f;
    grid.At(0, 0).flags = grid.At(1, 0).flags = TERRAIN_CELL_FLAT;
    Spawn_Request request;
    request.Place_On_Terrain(grid, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(request.position, glm::vec3(0.5f, 0.5f, 0.0f));
    request.Place_On_Terrain(grid, glm::vec2(1.5f, 0.5f));
    EXPECT_EQ(request.position, glm::vec3(1.5f, 0.5f, 0.5f));
}

}  // namespace
