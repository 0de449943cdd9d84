/*
 * Maps the graphics detail setting to one of three fixed presets, kept in a file-local copy that
 * Get_Quality_Preset returns until the next selection.
 */
#include "game/render/quality_preset.h"

#include "engine/core/log.h"

#include <cstring>

namespace {

const Quality_Preset PRESETS[3] = {
    {0, 4096, 2048, "#define QUALITY_MAX"},
    {1, 2048, 1024, "#define QUALITY_MED_STEP_1"},
    {2, 1024, 512, "#define QUALITY_MIN"},
};

Quality_Preset g_preset = PRESETS[0];

}  // namespace

void Select_Quality_Preset(const char* graphics_detail) {
    const char* detail = graphics_detail ? graphics_detail : "";
    int32_t level = 0;
    if (strcmp(detail, "min") == 0)
        level = 2;
    else if (strcmp(detail, "medium") == 0)
        level = 1;
    Log_Message("Graphics quality '%d' selected.", int(level));
    // PRESETS is indexed by level, so each row must sit at its own level number.
    g_preset = PRESETS[level];
}

const Quality_Preset& Get_Quality_Preset() { return g_preset; }
