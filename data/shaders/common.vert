// Shared by every program: the game puts this text in front of both the vertex
// and the fragment source, so it holds only what either stage may contain
// (no attributes).

// One number for the quality preset the game chose.
#if defined(QUALITY_MAX)
#define QUALITY_LEVEL 2
#elif defined(QUALITY_MED_STEP_1)
#define QUALITY_LEVEL 1
#else
#define QUALITY_LEVEL 0
#endif

// 2D view transform (view units to clip space) of a point.
vec4 Project_2D(mat3 view_transform, vec2 position) {
    vec3 p = view_transform * vec3(position, 1.0);
    return vec4(p.xy, 0.0, 1.0);
}

// Ground position in cells to lightmap coordinates.
vec2 Lightmap_Uv(vec2 ground_position, vec2 map_size_max) {
    return ground_position / map_size_max;
}

float Luminance(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

// The water depth target keeps the depth under the water line (height 0) in
// the level's height units, scaled into its one 8-bit channel. Lake floors lie
// at most seven steps of a quarter down, so two units hold every lake.
const float WATER_DEPTH_RANGE = 2.0;

float Encode_Water_Depth(float height) {
    return clamp(-height / WATER_DEPTH_RANGE, 0.0, 1.0);
}

float Decode_Water_Depth(float texel) {
    return texel * WATER_DEPTH_RANGE;
}
