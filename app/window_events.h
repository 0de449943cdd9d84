#pragma once
// What the window's events do to the engine, apart from the window library so it
// can be driven directly. The window callbacks find the context through the
// window and forward here.
#include "app/app_interfaces.h"

#include <glm/vec2.hpp>

// Windowed only: keeps the new position and marks it for saving. A drag sends a
// stream of these, so nothing is written here: see Window_Settings_Update.
// `now` in seconds.
void Window_Event_Moved(Window_Context& context, int x, int y, double now);
// Once per frame: writes the pending window position to the engine settings
// (loaded first, so the rest of the file survives) once the window has been
// still for half a second, and never twice within a second.
void Window_Settings_Update(Window_Context& context, double now);
// At the end of the window pass: writes whatever is still pending.
void Window_Settings_Flush(Window_Context& context);
constexpr double WINDOW_SETTLE_SECONDS = 0.5;
constexpr double WINDOW_SAVE_INTERVAL_SECONDS = 1.0;
// Tells the game; on losing the focus every key is released so none stays held.
void Window_Event_Focus(Window_Context& context, bool focused);
void Window_Event_Cursor(Window_Context& context, double x, double y);
// Buttons 0 to 3; the left one also drives the pointer, one contact at a time.
void Window_Event_Mouse_Button(Window_Context& context, int button, bool pressed, glm::vec2 cursor);
void Window_Event_Scroll(Window_Context& context, double y_offset);
// Repeats are ignored: a held key is already down.
void Window_Event_Key(Window_Context& context, int key, bool pressed, bool repeat);
void Window_Event_Char(Window_Context& context, unsigned int code_point);

// The id the next (or current) mouse contact gets; it grows at each release and
// is never reset in the process.
int32_t Window_Events_Pointer_Id();
