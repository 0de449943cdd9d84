#pragma once
// The screen base and the screen request, kept here until the menu framework
// brings its own; this header then goes and its users include that one.
#include "engine/core/pointer_tracker.h"

#include <cstdint>
#include <memory>

class Main_Game_Context;
class Screen;

enum { SCREEN_REQUEST_CAPACITY = 4 };

// Transitions: 0 fade out, switch, fade in; 1 switch, fade in; 2 fade out,
// switch; 3 switch without fades. Visuals: 0 tile effect, 1 black quad.
enum : int32_t {
    SCREEN_TRANSITION_FADE_BOTH = 0,
    SCREEN_TRANSITION_FADE_IN = 1,
    SCREEN_TRANSITION_FADE_OUT = 2,
    SCREEN_TRANSITION_NONE = 3,
};
enum : int32_t { SCREEN_VISUAL_TILES = 0, SCREEN_VISUAL_BLACK = 1 };

// Background modes: 0 nothing behind, 1 overlay (the screen below shows), 2 the
// menu background world.
enum : int32_t { BACKGROUND_NONE = 0, BACKGROUND_OVERLAY = 1, BACKGROUND_WORLD = 2 };

struct Screen_Request {
    std::shared_ptr<Screen> screens[SCREEN_REQUEST_CAPACITY];
    int32_t count = 0;
    int32_t pop_count = 0;
    int32_t transition = 0;
    int32_t visual = 0;

    bool Is_Empty() const { return count == 0 && pop_count == 0; }
    // Drops the screens; count 0.
    void Clear();
    // Everything emptied, as the stack leaves its pending request.
    void Reset();
    // The target's screens become the source's; count follows.
    static void Assign(Screen_Request& target, const Screen_Request& source);

    static Screen_Request Make_Push(std::shared_ptr<Screen> screen, int32_t transition);
    static Screen_Request Make_Replace(std::shared_ptr<Screen> screen, int32_t transition);
    static Screen_Request Make_Pop(int32_t pop_count, int32_t transition);
};

class Screen {
public:
    Screen() = default;
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    virtual void Build() {}
    virtual void Release() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void Update(float dt) = 0;
    virtual void Animate(float dt, bool frozen) {
        (void)dt;
        (void)frozen;
    }
    virtual void Render() {}
    virtual int32_t Get_Background_Mode() const { return BACKGROUND_WORLD; }
    virtual bool Is_Composited() const { return false; }

    // Copied into the pending request; the stack takes it after this update.
    void Set_Request(const Screen_Request& source);

    Main_Game_Context* context = nullptr;  // set by the stack when pushed
    Screen_Request request;
    Tracked_Pointer_List pointers{nullptr, 0};
};
