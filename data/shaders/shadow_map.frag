varying vec2 v_geometry;

void main() {
    float distance_to_light = length(v_geometry);
    gl_FragColor = vec4(distance_to_light, distance_to_light, distance_to_light, 1.0);
}
