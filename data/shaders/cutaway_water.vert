// The water seen through the level's cut edges.
attribute vec3 in_pos;

uniform mat4 uni_mtx_view_project;
uniform vec2 uni_map_size_max;

varying vec2 v_uv_lightmap;
varying float v_depth;
varying vec4 v_screen;

void main() {
    v_uv_lightmap = Lightmap_Uv(in_pos.xy, uni_map_size_max);
    v_depth = -in_pos.z;
    gl_Position = uni_mtx_view_project * vec4(in_pos, 1.0);
    v_screen = gl_Position;
}
