#pragma once
// Stand-ins for the trail, lightning and flare passes, until those passes are
// written. Each keeps its name, kind and waits, unmaps the buffers it would draw
// and makes its target current, and draws nothing. Their factories are declared
// in render_passes.h; this file goes when the last of them is replaced.
