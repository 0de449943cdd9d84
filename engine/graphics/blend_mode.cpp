#include "engine/graphics/blend_mode.h"

#include "engine/graphics/gl_api.h"

void Set_Blend_Mode(int mode) {
    const GL_Entry_Points& gl = GL_Get_Entry_Points();
    switch (mode) {
        case bm_opaque:
            gl.blend_equation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ZERO);
            break;
        case bm_alpha:
            gl.blend_equation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case bm_alpha_premult:
            gl.blend_equation(GL_FUNC_ADD);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case bm_additive:
            gl.blend_equation(GL_FUNC_ADD);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case bm_subtractive:
            gl.blend_equation(GL_FUNC_REVERSE_SUBTRACT);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case bm_menu_item_alpha_kludge:
            gl.blend_equation(GL_FUNC_ADD);
            gl.blend_func_separate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        default:
            break;
    }
}
