uniform sampler2D diffuse_texture;

varying vec2 v_uv;
varying float v_alpha;

void main() {
    // The shadow pictures are dark with soft alpha: their coverage, not their
    // colour, is how much of the sun a blob takes away. The one-channel target
    // keeps that in red and adds blobs up (premultiplied blend, saturating at 1).
    float shade = texture2D(diffuse_texture, v_uv).a * v_alpha;
    gl_FragColor = vec4(shade);
}
