/*
 * Turns each visible skeleton instance into one frame-output record holding vertices, indices, its
 * first texture, a position and a sprite colour. Spine_Output_Task::Execute waits for the Spine
 * animator and the sprite lighting, then Run_Step clears a record and has Build_Spine_Vertices
 * fill it from the posed skeleton. Compute_Sprite_Color blends the lighting tint, the hit flash
 * and the shield flash. Budget overflows are logged once per skeleton row through shared atomic
 * flags. Report_Skeletons reads the same storages and the last output back as text lines.
 */
#include "game/sim/spine_output.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resource_types.h"
#include "engine/skeletal/skeleton.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/sim_report.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_table.h"
#include "game/tweaks/tweaks_simulation.h"

namespace {

// One "did not fit" report per skeleton row (one more for instances of no row).
std::atomic<bool> budget_logged[SPINE_SKELETON_COUNT + 1];

void Report_Over_Budget(int32_t row, const char* what) {
    // Rows outside [0, SPINE_SKELETON_COUNT) share the last flag, so a row of -1 and a row of 999
    // report only once between them.
    std::atomic<bool>& logged = budget_logged[row >= 0 && row < SPINE_SKELETON_COUNT ? row : SPINE_SKELETON_COUNT];
    // exchange returns the flag's previous value, so only the first caller for a slot gets past,
    // even when several threads overflow at the same moment.
    if (logged.exchange(true)) return;
    Log_Message("Spine_Output: %s of skeleton row %d does not fit its record (%d vertices, %d indices, meshes of %d); "
                "left out.",
                what, row, int(SPINE_OUTPUT_VERTEX_CAPACITY), int(SPINE_OUTPUT_INDEX_CAPACITY),
                int(SPINE_MESH_VERTEX_CAPACITY));
}

// The texture record of an attachment: its region's page holds the atlas's
// texture handle.
const Texture_Data* Attachment_Texture(const Attachment& attachment) {
    // No region or no page gives null, and the caller then leaves the record's texture unset for
    // this attachment.
    if (!attachment.region || !attachment.region->page) return nullptr;
    const auto* handle = static_cast<const Resource_Handle*>(attachment.region->page->renderer_object);
    // A handle that tests false also gives null instead of a texture.
    return handle && *handle ? static_cast<const Texture_Data*>((*handle)->data) : nullptr;
}

void Append_Vertex(Spine_Output_Record& record, float x, float y, float u, float v, const float (&colour)[4]) {
    // The caller must check the capacity first, because vertex_count is advanced without a bound.
    record.vertices[record.vertex_count++] = {x, y, u, v, colour[0], colour[1], colour[2], colour[3]};
}

}  // namespace

void Clear_Spine_Output_Record(Spine_Output_Record& record) {
    record.texture_name = -1;
    record.texture_width = -1.0f;
    record.texture_height = -1.0f;
    record.texture_channels = 0;
    record.index_count = 0;
    record.vertex_count = 0;
    record.position = glm::vec3(0.0f);
    record.colour = glm::vec4(0.0f);
}

// Walks the draw order, appending region quads and mesh triangles after the vertices already
// written. An index is the record-wide vertex number, which is the attachment's local index plus
// base.
void Build_Spine_Vertices(const Spine_Skeleton_Instance& instance, Spine_Output_Record& record) {
    const Skeleton& skeleton = instance.Get_Skeleton();
    const Skeleton_Color& k = skeleton.color;
    for (const Slot* slot : skeleton.draw_order) {
        const Attachment* attachment = slot->attachment;
        if (!attachment) continue;
        const Skeleton_Color& s = slot->color;
        // Colours are premultiplied: with slot alpha 0.5, skeleton alpha 1 and red 1, the vertex
        // gets r = 0.5 and a = 0.5.
        const float alpha = s.a * k.a;
        const float colour[4] = {s.r * k.r * alpha, s.g * k.g * alpha, s.b * k.b * alpha,
                                 slot->data->blend == Slot_Blend::additive ? 0.0f : alpha};
        // base is the record's first free vertex, so this attachment's indices point past every
        // earlier attachment's vertices.
        const int32_t base = record.vertex_count;
        if (attachment->kind == Attachment_Kind::region) {
            // A region needs 4 vertices and 6 indices. It is skipped whole rather than cut off, so
            // no index can point at a vertex that was never written.
            if (base + 4 > SPINE_OUTPUT_VERTEX_CAPACITY || record.index_count + 6 > SPINE_OUTPUT_INDEX_CAPACITY) {
                Report_Over_Budget(instance.Get_Row(), "A region");
                continue;
            }
            const auto& region = static_cast<const Region_Attachment&>(*attachment);
            float world[8];
            region.Compute_World_Vertices(*slot->bone, world, 0, 2);
            for (int i = 0; i < 4; ++i)
                Append_Vertex(record, world[i * 2], world[i * 2 + 1], region.uvs[i * 2], region.uvs[i * 2 + 1], colour);
            // The quad is split into two triangles, 0-1-2 and 0-2-3. With base 8 this writes 8, 9,
            // 10, 8, 10, 11.
            for (int32_t offset : {0, 1, 2, 0, 2, 3}) record.indices[record.index_count++] = uint16_t(base + offset);
        } else if (attachment->kind == Attachment_Kind::mesh) {
            const auto& mesh = static_cast<const Mesh_Attachment&>(*attachment);
            const int32_t length = mesh.World_Vertices_Length();
            // length counts floats, two per vertex, so count is the number of vertices.
            const int32_t count = length / 2;
            const int32_t index_count = mesh.Triangle_Count() * 3;
            // count is checked against SPINE_MESH_VERTEX_CAPACITY because the stack buffer below
            // holds only that many vertices.
            if (count > SPINE_MESH_VERTEX_CAPACITY || base + count > SPINE_OUTPUT_VERTEX_CAPACITY ||
                record.index_count + index_count > SPINE_OUTPUT_INDEX_CAPACITY ||
                int32_t(mesh.uvs.size()) < length) {
                Report_Over_Budget(instance.Get_Row(), "A mesh");
                continue;
            }
            float world[SPINE_MESH_VERTEX_CAPACITY * 2];
            mesh.Compute_World_Vertices(*slot, 0, length, world, 0, 2);
            for (int32_t i = 0; i < count; ++i)
                Append_Vertex(record, world[i * 2], world[i * 2 + 1], mesh.uvs[i * 2], mesh.uvs[i * 2 + 1], colour);
            for (int32_t i = 0; i < index_count; ++i)
                record.indices[record.index_count++] = uint16_t(base + mesh.triangles[i]);
        } else {
            // Attachments that are neither regions nor meshes draw nothing and take no texture.
            continue;
        }
        // A texture_channels value of 0 means no texture has been taken yet. The first attachment
        // with a texture sets it, and later attachments do not change it.
        if (record.texture_channels == 0) {
            if (const Texture_Data* texture = Attachment_Texture(*attachment)) {
                record.texture_name = int32_t(texture->name);
                record.texture_width = texture->width;
                record.texture_height = texture->height;
                record.texture_channels = texture->channels;
            }
        }
    }
}

// Starts from white, or from the lighting tint, with w = 0. The hit flash then blends towards the
// damage colour, and the shield flash blends from that result.
glm::vec4 Compute_Sprite_Color(const glm::vec3* lighting, const float* time_since_hit, const float* shield_countdown) {
    glm::vec4 c(1.0f, 1.0f, 1.0f, 0.0f);
    if (lighting) c = glm::vec4(*lighting, 0.0f);
    if (time_since_hit) {
        const float t = *time_since_hit;
        const float t1 = sprite_color__damage_color_time_abs_max;
        const float t2 = sprite_color__damage_color_time_abs_end;
        // Full until t1, fading out by t2. With no fade left (t2 not after t1)
        // the flash simply ends at t1, instead of lasting forever.
        float f;
        if (t2 > t1) {
            // u is the position of t within the fade, clamped to [0, 1]. With t1 = 0.1, t2 = 0.3
            // and t = 0.2, u = 0.5 and f = 0.5, so rgb lies halfway to the damage colour and w is
            // half the damage add.
            const float u = (t - t1) / (t2 - t1);
            f = 1.0f - (u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u);
        } else {
            f = t <= t1 ? 1.0f : 0.0f;
        }
        const glm::vec3 rgb = glm::vec3(c) + (sprite_color__damage_color - glm::vec3(c)) * f;
        // w is replaced here, not added to. A later shield flash replaces it again.
        c = glm::vec4(rgb, sprite_color__damage_color_add * f);
    }
    if (shield_countdown) {
        const float at_max = sprite_color__shield_color_at_max;
        // A full-strength point of 0 or less would divide by zero: then any
        // running countdown tints fully.
        float s;
        if (at_max > 0.0f) {
            // With at_max = 2 and a countdown of 1, s = 0.5. A countdown past at_max gives full
            // strength, and a negative one gives none.
            const float u = *shield_countdown / at_max;
            s = u < 0.0f ? 0.0f : u > 1.0f ? 1.0f : u;
        } else {
            s = *shield_countdown > 0.0f ? 1.0f : 0.0f;
        }
        const glm::vec3 rgb = glm::vec3(c) + (sprite_color__shield_color - glm::vec3(c)) * s;
        c = glm::vec4(rgb, sprite_color__shield_color_add * s);
    }
    return c;
}

glm::vec4 Compute_Sprite_Color(const Component_Pool_Of<Component_Sprite_Tint>& tints,
                               const Component_Pool_Of<Component_Health>& healths,
                               const Component_Pool_Of<Component_Shield>& shields, Entity_Handle entity) {
    // Each of the three may be missing, and a missing one skips its step in the colour above.
    const Component_Sprite_Tint* tint = tints.Find_Component(entity);
    const Component_Health* health = healths.Find_Component(entity);
    const Component_Shield* shield = shields.Find_Component(entity);
    return Compute_Sprite_Color(tint ? &tint->colour : nullptr, health ? &health->time_since_hit : nullptr,
                                shield ? &shield->flash_countdown : nullptr);
}

Spine_Output_Task::Spine_Output_Task(Game_Simulation* owner_) : Game_Task("Spine_Output_Task"), owner(owner_) {}

std::shared_ptr<Game_Task> Spine_Output_Task::Create(Game_Simulation& simulation) {
    return std::make_shared<Spine_Output_Task>(&simulation);
}

void Spine_Output_Task::Execute() {
    // The animator must pose the skeletons and the lighting must write the tints before either is
    // read here.
    owner->Wait(this, SIM_TASK_SPINE_ANIMATOR);
    owner->Wait(this, SIM_TASK_SPRITE_LIGHTING);
    Run_Step();
}

int32_t Spine_Output_Task::Run_Step() {
    const Component_Manager& components = owner->components;
    const auto& instances = components.Get<Component_Spine_Instance>();
    const auto& positions = components.Get<Component_Position>();
    const auto& tints = components.Get<Component_Sprite_Tint>();
    const auto& healths = components.Get<Component_Health>();
    const auto& shields = components.Get<Component_Shield>();
    // The only writer of the list: its count needs no lock.
    Fixed_Array<Spine_Output_Record, FRAME_OUTPUT_SPINE_CAPACITY>& list = owner->output->spine_instances;
    int32_t written = 0;
    for (uint32_t i = 0; i < instances.Count(); ++i) {
        const Component_Spine_Instance& component = instances.Record_At(i);
        // An instance that could not be made has nothing to draw.
        if (!component.visible || !component.instance) continue;
        Spine_Output_Record* record = list.Push();
        // A full list stops the loop, so every instance after that point gets no record this step.
        if (!record) break;  // never: the list has a place for every instance
        // Clearing first resets the counts that Build_Spine_Vertices appends to, and resets the
        // texture marker it tests.
        Clear_Spine_Output_Record(*record);
        Build_Spine_Vertices(*component.instance, *record);
        const Entity_Handle entity = instances.Handle_At(i);
        record->colour = Compute_Sprite_Color(tints, healths, shields, entity);
        // An entity with no position keeps the zero position from the clear.
        if (const Component_Position* position = positions.Find_Component(entity)) record->position = position->position;
        ++written;
    }
    return written;
}

void Report_Skeletons(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    const Component_Manager& components = simulation.components;
    const auto& instances = components.Get<Component_Spine_Instance>();
    const auto& machines = components.Get<Component_Animation_State_Machine>();
    const auto& animations = components.Get<Component_Spine_Animation>();
    int32_t made = 0, visible = 0;
    for (uint32_t i = 0; i < instances.Count(); ++i) {
        const Component_Spine_Instance& component = instances.Record_At(i);
        // made counts units with an instance, and visible counts those that are also flagged
        // visible. A visible unit with no instance is not counted.
        made += component.instance != nullptr;
        visible += component.instance != nullptr && component.visible;
    }
    writer.Line("skeleton_units %u", unsigned(instances.Count()));
    writer.Line("skeleton_instances %d", int(made));
    writer.Line("skeleton_visible %d", int(visible));

    const Simulator_Frame_Output* output = simulation.output;
    // A missing output gives 0 records. Otherwise the count is clamped to the list's capacity
    // before the records are read.
    const int32_t records = output ? std::clamp(output->spine_instances.count, 0, int32_t(FRAME_OUTPUT_SPINE_CAPACITY)) : 0;
    writer.Line("skeleton_records %d", int(records));
    for (int32_t r = 0; r < records; ++r) {
        const Spine_Output_Record& record = output->spine_instances[r];
        writer.Line("skeleton_record %d vertices %d indices %d texture %d %.0f %.0f", int(r), int(record.vertex_count),
                    int(record.index_count), int(record.texture_name), double(record.texture_width),
                    double(record.texture_height));
    }
    for (uint32_t i = 0; i < instances.Count(); ++i) {
        const Component_Spine_Instance& component = instances.Record_At(i);
        const Entity_Handle entity = instances.Handle_At(i);
        const int32_t row = component.instance ? component.instance->Get_Row() : -1;
        const Component_Animation_State_Machine* machine = machines.Find_Component(entity);
        const Component_Spine_Animation* animation = animations.Find_Component(entity);
        const int32_t current = animation ? animation->current : -1;
        const char* name = "-";
        // The animation name is read only when both the row and the animation index fall inside
        // the table. Otherwise it stays "-".
        if (row >= 0 && row < SPINE_SKELETON_COUNT && current >= 0 && current < SPINE_SKELETON_TABLE[row].animation_count)
            name = SPINE_SKELETON_TABLE[row].animations[current];
        writer.Line("skeleton_unit %u row %d state %d animation %s time %.4f", unsigned(i), int(row),
                    machine ? int(machine->state) : -1, name,
                    double(component.instance ? component.instance->Get_Track_Time(0) : -1.0f));
    }
}
