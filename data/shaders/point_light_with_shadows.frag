uniform sampler2D uni_texture_diffuse;
uniform sampler2D uni_texture_shadow_map;

varying vec2 v_uv;
varying vec2 v_shadow_uv;
varying float v_depth;
varying vec3 v_color;

void main() {
    float occluder = texture2D(uni_texture_shadow_map, v_shadow_uv).r;
    float lit = v_depth <= occluder ? 1.0 : 0.0;
#if QUALITY_LEVEL > 1
    // A little softening across neighbouring angles.
    float texel = 1.0 / 512.0;
    lit = lit * 0.5 +
          (v_depth <= texture2D(uni_texture_shadow_map, v_shadow_uv + vec2(texel, 0.0)).r ? 0.25 : 0.0) +
          (v_depth <= texture2D(uni_texture_shadow_map, v_shadow_uv - vec2(texel, 0.0)).r ? 0.25 : 0.0);
#endif
    vec4 texel_color = texture2D(uni_texture_diffuse, v_uv);
    gl_FragColor = vec4(texel_color.rgb * v_color * lit, 0.0);
}
