/*
 * Turns a .skel byte buffer into Skeleton_Data in two stages: Skeleton_Reader::Read checks the
 * 16-byte header, the exact payload length and the CRC-32, then Skeleton_Parser walks the payload
 * through a Byte_Cursor, section by section in file order. The cursor holds the only error state.
 * After its first Fail every read yields zero, so the parser can read a whole record and test
 * Failed() once. Any fault makes Read drop the partly built data and return null with the cursor's
 * message.
 */
#include "engine/skeletal/skeleton_reader.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/skeletal/skeleton_format.h"

// Bitwise reflected CRC-32 starting from all ones. 0u - (crc & 1u) is all ones when the low bit is
// set and zero otherwise, so the polynomial is XORed in without a branch. The final inversion
// gives the value the header stores.
uint32_t Skeleton_Format_Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

namespace {

// A cursor over the file that stops at the first fault: every read checks the
// bytes left, and after a fault every read yields zero.
class Byte_Cursor {
public:
    Byte_Cursor(const uint8_t* bytes, size_t length) : bytes(bytes), length(length) {}

    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    // A failed cursor reports nothing left, so Count's size test and Parse's trailing-bytes test
    // cannot pass after a fault. Position never exceeds length, so the subtraction cannot wrap.
    size_t Remaining() const { return Failed() ? 0 : length - position; }
    size_t Position() const { return position; }

    // Only the first fault is kept, tagged with the payload offset at that moment. For a short
    // read this is the start of the read, since Take does not advance. vsnprintf cuts messages at
    // 255 characters.
    void Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (Failed()) return;
        char text[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof(text), format, args);
        va_end(args);
        char where[48];
        std::snprintf(where, sizeof(where), " (at payload byte %zu)", position);
        error = std::string(text) + where;
    }

    bool Take(size_t count, const uint8_t** out) {
        if (Failed()) return false;
        // Compares count against the bytes left rather than position + count against length, so a
        // huge count cannot overflow the sum.
        if (count > length - position) {
            Fail("file ends early");
            return false;
        }
        *out = bytes + position;
        position += count;
        return true;
    }

    uint8_t U8() {
        const uint8_t* p;
        return Take(1, &p) ? p[0] : 0;
    }
    uint16_t U16() {
        const uint8_t* p;
        return Take(2, &p) ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    uint32_t U32() {
        const uint8_t* p;
        if (!Take(4, &p)) return 0;
        return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    float F32(const char* what) {
        // After an earlier fault U32 yields 0, which decodes to 0.0 and passes the finite test.
        const uint32_t raw = U32();
        float value;
        std::memcpy(&value, &raw, sizeof(value));
        if (!std::isfinite(value)) {
            Fail("%s is not a finite number", what);
            return 0.0f;
        }
        return value;
    }
    std::string String(const char* what) {
        const uint8_t size = U8();
        const uint8_t* p;
        if (!Take(size, &p)) return std::string();
        // Names are later looked up and compared through c_str(), where a zero byte inside would
        // silently cut them short.
        if (std::memchr(p, 0, size)) {
            Fail("%s holds a zero byte", what);
            return std::string();
        }
        return std::string(reinterpret_cast<const char*>(p), size);
    }
    // A count of records of at least `min_record_size` bytes each: more than
    // the bytes left can hold means the file is corrupt.
    int32_t Count(const char* what, int32_t min_value, int32_t max_value, size_t min_record_size) {
        const int32_t count = U16();
        if (Failed()) return 0;
        if (count < min_value || count > max_value) {
            Fail("%s count %d outside %d to %d", what, count, min_value, max_value);
            return 0;
        }
        // A count that could not fit even with minimal records is refused before any reserve, so a
        // corrupt count cannot trigger a large allocation. For example, 200 bones at 23 bytes need
        // 4600 bytes; with 1000 left the file fails here.
        if (static_cast<size_t>(count) * min_record_size > Remaining()) {
            Fail("%s count %d exceeds the file", what, count);
            return 0;
        }
        return count;
    }
    int32_t Index(const char* what, int32_t count) {
        const int32_t index = U16();
        // With count 0 every index fails, so in a skeleton without slots any skin entry or slot
        // timeline is refused.
        if (!Failed() && index >= count) Fail("%s index %d outside 0 to %d", what, index, count - 1);
        return Failed() ? 0 : index;
    }

private:
    const uint8_t* bytes;
    size_t length;
    size_t position = 0;
    std::string error;
};

float Color_Byte(uint8_t value) { return static_cast<float>(value) / 255.0f; }

template <typename T>
bool Has_Name(const std::vector<T>& items, const std::string& name) {
    for (const T& item : items)
        if (item.name == name) return true;
    return false;
}

class Skeleton_Parser {
public:
    Skeleton_Parser(Byte_Cursor& in, const Atlas_Attachment_Loader& loader, bool has_atlas)
        : in(in), loader(loader), has_atlas(has_atlas) {}

    // The order is fixed because slots index bones already read, and skin entries and timelines
    // index slots and bones already read.
    void Parse(Skeleton_Data& data) {
        Read_Bones(data);
        Read_Slots(data);
        Read_Skins(data);
        Read_Animations(data);
        if (!in.Failed() && in.Remaining() != 0) in.Fail("%zu bytes after the last animation", in.Remaining());
    }

private:
    void Read_Bones(Skeleton_Data& data) {
        // A bone takes at least 1 + 2 + 5 * 4 bytes.
        const int32_t count = in.Count("bone", 1, SKELETON_MAX_BONES, 23);
        data.bones.reserve(count);
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            Bone_Data bone;
            bone.index = i;
            bone.name = in.String("bone name");
            // Read as u16 then taken as int16, so 0xFFFF becomes -1.
            bone.parent = static_cast<int16_t>(in.U16());
            bone.x = in.F32("bone x");
            bone.y = in.F32("bone y");
            bone.rotation = in.F32("bone rotation");
            bone.scale_x = in.F32("bone scale");
            bone.scale_y = in.F32("bone scale");
            if (in.Failed()) return;
            // Bone 0 must be the root and every other bone must name an earlier one, which keeps
            // parents ahead of children and rules out cycles. For example, bone 3 with parent 3 or
            // 5 fails.
            if (i == 0 ? bone.parent != -1 : (bone.parent < 0 || bone.parent >= i))
                return in.Fail("bone %d has parent %d", i, bone.parent);
            if (Has_Name(data.bones, bone.name)) return in.Fail("bone name \"%s\" repeated", bone.name.c_str());
            data.bones.push_back(std::move(bone));
        }
    }

    void Read_Slots(Skeleton_Data& data) {
        // At least 9 bytes: the name's length byte, the u16 bone, four colour bytes, the blend
        // byte and the setup name's length byte.
        const int32_t count = in.Count("slot", 0, SKELETON_MAX_SLOTS, 9);
        data.slots.reserve(count);
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            Slot_Data slot;
            slot.index = i;
            slot.name = in.String("slot name");
            slot.bone = in.Index("slot bone", static_cast<int32_t>(data.bones.size()));
            slot.color.r = Color_Byte(in.U8());
            slot.color.g = Color_Byte(in.U8());
            slot.color.b = Color_Byte(in.U8());
            slot.color.a = Color_Byte(in.U8());
            const uint8_t blend = in.U8();
            slot.setup_attachment = in.String("setup attachment");
            if (in.Failed()) return;
            if (blend > 1) return in.Fail("slot %d has blend mode %d", i, blend);
            slot.blend = static_cast<Slot_Blend>(blend);
            if (Has_Name(data.slots, slot.name)) return in.Fail("slot name \"%s\" repeated", slot.name.c_str());
            data.slots.push_back(std::move(slot));
        }
    }

    void Read_Skins(Skeleton_Data& data) {
        // At least 3 bytes per skin (name length byte and u16 entry count) and 5 per entry (u16
        // slot, name length byte, kind byte, image length byte). The first skin pushed becomes the
        // default skin.
        const int32_t count = in.Count("skin", 1, SKELETON_MAX_SKINS, 3);
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            auto skin = std::make_unique<Skin>();
            skin->name = in.String("skin name");
            const int32_t entries = in.Count("skin entry", 0, 0xFFFF, 5);
            for (int32_t e = 0; e < entries && !in.Failed(); ++e) {
                const int32_t slot = in.Index("skin entry slot", static_cast<int32_t>(data.slots.size()));
                std::string name = in.String("attachment name");
                if (in.Failed()) return;
                if (name.empty()) return in.Fail("skin \"%s\" has an unnamed attachment", skin->name.c_str());
                // Duplicates are looked up only in the skin being built, so one name may recur for
                // another slot or in another skin.
                if (skin->Get_Attachment(slot, name.c_str()))
                    return in.Fail("attachment \"%s\" repeated in skin \"%s\"", name.c_str(), skin->name.c_str());
                std::unique_ptr<Attachment> attachment = Read_Attachment();
                if (!attachment) return;
                attachment->name = std::move(name);
                // The entry keeps a raw pointer while ownership moves into data.attachments; the
                // heap object itself never moves, so the pointer survives the vector growing.
                skin->Add_Entry(slot, attachment.get());
                data.attachments.push_back(std::move(attachment));
            }
            if (in.Failed()) return;
            // Compared against skins already pushed. On any fault the half-built skin is dropped,
            // and Read discards the whole data.
            if (data.Find_Skin(skin->name.c_str())) return in.Fail("skin name \"%s\" repeated", skin->name.c_str());
            data.skins.push_back(std::move(skin));
        }
    }

    std::unique_ptr<Attachment> Read_Attachment() {
        const uint8_t kind = in.U8();
        std::string path = in.String("image name");
        if (in.Failed()) return nullptr;
        const Atlas_Region* region = nullptr;
        // Without an atlas (as in the writer's check) regions stay null and no image is looked up.
        if (has_atlas) {
            region = loader.Find_Region(path.c_str());
            if (!region) {
                in.Fail("image \"%s\" is not in the atlas", path.c_str());
                return nullptr;
            }
        }
        // The kind is checked only after the image lookup, so an unknown kind with a missing image
        // reports the image.
        if (kind == static_cast<uint8_t>(Attachment_Kind::region)) {
            auto attachment = std::make_unique<Region_Attachment>();
            attachment->path = std::move(path);
            attachment->region = region;
            attachment->x = in.F32("region x");
            attachment->y = in.F32("region y");
            attachment->rotation = in.F32("region rotation");
            attachment->scale_x = in.F32("region scale");
            attachment->scale_y = in.F32("region scale");
            attachment->width = in.F32("region width");
            attachment->height = in.F32("region height");
            if (in.Failed()) return nullptr;
            attachment->Update_Offsets_And_Uvs();
            return attachment;
        }
        if (kind == static_cast<uint8_t>(Attachment_Kind::mesh)) {
            auto attachment = std::make_unique<Mesh_Attachment>();
            attachment->path = std::move(path);
            attachment->region = region;
            // 16 bytes per vertex: x, y, u, v are interleaved in the file and split here into
            // vertices and region_uvs, two floats each.
            const int32_t vertex_count = in.Count("mesh vertex", 3, SKELETON_MAX_MESH_VERTICES, 16);
            attachment->vertices.reserve(vertex_count * 2);
            attachment->region_uvs.reserve(vertex_count * 2);
            for (int32_t v = 0; v < vertex_count && !in.Failed(); ++v) {
                attachment->vertices.push_back(in.F32("mesh vertex"));
                attachment->vertices.push_back(in.F32("mesh vertex"));
                attachment->region_uvs.push_back(in.F32("mesh uv"));
                attachment->region_uvs.push_back(in.F32("mesh uv"));
            }
            // At least one triangle is required. Each index must be below vertex_count, which is
            // at most 128, so the u16 cast is exact.
            const int32_t index_count = in.Count("mesh index", 3, SKELETON_MAX_MESH_INDICES, 2);
            if (!in.Failed() && index_count % 3 != 0) in.Fail("mesh index count %d is no multiple of 3", index_count);
            attachment->triangles.reserve(index_count);
            for (int32_t t = 0; t < index_count && !in.Failed(); ++t)
                attachment->triangles.push_back(static_cast<uint16_t>(in.Index("mesh index", vertex_count)));
            if (in.Failed()) return nullptr;
            attachment->Update_Uvs();
            return attachment;
        }
        in.Fail("unknown attachment kind %d", kind);
        return nullptr;
    }

    void Read_Animations(Skeleton_Data& data) {
        // At least 7 bytes: the name's length byte, the f32 duration and the u16 timeline count.
        const int32_t count = in.Count("animation", 0, SKELETON_MAX_ANIMATIONS, 7);
        data.animations.reserve(count);
        for (int32_t i = 0; i < count && !in.Failed(); ++i) {
            Animation animation;
            animation.name = in.String("animation name");
            animation.duration = in.F32("animation duration");
            // A zero duration is allowed; all its keys must then sit at time 0.
            if (!in.Failed() && animation.duration < 0.0f)
                return in.Fail("animation \"%s\" lasts less than nothing", animation.name.c_str());
            const int32_t timelines = in.Count("timeline", 0, 0xFFFF, 5);
            animation.timelines.reserve(timelines);
            for (int32_t t = 0; t < timelines && !in.Failed(); ++t) Read_Timeline(data, animation);
            if (in.Failed()) return;
            if (Has_Name(data.animations, animation.name))
                return in.Fail("animation name \"%s\" repeated", animation.name.c_str());
            data.animations.push_back(std::move(animation));
        }
    }

    void Read_Timeline(const Skeleton_Data& data, Animation& animation) {
        Timeline timeline;
        const uint8_t kind = in.U8();
        if (in.Failed()) return;
        if (kind > static_cast<uint8_t>(Timeline_Kind::color)) return in.Fail("unknown timeline kind %d", kind);
        timeline.kind = static_cast<Timeline_Kind>(kind);
        const bool on_slot = timeline.kind == Timeline_Kind::attachment || timeline.kind == Timeline_Kind::color;
        timeline.target = on_slot ? in.Index("timeline slot", static_cast<int32_t>(data.slots.size()))
                                  : in.Index("timeline bone", static_cast<int32_t>(data.bones.size()));
        const int32_t values = Timeline_Value_Count(timeline.kind);
        // Minimum bytes per key: the 4-byte time plus the key's floats, or for a kind without
        // floats (attachment) the name's length byte. A colour key takes 4 + 16 = 20 bytes; an
        // attachment key takes at least 4 + 1 = 5.
        const size_t key_size = 4 + (values > 0 ? values * 4 : 1);
        const int32_t keys = in.Count("key", 1, 0xFFFF, key_size);
        timeline.times.reserve(keys);
        timeline.values.reserve(keys * values);
        for (int32_t k = 0; k < keys && !in.Failed(); ++k) {
            const float time = in.F32("key time");
            if (in.Failed()) return;
            // Times must lie within 0..duration and never decrease; equal neighbours pass. With
            // duration 2, keys 0, 1, 1, 2 are accepted, while 0, 1.5, 1 fail at the third key.
            if (time < 0.0f || time > animation.duration || (k > 0 && time < timeline.times.back()))
                return in.Fail("key time %g out of order in \"%s\"", time, animation.name.c_str());
            timeline.times.push_back(time);
            for (int32_t v = 0; v < values; ++v) timeline.values.push_back(in.F32("key value"));
            if (timeline.kind == Timeline_Kind::attachment) timeline.names.push_back(in.String("key attachment"));
        }
        // Colour values are range-checked together after all keys; other kinds accept any finite
        // value.
        if (timeline.kind == Timeline_Kind::color)
            for (float value : timeline.values)
                if (value < 0.0f || value > 1.0f) return in.Fail("colour key %g outside 0 to 1", value);
        animation.timelines.push_back(std::move(timeline));
    }

    Byte_Cursor& in;
    const Atlas_Attachment_Loader& loader;
    bool has_atlas;
};

}  // namespace

std::unique_ptr<Skeleton_Data> Skeleton_Reader::Read(const uint8_t* bytes, size_t length) {
    error.clear();
    // A null buffer is accepted only with length 0, which then fails the magic test like any file
    // shorter than 4 bytes.
    if (!bytes && length > 0) {
        error = "no bytes";
        return nullptr;
    }
    // The header is read through its own cursor over the whole file, and that cursor's error texts
    // are replaced by the short messages below.
    Byte_Cursor header(bytes, length);
    const uint8_t* magic;
    if (!header.Take(4, &magic) || std::memcmp(magic, SKELETON_FORMAT_MAGIC, 4) != 0) {
        error = "not a skeleton file";
        return nullptr;
    }
    const uint16_t version = header.U16();
    header.U16();
    const uint32_t payload_length = header.U32();
    const uint32_t crc = header.U32();
    if (header.Failed()) {
        error = "header cut short";
        return nullptr;
    }
    if (version != SKELETON_FORMAT_VERSION) {
        error = "version " + std::to_string(version) + " is not " + std::to_string(SKELETON_FORMAT_VERSION);
        return nullptr;
    }
    // After the 16 header bytes the rest must be exactly the stated payload; a 100-byte file must
    // declare 84.
    if (payload_length != header.Remaining()) {
        error = "file holds " + std::to_string(header.Remaining()) + " payload bytes, header says " +
                std::to_string(payload_length);
        return nullptr;
    }
    const uint8_t* payload = bytes + SKELETON_FORMAT_HEADER_SIZE;
    if (Skeleton_Format_Crc32(payload, payload_length) != crc) {
        error = "checksum mismatch";
        return nullptr;
    }
    auto data = std::make_unique<Skeleton_Data>();
    // A second cursor over the payload alone, so error offsets count from the payload's start.
    Byte_Cursor in(payload, payload_length);
    Skeleton_Parser(in, loader, loader.Has_Atlas()).Parse(*data);
    if (in.Failed()) {
        error = in.Error();
        return nullptr;
    }
    return data;
}
