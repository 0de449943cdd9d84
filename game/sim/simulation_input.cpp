/*
 * Converts window pixels to view coordinates; in a 1600x800 window, (400, 0) maps to (-1, -1).
 */
#include "game/sim/simulation_input.h"

glm::vec2 Window_To_View(float x, float y, float width, float height) {
    if (!(width > 0.0f && height > 0.0f)) return glm::vec2(0.0f);
    const float aspect = width / height;
    return glm::vec2(x / width * 2.0f * aspect - aspect, y / height * 2.0f - 1.0f);
}
