// The .skel reader on good, cut and corrupted files. Run under
// `scripts/test --asan` too: a read past the bytes given fails there.
#include "engine/skeletal/skeleton_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/skeletal/skeleton_format.h"
#include "engine/skeletal/skeleton_test_fixture.h"

using namespace skeleton_fixture;

namespace {

// Reads from a copy of exactly `size` bytes on the heap, so that the address
// sanitizer sees any read past the end.
std::unique_ptr<Skeleton_Data> Read_Exact(const Test_Atlas& atlas, const std::vector<uint8_t>& bytes, size_t size,
                                          std::string* error) {
    // A zero size still gets a one-byte buffer, so the reader receives a real pointer with length
    // 0. The sanitizer flags any read at or beyond `size`.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size ? size : 1]);
    if (size) std::memcpy(copy.get(), bytes.data(), size);
    Skeleton_Reader reader(&atlas.atlas);
    std::unique_ptr<Skeleton_Data> data = reader.Read(copy.get(), size);
    *error = reader.Error();
    return data;
}

// Header length and checksum made to match the payload again, so that the
// parser itself meets the damage.
void Repair_Header(std::vector<uint8_t>& bytes) {
    // Writes the payload length into bytes 8..11 and the CRC-32 of the payload into bytes 12..15,
    // both little-endian. An edit that grows or changes the payload then passes the header checks
    // and is met by the parser.
    const uint32_t length = static_cast<uint32_t>(bytes.size() - SKELETON_FORMAT_HEADER_SIZE);
    const uint32_t crc = Skeleton_Format_Crc32(bytes.data() + SKELETON_FORMAT_HEADER_SIZE, length);
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<uint8_t>(length >> (i * 8));
        bytes[12 + i] = static_cast<uint8_t>(crc >> (i * 8));
    }
}

// Offset of the first byte after the length-prefixed string `text`.
size_t After_String(const std::vector<uint8_t>& bytes, const std::string& text) {
    // Builds the pattern as a one-byte length followed by the characters. For example, "root"
    // becomes {4, 'r', 'o', 'o', 't'}, and the result is the offset just past 't'. The first match
    // in the file is used.
    std::vector<uint8_t> needle{static_cast<uint8_t>(text.size())};
    needle.insert(needle.end(), text.begin(), text.end());
    auto found = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
    EXPECT_NE(found, bytes.end()) << text;
    return static_cast<size_t>(found - bytes.begin()) + needle.size();
}

// Writes a little-endian 16-bit value into two bytes.
void Put_U16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

TEST(Skeleton_Reader, Reads_What_The_Writer_Wrote) {
    Test_Atlas atlas;
    const std::vector<uint8_t> bytes = Build_File();
    std::string error;
    std::unique_ptr<Skeleton_Data> data = Read_Exact(atlas, bytes, bytes.size(), &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(data->bones.size(), 3u);
    // lower's parent is upper, index 1. Upper's setup rotation is 90.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[1].rotation, 90.0f);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[SLOT_HAT].setup_attachment, "hat");
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->Default_Skin()->name, "default");
    ASSERT_EQ(data->animations.size(), 3u);
    const Animation* one_shot = data->Find_Animation("one_shot");
    ASSERT_NE(one_shot, nullptr);
    EXPECT_FLOAT_EQ(one_shot->duration, 0.5f);
    ASSERT_EQ(one_shot->timelines.size(), 3u);
    // The third timeline of one_shot is the attachment swap, whose single key names the empty
    // attachment.
    EXPECT_EQ(one_shot->timelines[2].names, (std::vector<std::string>{""}));
    EXPECT_EQ(data->Find_Animation("missing"), nullptr);
}

TEST(Skeleton_Reader, Every_Cut_Fails_With_An_Error) {
    Test_Atlas atlas;
    const std::vector<uint8_t> bytes = Build_File();
    // Every length from 0 up to one byte short of the file must be rejected with a message.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::string error;
        EXPECT_EQ(Read_Exact(atlas, bytes, cut, &error), nullptr) << "cut at " << cut;
        EXPECT_NE(error, "") << "cut at " << cut;
    }
}

TEST(Skeleton_Reader, Flipped_Bytes_Fail_With_An_Error) {
    Test_Atlas atlas;
    const std::vector<uint8_t> good = Build_File();
    struct Case {
        size_t offset;
        uint8_t mask;
        const char* error;
    } const cases[] = {
        {0, 0x20, "not a skeleton file"},
        {4, 0x01, "version"},
        {8, 0x01, "payload bytes"},
        {12, 0x80, "checksum"},
        {SKELETON_FORMAT_HEADER_SIZE, 0x04, "checksum"},
        {good.size() / 2, 0x10, "checksum"},
        {good.size() - 1, 0xFF, "checksum"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.offset] ^= c.mask;
        std::string error;
        EXPECT_EQ(Read_Exact(atlas, bytes, bytes.size(), &error), nullptr) << "offset " << c.offset;
        EXPECT_NE(error.find(c.error), std::string::npos) << "offset " << c.offset << ": " << error;
    }
}

TEST(Skeleton_Reader, Corrupt_Structure_Behind_A_Good_Checksum_Fails) {
    Test_Atlas atlas;
    const std::vector<uint8_t> good = Build_File();
    // The payload opens with the bone count, which the first three cases overwrite.
    const size_t payload = SKELETON_FORMAT_HEADER_SIZE;
    const size_t upper_parent = After_String(good, "upper");
    // The two bytes after root's name are its parent, which the "root with a parent" case reaches
    // as at - 2. Its x follows, so `at + 2` and `at + 3` are x's high two bytes.
    const size_t root_x = After_String(good, "root") + 2;
    const size_t box_slot_bone = After_String(good, "box");
    const std::string cloth_image = "images_main/test_cloth";
    const size_t cloth_vertices = After_String(good, cloth_image);
    // Steps back over the path's characters and its length byte, then one more byte, to the
    // attachment kind.
    const size_t cloth_kind = cloth_vertices - cloth_image.size() - 2;
    // Skips the 2-byte vertex count and three vertices of 16 bytes each, to the mesh's index
    // count.
    const size_t cloth_indices = cloth_vertices + 2 + 3 * 16;
    // Skips 4 bytes after pose_a's name. The cases then use `at + 2` as the first timeline's kind,
    // `at + 3` as its bone, and `at + 10` as a byte of a key time.
    const size_t pose_a_timelines = After_String(good, "pose_a") + 4;
    struct Case {
        const char* name;
        void (*edit)(std::vector<uint8_t>& bytes, size_t at);
        size_t at;
        const char* error;
    } const cases[] = {
        {"no bones", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 0); }, payload, "bone count 0"},
        {"bone count past the file", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 200); }, payload,
         "exceeds the file"},
        {"bone count above the limit", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 60000); }, payload,
         "outside"},
        {"parent after the bone", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 2); }, upper_parent,
         "parent"},
        {"root with a parent", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at - 2, 0); }, root_x, "parent"},
        {"not a number", [](std::vector<uint8_t>& b, size_t at) { b[at + 2] = 0xC0; b[at + 3] = 0x7F; }, root_x,
         "finite"},
        {"slot on a missing bone", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 9); }, box_slot_bone,
         "slot bone index"},
        {"unknown blend", [](std::vector<uint8_t>& b, size_t at) { b[at + 6] = 7; }, box_slot_bone, "blend"},
        {"string past the end", [](std::vector<uint8_t>& b, size_t at) { b[at - 6] = 255; }, upper_parent, ""},
        {"unknown attachment kind", [](std::vector<uint8_t>& b, size_t at) { b[at] = 9; }, cloth_kind,
         "attachment kind"},
        {"mesh too large", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 129); }, cloth_vertices,
         "mesh vertex count"},
        {"mesh index past its vertices", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at + 2, 3); },
         cloth_indices, "mesh index index"},
        {"index count no multiple of 3", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at, 4); },
         cloth_indices, ""},
        {"unknown timeline kind", [](std::vector<uint8_t>& b, size_t at) { b[at + 2] = 9; }, pose_a_timelines,
         "timeline kind"},
        {"timeline on a missing bone", [](std::vector<uint8_t>& b, size_t at) { Put_U16(b, at + 3, 3); },
         pose_a_timelines, "timeline bone"},
        {"key after the end", [](std::vector<uint8_t>& b, size_t at) { b[at + 10] = 0x41; }, pose_a_timelines,
         "key time"},
        {"trailing bytes", [](std::vector<uint8_t>& b, size_t) { b.push_back(0); }, 0, "after the last animation"},
    };
    // Each case edits a fresh copy, then repairs the header so the damage passes the length and
    // checksum checks. The parser itself must refuse it, with a message containing the expected
    // text.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.edit(bytes, c.at);
        Repair_Header(bytes);
        std::string error;
        EXPECT_EQ(Read_Exact(atlas, bytes, bytes.size(), &error), nullptr) << c.name;
        EXPECT_NE(error, "") << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(Skeleton_Reader, Any_Single_Damaged_Byte_Reads_Or_Fails_Cleanly) {
    Test_Atlas atlas;
    const std::vector<uint8_t> good = Build_File();
    // Bytes 8..15 are rewritten by Repair_Header, so the loop starts past the header. Each payload
    // byte is tried with three masks.
    for (size_t at = SKELETON_FORMAT_HEADER_SIZE; at < good.size(); ++at) {
        for (uint8_t mask : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            std::vector<uint8_t> bytes = good;
            bytes[at] ^= mask;
            Repair_Header(bytes);
            std::string error;
            std::unique_ptr<Skeleton_Data> data = Read_Exact(atlas, bytes, bytes.size(), &error);
            // Either outcome is allowed, but a null result must come with a message and a result
            // must come without one. Under the address sanitizer, any read past the buffer also
            // fails.
            EXPECT_EQ(data == nullptr, !error.empty()) << "byte " << at;
        }
    }
}

TEST(Skeleton_Reader, Image_Missing_From_The_Atlas_Fails) {
    Test_Atlas atlas;
    // Renames the cloth region, so the mesh's path finds no region. The error must name the
    // missing path.
    atlas.regions[1].name = "images_main/other";
    const std::vector<uint8_t> bytes = Build_File();
    std::string error;
    EXPECT_EQ(Read_Exact(atlas, bytes, bytes.size(), &error), nullptr);
    EXPECT_NE(error.find("images_main/test_cloth"), std::string::npos) << error;
}

TEST(Skeleton_Writer, Refuses_Data_The_Reader_Would_Refuse) {
    struct Case {
        const char* name;
        void (*edit)(Skeleton_Data& data);
    } const cases[] = {
        {"parent after the bone", [](Skeleton_Data& d) { d.bones[1].parent = 2; }},
        {"slot on a missing bone", [](Skeleton_Data& d) { d.slots[0].bone = 7; }},
        {"long name", [](Skeleton_Data& d) { d.bones[0].name = std::string(300, 'x'); }},
        {"repeated animation", [](Skeleton_Data& d) { d.animations[1].name = "pose_a"; }},
        {"keys out of order", [](Skeleton_Data& d) { d.animations[0].timelines[0].times = {0.5f, 0.25f}; }},
        {"values missing", [](Skeleton_Data& d) { d.animations[0].timelines[0].values.pop_back(); }},
    };
    for (const Case& c : cases) {
        Skeleton_Data data = Build_Data();
        c.edit(data);
        std::string error;
        // A refused write returns no bytes and sets the error.
        EXPECT_TRUE(Write_Skeleton_Data(data, &error).empty()) << c.name;
        EXPECT_NE(error, "") << c.name;
    }
}

}  // namespace
