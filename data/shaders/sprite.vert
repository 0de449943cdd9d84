// Textured, coloured 2D quads of the menus, the HUD and the screen pictures.
attribute vec2 in_pos;
attribute vec2 in_uv;
attribute vec4 in_color;

uniform mat3 uni_view_transform_2d;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
    v_uv = in_uv;
    v_color = in_color;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
