// The water surface over lakes.
attribute vec4 in_pos_and_depth;

uniform mat4 uni_mtx_view_project;
uniform vec3 uni_camera_look_at;
uniform vec3 uni_camera_dir;
uniform vec4 uni_offsets_foam;
uniform vec4 uni_offsets_normals;
uniform vec4 uni_effect_params_vert;  // specular eye distance, foam scale, normal scales 1 and 2
uniform vec2 uni_map_size_max;

varying vec2 v_uv_lightmap;
varying vec2 v_uv_foam;
varying vec4 v_uv_normals;
varying vec3 v_to_eye;
varying vec4 v_screen;

void main() {
    vec2 ground = in_pos_and_depth.xy;
    v_uv_lightmap = Lightmap_Uv(ground, uni_map_size_max);
    v_uv_foam = ground * uni_effect_params_vert.y + uni_offsets_foam.xy;
    v_uv_normals = vec4(ground * uni_effect_params_vert.z + uni_offsets_normals.xy,
                        ground * uni_effect_params_vert.w + uni_offsets_normals.zw);
    vec3 eye = uni_camera_look_at - uni_camera_dir * uni_effect_params_vert.x;
    v_to_eye = eye - vec3(ground, 0.0);
    gl_Position = uni_mtx_view_project * vec4(ground, 0.0, 1.0);
    v_screen = gl_Position;
}
