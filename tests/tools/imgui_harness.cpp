/*
 * Runs imgui without a window or GL for tests. The constructor makes a private context with the
 * tool font, and the destructor restores whichever context was current before. Frame drives one
 * whole imgui frame: it feeds the harness's keyboard and mouse records, draws the caller's code
 * inside one fixed window that covers the display and, when read_back is set, keeps the logged
 * text and rebuilds the runs of drawn glyphs from the vertex buffers. Find and Find_Run search the
 * runs of the last frame drawn. The Click, Drag, Type and Press_Key helpers then play their input
 * over several frames.
 */
#include "tools/imgui_harness.h"

#include "tools/imgui_backend.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <map>
#include <utility>

Headless_Imgui::Headless_Imgui(float width_, float height_) : width(width_), height(height_) {
    // The context current before is kept so the destructor can make it current again.
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With no ini or log file, window state and logs stay in memory, so a run neither reads nor
    // writes settings on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    Imgui_Configure(io);
    io.MouseDrawCursor = false;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // as the back end on this GL
    io.DisplaySize = ImVec2(width, height);
    Imgui_Add_Tool_Font(*io.Fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Building the atlas gives every glyph its UV corners, which Read_Glyphs matches against
    // vertex UVs. The pixels are never uploaded, because nothing is rendered.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // The mouse starts off the display at (-1, -1), so nothing is hovered until a helper moves it.
    mouse.x = mouse.y = -1.0f;
}

Headless_Imgui::~Headless_Imgui() {
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
}

void Headless_Imgui::Frame(const Draw& draw) {
    // Makes this harness's context current on every frame, because another context may have been
    // made current since the last one.
    ImGui::SetCurrentContext(context);
    keyboard.Begin_Frame();
    mouse.Begin_Frame();
    // The clock advances by a fixed 1/60 s per frame, so any timing inside imgui depends only on
    // how many frames are drawn.
    Imgui_Feed_Input(ImGui::GetIO(), 1.0f / 60.0f, &keyboard, &mouse);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    // The window is pinned at the origin, sized to the display and has no title bar, so glyph
    // positions depend only on the drawn code and can be clicked as screen coordinates.
    ImGui::Begin("Test", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    // Logging with open_depth forces tree nodes open down to that depth for this frame. The buffer
    // is copied before LogFinish, which ends the capture.
    if (read_back) ImGui::LogToBuffer(open_depth);
    if (draw) draw();
    if (read_back) {
        text = GImGui->LogBuffer.c_str();
        ImGui::LogFinish();
    }
    ImGui::End();
    ImGui::Render();
    // Glyphs are read only after Render, when this frame's draw data is complete.
    if (read_back) Read_Glyphs();
    keyboard.End_Frame();
}

void Headless_Imgui::Frames(const Draw& draw, int count) {
    // A count of zero or less draws nothing.
    for (int i = 0; i < count; ++i) Frame(draw);
}

int Headless_Imgui::Count(const std::string& part) const {
    int n = 0;
    // The search resumes after the whole match, so matches never overlap: "aa" is found once in
    // "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Rebuilds runs by spotting glyph quads in the vertex buffers. A vertex whose UV equals a glyph's
// top-left atlas corner starts a candidate, and the candidate counts only if the next three
// vertices carry that glyph's right and bottom UV edges.
void Headless_Imgui::Read_Glyphs() {
    runs.clear();
    const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    // Glyphs of the first font, keyed by their top-left UV. If two glyphs share a corner, the
    // later one in Glyphs wins.
    std::map<std::pair<float, float>, const ImFontGlyph*> by_uv;
    for (const ImFontGlyph& glyph : font->Glyphs) by_uv[{glyph.U0, glyph.V0}] = &glyph;
    // The font size is used both as the height of a run's box and as the widest gap allowed inside
    // one run.
    const float line = ImGui::GetFontSize();
    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; data && n < data->CmdListsCount; ++n) {
        // A glyph is a quad of four vertices carrying its atlas corners in order.
        const ImVector<ImDrawVert>& v = data->CmdLists[n]->VtxBuffer;
        // Runs begin afresh for each draw list: only runs added since first_run can be extended.
        size_t first_run = runs.size();
        // The bound i + 3 keeps all four vertices of a candidate quad inside the buffer.
        for (int i = 0; i + 3 < v.Size; ++i) {
            auto found = by_uv.find({v[i].uv.x, v[i].uv.y});
            if (found == by_uv.end()) continue;
            const ImFontGlyph& g = *found->second;
            // The check expects the quad's corners in the order top-left, top-right, bottom-right,
            // bottom-left, and compares only the UV components that must equal U1 or V1.
            if (v[i + 1].uv.x != g.U1 || v[i + 2].uv.x != g.U1 || v[i + 2].uv.y != g.V1 || v[i + 3].uv.y != g.V1)
                continue;
            // Subtracting the glyph's own Y0 offset gives the line's top, so tall and short glyphs
            // on one line share a top. A glyph drawn at y 100 with Y0 3 gives a top of 97.
            const float top = v[i].pos.y - g.Y0;
            Screen_Text* run = runs.size() > first_run ? &runs.back() : nullptr;
            // A glyph joins the previous run only with the same colour, a top within half a pixel,
            // and a start from 1 px left of the previous right edge up to less than one font size
            // past it. With a 13 px font, a glyph starting 20 px after the last one opens a new
            // run.
            const bool joins = run && run->color == v[i].col && std::fabs(run->top - top) < 0.5f &&
                               v[i].pos.x >= run->right.back() - 1.0f && v[i].pos.x - run->right.back() < line;
            if (!joins) {
                runs.push_back(Screen_Text());
                run = &runs.back();
                run->top = top;
                run->bottom = top + line;
                run->color = v[i].col;
            }
            // Each glyph adds exactly one char, with non-ASCII glyphs written as '?', so index k
            // of text matches left[k] and right[k].
            run->text += char(g.Codepoint < 128 ? g.Codepoint : '?');
            run->left.push_back(v[i].pos.x);
            run->right.push_back(v[i + 2].pos.x);
            // Skips the rest of the matched quad.
            i += 3;
        }
    }
}

// Spaces are stripped from the label because spaces draw no quad. nth counts matches across all
// runs in drawing order, from zero. Inside one run the search resumes one char later, so
// overlapping matches each count. x0 is the left edge of the match's first glyph and x1 the right
// edge of its last, found by index.
const Screen_Text* Headless_Imgui::Find(const std::string& label, int nth, float* x0, float* x1) const {
    std::string wanted;
    for (char c : label)
        if (c != ' ') wanted += c;
    for (const Screen_Text& run : runs) {
        for (size_t at = run.text.find(wanted); at != std::string::npos; at = run.text.find(wanted, at + 1)) {
            if (nth-- > 0) continue;
            if (x0) *x0 = run.left[at];
            if (x1) *x1 = run.right[at + wanted.size() - 1];
            return &run;
        }
    }
    return nullptr;
}

// Unlike Find, the run must equal the label exactly once spaces are stripped.
const Screen_Text* Headless_Imgui::Find_Run(const std::string& text, int nth) const {
    std::string wanted;
    for (char c : text)
        if (c != ' ') wanted += c;
    for (const Screen_Text& run : runs)
        if (run.text == wanted && nth-- == 0) return &run;
    return nullptr;
}

bool Headless_Imgui::Click_Run(const std::string& wanted, const Draw& draw, int nth) {
    const Screen_Text* run = Find_Run(wanted, nth);
    if (!run) return false;
    // Clicks the centre of the run's box.
    return Click_At((run->left.front() + run->right.back()) * 0.5f, (run->top + run->bottom) * 0.5f, draw);
}

// Finds the first run that is exactly `row`, then the first run of `text` whose top lies within 4
// px of it. If no run of `text` is on that line, the loop ends with target null and the method
// returns false.
bool Headless_Imgui::Click_On_Row(const std::string& text, const std::string& row, const Draw& draw) {
    const Screen_Text* line = Find_Run(row);
    if (!line) return false;
    const Screen_Text* target = nullptr;
    for (int n = 0; (target = Find_Run(text, n)); ++n)
        if (std::fabs(target->top - line->top) < 4.0f) break;
    if (!target) return false;
    return Click_At((target->left.front() + target->right.back()) * 0.5f, (target->top + target->bottom) * 0.5f, draw);
}

// Four frames: hover, press, release, then one more frame. Hovering first lets imgui know the item
// under the mouse before the button goes down, and the release frame is where a default imgui
// button reports its click. The method always returns true.
bool Headless_Imgui::Click_At(float x, float y, const Draw& draw) {
    mouse.x = x;
    mouse.y = y;
    Frame(draw);
    mouse.Set_Button(0, true);
    Frame(draw);
    mouse.Set_Button(0, false);
    Frame(draw);
    Frame(draw);  // what the click changed, drawn from the start of a frame
    return true;
}

bool Headless_Imgui::Click(const std::string& label, const Draw& draw, int nth, float dx) {
    float x0 = 0.0f, x1 = 0.0f;
    const Screen_Text* run = Find(label, nth, &x0, &x1);
    if (!run) return false;
    // With dx set, the click lands dx px left of the label's start, on the input box of a labelled
    // field. A label at x0 200 with dx 40 is clicked at x 160.
    const float x = dx != 0.0f ? x0 - dx : (x0 + x1) * 0.5f;
    return Click_At(x, (run->top + run->bottom) * 0.5f, draw);
}

// The button stays down for two frames at the destination before release, and the mouse is left
// there afterwards.
void Headless_Imgui::Drag(float x, float y, float to_x, float to_y, const Draw& draw) {
    mouse.x = x;
    mouse.y = y;
    Frame(draw);
    mouse.Set_Button(0, true);
    Frame(draw);
    mouse.x = to_x;
    mouse.y = to_y;
    Frame(draw);
    Frame(draw);
    mouse.Set_Button(0, false);
    Frame(draw);
}

// Bytes above 127 are pushed as their unsigned value and not decoded as UTF-8: '\xE9' is pushed as
// 233.
void Headless_Imgui::Type(const std::string& typed, const Draw& draw) {
    for (char c : typed) {
        keyboard.Push_Char(uint32_t(uint8_t(c)));
        Frame(draw);
    }
    Press_Key(KEY_ENTER, draw);
}

// The key is down for one frame and up for the next.
void Headless_Imgui::Press_Key(int32_t code, const Draw& draw) {
    const int32_t value = Key_Value_From_Key_Code(code);
    keyboard.Set_Key(true, value);
    Frame(draw);
    keyboard.Set_Key(false, value);
    Frame(draw);
}

// Packs a colour the same way imgui packs draw colours, so a test can compare the result with
// Screen_Text::color.
unsigned Packed_Color(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}
