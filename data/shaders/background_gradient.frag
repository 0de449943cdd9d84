uniform float uni_global_time;
// [0] star blink speed, star brightness, cutaway drop adjust, border falloff rate
// [1] cutaway smoothing distance, cutaway extra brightness, plasma input strength, plasma input power
// [2] border colour factors (rgb), plasma animation speed
// [3] gradient colour a (rgb), gradient displacement strength
// [4] gradient colour b (rgb), gradient plasma strength
uniform vec4 uni_effect_params[5];

varying vec2 v_ground;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}

void main() {
    vec4 stars = uni_effect_params[0];
    vec4 border = uni_effect_params[1];
    vec4 border_color = uni_effect_params[2];
    vec4 color_a = uni_effect_params[3];
    vec4 color_b = uni_effect_params[4];

    float time = uni_global_time * border_color.w;
    float plasma = sin(v_ground.x * 6.0 + time) * sin(v_ground.y * 5.0 - time * 0.7);
    float t = clamp(v_ground.y * 0.5 + 0.25 + plasma * color_a.w + plasma * color_b.w * 0.5, 0.0, 1.0);
    vec3 color = mix(color_a.rgb, color_b.rgb, t);

    // The border glows near the level's edge and fades with distance.
    vec2 outside = max(max(-v_ground, v_ground - 1.0), 0.0);
    float edge = exp(-length(outside) * max(stars.w, 0.001) * (1.0 + stars.z) / (1.0 + border.x));
    float glow = pow(clamp(abs(plasma) * border.z, 0.0, 1.0), max(border.w, 0.001));
    color += border_color.rgb * edge * (glow + border.y);

#if QUALITY_LEVEL > 0
    vec2 cell = floor(gl_FragCoord.xy / 3.0);
    float star = step(0.997, Hash(cell));
    float blink = 0.5 + 0.5 * sin(uni_global_time * stars.x + Hash(cell + 7.0) * 6.2831);
    color += vec3(star * blink * stars.y);
#endif
    gl_FragColor = vec4(color, 1.0);
}
