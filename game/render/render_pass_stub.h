#pragma once
// Stand-ins for the passes of the level, its lights and shadows, the ground
// decoration, grass, water, cutaway and background, and the circle meshes,
// until those passes are written. Each keeps its
// name, kind, fiber stack and waits, unmaps the buffers it would draw and makes
// its target current, and draws nothing; the lightmap pass keeps a 1 x 1 white
// lightmap so the sprites are lit evenly. Their factories are declared in
// render_passes.h; this file goes when the last of them is replaced.
#include "game/render/render_passes.h"
