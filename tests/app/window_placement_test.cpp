// Where a window opens (wholly on one monitor, frame included) and how a
// full-screen window keeps the pointer on itself.
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace {

// Place_Window returns the client area's top-left so that area and frame fit one work area;
// area_count limits how many of areas it sees. Off the bottom: 720 - 4 - 600 = 116. On no monitor
// it centres on the first: (1280 - 800) / 2 = 480 and (720 - 600) / 2 = 120. Larger than both, it
// takes the second monitor's origin plus the frame: 1280 + 4 and 30 + 28 give (1284, 58).
TEST(Window_Placement, The_Window_And_Its_Frame_Land_Wholly_On_One_Monitor) {
    // A 1280 x 720 work area at the origin and a 1920 x 1080 one to its right,
    // 30 pixels lower (its panel along the top).
    const Display_Area areas[] = {{{0, 0}, {1280, 720}}, {{1280, 30}, {1920, 1050}}};
    const Window_Frame_Size no_frame;
    Window_Frame_Size frame;
    frame.left = frame.right = frame.bottom = 4;
    frame.top = 28;
    struct Case {
        const char* name;
        glm::ivec2 position, size;
        const Window_Frame_Size* frame;
        int32_t area_count;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 100}, {800, 600}, &no_frame, 2, {100, 100}},
        {"inside with its frame stays", {100, 100}, {800, 600}, &frame, 2, {100, 100}},
        {"the whole screen's size from (50, 50) goes to the corner", {50, 50}, {1280, 720}, &no_frame, 1, {0, 0}},
        {"off the right edge slides back", {900, 50}, {800, 600}, &no_frame, 1, {480, 50}},
        {"off the bottom slides up, frame and all", {100, 400}, {800, 600}, &frame, 1, {100, 116}},
        {"the title bar above the top comes down", {100, 10}, {800, 600}, &frame, 1, {100, 28}},
        {"off the left edge slides right", {-300, 100}, {800, 600}, &no_frame, 1, {0, 100}},
        {"mostly on the second monitor stays there", {1200, 100}, {800, 600}, &no_frame, 2, {1280, 100}},
        {"the second monitor's panel is kept clear", {1500, 0}, {800, 600}, &no_frame, 2, {1500, 30}},
        {"too large for its monitor moves to one it fits", {50, 50}, {1600, 900}, &no_frame, 2, {1280, 50}},
        {"on no monitor goes to the first", {5000, 5000}, {800, 600}, &no_frame, 2, {480, 120}},
        {"larger than every monitor: its title bar on the one it overlaps most", {50, 50}, {2560, 1440}, &frame, 2,
         {1284, 58}},
        {"no monitor known: as asked", {5000, 5000}, {800, 600}, &no_frame, 0, {5000, 5000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Place_Window(c.position, c.size, *c.frame, areas, c.area_count), c.expected) << c.name;
}

// Pull_Pointer_Onto_Window clamps x to 0..width - 1 and y to 0..height - 1 and reports whether
// either changed, so 1279.5 becomes 1279 while (0, 0) stays put.
TEST(Window_Placement, The_Pointer_Off_The_Window_Is_Pulled_To_Its_Nearest_Point) {
    struct Case {
        double x, y;
        double expected_x, expected_y;
        bool moved;
    };
    const Case cases[] = {
        {640.0, 360.0, 640.0, 360.0, false},   {0.0, 0.0, 0.0, 0.0, false},
        {1279.5, 719.0, 1279.0, 719.0, true},  {1280.0, 100.0, 1279.0, 100.0, true},
        {-20.0, 100.0, 0.0, 100.0, true},      {2000.0, -5.0, 1279.0, 0.0, true},
        {300.0, 900.0, 300.0, 719.0, true},
    };
    for (const Case& c : cases) {
        double x = c.x, y = c.y;
        EXPECT_EQ(Pull_Pointer_Onto_Window(x, y, 1280, 720), c.moved) << c.x << ", " << c.y;
        EXPECT_EQ(x, c.expected_x) << c.x << ", " << c.y;
        EXPECT_EQ(y, c.expected_y) << c.x << ", " << c.y;
    }
    double x = -1.0, y = -1.0;
    EXPECT_FALSE(Pull_Pointer_Onto_Window(x, y, 0, 0));  // a window without area keeps nothing
    // The pointer is left where it was.
    EXPECT_EQ(x, -1.0);
}

}  // namespace
