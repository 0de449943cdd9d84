/*
 * Applies window callbacks to the game, the input devices and the display settings through the
 * Window_Context. A move only marks the position pending; Window_Settings_Update or
 * Window_Settings_Flush writes it later. The left mouse button is mirrored into the pointer
 * tracker as a single contact, using file-level state shared by every context.
 */
#include "app/window_events.h"

#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"

namespace {

// True between a left press and its release, so a second Pointer_Down or an unmatched Pointer_Up
// is never sent.
bool g_pointer_down = false;
// Id of the current or next left-button contact, shared by the press, the moves and the release of
// one contact.
int32_t g_pointer_id = 0;

}  // namespace

void Window_Event_Moved(Window_Context& context, int x, int y, double now) {
    if (!context.description.display.windowed_mode) return;
    context.description.display.window_position = glm::ivec2(x, y);
    context.display_save_pending = true;
    context.display_changed_at = now;
}

void Window_Settings_Update(Window_Context& context, double now) {
    if (!context.display_save_pending) return;
    // Both gates must pass. With the last move at 10.0 and the last save at 9.8, the settle check
    // passes at 10.5, but 10.5 - 9.8 = 0.7 is under the one-second interval, so the write waits
    // until 10.8.
    if (now - context.display_changed_at < WINDOW_SETTLE_SECONDS) return;
    if (now - context.display_saved_at < WINDOW_SAVE_INTERVAL_SECONDS) return;
    Window_Settings_Flush(context);
    context.display_saved_at = now;
}

void Window_Settings_Flush(Window_Context& context) {
    if (!context.display_save_pending) return;
    // Cleared before writing, so a repeated flush does nothing until the next move.
    context.display_save_pending = false;
    // Only what the moves changed: the game may have saved other display
    // settings meanwhile (the display options), which must stand.
    Engine_Settings settings;
    Engine_Settings::Load(settings);
    settings.dp.window_position = context.description.display.window_position;
    Engine_Settings::Save(settings);
}

void Window_Event_Focus(Window_Context& context, bool focused) {
    if (!context.app || !context.app->game) return;
    if (focused) {
        context.app->game->On_App_Message(APP_MESSAGE_FOCUS_GAINED);
    } else {
        context.app->game->On_App_Message(APP_MESSAGE_FOCUS_LOST);
        if (context.app->keyboard) context.app->keyboard->Release_All();
    }
}

void Window_Event_Cursor(Window_Context& context, double x, double y) {
    if (!context.app) return;
    App_Interfaces& app = *context.app;
    if (app.mouse) {
        app.mouse->x = float(x);
        app.mouse->y = float(y);
    }
    // A cursor move becomes a pointer move only while the left button is held, under the id its
    // press used.
    if (g_pointer_down && app.pointer_tracker) app.pointer_tracker->Pointer_Move(g_pointer_id, {float(x), float(y)});
}

void Window_Event_Mouse_Button(Window_Context& context, int button, bool pressed, glm::vec2 cursor) {
    if (!context.app || button < 0 || button >= MOUSE_BUTTON_COUNT) return;
    App_Interfaces& app = *context.app;
    if (app.mouse) app.mouse->Set_Button(button, pressed);
    // Only button 0 feeds the pointer tracker; other buttons stop after updating the mouse.
    if (button != 0 || !app.pointer_tracker) return;
    if (pressed && !g_pointer_down) {
        app.pointer_tracker->Pointer_Down(g_pointer_id, cursor);
        g_pointer_down = true;
    } else if (!pressed && g_pointer_down) {
        app.pointer_tracker->Pointer_Up(g_pointer_id, cursor);
        // Raised on release, so the next press starts a contact with a fresh id.
        ++g_pointer_id;
        g_pointer_down = false;
    }
}

void Window_Event_Scroll(Window_Context& context, double y_offset) {
    if (context.app && context.app->mouse) context.app->mouse->Add_Scroll(y_offset);
}

void Window_Event_Key(Window_Context& context, int key, bool pressed, bool repeat) {
    if (repeat) return;
    if (context.app && context.app->keyboard) context.app->keyboard->Set_Key(pressed, key);
}

void Window_Event_Char(Window_Context& context, unsigned int code_point) {
    if (context.app && context.app->keyboard) context.app->keyboard->Push_Char(code_point);
}

int32_t Window_Events_Pointer_Id() {
    return g_pointer_id;
}
