// Lightning bolts: a fading strip with an animated texture along it.
attribute vec3 in_pos;
attribute vec2 in_uv_fade;
attribute vec2 in_uv_animation;
attribute vec4 in_color;

uniform mat4 uni_mtx_view_project;

varying vec2 v_uv_fade;
varying vec2 v_uv_animation;
varying vec4 v_color;

void main() {
    v_uv_fade = in_uv_fade;
    v_uv_animation = in_uv_animation;
    v_color = in_color;
    gl_Position = uni_mtx_view_project * vec4(in_pos, 1.0);
}
