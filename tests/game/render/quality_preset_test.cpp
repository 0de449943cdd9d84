/*
 * Checks that Select_Quality_Preset turns a graphics-detail string into the preset
 * Get_Quality_Preset then returns, and that each selection logs its level once. Only the exact
 * strings "min" and "medium" lower the level; anything else gives level 0.
 */
#include "game/render/quality_preset.h"

#include <gtest/gtest.h>

#include <string>

#include "support/log_capture.h"

namespace {

TEST(Quality_Preset, ChosenFromTheGraphicsDetail) {
    struct Case {
        const char* detail;
        int32_t level;
        int32_t size;
        int32_t half_size;
        const char* define_line;
    };
    // Matching is exact and case-sensitive with no trimming: "MIN", "Medium" and "min " get the
    // top preset, as do the empty string and null.
    const Case cases[] = {
        {"min", 2, 1024, 512, "#define QUALITY_MIN"},
        {"medium", 1, 2048, 1024, "#define QUALITY_MED_STEP_1"},
        {"", 0, 4096, 2048, "#define QUALITY_MAX"},
        {nullptr, 0, 4096, 2048, "#define QUALITY_MAX"},
        {"high", 0, 4096, 2048, "#define QUALITY_MAX"},
        {"MIN", 0, 4096, 2048, "#define QUALITY_MAX"},
        {"Medium", 0, 4096, 2048, "#define QUALITY_MAX"},
        {"min ", 0, 4096, 2048, "#define QUALITY_MAX"},
    };
    for (const Case& c : cases) {
        const char* shown = c.detail ? c.detail : "(null)";
        // A fresh capture for each case, so the count of the selection message covers only this
        // case's call.
        Log_Capture log;
        Select_Quality_Preset(c.detail);
        const Quality_Preset& preset = Get_Quality_Preset();
        EXPECT_EQ(preset.level, c.level) << shown;
        EXPECT_EQ(preset.render_target_size, c.size) << shown;
        EXPECT_EQ(preset.half_size, c.half_size) << shown;
        EXPECT_STREQ(preset.define_line, c.define_line) << shown;
        EXPECT_EQ(log.Count("Graphics quality '" + std::to_string(c.level) + "' selected."), 1) << shown;
    }
}

}  // namespace
