/*
 * Runs imgui for the developer tools on the engine's own input and GL. The constructor builds a
 * private imgui context and uploads the font atlas as a texture. It also compiles a small shader,
 * makes a vertex and an index buffer, plus a vertex array when the driver has one, and then puts
 * the caller's context back. Each frame, New_Frame takes the requested on or off state, feeds
 * input and starts imgui. Render ends the frame, and Draw streams each draw list into the two
 * buffers and issues one call per command, saving and restoring the GL state it changes. The free
 * functions hold the configuration, font and input feeding shared with the headless tool tests.
 */
#include "tools/imgui_backend.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/graphics/gl_api.h"
#include "engine/graphics/image.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/texture.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <cstddef>
#include <sys/stat.h>

namespace {

// Positions arrive in imgui's display pixels and ProjMtx turns them into clip space; UV and Color
// pass through to the fragment stage unchanged.
const char VERTEX_SHADER[] =
    "uniform mat4 ProjMtx;\n"
    "attribute vec2 Position;\n"
    "attribute vec2 UV;\n"
    "attribute vec4 Color;\n"
    "varying vec2 Frag_UV;\n"
    "varying vec4 Frag_Color;\n"
    "void main()\n"
    "{\n"
    "\tFrag_UV = UV;\n"
    "\tFrag_Color = Color;\n"
    "\tgl_Position = ProjMtx * vec4(Position.xy,0,1);\n"
    "}\n";

// Each pixel is the vertex colour times the bound texture, so the same program draws both text and
// plain shapes.
const char FRAGMENT_SHADER[] =
    "uniform sampler2D Texture;\n"
    "varying vec2 Frag_UV;\n"
    "varying vec4 Frag_Color;\n"
    "void main()\n"
    "{\n"
    "\tgl_FragColor = Frag_Color * texture2D(Texture, Frag_UV.st);\n"
    "}\n";

const char TOOL_FONT_PATH[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The pixel height is used both for the file font and for the built-in fallback, so the tools'
// layout keeps one size either way.
constexpr float TOOL_FONT_SIZE = 10.0f;

// imgui's editing and navigation keys in the engine's key codes.
struct Key_Row {
    ImGuiKey imgui_key;
    int32_t code;
};
// Letters are given as KEY_A plus their place in the alphabet (C is KEY_A + 2), so the engine's
// letter codes are taken to run in order; these six letters feed imgui's select all, copy, paste,
// cut, redo and undo shortcuts.
const Key_Row KEY_MAP[] = {
    {ImGuiKey_Tab, KEY_TAB},          {ImGuiKey_LeftArrow, KEY_LEFT},   {ImGuiKey_RightArrow, KEY_RIGHT},
    {ImGuiKey_UpArrow, KEY_UP},       {ImGuiKey_DownArrow, KEY_DOWN},   {ImGuiKey_PageUp, KEY_PAGE_UP},
    {ImGuiKey_PageDown, KEY_PAGE_DOWN}, {ImGuiKey_Home, KEY_HOME},      {ImGuiKey_End, KEY_END},
    {ImGuiKey_Insert, KEY_INSERT},    {ImGuiKey_Delete, KEY_DELETE},    {ImGuiKey_Backspace, KEY_BACKSPACE},
    {ImGuiKey_Space, KEY_SPACE},      {ImGuiKey_Enter, KEY_ENTER},      {ImGuiKey_Escape, KEY_ESCAPE},
    {ImGuiKey_A, KEY_A + 0},          {ImGuiKey_C, KEY_A + 2},          {ImGuiKey_V, KEY_A + 21},
    {ImGuiKey_X, KEY_A + 23},         {ImGuiKey_Y, KEY_A + 24},         {ImGuiKey_Z, KEY_A + 25},
};

// The engine keys imgui sees: every key with a fixed code below the function keys' end.
constexpr int32_t FED_KEY_COUNT = KEY_FIRST_GENERATED;

// imgui hands ClipboardUserData back as the void pointer, which the constructor set to the GLFW
// window.
const char* Get_Clipboard(void* window) { return glfwGetClipboardString(static_cast<GLFWwindow*>(window)); }

void Set_Clipboard(void* window, const char* text) { glfwSetClipboardString(static_cast<GLFWwindow*>(window), text); }

class Imgui_Backend_Impl final : public Imgui_Backend {
public:
    // imgui calls work on the current context, so the new one is made current for the setup and
    // the caller's one is put back at the end; creating a back end leaves the current context
    // unchanged.
    Imgui_Backend_Impl(const Imgui_Backend_Inputs& inputs_, glm::ivec2 framebuffer_size) : inputs(inputs_) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        Imgui_Configure(io);
        io.DisplaySize = ImVec2(float(framebuffer_size.x), float(framebuffer_size.y));
        // With base vertices a long list (a broad filter in a tall window) is cut
        // into parts that 16-bit indices reach, instead of stopping the program.
        if (glDrawElementsBaseVertex) io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        // The callbacks are set only with a window, since they cast the user data straight to a
        // GLFW window.
        if (inputs.window) {
            io.GetClipboardTextFn = Get_Clipboard;
            io.SetClipboardTextFn = Set_Clipboard;
            io.ClipboardUserData = inputs.window;
        }

        Imgui_Add_Tool_Font(*io.Fonts);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // The atlas is rasterised here into RGBA pixels, which an Image_View wraps for the texture
        // upload.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        const std::unique_ptr<Image> view = Image_View::Create(glm::ivec2(width, height), pixels);
        font_texture = Texture_Data::Create(*view, false);
        // The texture id is the address of font_texture; Draw_Command reads it back as a pointer
        // to a GL texture name, so this object must stay at its address while imgui may draw.
        io.Fonts->SetTexID(static_cast<ImTextureID>(&font_texture));

        program.Build("", VERTEX_SHADER, "", FRAGMENT_SHADER);
        loc_proj_mtx = program.Get_Uniform_Location("ProjMtx");
        loc_texture = program.Get_Uniform_Location("Texture");
        // A location of -1, for a name the linked program lacks, makes the attribute calls below
        // skip that input.
        loc_position = program.Get_Attrib_Location("Position");
        loc_uv = program.Get_Attrib_Location("UV");
        loc_color = program.Get_Attrib_Location("Color");

        glGenBuffers(1, &vertex_buffer);
        glGenBuffers(1, &index_buffer);
        // With vertex arrays, the attribute layout is recorded once here against vertex_buffer.
        // Later glBufferData calls refill the same buffer name, so the recorded pointers stay
        // valid and Draw only binds the array.
        if (glGenVertexArrays && glBindVertexArray) {
            glGenVertexArrays(1, &vertex_array);
            glBindVertexArray(vertex_array);
            glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
            Point_Attributes();
            glBindVertexArray(0);
        }
        ImGui::SetCurrentContext(previous);
    }

    ~Imgui_Backend_Impl() override {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        ImGui::DestroyContext(context);  // saves the window settings when imgui ever ran
        // When the destroyed context was current, imgui leaves none current, and restoring it
        // would name freed memory; otherwise the caller's context comes back.
        if (previous != context) ImGui::SetCurrentContext(previous);
        Texture_Data::Destroy(font_texture);
        glDeleteBuffers(1, &vertex_buffer);
        glDeleteBuffers(1, &index_buffer);
        if (vertex_array) glDeleteVertexArrays(1, &vertex_array);
    }

    bool Is_Active() const override { return active; }
    // Only records the wish; New_Frame reads it.
    void Set_Active(bool value) override { requested = value; }

    void New_Frame(float dt) override {
        // Render tests the same flag, so ImGui::NewFrame and ImGui::Render are always called in
        // pairs, even when Set_Active flips between them.
        active = requested;
        if (!active) return;
        ImGui::SetCurrentContext(context);
        Imgui_Feed_Input(ImGui::GetIO(), dt, inputs.keyboard, inputs.mouse);
        ImGui::NewFrame();
    }

    void Render() override {
        if (!active) return;
        ImGui::SetCurrentContext(context);
        ImGui::Render();
        Draw(ImGui::GetDrawData());
    }

private:
    // Points the three attributes into interleaved ImDrawVert records: the stride is the record
    // size and each offset is the field's place in it. Colour is four normalised bytes, so 255
    // reads as 1.0.
    void Point_Attributes() const {
        const GLsizei stride = GLsizei(sizeof(ImDrawVert));
        if (loc_position >= 0) {
            glEnableVertexAttribArray(GLuint(loc_position));
            glVertexAttribPointer(GLuint(loc_position), 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
        }
        if (loc_uv >= 0) {
            glEnableVertexAttribArray(GLuint(loc_uv));
            glVertexAttribPointer(GLuint(loc_uv), 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
        }
        if (loc_color >= 0) {
            glEnableVertexAttribArray(GLuint(loc_color));
            glVertexAttribPointer(GLuint(loc_color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
        }
    }

    // Needed only on the path without a vertex array, where enabled attribute arrays would stay
    // enabled for whatever draws next.
    void Disable_Attributes() const {
        if (loc_position >= 0) glDisableVertexAttribArray(GLuint(loc_position));
        if (loc_uv >= 0) glDisableVertexAttribArray(GLuint(loc_uv));
        if (loc_color >= 0) glDisableVertexAttribArray(GLuint(loc_color));
    }

    // Sets the state every command relies on: alpha blending, no culling or depth test, scissor
    // on, and texture unit 0 for the sampler. It runs again for imgui's reset-state callback.
    void Set_Up_State(const ImDrawData& data, int width, int height) const {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        glViewport(0, 0, width, height);
        const float w = data.DisplaySize.x, h = data.DisplaySize.y;
        // An orthographic projection in column order for a display at the origin: x 0 maps to -1
        // and x w to 1, y 0 to 1 and y h to -1, so imgui's downward y comes out upright. With w
        // 1280, x 640 gives 640 * 2 / 1280 - 1 = 0.
        const float projection[16] = {
            2.0f / w, 0.0f, 0.0f, 0.0f, 0.0f, -2.0f / h, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f,
        };
        program.Use();
        glUniform1i(loc_texture, 0);
        glUniformMatrix4fv(loc_proj_mtx, 1, GL_FALSE, projection);
        if (vertex_array) glBindVertexArray(vertex_array);
    }

    void Draw(const ImDrawData* data) {
        if (!data) return;
        // The target's size in pixels; a zero or negative size, as with a minimised window, draws
        // nothing.
        const int width = int(data->DisplaySize.x * data->FramebufferScale.x);
        const int height = int(data->DisplaySize.y * data->FramebufferScale.y);
        if (width <= 0 || height <= 0) return;

        // The viewport and these four switches are saved here and restored at the end, so the
        // game's render settings come back as they were.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const GLboolean blend = glIsEnabled(GL_BLEND);
        const GLboolean cull = glIsEnabled(GL_CULL_FACE);
        const GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // Without a vertex array of its own the back end feeds the shared one and
        // must give its element buffer back.
        GLint element_buffer = 0;
        if (!vertex_array) glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element_buffer);

        Set_Up_State(*data, width, height);
        const ImVec2 origin = data->DisplayPos;
        const ImVec2 scale = data->FramebufferScale;
        for (int n = 0; n < data->CmdListsCount; ++n) {
            const ImDrawList* list = data->CmdLists[n];
            glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
            // Each list's vertices and indices replace the buffers' whole contents; stream usage
            // fits data that is rewritten for every list.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size) * GLsizeiptr(sizeof(ImDrawVert)),
                         list->VtxBuffer.Data, GL_STREAM_DRAW);
            if (!vertex_array) Point_Attributes();
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size) * GLsizeiptr(sizeof(ImDrawIdx)),
                         list->IdxBuffer.Data, GL_STREAM_DRAW);
            // Counts the index elements consumed in this list's index buffer; it advances past
            // every command, callbacks included, so each draw starts at its own indices.
            size_t offset = 0;
            for (int c = 0; c < list->CmdBuffer.Size; ++c) {
                const ImDrawCmd& command = list->CmdBuffer[c];
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    Set_Up_State(*data, width, height);
                } else if (command.UserCallback) {
                    command.UserCallback(list, &command);
                } else {
                    Draw_Command(command, origin, scale, width, height, offset);
                }
                offset += command.ElemCount;
            }
        }

        if (vertex_array) {
            // The engine's vertex layouts point whatever array is bound: leaving ours
            // bound would let the next menu draw rewrite it.
            glBindVertexArray(0);
        } else {
            Disable_Attributes();
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(element_buffer));
        }
        if (blend) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        if (cull) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
        if (depth) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
        if (scissor) glEnable(GL_SCISSOR_TEST); else glDisable(GL_SCISSOR_TEST);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    static void Draw_Command(const ImDrawCmd& command, ImVec2 origin, ImVec2 scale, int width, int height,
                             size_t offset) {
        // Clipped to the framebuffer: a box that ends up empty or off screen would
        // give GL a negative scissor (an error, and the previous box kept).
        float x1 = (command.ClipRect.x - origin.x) * scale.x;
        float y1 = (command.ClipRect.y - origin.y) * scale.y;
        float x2 = (command.ClipRect.z - origin.x) * scale.x;
        float y2 = (command.ClipRect.w - origin.y) * scale.y;
        if (x1 < 0.0f) x1 = 0.0f;
        if (y1 < 0.0f) y1 = 0.0f;
        if (x2 > float(width)) x2 = float(width);
        if (y2 > float(height)) y2 = float(height);
        // A command without a texture id is skipped too, since that id is dereferenced just below.
        if (!(x2 > x1) || !(y2 > y1) || !command.TextureId) return;
        glBindTexture(GL_TEXTURE_2D, *static_cast<const GLuint*>(command.TextureId));
        // GL's scissor origin is the bottom left and imgui's the top left, so y is flipped: in a
        // 720-pixel target, a box from y 100 to 200 becomes a scissor at y 520, 100 high.
        glScissor(GLint(x1), GLint(float(height) - y2), GLsizei(x2 - x1), GLsizei(y2 - y1));
        // The GL index type follows ImDrawIdx's size, which is 2 bytes unless imgui is built with
        // 32-bit indices.
        const GLenum index_type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        // The element offset becomes a byte offset into the bound index buffer: after 10 indices
        // of 2 bytes, the draw starts at byte 20.
        const void* first = reinterpret_cast<const void*>(offset * sizeof(ImDrawIdx));
        // VtxOffset is nonzero only when imgui splits a large list, which it does only with the
        // RendererHasVtxOffset flag; the base-vertex call then adds it to every index.
        if (command.VtxOffset != 0)
            glDrawElementsBaseVertex(GL_TRIANGLES, GLsizei(command.ElemCount), index_type, first, GLint(command.VtxOffset));
        else
            glDrawElements(GL_TRIANGLES, GLsizei(command.ElemCount), index_type, first);
    }

    // active is the state for the current engine frame, copied from requested in New_Frame;
    // requested is what Set_Active last asked for.
    bool active = false;
    bool requested = false;
    Imgui_Backend_Inputs inputs;
    ImGuiContext* context = nullptr;
    Shader_Program program;
    // Placeholder values that the constructor's upload replaces.
    Texture_Data font_texture{uint32_t(-1), -1.0f, -1.0f, 0};
    GLuint vertex_buffer = 0;
    // Zero means the driver offers no vertex arrays; Draw then points the attributes for each list
    // and restores the element buffer binding.
    GLuint vertex_array = 0;
    GLuint index_buffer = 0;
    GLint loc_proj_mtx = -1, loc_texture = -1;
    // -1 means the program has no such input, and that attribute is left alone.
    GLint loc_position = -1, loc_uv = -1, loc_color = -1;
};

}  // namespace

std::unique_ptr<Imgui_Backend> Create_Imgui_Backend(const Imgui_Backend_Inputs& inputs, glm::ivec2 framebuffer_size) {
    return std::make_unique<Imgui_Backend_Impl>(inputs, framebuffer_size);
}

void Imgui_Configure(ImGuiIO& io) {
    // Keyboard navigation lets the arrows and Enter move between widgets.
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    io.MouseDrawCursor = true;  // the game hides the system cursor
    // KeyMap stores the engine code for each imgui key, and Imgui_Feed_Input fills KeysDown by
    // engine code, so both sides use the engine's numbering.
    for (const Key_Row& row : KEY_MAP) io.KeyMap[row.imgui_key] = row.code;
}

void Imgui_Add_Tool_Font(ImFontAtlas& atlas) {
    struct stat info;
    // The file is checked first, so a missing or non-regular path takes the fallback without imgui
    // trying to open it; a failed load falls through to the fallback too.
    if (stat(TOOL_FONT_PATH, &info) == 0 && S_ISREG(info.st_mode) && atlas.AddFontFromFileTTF(TOOL_FONT_PATH, TOOL_FONT_SIZE))
        return;
    Log_Message("Imgui_Backend: '%s' not found; the tools use imgui's built-in font.", TOOL_FONT_PATH);
    ImFontConfig config;
    config.SizePixels = TOOL_FONT_SIZE;
    atlas.AddFontDefault(&config);
}

void Imgui_Feed_Input(ImGuiIO& io, float dt, const Keyboard_State* keyboard, const Mouse_State* mouse) {
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;  // imgui refuses a frame without time
    if (mouse) {
        io.MousePos = ImVec2(mouse->x, mouse->y);
        // The frame's held state: the live one, plus a click that came and went
        // since the last frame, which imgui would otherwise never see.
        for (int b = 0; b < 3; ++b) io.MouseDown[b] = mouse->buttons[b].down;
        io.MouseWheel = float(mouse->scroll_delta);
    }
    if (!keyboard) return;
    io.KeyCtrl = keyboard->Is_Down(KEY_LEFT_CONTROL) || keyboard->Is_Down(KEY_RIGHT_CONTROL);
    io.KeyShift = keyboard->Is_Down(KEY_LEFT_SHIFT) || keyboard->Is_Down(KEY_RIGHT_SHIFT);
    io.KeyAlt = keyboard->Is_Down(KEY_LEFT_ALT) || keyboard->Is_Down(KEY_RIGHT_ALT);
    io.KeySuper = keyboard->Is_Down(KEY_LEFT_SUPER) || keyboard->Is_Down(KEY_RIGHT_SUPER);
    // KeysDown is indexed by engine code, matching the codes Imgui_Configure put into KeyMap.
    for (int32_t code = 0; code < FED_KEY_COUNT; ++code) io.KeysDown[code] = keyboard->Is_Down(code);
    // Only the characters the record holds are fed: when typed_count passes the capacity, it is
    // cut to the capacity and the extra keystrokes are lost.
    const int32_t typed = keyboard->typed_count < KEYBOARD_TYPED_CAPACITY ? keyboard->typed_count : KEYBOARD_TYPED_CAPACITY;
    for (int32_t i = 0; i < typed; ++i) io.AddInputCharacter(keyboard->typed_characters[i]);
}
