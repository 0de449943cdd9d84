/*
 * Edits level sequences in the tweak database in place. Draw_Level_Sequence_Editor picks a
 * sequence, shows its settings and totals, and lists its levels with add, delete, move, copy and
 * paste buttons. It then opens the selected level in Draw_Level_Edit_Panel, where the notes, setup
 * fields, tiled map commands and generator parameters are changed directly in the record. The
 * selected sequence and level and the copied level live in one function-local static that survives
 * between frames, so each index is checked against the current sizes before use. Id lists in map
 * commands are edited as counts per id, written back sorted and limited by the slot counts of the
 * map's template.
 */
#include "tools/level_editor.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "game/levelgen/level_meta_data.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/tweak_db.h"
#include "tools/tool_colors.h"
#include "tools/tweak_db_window.h"
#include "tools/tweak_editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <memory>
#include <type_traits>

namespace {

// Id lists are counted per id in a fixed table; the id tables they name are far smaller.
enum { ID_MULTISET_CAPACITY = 256, DUNGEON_CAPACITY = 99 };

// The text colour of the maze's free-tile count when that count is not negative.
const glm::vec4 WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// The tool's state between frames: the selection, and the copied level, which stays null until
// Copy Level is pressed.
struct Level_Editor_Globals {
    Level_Editor_State state;
    std::unique_ptr<Level_Config> clipboard;
};

// Built on first use and kept until exit, so the selection and the clipboard persist across
// frames, whether or not the tool is drawn.
Level_Editor_Globals& Globals() {
    static Level_Editor_Globals globals;
    return globals;
}

// --- Layout --------------------------------------------------------------------------------

void Spacing() { ImGui::Dummy(ImVec2(0.0f, float(std::max(tools__level_editor__group_spacing, 0)))); }

// Ends the open group (none before the first) and opens the next under its heading.
void Group_Heading(const char* title, bool first) {
    // The first call has no group open yet, and closing one would unbalance imgui's group stack;
    // each later call closes the previous group, and End_Group must close the last one.
    if (!first) {
        ImGui::EndGroup();
        ImGui::Unindent();
        Spacing();
    }
    ImGui::Separator();
    Text_In(tools__level_editor__group_topic_color, title);
    ImGui::Separator();
    Spacing();
    ImGui::Indent();
    ImGui::BeginGroup();
}

// Closes what the last Group_Heading opened.
void End_Group() {
    ImGui::EndGroup();
    ImGui::Unindent();
    Spacing();
}

// An enumeration field through Enum_Combo_By_Type_Name; written only when a value is chosen.
template <typename E>
bool Enum_Field(const Tweak_DB& db, const char* label, const char* type_name, E& field) {
    // The field goes through int32_t because the combo edits a plain integer; an unknown type
    // draws nothing and leaves the field as it is.
    int32_t value = int32_t(field);
    if (!Enum_Combo_By_Type_Name(db, label, type_name, &value)) return false;
    field = E(value);
    return true;
}

// --- Id lists ------------------------------------------------------------------------------

template <typename Id>
constexpr int Id_Table() {
    // Group ids use the group spawn table; the other Id type, spawner ids, uses the spawner table.
    if constexpr (std::is_same_v<Id, Group_Spawn_Config_Id>) return CONFIG_TABLE_Group_Spawn_Config;
    else return CONFIG_TABLE_Spawner_Config;
}

// Decides whether the add popup lists an id: with groups_only, a group whose default owner is the
// player is left out, and spawner ids are always offered.
template <typename Id>
bool Is_Offered(const Tweak_DB& db, int32_t id, bool groups_only) {
    (void)db, (void)id, (void)groups_only;
    if constexpr (std::is_same_v<Id, Group_Spawn_Config_Id>) {
        if (groups_only) return db.Get_Group_Spawn_Config(Group_Spawn_Config_Id(id))->default_owner != Owner_Type::player;
    }
    return true;
}

// --- Map commands --------------------------------------------------------------------------

int32_t Map_Capacity(const Level_Config& level) {
    // How many map spawns the generator can place. A 3x4 maze with 2 lakes gives 12 - 2 - 1 = 9;
    // an unknown method gives 0, so Add Map never shows for it.
    switch (level.method) {
    case Level_Generation_Method::gen_single_map: return 1;
    case Level_Generation_Method::gen_maze:
        return level.maze_params.maze_size.x * level.maze_params.maze_size.y - level.maze_params.max_lake_count - 1;
    case Level_Generation_Method::gen_dungeon: return DUNGEON_CAPACITY;
    default: return 0;
    }
}

// Counts spawns, not commands: commands of 2 and 3 spawns use 5 places.
int32_t Maps_Used(const Level_Config& level) {
    int32_t used = 0;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i) used += level.tiled_maps.items[i].map_spawn_count;
    return used;
}

// The share of a dungeon's floor its rooms take, with the entry room; "n/a" when
// the entry template is missing or either area is empty.
void Draw_Dungeon_Room_Share(const Level_Config& level) {
    // For example, a 25x25 floor is 625; a 5x5 entry room plus one command of two 6x5 rooms make
    // 25 + 60 = 85, shown as 13.60%. Commands naming no known template add nothing.
    const Level_Meta_Data* entry = Find_Level_Meta_Data("Level Entry");
    const double floor = double(level.dungeon_params.map_size.x) * double(level.dungeon_params.map_size.y);
    const double entry_area = entry ? double(entry->map_width) * double(entry->map_height) : 0.0;
    if (entry_area <= 0.0 || floor <= 0.0) {
        ImGui::TextUnformatted("Approx. n/a of floor space used for rooms");
        return;
    }
    double rooms = entry_area;
    for (int32_t i = 0; i < level.tiled_maps.count; ++i) {
        const Tiled_Map_Command& command = level.tiled_maps.items[i];
        if (const Level_Meta_Data* row = Find_Level_Meta_Data(command.map_editor_id.c_str()))
            rooms += double(row->map_width) * double(row->map_height) * double(command.map_spawn_count);
    }
    ImGui::Text("Approx. %.2f%% of floor space used for rooms", 100.0 * rooms / floor);
}

// One command's row; true when "Delete Map" removed it (the last command now sits at `index`).
bool Draw_Map_Command(const Tweak_DB& db, Tiled_Map_Command_Array& maps, int32_t index, int32_t free) {
    Tiled_Map_Command& command = maps.items[index];
    // Ids keyed by the command's address keep the widgets of different commands apart, though
    // their labels match.
    ImGui::PushID(&command);
    Spacing();
    ImGui::Separator();
    Spacing();
    ImGui::Columns(2, "map_command", true);
    ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__level_editor__less_emphasis));
    ImGui::Text("[%d]", int(index));
    ImGui::PopStyleColor();
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    Map_Template_Selector(command.map_editor_id);
    ImGui::NextColumn();
    ImGui::TextUnformatted("x");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(80.0f);
    int count = command.map_spawn_count;
    if (ImGui::InputInt("##count", &count, 1, 100)) {
        // Only an edit is held to the capacity: a level loaded over it keeps its counts.
        const int32_t top = std::max(command.map_spawn_count + free, 0);
        // The most a count may reach is its own value plus the room left. A count of 2 with 3 free
        // allows 5; over capacity, with free at -1, a count of 4 can only drop to 3 or less.
        command.map_spawn_count = std::clamp(count, 0, std::max(top, 0));
    }
    bool deleted = false;
    // Delete is offered only at zero spawns, so a command is first run down to nothing.
    if (command.map_spawn_count == 0) {
        ImGui::SameLine();
        deleted = ImGui::Button("Delete Map");
    }
    ImGui::Columns(1);
    // A command deleted this frame gets no list editors, since the last command is about to take
    // its place.
    if (!deleted) {
        // Slot counts come from the template: its spawner count for spawners and its enemy spawn
        // area count for groups. Without a template, no list editors are drawn.
        if (const Level_Meta_Data* row = Find_Level_Meta_Data(command.map_editor_id.c_str())) {
            ImGui::Indent();
            Id_Multiset_Editor(db, "Spawner_Config_Id", command.spawner_ids, row->spawner_count, false);
            ImGui::Indent();
            Id_Multiset_Editor(db, "Group_Spawn_Config_Id", command.spawn_groups, row->enemy_spawn_area_count, true);
            ImGui::Unindent();
            ImGui::Unindent();
        }
    }
    ImGui::PopID();
    if (!deleted) return false;
    // Removes in constant time at the cost of order: deleting [0] from [0][1][2] leaves [2][1].
    const int32_t last = maps.count - 1;
    if (index != last) maps.items[index] = std::move(maps.items[last]);
    maps.Resize(last);
    return true;
}

void Draw_Tiled_Maps(const Tweak_DB& db, Level_Config& level) {
    const int32_t capacity = Map_Capacity(level);
    // Free can be negative when loaded counts exceed the capacity; then Add Map hides and the maze
    // count shows in the error colour.
    const int32_t free = capacity - Maps_Used(level);
    const bool maze = level.method == Level_Generation_Method::gen_maze;
    const bool dungeon = level.method == Level_Generation_Method::gen_dungeon;
    Spacing();
    // Both limits apply: room for another spawn, and a free place in the fixed-size command array.
    if (free > 0 && level.tiled_maps.count < Tiled_Map_Command_Array::CAPACITY) {
        if (ImGui::Button("Add Map")) {
            const Level_Meta_Data_View templates = Get_All_Level_Meta_Data();
            // The new slot is taken at the old count and then sized in; it starts with the first
            // template, when there is one, and a single spawn.
            Tiled_Map_Command& added = level.tiled_maps.items[level.tiled_maps.count];
            level.tiled_maps.Resize(level.tiled_maps.count + 1);
            added.map_editor_id = templates.count > 0 ? templates.rows[0].display_name : "";
            added.map_spawn_count = 1;
        }
        if (maze || dungeon) ImGui::SameLine();
    }
    if (maze) {
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(free < 0 ? tools__level_editor__error : WHITE));
        ImGui::Text("%d free tiles (out of %d)", int(free), int(capacity));
        ImGui::PopStyleColor();
    } else if (dungeon) {
        Draw_Dungeon_Room_Share(level);
    }
    Spacing();
    for (int32_t i = 0; i < level.tiled_maps.count; ++i) {
        // Recomputed for each command, so an increase made earlier in this frame shrinks the room
        // of the commands drawn after it.
        const int32_t now_free = capacity - Maps_Used(level);
        if (Draw_Map_Command(db, level.tiled_maps, i, now_free)) --i;  // the moved command is drawn next
    }
}

void Draw_Generator_Setup(const Tweak_DB& db, Level_Config& level) {
    // Switching the method changes which parameters appear below; the other methods' parameters
    // keep their values.
    Enum_Field(db, "Generator Type", "Level_Config::Generation_Method", level.method);
    switch (level.method) {
    case Level_Generation_Method::gen_maze: {
        Level_Config_Maze_Params& maze = level.maze_params;
        // AlwaysClamp holds each axis to 1..5, even for typed values.
        ImGui::SliderInt2("Maze size", &maze.maze_size.x, 1, 5, "%d", ImGuiSliderFlags_AlwaysClamp);
        ImGui::InputInt("Lake count", &maze.max_lake_count, 1, 100);
        ImGui::InputInt("Gate additions", &maze.extra_gate_adds, 1, 100);
        ImGui::InputInt("Wall removals", &maze.extra_wall_mods, 1, 100);
        break;
    }
    case Level_Generation_Method::gen_dungeon: {
        glm::ivec2& size = level.dungeon_params.map_size;
        if (ImGui::SliderInt2("Map size (odd sizes only!)", &size.x, 25, 63, "%d", ImGuiSliderFlags_AlwaysClamp)) {
            // The dungeon's rooms sit on a grid of odd cells.
            if (size.x % 2 == 0) ++size.x;
            if (size.y % 2 == 0) ++size.y;
        }
        break;
    }
    case Level_Generation_Method::gen_single_map:
        ImGui::SliderInt2("Generated elevation range", &level.single_map_params.elevation_range.x, 1, 7, "%d",
                          ImGuiSliderFlags_AlwaysClamp);
        break;
    default: break;
    }
}

// --- Sequence editor ---------------------------------------------------------------------

int32_t Table_Size(const Tweak_DB& db, int table) { return int32_t(db.tables[table].size()); }

// Returns "?" for an id outside the table or a record without a name, so labels never get a null
// string.
const char* Instance_Name(const Tweak_DB& db, int table, int32_t id) {
    if (id < 0 || id >= Table_Size(db, table)) return "?";
    const char* name = db.tables[table][size_t(id)].name;
    return name ? name : "?";
}

// Looks the enum up by the hash of its type name; returns "?" when the registry, the type or the
// value is missing.
const char* Enum_Name(const Tweak_DB& db, const char* type_name, int32_t value) {
    const Type_Descriptor* type = db.registry ? db.registry->Find_Type(Djb2_Hash(type_name)) : nullptr;
    const Enum_Value* entry = type ? type->Find_Enum_Entry(value) : nullptr;
    return entry ? entry->name.C_Str() : "?";
}

// Offers only the sequences the table holds, so the selection never names a
// record past its end.
bool Sequence_Combo(const Tweak_DB& db, int32_t* selected) {
    const int table = CONFIG_TABLE_Level_Sequence_Config;
    const int32_t count = Table_Size(db, table);
    // An out-of-range selection shows an empty preview instead of a record's name.
    const bool valid = *selected >= 0 && *selected < count;
    bool changed = false;
    if (ImGui::BeginCombo("Level Sequence", valid ? Instance_Name(db, table, *selected) : "", ImGuiComboFlags_HeightLargest)) {
        for (int32_t i = 0; i < count; ++i) {
            // Picking the entry already selected reports no change, so the caller keeps its level
            // selection.
            if (ImGui::Selectable(Instance_Name(db, table, i), i == *selected) && i != *selected) {
                *selected = i;
                changed = true;
            }
        }
        ImGui::EndCombo();
    }
    return changed;
}

void Draw_Sequence_Configuration(const Tweak_DB& db, Level_Sequence_Config& sequence) {
    Enum_Field(db, "Quest Display Name", "L10n::Id", sequence.display_name);
    ImGui::SameLine();
    // Shows the localised text beside the id; id_NONE shows "NONE" without a lookup, and a missing
    // string shows as empty.
    const char* shown = sequence.display_name == L10n::Id::id_NONE ? "NONE" : L10n_Get_String(int32_t(sequence.display_name));
    ImGui::Text(" (%s)", shown ? shown : "");
    Enum_Field(db, "World configuration", "World_Config_Id", sequence.world_config_id);
    Enum_Field(db, "Default Music", "Music_Track", sequence.music_track);
    ImGui::InputInt("Quest reward", &sequence.completion_reward, 1, 100);
    ImGui::Checkbox("Default quest complete FX", &sequence.do_default_quest_complete_fx);
    ImGui::Checkbox("Is Quest world (i.e. completion counts for completion pct)", &sequence.is_quest_world);
}

void Draw_Sequence_Statistics(const Tweak_DB& db, const Level_Sequence_Config& sequence) {
    const int table = CONFIG_TABLE_Group_Spawn_Config;
    // Only ids below both the table size and the fixed counter capacity are counted.
    const int32_t groups = std::min(Table_Size(db, table), int32_t(ID_MULTISET_CAPACITY));
    int32_t counts[ID_MULTISET_CAPACITY] = {};
    int32_t total_groups = 0, total_spawners = 0;
    for (const Level_Config& level : sequence.levels) {
        for (int32_t i = 0; i < level.tiled_maps.count; ++i) {
            const Tiled_Map_Command& command = level.tiled_maps.items[i];
            for (Group_Spawn_Config_Id id : command.spawn_groups)
                if (int32_t(id) >= 0 && int32_t(id) < groups) counts[int32_t(id)] += command.map_spawn_count;
        }
        total_groups += Count_Level_Enemy_Groups(level);
        total_spawners += Count_Level_Spawners(level);
    }
    // Only the ids present are listed, in id order.
    for (int32_t id = 0; id < groups; ++id)
        if (counts[id] > 0) ImGui::Text("%s (x %d)", Instance_Name(db, table, id), int(counts[id]));
    ImGui::Text("Total groups: %d", int(total_groups));
    ImGui::Text("Total spawners: %d", int(total_spawners));
}

// The generator line of the level list.
void Draw_Level_Info(const Level_Config& level) {
    ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__level_editor__level_info));
    switch (level.method) {
    case Level_Generation_Method::gen_single_map: {
        // A single-map level reads its first command; with none, it is shown as undefined.
        if (level.tiled_maps.count <= 0) {
            ImGui::TextUnformatted("Single: <undefined>");
            break;
        }
        const std::string& name = level.tiled_maps.items[0].map_editor_id;
        if (const Level_Meta_Data* row = Find_Level_Meta_Data(name.c_str()))
            ImGui::Text("Single: %s (%dx%d)", row->display_name, int(row->map_width), int(row->map_height));
        else
            ImGui::Text("Single: %s (unknown map)", name.c_str());
        break;
    }
    case Level_Generation_Method::gen_maze: {
        const glm::ivec2 size = Get_Level_Map_Size(level);
        ImGui::Text("Maze: (%dx%d) / (%dx%d)", int(level.maze_params.maze_size.x), int(level.maze_params.maze_size.y),
                    int(size.x), int(size.y));
        break;
    }
    case Level_Generation_Method::gen_dungeon: {
        const glm::ivec2 size = Get_Level_Map_Size(level);
        ImGui::Text("Dungeon: (%dx%d)", int(size.x), int(size.y));
        break;
    }
    default: ImGui::TextUnformatted("???"); break;
    }
    ImGui::PopStyleColor();
    Text_In(tools__level_editor__less_emphasis_colored, level.developer_notes.c_str());
}

enum Level_Action { ACTION_NONE, ACTION_ADD, ACTION_DELETE, ACTION_UP, ACTION_DOWN, ACTION_COPY, ACTION_PASTE };

// Applies the frame's one action. Draw_Levels offers each action only when its indices exist, so
// delete, move, copy and paste can index the selected level directly.
void Apply_Level_Action(Level_Action action, std::vector<Level_Config>& levels, Level_Editor_Globals& globals) {
    int32_t& selected = globals.state.selected_level;
    const int32_t n = int32_t(levels.size());
    switch (action) {
    // Adds a default level at the end; the selection stays where it was.
    case ACTION_ADD: levels.emplace_back(); break;
    case ACTION_DELETE:
        levels.erase(levels.begin() + selected);
        // n is the size before the erase, so n - 2 is the new last index: deleting the last of 3
        // levels (selected 2) selects 1. Deleting the only level leaves 0 with an empty list,
        // which later checks treat as invalid.
        selected = std::min(std::max(selected, 0), std::max(n - 2, 0));
        break;
    case ACTION_UP:
        std::swap(levels[size_t(selected)], levels[size_t(selected - 1)]);
        --selected;
        break;
    case ACTION_DOWN:
        std::swap(levels[size_t(selected)], levels[size_t(selected + 1)]);
        ++selected;
        break;
    // The copy is held apart from the sequence, so it survives edits, deletes and a change of
    // sequence; pasting overwrites the selected level and keeps the copy for more pastes.
    case ACTION_COPY: globals.clipboard = std::make_unique<Level_Config>(levels[size_t(selected)]); break;
    case ACTION_PASTE:
        if (globals.clipboard) levels[size_t(selected)] = *globals.clipboard;
        break;
    case ACTION_NONE: break;
    }
}

void Draw_Levels(const Tweak_DB& db, Level_Sequence_Config& sequence, Level_Editor_Globals& globals) {
    std::vector<Level_Config>& levels = sequence.levels;
    int32_t& selected = globals.state.selected_level;
    const int32_t n = int32_t(levels.size());
    const bool valid = selected >= 0 && selected <= n - 1;
    // One action a frame, taken after every button is drawn, so each button's
    // condition reads the list as it was shown.
    Level_Action action = ACTION_NONE;
    if (ImGui::Button("Add New Level")) action = ACTION_ADD;
    if (valid) {
        ImGui::SameLine();
        if (ImGui::Button("Delete Level")) action = ACTION_DELETE;
    }
    if (valid && selected > 0) {
        ImGui::SameLine();
        if (ImGui::Button("Move up")) action = ACTION_UP;
    }
    if (valid && selected < n - 1) {
        ImGui::SameLine();
        if (ImGui::Button("Move down")) action = ACTION_DOWN;
    }
    if (valid) {
        ImGui::SameLine();
        if (ImGui::Button("Copy Level")) action = ACTION_COPY;
        if (globals.clipboard) {
            ImGui::SameLine();
            if (ImGui::Button("Paste Level")) action = ACTION_PASTE;
        }
    }
    Apply_Level_Action(action, levels, globals);

    ImGui::Separator();
    ImGui::Columns(6, "level_list", true);
    // Fixed pixel offsets for each column; Info gets the wide one.
    static const float OFFSETS[6] = {0.0f, 40.0f, 420.0f, 480.0f, 540.0f, 600.0f};
    static const char* const HEADERS[6] = {"#", "Info", "Captains", "E-Groups", "Spawners", "Prisoner"};
    for (int c = 0; c < 6; ++c) ImGui::SetColumnOffset(c, OFFSETS[c]);
    for (int c = 0; c < 6; ++c) {
        ImGui::TextUnformatted(HEADERS[c]);
        ImGui::NextColumn();
    }
    ImGui::Separator();
    // The size is read again because the action above may have just changed it.
    for (int32_t i = 0; i < int32_t(levels.size()); ++i) {
        const Level_Config& level = levels[size_t(i)];
        char label[32];
        // Row numbers start at 1; the text after ## keeps the widget id apart from other widgets
        // with the same number.
        snprintf(label, sizeof label, "%d##level_row", int(i + 1));
        // SpanAllColumns makes the whole row clickable.
        if (ImGui::Selectable(label, i == selected, ImGuiSelectableFlags_SpanAllColumns)) selected = i;
        ImGui::NextColumn();
        Draw_Level_Info(level);
        ImGui::NextColumn();
        ImGui::Text("%d", int(Count_Level_Captain_Groups(db, level)));
        ImGui::NextColumn();
        ImGui::Text("%d", int(Count_Level_Enemy_Groups(level)));
        ImGui::NextColumn();
        ImGui::Text("%d", int(Count_Level_Spawners(level)));
        ImGui::NextColumn();
        ImGui::TextUnformatted(Enum_Name(db, "Minion_Id", int32_t(level.prisoner_id)));
        ImGui::NextColumn();
    }
    ImGui::Columns(1);
}

}  // namespace

// --- Interface ---------------------------------------------------------------------------

Level_Editor_State& Get_Level_Editor_State() { return Globals().state; }
bool Level_Clipboard_Holds() { return Globals().clipboard != nullptr; }
// With the copy freed, Paste Level stays hidden.
void Level_Clipboard_Clear() { Globals().clipboard.reset(); }

// Draws nothing and returns false when the database has no registry, or the type is unknown or not
// an enumeration.
bool Enum_Combo_By_Type_Name(const Tweak_DB& db, const char* label, const char* type_name, int32_t* value) {
    const Type_Descriptor* type = db.registry ? db.registry->Find_Type(Djb2_Hash(type_name)) : nullptr;
    if (!type || !type->Is_Enum()) return false;
    return Enum_Combo(label, type, value, nullptr, 0);
}

template <typename Id>
void Id_Multiset_Editor(const Tweak_DB& db, const char* type_name, std::vector<Id>& ids, int32_t slots,
                        bool groups_only) {
    const int table = Id_Table<Id>();
    // known bounds both the counts and every loop: ids at or past it are neither shown nor
    // offered.
    const int32_t known = std::min(Table_Size(db, table), int32_t(ID_MULTISET_CAPACITY));
    int32_t counts[ID_MULTISET_CAPACITY] = {};
    for (Id id : ids)
        if (int32_t(id) >= 0 && int32_t(id) < known) ++counts[int32_t(id)];
    const int32_t size = int32_t(ids.size());
    // For example, 5 slots holding {1, 1, 2} give counts of 2 and 1 and a free of 2, so id 1's
    // slider runs 1..4 and id 2's runs 1..3.
    const int32_t free = std::max(0, slots - size);

    ImGui::PushID(&ids);
    ImGui::PushItemWidth(80.0f);
    bool edited = false;
    for (int32_t v = 0; v < known; ++v) {
        if (counts[v] <= 0) continue;
        const char* name = Instance_Name(db, table, v);
        ImGui::PushID(name);
        // The x button sets the id's count to zero, and the rewrite below then drops it.
        if (ImGui::Button("x")) {
            counts[v] = 0;
            edited = true;
        } else {
            ImGui::SameLine();
            int count = counts[v];
            // The slider's floor of 1 leaves removal to the x button; AlwaysClamp keeps typed
            // values in range.
            if (ImGui::SliderInt(name, &count, 1, counts[v] + free, "%d", ImGuiSliderFlags_AlwaysClamp)) {
                counts[v] = count;
                edited = true;
            }
        }
        ImGui::PopID();
    }
    ImGui::PopItemWidth();

    if (edited) {
        // The list is written back sorted; what names no record goes now, said once.
        for (Id id : ids)
            if (int32_t(id) < 0 || int32_t(id) >= known)
                Log_Message("Id_Multiset_Editor: %s %d names no record; dropped from the list.", type_name, int(id));
        // The rebuilt list holds counts[v] copies of each id in ascending order, so {2, 1, 1}
        // becomes {1, 1, 2}.
        ids.clear();
        for (int32_t v = 0; v < known; ++v) ids.insert(ids.end(), size_t(counts[v]), Id(v));
    }

    // The add button shows only while a slot is free; the second check inside keeps a pick from
    // overfilling the list.
    if (int32_t(ids.size()) < slots) {
        if (ImGui::Button("+##add_element")) ImGui::OpenPopup("add_element_popup");
        if (ImGui::BeginPopup("add_element_popup")) {
            for (int32_t v = 0; v < known; ++v) {
                if (!Is_Offered<Id>(db, v, groups_only)) continue;
                if (ImGui::Selectable(Instance_Name(db, table, v))) {
                    if (int32_t(ids.size()) < slots) ids.push_back(Id(v));
                    ImGui::CloseCurrentPopup();
                }
            }
            ImGui::EndPopup();
        }
        ImGui::SameLine();
    }
    // A list may hold more ids than slots, for example after a smaller template is chosen; it is
    // then shown in the error colour and nothing more can be added.
    if (int32_t(ids.size()) > slots) {
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__level_editor__error));
        ImGui::Text("%d/%d %s slots used (out of fit).", int(ids.size()), int(slots), type_name);
        ImGui::PopStyleColor();
    } else {
        ImGui::Text("%d/%d %s slots used.", int(ids.size()), int(slots), type_name);
    }
    ImGui::PopID();
}

// Explicit instantiations for the two id types that map commands use.
template void Id_Multiset_Editor<Spawner_Config_Id>(const Tweak_DB&, const char*, std::vector<Spawner_Config_Id>&,
                                                     int32_t, bool);
template void Id_Multiset_Editor<Group_Spawn_Config_Id>(const Tweak_DB&, const char*,
                                                         std::vector<Group_Spawn_Config_Id>&, int32_t, bool);

void Map_Template_Selector(std::string& map_editor_id) {
    const Level_Meta_Data_View templates = Get_All_Level_Meta_Data();
    const Level_Meta_Data* current = Find_Level_Meta_Data(map_editor_id.c_str());
    // An id naming no template gets a Reset button to the first template instead of a combo, so a
    // stale name is never replaced without a click.
    if (!current) {
        ImGui::TextUnformatted("Unknown map specified");
        if (templates.count > 0) {
            ImGui::SameLine();
            if (ImGui::Button("Reset")) map_editor_id = templates.rows[0].display_name;
        }
        return;
    }
    // One buffer holds the preview label and then each row's label; snprintf cuts long names at
    // its size.
    char label[192];
    snprintf(label, sizeof label, "%s (%dx%d)", current->display_name, int(current->map_width), int(current->map_height));
    if (!ImGui::BeginCombo("##map_name", label)) return;
    for (int32_t i = 0; i < templates.count; ++i) {
        const Level_Meta_Data& row = templates.rows[i];
        snprintf(label, sizeof label, "%s (%dx%d)", row.display_name, int(row.map_width), int(row.map_height));
        // Index-based ids keep rows apart even when two labels read the same.
        ImGui::PushID(i);
        // The current row is the one whose address equals the row found for the id.
        if (ImGui::Selectable(label, &row == current)) map_editor_id = row.display_name;
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

void Draw_Level_Edit_Panel(Tweak_DB& db, int32_t sequence_id, Level_Sequence_Config& sequence, int32_t index) {
    // The selection can outlast the list, after a delete, a sequence change or "Select current
    // level", so it is checked every frame.
    if (index < 0 || index >= int32_t(sequence.levels.size())) {
        ImGui::TextUnformatted("Invalid selection.");
        return;
    }
    Level_Config& level = sequence.levels[size_t(index)];
    ImGui::PushID(&level);
    ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__level_editor__header_color));
    ImGui::Text("Level %d", int(index + 1));
    ImGui::PopStyleColor();
    ImGui::SameLine();
    // Only writes the two debug variables with this sequence and level.
    if (ImGui::Button("Jump to this level")) {
        debug__jump_to_this_level_seq = sequence_id;
        debug__jump_to_this_level_idx = index;
    }

    // Each Group_Heading closes the group before it, and End_Group closes the last, so headings
    // and End_Group must stay paired.
    Group_Heading("Developer Notes", true);
    // A growing text: notes of any length are kept whole, and written only when typed in.
    ImGui::InputTextMultiline("##source", &level.developer_notes, ImVec2(-FLT_MIN, ImGui::GetTextLineHeight() * 4.0f));

    Group_Heading("Level Setup", false);
    Enum_Field(db, "Level Look", "Level_Look_Config_Id", level.level_look);
    Enum_Field(db, "Level Goal", "Level_Goal", level.level_goal);
    Enum_Field(db, "Level Script", "Assets::Asset_Id", level.level_script);
    Enum_Field(db, "Healing", "Spawn_Probability", level.spawn_healing);
    Enum_Field(db, "Chest", "Spawn_Probability", level.spawn_chest);
    Enum_Field(db, "Spirit Dispenser", "Spawn_Probability", level.spawn_spirit_dispenser);
    Enum_Field(db, "Golem", "Spawn_Probability", level.spawn_golem);
    Enum_Field(db, "Prisoner minion", "Minion_Id", level.prisoner_id);
    Enum_Field(db, "Level Name Override", "L10n::Id", level.display_name_override);
    Enum_Field(db, "Music Override", "Music_Track", level.music_track_override);
    ImGui::Checkbox("Highlight final goal", &level.highlight_final_goal_entity);
    ImGui::Checkbox("Spawn escaper", &level.spawn_escaper);
    ImGui::Checkbox("No minions", &level.no_minions);
    // A negative seed means none: the box then shows unticked, and ticking it starts the seed at
    // 0.
    if (level.static_seed < 0) {
        bool fixed = false;
        if (ImGui::Checkbox("Static seed", &fixed) && fixed) level.static_seed = 0;
    } else {
        ImGui::InputInt("Static seed", &level.static_seed, 1, 100);  // a negative value turns it off again
    }
    ImGui::Checkbox("Is debug level", &level.is_debug_only);
    ImGui::Checkbox("Debug: Allow multiple sprite batches", &level.allow_multiple_sprite_batches);

    Group_Heading("Tiled Map Configuration", false);
    Draw_Tiled_Maps(db, level);

    Group_Heading("Generator Setup", false);
    Draw_Generator_Setup(db, level);
    End_Group();
    ImGui::PopID();
}

void Draw_Level_Sequence_Editor(Tweak_DB* db) {
    if (!db) {
        ImGui::TextUnformatted("Tweak DB not available");
        return;
    }
    Draw_Tweak_DB_Storage(*db);
    Level_Editor_Globals& globals = Globals();
    Level_Editor_State& state = globals.state;
    if (ImGui::CollapsingHeader("Level Sequence Selection", ImGuiTreeNodeFlags_DefaultOpen)) {
        // Copies the last played sequence and level; they are range-checked below and in the edit
        // panel, like any other selection.
        if (ImGui::Button("Select current level")) {
            state.selected_sequence = debug__last_level_seq;
            state.selected_level = debug__last_level_idx;
        }
        // A newly picked sequence starts at its first level.
        if (Sequence_Combo(*db, &state.selected_sequence)) state.selected_level = 0;
    }
    const int32_t sequence_count = Table_Size(*db, CONFIG_TABLE_Level_Sequence_Config);
    // Checked before Get_Level_Sequence_Config, which is only ever called here with an index
    // inside the table.
    if (state.selected_sequence < 0 || state.selected_sequence >= sequence_count) {
        ImGui::TextUnformatted("Invalid selection.");
        return;
    }
    Level_Sequence_Config& sequence = *db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(state.selected_sequence));
    if (ImGui::CollapsingHeader("Level Sequence Configuration")) Draw_Sequence_Configuration(*db, sequence);
    if (ImGui::CollapsingHeader("Level Sequence Statistics")) Draw_Sequence_Statistics(*db, sequence);
    // Levels is drawn before Level Edit, so an action taken this frame already shows in the edit
    // panel.
    if (ImGui::CollapsingHeader("Levels", ImGuiTreeNodeFlags_DefaultOpen)) Draw_Levels(*db, sequence, globals);
    if (ImGui::CollapsingHeader("Level Edit", ImGuiTreeNodeFlags_DefaultOpen))
        Draw_Level_Edit_Panel(*db, state.selected_sequence, sequence, state.selected_level);
}
