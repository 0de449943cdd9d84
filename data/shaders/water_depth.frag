varying float v_height;

void main() {
    // Depth below the surface (height 0), in levels of 1/8.
    float depth = clamp(-v_height / 8.0, 0.0, 1.0);
    gl_FragColor = vec4(depth, depth, depth, 1.0);
}
