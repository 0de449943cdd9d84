// The terrain height under the water, seen by the camera, into a target the
// water pass reads.
attribute vec4 in_pos_and_is_culled;

uniform mat4 uni_mtx_view_project;

varying float v_height;

void main() {
    v_height = in_pos_and_is_culled.z;
    gl_Position = uni_mtx_view_project * vec4(in_pos_and_is_culled.xyz, 1.0);
}
