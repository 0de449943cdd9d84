// Flares only add light.
uniform sampler2D uni_diffuse_texture;

varying vec2 v_uv;
varying vec3 v_color;

void main() {
    vec4 texel = texture2D(uni_diffuse_texture, v_uv);
    gl_FragColor = vec4(texel.rgb * v_color, 0.0);
}
