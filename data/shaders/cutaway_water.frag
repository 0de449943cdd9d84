uniform sampler2D uni_texture_level_lightmap;
uniform sampler2D uni_texture_water_depth;
uniform sampler2D uni_texture_depth_gradient;
// [0] gradient scaler, gradient brightness, bottom brightness, cutaway brightness
// [1] blur step x, blur step y, final alpha, wave
// [2] gradient texture row, unused
uniform vec4 uni_effect_params_frag[3];

varying vec2 v_uv_lightmap;
varying float v_depth;
varying vec4 v_screen;

void main() {
    vec4 p0 = uni_effect_params_frag[0];
    vec4 p1 = uni_effect_params_frag[1];
    vec4 p2 = uni_effect_params_frag[2];
    vec2 screen_uv = v_screen.xy / v_screen.w * 0.5 + 0.5;
    // The ground's depth behind the wall plus this point's own depth under the water line.
    float depth = Decode_Water_Depth(texture2D(uni_texture_water_depth, screen_uv).r) + v_depth + p1.w;
    vec3 water = texture2D(uni_texture_depth_gradient, vec2(depth * p0.x, p2.x)).rgb * p0.y;
    vec3 light = texture2D(uni_texture_level_lightmap, v_uv_lightmap).rgb;
    light += texture2D(uni_texture_level_lightmap, v_uv_lightmap + p1.xy).rgb;
    vec3 color = mix(light * 0.5 * p0.z, water, 0.5) * p0.w;
    gl_FragColor = vec4(color, 1.0) * p1.z;
}
