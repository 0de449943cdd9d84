// The "Level Tool": the sequence list with its selection rules, and the level
// edit panel, over the small fixture database. Most cases compare the records
// before and after drawing: viewing must never change what the file holds.
#include "level_tools_fixture.h"

#include "engine/core/input.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "support/log_capture.h"
#include "tools/level_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Draws the level sequence editor over the fixture database. Tests steer the editor by writing its
// selection directly into the state returned by Get_Level_Editor_State before drawing.
class Level_Editor_Test : public Level_Tools_Test {
protected:
    void SetUp() override {
        Level_Tools_Test::SetUp();
        // The lambda reads db each time it is called, so every frame draws the database as it is
        // at that moment.
        draw = [this] { Draw_Level_Sequence_Editor(db.get()); };
    }
    Level_Editor_State& State() { return Get_Level_Editor_State(); }
    // Selects a level through its number in the first column of the level list.
    void Select(int32_t index) {
        // Draws once first so that the runs reflect the current state before searching them.
        gui.Frame(draw);
        // Levels are numbered from 1 on screen: index 3 is shown as "4".
        const std::string number = std::to_string(index + 1);
        const Screen_Text* run = nullptr;
        for (int n = 0; (run = gui.Find_Run(number, n)); ++n)
            if (run->left[0] < 40.0f) break;
        ASSERT_NE(run, nullptr) << gui.Text();
        // Clicks 1 px inside the number's first glyph, then checks that the selection moved to
        // index.
        ASSERT_TRUE(gui.Click_At(run->left[0] + 1.0f, (run->top + run->bottom) * 0.5f, draw));
        ASSERT_EQ(State().selected_level, index);
    }
    // A run of `text` on the line of the run `row`.
    const Screen_Text* On_Line(const std::string& text, const std::string& row) {
        // Find matches a part of a longer run, with spaces stripped, unlike the exact row match in
        // Click_On_Row. So row can be a fragment such as "slotsused(outoffit).".
        const Screen_Text* line = gui.Find(row);
        if (!line) return nullptr;
        const Screen_Text* run = nullptr;
        for (int n = 0; (run = gui.Find_Run(text, n)); ++n)
            if (std::abs(run->top - line->top) < 4.0f) return run;
        return nullptr;
    }
    void Click_Right_Of(const Screen_Text* run, float dx) {
        ASSERT_NE(run, nullptr) << gui.Text();
        ASSERT_TRUE(gui.Click_At(run->right.back() + dx, (run->top + run->bottom) * 0.5f, draw));
    }
    // Types `value` into the field labelled `label` (its input box lies left of the label).
    void Type_Into(const std::string& label, const std::string& value, float dx = 40.0f, int nth = 0) {
        // A nonzero dx makes Click land that many pixels left of the label, inside the field's
        // input box.
        ASSERT_TRUE(gui.Click(label, draw, nth, dx)) << gui.Text();
        // Selecting the field's old contents first means the typed text replaces the value instead
        // of being added to it.
        keyboard_select_all();
        gui.Type(value, draw);
    }
    // Ctrl is held through both frames of the A press. It is then released and one frame is drawn,
    // so the release is seen before typing starts.
    void keyboard_select_all() {
        const int32_t ctrl = Key_Value_From_Key_Code(KEY_LEFT_CONTROL);
        gui.keyboard.Set_Key(true, ctrl);
        gui.Press_Key(KEY_A, draw);
        gui.keyboard.Set_Key(false, ctrl);
        gui.Frame(draw);
    }

    Headless_Imgui::Draw draw;
};

TEST_F(Level_Editor_Test, Without_A_Database_It_Says_So) {
    gui.Frame([] { Draw_Level_Sequence_Editor(nullptr); });
    EXPECT_TRUE(gui.Shows("Tweak DB not available"));
}

// Each level is drawn for three frames, so values carried from one frame to the next are drawn
// too. The whole sequence is then compared with a copy taken before any drawing.
TEST_F(Level_Editor_Test, Viewing_Every_Level_Changes_No_Record) {
    // Long notes, a list that no longer fits its template, an unknown template,
    // counts over a maze's capacity: all shown, none rewritten.
    Seven(LEVEL_MAZE).tiled_maps.items[0].map_spawn_count = 9;  // 3 over the maze's 6 tiles
    const Level_Sequence_Config before = Sequence(FIXTURE_SEVEN);
    for (int32_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        State().selected_level = i;
        gui.Frames(draw, 3);
        EXPECT_TRUE(Level_Sequence_Config_Equals(before, Sequence(FIXTURE_SEVEN)));
    }
    State().selected_level = LEVEL_MAZE;
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("-3 free tiles (out of 6)"));
    // The free-tile count over capacity is drawn in pure red.
    EXPECT_EQ(gui.Find("-3freetiles")->color, Packed_Color(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(Level_Editor_Test, The_Level_List_Shows_Each_Generator_And_Count) {
    gui.Frame(draw);
    const Level_Meta_Data* fight = Find_Level_Meta_Data("Fight");
    ASSERT_NE(fight, nullptr);
    // The size is read from the template's metadata, so the expected line follows the template.
    const std::string fight_size = std::to_string(fight->map_width) + "x" + std::to_string(fight->map_height);
    const char* const lines[] = {"Maze: (3x3) / (36x36)", "Dungeon: (31x31)", "Single: <undefined>", "???",
                                 "Single: Gone Map (unknown map)"};
    for (const char* line : lines) EXPECT_TRUE(gui.Shows(line)) << line << "\n" << gui.Text();
    EXPECT_TRUE(gui.Shows("Single: Fight (" + fight_size + ")"));
    EXPECT_TRUE(gui.Shows("notes 3"));
    EXPECT_TRUE(gui.Shows("NONE"));  // no prisoner
}

TEST_F(Level_Editor_Test, Delete_Move_Copy_And_Paste_Follow_The_Selection_Rules) {
    // A reference to the vector itself, so it still sees the level after a delete or an add
    // changes its size.
    std::vector<Level_Config>& levels = Sequence(FIXTURE_SEVEN).levels;
    // Move up is not offered on the first level, Move down not on the last.
    gui.Frame(draw);
    EXPECT_FALSE(gui.Shows("Move up"));
    EXPECT_TRUE(gui.Shows("Move down"));
    Select(6);
    EXPECT_TRUE(gui.Shows("Move up"));
    EXPECT_FALSE(gui.Shows("Move down"));

    // Move up swaps with the level before and follows it.
    ASSERT_TRUE(gui.Click_Run("Move up", draw));
    // The selection follows the moved level from 6 to 5, and the two levels' notes change places.
    EXPECT_EQ(State().selected_level, 5);
    EXPECT_EQ(levels[5].developer_notes, "notes 6");
    EXPECT_EQ(levels[6].developer_notes, "notes 5");

    // Pasting a level over itself changes nothing; over another copies every field.
    const Level_Config maze = levels[LEVEL_MAZE];
    Select(LEVEL_MAZE);
    ASSERT_TRUE(gui.Click_Run("Copy Level", draw));
    ASSERT_TRUE(Level_Clipboard_Holds());
    ASSERT_TRUE(gui.Click_Run("Paste Level", draw));
    EXPECT_TRUE(Level_Config_Equals(levels[LEVEL_MAZE], maze));
    Select(LEVEL_DUNGEON);
    ASSERT_TRUE(gui.Click_Run("Paste Level", draw));
    EXPECT_TRUE(Level_Config_Equals(levels[LEVEL_DUNGEON], maze));
    levels[LEVEL_MAZE].tiled_maps.items[0].map_spawn_count = 1;  // the copy is its own
    // The dungeon keeps the count of 2 it took from the maze, so the pasted level does not share
    // its map commands with the source.
    EXPECT_EQ(levels[LEVEL_DUNGEON].tiled_maps.items[0].map_spawn_count, 2);

    // Deleting the last level selects the new last one.
    Select(6);
    ASSERT_TRUE(gui.Click_Run("Delete Level", draw));
    // Seven levels become six, and the selection drops from 6 to 5, the new last level.
    EXPECT_EQ(levels.size(), 6u);
    EXPECT_EQ(State().selected_level, 5);

    // Add New Level appends a level at the type's defaults.
    ASSERT_TRUE(gui.Click_Run("Add New Level", draw));
    ASSERT_EQ(levels.size(), 7u);
    EXPECT_TRUE(Level_Config_Equals(levels[6], Level_Config()));
}

TEST_F(Level_Editor_Test, Deleting_The_Only_Level_Leaves_An_Invalid_Selection) {
    State().selected_sequence = FIXTURE_SINGLE;
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Level 1"));
    ASSERT_TRUE(gui.Click_Run("Delete Level", draw));
    EXPECT_TRUE(Sequence(FIXTURE_SINGLE).levels.empty());
    // The selection stays at 0 although no level 0 is left, which is why the panel shows the
    // invalid-selection text.
    EXPECT_EQ(State().selected_level, 0);
    EXPECT_TRUE(gui.Shows("Invalid selection."));
    EXPECT_FALSE(gui.Shows("Delete Level"));
    EXPECT_FALSE(gui.Shows("Copy Level"));
}

TEST_F(Level_Editor_Test, The_Sequence_Combo_Offers_Real_Sequences_And_Selects_The_First_Level) {
    State().selected_level = 4;
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click("quest_easy_skeleton_1", draw));  // opens the combo
    EXPECT_NE(gui.Find_Run("debug"), nullptr);
    const Screen_Text* last = gui.Find_Run("debug");
    ASSERT_NE(last, nullptr);
    // The popup's items are the runs whose left edge lies within 2 px of the "debug" item's left
    // edge.
    for (const Screen_Text& run : gui.Runs()) {  // the popup's column: every sequence, no none
        if (std::abs(run.left[0] - last->left[0]) < 2.0f) {
            EXPECT_NE(run.text, "NONE");
        }
    }
    ASSERT_TRUE(gui.Click_Run("quest_master_1", draw));
    EXPECT_EQ(State().selected_sequence, FIXTURE_SINGLE);
    // Picking another sequence resets the level selection from 4 to 0.
    EXPECT_EQ(State().selected_level, 0);
}

TEST_F(Level_Editor_Test, A_Selection_Out_Of_Range_Shows_Invalid_Selection) {
    struct Case {
        int32_t sequence, level;
    };
    // Cases: a negative sequence, sequences past the table, a sequence with no levels, the level
    // one past the last of seven, and a negative level.
    const Case cases[] = {{-1, 0}, {43, 0}, {1000, 2}, {FIXTURE_EMPTY, 0}, {FIXTURE_SEVEN, 7}, {FIXTURE_SEVEN, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        State().selected_sequence = c.sequence;
        State().selected_level = c.level;
        gui.Frame(draw);
        EXPECT_TRUE(gui.Shows("Invalid selection.")) << c.level;
    }
}

TEST_F(Level_Editor_Test, Select_Current_Level_Picks_The_Level_Started_Last) {
    // These are shared globals. They are set back to 0 at the end so later tests do not start from
    // them.
    debug__last_level_seq = FIXTURE_SEVEN;
    debug__last_level_idx = LEVEL_DUNGEON;
    State().selected_sequence = FIXTURE_SINGLE;
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Select current level", draw));
    EXPECT_EQ(State().selected_sequence, FIXTURE_SEVEN);
    EXPECT_EQ(State().selected_level, LEVEL_DUNGEON);
    // The panel numbers levels from 1, as with "Level 1" for index 0 in the single-level sequence.
    EXPECT_TRUE(gui.Shows("Level 4"));
    debug__last_level_seq = 0;
    debug__last_level_idx = 0;
}

TEST_F(Level_Editor_Test, Jump_To_This_Level_Sets_Both_Jump_Values) {
    State().selected_level = LEVEL_DUNGEON;
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Jump to this level", draw));
    EXPECT_EQ(debug__jump_to_this_level_seq, FIXTURE_SEVEN);
    EXPECT_EQ(debug__jump_to_this_level_idx, LEVEL_DUNGEON);
}

TEST_F(Level_Editor_Test, Statistics_Count_Groups_By_Copies) {
    Seven(LEVEL_MAZE).tiled_maps.items[0].spawn_groups = {Group_Spawn_Config_Id(5), Group_Spawn_Config_Id(-1),
                                                           Group_Spawn_Config_Id(66)};
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Level Sequence Statistics", draw));
    // The group's name is taken from the table, so the expected line follows the fixture's record.
    const std::string five = db->tables[CONFIG_TABLE_Group_Spawn_Config][5].name;
    EXPECT_TRUE(gui.Shows(five + " (x 3)")) << gui.Text();  // 2 maze copies + 1 dungeon copy
    EXPECT_TRUE(gui.Shows("Total groups: 8"));              // 3 ids x 2 copies, 2 ids x 1 copy
    EXPECT_TRUE(gui.Shows("Total spawners: 4"));            // {3, 1, 3} x 1 and {2} x 1
}

// --- The level edit panel --------------------------------------------------------------

TEST_F(Level_Editor_Test, The_Spawner_List_Is_Shown_As_Counts_And_Written_Back_Sorted_Only_On_An_Edit) {
    State().selected_level = LEVEL_SINGLE_MAP;
    std::vector<Spawner_Config_Id>& ids = Seven(LEVEL_SINGLE_MAP).tiled_maps.items[0].spawner_ids;
    gui.Frame(draw);
    // {3, 1, 3}: one slider for id 1 at 1, one for id 3 at 2, and the list untouched.
    EXPECT_NE(gui.Find("skeleton_crystal_archer"), nullptr) << gui.Text();
    EXPECT_NE(gui.Find("skeleton_crystal_knight"), nullptr);
    // Viewing leaves the unsorted list exactly as stored.
    EXPECT_EQ(ids, (std::vector<Spawner_Config_Id>{Spawner_Config_Id(3), Spawner_Config_Id(1), Spawner_Config_Id(3)}));
    const Level_Meta_Data* fight = Find_Level_Meta_Data("Fight");
    // The slot count comes from the template's metadata.
    EXPECT_TRUE(gui.Shows("3/" + std::to_string(fight->spawner_count) + " Spawner_Config_Id slots used."));

    // Removing id 1 writes the rest back in order.
    ASSERT_TRUE(gui.Click_On_Row("x", "skeleton_crystal_archer", draw));
    EXPECT_EQ(ids, (std::vector<Spawner_Config_Id>{Spawner_Config_Id(3), Spawner_Config_Id(3)}));
}

TEST_F(Level_Editor_Test, A_List_Over_Its_Slots_Is_Kept_And_Shown_Out_Of_Fit) {
    State().selected_level = LEVEL_DUNGEON;  // its "Broken" template has no slots at all
    const Tiled_Map_Command before = Seven(LEVEL_DUNGEON).tiled_maps.items[0];
    gui.Frames(draw, 3);
    const Tiled_Map_Command& after = Seven(LEVEL_DUNGEON).tiled_maps.items[0];
    EXPECT_EQ(after.spawner_ids, before.spawner_ids);
    EXPECT_EQ(after.spawn_groups, before.spawn_groups);
    EXPECT_TRUE(gui.Shows("1/0 Spawner_Config_Id slots used (out of fit).")) << gui.Text();
    EXPECT_TRUE(gui.Shows("2/0 Group_Spawn_Config_Id slots used (out of fit)."));
    // With no free slot, no "+" appears on the line of the slot count.
    EXPECT_EQ(On_Line("+", "slotsused(outoffit)."), nullptr) << "no room to add";
}

TEST_F(Level_Editor_Test, The_Add_Popup_Offers_Only_Real_Ids_And_Groups_The_Player_Does_Not_Own) {
    State().selected_level = LEVEL_SINGLE_MAP;
    Tiled_Map_Command& command = Seven(LEVEL_SINGLE_MAP).tiled_maps.items[0];
    // The test starts from an empty spawner list.
    command.spawner_ids.clear();
    gui.Frame(draw);
    const Level_Meta_Data* fight = Find_Level_Meta_Data("Fight");
    ASSERT_GT(fight->enemy_spawn_area_count, 0) << "the fixture needs a template with group areas";
    // The "+" on the line of the group slot count opens the add popup.
    const Screen_Text* plus = On_Line("+", "Group_Spawn_Config_Idslotsused.");
    ASSERT_NE(plus, nullptr) << gui.Text();
    // Clicks 2 px inside the "+" glyph.
    ASSERT_TRUE(gui.Click_At(plus->left[0] + 2.0f, (plus->top + plus->bottom) * 0.5f, draw));
    const auto& groups = db->tables[CONFIG_TABLE_Group_Spawn_Config];
    EXPECT_EQ(gui.Find_Run(groups[0].name), nullptr) << "the player's own groups";
    EXPECT_EQ(gui.Find_Run(groups[1].name), nullptr);
    EXPECT_NE(gui.Find_Run(groups[2].name), nullptr);
    const Screen_Text* last = gui.Find_Run(groups.back().name);
    ASSERT_NE(last, nullptr);
    for (const Screen_Text& run : gui.Runs()) {  // the popup's column: no none value
        if (std::abs(run.left[0] - last->left[0]) < 2.0f) {
            EXPECT_NE(run.text, "NONE");
        }
    }
    ASSERT_TRUE(gui.Click_Run(groups.back().name, draw));
    // Picking the table's last group stores its index, groups.size() - 1, as the only group.
    EXPECT_EQ(command.spawn_groups, (std::vector<Group_Spawn_Config_Id>{Group_Spawn_Config_Id(groups.size() - 1)}));
}

TEST_F(Level_Editor_Test, An_Edit_Drops_Ids_That_Name_No_Record_With_A_Log_Line) {
    State().selected_level = LEVEL_SINGLE_MAP;
    std::vector<Spawner_Config_Id>& ids = Seven(LEVEL_SINGLE_MAP).tiled_maps.items[0].spawner_ids;
    // Ids 12 and -1 name no record: they are kept while the level is only viewed and dropped once
    // an edit writes the list back.
    ids = {Spawner_Config_Id(1), Spawner_Config_Id(12), Spawner_Config_Id(-1)};
    gui.Frames(draw, 2);
    EXPECT_EQ(ids.size(), 3u) << "kept while only viewed";
    // The capture is made after the viewing frames, so only log lines from the edit are counted.
    Log_Capture log;
    ASSERT_TRUE(gui.Click_On_Row("x", "skeleton_crystal_archer", draw));
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(log.Count("names no record"), 2);
}

TEST_F(Level_Editor_Test, Long_Notes_Stay_Whole_And_Typing_Edits_Them) {
    State().selected_level = LEVEL_SINGLE_MAP;
    const std::string notes = Seven(LEVEL_SINGLE_MAP).developer_notes;
    ASSERT_GT(notes.size(), 1023u);
    gui.Frames(draw, 3);
    EXPECT_EQ(Seven(LEVEL_SINGLE_MAP).developer_notes, notes);

    State().selected_level = LEVEL_MAZE;
    gui.Frame(draw);
    // The first "notes 2" run is the list's column, and the second is the panel's field.
    const Screen_Text* shown = gui.Find_Run("notes2", 1);  // the second: the panel's field
    ASSERT_NE(shown, nullptr) << gui.Text();
    // Clicking 2 px past the last glyph puts the cursor after the text, so the character pushed
    // next is appended.
    ASSERT_TRUE(gui.Click_At(shown->right.back() + 2.0f, (shown->top + shown->bottom) * 0.5f, draw));
    gui.keyboard.Push_Char('!');
    // Two frames: the pushed char is fed in the first and written to the record by the field.
    gui.Frames(draw, 2);
    EXPECT_EQ(Seven(LEVEL_MAZE).developer_notes, "notes 2!");
}

TEST_F(Level_Editor_Test, Map_Counts_Are_Held_To_The_Free_Tiles_When_Edited) {
    State().selected_level = LEVEL_MAZE;  // 3 x 3 with 2 lakes: 6 copies, 2 used
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("4 free tiles (out of 6)")) << gui.Text();
    // The count field lies 20 px right of the first run that is exactly "x".
    Click_Right_Of(gui.Find_Run("x"), 20.0f);  // the count field right of "x"
    keyboard_select_all();
    gui.Type("50", draw);
    // Typing 50 stores 6, the template's number of free tiles, so the free count drops to 0 and
    // Add Map is no longer offered.
    EXPECT_EQ(Seven(LEVEL_MAZE).tiled_maps.items[0].map_spawn_count, 6);
    EXPECT_TRUE(gui.Shows("0 free tiles (out of 6)"));
    EXPECT_FALSE(gui.Shows("Add Map"));
}

TEST_F(Level_Editor_Test, Add_Map_Is_Offered_Only_With_Free_Tiles_And_Room_For_A_Command) {
    struct Case {
        int32_t level;
        bool offered;
    };
    const Case cases[] = {{LEVEL_MAZE, true}, {LEVEL_DUNGEON, true}, {LEVEL_FULL, false}, {LEVEL_SINGLE_MAP, false},
                          {LEVEL_EMPTY_SINGLE, true}, {LEVEL_NO_METHOD, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        State().selected_level = c.level;
        gui.Frame(draw);
        EXPECT_EQ(gui.Find_Run("Add Map") != nullptr, c.offered);
    }
    State().selected_level = LEVEL_EMPTY_SINGLE;
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Add Map", draw));
    const Tiled_Map_Command_Array& maps = Seven(LEVEL_EMPTY_SINGLE).tiled_maps;
    ASSERT_EQ(maps.count, 1);
    EXPECT_EQ(maps.items[0].map_editor_id, "Fight");  // the first template
    EXPECT_EQ(maps.items[0].map_spawn_count, 1);
}

TEST_F(Level_Editor_Test, Deleting_A_Map_Moves_The_Last_Command_Into_Its_Place) {
    Level_Config& full = Seven(LEVEL_FULL);
    // Item 3 is the only command given a count of 0, and the test expects the first Delete Map run
    // to remove it.
    full.tiled_maps.items[3].map_spawn_count = 0;
    full.tiled_maps.items[31].map_editor_id = "Level Entry";
    State().selected_level = LEVEL_FULL;
    gui.Frame(draw);
    ASSERT_TRUE(gui.Click_Run("Delete Map", draw));
    // 32 commands become 31, and the last command, given a marked id beforehand, lands in slot 3
    // with its count of 1.
    EXPECT_EQ(full.tiled_maps.count, 31);
    EXPECT_EQ(full.tiled_maps.items[3].map_editor_id, "Level Entry");
    EXPECT_EQ(full.tiled_maps.items[3].map_spawn_count, 1);
}

TEST_F(Level_Editor_Test, An_Unknown_Template_Offers_Reset_To_The_First) {
    State().selected_level = LEVEL_UNKNOWN_MAP;
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Unknown map specified"));
    ASSERT_TRUE(gui.Click_On_Row("Reset", "Unknownmapspecified", draw));
    EXPECT_EQ(Seven(LEVEL_UNKNOWN_MAP).tiled_maps.items[0].map_editor_id, "Fight");
}

TEST_F(Level_Editor_Test, The_Dungeon_Line_Says_Na_Without_An_Entry_Room_Or_A_Floor) {
    State().selected_level = LEVEL_DUNGEON;
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("of floor space used for rooms"));
    EXPECT_FALSE(gui.Shows("n/a"));
    // A zero width leaves no floor area, and the line then reads n/a.
    Seven(LEVEL_DUNGEON).dungeon_params.map_size = {0, 31};
    gui.Frame(draw);
    EXPECT_TRUE(gui.Shows("Approx. n/a of floor space used for rooms"));
}

TEST_F(Level_Editor_Test, Ticking_Static_Seed_Shows_The_Seed_At_0) {
    State().selected_level = LEVEL_MAZE;
    gui.Frame(draw);
    // A dx of 10 clicks left of the label, on the checkbox itself.
    ASSERT_TRUE(gui.Click("Static seed", draw, 0, 10.0f));
    EXPECT_EQ(Seven(LEVEL_MAZE).static_seed, 0);
    EXPECT_NE(gui.Find_Run("0"), nullptr);
}

TEST_F(Level_Editor_Test, A_Dungeon_Size_Set_Even_Is_Stored_Odd) {
    State().selected_level = LEVEL_DUNGEON;
    gui.Frame(draw);
    const int32_t ctrl = Key_Value_From_Key_Code(KEY_LEFT_CONTROL);
    // Each component is Ctrl+clicked, which makes an imgui drag or slider widget accept typed
    // input. Its text is then replaced. After the first edit the width shows 31 again, because 30
    // is stored as 31, so the height is still the second run of "31".
    for (int component = 0; component < 2; ++component) {
        const Screen_Text* value = gui.Find_Run(component == 0 ? "31" : "31", component);
        ASSERT_NE(value, nullptr) << gui.Text();
        gui.keyboard.Set_Key(true, ctrl);
        ASSERT_TRUE(gui.Click_At(value->left[0], (value->top + value->bottom) * 0.5f, draw));
        gui.keyboard.Set_Key(false, ctrl);
        // An extra frame lets the Ctrl release be seen before the select-all sequence presses Ctrl
        // again.
        gui.Frame(draw);
        keyboard_select_all();
        gui.Type(component == 0 ? "30" : "40", draw);
    }
    EXPECT_EQ(Seven(LEVEL_DUNGEON).dungeon_params.map_size, glm::ivec2(31, 41));
}

}  // namespace
