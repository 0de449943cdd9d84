/*
 * Tests for Simulator_Frame_Output, the buffer a simulation step writes its outcome, render lists,
 * audio requests and debug vectors into. They check the values it starts with, what Clear resets
 * and what it leaves to the writers that rebuild those lists, how each bounded list refuses items
 * past its capacity, and that appends from several threads at once neither lose nor duplicate
 * slots.
 */
#include "game/sim/frame_output.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Frame_Output_Test : testing::Test {
    // A new output is built for each test; constructing one logs its size, which the first test
    // checks.
    std::unique_ptr<Simulator_Frame_Output> output = std::make_unique<Simulator_Frame_Output>();

    // Puts one item into every list Clear is expected to empty and sets a non-default outcome. It
    // also fills lights and step_dt, which Clear must leave alone.
    void Fill_Everything() {
        // The outcome holds a code, the next level as a sequence id and level index, and a
        // parameter.
        output->outcome = Simulation_Outcome{OUTCOME_BUTTON_TIP, {Level_Sequence_Config_Id::meta, 3}, 2};
        output->floating_texts.Push(Floating_Text_Instance{});
        output->circle_meshes.Push(Splat_Circle_Instance{});
        output->health_bars.Push(Health_Bar_Instance{});
        output->sprites.Append();
        output->spine_instances.Push();
        output->overlay_sprites.Push(Overlay_Sprite_Instance{});
        output->ambient_shadows.Push(Ambient_Shadow_Instance{});
        output->ground_sprites.Push(Ground_Sprite_Instance{});
        output->splat_circles.Push(Splat_Circle_Instance{});
        output->Append_Trail();
        output->tiny_trail_points.Push(Tiny_Trail_Point{});
        output->lightning.Append();
        output->audio.one_shot_sounds.Push(One_Shot_Sound{});
        output->audio.looping_sounds.Push(Looping_Sound_Request{});
        output->audio.Request_Music(3);
        output->debug_vectors.Add_Locked(Vector_Primitive{});
        output->fine_debug_vectors.Add_Locked(Vector_Primitive{});
        output->lights.Push();  // rebuilt by its writer: Clear leaves it
        output->step_dt = 0.25f;
    }
};

TEST_F(Frame_Output_Test, StartsEmptyWithItsDefaultsAndLogsItsSize) {
    // The capture is set up before construction so it can catch the size line the constructor
    // logs.
    Log_Capture log;
    const auto fresh = std::make_unique<Simulator_Frame_Output>();
    EXPECT_TRUE(log.Contains("sizeof(Simulator_Frame_Output) == "));
    EXPECT_EQ(fresh->outcome.code, OUTCOME_NONE);
    EXPECT_EQ(fresh->outcome.next_level.m_sequence_id, Level_Sequence_Config_Id::NONE);
    EXPECT_EQ(fresh->outcome.parameter, -1);
    EXPECT_EQ(fresh->level.generation, -1);
    EXPECT_EQ(fresh->sprites.Size(), 0u);
    // A high trail slot already has sprite_id −1, so the default covers more than the first
    // entries.
    EXPECT_EQ(fresh->trails.items[511].sprite_id, -1);
    EXPECT_FLOAT_EQ(fresh->ambient_light.directional_dir.z, -1.7f);
    EXPECT_FLOAT_EQ(fresh->debug_vectors.line_width, 0.025f);
    EXPECT_FLOAT_EQ(fresh->fine_debug_vectors.line_width, 0.005f);
    EXPECT_EQ(fresh->camera_view.cell_range[0], -1);
}

TEST_F(Frame_Output_Test, ClearResetsTheOutcomeAndEveryListItsWritersDoNotRebuild) {
    Fill_Everything();
    output->Clear();
    EXPECT_EQ(output->outcome.code, OUTCOME_NONE);
    EXPECT_EQ(output->outcome.next_level.m_sequence_id, Level_Sequence_Config_Id::NONE);
    EXPECT_EQ(output->outcome.next_level.m_level_idx, 0);
    EXPECT_EQ(output->outcome.parameter, -1);
    // Gathered as uint32_t because some lists expose a signed count and others give Size() or an
    // unsigned count.
    const uint32_t counts[] = {
        uint32_t(output->floating_texts.count), uint32_t(output->circle_meshes.count),
        uint32_t(output->health_bars.count),    output->sprites.Size(),
        uint32_t(output->spine_instances.count), uint32_t(output->overlay_sprites.count),
        uint32_t(output->ambient_shadows.count), uint32_t(output->ground_sprites.count),
        uint32_t(output->splat_circles.count),  output->trails.Size(),
        uint32_t(output->tiny_trail_points.count), output->lightning.Size(),
        uint32_t(output->audio.one_shot_sounds.count), uint32_t(output->audio.looping_sounds.count),
        uint32_t(output->audio.music_requests.count), output->debug_vectors.count,
        output->fine_debug_vectors.count,
    };
    // The index in the failure message refers to the order of the counts above.
    for (size_t i = 0; i < sizeof(counts) / sizeof(counts[0]); ++i) EXPECT_EQ(counts[i], 0u) << "list " << i;
    // lights still holds its one entry and step_dt stays 0.25, so Clear leaves both to their
    // writers.
    EXPECT_EQ(output->lights.count, 1);
    EXPECT_FLOAT_EQ(output->step_dt, 0.25f);
}

TEST_F(Frame_Output_Test, FullListsTakeNothingMore) {
    // Each sprite is tagged with its index so the last stored slot can be checked after the
    // refusal.
    for (int i = 0; i < FRAME_OUTPUT_SPRITE_CAPACITY; ++i) output->sprites.Append()->sprite_id = int16_t(i);
    // Append on a full list returns nullptr instead of a slot.
    EXPECT_EQ(output->sprites.Append(), nullptr);
    EXPECT_EQ(output->sprites.Size(), uint32_t(FRAME_OUTPUT_SPRITE_CAPACITY));  // the count passed it; readers do not
    EXPECT_EQ(output->sprites.items[FRAME_OUTPUT_SPRITE_CAPACITY - 1].sprite_id, FRAME_OUTPUT_SPRITE_CAPACITY - 1);

    // Trails are appended through the output's Append_Trail and refuse in the same way.
    for (int i = 0; i < FRAME_OUTPUT_TRAIL_CAPACITY; ++i) ASSERT_NE(output->Append_Trail(), nullptr);
    EXPECT_EQ(output->Append_Trail(), nullptr);

    // Push reports success as a bool and returns false once ONE_SHOT_SOUND_CAPACITY items are
    // stored.
    for (int i = 0; i < ONE_SHOT_SOUND_CAPACITY; ++i) EXPECT_TRUE(output->audio.one_shot_sounds.Push(One_Shot_Sound{i, 1, 0, 1}));
    EXPECT_FALSE(output->audio.one_shot_sounds.Push(One_Shot_Sound{99, 1, 0, 1}));
    for (int i = 0; i < LOOPING_SOUND_REQUEST_CAPACITY; ++i) output->audio.looping_sounds.Push(Looping_Sound_Request{});
    EXPECT_FALSE(output->audio.looping_sounds.Push(Looping_Sound_Request{}));

    // Add_Locked returns false once VECTOR_LIST_CAPACITY is reached, and count stays at capacity.
    for (int i = 0; i < VECTOR_LIST_CAPACITY; ++i) output->debug_vectors.Add_Locked(Vector_Primitive{});
    EXPECT_FALSE(output->debug_vectors.Add_Locked(Vector_Primitive{}));
    EXPECT_EQ(output->debug_vectors.count, uint32_t(VECTOR_LIST_CAPACITY));
}

TEST_F(Frame_Output_Test, ALaterMusicRequestOfTheStepReplacesTheEarlier) {
    // Music keeps one request per step: −1 followed by 11 leaves only 11.
    output->audio.Request_Music(-1);
    output->audio.Request_Music(11);
    ASSERT_EQ(output->audio.music_requests.count, 1);
    EXPECT_EQ(output->audio.music_requests[0], 11);
}

TEST_F(Frame_Output_Test, AppendsFromThreadsSideBySideLoseAndDuplicateNothing) {
    // Four writers race past the sprite capacity and fill the debug list.
    enum { WRITERS = 4, PER_WRITER = 3000, VECTORS_PER_WRITER = 1500 };
    std::vector<std::thread> threads;
    for (int w = 0; w < WRITERS; ++w) {
        threads.emplace_back([this, w] {
            for (int i = 0; i < PER_WRITER; ++i) {
                if (Sprite_Instance* sprite = output->sprites.Append()) {
                    *sprite = Sprite_Instance{};
                    // w × PER_WRITER + i gives each attempt a distinct tag, so a slot handed out
                    // twice would show up as a missing value in the set.
                    sprite->ground_add = float(w * PER_WRITER + i);
                }
                if (Lightning_Instance* bolt = output->lightning.Append()) bolt->config = w * PER_WRITER + i;
            }
            for (int i = 0; i < VECTORS_PER_WRITER; ++i) {
                Vector_Primitive primitive{};
                primitive.kind = w * VECTORS_PER_WRITER + i;
                output->debug_vectors.Add_Locked(primitive);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // The raw atomic count records all 12000 attempts, while Size reports only the stored ones,
    // capped at capacity.
    EXPECT_EQ(output->sprites.count.load(), uint32_t(WRITERS * PER_WRITER));
    ASSERT_EQ(output->sprites.Size(), uint32_t(FRAME_OUTPUT_SPRITE_CAPACITY));
    std::set<int32_t> seen;
    for (uint32_t i = 0; i < output->sprites.Size(); ++i) seen.insert(int32_t(output->sprites.items[i].ground_add));
    // Every stored tag is distinct, so no two writers were given the same slot.
    EXPECT_EQ(seen.size(), size_t(FRAME_OUTPUT_SPRITE_CAPACITY));
    EXPECT_EQ(output->lightning.Size(), uint32_t(FRAME_OUTPUT_LIGHTNING_CAPACITY));
    ASSERT_EQ(output->debug_vectors.count, uint32_t(VECTOR_LIST_CAPACITY));
    seen.clear();
    for (uint32_t i = 0; i < output->debug_vectors.count; ++i) seen.insert(output->debug_vectors.primitives[i].kind);
    // The same check for the locked debug list: capacity entries, all of them distinct.
    EXPECT_EQ(seen.size(), size_t(VECTOR_LIST_CAPACITY));
}

}  // namespace
