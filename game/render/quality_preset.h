#pragma once
// The process-wide graphics quality preset, chosen before each start of the game
// (and again after every restart that re-reads the settings) from the engine
// settings' graphics detail. The shader loader puts its define line at the top
// of every shader it builds; the lightmap pass sizes its render targets from it.
// A new setting takes effect at the next restart: nothing changes it while a
// game runs.
#include <cstdint>

struct Quality_Preset {
    int32_t level;              // 2 "min", 1 "medium", 0 the highest
    int32_t render_target_size; // edge of the square full-size level render targets, in pixels
    int32_t half_size;          // edge of the half-size ones
    const char* define_line;    // "#define QUALITY_MIN", "#define QUALITY_MED_STEP_1" or "#define QUALITY_MAX"
};

// "min" and "medium" (exactly, case and all); anything else, null and the empty
// default included, gives the highest preset. Logs "Graphics quality '%d' selected."
void Select_Quality_Preset(const char* graphics_detail);
// The highest preset until the first selection.
const Quality_Preset& Get_Quality_Preset();
