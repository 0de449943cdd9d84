#pragma once
// The developer tools window (developer mode only): a registry of up to 16 tool
// windows, each with a name, a function key that opens and closes it and a draw
// callback. While any tool is open the imgui back end runs and every open tool is
// drawn as an imgui window in the tools' common style (the "tools__" tweak values).
//
// Keys: F1 "Global Tweak", F2 "Tweak DB", F3 "Log", F4 "Task Profiler" (also the
// left shoulder of pad 0), F9 "Mini FPS" (and whatever else is on F9), F10 clears
// every tool window's background. Main thread only, once per frame between the
// back end's New_Frame and Render.
#include <cstdint>
#include <functional>
#include <memory>

class Imgui_Backend;
struct Gamepad_State;
struct Keyboard_State;
struct Tweak_DB;

enum { DEV_TOOLS_MAX_ENTRIES = 16 };

// Draws a tool's contents inside its window; the database is null while it is not loaded.
using Dev_Tool_Draw = std::function<void(Tweak_DB* db)>;

struct Dev_Tool_Entry {
    const char* name = nullptr;  // window title and imgui id; must live as long as the window (a literal)
    int32_t key = -1;            // program key code that opens and closes the tool
    Dev_Tool_Draw draw;
};

// What the window reads of the running program; the objects outlive it.
struct Dev_Tools_Inputs {
    Imgui_Backend* imgui = nullptr;  // null: nothing is ever drawn
    const Keyboard_State* keyboard = nullptr;
    const Gamepad_State* gamepads = nullptr;
    // Called in each frame the tools draw, before the first of them: the
    // application lets the running simulation step finish there, so every edit
    // lands between two steps, never while a worker reads the values.
    std::function<void()> before_draw;
};

class Dev_Tools_Window {
public:
    // Also empties the tools' clipboard, whose copy was made by a type of the
    // registries that go with the game: destroy the window before them.
    virtual ~Dev_Tools_Window() = default;
    // Whether imgui takes this frame's keyboard or mouse input (so the game must not).
    virtual bool Wants_Keyboard() const = 0;
    virtual bool Wants_Mouse() const = 0;
    // Appends a closed tool. Refused (logged, false) once 16 tools are registered.
    virtual bool Add_Entry(const char* name, int32_t key, Dev_Tool_Draw draw) = 0;
    virtual void Update(Tweak_DB* db) = 0;

    // Registered tools and their open flags, for the application and tests;
    // indexes run from 0 to Entry_Count() - 1.
    virtual int32_t Entry_Count() const = 0;
    virtual const Dev_Tool_Entry& Entry(int32_t index) const = 0;
    virtual bool Is_Open(int32_t index) const = 0;
    // Whether any tool is open: the application then keeps the simulation still
    // while the tools draw.
    virtual bool Any_Open() const = 0;
};

// Registers the five engine tools: "Global Tweak", "Tweak DB", "Log", "Task
// Profiler" and "Mini FPS".
std::unique_ptr<Dev_Tools_Window> Create_Dev_Tools_Window(const Dev_Tools_Inputs& inputs);
