uniform sampler2D uni_texture_tile_map;

varying vec2 v_uv;

void main() {
    gl_FragColor = texture2D(uni_texture_tile_map, v_uv);
}
