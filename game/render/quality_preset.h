#pragma once
// The global graphics quality preset, chosen before each window pass from the
// engine settings' graphics detail; the shader loader puts its define line at the
// top of every shader.

struct Quality_Preset {
    const char* define_line;  // "#define QUALITY_MAX", "#define QUALITY_MED_STEP_1" or "#define QUALITY_MIN"
};

// "min", "medium", anything else (also null or empty) the highest preset.
void Select_Quality_Preset(const char* graphics_detail);
const Quality_Preset& Get_Quality_Preset();
