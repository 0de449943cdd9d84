// Lens flares in the camera's normalised screen space.
attribute vec2 in_pos;
attribute vec2 in_uv;
attribute vec3 in_color;

uniform mat3 uni_view_transform_2d;

varying vec2 v_uv;
varying vec3 v_color;

void main() {
    v_uv = in_uv;
    v_color = in_color;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
