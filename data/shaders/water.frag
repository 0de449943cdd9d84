uniform sampler2D uni_texture_water_depth;
uniform sampler2D uni_texture_level_lightmap;
uniform sampler2D uni_texture_normal_map;
uniform sampler2D uni_texture_depth_gradient;
uniform sampler2D uni_texture_foam;
uniform vec3 uni_sun_light_dir;
// [0] depth gradient scaler, refraction distance, refraction ripple, specular power
// [1] specular factor, max foam depth, foam strength, shore fade depth
// [2] gradient brightness, bottom brightness, gradient texture row, unused
uniform vec4 uni_effect_params_frag[3];

varying vec2 v_uv_lightmap;
varying vec2 v_uv_foam;
varying vec4 v_uv_normals;
varying vec3 v_to_eye;
varying vec4 v_screen;

void main() {
    vec4 p0 = uni_effect_params_frag[0];
    vec4 p1 = uni_effect_params_frag[1];
    vec4 p2 = uni_effect_params_frag[2];

    vec3 n1 = texture2D(uni_texture_normal_map, v_uv_normals.xy).rgb * 2.0 - 1.0;
    vec3 n2 = texture2D(uni_texture_normal_map, v_uv_normals.zw).rgb * 2.0 - 1.0;
    vec3 normal = normalize(n1 + n2);

    vec2 screen_uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
    vec2 refracted = screen_uv + normal.xy * p0.z * p0.y;
    // Height units under the surface: the gradient, the foam band and the shore
    // fade are all set in them.
    float depth = Decode_Water_Depth(texture2D(uni_texture_water_depth, refracted).r);

    vec3 water = texture2D(uni_texture_depth_gradient, vec2(depth * p0.x, p2.z)).rgb * p2.x;
    vec3 bottom = texture2D(uni_texture_level_lightmap, v_uv_lightmap).rgb * p2.y;
    vec3 color = mix(bottom, water, clamp(depth * p0.x, 0.0, 1.0));

    vec3 half_vector = normalize(normalize(v_to_eye) - normalize(uni_sun_light_dir));
    float specular = pow(max(dot(normal, half_vector), 0.0), max(p0.w, 1.0)) * p1.x;

    float foam = texture2D(uni_texture_foam, v_uv_foam).r * p1.z * (1.0 - clamp(depth / max(p1.y, 0.001), 0.0, 1.0));
    float alpha = clamp(depth / max(p1.w, 0.001), 0.0, 1.0);
    gl_FragColor = vec4((color + specular + foam) * alpha, alpha);
}
