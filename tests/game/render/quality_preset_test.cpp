#include "game/render/quality_preset.h"

#include <gtest/gtest.h>

namespace {

TEST(Quality_Preset, ChosenFromTheGraphicsDetail) {
    struct Case {
        const char* detail;
        const char* define_line;
    };
    const Case cases[] = {
        {"min", "#define QUALITY_MIN"},         {"medium", "#define QUALITY_MED_STEP_1"},
        {"", "#define QUALITY_MAX"},            {nullptr, "#define QUALITY_MAX"},
        {"high", "#define QUALITY_MAX"},        {"MIN", "#define QUALITY_MAX"},
    };
    for (const Case& c : cases) {
        Select_Quality_Preset(c.detail);
        EXPECT_STREQ(Get_Quality_Preset().define_line, c.define_line) << (c.detail ? c.detail : "(null)");
    }
}

}  // namespace
