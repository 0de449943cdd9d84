/*
 * The tests register the engine's data types into a fresh registry and check them through
 * reflection: registration order and field resolution, enum lookup by name, the envelope's
 * construction and evaluation, range clamping, and JSON reading and writing of vectors, curves,
 * menu pages, font info and sprite layouts. The fixture fills the registry in SetUp and looks
 * types up by the Djb2 hash of their names. Each test then drives a type's construct, copy and
 * destroy hooks, or the Read_Fields_Json and Write_Fields_Json pair, against values it sets by
 * hand. Reading keeps existing values for members missing from the JSON, except where the menu
 * page test shows a default being applied.
 */
#include "engine/reflection/engine_data_types.h"

#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

class Engine_Data_Types : public ::testing::Test {
protected:
    void SetUp() override { Register_Engine_Data_Types(registry); }
    // The registry is keyed by the Djb2 hash of the type name, so the name must be spelled exactly
    // as registered.
    const Type_Descriptor* Type(const char* name) const { return registry.Find_Type(Djb2_Hash(name)); }
    // A parse failure only marks the test as failed and still returns the value, so later checks
    // also report what a bad text led to.
    Json::Value Parse(const char* text) {
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errors;
        std::unique_ptr<Json::CharReader> r(b.newCharReader());
        EXPECT_TRUE(r->parse(text, text + strlen(text), &v, &errors)) << errors;
        return v;
    }
    Type_Registry registry;
};

TEST_F(Engine_Data_Types, RegistersTheTwentyEightTypesInOrderWithResolvedFields) {
    static const char* const ORDER[] = {
        "Envelope_Simple", "Blend_Mode", "Horz_Align", "Vert_Align", "glm::ivec2", "glm::vec2", "glm::vec3",
        "glm::vec4", "Rect2D", "Rect2DI", "Curve", "Menu_Layout::Keyframe_Float", "Menu_Layout::Keyframe_Vec2",
        "Menu_Layout::Keyframe_Vec4", "Menu_Layout::Item_Properties", "Menu_Layout::Item_Animation",
        "Menu_Layout::Item", "Menu_Layout::Page", "BMFont::Character", "BMFont::Kerning", "BMFont::Info",
        "BMFont::Common", "BMFont::Font", "TexturePacker::Sprite_Rect", "TexturePacker::Sprite_Size",
        "TexturePacker::Sprite_Frame", "TexturePacker::Sprite_Layout_Meta_Info", "TexturePacker::Sprite_Layout"};
    // Whatever a registry holds before registration is counted first, so the engine types are
    // those after that offset: with, say, 3 built-ins, types[3] through types[30] are checked
    // against ORDER.
    Type_Registry bare;
    const int first = bare.count;
    ASSERT_EQ(registry.count - first, 28);
    for (int i = 0; i < 28; ++i) {
        const Type_Descriptor* t = registry.types[first + i];
        EXPECT_STREQ(t->name.C_Str(), ORDER[i]);
        // Every engine type must have all three hooks, and every field's type must be resolved to
        // a descriptor.
        EXPECT_TRUE(t->construct && t->destroy && t->copy) << ORDER[i];
        for (const Field_Descriptor& f : t->fields) EXPECT_NE(f.type, nullptr) << ORDER[i] << "." << f.name.C_Str();
    }
    EXPECT_EQ(Type("Curve")->size, int32_t(sizeof(Curve)));
    // Only three of the font's members are reflected, so kernings never reach JSON.
    EXPECT_EQ(Type("BMFont::Font")->Count_Fields(), 3);  // kernings are not reflected
}

TEST_F(Engine_Data_Types, EnumerationsReadByName) {
    struct Case {
        const char* type;
        const char* name;
        int32_t value;
    };
    // An enum value may be negative, as -1 for the left horizontal alignment shows.
    const Case cases[] = {{"Horz_Align", "align_horz_left", -1},
                          {"Vert_Align", "align_vert_bottom", 1},
                          {"Blend_Mode", "bm_menu_item_alpha_kludge", 5},
                          {"Blend_Mode", "bm_opaque", 0}};
    for (const Case& c : cases) EXPECT_EQ(Type(c.type)->Enum_Value_From_Name_Hash(Djb2_Hash(c.name)), c.value) << c.name;
}

TEST_F(Engine_Data_Types, EnvelopeConstructsAndEvaluatesAsABrokenLine) {
    const Type_Descriptor* t = Type("Envelope_Simple");
    alignas(Envelope_Simple) unsigned char block[sizeof(Envelope_Simple)];
    // The block is filled with a nonzero pattern so that a field construct fails to set would show
    // up as a wrong value, not as a lucky zero.
    memset(block, 0x7f, sizeof block);
    t->construct(block);
    const Envelope_Simple& e0 = *reinterpret_cast<const Envelope_Simple*>(block);
    EXPECT_EQ(e0.in_p1, 0.0f);
    EXPECT_EQ(e0.in_p2, 1.0f);
    EXPECT_EQ(e0.out_p3, 0.0f);

    Envelope_Simple e;
    e.in_p1 = 0.25f;
    e.in_p2 = 0.75f;
    e.out_p0 = 0.0f;
    e.out_p1 = 1.0f;
    e.out_p2 = 3.0f;
    e.out_p3 = 1.0f;
    // The envelope is a broken line from (0,0) to (0.25,1) to (0.75,3) to (1,1), held flat outside
    // [0,1]. For example, t=0.125 is halfway along the first segment, giving 0.5, and t=0.875 is
    // halfway from 3 to 1, giving 2.
    const struct {
        float t, want;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.125f, 0.5f}, {0.25f, 1.0f}, {0.5f, 2.0f},
                 {0.75f, 3.0f}, {0.875f, 2.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(e.Evaluate(c.t), c.want) << c.t;

    e.in_p1 = e.in_p2 = 0.5f;  // a step: no division by zero
    // With both knees at 0.5, evaluating at 0.5 must give out_p1 (1) and must not give NaN.
    EXPECT_FLOAT_EQ(e.Evaluate(0.5f), 1.0f);
    EXPECT_FALSE(std::isnan(e.Evaluate(0.5f)));

    // in_p1 carries a range whose Clamp brings 1.5 down to 1, while out_p0 carries no range at
    // all.
    const Field_Descriptor* in_p1 = t->Find_Field(Djb2_Hash("in_p1"));
    ASSERT_TRUE(in_p1->options.range);
    float v = 1.5f;
    in_p1->options.range->Clamp(&v);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(t->Find_Field(Djb2_Hash("out_p0"))->options.range);
}

// Vectors are written as objects with x and y members, and a partial object read back changes only
// the components it names.
TEST_F(Engine_Data_Types, VectorFieldIsAnObjectAndAMissingComponentKeepsItsValue) {
    Rect2D r{{1.5f, 2.0f}, {3.0f, 4.0f}};
    Json::Value json;
    Write_Fields_Json(Type("Rect2D"), &r, json);
    EXPECT_EQ(json["min"]["x"].asFloat(), 1.5f);
    EXPECT_EQ(json["min"]["y"].asFloat(), 2.0f);

    Read_Fields_Json(Type("Rect2D"), &r, Parse(R"({"min": {"x": 7}, "max": {"y": 9}})"));
    EXPECT_EQ(r.min.x, 7.0f);
    EXPECT_EQ(r.min.y, 2.0f);
    EXPECT_EQ(r.max.x, 3.0f);
    EXPECT_EQ(r.max.y, 9.0f);
}

// An empty curve writes nothing. A filled curve round-trips, an oversized array is cut, and copy
// and destroy replace and empty the points.
TEST_F(Engine_Data_Types, CurveRoundTripsEmptyDisappearsAndLongArraysAreCut) {
    const Type_Descriptor* t = Type("Curve");
    Curve c;
    Json::Value empty;
    Write_Fields_Json(t, &c, empty);
    EXPECT_TRUE(empty.isNull() || empty.empty());

    c.m_control_points.Push(glm::vec2(0.0f, 1.0f));
    c.m_control_points.Push(glm::vec2(0.5f, 2.0f));
    Json::Value json;
    Write_Fields_Json(t, &c, json);
    ASSERT_EQ(json["m_control_points"].size(), 2u);
    EXPECT_EQ(json["m_control_points"][1]["y"].asFloat(), 2.0f);
    Curve back;
    Read_Fields_Json(t, &back, json);
    ASSERT_EQ(back.m_control_points.count, 2);
    EXPECT_EQ(back.m_control_points[1], glm::vec2(0.5f, 2.0f));

    Json::Value many;
    // Eleven points are one more than the test expects the curve to hold. The first
    // MAX_CONTROL_POINTS are kept in order, so index 7 still reads x=7, and a log line names the
    // field.
    for (int i = 0; i < 11; ++i) {
        Json::Value p;
        p["x"] = i;
        many["m_control_points"].append(p);
    }
    Log_Capture log;
    Read_Fields_Json(t, &back, many);
    EXPECT_EQ(back.m_control_points.count, Curve::MAX_CONTROL_POINTS);
    EXPECT_EQ(back.m_control_points[7].x, 7.0f);
    EXPECT_TRUE(log.Contains("m_control_points"));

    Curve copy;
    // The stale count of 5 must be overwritten by the source's 2, not merged with it.
    copy.m_control_points.count = 5;
    t->copy(&c, &copy);
    EXPECT_EQ(copy.m_control_points.count, 2);
    EXPECT_EQ(copy.m_control_points[0], glm::vec2(0.0f, 1.0f));
    t->destroy(&copy);
    EXPECT_EQ(copy.m_control_points.count, 0);
}

TEST_F(Engine_Data_Types, MenuPageLayoutSizeDefaultsAndTheWholePageRoundTrips) {
    const Type_Descriptor* t = Type("Menu_Layout::Page");
    Menu_Layout::Page page;
    page.layout_size = glm::vec2(3.0f, 4.0f);
    // A page read without layout_size gets (-1,-1), whatever it held before. That same value is
    // left out when the page is written.
    Read_Fields_Json(t, &page, Parse(R"({"layout_items": []})"));
    EXPECT_EQ(page.layout_size, glm::vec2(-1.0f, -1.0f));

    Json::Value json;
    Write_Fields_Json(t, &page, json);
    EXPECT_FALSE(json.isMember("layout_size"));

    const char* text = R"({
        "layout_size": {"x": 1280, "y": 720},
        "layout_items": [{"id": "title", "hashed_id": 4000000000, "layer": 2, "animations": [
            {"id": "in", "length": 0.5, "properties": {
                "pos": [{"time": 0, "val": {"x": 1, "y": 2}}, {"time": 0.5, "val": {"x": 3, "y": 4}}],
                "opacity": [{"time": 0.25, "val": 0.5}],
                "color": [{"time": 0, "val": {"x": 1, "y": 0.5, "z": 0.25, "w": 1}}]}}]}]})";
    Menu_Layout::Page read;
    Read_Fields_Json(t, &read, Parse(text));
    ASSERT_EQ(read.layout_items.size(), 1u);
    const Menu_Layout::Item& item = read.layout_items[0];
    EXPECT_EQ(item.id, "title");
    EXPECT_EQ(item.hashed_id, 4000000000u);
    EXPECT_EQ(item.layer, 2);
    ASSERT_EQ(item.animations.size(), 1u);
    EXPECT_EQ(item.animations[0].properties.pos[1].val, glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(item.animations[0].properties.opacity[0].val, 0.5f);
    EXPECT_EQ(item.animations[0].properties.color[0].val.z, 0.25f);

    Menu_Layout::Page copy;
    t->copy(&read, &copy);
    // Equal serialized JSON stands in for field-by-field equality of the copy.
    EXPECT_EQ(Serialize_Instance_Json(t, &copy), Serialize_Instance_Json(t, &read));
    read.layout_items[0].animations[0].properties.pos.clear();  // the copy is deep
    EXPECT_EQ(copy.layout_items[0].animations[0].properties.pos.size(), 2u);
}

// padding holds 4 values and spacing holds 2. A shorter JSON array overwrites only the leading
// elements, a longer one is cut to the array's length, and writing always emits the full length.
TEST_F(Engine_Data_Types, FontInfoArraysAlwaysHoldTheirLength) {
    const Type_Descriptor* t = Type("BMFont::Info");
    BMFont::Info info;
    info.padding[3] = 9;
    info.spacing[1] = 4;
    Read_Fields_Json(t, &info, Parse(R"({"size": 32, "padding": [1, 2], "spacing": [5]})"));
    EXPECT_EQ(info.size, 32);
    EXPECT_EQ(info.padding[0], 1);
    EXPECT_EQ(info.padding[1], 2);
    EXPECT_EQ(info.padding[3], 9);
    EXPECT_EQ(info.spacing[0], 5);
    EXPECT_EQ(info.spacing[1], 4);

    BMFont::Info zero;
    Json::Value json;
    Write_Fields_Json(t, &zero, json);
    EXPECT_EQ(json["padding"].size(), 4u);
    EXPECT_EQ(json["spacing"].size(), 2u);

    Read_Fields_Json(t, &info, Parse(R"({"padding": [1, 2, 3, 4, 5, 6]})"));
    EXPECT_EQ(info.padding[3], 4);
}

// Members the layout does not reflect, such as rotated, spriteSourceSize and format, are skipped
// without stopping the read.
TEST_F(Engine_Data_Types, SpriteLayoutIgnoresMembersItDoesNotKnow) {
    const char* text = R"({"frames": [{"filename": "hero.png", "rotated": true,
        "frame": {"x": 1, "y": 2, "w": 30, "h": 40}, "trimmed": true,
        "spriteSourceSize": {"x": 0, "y": 0, "w": 30, "h": 40}, "sourceSize": {"w": 32, "h": 48},
        "pivot": {"x": 0.5, "y": 0.25}}], "meta": {"image": "atlas.png", "format": "RGBA8888"}})";
    TexturePacker::Sprite_Layout layout;
    Read_Fields_Json(Type("TexturePacker::Sprite_Layout"), &layout, Parse(text));
    ASSERT_EQ(layout.frames.size(), 1u);
    const TexturePacker::Sprite_Frame& f = layout.frames[0];
    EXPECT_EQ(f.filename, "hero.png");
    EXPECT_EQ(f.frame.w, 30.0f);
    EXPECT_TRUE(f.trimmed);
    EXPECT_EQ(f.sourceSize.h, 48.0f);
    EXPECT_EQ(f.pivot, glm::vec2(0.5f, 0.25f));
    EXPECT_EQ(layout.meta.image, "atlas.png");
}

}  // namespace
