#include "engine/core/app_info.h"

#include <gtest/gtest.h>

namespace {

TEST(Command_Line, SwitchesAreFoundAsPlainSubstrings) {
    struct Case {
        const char* line;
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"", "-log_file", false},
        {"", "", false},
        {"-developermode", "", true},
        {"-log_file", "-log_file", true},
        {"x-log_filey -autostart", "-log_file", true},
        {"-autostart", "-log_file", false},
        {"-log", "-log_file", false},
        {"-developermode -autostart", "-autostart", true},
    };
    for (const Case& c : cases) {
        Set_Command_Line(c.line);
        EXPECT_EQ(Command_Line_Has(c.text), c.expected) << "'" << c.line << "' has '" << c.text << "'";
    }
    Set_Command_Line("");
}

TEST(Command_Line, ArgumentsWithoutTheProgramPath) {
    const char* argv[] = {"/path/-log_file/hollowmere", "-developermode", "-autostart"};
    Set_Command_Line_From_Arguments(3, argv);
    EXPECT_STREQ(Get_Command_Line(), "-developermode -autostart");
    EXPECT_FALSE(Command_Line_Has("-log_file"));
    Set_Command_Line_From_Arguments(1, argv);
    EXPECT_FALSE(Command_Line_Has("-developermode"));
}

TEST(Version_String, UnsetUntilGivenAndEmptyTextKeepsIt) {
    EXPECT_STREQ(Get_Version_String(), "?.?");
    Set_Version_String("");
    Set_Version_String(nullptr);
    EXPECT_STREQ(Get_Version_String(), "?.?");
    Set_Version_String("1.0.10");
    EXPECT_STREQ(Get_Version_String(), "1.0.10");
    Set_Version_String("");
    EXPECT_STREQ(Get_Version_String(), "1.0.10");
    EXPECT_STREQ(Get_Build_Tag(), sizeof(void*) == 8 ? "64-bit" : "32-bit");
}

}  // namespace
