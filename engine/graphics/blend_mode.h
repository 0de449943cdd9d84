#pragma once

enum Blend_Mode {
    bm_opaque = 0,
    bm_alpha = 1,
    bm_alpha_premult = 2,
    bm_additive = 3,
    bm_subtractive = 4,
    bm_menu_item_alpha_kludge = 5,
};

// Sets the blend equation and factors of the mode; any other value changes nothing.
void Set_Blend_Mode(int mode);
