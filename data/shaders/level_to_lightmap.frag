uniform sampler2D uni_texture_diffuse_rt;
uniform sampler2D uni_texture_shadows;
uniform float uni_shadow_mul;
uniform vec3 uni_ambient_color;
uniform vec3 uni_directional_dir;
uniform vec3 uni_directional_color;

varying vec2 v_uv;
varying vec3 v_normal;

void main() {
    vec3 normal = normalize(v_normal);
    float sun = max(dot(normal, -normalize(uni_directional_dir)), 0.0);
    float shadow = 1.0 - texture2D(uni_texture_shadows, v_uv).r * uni_shadow_mul;
    vec3 light = uni_ambient_color + uni_directional_color * sun * shadow;
    vec4 diffuse = texture2D(uni_texture_diffuse_rt, v_uv);
    gl_FragColor = vec4(diffuse.rgb * light, 1.0);
}
