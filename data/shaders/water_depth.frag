varying float v_height;

void main() {
    float depth = Encode_Water_Depth(v_height);
    gl_FragColor = vec4(depth, depth, depth, 1.0);
}
