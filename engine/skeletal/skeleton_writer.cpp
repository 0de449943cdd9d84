/*
 * Serializes Skeleton_Data into the .skel layout. The payload goes into one Byte_Writer first,
 * because the header needs its length and CRC-32; a second writer then builds the header and the
 * payload is appended. Byte_Writer keeps only its first error and goes on appending after it, so
 * the output is thrown away whenever an error is set. The finished file is then read back by a
 * Skeleton_Reader without an atlas, so every structural rule the reader enforces also limits what
 * is written.
 */
#include "engine/skeletal/skeleton_writer.h"

#include <cmath>
#include <cstring>

#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/skeleton_format.h"
#include "engine/skeletal/skeleton_reader.h"

namespace {

class Byte_Writer {
public:
    std::vector<uint8_t> bytes;
    std::string error;

    void U8(uint8_t value) { bytes.push_back(value); }
    // Accepts -32768..65535 so that signed fields share this path: a bone parent of -1 converts to
    // 0xFFFF, which the reader turns back into -1. An out-of-range value is still written,
    // truncated, after its error is recorded.
    void U16(int64_t value, const char* what) {
        if (value < -32768 || value > 0xFFFF) Fail(what);
        const uint16_t v = static_cast<uint16_t>(value);
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (i * 8)));
    }
    void F32(float value) {
        uint32_t raw;
        std::memcpy(&raw, &value, sizeof(raw));
        U32(raw);
    }
    // A name over 255 bytes records an error; its length byte is then truncated, but the output is
    // discarded.
    void String(const std::string& text) {
        if (text.size() > 255) Fail(("name too long: " + text).c_str());
        U8(static_cast<uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // Clamps to 0..1, then rounds. For example, 0.5 becomes lround(127.5) = 128, which reads back
    // as about 0.502, so colours survive only to steps of 1/255.
    void Color_Byte(float value) {
        const float clamped = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        U8(static_cast<uint8_t>(std::lround(clamped * 255.0f)));
    }
    void Fail(const char* what) {
        if (error.empty()) error = what;
    }
};

void Write_Attachment(Byte_Writer& out, const Attachment& attachment) {
    out.U8(static_cast<uint8_t>(attachment.kind));
    out.String(attachment.path);
    // Only region and mesh kinds exist, so anything that is not a region is cast to a mesh.
    if (attachment.kind == Attachment_Kind::region) {
        const auto& region = static_cast<const Region_Attachment&>(attachment);
        for (float value : {region.x, region.y, region.rotation, region.scale_x, region.scale_y, region.width,
                            region.height})
            out.F32(value);
        return;
    }
    const auto& mesh = static_cast<const Mesh_Attachment&>(attachment);
    // The vertex loop also stops at the end of region_uvs, so a mismatch records an error without
    // reading past that vector.
    if (mesh.region_uvs.size() != mesh.vertices.size()) out.Fail("mesh uv count differs from its vertices");
    const size_t vertex_count = mesh.vertices.size() / 2;
    out.U16(static_cast<int64_t>(vertex_count), "mesh vertex count");
    for (size_t v = 0; v < vertex_count && v * 2 + 1 < mesh.region_uvs.size(); ++v) {
        out.F32(mesh.vertices[v * 2]);
        out.F32(mesh.vertices[v * 2 + 1]);
        out.F32(mesh.region_uvs[v * 2]);
        out.F32(mesh.region_uvs[v * 2 + 1]);
    }
    out.U16(static_cast<int64_t>(mesh.triangles.size()), "mesh index count");
    for (uint16_t index : mesh.triangles) out.U16(index, "mesh index");
}

void Write_Timeline(Byte_Writer& out, const Timeline& timeline) {
    const size_t values = static_cast<size_t>(Timeline_Value_Count(timeline.kind));
    const size_t keys = timeline.times.size();
    if (timeline.values.size() != keys * values) out.Fail("timeline values do not match its keys");
    if (timeline.kind == Timeline_Kind::attachment && timeline.names.size() != keys)
        out.Fail("attachment timeline names do not match its keys");
    out.U8(static_cast<uint8_t>(timeline.kind));
    out.U16(timeline.target, "timeline target");
    out.U16(static_cast<int64_t>(keys), "key count");
    // Stopping on any error keeps k * values + v and names[k] from running past vectors whose
    // sizes failed the checks above.
    for (size_t k = 0; k < keys && out.error.empty(); ++k) {
        out.F32(timeline.times[k]);
        for (size_t v = 0; v < values; ++v) out.F32(timeline.values[k * values + v]);
        if (timeline.kind == Timeline_Kind::attachment) out.String(timeline.names[k]);
    }
}

}  // namespace

std::vector<uint8_t> Write_Skeleton_Data(const Skeleton_Data& data, std::string* error) {
    Byte_Writer out;
    out.U16(static_cast<int64_t>(data.bones.size()), "bone count");
    for (const Bone_Data& bone : data.bones) {
        out.String(bone.name);
        out.U16(bone.parent, "bone parent");
        for (float value : {bone.x, bone.y, bone.rotation, bone.scale_x, bone.scale_y}) out.F32(value);
    }
    out.U16(static_cast<int64_t>(data.slots.size()), "slot count");
    for (const Slot_Data& slot : data.slots) {
        out.String(slot.name);
        out.U16(slot.bone, "slot bone");
        for (float value : {slot.color.r, slot.color.g, slot.color.b, slot.color.a}) out.Color_Byte(value);
        out.U8(static_cast<uint8_t>(slot.blend));
        out.String(slot.setup_attachment);
    }
    out.U16(static_cast<int64_t>(data.skins.size()), "skin count");
    for (const std::unique_ptr<Skin>& skin : data.skins) {
        out.String(skin->name);
        int64_t entry_count = 0;
        // The list is walked twice: first for the count that precedes the entries, then to write
        // them.
        for (const Skin_Entry* entry = skin->entries; entry; entry = entry->next) ++entry_count;
        out.U16(entry_count, "skin entry count");
        for (const Skin_Entry* entry = skin->entries; entry; entry = entry->next) {
            out.U16(entry->slot_index, "skin entry slot");
            // A null name is written as empty, which the reader check then refuses.
            out.String(entry->name ? entry->name : "");
            Write_Attachment(out, *entry->attachment);
        }
    }
    out.U16(static_cast<int64_t>(data.animations.size()), "animation count");
    for (const Animation& animation : data.animations) {
        out.String(animation.name);
        out.F32(animation.duration);
        out.U16(static_cast<int64_t>(animation.timelines.size()), "timeline count");
        for (const Timeline& timeline : animation.timelines) Write_Timeline(out, timeline);
    }

    std::vector<uint8_t> file;
    if (out.error.empty()) {
        Byte_Writer header;
        header.bytes.assign(SKELETON_FORMAT_MAGIC, SKELETON_FORMAT_MAGIC + 4);
        header.U16(SKELETON_FORMAT_VERSION, "version");
        header.U16(0, "reserved");
        header.U32(static_cast<uint32_t>(out.bytes.size()));
        header.U32(Skeleton_Format_Crc32(out.bytes.data(), out.bytes.size()));
        file = std::move(header.bytes);
        file.insert(file.end(), out.bytes.begin(), out.bytes.end());
        // What the reader would refuse is not written.
        Skeleton_Reader check(nullptr);
        // With no atlas the reader skips image lookup and checks only the file's own structure;
        // its error text becomes the writer's.
        if (!check.Read(file.data(), file.size())) out.error = check.Error();
    }
    if (!out.error.empty()) {
        if (error) *error = out.error;
        // Failure returns an empty vector. The error pointer is optional, and on success its text
        // is cleared.
        return {};
    }
    if (error) error->clear();
    return file;
}
