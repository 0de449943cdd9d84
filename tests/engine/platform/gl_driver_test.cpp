// The software renderer's own threads are switched off before the display is
// first opened, when that renderer is forced and the user has not chosen.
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

TEST(GL_Driver, The_Forced_Software_Renderer_Gets_No_Threads_Unless_The_User_Chose_A_Number) {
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
        {"1", "4", false, "4"},   // the user's number stands
        {"1", "", false, ""},
        {nullptr, nullptr, false, nullptr},  // a hardware driver, or the system's choice
        {"0", nullptr, false, nullptr},
        {"false", nullptr, false, nullptr},
        {"", nullptr, false, nullptr},
        {"maybe", nullptr, false, nullptr},  // the driver takes it as no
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

}  // namespace
