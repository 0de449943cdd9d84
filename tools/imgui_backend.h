#pragma once
// The developer GUI back end: feeds imgui the frame time, the mouse, the keys and
// the typed text from the engine's own input records, and draws imgui's lists
// with a small GLSL program. It is made for every run, but imgui only runs while
// a tool asks for it (Set_Active): an ordinary run pays nothing for it, and no
// imgui frame, window or settings file ever exists then.
//
// The frame function calls New_Frame before the game's update and Render after
// the game's render; tool windows are drawn in between. Switching on or off takes
// effect at the next New_Frame, so a frame is always started and drawn within one
// engine frame. Main thread only; each back end has its own imgui context, made
// current by New_Frame for the tools drawn in that frame.
#include <glm/vec2.hpp>

#include <memory>

struct GLFWwindow;
struct ImFontAtlas;
struct ImGuiIO;
struct Keyboard_State;
struct Mouse_State;

class Imgui_Backend {
public:
    virtual ~Imgui_Backend() = default;
    virtual bool Is_Active() const = 0;
    // Taken over at the next New_Frame.
    virtual void Set_Active(bool active) = 0;
    virtual void New_Frame(float dt) = 0;
    virtual void Render() = 0;
};

// What the back end reads of the running program; the records outlive it.
struct Imgui_Backend_Inputs {
    const Keyboard_State* keyboard = nullptr;  // null: no keys and no typed text reach imgui
    const Mouse_State* mouse = nullptr;
    GLFWwindow* window = nullptr;  // whose clipboard imgui uses; null keeps imgui's own
};

// Needs a current GL context, which must outlive the back end.
std::unique_ptr<Imgui_Backend> Create_Imgui_Backend(const Imgui_Backend_Inputs& inputs, glm::ivec2 framebuffer_size);

// The parts shared with the headless tool tests, so both see the same imgui:
// keyboard navigation, the key map, imgui's own cursor and the tools' font.
void Imgui_Configure(ImGuiIO& io);
// The tools' one font (DejaVu Sans Mono at 10 pixels, imgui's built-in one when
// the system has no DejaVu).
void Imgui_Add_Tool_Font(ImFontAtlas& atlas);
// One frame's input, read from the records as the frame function left them after
// their begin-frame: the keys and buttons held in the frame (a press shorter than
// the frame included), the frame's scroll and text.
void Imgui_Feed_Input(ImGuiIO& io, float dt, const Keyboard_State* keyboard, const Mouse_State* mouse);
