/*
 * Implements the Tweak DB window. One function-static state holds the editor settings, the name
 * filter and the one-time column setup. Each table's records that pass the filter go to
 * Edit_Reflected_Value with a Snapshot_Modified_Test, so a record's top row compares against its
 * loaded snapshot.
 */
#include "tools/tweak_db_window.h"

#include "engine/reflection/tweaks_engine.h"
#include "game/schema/tweak_db.h"
#include "tools/text_filter.h"
#include "tools/tool_colors.h"

#include <imgui.h>

namespace {

constexpr float VALUE_COLUMN_START = 280.0f;

struct Tweak_DB_Window_State {
    Tweak_Editor_Settings settings;
    bool columns_unset = true;
    Text_Filter filter;
};

// Function-static, so settings, filter text and column setup persist across draws and are shared
// by every call.
Tweak_DB_Window_State& State() {
    static Tweak_DB_Window_State state;
    return state;
}

// Skips entries with no instance or a name the filter rejects.
void Draw_Table(const Tweak_DB& db, int table, const Tweak_DB_Window_State& state) {
    const Type_Descriptor* type = db.Table_Type(table);
    if (!type) return;
    for (const Tweak_DB_Instance& entry : db.tables[table]) {
        if (!entry.instance || !state.filter.Passes(entry.name)) continue;
        Field_Options options;
        // The options object lives for this one entry. Its default is the loaded snapshot, so the
        // record row's "Reset" copies the snapshot back.
        options.default_value = entry.snapshot;
        // The test is bound to this exact options object, so nested fields, which carry their own
        // options, fall back to no modified mark from it.
        const Snapshot_Modified_Test test(options);
        Edit_Reflected_Value(test, state.settings, &options, type, entry.name, entry.instance);
    }
}

}  // namespace

bool Snapshot_Modified_Test::Is_Modified(const Field_Options& other, const void* value) const {
    // Matches by address, not contents: only the record's own options object counts. It also needs
    // a default present that differs from the value.
    return &other == options && options->default_value && !options->default_value->Equals(value);
}

void Draw_Tweak_DB_Storage(Tweak_DB& db) {
    if (!ImGui::CollapsingHeader("Storage", ImGuiTreeNodeFlags_DefaultOpen)) return;
    if (ImGui::Button("Save")) db.Save();
    if (db.Is_Modified()) {
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__modified_color));
        ImGui::SameLine();
        ImGui::TextUnformatted("(*)");
        ImGui::SameLine();
        ImGui::TextUnformatted(db.path.c_str());
        ImGui::PopStyleColor();
    } else {
        ImGui::SameLine();
        ImGui::TextUnformatted(db.path.c_str());
    }
    ImGui::SameLine();
    if (ImGui::Button("Reset all values")) db.Reset_All_Values();
}

void Draw_Tweak_DB_Window(Tweak_DB* db) {
    Tweak_DB_Window_State& state = State();
    Draw_Editor_Settings(state.settings);
    if (!db) {
        ImGui::TextUnformatted("Tweak DB not available");
        return;
    }
    Draw_Tweak_DB_Storage(*db);
    if (!ImGui::CollapsingHeader("Tweak DB", ImGuiTreeNodeFlags_DefaultOpen)) return;
    // The button is read before the filter is drawn but acted on after it, so a reset in the same
    // frame as typing wins and clears the text.
    const bool reset = ImGui::Button("Reset");
    ImGui::SameLine();
    state.filter.Draw("Filter (inc,-exc)");
    if (reset) {
        state.filter.Clear();
    }
    ImGui::Columns(2, "tweak_db", true);
    // The column split is set only once, so a divider the user drags afterwards stays where it was
    // put.
    if (state.columns_unset) {
        ImGui::SetColumnOffset(1, VALUE_COLUMN_START);
        state.columns_unset = false;
    }
    const ImVec4 folder = To_Im(tools__folder_color);
    for (int k = 0; k < db->type_order_count; ++k) {
        const int table = db->type_order[k];
        const Type_Descriptor* type = db->Table_Type(table);
        if (!type) continue;
        // A reset collapses every type node. Any active filter term forces them open so matches
        // are visible; with no terms the user's open state is left alone.
        if (reset) ImGui::SetNextItemOpen(false);
        else if (state.filter.Has_Terms()) ImGui::SetNextItemOpen(true);
        ImGui::PushStyleColor(ImGuiCol_Text, folder);
        const bool open = ImGui::TreeNode(type->name.C_Str());
        ImGui::PopStyleColor();
        if (!open) continue;
        Draw_Table(*db, table, state);
        ImGui::TreePop();
    }
    ImGui::Columns(1);
}
