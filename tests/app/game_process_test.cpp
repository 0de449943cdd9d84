// The log counting the end-to-end tests rely on: a count that changed with how
// fast the game ran would pass on one machine and fail on another.
#include "game_process.h"

#include <gtest/gtest.h>

namespace {

TEST(Count_Log_Lines, Counts_Every_Matching_Line_Equal_Ones_Too) {
    // The game stamps its lines with the millisecond: two outputs built in the
    // same millisecond log two equal lines, and they are two.
    struct Case {
        const char* log;
        const char* text;
        int lines;
    } const cases[] = {
        {"12: sizeof(Simulator_Frame_Output) == 9kb\n12: sizeof(Simulator_Frame_Output) == 9kb\n",
         "sizeof(Simulator_Frame_Output) == ", 2},
        {"12: sizeof(Simulator_Frame_Output) == 9kb\n13: sizeof(Simulator_Frame_Output) == 9kb\n",
         "sizeof(Simulator_Frame_Output) == ", 2},
        {"child cube Position\nchild cube Position\nchild cube Position", "child cube", 3},  // no closing newline
        {"a line\nanother\n", "missing", 0},
        {"", "anything", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Count_Log_Lines(c.log, c.text), c.lines) << c.log;
}

}  // namespace
