#include "game/render/quality_preset.h"

#include <cstring>

namespace {

Quality_Preset g_preset = {"#define QUALITY_MAX"};

}  // namespace

void Select_Quality_Preset(const char* graphics_detail) {
    const char* detail = graphics_detail ? graphics_detail : "";
    if (strcmp(detail, "min") == 0)
        g_preset.define_line = "#define QUALITY_MIN";
    else if (strcmp(detail, "medium") == 0)
        g_preset.define_line = "#define QUALITY_MED_STEP_1";
    else
        g_preset.define_line = "#define QUALITY_MAX";
}

const Quality_Preset& Get_Quality_Preset() {
    return g_preset;
}
