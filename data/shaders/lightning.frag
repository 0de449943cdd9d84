uniform sampler2D uni_texture;

varying vec2 v_uv_fade;
varying vec2 v_uv_animation;
varying vec4 v_color;

void main() {
    // Bright in the middle of the bolt, fading towards its edges and its end.
    float across = 1.0 - abs(v_uv_fade.x * 2.0 - 1.0);
    float fade = across * (1.0 - v_uv_fade.y);
    gl_FragColor = texture2D(uni_texture, v_uv_animation) * v_color * fade;
}
