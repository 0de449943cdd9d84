#pragma once
// The "Level Tool" (F6): edits the level sequences of the configuration database
// in place. The upper part picks a sequence, edits its quest settings, counts its
// enemy groups and lists its levels (add, delete, move, copy and paste); the
// lower part, the level edit panel, edits the selected level: notes, setup, the
// Tiled map commands with their spawner and group ids, and the generator. Edits
// reach the game the next time a level is generated; "Save" in the storage row
// writes them to master.tweak.json.
//
// Main thread only, between simulation steps (the tools window draws there).
#include <cstdint>
#include <string>
#include <vector>

struct Level_Config;
struct Level_Sequence_Config;
struct Tweak_DB;

// The tool's draw callback; `db` null shows "Tweak DB not available".
void Draw_Level_Sequence_Editor(Tweak_DB* db);

// The lower part for level `index` of sequence `sequence_id` (`sequence` its record).
void Draw_Level_Edit_Panel(Tweak_DB& db, int32_t sequence_id, Level_Sequence_Config& sequence, int32_t index);

// A combo box over the enumeration registered under `type_name` in the database's
// type registry. Shows nothing and returns false when no such enumeration exists.
bool Enum_Combo_By_Type_Name(const Tweak_DB& db, const char* label, const char* type_name, int32_t* value);

// Edits a list of configuration ids of the table registered under `type_name` as
// a count per id, with at most `slots` entries. The list changes only when the
// user changes it: one that holds more than `slots` (the template changed under
// it, or its script failed to load) is shown as out of fit and kept. On an edit
// the list is written back sorted; ids that name no record of the table are
// dropped then, logged. With `groups_only` only spawn groups that the player
// does not own are offered.
template <typename Id>
void Id_Multiset_Editor(const Tweak_DB& db, const char* type_name, std::vector<Id>& ids, int32_t slots,
                        bool groups_only);

// A combo box over the map templates, on a command's template display name; a
// name that names no template offers "Reset" to the first one.
void Map_Template_Selector(std::string& map_editor_id);

// The tool's state, kept for the whole run.
struct Level_Editor_State {
    int32_t selected_sequence = 0;
    int32_t selected_level = 0;
};
Level_Editor_State& Get_Level_Editor_State();
// Whether "Copy Level" holds a level; the copy is released when the program ends
// or here.
bool Level_Clipboard_Holds();
void Level_Clipboard_Clear();
