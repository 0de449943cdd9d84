#pragma once
// A small hand-made skeleton for the skeleton instance and output tests: a
// body bone under the root with two region slots, an additive glow, a cloth
// mesh and an empty hat slot that skins dress; three animations; skins by
// skin id; all on one 256 x 256 page whose texture is read through a handle.
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "engine/skeletal/skeleton_data.h"
#include "game/sim/spine_output.h"
#include "game/sim/spine_skeleton_set.h"

struct Spine_Fixture {
    Texture_Data texture;
    Resource_Handle texture_handle = std::make_shared<Resource_Entry>();
    Atlas atlas;
    Atlas_Page page;
    Atlas_Region region;  // one 64 x 32 picture at (64, 32)
    Spine_Skeleton_Record record;

    // Extra region slots (for the budget tests) and the size of the cloth mesh grid.
    explicit Spine_Fixture(int extra_regions = 0, int mesh_side = 3) {
        texture.name = 42;
        texture.width = texture.height = 256.0f;
        texture.channels = 4;
        texture_handle->data = &texture;
        page.atlas = &atlas;
        page.renderer_object = &texture_handle;
        page.width = page.height = 256;
        atlas.pages = &page;
        region.name = "images_main/part";
        region.x = 64, region.y = 32, region.width = 64, region.height = 32;
        region.u = 0.25f, region.v = 0.125f, region.u2 = 0.5f, region.v2 = 0.25f;
        region.page = &page;
        atlas.regions = &region;

        auto data = std::make_unique<Skeleton_Data>();
        Bone_Data root;
        root.name = "root";
        Bone_Data body;
        body.name = "body";
        body.index = 1;
        body.parent = 0;
        body.x = 10.0f;
        data->bones = {root, body};

        auto default_skin = std::make_unique<Skin>();
        default_skin->name = "default";
        auto add_slot = [&](const char* name, Slot_Blend blend, float alpha, bool with_region) {
            Slot_Data slot;
            slot.name = name;
            slot.index = int32_t(data->slots.size());
            slot.bone = 1;
            slot.blend = blend;
            slot.color.a = alpha;
            slot.setup_attachment = name;
            data->slots.push_back(slot);
            if (with_region) default_skin->Add_Entry(slot.index, Add_Region(*data, name, 20.0f, 10.0f));
        };
        add_slot("a", Slot_Blend::normal, 1.0f, true);
        add_slot("b", Slot_Blend::normal, 1.0f, true);
        add_slot("glow", Slot_Blend::additive, 0.5f, true);
        add_slot("cloth", Slot_Blend::normal, 1.0f, false);
        default_skin->Add_Entry(3, Add_Mesh(*data, "cloth", mesh_side));
        add_slot("hat", Slot_Blend::normal, 1.0f, false);
        for (int i = 0; i < extra_regions; ++i) add_slot(("extra_" + std::to_string(i)).c_str(), Slot_Blend::normal, 1.0f, true);
        data->skins.push_back(std::move(default_skin));

        // Skin 0 ("headgear_normal") puts a hat on; skin 2 ("axe_basic") a
        // second hat attachment; skin 3 ("axe_golden") holds 17 attachments.
        auto hat_skin = [&](const char* skin_name, int entries) {
            auto skin = std::make_unique<Skin>();
            skin->name = skin_name;
            for (int i = 0; i < entries; ++i)
                skin->Add_Entry(4, Add_Region(*data, i == 0 ? "hat" : ("hat_" + std::to_string(i)).c_str(), 30.0f, 8.0f));
            data->skins.push_back(std::move(skin));
        };
        hat_skin("headgear_normal", 1);
        hat_skin("axe_basic", 1);
        hat_skin("axe_golden", 17);

        // Hero row names: "idle_right" loops 1 s turning the body, "death" a
        // 0.5 s one-shot moving it, "run_right" a 0.4 s loop; the rest are missing.
        data->animations.push_back(Make_Animation("idle_right", 1.0f, Timeline_Kind::rotate, {0.0f, 90.0f}));
        data->animations.push_back(Make_Animation("death", 0.5f, Timeline_Kind::translate, {0.0f, 0.0f, 0.0f, -40.0f}));
        data->animations.push_back(Make_Animation("run_right", 0.4f, Timeline_Kind::rotate, {0.0f, -30.0f}));

        record.row = 0;
        record.data = std::move(data);
        record.animation_count = SPINE_SKELETON_TABLE[0].animation_count;
        for (int32_t i = 0; i < record.animation_count; ++i)
            record.animations[i] = record.data->Find_Animation(SPINE_SKELETON_TABLE[0].animations[i]);
        const char* const skin_names[] = {"headgear_normal", "headgear_rage", "axe_basic", "axe_golden"};
        for (int id = 0; id < 4; ++id) record.skins[id] = record.data->Find_Skin(skin_names[id]);
    }
    ~Spine_Fixture() { texture_handle->data = nullptr; }
    Spine_Fixture(const Spine_Fixture&) = delete;
    Spine_Fixture& operator=(const Spine_Fixture&) = delete;

    // Hero row indices of the fixture's animations.
    static constexpr int32_t IDLE = 11, DEATH = 2, RUN = 15, MISSING = 5;

private:
    const Attachment* Add_Region(Skeleton_Data& data, const std::string& name, float width, float height) {
        auto attachment = std::make_unique<Region_Attachment>();
        attachment->name = name;
        attachment->path = region.name;
        attachment->region = &region;
        attachment->width = width;
        attachment->height = height;
        attachment->Update_Offsets_And_Uvs();
        data.attachments.push_back(std::move(attachment));
        return data.attachments.back().get();
    }
    const Attachment* Add_Mesh(Skeleton_Data& data, const char* name, int side) {
        auto mesh = std::make_unique<Mesh_Attachment>();
        mesh->name = name;
        mesh->path = region.name;
        mesh->region = &region;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const float u = float(column) / float(side - 1), v = float(row) / float(side - 1);
                mesh->vertices.insert(mesh->vertices.end(), {u * 16.0f, -v * 16.0f});
                mesh->region_uvs.insert(mesh->region_uvs.end(), {u, v});
            }
        for (int row = 0; row + 1 < side; ++row)
            for (int column = 0; column + 1 < side; ++column) {
                const uint16_t a = uint16_t(row * side + column), b = uint16_t(a + 1), c = uint16_t(a + side),
                               d = uint16_t(c + 1);
                mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
            }
        mesh->Update_Uvs();
        data.attachments.push_back(std::move(mesh));
        return data.attachments.back().get();
    }
    static Animation Make_Animation(const char* name, float duration, Timeline_Kind kind, std::vector<float> keys) {
        Animation animation;
        animation.name = name;
        animation.duration = duration;
        Timeline timeline;
        timeline.kind = kind;
        timeline.target = 1;
        timeline.times = {0.0f, duration};
        timeline.values = keys;
        animation.timelines.push_back(timeline);
        return animation;
    }
};

// The record of an instance's current pose.
inline Spine_Output_Record Build_Record(const Spine_Skeleton_Instance& instance) {
    static Spine_Output_Record record;  // 10 KB: kept off the fiber-sized test stacks
    Clear_Spine_Output_Record(record);
    Build_Spine_Vertices(instance, record);
    return record;
}

// The vertex positions of a record, x then y, for comparing poses.
inline std::vector<float> Record_Positions(const Spine_Output_Record& record) {
    std::vector<float> out;
    for (int32_t i = 0; i < record.vertex_count; ++i) {
        out.push_back(record.vertices[i].x);
        out.push_back(record.vertices[i].y);
    }
    return out;
}
