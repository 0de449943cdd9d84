/*
 * Builds, copies and clears the requests that screens leave for the screen stack, and hands a
 * request to a screen.
 */
#include "game/ui/screen.h"

#include <utility>

#include "engine/core/log.h"

Screen_Request Screen_Request::Make_Pop(int32_t pop_count, int32_t transition) {
    Screen_Request request;
    request.pop_count = pop_count;
    request.transition = transition;
    return request;
}

Screen_Request Screen_Request::Make_Push(std::shared_ptr<Screen> screen, int32_t transition) {
    Screen_Request request;
    request.Add_Screen(std::move(screen));
    request.transition = transition;
    return request;
}

Screen_Request Screen_Request::Make_Replace(std::shared_ptr<Screen> screen, int32_t transition) {
    // A replace is a push that first pops one screen, because the stack pops before it pushes.
    Screen_Request request = Make_Push(std::move(screen), transition);
    request.pop_count = 1;
    return request;
}

void Screen_Request::Clear() {
    for (int32_t i = SCREEN_REQUEST_CAPACITY - 1; i >= 0; --i) screens[i].reset();
    count = 0;
}

void Screen_Request::Assign(const Screen_Request& other) {
    if (&other == this) return;
    Clear();
    // A negative count copies nothing, and a count above the capacity copies only the first
    // SCREEN_REQUEST_CAPACITY screens.
    int32_t n = other.count < 0 ? 0 : other.count;
    if (n > SCREEN_REQUEST_CAPACITY) n = SCREEN_REQUEST_CAPACITY;
    for (int32_t i = 0; i < n; ++i) screens[i] = other.screens[i];
    count = n;
}

bool Screen_Request::Add_Screen(std::shared_ptr<Screen> screen) {
    if (count >= SCREEN_REQUEST_CAPACITY) {
        Log_Message("Screen_Request: More than %d screens in one request, screen left out.", SCREEN_REQUEST_CAPACITY);
        return false;
    }
    screens[count++] = std::move(screen);
    return true;
}

// Drops the screens of a request that was never taken, so they are released together with the
// screen.
Screen::~Screen() { request.Clear(); }

void Screen::Set_Request(const Screen_Request& other) {
    if (&other == &request) return;
    // Assign copies only the screens and the count, so the other three fields are copied after it.
    // The self check keeps a screen from clearing its own request.
    request.Assign(other);
    request.pop_count = other.pop_count;
    request.transition = other.transition;
    request.visual = other.visual;
}
