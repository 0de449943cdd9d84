// Soft blob shadows under objects, drawn into the ambient shadow target.
attribute vec2 in_pos;
attribute vec2 in_uv;
attribute float in_alpha;

uniform mat3 uni_view_transform_2d;

varying vec2 v_uv;
varying float v_alpha;

void main() {
    v_uv = in_uv;
    v_alpha = in_alpha;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
