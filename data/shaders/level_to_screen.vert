// The lit ground on the screen. Cells entirely under water are culled.
attribute vec4 in_pos_and_is_culled;

uniform mat4 uni_mtx_view_project;
uniform vec2 uni_map_size_max;

varying vec2 v_uv;
varying float v_culled;

void main() {
    v_uv = Lightmap_Uv(in_pos_and_is_culled.xy, uni_map_size_max);
    v_culled = in_pos_and_is_culled.w;
    gl_Position = uni_mtx_view_project * vec4(in_pos_and_is_culled.xyz, 1.0);
}
