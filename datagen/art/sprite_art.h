#pragma once
// Placeholder art of the sprite atlases, drawn from each frame's name: the
// name picks a kind (unit, prop, item, effect, interface) and the kind a shape
// and a colour family, so every sprite reads at a glance and differs from its
// neighbours. Same name, same pixels.
#include <string>

#include "datagen/art/canvas.h"

struct Sprite_Picture {
    Canvas canvas;
    float pivot_x = 0.5f, pivot_y = 0.5f;  // 0..1 of the frame, y down
};

// A named sprite ("objects/tree_medium_1", "hud_health_bar_bg", ...).
Sprite_Picture Draw_Named_Sprite(const std::string& frame_name);

// Frames of an animation ("bear-run_right", "particle_star", ...).
int Animation_Frame_Count(const std::string& base_name);
// Loops that close on their first picture (flames, smoke, wing beats): the
// atlas holds one more frame after the drawn ones, sharing the first frame's
// rectangle, so free-running playback can tell and skip it.
bool Animation_Closes_On_First_Frame(const std::string& base_name);
Sprite_Picture Draw_Animation_Frame(const std::string& base_name, int frame, int count);
