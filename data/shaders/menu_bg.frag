// Softens, colourises and brightens the level behind the menus so that menu
// text stays readable on any level. The strength fades the effect in and out.
uniform sampler2D uni_texture_diffuse;
uniform vec2 uni_fb_resolution;
uniform vec2 uni_texture_resolution;
uniform vec4 uni_colorize_color_and_brightness;
uniform float uni_effect_strength;

varying vec2 v_uv;
varying vec4 v_color;

void main() {
    // One texel of the source picture, and how much larger the screen is.
    vec2 texel = 1.0 / max(uni_texture_resolution, vec2(1.0));
    float spread = clamp(uni_fb_resolution.y / max(uni_texture_resolution.y, 1.0), 1.0, 4.0);
    vec2 offset = texel * spread * uni_effect_strength;

    // Two bilinear taps on opposite corners, each already a mean of the texels
    // around it; neighbouring pixels take the other diagonal, so the softening
    // has no direction. Every tap is paid for at every screen pixel, which a
    // software renderer feels: two taps soften about as much as five did. At
    // strength 0 both taps meet in the middle and the picture comes through
    // unchanged.
    float flip = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) * 2.0 - 1.0;
    vec2 corner = offset * vec2(0.5, 0.5 * flip);
    vec4 soft = (texture2D(uni_texture_diffuse, v_uv + corner) + texture2D(uni_texture_diffuse, v_uv - corner)) * 0.5;

    // The tint's channels run well above 1 (a strong colour at the brightness
    // of a dark scene), so a daylit level would burn out to flat cyan. Each
    // channel is rolled off towards 1 instead: dark parts keep nearly the tint
    // as configured, bright parts stay apart from each other, and none reaches 1.
    vec3 tinted = Luminance(soft.rgb) * uni_colorize_color_and_brightness.rgb;
    vec3 bright = tinted + uni_colorize_color_and_brightness.a;
    vec3 rolled = bright / (1.0 + bright);
    vec3 color = mix(soft.rgb, rolled, clamp(uni_effect_strength, 0.0, 1.0));
    gl_FragColor = vec4(color, 1.0) * v_color;
}
