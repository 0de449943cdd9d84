// Shared by the 2D and the 3D flat programs.
varying vec4 v_color;

void main() {
    gl_FragColor = v_color;
}
