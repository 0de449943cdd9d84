/*
 * Maps each Blend_Mode value to a blend equation with colour and alpha factors and sets them on
 * the current GL context.
 */
#include "engine/graphics/blend_mode.h"

#include "engine/graphics/gl_api.h"

namespace {

struct Blend_Setting {
    GLenum equation;
    GLenum source, destination;              // colour factors
    GLenum source_alpha, destination_alpha;  // alpha factors
};

// Indexed by Blend_Mode.
const Blend_Setting BLEND_SETTINGS[] = {
    {GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE},
    {GL_FUNC_REVERSE_SUBTRACT, GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE},
    // Menu items keep the target's alpha building up as if drawn premultiplied.
    {GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
};

}  // namespace

void Set_Blend_Mode(int mode) {
    // The bound is the table's own length, so a row added to the table is accepted with no change
    // here.
    if (mode < 0 || mode >= int(sizeof BLEND_SETTINGS / sizeof BLEND_SETTINGS[0])) return;
    const Blend_Setting& s = BLEND_SETTINGS[mode];
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    gl.blend_equation(s.equation);
    // When alpha uses the same factors as colour, the single-function call sets both; otherwise
    // the separate-factor call is needed.
    if (s.source == s.source_alpha && s.destination == s.destination_alpha)
        glBlendFunc(s.source, s.destination);
    else
        gl.blend_func_separate(s.source, s.destination, s.source_alpha, s.destination_alpha);
}
