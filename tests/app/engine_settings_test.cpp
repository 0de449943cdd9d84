#include "engine/graphics/engine_settings.h"

#include "app/app_test_support.h"

namespace {

class Engine_Settings_Test : public User_Data_Fixture {};

void Expect_Defaults(const Engine_Settings& s, const char* name) {
    EXPECT_FALSE(s.dp.windowed_mode) << name;
    EXPECT_EQ(s.dp.window_position, glm::ivec2(50, 50)) << name;
    EXPECT_EQ(s.dp.window_resolution, glm::ivec2(40, 40)) << name;
    EXPECT_EQ(s.dp.full_screen_monitor_index, -1) << name;
    EXPECT_EQ(s.graphics_detail, "") << name;
}

TEST_F(Engine_Settings_Test, MissingOrEmptyFileGivesDefaultsAndALogLine) {
    for (const char* content : {(const char*)nullptr, ""}) {
        if (content) Write_Settings_File(content);
        Log_Capture log;
        Engine_Settings s;
        s.graphics_detail = "min";
        s.dp.windowed_mode = true;
        Engine_Settings::Load(s);
        Expect_Defaults(s, content ? "empty" : "missing");
        EXPECT_EQ(log.Count("Engine_Settings::Load: no settings"), 1);
        EXPECT_FALSE(std::filesystem::exists(Settings_File() + ".bad"));
    }
}

TEST_F(Engine_Settings_Test, MissingFieldsKeepTheirDefaults) {
    Write_Settings_File("{ \"dp\": { \"windowed_mode\": true } }");
    Engine_Settings s;
    Engine_Settings::Load(s);
    EXPECT_TRUE(s.dp.windowed_mode);
    EXPECT_EQ(s.dp.window_position, glm::ivec2(50, 50));
    EXPECT_EQ(s.dp.window_resolution, glm::ivec2(40, 40));
    EXPECT_EQ(s.dp.full_screen_monitor_index, -1);
    EXPECT_EQ(s.graphics_detail, "");
}

TEST_F(Engine_Settings_Test, SaveAndLoadRoundTrip) {
    Engine_Settings s;
    s.dp.windowed_mode = true;
    s.dp.window_position = {-20, 0};
    s.dp.window_resolution = {1024, 600};
    s.dp.full_screen_monitor_index = 5;  // kept even when no such monitor exists
    s.graphics_detail = "medium";
    ASSERT_TRUE(Engine_Settings::Save(s));

    Engine_Settings back;
    Engine_Settings::Load(back);
    EXPECT_TRUE(back.dp.windowed_mode);
    EXPECT_EQ(back.dp.window_position, glm::ivec2(-20, 0));
    EXPECT_EQ(back.dp.window_resolution, glm::ivec2(1024, 600));
    EXPECT_EQ(back.dp.full_screen_monitor_index, 5);
    EXPECT_EQ(back.graphics_detail, "medium");

    // Defaults are left out of the file.
    ASSERT_TRUE(Engine_Settings::Save(Engine_Settings()));
    const std::string text = Read_File(Settings_File());
    EXPECT_EQ(text.find("window_position"), std::string::npos) << text;
    EXPECT_EQ(text.find("windowed_mode"), std::string::npos) << text;
}

TEST_F(Engine_Settings_Test, CorruptFileIsKeptAsideAndDefaultsUsed) {
    const char* const contents[] = {
        "{ \"dp\": { \"windowed_mode\": tru",
        "not json at all",
        "[ 1, 2, 3 ]",
        "42",
        "\xff\xfe\x00garbage",
    };
    for (const char* content : contents) {
        Write_Settings_File(content);
        Log_Capture log;
        Engine_Settings s;
        Engine_Settings::Load(s);
        Expect_Defaults(s, content);
        EXPECT_EQ(log.Count("engine_settings.json.bad"), 1) << content;
        EXPECT_FALSE(std::filesystem::exists(Settings_File())) << content;
        EXPECT_EQ(Read_File(Settings_File() + ".bad"), std::string(content)) << content;

        // The next save writes a new file and leaves the kept one alone.
        Engine_Settings saved;
        saved.graphics_detail = "min";
        ASSERT_TRUE(Engine_Settings::Save(saved));
        EXPECT_EQ(Read_File(Settings_File() + ".bad"), std::string(content)) << content;
        Engine_Settings back;
        Engine_Settings::Load(back);
        EXPECT_EQ(back.graphics_detail, "min");
        std::filesystem::remove(Settings_File() + ".bad");
    }
}

// Each unreadable file is kept: a second one gets a name of its own instead of
// replacing the copy kept at an earlier start.
TEST_F(Engine_Settings_Test, ABadCopyKeptEarlierIsNeverReplaced) {
    const char* const contents[] = {"not json", "{\"dp\": ", "[1, 2]"};
    const std::string kept[] = {Settings_File() + ".bad", Settings_File() + ".bad.1", Settings_File() + ".bad.2"};
    for (int i = 0; i < 3; ++i) {
        Write_Settings_File(contents[i]);
        Log_Capture log;
        Engine_Settings s;
        Engine_Settings::Load(s);
        Expect_Defaults(s, contents[i]);
        EXPECT_EQ(log.Count("kept as " + kept[i]), 1) << contents[i];
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Read_File(kept[i]), contents[i]);
}

// Text another tool wrote: a byte-order mark is skipped, and nesting deep enough
// to make the JSON library give up is an unreadable file (kept aside, defaults),
// not an abort.
TEST_F(Engine_Settings_Test, ByteOrderMarksAreReadAndDeepNestingIsUnreadable) {
    Write_Settings_File("\xEF\xBB\xBF{\"graphics_detail\": \"min\"}");
    Engine_Settings s;
    Engine_Settings::Load(s);
    EXPECT_EQ(s.graphics_detail, "min");

    const std::string deep = "{\"dp\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    Write_Settings_File(deep);
    Log_Capture log;
    Engine_Settings::Load(s);
    Expect_Defaults(s, "deep");
    EXPECT_EQ(log.Count("kept as"), 1);
    EXPECT_EQ(Read_File(Settings_File() + ".bad"), deep);
}

// A save killed between writing its temporary file and renaming it leaves that
// file behind; the next start removes it and still reads the whole old file.
TEST_F(Engine_Settings_Test, LeftoversOfAnInterruptedSaveAreRemovedAtTheNextStart) {
    Write_Settings_File("{\"graphics_detail\": \"medium\"}");
    const std::string leftovers[] = {Settings_File() + ".tmp.Ab12Cd", Settings_File() + ".tmp.Zz99Yy"};
    for (const std::string& leftover : leftovers) std::ofstream(leftover) << "{\"graphics_det";
    std::ofstream(folder + "/Hollowmere/savegame.dat.tmp.Qq11Rr") << "someone else's";
    Log_Capture log;
    Engine_Settings s;
    Engine_Settings::Load(s);
    EXPECT_EQ(s.graphics_detail, "medium");
    for (const std::string& leftover : leftovers) EXPECT_FALSE(std::filesystem::exists(leftover)) << leftover;
    EXPECT_TRUE(std::filesystem::exists(folder + "/Hollowmere/savegame.dat.tmp.Qq11Rr"));
    EXPECT_EQ(log.Count("removed 2 temporary file(s)"), 1);
}

TEST_F(Engine_Settings_Test, PathIsRelativeToTheUserDataFolder) {
    Set_Engine_Settings_Path("Hollowmere/other_settings.json");
    Engine_Settings s;
    s.graphics_detail = "min";
    EXPECT_TRUE(Engine_Settings::Save(s));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Hollowmere/other_settings.json"));
    Set_Engine_Settings_Path("Hollowmere/engine_settings.json");
    EXPECT_STREQ(Get_Engine_Settings_Path(), "Hollowmere/engine_settings.json");
}

}  // namespace

namespace {

TEST(Display_Repair, Only_What_No_Usable_Window_Could_Come_Of_Is_Replaced) {
    // Two monitors side by side: 1920 x 1080 at the origin, 1280 x 1024 to its right.
    const Display_Area areas[] = {{{0, 0}, {1920, 1080}}, {{1920, 0}, {1280, 1024}}};
    struct Case {
        glm::ivec2 size, position;
        int32_t area_count;
        glm::ivec2 expected_size, expected_position;
    };
    const Case cases[] = {
        {{800, 600}, {100, 100}, 2, {800, 600}, {100, 100}},
        {{800, 600}, {-10, 120}, 2, {800, 600}, {-10, 120}},      // partly off the left edge: reachable
        {{800, 600}, {1900, 100}, 1, {800, 600}, {1900, 100}},    // 20 pixels show on the first monitor
        {{800, 600}, {1910, 100}, 1, {800, 600}, {50, 50}},       // 10 pixels: lost
        {{800, 600}, {2500, 100}, 2, {800, 600}, {2500, 100}},    // on the second monitor
        {{800, 600}, {2500, 1030}, 2, {800, 600}, {50, 50}},      // below the shorter second monitor
        {{800, 600}, {-5000, -5000}, 2, {800, 600}, {50, 50}},
        {{800, 600}, {-5000, -5000}, 0, {800, 600}, {-5000, -5000}},  // no monitors known: not judged
        // Sizes are replaced by a usable one, not the 40 x 40 of a new settings record.
        {{0, 0}, {100, 100}, 2, {1280, 720}, {100, 100}},
        {{640, -1}, {100, 100}, 2, {1280, 720}, {100, 100}},
        {{40, 40}, {100, 100}, 2, {1280, 720}, {100, 100}},    // smaller than any the display options offer
        {{3840, 2048}, {0, 0}, 2, {3840, 2048}, {0, 0}},        // half of it shows on the first monitor
        {{16384, 16384}, {0, 0}, 2, {1280, 720}, {0, 0}},       // no monitor shows half of it
        {{16385, 480}, {0, 0}, 2, {1280, 720}, {0, 0}},
        {{0, 0}, {9000, 9000}, 2, {1280, 720}, {50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " at " << c.position.x << ","
                                        << c.position.y << ", " << c.area_count << " monitor(s)");
        Display_Params d;
        d.windowed_mode = true;
        d.window_resolution = c.size;
        d.window_position = c.position;
        Log_Capture log;
        const bool changed = Repair_Display_Params(d, areas, c.area_count);
        EXPECT_EQ(d.window_resolution, c.expected_size);
        EXPECT_EQ(d.window_position, c.expected_position);
        const bool expect_change = c.expected_size != c.size || c.expected_position != c.position;
        EXPECT_EQ(changed, expect_change);
        EXPECT_EQ(log.Count("Engine_Settings: window"), int(c.expected_size != c.size) + int(c.expected_position != c.position));
        EXPECT_TRUE(d.windowed_mode);
    }
}

}  // namespace
