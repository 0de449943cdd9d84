uniform sampler2D diffuse_texture;

varying vec2 v_uv;
varying float v_alpha;

void main() {
    gl_FragColor = texture2D(diffuse_texture, v_uv) * v_alpha;
}
