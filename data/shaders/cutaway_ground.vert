// The earth walls along the level's right and bottom edges.
attribute vec4 in_pos_and_depth_from_surface;
attribute float in_texturing_axis;

uniform mat4 uni_mtx_view_project;
uniform vec2 uni_map_size_max;

varying vec2 v_uv_lightmap;
varying vec2 v_wall;  // along the wall (cells), depth from the surface

void main() {
    vec3 position = in_pos_and_depth_from_surface.xyz;
    v_uv_lightmap = Lightmap_Uv(position.xy, uni_map_size_max);
    v_wall = vec2(mix(position.x, position.y, in_texturing_axis), in_pos_and_depth_from_surface.w);
    gl_Position = uni_mtx_view_project * vec4(position, 1.0);
}
