// Untextured coloured primitives on the ground plane, seen by the game camera.
attribute vec2 in_pos;
attribute vec4 in_color;

uniform mat4 uni_mtx_view_project;

varying vec4 v_color;

void main() {
    v_color = in_color;
    gl_Position = uni_mtx_view_project * vec4(in_pos, 0.0, 1.0);
}
