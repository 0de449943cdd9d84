uniform sampler2D uni_texture_level_lightmap;

varying vec2 v_uv;
varying float v_culled;

void main() {
    if (v_culled > 0.5) discard;
    gl_FragColor = vec4(texture2D(uni_texture_level_lightmap, v_uv).rgb, 1.0);
}
