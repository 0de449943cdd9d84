// The backdrop around and below the level: a gradient with twinkling stars
// and a glowing border where the ground falls away.
attribute vec2 in_pos;

uniform mat4 uni_mtx_view_project;
uniform vec2 uni_map_size_current;

varying vec2 v_ground;

void main() {
    v_ground = in_pos / max(uni_map_size_current, vec2(1.0));
    gl_Position = uni_mtx_view_project * vec4(in_pos, 0.0, 1.0);
}
