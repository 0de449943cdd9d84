/*
 * Builds screen requests and lets a screen post one. The Make_ functions build a push of one
 * screen, a replace (that push plus pop_count 1) and a bare pop. Set_Request copies a whole
 * request into the screen's own: Assign copies the screens and count, then the scalar fields
 * follow. Clear releases the shared screen references; Reset does that and also zeroes pop_count,
 * transition and visual.
 */
#include "engine/app/screen_stand_in.h"

void Screen_Request::Clear() {
    for (std::shared_ptr<Screen>& screen : screens) screen.reset();
    count = 0;
}

void Screen_Request::Reset() {
    Clear();
    pop_count = 0;
    transition = 0;
    visual = 0;
}

void Screen_Request::Assign(Screen_Request& target, const Screen_Request& source) {
    // All SCREEN_REQUEST_CAPACITY slots are copied, not only the first `count`, so no stale screen
    // from an earlier request survives in the target beyond the source's count.
    for (int32_t i = 0; i < SCREEN_REQUEST_CAPACITY; ++i) target.screens[i] = source.screens[i];
    target.count = source.count;
}

Screen_Request Screen_Request::Make_Push(std::shared_ptr<Screen> screen, int32_t transition) {
    Screen_Request request;
    request.screens[0] = std::move(screen);
    request.count = 1;
    request.transition = transition;
    return request;
}

Screen_Request Screen_Request::Make_Replace(std::shared_ptr<Screen> screen, int32_t transition) {
    // A replace is a push of one screen with pop_count 1; the transition is set by Make_Push.
    Screen_Request request = Make_Push(std::move(screen), transition);
    request.pop_count = 1;
    return request;
}

Screen_Request Screen_Request::Make_Pop(int32_t pop_count, int32_t transition) {
    Screen_Request request;
    request.pop_count = pop_count;
    request.transition = transition;
    return request;
}

// Releases any screens still held by this screen's pending request when the screen dies.
Screen::~Screen() { request.Reset(); }

void Screen::Set_Request(const Screen_Request& source) {
    Screen_Request::Assign(request, source);
    request.pop_count = source.pop_count;
    request.transition = source.transition;
    request.visual = source.visual;
}
