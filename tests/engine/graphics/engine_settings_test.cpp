// Engine settings files a hand edit or another tool can leave: values of the wrong
// kind, texts and files of any size, a folder under the file's name, and window
// sizes no one could play in. Each is answered with something usable and logged,
// and what cannot be read is kept aside.
#include "engine/graphics/engine_settings.h"

#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const char* const SETTINGS = "Hollowmere/engine_settings.json";

class Engine_Settings_Input : public ::testing::Test {
protected:
    Temp_Folder folder{true};
    void SetUp() override { Set_Engine_Settings_Path(SETTINGS); }
};

TEST_F(Engine_Settings_Input, A_Boolean_Or_Null_Where_A_Number_Belongs_Is_The_Default_And_Logged) {
    struct Case {
        const char* json;
        glm::ivec2 size;
        int logged;
        glm::ivec2 opened;  // the window then opened on a 1920 x 1080 monitor
    };
    const Case cases[] = {
        {R"({"dp": {"windowed_mode": true, "window_resolution": {"x": true, "y": [640]}}})", {40, 40}, 2, {1280, 720}},
        {R"({"dp": {"windowed_mode": true, "window_resolution": {"x": null, "y": 600}}})", {40, 600}, 1, {1280, 720}},
        {R"({"dp": {"windowed_mode": true, "window_resolution": {"x": 800, "y": false}}})", {800, 40}, 1, {1280, 720}},
        {R"({"dp": {"windowed_mode": true, "window_resolution": {"x": 800, "y": 600}}})", {800, 600}, 0, {800, 600}},
    };
    const Display_Area full_hd = {{0, 0}, {1920, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        folder.Write(SETTINGS, c.json);
        Log_Capture log;
        Engine_Settings settings;
        Engine_Settings::Load(settings);
        EXPECT_TRUE(settings.dp.windowed_mode);
        EXPECT_EQ(settings.dp.window_resolution, c.size);
        EXPECT_EQ(log.Count("Read_Fields_Json: "), c.logged);
        // A field's default is no window size: the window does not open as a stamp.
        EXPECT_EQ(Repair_Display_Params(settings.dp, &full_hd, 1), c.opened != c.size);
        EXPECT_EQ(settings.dp.window_resolution, c.opened);
        EXPECT_EQ(log.Count("Engine_Settings: window size "), int(c.opened != c.size));
    }
    // Null where a flag or a number of its own belongs: the default too.
    folder.Write(SETTINGS, R"({"dp": {"windowed_mode": null, "full_screen_monitor_index": true}})");
    Log_Capture log;
    Engine_Settings settings;
    settings.dp.windowed_mode = true;
    Engine_Settings::Load(settings);
    EXPECT_FALSE(settings.dp.windowed_mode);
    EXPECT_EQ(settings.dp.full_screen_monitor_index, -1);
    EXPECT_EQ(log.Count("Read_Fields_Json: 'windowed_mode' (bool) cannot be read from null; default used."), 1);
    EXPECT_EQ(log.Count("Read_Fields_Json: 'full_screen_monitor_index' (int) cannot be read from boolean"), 1);
}

// A settings file is a few hundred bytes. One far larger is never read (it would
// cost every start its reading): it is kept aside whole and the defaults stand.
// A folder under the file's name is kept aside the same way, so the next save
// can write. A text longer than any setting takes its default and is not written
// back.
TEST_F(Engine_Settings_Input, An_Oversized_File_Or_A_Folder_Is_Kept_Aside_And_An_Overlong_Text_Is_Dropped) {
    const std::string huge = R"({"graphics_detail": ")" + std::string(ENGINE_SETTINGS_MAX_BYTES, 'm') + R"("})";
    struct Case {
        const char* name;
        void (*make)(const Temp_Folder&, const std::string&);
        const char* log_line;
    };
    const Case cases[] = {
        {"over the size cap", [](const Temp_Folder& f, const std::string& text) { f.Write(SETTINGS, text); },
         "is larger than any settings file"},
        {"a folder",
         [](const Temp_Folder& f, const std::string&) { f.Write(std::string(SETTINGS) + "/note.txt", "mine"); },
         "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Temp_Folder local(true);
        c.make(local, huge);
        Log_Capture log;
        Engine_Settings settings;
        Engine_Settings::Load(settings);
        EXPECT_EQ(settings.graphics_detail, "");
        EXPECT_EQ(log.Count(c.log_line), 1);
        EXPECT_EQ(log.Count("kept as " + local.File(SETTINGS) + ".bad"), 1);
        EXPECT_FALSE(local.Exists(SETTINGS));
        if (std::string(c.name) == "a folder") EXPECT_EQ(local.Read(std::string(SETTINGS) + ".bad/note.txt"), "mine");
        else EXPECT_EQ(local.Read(std::string(SETTINGS) + ".bad"), huge);
        settings.graphics_detail = "min";
        EXPECT_TRUE(Engine_Settings::Save(settings));
        Engine_Settings back;
        Engine_Settings::Load(back);
        EXPECT_EQ(back.graphics_detail, "min");
    }

    const std::string long_text(ENGINE_SETTINGS_MAX_TEXT + 1, 'x');
    folder.Write(SETTINGS, R"({"graphics_detail": ")" + long_text + R"(", "dp": {"windowed_mode": true}})");
    Log_Capture log;
    Engine_Settings settings;
    Engine_Settings::Load(settings);
    EXPECT_EQ(settings.graphics_detail, "");
    EXPECT_TRUE(settings.dp.windowed_mode);  // the rest of the file stands
    EXPECT_EQ(log.Count("Engine_Settings::Load: graphics_detail holds 65 characters, more than any detail level (64); "
                        "the default is used."),
              1);
    EXPECT_TRUE(Engine_Settings::Save(settings));
    EXPECT_EQ(folder.Read(SETTINGS).find(long_text), std::string::npos);

    folder.Write(SETTINGS, R"({"graphics_detail": ")" + std::string(ENGINE_SETTINGS_MAX_TEXT, 'x') + R"("})");
    Engine_Settings::Load(settings);
    EXPECT_EQ(settings.graphics_detail.size(), size_t(ENGINE_SETTINGS_MAX_TEXT));
}

// A size no one could play in becomes a size the player can work with on the
// monitors there are, never a 40 x 40 stamp.
TEST(Engine_Settings_Window_Size, An_Unusable_Size_Becomes_A_Usable_One_For_The_Monitors) {
    const Display_Area full_hd[] = {{{0, 0}, {1920, 1080}}};
    const Display_Area small[] = {{{0, 0}, {1024, 600}}};
    const Display_Area two[] = {{{0, 0}, {1024, 600}}, {{1024, 0}, {2560, 1440}}};
    struct Case {
        glm::ivec2 size;
        const Display_Area* areas;
        int32_t count;
        glm::ivec2 expected;
    };
    const Case cases[] = {
        {{0, 0}, full_hd, 1, {1280, 720}},
        {{-640, 480}, full_hd, 1, {1280, 720}},
        {{640, -1}, nullptr, 0, {1280, 720}},           // no monitor known
        {{100000, 100000}, nullptr, 0, {1280, 720}},
        {{5000, 900}, full_hd, 1, {1280, 720}},         // less than half of it would show
        {{0, 0}, small, 1, {1024, 600}},                // 1280 x 720 does not fit: the monitor's size
        {{9000, 9000}, two, 2, {1280, 720}},            // fits the larger monitor
        {{3840, 2160}, full_hd, 1, {3840, 2160}},       // half of it shows: the player's choice stands
        {{1280, 800}, small, 1, {1280, 800}},
        // Smaller than the display options offer (the 40 x 40 default of the field):
        // the size they start from.
        {{40, 40}, full_hd, 1, {1280, 720}},
        {{40, 40}, nullptr, 0, {1280, 720}},
        {{319, 200}, full_hd, 1, {1280, 720}},
        {{320, 199}, full_hd, 1, {1280, 720}},
        {{320, 200}, full_hd, 1, {320, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " on " << c.count << " monitor(s)");
        Display_Params display;
        display.windowed_mode = true;
        display.window_resolution = c.size;
        Log_Capture log;
        EXPECT_EQ(Repair_Display_Params(display, c.areas, c.count), c.expected != c.size);
        EXPECT_EQ(display.window_resolution, c.expected);
        EXPECT_EQ(log.Count("Engine_Settings: window size"), int(c.expected != c.size));
    }
    // In full screen the window's size is not used: the new record's 40 x 40 stays,
    // and nothing needs writing back.
    Display_Params full_screen;
    const Display_Area full_hd_area = full_hd[0];
    EXPECT_FALSE(Repair_Display_Params(full_screen, &full_hd_area, 1));
    EXPECT_EQ(full_screen.window_resolution, glm::ivec2(40, 40));
}

// A stored position near the int limit lies on no monitor: its far edge
// (position plus size) is worked out without overflowing, and the window comes
// back to the default position.
TEST(Engine_Settings_Window_Position, A_Position_Near_The_Int_Limit_Is_On_No_Monitor) {
    const Display_Area areas[] = {{{0, 0}, {1920, 1080}}, {{-1280, 0}, {1280, 1024}}};
    const glm::ivec2 positions[] = {{2147483000, 100},   {100, 2147483000},  {2147483647, 2147483647},
                                    {-2147483647 - 1, 100}, {100, -2147483647 - 1}};
    for (const glm::ivec2 position : positions) {
        SCOPED_TRACE(testing::Message() << position.x << ", " << position.y);
        Display_Params display;
        display.windowed_mode = true;
        display.window_resolution = {800, 600};
        display.window_position = position;
        Log_Capture log;
        EXPECT_TRUE(Repair_Display_Params(display, areas, 2));
        EXPECT_EQ(display.window_position, glm::ivec2(50, 50));
        EXPECT_EQ(display.window_resolution, glm::ivec2(800, 600));
        EXPECT_EQ(log.Count("is on no monitor; (50, 50) used instead."), 1);
    }
}

}  // namespace
