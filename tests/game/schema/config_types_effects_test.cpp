/*
 * Checks the schema records for particle, light, lightning, trail, swipe and warning effects
 * against fixed tables, and also through default structs and live instances. Each Type_Count row
 * pairs a type name with an expected number. Each Field_Expect row gives a type, a field, the
 * field's type name, its default as text, an optional range written "min .. max", and a final flag
 * that is true for fields reported by Color_Fields. The tests then read JSON into Instance
 * objects, write them back with Json, and clamp values through a field's range. Together they tie
 * the registered descriptors to the C++ defaults.
 */
#include "record_table_checks.h"

#include "game/schema/config_types_effects.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace Record_Table_Checks;

// Nested types appear under their enclosing name elsewhere in this file, as in
// Swipe_Animation_Config::Edge_Params, so each name here must match the registry text exactly.
const Type_Count PARTICLE_LIGHT_LIGHTNING_TYPES[] = {
    {"Particle_Emission_Config", 29}, {"Particle_Shockwave_Config", 5}, {"Light_Column_Config", 12},
    {"Light_Effect_Config", 11},      {"Lightning_Config", 10},         {"Lightning_Effect_Config", 15},
};

// An empty fifth entry means no range. Vector ranges give one bound per component on each side, as
// in count_per_frame's "0 0 .. 20 20".
const Field_Expect PARTICLE_LIGHT_LIGHTNING_FIELDS[] = {
    {"Particle_Emission_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_particle_slime"},
    {"Particle_Emission_Config", "sprite_anim", "Sprite_Assets::Sprite_List_Id", "list_id_NONE"},
    {"Particle_Emission_Config", "render_type", "Particle_Render_Type", "alpha_lit"},
    {"Particle_Emission_Config", "lifetime", "float", "0", "0 .. 10"},
    {"Particle_Emission_Config", "spawn_method", "Particle_Spawn_Method", "particles_per_frame"},
    {"Particle_Emission_Config", "count_per_frame", "glm::ivec2", "1 1", "0 0 .. 20 20"},
    {"Particle_Emission_Config", "count_per_second", "float", "10"},
    {"Particle_Emission_Config", "emit_offset_range", "glm::vec2", "0 0.1", "0 0 .. 1 1"},
    {"Particle_Emission_Config", "emit_rot_speed_range", "glm::vec2", "8 10", "0 0 .. 20 20"},
    {"Particle_Emission_Config", "particle_color", "glm::vec4", "1 1 1 1", "", true},
    {"Particle_Emission_Config", "particle_ground_color_strength", "float", "0", "0 .. 1"},
    {"Particle_Emission_Config", "particle_alpha_envelope", "Envelope_Simple", "0 1 0 1 0 0"},
    {"Particle_Emission_Config", "particle_direction_cone_angle", "float", "0.4", "0 .. 3.14159274"},
    {"Particle_Emission_Config", "physics_force", "glm::vec3", "0 0 -20"},
    {"Particle_Emission_Config", "physics_collision_z_offset", "float", "0", "0 .. 0.5"},
    {"Particle_Shockwave_Config", "particle_emission", "Particle_Emission_Config_Id", "NONE"},
    {"Particle_Shockwave_Config", "particle_emitter_count", "int", "16", "1 .. 64"},
    {"Particle_Shockwave_Config", "lifetime", "float", "1", "0.01 .. 2"},
    {"Particle_Shockwave_Config", "emission_interval", "float", "0.05", "0 .. 0.3"},
    {"Particle_Shockwave_Config", "radius_envelope", "Envelope_Simple", "0 1 0 0 1 0"},
    {"Light_Column_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_trail_glowy_ribbon"},
    {"Light_Column_Config", "height", "Envelope_Simple", "0 1 0 4 4 0"},
    {"Light_Column_Config", "column_count", "int", "1", "1 .. 32"},
    {"Light_Column_Config", "color", "glm::vec3", "1 1 1", "", true},
    {"Light_Column_Config", "fade_x_bottom", "float", "0.15", "0 .. 1"},
    {"Light_Effect_Config", "light_sprite_id", "Sprite_Assets::Sprite_Id", "id_point_light_ground_tiny"},
    {"Light_Effect_Config", "color", "glm::vec3", "0.7 0.7 0.35", "", true},
    {"Light_Effect_Config", "brightness_envelope", "Envelope_Simple", "0.1 0.9 0 1 1 0"},
    {"Light_Effect_Config", "spawn_z_offset", "float", "0.5", "0 .. 4"},
    {"Light_Effect_Config", "flare_sprite_id", "Sprite_Assets::Sprite_Id", "id_flare_1"},
    {"Lightning_Config", "animation_sprite_id", "Sprite_Assets::Sprite_Id", "id_lightning_animated_1"},
    {"Lightning_Config", "color", "glm::vec4", "1 1 1 1", "", true},
    {"Lightning_Config", "branching_count_range", "glm::ivec2", "2 4"},
    {"Lightning_Config", "phase_full", "float", "0.5", "0 .. 1"},
    {"Lightning_Effect_Config", "lightning_config", "Lightning_Config_Id", "NONE"},
    {"Lightning_Effect_Config", "spawn_count", "int", "1", "1 .. 10"},
    {"Lightning_Effect_Config", "lifetime_range", "glm::vec2", "0.4 0.6"},
    {"Lightning_Effect_Config", "reseed_count", "int", "0", "0 .. 20"},
    {"Lightning_Effect_Config", "hit_light_end", "Light_Effect_Config_Id", "NONE"},
};

// Edge_Params is listed as a type of its own, separate from the Swipe_Animation_Config that holds
// it as the edge_a and edge_b fields.
const Type_Count TRAIL_SWIPE_WARNING_TYPES[] = {
    {"Ribbon_Config", 6},
    {"Tiny_Trail_Config", 4},
    {"Swipe_Animation_Config", 13},
    {"Swipe_Animation_Config::Edge_Params", 5},
    {"Direction_Warning_Effect_Config", 9},
    {"Ground_Splat_Circle_Effect_Config", 10},
    {"Impact_Warning_Effect_Config", 7},
};

// The Ribbon color row has no colour flag, which matches the empty Color_Fields result checked
// below. The angle_offset bounds are the float nearest 2π on each side.
const Field_Expect TRAIL_SWIPE_WARNING_FIELDS[] = {
    {"Ribbon_Config", "color", "glm::vec4", "1 1 1 1"},
    {"Ribbon_Config", "death_fade_time", "float", "0.3", "0 .. 3"},
    {"Ribbon_Config", "fade_distance", "float", "1", "0.01 .. 3"},
    {"Tiny_Trail_Config", "color_old", "glm::vec4", "1 1 1 1", "", true},
    {"Tiny_Trail_Config", "width", "float", "0.045"},
    {"Swipe_Animation_Config", "sprite_id", "Sprite_Assets::Sprite_Id", "id_NONE"},
    {"Swipe_Animation_Config", "sprite_id_list", "Sprite_Assets::Sprite_List_Id", "list_id_trail_bw_animated"},
    {"Swipe_Animation_Config", "time_out", "float", "0.1", "0.01 .. 1"},
    {"Swipe_Animation_Config", "color_out_target", "glm::vec4", "0 0 0 0", "", true},
    {"Swipe_Animation_Config", "slice_count", "int", "16", "2 .. 32"},
    {"Swipe_Animation_Config", "edge_b", "Swipe_Animation_Config::Edge_Params", "0 1 1 2 0.1 0.1 0.1 0.1 0 0"},
    {"Swipe_Animation_Config::Edge_Params", "distance_inner", "glm::vec2", "0 1", "-1 -1 .. 5 5"},
    {"Swipe_Animation_Config::Edge_Params", "height_outer", "glm::vec2", "0.1 0.1", "-2 -2 .. 5 5"},
    {"Swipe_Animation_Config::Edge_Params", "angle_offset", "glm::vec2", "0 0", "-6.28318548 -6.28318548 .. 6.28318548 6.28318548"},
    {"Direction_Warning_Effect_Config", "warning_sprite_id", "Sprite_Assets::Sprite_Id", "id_direction_warning_1"},
    {"Direction_Warning_Effect_Config", "color", "glm::vec4", "1 0.05 0.05 1", "", true},
    {"Direction_Warning_Effect_Config", "anim_cycle_count", "int", "5"},
    {"Direction_Warning_Effect_Config", "scale_from_to", "glm::vec2", "1.5 0.9"},
    {"Direction_Warning_Effect_Config", "spawn_step_delay", "float", "0.2"},
    {"Ground_Splat_Circle_Effect_Config", "radius_envelope", "Envelope_Simple", "0 1 0 0.25 2 0"},
    {"Ground_Splat_Circle_Effect_Config", "alpha", "float", "0"},
    {"Ground_Splat_Circle_Effect_Config", "border_fade_factor", "float", "0.5", "0 .. 1"},
    {"Ground_Splat_Circle_Effect_Config", "repeat_count", "int", "0", "0 .. 15"},
    {"Ground_Splat_Circle_Effect_Config", "repeat_interval", "float", "0.3", "0 .. 1"},
    {"Impact_Warning_Effect_Config", "point_light_sprite_id", "Sprite_Assets::Sprite_Id",
     "id_point_light_ground_small"},
    {"Impact_Warning_Effect_Config", "sprite_alpha", "float", "0.3", "0 .. 1"},
    {"Impact_Warning_Effect_Config", "light_color", "glm::vec3", "1 1 1", "", true},
    {"Impact_Warning_Effect_Config", "show_total_time", "float", "1"},
};

TEST(Config_Types_Effects, ParticleLightAndLightningTypesFieldsDefaultsAndRanges) {
    // Both helpers take the plain arrays with their row counts, taken from std::size.
    Expect_Part(PARTICLE_LIGHT_LIGHTNING_TYPES, int(std::size(PARTICLE_LIGHT_LIGHTNING_TYPES)));
    Expect_Fields(PARTICLE_LIGHT_LIGHTNING_FIELDS, int(std::size(PARTICLE_LIGHT_LIGHTNING_FIELDS)));
    // Of the emitter fields, only particle_color carries the colour flag. The shockwave and the
    // lightning effect have none, so their result is the empty string.
    EXPECT_EQ(Color_Fields("Particle_Emission_Config"), "particle_color");
    EXPECT_EQ(Color_Fields("Particle_Shockwave_Config"), "");
    EXPECT_EQ(Color_Fields("Lightning_Effect_Config"), "");
}

TEST(Config_Types_Effects, TrailSwipeAndWarningTypesFieldsDefaultsAndRanges) {
    Expect_Part(TRAIL_SWIPE_WARNING_TYPES, int(std::size(TRAIL_SWIPE_WARNING_TYPES)));
    Expect_Fields(TRAIL_SWIPE_WARNING_FIELDS, int(std::size(TRAIL_SWIPE_WARNING_FIELDS)));
    // The ribbon's colour is a plain tint for the editors.
    EXPECT_EQ(Color_Fields("Ribbon_Config"), "");
    // All three swipe colours are flagged, returned in one space-separated string, though only
    // color_out_target appears in the field table above.
    EXPECT_EQ(Color_Fields("Swipe_Animation_Config"), "color_in_target color_hold_target color_out_target");
}

TEST(Config_Types_Effects, ANewEmitterEmitsPerFrameAndTheSpawnMethodHasTwoValues) {
    const Particle_Emission_Config emitter;
    EXPECT_EQ(emitter.spawn_method, Particle_Spawn_Method::particles_per_frame);
    // The per-frame method is stored as 1. With two values and particles_per_second at index 0, it
    // is the second entry.
    EXPECT_EQ(int32_t(emitter.spawn_method), 1);
    EXPECT_EQ(emitter.count_per_frame, glm::ivec2(1, 1));
    EXPECT_EQ(emitter.lifetime, 0.0f);
    const Type_Descriptor* method = Find("Particle_Spawn_Method");
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->enum_values.size(), 2u);
    EXPECT_STREQ(method->enum_values[0].name.C_Str(), "particles_per_second");
    // This enum has no NONE entry, so a lookup by the hash of "NONE" returns ENUM_NOT_FOUND
    // instead of a value.
    EXPECT_EQ(method->Enum_Value_From_Name_Hash(Djb2_Hash("NONE")), ENUM_NOT_FOUND);
}

TEST(Config_Types_Effects, TheConeAngleStopsAtTheFloatNearestPi) {
    Instance emitter("Particle_Emission_Config");
    const Field_Descriptor* f = emitter.Type()->Find_Field(Djb2_Hash("particle_direction_cone_angle"));
    ASSERT_NE(f, nullptr);
    // Writes straight into the instance's storage at the field's byte offset, so nothing but the
    // Clamp call below limits the value.
    float& angle = *reinterpret_cast<float*>(static_cast<char*>(emitter.Data()) + f->offset);
    angle = 4.0f;
    // 4.0 is above the upper bound 3.14159274, so Clamp lowers it to that bound, which as a float
    // compares equal to 3.1415927f.
    f->options.range->Clamp(&angle);
    EXPECT_EQ(angle, 3.1415927f);
}

TEST(Config_Types_Effects, NewShockwavesAndLightningEffectsNameNoConfiguration) {
    const Particle_Shockwave_Config shockwave;
    // Id fields whose table default is NONE hold -1 in a freshly built struct.
    EXPECT_EQ(int32_t(shockwave.particle_emission), -1);
    const Lightning_Effect_Config lightning;
    for (int32_t id :
         {int32_t(lightning.lightning_config), int32_t(lightning.hit_pfx_start), int32_t(lightning.hit_pfx_end),
          int32_t(lightning.hit_light_start), int32_t(lightning.hit_light_end)})
        EXPECT_EQ(id, -1);
    // A changed id is written by name and comes back as the same value.
    Instance effect("Lightning_Effect_Config");
    // Only two keys are given. lifetime_range is absent and must keep its 0.4 0.6 default.
    effect.Read(R"({"hit_pfx_end": "generic_sparks_small", "spawn_count": 3})");
    EXPECT_EQ(effect.As<Lightning_Effect_Config>().hit_pfx_end, Particle_Emission_Config_Id::generic_sparks_small);
    EXPECT_EQ(effect.As<Lightning_Effect_Config>().spawn_count, 3);
    EXPECT_EQ(effect.As<Lightning_Effect_Config>().lifetime_range, glm::vec2(0.4f, 0.6f));
    // The written JSON holds the changed id as its quoted name, not as a number.
    EXPECT_NE(effect.Json().find("\"generic_sparks_small\""), std::string::npos);
}

TEST(Config_Types_Effects, ANewSwipeLivesHalfASecondWithBothEdgesAtTheEdgeDefaults) {
    const Swipe_Animation_Config swipe;
    EXPECT_EQ(swipe.sprite_id, Sprite_Assets::id_NONE);
    // Pins the stored number of the default list id, list_id_trail_bw_animated, so a change in
    // that value is caught here.
    EXPECT_EQ(int32_t(swipe.sprite_id_list), 190);
    // time_out defaults to 0.1, so time_in and time_hold must add up to 0.4 for the total of 0.5.
    EXPECT_FLOAT_EQ(swipe.time_in + swipe.time_hold + swipe.time_out, 0.5f);
    const Swipe_Animation_Config::Edge_Params edge;
    // Both edges are compared byte for byte with a freshly built Edge_Params, so every one of
    // their fields starts at the Edge_Params default.
    EXPECT_EQ(memcmp(&swipe.edge_a, &edge, sizeof(edge)), 0);
    EXPECT_EQ(memcmp(&swipe.edge_b, &edge, sizeof(edge)), 0);
    // These are the second pair of the ten numbers in edge_b's table default, after
    // distance_inner's 0 1.
    EXPECT_EQ(edge.distance_outer, glm::vec2(1.0f, 2.0f));
    // An edge that differs only in one component is written whole.
    Instance written("Swipe_Animation_Config");
    // Changing one component makes edge_a differ from its default. edge_b stays equal to its
    // default and is left out of the text.
    written.As<Swipe_Animation_Config>().edge_a.angle_offset.y = 0.5f;
    const std::string text = written.Json();
    EXPECT_NE(text.find("\"edge_a\""), std::string::npos);
    EXPECT_EQ(text.find("\"edge_b\""), std::string::npos);
    Instance read("Swipe_Animation_Config");
    read.Read(text.c_str());
    // Reading restores the changed component and also the untouched distance_outer, because the
    // whole edge was written.
    EXPECT_EQ(read.As<Swipe_Animation_Config>().edge_a.angle_offset, glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(read.As<Swipe_Animation_Config>().edge_a.distance_outer, glm::vec2(1.0f, 2.0f));
}

TEST(Config_Types_Effects, AnEmitterMissingKeysKeepsItsDefaults) {
    Instance emitter("Particle_Emission_Config");
    // particle_lifetime is a field separate from lifetime. Keys not given, such as physics_force,
    // sprite_id and loop_anim, keep their defaults.
    emitter.Read(R"({"render_type": "additive", "particle_lifetime": 2})");
    const Particle_Emission_Config& e = emitter.As<Particle_Emission_Config>();
    EXPECT_EQ(e.render_type, Particle_Render_Type::additive);
    EXPECT_EQ(e.particle_lifetime, 2.0f);
    EXPECT_EQ(e.physics_force, glm::vec3(0.0f, 0.0f, -20.0f));
    EXPECT_EQ(e.sprite_id, Sprite_Assets::id_particle_slime);
    EXPECT_TRUE(e.loop_anim);
}

}  // namespace
