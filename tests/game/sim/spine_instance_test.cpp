// Skeleton instances (animations on tracks, completion, skins and skin slots,
// flip, scale, colour), the vertex records the Spine output builds from them,
// and the sprite colour with its hit and shield flashes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/skeletal/skeleton.h"
#include "game/sim/animators.h"
#include "game/sim/spine_output.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/tweaks/tweaks_simulation.h"
#include "spine_fixture.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

TEST(Spine_Output, Regions_And_Meshes_Become_Indexed_Vertices_With_Premultiplied_Colour) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    ASSERT_NE(instance, nullptr);
    const Spine_Output_Record record = Build_Record(*instance);
    ASSERT_EQ(record.vertex_count, 4 + 4 + 4 + 9);
    ASSERT_EQ(record.index_count, 6 + 6 + 6 + 24);
    const uint16_t first_regions[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(record.indices[i], first_regions[i]) << i;
    // The mesh's own triangles, after the three regions' 12 vertices.
    EXPECT_EQ(record.indices[18], 12);
    EXPECT_EQ(record.indices[19], 12 + 3);
    EXPECT_EQ(record.indices[20], 12 + 4);

    // Region "a" on the body bone 10 units right of the root, 20 x 10.
    struct Corner {
        float x, y, u, v;
    } const corners[] = {{0, -5, 0.25f, 0.25f}, {0, 5, 0.25f, 0.125f}, {20, 5, 0.5f, 0.125f}, {20, -5, 0.5f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        const Spine_Vertex& v = record.vertices[i];
        EXPECT_NEAR(v.x, corners[i].x, 1e-4f);
        EXPECT_NEAR(v.y, corners[i].y, 1e-4f);
        EXPECT_FLOAT_EQ(v.u, corners[i].u);
        EXPECT_FLOAT_EQ(v.v, corners[i].v);
        EXPECT_FLOAT_EQ(v.a, 1.0f);
    }
    // The additive glow at alpha 0.5: rgb premultiplied, alpha 0.
    const Spine_Vertex& glow = record.vertices[8];
    EXPECT_FLOAT_EQ(glow.r, 0.5f);
    EXPECT_FLOAT_EQ(glow.g, 0.5f);
    EXPECT_FLOAT_EQ(glow.a, 0.0f);
    // The mesh's corner texture coordinates map onto the region.
    EXPECT_FLOAT_EQ(record.vertices[12].u, 0.25f);
    EXPECT_FLOAT_EQ(record.vertices[20].u, 0.5f);
    EXPECT_FLOAT_EQ(record.vertices[20].v, 0.25f);

    EXPECT_EQ(record.texture_name, 42);
    EXPECT_FLOAT_EQ(record.texture_width, 256.0f);
    EXPECT_EQ(record.texture_channels, 4);
}

TEST(Spine_Output, Skeleton_Colour_Tints_And_Fades_Every_Slot) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    instance->Set_Color({1.0f, 0.5f, 1.0f, 0.5f});
    const Spine_Vertex v = Build_Record(*instance).vertices[0];
    EXPECT_FLOAT_EQ(v.r, 0.5f);
    EXPECT_FLOAT_EQ(v.g, 0.25f);
    EXPECT_FLOAT_EQ(v.b, 0.5f);
    EXPECT_FLOAT_EQ(v.a, 0.5f);
}

TEST(Spine_Output, The_Texture_Is_Read_Through_Its_Handle_After_A_Reload) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    Texture_Data reloaded = fixture.texture;
    reloaded.name = 77;
    fixture.texture_handle->data = &reloaded;
    EXPECT_EQ(Build_Record(*instance).texture_name, 77);
    // Not loaded: the record keeps no texture.
    fixture.texture_handle->data = nullptr;
    const Spine_Output_Record record = Build_Record(*instance);
    EXPECT_EQ(record.texture_name, -1);
    EXPECT_EQ(record.texture_channels, 0);
    EXPECT_EQ(record.vertex_count, 21) << "the triangles are still built";
}

TEST(Spine_Output, Attachments_Past_The_Record_Budgets_Are_Left_Out_With_One_Log_Line) {
    struct Case {
        const char* what;
        int extra_regions;
        int mesh_side;
        int32_t vertices, indices;
    } const cases[] = {
        // 3 regions and the mesh (21 vertices), then regions up to 256 vertices: 58 of the 60.
        {"more regions than vertices", 60, 3, 21 + 58 * 4, 42 + 58 * 6},
        {"a 144-vertex mesh", 0, 12, 12, 18},
    };
    const auto build_each = [&cases] {
        for (const Case& c : cases) {
            Spine_Fixture fixture(c.extra_regions, c.mesh_side);
            auto instance = Create_Spine_Skeleton_Instance(fixture.record);
            for (int pass = 0; pass < 2; ++pass) {
                const Spine_Output_Record record = Build_Record(*instance);
                EXPECT_EQ(record.vertex_count, c.vertices) << c.what;
                EXPECT_EQ(record.index_count, c.indices) << c.what;
            }
        }
    };
    // One line for the fixture's skeleton, however many records miss out; seen
    // from a new process, as the line comes once a process for each skeleton.
    Expect_Logged_Once_In_Fresh_Process("does not fit its record", build_each);
    Log_Capture log;
    build_each();
    EXPECT_LE(log.Count("does not fit its record"), 1) << "once per skeleton";
}

TEST(Spine_Instance, Animations_Pose_The_Skeleton_And_Minus_One_Empties_The_Track) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    const std::vector<float> setup = Record_Positions(Build_Record(*instance));
    instance->Set_Animation(Spine_Fixture::IDLE, true);
    instance->Update(0.5f, nullptr);
    const std::vector<float> turned = Record_Positions(Build_Record(*instance));
    EXPECT_NE(turned, setup);
    // Half way through the quarter turn: the top right corner (10, 5) of
    // region "a" turned by 45 degrees about the body bone at (10, 0).
    EXPECT_NEAR(turned[4], 10.0f + 5.0f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(turned[5], 15.0f * std::sqrt(0.5f), 1e-3f);

    instance->Set_Animation(-1, true);
    instance->Update(0.0f, nullptr);
    instance->Update(0.0f, nullptr);
    const std::vector<float> back = Record_Positions(Build_Record(*instance));
    for (size_t i = 0; i < setup.size(); ++i) EXPECT_NEAR(back[i], setup[i], 1e-4f) << i;
}

TEST(Spine_Instance, Completion_Is_Reported_For_Track_0_Only) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    struct Step {
        float dt;
        bool completed;
    };
    // The 0.5 s death reports its end once; the 1 s idle loop at every turn.
    instance->Set_Animation(Spine_Fixture::DEATH, false);
    for (const Step& s : {Step{0.3f, false}, Step{0.3f, true}, Step{0.3f, false}}) {
        bool completed = false;
        instance->Update(s.dt, &completed);
        EXPECT_EQ(completed, s.completed) << s.dt;
    }
    instance->Set_Animation(Spine_Fixture::IDLE, true);
    for (const Step& s : {Step{0.6f, false}, Step{0.6f, true}, Step{0.6f, false}, Step{0.6f, true}}) {
        bool completed = false;
        instance->Update(s.dt, &completed);
        EXPECT_EQ(completed, s.completed);
    }
    // On track 1 the same end is not track 0's.
    instance->Set_Animation(-1, false);
    instance->Set_Animation_On_Track(Spine_Fixture::DEATH, false, 1, nullptr);
    bool completed = false;
    instance->Update(0.6f, &completed);
    EXPECT_FALSE(completed);
}

TEST(Spine_Instance, Random_Start_Draws_A_Time_Within_The_Animation) {
    Spine_Fixture fixture;
    std::vector<std::vector<float>> poses;
    for (uint32_t seed : {1u, 2u, 3u}) {
        auto instance = Create_Spine_Skeleton_Instance(fixture.record);
        Random_Generator g(seed);
        instance->Set_Animation_On_Track(Spine_Fixture::IDLE, true, 0, &g);
        EXPECT_NE(g.state, Random_Generator(seed).state) << "one draw";
        instance->Update(0.0f, nullptr);
        poses.push_back(Record_Positions(Build_Record(*instance)));
    }
    EXPECT_NE(poses[0], poses[1]);
    EXPECT_NE(poses[1], poses[2]);

    // An animation the file lacks, -1, and a track the runtime does not have:
    // nothing to start, so nothing is drawn and nothing breaks.
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    Random_Generator g(9);
    const uint64_t before = g.state;
    instance->Set_Animation_On_Track(Spine_Fixture::MISSING, false, 0, &g);
    instance->Set_Animation_On_Track(-1, false, 0, &g);
    instance->Set_Animation_On_Track(Spine_Fixture::IDLE, true, 9, &g);
    instance->Add_Animation(Spine_Fixture::IDLE, true, -2);
    instance->Add_Animation(-1, true, 0);
    instance->Set_Mix(-1, 400, 0.5f);
    bool completed = false;
    instance->Update(0.1f, &completed);
    EXPECT_EQ(g.state, before);
    EXPECT_FALSE(completed);
}

TEST(Spine_Instance, Flip_Scale_And_Mixes) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    instance->Set_Flip_X(true);
    instance->Update(0.0f, nullptr);
    std::vector<float> flipped = Record_Positions(Build_Record(*instance));
    EXPECT_NEAR(flipped[0], 0.0f, 1e-4f);
    EXPECT_NEAR(flipped[4], -20.0f, 1e-4f);
    instance->Set_Flip_X(false);
    instance->Set_Scale({2.0f, 3.0f});
    instance->Update(0.0f, nullptr);
    const std::vector<float> scaled = Record_Positions(Build_Record(*instance));
    EXPECT_NEAR(scaled[4], 40.0f, 1e-4f);
    EXPECT_NEAR(scaled[5], 15.0f, 1e-4f);

    // With a mix the run fades in from the idle pose instead of snapping.
    instance->Set_Scale({1.0f, 1.0f});
    instance->Set_Mix(Spine_Fixture::IDLE, Spine_Fixture::RUN, 0.4f);
    instance->Set_Animation(Spine_Fixture::IDLE, true);
    instance->Update(0.5f, nullptr);
    const std::vector<float> idle = Record_Positions(Build_Record(*instance));
    instance->Set_Animation(Spine_Fixture::RUN, true);
    instance->Update(0.0f, nullptr);
    EXPECT_EQ(Record_Positions(Build_Record(*instance)), idle);
}

TEST(Spine_Instance, Skins_And_Skin_Slots_Dress_The_Hat_Slot) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    auto vertices = [&] { return Build_Record(*instance).vertex_count; };
    const int32_t bare = vertices();
    struct Case {
        const char* what;
        int kind;  // 0 Set_Skin(id), 1 Set_Skin_Slot(slot, id)
        int32_t slot, id;
        int32_t vertices;  // after the call
    } const cases[] = {
        {"skin 0 puts the hat on", 0, 0, 0, bare + 4},
        {"the same skin again changes nothing", 0, 0, 0, bare + 4},
        {"-1 takes it off again", 0, 0, -1, bare},
        {"a skin the skeleton lacks is harmless", 0, 0, 1, bare},
        {"an id outside the table is ignored", 0, 0, 37, bare},
        {"slot 1 puts it on", 1, 1, 0, bare + 4},
        {"slot 1 again: nothing", 1, 1, 0, bare + 4},
        {"slot 1 to -1: back to the setup pose", 1, 1, -1, bare},
        {"slot 4 does not exist", 1, 4, 0, bare},
        {"slot -1 does not exist", 1, -1, 0, bare},
        {"skin id -2 is ignored", 1, 2, -2, bare},
        {"slot 3 with a lacking skin", 1, 3, 1, bare},
        {"slot 2 with the other hat", 1, 2, 2, bare + 4},
    };
    for (const Case& c : cases) {
        if (c.kind == 0)
            instance->Set_Skin(c.id);
        else
            instance->Set_Skin_Slot(c.slot, c.id);
        EXPECT_EQ(vertices(), c.vertices) << c.what;
    }
}

TEST(Spine_Instance, A_Composite_Skin_Holds_16_Attachments_And_Logs_The_Rest) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    const auto dress = [&instance] {
        instance->Set_Skin_Slot(0, 3);  // 17 entries
        instance->Set_Skin_Slot(1, 0);
    };
    // The line comes once a process: seen from a new one.
    const char* const line = "Spine_Skeleton_Instance: Skins of row 0 hold more than 16 attachments";
    Expect_Logged_Once_In_Fresh_Process(line, dress);
    Log_Capture log;
    dress();
    EXPECT_LE(log.Count(line), 1);
    // The hat slot's setup attachment "hat" is among the 16 kept.
    EXPECT_EQ(Build_Record(*instance).vertex_count, 21 + 4);
}

// Everything a record of the pose holds: each vertex's position, texture
// coordinates and colour, the indices and both counts.
std::vector<float> Record_Values(const Spine_Skeleton_Instance& instance) {
    const Spine_Output_Record& record = Build_Record(instance);
    std::vector<float> out = {float(record.vertex_count), float(record.index_count)};
    for (int32_t i = 0; i < record.vertex_count; ++i) {
        const auto& v = record.vertices[i];
        out.insert(out.end(), {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a});
    }
    for (int32_t i = 0; i < record.index_count; ++i) out.push_back(float(record.indices[i]));
    return out;
}

// Both instances draw the same, and every track plays the same.
void Expect_Same_Instance(const Spine_Skeleton_Instance& reused, const Spine_Skeleton_Instance& fresh,
                          const char* when) {
    EXPECT_EQ(Record_Values(reused), Record_Values(fresh)) << when;
    // Each instance dresses itself in a composite skin of its own: the skins match by name.
    const auto skin_name = [](const Spine_Skeleton_Instance& i) {
        return i.Get_Skeleton().skin ? i.Get_Skeleton().skin->name : std::string("(none)");
    };
    EXPECT_EQ(skin_name(reused), skin_name(fresh)) << when;
    for (int32_t track = 0; track < 8; ++track) {
        EXPECT_EQ(reused.Get_Track_Time(track), fresh.Get_Track_Time(track)) << when << ", track " << track;
        EXPECT_EQ(reused.Track_Finished(track), fresh.Track_Finished(track)) << when << ", track " << track;
    }
}

TEST(Spine_Instance_Pool, A_Reused_Instance_Starts_And_Plays_As_A_New_One) {
    Spine_Fixture fixture;
    Spine_Instance_Pool pool;
    const Spine_Skeleton_Instance* first = nullptr;
    {
        // An entity that changed everything it may, then ended mid-animation.
        const std::shared_ptr<Spine_Skeleton_Instance> used = pool.Take(fixture.record);
        ASSERT_NE(used, nullptr);
        first = used.get();
        used->Set_Default_Mix(0.3f);
        used->Set_Mix(Spine_Fixture::IDLE, Spine_Fixture::RUN, 0.4f);
        used->Set_Mix(Spine_Fixture::RUN, Spine_Fixture::DEATH, 0.2f);
        used->Set_Flip_X(true);
        used->Set_Scale({2.0f, 3.0f});
        used->Set_Skin(0);
        used->Set_Skin_Slot(2, 2);
        used->Set_Color({0.5f, 0.25f, 1.0f, 0.5f});
        used->Set_Animation(Spine_Fixture::IDLE, true);
        used->Add_Animation(Spine_Fixture::DEATH, false, 0);
        used->Set_Animation_On_Track(Spine_Fixture::RUN, true, 1, nullptr);
        used->Add_Animation(Spine_Fixture::IDLE, true, 1);
        bool completed = false;
        used->Update(0.7f, &completed);
        used->Update(0.5f, &completed);
    }
    const std::shared_ptr<Spine_Skeleton_Instance> reused = pool.Take(fixture.record);
    ASSERT_EQ(reused.get(), first) << "the ended entity's instance is handed out again";
    const std::shared_ptr<Spine_Skeleton_Instance> fresh = Create_Spine_Skeleton_Instance(fixture.record);
    Expect_Same_Instance(*reused, *fresh, "as taken");

    // The same calls from here on: the mixes, skins and tracks of the earlier
    // entity must not show through.
    struct Call {
        const char* what;
        void (*call)(Spine_Skeleton_Instance&);
        float dt;
    } const calls[] = {
        {"idle", [](Spine_Skeleton_Instance& i) { i.Set_Animation(Spine_Fixture::IDLE, true); }, 0.3f},
        {"idle to run, no mix", [](Spine_Skeleton_Instance& i) { i.Set_Animation(Spine_Fixture::RUN, true); }, 0.1f},
        {"run to death", [](Spine_Skeleton_Instance& i) { i.Set_Animation(Spine_Fixture::DEATH, false); }, 0.2f},
        {"death runs out", [](Spine_Skeleton_Instance&) {}, 0.4f},
        {"a skin slot", [](Spine_Skeleton_Instance& i) { i.Set_Skin_Slot(1, 0); }, 0.0f},
        {"skin 0", [](Spine_Skeleton_Instance& i) { i.Set_Skin(0); }, 0.0f},
        {"a queue on track 1", [](Spine_Skeleton_Instance& i) { i.Add_Animation(Spine_Fixture::IDLE, true, 1); }, 0.5f},
    };
    for (const Call& c : calls) {
        bool reused_completed = false, fresh_completed = false;
        c.call(*reused);
        c.call(*fresh);
        reused->Update(c.dt, &reused_completed);
        fresh->Update(c.dt, &fresh_completed);
        EXPECT_EQ(reused_completed, fresh_completed) << c.what;
        Expect_Same_Instance(*reused, *fresh, c.what);
    }
}

TEST(Spine_Instance_Pool, Hands_Out_Only_Instances_Nobody_Holds_Of_The_Same_Skeleton) {
    Spine_Fixture one, other;
    Spine_Instance_Pool pool;
    std::shared_ptr<Spine_Skeleton_Instance> a = pool.Take(one.record);
    const std::shared_ptr<Spine_Skeleton_Instance> b = pool.Take(one.record);
    EXPECT_NE(a, b) << "a held instance is not shared";
    const Spine_Skeleton_Instance* const a_was = a.get();
    a.reset();
    const std::shared_ptr<Spine_Skeleton_Instance> c = pool.Take(other.record);
    EXPECT_NE(c.get(), a_was) << "not one of another skeleton";
    EXPECT_EQ(pool.Take(one.record).get(), a_was);
    EXPECT_EQ(pool.Kept_Count(), 3);

    Spine_Skeleton_Record unread;
    EXPECT_EQ(pool.Take(unread), nullptr);
    EXPECT_EQ(pool.Kept_Count(), 3);

    // Every place held: a further instance is the entity's own and still works.
    std::vector<std::shared_ptr<Spine_Skeleton_Instance>> held = {b, c};
    while (pool.Kept_Count() < Spine_Instance_Pool::CAPACITY) held.push_back(pool.Take(one.record));
    const std::shared_ptr<Spine_Skeleton_Instance> extra = pool.Take(other.record);
    ASSERT_NE(extra, nullptr);
    const std::vector<float> setup = Record_Positions(Build_Record(*extra));
    extra->Set_Animation(Spine_Fixture::IDLE, true);
    extra->Update(0.5f, nullptr);
    EXPECT_NE(Record_Positions(Build_Record(*extra)), setup);
    EXPECT_EQ(pool.Kept_Count(), int32_t(Spine_Instance_Pool::CAPACITY));

    // One of them let go: its place goes to the other skeleton's next instance,
    // which is then kept and handed out again.
    held.pop_back();
    std::shared_ptr<Spine_Skeleton_Instance> in_its_place = pool.Take(other.record);
    const Spine_Skeleton_Instance* const kept = in_its_place.get();
    in_its_place.reset();
    EXPECT_EQ(pool.Take(other.record).get(), kept);
    EXPECT_EQ(pool.Kept_Count(), int32_t(Spine_Instance_Pool::CAPACITY));
}

TEST(Spine_Animator, Requests_Reach_The_Instance_And_Finished_Latches) {
    Spine_Fixture fixture;
    auto instance = Create_Spine_Skeleton_Instance(fixture.record);
    Component_Animation_State_Machine machine = Make_Animation_State_Machine(Animation_SM::sm_hero_bear);
    Component_Spine_Animation animation;
    Random_Generator g(6);
    Animate_Spine_Unit(machine, animation, instance.get(), g, 1.0f / 60.0f);
    EXPECT_EQ(animation.current, Spine_Fixture::IDLE);
    // Death: a 0.5 s one-shot; finished is raised in every step once it completed.
    machine.flags |= Anim_Flag_Dead;
    machine.facing = 1;
    std::vector<bool> finished;
    for (int i = 0; i < 40; ++i) {
        Animate_Spine_Unit(machine, animation, instance.get(), g, 1.0f / 60.0f);
        finished.push_back((machine.flags & Anim_Flag_Finished) != 0);
    }
    EXPECT_EQ(animation.current, Spine_Fixture::DEATH);
    EXPECT_FALSE(finished[28]);
    for (int i = 30; i < 40; ++i) EXPECT_TRUE(finished[i]) << i;
    EXPECT_TRUE(animation.finished);
    EXPECT_TRUE(machine.flags & Anim_Flag_Death_Done);
    EXPECT_TRUE(instance->Get_Skeleton().flip_x) << "the facing applies";

    // Hero action 0 is empty: triggered with restart it empties the track.
    Component_Animation_State_Machine hero = Make_Animation_State_Machine(Animation_SM::sm_hero_bear);
    Component_Spine_Animation hero_animation;
    Animate_Spine_Unit(hero, hero_animation, instance.get(), g, 0.1f);
    hero.action = 0;
    hero.next_variant = -1;
    hero.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
    Animate_Spine_Unit(hero, hero_animation, instance.get(), g, 0.1f);
    hero.flags |= Anim_Flag_Restart;
    Animate_Spine_Unit(hero, hero_animation, instance.get(), g, 0.1f);
    EXPECT_EQ(hero_animation.current, -1);

    // Without an instance the machine still runs.
    Component_Animation_State_Machine lonely = Make_Animation_State_Machine(Animation_SM::sm_ninja);
    Component_Spine_Animation lonely_animation;
    Animate_Spine_Unit(lonely, lonely_animation, nullptr, g, 0.1f);
    EXPECT_FLOAT_EQ(lonely.time_in_state, 0.1f);
    EXPECT_EQ(lonely_animation.current, -1);
}

class Sprite_Color_Test : public ::testing::Test {
protected:
    void TearDown() override {
        sprite_color__shield_color_at_max = 0.1f;
        sprite_color__damage_color_time_abs_max = 0.08f;
        sprite_color__damage_color_time_abs_end = 0.25f;
    }
};

TEST_F(Sprite_Color_Test, Hits_Flash_And_Fade_And_Shields_Tint) {
    const glm::vec3 light(0.5f, 0.6f, 0.7f);
    const glm::vec3 red(2.6f, 0.0f, 0.0f), blue(0.3f, 1.0f, 4.0f);
    struct Case {
        const char* what;
        const glm::vec3* lighting;
        float hit;     // < 0: no health record
        float shield;  // < 0: no shield record
        glm::vec4 expected;
    } const cases[] = {
        {"nothing", nullptr, -1, -1, {1, 1, 1, 0}},
        {"lighting only", &light, -1, -1, {light, 0}},
        {"hit 0.05 s ago: full flash", &light, 0.05f, -1, {red, 1}},
        {"0.165 s: half way", &light, 0.165f, -1, {(light + red) * 0.5f, 0.5f}},
        {"0.25 s: over", &light, 0.25f, -1, {light, 0}},
        {"never hit", &light, 1000.0f, -1, {light, 0}},
        {"a shield at 0 shows no flash", &light, 0.05f, 0.0f, {red, 0}},
        {"a full shield flash", &light, 1000.0f, 0.2f, {blue, 0.333f}},
        {"half a shield flash", &light, 1000.0f, 0.05f, {(light + blue) * 0.5f, 0.1665f}},
    };
    for (const Case& c : cases) {
        const glm::vec4 got = Compute_Sprite_Color(c.lighting, c.hit >= 0 ? &c.hit : nullptr,
                                                   c.shield >= 0 ? &c.shield : nullptr);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.what << " [" << i << "]";
    }
}

TEST_F(Sprite_Color_Test, Degenerate_Tweaks_Give_Sound_Colours) {
    const float countdown = 0.05f, none = 0.0f, recent = 0.01f, old = 5.0f;
    // A full-strength point of 0 would divide by zero: a running countdown tints fully.
    sprite_color__shield_color_at_max = 0.0f;
    glm::vec4 c = Compute_Sprite_Color(nullptr, nullptr, &countdown);
    EXPECT_FLOAT_EQ(c.w, 0.333f);
    EXPECT_TRUE(std::isfinite(c.x));
    EXPECT_FLOAT_EQ(Compute_Sprite_Color(nullptr, nullptr, &none).w, 0.0f);
    // No fade left: the flash ends at its full time instead of lasting forever.
    sprite_color__damage_color_time_abs_max = sprite_color__damage_color_time_abs_end = 0.1f;
    EXPECT_FLOAT_EQ(Compute_Sprite_Color(nullptr, &recent, nullptr).w, 1.0f);
    EXPECT_FLOAT_EQ(Compute_Sprite_Color(nullptr, &old, nullptr).w, 0.0f);
}

}  // namespace
