// Texture times vertex colour; textures and colours are premultiplied.
uniform sampler2D uni_texture_diffuse;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
    gl_FragColor = texture2D(uni_texture_diffuse, v_uv) * v_color;
}
