/*
 * Tests the process-wide command line and version state: substring lookup of switches, building
 * the line from argv without the program path, and the version string's unset default and its
 * refusal of empty text. This state is shared by every test in the process.
 */
#include "engine/core/app_info.h"
#include "support/fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

TEST(Command_Line, SwitchesAreFoundAsPlainSubstrings) {
    struct Case {
        const char* line;
        const char* text;
        bool expected;
    };
    // Matching is plain substring search. x-log_filey contains the switch while -log is too short
    // to, and empty search text matches only a non-empty line.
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
    // Leaves the shared line empty for later tests.
    Set_Command_Line("");
}

TEST(Command_Line, ArgumentsWithoutTheProgramPath) {
    // The program path itself contains -log_file, so a miss shows argv[0] is left out.
    const char* argv[] = {"/path/-log_file/hollowmere", "-developermode", "-autostart"};
    Set_Command_Line_From_Arguments(3, argv);
    EXPECT_STREQ(Get_Command_Line(), "-developermode -autostart");
    EXPECT_FALSE(Command_Line_Has("-log_file"));
    // With a count of 1 only the program path is given, so the line holds no switch.
    Set_Command_Line_From_Arguments(1, argv);
    EXPECT_FALSE(Command_Line_Has("-developermode"));
}

TEST(Version_String, UnsetUntilGivenAndEmptyTextKeepsIt) {
    // Unset as a process starts: seen from a new one, as any test before may have set it here.
    Expect_In_Fresh_Process([] {
        const bool unset = std::strcmp(Get_Version_String(), "?.?") == 0;
        Set_Version_String("");
        Set_Version_String(nullptr);
        const bool still_unset = std::strcmp(Get_Version_String(), "?.?") == 0;
        if (!unset || !still_unset) std::fprintf(stderr, "version '%s' (want ?.?)\n", Get_Version_String());
        return unset && still_unset;
    });
    Set_Version_String("1.0.10");
    EXPECT_STREQ(Get_Version_String(), "1.0.10");
    // Empty text is ignored, so the earlier value stays.
    Set_Version_String("");
    EXPECT_STREQ(Get_Version_String(), "1.0.10");
    // The tag follows this build's pointer size.
    EXPECT_STREQ(Get_Build_Tag(), sizeof(void*) == 8 ? "64-bit" : "32-bit");
}

}  // namespace
