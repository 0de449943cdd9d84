#pragma once
// The .skel file: our own binary form of one animated skeleton, written by the
// data-set generator (Write_Skeleton_Data) and read by Skeleton_Reader.
//
// All numbers are little-endian. Floats are IEEE 754 single precision and must
// be finite. A string is a u8 byte length followed by that many bytes (no
// terminating zero, no zero byte inside).
//
// Header (16 bytes):
//   u8[4] magic "HMSK"
//   u16   version (SKELETON_FORMAT_VERSION)
//   u16   reserved, 0
//   u32   payload length: the bytes after the header; the file is exactly
//         16 + payload length bytes long
//   u32   CRC-32 (the zlib polynomial) of the payload
//
// Payload, in this order:
//   bones:      u16 count (1 .. SKELETON_MAX_BONES), then each bone:
//               string name, i16 parent (-1 for bone 0 only, else a bone before
//               this one), f32 x, y, rotation (degrees), scale x, scale y
//   slots:      u16 count (0 .. SKELETON_MAX_SLOTS), then each slot, in draw order:
//               string name, u16 bone, u8 r, g, b, a, u8 blend (0 normal,
//               1 additive), string setup attachment name (empty: none)
//   skins:      u16 count (1 .. SKELETON_MAX_SKINS); skin 0 is the default skin.
//               Each skin: string name, u16 entry count, then each entry:
//                 u16 slot, string attachment name (not empty), u8 kind,
//                 string image (the atlas region's full name), and by kind:
//                 0 region: f32 x, y, rotation, scale x, scale y, width, height
//                 1 mesh:   u16 vertex count (3 .. SKELETON_MAX_MESH_VERTICES),
//                           per vertex f32 x, y (bone space), u, v (0 .. 1 in
//                           the image); u16 index count (a multiple of 3, at
//                           most SKELETON_MAX_MESH_INDICES), u16 indices, each
//                           below the vertex count
//   animations: u16 count (0 .. SKELETON_MAX_ANIMATIONS), then each animation:
//               string name, f32 duration (>= 0), u16 timeline count, then each
//               timeline: u8 kind, u16 target (bone for rotate, translate and
//               scale; slot for attachment and colour), u16 key count (>= 1),
//               then per key f32 time (0 .. duration, not decreasing) and:
//                 0 rotate:     f32 degrees added to the setup rotation
//                 1 translate:  f32 x, y added to the setup position
//                 2 scale:      f32 x, y multiplying the setup scale
//                 3 attachment: string attachment name (empty: none)
//                 4 colour:     f32 r, g, b, a (0 .. 1)
//               Values between keys are interpolated linearly; attachments
//               switch at their key's time.
//
// Names of one kind (bones, slots, skins, animations) are unique; so is an
// attachment name within one slot of one skin. Nothing may follow the last
// animation.
#include <cstddef>
#include <cstdint>

inline constexpr char SKELETON_FORMAT_MAGIC[4] = {'H', 'M', 'S', 'K'};
inline constexpr uint16_t SKELETON_FORMAT_VERSION = 1;
inline constexpr int32_t SKELETON_FORMAT_HEADER_SIZE = 16;

enum : int32_t {
    SKELETON_MAX_BONES = 256,
    SKELETON_MAX_SLOTS = 256,
    SKELETON_MAX_SKINS = 64,
    SKELETON_MAX_ANIMATIONS = 256,
    // What one frame-output record holds of a single mesh.
    SKELETON_MAX_MESH_VERTICES = 128,
    SKELETON_MAX_MESH_INDICES = 384,
};

// CRC-32 as zlib computes it (reflected polynomial 0xEDB88320).
uint32_t Skeleton_Format_Crc32(const uint8_t* data, size_t size);
