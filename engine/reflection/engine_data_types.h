#pragma once
// Data types shared by the engine's reflected records and the asset formats read
// through the reflection reader: envelope, blend and alignment enumerations,
// vectors and rectangles, the control-point curve, the menu layout, the bitmap
// font description and the texture-atlas description. Every registry calls
// Register_Engine_Data_Types before its own types, so every reflected JSON file
// encodes these the same way.
#include "engine/core/fixed_array.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

struct Type_Registry;

// A broken line through (0, out_p0), (in_p1, out_p1), (in_p2, out_p2), (1, out_p3).
struct Envelope_Simple {
    float in_p1 = 0.0f;
    float in_p2 = 1.0f;
    float out_p0 = 0.0f;
    float out_p1 = 0.0f;
    float out_p2 = 0.0f;
    float out_p3 = 0.0f;

    // t is held to 0 .. 1.
    float Evaluate(float t) const;
};

enum Blend_Mode : int32_t {
    bm_opaque = 0,
    bm_alpha = 1,
    bm_alpha_premult = 2,
    bm_additive = 3,
    bm_subtractive = 4,
    bm_menu_item_alpha_kludge = 5,
};

enum Horz_Align : int32_t { align_horz_left = -1, align_horz_center = 0, align_horz_right = 1 };
enum Vert_Align : int32_t { align_vert_top = -1, align_vert_center = 0, align_vert_bottom = 1 };

struct Rect2D {
    glm::vec2 min;
    glm::vec2 max;
};

struct Rect2DI {
    glm::ivec2 min;
    glm::ivec2 max;
};

struct Curve {
    enum { MAX_CONTROL_POINTS = 8 };
    Fixed_Array<glm::vec2, MAX_CONTROL_POINTS> m_control_points;
};

namespace Menu_Layout {

struct Keyframe_Float {
    float time = 0.0f;
    float val = 0.0f;
};

struct Keyframe_Vec2 {
    float time = 0.0f;
    glm::vec2 val{0.0f, 0.0f};
};

struct Keyframe_Vec4 {
    float time = 0.0f;
    glm::vec4 val{0.0f, 0.0f, 0.0f, 0.0f};
};

struct Item_Properties {
    std::vector<Keyframe_Vec2> pos;
    std::vector<Keyframe_Float> rot;
    std::vector<Keyframe_Vec2> scale;
    std::vector<Keyframe_Vec2> size;
    std::vector<Keyframe_Float> opacity;
    std::vector<Keyframe_Vec4> color;
};

struct Item_Animation {
    std::string id;
    uint32_t hashed_id = 0;
    float length = 0.0f;
    Item_Properties properties;
};

struct Item {
    std::string id;
    uint32_t hashed_id = 0;
    int32_t layer = 0;
    std::vector<Item_Animation> animations;
};

struct Page {
    glm::vec2 layout_size{-1.0f, -1.0f};
    std::vector<Item> layout_items;
};

}  // namespace Menu_Layout

namespace BMFont {

struct Character {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;
    int32_t yoffset = 0;
    int32_t xadvance = 0;
};

struct Kerning {
    int32_t first = 0;
    int32_t second = 0;
    int32_t amount = 0;
};

struct Info {
    int32_t size = 0;
    int32_t padding[4] = {0, 0, 0, 0};
    int32_t spacing[2] = {0, 0};
};

struct Common {
    int32_t lineHeight = 0;
};

struct Font {
    Info info;
    Common common;
    std::vector<Character> chars;
    // Filled by the font loader; not a reflected field.
    std::vector<Kerning> kernings;
};

}  // namespace BMFont

namespace TexturePacker {

struct Sprite_Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

struct Sprite_Size {
    float w = 0.0f;
    float h = 0.0f;
};

struct Sprite_Frame {
    std::string filename;
    Sprite_Rect frame;
    bool trimmed = false;
    Sprite_Rect spriteSourceSize;
    Sprite_Size sourceSize;
    glm::vec2 pivot{0.0f, 0.0f};
};

struct Sprite_Layout_Meta_Info {
    std::string image;
};

struct Sprite_Layout {
    std::vector<Sprite_Frame> frames;
    Sprite_Layout_Meta_Info meta;
};

}  // namespace TexturePacker

uint32_t Type_Hash_Envelope_Simple();
uint32_t Type_Hash_Rect2D();
uint32_t Type_Hash_Rect2DI();
uint32_t Type_Hash_Curve();

// Registers the 28 types in a fixed order (a type before any type that has a
// field of it). Call once per registry, before the registry's own types.
void Register_Engine_Data_Types(Type_Registry& registry);
