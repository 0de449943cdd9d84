// Untextured coloured primitives in 2D: debug lines, outlines, health bars.
attribute vec2 in_pos;
attribute vec4 in_color;

uniform mat3 uni_view_transform_2d;

varying vec4 v_color;

void main() {
    v_color = in_color;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
