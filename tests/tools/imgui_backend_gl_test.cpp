// The imgui back end on a real GL context: when imgui runs, what reaches it from
// the input records, what it draws, what it leaves bound for the game, and the
// window settings it keeps between runs.
#include "support/gl/gl_window_test.h"
#include "support/temp_folder.h"

#include "engine/core/input.h"
#include "engine/graphics/shader_program.h"
#include "engine/graphics/vertex_input.h"
#include "tools/imgui_backend.h"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;

using Pixels = std::vector<unsigned char>;

Pixels Read_Pixels() {
    Pixels pixels(size_t(WIDTH) * HEIGHT * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The pixel at window coordinates (y down).
const unsigned char* At(const Pixels& p, int x, int y) { return &p[(size_t(HEIGHT - 1 - y) * WIDTH + size_t(x)) * 4]; }

class Imgui_Backend_Test : public GL_Window_Test {
protected:
    void SetUp() override {
        Open_Window(WIDTH, HEIGHT);
        // imgui keeps its window settings in the working folder.
        previous_folder = std::filesystem::current_path().string();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::current_path(previous_folder);
        GL_Window_Test::TearDown();
    }

    void Make_Backend(bool with_keyboard = true) {
        Imgui_Backend_Inputs inputs;
        inputs.keyboard = with_keyboard ? &keyboard : nullptr;
        inputs.mouse = &mouse;
        inputs.window = window;
        backend = Create_Imgui_Backend(inputs, glm::ivec2(WIDTH, HEIGHT));
    }

    // One engine frame: input begin-frame, the back end's frame with `draw`
    // between its two calls, cleared to black first.
    template <typename F>
    void Frame(F&& draw) {
        keyboard.Begin_Frame();
        mouse.Begin_Frame();
        backend->New_Frame(1.0f / 60.0f);
        draw();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        backend->Render();
        keyboard.End_Frame();
    }
    void Frame() {
        Frame([] {});
    }

    Temp_Folder folder;
    std::string previous_folder;
    Keyboard_State keyboard;
    Mouse_State mouse;
    std::unique_ptr<Imgui_Backend> backend;
};

TEST_F(Imgui_Backend_Test, Imgui_Runs_From_The_Frame_After_It_Is_Switched_On_Until_The_Frame_After_It_Is_Off) {
    Make_Backend();
    struct Step {
        bool request;     // Set_Active during the frame
        bool active;      // Is_Active during that frame
        int imgui_frames; // imgui frames started so far
    };
    const Step steps[] = {{false, false, 0}, {true, false, 0}, {true, true, 1}, {false, true, 2},
                          {false, false, 2}, {true, false, 2}, {true, true, 3}};
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        bool active = false;
        Frame([&] {
            backend->Set_Active(s.request);
            active = backend->Is_Active();
        });
        EXPECT_EQ(active, s.active);
        // The back end's context is current from its first frame on.
        EXPECT_EQ(ImGui::GetCurrentContext() ? ImGui::GetFrameCount() : 0, s.imgui_frames);
    }
}

TEST_F(Imgui_Backend_Test, An_Inactive_Back_End_Leaves_No_Settings_File) {
    Make_Backend();
    for (int i = 0; i < 3; ++i) Frame();
    backend.reset();
    EXPECT_FALSE(folder.Exists("imgui.ini"));
}

TEST_F(Imgui_Backend_Test, Without_A_Keyboard_The_Mouse_Still_Reaches_Imgui) {
    Make_Backend(false);
    backend->Set_Active(true);
    Frame();
    mouse.x = 40.0f;
    mouse.y = 40.0f;
    bool hovered = false;
    for (int i = 0; i < 3; ++i) {
        Frame([&] {
            ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f));
            ImGui::SetNextWindowSize(ImVec2(100.0f, 100.0f));
            ImGui::Begin("Mouse");
            hovered = ImGui::IsWindowHovered();
            ImGui::End();
        });
    }
    EXPECT_TRUE(hovered);
    EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse);
}

TEST_F(Imgui_Backend_Test, Keys_Modifiers_And_Typed_Text_Come_From_The_Live_Records) {
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_RIGHT_CONTROL));
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_A));
    keyboard.Push_Char('h');
    keyboard.Push_Char(0x00E9);  // é
    Frame();
    const ImGuiIO& io = ImGui::GetIO();
    EXPECT_TRUE(io.KeyCtrl);
    EXPECT_FALSE(io.KeyShift);
    EXPECT_TRUE(io.KeysDown[KEY_A]);
    EXPECT_EQ(io.KeyMap[ImGuiKey_A], KEY_A);
    EXPECT_EQ(io.KeyMap[ImGuiKey_Enter], KEY_ENTER);
    // A key released between two frames is up in the next.
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_A));
    Frame();
    EXPECT_FALSE(ImGui::GetIO().KeysDown[KEY_A]);

    // Typed characters land in the focused field, in order.
    char text[16] = {};
    auto field = [&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::Begin("Typing");
        ImGui::SetKeyboardFocusHere();
        ImGui::InputText("##field", text, sizeof(text));
        ImGui::End();
    };
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_RIGHT_CONTROL));
    Frame(field);
    Frame(field);
    keyboard.Push_Char('o');
    keyboard.Push_Char('k');
    Frame(field);
    Frame(field);
    EXPECT_STREQ(text, "ok");
}

// A slow frame: the button goes down and up, or the key is tapped, before the
// next frame reads the records. imgui still gets the click and the key.
TEST_F(Imgui_Backend_Test, A_Click_And_A_Key_Shorter_Than_A_Frame_Still_Reach_Imgui) {
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    int clicks = 0;
    bool key_seen = false;
    ImVec2 button_min, button_max;
    auto window = [&] {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(200.0f, 100.0f));
        ImGui::Begin("Quick");
        if (ImGui::Button("Press", ImVec2(100.0f, 40.0f))) ++clicks;
        button_min = ImGui::GetItemRectMin();
        button_max = ImGui::GetItemRectMax();
        key_seen = key_seen || ImGui::IsKeyPressed(KEY_A, false);
        ImGui::End();
    };
    Frame(window);
    mouse.x = (button_min.x + button_max.x) * 0.5f;
    mouse.y = (button_min.y + button_max.y) * 0.5f;
    Frame(window);
    mouse.Set_Button(0, true);
    mouse.Set_Button(0, false);
    keyboard.Set_Key(true, Key_Value_From_Key_Code(KEY_A));
    keyboard.Set_Key(false, Key_Value_From_Key_Code(KEY_A));
    Frame(window);
    Frame(window);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(key_seen);
}

TEST_F(Imgui_Backend_Test, A_Callback_Is_Called_Instead_Of_Drawn_And_The_Next_Command_Still_Draws) {
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    Frame([] {
        ImDrawList* list = ImGui::GetForegroundDrawList();
        list->AddRectFilled(ImVec2(10, 10), ImVec2(50, 50), IM_COL32(255, 0, 0, 255));
        list->AddCallback([](const ImDrawList*, const ImDrawCmd*) { ++*counter; }, nullptr);
        list->AddRectFilled(ImVec2(60, 10), ImVec2(100, 50), IM_COL32(0, 255, 0, 255));
    });
    EXPECT_EQ(calls, 1);
    const Pixels p = Read_Pixels();
    EXPECT_EQ(At(p, 30, 30)[0], 255);
    EXPECT_EQ(At(p, 80, 30)[1], 255);
    EXPECT_EQ(At(p, 80, 30)[0], 0);
}

TEST_F(Imgui_Backend_Test, A_Command_Clipped_To_Nothing_Is_Skipped_Without_A_GL_Error) {
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    glGetError();
    Frame([] {
        ImDrawList* list = ImGui::GetForegroundDrawList();
        // Two boxes that do not meet: their intersection is empty (inverted).
        list->PushClipRect(ImVec2(0, 0), ImVec2(50, 50));
        list->PushClipRect(ImVec2(100, 100), ImVec2(150, 150), true);
        list->AddRectFilled(ImVec2(0, 0), ImVec2(200, 200), IM_COL32(255, 0, 0, 255));
        list->PopClipRect();
        list->PopClipRect();
        // Off the framebuffer altogether.
        list->PushClipRect(ImVec2(400, 300), ImVec2(500, 400));
        list->AddRectFilled(ImVec2(0, 0), ImVec2(600, 600), IM_COL32(255, 0, 0, 255));
        list->PopClipRect();
        list->AddRectFilled(ImVec2(200, 10), ImVec2(240, 50), IM_COL32(0, 0, 255, 255));
    });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Pixels p = Read_Pixels();
    EXPECT_EQ(At(p, 25, 25)[0], 0);
    EXPECT_EQ(At(p, 120, 120)[0], 0);
    EXPECT_EQ(At(p, 220, 30)[2], 255);
}

// A game draw as the engine's renderers make one: a vertex layout pointed at
// whatever vertex array is bound, an element buffer bound for the draw only.
class Game_Quad {
public:
    Game_Quad() {
        program.Build("", "attribute vec2 at;\nvoid main() { gl_Position = vec4(at, 0.0, 1.0); }\n", "",
                      "void main() { gl_FragColor = vec4(0.0, 0.5, 1.0, 1.0); }\n");
        static const Vertex_Attribute ATTRIBUTES[] = {{"at", 0, GL_FLOAT, 2, false, 0, 8}};
        layout.Bind_Locations(program, ATTRIBUTES, 1);
        const float corners[] = {0.5f, -1.0f, 1.0f, -1.0f, 1.0f, -0.5f, 0.5f, -0.5f};
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glGenBuffers(1, &elements);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~Game_Quad() {
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &elements);
    }
    void Draw() const {
        program.Use();
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elements);
        layout.Apply();
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        layout.Disable();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }

private:
    Shader_Program program;
    Vertex_Layout layout;
    GLuint vertices = 0, elements = 0;
};

TEST_F(Imgui_Backend_Test, Game_And_Tool_Frames_Draw_The_Same_Whatever_Came_Before) {
    Make_Backend();
    backend->Set_Active(true);
    const auto tool = [] {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(150, 100));
        ImGui::Begin("Tool");
        ImGui::TextUnformatted("Some text");
        ImGui::Button("A button");
        ImGui::End();
    };
    const Game_Quad game;
    const auto game_frame = [&] {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        game.Draw();
        return Read_Pixels();
    };

    const Pixels game_alone = game_frame();
    Frame(tool);
    Frame(tool);
    const Pixels tool_alone = Read_Pixels();
    // The game after a tool frame, then the tool after a game frame.
    EXPECT_EQ(game_frame(), game_alone);
    Frame(tool);
    EXPECT_EQ(Read_Pixels(), tool_alone);
    EXPECT_EQ(game_frame(), game_alone);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Imgui_Backend_Test, A_Window_Moved_In_One_Run_Opens_There_In_The_Next) {
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    bool moved = true;
    const auto window_at = [&](ImVec2* position) {
        return [&, position] {
            // The user's move stands for a placement made once; later runs place it
            // only when it was never shown.
            ImGui::SetNextWindowPos(moved ? ImVec2(120, 80) : ImVec2(10, 10),
                                    moved ? ImGuiCond_Always : ImGuiCond_FirstUseEver);
            ImGui::Begin("Placed");
            *position = ImGui::GetWindowPos();
            ImGui::End();
        };
    };
    ImVec2 first;
    Frame(window_at(&first));
    Frame(window_at(&first));
    backend.reset();
    EXPECT_TRUE(folder.Exists("imgui.ini"));

    moved = false;
    Make_Backend();
    backend->Set_Active(true);
    Frame();
    ImVec2 second;
    Frame(window_at(&second));
    EXPECT_EQ(second.x, 120.0f);
    EXPECT_EQ(second.y, 80.0f);
}

}  // namespace
