uniform sampler2D uni_texture_level_lightmap;
uniform sampler2D uni_texture_base;
uniform sampler2D uni_texture_grass_overhang;
uniform sampler2D uni_texture_roots_overhang;
// Each: texture width, texture height, pixels per cell.
uniform vec3 uni_base_texture_params;
uniform vec3 uni_grass_texture_params;
uniform vec3 uni_roots_texture_params;

varying vec2 v_uv_lightmap;
varying vec2 v_wall;

vec2 Wall_Uv(vec3 params) {
    return v_wall * params.z / max(params.xy, vec2(1.0));
}

void main() {
    vec4 base = texture2D(uni_texture_base, Wall_Uv(uni_base_texture_params));
    vec4 roots = texture2D(uni_texture_roots_overhang, Wall_Uv(uni_roots_texture_params));
    vec4 grass = texture2D(uni_texture_grass_overhang, Wall_Uv(uni_grass_texture_params));
    vec4 color = base;
    color = roots + color * (1.0 - roots.a);
    color = grass + color * (1.0 - grass.a);
    vec3 light = texture2D(uni_texture_level_lightmap, v_uv_lightmap).rgb;
    gl_FragColor = vec4(color.rgb * (0.5 + 0.5 * light), color.a);
}
