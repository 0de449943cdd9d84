#pragma once
// Where the window and the pointer may be: a window opens wholly on one monitor
// where it fits, title bar and borders included, and a full-screen window keeps
// the pointer on itself. Apart from the window library, so it can be driven
// directly.
#include "engine/graphics/engine_settings.h"

#include <glm/vec2.hpp>

#include <cstdint>

// The decorations the window system draws around a window's client area, in pixels.
struct Window_Frame_Size {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The client area's top-left for a window of `size` asked for at `position`:
// the window with its frame is moved onto the monitor area it overlaps most (the
// first area when it overlaps none), or onto the first area it fits wholly when
// it does not fit there, and then just far enough to lie wholly inside. A window
// larger than every area keeps its top-left corner (and title bar) on the area.
// `areas` are the monitors' work areas in screen pixels; none: `position` as is.
glm::ivec2 Place_Window(glm::ivec2 position, glm::ivec2 size, const Window_Frame_Size& frame, const Display_Area* areas,
                        int32_t area_count);

// The point of a `width` x `height` window nearest to (x, y); true when that is
// not (x, y) itself, i.e. the pointer was off the window.
bool Pull_Pointer_Onto_Window(double& x, double& y, int32_t width, int32_t height);
