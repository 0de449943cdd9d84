// The control script's line form: what a recording writes plays back reading for
// reading, and a scripted or recorded run steps by the same fixed time whatever
// the frame rate, so the same readings land in the same game.
#include "app/test_control_script.h"
#include "app/game_process.h"
#include "app/test_hooks.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each action is one bit at its action's index, so several combine with | into the masks that held
// and pressed are compared against.
constexpr uint32_t ATTACK = 1u << CONTROL_ACTION_QUICK_ATTACK;
constexpr uint32_t WEAPON = 1u << CONTROL_ACTION_WEAPON;
constexpr uint32_t BOOST = 1u << CONTROL_ACTION_BOOST;
constexpr uint32_t RAGE = 1u << CONTROL_ACTION_RAGE;

// A press also counts as held, so held is held | pressed. For example, Reading(d, 0, ATTACK) gives
// held == pressed == ATTACK, and Reading(d, ATTACK) is the same action held on without a new
// press.
Player_Control_State Reading(glm::vec2 move, uint32_t held, uint32_t pressed = 0) {
    Player_Control_State reading;
    reading.move = move;
    reading.held = held | pressed;
    reading.pressed = pressed;
    return reading;
}

// Recorded, written out as text, read back and played: the same readings.
std::vector<Player_Control_State> Round_Trip(const std::vector<Player_Control_State>& readings) {
    // A line carries a step count, so one line can stand for several readings. That is why the
    // played readings are compared one by one rather than line by line.
    Control_Script_Recorder recorder;
    for (const Player_Control_State& reading : readings) recorder.Add(reading);
    Control_Script_Player player;
    // Each line goes through its text form and is parsed back. This tests the format and the
    // parser as well as the recorder and player pair.
    for (const Control_Script_Line& line : recorder.Lines()) {
        Control_Script_Line read;
        EXPECT_TRUE(Control_Script_Parse_Line(Control_Script_Format_Line(line), &read))
            << Control_Script_Format_Line(line);
        player.lines.push_back(read);
    }
    std::vector<Player_Control_State> played;
    // The player is drained until it reports Finished, and the number of readings it gave is
    // checked against the input.
    while (!player.Finished()) {
        Player_Control_State reading;
        player.Next(reading);
        played.push_back(reading);
    }
    return played;
}

TEST(Control_Script, ARecordingPlaysBackReadingForReading) {
    // These values must survive the text form to the last float bit, because the moves are
    // compared with exact equality below.
    const glm::vec2 diagonal(-0.70710677f, 0.70710677f), odd(0.1f, -0.33333334f);
    struct Case {
        const char* name;
        std::vector<Player_Control_State> readings;
    };
    // "a press held on" and "presses on following steps" must play back differently: one press
    // followed by holds, against three separate presses.
    const Case cases[] = {
        {"a stick that never moves", std::vector<Player_Control_State>(90, Reading({0.0f, 0.0f}, 0))},
        {"a press held on", {Reading(diagonal, 0, ATTACK), Reading(diagonal, ATTACK), Reading(diagonal, ATTACK)}},
        {"presses on following steps", {Reading({}, 0, ATTACK), Reading({}, 0, ATTACK), Reading({}, 0, ATTACK)}},
        {"a second action pressed while one is held",
         {Reading(odd, WEAPON, WEAPON), Reading(odd, WEAPON), Reading(odd, WEAPON, BOOST), Reading(odd, WEAPON)}},
        {"two actions at once, then let go", {Reading(diagonal, 0, BOOST | RAGE), Reading(diagonal, 0)}},
        {"a stick that wanders by a float's last bit",
         {Reading({0.3f, 0.4f}, 0), Reading({0.3f, std::nextafter(0.4f, 1.0f)}, 0), Reading({0.3f, 0.4f}, 0)}},
    };
    for (const Case& c : cases) {
        const std::vector<Player_Control_State> played = Round_Trip(c.readings);
        // ASSERT rather than EXPECT, so the per-step loop never indexes past the shorter vector.
        ASSERT_EQ(played.size(), c.readings.size()) << c.name;
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].move, c.readings[i].move) << c.name << " step " << i;
            EXPECT_EQ(played[i].held, c.readings[i].held) << c.name << " step " << i;
            EXPECT_EQ(played[i].pressed, c.readings[i].pressed) << c.name << " step " << i;
        }
    }
}

TEST(Control_Script, LinesOutsideTheFormAreRefused) {
    Control_Script_Line line;
    // Refused in turn: a zero or negative step count, an unknown first word, a move with one
    // number, a hold of 'jump', a press naming no action, and a stat line, which this parser does
    // not take.
    for (const char* text : {"steps 0", "steps -3 move 1 0", "walk 5", "steps 2 move 1", "steps 2 hold jump",
                             "steps 2 press", "stat current_rage 1"})
        EXPECT_FALSE(Control_Script_Parse_Line(text, &line)) << text;
    // Actions after press are separated by commas. Here held stays WEAPON alone, so the parsed
    // line does not fold pressed into held the way Reading does.
    ASSERT_TRUE(Control_Script_Parse_Line("steps 4 move 0.5 -1 hold weapon press boost,rage", &line));
    EXPECT_EQ(line.steps, 4);
    EXPECT_EQ(line.move, glm::vec2(0.5f, -1.0f));
    EXPECT_EQ(line.held, WEAPON);
    EXPECT_EQ(line.pressed, BOOST | RAGE);
}

// The frame rate follows the machine's load: a run that plays or records the
// controls must not; a script of stat lines alone keeps the frame's step.
TEST(Control_Script, APlayedOrRecordedRunStepsAFixedSixtiethWhateverTheFrameRate) {
    // steps.txt holds a stat line and a steps line, and stats.txt holds the stat line only.
    // record.txt is not written beforehand.
    Temp_Folder folder;
    folder.Write("steps.txt", "stat current_rage 1\nsteps 30 move 1 0\n");
    folder.Write("stats.txt", "stat current_rage 1\n");
    const std::string steps = folder.File("steps.txt"), stats = folder.File("stats.txt"),
                      record = folder.File("record.txt");
    struct Case {
        const char* name;
        const char* script;
        const char* record;
        bool fixed;
    };
    const Case cases[] = {
        {"no switch", nullptr, nullptr, false},
        {"a script of stat lines only", stats.c_str(), nullptr, false},
        {"a script with steps", steps.c_str(), nullptr, true},
        {"a recording of live play", nullptr, record.c_str(), true},
        {"stat lines, recorded", stats.c_str(), record.c_str(), true},
    };
    // Begin and Test_Hook_Control_Script_End bracket each case, so one case's script or recording
    // does not carry into the next.
    for (const Case& c : cases) {
        Control_Script_Begin(c.script, c.record);
        // The frame steps lie above, at and below a sixtieth. Fixed cases must return exactly 1/60
        // for all three, and the others must return the frame step unchanged.
        for (const float frame_step : {1.0f / 300.0f, 1.0f / 60.0f, 1.0f / 20.0f})
            EXPECT_EQ(Test_Hook_Game_Step_Time(frame_step), c.fixed ? 1.0f / 60.0f : frame_step)
                << c.name << " at " << frame_step;
        Test_Hook_Control_Script_End();
    }
    // The last case recorded while playing stats.txt. The file read after all cases holds that
    // stat line and nothing else.
    EXPECT_EQ(Read_File_Text(record), "stat current_rage 1\n") << "the stat lines lead the recording";
}

}  // namespace
