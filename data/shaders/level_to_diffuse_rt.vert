// Ground tiles into the level's diffuse picture; positions are cell corners.
attribute vec2 in_pos;
attribute vec2 in_uv_tile;

uniform mat3 uni_view_transform_2d;

varying vec2 v_uv;

void main() {
    v_uv = in_uv_tile;
    gl_Position = Project_2D(uni_view_transform_2d, in_pos);
}
