// Instanced point lights: a disc per light, its sprite rotated and scaled, its
// shadows read from the light's row of the shadow map.
attribute vec2 in_pos;
attribute vec2 in_uv;
attribute vec2 in_angle_and_depth;
attribute vec2 in_instance_pos;
attribute float in_instance_shadow_map_v;
attribute float in_instance_scale;
attribute float in_instance_rotation;
attribute vec4 in_instance_sprite_uv_rect;
attribute vec3 in_instance_color;

uniform mat3 uni_view_transform_2d;

varying vec2 v_uv;
varying vec2 v_shadow_uv;
varying float v_depth;
varying vec3 v_color;

void main() {
    float c = cos(in_instance_rotation);
    float s = sin(in_instance_rotation);
    vec2 rotated = vec2(c * in_pos.x - s * in_pos.y, s * in_pos.x + c * in_pos.y);
    vec2 position = in_instance_pos + rotated * in_instance_scale;

    v_uv = in_instance_sprite_uv_rect.xy + in_uv * in_instance_sprite_uv_rect.zw;
    v_shadow_uv = vec2(in_angle_and_depth.x, in_instance_shadow_map_v);
    v_depth = in_angle_and_depth.y;
    v_color = in_instance_color;
    gl_Position = Project_2D(uni_view_transform_2d, position);
}
