/*
 * Draws an editor for every registered tweak value in two views over the same instances: a flat
 * list narrowed by a text filter, and the category tree. Editor settings, filter text and column
 * state live in one function-local static, so they persist across frames and across closing the
 * tool. Both views edit through Edit_Tweak, which hands the instance's first reflected field to
 * the shared value editor.
 */
#include "tools/global_tweak_window.h"

#include "engine/reflection/tweak_registry.h"
#include "engine/reflection/tweaks_engine.h"
#include "tools/text_filter.h"
#include "tools/tweak_editor.h"

#include <imgui.h>

namespace {

constexpr float VALUE_COLUMN_START = 280.0f;

struct Global_Tweak_State {
    Tweak_Editor_Settings settings;
    // Each column set places its divider once, and after that the user's dragged position is kept.
    bool filtered_columns_unset = true;
    bool tree_columns_unset = true;
    Text_Filter filter;
};

Global_Tweak_State& State() {
    static Global_Tweak_State state;
    return state;
}

void Begin_Value_Columns(const char* id, bool& unset) {
    ImGui::Columns(2, id, true);
    if (unset) {
        ImGui::SetColumnOffset(1, VALUE_COLUMN_START);
        unset = false;
    }
}

void Edit_Tweak(const Tweak_Editor_Settings& settings, const Instance_Entry& entry, const char* label) {
    // A tweak's registered type wraps its one real field, whose options carry the
    // value's flags, default and range: the value is edited as that field.
    if (!entry.type || entry.type->fields.empty()) return;
    const Field_Descriptor& field = entry.type->fields[0];
    static const Default_Modified_Test test;
    Edit_Reflected_Value(test, settings, &field.options, field.type, label, entry.instance);
}

void Draw_Category(const Tweak_Editor_Settings& settings, const Tweak_Category& category) {
    const glm::vec4& folder = tools__folder_color;
    for (const std::unique_ptr<Tweak_Category>& child : category.children) {
        // The folder colour wraps only the node label, so the values inside draw in the normal
        // text colour.
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(folder.x, folder.y, folder.z, folder.w));
        const bool open = ImGui::TreeNode(child->name.c_str());
        ImGui::PopStyleColor();
        if (!open) continue;
        Draw_Category(settings, *child);
        // TreePop pairs only with a node that opened, which is why closed nodes skip past it.
        ImGui::TreePop();
    }
    // At each level, values come after the subcategories.
    for (const Tweak_Value_Entry& value : category.values) Edit_Tweak(settings, value.instance, value.name.c_str());
}

}  // namespace

void Draw_Global_Tweak_Window(Tweak_DB*) {
    Tweak_Registry& registry = Tweak_Registry::Get();
    Global_Tweak_State& state = State();
    Draw_Editor_Settings(state.settings);

    if (ImGui::CollapsingHeader("Tweak Values Filtered", ImGuiTreeNodeFlags_DefaultOpen)) {
        state.filter.Draw("Filter (inc,-exc)");
        Begin_Value_Columns("tweak_values_filtered", state.filtered_columns_unset);
        // With no terms, the list stays empty instead of showing every value.
        if (state.filter.Has_Terms()) {
            int count = 0;
            const Instance_Entry* entries = registry.Get_Instance_Registry().Get_Instances(&count);
            for (int i = 0; i < count; ++i) {
                // Instances without a registered name are skipped.
                const char* name = registry.Find_Value_Name(int(entries[i].id));
                if (name && state.filter.Passes(name)) Edit_Tweak(state.settings, entries[i], name);
            }
        } else {
            ImGui::TextUnformatted("No results.");
        }
        // This returns to one column so the next header lays out normally.
        ImGui::Columns(1);
    }

    if (ImGui::CollapsingHeader("Tweak Values", ImGuiTreeNodeFlags_DefaultOpen)) {
        Begin_Value_Columns("tweak_values", state.tree_columns_unset);
        Draw_Category(state.settings, registry.Get_Root_Category());
        ImGui::Columns(1);
    }
}
