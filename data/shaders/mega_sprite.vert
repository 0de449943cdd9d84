// Every upright world object (sprites, skeleton meshes, grass) in one run.
// Vertices on a quad's top edge carry a wind factor and sway.
attribute vec2 in_pos;
attribute vec2 in_uv_diffuse;
attribute vec2 in_uv_ground;
attribute vec4 in_color;
attribute vec3 in_ground_add_mul_and_wind_factor;

uniform mat3 uni_view_transform_2d;
uniform vec3 uni_wind_phase;
uniform vec3 uni_wind_phase_scale;
uniform vec3 uni_wind_vtx_scale;

varying vec2 v_uv;
varying vec2 v_uv_ground;
varying vec4 v_color;
varying vec2 v_ground_add_mul;

void main() {
    float wind = in_ground_add_mul_and_wind_factor.z;
    vec3 phase = uni_wind_phase + vec3(in_uv_ground.x + in_uv_ground.y) * 64.0 * uni_wind_phase_scale;
    vec2 sway = vec2(sin(phase.x) + 0.5 * sin(phase.y), 0.25 * sin(phase.z)) * uni_wind_vtx_scale.xy;
    vec2 position = in_pos + sway * wind;

    v_uv = in_uv_diffuse;
    v_uv_ground = in_uv_ground;
    v_color = in_color;
    v_ground_add_mul = in_ground_add_mul_and_wind_factor.xy;
    gl_Position = Project_2D(uni_view_transform_2d, position);
}
