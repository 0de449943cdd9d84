#pragma once
// A screen is anything shown full-window: boot, title, the game, every menu
// page. Screens never change the stack themselves; they leave a request in
// `request` during their Update and the screen stack carries it out.
#include <cstdint>
#include <memory>

class Main_Game_Context;
class Screen_Compositor;
struct Tracked_Pointer;
class Screen;

enum Screen_Transition : int32_t {
    SCREEN_TRANSITION_FADE_OUT_AND_IN = 0,  // fade out, switch, fade in
    SCREEN_TRANSITION_SWITCH_FADE_IN = 1,   // switch at once, then fade in
    SCREEN_TRANSITION_FADE_OUT_ONLY = 2,    // fade out, switch, show at once
    SCREEN_TRANSITION_NONE = 3,             // switch at once, no fade, no effect
};

enum Screen_Visual : int32_t {
    SCREEN_VISUAL_STRIPS = 0,      // the screen-change effect over a captured picture
    SCREEN_VISUAL_BLACK_FADE = 1,  // a black quad whose opacity follows the fade
};

enum Screen_Background_Mode : int32_t {
    SCREEN_BACKGROUND_OPAQUE = 0,
    SCREEN_BACKGROUND_OVERLAY = 1,  // the screen below is drawn too
    SCREEN_BACKGROUND_MENU_WORLD = 2,
};

enum { SCREEN_REQUEST_CAPACITY = 4 };

struct Screen_Request {
    std::shared_ptr<Screen> screens[SCREEN_REQUEST_CAPACITY];  // bottom one first
    int32_t count = 0;
    int32_t pop_count = 0;  // popped before the pushes
    int32_t transition = SCREEN_TRANSITION_FADE_OUT_AND_IN;
    int32_t visual = SCREEN_VISUAL_STRIPS;

    Screen_Request() = default;
    Screen_Request(const Screen_Request& other) = default;
    Screen_Request& operator=(const Screen_Request& other) = default;
    ~Screen_Request() { Clear(); }

    static Screen_Request Make_Pop(int32_t pop_count, int32_t transition);
    static Screen_Request Make_Push(std::shared_ptr<Screen> screen, int32_t transition);
    // The new screen replaces the top one.
    static Screen_Request Make_Replace(std::shared_ptr<Screen> screen, int32_t transition);

    bool Is_Empty() const { return count == 0 && pop_count == 0; }
    // Drops the screens, last first; pop count, transition and visual stay.
    void Clear();
    // Screens and count only: whoever moves a request copies the rest itself.
    void Assign(const Screen_Request& other);
    // Adds a screen on top; refused (logged) beyond the capacity.
    bool Add_Screen(std::shared_ptr<Screen> screen);
};

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen();

    // Once, when pushed; the context is set just before.
    virtual void Build() {}
    // Once, when popped, before the stack drops its reference.
    virtual void Release() {}
    virtual void Activate() {}
    // On the top screen before any request is applied.
    virtual void Deactivate() {}
    // Top screen only, each frame outside fade-outs.
    virtual void Update(float dt) = 0;
    // Every screen each frame; frozen while a fade-out runs.
    virtual void Animate(float dt, bool frozen) {
        (void)dt;
        (void)frozen;
    }
    // Only composited screens receive the compositor.
    virtual void Render(Screen_Compositor* compositor) { (void)compositor; }
    virtual int32_t Get_Background_Mode() const { return SCREEN_BACKGROUND_MENU_WORLD; }
    virtual bool Is_Composited() const { return false; }
    // A short name for logs and test scripts ("title", "main menu", ...).
    virtual const char* Get_Name() const { return "screen"; }

    // Replaces the pending request with a full copy of `other`.
    void Set_Request(const Screen_Request& other);

    Main_Game_Context* context = nullptr;  // set by the stack just before Build
    Screen_Request request;                // pending until the stack takes it
    // The pointer tracker's pointers, handed in each frame (top screen only).
    const Tracked_Pointer* pointers = nullptr;
    int32_t pointer_count = 0;
};
