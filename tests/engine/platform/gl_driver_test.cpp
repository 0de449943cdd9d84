// The software renderer's own threads are switched off before the display is
// first opened, unless the player has chosen a number.
#include "engine/platform/gl_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sets or clears one variable for the test's length, then puts the old value back.
class Scoped_Variable {
public:
    Scoped_Variable(const char* name_, const char* value) : name(name_) {
        const char* old = getenv(name);
        had = old != nullptr;
        if (had) before = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Scoped_Variable() {
        if (had) setenv(name, before.c_str(), 1);
        else unsetenv(name);
    }

private:
    const char* name;
    bool had = false;
    std::string before;
};

TEST(GL_Driver, The_Software_Rasterizer_Gets_No_Threads_Whatever_Chose_It_Unless_The_Player_Chose_A_Number) {
    struct Case {
        const char* forced;       // LIBGL_ALWAYS_SOFTWARE; null: unset
        const char* threads;      // LP_NUM_THREADS before; null: unset
        bool set;                 // what the call says it did
        const char* threads_after;
    };
    const Case cases[] = {
        {"1", nullptr, true, "0"},
        {"true", nullptr, true, "0"},
        {"YES", nullptr, true, "0"},
        {"y", nullptr, true, "0"},
        {"1", "4", false, "4"},  // the player's number stands
        {"1", "", false, ""},
        // Not forced: Mesa may still fall back to the software rasterizer (no
        // hardware driver, a virtual X server); a hardware driver never reads it.
        {nullptr, nullptr, true, "0"},
        {"0", nullptr, true, "0"},
        {"false", nullptr, true, "0"},
        {"", nullptr, true, "0"},
        {"maybe", nullptr, true, "0"},
        {nullptr, "4", false, "4"},
        {nullptr, "", false, ""},
    };
    for (const Case& c : cases) {
        Scoped_Variable forced("LIBGL_ALWAYS_SOFTWARE", c.forced);
        Scoped_Variable threads("LP_NUM_THREADS", c.threads);
        const std::string label =
            std::string(c.forced ? c.forced : "(unset)") + " / " + (c.threads ? c.threads : "(unset)");
        EXPECT_EQ(Platform_Prepare_GL_Driver(), c.set) << label;
        const char* after = getenv("LP_NUM_THREADS");
        if (c.threads_after) {
            ASSERT_NE(after, nullptr) << label;
            EXPECT_STREQ(after, c.threads_after) << label;
        } else {
            EXPECT_EQ(after, nullptr) << label;
        }
    }
}

TEST(GL_Driver, The_Software_Rasterizer_Is_Known_By_Its_Renderer_String) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},  // GL over the software Vulkan driver
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"softpipe", false},  // draws on the calling thread anyway
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Platform_Is_Software_Rasterizer(c.renderer), c.software) << (c.renderer ? c.renderer : "(null)");
}

}  // namespace
