uniform sampler2D uni_texture;

varying vec2 v_uv_fade;
varying vec2 v_uv_animation;
varying vec4 v_color;

void main() {
    // The fade across the bolt is the fade sprite's own column, read where the
    // sprite sits in the atlas; the animated sprite gives the crackle along it.
    float fade = texture2D(uni_texture, v_uv_fade).a;
    gl_FragColor = texture2D(uni_texture, v_uv_animation) * v_color * fade;
}
