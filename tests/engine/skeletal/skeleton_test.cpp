// Posed skeletons: world transforms of a bone chain, region and mesh world
// vertices with their texture coordinates, skins and the setup pose.
#include "engine/skeletal/skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeletal/skeleton_test_fixture.h"

using namespace skeleton_fixture;

namespace {

// The absolute tolerance for float comparisons in these tests.
constexpr float EPS = 1e-4f;

TEST(Skeleton, Bone_Chain_Gives_Region_Corners_With_And_Without_Flip) {
    // upper turns the chain by 90 degrees, lower doubles it: the 4 x 2 box
    // (corners bottom left, top left, top right, bottom right) lies across y.
    struct Case {
        // When flip is true, flip_x mirrors the world across the y axis, so every x changes sign
        // and y stays.
        bool flip;
        float expected[8];
    } const cases[] = {
        {false, {12, 16, 8, 16, 8, 24, 12, 24}},
        {true, {-12, 16, -8, 16, -8, 24, -12, 24}},
    };
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
        Skeleton skeleton(*data);
        skeleton.flip_x = c.flip;
        skeleton.Update_World_Transform();
        const Slot& slot = *skeleton.Find_Slot("box");
        ASSERT_NE(slot.attachment, nullptr);
        ASSERT_EQ(slot.attachment->kind, Attachment_Kind::region);
        const auto& box = static_cast<const Region_Attachment&>(*slot.attachment);
        float out[16] = {};
        // With offset 0 and stride 4, corner i lands at out[4i] and out[4i + 1].
        box.Compute_World_Vertices(*slot.bone, out, 0, 4);  // x, y then room for u, v
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(out[i * 4], c.expected[i * 2], EPS) << "flip " << c.flip << " corner " << i;
            EXPECT_NEAR(out[i * 4 + 1], c.expected[i * 2 + 1], EPS) << "flip " << c.flip << " corner " << i;
        }
    }
}

TEST(Skeleton, Root_Scale_Scales_The_Whole_Chain) {
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    Bone& root = *skeleton.Find_Bone("root");
    root.scale_x = 0.5f;
    root.scale_y = 0.5f;
    skeleton.Update_World_Transform();
    const Bone& lower = *skeleton.Find_Bone("lower");
    // Halving the root halves every offset below it: lower's (10, 20) becomes (5, 10).
    EXPECT_NEAR(lower.world_x, 5.0f, EPS);
    EXPECT_NEAR(lower.world_y, 10.0f, EPS);
}

TEST(Skeleton, Region_Uvs_Follow_Its_Atlas_Region) {
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    const auto& box = static_cast<const Region_Attachment&>(*skeleton.Find_Slot("box")->attachment);
    // The loader resolved the box's path to the first atlas region, and that region's page carries
    // the atlas's texture address.
    EXPECT_EQ(box.region, &atlas.regions[0]);
    EXPECT_EQ(box.region->page->renderer_object, &atlas.texture);
    // Region (0, 0) 64 x 32 on 1024 x 512: u 0 to 0.0625, v 0 to 0.0625; the
    // bottom corners take the bottom of the picture (v2).
    const float expected[8] = {0, 0.0625f, 0, 0, 0.0625f, 0, 0.0625f, 0.0625f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(box.uvs[i], expected[i], 1e-6f) << i;
}

TEST(Skeleton, Mesh_World_Vertices_Uvs_And_Triangles) {
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    const Slot& slot = *skeleton.Find_Slot("cloth");
    ASSERT_EQ(slot.attachment->kind, Attachment_Kind::mesh);
    const auto& mesh = static_cast<const Mesh_Attachment&>(*slot.attachment);
    // Three vertices with two coordinates each give 6 values. Three indices give one triangle.
    ASSERT_EQ(mesh.World_Vertices_Length(), 6);
    ASSERT_EQ(mesh.Triangle_Count(), 1);
    float out[6] = {};
    // Transforms all vertices from index 0, writing them packed with stride 2.
    mesh.Compute_World_Vertices(slot, 0, mesh.World_Vertices_Length(), out, 0, 2);
    // Upper sits at (10, 0), turned 90 with scale 1, so a local (x, y) maps to (10 - y, x). For
    // example, (4, 0) becomes (10, 4).
    const float expected[6] = {10, 0, 10, 4, 6, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], expected[i], EPS) << i;
    // The cloth region spans u 0.0625..0.125 and v 0..0.0625, so region_uvs (1, 0) maps to (0.125,
    // 0) and (0, 1) to (0.0625, 0.0625).
    const float uvs[6] = {0.0625f, 0, 0.125f, 0, 0.0625f, 0.0625f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(mesh.uvs[i], uvs[i], 1e-6f) << i;
    EXPECT_EQ(mesh.triangles, (std::vector<uint16_t>{0, 1, 2}));
}

TEST(Skeleton, Skins_Attach_By_Setup_Name_And_Fall_Back_To_The_Default_Skin) {
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    Slot& hat = *skeleton.Find_Slot("hat");
    // The hat slot's setup name "hat" is in no skin but with_hat, so it starts empty.
    EXPECT_EQ(hat.attachment, nullptr) << "only the skin carries the hat";
    EXPECT_EQ(data->Find_Skin("missing"), nullptr);

    const Skin* with_hat = data->Find_Skin("with_hat");
    ASSERT_NE(with_hat, nullptr);
    // A skin keeps its entries as a linked list. with_hat has exactly one.
    ASSERT_NE(with_hat->entries, nullptr);
    EXPECT_EQ(with_hat->entries->slot_index, SLOT_HAT);
    EXPECT_STREQ(with_hat->entries->name, "hat");
    EXPECT_EQ(with_hat->entries->next, nullptr);

    // Setting a skin attaches its entries to slots whose setup name matches. Lookups the skin
    // lacks fall back to the default skin.
    skeleton.Set_Skin(with_hat);
    ASSERT_NE(hat.attachment, nullptr);
    EXPECT_EQ(hat.attachment->path, "images_main/test_hat");
    EXPECT_NE(skeleton.Get_Attachment(SLOT_BOX, "box"), nullptr) << "the default skin still serves";

    skeleton.Set_Skin(nullptr);
    // Removing the skin alone does not detach the hat. Resetting the slots to the setup pose does,
    // while box still comes from the default skin.
    skeleton.Set_Slots_To_Setup_Pose();
    EXPECT_EQ(hat.attachment, nullptr);
    EXPECT_NE(skeleton.Find_Slot("box")->attachment, nullptr);
}

TEST(Skeleton, Setup_Pose_Restores_Bones_Colours_And_Draw_Order) {
    Test_Atlas atlas;
    std::unique_ptr<Skeleton_Data> data = Read_Fixture(atlas);
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    ASSERT_EQ(skeleton.Slot_Count(), 3);
    // Draw order starts as the slots in data order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(skeleton.draw_order[i], &skeleton.slots[i]);
    Bone& upper = *skeleton.Find_Bone("upper");
    upper.rotation = 5;
    upper.x = 1;
    skeleton.slots[SLOT_BOX].color.a = 0.25f;
    skeleton.slots[SLOT_BOX].attachment = nullptr;
    // Restores bone locals, slot colours and setup attachments together.
    skeleton.Set_To_Setup_Pose();
    EXPECT_EQ(upper.rotation, 90.0f);
    EXPECT_EQ(upper.x, 10.0f);
    EXPECT_EQ(skeleton.slots[SLOT_BOX].color.a, 1.0f);
    EXPECT_NE(skeleton.slots[SLOT_BOX].attachment, nullptr);
}

TEST(Skeleton, Attachment_Loader_Compares_Full_Names) {
    Test_Atlas atlas;
    Atlas_Attachment_Loader loader(&atlas.atlas);
    // Only the exact full region name matches. A suffix, a prefix or a null name gives nullptr.
    EXPECT_EQ(loader.Find_Region("images_main/test_hat"), &atlas.regions[2]);
    EXPECT_EQ(loader.Find_Region("test_hat"), nullptr);
    EXPECT_EQ(loader.Find_Region("images_main/test_ha"), nullptr);
    EXPECT_EQ(loader.Find_Region(nullptr), nullptr);
}

}  // namespace
