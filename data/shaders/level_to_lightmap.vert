// Lights the level's diffuse picture by the terrain's slopes into the lightmap.
attribute vec2 in_pos;
attribute vec3 in_normal;

uniform mat3 uni_view_transform_2d;
uniform vec2 uni_map_size_max;

varying vec2 v_uv;
varying vec3 v_normal;

void main() {
    v_uv = Lightmap_Uv(in_pos, uni_map_size_max);
    v_normal = in_normal;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
