// Ribbon trails behind fast things, one triangle strip.
attribute vec3 in_pos;
attribute vec2 in_uv;
attribute vec4 in_color;

uniform mat4 uni_mtx_view_project;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
    v_uv = in_uv;
    v_color = in_color;
    gl_Position = uni_mtx_view_project * vec4(in_pos, 1.0);
}
