/*
 * Builds one small skeleton in memory and hands it to the tests either as Skeleton_Data, as the
 * bytes the writer makes of it, or as data read back from those bytes over a one-page Test_Atlas.
 * Build_Data assembles bones, slots, attachments, skins and animations. Build_File runs that data
 * through Write_Skeleton_Data. Read_Fixture feeds those bytes to Skeleton_Reader against the given
 * atlas. Attachments read back point at the atlas's regions and page, so a Test_Atlas must outlive
 * any data read over it and must stay at one address.
 */
#pragma once
// A small skeleton the runtime tests share: a bone chain root -> upper
// (at (10, 0), turned 90 degrees) -> lower (at (20, 0), scale 2), a 4 x 2 box
// region on lower, a triangle mesh on upper, a hat that only a skin carries,
// and a few constant-pose animations. Built in memory, written as a .skel file
// and read back over a one-page atlas.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/skeleton_reader.h"
#include "engine/skeletal/skeleton_writer.h"

namespace skeleton_fixture {

// Gives the bone the same scale on both axes. The parent is a bone index, and -1 marks the root.
inline Bone_Data Make_Bone(const char* name, int32_t index, int32_t parent, float x, float y, float rotation,
                           float scale) {
    Bone_Data bone;
    bone.name = name;
    bone.index = index;
    bone.parent = parent;
    bone.x = x;
    bone.y = y;
    bone.rotation = rotation;
    bone.scale_x = scale;
    bone.scale_y = scale;
    return bone;
}

// `setup` is the attachment name the slot shows in the setup pose. It is looked up in the skins,
// so a name no skin carries leaves the slot empty.
inline Slot_Data Make_Slot(const char* name, int32_t index, int32_t bone, const char* setup) {
    Slot_Data slot;
    slot.name = name;
    slot.index = index;
    slot.bone = bone;
    slot.setup_attachment = setup;
    return slot;
}

// Holds one value over the whole duration with two keys, at 0 and at `duration`, each carrying the
// same values. For example, {0, 4} over 1.0 gives times {0, 1} and values {0, 4, 0, 4}, so every
// key has as many values as `value` has.
inline Timeline Constant_Timeline(Timeline_Kind kind, int32_t target, std::vector<float> value, float duration) {
    Timeline timeline;
    timeline.kind = kind;
    timeline.target = target;
    timeline.times = {0.0f, duration};
    timeline.values = value;
    timeline.values.insert(timeline.values.end(), value.begin(), value.end());
    return timeline;
}

inline Animation Make_Animation(const char* name, float duration, std::vector<Timeline> timelines) {
    Animation animation;
    animation.name = name;
    animation.duration = duration;
    animation.timelines = std::move(timelines);
    return animation;
}

// These follow the order of data.bones and data.slots in Build_Data, and tests use them as
// indices. Reordering either list means changing these too.
enum { BONE_ROOT, BONE_UPPER, BONE_LOWER };
enum { SLOT_CLOTH, SLOT_BOX, SLOT_HAT };

inline Skeleton_Data Build_Data() {
    Skeleton_Data data;
    // Each parent comes before its child, which the writer requires: setting a parent after its
    // bone is refused in the writer test.
    data.bones = {Make_Bone("root", 0, -1, 0, 0, 0, 1), Make_Bone("upper", 1, 0, 10, 0, 90, 1),
                  Make_Bone("lower", 2, 1, 20, 0, 0, 2)};
    data.slots = {Make_Slot("cloth", 0, BONE_UPPER, "cloth"), Make_Slot("box", 1, BONE_LOWER, "box"),
                  Make_Slot("hat", 2, BONE_LOWER, "hat")};

    // The attachments stay owned by these unique_ptrs until they are moved into data.attachments.
    // The skins take raw pointers first. Moving a unique_ptr does not move the object, so those
    // pointers stay valid as long as data lives.
    auto box = std::make_unique<Region_Attachment>();
    box->name = "box";
    box->path = "images_main/test_box";
    box->width = 4;
    box->height = 2;
    auto cloth = std::make_unique<Mesh_Attachment>();
    cloth->name = "cloth";
    cloth->path = "images_main/test_cloth";
    // The mesh is one triangle at (0, 0), (4, 0) and (0, 4) in upper's space. Its region_uvs run 0
    // to 1 across its atlas region and are later mapped into that region's u/v range.
    cloth->vertices = {0, 0, 4, 0, 0, 4};
    cloth->region_uvs = {0, 0, 1, 0, 0, 1};
    cloth->triangles = {0, 1, 2};
    auto hat = std::make_unique<Region_Attachment>();
    hat->name = "hat";
    hat->path = "images_main/test_hat";
    hat->width = 2;
    hat->height = 2;

    auto default_skin = std::make_unique<Skin>();
    default_skin->name = "default";
    // The default skin carries only cloth and box. The hat reaches its slot only through the
    // with_hat skin, which is why the hat slot is empty in the setup pose.
    default_skin->Add_Entry(SLOT_CLOTH, cloth.get());
    default_skin->Add_Entry(SLOT_BOX, box.get());
    auto hat_skin = std::make_unique<Skin>();
    hat_skin->name = "with_hat";
    hat_skin->Add_Entry(SLOT_HAT, hat.get());
    data.skins.push_back(std::move(default_skin));
    data.skins.push_back(std::move(hat_skin));
    data.attachments.push_back(std::move(box));
    data.attachments.push_back(std::move(cloth));
    data.attachments.push_back(std::move(hat));

    // pose_a turns upper by 20 and lifts lower by 4; pose_b turns upper by 60
    // and doubles lower's scale; one_shot lasts half a second.
    data.animations.push_back(Make_Animation(
        "pose_a", 1.0f,
        {Constant_Timeline(Timeline_Kind::rotate, BONE_UPPER, {20}, 1.0f),
         Constant_Timeline(Timeline_Kind::translate, BONE_LOWER, {0, 4}, 1.0f)}));
    data.animations.push_back(Make_Animation(
        "pose_b", 1.0f,
        {Constant_Timeline(Timeline_Kind::rotate, BONE_UPPER, {60}, 1.0f),
         Constant_Timeline(Timeline_Kind::scale, BONE_LOWER, {2, 2}, 1.0f)}));
    // Has four values per key. The last one, the box's alpha as the animation test reads it, goes
    // from 1 to 0 over the half second.
    Timeline fade;
    fade.kind = Timeline_Kind::color;
    fade.target = SLOT_BOX;
    fade.times = {0.0f, 0.5f};
    fade.values = {1, 1, 1, 1, 1, 0, 0, 0};
    // A single key at 0.25 with an empty name clears the cloth slot's attachment from that time
    // on.
    Timeline swap;
    swap.kind = Timeline_Kind::attachment;
    swap.target = SLOT_CLOTH;
    swap.times = {0.25f};
    swap.names = {""};
    data.animations.push_back(Make_Animation(
        "one_shot", 0.5f,
        {{Timeline_Kind::rotate, BONE_UPPER, {0.0f, 0.5f}, {0, -90}, {}}, fade, swap}));
    return data;
}

// A writer error fails the calling test through EXPECT_EQ but still returns whatever bytes were
// produced.
inline std::vector<uint8_t> Build_File() {
    std::string error;
    std::vector<uint8_t> bytes = Write_Skeleton_Data(Build_Data(), &error);
    EXPECT_EQ(error, "");
    return bytes;
}

// One 1024 x 512 page: test_box at (0, 0) 64 x 32, test_cloth at (64, 0)
// 64 x 32, test_hat at (0, 32) 32 x 32.
struct Test_Atlas {
    Atlas atlas;
    Atlas_Page page;
    Atlas_Region regions[3];
    // Only the address is used, as the page's renderer object. Tests compare that pointer.
    int texture = 7;

    // Links the one page and the three regions into the atlas, with the regions chained through
    // `next`. It computes each region's u/v from its pixel rectangle. For example, test_cloth gets
    // u = 64/1024 = 0.0625, u2 = 128/1024 = 0.125, v = 0 and v2 = 32/512 = 0.0625.
    Test_Atlas() {
        page.atlas = &atlas;
        page.name = "test.png";
        page.renderer_object = &texture;
        page.width = 1024;
        page.height = 512;
        atlas.pages = &page;
        atlas.regions = &regions[0];
        const char* names[3] = {"images_main/test_box", "images_main/test_cloth", "images_main/test_hat"};
        const int rects[3][4] = {{0, 0, 64, 32}, {64, 0, 64, 32}, {0, 32, 32, 32}};
        for (int i = 0; i < 3; ++i) {
            Atlas_Region& region = regions[i];
            region.name = names[i];
            region.x = rects[i][0];
            region.y = rects[i][1];
            region.width = rects[i][2];
            region.height = rects[i][3];
            region.u = static_cast<float>(region.x) / page.width;
            region.v = static_cast<float>(region.y) / page.height;
            region.u2 = static_cast<float>(region.x + region.width) / page.width;
            region.v2 = static_cast<float>(region.y + region.height) / page.height;
            region.page = &page;
            region.next = i + 1 < 3 ? &regions[i + 1] : nullptr;
        }
    }
    // Copying is deleted because the atlas, page and regions point at each other's members. A copy
    // would still point into the original.
    Test_Atlas(const Test_Atlas&) = delete;
};

// Builds and reads the file anew on each call. The returned data points at `atlas`, so the caller
// keeps the atlas alive at least as long as the data. A failed read records the reader's message
// and returns null.
inline std::unique_ptr<Skeleton_Data> Read_Fixture(const Test_Atlas& atlas) {
    const std::vector<uint8_t> bytes = Build_File();
    Skeleton_Reader reader(&atlas.atlas);
    std::unique_ptr<Skeleton_Data> data = reader.Read(bytes.data(), bytes.size());
    EXPECT_NE(data, nullptr) << reader.Error();
    return data;
}

}  // namespace skeleton_fixture
