// Instanced soft rings on the ground (range and area markers). Each vertex
// picks one of its instance's four ring distances and a transparency.
attribute vec2 in_dir;
attribute vec2 in_transparency_and_distance_idx;
attribute vec2 in_instance_pos;
attribute vec4 in_instance_seg_dists;
attribute vec4 in_instance_color;

uniform mat3 uni_view_transform_2d;

varying vec4 v_color;

void main() {
    float index = in_transparency_and_distance_idx.y;
    float radius = in_instance_seg_dists.x;
    if (index > 2.5) radius = in_instance_seg_dists.w;
    else if (index > 1.5) radius = in_instance_seg_dists.z;
    else if (index > 0.5) radius = in_instance_seg_dists.y;
    v_color = in_instance_color * in_transparency_and_distance_idx.x;
    gl_Position = Project_2D(uni_view_transform_2d, in_instance_pos + in_dir * radius);
}
