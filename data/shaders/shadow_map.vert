// Shadow casting segments rasterised into one row per light: x is the angle
// around the light, the colour the nearest occluder's distance.
attribute vec2 in_pos_raster;
attribute vec2 in_pos_geometry;

varying vec2 v_geometry;

void main() {
    v_geometry = in_pos_geometry;
    gl_Position = vec4(in_pos_raster, 0.0, 1.0);
}
