/*
 * Registers the engine's shared data types with a Type_Registry. Each record is an array of
 * Field_Descriptor built from member byte offsets, and Register_Record adds construct, destroy and
 * copy callbacks taken from the C++ type. A field that holds another record or a list of them
 * names its type by the Djb2 hash of that type's registered name, so the string must match the
 * registration exactly. Register_Engine_Data_Types runs the groups so that every record is
 * registered before any record whose fields refer to it.
 */
#include "engine/reflection/engine_data_types.h"

#include "engine/reflection/enum_registration.h"
#include "engine/reflection/field_types.h"

#include <cstddef>
#include <iterator>

// Piecewise linear through the four points. Example with in_p1 = 0.25, in_p2 = 0.75, out_p0 = 0,
// out_p1 = 1, out_p2 = 1, out_p3 = 0: t = 0.1 gives 0.1 / 0.25 = 0.4, and t = 0.9 gives 1 - 0.15 /
// 0.25 = 0.4.
float Envelope_Simple::Evaluate(float t) const {
    // A comparison with NaN is false, so negative values and NaN both become 0.
    if (!(t > 0.0f)) t = 0.0f;  // NaN too
    if (t > 1.0f) t = 1.0f;
    // t is at least 0 here, so this branch runs only when in_p1 > 0, and the division is never by
    // zero.
    if (t < in_p1) return out_p0 + (out_p1 - out_p0) * t / in_p1;
    if (t <= in_p2) {
        // Two equal breakpoints make a zero-width middle segment. Returning out_p1 avoids dividing
        // by zero.
        if (in_p1 == in_p2) return out_p1;
        return out_p1 + (out_p2 - out_p1) * (t - in_p1) / (in_p2 - in_p1);
    }
    // Reached only when t > in_p2. Because t is at most 1, in_p2 < 1 and the divisor is positive.
    // When in_p2 < in_p1, every t from in_p1 upward also lands here.
    return out_p2 + (out_p3 - out_p2) * (t - in_p2) / (1.0f - in_p2);
}

uint32_t Type_Hash_Envelope_Simple() { return HM_LAZY_HASH("Envelope_Simple"); }
uint32_t Type_Hash_Rect2D() { return HM_LAZY_HASH("Rect2D"); }
uint32_t Type_Hash_Rect2DI() { return HM_LAZY_HASH("Rect2DI"); }
uint32_t Type_Hash_Curve() { return HM_LAZY_HASH("Curve"); }

namespace {

// The byte offset of a member within its record, in the int32_t form that field descriptors take.
// It is undefined again before the namespace ends.
#define HM_AT(Type, member) int32_t(offsetof(Type, member))

// A field holding one nested record, typed by the hash of the record's registered name. A misspelt
// name gives a hash that no registered type has.
Field_Descriptor Record_Field(const char* name, int32_t offset, const char* type_name) {
    return Field_Descriptor::Init(name, offset, Djb2_Hash(type_name));
}

// Rows follow the values 0 to 5 in order. The first row for a value supplies the name that is
// written.
const Enum_Value_Def BLEND_MODES[] = {
    {"bm_opaque", bm_opaque},     {"bm_alpha", bm_alpha},           {"bm_alpha_premult", bm_alpha_premult},
    {"bm_additive", bm_additive}, {"bm_subtractive", bm_subtractive}, {"bm_menu_item_alpha_kludge", bm_menu_item_alpha_kludge},
};
// Values run from -1 to 1, so a row's position in the table is one more than its value.
const Enum_Value_Def HORZ_ALIGNS[] = {
    {"align_horz_left", align_horz_left}, {"align_horz_center", align_horz_center}, {"align_horz_right", align_horz_right}};
const Enum_Value_Def VERT_ALIGNS[] = {
    {"align_vert_top", align_vert_top}, {"align_vert_center", align_vert_center}, {"align_vert_bottom", align_vert_bottom}};

// Only the two breakpoints get an edit range, 0 to 1; the outputs are unbounded. The float
// literals make this an Edit_Range_Of<float>.
void Register_Envelope(Type_Registry& registry) {
    using E = Envelope_Simple;
    const Field_Descriptor fields[] = {
        Field_With_Range(Field_Descriptor::Init_Float("in_p1", HM_AT(E, in_p1)), 0.0f, 1.0f),
        Field_With_Range(Field_Descriptor::Init_Float("in_p2", HM_AT(E, in_p2)), 0.0f, 1.0f),
        Field_Descriptor::Init_Float("out_p0", HM_AT(E, out_p0)),
        Field_Descriptor::Init_Float("out_p1", HM_AT(E, out_p1)),
        Field_Descriptor::Init_Float("out_p2", HM_AT(E, out_p2)),
        Field_Descriptor::Init_Float("out_p3", HM_AT(E, out_p3)),
    };
    // The array overload takes the field count, 6, from the array's size.
    Register_Record<E>(registry, "Envelope_Simple", fields);
}

void Register_Rectangles_And_Curve(Type_Registry& registry) {
    const Field_Descriptor rect[] = {Field_Descriptor::Init_Vec2("min", HM_AT(Rect2D, min)),
                                     Field_Descriptor::Init_Vec2("max", HM_AT(Rect2D, max))};
    Register_Record<Rect2D>(registry, "Rect2D", rect);
    const Field_Descriptor recti[] = {Field_Descriptor::Init_IVec2("min", HM_AT(Rect2DI, min)),
                                      Field_Descriptor::Init_IVec2("max", HM_AT(Rect2DI, max))};
    Register_Record<Rect2DI>(registry, "Rect2DI", recti);

    // The adaptor lets the control-point list be resized from 0 up to MAX_CONTROL_POINTS (8). Each
    // element is read and written as a Vec2.
    const Field_Descriptor curve[] = {
        Field_With_Adaptor(Field_Descriptor::Init_Vec2("m_control_points", HM_AT(Curve, m_control_points)),
                           std::make_shared<Fixed_Array_Adaptor<glm::vec2, Curve::MAX_CONTROL_POINTS>>())};
    // Registered by hand rather than through Register_Record, with its own callbacks. As in
    // Register_Record, nothing is added when Register_Type returns null.
    Type_Descriptor* t = registry.Register_Type(Hashed_Name("Curve"), int32_t(sizeof(Curve)));
    if (!t) return;
    t->construct = [](void* p) { new (p) Curve(); };
    // glm::vec2 owns nothing, so emptying the array is all that destroy does.
    t->destroy = [](void* p) { static_cast<Curve*>(p)->m_control_points.count = 0; };
    t->copy = [](const void* s, void* d) {
        const Curve& source = *static_cast<const Curve*>(s);
        Curve& target = *static_cast<Curve*>(d);
        // Without this check, clearing the target on a self-copy would also empty the source
        // before anything was pushed.
        if (&source == &target) return;
        // Only the points in use are copied: the count is reset, then each source point is pushed
        // in order.
        target.m_control_points.count = 0;
        for (const glm::vec2& p : source.m_control_points) target.m_control_points.Push(p);
    };
    t->Add_Fields(curve, 1);
}

// Keyframes come first, then properties, animations, items and pages. Each is registered before
// the record that refers to it.
void Register_Menu_Layout(Type_Registry& registry) {
    using namespace Menu_Layout;
    const Field_Descriptor kf[] = {Field_Descriptor::Init_Float("time", HM_AT(Keyframe_Float, time)),
                                   Field_Descriptor::Init_Float("val", HM_AT(Keyframe_Float, val))};
    Register_Record<Keyframe_Float>(registry, "Menu_Layout::Keyframe_Float", kf);
    const Field_Descriptor kv2[] = {Field_Descriptor::Init_Float("time", HM_AT(Keyframe_Vec2, time)),
                                    Field_Descriptor::Init_Vec2("val", HM_AT(Keyframe_Vec2, val))};
    Register_Record<Keyframe_Vec2>(registry, "Menu_Layout::Keyframe_Vec2", kv2);
    const Field_Descriptor kv4[] = {Field_Descriptor::Init_Float("time", HM_AT(Keyframe_Vec4, time)),
                                    Field_Descriptor::Init_Vec4("val", HM_AT(Keyframe_Vec4, val))};
    Register_Record<Keyframe_Vec4>(registry, "Menu_Layout::Keyframe_Vec4", kv4);

    // These names must equal the keyframe registrations above, character for character.
    const char* const KF_FLOAT = "Menu_Layout::Keyframe_Float";
    const char* const KF_VEC2 = "Menu_Layout::Keyframe_Vec2";
    const char* const KF_VEC4 = "Menu_Layout::Keyframe_Vec4";
    // Each property is a growing list of keyframes. The template argument gives the C++ element
    // type the list is resized with, and the string gives the registered element type.
    const Field_Descriptor props[] = {
        Vector_Field<Keyframe_Vec2>("pos", HM_AT(Item_Properties, pos), KF_VEC2),
        Vector_Field<Keyframe_Float>("rot", HM_AT(Item_Properties, rot), KF_FLOAT),
        Vector_Field<Keyframe_Vec2>("scale", HM_AT(Item_Properties, scale), KF_VEC2),
        Vector_Field<Keyframe_Vec2>("size", HM_AT(Item_Properties, size), KF_VEC2),
        Vector_Field<Keyframe_Float>("opacity", HM_AT(Item_Properties, opacity), KF_FLOAT),
        Vector_Field<Keyframe_Vec4>("color", HM_AT(Item_Properties, color), KF_VEC4),
    };
    Register_Record<Item_Properties>(registry, "Menu_Layout::Item_Properties", props);

    const Field_Descriptor anim[] = {
        Field_Descriptor::Init_String("id", HM_AT(Item_Animation, id)),
        Field_Descriptor::Init_UInt("hashed_id", HM_AT(Item_Animation, hashed_id)),
        Field_Descriptor::Init_Float("length", HM_AT(Item_Animation, length)),
        Record_Field("properties", HM_AT(Item_Animation, properties), "Menu_Layout::Item_Properties"),
    };
    Register_Record<Item_Animation>(registry, "Menu_Layout::Item_Animation", anim);

    const Field_Descriptor item[] = {
        Field_Descriptor::Init_String("id", HM_AT(Item, id)),
        Field_Descriptor::Init_UInt("hashed_id", HM_AT(Item, hashed_id)),
        Field_Descriptor::Init_Int("layer", HM_AT(Item, layer)),
        Vector_Field<Item_Animation>("animations", HM_AT(Item, animations), "Menu_Layout::Item_Animation"),
    };
    Register_Record<Item>(registry, "Menu_Layout::Item", item);

    // The default equals the member's own initialiser, so a freshly constructed Page compares
    // equal to its default.
    const Field_Descriptor page[] = {
        Field_With_Default(Field_Descriptor::Init_Vec2("layout_size", HM_AT(Page, layout_size)), glm::vec2(-1.0f, -1.0f)),
        Vector_Field<Item>("layout_items", HM_AT(Page, layout_items), "Menu_Layout::Item"),
    };
    Register_Record<Page>(registry, "Menu_Layout::Page", page);
}

void Register_BMFont(Type_Registry& registry) {
    using namespace BMFont;
    // Kerning is registered as a record below, but no Font field lists kernings.
    const Field_Descriptor character[] = {
        Field_Descriptor::Init_Int("id", HM_AT(Character, id)),
        Field_Descriptor::Init_Int("x", HM_AT(Character, x)),
        Field_Descriptor::Init_Int("y", HM_AT(Character, y)),
        Field_Descriptor::Init_Int("width", HM_AT(Character, width)),
        Field_Descriptor::Init_Int("height", HM_AT(Character, height)),
        Field_Descriptor::Init_Int("xoffset", HM_AT(Character, xoffset)),
        Field_Descriptor::Init_Int("yoffset", HM_AT(Character, yoffset)),
        Field_Descriptor::Init_Int("xadvance", HM_AT(Character, xadvance)),
    };
    Register_Record<Character>(registry, "BMFont::Character", character);

    const Field_Descriptor kerning[] = {Field_Descriptor::Init_Int("first", HM_AT(Kerning, first)),
                                        Field_Descriptor::Init_Int("second", HM_AT(Kerning, second)),
                                        Field_Descriptor::Init_Int("amount", HM_AT(Kerning, amount))};
    Register_Record<Kerning>(registry, "BMFont::Kerning", kerning);

    // padding and spacing are plain C arrays. Their adaptors always report 4 and 2 elements and
    // ignore resizing.
    const Field_Descriptor info[] = {
        Field_Descriptor::Init_Int("size", HM_AT(Info, size)),
        Field_With_Adaptor(Field_Descriptor::Init_Int("padding", HM_AT(Info, padding)),
                           std::make_shared<Plain_Array_Adaptor<int32_t, 4>>()),
        Field_With_Adaptor(Field_Descriptor::Init_Int("spacing", HM_AT(Info, spacing)),
                           std::make_shared<Plain_Array_Adaptor<int32_t, 2>>()),
    };
    Register_Record<Info>(registry, "BMFont::Info", info);

    const Field_Descriptor common[] = {Field_Descriptor::Init_Int("lineHeight", HM_AT(Common, lineHeight))};
    Register_Record<Common>(registry, "BMFont::Common", common);

    // The kernings member is not among these fields.
    const Field_Descriptor font[] = {
        Record_Field("info", HM_AT(Font, info), "BMFont::Info"),
        Record_Field("common", HM_AT(Font, common), "BMFont::Common"),
        Vector_Field<Character>("chars", HM_AT(Font, chars), "BMFont::Character"),
    };
    Register_Record<Font>(registry, "BMFont::Font", font);
}

void Register_TexturePacker(Type_Registry& registry) {
    using namespace TexturePacker;
    // Sprite_Rect serves both the frame and spriteSourceSize fields of Sprite_Frame.
    const Field_Descriptor rect[] = {
        Field_Descriptor::Init_Float("x", HM_AT(Sprite_Rect, x)), Field_Descriptor::Init_Float("y", HM_AT(Sprite_Rect, y)),
        Field_Descriptor::Init_Float("w", HM_AT(Sprite_Rect, w)), Field_Descriptor::Init_Float("h", HM_AT(Sprite_Rect, h))};
    Register_Record<Sprite_Rect>(registry, "TexturePacker::Sprite_Rect", rect);

    const Field_Descriptor size[] = {Field_Descriptor::Init_Float("w", HM_AT(Sprite_Size, w)),
                                     Field_Descriptor::Init_Float("h", HM_AT(Sprite_Size, h))};
    Register_Record<Sprite_Size>(registry, "TexturePacker::Sprite_Size", size);

    // Sprite_Rect and Sprite_Size are registered above, before this record refers to them.
    const Field_Descriptor frame[] = {
        Field_Descriptor::Init_String("filename", HM_AT(Sprite_Frame, filename)),
        Record_Field("frame", HM_AT(Sprite_Frame, frame), "TexturePacker::Sprite_Rect"),
        Field_Descriptor::Init_Bool("trimmed", HM_AT(Sprite_Frame, trimmed)),
        Record_Field("spriteSourceSize", HM_AT(Sprite_Frame, spriteSourceSize), "TexturePacker::Sprite_Rect"),
        Record_Field("sourceSize", HM_AT(Sprite_Frame, sourceSize), "TexturePacker::Sprite_Size"),
        Field_Descriptor::Init_Vec2("pivot", HM_AT(Sprite_Frame, pivot)),
    };
    Register_Record<Sprite_Frame>(registry, "TexturePacker::Sprite_Frame", frame);

    const Field_Descriptor meta[] = {Field_Descriptor::Init_String("image", HM_AT(Sprite_Layout_Meta_Info, image))};
    Register_Record<Sprite_Layout_Meta_Info>(registry, "TexturePacker::Sprite_Layout_Meta_Info", meta);

    const Field_Descriptor layout[] = {
        Vector_Field<Sprite_Frame>("frames", HM_AT(Sprite_Layout, frames), "TexturePacker::Sprite_Frame"),
        Record_Field("meta", HM_AT(Sprite_Layout, meta), "TexturePacker::Sprite_Layout_Meta_Info"),
    };
    Register_Record<Sprite_Layout>(registry, "TexturePacker::Sprite_Layout", layout);
}

#undef HM_AT

}  // namespace

// Call once per registry, before the registry's own types.
void Register_Engine_Data_Types(Type_Registry& registry) {
    Register_Envelope(registry);
    // std::size gives the row counts: 6 for blend modes, 3 for each alignment.
    Register_Enum_Table(registry, "Blend_Mode", BLEND_MODES, int(std::size(BLEND_MODES)));
    Register_Enum_Table(registry, "Horz_Align", HORZ_ALIGNS, int(std::size(HORZ_ALIGNS)));
    Register_Enum_Table(registry, "Vert_Align", VERT_ALIGNS, int(std::size(VERT_ALIGNS)));
    // Vector types are registered before the rectangles, the curve and the records whose fields
    // are Vec2, IVec2 or Vec4.
    Register_Vector_Types(registry);
    Register_Rectangles_And_Curve(registry);
    // Menu layout records refer only to keyframes and to each other, so they can follow the curve.
    Register_Menu_Layout(registry);
    Register_BMFont(registry);
    // Texture-atlas records come last. None of the earlier groups refers to them.
    Register_TexturePacker(registry);
}
