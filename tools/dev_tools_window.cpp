/*
 * Implements the tools window behind the factory, keeping registered tools in a fixed array of 16
 * places with a parallel array of open flags. Each frame, Update flips open flags from the
 * function keys and the pad's left shoulder. It switches the imgui back end on while any tool is
 * open, runs before_draw, and draws every open tool inside one pushed set of tool styles. It
 * switches imgui off once nothing is open. The destructor drops the callbacks and empties the
 * tweak clipboard.
 */
#include "tools/dev_tools_window.h"

#include "engine/core/frame_stats.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "tools/global_tweak_window.h"
#include "tools/imgui_backend.h"
#include "tools/log_window.h"
#include "tools/task_profiler_window.h"
#include "tools/tool_colors.h"
#include "tools/tweak_db_window.h"
#include "tools/tweak_editor.h"

#include <imgui.h>

namespace {

// These are indexes into the constructor's registration order, so moving or inserting a tool there
// changes which entry gets the pad toggle and the bare FPS window.
enum { MINI_FPS_ENTRY = 4, PROFILER_ENTRY = 3 };
constexpr int32_t TRANSPARENT_BACKGROUND_KEY = KEY_F1 + 9;  // F10

void Draw_Mini_Fps(Tweak_DB*) { ImGui::Text("FPS: %.1f", Get_FPS()); }


class Dev_Tools_Window_Impl final : public Dev_Tools_Window {
public:
    // The order of these calls fixes indexes 0 to 4, which the enum above relies on.
    explicit Dev_Tools_Window_Impl(const Dev_Tools_Inputs& inputs_) : inputs(inputs_) {
        Add_Entry("Global Tweak", KEY_F1 + 0, Draw_Global_Tweak_Window);
        Add_Entry("Tweak DB", KEY_F1 + 1, Draw_Tweak_DB_Window);
        Add_Entry("Log", KEY_F1 + 2, Draw_Log_Window);
        Add_Entry("Task Profiler", KEY_F1 + 3, Draw_Task_Profiler);
        Add_Entry("Mini FPS", KEY_F1 + 8, Draw_Mini_Fps);
    }

    ~Dev_Tools_Window_Impl() override {
        // The draw callbacks are released newest first, before the clipboard is emptied.
        for (int32_t i = count - 1; i >= 0; --i) entries[i].draw = nullptr;
        Tweak_Clipboard_Clear();
    }

    // Both report false when imgui is off or has no context, so the game keeps its input whenever
    // no tool window is shown.
    bool Wants_Keyboard() const override { return Imgui_Running() && ImGui::GetIO().WantCaptureKeyboard; }
    bool Wants_Mouse() const override { return Imgui_Running() && ImGui::GetIO().WantCaptureMouse; }

    bool Add_Entry(const char* name, int32_t key, Dev_Tool_Draw draw) override {
        // Places are a fixed array, so past DEV_TOOLS_MAX_ENTRIES the tool is dropped with a log
        // line.
        if (count >= DEV_TOOLS_MAX_ENTRIES) {
            Log_Message("Dev_Tools_Window::Add_Entry: all %d places are taken; '%s' is not added.",
                        int(DEV_TOOLS_MAX_ENTRIES), name ? name : "");
            return false;
        }
        // A null name becomes an empty title; the pointer itself is stored, not the characters.
        entries[count] = Dev_Tool_Entry{name ? name : "", key, std::move(draw)};
        open[count] = false;
        ++count;
        return true;
    }

    void Update(Tweak_DB* db) override {
        // Input is read before the open check, so a key pressed this frame opens its tool in this
        // same frame.
        Toggle_From_Input();
        if (Any_Open() && inputs.imgui) inputs.imgui->Set_Active(true);
        if (!inputs.imgui || !inputs.imgui->Is_Active()) return;
        if (inputs.before_draw) inputs.before_draw();
        Draw_Tools(db);
        // Closing the last tool (F4 again, say) still runs one frame with imgui active, drawing no
        // tool windows, and only then turns imgui off.
        if (!Any_Open()) inputs.imgui->Set_Active(false);  // imgui stops from the next frame
    }

    int32_t Entry_Count() const override { return count; }
    const Dev_Tool_Entry& Entry(int32_t index) const override { return entries[index]; }
    // This is bounds-checked, unlike Entry, which indexes the array directly.
    bool Is_Open(int32_t index) const override { return index >= 0 && index < count && open[index]; }
    bool Any_Open() const override {
        for (int32_t i = 0; i < count; ++i)
            if (open[i]) return true;
        return false;
    }

private:
    // The context check keeps GetIO from being called before imgui exists.
    bool Imgui_Running() const { return inputs.imgui && inputs.imgui->Is_Active() && ImGui::GetCurrentContext(); }

    void Toggle_From_Input() {
        if (inputs.keyboard) {
            // Every entry bound to the pressed key flips, so tools sharing a key open and close
            // together.
            for (int32_t i = 0; i < count; ++i)
                if (inputs.keyboard->Is_Pressed(entries[i].key)) open[i] = !open[i];
        }
        // The count check keeps the fixed profiler index inside the registered tools; only pad 0
        // is read.
        if (inputs.gamepads && PROFILER_ENTRY < count && inputs.gamepads->Is_Connected(0)) {
            const bool now = inputs.gamepads->Current(0).buttons[GAMEPAD_LEFT_BUMPER];
            const bool before = inputs.gamepads->Previous(0).buttons[GAMEPAD_LEFT_BUMPER];
            // Only the rising edge counts: while the button is held, both states are true and
            // nothing flips.
            if (now && !before) open[PROFILER_ENTRY] = !open[PROFILER_ENTRY];
        }
    }

    void Draw_Tools(Tweak_DB* db) {
        // Four style variables and three colours are pushed here, and the counts popped at the end
        // must match them.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, To_Im(tools__layout__window_padding));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, To_Im(tools__layout__frame_padding));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, To_Im(tools__layout__item_spacing));
        ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing, To_Im(tools__layout__item_inner_spacing));
        ImGui::PushStyleColor(ImGuiCol_Button, To_Im(tools__colors__button_color));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, To_Im(tools__colors__button_active_color));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, To_Im(tools__colors__button_hovered_color));
        // The window colour is taken once, on the first draw, so that turning transparency off
        // restores it; later style changes to it are not seen.
        if (!background_taken) {
            background = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
            background_taken = true;
        }
        // The key flips transparency for all tool windows at once, and it is read only on frames
        // the tools draw.
        if (inputs.keyboard && inputs.keyboard->Is_Pressed(TRANSPARENT_BACKGROUND_KEY))
            transparent_background = !transparent_background;

        for (int32_t i = 0; i < count; ++i) {
            if (!open[i]) continue;
            ImGuiWindowFlags flags = 0;
            if (i == MINI_FPS_ENTRY) {
                flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
                ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver, ImVec2(0.0f, 0.0f));
            } else {
                // Position and size apply only when imgui has no saved state for the window, so a
                // moved window keeps its place.
                ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
                ImGui::SetNextWindowSize(ImVec2(650.0f, 580.0f), ImGuiCond_FirstUseEver);
            }
            ImGui::PushStyleColor(ImGuiCol_WindowBg, transparent_background ? ImVec4(0, 0, 0, 0) : background);
            // End must follow Begin even when Begin returns false; the contents are drawn only
            // when it returns true.
            if (ImGui::Begin(entries[i].name, nullptr, flags) && entries[i].draw) entries[i].draw(db);
            ImGui::End();
            ImGui::PopStyleColor();
        }
        if (tools__show_imgui_example) ImGui::ShowDemoWindow();
        ImGui::PopStyleColor(3);
        ImGui::PopStyleVar(4);
    }

    // These are copied inputs; the objects they point to are not owned.
    Dev_Tools_Inputs inputs;
    Dev_Tool_Entry entries[DEV_TOOLS_MAX_ENTRIES];
    // Only the first count places of this and entries are meaningful.
    bool open[DEV_TOOLS_MAX_ENTRIES] = {};
    int32_t count = 0;
    bool transparent_background = false;
    bool background_taken = false;
    // This is valid only once background_taken is set.
    ImVec4 background;
};

}  // namespace

std::unique_ptr<Dev_Tools_Window> Create_Dev_Tools_Window(const Dev_Tools_Inputs& inputs) {
    return std::make_unique<Dev_Tools_Window_Impl>(inputs);
}
