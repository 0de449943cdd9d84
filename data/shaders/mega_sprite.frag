// Atlas colour lit by the level's lightmap under the object: the ground
// multiply factor says how much of the light reaches it, the add factor how
// much it glows by itself.
uniform sampler2D uni_texture_diffuse;
uniform sampler2D uni_texture_level_lightmap;

varying vec2 v_uv;
varying vec2 v_uv_ground;
varying vec4 v_color;
varying vec2 v_ground_add_mul;

void main() {
    vec4 texel = texture2D(uni_texture_diffuse, v_uv) * v_color;
    vec3 light = texture2D(uni_texture_level_lightmap, v_uv_ground).rgb;
    vec3 lit = mix(vec3(1.0), light, v_ground_add_mul.y) + v_ground_add_mul.x;
    gl_FragColor = vec4(texel.rgb * lit, texel.a);
}
